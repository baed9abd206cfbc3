/*
 * Tests of the error report and its log. Each test starts with the log's remembered folder and
 * size check reset and a fixed clock, so timestamps and the first-write size check are
 * predictable. The shown message is read back from the recorder (gravador), and the file is read
 * back raw from LOGs/Log_Err.txt. Together the tests pin the message and log layouts, the
 * Windows-1252 encoding, how the engine's error list joins the message, the removal of database
 * passwords, failed writes and the restart of an oversized log.
 */
#include "Cenario.h"
#include "Modulo.h"
#include "mod_TratamentoErro.h"

#include <QDir>
#include <QFile>

namespace {

class LogTeste : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        // Without this reset the base folder and size check of an earlier test would carry over,
        // since both are kept for the whole process.
        reiniciarEstadoLog();
        ambienteTeste.definirAgora(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 3)));
    }
    void TearDown() override {
        // The error source is process-wide; clearing it keeps later tests from receiving this
        // test's engine list.
        definirFonteErrosBanco(nullptr);
        Cenario::TearDown();
    }
    QByteArray log() const {
        QFile f(caminho("LOGs/Log_Err.txt"));
        // A missing log reads as empty, so a test that expects no file can compare with an empty
        // array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(LogTeste, PrimeiroRelatorioCriaPastaEArquivo) {
    QString mensagem = "Ocorreu o erro 13 - Tipos incompatíveis - Linha: 120";
    Sub_MsgErr_GravaLog(mensagem, "CLSGeral.Processar");

    ASSERT_EQ(gravador.mensagens().size(), 1);
    // The shown text adds "!" after the message and the routine on its own line in parentheses.
    EXPECT_EQ(gravador.mensagens()[0].texto,
              "Ocorreu o erro 13 - Tipos incompatíveis - Linha: 120!\r\n(CLSGeral.Processar)");
    EXPECT_EQ(gravador.mensagens()[0].estilo & Estilo::MascaraIcone, Estilo::Critico);
    // The log entry is an empty line, then the stamp as yyyy/MM/dd HH:mm:ss, the message with "!",
    // and the routine prefixed with "Bravent:".
    const QString esperado =
        QStringLiteral("\r\n2026/03/07 09:05:03 Ocorreu o erro 13 - Tipos incompatíveis - "
                       "Linha: 120! (Bravent:CLSGeral.Processar)\r\n");
    EXPECT_EQ(log(), paraWindows1252(esperado)) << "one entry, Windows-1252, preceded by an empty line";
    EXPECT_TRUE(log().contains("\xed")) << "í is one byte in Windows-1252";
}

TEST_F(LogTeste, EntradasSaoAcrescentadasEAListaDoMotorVaiJunto) {
    definirFonteErrosBanco([] { return QStringLiteral("\r\n(2627-Violação de chave)(3146-ODBC)"); });
    QString a = "primeiro";
    Sub_MsgErr_GravaLog(a, "CLSGeral.AtualizarBanco");
    // The engine list is appended to the caller's own string, so code that shows the message
    // afterwards shows the list too.
    EXPECT_EQ(a, "primeiro\r\n(2627-Violação de chave)(3146-ODBC)") << "the caller's message changes too";
    QString b = "segundo";
    Sub_MsgErr_GravaLog(b, "CLSGeral.AtualizarBanco");
    EXPECT_EQ(log().count("Bravent:CLSGeral.AtualizarBanco"), 2);
}

TEST_F(LogTeste, SenhaDaBaseNuncaChegaAoLog) {
    // The settings' password is given with its ";pwd=" prefix, the form it takes in the connection
    // text.
    escreverAjustes("[banco]\nsenha=\";pwd=segredo\"\n");
    QString mensagem = "Falha ao abrir Tarvo.mdb;pwd=segredo e ;pwd=girassol";
    Sub_MsgErr_GravaLog(mensagem, "Camada.X");
    EXPECT_FALSE(gravador.ultimoTexto().contains("segredo")) << "nor shown";
    EXPECT_FALSE(log().contains("segredo"));
    EXPECT_FALSE(log().contains("girassol")) << "the earlier passwords are scrubbed too";
    // Tracing the removal: ";pwd=…" is cut up to the next space, so "mdb;pwd=… e ;pwd=…" leaves
    // "mdb e ".
    EXPECT_TRUE(log().contains("Falha ao abrir Tarvo.mdb e "));
}

// The password suffix was removed from the log but shown in the message box, also when it came
// with the engine's error list.
TEST_F(LogTeste, SenhaDaBaseNaoApareceNaMensagemMostrada) {
    escreverAjustes("[banco]\nsenha=\";pwd=segredo\"\n");
    definirFonteErrosBanco(
        [] { return QStringLiteral("\r\n(3151-ODBC--falha na conexão com 'x;PWD=segredo')"); });
    QString mensagem = "Falha ao abrir Tarvo.mdb;pwd=segredo";
    Sub_MsgErr_GravaLog(mensagem, "Camada.X");
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(),
              "Falha ao abrir Tarvo.mdb\r\n(3151-ODBC--falha na conexão com 'x')!\r\n(Camada.X)");
    EXPECT_FALSE(mensagem.contains("segredo")) << "nor handed back to the caller";
}

// A write that failed after the log was open (a full disk) went unnoticed; the log's own messages
// carry the numbers and texts of the suite's runtime, not the system's words.
TEST_F(LogTeste, FalhaAoGravarNoLogEhRelatadaComONumeroDaSuite) {
    QDir().mkpath(caminho("LOGs"));
    // Writes to /dev/full fail for lack of space although opening it succeeds, so the failure
    // surfaces only while writing.
    ASSERT_TRUE(QFile::link("/dev/full", caminho("LOGs/Log_Err.txt")));
    sub_Grava_Log("Err", "entrada que não cabe", true, false);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(), "Ocorreu o erro 61 - Disco cheio! (mod_TratamentoErro.sub_Grava_Log)");
    EXPECT_EQ(gravador.mensagens().first().estilo & Estilo::MascaraIcone, Estilo::Critico);

    QFile::remove(caminho("LOGs/Log_Err.txt"));
    // A folder at the file's path makes opening fail, which is reported with a different number
    // and text.
    QDir().mkpath(caminho("LOGs/Log_Err.txt")); // a folder where the file should be
    sub_Grava_Log("Err", "outra", true, false);
    EXPECT_EQ(gravador.ultimoTexto(),
              "Ocorreu o erro 75 - Erro de acesso ao caminho/arquivo! (mod_TratamentoErro.sub_Grava_Log)");
}

TEST_F(LogTeste, SenhaDaBaseSaiDoLogEmQualquerCaixa) {
    escreverAjustes("[banco]\nsenha=\";pwd=Segredo\"\n");
    // The password appears in four casings plus an unrelated one; every ";pwd=" segment must go.
    QString mensagem = "A Tarvo.mdb;PWD=SEGREDO B ;pwd=segredo C ;Pwd=sEgReDo D ;PWD=GIRASSOL E";
    Sub_MsgErr_GravaLog(mensagem, "Camada.X");
    const QString registrado = QString::fromLatin1(log());
    EXPECT_FALSE(registrado.contains("segredo", Qt::CaseInsensitive)) << registrado.toStdString();
    EXPECT_FALSE(registrado.contains("girassol", Qt::CaseInsensitive)) << registrado.toStdString();
    EXPECT_FALSE(registrado.contains("pwd", Qt::CaseInsensitive)) << registrado.toStdString();
    // Each removed segment keeps the spaces around it, so " B ;pwd=… C" becomes " B  C".
    EXPECT_TRUE(registrado.contains("A Tarvo.mdb B  C  D  E")) << registrado.toStdString();
}

TEST_F(LogTeste, LogGrandeEhRecomecadoNaPrimeiraEscritaDoProcesso) {
    struct Caso {
        qint64 bytes;
        bool recomecado;
    };
    // The boundary: exactly 75 × 1048576 bytes is restarted, a size just under it is kept.
    for (const Caso c : {Caso{75LL * 1048576, true}, Caso{qint64(74.99 * 1048576), false}}) {
        // The reset makes each case the process's first write, the only one that checks the size.
        reiniciarEstadoLog();
        QDir().mkpath(caminho("LOGs"));
        QFile f(caminho("LOGs/Log_Err.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_TRUE(f.resize(c.bytes));
        f.close();
        sub_Grava_Log("Err", "nova entrada", true, false);
        const qint64 tamanho = QFileInfo(f.fileName()).size();
        EXPECT_EQ(tamanho < c.bytes, c.recomecado) << c.bytes;
        // Later writes of the same process never cut it again.
        if (!c.recomecado) {
            sub_Grava_Log("Err", "outra", true, false);
            EXPECT_GT(QFileInfo(f.fileName()).size(), tamanho);
        }
    }
}

// Both writes use the fixed clock set in SetUp; without the date flag no stamp is written.
TEST_F(LogTeste, SemDataHoraAtualCarimbaComOAgora) {
    sub_Grava_Log("Err", "avulsa", true, false);
    EXPECT_EQ(log(), "\r\n2026/03/07 09:05:03 avulsa\r\n");
    sub_Grava_Log("Err", "sem data", false, false);
    EXPECT_TRUE(log().endsWith("\r\nsem data\r\n"));
}

} // namespace
