/*
 * Converts between wall-clock dates and the suite's day numbers (whole days since 30/12/1899 plus
 * the time as a fraction of the day), and reads and writes date texts without regular expressions
 * or Qt's general formatter. paraDataOle and diaHoraDeDataOle are inverses up to whole seconds;
 * deDataOle, lerDataTexto and one fallback of textoDataHora build local QDateTimes only through
 * dataHoraLocal, so a wall-clock time skipped by summer time stays valid. lerDataHoraTexto tries
 * the day/month/year form, then the ISO form, then a time alone, each a LeitorData pass.
 * textoDosCampos handles a small pattern language, and its callers hand any pattern or date it
 * refuses to Qt's toString.
 */
#include "DataOle.h"

#include <QTimeZone>
#include <cmath>

namespace {

const QDate kEpocaOle(1899, 12, 30);

} // namespace

double paraDataOle(const QDateTime& data) {
    return paraDataOle(data.date(), data.time());
}

double paraDataOle(QDate dia, QTime hora) {
    // Negative for days before the epoch, so 29/12/1899 gives -1.
    const double dias = double(kEpocaOle.daysTo(dia));
    const double fracao = double(hora.msecsSinceStartOfDay()) / 86400000.0;
    // Before the epoch the fraction counts away from zero, as in the suite's engine.
    return dias >= 0 ? dias + fracao : dias - fracao;
}

QDateTime dataHoraLocal(QDate dia, QTime hora) {
    QDateTime local(dia, hora);
    // A valid local value, or invalid fields, are returned as they stand; only a valid day and
    // time that the zone skips go on.
    if (local.isValid() || !dia.isValid() || !hora.isValid())
        return local;
    // The local zone skips this wall-clock time (the night summer time begins), and a local QDateTime
    // of it is invalid and prints empty. The value keeps its fields, at the offset in force the day
    // before.
    return QDateTime(dia, hora, QTimeZone(QDateTime(dia.addDays(-1), hora).offsetFromUtc()));
}

QDateTime deDataOle(double valor) {
    const DiaHora d = diaHoraDeDataOle(valor);
    return dataHoraLocal(d.dia, d.hora);
}

DiaHora diaHoraDeDataOle(double valor) {
    // trunc goes toward zero, matching the whole days paraDataOle added on either side of the
    // epoch, and fabs makes the fraction positive: -1.25 gives day -1 and 0.25, that is 06:00.
    const double diasInteiros = std::trunc(valor);
    const double fracao = std::fabs(valor - diasInteiros);
    qint64 ms = std::llround(fracao * 86400000.0);
    QDate dia = kEpocaOle.addDays(qint64(diasInteiros));
    // llround of a fraction just under 1 can reach a full day; the surplus moves to the next day.
    if (ms >= 86400000) {
        dia = dia.addDays(1);
        ms -= 86400000;
    }
    // Whole seconds, as the engine keeps them.
    ms = (ms + 500) / 1000 * 1000;
    // Rounding 23:59:59.500 to whole seconds gives a full day, so the value becomes 00:00:00 of
    // the next day.
    if (ms >= 86400000) {
        dia = dia.addDays(1);
        ms = 0;
    }
    return DiaHora{dia, QTime::fromMSecsSinceStartOfDay(int(ms))};
}

namespace {

// The text of a date or time, read piece by piece with the rules of the three forms below. Blanks
// and digits are the ASCII ones.
class LeitorData {
public:
    // Keeps a view, so the text must outlive the reader; the cursor m_i only moves forward.
    explicit LeitorData(QStringView t) : m_t(t) {}

    bool brancoAFrente() const { return m_i < m_t.size() && branco(m_t[m_i]); }
    void brancos() {
        while (brancoAFrente())
            ++m_i;
    }
    // Only blanks are left.
    bool fim() const {
        for (qsizetype k = m_i; k < m_t.size(); ++k)
            if (!branco(m_t[k]))
                return false;
        return true;
    }
    // A run of digits, taken whole: it must have from minimo to maximo of them (at most nine).
    bool numero(int minimo, int maximo, int* valor, int* quantos = nullptr) {
        // The whole run must fit the bounds, so "20261" is refused as a four-digit year rather
        // than read as 2026. Nine digits at most still fits an int.
        const qsizetype n = digitos();
        if (n < minimo || n > maximo)
            return false;
        int v = 0;
        for (qsizetype k = m_i; k < m_i + n; ++k)
            v = v * 10 + (m_t[k].unicode() - u'0');
        m_i += n;
        *valor = v;
        if (quantos)
            *quantos = int(n);
        return true;
    }
    // Skips a run of digits; false when there is none.
    bool algunsDigitos() {
        const qsizetype n = digitos();
        m_i += n;
        return n > 0;
    }
    // One of the characters given.
    bool um(QStringView aceitos) {
        if (m_i >= m_t.size() || !aceitos.contains(m_t[m_i]))
            return false;
        ++m_i;
        return true;
    }
    // Hours and minutes (two digits), optional seconds (two digits).
    bool hora(int* h, int* mi, int* s) {
        if (!numero(1, 2, h) || !um(u":") || !numero(2, 2, mi))
            return false;
        // Without a second colon the seconds stay 0; after one, exactly two digits are due.
        return !um(u":") || numero(2, 2, s);
    }

private:
    // ASCII blanks only: space and tab through carriage return; a no-break space is not one.
    static bool branco(QChar c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
    static bool digito(QChar c) { return c >= u'0' && c <= u'9'; }
    qsizetype digitos() const {
        qsizetype j = m_i;
        while (j < m_t.size() && digito(m_t[j]))
            ++j;
        return j - m_i;
    }

    QStringView m_t;
    qsizetype m_i = 0;
};

struct CamposData {
    int d = 0, m = 0, a = 0, h = 0, mi = 0, s = 0;
};

// ^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$
// A year of two digits is in 1930-2029.
bool diaMesAno(QStringView texto, CamposData& c) {
    LeitorData l(texto);
    l.brancos();
    int digitosAno = 0;
    if (!l.numero(1, 2, &c.d) || !l.um(u"/.-") || !l.numero(1, 2, &c.m) || !l.um(u"/.-") ||
        !l.numero(2, 4, &c.a, &digitosAno))
        return false;
    // numero asks for at least two digits, so this means exactly two: 30 becomes 1930, 26 becomes
    // 2026.
    if (digitosAno <= 2)
        c.a += c.a < 30 ? 2000 : 1900;
    if (l.fim())
        return true;
    // The time must be set off by a blank, so "13/12/2026T10:05" fails here.
    if (!l.brancoAFrente())
        return false;
    l.brancos();
    return l.hora(&c.h, &c.mi, &c.s) && l.fim();
}

// ^\s*(\d{4})[/-](\d{1,2})[/-](\d{1,2})(?:[\sT]+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\.\d+)?)?\s*$
bool anoMesDia(QStringView texto, CamposData& c) {
    LeitorData l(texto);
    l.brancos();
    if (!l.numero(4, 4, &c.a) || !l.um(u"/-") || !l.numero(1, 2, &c.m) || !l.um(u"/-") ||
        !l.numero(1, 2, &c.d))
        return false;
    if (l.fim())
        return true;
    const QStringView separadores = u" \t\n\v\f\rT";
    // At least one blank or T, then any more of them.
    if (!l.um(separadores))
        return false;
    while (l.um(separadores)) {
    }
    if (!l.hora(&c.h, &c.mi, &c.s))
        return false;
    // Fractional seconds are skipped and dropped; a full stop with no digits after it is refused.
    if (l.um(u".") && !l.algunsDigitos())
        return false;
    return l.fim();
}

// ^\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*$
bool soHora(QStringView texto, CamposData& c) {
    LeitorData l(texto);
    l.brancos();
    return l.hora(&c.h, &c.mi, &c.s) && l.fim();
}

} // namespace

std::optional<DiaHora> lerDataHoraTexto(const QString& texto) {
    CamposData c;
    // c is cleared before each form so fields a failed form filled don't carry into the next.
    if (!diaMesAno(texto, c) && !anoMesDia(texto, c = {})) {
        if (!soHora(texto, c = {}))
            return std::nullopt;
        const QTime t(c.h, c.mi, c.s);
        // QTime rejects values such as 25:00 or a minute of 60.
        if (!t.isValid())
            return std::nullopt;
        return DiaHora{kEpocaOle, t};
    }
    // QDate rejects days the month lacks, such as 31/02.
    const QDate data(c.a, c.m, c.d);
    const QTime hora(c.h, c.mi, c.s);
    if (!data.isValid() || !hora.isValid())
        return std::nullopt;
    return DiaHora{data, hora};
}

std::optional<QDateTime> lerDataTexto(const QString& texto) {
    if (const auto d = lerDataHoraTexto(texto))
        return dataHoraLocal(d->dia, d->hora);
    return std::nullopt;
}

std::optional<double> lerDataOleTexto(const QString& texto) {
    if (const auto d = lerDataHoraTexto(texto))
        return paraDataOle(d->dia, d->hora);
    return std::nullopt;
}

namespace {

std::optional<QString> textoDosCampos(QDate dia, QTime hora, QStringView padrao) {
    // Years outside 1..9999 go to Qt's formatter, which writes them its own way.
    if (dia.year() < 1 || dia.year() > 9999)
        return std::nullopt;
    QString texto;
    texto.reserve(padrao.size());
    auto numero = [&texto](int valor, int digitos) {
        // Writes exactly that many digits, zero-padded: year 26 with 4 gives "0026".
        for (int potencia = digitos == 4 ? 1000 : 10; potencia > 0; potencia /= 10)
            texto.append(QChar(u'0' + valor / potencia % 10));
    };
    const std::pair<QStringView, int> campos[] = {{u"dd", dia.day()},
                                                  {u"MM", dia.month()},
                                                  {u"HH", hora.hour()},
                                                  {u"mm", hora.minute()},
                                                  {u"ss", hora.second()}};
    for (qsizetype i = 0; i < padrao.size();) {
        const QStringView resto = padrao.sliced(i);
        // "yyyyy" is not taken as a year; "yy" falls to the separator check and is refused.
        if (resto.startsWith(u"yyyy") && !resto.sliced(4).startsWith(u'y')) {
            numero(dia.year(), 4);
            i += 4;
            continue;
        }
        bool achou = false;
        for (const auto& [nome, valor] : campos)
            if (resto.startsWith(nome) && !resto.sliced(2).startsWith(nome[0])) {
                // textoData passes an invalid QTime, so any time field in its pattern hands the
                // pattern to Qt.
                if (!hora.isValid() && (nome[0] == u'H' || nome[0] == u'm' || nome[0] == u's'))
                    return std::nullopt; // a date has no time to show
                numero(valor, 2);
                i += 2;
                achou = true;
                break;
            }
        if (achou)
            continue;
        // Any other character, such as "AP" or "hh", sends the whole pattern to
        // QDateTime::toString.
        if (!QStringView(u"/-.: ").contains(resto[0]))
            return std::nullopt;
        texto.append(resto[0]);
        ++i;
    }
    return texto;
}

} // namespace

QString textoDataHora(const QDateTime& data, QStringView padrao) {
    if (data.isValid())
        if (auto texto = textoDosCampos(data.date(), data.time(), padrao))
            return *texto;
    // An invalid QDateTime and any refused pattern are formatted by Qt.
    return data.toString(padrao);
}

QString textoDataHora(const DiaHora& data, QStringView padrao) {
    if (auto texto = textoDosCampos(data.dia, data.hora, padrao))
        return *texto;
    return dataHoraLocal(data.dia, data.hora).toString(padrao);
}

QString textoData(QDate data, QStringView padrao) {
    if (data.isValid())
        if (auto texto = textoDosCampos(data, QTime(), padrao))
            return *texto;
    return data.toString(padrao);
}
