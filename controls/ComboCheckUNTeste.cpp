/*
 * Tests the business-unit combo against a scratch database. Each case fills the unit table, loads
 * the combo in a shown window and drives it by clicks, keys or properties. It then reads
 * UNsMarcadas, Text, Value and whether the list is open. Units come back ordered by description,
 * so in multiple mode row 0 is "(Todas)" and the units follow alphabetically, and the fixture's
 * config makes 3 the unit chosen first.
 */
#include "CenarioJanelas.h"
#include "ComboCheckUN.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A small window that places the combo, as a window of the suite would: its units come from the
// file, the installation's own unit is 3.
class ComboCheckUNTeste : public CenarioJanelas {
protected:
    void SetUp() override {
        CenarioJanelas::SetUp();
        criarTabelas({"TABELA_UNIDADE_NEGOCIO", "TABELA_HABILITA"});
        BaseSuite::criarTabelaConfig(motor, 3);
    }

    void unidades(const QList<std::pair<int, const char*>>& lista) {
        for (const auto& [codigo, descricao] : lista)
            inserir("TABELA_UNIDADE_NEGOCIO", {{"CODIGO", codigo}, {"DESCRICAO", descricao}});
    }

    ComboCheckUN& carregar(qint32 tipo = 2, bool semTodas = false, bool minhaUN = false,
                           bool multipla = true) {
        abrirCamada();
        auto* layout = new QVBoxLayout(&janela);
        // The spacing puts the combo low in the window, so the list that opens above it has room.
        layout->addSpacing(200);
        combo = new ComboCheckUN;
        combo->setMultiplaSelecao(multipla);
        layout->addWidget(combo);
        janela.resize(300, 260);
        janela.show();
        janela.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&janela));
        combo->pCarregaCboUnidadeNegocio(tipo, semTodas, minhaUN);
        return *combo;
    }

    void clicar(int linha) {
        QListWidget* l = combo->lstMarcadas();
        // Clicks the middle of the row in the list's viewport, which is where the list takes mouse
        // events.
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(linha)).center());
    }

    QWidget janela;
    ComboCheckUN* combo = nullptr;
};

TEST_F(ComboCheckUNTeste, DuasUnidadesUmaDesmarcaAOutraETodasMarcaAmbas) {
    unidades({{3, "CENTRO"}, {5, "BAIRRO"}});
    ComboCheckUN& c = carregar();
    EXPECT_EQ(c.UNsMarcadas(), "3") << "the installation's default unit";
    c.pFecharLista(false);
    // The rows are (Todas), BAIRRO and CENTRO. Checking BAIRRO with two units closes the list and
    // unchecks CENTRO, leaving only 5.
    clicar(1); // BAIRRO - 5 (ordered by description)
    EXPECT_EQ(c.UNsMarcadas(), "5");
    EXPECT_FALSE(c.listaAberta()) << "with two units the list closes at once";
    c.pFecharLista(false);
    // Checking (Todas) checks both units, which makes the label " Todas " and Value -1.
    clicar(0);
    EXPECT_EQ(c.UNsMarcadas(), "5,3");
    EXPECT_EQ(c.Text(), " Todas ");
    EXPECT_EQ(c.Value(), -1);
    EXPECT_TRUE(c.TodasMarcadas());
}

TEST_F(ComboCheckUNTeste, DesmarcarAUnicaMarcadaMarcaDeNovo) {
    unidades({{3, "CENTRO"}, {5, "BAIRRO"}, {7, "PRAIA"}});
    ComboCheckUN& c = carregar();
    QSignalSpy mudancas(&c, &ComboCheckUN::Change);
    c.pFecharLista(false);
    // The rows are (Todas), BAIRRO, CENTRO and PRAIA. Unchecking CENTRO would leave nothing, so
    // aoMarcar checks it again and still raises Change.
    clicar(2); // CENTRO - 3, the only one marked
    EXPECT_EQ(c.UNsMarcadas(), "3");
    EXPECT_EQ(c.QuantasMarcadas(), 1);
    EXPECT_EQ(c.Text(), " CENTRO - 3");
    EXPECT_GE(mudancas.count(), 1);
}

TEST_F(ComboCheckUNTeste, UNsMarcadasLidasComoEscritas) {
    unidades({{3, "CENTRO"}, {5, "BAIRRO"}, {7, "PRAIA"}});
    ComboCheckUN& c = carregar();
    c.setUNsMarcadas("3,5");
    // Codes come back in list order, BAIRRO's 5 before CENTRO's 3, whatever order they were
    // written in.
    EXPECT_EQ(c.UNsMarcadas(), "5,3") << "in list order";
    EXPECT_EQ(c.QuantasMarcadas(), 2);
    EXPECT_EQ(c.Text(), " BAIRRO - 5, CENTRO - 3");
}

TEST_F(ComboCheckUNTeste, ValorDeTodasEMenosUm) {
    unidades({{3, "CENTRO"}, {5, "BAIRRO"}, {7, "PRAIA"}});
    ComboCheckUN& c = carregar();
    c.setTodasMarcadas(true);
    EXPECT_EQ(c.Value(), -1);
    EXPECT_EQ(c.Text(), " Todas ");
    // A known code replaces the whole choice.
    c.setValue(7);
    EXPECT_EQ(c.Value(), 7);
    EXPECT_EQ(c.UNsMarcadas(), "7");
}

TEST_F(ComboCheckUNTeste, MinhaUNMarcaAUnidadeDaInstalacao) {
    unidades({{3, "CENTRO"}, {5, "BAIRRO"}});
    // In single mode with vMinhaUN, the installation's unit 3 is chosen.
    ComboCheckUN& c = carregar(2, false, true, false);
    EXPECT_EQ(c.UNsMarcadas(), "3");
    EXPECT_EQ(c.Value(), 3);
}

TEST_F(ComboCheckUNTeste, ResultadoVazioDesabilitaENadaMarcadoLeMenosUm) {
    // With no unit rows the list stays empty, the panel and the arrow are disabled, and
    // UNsMarcadas falls back to -1.
    ComboCheckUN& c = carregar();
    EXPECT_FALSE(c.picCombo()->isEnabled());
    EXPECT_FALSE(c.Seta()->isEnabled());
    EXPECT_EQ(c.UNsMarcadas(), "-1");
}

TEST_F(ComboCheckUNTeste, ConcentradoraDeixadaDeFora) {
    unidades({{3, "CENTRO"}, {5, "BAIRRO"}});
    inserir("TABELA_UNIDADE_NEGOCIO", {{"CODIGO", 9}, {"DESCRICAO", "DEPOSITO"}, {"CONCENTRADOR", true}});
    abrirCamada();
    ComboCheckUN solto;
    solto.setNao_Mostrar_Concentradora(true);
    solto.pCarregaCboUnidadeNegocio(2, false, false);
    // Two units plus (Todas), because the concentrator row 9 is filtered out.
    EXPECT_EQ(solto.lstMarcadas()->count(), 3);
}

TEST_F(ComboCheckUNTeste, SoAsUnidadesPermitidasAoFuncionario) {
    unidades({{3, "CENTRO"}, {5, "BAIRRO"}, {7, "PRAIA"}});
    UsuarioLogado().Codigo = 4;
    // A disabled TABELA_HABILITA row for employee 4 leaves BAIRRO out of the list for permission
    // type 3.
    inserir("TABELA_HABILITA",
            {{"CODIGO", 7000000 + 5 + 3 * 10000}, {"FUNCIONARIO", 4}, {"HABILITADO", false}});
    ComboCheckUN& c = carregar(3);
    QStringList itens;
    for (int i = 0; i < c.lstMarcadas()->count(); ++i)
        itens << c.lstMarcadas()->item(i)->text();
    EXPECT_EQ(itens, QStringList({"(Todas)", "CENTRO - 3", "PRAIA - 7"}));
}

TEST_F(ComboCheckUNTeste, AbreEFechaPeloMouseEPeloTeclado) {
    unidades({{3, "CENTRO"}, {5, "BAIRRO"}, {7, "PRAIA"}});
    ComboCheckUN& c = carregar();
    QTest::mouseClick(c.lblMarcadas(), Qt::LeftButton);
    EXPECT_TRUE(c.listaAberta());
    EXPECT_TRUE(c.lstMarcadas()->hasFocus());
    QTest::keyClick(c.lstMarcadas(), Qt::Key_Escape);
    EXPECT_FALSE(c.listaAberta());
    c.picCombo()->setFocus();
    // F4, Down and Space each open the list from the focused panel.
    for (Qt::Key tecla : {Qt::Key_F4, Qt::Key_Down, Qt::Key_Space}) {
        c.picCombo()->setFocus();
        QTest::keyClick(c.picCombo(), tecla);
        EXPECT_TRUE(c.listaAberta()) << tecla;
        c.pFecharLista(true);
    }
    QTest::mouseClick(c.Seta(), Qt::LeftButton);
    EXPECT_TRUE(c.listaAberta());
    // A second arrow click closes the list that the first click opened.
    QTest::mouseClick(c.Seta(), Qt::LeftButton);
    EXPECT_FALSE(c.listaAberta());
}

TEST_F(ComboCheckUNTeste, ListaSimplesEscolheUmaEFecha) {
    unidades({{3, "CENTRO"}, {5, "BAIRRO"}, {7, "PRAIA"}});
    ComboCheckUN& c = carregar(2, false, false, false);
    EXPECT_EQ(c.UNsMarcadas(), "3");
    c.pFecharLista(false);
    QListWidget* l = c.lstSelecionadas();
    // Single mode has no (Todas) row, so row 2 is PRAIA; one click chooses it and closes the list.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(2)).center());
    EXPECT_EQ(c.UNsMarcadas(), "7");
    EXPECT_EQ(c.Text(), " PRAIA - 7");
    EXPECT_FALSE(c.listaAberta());
}

} // namespace
