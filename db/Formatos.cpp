/*
 * Turns doubles into text in the Brazilian form and reads back numbers that users type. formatar
 * maps four named patterns to comCasas. comCasas first tries semMilhares, which builds the text
 * from the rounded decimal digits. If that path gives up, it falls back to rounding the double and
 * formatting it with QLocale. textoNumero is the default 15-digit form. lerNumero reads through
 * the locale, thousands separators included. lerNumeroDaCaixa scans the typed text itself, builds
 * a C-form string for std::from_chars, and returns a refusal reason that motivoDaRecusa turns into
 * a message.
 */
#include "Formatos.h"

#include "Moeda.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// This locale has no group separator. textoNumero and the patterns without thousands use it. The
// function-local static is built once, on first use.
const QLocale& brasil() {
    static const QLocale local = [] {
        QLocale l(QLocale::Portuguese, QLocale::Brazil);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }();
    return local;
}

// Keeps the locale's thousands separator, for "standard" and for lerNumero, so that "1.234,5"
// parses.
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
    // The digits are split at '.'. For example, if d is "7.38" (7.375 with two places),
    // parteInteira is "7" and decimais is "38".
    const QByteArrayView parteInteira = QByteArrayView(d).first(ponto < 0 ? d.size() : ponto);
    const QByteArrayView decimais = ponto < 0 ? QByteArrayView() : QByteArrayView(d).sliced(ponto + 1);
    // The limit counts the integer digits, with a lone "0" counted as none, plus the decimals. For
    // 1e15 with two places that is 16 + 2 > 15, so the locale path is used instead.
    if ((parteInteira == "0" ? 0 : parteInteira.size()) + casas > 15)
        return std::nullopt;
    QString texto;
    texto.reserve(inteiros + parteInteira.size() + casas + 2);
    // -0,00 is shown as 0,00, as the suite shows it.
    const bool zero = d.count('0') + (ponto < 0 ? 0 : 1) == d.size();
    if (valor < 0 && !zero)
        texto.append(u'-');
    // Pads on the left up to the pattern's integer digits. With "00.000", 5 becomes "05,000".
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
    // The digit path is tried only without thousands, for a finite value and casas >= 0. A nullopt
    // from it falls through to the locale path.
    if (!milhares && std::isfinite(valor) && casas >= 0)
        if (auto texto = semMilhares(valor, inteiros, casas))
            return *texto;
    const double arredondado = arredondar(valor, casas);
    const QLocale& l = milhares ? brasilComMilhares() : brasil();
    // The absolute value is formatted and the sign is added back only when the rounded value is
    // below zero. A value that rounds to -0.0 therefore gets no sign.
    QString texto = l.toString(std::fabs(arredondado), 'f', casas);
    const qsizetype virgula = casas > 0 ? texto.indexOf(l.decimalPoint()) : texto.size();
    if (virgula < inteiros)
        texto.prepend(QString(inteiros - virgula, u'0'));
    // -0,00 is shown as 0,00, as the suite shows it.
    return arredondado < 0 ? u'-' + texto : texto;
}

} // namespace

QString textoNumero(double valor) {
    // This covers -0.0 too, so both zeros print as "0".
    if (valor == 0)
        return QStringLiteral("0");
    QString texto = brasil().toString(valor, 'g', 15);
    // Turns the locale's lowercase exponent mark into 'E'.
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

std::optional<double> lerNumero(const QString& texto) {
    bool ok = false;
    // trimmed removes the surrounding blanks. ok plus the isfinite check turn away text that
    // parses to infinity or NaN.
    const double v = brasilComMilhares().toDouble(texto.trimmed(), &ok);
    if (ok && std::isfinite(v))
        return v;
    return std::nullopt;
}

namespace {

bool brancoAscii(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool digitoAscii(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

LeituraNumero lerNumeroDaCaixa(const QString& texto, int casas) {
    const LeituraNumero naoENumero{std::nullopt, RecusaNumero::NaoENumero};
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && brancoAscii(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && brancoAscii(texto.at(fim - 1)))
        --fim;
    QByteArray c; // the number in the C form ("-12.5") for the conversion
    c.reserve(fim - inicio + 1);
    qsizetype i = inicio;
    // A '+' adds nothing to c, and a '-' adds "-".
    if (i < fim && (texto.at(i) == u'-' || texto.at(i) == u'+'))
        c.append(texto.at(i++) == u'-' ? "-" : "");
    int digitos = 0, decimais = 0, decimaisAlemDaCaixa = 0;
    bool separador = false;
    for (; i < fim; ++i) {
        const QChar ch = texto.at(i);
        if (digitoAscii(ch)) {
            ++digitos;
            // decimais is counted only after the separator. Example with casas 2: "1,500" reaches
            // 3 decimals, but the third digit is '0', so it is not recorded. "1,001" records 3,
            // which gives CasasDemais. When casas is -1, casas >= 0 fails and nothing is ever
            // recorded.
            if (separador && ++decimais > casas && casas >= 0 && ch != u'0')
                decimaisAlemDaCaixa = decimais;
            c.append(char(ch.unicode()));
        } else if ((ch == u',' || ch == u'.') && !separador) {
            separador = true;
            c.append('.');
        } else {
            return naoENumero;
        }
    }
    // This catches empty text, a lone sign and a lone separator.
    if (digitos == 0)
        return naoENumero;
    if (decimaisAlemDaCaixa > 0)
        return {std::nullopt, RecusaNumero::CasasDemais};
    // "5." becomes "5", ".5" (typed ",5") becomes "0.5", and "-.5" becomes "-0.5".
    if (c.endsWith('.'))
        c.chop(1);
    if (c.startsWith('.') || c.startsWith("-."))
        c.insert(c.indexOf('.'), '0');
    double v = 0;
    const auto r = std::from_chars(c.constData(), c.constData() + c.size(), v);
    // atof decides which end was overflowed. "1" followed by 400 zeros has magnitude > 1, so it is
    // GrandeDemais. "0," followed by 400 zeros and a 1 underflows, so it is CasasDemais.
    if (r.ec == std::errc::result_out_of_range)
        return {std::nullopt, std::fabs(std::atof(c.constData())) > 1 ? RecusaNumero::GrandeDemais
                                                                      : RecusaNumero::CasasDemais};
    // The whole C form must be consumed, or the text is not taken as a number.
    if (r.ec != std::errc() || r.ptr != c.constData() + c.size())
        return naoENumero;
    if (!std::isfinite(v) || std::fabs(v) > Moeda::kMaiorInteiro)
        return {std::nullopt, RecusaNumero::GrandeDemais};
    // This clears the sign of zero, so "-0" reads as +0.0.
    return {v == 0 ? 0.0 : v, RecusaNumero::Nenhuma};
}

std::optional<double> lerNumeroDigitado(const QString& texto, int casas) {
    return lerNumeroDaCaixa(texto, casas).valor;
}

QString motivoDaRecusa(RecusaNumero recusa, int casas) {
    switch (recusa) {
    case RecusaNumero::Nenhuma:
        return {};
    case RecusaNumero::CasasDemais:
        // With casas <= 0 there is no count to name, so the message asks for fewer decimals
        // without a number.
        return casas > 0 ? QStringLiteral("Use no máximo %1 casas decimais.").arg(casas)
                         : QStringLiteral("Use um número com menos casas decimais.");
    case RecusaNumero::GrandeDemais:
        return QStringLiteral("O maior número aceito é %1.")
            .arg(formatar(Moeda::kMaiorInteiro, QStringLiteral("standard")).chopped(3));
    case RecusaNumero::NaoENumero:
        break;
    }
    return QStringLiteral("Digite um número com vírgula decimal, por exemplo 12,5.");
}
