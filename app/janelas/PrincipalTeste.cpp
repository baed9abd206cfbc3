/*
 * Tests the main window through the CenarioJanela fixture, which opens it with abrirJanela and
 * offers database helpers and a recorder of shown messages. The tests cover the caption and
 * geometry, closing of the loading window, Enter and mnemonic handling, Tab traversal, and when
 * each tab's product combos load and from which tables.
 */
#include "AbaCadastro.h"
#include "AbaOperacao.h"
#include "AtualizaCombo.h"
#include "CaixaMoeda.h"
#include "CaixaNumero.h"
#include "CenarioJanela.h"
#include "Principal.h"
#include "UsuarioLogado.h"
#include "frm_Msg_Carregando.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// A named fixture with no additions, so these tests group under their own suite.
class JanelaPrincipal : public CenarioJanela {};

TEST_F(JanelaPrincipal, MolduraDaJanela) {
    // Set before abrirJanela because pAtualizarTitulo reads the application version during the
    // load. "3.0.7" turns into " - v3.00.007".
    QCoreApplication::setApplicationVersion("3.0.7");
    ASSERT_TRUE(abrirJanela());
    Principal& p = *janela;
    EXPECT_EQ(p.windowTitle(), "Módulo Bravent - v3.00.007");
    EXPECT_EQ(p.size(), QSize(716, 415)) << "10740 x 6225 twips at 96 dpi";
    EXPECT_EQ(p.minimumSize(), p.maximumSize()) << "a fixed border";
    EXPECT_FALSE(p.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(p.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(p.TabControl1->tabText(0), "Operação");
    EXPECT_EQ(p.TabControl1->tabText(1), "Cadastro");
    EXPECT_EQ(p.TabControl1->currentIndex(), 0);
    EXPECT_TRUE(p.TabControl1->tabBar()->tabData(1).toBool()) << "the state flag of the Cadastro tab";
    EXPECT_FALSE(p.Picture2->pixmap().isNull());
    EXPECT_GT(p.Picture2->x(), p.width() / 2) << "the logo at the top right";
    EXPECT_LE(p.Picture2->geometry().bottom(), p.TabControl1->y());
    // At 15 twips per pixel, twips(30) and twips(15) are 2 and 1 pixels, so the tab control
    // overhangs the right and bottom edges.
    EXPECT_EQ(p.TabControl1->width(), p.width() + 2);
    EXPECT_EQ(p.TabControl1->height(), p.height() - p.TabControl1->y() + 1);
    EXPECT_EQ(p.Botao_5->text(), "&Fechar");
    EXPECT_EQ(p.Botao_5->focusPolicy(), Qt::NoFocus);
    // lower() moves Botao_5 to the front of the children list, which is the bottom of the stacking
    // order.
    EXPECT_LT(p.children().indexOf(p.Botao_5), p.children().indexOf(p.TabControl1))
        << "behind the tab control";
    // After the load, employee 1 is logged in and the login gate has set the customization code.
    EXPECT_EQ(UsuarioLogado().Codigo, 1);
    EXPECT_EQ(CodigoCustomizacao(), 9999019);
    // No message was recorded during the whole load. On failure the last text is printed.
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

// The last stage of the load: the theme of the employee who logged in, on the skin and the window.
TEST_F(JanelaPrincipal, EtapaDoTemaAplicaOTemaDoFuncionario) {
    criarBase();
    // Written before the window opens, so the login's theme lookup for employee 1 reads it.
    executar("UPDATE TABELA_FUN SET TemaTarvo = 2897 WHERE CODIGO = 1");
    ASSERT_TRUE(abrirJanela());
    EXPECT_EQ(UsuarioLogado().Tema, 2897);
    EXPECT_FALSE(qApp->styleSheet().isEmpty()) << "the Preto 2010 skin";
    // The background no longer being white shows the theme stage ran after the constructor's white
    // palette.
    EXPECT_NE(janela->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_NE(janela->Picture2->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(JanelaPrincipal, SufixoDaVersao) {
    EXPECT_EQ(Principal::fSufixoVersao(1, 2, 34), " - v1.02.034");
    EXPECT_EQ(Principal::fSufixoVersao(3, 0, 7), " - v3.00.007");
    // Field widths are minimums: values that already fill them print unpadded.
    EXPECT_EQ(Principal::fSufixoVersao(10, 12, 345), " - v10.12.345");
}

TEST_F(JanelaPrincipal, JanelaDeCarregamentoFechaNaPrimeiraAtivacao) {
    ASSERT_TRUE(abrirJanela());
    // Lets pending events run, so the window's activation reaches Principal::event and closes the
    // loading window.
    QTest::qWait(0);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frm_Msg_Carregando*>(w) && w->isVisible())
            << "the loading window is closed";
}

TEST_F(JanelaPrincipal, EnterAvancaComoTabEApertaBotoes) {
    ASSERT_TRUE(abrirJanela());
    AbaOperacao& op = *janela->Operacao;
    op.CMBProduto->combo()->setFocus();
    // The Enter loop in teclaEnter skips the combo's refresh button and lands on the quantity
    // field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(op.TXTQuantidade->hasFocus()) << "past the combo's refresh button";
    // Keypad Enter carries KeypadModifier, which the filter masks out, so it behaves like Return.
    QTest::keyClick(op.TXTQuantidade, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(op.TXTValor->hasFocus());
    QTest::keyClick(op.TXTValor, Qt::Key_Return);
    EXPECT_TRUE(op.Botao_2->hasFocus());
    // On a button, Enter clicks it. With no product chosen the click shows a message, and the test
    // then expects focus back on the product combo.
    QTest::keyClick(op.Botao_2, Qt::Key_Return);
    EXPECT_EQ(textos(), QStringList({"Escolha um produto."})) << "Enter on a button presses it";
    EXPECT_TRUE(op.CMBProduto->combo()->hasFocus());
}

TEST_F(JanelaPrincipal, TeclasDeAtalhoDosBotoes) {
    ASSERT_TRUE(abrirJanela());
    // A mnemonic presses its button with a short animation: the click comes a moment later.
    const auto atalho = [this](Qt::Key tecla) {
        // Cleared first so qWaitFor sees only this shortcut's message. If none arrives within 2000
        // ms the result is an empty list and the comparison fails.
        gravador.limpar();
        QTest::keyClick(QApplication::focusWidget(), tecla, Qt::AltModifier);
        return QTest::qWaitFor([this] { return !gravador.mensagens().isEmpty(); }, 2000) ? textos()
                                                                                         : QStringList();
    };
    EXPECT_EQ(atalho(Qt::Key_P), QStringList({"Escolha um produto."}));
    janela->TabControl1->setCurrentIndex(1);
    // With Cadastro current, its buttons' mnemonics answer.
    EXPECT_EQ(atalho(Qt::Key_E), QStringList({"Nenhum item selecionado para exclusão."}));
    EXPECT_EQ(atalho(Qt::Key_S), QStringList({"Informe o nome do produto."}));
    janela->TabControl1->setCurrentIndex(0);
    // Botao_3 starts disabled, so Alt+A reaches it only once it is enabled.
    janela->Operacao->Botao_3->setEnabled(true);
    EXPECT_EQ(atalho(Qt::Key_A), QStringList({"Escolha um produto."}));
}

// Every control of a tab is reached with Tab alone, in a sensible order.
TEST_F(JanelaPrincipal, TodoControleAlcancadoPeloTeclado) {
    ASSERT_TRUE(abrirJanela());
    const auto percorrer = [](QWidget* inicio) {
        QSet<QString> vistos;
        inicio->setFocus();
        // Thirty Tab presses. The set keeps each name once however often the focus chain wraps.
        for (int i = 0; i < 30; ++i) {
            QWidget* f = QApplication::focusWidget();
            // A focused child without a name is recorded under its parent's name.
            vistos << (f->objectName().isEmpty() ? f->parentWidget()->objectName() : f->objectName());
            QTest::keyClick(f, Qt::Key_Tab);
        }
        return vistos;
    };
    const auto op = percorrer(janela->Operacao->CMBProduto->combo());
    for (const char* nome : {"cboAtualiza", "botAtualiza", "TXTQuantidade", "TXTValor", "Botao_2", "Lista"})
        EXPECT_TRUE(op.contains(nome)) << nome;
    janela->Operacao->Botao_3->setEnabled(true);
    // A second walk, since the disabled Botao_3 is skipped by the first.
    EXPECT_TRUE(percorrer(janela->Operacao->Botao_2).contains("Botao_3"));
    janela->TabControl1->setCurrentIndex(1);
    const auto cad = percorrer(janela->Cadastro->CMBProd->combo());
    for (const char* nome : {"TXTPorc", "Botao_1", "Botao_0", "ListaPro"})
        EXPECT_TRUE(cad.contains(nome)) << nome;
}

TEST_F(JanelaPrincipal, VoltarParaOperacaoRecarregaOCombo) {
    ASSERT_TRUE(abrirJanela());
    AtualizaCombo& combo = *janela->Operacao->CMBProduto;
    // Two products have definitions at the start. Inserting one for 101 adds a third group, which
    // trocarAba loads on the return to tab 0.
    EXPECT_EQ(combo.ListCount(), 2);
    janela->TabControl1->setCurrentIndex(1);
    executar("INSERT INTO TABELA_BRAVENT (PRODUTO, SUBPRODUTO, PORCENTAGEM) VALUES ('101', '102', 10)");
    janela->TabControl1->setCurrentIndex(0);
    EXPECT_EQ(combo.ListCount(), 3);
}

// The window opens on "Operação": the other tab's product lists, every active product, load when
// that tab is first shown, the product's before the sub-product's, and not again on a later visit.
TEST_F(JanelaPrincipal, CombosDoCadastroCarregadosAoMostrarAAba) {
    ASSERT_TRUE(abrirJanela());
    AtualizaCombo& prod = *janela->Cadastro->CMBProd;
    AtualizaCombo& sub = *janela->Cadastro->CMBSubProd;
    EXPECT_FALSE(prod.Carregado());
    EXPECT_FALSE(sub.Carregado());
    QStringList ordem;
    // Each combo's old model is destroyed as its list loads, and recording those destructions
    // gives the load order.
    QObject::connect(prod.combo()->model(), &QObject::destroyed, [&] { ordem << "CMBProd"; });
    QObject::connect(sub.combo()->model(), &QObject::destroyed, [&] { ordem << "CMBSubProd"; });
    janela->TabControl1->setCurrentIndex(1);
    EXPECT_TRUE(prod.Carregado());
    EXPECT_TRUE(sub.Carregado());
    EXPECT_EQ(ordem, QStringList({"CMBProd", "CMBSubProd"}));
    EXPECT_EQ(prod.ultimaConsulta(), "SELECT Descricao, Codigo FROM tabela_pro where situacao =  TRUE ");
    EXPECT_EQ(prod.ListCount(), contar("TABELA_PRO", "SITUACAO = TRUE"));
    // Deactivating 101 after the first load means a reload would drop it. One more than the active
    // count proves the list was not loaded again.
    executar("UPDATE TABELA_PRO SET SITUACAO = FALSE WHERE CODIGO = '101'");
    janela->TabControl1->setCurrentIndex(0);
    janela->TabControl1->setCurrentIndex(1);
    EXPECT_EQ(prod.ListCount(), contar("TABELA_PRO", "SITUACAO = TRUE") + 1) << "loaded once";
}

TEST_F(JanelaPrincipal, CombosApontadosParaSuasTabelas) {
    ASSERT_TRUE(abrirJanela());
    const AtualizaCombo& produto = *janela->Operacao->CMBProduto;
    // One row per product in TABELA_BRAVENT, with the description from the product table.
    EXPECT_EQ(produto.Tabela(),
              "tabela_bravent LEFT JOIN tabela_pro ON tabela_bravent.produto = tabela_pro.codigo "
              "GROUP BY tabela_bravent.produto, tabela_pro.descricao");
    EXPECT_EQ(produto.combo()->itemText(0), "CARCAÇA BOVINA");
    EXPECT_EQ(produto.combo()->itemData(0).toString(), "100");
    const AtualizaCombo& prod = *janela->Cadastro->CMBProd;
    const AtualizaCombo& sub = *janela->Cadastro->CMBSubProd;
    EXPECT_EQ(prod.Tabela(), "tabela_pro where situacao =  TRUE ");
    // Both Cadastro combos share one source, so their counts match once loaded.
    EXPECT_EQ(sub.Tabela(), prod.Tabela());
    janela->TabControl1->setCurrentIndex(1);
    EXPECT_EQ(prod.ListCount(), sub.ListCount());
    EXPECT_EQ(prod.ListCount(), contar("TABELA_PRO", "SITUACAO = TRUE"));
}

} // namespace
