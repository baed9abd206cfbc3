// The failure classes of each dialect: what the layer retries, reports as busy or ends the program
// on, by the engine's number.

#include "Dialeto.h"
#include "MapaErros.h"

#include <gtest/gtest.h>

namespace {

struct CasoFalha {
    const char* nome;
    int tipo;
    long numero;
    bool bloqueado;
    bool duplicada;
    bool impasse;
    bool conexaoPerdida;
};

std::ostream& operator<<(std::ostream& os, const CasoFalha& c) {
    return os << c.nome;
}

class ClassesDeFalha : public ::testing::TestWithParam<CasoFalha> {};

TEST_P(ClassesDeFalha, NumeroCaiNaClasseDoDialeto) {
    const CasoFalha& c = GetParam();
    const Dialeto& d = Dialeto::doTipo(c.tipo);
    EXPECT_EQ(d.bancoBloqueado(c.numero), c.bloqueado);
    EXPECT_EQ(d.chaveDuplicada(c.numero), c.duplicada);
    EXPECT_EQ(d.vitimaDeadlock(c.numero), c.impasse);
    EXPECT_EQ(d.conexaoPerdida(c.numero), c.conexaoPerdida);
}

constexpr int A = Dialeto::Access;
constexpr int S = Dialeto::SqlServer;
using namespace NumeroErro;

INSTANTIATE_TEST_SUITE_P(
    Dialetos, ClassesDeFalha,
    ::testing::Values(
        // The file's whole-database lock is a busy database; the server has no such lock.
        CasoFalha{"ArquivoBancoBloqueado", A, BancoBloqueado, true, false, false, false},
        CasoFalha{"ServidorBancoBloqueado", S, BancoBloqueado, false, false, false, false},
        CasoFalha{"ArquivoRegistroBloqueado", A, RegistroBloqueado, true, false, false, false},
        CasoFalha{"ServidorTabelaBloqueada", S, TabelaBloqueada, true, false, false, false},
        CasoFalha{"ArquivoChaveDuplicada", A, ChaveDuplicada, false, true, false, false},
        // The server's own number for a duplicate key counts only there.
        CasoFalha{"ArquivoChaveDuplicadaDoServidor", A, ChaveDuplicadaServidor, false, false, false, false},
        CasoFalha{"ServidorChaveDuplicadaDoServidor", S, ChaveDuplicadaServidor, false, true, false, false},
        CasoFalha{"ArquivoImpasse", A, VitimaDeadlock, false, false, false, false},
        CasoFalha{"ServidorImpasse", S, VitimaDeadlock, false, false, true, false},
        // The file has no connection to lose.
        CasoFalha{"ArquivoFalhaConexao", A, FalhaConexaoOdbc, false, false, false, false},
        CasoFalha{"ServidorFalhaConexao", S, FalhaConexaoOdbc, false, false, false, true},
        CasoFalha{"ServidorConexaoReiniciada", S, ConexaoReiniciada, false, false, false, true}),
    [](const auto& info) { return std::string(info.param.nome); });

// A failed call to the server (3146) is classified by the server's own error behind it; the file's
// failures by their own number.
TEST(Dialeto, ErroDecisivoEOErroDoServidorAtrasDaChamadaFalha) {
    const ErroBanco chamada(FalhaChamadaOdbc, "ODBC--falha na chamada.",
                            {{VitimaDeadlock, "impasse"}, {FalhaChamadaOdbc, "ODBC--falha na chamada."}});
    const ErroBanco outro(ChaveDuplicada, "duplicada", {{ChaveDuplicadaServidor, "duplicada"}});
    const Dialeto& servidor = Dialeto::doTipo(Dialeto::SqlServer);
    const Dialeto& arquivo = Dialeto::doTipo(Dialeto::Access);
    ASSERT_NE(servidor.erroDecisivo(chamada), nullptr);
    EXPECT_EQ(servidor.erroDecisivo(chamada)->numero, VitimaDeadlock);
    EXPECT_EQ(servidor.erroDecisivo(outro), nullptr);
    EXPECT_EQ(arquivo.erroDecisivo(chamada), nullptr);
    EXPECT_EQ(servidor.tipo(), Dialeto::SqlServer);
    EXPECT_EQ(arquivo.tipo(), Dialeto::Access);
    EXPECT_TRUE(Dialeto::doTipo(7).noServidor());
}

} // namespace
