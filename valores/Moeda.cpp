#include "Moeda.h"

#include <QByteArray>
#include <QLocale>
#include <cmath>
#include <cstdlib>

namespace {

// The decimal text of |valor| rounded as arredondar rounds it; arredondou tells whether the
// shortest text had more decimals than casas.
QByteArray textoArredondado(double valor, int casas, bool* arredondou) {
    // The shortest text that reads back as the same double is the decimal value the user typed or
    // the engine stored; rounding its digits avoids 2.675 -> 2.67.
    QByteArray texto = QByteArray::number(std::fabs(valor), 'f', QLocale::FloatingPointShortest);
    const qsizetype ponto = texto.indexOf('.');
    *arredondou = !(ponto < 0 || texto.size() - ponto - 1 <= casas);
    if (!*arredondou)
        return texto;
    const bool sobe = texto.at(ponto + 1 + casas) >= '5';
    texto.truncate(ponto + 1 + casas);
    texto.remove(ponto, 1);
    if (sobe) {
        qsizetype i = texto.size() - 1;
        while (i >= 0 && texto.at(i) == '9')
            texto[i--] = '0';
        if (i < 0)
            texto.prepend('1');
        else
            texto[i] = char(texto.at(i) + 1);
    }
    texto.insert(texto.size() - casas, '.');
    return texto;
}

} // namespace

double arredondar(double valor, int casas) {
    if (!std::isfinite(valor) || casas < 0)
        return valor;
    bool arredondou = false;
    const QByteArray texto = textoArredondado(valor, casas, &arredondou);
    if (!arredondou)
        return valor;
    const double resultado = texto.toDouble();
    return valor < 0 ? -resultado : resultado;
}

QByteArray decimaisArredondados(double valor, int casas) {
    bool arredondou = false;
    return textoArredondado(valor, casas, &arredondou);
}

Moeda Moeda::deDouble(double valor) {
    return Moeda(static_cast<std::int64_t>(std::llround(arredondar(valor, 4) * 10000.0)));
}

QString Moeda::textoSql() const {
    const std::int64_t absoluto = std::llabs(m_bruto);
    QString texto = QString::number(absoluto / 10000);
    std::int64_t frac = absoluto % 10000;
    if (frac != 0) {
        QString decimais = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (decimais.endsWith(u'0'))
            decimais.chop(1);
        texto += u'.' + decimais;
    }
    return m_bruto < 0 ? u'-' + texto : texto;
}
