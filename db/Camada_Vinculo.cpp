// Links and database upgrade: the links of the server mode (placeholder) and the migration of a
// database file still guarded by an earlier password.

#include "Ajustes.h"
#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "MapaErros.h"
#include "Modulo.h"
#include "MotorSQLite.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

namespace {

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

void Camada_BaseDados::Est_Tabela_Vincular(const QString&) {}
void Camada_BaseDados::Est_Tabela_AtualizarVinculos() {}

void Camada_BaseDados::Sub_Trocar_Senha_Base(const QString& vLocal, const QString& vSenha) {
    try {
        {
            MotorSQLite arquivo;
            try {
                arquivo.abrir(vLocal, vSenha, false);
                arquivo.fechar();
                return;
            } catch (const ErroBanco& e) {
                if (e.numero != NumeroErro::SenhaInvalida)
                    throw;
            }
        }
        for (const QString& anterior : Ajustes::atual().senhasAnterioresBanco()) {
            MotorSQLite arquivo;
            try {
                arquivo.abrir(vLocal, anterior, true);
            } catch (const ErroBanco& e) {
                if (e.numero == NumeroErro::SenhaInvalida)
                    continue;
                throw;
            }
            if (!arquivo.tabela(QStringLiteral("TABELA_CONFIG"))) {
                arquivo.trocarSenha(semPrefixoSenha(anterior), semPrefixoSenha(vSenha));
                arquivo.fechar();
                return;
            }
            auto rs = arquivo.abrirRegistros(QStringLiteral("SELECT Versao FROM TABELA_CONFIG"),
                                             TipoRegistros::Instantaneo);
            if (rs->EOF_()) {
                rs->Close();
                arquivo.fechar();
                return;
            }
            const int versao = versaoPrincipal(rs->campo(QStringLiteral("Versao")));
            rs->Close();
            if (versao < 7) {
                arquivo.fechar();
                QString base;
                Atualizar_6x7(base);
                return;
            }
            arquivo.trocarSenha(semPrefixoSenha(anterior), semPrefixoSenha(vSenha));
            arquivo.fechar();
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
