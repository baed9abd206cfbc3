/*
 * Checks the master login's day code, the master password check, the weekday mask of promotions
 * and the conversion of text to UTF-8 bytes. Each test pins the clock through the test environment
 * and writes its own settings where it needs them. The fixture clears the logged-in user both
 * before and after each test, so no test inherits a login.
 */
#include "Cenario.h"
#include "mod_Cust_Modulo.h"

#include <ostream>

namespace {

class AjudantesTeste : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        reiniciarUsuarioLogado();
    }
    void TearDown() override {
        reiniciarUsuarioLogado();
        Cenario::TearDown();
    }

    void hoje(int ano, int mes, int dia) {
        ambienteTeste.definirAgora(QDateTime(QDate(ano, mes, dia), QTime(10, 30)));
    }
};

TEST_F(AjudantesTeste, SemSegredoNaoHaCodigoDoDia) {
    hoje(2024, 5, 17);
    EXPECT_EQ(fCodigoMestreDoDia(), QString());
    // With no secret in the settings, neither an empty entry nor a six-digit one opens the master
    // login.
    EXPECT_FALSE(fCodigoDoDia(-1, QString()));
    EXPECT_FALSE(fCodigoDoDia(-1, "000000"));
}

TEST_F(AjudantesTeste, CodigoDoDiaVemDoSegredoEDaData) {
    escreverAjustes("[mestre]\nsegredo_do_dia=segredo-de-teste\n");
    hoje(2024, 5, 17);
    // The value support gets from the README's openssl command for that day and secret.
    EXPECT_EQ(fCodigoMestreDoDia(), "430905");
    EXPECT_TRUE(fCodigoDoDia(-1, "430905"));
    EXPECT_FALSE(fCodigoDoDia(1, "430905")) << "only the master login";
    // The entry is compared exactly as given, so a leading space is not trimmed away.
    EXPECT_FALSE(fCodigoDoDia(-1, " 430905"));

    // The code depends on the date alone. The last second of the day still gives it, while the
    // next day gives another and the old code stops opening the login.
    ambienteTeste.definirAgora(QDateTime(QDate(2024, 5, 17), QTime(23, 59, 59)));
    EXPECT_EQ(fCodigoMestreDoDia(), "430905") << "the same all day";
    hoje(2024, 5, 18);
    EXPECT_NE(fCodigoMestreDoDia(), "430905");
    EXPECT_FALSE(fCodigoDoDia(-1, "430905"));

    escreverAjustes("[mestre]\nsegredo_do_dia=outro\n");
    hoje(2024, 5, 17);
    EXPECT_NE(fCodigoMestreDoDia(), "430905");
}

TEST_F(AjudantesTeste, CodigoDoDiaAbreOLoginMestreSemBancoDeDados) {
    escreverAjustes("[mestre]\nsegredo_do_dia=segredo-de-teste\n");
    hoje(2024, 5, 17);
    QString texto = "430905";
    // The master check accepts the day code and leaves its argument unchanged. The login check for
    // employee -1 then returns the master record, with manager and seller rights and no auxiliary
    // password.
    EXPECT_TRUE(fSenhaMestreConfere(texto));
    EXPECT_EQ(texto, "430905") << "the day's code is not enciphered";
    const ResultadoLogin r = fVerificarSenha(-1, "430905");
    EXPECT_TRUE(r.Encontrado);
    EXPECT_EQ(r.Codigo, -1);
    EXPECT_EQ(r.Nome, "MESTRE");
    EXPECT_TRUE(r.Gerente);
    EXPECT_TRUE(r.Vendedor);
    EXPECT_FALSE(r.SenhaAuxiliar);
    EXPECT_FALSE(r.ComHifen);
}

TEST_F(AjudantesTeste, SenhaMestreEmBrancoNaoLeAConfiguracao) {
    QString texto = "   ";
    // A blank entry is refused before any setting is read, so no message is recorded.
    EXPECT_FALSE(fSenhaMestreConfere(texto));
    EXPECT_EQ(texto, "   ");
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << "no configuration was read";
}

// One weekday case: the mask given (possibly null), the day the clock is set to, whether the
// promotion is valid that day, and the completed mask the function writes back into its argument.
struct CasoDiaSemana {
    const char* nome;
    QVariant mascara;
    QDate dia;
    bool valido;
    QString completada;
};

// Test names and failure messages show the case by its name.
void PrintTo(const CasoDiaSemana& c, std::ostream* saida) {
    *saida << c.nome;
}

class DiaSemanaTeste : public AjudantesTeste, public ::testing::WithParamInterface<CasoDiaSemana> {};

TEST_P(DiaSemanaTeste, DecideEDevolveAMascaraCompleta) {
    const CasoDiaSemana& c = GetParam();
    ambienteTeste.definirAgora(QDateTime(c.dia, QTime(12, 0)));
    QVariant mascara = c.mascara;
    EXPECT_EQ(fDiaSemanaPromoValido(mascara), c.valido);
    EXPECT_EQ(mascara.toString(), c.completada);
}

const QDate kDomingo(2024, 5, 19);
const QDate kSegunda(2024, 5, 20);
const QDate kSabado(2024, 5, 25);

// The first character stands for Sunday and the seventh for Saturday, so 0111111 fails on the 19th
// and 1111110 fails on the 25th. A null mask becomes 1111111. The mask 101 is padded with ones to
// 1011111, so it fails on Monday (second character 0) and passes on Saturday. The mask 111111101
// keeps only its first seven characters.
INSTANTIATE_TEST_SUITE_P(
    Casos, DiaSemanaTeste,
    ::testing::Values(CasoDiaSemana{"nulaValeNoDomingo", QVariant(), kDomingo, true, "1111111"},
                      CasoDiaSemana{"nulaValeNoSabado", QVariant(), kSabado, true, "1111111"},
                      CasoDiaSemana{"semDomingoFalhaNoDomingo", "0111111", kDomingo, false, "0111111"},
                      CasoDiaSemana{"semDomingoValeNaSegunda", "0111111", kSegunda, true, "0111111"},
                      CasoDiaSemana{"semSabado", "1111110", kSabado, false, "1111110"},
                      CasoDiaSemana{"tresCaracteresGanhamQuatroUns", "101", kSegunda, false, "1011111"},
                      CasoDiaSemana{"diaQueFaltaEPermitido", "101", kSabado, true, "1011111"},
                      CasoDiaSemana{"maisDeSeteSoContamSete", "111111101", kSabado, true, "1111111"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(AjudantesTeste, TextoUTF8TrocaAsVinteESeisLetras) {
    // Line breaks are dropped and the 26 accented letters come out as multi-byte UTF-8. A true
    // second argument puts three bytes in front, even of an empty text.
    EXPECT_EQ(fTextoUTF8(u"ação\r\nÚnico"_qs, false), QByteArray("a\xC3\xA7\xC3\xA3o\xC3\x9Anico"));
    EXPECT_EQ(fTextoUTF8(u"áéíóúÁÉÍÓÚãõÃÕçÇâêôÂÊÔàÀüÜ"_qs, false), u"áéíóúÁÉÍÓÚãõÃÕçÇâêôÂÊÔàÀüÜ"_qs.toUtf8());
    // Letters outside the 26 keep their 8-bit code.
    EXPECT_EQ(fTextoUTF8(u"ñ€è"_qs, false), QByteArray("\xF1\x80\xE8"));
    EXPECT_EQ(fTextoUTF8(u"é"_qs, true), QByteArray("\xEF\xBB\xBF\xC3\xA9"));
    EXPECT_EQ(fTextoUTF8(QString(), true), QByteArray("\xEF\xBB\xBF"));
}

} // namespace
