/*
 * Checks the number formats: fixed cases of formatar, a random comparison of the fixed formats
 * against the locale's own text of the rounded value, the default form of textoNumero, and
 * lerNumero and lerNumeroDigitado on good and bad input.
 */
#include "Formatos.h"
#include "LeitorNumeros.h"
#include "Moeda.h"

#include <QLocale>
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(Formatos, FormatosFixos) {
    struct Caso {
        double valor;
        const char* formato;
        const char* texto;
    };
    // Halves go away from zero on the decimal value, so 7.375 gives 7,38 and -2.675 gives -2,68;
    // -0.001 rounds to zero and shows no minus sign.
    const Caso casos[] = {
        {5, "00.000", "05,000"},      {100, "00.000", "100,000"},  {12.5, "00.000", "12,500"},
        {7.375, "0.00", "7,38"},      {10, "0.00", "10,00"},       {0.004, "0.00", "0,00"},
        {-2.675, "0.00", "-2,68"},    {1234.5, "0.00", "1234,50"}, {1234.5, "standard", "1.234,50"},
        {40.01, "standard", "40,01"}, {0.0005, "0.000", "0,001"},  {1234567.891, "standard", "1.234.567,89"},
        {-0.001, "0.00", "0,00"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(formatar(c.valor, c.formato).toStdString(), c.texto) << c.valor << " " << c.formato;
}

TEST(Formatos, FixosSaoOsDoLocalBrasileiro) {
    // The fixed formats without thousands are the locale's own text of the rounded value, with
    // leading zeros up to the pattern's integer digits.
    QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    brasil.setNumberOptions(QLocale::OmitGroupSeparator);
    // The locale path of comCasas, so the fast text of semMilhares must match it digit for digit.
    auto esperado = [&brasil](double v, int inteiros, int casas) {
        const double r = arredondar(v, casas);
        QString texto = brasil.toString(std::fabs(r), 'f', casas);
        const qsizetype virgula = texto.indexOf(u',');
        if (virgula < inteiros)
            texto.prepend(QString(inteiros - virgula, u'0'));
        return r < 0 ? u'-' + texto : texto;
    };
    auto* aleatorio = QRandomGenerator::global();
    // Values on rounding halves and values beyond fifteen digits, such as 1e15 and 4.5e18, which
    // semMilhares refuses and the locale path formats.
    QList<double> valores{0, -0.0, 0.0005, -0.0004, 9.9995, 99.9995, 1e15, 123456789012.3456, 4.5e18};
    for (int i = 0; i < 3000; ++i) {
        // Scales from 1e-4 to 1e18, beside values with four decimals.
        const double escala = std::pow(10.0, aleatorio->bounded(-4, 19));
        valores << (aleatorio->generateDouble() - 0.5) * escala           // any double
                << double(aleatorio->bounded(-2000000, 2000000)) / 10000; // as a currency column holds
    }
    for (const double v : valores) {
        EXPECT_EQ(formatar(v, "0.00"), esperado(v, 1, 2)) << v;
        EXPECT_EQ(formatar(v, "0.000"), esperado(v, 1, 3)) << v;
        EXPECT_EQ(formatar(v, "00.000"), esperado(v, 2, 3)) << v;
    }
}

TEST(Formatos, FormaPadrao) {
    EXPECT_EQ(textoNumero(100).toStdString(), "100");
    EXPECT_EQ(textoNumero(87.5).toStdString(), "87,5");
    EXPECT_EQ(textoNumero(12345678.25).toStdString(), "12345678,25") << "no thousands separator";
    // The float 0.1f widened to double keeps its binary error in fifteen significant digits.
    EXPECT_EQ(textoNumero(0.1f).toStdString(), "0,100000001490116")
        << "a single shows its noise, as in the suite";
    EXPECT_EQ(textoNumero(-3).toStdString(), "-3");
}

TEST(Formatos, Leitura) {
    EXPECT_EQ(lerNumero("12,5"), 12.5);
    EXPECT_EQ(lerNumero("1.234,5"), 1234.5);
    EXPECT_FALSE(lerNumero("abc"));
    EXPECT_EQ(lerNumeroDigitado("12.5"), 12.5) << "a full stop is the decimal comma";
    EXPECT_EQ(lerNumeroDigitado(" 20 "), 20.0);
    EXPECT_EQ(lerNumeroDigitado("0,001"), 0.001);
    // lerNumeroDigitado refuses thousands separators, exponents, several commas and trailing
    // letters.
    for (const char* ruim : {"", "1,2,3", "dez", "1.234,5", "1e5", "12a"})
        EXPECT_FALSE(lerNumeroDigitado(ruim)) << ruim;
}

} // namespace
