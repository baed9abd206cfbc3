#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Reading and rewriting the CREATE TABLE text that SQLite keeps as a table's only definition: a
// column's default value and declared type live nowhere else, so changing them means rewriting
// that text and rebuilding the table from it.
namespace CreateTableSQLite {

struct Definicao {
    QString tabela;      // the name as written (quotes removed)
    QStringList partes;  // column definitions and table constraints, trimmed
    QString complemento; // what follows the closing parenthesis (" WITHOUT ROWID")
};

// Splits a CREATE TABLE text; nothing when the text is not one.
std::optional<Definicao> separar(const QString& sql);
// The text of a table definition under another name.
QString montar(const Definicao& definicao, const QString& nomeTabela);

// The column a definition part names (quotes removed); empty for a table constraint.
QString nomeDaColuna(const QString& parte);
// The part with its DEFAULT clause replaced (or added) by "DEFAULT " + literal.
QString comValorPadrao(const QString& parte, const QString& literal);
// The part with its declared type replaced, constraints kept.
QString comTipo(const QString& parte, const QString& tipo);

// The SQL literal of a default value the suite writes unquoted, for a column of that declared
// type: numbers, NULL and the boolean words as they are, anything else a quoted text.
QString literalPadrao(const QString& valor, const QString& tipoDeclarado);

// A name between double quotes, quotes inside doubled.
QString identificador(const QString& nome);

} // namespace CreateTableSQLite
