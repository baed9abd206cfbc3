/*
 * Checks how BASE_Definir, called the way the start-up calls it when it migrates, deals with a
 * file made under another password or an older version. Each test builds the file with criar and
 * runs definir. It then judges the result by reopening the file with numeroAoAbrir, by the
 * messages the gravador keeps, and by ambienteTeste.encerrado(). Old versions go to an outside
 * conversion program named in the settings that SetUp writes. conversorQueAnota makes that program
 * a script that records its arguments, and argumentosDoConversor polls for them.
 */
#include "BaseSuite.h"
#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "MapaErros.h"
#include "MotorSQLite.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <optional>

namespace {

class MigracaoDeSenha : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        // Short open and busy waits keep the failing cases quick. The conversion entry points at a
        // script that exists only when conversorQueAnota writes it.
        escreverAjustes(QStringLiteral("[banco]\nespera_abertura_ms=100\nespera_ocupado_ms=100\n[programas]\n"
                                       "conversao=") +
                        caminho("conversor.sh") + u'\n');
        arquivo = caminho("Tarvo.mdb");
    }

    void TearDown() override {
        Camada_BaseDados::descartarInstancia();
        Cenario::TearDown();
    }

    // A database file under that password, with a configuration row of that version (none: no
    // configuration table; an empty text: a table without rows).
    void criar(const QString& senha, std::optional<QString> versao) {
        BaseSuite::criarArquivo(arquivo, senha);
        MotorSQLite m;
        m.abrir(arquivo, senha, false);
        if (versao && versao->isEmpty())
            BaseSuite::criarTabela(m, "TABELA_CONFIG");
        else if (versao)
            BaseSuite::criarTabelaConfig(m, 1, *versao);
    }

    // Returns 0 when the file opens under that password, and otherwise the ErroBanco number, such
    // as SenhaInvalida for a password the file no longer takes.
    long numeroAoAbrir(const QString& senha) {
        MotorSQLite m;
        try {
            m.abrir(arquivo, senha, false);
        } catch (const ErroBanco& e) {
            return e.numero;
        }
        return 0;
    }

    // BASE_Definir as the start-up calls it when it migrates the password.
    void definir() { camada.BASE_Definir(arquivo, ";pwd=cobrinha", true, true, false, true, false, false); }

    void conversorQueAnota() {
        QFile script(caminho("conversor.sh"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script writes to a temporary name and renames it, so the poll below, which waits
        // only for the final name, never reads a half-written file.
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$*\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                         .arg(caminho("argumentos.txt"))
                         .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }

    // The conversion program runs on its own; nothing in the module waits for it.
    QString argumentosDoConversor() {
        QFile argumentos(caminho("argumentos.txt"));
        QDeadlineTimer prazo(10000);
        // Polls every 20 ms for up to 10 s; if the file never appears, the open fails and the
        // result is an empty text.
        while (!argumentos.exists() && !prazo.hasExpired())
            QThread::msleep(20);
        return argumentos.open(QIODevice::ReadOnly) ? QString::fromUtf8(argumentos.readAll()) : QString();
    }

    QString arquivo;
    Camada_BaseDados camada;
};

TEST_F(MigracaoDeSenha, SenhaAtualNaoMexeNoArquivo) {
    criar(";pwd=cobrinha", "10.00.000");
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray antes = f.readAll();
    f.close();
    // The layer's engine is closed before the second read so the bytes compared are the file as
    // the layer leaves it; equal bytes mean a file already under the password definir passes is
    // not rewritten.
    definir();
    camada.BancoDados->fechar();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

TEST_F(MigracaoDeSenha, SenhaAnteriorTrocadaPelaAtual) {
    // The major version is the number before the point: 10 is no file for the conversion.
    criar(";pwd=pedreira", "10.00.000");
    definir();
    EXPECT_TRUE(camada.BancoDados);
    EXPECT_EQ(camada.VersaoBase, "10");
    camada.BancoDados->fechar();
    // The file now opens under the password definir passed, and refuses the one it was made with.
    EXPECT_EQ(numeroAoAbrir(";pwd=cobrinha"), 0);
    EXPECT_EQ(numeroAoAbrir(";pwd=pedreira"), NumeroErro::SenhaInvalida);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_FALSE(ambienteTeste.encerrado());
}

TEST_F(MigracaoDeSenha, ArquivoSemConfiguracaoTambemETrocado) {
    criar(";pwd=girassol", std::nullopt);
    definir();
    EXPECT_EQ(camada.TipoBancoDados, Dialeto::Access);
    camada.BancoDados->fechar();
    EXPECT_EQ(numeroAoAbrir(";pwd=cobrinha"), 0);
}

TEST_F(MigracaoDeSenha, VersaoNulaValeSete) {
    criar(";pwd=girassol", "");
    MotorSQLite m;
    m.abrir(arquivo, ";pwd=girassol", false);
    // A configuration row that sets only MINHA_UN leaves the version empty; the open must still go
    // through without ending the program.
    m.executar("INSERT INTO TABELA_CONFIG (MINHA_UN) VALUES (1)");
    m.fechar();
    definir();
    EXPECT_FALSE(ambienteTeste.encerrado());
}

TEST_F(MigracaoDeSenha, ConfiguracaoSemLinhaNaoTrocaNada) {
    criar(";pwd=girassol", "");
    // With a configuration table but no row, BASE_Definir throws ErroBanco with SenhaInvalida
    // instead of ending the program, and the file keeps its old password.
    try {
        definir();
        FAIL() << "the file opened";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.numero, NumeroErro::SenhaInvalida);
    }
    EXPECT_EQ(numeroAoAbrir(";pwd=girassol"), 0);
}

TEST_F(MigracaoDeSenha, VersaoAntigaVaiParaAConversao) {
    conversorQueAnota();
    criar(";pwd=girassol", "6.5");
    // The hand-off to the converter ends the program by throwing, yet shows no message and leaves
    // encerrado() at 0. The converter gets the file's path as its arguments.
    EXPECT_THROW(definir(), ProgramaEncerrado);
    EXPECT_EQ(ambienteTeste.encerrado(), 0);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_EQ(argumentosDoConversor(), arquivo);
}

TEST_F(MigracaoDeSenha, SemProgramaDeConversao) {
    criar(";pwd=girassol", "6.5");
    EXPECT_THROW(definir(), ProgramaEncerrado);
    // Without the script, encerrado() becomes 1 and one critical message is shown.
    EXPECT_EQ(ambienteTeste.encerrado(), 1);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(), "Não foi encontrada a DLL de conversão do banco de dados.");
    EXPECT_EQ(gravador.mensagens().first().estilo, Estilo::Critico);
}

TEST_F(MigracaoDeSenha, NenhumaDasSenhas) {
    criar(";pwd=outra", "10.00.000");
    EXPECT_THROW(definir(), ProgramaEncerrado);
    EXPECT_EQ(ambienteTeste.encerrado(), 1);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(), "A base de dados do Tarvo não se encontra na versão 9!");
    EXPECT_EQ(gravador.mensagens().first().estilo, Estilo::Critico);
}

TEST_F(MigracaoDeSenha, ArquivoPresoPorOutroProcesso) {
    criar(";pwd=pedreira", "10.00.000");
    MotorSQLite dono;
    // The owner opens the file with true as the third argument of abrir, and the migration can
    // then neither update the file nor go on.
    dono.abrir(arquivo, ";pwd=pedreira", true);
    EXPECT_THROW(definir(), ProgramaEncerrado);
    EXPECT_EQ(ambienteTeste.encerrado(), 1);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(), "Não foi possível atualizar a versão da base " + arquivo +
                                          "\r\nCertifique-se que ninguém esteja utilizando este arquivo!");
}

TEST_F(MigracaoDeSenha, ConversaoChamadaDiretoFechaOArquivo) {
    conversorQueAnota();
    criar(";pwd=cobrinha", "6.5");
    // This call differs from definir only in the sixth argument, false, and with it the old
    // version starts no conversion. Atualizar_6x7 can then be called on its own: it turns the
    // relative name into the path caminho gives, and closes the layer's file. That path is what
    // the converter receives.
    camada.BASE_Definir(arquivo, ";pwd=cobrinha", true, true, false, false, false, false);
    QString base = "Outra.mdb";
    EXPECT_THROW(camada.Atualizar_6x7(base), ProgramaEncerrado);
    EXPECT_FALSE(camada.BancoDados);
    EXPECT_EQ(base, caminho("Outra.mdb"));
    EXPECT_EQ(argumentosDoConversor(), caminho("Outra.mdb"));
}

} // namespace
