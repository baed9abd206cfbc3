/*
 * Tests the theme functions against the employee table and the skins folder. It covers the
 * employee's theme lookup with and without the default and the fall-back when the Branco 2013 skin
 * is missing. It also checks the process reset, codes outside the catalogue, how the form theme
 * paints windows, panels, labels, input boxes and grids, and the main-window step. The
 * parameterized suite loads every catalogue skin and checks its window colour against a rough test
 * for its family.
 */
#include "CatalogoTemas.h"
#include "CenarioJanelas.h"
#include "CoresControle.h"
#include "EstadoProcesso.h"
#include "Pele.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyle>
#include <QTableWidget>

namespace {

class TemasTeste : public CenarioJanelas {
protected:
    void SetUp() override {
        CenarioJanelas::SetUp();
        criarTabelas({"TABELA_FUN"});
        inserir("TABELA_FUN", {{"CODIGO", 1}, {"NOME", "ANA"}, {"ADMINISTRATIVO", true}});
        // Employee 2 has stored theme 2897; employee 1 has none, so the default rule decides.
        inserir("TABELA_FUN", {{"CODIGO", 2}, {"NOME", "BETO"}, {"GERENTE", true}, {"TemaTarvo", 2897}});
        abrirCamada();
    }
};

TEST_F(TemasTeste, FuncionarioSemTemaTemOPadraoSoQuandoPedido) {
    EXPECT_EQ(fTemaFuncionario("1", true), 2899);
    EXPECT_EQ(fTemaFuncionario("1", false), 0);
    EXPECT_EQ(fTemaFuncionario("2", false), 2897);
    EXPECT_EQ(fTemaFuncionario("", true), 2899);
    // A code carrying extra SQL text finds no employee, so it yields 0 rather than employee 2's
    // theme.
    EXPECT_EQ(fTemaFuncionario("2 OR 1=1", false), 0) << "the code never changes the statement";
}

// The theme is passed by reference: 0 becomes 2899 while Office2013.qss exists, otherwise 2902
// with no style sheet.
TEST_F(TemasTeste, TemaZeroEscolheBranco2013QuandoSuaPeleExiste) {
    qint32 tema = 0;
    pAplicarTemaBarras(tema, nullptr);
    EXPECT_EQ(tema, 2899);
    EXPECT_FALSE(qApp->styleSheet().isEmpty());

    usarSkins(skinsSem({"Office2013.qss"}));
    tema = 0;
    pAplicarTemaBarras(tema, nullptr);
    EXPECT_EQ(tema, 2902);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

TEST_F(TemasTeste, PeleFaltandoCaiEmAzul2003SemPeleEstilo1) {
    usarSkins(skinsSem({"Office2013.qss"}));
    QMainWindow principal;
    UsuarioLogado().Tema = 2899;
    // Passing the user's own field means the fall-back code is written back to the user.
    pAplicarTemaBarras(UsuarioLogado().Tema, &principal);
    EXPECT_EQ(UsuarioLogado().Tema, 2902);
    EXPECT_EQ(fEstiloBarras(principal), 1);
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    // The odd-row grid colour expected for the 2902 fall-back.
    EXPECT_EQ(fCorGradeImpar(), QColor(0xDC, 0xEA, 0xFC));
}

TEST_F(TemasTeste, ReinicioDoProcessoTiraAPeleEACorDaGrade) {
    qint32 tema = 2897;
    pAplicarTemaBarras(tema, nullptr);
    ASSERT_FALSE(qApp->styleSheet().isEmpty());
    // Ensures the grid colour really changed, so the check after the reset is meaningful.
    ASSERT_NE(fCorGradeImpar(), fTemaCatalogo(0).corGradeImpar);
    reiniciarEstadoProcesso();
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(QApplication::palette().color(QPalette::Window),
              QApplication::style()->standardPalette().color(QPalette::Window));
    EXPECT_EQ(fCorGradeImpar(), fTemaCatalogo(0).corGradeImpar);
}

// Neither 2894 nor 2898 is in the parameter list below; both keep their code, get bar style 2 and
// no style sheet.
TEST_F(TemasTeste, CodigoForaDoCatalogoTemEstilo2SemPele) {
    QMainWindow principal;
    for (qint32 codigo : {2894, 2898}) {
        qint32 tema = codigo;
        pAplicarTemaBarras(tema, &principal);
        EXPECT_EQ(tema, codigo);
        EXPECT_EQ(fEstiloBarras(principal), 2);
        EXPECT_TRUE(qApp->styleSheet().isEmpty());
    }
}

TEST_F(TemasTeste, Branco2013PintaJanelaEControlesDeBrancoOsOutrosDeFaceDeBotao) {
    QWidget janela;
    auto* painel = new QWidget(&janela);
    auto* rotulo = new QLabel(QStringLiteral("Nome"), &janela);
    auto* caixa = new QLineEdit(&janela);
    UsuarioLogado().Tema = 2899;
    pAplicarTemaBarras(UsuarioLogado().Tema, nullptr);
    // Arguments after the window follow the order vNaoTrocarFundoForm, vNaoAlterarGrids,
    // vSemJanela, vNaoMudarFontSize, all false here.
    pAplicarTemaFormulario(&janela, false, false, false, false);
    EXPECT_EQ(fCorFundo(&janela), QColor(Qt::white));
    EXPECT_EQ(fCorFundo(painel), QColor(Qt::white));
    EXPECT_FALSE(rotulo->autoFillBackground()) << "labels are transparent";
    EXPECT_FALSE(fTemFaceBotao(caixa)) << "input boxes keep the skin's own background";

    UsuarioLogado().Tema = 2891;
    pAplicarTemaBarras(UsuarioLogado().Tema, nullptr);
    pAplicarTemaFormulario(&janela, false, false, false, false);
    EXPECT_TRUE(fTemFaceBotao(&janela));
    EXPECT_EQ(fCorFundo(painel), fCorFaceBotao());
    EXPECT_EQ(fCorFundo(caixa), QColor(Qt::white));
}

TEST_F(TemasTeste, JanelaFavoritosGuardaSeuFundo) {
    QWidget favoritos;
    favoritos.setObjectName("frm_Favoritos");
    // The colour set beforehand is expected to survive the form theme because of the window's
    // name.
    pDefinirCorFundo(&favoritos, QColor(10, 20, 30));
    UsuarioLogado().Tema = 2899;
    pAplicarTemaFormulario(&favoritos, false, false, false, false);
    EXPECT_EQ(fCorFundo(&favoritos), QColor(10, 20, 30));
}

TEST_F(TemasTeste, GradesTomamACorDasLinhasImparesSalvoQuandoPedido) {
    QWidget janela;
    auto* grade = new QTableWidget(4, 2, &janela);
    qint32 tema = 2897;
    pAplicarTemaBarras(tema, nullptr);
    UsuarioLogado().Tema = tema;
    // vNaoAlterarGrids true leaves the grid without alternating rows; the next call with false
    // turns them on.
    pAplicarTemaFormulario(&janela, false, true, false, false);
    EXPECT_FALSE(grade->alternatingRowColors());
    pAplicarTemaFormulario(&janela, false, false, false, false);
    EXPECT_TRUE(grade->alternatingRowColors());
    EXPECT_EQ(grade->palette().color(QPalette::AlternateBase), QColor(0xE5, 0xE5, 0xE5));
}

TEST_F(TemasTeste, EtapaDaJanelaPrincipalAplicaOTemaDoFuncionario) {
    QMainWindow principal;
    principal.setMenuBar(new QMenuBar);
    auto* logo = new QLabel(&principal);
    logo->setObjectName("Picture2");
    principal.setCentralWidget(logo);
    principal.show();
    UsuarioLogado().Codigo = 2;
    UsuarioLogado().Tema = 2899; // what the login left for the employee chosen
    pAplicarTema(principal);
    EXPECT_EQ(UsuarioLogado().Tema, 2897);
    // The main-window step is expected to hide the menu bar.
    EXPECT_FALSE(principal.menuBar()->isVisible());
    // Under 2897 the logo label named Picture2 is expected to carry the button face; under 2899 it
    // becomes white.
    EXPECT_TRUE(fTemFaceBotao(logo));
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 80) << "Preto 2010 is dark";

    UsuarioLogado().Codigo = 1;
    UsuarioLogado().Tema = 0;
    pAplicarTema(principal);
    EXPECT_EQ(UsuarioLogado().Tema, 2899);
    EXPECT_EQ(fCorFundo(logo), QColor(Qt::white));
}

// Every skin of the catalogue is there and looks like its family.
struct Familia {
    // The catalogue code to look up and apply.
    qint32 codigo;
    // The name the catalogue row must carry.
    const char* nome;
    // A rough test of the skin's window colour for its family.
    bool (*parece)(const QColor&);
};

// Lets gtest print the family name instead of raw bytes in failure messages.
void PrintTo(const Familia& f, std::ostream* saida) {
    *saida << f.nome;
}

class PelesTeste : public TemasTeste, public ::testing::WithParamInterface<Familia> {};

TEST_P(PelesTeste, PeleExisteEPareceComSuaFamilia) {
    const TemaCatalogo linha = fTemaCatalogo(GetParam().codigo);
    EXPECT_EQ(linha.nome, QString::fromUtf8(GetParam().nome));
    const std::optional<Pele> pele = fCarregarPele(linha.biblioteca, linha.configuracao);
    ASSERT_TRUE(pele);
    // No at-sign left means every placeholder found a colour in [Cores].
    EXPECT_FALSE(pele->folhaEstilo.contains(u'@')) << "every colour name has its colour";
    const QColor janela = pele->paleta.color(QPalette::Window);
    EXPECT_TRUE(GetParam().parece(janela)) << janela.name().toStdString();
    qint32 tema = GetParam().codigo;
    pAplicarTemaBarras(tema, nullptr);
    EXPECT_EQ(tema, GetParam().codigo);
    // Applying the theme installs the skin's palette application-wide.
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), janela);
}

// E.g. (0xDC,0xEA,0xFC): blue 252 > 220+25 and lightness (252+220)/2 = 236 > 150, so it passes.
bool azul(const QColor& c) {
    return c.blue() > c.red() + 25 && c.lightness() > 150;
}
// Red and blue within 15 of each other, and light.
bool prata(const QColor& c) {
    return qAbs(c.red() - c.blue()) < 15 && c.lightness() > 180;
}
bool preto(const QColor& c) {
    return c.lightness() < 100;
}
// Green and blue both well above red and close to each other.
bool aqua(const QColor& c) {
    return c.green() > c.red() + 20 && c.blue() > c.red() + 20 && qAbs(c.green() - c.blue()) < 15;
}
bool branco(const QColor& c) {
    return c == QColor(Qt::white);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogo, PelesTeste,
    ::testing::Values(Familia{2890, "Azul 2007", azul}, Familia{2891, "Prata 2007", prata},
                      Familia{2892, "Preto 2007", preto}, Familia{2893, "Aqua 2007", aqua},
                      Familia{2895, "Azul 2010", azul}, Familia{2896, "Prata 2010", prata},
                      Familia{2897, "Preto 2010", preto}, Familia{2899, "Branco 2013", branco}),
    [](const auto& info) { return QString::number(info.param.codigo).toStdString(); });

} // namespace
