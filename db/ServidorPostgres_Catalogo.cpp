// The server's catalogue as the layer asks for it: its tables with their fields and indexes, and
// the numbering of their auto-numbered columns.

#include "ServidorPostgres.h"

#include <libpq-fe.h>

namespace {

QString textoDoCampo(const PGresult* r, int linha, int coluna) {
    return QString::fromUtf8(PQgetvalue(r, linha, coluna), PQgetlength(r, linha, coluna));
}

} // namespace

std::optional<qint64> ServidorPostgres::ultimoNumeroAutomatico(const QString& tabela) {
    try {
        // The sequence behind the table's serial or identity column; its current value in this
        // session is the one the last insert drew.
        const ResultadoPg r = executarComValores(
            QStringLiteral(
                "SELECT currval(s) FROM (SELECT pg_catalog.pg_get_serial_sequence(quote_ident(n.nspname) || "
                "'.' || quote_ident(c.relname), a.attname) AS s FROM pg_catalog.pg_attribute a JOIN "
                "pg_catalog.pg_class c ON c.oid = a.attrelid JOIN pg_catalog.pg_namespace n ON n.oid = "
                "c.relnamespace WHERE n.nspname = current_schema() AND lower(c.relname) = lower($1) AND "
                "a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum) AS sequencias WHERE s IS NOT NULL "
                "LIMIT 1"),
            {tabela});
        if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
            return std::nullopt;
        return QByteArray(PQgetvalue(r.get(), 0, 0)).toLongLong();
    } catch (const ErroBanco&) {
        // A sequence this session never drew from has no current value.
        return std::nullopt;
    }
}

void ServidorPostgres::avancarNumeracao(const QString& tabela) {
    // Every sequence behind the table's serial or identity columns goes past the highest value the
    // column holds, so that the next ordinary insert draws a number nobody has yet. A sequence
    // already beyond it is left alone.
    const ResultadoPg colunas = executarComValores(
        QStringLiteral(
            "SELECT s, quote_ident(a.attname), quote_ident(n.nspname) || '.' || quote_ident(c.relname) "
            "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid JOIN "
            "pg_catalog.pg_namespace n ON n.oid = c.relnamespace CROSS JOIN LATERAL "
            "pg_catalog.pg_get_serial_sequence(quote_ident(n.nspname) || '.' || quote_ident(c.relname), "
            "a.attname) AS s WHERE n.nspname = current_schema() AND lower(c.relname) = lower($1) AND "
            "a.attnum > 0 AND NOT a.attisdropped AND s IS NOT NULL"),
        {tabela});
    for (int l = 0; l < PQntuples(colunas.get()); ++l)
        executarComValores(
            QStringLiteral("SELECT pg_catalog.setval($1::regclass, m) FROM (SELECT max(%1) AS m "
                           "FROM %2) AS x WHERE m > coalesce(pg_catalog.pg_sequence_last_value("
                           "$1::regclass), 0)")
                .arg(textoDoCampo(colunas.get(), l, 1), textoDoCampo(colunas.get(), l, 2)),
            {textoDoCampo(colunas.get(), l, 0)});
}

QStringList ServidorPostgres::tabelas() {
    const ResultadoPg r = executarComValores(
        QStringLiteral(
            "SELECT c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
            "c.relnamespace WHERE c.relkind IN ('r', 'p') AND n.nspname = current_schema() ORDER BY "
            "c.relname"),
        {});
    QStringList nomes;
    for (int l = 0; l < PQntuples(r.get()); ++l)
        nomes << textoDoCampo(r.get(), l, 0);
    return nomes;
}

std::optional<DefTabela> ServidorPostgres::tabela(const QString& nome) {
    // Names the SQL does not quote are kept in lower case by the server; a quoted one may differ.
    const ResultadoPg t = executarComValores(
        QStringLiteral(
            "SELECT c.oid, c.relname FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid "
            "= c.relnamespace WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f') AND n.nspname = "
            "current_schema() AND lower(c.relname) = lower($1) ORDER BY c.relname = $1 DESC LIMIT 1"),
        {nome});
    if (PQntuples(t.get()) == 0)
        return std::nullopt;
    const QString oid = textoDoCampo(t.get(), 0, 0);
    DefTabela def;
    def.nome = textoDoCampo(t.get(), 0, 1);

    const ResultadoPg campos = executarComValores(
        QStringLiteral(
            "SELECT a.attname, a.atttypid, a.atttypmod, pg_catalog.pg_get_expr(d.adbin, d.adrelid), "
            "pg_catalog.format_type(a.atttypid, a.atttypmod) FROM pg_catalog.pg_attribute a LEFT JOIN "
            "pg_catalog.pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum WHERE a.attrelid = "
            "$1::oid AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"),
        {oid});
    for (int l = 0; l < PQntuples(campos.get()); ++l) {
        DefCampo c;
        c.nome = textoDoCampo(campos.get(), l, 0);
        c.tipo = tipoDaColuna(textoDoCampo(campos.get(), l, 1).toUInt(),
                              textoDoCampo(campos.get(), l, 2).toInt(), &c.tamanho);
        c.valorPadrao = textoDoCampo(campos.get(), l, 3);
        c.tipoDeclarado = textoDoCampo(campos.get(), l, 4);
        def.campos.append(c);
    }

    // A clustered index is what the suite's primary index is on the server.
    const ResultadoPg indices = executarComValores(
        QStringLiteral(
            "SELECT coalesce(nullif(pg_catalog.obj_description(ic.oid, 'pg_class'), ''), ic.relname), "
            "i.indisprimary OR i.indisclustered, i.indisunique, "
            "array_to_string(ARRAY(SELECT a.attname FROM unnest(i.indkey::int2[]) WITH ORDINALITY AS "
            "k(num, ordem) JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = "
            "k.num ORDER BY k.ordem), ','), ic.relname FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class "
            "ic ON "
            "ic.oid = i.indexrelid WHERE i.indrelid = $1::oid ORDER BY i.indexrelid"),
        {oid});
    for (int l = 0; l < PQntuples(indices.get()); ++l) {
        DefIndice i;
        i.nome = textoDoCampo(indices.get(), l, 0);
        i.primario = PQgetvalue(indices.get(), l, 1)[0] == 't';
        i.unico = PQgetvalue(indices.get(), l, 2)[0] == 't';
        i.campos = textoDoCampo(indices.get(), l, 3).split(u',', Qt::SkipEmptyParts);
        // The suite's name is the comment the schema routines gave the index (see nomeIndiceServidor).
        i.nomeNoMotor = textoDoCampo(indices.get(), l, 4);
        def.indices.append(i);
    }
    return def;
}
