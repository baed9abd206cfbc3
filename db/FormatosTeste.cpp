/*
 * Checks the number formats and the number reading. Hand-picked cases cover the fixed patterns.
 * Thousands of random doubles check that the digit path matches the locale's formatting of
 * arredondar's result. Further tests cover the default form, lerNumero and lerNumeroDigitado, half
 * cents reached by arithmetic, and a parameterised table of number-box inputs with the expected
 * value or refusal. The last tests cover input past the double's range and the refusal messages.
 */
#include "Formatos.h"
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
    // The table covers padding (5 to "05,000"), halves rounded away from zero (7.375 to "7,38",
    // -2.675 to "-2,68"), the thousands separators of "standard", and -0.001 printed as "0,00"
    // with no sign.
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
    // esperado repeats comCasas's locale fallback. Any value where the digit path gives different
    // text fails the test.
    auto esperado = [&brasil](double v, int inteiros, int casas) {
        const double r = arredondar(v, casas);
        QString texto = brasil.toString(std::fabs(r), 'f', casas);
        const qsizetype virgula = texto.indexOf(u',');
        if (virgula < inteiros)
            texto.prepend(QString(inteiros - virgula, u'0'));
        return r < 0 ? u'-' + texto : texto;
    };
    auto* aleatorio = QRandomGenerator::global();
    // Fixed edge values: both zeros, 9.9995 and 99.9995 on the three-decimal half, and 1e15,
    // 123456789012.3456 and 4.5e18, which exceed fifteen digits and force the fallback.
    QList<double> valores{0, -0.0, 0.0005, -0.0004, 9.9995, 99.9995, 1e15, 123456789012.3456, 4.5e18};
    for (int i = 0; i < 3000; ++i) {
        // bounded's upper limit is exclusive, so the scale runs from 1e-4 to 1e18.
        // (generateDouble() - 0.5) lies in [-0.5, 0.5).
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
    // 0.1f is widened to double, and fifteen significant digits show the float's error.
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
    // Each string is refused: empty text, two separators, letters, thousands with a decimal comma,
    // an exponent, and a trailing letter.
    for (const char* ruim : {"", "1,2,3", "dez", "1.234,5", "1e5", "12a"})
        EXPECT_FALSE(lerNumeroDigitado(ruim)) << ruim;
}

// The decimal values are 0,615 and 166,675. Both must round up to the next cent under either
// pattern.
TEST(Formatos, MeioCentavoDaContaArredondaParaCima) {
    EXPECT_EQ(formatar(2.05 * 30 / 100, "0.00"), "0,62");
    EXPECT_EQ(formatar(1000.05 / 6, "0.00"), "166,68");
    EXPECT_EQ(formatar(1000.05 / 6, "standard"), "166,68");
}

// casas -1 means no decimal limit. valor is nullopt exactly when recusa is not Nenhuma.
struct CasoCaixa {
    const char* nome;
    const char16_t* texto;
    int casas;
    std::optional<double> valor;
    RecusaNumero recusa;
};

class LeituraDaCaixa : public ::testing::TestWithParam<CasoCaixa> {};

// The boxes hold a fixed count of decimals (percentage 2, quantity 3, value 2): a number with more
// used to be read whole and stored rounded (a percentage of 0,00001 stored as 0). Invisible
// characters used to be skipped; numbers beyond a double or below its range printed "inf" or ended
// in a division by zero.
TEST_P(LeituraDaCaixa, LeCasasDaCaixaERecusaOResto) {
    const CasoCaixa& c = GetParam();
    // Both entry points are checked, so lerNumeroDigitado must give the same value as
    // lerNumeroDaCaixa.
    const LeituraNumero lido = lerNumeroDaCaixa(QStringView(c.texto).toString(), c.casas);
    EXPECT_EQ(lido.recusa, c.recusa);
    EXPECT_EQ(lido.valor, c.valor);
    EXPECT_EQ(lerNumeroDigitado(QStringView(c.texto).toString(), c.casas), c.valor);
}

// A 1 followed by these 400 zeros is beyond the largest double, and 0, followed by them and a 1 is
// below the smallest.
const QString kQuatrocentosZeros = QString(400, u'0');

INSTANTIATE_TEST_SUITE_P(
    Casos, LeituraDaCaixa,
    ::testing::Values(
        CasoCaixa{"virgula", u"12,5", 2, 12.5, RecusaNumero::Nenhuma},
        CasoCaixa{"pontoEhVirgula", u"12.5", 2, 12.5, RecusaNumero::Nenhuma},
        CasoCaixa{"brancosEmVolta", u" 20 ", 3, 20.0, RecusaNumero::Nenhuma},
        CasoCaixa{"negativo", u"-3", 2, -3.0, RecusaNumero::Nenhuma},
        CasoCaixa{"semParteInteira", u",5", 2, 0.5, RecusaNumero::Nenhuma},
        CasoCaixa{"zerosAlemDaCaixaNaoContam", u"1,500", 2, 1.5, RecusaNumero::Nenhuma},
        CasoCaixa{"quantidadeTemTres", u"0,001", 3, 0.001, RecusaNumero::Nenhuma},
        CasoCaixa{"porcentagemComCinco", u"0,00001", 2, std::nullopt, RecusaNumero::CasasDemais},
        CasoCaixa{"quantidadeComQuatro", u"1,0001", 3, std::nullopt, RecusaNumero::CasasDemais},
        CasoCaixa{"valorComTres", u"1,001", 2, std::nullopt, RecusaNumero::CasasDemais},
        CasoCaixa{"quantidadeMinuscula", u"0,000000000001", 3, std::nullopt, RecusaNumero::CasasDemais},
        CasoCaixa{"semLimiteDeCasas", u"0,000000000001", -1, 1e-12, RecusaNumero::Nenhuma},
        CasoCaixa{"maiorQueAMoeda", u"1000000000000000", 2, std::nullopt, RecusaNumero::GrandeDemais},
        CasoCaixa{"oMaiorAceito", u"922337203685477", 2, 922337203685477.0, RecusaNumero::Nenhuma},
        CasoCaixa{"marcaDeOrdemDeBytes", u"\uFEFF10", 2, std::nullopt, RecusaNumero::NaoENumero},
        CasoCaixa{"espacoDeLarguraZero", u"1\u200B0", 2, std::nullopt, RecusaNumero::NaoENumero},
        CasoCaixa{"espacoSemQuebra", u"10\u00A0", 2, std::nullopt, RecusaNumero::NaoENumero},
        CasoCaixa{"digitosDeOutraEscrita", u"\u0661\u0662", 2, std::nullopt, RecusaNumero::NaoENumero},
        CasoCaixa{"milhares", u"1.234,5", 2, std::nullopt, RecusaNumero::NaoENumero},
        CasoCaixa{"expoente", u"1E5", 2, std::nullopt, RecusaNumero::NaoENumero},
        CasoCaixa{"infinito", u"inf", 2, std::nullopt, RecusaNumero::NaoENumero},
        CasoCaixa{"soSinal", u"-", 2, std::nullopt, RecusaNumero::NaoENumero},
        CasoCaixa{"vazio", u"", 2, std::nullopt, RecusaNumero::NaoENumero}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(LeituraDaCaixaLonga, AlemDoDoubleNuncaViraInfinitoNemZero) {
    // 401 integer digits make from_chars report an overflow. That must give GrandeDemais, not
    // infinity.
    EXPECT_EQ(lerNumeroDaCaixa("1" + kQuatrocentosZeros, 2).recusa, RecusaNumero::GrandeDemais);
    // With three places, the 401st decimal is refused while the digits are scanned, before any
    // conversion. With -1 the text reaches from_chars, underflows, and still yields no value.
    EXPECT_EQ(lerNumeroDaCaixa("0," + kQuatrocentosZeros + "1", 3).recusa, RecusaNumero::CasasDemais);
    EXPECT_EQ(lerNumeroDaCaixa("0," + kQuatrocentosZeros + "1", -1).valor, std::nullopt);
}

TEST(LeituraDaCaixaLonga, MotivoDaRecusaDizOQueFazer) {
    EXPECT_EQ(motivoDaRecusa(RecusaNumero::CasasDemais, 3), "Use no máximo 3 casas decimais.");
    // The limit is printed in the "standard" form without its two decimals.
    EXPECT_EQ(motivoDaRecusa(RecusaNumero::GrandeDemais, 2), "O maior número aceito é 922.337.203.685.477.");
    EXPECT_EQ(motivoDaRecusa(RecusaNumero::NaoENumero, 2),
              "Digite um número com vírgula decimal, por exemplo 12,5.");
}

} // namespace
