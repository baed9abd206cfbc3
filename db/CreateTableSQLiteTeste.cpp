/*
 * Tests for the CREATE TABLE helpers. They split a definition into its top-level parts and rebuild
 * it under another name, replace a column's DEFAULT clause or declared type, and turn a default
 * value into an SQL literal. Each test passes literal SQL text and compares the exact strings
 * returned, so spacing and the order of parts are part of what is checked.
 */
#include "CreateTableSQLite.h"

#include <gtest/gtest.h>

namespace {

using namespace CreateTableSQLite;

TEST(CreateTableSQLite, SeparaAsPartesNoNivelDeCima) {
    // Commas inside NUMERIC(12, 4), the quoted name "B,C", the text 'x,y' and the PRIMARY KEY list
    // must not split parts; only the two top-level commas do, giving three parts.
    const auto d =
        separar("CREATE TABLE \"Minha Tabela\" (A NUMERIC(12, 4) DEFAULT 0, \"B,C\" TEXT DEFAULT 'x,y', "
                "PRIMARY KEY (A, \"B,C\")) WITHOUT ROWID");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->tabela, "Minha Tabela");
    EXPECT_EQ(d->partes, (QStringList{"A NUMERIC(12, 4) DEFAULT 0", "\"B,C\" TEXT DEFAULT 'x,y'",
                                      "PRIMARY KEY (A, \"B,C\")"}));
    EXPECT_EQ(d->complemento, " WITHOUT ROWID");
    EXPECT_EQ(nomeDaColuna(d->partes[1]), "B,C");
    EXPECT_EQ(nomeDaColuna(d->partes[2]), "") << "a table constraint names no column";
    EXPECT_EQ(montar(*d, "Outra"),
              "CREATE TABLE \"Outra\" (A NUMERIC(12, 4) DEFAULT 0, \"B,C\" TEXT DEFAULT 'x,y', "
              "PRIMARY KEY (A, \"B,C\")) WITHOUT ROWID");
    // Text that is not a CREATE TABLE gives no definition at all.
    EXPECT_FALSE(separar("CREATE INDEX I ON T (A)"));
    const auto simples = separar("CREATE TABLE T (Codigo INTEGER PRIMARY KEY AUTOINCREMENT, Qt LONG)");
    ASSERT_TRUE(simples);
    EXPECT_EQ(simples->tabela, "T");
    EXPECT_EQ(nomeDaColuna(simples->partes[1]), "Qt");
}

TEST(CreateTableSQLite, ValorPadraoSubstituiOuAcrescenta) {
    EXPECT_EQ(comValorPadrao("Qt LONG", "7"), "Qt LONG DEFAULT 7");
    // The old DEFAULT clause and its value -1.5 are cut out where they stand, and the new clause
    // goes at the end, after NOT NULL.
    EXPECT_EQ(comValorPadrao("Qt LONG DEFAULT -1.5 NOT NULL", "7"), "Qt LONG NOT NULL DEFAULT 7");
    EXPECT_EQ(comValorPadrao("Obs TEXT(20) DEFAULT 'a b' COLLATE NOCASE", "'c'"),
              "Obs TEXT(20) COLLATE NOCASE DEFAULT 'c'");
    // A parenthesised default expression, with its own nested parentheses and quoted text, is
    // removed whole.
    EXPECT_EQ(comValorPadrao("D DATETIME DEFAULT (julianday('now'))", "0"), "D DATETIME DEFAULT 0");
}

TEST(CreateTableSQLite, TipoTrocadoGuardaAsRestricoes) {
    EXPECT_EQ(comTipo("Nome TEXT(10)", "TEXT(40)"), "Nome TEXT(40)");
    EXPECT_EQ(comTipo("Nome TEXT(10) NOT NULL DEFAULT 'x'", "TEXT(40)"),
              "Nome TEXT(40) NOT NULL DEFAULT 'x'");
    // A part holding only a name gets the type appended after one blank.
    EXPECT_EQ(comTipo("Nome", "TEXT(40)"), "Nome TEXT(40)");
}

TEST(CreateTableSQLite, LiteralDoValorPadrao) {
    EXPECT_EQ(literalPadrao("0", "LONG"), "0");
    // The comma decimal "2,5" comes out with a point, and a number under a numeric type stays
    // unquoted.
    EXPECT_EQ(literalPadrao("2,5", "CURRENCY"), "2.5");
    EXPECT_EQ(literalPadrao("0", "TEXT(5)"), "'0'");
    // Apostrophes inside the text are doubled; a value already between apostrophes, as in the next
    // case, is kept and not quoted again.
    EXPECT_EQ(literalPadrao("D'Ávila", "TEXT(20)"), "'D''Ávila'");
    EXPECT_EQ(literalPadrao("'pronto'", "TEXT(20)"), "'pronto'");
    // An apostrophe meant to close the literal is doubled, so the rest stays inside the one quoted
    // text.
    EXPECT_EQ(literalPadrao("x'); DROP TABLE T; --", "TEXT(20)"), "'x''); DROP TABLE T; --'");
    EXPECT_EQ(literalPadrao("True", "BIT"), "1");
    EXPECT_EQ(literalPadrao("Não", "YESNO"), "0");
    // An empty value, or the word null in any case and under any type, gives NULL.
    EXPECT_EQ(literalPadrao("", "LONG"), "NULL");
    EXPECT_EQ(literalPadrao("null", "TEXT(5)"), "NULL");
}

} // namespace
