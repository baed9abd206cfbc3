#include "LeitorNumeros.h"

#include <QLocale>
#include <cmath>

namespace {

const QLocale& brasil() {
    static const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    return local;
}

const QLocale& brasilSemMilhares() {
    static const QLocale local = [] {
        QLocale l(QLocale::Portuguese, QLocale::Brazil);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return local;
}

std::optional<double> finito(double valor, bool lido) {
    return lido && std::isfinite(valor) ? std::optional<double>(valor) : std::nullopt;
}

std::optional<double> digitado(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(u'.', u',');
    if (t.contains(u'E', Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const double v = brasilSemMilhares().toDouble(t, &ok);
    return finito(v, ok);
}

} // namespace

std::optional<double> lerNumero(const QString& texto, FormaNumero forma) {
    if (forma == FormaNumero::Digitada)
        return digitado(texto);
    const QString t = texto.trimmed();
    bool ok = false;
    double v = brasil().toDouble(t, &ok);
    if (!ok && forma == FormaNumero::BrasileiraOuPonto)
        v = QLocale::c().toDouble(t, &ok);
    return finito(v, ok);
}

std::optional<double> lerNumeroDigitado(const QString& texto) {
    return lerNumero(texto, FormaNumero::Digitada);
}
