#include "ErroExecucao.h"
#include "LeitorNumeros.h"
#include "Moeda.h"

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

void PrintTo(const CasoLeitura& c, std::ostream* saida) {
    *saida << c.nome;
}

class LeitorNumeros : public ::testing::TestWithParam<CasoLeitura> {};

TEST_P(LeitorNumeros, LeOuRecusa) {
    const CasoLeitura& c = GetParam();
    EXPECT_EQ(lerNumero(QString::fromUtf8(c.texto), c.forma), c.esperado) << '"' << c.texto << '"';
}

constexpr auto Br = FormaNumero::Brasileira;
constexpr auto BrPonto = FormaNumero::BrasileiraOuPonto;
constexpr auto Dig = FormaNumero::Digitada;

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
    for (const char* ruim : {"abc", "nan", "inf", ""}) {
        try {
            numeroDeTexto(QString::fromUtf8(ruim));
            ADD_FAILURE() << ruim << " was read as a number";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero, NumeroExecucao::TiposIncompativeis) << ruim;
        }
    }
}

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
    const LeituraNumero lido = lerNumeroDaCaixa(QStringView(c.texto).toString(), c.casas);
    EXPECT_EQ(lido.recusa, c.recusa);
    EXPECT_EQ(lido.valor, c.valor);
}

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
    EXPECT_EQ(lerNumeroDaCaixa("1" + kQuatrocentosZeros, 2).recusa, RecusaNumero::GrandeDemais);
    EXPECT_EQ(lerNumeroDaCaixa("0," + kQuatrocentosZeros + "1", 3).recusa, RecusaNumero::CasasDemais);
    EXPECT_EQ(lerNumeroDaCaixa("0," + kQuatrocentosZeros + "1", -1).valor, std::nullopt);
}

TEST(LeituraDaCaixaLonga, MotivoDaRecusaDizOQueFazer) {
    EXPECT_EQ(motivoDaRecusa(RecusaNumero::CasasDemais, 3), "Use no máximo 3 casas decimais.");
    EXPECT_EQ(motivoDaRecusa(RecusaNumero::GrandeDemais, 2), "O maior número aceito é 922.337.203.685.477.");
    EXPECT_EQ(motivoDaRecusa(RecusaNumero::NaoENumero, 2),
              "Digite um número com vírgula decimal, por exemplo 12,5.");
}

TEST(LeituraDaCaixaLonga, DigitadaRecusaCaractereInvisivel) {
    EXPECT_FALSE(lerNumeroDigitado(u"\uFEFF12,5"_qs)) << "a byte-order mark is never skipped";
    EXPECT_EQ(lerNumeroDigitado(" 12.5 "), 12.5);
}

} // namespace
