// SQL dialect expressions: the pieces of SQL that differ between the embedded file (SQLite, which
// runs the suite's own functions registered by FuncoesJet.cpp) and the database server
// (PostgreSQL). Application code joins them into one SQL text. Most pieces begin and end with a
// blank so that they can stand between other SQL words.
//
// On the server, booleans are boolean columns, dates timestamp columns and currency
// numeric(19,4) columns.

#include "Camada_BaseDados.h"
#include "DataOle.h"

namespace {

bool noServidor(const Camada_BaseDados& c) {
    return c.TipoBancoDados == Dialeto::SqlServer;
}

// The one quoting helper: an apostrophe inside a quoted SQL text is written twice.
QString dobrarApostrofos(QString texto) {
    return texto.replace(u'\'', QStringLiteral("''"));
}

// Fills the {x} and {y} of a model with the arguments (each may stand more than once); the
// arguments' own text is never scanned again.
QString preencher(const char* modelo, const QString& x, const QString& y = {}) {
    const QString m = QString::fromUtf8(modelo);
    QString r;
    for (qsizetype i = 0; i < m.size(); ++i) {
        if (m.at(i) == u'{' && i + 2 < m.size() && m.at(i + 2) == u'}' &&
            (m.at(i + 1) == u'x' || m.at(i + 1) == u'y')) {
            r += m.at(i + 1) == u'x' ? x : y;
            i += 2;
        } else {
            r += m.at(i);
        }
    }
    return r;
}

struct Modelos {
    const char* access;
    const char* servidor;
};

QString preencher(const Modelos& m, bool servidor, const QString& x, const QString& y = {}) {
    return preencher(servidor ? m.servidor : m.access, x, y);
}

// Con_Format by kind code. SQLite reads "&" as a bitwise AND and compares a text with a number
// without converting, so the Access texts join with "||" and compare the quarter with '2'.
const Modelos kFormatos[] = {
    {" FORMAT({x},'DD') ", " CAST(EXTRACT(DAY FROM CAST({x} AS TIMESTAMP)) AS INTEGER) "},
    {" FORMAT({x},'W') ", " CAST(EXTRACT(DOW FROM CAST({x} AS TIMESTAMP)) + 1 AS INTEGER) "},
    {" FORMAT({x},'WW') ", " CAST(FLOOR((EXTRACT(DOY FROM CAST({x} AS TIMESTAMP)) - 1 + EXTRACT(DOW FROM "
                           "DATE_TRUNC('YEAR', CAST({x} AS TIMESTAMP)))) / 7) + 1 AS INTEGER) "},
    {" FORMAT({x},'MM/DD') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'MM/DD') "},
    {" FORMAT({x},'MMDD') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'MMDD') "},
    {" FORMAT({x},'MM') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'MM') "},
    {" FORMAT({x},'MM/YYYY') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'MM/YYYY') "},
    {" FORMAT({x},'MMMM/YYYY') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'FMMonth/YYYY') "},
    {" FORMAT({x},'YYYY') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'YYYY') "},
    {" FORMAT({x},'YYYY/MM') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'YYYY/MM') "},
    {" FORMAT({x},'YYYYMM') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'YYYYMM') "},
    {" FORMAT({x},'YYYY/') || CHOOSE(FORMAT({x},'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
     " (TO_CHAR(CAST({x} AS TIMESTAMP), 'YYYY/') || CAST((CAST(EXTRACT(MONTH FROM CAST({x} AS TIMESTAMP)) AS "
     "INTEGER) + 1) / 2 AS VARCHAR)) "},
    {" FORMAT({x},'YYYY/Q') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'YYYY/Q') "},
    {" FORMAT({x},'YYYY/') || IIF(FORMAT({x},'Q') <= '2', 1, 2) ",
     " (TO_CHAR(CAST({x} AS TIMESTAMP), 'YYYY/') || "
     "CASE WHEN EXTRACT(QUARTER FROM CAST({x} AS TIMESTAMP)) <= 2 THEN '1' ELSE '2' END) "},
    {" FORMAT({x},'Q') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'Q') "},
    {" FORMAT({x},'Q/YYYY') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'Q/YYYY') "},
    {" FORMAT({x},'DD/MM/YYYY') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'DD/MM/YYYY') "},
    {" FORMAT({x},'YYYY/MM/DD') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'YYYY/MM/DD') "},
    {" FORMAT({x},'DD/MM/YYYY HH:MM:SS') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'DD/MM/YYYY HH24:MI:SS') "},
    {" FORMAT({x},'YYYY/MM/DD HH:MM:SS') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'YYYY/MM/DD HH24:MI:SS') "},
    {" FORMAT({x},'HH') ", " CAST(EXTRACT(HOUR FROM CAST({x} AS TIMESTAMP)) AS INTEGER) "},
    {" FORMAT({x},'HH:MM:SS') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'HH24:MI:SS') "},
    {" FORMAT({x},'0') ", " CAST(TRUNC(CAST({x} AS NUMERIC)) AS INTEGER) "},
    {" FORMAT({x},'STANDARD') ", " CAST({x} AS NUMERIC(19,4)) "},
    {" FORMAT({x},'CURRENCY') ", " CAST({x} AS NUMERIC(19,4)) "},
    {" FORMAT({x},'MMMM') ", " TO_CHAR(CAST({x} AS TIMESTAMP), 'FMMonth') "},
    {" IIF(FORMAT({x},'Q') <= '2', 1, 2) ",
     " (CASE WHEN EXTRACT(QUARTER FROM CAST({x} AS TIMESTAMP)) <= 2 THEN '1' ELSE '2' END) "},
    {" CHOOSE(FORMAT({x},'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
     " CAST((CAST(EXTRACT(MONTH FROM CAST({x} AS TIMESTAMP)) AS INTEGER) + 1) / 2 AS VARCHAR) "},
};

// Con_DateDiff and Con_DateAdd by kind (0 days, 1 months, 2 years); {x} is the first date (the
// quantity, for DateAdd), {y} the second. On the suite's engine the year interval is 'YYYY'
// ('Y' would count days).
const Modelos kDiferencas[] = {
    {" DATEDIFF('D',{x},{y}) ", " (- (CAST({x} AS DATE) - CAST({y} AS DATE))) "},
    {" DATEDIFF('M',{x},{y}) ",
     " CAST(- ("
     "(EXTRACT(YEAR FROM CAST({x} AS TIMESTAMP)) * 12 + EXTRACT(MONTH FROM CAST({x} AS TIMESTAMP))) - "
     "(EXTRACT(YEAR FROM CAST({y} AS TIMESTAMP)) * 12 + EXTRACT(MONTH FROM CAST({y} AS TIMESTAMP)))"
     ") AS INTEGER) "},
    {" DATEDIFF('YYYY',{x},{y}) ", " CAST(- (EXTRACT(YEAR FROM CAST({x} AS TIMESTAMP)) - EXTRACT(YEAR FROM "
                                   "CAST({y} AS TIMESTAMP))) AS INTEGER) "},
};

// A fractional amount counts whole intervals only, its fraction dropped towards zero, as on the
// suite's engine (a cast to an integer would round it on the server).
const Modelos kSomas[] = {
    {" DATEADD('D',{x},{y}) ",
     " (CAST(TRUNC(CAST({x} AS NUMERIC)) AS INTEGER) * INTERVAL '1 DAY' + CAST({y} AS TIMESTAMP)) "},
    {" DATEADD('M',{x},{y}) ",
     " (CAST(TRUNC(CAST({x} AS NUMERIC)) AS INTEGER) * INTERVAL '1 MONTH' + CAST({y} AS TIMESTAMP)) "},
    {" DATEADD('YYYY',{x},{y}) ",
     " (CAST(TRUNC(CAST({x} AS NUMERIC)) AS INTEGER) * INTERVAL '1 YEAR' + CAST({y} AS TIMESTAMP)) "},
};

// What the server reads as a date whatever its session's date style: year first, as
// Con_DataHora writes dates and the server writes them back, with an optional time. A shape
// test: 31/02 passes it.
const char kFormaData[] = "^[[:space:]]*[0-9]{4}[-/.](0?[1-9]|1[0-2])[-/.](0?[1-9]|[12][0-9]|3[01])"
                          "([ T]+([01]?[0-9]|2[0-3]):[0-5][0-9](:[0-5][0-9](\\.[0-9]+)?)?)?[[:space:]]*$";

// What counts as a number: the suite's ISNUMERIC on the file takes the same shapes.
const char kFormaNumero[] =
    "^[[:space:]]*[-+]?([0-9][0-9.,]*|[.,][0-9][0-9.,]*)([eE][-+]?[0-9]+)?[[:space:]]*$";

} // namespace

QString Camada_BaseDados::Con_Boolean(bool vTrue) const {
    return vTrue ? QStringLiteral(" TRUE ") : QStringLiteral(" FALSE ");
}

QString Camada_BaseDados::Con_IIf(const QString& vExpressao, const QString& vParteVerdadeira,
                                  const QString& vParteFalsa, bool vNaoFinalizar) const {
    if (noServidor(*this))
        return QStringLiteral(" (CASE WHEN ") + vExpressao + QStringLiteral(" THEN ") + vParteVerdadeira +
               QStringLiteral(" ELSE ") + vParteFalsa +
               (vNaoFinalizar ? QString() : QStringLiteral(" END) "));
    return QStringLiteral(" IIF(") + vExpressao + u',' + vParteVerdadeira + u',' + vParteFalsa +
           (vNaoFinalizar ? QString() : QStringLiteral(") "));
}

QString Camada_BaseDados::Con_Data(const QString& vExpressao, const QString& vAlias) const {
    QString y = vExpressao;
    if (y.size() <= 10 && y.contains(u'/'))
        y = Con_DataHora(y, false, true, true, false);
    y = y.trimmed();
    QString r = noServidor(*this) ? QString(QStringLiteral("CAST(") + y + QStringLiteral(" AS DATE)"))
                                  : QString(QStringLiteral("DateValue(") + y + u')');
    if (!vAlias.isEmpty())
        r += QStringLiteral(" AS ") + vAlias;
    return r;
}

// A date typed in day/month/year order becomes the dialect's date text: day first on the file,
// where CVDATE reads it back, year first on the server, which reads that form whatever its
// date style. A text that is not a date is kept as it is.
QString Camada_BaseDados::Con_DataHora(const QString& vExpressao, bool vComHora, bool vComFormatacao,
                                       bool vComApostrofe, bool vSoHora) const {
    const bool servidor = noServidor(*this);
    QString padrao;
    if (vSoHora)
        padrao = vComHora ? QStringLiteral("HH:mm:ss") : QString();
    else
        padrao = (servidor ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("dd/MM/yyyy")) +
                 (vComHora ? QStringLiteral(" HH:mm:ss") : QString());

    QString valor = vExpressao;
    if (servidor || vComFormatacao)
        if (const auto data = lerDataHoraTexto(vExpressao); data && !padrao.isEmpty())
            valor = textoDataHora(*data, padrao);
    // Between quote marks the value is a text and must stay one.
    const QString q = vComApostrofe ? QStringLiteral("'") : QString();
    if (vComApostrofe)
        valor = dobrarApostrofos(valor);

    if (servidor)
        return u' ' + q + valor + q + u' ';
    return QStringLiteral(" CDBL(CVDATE(") + q + valor + q + QStringLiteral(")) ");
}

QString Camada_BaseDados::Con_IsDate(const QString& vExpressao) const {
    if (noServidor(*this))
        return QStringLiteral(" COALESCE(CAST(") + vExpressao + QStringLiteral(" AS VARCHAR) ~ '") +
               QLatin1String(kFormaData) + QStringLiteral("', FALSE) ");
    return QStringLiteral(" ISDATE(") + vExpressao + QStringLiteral(") ");
}

// Thousands points go (in the caller's value too) when the value also has a decimal comma; the
// comma then becomes the SQL decimal point. The value is an SQL expression (PRECO*2) unless it
// is quoted for a division on the server.
QString Camada_BaseDados::Con_Valor(QString& vValor, bool vDivisao) const {
    if (vValor.contains(u',') && vValor.contains(u'.'))
        vValor.remove(u'.');
    QString v = vValor;
    v.replace(u',', u'.');
    if (!noServidor(*this))
        return v;
    if (vDivisao)
        return QStringLiteral("(CAST('") + dobrarApostrofos(v) + QStringLiteral("' AS NUMERIC))");
    return u'(' + v + u')';
}

QString Camada_BaseDados::Con_Texto(const QString& vExpressao) const {
    return QStringLiteral(" '") + dobrarApostrofos(vExpressao) + QStringLiteral("' ");
}

QString Camada_BaseDados::Con_Inteiro(const QString& vExpressao) const {
    if (noServidor(*this))
        return QStringLiteral(" CAST(TRUNC(CAST((") + vExpressao +
               QStringLiteral(") AS NUMERIC)) AS INTEGER) ");
    return QStringLiteral(" Int(") + vExpressao + QStringLiteral(") ");
}

QString Camada_BaseDados::Con_Val(const QString& vExpressao) const {
    if (noServidor(*this))
        return QStringLiteral(" CAST('0' || SUBSTRING(CAST(") + vExpressao +
               QStringLiteral(" AS VARCHAR) FROM '^[0-9]*') AS INTEGER) ");
    return QStringLiteral(" VAL(") + vExpressao + QStringLiteral(") ");
}

QString Camada_BaseDados::Con_Mid(const QString& vExpressao, const QString& vStart,
                                  const QString& vLength) const {
    return (noServidor(*this) ? QStringLiteral(" SUBSTRING(") : QStringLiteral(" MID(")) + vExpressao + u',' +
           vStart + u',' + vLength + QStringLiteral(") ");
}

// The text searched for loses its apostrophes. Capitals and small letters compare equal on both
// engines.
QString Camada_BaseDados::Con_InStr(const QString& vExpressao, const QString& vProcurarPor,
                                    int vStart) const {
    const QString p = QString(vProcurarPor).remove(u'\'');
    const QString n = QString::number(vStart);
    if (noServidor(*this)) {
        if (vStart <= 0)
            return QStringLiteral(" POSITION(UPPER('") + p + QStringLiteral("') IN UPPER(") + vExpressao +
                   QStringLiteral(")) ");
        return QStringLiteral(" COALESCE(NULLIF(POSITION(UPPER('") + p +
               QStringLiteral("') IN UPPER(SUBSTRING(") + vExpressao + QStringLiteral(" FROM ") + n +
               QStringLiteral("))), 0) + ") + n + QStringLiteral(" - 1, 0) ");
    }
    return QStringLiteral(" INSTR(") + (vStart > 0 ? n + u',' : QString()) + vExpressao +
           QStringLiteral(",'") + p + QStringLiteral("') ");
}

QString Camada_BaseDados::Con_IsNumeric(const QString& vExpressao, bool vNumerico) const {
    if (noServidor(*this))
        return QStringLiteral(" COALESCE(CAST(") + vExpressao + QStringLiteral(" AS VARCHAR) ~ '") +
               QLatin1String(kFormaNumero) + QStringLiteral("', FALSE) = ") +
               (vNumerico ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    return QStringLiteral(" ISNUMERIC(") + vExpressao + QStringLiteral(") = ") +
           (vNumerico ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

QString Camada_BaseDados::Con_ASC(const QString& vExpressao) const {
    return (noServidor(*this) ? QStringLiteral(" ASCII(") : QStringLiteral(" ASC(")) + vExpressao +
           QStringLiteral(") ");
}

QString Camada_BaseDados::Con_DateDiff(int vTipoDiferenca, const QString& vData1,
                                       const QString& vData2) const {
    if (vTipoDiferenca < 0 || vTipoDiferenca >= int(std::size(kDiferencas)))
        return {};
    return preencher(kDiferencas[vTipoDiferenca], noServidor(*this), vData1, vData2);
}

QString Camada_BaseDados::Con_DateAdd(int vTipoDiferenca, const QString& vData1,
                                      const QString& vData2) const {
    if (vTipoDiferenca < 0 || vTipoDiferenca >= int(std::size(kSomas)))
        return {};
    return preencher(kSomas[vTipoDiferenca], noServidor(*this), vData1, vData2);
}

// The server's clock at the start of the statement, in the server's local time.
QString Camada_BaseDados::Con_Now() const {
    return noServidor(*this) ? QStringLiteral(" CAST(STATEMENT_TIMESTAMP() AS TIMESTAMP) ")
                             : QStringLiteral(" NOW() ");
}

// The server reads the year-first dates that Con_DataHora writes whatever its session's date
// style, so nothing needs setting before a batch. A statement here would also cost the batch its
// rows: the server driver hands back the first statement's result only.
QString Camada_BaseDados::Con_Idioma() const {
    return {};
}

QString Camada_BaseDados::Con_Format(const QString& vExpressao, int vTipoFormatacao) const {
    if (vTipoFormatacao < 0 || vTipoFormatacao >= int(std::size(kFormatos)))
        return {};
    return preencher(kFormatos[vTipoFormatacao], noServidor(*this), vExpressao);
}

QString Camada_BaseDados::Con_FormatZero(const QString& vExpressao, int vQtdZeros) const {
    const QString z(qMax(vQtdZeros, 0), u'0');
    if (noServidor(*this))
        return QStringLiteral(" SUBSTRING(CAST('1") + z + QStringLiteral("' + CAST(") + vExpressao +
               QStringLiteral(" AS NUMERIC) AS VARCHAR),2,") + QString::number(vQtdZeros) +
               QStringLiteral(") ");
    return QStringLiteral(" FORMAT(") + vExpressao + QStringLiteral(",'") + z + QStringLiteral("') ");
}

QString Camada_BaseDados::Con_FormatCasasDecimais(const QString& vExpressao, int vQtdCasas) const {
    if (noServidor(*this))
        return QStringLiteral(" CAST (") + vExpressao + QStringLiteral(" AS NUMERIC(12,") +
               QString::number(vQtdCasas) + QStringLiteral(") ) ");
    return QStringLiteral(" FORMAT(") + vExpressao + QStringLiteral(",'0.") +
           QString(qMax(vQtdCasas, 0), u'0') + QStringLiteral("') ");
}

// A text of digits (thousands points allowed) read as a value, divided by 10^N. On the file
// CDBL makes the division a decimal one (SQLite divides whole numbers as whole numbers).
QString Camada_BaseDados::Con_FormatTextoEmValor(const QString& vExpressao, bool vMonetario,
                                                 int vDivisor) const {
    const QString w = vDivisor > 0 ? QStringLiteral("/1") + QString(vDivisor, u'0') : QString();
    if (noServidor(*this))
        return (vMonetario ? QStringLiteral(" 'R$' || ") : QString()) +
               QStringLiteral(" REPLACE(CAST(CAST( CAST(REPLACE(") + vExpressao +
               QStringLiteral(", '.', '') AS NUMERIC(19,4))") + w +
               QStringLiteral(" AS NUMERIC(10, 2)) AS VARCHAR), '.', ',') ");
    return QStringLiteral(" FORMAT(CDBL(") + vExpressao + u')' + w +
           (vMonetario ? QStringLiteral(",'CURRENCY') ") : QStringLiteral(",'STANDARD') "));
}

QString Camada_BaseDados::Con_Trim(const QString& vExpressao) const {
    if (noServidor(*this))
        return QStringLiteral(" LTrim(RTrim(") + vExpressao + QStringLiteral(")) ");
    return QStringLiteral(" Trim(") + vExpressao + QStringLiteral(") ");
}

QString Camada_BaseDados::Con_Ucase(const QString& vExpressao) const {
    return (noServidor(*this) ? QStringLiteral(" UPPER(") : QStringLiteral(" UCASE(")) + vExpressao +
           QStringLiteral(") ");
}

// On the server, the suite's Str: the number rounded to a whole one (halves away from zero) and
// right-aligned in ten characters; ten asterisks when it does not fit.
QString Camada_BaseDados::Con_Str(const QString& vExpressao) const {
    if (noServidor(*this)) {
        const QString inteiro =
            QStringLiteral("CAST(ROUND(CAST(") + vExpressao + QStringLiteral(" AS NUMERIC)) AS VARCHAR)");
        return QStringLiteral(" (CASE WHEN LENGTH(") + inteiro +
               QStringLiteral(") > 10 THEN '**********' ELSE LPAD(") + inteiro +
               QStringLiteral(", 10) END) ");
    }
    return u' ' + vExpressao + u' ';
}

// The number of characters of a text (null for null), on either engine.
QString Camada_BaseDados::Con_Len(const QString& vExpressao) const {
    return (noServidor(*this) ? QStringLiteral("LENGTH(") : QStringLiteral("Len(")) + vExpressao + u')';
}

QString Camada_BaseDados::Con_Money(const QString& vExpressao) const {
    if (noServidor(*this))
        return QStringLiteral(" CAST(") + vExpressao + QStringLiteral(" AS NUMERIC(19,4)) ");
    return vExpressao;
}

// The suite writes LIKE patterns with * and ?; both engines take % and _.
QString Camada_BaseDados::Con_CaracterEspecial(const QString& vExpressao) const {
    return QString(vExpressao).replace(u'*', u'%').replace(u'?', u'_');
}

// ISNULL(x) cannot stand on the file (ISNULL is a keyword of SQLite's grammar there).
QString Camada_BaseDados::Con_IsNull(const QString& vExpressao, bool vNot) const {
    if (noServidor(*this))
        return u' ' + vExpressao + QStringLiteral(" IS ") + (vNot ? QStringLiteral(" NOT ") : QString()) +
               QStringLiteral(" NULL ");
    return (vNot ? QStringLiteral(" NOT ") : QString()) + QStringLiteral(" (") + vExpressao +
           QStringLiteral(" IS NULL) ");
}

// On the server the negation binds to the field alone, as the bitwise negation of a bit did.
QString Camada_BaseDados::Con_Not(const QString& vCampo) const {
    if (noServidor(*this))
        return QStringLiteral(" (NOT ") + vCampo + QStringLiteral(") ");
    return QStringLiteral(" NOT ") + vCampo + u' ';
}
