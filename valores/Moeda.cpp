#include "Moeda.h"

#include "ErroExecucao.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

// |valor| at 15 significant digits as plain decimal text without trailing zeros ("166.675",
// "1200", "0.000123"): the decimal value a double stands for. Fifteen digits is what a double keeps
// of any decimal typed or stored, so the noise of binary arithmetic (166.67499999999998) goes.
QByteArray textoDecimal(double valor) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 14);
    // d.dddddddddddddde±x: fifteen digits, then the exponent.
    char digitos[15];
    digitos[0] = buf[0];
    std::copy(buf + 2, buf + 16, digitos + 1);
    int expoente = 0;
    std::from_chars(buf + 17 + (buf[17] == '+' ? 1 : 0), r.ptr, expoente);
    int fim = 15; // the significant digits without their trailing zeros
    while (fim > 1 && digitos[fim - 1] == '0')
        --fim;
    if (digitos[0] == '0')
        return QByteArrayLiteral("0");
    const int inteiros = expoente + 1; // digits before the point
    QByteArray texto;
    texto.reserve(40);
    if (inteiros <= 0) {
        texto.append("0.").append(-inteiros, '0').append(digitos, fim);
    } else if (inteiros >= fim) {
        texto.append(digitos, fim).append(inteiros - fim, '0');
    } else {
        texto.append(digitos, inteiros).append('.').append(digitos + inteiros, fim - inteiros);
    }
    return texto;
}

// The decimal text of |valor| rounded as arredondar rounds it.
QByteArray textoArredondado(double valor, int casas) {
    QByteArray texto = textoDecimal(valor);
    const qsizetype ponto = texto.indexOf('.');
    if (ponto < 0 || texto.size() - ponto - 1 <= casas)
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
    if (casas > 0)
        texto.insert(texto.size() - casas, '.');
    return texto;
}

} // namespace

double arredondar(double valor, int casas) {
    if (!std::isfinite(valor) || casas < 0 || valor == 0)
        return valor;
    const QByteArray texto = textoArredondado(valor, casas);
    double resultado = 0;
    std::from_chars(texto.constData(), texto.constData() + texto.size(), resultado);
    return valor < 0 ? -resultado : resultado;
}

QByteArray decimaisArredondados(double valor, int casas) {
    return textoArredondado(valor, casas);
}

std::optional<Moeda> Moeda::converter(double valor) {
    if (!std::isfinite(valor))
        return std::nullopt;
    // The count is read from the rounded decimal digits, exactly: a product by 10000 in doubles
    // loses the last digits of the large amounts.
    // The digits are read in place, the missing decimals (at most four are written) as zeros.
    const QByteArray texto = textoArredondado(valor, 4);
    const qsizetype ponto = texto.indexOf('.');
    const qsizetype inteiros = ponto < 0 ? texto.size() : ponto;
    const qsizetype decimais = ponto < 0 ? 0 : texto.size() - ponto - 1;
    // 19 digits of ten-thousandths may exceed 2^63 - 1; more never fit. Its negative, -2^63, is
    // left out too, so that every count has a magnitude.
    if (inteiros + 4 > 19)
        return std::nullopt;
    std::uint64_t bruto = 0;
    for (const char c : texto)
        if (c != '.')
            bruto = bruto * 10 + std::uint64_t(c - '0');
    for (qsizetype i = decimais; i < 4; ++i)
        bruto *= 10;
    if (bruto > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
    const auto magnitude = static_cast<std::int64_t>(bruto);
    return Moeda(valor < 0 ? -magnitude : magnitude);
}

Moeda Moeda::deDouble(double valor) {
    const auto moeda = converter(valor);
    if (!moeda)
        lancarErroExecucao(NumeroExecucao::Estouro);
    return *moeda;
}

QString Moeda::textoSql() const {
    const std::int64_t absoluto = m_bruto < 0 ? -m_bruto : m_bruto;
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
