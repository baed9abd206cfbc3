// Regression tests of faults the layer had on the server: each is named after the fault it pins
// down, and runs on the real server (and on the file where the fault concerns both engines).

#include "Ajustes.h"
#include "BaseDadosTeste.h"
#include "MapaErros.h"
#include "MotorSQLite.h"

namespace {

// Both engines.
class FalhasNosDoisMotores : public BaseDadosTeste {};
// Each test of this fixture runs once per engine; noServidor() tells the test which one it is in,
// so one test can expect either engine's text.
INSTANCIAR_NOS_DOIS_DIALETOS(FalhasNosDoisMotores);

// An update of a missing table must give exactly one message, and that message must name the
// engine in use: PostgreSQL on the server, SQLite on the file, and no other engine anywhere in it.
TEST_P(FalhasNosDoisMotores, MensagemDeErroNomeavaOutroMotor) {
    definir(camada);
    camada.COMANDO_Executar("UPDATE TABELA_INEXISTENTE SET X = 1 WHERE X = 0");
    ASSERT_EQ(gravador.mensagens().size(), 1);
    const QString texto = gravador.ultimoTexto();
    EXPECT_TRUE(texto.contains(noServidor() ? "base de dados (PostgreSQL)." : "base de dados (SQLite)."))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains("SQL Server")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("(Access)")) << texto.toStdString();
}

// The server alone.
class FalhasNoServidor : public BaseDadosTeste {
protected:
    // Asks the server for the process id of the layer's own connection; the tests hand it to
    // pg_terminate_backend from a separate session to cut the layer off mid-work.
    qint64 sessaoDaCamada() {
        return camada.CONSULTA_Carregar("SELECT pg_backend_pid() AS pid", false, true)
            ->campo("pid")
            .toLongLong();
    }
    // The suite's name and the server's name of every index of a table, as "SUITE=servidor".
    QStringList indicesNoServidor(const QString& tabela) {
        // Reads the catalog through a session of its own. An index's stored comment holds the
        // suite's name, so an index without one gives an empty text before the '='. indexrelid
        // cast to regclass gives the server's name. The table name is lowered because the server
        // folds unquoted names to lower case. SkipEmptyParts turns an empty text into an empty
        // list.
        SessaoPg s(basePg.nome());
        return s
            .valor(QStringLiteral("SELECT string_agg(coalesce(obj_description(indexrelid, 'pg_class'), '') "
                                  "|| '=' || indexrelid::regclass::text, ',' ORDER BY 1) FROM pg_index "
                                  "WHERE indrelid = '%1'::regclass")
                       .arg(tabela.toLower()))
            .split(u',', Qt::SkipEmptyParts);
    }
};
// Only Dialeto::SqlServer is instantiated, so each test of this fixture runs once, in the server
// mode, and nomeDialeto names it.
INSTANTIATE_TEST_SUITE_P(Servidor, FalhasNoServidor, ::testing::Values(Dialeto::SqlServer), nomeDialeto);

TEST_P(FalhasNoServidor, BarraInvertidaDependiaDeStandardConformingStrings) {
    // With standard_conforming_strings off for the database, a plain quoted literal reads
    // backslashes as escapes. Text quoted only by doubling its quotes would then be read
    // differently. The last check shows that the layer's own session still reports the setting as
    // on.
    executarNaBase(
        QStringLiteral("ALTER DATABASE %1 SET standard_conforming_strings = off").arg(basePg.nome()));
    criarTabela("TABELA_TEXTO", "CODIGO LONG, TEXTO TEXT(50)");
    definir(camada);
    // The value carries backslashes, a single quote and a comment marker; if textoSql mis-quoted
    // any of them, the insert would fail or store another text, and the read from outside would
    // not match.
    const QString texto = QStringLiteral("C:\\temp\\novo' OR 1=1 --");
    camada.COMANDO_Executar("INSERT INTO TABELA_TEXTO (CODIGO, TEXTO) VALUES (1, " + camada.textoSql(texto) +
                            ")");
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(lidoDeFora("SELECT TEXTO FROM TABELA_TEXTO WHERE CODIGO = 1"), texto);
    EXPECT_EQ(camada.CONSULTA_Carregar("SHOW standard_conforming_strings", false, true)->campo(0).toString(),
              "on");
}

TEST_P(FalhasNoServidor, IndiceComNomeDeOutraTabelaNaoEraCriado) {
    // Both tables get an index under the same suite name. The checks require one index per table,
    // Existe_Indice answering for the named table only, and a repeated create that reports
    // nothing. Dropping and renaming on TABELA_B must leave TABELA_A's key as it was.
    criarTabela("TABELA_A", "CODIGO LONG, NOME TEXT(10)");
    criarTabela("TABELA_B", "CODIGO LONG, NOME TEXT(10)");
    definir(camada);
    camada.Est_Indice_Criar("TABELA_A", "CODIGO", "PrimaryKey", true, true, false);
    camada.Est_Indice_Criar("TABELA_B", "CODIGO", "PrimaryKey", true, true, false);
    camada.Est_Indice_Criar("TABELA_B", "NOME", "Nome", false, false, false);
    camada.ESTRUTURA_Executar(true);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(camada.Existe_Indice_PrimarioExclusivo("TABELA_A", "PrimaryKey"));
    EXPECT_TRUE(camada.Existe_Indice_PrimarioExclusivo("TABELA_B", "PrimaryKey"))
        << "every table gets its index";
    EXPECT_FALSE(camada.Existe_Indice("TABELA_A", "Nome")) << "exists means: on this table";

    // Creating it again is "already there"; nothing doubles.
    camada.Est_Indice_Criar("TABELA_B", "CODIGO", "PrimaryKey", true, true, false);
    camada.ESTRUTURA_Executar(true);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(indicesNoServidor("TABELA_B").size(), 2);

    // Dropping and renaming touch the named table's index only.
    camada.Est_Indice_Deletar("TABELA_B", "PrimaryKey", false);
    camada.Est_Indice_AlterarNome("TABELA_B", "Nome", "PorNome", false);
    camada.ESTRUTURA_Executar(true);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(camada.Existe_Indice_PrimarioExclusivo("TABELA_A", "PrimaryKey"));
    EXPECT_FALSE(camada.Existe_Indice("TABELA_B", "PrimaryKey"));
    EXPECT_TRUE(camada.Existe_Indice("TABELA_B", "PorNome"));
    EXPECT_FALSE(camada.Existe_Indice("TABELA_B", "Nome"));
    // The server name joins the table's and the index's names in lower case with two underscores,
    // while the suite name stays in the index's comment.
    EXPECT_EQ(indicesNoServidor("TABELA_A"), QStringList({"PrimaryKey=tabela_a__primarykey"}));
}

TEST_P(FalhasNoServidor, IndiceDaSuiteComOutroNomeNoServidorEraIgnoradoAoExcluir) {
    criarTabela("TABELA_A", "CODIGO LONG, NOME TEXT(10)");
    criarTabela("TABELA_B", "CODIGO LONG, NOME TEXT(10)");
    // Made by the suite itself, under the plain name, on the second table.
    executarNaBase("CREATE INDEX IX_Nome ON TABELA_B (NOME)");
    definir(camada);
    camada.Est_Indice_Criar("TABELA_A", "NOME", "IX_Nome", false, false, false);
    camada.ESTRUTURA_Executar(true);
    EXPECT_TRUE(camada.Existe_Indice("TABELA_A", "IX_Nome")) << gravador.ultimoTexto().toStdString();
    // Deleting IX_Nome of TABELA_B must find the index made straight on the server, which has the
    // plain name and no comment, unlike the prefixed names the layer gives its own. It must leave
    // TABELA_A's index of the same suite name in place.
    camada.Est_Indice_Deletar("TABELA_B", "IX_Nome", false);
    camada.ESTRUTURA_Executar(true);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_FALSE(camada.Existe_Indice("TABELA_B", "IX_Nome"));
    EXPECT_TRUE(camada.Existe_Indice("TABELA_A", "IX_Nome")) << "the other table's index stays";
}

// The full overload of COMANDO_Executar, with 270 as its last argument, must reach the linked
// server table: one row affected, and the stock read from outside as 12.
TEST_P(FalhasNoServidor, RodarComoAccessNaoAlcancavaATabelaVinculada) {
    criarTabela("TABELA_PRO", "CODIGO TEXT(20), QT_ESTOQUE DOUBLE");
    inserir("TABELA_PRO", {{"CODIGO", "1"}, {"QT_ESTOQUE", 10.0}});
    definir(camada);
    QString sql = "UPDATE TABELA_PRO SET QT_ESTOQUE = 12 WHERE CODIGO = '1'";
    camada.COMANDO_Executar(sql, false, true, false, 270);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(camada.RegistrosAfetados, 1);
    EXPECT_EQ(lidoDeFora("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '1'"), "12");

    // A table of the file itself is still written in the file.
    MotorSQLite arquivo;
    // This table is made only inside the file the layer has open, BancoDados_Local, and is closed
    // before the layer writes; the same overload must still write there.
    arquivo.abrir(camada.BancoDados_Local, Ajustes::atual().senhaBanco(), false);
    arquivo.executar("CREATE TABLE TABELA_LOCAL (X TEXT(5))");
    arquivo.fechar();
    sql = "INSERT INTO TABELA_LOCAL (X) VALUES ('a')";
    camada.COMANDO_Executar(sql, false, true, false, 270);
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(camada.RegistrosAfetados, 1);
}

TEST_P(FalhasNoServidor, ValorExplicitoNaIdentidadeFaziaAProximaInsercaoColidir) {
    // The table is made on the server with an identity column and linked into the file before
    // definir, so the layer knows it only through the link.
    executarNaBase("CREATE TABLE TABELA_OPER (CODIGO INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                   "NOME VARCHAR(10))");
    MotorSQLite arquivo;
    arquivo.abrir(caminho("Tarvo.mdb"), Ajustes::atual().senhaBanco(), false);
    arquivo.gravarVinculo({"TABELA_OPER", conexao, "TABELA_OPER", kAtributoGuardarSenhaVinculo, {}, {}});
    arquivo.fechar();
    definir(camada);
    camada.EDITAR_CampoValor("CODIGO", 5, 1);
    camada.EDITAR_CampoValor("NOME", "MANUAL", 0);
    camada.EDITAR_Executar_INSERT("TABELA_OPER", false, false, true);
    // After the explicit 5, five automatic inserts follow. Had the numbering stayed at its start,
    // they would take 1 to 5, and the fifth would collide with the manual row. The checks want six
    // rows, with the automatic ones starting at 6.
    for (int i = 0; i < 5; ++i)
        camada.COMANDO_Executar("INSERT INTO TABELA_OPER (NOME) VALUES ('AUTO')");
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(lidoDeFora("SELECT count(*) FROM TABELA_OPER"), "6");
    EXPECT_EQ(lidoDeFora("SELECT min(CODIGO) FROM TABELA_OPER WHERE NOME = 'AUTO'"), "6");
}

TEST_P(FalhasNoServidor, VitimaDeDeadlockSoTinhaAInstrucaoDesfeita) {
    // The layer locks rows 3 and 1 inside its transaction. The other station locks row 2, then
    // waits on row 1; its 60 s deadlock_timeout keeps it from running the deadlock check first.
    // The layer's 50 ms setting makes the server find the cycle on the layer's side when the layer
    // asks for row 2.
    criarTabela("TABELA_PRO", "CODIGO TEXT(20), QT_ESTOQUE DOUBLE, QT SHORT");
    inserir("TABELA_PRO", {{"CODIGO", "1"}, {"QT_ESTOQUE", 10.0}});
    inserir("TABELA_PRO", {{"CODIGO", "2"}, {"QT_ESTOQUE", 20.0}});
    inserir("TABELA_PRO", {{"CODIGO", "3"}, {"QT_ESTOQUE", 30.0}});
    definir(camada);
    camada.iniciarTransacao();
    camada.COMANDO_Executar("UPDATE TABELA_PRO SET QT_ESTOQUE = 0 WHERE CODIGO = '3'", true);
    camada.COMANDO_Executar("UPDATE TABELA_PRO SET QT = 9 WHERE CODIGO = '1'", true);

    SessaoPg outraEstacao(basePg.nome());
    ASSERT_EQ(outraEstacao.executar("SET deadlock_timeout = '60s'"), "");
    ASSERT_EQ(outraEstacao.executar("BEGIN"), "");
    ASSERT_EQ(outraEstacao.executar("UPDATE TABELA_PRO SET QT = 1 WHERE CODIGO = '2'"), "");
    // enviar sends the update without waiting for its result, since it blocks on row 1; aguardar
    // collects that result once the layer's transaction is gone.
    ASSERT_TRUE(outraEstacao.enviar("UPDATE TABELA_PRO SET QT = 2 WHERE CODIGO = '1'"));
    camada.COMANDO_Executar("SET deadlock_timeout = '50ms'", true);

    try {
        camada.COMANDO_Executar("UPDATE TABELA_PRO SET QT = 3 WHERE CODIGO = '2'", true);
        ADD_FAILURE() << "the deadlock reaches the caller";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(camada.Erro_NumeroDecisivo(e), NumeroErro::VitimaDeadlock);
    }
    EXPECT_EQ(outraEstacao.aguardar(), "") << "the other station goes on at once";
    EXPECT_EQ(outraEstacao.executar("COMMIT"), "");
    EXPECT_EQ(lidoDeFora("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '3'"), "30")
        << "the earlier write went with the transaction";
    EXPECT_TRUE(camada.transacaoDesfeitaPeloServidor());
    // Nothing more runs in it, alone or by a commit, until the caller undoes it.
    EXPECT_THROW(camada.COMANDO_Executar("UPDATE TABELA_PRO SET QT_ESTOQUE = 1 WHERE CODIGO = '3'", true),
                 ErroBanco);
    EXPECT_THROW(camada.confirmarTransacao(), ErroBanco);
    EXPECT_EQ(lidoDeFora("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '3'"), "30");
    // After desfazerTransacao no transaction is open, so the next update runs and is seen from
    // outside at once, with row 3 reading 1.
    camada.desfazerTransacao();
    EXPECT_FALSE(camada.transacaoAberta());
    camada.COMANDO_Executar("UPDATE TABELA_PRO SET QT_ESTOQUE = 1 WHERE CODIGO = '3'", true);
    EXPECT_EQ(lidoDeFora("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '3'"), "1");
}

TEST_P(FalhasNoServidor, ConexaoPerdidaAoIniciarTransacaoSoDiziaFalhaNaChamada) {
    // A separate administrator session ends the layer's backend; with the 5000 ms wait, it returns
    // t only once the backend is gone. The next iniciarTransacao must then show one message and
    // end the program.
    criarTabela("TABELA_PRO", "CODIGO TEXT(20), QT_ESTOQUE DOUBLE");
    definir(camada);
    SessaoPg administrador;
    ASSERT_EQ(administrador.valor("SELECT pg_terminate_backend($1, 5000)", {sessaoDaCamada()}), "t");
    EXPECT_THROW(camada.iniciarTransacao(), ProgramaEncerrado);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    const QString texto = gravador.ultimoTexto();
    EXPECT_TRUE(texto.startsWith("Ocorreu o erro 10054 na base de dados (PostgreSQL)."))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains("Não foi possível se conectar ao servidor PostgreSQL."))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith("O programa será encerrado!")) << texto.toStdString();
    EXPECT_TRUE(ambienteTeste.encerrado());
}

TEST_P(FalhasNoServidor, ConexaoPerdidaAoConfirmarSoDiziaFalhaNaChamada) {
    // Here the connection is cut between an update inside the transaction and its commit. The
    // commit must end the program, and row 1 read from outside must still hold its first stock,
    // 10.
    criarTabela("TABELA_PRO", "CODIGO TEXT(20), QT_ESTOQUE DOUBLE");
    inserir("TABELA_PRO", {{"CODIGO", "1"}, {"QT_ESTOQUE", 10.0}});
    definir(camada);
    const qint64 sessao = sessaoDaCamada();
    camada.iniciarTransacao();
    camada.COMANDO_Executar("UPDATE TABELA_PRO SET QT_ESTOQUE = 0 WHERE CODIGO = '1'", true);
    SessaoPg administrador;
    ASSERT_EQ(administrador.valor("SELECT pg_terminate_backend($1, 5000)", {sessao}), "t");
    EXPECT_THROW(camada.confirmarTransacao(), ProgramaEncerrado);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_TRUE(gravador.ultimoTexto().contains("Não foi possível se conectar ao servidor PostgreSQL."))
        << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(ambienteTeste.encerrado());
    EXPECT_EQ(lidoDeFora("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '1'"), "10");
}

} // namespace
