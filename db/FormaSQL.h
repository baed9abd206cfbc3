#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// The shape of a statement for the embedded engine: its text with the literal values lifted out
// into "?" marks, and the values in order. The layer writes every value into the text of its
// statements, so statements that do the same work differ only in their literals; with one shape
// they share one prepared statement, and the engine binds the values each time.
//
// A literal is lifted only where a bound value means exactly what the literal meant: never in a
// SELECT's result list (a column named by its text would be renamed), never from the first ORDER,
// GROUP or RETURNING on (a number there can name a result column), and only in statements that
// read or change rows. Where the lifted form would not prepare (a literal where the grammar wants
// a name or a constant), the engine prepares the text as it stands.
struct ValorLiteral {
    enum class Tipo { Inteiro, Real, Texto };
    Tipo tipo = Tipo::Texto;
    qint64 inteiro = 0;
    // A text literal without its quotes and doubled quotes; a real literal as written, for the
    // engine's own conversion (which the parser uses for it).
    QByteArray texto;
};

struct FormaSQL {
    QByteArray texto;
    QList<ValorLiteral> valores;
};

// The shape of one statement (UTF-8). A statement with its own parameter marks keeps its text and
// lifts nothing. Nothing for other statements: several in one text, one that does not begin with
// SELECT, INSERT, UPDATE, DELETE or REPLACE, or text the engine's tokenizer would refuse.
std::optional<FormaSQL> formaSQL(const QByteArray& sql);
