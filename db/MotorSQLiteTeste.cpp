/*
 * Tests of the embedded engine run against a real password-protected file, created fresh for each
 * test with one products table and two indices. They check that opening failures, command failures
 * and lock conflicts come back as the suite's error numbers, and that records carry typed values
 * and can be edited through a table set. They also check that the catalogue reports tables, links,
 * fields, indices and stored queries, and that nested transactions undo only their own writes. One
 * test requires every kind of write, and never a read, to move the catalogue version.
 */
#include "BaseSuite.h"
#include "Cenario.h"
#include "MapaErros.h"
#include "MotorSQLite.h"

#include <QFile>
#include <sqlite3.h>

namespace {

class MotorSQLiteTeste : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        // A busy wait of 100 ms keeps the test where a second writer must wait and give up short
        // instead of stalling the run.
        escreverAjustes("[banco]\nespera_ocupado_ms=100\n");
        arquivo = caminho("Tarvo.mdb");
        BaseSuite::criarArquivo(arquivo, ";pwd=cobrinha");
        motor.abrir(arquivo, ";pwd=cobrinha", false);
        motor.executar(
            "CREATE TABLE TABELA_PRO (CODIGO TEXT(20), DESCRICAO TEXT(50), QT_ESTOQUE DOUBLE, "
            "CUSTO_MEDIO CURRENCY, SITUACAO BIT, DATA_INCLUSAO DATETIME, OBS MEMO, QT SHORT DEFAULT 0)");
        motor.executar("CREATE UNIQUE INDEX PrimaryKey ON TABELA_PRO (CODIGO)");
        // SQLite has no primary flag for an index, so the flag goes to the engine's own index
        // catalogue. Later tests expect PrimaryKey to report as primary and unique.
        motor.marcarIndice("TABELA_PRO", "PrimaryKey", true, false);
        motor.executar("CREATE INDEX DESCRICAO ON TABELA_PRO (DESCRICAO)");
    }

    // Opens the file on a second engine of its own and returns the suite number of the failure, or
    // 0 when it opened. The local engine closes the file when it goes out of scope.
    long numeroAoAbrir(const QString& caminhoArquivo, const QString& conexao, bool exclusivo = false) {
        MotorSQLite outro;
        try {
            outro.abrir(caminhoArquivo, conexao, exclusivo);
        } catch (const ErroBanco& e) {
            return e.numero;
        }
        return 0;
    }

    QString arquivo;
    MotorSQLite motor;
};

TEST_F(MotorSQLiteTeste, FalhasAoAbrirTemOsNumerosDaSuite) {
    // 4096 bytes of 'x' cannot be a SQLite header, so this file must fail as an unrecognized
    // format rather than as a missing or locked one.
    QFile lixo(caminho("lixo.mdb"));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(4096, 'x'));
    lixo.close();
    QFile::copy(arquivo, caminho("leitura.mdb"));
    // A copy the owner may only read must fail with no permission, so the engine opens for
    // writing.
    QFile::setPermissions(caminho("leitura.mdb"), QFile::ReadOwner);

    EXPECT_EQ(numeroAoAbrir(caminho("ausente.mdb"), ";pwd=cobrinha"), NumeroErro::ArquivoNaoEncontrado);
    EXPECT_EQ(numeroAoAbrir(caminho("lixo.mdb"), ";pwd=cobrinha"), NumeroErro::FormatoNaoReconhecido);
    EXPECT_EQ(numeroAoAbrir(caminho("leitura.mdb"), ";pwd=cobrinha"), NumeroErro::SemPermissao);
    EXPECT_EQ(numeroAoAbrir(arquivo, ";pwd=errada"), NumeroErro::SenhaInvalida);
    EXPECT_EQ(numeroAoAbrir(arquivo, ";pwd=cobrinha"), 0);
    // A missing file must not be created as a side effect of a failed open.
    EXPECT_FALSE(QFile::exists(caminho("ausente.mdb"))) << "opening never creates a file";
}

TEST_F(MotorSQLiteTeste, AberturaExclusivaBarraOsOutros) {
    motor.fechar();
    MotorSQLite dono;
    dono.abrir(arquivo, ";pwd=cobrinha", true);
    // While the exclusive owner holds the file, both a shared and an exclusive open are refused
    // with the same number. Once the owner closes, a shared open succeeds again.
    EXPECT_EQ(numeroAoAbrir(arquivo, ";pwd=cobrinha"), NumeroErro::AbertoExclusivamente);
    EXPECT_EQ(numeroAoAbrir(arquivo, ";pwd=cobrinha", true), NumeroErro::AbertoExclusivamente);
    dono.fechar();
    EXPECT_EQ(numeroAoAbrir(arquivo, ";pwd=cobrinha"), 0);
}

TEST_F(MotorSQLiteTeste, TrocarSenha) {
    motor.trocarSenha("cobrinha", "nova");
    motor.fechar();
    EXPECT_EQ(numeroAoAbrir(arquivo, ";pwd=cobrinha"), NumeroErro::SenhaInvalida);
    // The key is written in upper case here, so the connection string's pwd key is matched without
    // regard to case.
    EXPECT_EQ(numeroAoAbrir(arquivo, ";PWD=nova"), 0);
}

TEST_F(MotorSQLiteTeste, RegistrosTrazemValoresTipados) {
    // 46000.5 is a day number with half a day: day 46000 is 2025-12-09, and 0.5 day is 12:00,
    // which the read below expects back as a date and time.
    EXPECT_EQ(motor.executar("INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, QT_ESTOQUE, CUSTO_MEDIO, SITUACAO, "
                             "DATA_INCLUSAO) VALUES ('1', 'ALCATRA', 10.5, 5, 1, 46000.5)"),
              1);
    motor.executar("INSERT INTO TABELA_PRO (CODIGO) VALUES ('2')");
    auto r = motor.abrirRegistros("SELECT * FROM TABELA_PRO ORDER BY CODIGO", TipoRegistros::Instantaneo);
    ASSERT_EQ(r->RecordCount(), 2);
    EXPECT_EQ(r->campo("descricao").toString(), "ALCATRA") << "names are matched without regard to case";
    EXPECT_EQ(r->campo("TABELA_PRO.QT_ESTOQUE").toDouble(), 10.5);
    EXPECT_EQ(r->campo("SITUACAO").typeId(), QMetaType::Bool);
    EXPECT_EQ(r->campo("DATA_INCLUSAO").toDateTime(), QDateTime(QDate(2025, 12, 9), QTime(12, 0)));
    // Field 3 is CUSTO_MEDIO, declared CURRENCY.
    EXPECT_EQ(r->campos()[3].tipo, TipoCampo::Moeda);
    r->MoveNext();
    EXPECT_TRUE(r->campo("DESCRICAO").isNull());
    EXPECT_EQ(r->campo("QT").toInt(), 0) << "the column's default";
    r->MoveNext();
    EXPECT_TRUE(r->EOF_());
    // Past the last row, reading any field is an error, even for a name that exists.
    EXPECT_THROW(r->campo("CODIGO"), ErroBanco);
    EXPECT_THROW(r->campo("NAO_EXISTE"), ErroBanco);
    r->Close();
    // A closed set reports no records.
    EXPECT_EQ(r->RecordCount(), 0);
}

// An expression has no declared type: the first row's value gave the column a type, and every later
// value was forced into it (a whole number first made the fractions that followed whole numbers).
TEST_F(MotorSQLiteTeste, ColunaDeExpressaoNaoForcaOsValoresAoTipoDaPrimeiraLinha) {
    auto r =
        motor.abrirRegistros("SELECT 5 AS V UNION ALL SELECT 2.5 UNION ALL SELECT 'x' UNION ALL SELECT NULL",
                             TipoRegistros::Instantaneo);
    QVariantList valores;
    for (; !r->EOF_(); r->MoveNext())
        valores << r->campo("V");
    // Each value keeps its own type: 5 stays an integer, 'x' stays text and NULL stays null. Only
    // the column's type is derived from the values.
    EXPECT_EQ(valores, (QVariantList{qlonglong(5), 2.5, u"x"_qs, QVariant()}));
    EXPECT_EQ(r->campos()[0].tipo, TipoCampo::Duplo)
        << "a whole number and a fraction make a fractional column";

    auto nulos = motor.abrirRegistros("SELECT NULL AS V UNION ALL SELECT 7", TipoRegistros::Instantaneo);
    // The leading NULL does not fix the type; 7, the first value that is not null, makes the
    // column a long.
    EXPECT_EQ(nulos->campos()[0].tipo, TipoCampo::Longo) << "the first value that is not null decides";
}

TEST_F(MotorSQLiteTeste, HoraGuardadaComMeioSegundoLidaNoSegundoSeguinte) {
    motor.executarComValores("INSERT INTO TABELA_PRO (CODIGO, DATA_INCLUSAO) VALUES ('1', ?)",
                             {QDateTime(QDate(2024, 1, 31), QTime(10, 5, 7, 500))});
    motor.executarComValores("INSERT INTO TABELA_PRO (CODIGO, DATA_INCLUSAO) VALUES ('2', ?)",
                             {QDateTime(QDate(2024, 1, 31), QTime(10, 5, 7, 499))});
    auto lido = motor.abrirRegistros("SELECT DATA_INCLUSAO FROM TABELA_PRO ORDER BY CODIGO",
                                     TipoRegistros::Instantaneo);
    // Times are read to the nearest second: 7.500 seconds rounds up to 8, while 7.499 in the next
    // row rounds down to 7.
    EXPECT_EQ(lido->campo("DATA_INCLUSAO").toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(10, 5, 8)));
    lido->MoveNext();
    EXPECT_EQ(lido->campo("DATA_INCLUSAO").toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(10, 5, 7)));
}

TEST_F(MotorSQLiteTeste, ConjuntoDaTabelaEhAtualizavel) {
    motor.executar("INSERT INTO TABELA_PRO (CODIGO, QT_ESTOQUE) VALUES ('1', 1)");
    // A set opened on a table by name with the table kind is the updatable one. The same name
    // opened as a snapshot below refuses Edit.
    auto r = motor.abrirRegistros("TABELA_PRO", TipoRegistros::Tabela);
    ASSERT_TRUE(r->atualizavel());
    r->Edit();
    r->definir("QT_ESTOQUE", 7.25);
    r->Update();
    // After Update the set shows the edited value without being reopened.
    EXPECT_EQ(r->campo("QT_ESTOQUE").toDouble(), 7.25);
    r->AddNew();
    r->definir("CODIGO", "2");
    r->definir("DATA_INCLUSAO", QDateTime(QDate(2024, 1, 31), QTime(10, 5)));
    r->Update();
    EXPECT_EQ(r->RecordCount(), 2);
    auto lido = motor.abrirRegistros("SELECT QT_ESTOQUE, DATA_INCLUSAO FROM TABELA_PRO ORDER BY CODIGO",
                                     TipoRegistros::Instantaneo);
    EXPECT_EQ(lido->campo("QT_ESTOQUE").toDouble(), 7.25);
    lido->MoveNext();
    EXPECT_EQ(lido->campo("DATA_INCLUSAO").toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(10, 5)));
    auto instantaneo = motor.abrirRegistros("TABELA_PRO", TipoRegistros::Instantaneo);
    EXPECT_THROW(instantaneo->Edit(), ErroBanco);
}

TEST_F(MotorSQLiteTeste, FalhasDeComandoViramNumerosDaSuite) {
    // This row is what makes the first case below fail as a duplicate key on the unique PrimaryKey
    // index.
    motor.executar("INSERT INTO TABELA_PRO (CODIGO) VALUES ('1')");
    struct Caso {
        const char* sql;
        long numero;
    };
    const Caso casos[] = {
        {"INSERT INTO TABELA_PRO (CODIGO) VALUES ('1')", NumeroErro::ChaveDuplicada},
        {"CREATE TABLE TABELA_PRO (X TEXT(1))", NumeroErro::TabelaJaExiste},
        {"SELECT * FROM TABELA_NADA", NumeroErro::TabelaEntradaNaoEncontrada},
        {"DROP INDEX NADA", NumeroErro::IndiceNaoExiste},
        {"CREATE INDEX DESCRICAO ON TABELA_PRO (OBS)", NumeroErro::IndiceJaExiste},
        {"ALTER TABLE TABELA_PRO ADD COLUMN OBS MEMO", NumeroErro::CampoJaExiste},
        {"SELEKT 1", NumeroErro::ErroSintaxe},
    };
    for (const Caso& c : casos) {
        try {
            motor.executar(c.sql);
            ADD_FAILURE() << c.sql << " did not fail";
        } catch (const ErroBanco& e) {
            // The engine's description is printed with the statement so that a mismatch shows
            // which SQLite failure was mapped.
            EXPECT_EQ(e.numero, c.numero) << c.sql << ": " << e.descricao.toStdString();
        }
    }
}

TEST_F(MotorSQLiteTeste, CatalogoDescreveTabelasCamposEIndices) {
    // Links are written to the engine's own catalogue, not as physical tables, yet they must be
    // listed among the tables.
    motor.gravarVinculo({"TABELA_CONFIG", "ODBC;SERVER=srv;DATABASE=loja", "TABELA_CONFIG", 131072, {}, {}});
    const QStringList tabelas = motor.tabelas();
    EXPECT_TRUE(tabelas.contains("TABELA_PRO"));
    EXPECT_TRUE(tabelas.contains("TABELA_CONFIG")) << "links are table definitions too";
    for (const QString& t : tabelas)
        EXPECT_FALSE(t.startsWith("brv_sys_")) << "the engine's own catalogue stays hidden";

    // The lookup ignores case but returns the name as it was created.
    const auto pro = motor.tabela("tabela_pro");
    ASSERT_TRUE(pro);
    EXPECT_EQ(pro->nome, "TABELA_PRO");
    EXPECT_FALSE(pro->vinculada());
    ASSERT_EQ(pro->campos.size(), 8);
    EXPECT_EQ(pro->campos[0].tipo, TipoCampo::Texto);
    EXPECT_EQ(pro->campos[0].tamanho, 20);
    EXPECT_EQ(pro->campos[4].tipo, TipoCampo::Booleano);
    EXPECT_EQ(pro->campos[5].tipo, TipoCampo::Data);
    EXPECT_EQ(pro->campos[6].tipo, TipoCampo::Memorando);
    EXPECT_EQ(pro->campos[7].tipo, TipoCampo::Inteiro);
    // The default comes back as the declared text "0", not as a number.
    EXPECT_EQ(pro->campos[7].valorPadrao, "0");
    ASSERT_EQ(pro->indices.size(), 2);
    // Indices come in creation order, so PrimaryKey, created first in SetUp, is index 0.
    EXPECT_EQ(pro->indices[0].nome, "PrimaryKey");
    EXPECT_TRUE(pro->indices[0].primario && pro->indices[0].unico);
    EXPECT_FALSE(pro->indices[1].primario || pro->indices[1].unico);

    const auto vinculo = motor.tabela("TABELA_CONFIG");
    ASSERT_TRUE(vinculo);
    EXPECT_TRUE(vinculo->vinculada());
    EXPECT_EQ(vinculo->atributos, 131072);
    EXPECT_FALSE(motor.tabela("TABELA_NADA"));
}

TEST_F(MotorSQLiteTeste, RenomearNoCatalogo) {
    motor.renomearIndice("TABELA_PRO", "DESCRICAO", "IDX_DESCRICAO");
    motor.renomearCampo("TABELA_PRO", "OBS", "OBSERVACAO");
    motor.renomearTabela("TABELA_PRO", "TABELA_PRODUTOS");
    const auto t = motor.tabela("TABELA_PRODUTOS");
    ASSERT_TRUE(t);
    // Field 6 is the renamed OBS.
    EXPECT_EQ(t->campos[6].nome, "OBSERVACAO");
    EXPECT_EQ(t->indices[1].nome, "IDX_DESCRICAO");
    // The primary flag is kept in the index catalogue under the table's name, so renaming the
    // table must carry that row along.
    EXPECT_TRUE(t->indices[0].primario) << "the primary flag follows the table";
    EXPECT_THROW(motor.renomearTabela("TABELA_NADA", "X"), ErroBanco);
}

TEST_F(MotorSQLiteTeste, ConsultasGuardadas) {
    motor.gravarConsulta(
        {"ConsultaPadraoBravent", "SELECT VERSAO FROM TABELA_CONFIG", "ODBC;SERVER=x", 10, true});
    // Stored query names are found without regard to case, but listed as they were written.
    const auto c = motor.consulta("consultapadraobravent");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->sql, "SELECT VERSAO FROM TABELA_CONFIG");
    EXPECT_EQ(c->tempoLimite, 10);
    EXPECT_EQ(motor.consultas(), QStringList{"ConsultaPadraoBravent"});
    motor.excluirConsulta("ConsultaPadraoBravent");
    EXPECT_FALSE(motor.consulta("ConsultaPadraoBravent"));
}

// What the layer keeps of the catalogue is read again whenever the version moved: every kind of
// write must move it, and a read must not.
TEST_F(MotorSQLiteTeste, VersaoDoCatalogoMudaComCadaEscrita) {
    // Every call expects a version to exist; a missing one counts as a failure and compares as a
    // default version.
    auto versao = [&] {
        const auto v = motor.versaoCatalogo();
        EXPECT_TRUE(v);
        return v.value_or(VersaoCatalogo{});
    };
    VersaoCatalogo antes = versao();
    auto mudou = [&](const char* porque) {
        const VersaoCatalogo agora = versao();
        EXPECT_FALSE(agora == antes) << porque;
        antes = agora;
    };
    EXPECT_EQ(versao(), antes) << "asking again";
    motor.consulta("ConsultaPadraoBravent");
    motor.tabela("TABELA_PRO");
    motor.abrirRegistros("SELECT * FROM TABELA_PRO", TipoRegistros::Instantaneo);
    EXPECT_EQ(versao(), antes) << "reads";

    motor.gravarConsulta({"ConsultaPadraoBravent", "SELECT 1", "ODBC;SERVER=x", 10, true});
    mudou("a definition written");
    motor.excluirConsulta("ConsultaPadraoBravent");
    mudou("a definition deleted");
    motor.gravarVinculo({"TABELA_X", "ODBC;SERVER=x", "TABELA_X", 0, {}, {}});
    mudou("a link written");
    motor.executar("CREATE TABLE TABELA_Y (A TEXT(5))");
    mudou("a table created");
    // Deleting catalogue rows by a plain command must count as a write like the engine's own
    // catalogue calls.
    motor.executar("DELETE FROM brv_sys_vinculos");
    mudou("the catalogue's rows deleted by a command");

    motor.iniciarTransacao();
    motor.gravarConsulta({"ConsultaPadraoBravent", "SELECT 1", "ODBC;SERVER=x", 10, true});
    mudou("a definition written in a transaction");
    // A rollback reads as a read-only statement to SQLite, yet it gives back what the transaction
    // wrote, so it must move the version too.
    motor.desfazerTransacao();
    mudou("the transaction undone");
    EXPECT_FALSE(motor.consulta("ConsultaPadraoBravent"));

    // A write through the raw handle never passes the engine's statements, so the version cannot
    // rest only on the engine's count of its own writes.
    ASSERT_EQ(sqlite3_exec(motor.handle(), "INSERT INTO TABELA_PRO (CODIGO) VALUES ('cru')", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    mudou("a row written through the raw handle");

    {
        MotorSQLite outro;
        outro.abrir(arquivo, ";pwd=cobrinha", false);
        outro.gravarConsulta({"DeOutraConexao", "SELECT 1", {}, 10, true});
    }
    mudou("another connection's commit");

    MotorSQLite outraAbertura;
    outraAbertura.abrir(arquivo, ";pwd=cobrinha", false);
    // Versions from separate opens of the same file must not compare equal, so a version from one
    // open never passes for another's.
    EXPECT_FALSE(outraAbertura.versaoCatalogo() == antes) << "another open of the same file";
}

TEST_F(MotorSQLiteTeste, TransacaoCobreLeiturasEEscritas) {
    motor.iniciarTransacao();
    motor.executar("INSERT INTO TABELA_PRO (CODIGO) VALUES ('1')");
    EXPECT_EQ(motor.abrirRegistros("TABELA_PRO", TipoRegistros::Instantaneo)->RecordCount(), 1);
    motor.iniciarTransacao();
    motor.executar("INSERT INTO TABELA_PRO (CODIGO) VALUES ('2')");
    // Undoing the inner level removes only row '2'; confirming the outer level keeps row '1'.
    motor.desfazerTransacao();
    motor.confirmarTransacao();
    EXPECT_EQ(motor.abrirRegistros("TABELA_PRO", TipoRegistros::Instantaneo)->RecordCount(), 1);

    motor.iniciarTransacao();
    motor.executar("DELETE FROM TABELA_PRO");
    motor.desfazerTransacao();
    EXPECT_EQ(motor.abrirRegistros("TABELA_PRO", TipoRegistros::Instantaneo)->RecordCount(), 1);
    // The depth is back to zero once the outermost transaction is undone.
    EXPECT_FALSE(motor.emTransacao());
}

TEST_F(MotorSQLiteTeste, EscritorEmTransacaoDeixaOSegundoEsperarEDesistir) {
    MotorSQLite outro;
    outro.abrir(arquivo, ";pwd=cobrinha", false);
    motor.iniciarTransacao();
    try {
        // Starting a transaction while another connection holds one must fail as blocked once the
        // busy wait runs out.
        outro.iniciarTransacao();
        ADD_FAILURE() << "a second writer must wait for the first";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.numero, NumeroErro::BloqueadoPorOutro);
    }
    motor.confirmarTransacao();
    // With the first transaction confirmed, the second connection can start and confirm its own.
    outro.iniciarTransacao();
    outro.confirmarTransacao();
}

TEST(TipoDeclarado, NumeracaoDaSuite) {
    struct Caso {
        const char* declarado;
        int tipo;
        int tamanho;
    };
    // Lower-case "text" with no size maps to text of 255, and COUNTER has the same code and size
    // as LONG.
    const Caso casos[] = {{"TEXT(20)", 10, 20}, {"text", 10, 255}, {"MEMO", 12, 0},  {"YESNO", 1, 1},
                          {"BYTE", 2, 1},       {"SHORT", 3, 2},   {"LONG", 4, 4},   {"COUNTER", 4, 4},
                          {"CURRENCY", 5, 8},   {"SINGLE", 6, 4},  {"DOUBLE", 7, 8}, {"DATETIME", 8, 8}};
    for (const Caso& c : casos) {
        // Starting from -1 shows that every case writes a size, including MEMO's 0.
        int tamanho = -1;
        EXPECT_EQ(MotorSQLite::tipoDeDeclarado(c.declarado, &tamanho), c.tipo) << c.declarado;
        EXPECT_EQ(tamanho, c.tamanho) << c.declarado;
    }
}

} // namespace
