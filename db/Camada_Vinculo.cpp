// Links and database upgrade.

#include "Camada_BaseDados.h"

#include "MapaErros.h"
#include "ServidorBanco.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The server's user tables, by name: what every station's file should have a link for.
const QString kSqlTabelasServidor =
    QStringLiteral("SELECT table_name AS Name FROM information_schema.tables WHERE table_schema = current_schema "
                   "AND table_type = 'BASE TABLE' ORDER BY table_name");

// A connect string without a password item: links never keep the server's password.
QString semSenha(const QString& conexao) {
    static const QRegularExpression senha(QStringLiteral("(^|;)\\s*PWD=[^;]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString c = conexao;
    return c.remove(senha);
}

} // namespace

void Camada_BaseDados::Est_Tabela_Vincular(const QString& vTabela) {
    if (TipoBancoDados == Dialeto::Access)
        return;
    if (!aberto())
        throw ErroBanco(3420, QStringLiteral("O objeto é inválido ou não está mais definido."));
    const auto config = BancoDados->tabela(QStringLiteral("TABELA_CONFIG"));
    DefTabela vinculo;
    vinculo.nome = vTabela;
    vinculo.tabelaOrigem = vTabela;
    vinculo.conexao = semSenha(config ? config->conexao : QString());
    vinculo.atributos = kAtributoGuardarSenhaVinculo;
    BancoDados->gravarVinculo(vinculo);
}

void Camada_BaseDados::Est_Tabela_AtualizarVinculos() {
    if (!aberto() || TipoBancoDados != Dialeto::SqlServer)
        return;
    QString definicao; // the table definition being refreshed, for the report
    try {
        // Refresh: a link whose table the server no longer has goes. Only links are refreshed: a
        // local table of the file is data, not a link to be dropped.
        m_definicoesServidor.clear();
        for (const QString& nome : BancoDados->tabelas()) {
            if (!nome.toUpper().startsWith(QStringLiteral("TABELA_")))
                continue;
            definicao = nome;
            const auto vinculo = BancoDados->tabela(nome);
            if (!vinculo || !vinculo->vinculada())
                continue;
            if (!servidor().tabela(vinculo->tabelaOrigem.isEmpty() ? nome : vinculo->tabelaOrigem))
                BancoDados->excluirVinculo(nome);
        }
        definicao.clear();

        // Check: every table of the server gets a link.
        bool criouVinculo = false;
        int tempo = 270;
        auto rs = CONSULTA_Carregar(kSqlTabelasServidor, false, true, tempo);
        while (rs && !rs->EOF_()) {
            const QString nome = rs->campo(QStringLiteral("Name")).toString();
            if (!BancoDados->tabela(nome)) {
                Est_Tabela_Vincular(nome);
                criouVinculo = true;
            }
            rs->MoveNext();
        }
        if (rs)
            rs->Close();
        if (!criouVinculo)
            return;

        // The new links go to the shared file, for the other stations. Without a private copy the
        // open file is the shared one and has them already.
        if (vCopia_Local.isEmpty() ||
            QFileInfo(vCopia_Local).absoluteFilePath() == QFileInfo(vBancoOriginal_Local).absoluteFilePath() ||
            QFileInfo(BancoDados_Local).absoluteFilePath() != QFileInfo(vCopia_Local).absoluteFilePath())
            return;
        fecharBanco();
        substituirArquivo(vCopia_Local, vBancoOriginal_Local);
        BASE_Definir(vCopia_Local, BancoDados_Senha, true, true, true, false, false, false);
    } catch (const ErroBanco& e) {
        Erro_Carregar(e);
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.Est_Tabela_AtualizarVinculos"), definicao, false, false,
                    false, QString());
    }
}
void Camada_BaseDados::Atualizar_6x7(QString&) {}
void Camada_BaseDados::Sub_Trocar_Senha_Base(const QString&, const QString&) {}
