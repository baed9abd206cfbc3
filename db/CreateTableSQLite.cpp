/*
 * Parses the text of a CREATE TABLE statement into its table name, its top-level comma-separated
 * parts and whatever follows the closing parenthesis, and rebuilds it under another name. Most
 * helpers rest on trechos, which cuts a column definition into words, quoted pieces, whole
 * parenthesised groups and single characters. fimCitado and fimParenteses let every scan skip
 * quoted text and nested groups, so commas or keywords inside them are never taken as separators.
 * Single columns can be edited (type replaced, default replaced), and literalPadrao turns a raw
 * default value into an SQL literal fit for the column's declared type.
 */
#include "CreateTableSQLite.h"

#include "MotorSQLite.h"
#include "Registros.h"

#include <QRegularExpression>

namespace CreateTableSQLite {

namespace {

// One lexical piece of a definition: a word, a quoted name or text, a parenthesised group or a
// single other character.
struct Trecho {
    qsizetype inicio;
    qsizetype fim; // one past the last character
    // True only for runs of word characters; a quoted piece is not a word, so ehPalavra never
    // matches a quoted keyword.
    bool palavra;
};

bool caractereDePalavra(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// The end of the quoted or bracketed piece that starts at i (one past its closing character).
qsizetype fimCitado(const QString& s, qsizetype i) {
    const QChar abre = s.at(i);
    const QChar fecha = abre == u'[' ? QChar(u']') : abre;
    qsizetype j = i + 1;
    while (j < s.size()) {
        if (s.at(j) == fecha) {
            // A doubled closing quote is an escape, except for brackets: in "'a''b' x" from 0, j
            // jumps 2 to 4 at the pair and returns 6.
            if (fecha != u']' && j + 1 < s.size() && s.at(j + 1) == fecha) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    // An unclosed quote runs to the end of the text.
    return s.size();
}

bool citacao(QChar c) {
    return c == u'\'' || c == u'"' || c == u'`' || c == u'[';
}

// The end of the parenthesised group that starts at i, quotes inside respected.
qsizetype fimParenteses(const QString& s, qsizetype i) {
    int nivel = 0;
    qsizetype j = i;
    while (j < s.size()) {
        const QChar c = s.at(j);
        // Quoted text is skipped whole, so "(')')" does not close at the quoted parenthesis.
        if (citacao(c)) {
            j = fimCitado(s, j);
            continue;
        }
        if (c == u'(')
            ++nivel;
        else if (c == u')' && --nivel == 0)
            return j + 1;
        ++j;
    }
    // Unbalanced parentheses run to the end of the text.
    return s.size();
}

QList<Trecho> trechos(const QString& s) {
    QList<Trecho> lista;
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (citacao(c)) {
            const qsizetype f = fimCitado(s, i);
            lista.append({i, f, false});
            i = f;
        } else if (c == u'(') {
            const qsizetype f = fimParenteses(s, i);
            lista.append({i, f, false});
            i = f;
        } else if (caractereDePalavra(c)) {
            qsizetype f = i;
            while (f < s.size() && caractereDePalavra(s.at(f)))
                ++f;
            lista.append({i, f, true});
            i = f;
        } else {
            // Any other character (comma, dot, sign) is its own piece.
            lista.append({i, i + 1, false});
            ++i;
        }
    }
    return lista;
}

QString texto(const QString& s, const Trecho& t) {
    return s.mid(t.inicio, t.fim - t.inicio);
}

bool ehPalavra(const QString& s, const Trecho& t, QLatin1StringView palavra) {
    return t.palavra && texto(s, t).compare(palavra, Qt::CaseInsensitive) == 0;
}

// Words that end a column's type and begin its constraints.
bool iniciaRestricao(const QString& s, const Trecho& t) {
    static const char* const kPalavras[] = {"CONSTRAINT", "PRIMARY",   "NOT",     "NULL",
                                            "UNIQUE",     "CHECK",     "DEFAULT", "COLLATE",
                                            "REFERENCES", "GENERATED", "AS"};
    for (const char* p : kPalavras)
        if (ehPalavra(s, t, QLatin1StringView(p)))
            return true;
    return false;
}

QString semCitacao(const QString& nome) {
    // Strips the outer characters when the first is a quote; the last is not checked.
    if (nome.size() >= 2 && citacao(nome.front())) {
        const QChar fecha = nome.front() == u'[' ? QChar(u']') : nome.front();
        QString miolo = nome.mid(1, nome.size() - 2);
        if (fecha != u']')
            miolo.replace(QString(2, fecha), QString(fecha));
        return miolo;
    }
    return nome;
}

} // namespace

QString identificador(const QString& nome) {
    QString n = nome;
    // Inner double quotes are doubled: a"b becomes "a""b".
    return u'"' + n.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

std::optional<Definicao> separar(const QString& sql) {
    static const QRegularExpression cabeca(
        QStringLiteral(R"(^\s*CREATE\s+(?:TEMP(?:ORARY)?\s+)?TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = cabeca.match(sql);
    if (!m.hasMatch())
        return std::nullopt;
    qsizetype i = m.capturedEnd();
    // The name, perhaps with its schema in front.
    QString nome;
    // Quoted pieces are taken whole, so a space inside a quoted name does not end it.
    while (i < sql.size() && !sql.at(i).isSpace() && sql.at(i) != u'(') {
        const qsizetype f = citacao(sql.at(i)) ? fimCitado(sql, i) : i + 1;
        nome += sql.mid(i, f - i);
        i = f;
    }
    while (i < sql.size() && sql.at(i).isSpace())
        ++i;
    // A statement with no column list, such as CREATE TABLE x AS SELECT, gives no definition.
    if (i >= sql.size() || sql.at(i) != u'(')
        return std::nullopt;
    const qsizetype fim = fimParenteses(sql, i);
    Definicao d;
    const qsizetype ponto = nome.lastIndexOf(u'.');
    d.tabela = semCitacao(ponto >= 0 && !citacao(nome.back()) ? nome.mid(ponto + 1) : nome);
    // Text after the closing parenthesis, e.g. " WITHOUT ROWID", kept for montar.
    d.complemento = sql.mid(fim);
    // Top-level commas separate the parts.
    qsizetype inicioParte = i + 1;
    qsizetype j = i + 1;
    // Stops before the closing parenthesis; "(a INT, b CHECK (b IN (1,2)))" yields two parts
    // because the inner group is skipped.
    while (j < fim - 1) {
        const QChar c = sql.at(j);
        if (citacao(c)) {
            j = fimCitado(sql, j);
        } else if (c == u'(') {
            j = fimParenteses(sql, j);
        } else {
            if (c == u',') {
                d.partes << sql.mid(inicioParte, j - inicioParte).trimmed();
                inicioParte = j + 1;
            }
            ++j;
        }
    }
    // The last part has no comma after it; an empty list "()" yields one empty part.
    d.partes << sql.mid(inicioParte, fim - 1 - inicioParte).trimmed();
    return d;
}

QString montar(const Definicao& definicao, const QString& nomeTabela) {
    // Always writes plain CREATE TABLE, so TEMP and IF NOT EXISTS of the source are not carried
    // over.
    return QStringLiteral("CREATE TABLE ") + identificador(nomeTabela) + QStringLiteral(" (") +
           definicao.partes.join(QStringLiteral(", ")) + u')' + definicao.complemento;
}

QString nomeDaColuna(const QString& parte) {
    const auto lista = trechos(parte);
    if (lista.isEmpty())
        return {};
    const Trecho& primeiro = lista.first();
    // Table constraints have no column name and give an empty text.
    for (const char* p : {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})
        if (ehPalavra(parte, primeiro, QLatin1StringView(p)))
            return {};
    return semCitacao(texto(parte, primeiro));
}

QString comValorPadrao(const QString& parte, const QString& literal) {
    QString resultado = parte;
    const auto lista = trechos(parte);
    // Starts at 1 so a column named DEFAULT is not taken for the keyword.
    for (qsizetype k = 1; k < lista.size(); ++k) {
        if (!ehPalavra(parte, lista[k], QLatin1StringView("DEFAULT")))
            continue;
        qsizetype fimValor = lista[k].fim;
        qsizetype v = k + 1;
        if (v < lista.size() && (texto(parte, lista[v]) == u"-" || texto(parte, lista[v]) == u"+"))
            ++v;
        if (v < lista.size())
            fimValor = lista[v].fim;
        // A number with decimals reads as three pieces ("1", ".", "5").
        while (v + 2 < lista.size() && texto(parte, lista[v + 1]) == u"." &&
               lista[v + 1].inicio == fimValor) {
            v += 2;
            fimValor = lista[v].fim;
        }
        resultado =
            QString(parte.left(lista[k].inicio).trimmed() + u' ' + parte.mid(fimValor).trimmed()).trimmed();
        break;
    }
    // A part with no DEFAULT just gets the new clause appended.
    return resultado + QStringLiteral(" DEFAULT ") + literal;
}

QString comTipo(const QString& parte, const QString& tipo) {
    const auto lista = trechos(parte);
    if (lista.isEmpty())
        return parte;
    qsizetype k = 1;
    // The old type spans the pieces up to the first constraint word: "a TEXT(10) NOT NULL" with
    // tipo VARCHAR gives "a VARCHAR NOT NULL".
    while (k < lista.size() && !iniciaRestricao(parte, lista[k]))
        ++k;
    // The column name is kept exactly as written, quotes included.
    const QString nome = parte.left(lista.first().fim);
    const QString restricoes = k < lista.size() ? parte.mid(lista[k].inicio).trimmed() : QString();
    return nome + u' ' + tipo + (restricoes.isEmpty() ? QString() : u' ' + restricoes);
}

QString literalPadrao(const QString& valor, const QString& tipoDeclarado) {
    const QString v = valor.trimmed();
    const int tipo = MotorSQLite::tipoDeDeclarado(tipoDeclarado);
    const bool texto = tipo == TipoCampo::Texto || tipo == TipoCampo::Memorando;
    static const QRegularExpression numero(QStringLiteral(R"(^[+-]?(?:\d+(?:\.\d*)?|\.\d+)$)"));
    static const QRegularExpression numeroComVirgula(QStringLiteral(R"(^[+-]?\d+,\d+$)"));
    static const QRegularExpression citado(QStringLiteral(R"(^'(?:[^']|'')*'$)"));
    // An empty value is NULL except for text columns, where it falls through and becomes ''.
    if (v.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0 || (v.isEmpty() && !texto))
        return QStringLiteral("NULL");
    if (!texto && numero.match(v).hasMatch())
        return v;
    // A comma decimal such as 3,5 becomes 3.5 for non-text columns.
    if (!texto && numeroComVirgula.match(v).hasMatch())
        return QString(v).replace(u',', u'.');
    // Boolean words in English or Portuguese map to 1 or 0; any other word falls through to
    // quoting.
    if (tipo == TipoCampo::Booleano) {
        const QString p = v.toUpper();
        if (p == u"TRUE" || p == u"YES" || p == u"ON" || p == u"SIM" || p == u"VERDADEIRO")
            return QStringLiteral("1");
        if (p == u"FALSE" || p == u"NO" || p == u"OFF" || p == u"NÃO" || p == u"NAO" || p == u"FALSO")
            return QStringLiteral("0");
    }
    // A value already in single quotes, with inner quotes doubled, is kept as it is.
    if (citado.match(v).hasMatch())
        return v;
    // Anything else is quoted with inner quotes doubled: it's becomes 'it''s'.
    QString t = v;
    return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace CreateTableSQLite
