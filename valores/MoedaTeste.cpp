#include "ErroExecucao.h"
#include "Moeda.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(Arredondar, MeiosParaLongeDoZeroNoValorDecimal) {
    struct Caso {
        double valor;
        int casas;
        double esperado;
    };
    const Caso casos[] = {
        {2.675, 2, 2.68},   {1.005, 2, 1.01},   {-2.675, 2, -2.68},         {7.375, 2, 7.38},
        {0.0049, 2, 0.0},   {0.005, 2, 0.01},   {9.995, 2, 10.0},           {12.0, 2, 12.0},
        {0.1234, 3, 0.123}, {0.0005, 3, 0.001}, {1234.56789, 4, 1234.5679}, {99.99999, 4, 100.0},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(arredondar(c.valor, c.casas), c.esperado) << c.valor << " @" << c.casas;
}

TEST(Moeda, QuatroCasasETextoSql) {
    EXPECT_EQ(Moeda::deDouble(22.0).bruto(), 220000);
    EXPECT_EQ(Moeda::deDouble(0.00005).bruto(), 1);
    EXPECT_EQ(Moeda::deDouble(7.38).textoSql(), "7.38");
    EXPECT_EQ(Moeda::deDouble(-3).textoSql(), "-3");
    EXPECT_EQ(Moeda::deDouble(0.1f).textoSql(), "0.1") << "a single's noise goes at four decimals";
    EXPECT_EQ(Moeda::deDouble(-0.0501).textoSql(), "-0.0501");
}

// 1000,05 / 6 is 166,675 in decimals and 166.67499999999998 as a double; 2,05 x 30 % is 0,615 and
// 0.6149999999999999. Both are halves of a cent: away from zero, on the value at 15 digits.
TEST(Arredondar, MeioCentavoDaContaArredondaParaCimaNosQuinzeDigitos) {
    EXPECT_DOUBLE_EQ(arredondar(1000.05 / 6, 2), 166.68);
    EXPECT_DOUBLE_EQ(arredondar(2.05 * 30 / 100, 2), 0.62);
    EXPECT_DOUBLE_EQ(arredondar(-(1000.05 / 6), 2), -166.68);
    EXPECT_DOUBLE_EQ(arredondar(0.1 + 0.2, 2), 0.3) << "the double's noise goes";
    EXPECT_DOUBLE_EQ(arredondar(0.1 + 0.2, 17), 0.3) << "15 digits: nothing beyond them";
    EXPECT_DOUBLE_EQ(arredondar(1e20, 2), 1e20);
    EXPECT_DOUBLE_EQ(arredondar(1.5e-7, 4), 0.0);
    EXPECT_DOUBLE_EQ(arredondar(0.00015, 4), 0.0002);
    EXPECT_EQ(decimaisArredondados(1000.05 / 6, 2), "166.68");
    EXPECT_EQ(decimaisArredondados(123456789.125, 2), "123456789.13");
    EXPECT_EQ(decimaisArredondados(0, 2), "0");
    EXPECT_EQ(Moeda::deDouble(166.67499999999998).textoSql(), "166.675");
}

// A conversion to currency that does not fit used to wrap (1e15 became -922337203685478).
TEST(Moeda, ForaDoLimiteEstouraEmVezDeDarAVolta) {
    const double foraDoLimite[] = {1e15,
                                   -1e15,
                                   922337203685478.0,
                                   1e300,
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
    for (const double v : foraDoLimite) {
        EXPECT_FALSE(Moeda::converter(v)) << v;
        try {
            Moeda::deDouble(v);
            ADD_FAILURE() << v << " was converted";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero, NumeroExecucao::Estouro) << v;
            EXPECT_EQ(e.descricao, "Estouro");
        }
    }
    EXPECT_EQ(Moeda::deDouble(Moeda::kMaiorInteiro).textoSql(), "922337203685477");
    EXPECT_EQ(Moeda::deDouble(-Moeda::kMaiorInteiro).textoSql(), "-922337203685477");
    EXPECT_EQ(Moeda::deDouble(9223372036854.71).bruto(), 92233720368547100LL)
        << "exact, not through a product";
    EXPECT_FALSE(Moeda::converter(922337203685477.58)) << "at 15 digits it is 922337203685478";
}

} // namespace
