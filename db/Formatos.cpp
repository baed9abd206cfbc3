#include "Formatos.h"

#include "Moeda.h"

#include <QLocale>
#include <cmath>

namespace {

const QLocale& brasil() {
    static const QLocale local = [] {
        QLocale l(QLocale::Portuguese, QLocale::Brazil);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return local;
}

const QLocale& brasilComMilhares() {
    static const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    return local;
}

QString comCasas(double valor, int inteiros, int casas, bool milhares) {
    const double arredondado = arredondar(valor, casas);
    const QLocale& l = milhares ? brasilComMilhares() : brasil();
    QString texto = l.toString(std::fabs(arredondado), 'f', casas);
    const qsizetype virgula = casas > 0 ? texto.indexOf(l.decimalPoint()) : texto.size();
    if (virgula < inteiros)
        texto.prepend(QString(inteiros - virgula, u'0'));
    // -0,00 is shown as 0,00, as the suite shows it.
    return arredondado < 0 ? u'-' + texto : texto;
}

} // namespace

QString textoNumero(double valor) {
    if (valor == 0)
        return QStringLiteral("0");
    QString texto = brasil().toString(valor, 'g', 15);
    texto.replace(u'e', u'E');
    return texto;
}

QString formatar(double valor, const QString& formato) {
    const QString f = formato.toLower();
    if (f == u"0.00")
        return comCasas(valor, 1, 2, false);
    if (f == u"0.000")
        return comCasas(valor, 1, 3, false);
    if (f == u"00.000")
        return comCasas(valor, 2, 3, false);
    if (f == u"standard")
        return comCasas(valor, 1, 2, true);
    return textoNumero(valor);
}

std::optional<double> lerNumero(const QString& texto) {
    bool ok = false;
    const double v = brasilComMilhares().toDouble(texto.trimmed(), &ok);
    if (ok && std::isfinite(v))
        return v;
    return std::nullopt;
}

std::optional<double> lerNumeroDigitado(const QString& texto) {
    QString t = texto.trimmed();
    t.replace(u'.', u',');
    bool ok = false;
    const double v = brasil().toDouble(t, &ok);
    if (ok && std::isfinite(v) && !t.contains(u'E', Qt::CaseInsensitive))
        return v;
    return std::nullopt;
}
