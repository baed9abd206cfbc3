/*
 * Runs the PostgreSQL engine against a temporary database, each test starting from a fixture that
 * creates the database, connects, sets a 30-second time-out and builds table t with a unique index
 * on a and the single row (1, 'um'). The tests drive the engine only through its public calls and
 * check what the server then holds, sometimes through a second session opened on the same
 * database. numeroDaFalha is the shared path for statements expected to fail: it runs one, checks
 * the shape of the error list and returns the server's own number from it.
 */
#include "Cenario.h"
#include "MapaErros.h"
#include "PostgresTeste.h"
#include "ServidorPostgres.h"

#include <cmath>
#include <libpq-fe.h>

namespace {

class ServidorPostgresTeste : public Cenario {
protected:
    // The database must exist before conectar, and parametros() carries no password, so the
    // password is put in the environment before connecting.
    void SetUp() override {
        Cenario::SetUp();
        QString erro;
        ASSERT_TRUE(base.criar(&erro)) << erro.toStdString();
        qputenv("BRAVENT_SERVIDOR_SENHA", itemConninfoTeste("password").toUtf8());
        ASSERT_NO_THROW(servidor.conectar(parametros()));
        // Every statement of a test runs under this 30-second limit unless the test lowers it.
        servidor.definirTempoLimite(30);
        servidor.executar(
            "CREATE TABLE t (a INTEGER, b VARCHAR(10), c NUMERIC(19,4), d TIMESTAMP, e BOOLEAN)");
        // The unique index is what makes a second a = 1 a duplicate key, and its name t_a is
        // reused by the index cases that expect a clash.
        servidor.executar("CREATE UNIQUE INDEX t_a ON t (a)");
        servidor.executar("INSERT INTO t (a, b) VALUES (1, 'um')");
    }
    // The engine disconnects before the password leaves the environment and before the base
    // scenario's own teardown.
    void TearDown() override {
        servidor.desconectar();
        qunsetenv("BRAVENT_SERVIDOR_SENHA");
        Cenario::TearDown();
    }

    // Engine name, host, port, the temporary database's name and the user, in that order; no
    // password field.
    ParametrosServidor parametros() const {
        return {QStringLiteral("PostgreSQL"), itemConninfoTeste("host"), itemConninfoTeste("port").toInt(),
                base.nome(), itemConninfoTeste("user")};
    }

    // The number the server's error gets, checking the shape of the engine's error list.
    long numeroDaFalha(const QString& sql) {
        // Returns 0 when the statement does not fail, so a case that unexpectedly succeeds fails
        // its comparison with a nonzero number.
        try {
            servidor.executar(sql);
        } catch (const ErroBanco& e) {
            // The thrown error carries the general call failure, and its list holds two entries:
            // the server's own number first, then the general failure again; the engine's
            // listaErros must match that list.
            EXPECT_EQ(e.numero, NumeroErro::FalhaChamadaOdbc) << sql.toStdString();
            EXPECT_EQ(e.lista.size(), 2) << sql.toStdString();
            EXPECT_EQ(e.lista.value(1).numero, NumeroErro::FalhaChamadaOdbc) << sql.toStdString();
            EXPECT_EQ(servidor.listaErros().size(), 2);
            return e.lista.value(0).numero;
        }
        return 0;
    }

    BaseTemporariaPg base;
    ServidorPostgres servidor;
};

// The failures that the schema execution tolerates or reports by number, produced by the server
// itself, in the forms the module sends.
TEST_F(ServidorPostgresTeste, FalhasDoServidorRecebemOsNumerosDaSuite) {
    // A table u with a primary key gives the rename cases a name already in use and lets ADD
    // PRIMARY KEY on u meet a key it already has.
    servidor.executar("CREATE TABLE u (x INTEGER PRIMARY KEY)");
    struct Caso {
        const char* sql;
        long numero;
    };
    const Caso casos[] = {
        {"INSERT INTO t (a) VALUES (1)", NumeroErro::ChaveDuplicadaServidor},
        {"CREATE TABLE t (z INTEGER)", NumeroErro::ObjetoJaExiste},
        {"DROP TABLE nada", NumeroErro::ObjetoNaoExiste},
        {"ALTER TABLE t RENAME TO u", NumeroErro::NomeJaEmUso},
        {"ALTER TABLE nada RENAME TO w", NumeroErro::NomeNaoEncontrado},
        {"ALTER TABLE t ADD b INTEGER", NumeroErro::ColunaJaExiste},
        {"ALTER TABLE t DROP COLUMN nada", NumeroErro::ColunaNaoExiste},
        {"ALTER TABLE t ALTER COLUMN nada DROP DEFAULT", NumeroErro::ColunaNaoExiste},
        {"ALTER TABLE nada DROP COLUMN a", NumeroErro::ObjetoNaoEncontrado},
        {"ALTER TABLE t DROP CONSTRAINT vp_t_a", NumeroErro::NaoEhRestricao},
        {"ALTER TABLE t RENAME COLUMN b TO a", NumeroErro::NomeJaEmUso},
        {"ALTER TABLE t RENAME COLUMN nada TO f", NumeroErro::NomeAmbiguo},
        {"CREATE INDEX t_a ON t (b)", NumeroErro::IndiceJaExisteServidor},
        {"CREATE UNIQUE INDEX t_a ON t (b)", NumeroErro::IndiceJaExisteServidor},
        {"DROP INDEX nada", NumeroErro::ObjetoNaoExiste},
        {"ALTER INDEX t_a RENAME TO u", NumeroErro::NomeJaEmUso},
        {"ALTER INDEX nada RENAME TO v", NumeroErro::NomeAmbiguo},
        {"ALTER TABLE u ADD PRIMARY KEY (x)", NumeroErro::JaTemIndiceAgrupado},
        {"SELECT * FROM nada", 208},
        {"SELEKT 1", 102},
        {"SELECT 1/0", 8134},
        {"SELECT pg_sleep(5)", NumeroErro::RegistroBloqueado},
    };
    // With a one-second limit the server cancels pg_sleep(5), and the test expects that
    // cancellation to come back as RegistroBloqueado.
    servidor.definirTempoLimite(1);
    for (const Caso& c : casos)
        EXPECT_EQ(numeroDaFalha(c.sql), c.numero) << c.sql;
}

// The UPDATE changes rows 2 and 3, so the batch returns 2 even though each insert counted one row;
// the CR LF and the trailing comment must not break the batch.
TEST_F(ServidorPostgresTeste, LoteDevolveAsLinhasDaUltimaInstrucaoQueConta) {
    EXPECT_EQ(servidor.executar("INSERT INTO t (a) VALUES (2); INSERT INTO t (a) VALUES (3);\r\n"
                                "UPDATE t SET b = 'x' WHERE a > 1 -- the last statement counts"),
              2);
    // A DELETE that matches nothing and a SET, which has no row count, both give 0.
    EXPECT_EQ(servidor.executar("DELETE FROM t WHERE a = 99"), 0);
    EXPECT_EQ(servidor.executar("SET DateStyle TO 'ISO, YMD'"), 0);
    auto r = servidor.abrirRegistros("SET DateStyle TO 'ISO, YMD';\r\nSELECT a, b FROM t ORDER BY a",
                                     TipoRegistros::Instantaneo);
    // The rows are 1, 2 and 3 ordered by a, so the first row's b is 'um'.
    ASSERT_EQ(r->RecordCount(), 3) << "the rows are those of the last read of the batch";
    EXPECT_EQ(r->campo("b").toString(), "um");
}

TEST_F(ServidorPostgresTeste, LoteQueFalhaNaoDeixaNadaFeito) {
    // The first insert (a = 5) succeeds on its own, but the batch's failure undoes it: the count
    // afterwards is still the fixture's single row.
    EXPECT_EQ(numeroDaFalha("INSERT INTO t (a) VALUES (5); INSERT INTO t (a) VALUES (1)"),
              NumeroErro::ChaveDuplicadaServidor);
    auto r = servidor.abrirRegistros("SELECT count(*) AS n FROM t", TipoRegistros::Instantaneo);
    EXPECT_EQ(r->campo("n").toInt(), 1);
}

// Inside a transaction the failing batch is undone under its savepoint, taking a = 3 with it,
// while a = 2 before it and a = 4 after it survive the commit: 1, 2, 4.
TEST_F(ServidorPostgresTeste, InstrucaoQueFalhaNaTransacaoDesfazSoASi) {
    servidor.iniciarTransacao();
    servidor.executar("INSERT INTO t (a) VALUES (2)");
    EXPECT_EQ(numeroDaFalha("INSERT INTO t (a) VALUES (3); INSERT INTO t (a) VALUES (1)"),
              NumeroErro::ChaveDuplicadaServidor);
    servidor.executar("INSERT INTO t (a) VALUES (4)");
    servidor.confirmarTransacao();
    auto r = servidor.abrirRegistros("SELECT a FROM t ORDER BY a", TipoRegistros::Instantaneo);
    QList<int> valores;
    for (; !r->EOF_(); r->MoveNext())
        valores << r->campo("a").toInt();
    EXPECT_EQ(valores, (QList<int>{1, 2, 4}));
}

TEST_F(ServidorPostgresTeste, TiposDasColunasNaNumeracaoDaSuite) {
    servidor.executar(
        "CREATE TABLE tipos (l INTEGER, s SMALLINT, g BIGINT, r REAL, f DOUBLE PRECISION, "
        "m NUMERIC(19,4), n NUMERIC(12,2), v VARCHAR(30), x TEXT, h TIME, dt DATE, z TIMESTAMPTZ, "
        "y BYTEA, dinheiro MONEY)");
    servidor.executar("INSERT INTO tipos VALUES (1, 2, 3, 1.5, 2.25, 1234.5678, 10.10, 'v', 'x', '10:05:07', "
                      "'2024-01-31', '2024-01-31 10:05:00+00', '\\x0102', 1234.5)");
    // The table was created without quotes, so the server keeps it as tipos and the upper-case
    // lookup finds it only because the lookup compares in lower case.
    const auto def = servidor.tabela("TIPOS");
    ASSERT_TRUE(def);
    struct Esperado {
        int tipo;
        int tamanho;
    };
    // Paired with the columns in order: BIGINT shares INTEGER's code, NUMERIC(19,4) shares
    // MONEY's, NUMERIC(12,2) shares DOUBLE PRECISION's, and DATE and TIMESTAMPTZ share one code;
    // TEXT and BYTEA report size 0.
    const Esperado esperados[] = {{4, 4},   {3, 2},  {4, 4},  {6, 4}, {7, 8}, {5, 8},  {7, 8},
                                  {10, 30}, {12, 0}, {22, 8}, {8, 8}, {8, 8}, {11, 0}, {5, 8}};
    ASSERT_EQ(def->campos.size(), int(std::size(esperados)));
    for (int i = 0; i < def->campos.size(); ++i) {
        EXPECT_EQ(def->campos[i].tipo, esperados[i].tipo) << def->campos[i].nome.toStdString();
        EXPECT_EQ(def->campos[i].tamanho, esperados[i].tamanho) << def->campos[i].nome.toStdString();
    }
    auto r = servidor.abrirRegistros("SELECT * FROM tipos", TipoRegistros::Instantaneo);
    // A result's columns must get the same codes as the catalogue gave the table's columns.
    for (int i = 0; i < r->campos().size(); ++i)
        EXPECT_EQ(r->campos()[i].tipo, esperados[i].tipo) << "result column " << i;
    // Although BIGINT shares INTEGER's code, its value keeps 64 bits.
    EXPECT_EQ(r->campo("g").typeId(), QMetaType::LongLong);
    EXPECT_EQ(r->campo("m").toDouble(), 1234.5678);
    EXPECT_EQ(r->campo("h").toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(10, 5, 7)))
        << "a time of day is a date on the engine's epoch, as in the file";
    EXPECT_EQ(r->campo("dt").toDateTime(), QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    EXPECT_EQ(r->campo("z").toDateTime().toUTC(), QDateTime(QDate(2024, 1, 31), QTime(10, 5), Qt::UTC));
    EXPECT_EQ(r->campo("y").toByteArray(), QByteArray("\x01\x02"));
    EXPECT_EQ(r->campo("dinheiro").toDouble(), 1234.5);
}

// A read-only set keeps the server's result and converts each value as it is read: still a
// snapshot, with the same navigation, and numbers of every form the server writes read as text.
TEST_F(ServidorPostgresTeste, LeituraSomenteDeLeituraEhUmRetratoConvertidoAoLer) {
    servidor.executar("CREATE TABLE numeros (i INTEGER, f DOUBLE PRECISION, n NUMERIC)");
    // The f column holds NaN and both infinities; the n column holds a NULL and a 1 followed by
    // 400 zeros, far beyond a double's range.
    servidor.executar("INSERT INTO numeros VALUES (1, 'NaN', 12345678901234567890.125), "
                      "(2, 'Infinity', -0.5), (3, '-Infinity', NULL), (4, 1e-300, "
                      "1" +
                      QString(400, u'0') + "), (5, -2.5e+20, 33.3333)");
    auto r = servidor.abrirRegistros("SELECT f, n FROM numeros ORDER BY i", TipoRegistros::Instantaneo);
    ASSERT_EQ(r->RecordCount(), 5);
    // The rows were already read into the set, so deleting them on the server leaves all five
    // still readable.
    servidor.executar("DELETE FROM numeros");
    QList<double> f, n;
    for (; !r->EOF_(); r->MoveNext()) {
        f << r->campo("f").toDouble();
        n << r->campo(1).toDouble();
    }
    // The server's words for the infinities read as the text reader reads them (which knows "inf" only).
    EXPECT_TRUE(std::isnan(f[0]));
    EXPECT_EQ(f.mid(1), (QList<double>{QStringLiteral("Infinity").toDouble(),
                                       QStringLiteral("-Infinity").toDouble(), 1e-300, -2.5e+20}));
    EXPECT_EQ(n, (QList<double>{12345678901234567890.125, -0.5, 0, qInf(), 33.3333}))
        << "a number beyond a double's range reads as the text reader reads it";
    r->MoveFirst();
    EXPECT_TRUE(r->campo("n").isValid());
    r->MoveLast();
    EXPECT_EQ(r->campo("f").toDouble(), -2.5e+20);
    // Moving past the last row reaches EOF, where reading a field throws.
    r->MoveNext();
    EXPECT_TRUE(r->EOF_());
    EXPECT_THROW(r->campo("f"), ErroBanco);
    // After Close the set reports no rows and refuses both reads and edits; Edit throws on a
    // read-only set as well.
    r->Close();
    EXPECT_EQ(r->RecordCount(), 0);
    EXPECT_THROW(r->campo(0), ErroBanco);
    EXPECT_THROW(r->Edit(), ErroBanco);
}

TEST_F(ServidorPostgresTeste, IndicesComSeusIndicadores) {
    servidor.executar("CREATE TABLE p (a INTEGER, b INTEGER)");
    // The unique index lists b before a, and the expected fields keep that index order rather than
    // the table's.
    servidor.executar("CREATE UNIQUE INDEX p_ab ON p (b, a)");
    servidor.executar("CLUSTER p USING p_ab");
    servidor.executar("CREATE INDEX p_b ON p (b)");
    const auto def = servidor.tabela("p");
    ASSERT_TRUE(def);
    ASSERT_EQ(def->indices.size(), 2);
    EXPECT_EQ(def->indices[0].nome, "p_ab");
    EXPECT_EQ(def->indices[0].campos, (QStringList{"b", "a"}));
    // The index is flagged primary because CLUSTER made it the table's clustered index.
    EXPECT_TRUE(def->indices[0].primario && def->indices[0].unico) << "a clustered index is the primary one";
    EXPECT_FALSE(def->indices[1].primario || def->indices[1].unico);
    // The names come back sorted, and u is absent because this test never creates it.
    EXPECT_EQ(servidor.tabelas(), (QStringList{"p", "t"}));
    EXPECT_FALSE(servidor.tabela("nada"));
}

TEST_F(ServidorPostgresTeste, LinhaMudadaPorOutroDaOcupado) {
    // A dynamic set is opened on t, then a second session changes b under it before the set edits
    // the same row.
    auto r = servidor.abrirRegistros("SELECT * FROM t", TipoRegistros::Dinamico);
    SessaoPg outra(base.nome());
    ASSERT_EQ(outra.executar("UPDATE t SET b = 'outro'"), "");
    r->Edit();
    r->definir("b", "meu");
    try {
        r->Update();
        ADD_FAILURE() << "the row moved under the set";
    } catch (const ErroBanco& e) {
        // The set's update fails with DadosAlteradosPorOutro and leaves the other session's value
        // in place.
        EXPECT_EQ(e.numero, NumeroErro::DadosAlteradosPorOutro);
    }
    EXPECT_EQ(outra.valor("SELECT b FROM t"), "outro");
}

// With the suite's variable removed, the connection still succeeds through PGPASSWORD, the client
// library's own environment variable.
TEST_F(ServidorPostgresTeste, SenhaDoAmbienteDaBiblioteca) {
    servidor.desconectar();
    qunsetenv("BRAVENT_SERVIDOR_SENHA");
    qputenv("PGPASSWORD", itemConninfoTeste("password").toUtf8());
    EXPECT_NO_THROW(servidor.conectar(parametros()));
    qunsetenv("PGPASSWORD");
    EXPECT_TRUE(servidor.aberto());
}

TEST_F(ServidorPostgresTeste, ServidorInacessivelEh3151) {
    ParametrosServidor p = parametros();
    // Nothing listens on port 1, so conectar must fail.
    p.porta = 1;
    ServidorPostgres outro;
    try {
        outro.conectar(p);
        ADD_FAILURE() << "nothing listens there";
    } catch (const ErroBanco& e) {
        EXPECT_EQ(e.numero, NumeroErro::FalhaConexaoOdbc);
        // The description names the connection and must never contain the password.
        EXPECT_TRUE(e.descricao.startsWith("ODBC--falha na conexão com '")) << e.descricao.toStdString();
        EXPECT_FALSE(e.descricao.contains(itemConninfoTeste("password"))) << "the password never shows";
    }
    EXPECT_FALSE(outro.aberto());
}

TEST_F(ServidorPostgresTeste, SessaoEncerradaPeloServidorEhConexaoPerdida) {
    SessaoPg administrador;
    // The administrator ends the engine's server process, whose id idSessao reports, waiting up to
    // 5000 ms for it to exit.
    ASSERT_EQ(administrador.valor("SELECT pg_terminate_backend($1, 5000)", {servidor.idSessao()}), "t");
    // Out of a transaction the first call reports the lost connection, and the following call
    // connects again.
    EXPECT_EQ(numeroDaFalha("SELECT 1"), NumeroErro::ConexaoReiniciada);
    EXPECT_NO_THROW(servidor.executar("SELECT 1")) << "out of a transaction the next call connects again";

    servidor.iniciarTransacao();
    servidor.executar("INSERT INTO t (a) VALUES (7)");
    ASSERT_EQ(administrador.valor("SELECT pg_terminate_backend($1, 5000)", {servidor.idSessao()}), "t");
    // In a transaction the engine does not reconnect: every call fails the same way until the
    // caller undoes the transaction.
    EXPECT_EQ(numeroDaFalha("INSERT INTO t (a) VALUES (8)"), NumeroErro::ConexaoReiniciada);
    EXPECT_EQ(numeroDaFalha("INSERT INTO t (a) VALUES (9)"), NumeroErro::ConexaoReiniciada)
        << "nothing of the lost transaction goes on in a new session";
    EXPECT_NO_THROW(servidor.desfazerTransacao());
    SessaoPg naBase(base.nome());
    // The server ended the transaction with its session, so a = 7, inserted before the loss, is
    // not in the database.
    EXPECT_EQ(naBase.valor("SELECT count(*) FROM t WHERE a >= 7"), "0");
}

} // namespace
