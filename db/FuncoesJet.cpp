// The suite's SQL functions on the embedded engine. The Access dialect's expressions call the
// functions of the suite's original engine (FORMAT, CVDATE, MID ...); registering them on every
// connection lets the same SQL text run on the file. Dates in the file are OLE day numbers
// (DataOle.h), so a function that takes a date accepts such a number or a text date in
// day/month/year order, and a function that gives a date gives the number.

#include "Ambiente.h"
#include "DataOle.h"
#include "LeitorNumeros.h"
#include "Moeda.h"
#include "MotorSQLite.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <sqlite3.h>

namespace {

const char kTipoIncompativel[] = "Tipo de dados incompatível na expressão.";
const char kArgumentoInvalido[] = "Chamada de procedimento ou argumento inválido.";

// The range of dates the suite's engine can hold (years 100 to 9999).
constexpr double kMenorDataOle = -657434.0;
constexpr double kMaiorDataOle = 2958465.999988426;

const QLocale& brasil() {
    static const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    return local;
}

// --- Arguments -------------------------------------------------------------------------------

bool nulo(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

bool numerico(sqlite3_value* v) {
    const int tipo = sqlite3_value_type(v);
    return tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT;
}

QString texto(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

// A number typed as the suite's users type it (1.234,56 or 1234,56), or in the plain SQL form.
std::optional<double> numeroDeTexto(const QString& t) {
    return lerNumero(t, FormaNumero::BrasileiraOuPonto);
}

std::optional<double> numero(sqlite3_value* v) {
    if (numerico(v))
        return sqlite3_value_double(v);
    if (sqlite3_value_type(v) == SQLITE_TEXT)
        return numeroDeTexto(texto(v));
    return std::nullopt;
}

// The engine's dates are wall-clock values, held here with no time zone: a local time that the zone
// skips (the night summer time begins) is a date like any other, not an invalid one.
QDateTime relogio(QDate dia, QTime hora) {
    return QDateTime(dia, hora, Qt::UTC);
}

std::optional<QDateTime> dataDeOle(double dias) {
    if (!std::isfinite(dias) || dias < kMenorDataOle || dias > kMaiorDataOle)
        return std::nullopt;
    const DiaHora d = diaHoraDeDataOle(dias);
    return relogio(d.dia, d.hora);
}

// The day number of a value as CVDATE reads it: a number in the engine's range, a date written as
// text, or a number written as text; in whole seconds. Worked out on the date's fields, with no
// local time (CVDATE runs on every row that writes a date).
std::optional<double> dataOle(sqlite3_value* v) {
    auto deNumero = [](double dias) -> std::optional<double> {
        if (!std::isfinite(dias) || dias < kMenorDataOle || dias > kMaiorDataOle)
            return std::nullopt;
        const DiaHora d = diaHoraDeDataOle(dias);
        return paraDataOle(d.dia, d.hora);
    };
    if (numerico(v))
        return deNumero(sqlite3_value_double(v));
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    const QString t = texto(v);
    if (auto d = lerDataOleTexto(t))
        return d;
    if (auto n = numeroDeTexto(t))
        return deNumero(*n);
    return std::nullopt;
}

std::optional<QDateTime> data(sqlite3_value* v) {
    if (numerico(v))
        return dataDeOle(sqlite3_value_double(v));
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    const QString t = texto(v);
    if (auto d = lerDataHoraTexto(t))
        return relogio(d->dia, d->hora);
    if (auto n = numeroDeTexto(t))
        return dataDeOle(*n);
    return std::nullopt;
}

// --- Results ---------------------------------------------------------------------------------

void devolverTexto(sqlite3_context* ctx, const QString& t) {
    const QByteArray b = t.toUtf8();
    sqlite3_result_text(ctx, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

// Whole numbers come back as integers, so that "A" || INT(2.5) reads "A2" as on the suite's engine.
void devolverNumero(sqlite3_context* ctx, double d) {
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
        sqlite3_result_int64(ctx, sqlite3_int64(d));
    else
        sqlite3_result_double(ctx, d);
}

void devolverData(sqlite3_context* ctx, const QDateTime& d) {
    sqlite3_result_double(ctx, paraDataOle(d));
}

void falhar(sqlite3_context* ctx, const char* mensagem) {
    sqlite3_result_error(ctx, mensagem, -1);
}

// --- Dates -----------------------------------------------------------------------------------

const char* const kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                              "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
const char* const kMesesAbreviados[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                        "jul", "ago", "set", "out", "nov", "dez"};
const char* const kDias[] = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                             "quinta-feira", "sexta-feira",   "sábado"};
const char* const kDiasAbreviados[] = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};

// Day of the week counted from Sunday = 0.
int diaDaSemana(const QDate& d) {
    return d.dayOfWeek() % 7;
}

// Week of the year: the week holding 1 January is the first, weeks start on Sunday.
int semanaDoAno(const QDate& d) {
    const int primeiroDia = diaDaSemana(QDate(d.year(), 1, 1));
    return (d.dayOfYear() - 1 + primeiroDia) / 7 + 1;
}

int trimestre(const QDate& d) {
    return (d.month() - 1) / 3 + 1;
}

QString doisDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Seconds since the OLE epoch on the calendar, without any time-zone rule in the way.
qint64 segundosCorridos(const QDateTime& d) {
    static const QDate epoca(1899, 12, 30);
    return epoca.daysTo(d.date()) * 86400 + d.time().msecsSinceStartOfDay() / 1000;
}

QDateTime deSegundosCorridos(qint64 s) {
    static const QDate epoca(1899, 12, 30);
    const qint64 dias = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    return relogio(epoca.addDays(dias), QTime::fromMSecsSinceStartOfDay(int((s - dias * 86400) * 1000)));
}

qint64 divisaoInteira(qint64 a, qint64 b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// One element of a date pattern. "M" and "MM" also stand for minutes next to hours or seconds.
struct ElementoData {
    const char* codigo;
    QString (*escrever)(const QDateTime&);
};

const ElementoData kElementosData[] = {
    {"YYYY", [](const QDateTime& d) { return QString::number(d.date().year()); }},
    {"YY", [](const QDateTime& d) { return doisDigitos(d.date().year() % 100); }},
    {"Y", [](const QDateTime& d) { return QString::number(d.date().dayOfYear()); }},
    {"MMMM", [](const QDateTime& d) { return QString::fromUtf8(kMeses[d.date().month() - 1]); }},
    {"MMM", [](const QDateTime& d) { return QString::fromUtf8(kMesesAbreviados[d.date().month() - 1]); }},
    {"MM", [](const QDateTime& d) { return doisDigitos(d.date().month()); }},
    {"M", [](const QDateTime& d) { return QString::number(d.date().month()); }},
    {"DDDD", [](const QDateTime& d) { return QString::fromUtf8(kDias[diaDaSemana(d.date())]); }},
    {"DDD", [](const QDateTime& d) { return QString::fromUtf8(kDiasAbreviados[diaDaSemana(d.date())]); }},
    {"DD", [](const QDateTime& d) { return doisDigitos(d.date().day()); }},
    {"D", [](const QDateTime& d) { return QString::number(d.date().day()); }},
    {"WW", [](const QDateTime& d) { return QString::number(semanaDoAno(d.date())); }},
    {"W", [](const QDateTime& d) { return QString::number(diaDaSemana(d.date()) + 1); }},
    {"Q", [](const QDateTime& d) { return QString::number(trimestre(d.date())); }},
    {"HH", [](const QDateTime& d) { return doisDigitos(d.time().hour()); }},
    {"H", [](const QDateTime& d) { return QString::number(d.time().hour()); }},
    {"NN", [](const QDateTime& d) { return doisDigitos(d.time().minute()); }},
    {"N", [](const QDateTime& d) { return QString::number(d.time().minute()); }},
    {"SS", [](const QDateTime& d) { return doisDigitos(d.time().second()); }},
    {"S", [](const QDateTime& d) { return QString::number(d.time().second()); }},
};

// A pattern cut into elements (index into kElementosData) and literal text (-1).
struct Pedaco {
    int elemento;
    QString literal;
};

QList<Pedaco> cortarPadraoData(const QString& padrao) {
    QList<Pedaco> pedacos;
    for (qsizetype i = 0; i < padrao.size();) {
        const QChar c = padrao.at(i);
        if (c == u'"') {
            const qsizetype fim = padrao.indexOf(u'"', i + 1);
            const qsizetype ate = fim < 0 ? padrao.size() : fim;
            pedacos.append(Pedaco{-1, padrao.mid(i + 1, ate - i - 1)});
            i = ate + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < padrao.size()) {
            pedacos.append(Pedaco{-1, QString(padrao.at(i + 1))});
            i += 2;
            continue;
        }
        int achado = -1;
        for (int e = 0; e < int(std::size(kElementosData)); ++e) {
            const QLatin1String codigo(kElementosData[e].codigo);
            if (padrao.mid(i, codigo.size()).compare(codigo, Qt::CaseInsensitive) == 0) {
                achado = e;
                break;
            }
        }
        if (achado < 0) {
            pedacos.append(Pedaco{-1, QString(c)});
            ++i;
            continue;
        }
        pedacos.append(Pedaco{achado, QString()});
        i += qsizetype(qstrlen(kElementosData[achado].codigo));
    }
    // Month or minute: "HH:MM" and "MM:SS" are minutes.
    const auto codigo = [&](qsizetype k) {
        return k >= 0 && k < pedacos.size() && pedacos[k].elemento >= 0
                   ? QLatin1String(kElementosData[pedacos[k].elemento].codigo)
                   : QLatin1String();
    };
    const auto vizinho = [&](qsizetype k, int passo) {
        for (k += passo; k >= 0 && k < pedacos.size(); k += passo)
            if (pedacos[k].elemento >= 0)
                return codigo(k);
        return QLatin1String();
    };
    for (qsizetype k = 0; k < pedacos.size(); ++k) {
        const QLatin1String c = codigo(k);
        if (c != QLatin1String("MM") && c != QLatin1String("M"))
            continue;
        const QLatin1String antes = vizinho(k, -1), depois = vizinho(k, 1);
        if (antes.startsWith(u'H') || depois.startsWith(u'S')) {
            const char* minuto = c.size() == 2 ? "NN" : "N";
            for (int e = 0; e < int(std::size(kElementosData)); ++e)
                if (qstrcmp(kElementosData[e].codigo, minuto) == 0)
                    pedacos[k].elemento = e;
        }
    }
    return pedacos;
}

QString formatarData(const QDateTime& d, const QString& padrao) {
    QString r;
    for (const Pedaco& p : cortarPadraoData(padrao))
        r += p.elemento >= 0 ? kElementosData[p.elemento].escrever(d) : p.literal;
    return r;
}

// --- Numbers ---------------------------------------------------------------------------------

// A number pattern of zeros, hashes, one decimal point, thousands commas and a percent sign.
struct PadraoNumero {
    int inteirosMinimos = 0;
    int casasMinimas = 0;
    int casasMaximas = 0;
    bool ponto = false;
    bool milhares = false;
    bool percentual = false;
};

std::optional<PadraoNumero> lerPadraoNumero(const QString& padrao) {
    static const QRegularExpression forma(QStringLiteral(R"(^[0#,]*(\.[0#]*)?%?$)"));
    if (padrao.isEmpty() || !forma.match(padrao).hasMatch())
        return std::nullopt;
    PadraoNumero p;
    for (const QChar c : padrao) {
        if (c == u'.')
            p.ponto = true;
        else if (c == u',')
            p.milhares = true;
        else if (c == u'%')
            p.percentual = true;
        else if (!p.ponto && c == u'0')
            ++p.inteirosMinimos;
        else if (p.ponto) {
            ++p.casasMaximas;
            if (c == u'0')
                ++p.casasMinimas;
        }
    }
    return p;
}

// The named number formats, in the Brazilian form.
struct FormatoNomeado {
    const char* nome;
    const char* padrao;
    const char* prefixo;
};

const FormatoNomeado kFormatosNomeados[] = {
    {"STANDARD", "#,##0.00", ""},
    {"CURRENCY", "#,##0.00", "R$ "},
    {"FIXED", "0.00", ""},
    {"PERCENT", "0.00%", ""},
};

QString formatarNumero(double valor, const PadraoNumero& p, const QString& prefixo = {}) {
    if (p.percentual)
        valor *= 100.0;
    const double arredondado = arredondar(valor, p.casasMaximas);
    QString digitos = QString::number(std::fabs(arredondado), 'f', p.casasMaximas);
    QString inteiros = digitos.section(u'.', 0, 0);
    QString casas = digitos.section(u'.', 1);
    while (casas.size() > p.casasMinimas && casas.endsWith(u'0'))
        casas.chop(1);
    if (inteiros == QLatin1String("0") && p.inteirosMinimos == 0)
        inteiros.clear();
    while (inteiros.size() < p.inteirosMinimos)
        inteiros.prepend(u'0');
    if (p.milhares)
        for (qsizetype i = inteiros.size() - 3; i > 0; i -= 3)
            inteiros.insert(i, brasil().groupSeparator());
    QString r = prefixo + inteiros;
    if (p.ponto)
        r += brasil().decimalPoint() + casas;
    if (p.percentual)
        r += u'%';
    return arredondado < 0 ? u'-' + r : r;
}

// --- The functions ---------------------------------------------------------------------------

// FORMAT(valor, padrão): a named number format, a number pattern or a date pattern; a value
// that does not fit the pattern comes back as its own text.
void fnFormat(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    const QString padrao = nulo(argv[1]) ? QString() : texto(argv[1]);
    const auto comoTexto = [&] {
        if (sqlite3_value_type(argv[0]) == SQLITE_FLOAT)
            return devolverTexto(
                ctx,
                brasil().toString(sqlite3_value_double(argv[0]), 'g', 15).remove(brasil().groupSeparator()));
        devolverTexto(ctx, texto(argv[0]));
    };
    if (padrao.isEmpty())
        return comoTexto();

    QString prefixo;
    std::optional<PadraoNumero> padraoNumero;
    for (const FormatoNomeado& f : kFormatosNomeados)
        if (padrao.compare(QLatin1String(f.nome), Qt::CaseInsensitive) == 0) {
            padraoNumero = lerPadraoNumero(QString::fromLatin1(f.padrao));
            prefixo = QString::fromUtf8(f.prefixo);
        }
    if (!padraoNumero)
        padraoNumero = lerPadraoNumero(padrao);
    if (padraoNumero) {
        const auto n = numero(argv[0]);
        return n ? devolverTexto(ctx, formatarNumero(*n, *padraoNumero, prefixo)) : comoTexto();
    }
    const auto d = data(argv[0]);
    return d ? devolverTexto(ctx, formatarData(*d, padrao)) : comoTexto();
}

void fnCDbl(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    const auto n = numero(argv[0]);
    return n ? sqlite3_result_double(ctx, *n) : falhar(ctx, kTipoIncompativel);
}

void fnCVDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    const auto d = dataOle(argv[0]);
    return d ? sqlite3_result_double(ctx, *d) : falhar(ctx, kTipoIncompativel);
}

void fnDateValue(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    const auto d = data(argv[0]);
    return d ? devolverData(ctx, relogio(d->date(), QTime(0, 0))) : falhar(ctx, kTipoIncompativel);
}

// The suite's engine keeps whole seconds.
void fnNow(sqlite3_context* ctx, int, sqlite3_value**) {
    const QDateTime agora = Agora();
    const QTime t = agora.time();
    devolverData(ctx, relogio(agora.date(), QTime(t.hour(), t.minute(), t.second())));
}

void fnUCase(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    devolverTexto(ctx, texto(argv[0]).toUpper());
}

void fnLen(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, texto(argv[0]).size());
}

// MID(texto, início [, tamanho]), counting from 1.
void fnMid(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (nulo(argv[i]))
            return sqlite3_result_null(ctx);
    const auto inicio = numero(argv[1]);
    const auto tamanho = argc > 2 ? numero(argv[2]) : std::optional<double>(-1.0);
    if (!inicio || !tamanho || *inicio < 1 || (argc > 2 && *tamanho < 0))
        return falhar(ctx, kArgumentoInvalido);
    const QString t = texto(argv[0]);
    const double limite = double(t.size()) + 1;
    devolverTexto(ctx, t.mid(qsizetype(std::min(*inicio, limite)) - 1,
                             *tamanho < 0 ? -1 : qsizetype(std::min(*tamanho, limite))));
}

// VAL(texto): the number at the start of the text, blanks ignored; 0 when there is none.
void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    if (numerico(argv[0]))
        return sqlite3_result_value(ctx, argv[0]);
    static const QRegularExpression numeroInicial(QStringLiteral(
        R"(^(?:&[Hh]([0-9A-Fa-f]+)|&[Oo]([0-7]+)|([+-]?(?:\d+\.?\d*|\.\d+)(?:[EeDd][+-]?\d+)?)))"));
    QString t = texto(argv[0]);
    t.remove(QRegularExpression(QStringLiteral("[ \t\r\n]")));
    const auto m = numeroInicial.match(t);
    if (!m.hasMatch())
        return sqlite3_result_int(ctx, 0);
    if (!m.captured(1).isEmpty())
        return sqlite3_result_int64(ctx, m.captured(1).toLongLong(nullptr, 16));
    if (!m.captured(2).isEmpty())
        return sqlite3_result_int64(ctx, m.captured(2).toLongLong(nullptr, 8));
    devolverNumero(ctx, QLocale::c().toDouble(m.captured(3).replace(u'D', u'E').replace(u'd', u'e')));
}

// INT(número): the whole number at or below it.
void fnInt(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (nulo(argv[0]))
        return sqlite3_result_null(ctx);
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        return sqlite3_result_value(ctx, argv[0]);
    const auto n = numero(argv[0]);
    return n ? devolverNumero(ctx, std::floor(*n)) : falhar(ctx, kTipoIncompativel);
}

// INSTR([início,] texto, procurado): position from 1, 0 when absent; capitals and small
// letters compare equal, as in the suite's queries.
void fnInStr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (nulo(argv[i]))
            return sqlite3_result_null(ctx);
    double inicio = 1;
    if (argc == 3) {
        const auto n = numero(argv[0]);
        if (!n || *n < 1)
            return falhar(ctx, kArgumentoInvalido);
        inicio = *n;
    }
    const QString onde = texto(argv[argc - 2]);
    const QString procurado = texto(argv[argc - 1]);
    if (inicio > onde.size())
        return sqlite3_result_int(ctx, 0);
    if (procurado.isEmpty())
        return sqlite3_result_int64(ctx, sqlite3_int64(inicio));
    sqlite3_result_int64(ctx, onde.indexOf(procurado, qsizetype(inicio) - 1, Qt::CaseInsensitive) + 1);
}

// ISDATE(valor): a text date, or a number (the file keeps dates as day numbers).
void fnIsDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    bool ehData = false;
    if (numerico(argv[0]))
        ehData = dataDeOle(sqlite3_value_double(argv[0])).has_value();
    else if (sqlite3_value_type(argv[0]) == SQLITE_TEXT)
        ehData = lerDataHoraTexto(texto(argv[0])).has_value();
    sqlite3_result_int(ctx, ehData ? 1 : 0);
}

void fnIsNumeric(sqlite3_context* ctx, int, sqlite3_value** argv) {
    static const QRegularExpression forma(
        QStringLiteral(R"(^\s*[+-]?(?:\d[\d.,]*|[.,]\d[\d.,]*)(?:[Ee][+-]?\d+)?\s*$)"));
    bool ehNumero = numerico(argv[0]);
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT)
        ehNumero = forma.match(texto(argv[0])).hasMatch();
    sqlite3_result_int(ctx, ehNumero ? 1 : 0);
}

void fnAsc(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const QString t = nulo(argv[0]) ? QString() : texto(argv[0]);
    if (t.isEmpty())
        return sqlite3_result_null(ctx);
    sqlite3_result_int64(ctx, t.toUcs4().value(0));
}

// The intervals of DATEDIFF and DATEADD. Differences count the boundaries crossed (midnights,
// first days of months ...), as the suite's engine does.
struct Intervalo {
    const char* codigo;
    qint64 (*diferenca)(const QDateTime&, const QDateTime&);
    QDateTime (*somar)(const QDateTime&, qint64);
};

qint64 mesCorrido(const QDate& d) {
    return qint64(d.year()) * 12 + d.month() - 1;
}

qint64 dias(const QDateTime& a, const QDateTime& b) {
    return a.date().daysTo(b.date());
}

QDateTime somarDias(const QDateTime& d, qint64 n) {
    return relogio(d.date().addDays(n), d.time());
}

// Past ten thousand years there is no date to give (and no int to count months in).
QDateTime somarMeses(const QDateTime& d, qint64 n) {
    return std::abs(n) > 120000 ? QDateTime() : relogio(d.date().addMonths(int(n)), d.time());
}

QDate inicioDaSemana(const QDate& d) {
    return d.addDays(-diaDaSemana(d));
}

template <qint64 Segundos> qint64 unidades(const QDateTime& a, const QDateTime& b) {
    return divisaoInteira(segundosCorridos(b), Segundos) - divisaoInteira(segundosCorridos(a), Segundos);
}

template <qint64 Segundos> QDateTime somarUnidades(const QDateTime& d, qint64 n) {
    return deSegundosCorridos(segundosCorridos(d) + n * Segundos);
}

const Intervalo kIntervalos[] = {
    {"YYYY", [](const QDateTime& a, const QDateTime& b) { return qint64(b.date().year() - a.date().year()); },
     [](const QDateTime& d, qint64 n) { return somarMeses(d, 12 * n); }},
    {"Q",
     [](const QDateTime& a, const QDateTime& b) {
         return (qint64(b.date().year()) * 4 + trimestre(b.date())) -
                (qint64(a.date().year()) * 4 + trimestre(a.date()));
     },
     [](const QDateTime& d, qint64 n) { return somarMeses(d, 3 * n); }},
    {"M", [](const QDateTime& a, const QDateTime& b) { return mesCorrido(b.date()) - mesCorrido(a.date()); },
     somarMeses},
    {"Y", dias, somarDias},
    {"D", dias, somarDias},
    {"W", [](const QDateTime& a, const QDateTime& b) { return dias(a, b) / 7; }, somarDias},
    {"WW",
     [](const QDateTime& a, const QDateTime& b) {
         return inicioDaSemana(a.date()).daysTo(inicioDaSemana(b.date())) / 7;
     },
     [](const QDateTime& d, qint64 n) { return somarDias(d, 7 * n); }},
    {"H", unidades<3600>, somarUnidades<3600>},
    {"N", unidades<60>, somarUnidades<60>},
    {"S", unidades<1>, somarUnidades<1>},
};

const Intervalo* intervalo(sqlite3_value* v) {
    const QString codigo = texto(v).trimmed();
    for (const Intervalo& i : kIntervalos)
        if (codigo.compare(QLatin1String(i.codigo), Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

// DATEDIFF(intervalo, data1, data2): how many intervals from data1 to data2.
void fnDateDiff(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (nulo(argv[0]) || nulo(argv[1]) || nulo(argv[2]))
        return sqlite3_result_null(ctx);
    const Intervalo* i = intervalo(argv[0]);
    const auto a = data(argv[1]), b = data(argv[2]);
    if (!i)
        return falhar(ctx, kArgumentoInvalido);
    if (!a || !b)
        return falhar(ctx, kTipoIncompativel);
    sqlite3_result_int64(ctx, i->diferenca(*a, *b));
}

// DATEADD(intervalo, quantidade, data); the quantity's fraction is dropped.
void fnDateAdd(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (nulo(argv[0]) || nulo(argv[1]) || nulo(argv[2]))
        return sqlite3_result_null(ctx);
    const Intervalo* i = intervalo(argv[0]);
    const auto n = numero(argv[1]);
    const auto d = data(argv[2]);
    if (!i)
        return falhar(ctx, kArgumentoInvalido);
    if (!n || !d)
        return falhar(ctx, kTipoIncompativel);
    // Beyond this every interval leaves the range of dates.
    if (!(std::fabs(*n) < 1.0e12))
        return falhar(ctx, kArgumentoInvalido);
    const QDateTime r = i->somar(*d, qint64(std::trunc(*n)));
    if (!r.isValid() || !dataDeOle(paraDataOle(r)))
        return falhar(ctx, kArgumentoInvalido);
    devolverData(ctx, r);
}

// CHOOSE(índice, v1, v2 ...): the chosen value, null when the index is out of the list.
void fnChoose(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 2)
        return falhar(ctx, kArgumentoInvalido);
    const auto n = numero(argv[0]);
    if (!n)
        return nulo(argv[0]) ? sqlite3_result_null(ctx) : falhar(ctx, kTipoIncompativel);
    if (!(*n >= 0.5 && *n < argc - 0.5))
        return sqlite3_result_null(ctx);
    sqlite3_result_value(ctx, argv[std::lround(*n)]);
}

struct Funcao {
    const char* nome;
    int argumentos; // -1: any number
    void (*executar)(sqlite3_context*, int, sqlite3_value**);
    bool deterministica;
};

// INSTR and FORMAT replace SQLite's own functions of the same name and number of arguments
// (case-sensitive search, printf-style formatting) with the suite's meaning. IIF and TRIM are
// SQLite's own, with the same meaning.
const Funcao kFuncoes[] = {
    {"FORMAT", 2, fnFormat, true},
    {"CDBL", 1, fnCDbl, true},
    {"CVDATE", 1, fnCVDate, true},
    {"DATEVALUE", 1, fnDateValue, true},
    {"NOW", 0, fnNow, false},
    {"UCASE", 1, fnUCase, true},
    {"LEN", 1, fnLen, true},
    {"MID", 2, fnMid, true},
    {"MID", 3, fnMid, true},
    {"VAL", 1, fnVal, true},
    {"INT", 1, fnInt, true},
    {"INSTR", 2, fnInStr, true},
    {"INSTR", 3, fnInStr, true},
    {"ISDATE", 1, fnIsDate, true},
    {"ISNUMERIC", 1, fnIsNumeric, true},
    {"ASC", 1, fnAsc, true},
    {"DATEDIFF", 3, fnDateDiff, true},
    {"DATEADD", 3, fnDateAdd, true},
    {"CHOOSE", -1, fnChoose, true},
};

} // namespace

void registrarFuncoesJet(sqlite3* db) {
    for (const Funcao& f : kFuncoes) {
        const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (f.deterministica ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, f.nome, f.argumentos, flags, nullptr, f.executar, nullptr, nullptr,
                                   nullptr);
    }
}
