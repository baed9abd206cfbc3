#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The suite's tables that the module reads or writes, described once: every column the module
// names, each with a default or nulls allowed, so that the module's inserts (which name only some
// columns) go through as they do on the suite's own database. Emitted as the embedded file's DDL
// and as the server's.
namespace EsquemaSuite {

enum class Tipo {
    Texto, // with a size
    Memo,
    Byte,
    Inteiro, // 16 bits
    Longo,   // 32 bits
    Moeda,   // fixed point, four decimals
    Simples,
    Duplo,
    DataHora,
    Booleano,
    Contador, // numbered by the engine
};

struct Coluna {
    QString nome;
    Tipo tipo = Tipo::Texto;
    int tamanho = 0; // characters, for a text
    QVariant padrao; // null: the column allows nulls and has no default
};

struct Indice {
    QString nome;
    QStringList colunas;
    bool unico = false;
    bool primario = false;
};

struct Tabela {
    QString nome;
    QList<Coluna> colunas;
    QList<Indice> indices;
};

const QList<Tabela>& tabelas();
// The table of that name (without regard to case); nullptr when the suite has none.
const Tabela* tabela(const QString& nome);

// The column's type as the suite's own definitions write it ("TEXT(20)", "CURRENCY", "COUNTER").
QString tipoSuite(const Coluna& coluna);

// The statements that create one table with its indexes on the embedded file (the primary flag of
// an index is the engine's mark, see BaseSuite::criarTabela).
QStringList ddlSQLite(const Tabela& tabela);
// The same on the server (PostgreSQL).
QStringList ddlPostgreSQL(const Tabela& tabela);
// Every table of the suite on the server, in order.
QStringList ddlPostgreSQL();

} // namespace EsquemaSuite
