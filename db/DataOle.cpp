/*
 * Converts between QDateTime and the OLE date number, and reads date texts written in three forms.
 * An OLE date is the days since 30 Dec 1899, with the time of day as the fraction. paraDataOle and
 * deDataOle undo each other up to whole seconds. lerDataTexto puts a time written with no date on
 * the epoch day, OLE day 0.
 */
#include "DataOle.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Day 0 of the OLE scale; 31 Dec 1899 is day 1.
const QDate kEpocaOle(1899, 12, 30);

} // namespace

double paraDataOle(const QDateTime& data) {
    const double dias = double(kEpocaOle.daysTo(data.date()));
    // A day is 86 400 000 ms, so 18:00 is 0.75; 29 Dec 1899 at 06:00 gives -1 - 0.25 = -1.25.
    const double fracao = double(data.time().msecsSinceStartOfDay()) / 86400000.0;
    // Before the epoch the fraction counts away from zero, as in the suite's engine.
    return dias >= 0 ? dias + fracao : dias - fracao;
}

QDateTime deDataOle(double valor) {
    // trunc goes toward zero, which matches the sign rule of paraDataOle: -1.25 gives day -1 and
    // fraction 0.25, that is 29 Dec 1899 at 06:00.
    const double diasInteiros = std::trunc(valor);
    const double fracao = std::fabs(valor - diasInteiros);
    qint64 ms = std::llround(fracao * 86400000.0);
    QDate dia = kEpocaOle.addDays(qint64(diasInteiros));
    // Rounding a fraction very close to 1 can reach a whole day; it is carried into the date so
    // the time stays below midnight.
    if (ms >= 86400000) {
        dia = dia.addDays(1);
        ms -= 86400000;
    }
    // Whole seconds, as the engine keeps them.
    ms = (ms + 500) / 1000 * 1000;
    // Rounding to the second can reach midnight again: 86 399 600 ms becomes 86 400 000, so the
    // day moves on once more.
    if (ms >= 86400000) {
        dia = dia.addDays(1);
        ms = 0;
    }
    return QDateTime(dia, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

std::optional<QDateTime> lerDataTexto(const QString& texto) {
    // Day/month/year with /, . or - and an optional hh:mm[:ss].
    static const QRegularExpression dma(QStringLiteral(
        R"(^\s*(\d{1,2})[/.-](\d{1,2})[/.-](\d{2,4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*$)"));
    // Year first, with a blank or T before the time and fractional seconds accepted but dropped.
    static const QRegularExpression amd(QStringLiteral(
        R"(^\s*(\d{4})[/-](\d{1,2})[/-](\d{1,2})(?:[\sT]+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\.\d+)?)?\s*$)"));
    static const QRegularExpression soHora(QStringLiteral(R"(^\s*(\d{1,2}):(\d{2})(?::(\d{2}))?\s*$)"));

    int d = 0, m = 0, a = 0, h = 0, mi = 0, s = 0;
    if (auto r = dma.match(texto); r.hasMatch()) {
        d = r.captured(1).toInt();
        m = r.captured(2).toInt();
        a = r.captured(3).toInt();
        // Only a two-digit year is widened: "1/2/29" is 2029 and "1/2/30" is 1930.
        if (r.captured(3).size() <= 2)
            a += a < 30 ? 2000 : 1900;
        // A missing time group captures an empty text, which toInt reads as 0, so a date alone is
        // midnight.
        h = r.captured(4).toInt();
        mi = r.captured(5).toInt();
        s = r.captured(6).toInt();
    } else if (auto r2 = amd.match(texto); r2.hasMatch()) {
        a = r2.captured(1).toInt();
        m = r2.captured(2).toInt();
        d = r2.captured(3).toInt();
        h = r2.captured(4).toInt();
        mi = r2.captured(5).toInt();
        s = r2.captured(6).toInt();
    } else if (auto r3 = soHora.match(texto); r3.hasMatch()) {
        const QTime t(r3.captured(1).toInt(), r3.captured(2).toInt(), r3.captured(3).toInt());
        if (!t.isValid())
            return std::nullopt;
        return QDateTime(kEpocaOle, t);
    } else {
        return std::nullopt;
    }
    // QDate and QTime reject impossible values such as 31/02/2024 or hour 25, so such texts give
    // nothing.
    const QDate data(a, m, d);
    const QTime hora(h, mi, s);
    if (!data.isValid() || !hora.isValid())
        return std::nullopt;
    return QDateTime(data, hora);
}
