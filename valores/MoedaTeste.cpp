/*
 * Checks that arredondar rounds halves away from zero on the decimal value a double stands for,
 * not on its binary expansion. It also checks that Moeda::deDouble stores a count of
 * ten-thousandths and that textoSql writes it without trailing zeros.
 */
#include "Moeda.h"

#include <gtest/gtest.h>

namespace {

TEST(Arredondar, MeiosParaLongeDoZeroNoValorDecimal) {
    struct Caso {
        double valor;
        int casas;
        double esperado;
    };
    // 2.675 and 1.005 sit just below the half in binary and must still round up. 9.995 carries
    // into a new integer digit, giving 10.0.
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
    // 0.00005 is a half at the fifth decimal, so it rounds up to one ten-thousandth.
    EXPECT_EQ(Moeda::deDouble(0.00005).bruto(), 1);
    EXPECT_EQ(Moeda::deDouble(7.38).textoSql(), "7.38");
    EXPECT_EQ(Moeda::deDouble(-3).textoSql(), "-3");
    EXPECT_EQ(Moeda::deDouble(0.1f).textoSql(), "0.1") << "a single's noise goes at four decimals";
    EXPECT_EQ(Moeda::deDouble(-0.0501).textoSql(), "-0.0501");
}

} // namespace
