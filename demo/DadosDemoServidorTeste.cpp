/*
 * Exercises criarBaseDemo against a fresh temporary PostgreSQL database for each test. SetUp
 * points the settings' user folder into the scenario and creates the database. It puts the server
 * password in BRAVENT_SERVIDOR_SENHA and builds the link items from the test connection items and
 * the database's name. The tests read the result back through the data layer, through the file's
 * own engine and through direct server queries. They cover the created demo, refusals that leave
 * neither file nor tables, undoing after a late failure, and the command-line program. TearDown
 * removes the variable before the scenario's own teardown.
 */
#include "Ajustes.h"
#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "DadosDemoServidor.h"
#include "MotorSQLite.h"
#include "PostgresTeste.h"

#include <QFile>
#include <QProcess>

namespace {

class DemoNoServidor : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        escreverAjustes(QStringLiteral("[pastas]\nusuario=%1\n").arg(caminho("usuario")));
        QString erro;
        ASSERT_TRUE(base.criar(&erro)) << erro.toStdString();
        // The password is passed outside the items, since criarBaseDemo refuses items that carry
        // one.
        qputenv("BRAVENT_SERVIDOR_SENHA", itemConninfoTeste("password").toUtf8());
        itens = QStringLiteral("SERVER=%1;PORT=%2;DATABASE=%3;UID=%4")
                    .arg(itemConninfoTeste("host"), itemConninfoTeste("port"), base.nome(),
                         itemConninfoTeste("user"));
    }
    void TearDown() override {
        qunsetenv("BRAVENT_SERVIDOR_SENHA");
        Cenario::TearDown();
    }

    void criar(const QString& arquivo, const QString& itensServidor) {
        // The cipher given returns its argument unchanged.
        DadosDemoServidor::criarBaseDemo(arquivo, Ajustes::atual().senhaBanco(), itensServidor,
                                         [](const QString& s) { return s; });
    }
    // Opens its own session on the temporary database for each read and returns a single value as
    // text, so counts can be compared as strings such as "0".
    QString naBase(const QString& sql) {
        SessaoPg s(base.nome());
        return s.valor(sql);
    }

    BaseTemporariaPg base;
    QString itens;
};

TEST_F(DemoNoServidor, CriaADemoNoServidorEOArquivoDeVinculos) {
    criar(caminho("Tarvo.mdb"), itens);
    Camada_BaseDados camada;
    camada.BASE_Definir("Tarvo.mdb", Ajustes::atual().senhaBanco(), false, true, false, false, false, false);
    // Opening the linked file must record no message at all.
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(camada.TipoBancoDados, Dialeto::SqlServer);
    EXPECT_EQ(camada.VersaoBase, "10");
    EXPECT_EQ(camada.MinhaUN, 1);
    EXPECT_TRUE(camada.Existe_Indice_PrimarioExclusivo("Tabela_Bravent", "ID_Bravent"));

    // The run tab's read of a carcass's cuts.
    auto cortes =
        camada.CONSULTA_Carregar("SELECT TABELA_BRAVENT.PORCENTAGEM, TABELA_PRO.DESCRICAO, "
                                 "TABELA_PRO.QT_ESTOQUE, TABELA_PRO.CODIGO FROM TABELA_BRAVENT LEFT JOIN "
                                 "TABELA_PRO ON TABELA_BRAVENT.SUBPRODUTO = TABELA_PRO.CODIGO WHERE "
                                 "TABELA_BRAVENT.PRODUTO = '100'");
    ASSERT_TRUE(cortes) << gravador.ultimoTexto().toStdString();
    // Product 100 of the demo has 10 cuts, and their percentages must add up to exactly 100.
    EXPECT_EQ(cortes->RecordCount(), 10);
    double total = 0;
    for (; !cortes->EOF_(); cortes->MoveNext())
        total += cortes->campo("PORCENTAGEM").toDouble();
    EXPECT_EQ(total, 100.0);

    MotorSQLite arquivo;
    arquivo.abrir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false);
    const auto vinculo = arquivo.tabela("TABELA_CONFIG");
    ASSERT_TRUE(vinculo && vinculo->vinculada());
    // The link is "ODBC;DRIVER={PostgreSQL};" followed by the items unchanged, because these items
    // name no driver.
    EXPECT_EQ(vinculo->conexao, "ODBC;DRIVER={PostgreSQL};" + itens);
    EXPECT_TRUE(arquivo.tabela("Tabela_Bravent")) << "the module's table is linked like the suite's";
    EXPECT_TRUE(arquivo.consultas().isEmpty()) << "no program's read definitions in the shared file";
}

TEST_F(DemoNoServidor, RecusaSenhaNoArquivoESobrescrever) {
    // A password in the items is refused before anything is created: no file, and no table in the
    // current schema.
    EXPECT_THROW(criar(caminho("Tarvo.mdb"), itens + ";PWD=segredo"), std::runtime_error);
    EXPECT_FALSE(QFile::exists(caminho("Tarvo.mdb")));
    EXPECT_EQ(naBase("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()"), "0");

    // A first good run fills the database. A second run into another folder must then fail on the
    // existing tables, create no file, and leave the products as they were.
    criar(caminho("Tarvo.mdb"), itens);
    const QString produtos = naBase("SELECT count(*) FROM tabela_pro");
    QDir().mkpath(caminho("outra"));
    try {
        criar(caminho("outra/Tarvo.mdb"), itens);
        ADD_FAILURE() << "a database with the suite's tables is never overwritten";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains("já tem a tabela")) << e.what();
    }
    EXPECT_FALSE(QFile::exists(caminho("outra/Tarvo.mdb")));
    EXPECT_EQ(naBase("SELECT count(*) FROM tabela_pro"), produtos);
}

TEST_F(DemoNoServidor, FalhaDepoisDasTabelasDesfazTudo) {
    // The missing folder makes the file step fail after the tables were made. The zero count shows
    // they were dropped again.
    EXPECT_THROW(criar(caminho("pasta-que-nao-existe/Tarvo.mdb"), itens), std::runtime_error);
    EXPECT_EQ(naBase("SELECT count(*) FROM pg_tables WHERE schemaname = current_schema()"), "0");
}

TEST_F(DemoNoServidor, PeloProgramaDeLinhaDeComando) {
    QProcess cli;
    cli.setWorkingDirectory(pasta.path());
    // Runs the program in the scenario folder with the relative target "loja", allowing it two
    // minutes. Success is shown by exit code 0, a message on standard error only, and 15 cut rows
    // in all (10 of them under product 100).
    cli.start(QStringLiteral(BRAVENT_CLI), {"criar-base-demo", "--servidor", itens, "loja"});
    ASSERT_TRUE(cli.waitForFinished(120000));
    const QString erro = QString::fromUtf8(cli.readAllStandardError());
    EXPECT_EQ(cli.exitCode(), 0) << erro.toStdString();
    EXPECT_TRUE(erro.startsWith("Base de demonstração criada em ")) << "a message, on standard error";
    EXPECT_TRUE(cli.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(QFile::exists(caminho("loja/Tarvo.mdb")));
    EXPECT_EQ(naBase("SELECT count(*) FROM tabela_bravent"), "15");
}

} // namespace
