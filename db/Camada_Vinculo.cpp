// Links and database upgrade: the links of the server mode, and the migration of a database file
// still guarded by an earlier password.

#include "Ajustes.h"
#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "FabricaMotor.h"
#include "MapaErros.h"
#include "Modulo.h"
#include "ServidorBanco.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The server's user tables, by name: what every station's file should have a link for.
const QString kSqlTabelasServidor = QStringLiteral(
    "SELECT table_name AS Name FROM information_schema.tables WHERE table_schema = current_schema "
    "AND table_type = 'BASE TABLE' ORDER BY table_name");

// A connect string without a password item: links never keep the server's password.
QString semSenha(const QString& conexao) {
    static const QRegularExpression senha(QStringLiteral("(^|;)\\s*PWD=[^;]*"),
                                          QRegularExpression::CaseInsensitiveOption);
    QString c = conexao;
    return c.remove(senha);
}

// The password alone, as the engine's change of password takes it.
QString semPrefixoSenha(const QString& conexao) {
    static const QRegularExpression prefixo(QStringLiteral("^;?pwd="),
                                            QRegularExpression::CaseInsensitiveOption);
    QString senha = conexao;
    return senha.remove(prefixo);
}

// The major version of a database: the number before the first point ("10.00.000" is 10). A
// missing version reads as the configuration record reads it, 7.00.
int versaoPrincipal(const QVariant& versao) {
    const QString texto = versao.isNull() ? QStringLiteral("7.00") : versao.toString().trimmed();
    static const QRegularExpression numero(QStringLiteral("^\\d+"));
    const auto m = numero.match(texto);
    return m.hasMatch() ? m.captured().toInt() : 0;
}

// Where the base folder of the suite is: the folder the program works in.
QString pastaBase() {
    return QDir::currentPath();
}

} // namespace

void Camada_BaseDados::Est_Tabela_Vincular(const QString& vTabela) {
    if (!dialeto().noServidor())
        return;
    if (!aberto())
        throw erroNumerado(NumeroErro::ObjetoInvalido);
    const auto config = BancoDados->tabela(QStringLiteral("TABELA_CONFIG"));
    DefTabela vinculo;
    vinculo.nome = vTabela;
    vinculo.tabelaOrigem = vTabela;
    vinculo.conexao = semSenha(config ? config->conexao : QString());
    vinculo.atributos = kAtributoGuardarSenhaVinculo;
    BancoDados->gravarVinculo(vinculo);
    m_vinculoNovo = true;
}

void Camada_BaseDados::Est_Tabela_AtualizarVinculos() {
    if (!aberto() || !dialeto().noServidor())
        return;
    QString definicao; // the table definition being refreshed, for the report
    try {
        // Refresh: a link whose table the server no longer has goes. Only links are refreshed: a
        // local table of the file is data, not a link to be dropped.
        m_definicoesServidor.clear();
        m_colunasNumeradas.clear();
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

        // Check: every table of the server gets a link. A link made since the shared file last got
        // this file's links (a table the schema execution just created) counts as new as well.
        bool criouVinculo = m_vinculoNovo;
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
            QFileInfo(vCopia_Local).absoluteFilePath() ==
                QFileInfo(vBancoOriginal_Local).absoluteFilePath() ||
            QFileInfo(BancoDados_Local).absoluteFilePath() != QFileInfo(vCopia_Local).absoluteFilePath()) {
            m_vinculoNovo = false;
            return;
        }
        fecharBanco();
        substituirArquivo(vCopia_Local, vBancoOriginal_Local);
        m_vinculoNovo = false;
        BASE_Definir(vCopia_Local, BancoDados_Senha, true, true, true, false, false, false);
    } catch (const ErroBanco& e) {
        Erro_Carregar(e);
        Erro_Tratar(true, QStringLiteral("Camada_BaseDados.Est_Tabela_AtualizarVinculos"), definicao, false,
                    false, false, QString());
    }
}
void Camada_BaseDados::Sub_Trocar_Senha_Base(const QString& vLocal, const QString& vSenha) {
    try {
        {
            const auto arquivo = criarMotorArquivo();
            try {
                arquivo->abrir(vLocal, vSenha, false);
                arquivo->fechar();
                return;
            } catch (const ErroBanco& e) {
                if (e.numero != NumeroErro::SenhaInvalida)
                    throw;
            }
        }
        for (const QString& anterior : Ajustes::atual().senhasAnterioresBanco()) {
            const auto arquivo = criarMotorArquivo();
            try {
                arquivo->abrir(vLocal, anterior, true);
            } catch (const ErroBanco& e) {
                if (e.numero == NumeroErro::SenhaInvalida)
                    continue;
                throw;
            }
            if (!arquivo->tabela(QStringLiteral("TABELA_CONFIG"))) {
                arquivo->trocarSenha(semPrefixoSenha(anterior), semPrefixoSenha(vSenha));
                arquivo->fechar();
                return;
            }
            auto rs = arquivo->abrirRegistros(QStringLiteral("SELECT Versao FROM TABELA_CONFIG"),
                                              TipoRegistros::Instantaneo);
            if (rs->EOF_()) {
                rs->Close();
                arquivo->fechar();
                return;
            }
            const int versao = versaoPrincipal(rs->campo(QStringLiteral("Versao")));
            rs->Close();
            if (versao < 7) {
                arquivo->fechar();
                QString base;
                Atualizar_6x7(base);
                return;
            }
            arquivo->trocarSenha(semPrefixoSenha(anterior), semPrefixoSenha(vSenha));
            arquivo->fechar();
            return;
        }
        MsgBox(QStringLiteral("A base de dados do Tarvo não se encontra na versão 9!"), Estilo::Critico);
        EncerrarPrograma(1);
    } catch (const ErroBanco& e) {
        if (e.numero != NumeroErro::AbertoExclusivamente)
            throw;
        MsgBox(QStringLiteral("Não foi possível atualizar a versão da base ") + vLocal +
                   QStringLiteral("\r\nCertifique-se que ninguém esteja utilizando este arquivo!"),
               Estilo::Critico);
        EncerrarPrograma(1);
    }
}

void Camada_BaseDados::Atualizar_6x7(QString& vBase) {
    try {
        if (vBase.trimmed().isEmpty())
            vBase = QStringLiteral("Tarvo.mdb");
        if (!vBase.contains(u'\\') && !vBase.contains(u'/'))
            vBase = QDir(pastaBase()).filePath(vBase);
        // The file must be closed for the conversion program; the program ends right after, so
        // the layer objects are only closed, not destroyed under a running routine.
        Camada_BaseDados& global = instancia();
        for (Camada_BaseDados* camada : {&global, this})
            if (camada->BancoDados) {
                camada->BancoDados->fechar();
                camada->BancoDados.reset();
            }
        const QString programa = QDir(pastaBase())
                                     .filePath(Ajustes::atual().valor(QStringLiteral("programas/conversao"),
                                                                      QStringLiteral("Dlls/Migrabd6x7.DLL")));
        if (fExisteArquivo(programa)) {
            if (!QProcess::startDetached(programa, {vBase}))
                throw erroNumerado(NumeroErro::ArquivoNaoEncontradoPrograma, programa);
            EncerrarPrograma(0);
        }
        MsgBox(QStringLiteral("Não foi encontrada a DLL de conversão do banco de dados."), Estilo::Critico);
        EncerrarPrograma(1);
    } catch (const ErroBanco& e) {
        MsgBox(QStringLiteral("Error n°:") + QString::number(e.numero) + QStringLiteral(" (") + e.descricao +
                   QStringLiteral(") em Camada_BaseDados.Atualizar_6x7"),
               Estilo::Critico);
    }
}
