/*
 * Drives the Cadastro tab of the demo shop the way a user would, with simulated clicks and keys,
 * then checks what came of it in four places: the tree's model, the combos and the percentage box,
 * the messages caught by gravador, and the rows of TABELA_BRAVENT. The fixture opens the window
 * and makes the second tab current before each test. Helpers find tree nodes by the code each node
 * keeps in Qt::UserRole. Saves and deletions also reach the other tab through definicoesAlteradas,
 * and some tests check that through Operacao's Botao_3.
 */
#include "AbaCadastro.h"
#include "AbaOperacao.h"
#include "AtualizaCombo.h"
#include "CaixaNumero.h"
#include "CenarioJanela.h"
#include "Principal.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>

namespace {

// The "Cadastro" tab of the demo shop.
class Cadastro : public CenarioJanela {
protected:
    // AbaCadastro loads its combos at its first showing, so the tab is made current before any
    // test types into them.
    void SetUp() override {
        CenarioJanela::SetUp();
        ASSERT_TRUE(abrirJanela());
        janela->TabControl1->setCurrentIndex(1);
        aba = janela->Cadastro;
    }
    const QAbstractItemModel& arvore() const { return *aba->ListaPro->model(); }
    int produtos() const { return arvore().rowCount(); }
    // The node of a product or of one of its cuts, by code; invalid when the tree has none.
    QModelIndex noProduto(const QString& codigo) const { return filho({}, codigo); }
    // The product is looked up first because filho over an invalid parent would search the top
    // level, and a product there could share the cut's code.
    QModelIndex noCorte(const QString& produto, const QString& corte) const {
        const QModelIndex p = noProduto(produto);
        return p.isValid() ? filho(p, corte) : QModelIndex();
    }
    // A linear scan of the rows under pai that returns the first whose UserRole equals the code.
    QModelIndex filho(const QModelIndex& pai, const QString& codigo) const {
        for (int i = 0; i < arvore().rowCount(pai); ++i)
            if (arvore().index(i, 0, pai).data(Qt::UserRole) == codigo)
                return arvore().index(i, 0, pai);
        return {};
    }
    static QString texto(const QModelIndex& no) { return no.data().toString(); }
    static QColor cor(const QModelIndex& no) { return no.data(Qt::ForegroundRole).value<QBrush>().color(); }
    // The click lands at the centre of the node's rect in viewport coordinates, so it reaches
    // QTreeView::clicked as a real one would; a node of a collapsed product has no rect to hit.
    void clicar(const QModelIndex& no) {
        ASSERT_TRUE(no.isValid());
        const QRect r = aba->ListaPro->visualRect(no);
        QTest::mouseClick(aba->ListaPro->viewport(), Qt::LeftButton, {}, r.center());
    }
    // The focus comes first so the key clicks reach the combo, and clearing first means the typed
    // text replaces what a node click left.
    void escolher(AtualizaCombo* combo, const QString& texto) {
        combo->combo()->setFocus();
        combo->combo()->lineEdit()->clear();
        QTest::keyClicks(combo->combo(), texto);
    }
    void porcentagem(const QString& texto) {
        aba->TXTPorc->setFocus();
        QTest::keyClicks(aba->TXTPorc, texto);
    }
    // Clicks go through the buttons, so each one passes through protegerSlot and ends with
    // cliqueTratado.
    void salvar() { QTest::mouseClick(aba->Botao_1, Qt::LeftButton); }
    void excluir() { QTest::mouseClick(aba->Botao_0, Qt::LeftButton); }
    double gravada(const QString& produto, const QString& corte) {
        return valor("SELECT PORCENTAGEM FROM TABELA_BRAVENT WHERE PRODUTO = '" + produto +
                     "' AND SUBPRODUTO = '" + corte + "'")
            .toDouble();
    }

    AbaCadastro* aba = nullptr;
};

// Products show in bold with their total in brackets and open expanded; cuts are not bold and show
// their own percentage and code.
TEST_F(Cadastro, ArvoreDaLojaDeDemonstracao) {
    ASSERT_EQ(produtos(), 2);
    const QModelIndex carcaca = noProduto("100");
    ASSERT_TRUE(carcaca.isValid());
    EXPECT_EQ(texto(carcaca), "CARCAÇA BOVINA [100%]");
    EXPECT_TRUE(carcaca.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(aba->ListaPro->isExpanded(carcaca));
    EXPECT_EQ(arvore().rowCount(carcaca), 10);
    EXPECT_EQ(texto(noCorte("100", "102")), "[02,000%] PICANHA (102)");
    EXPECT_FALSE(noCorte("100", "102").data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(texto(noProduto("200")), "QUARTO DIANTEIRO BOVINO [85%]");
    EXPECT_FALSE(aba->PICSemItem->isVisible());
}

// A row whose sub-product code names no product still gets a node, red and with a placeholder
// name, so that it can be seen and removed.
TEST_F(Cadastro, CorteAusenteEmVermelho) {
    executar("INSERT INTO TABELA_BRAVENT (PRODUTO, SUBPRODUTO, PORCENTAGEM) VALUES ('200', '999', 5)");
    aba->pAtualizarArvore();
    const QModelIndex ausente = noCorte("200", "999");
    ASSERT_TRUE(ausente.isValid());
    EXPECT_EQ(texto(ausente), QStringLiteral("[05,000%] ** PRODUTO NÃO ENCONTRADO ** (999)"));
    EXPECT_EQ(cor(ausente), QColor(255, 0, 0));
    EXPECT_NE(cor(noCorte("200", "201")), QColor(255, 0, 0));
}

// The tree's model answers the view as Qt's item views expect, through a rebuild that grows it and
// one that empties it.
TEST_F(Cadastro, ModeloDaArvoreConsistente) {
    // In Fatal mode the tester checks the model after each change it signals and stops at the
    // first inconsistency, so it must exist before the rebuilds it watches.
    QAbstractItemModelTester conferente(aba->ListaPro->model(),
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Before this row, 101 appeared only as a cut of 100; the new row gives it a top-level node of
    // its own, so the count rises from 2 to 3.
    executar("INSERT INTO TABELA_BRAVENT (PRODUTO, SUBPRODUTO, PORCENTAGEM) VALUES ('101', '102', 10)");
    aba->pAtualizarArvore();
    EXPECT_EQ(produtos(), 3);
    EXPECT_EQ(arvore().parent(noCorte("101", "102")), noProduto("101"));
    EXPECT_FALSE(arvore().parent(noProduto("101")).isValid());
    EXPECT_EQ(arvore().rowCount(noCorte("101", "102")), 0);
    // A cut says it never has children: expanding the whole tree would otherwise make every cut an
    // expanded index of its own, which took seconds on a large shop.
    EXPECT_TRUE(arvore().flags(noCorte("101", "102")) & Qt::ItemNeverHasChildren);
    EXPECT_FALSE(arvore().flags(noProduto("101")) & Qt::ItemNeverHasChildren);
    executar("DELETE FROM TABELA_BRAVENT");
    aba->pAtualizarArvore();
    EXPECT_EQ(produtos(), 0);
    EXPECT_TRUE(aba->PICSemItem->isVisible());
}

// A cut fills both combos; a product fills its own combo and clears the sub-product one (value
// "-1", no index, no text).
TEST_F(Cadastro, CliqueNoNoPreencheOsCombos) {
    clicar(noCorte("100", "105"));
    EXPECT_EQ(aba->CMBProd->Value(), "100");
    EXPECT_EQ(aba->CMBProd->Text(), "CARCAÇA BOVINA");
    EXPECT_EQ(aba->CMBSubProd->Value(), "105");
    EXPECT_EQ(aba->CMBSubProd->Text(), "COSTELA");
    clicar(noProduto("200"));
    EXPECT_EQ(aba->CMBProd->Value(), "200");
    EXPECT_EQ(aba->CMBSubProd->ListIndex(), -1);
    EXPECT_EQ(aba->CMBSubProd->Text(), "");
    // The keyboard does what the mouse does.
    QTest::keyClick(aba->ListaPro, Qt::Key_Down);
    EXPECT_EQ(aba->CMBSubProd->Value(), aba->ListaPro->currentIndex().data(Qt::UserRole).toString());
    EXPECT_NE(aba->CMBSubProd->ListIndex(), -1);
    QTest::keyClick(aba->ListaPro, Qt::Key_Up);
    EXPECT_EQ(aba->CMBProd->Value(), "200");
    EXPECT_EQ(aba->CMBSubProd->ListIndex(), -1);
    EXPECT_TRUE(aba->ListaPro->selectionModel()->isSelected(noProduto("200"))) << "the node shows chosen";
}

// Escape only closes the completer's list; moving the focus away runs Validate, which upper-cases
// the text, and the combo then resolves it to code 200.
TEST_F(Cadastro, SairDoProdutoPoeEmMaiusculasEEscolhe) {
    escolher(aba->CMBProd, "quarto dianteiro bovino");
    QTest::keyClick(aba->CMBProd->combo(), Qt::Key_Escape); // the completer's list
    aba->CMBSubProd->combo()->setFocus();
    EXPECT_EQ(aba->CMBProd->Text(), "QUARTO DIANTEIRO BOVINO");
    EXPECT_EQ(aba->CMBProd->Value(), "200");
}

// Product 200 stands at 85 %, so 15 % is left for OSSO E APARAS (code 110). After the save the box
// returns to zero and the sub-product is cleared, but the product stays. definicoesAlteradas
// disables Botao_3 on the other tab.
TEST_F(Cadastro, SalvaUmNovoCorteNoQueResta) {
    clicar(noProduto("200"));
    escolher(aba->CMBSubProd, "OSSO E APARAS");
    porcentagem("15");
    janela->Operacao->Botao_3->setEnabled(true);
    salvar();
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_DOUBLE_EQ(gravada("200", "110"), 15);
    EXPECT_EQ(valor("SELECT DATA_ATUALIZADO FROM TABELA_BRAVENT WHERE SUBPRODUTO = '110' AND PRODUTO = '200'")
                  .toDateTime()
                  .date(),
              QDate(2026, 12, 13));
    EXPECT_EQ(texto(noProduto("200")), "QUARTO DIANTEIRO BOVINO [100%]");
    EXPECT_EQ(aba->TXTPorc->text(), "0,00");
    EXPECT_EQ(aba->CMBSubProd->ListIndex(), -1);
    EXPECT_EQ(aba->CMBProd->Value(), "200") << "the product stays for the next cut";
    EXPECT_TRUE(aba->CMBProd->combo()->hasFocus());
    EXPECT_FALSE(janela->Operacao->Botao_3->isEnabled());
}

// 15,01 is more than the 15,00 left, so one informational message with three CRLF-joined lines is
// shown, the focus goes back to the box, and no row is written.
TEST_F(Cadastro, RecusaAcimaDoQueRestaComAsTresLinhas) {
    clicar(noProduto("200"));
    escolher(aba->CMBSubProd, "OSSO E APARAS");
    porcentagem("15.01");
    EXPECT_EQ(aba->TXTPorc->text(), "15,01") << "the full stop typed as a comma";
    salvar();
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_EQ(gravador.ultimoTexto(), "O valor informado é maior que a porcentagem restante.\r\n"
                                      "Valor Informado = 15,01%\r\nValor Restante = 15,00%");
    EXPECT_EQ(gravador.mensagens().first().estilo, Estilo::Informacao);
    EXPECT_TRUE(aba->TXTPorc->hasFocus());
    EXPECT_EQ(contar("TABELA_BRAVENT", "PRODUTO = '200' AND SUBPRODUTO = '110'"), 0);
}

// Product 100 is full, and lowering cut 101 from 6 to 1 is still refused with 0,00 left, so the
// check does not free the share of the row being changed.
TEST_F(Cadastro, ProdutoCheioRecusaAtePorcentagemMenorDeUmCorteExistente) {
    clicar(noCorte("100", "101"));
    porcentagem("1");
    salvar();
    EXPECT_TRUE(gravador.ultimoTexto().endsWith("Valor Restante = 0,00%"));
    EXPECT_DOUBLE_EQ(gravada("100", "101"), 6);
}

// The first save clears the sub-product combo, so it is chosen again. The second save rewrites the
// same row instead of adding one, and its 10 replaces the 20.
TEST_F(Cadastro, SalvarDuasVezesAtualizaAMesmaLinha) {
    executar("DELETE FROM TABELA_BRAVENT WHERE PRODUTO = '200' AND SUBPRODUTO = '201'"); // 55 % left
    aba->pAtualizarArvore();
    clicar(noProduto("200"));
    escolher(aba->CMBSubProd, "PALETA");
    porcentagem("20");
    salvar();
    escolher(aba->CMBSubProd, "PALETA");
    porcentagem("10");
    salvar();
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    EXPECT_EQ(contar("TABELA_BRAVENT", "PRODUTO = '200' AND SUBPRODUTO = '201'"), 1);
    EXPECT_DOUBLE_EQ(gravada("200", "201"), 10);
}

// With nothing chosen the product is refused first; then a zero percentage moves the focus to the
// box; then a text that matches no item has value "-1", is sent as an empty name and refused, and
// no row with code -1 is written.
TEST_F(Cadastro, MensagensDoSalvar) {
    salvar();
    EXPECT_EQ(gravador.ultimoTexto(), "Informe o nome do produto.");
    EXPECT_TRUE(aba->CMBProd->combo()->hasFocus());

    clicar(noProduto("200"));
    escolher(aba->CMBSubProd, "OSSO E APARAS");
    salvar();
    EXPECT_EQ(gravador.ultimoTexto(), "O valor deve ser maior que 0");
    EXPECT_TRUE(aba->TXTPorc->hasFocus());

    escolher(aba->CMBSubProd, "NADA DISSO");
    porcentagem("5");
    salvar();
    EXPECT_EQ(gravador.ultimoTexto(), "Informe o nome do produto.") << "a text that chooses no product";
    EXPECT_EQ(contar("TABELA_BRAVENT", "SUBPRODUTO = '-1'"), 0);
}

// The trigger aborts every insert. The failure is shown as one message, the program keeps running,
// the 5 rows of 200 are untouched, and since fSalvar returned false the input is not reset.
TEST_F(Cadastro, FalhaAoGravarEhMostradaSemEncerrar) {
    executar(
        "CREATE TRIGGER recusar BEFORE INSERT ON Tabela_Bravent BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    clicar(noProduto("200"));
    escolher(aba->CMBSubProd, "OSSO E APARAS");
    porcentagem("5");
    salvar();
    ASSERT_EQ(gravador.mensagens().size(), 1);
    EXPECT_FALSE(ambienteJanela.encerrado().has_value());
    EXPECT_EQ(contar("TABELA_BRAVENT", "PRODUTO = '200'"), 5);
    EXPECT_EQ(aba->TXTPorc->text(), "5,00") << "the input stays for another try";
}

TEST_F(Cadastro, ExcluirSemProdutoAvisa) {
    excluir();
    EXPECT_EQ(textos(), QStringList({"Nenhum item selecionado para exclusão."}));
    EXPECT_EQ(gravador.mensagens().first().estilo, Estilo::Informacao);
}

// Without a set answer gravador answers No, so nothing is removed; with Yes only cut 102 goes, and
// the tree and Botao_3 follow.
TEST_F(Cadastro, ExcluirUmCorteComPergunta) {
    clicar(noCorte("100", "102"));
    excluir(); // No
    EXPECT_EQ(textos(), QStringList({"Você deseja realmente remover o SubProduto PICANHA?"}));
    EXPECT_EQ(contar("TABELA_BRAVENT", "PRODUTO = '100'"), 10);
    gravador.responder(Resposta::Sim);
    janela->Operacao->Botao_3->setEnabled(true);
    excluir();
    EXPECT_EQ(contar("TABELA_BRAVENT", "PRODUTO = '100'"), 9);
    EXPECT_EQ(contar("TABELA_BRAVENT", "SUBPRODUTO = '102'"), 0);
    EXPECT_EQ(arvore().rowCount(noProduto("100")), 9);
    EXPECT_FALSE(janela->Operacao->Botao_3->isEnabled());
}

// Removing a product removes all of its rows. The notice stays hidden while product 200 remains
// and shows once the tree is empty.
TEST_F(Cadastro, ExcluirOProdutoTodoEAvisoDeArvoreVazia) {
    clicar(noProduto("100"));
    gravador.responder(Resposta::Sim);
    excluir();
    EXPECT_EQ(gravador.ultimoTexto(),
              "Você deseja realmente remover o Produto CARCAÇA BOVINA e seus SubProdutos?");
    EXPECT_EQ(contar("TABELA_BRAVENT", "PRODUTO = '100'"), 0);
    EXPECT_FALSE(aba->PICSemItem->isVisible());
    clicar(noProduto("200"));
    gravador.responder(Resposta::Sim);
    excluir();
    EXPECT_EQ(produtos(), 0);
    EXPECT_TRUE(aba->PICSemItem->isVisible());
    EXPECT_EQ(aba->PICSemItem->findChild<QLabel*>()->text(), "Nenhum item cadastrado para visualização");
}

} // namespace
