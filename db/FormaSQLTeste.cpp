/*
 * Tests the statement shapes in two ways. A parameterised suite feeds formaSQL one statement per
 * case and checks the shaped text, each lifted value's type and text, or that no shape comes back.
 * A fixture suite runs statements through the engine and checks the results against the text as
 * written: reals that match to the bit, kept shapes reused with new values, falling back to the
 * text when a shape won't prepare, no lock left between runs, and preparing again after a schema
 * change.
 */
#include "CenarioTabelaT.h"
#include "FormaSQL.h"

namespace {

using Tipo = ValorLiteral::Tipo;

// One case. nome also names the generated test through the lambda at the end of the instantiation.
// valores lists the lifted values in order, each as a type and its expected text; an integer is
// given as its decimal digits.
struct CasoForma {
    const char* nome;
    const char* sql;
    const char* forma; // nullptr: no shape
    QList<std::pair<Tipo, QByteArray>> valores;
};

// Googletest finds this overload and prints a failing parameter by its case name instead of by its
// bytes.
void PrintTo(const CasoForma& c, std::ostream* saida) {
    *saida << c.nome;
}

class FormaDaDeclaracao : public ::testing::TestWithParam<CasoForma> {};

// The shaped text must match exactly. Then each value is checked by position: its type first, then
// its text. An integer is turned back into digits with QByteArray::number, so the stored qint64 5
// compares equal to "5".
TEST_P(FormaDaDeclaracao, LevantaSoOQueUmValorLigadoDizIgual) {
    const CasoForma& c = GetParam();
    const auto forma = formaSQL(QByteArray(c.sql));
    if (!c.forma) {
        EXPECT_FALSE(forma.has_value()) << forma->texto.toStdString();
        return;
    }
    // This stops the test before the shape's fields are read when a shape was expected but none
    // came back.
    ASSERT_TRUE(forma.has_value());
    EXPECT_EQ(forma->texto.toStdString(), c.forma);
    // The sizes must match first, so the loop below indexes both lists within range.
    ASSERT_EQ(forma->valores.size(), c.valores.size());
    for (int i = 0; i < c.valores.size(); ++i) {
        const ValorLiteral& v = forma->valores[i];
        EXPECT_EQ(v.tipo, c.valores[i].first) << i;
        // From the first case: 'x''y' must come back as Texto "x'y" with the doubled quote undone,
        // and 7.38 as Real "7.38", kept as written.
        EXPECT_EQ(v.tipo == Tipo::Inteiro ? QByteArray::number(v.inteiro) : v.texto, c.valores[i].second)
            << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FormaDaDeclaracao,
    ::testing::Values(
        CasoForma{"AtualizacaoComTodosOsTipos",
                  "UPDATE T SET A = 5, B = 'x''y', C = 7.38 WHERE K = 'k'",
                  "UPDATE T SET A = ?, B = ?, C = ? WHERE K = ?",
                  {{Tipo::Inteiro, "5"}, {Tipo::Texto, "x'y"}, {Tipo::Real, "7.38"}, {Tipo::Texto, "k"}}},
        CasoForma{"ListaDeResultadoGuardaOsNomes",
                  "SELECT 1, 'a', X FROM T WHERE Y = 2",
                  "SELECT 1, 'a', X FROM T WHERE Y = ?",
                  {{Tipo::Inteiro, "2"}}},
        CasoForma{"ListaDeSubconsultaTambem",
                  "SELECT * FROM (SELECT 5) S WHERE 1 = .5",
                  "SELECT * FROM (SELECT 5) S WHERE ? = ?",
                  {{Tipo::Inteiro, "1"}, {Tipo::Real, ".5"}}},
        CasoForma{"ExisteComSelectUm",
                  "DELETE FROM T WHERE EXISTS (SELECT 1 FROM U WHERE U.A = 3)",
                  "DELETE FROM T WHERE EXISTS (SELECT 1 FROM U WHERE U.A = ?)",
                  {{Tipo::Inteiro, "3"}}},
        CasoForma{"OrdemEGrupoNomeiamColunas",
                  "SELECT A, COUNT(*) FROM T WHERE B = 3 GROUP BY 1 HAVING 1 > 0 ORDER BY 2",
                  "SELECT A, COUNT(*) FROM T WHERE B = ? GROUP BY 1 HAVING 1 > 0 ORDER BY 2",
                  {{Tipo::Inteiro, "3"}}},
        CasoForma{"RetornoNomeiaColunas",
                  "INSERT INTO T (A) VALUES (1e3) RETURNING A + 1",
                  "INSERT INTO T (A) VALUES (?) RETURNING A + 1",
                  {{Tipo::Real, "1e3"}}},
        CasoForma{"BlobHexaEInteiroGrandeFicam",
                  "INSERT INTO T VALUES (X'00FF', 0x10, 99999999999999999999, -2)",
                  "INSERT INTO T VALUES (X'00FF', 0x10, 99999999999999999999, -?)",
                  {{Tipo::Inteiro, "2"}}},
        CasoForma{"NomesCitadosEComentarios",
                  "SELECT \"a'1\", [b 2], `c` FROM T -- 3\nWHERE \"d\" = 4 /* 5 */;  ",
                  "SELECT \"a'1\", [b 2], `c` FROM T -- 3\nWHERE \"d\" = ? /* 5 */;  ",
                  {{Tipo::Inteiro, "4"}}},
        CasoForma{"ParametrosPropriosGuardamOTexto",
                  "SELECT * FROM T WHERE A = ? AND B = 1",
                  "SELECT * FROM T WHERE A = ? AND B = 1",
                  {}},
        CasoForma{"DuasDeclaracoes", "SELECT * FROM T WHERE A = 1; SELECT 2", nullptr, {}},
        CasoForma{"Definicao", "CREATE TABLE T (A SHORT DEFAULT 0)", nullptr, {}},
        CasoForma{"Pragma", "PRAGMA table_info(T)", nullptr, {}},
        CasoForma{"ExpressaoDeTabela", "WITH S AS (SELECT 1) SELECT * FROM S WHERE 2 = 2", nullptr, {}},
        CasoForma{"TextoSemFim", "DELETE FROM T WHERE A = 'x", nullptr, {}},
        CasoForma{"NumeroColadoANome", "SELECT * FROM T WHERE A = 1abc", nullptr, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// The engine runs each statement through its shape: the same rows, values and names as the text
// as it stands, whichever values it is run with, and no lock kept between runs.
class DeclaracoesGuardadas : public CenarioTabelaT {};

TEST_F(DeclaracoesGuardadas, LiteraisReaisValemOMesmoQueNoTexto) {
    // Reals as the layer writes them and others, each stored once through its shape and once from
    // the text as it stands: the doubles must be the same to the last bit.
    const QStringList literais = comDecimaisAleatorios(
        {"0.1", "7.38", "1e-7", "123456789.0001", "2.5e300", ".5", "5.", "0.30000000000000004"});
    // %2 appears twice, so the same literal goes into both V and C. The key m%1 makes each row's K
    // distinct.
    for (int i = 0; i < literais.size(); ++i)
        motor.executar(
            QStringLiteral("INSERT INTO T (K, V, C) VALUES ('m%1', %2, %2)").arg(i).arg(literais[i]));
    conferirComOTexto(literais, "through its shape");
}

// The three INSERTs differ only in their literals. N holds the character code of the key, so 'a'
// stores 97.
TEST_F(DeclaracoesGuardadas, MesmaFormaComOutrosValores) {
    for (const char* k : {"a", "b", "c"})
        motor.executar(QStringLiteral("INSERT INTO T (K, N) VALUES ('%1', %2)").arg(k).arg(int(k[0])));
    for (const char* k : {"a", "b", "c", "z"}) {
        // All four SELECTs share one shape, because only the WHERE literal is lifted. The result
        // list keeps 'x' || K and 5, so the columns keep those texts as their names.
        auto r = motor.abrirRegistros(QStringLiteral("SELECT N, 'x' || K, 5 FROM T WHERE K = '%1'").arg(k),
                                      TipoRegistros::Instantaneo);
        // 'z' matches no row. The run that binds it must come back empty and must not show rows
        // left from the run before.
        if (*k == 'z') {
            EXPECT_TRUE(r->EOF_());
            continue;
        }
        ASSERT_EQ(r->RecordCount(), 1) << k;
        EXPECT_EQ(r->campo("N").toInt(), int(k[0]));
        EXPECT_EQ(r->campo("'x' || K").toString(), QStringLiteral("x") + k) << "columns keep their names";
        EXPECT_EQ(r->campos().at(2).nome, "5");
    }
    // Both UPDATEs share a shape. The second matches no row and must report 0, not the 1 from the
    // run before.
    EXPECT_EQ(motor.executar("UPDATE T SET N = N + 1 WHERE K = 'a'"), 1);
    EXPECT_EQ(motor.executar("UPDATE T SET N = N + 1 WHERE K = 'q'"), 0) << "the count is this run's";
}

TEST_F(DeclaracoesGuardadas, FormaQueNaoPreparaUsaOTexto) {
    motor.executar("INSERT INTO T (K, N) VALUES ('a', 1)");
    // A quoted alias reads as a name, which a bound value cannot stand for.
    auto r = motor.abrirRegistros("SELECT 'a'.N FROM T AS 'a' WHERE 'a'.K = 'a'", TipoRegistros::Instantaneo);
    ASSERT_EQ(r->RecordCount(), 1);
    // The table does not exist, so the statement fails as text as well. The error that reaches the
    // caller must still name the missing table.
    try {
        motor.abrirRegistros("SELECT * FROM NADA WHERE K = 'a'", TipoRegistros::Instantaneo);
        ADD_FAILURE() << "no such table";
    } catch (const ErroBanco& e) {
        EXPECT_TRUE(e.descricao.contains("NADA")) << e.descricao.toStdString();
    }
}

TEST_F(DeclaracoesGuardadas, NenhumaTravaEntreExecucoes) {
    motor.executar("INSERT INTO T (K, N) VALUES ('a', 1)");
    motor.executar("INSERT INTO T (K, N) VALUES ('b', 2)");
    // This leaves one kept statement from a SELECT and one from the catalogue read before another
    // connection tries to write.
    motor.abrirRegistros("SELECT * FROM T WHERE N > 0", TipoRegistros::Instantaneo);
    ASSERT_TRUE(motor.tabela("T").has_value()); // steps its catalogue reads once
    sqlite3* outro = nullptr;
    // This opens a second, independent sqlite3 connection on the same database file.
    ASSERT_EQ(sqlite3_open(arquivo.toUtf8().constData(), &outro), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(outro, "BEGIN IMMEDIATE; INSERT INTO T (K) VALUES ('c'); COMMIT", nullptr, nullptr,
                           nullptr),
              SQLITE_OK)
        << "another connection writes at once: " << sqlite3_errmsg(outro);
    sqlite3_close(outro);
    // After fechar, a second MotorSQLite opens the same file with the third argument set to true.
    motor.fechar();
    MotorSQLite exclusivo;
    EXPECT_NO_THROW(exclusivo.abrir(arquivo, ";pwd=cobrinha", true)) << "closing let go of every statement";
}

TEST_F(DeclaracoesGuardadas, MudancaDeEsquemaEntreExecucoes) {
    motor.executar("INSERT INTO T (K, N) VALUES ('a', 1)");
    // T has four columns before the ALTER. The same SELECT text gives the same shape both times,
    // so the second run tests the kept statement.
    EXPECT_EQ(
        motor.abrirRegistros("SELECT * FROM T WHERE N = 1", TipoRegistros::Instantaneo)->campos().size(), 4);
    direto("ALTER TABLE T ADD COLUMN Z TEXT(5)");
    auto r = motor.abrirRegistros("SELECT * FROM T WHERE N = 1", TipoRegistros::Instantaneo);
    EXPECT_EQ(r->campos().size(), 5) << "a kept statement is prepared again for the new schema";
}

} // namespace
