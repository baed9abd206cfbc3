/*
 * Tests the edit marking and window wiring of Objetos_Inicializar on a small window built in
 * SetUp. Typing and check-box clicks turn controls light yellow, and the Change indicator whitens
 * them again, while the button-face control is left alone. Labels are never bound, the frame named
 * Selecao is found, and resizing or clicking closes the business-unit combo lists. Each test calls
 * Inicializar itself with its own flags, so the fixture only builds and shows the widgets.
 */
#include "CenarioJanelas.h"
#include "Change.h"
#include "ComboCheckUN.h"
#include "CoresControle.h"
#include "Objetos_Controle.h"
#include "Objetos_Inicializar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

// A window with a text box, a read-only-looking one, a check box, a label, a selection frame, two
// business-unit combos and its Change indicator.
class ObjetosTeste : public CenarioJanelas {
protected:
    void SetUp() override {
        CenarioJanelas::SetUp();
        // The business-unit table feeds the two combos; the rows inserted below give them two
        // units to load.
        criarTabelas({"TABELA_UNIDADE_NEGOCIO", "TABELA_HABILITA"});
        BaseSuite::criarTabelaConfig(motor, 1);
        inserir("TABELA_UNIDADE_NEGOCIO", {{"CODIGO", 1}, {"DESCRICAO", "CENTRO"}});
        inserir("TABELA_UNIDADE_NEGOCIO", {{"CODIGO", 2}, {"DESCRICAO", "BAIRRO"}});
        abrirCamada();
        janela.resize(400, 300);
        texto = novo<QLineEdit>("TXTNome");
        leitura = novo<QLineEdit>("TXTSomenteLeitura");
        caixa = novo<QCheckBox>("CHKAtivo");
        rotulo = novo<QLabel>("Label1");
        selecao = novo<QGroupBox>("Selecao");
        indicador = novo<Change>("Change1");
        // Both combos get the same object name and position; the tests only reach them through the
        // array.
        for (ComboCheckUN*& c : combos) {
            c = novo<ComboCheckUN>("CboUN");
            c->move(10, 200);
            c->pCarregaCboUnidadeNegocio(2, false, false);
        }
        // Given the read-only look before any Inicializar call, so marking and cleaning already
        // find the property set.
        pDefinirFaceBotao(leitura);
        caixa->setText("Ativo");
        caixa->move(10, 60);
        texto->move(10, 10);
        leitura->move(10, 35);
        selecao->setGeometry(200, 10, 150, 80);
        janela.show();
    }

    // Every widget is parented to the window, so the window owns and deletes them; the object name
    // is what vincular matches against SELECAO.
    template <class T> T* novo(const char* nome) {
        auto* w = new T(&janela);
        w->setObjectName(QLatin1String(nome));
        return w;
    }

    QWidget janela;
    QLineEdit* texto;
    QLineEdit* leitura;
    QCheckBox* caixa;
    QLabel* rotulo;
    QGroupBox* selecao;
    Change* indicador;
    ComboCheckUN* combos[2];
    // Declared after janela so it is built with the window already existing and destroyed before
    // it.
    Objetos_Inicializar objetos{&janela};
};

// Under theme 2899 a clean check box is white; under any other theme it takes the button face.
TEST_F(ObjetosTeste, EdicaoMarcaDeAmareloAteOEstadoLimpo) {
    // pEstadoLimpo reads the theme when the clean state runs, not when binding, so it can be
    // switched between steps.
    UsuarioLogado().Tema = 2899;
    objetos.Inicializar(&janela, true, false, false, false, false);
    QTest::keyClicks(texto, "Ana");
    EXPECT_EQ(fCorFundo(texto), kCorMarcada);
    QTest::mouseClick(caixa, Qt::LeftButton);
    EXPECT_EQ(fCorFundo(caixa), kCorMarcada);

    // The test relies on the caption change reaching pEstadoLimpo through the indicator's aoMudar
    // binding.
    indicador->setCaption("gravado");
    EXPECT_EQ(fCorFundo(texto), kCorLimpa);
    EXPECT_EQ(fCorFundo(caixa), kCorLimpa) << "theme 2899: a clean check box is white";

    UsuarioLogado().Tema = 2890;
    indicador->setCaption("gravado de novo");
    EXPECT_TRUE(fTemFaceBotao(caixa)) << "other themes: a clean check box shows the button face";
}

TEST_F(ObjetosTeste, FaceDeBotaoNuncaMarcadaNemLimpa) {
    objetos.Inicializar(&janela, true, false, false, false, false);
    // setText does not emit textEdited, so nothing marks the box; the clean state then skips it
    // because of its button face.
    leitura->setText("somente leitura");
    EXPECT_TRUE(fTemFaceBotao(leitura));
    indicador->setCaption("x");
    EXPECT_TRUE(fTemFaceBotao(leitura));
}

// vincular skips labels by kind and finds the frame by its upper-cased name, so "Selecao" matches.
TEST_F(ObjetosTeste, RotuloNuncaVinculadoEQuadroSelecaoReconhecido) {
    objetos.Inicializar(&janela, true, false, false, false, false);
    for (Objetos_Controle* o : objetos.controles())
        EXPECT_NE(o->controle(), rotulo);
    EXPECT_EQ(objetos.cFrameSelecao(), selecao);
    EXPECT_EQ(objetos.cForm(), &janela);
}

// With vMostrarEditaveis false no control is bound, so typing leaves the colour unchanged.
TEST_F(ObjetosTeste, SemMostrarEditaveisNadaMudaDeCor) {
    objetos.Inicializar(&janela, false, false, false, false, false);
    EXPECT_TRUE(objetos.controles().isEmpty());
    const QColor antes = fCorFundo(texto);
    QTest::keyClicks(texto, "Ana");
    EXPECT_EQ(fCorFundo(texto), antes);
}

TEST_F(ObjetosTeste, RedimensionarOuClicarNaJanelaFechaAsListasDasUnidades) {
    objetos.Inicializar(&janela, false, false, false, false, false);
    for (ComboCheckUN* c : combos)
        c->pFecharLista(false);
    // Both lists are expected open after pFecharLista(false); the steps below expect them closed.
    ASSERT_TRUE(combos[0]->listaAberta() && combos[1]->listaAberta());
    janela.resize(500, 320);
    // Delivers any posted events so the resize reaches the window's event filter before the
    // checks.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(combos[0]->listaAberta());
    EXPECT_FALSE(combos[1]->listaAberta());

    combos[1]->pFecharLista(false);
    // A point clear of every child, so the press lands on the window itself.
    QTest::mouseClick(&janela, Qt::LeftButton, {}, QPoint(390, 5));
    EXPECT_FALSE(combos[1]->listaAberta());
    combos[0]->pFecharLista(false);
    // The frame has its own filter installed by vincular, so a press on it closes the lists as
    // well.
    QTest::mouseClick(selecao, Qt::LeftButton);
    EXPECT_FALSE(combos[0]->listaAberta()) << "a click on the selection frame closes them too";
}

} // namespace
