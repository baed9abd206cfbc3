/*
 * Reads numbers from text in two ways: the Brasileira forms go through a pt-BR QLocale, with a
 * C-locale retry for BrasileiraOuPonto, while the Digitada form and the number boxes go through a
 * scanner that rebuilds the text in C form ("-12.5") and converts it with std::from_chars. The
 * scanner returns a reason with each refusal, and motivoDaRecusa turns that reason into the
 * message shown to the user. lerNumeroDigitado and lerNumeroDaCaixa share the scanner and differ
 * only in the decimals limit and the size limit.
 */
#include "LeitorNumeros.h"

#include "Formatos.h"
#include "Moeda.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

const QLocale& brasil() {
    // A function-local static, so the locale is built once, on the first call, and shared by every
    // later reading.
    static const QLocale local(QLocale::Portuguese, QLocale::Brazil);
    return local;
}

std::optional<double> finito(double valor, bool lido) {
    // The locale conversions can yield infinities or not-a-number values, and these are refused
    // here like text that holds no number.
    return lido && std::isfinite(valor) ? std::optional<double>(valor) : std::nullopt;
}

// Only ASCII blanks count, so a no-break space or a zero-width space stays in the text and is
// refused as no number.
bool brancoAscii(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool digitoAscii(QChar c) {
    return c >= u'0' && c <= u'9';
}

LeituraNumero lerDigitado(const QString& texto, int casas, bool limitar);

} // namespace

std::optional<double> lerNumero(const QString& texto, FormaNumero forma) {
    if (forma == FormaNumero::Digitada)
        return lerDigitado(texto, CasasDaCaixa::Qualquer, false).valor;
    const QString t = texto.trimmed();
    bool ok = false;
    double v = brasil().toDouble(t, &ok);
    // The C locale is tried only when the Brazilian reading fails, so "1.234,5" is still 1234.5
    // and "12.5" reaches the fallback as 12.5.
    if (!ok && forma == FormaNumero::BrasileiraOuPonto)
        v = QLocale::c().toDouble(t, &ok);
    return finito(v, ok);
}

std::optional<double> lerNumeroDigitado(const QString& texto) {
    return lerNumero(texto, FormaNumero::Digitada);
}

namespace {

// The typed number, to casas decimals (any when negative), within what the currency columns hold
// when limitar.
LeituraNumero lerDigitado(const QString& texto, int casas, bool limitar) {
    const LeituraNumero naoENumero{std::nullopt, RecusaNumero::NaoENumero};
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && brancoAscii(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && brancoAscii(texto.at(fim - 1)))
        --fim;
    QByteArray c; // the number in the C form ("-12.5") for the conversion
    c.reserve(fim - inicio + 1);
    qsizetype i = inicio;
    // A leading '+' is dropped because std::from_chars does not accept a plus sign; a '-' is kept.
    if (i < fim && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        c.append(texto.at(i++) == u'-' ? "-" : "");
    int digitos = 0, decimais = 0;
    bool separador = false, casasDemais = false;
    for (; i < fim; ++i) {
        const QChar ch = texto.at(i);
        if (digitoAscii(ch)) {
            ++digitos;
            // Decimals are counted only after the separator. A nonzero digit past casas refuses
            // the text, but trailing zeros pass: with casas 2, "1,250" is read and "1,251" is
            // refused. A negative casas turns the limit off.
            if (separador && ++decimais > casas && casas >= 0 && ch != u'0')
                casasDemais = true;
            c.append(char(ch.unicode()));
        } else if ((ch == u',' || ch == u'.') && !separador) {
            separador = true;
            c.append('.');
        } else {
            return naoENumero;
        }
    }
    // A sign or a separator with no digits, such as "-" or ",", is refused here.
    if (digitos == 0)
        return naoENumero;
    if (casasDemais)
        return {std::nullopt, RecusaNumero::CasasDemais};
    if (c.endsWith('.'))
        c.chop(1);
    // Inserts a zero before the point, so ".5" becomes "0.5" and "-.5" becomes "-0.5".
    if (c.startsWith('.') || c.startsWith("-."))
        c.insert(c.indexOf('.'), '0');
    double v = 0;
    const auto r = std::from_chars(c.constData(), c.constData() + c.size(), v);
    // Out of a double's range: too large, or a fraction too small for it (below any box's decimals).
    if (r.ec == std::errc::result_out_of_range)
        return {std::nullopt, std::fabs(std::atof(c.constData())) > 1 ? RecusaNumero::GrandeDemais
                                                                      : RecusaNumero::CasasDemais};
    // A conversion error, or characters left unread, means the text holds no number.
    if (r.ec != std::errc() || r.ptr != c.constData() + c.size())
        return naoENumero;
    if (!std::isfinite(v) || (limitar && std::fabs(v) > Moeda::kMaiorInteiro))
        return {std::nullopt, RecusaNumero::GrandeDemais};
    // Turns a negative zero into 0.0, so "-0" is read as plain zero.
    return {v == 0 ? 0.0 : v, RecusaNumero::Nenhuma};
}

} // namespace

LeituraNumero lerNumeroDaCaixa(const QString& texto, int casas) {
    return lerDigitado(texto, casas, true);
}

QString motivoDaRecusa(RecusaNumero recusa, int casas) {
    switch (recusa) {
    case RecusaNumero::Nenhuma:
        return {};
    case RecusaNumero::CasasDemais:
        // With casas 0 or less the message names no count, because there is no positive limit to
        // quote.
        return casas > 0 ? QStringLiteral("Use no máximo %1 casas decimais.").arg(casas)
                         : QStringLiteral("Use um número com menos casas decimais.");
    case RecusaNumero::GrandeDemais:
        // The largest accepted value is formatted and its last three characters are dropped before
        // it is shown.
        return QStringLiteral("O maior número aceito é %1.")
            .arg(formatar(Moeda::kMaiorInteiro, QStringLiteral("standard")).chopped(3));
    case RecusaNumero::NaoENumero:
        break;
    }
    // NaoENumero, and any value outside the enumerators, end here with the example of the decimal
    // comma.
    return QStringLiteral("Digite um número com vírgula decimal, por exemplo 12,5.");
}
