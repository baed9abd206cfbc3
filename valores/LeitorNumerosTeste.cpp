/*
 * Table-driven tests of lerNumero in each of the three forms, including texts that must be
 * refused. A separate test checks that numeroDeTexto reads Brazilian text and throws ErroExecucao
 * with TiposIncompativeis for text that is no finite number.
 */
#include "ErroExecucao.h"
#include "LeitorNumeros.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

struct CasoLeitura {
    const char* nome;
    const char* texto;
    FormaNumero forma;
    std::optional<double> esperado;
};

// gtest finds this printer by argument-dependent lookup, so a failing case shows its name and not
// its raw bytes.
void PrintTo(const CasoLeitura& c, std::ostream* saida) {
    *saida << c.nome;
}

class LeitorNumeros : public ::testing::TestWithParam<CasoLeitura> {};

TEST_P(LeitorNumeros, LeOuRecusa) {
    const CasoLeitura& c = GetParam();
    // The quoted text is appended so that a failure shows what was read, blanks included.
    EXPECT_EQ(lerNumero(QString::fromUtf8(c.texto), c.forma), c.esperado) << '"' << c.texto << '"';
}

constexpr auto Br = FormaNumero::Brasileira;
constexpr auto BrPonto = FormaNumero::BrasileiraOuPonto;
constexpr auto Dig = FormaNumero::Digitada;

// Under Br a full stop is not a decimal point, so "12.5" is refused, while BrPonto reads it
// through the C fallback. Digitada refuses a second separator and an exponent. The generator uses
// nome as the test name, so each nome must be unique and made only of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Formas, LeitorNumeros,
    ::testing::Values(CasoLeitura{"BrasileiraVirgula", "12,5", Br, 12.5},
                      CasoLeitura{"BrasileiraMilhares", "1.234,5", Br, 1234.5},
                      CasoLeitura{"BrasileiraEspacos", " -3 ", Br, -3.0},
                      CasoLeitura{"BrasileiraSemPonto", "12.5", Br, std::nullopt},
                      CasoLeitura{"BrasileiraVazia", "", Br, std::nullopt},
                      CasoLeitura{"BrasileiraTexto", "dez", Br, std::nullopt},
                      CasoLeitura{"PontoVirgula", "12,5", BrPonto, 12.5},
                      CasoLeitura{"PontoPonto", "12.5", BrPonto, 12.5},
                      CasoLeitura{"PontoMilhares", "1.234,56", BrPonto, 1234.56},
                      CasoLeitura{"PontoVazia", "  ", BrPonto, std::nullopt},
                      CasoLeitura{"DigitadaPonto", "12.5", Dig, 12.5},
                      CasoLeitura{"DigitadaMilhares", "1.234,5", Dig, std::nullopt},
                      CasoLeitura{"DigitadaExpoente", "1e5", Dig, std::nullopt},
                      // Texts the locale reads as infinite or not-a-number are no numbers.
                      CasoLeitura{"InfinitoBrasileira", "inf", Br, std::nullopt},
                      CasoLeitura{"InfinitoPonto", "-inf", BrPonto, std::nullopt},
                      CasoLeitura{"NaoNumeroPonto", "nan", BrPonto, std::nullopt},
                      CasoLeitura{"NaoNumeroDigitada", "nan", Dig, std::nullopt}),
    [](const ::testing::TestParamInfo<CasoLeitura>& i) { return std::string(i.param.nome); });

TEST(LeitorNumerosConversao, TextoQueNaoENumeroETiposIncompativeis) {
    EXPECT_DOUBLE_EQ(numeroDeTexto(QStringLiteral("1.234,5")), 1234.5);
    // Empty text is among the bad inputs, so it too must throw rather than read as zero.
    for (const char* ruim : {"abc", "nan", "inf", ""}) {
        try {
            numeroDeTexto(QString::fromUtf8(ruim));
            // Reached only when no exception was thrown, which means the bad text was accepted.
            ADD_FAILURE() << ruim << " was read as a number";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero, NumeroExecucao::TiposIncompativeis) << ruim;
        }
    }
}

} // namespace
