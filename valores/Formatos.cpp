#include "Formatos.h"

#include "Moeda.h"

#include <QLocale>
#include <cmath>
#include <optional>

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

// Without thousands, the text straight from the rounded digits (decimaisArredondados), skipping the
// locale's formatting of the rounded double: the double nearest to digits with at most fifteen
// places before the comma and after it formats back to those very digits. Nothing beyond that.
std::optional<QString> semMilhares(double valor, int inteiros, int casas) {
    const QByteArray d = decimaisArredondados(valor, casas);
    const qsizetype ponto = d.indexOf('.');
    const QByteArrayView parteInteira = QByteArrayView(d).first(ponto < 0 ? d.size() : ponto);
    const QByteArrayView decimais = ponto < 0 ? QByteArrayView() : QByteArrayView(d).sliced(ponto + 1);
    if ((parteInteira == "0" ? 0 : parteInteira.size()) + casas > 15)
        return std::nullopt;
    QString texto;
    texto.reserve(inteiros + parteInteira.size() + casas + 2);
    // -0,00 is shown as 0,00, as the suite shows it.
    const bool zero = d.count('0') + (ponto < 0 ? 0 : 1) == d.size();
    if (valor < 0 && !zero)
        texto.append(u'-');
    for (qsizetype i = parteInteira.size(); i < inteiros; ++i)
        texto.append(u'0');
    texto.append(QLatin1StringView(parteInteira));
    if (casas > 0) {
        texto.append(u',').append(QLatin1StringView(decimais));
        for (qsizetype i = decimais.size(); i < casas; ++i)
            texto.append(u'0');
    }
    return texto;
}

QString comCasas(double valor, int inteiros, int casas, bool milhares) {
    if (!milhares && std::isfinite(valor) && casas >= 0)
        if (auto texto = semMilhares(valor, inteiros, casas))
            return *texto;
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
    auto eh = [&formato](QStringView nome) { return formato.compare(nome, Qt::CaseInsensitive) == 0; };
    if (eh(u"0.00"))
        return comCasas(valor, 1, 2, false);
    if (eh(u"0.000"))
        return comCasas(valor, 1, 3, false);
    if (eh(u"00.000"))
        return comCasas(valor, 2, 3, false);
    if (eh(u"standard"))
        return comCasas(valor, 1, 2, true);
    return textoNumero(valor);
}
