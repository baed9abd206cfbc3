#include "Ajustes.h"
#include "Cenario.h"
#include "mod_Cust_Modulo.h"

#include <ostream>

namespace {

class CifraSenhaTeste : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        escreverAjustes("[cifra]\ndeslocamento1=1\ndeslocamento2=2\n");
    }
};

struct CasoCifra {
    const char* nome;
    QString claro;
    QString cifrado;
};

// Test names and failure messages show the case by its name.
void PrintTo(const CasoCifra& c, std::ostream* saida) {
    *saida << c.nome;
}

class CifraConhecidaTeste : public CifraSenhaTeste, public ::testing::WithParamInterface<CasoCifra> {};

TEST_P(CifraConhecidaTeste, CifraComOsDeslocamentosDosAjustes) {
    EXPECT_EQ(fCodificarSenha(GetParam().claro, true), GetParam().cifrado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CifraConhecidaTeste,
    ::testing::Values(CasoCifra{"vazio", "", ""}, CasoCifra{"umCaractereSoUsaODeslocamentoImpar", "a", "B"},
                      CasoCifra{"paresEImpares", "abcd", "BDDF"},
                      CasoCifra{"maiusculasIguais", "ABCD", "BDDF"},
                      CasoCifra{"acentoDentroDaPagina", u"ção"_qs, u"ÈÅP"_qs},
                      CasoCifra{"aspaEPorcentoSaoCaracteresComoOsOutros", "'%", "(\'"},
                      CasoCifra{"euroVaiAoCodigoIndefinido", u"€"_qs, QString(QChar(0x81))}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(CifraSenhaTeste, DecifrarDevolveAFormaMaiuscula) {
    for (const QString& texto : {u"senha"_qs, u"Pão de Açúcar 12!"_qs, u"€uro ‰"_qs, u"ÿ"_qs, QString()}) {
        const QString cifrado = fCodificarSenha(texto, true);
        ASSERT_TRUE(fCifraValida(cifrado)) << texto.toStdString();
        EXPECT_EQ(cifrado.size(), texto.size());
        EXPECT_EQ(fCodificarSenha(cifrado, false), texto.toUpper()) << texto.toStdString();
    }
}

TEST_F(CifraSenhaTeste, DecifrarNaoMudaAsMinusculas) {
    EXPECT_EQ(fCodificarSenha("bdd", false), "abc");
}

TEST_F(CifraSenhaTeste, MaiusculaSemLugarNaPaginaFicaComoEsta) {
    // µ's capital is a Greek letter and ß has none: both stay, and the length holds.
    EXPECT_EQ(fCodificarSenha(u"µß"_qs, true), u"¶á"_qs);
}

TEST_F(CifraSenhaTeste, CodigoForaDaPaginaNaoDaVoltaParaOutroCaractere) {
    escreverAjustes("[cifra]\ndeslocamento1=100\ndeslocamento2=100\n");
    // Ã (195) + 100 would be 295: wrapping round would give 39, the quote.
    const QString cifrado = fCodificarSenha(u"aÃ"_qs, true);
    EXPECT_EQ(cifrado, u"\u00A5"_qs + QChar(kForaDaCifra));
    EXPECT_FALSE(fCifraValida(cifrado));
    EXPECT_FALSE(cifrado.contains(u'\''));
    // Deciphering below 0 is refused the same way.
    EXPECT_FALSE(fCifraValida(fCodificarSenha(" ", false)));
}

TEST_F(CifraSenhaTeste, CaractereQueAPaginaNaoTemNaoTemCifra) {
    for (const QString& texto : {u"ł"_qs, u"中"_qs, u"😀"_qs}) {
        const QString cifrado = fCodificarSenha(u"a"_qs + texto, true);
        EXPECT_FALSE(fCifraValida(cifrado)) << texto.toStdString();
        EXPECT_EQ(cifrado.size(), texto.size() + 1);
    }
}

TEST_F(CifraSenhaTeste, DeslocamentoInvalidoNosAjustesUsaOPadrao) {
    escreverAjustes("[cifra]\ndeslocamento1=0\ndeslocamento2=abc\n");
    EXPECT_EQ(Ajustes::atual().deslocamentoCifraImpar(), 7);
    EXPECT_EQ(Ajustes::atual().deslocamentoCifraPar(), 4);
    escreverAjustes("");
    EXPECT_EQ(fCodificarSenha("admin", true), "HHTMU");
}

// The fixture wrote shifts 1/2; a rewrite of the same size right after must be the one in force.
TEST_F(CifraSenhaTeste, AjustesReescritosComOMesmoTamanhoLogoEmSeguidaValem) {
    for (int vez = 0; vez < 20; ++vez) {
        const int impar = vez % 2 == 0 ? 8 : 1;
        const int par = vez % 2 == 0 ? 8 : 2;
        escreverAjustes(QStringLiteral("[cifra]\ndeslocamento1=%1\ndeslocamento2=%2\n").arg(impar).arg(par));
        ASSERT_EQ(Ajustes::atual().deslocamentoCifraImpar(), impar) << "rewrite " << vez;
        ASSERT_EQ(Ajustes::atual().deslocamentoCifraPar(), par) << "rewrite " << vez;
    }
}

// The edges of the code page: a shifted code of 255 or 0 is a character like any other; one
// beyond them has no cipher.
struct CasoBorda {
    const char* nome;
    int impar, par;
    QString texto;
    bool codificar;
    QString esperado; // kForaDaCifra where the code leaves the page
};

void PrintTo(const CasoBorda& c, std::ostream* saida) {
    *saida << c.nome;
}

class BordaDaPaginaTeste : public CifraSenhaTeste, public ::testing::WithParamInterface<CasoBorda> {};

TEST_P(BordaDaPaginaTeste, CodigoNoLimiteFicaCodigoAlemNaoTemCifra) {
    const CasoBorda& c = GetParam();
    escreverAjustes(QStringLiteral("[cifra]\ndeslocamento1=%1\ndeslocamento2=%2\n").arg(c.impar).arg(c.par));
    const QString resultado = fCodificarSenha(c.texto, c.codificar);
    EXPECT_EQ(resultado, c.esperado);
    EXPECT_EQ(fCifraValida(resultado), !c.esperado.contains(QChar(kForaDaCifra)));
}

const QString kFora{QChar(kForaDaCifra)};

INSTANTIATE_TEST_SUITE_P(Casos, BordaDaPaginaTeste,
                         ::testing::Values(
                             // ÷ (247) has no capital: 247 + 8 is 255, ÿ.
                             CasoBorda{"impar255", 8, 8, u"÷"_qs, true, u"ÿ"_qs},
                             CasoBorda{"par255", 1, 8, u"a÷"_qs, true, u"Bÿ"_qs},
                             CasoBorda{"doisNoLimite", 8, 8, u"÷÷"_qs, true, u"ÿÿ"_qs},
                             CasoBorda{"umAlemDoLimite", 9, 9, u"÷"_qs, true, kFora},
                             CasoBorda{"decifrarAte255", 8, 8, u"ÿ"_qs, false, u"÷"_qs},
                             // Deciphering down to code 0 keeps the character; below it there is none.
                             CasoBorda{"decifrarAteZero", 8, 8, QString(QChar(8)), false, QString(QChar(0))},
                             CasoBorda{"decifrarAbaixoDeZero", 9, 9, QString(QChar(8)), false, kFora}),
                         [](const auto& info) { return std::string(info.param.nome); });

} // namespace
