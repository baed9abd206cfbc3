/*
 * Checks that a routine registered twice runs once per reset, in reverse order of first
 * registration, and stays registered for later resets.
 */
#include "EstadoProcesso.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string g_ordem;

void reiniciarA() {
    g_ordem += 'A';
}
void reiniciarB() {
    g_ordem += 'B';
}

TEST(EstadoProcesso, ReiniciaCadaObjetoUmaVezDoUltimoRegistradoAoPrimeiro) {
    registrarReinicio(&reiniciarA);
    registrarReinicio(&reiniciarB);
    registrarReinicio(&reiniciarA);
    // Cleared before each reset so only that reset's calls are compared.
    g_ordem.clear();
    reiniciarEstadoProcesso();
    EXPECT_EQ(g_ordem, "BA");
    g_ordem.clear();
    reiniciarEstadoProcesso();
    EXPECT_EQ(g_ordem, "BA") << "registered routines stay for later resets";
}

} // namespace
