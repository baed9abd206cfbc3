/*
 * Drives the main window's "Operação" tab with simulated keys and clicks against the demo shop
 * database. The tests check the columns, the breakdown, the messages and focus after refused
 * input, when "&Atualizar Base" is enabled, and what posting does to stock and movement rows.
 * Messages go to gravador, which records them and answers with what responder set beforehand. A
 * test that sets no answer gets No, as NaoNaPerguntaMantemTudo shows. The database is read and
 * changed through valor, contar and executar.
 */
#include "AbaCadastro.h"
#include "AbaOperacao.h"
#include "AtualizaCombo.h"
#include "CaixaMoeda.h"
#include "CaixaNumero.h"
#include "CenarioJanela.h"
#include "Principal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// The "Operação" tab of the demo shop.
class Operacao : public CenarioJanela {
protected:
    void SetUp() override {
        CenarioJanela::SetUp();
        // An assertion here stops the test when the window does not open, so aba is never left
        // null for the test body.
        ASSERT_TRUE(abrirJanela());
        aba = janela->Operacao;
    }
    void entrada(const QString& produto, const QString& quantidade, const QString& valor) {
        // An empty product leaves the combo alone, so a later call can add only quantity or value
        // to an earlier choice.
        if (!produto.isEmpty()) {
            aba->CMBProduto->combo()->setFocus();
            QTest::keyClicks(aba->CMBProduto->combo(), produto);
        }
        aba->TXTQuantidade->setFocus();
        QTest::keyClicks(aba->TXTQuantidade, quantidade);
        aba->TXTValor->setFocus();
        QTest::keyClicks(aba->TXTValor, valor);
    }
    void processar() { QTest::mouseClick(aba->Botao_2, Qt::LeftButton); }
    void atualizar() { QTest::mouseClick(aba->Botao_3, Qt::LeftButton); }
    // Gives the texts of row i's six columns; row i must exist.
    QStringList linha(int i) const {
        QStringList l;
        for (int c = 0; c < 6; ++c)
            l << aba->Lista->topLevelItem(i)->text(c);
        return l;
    }
    double estoque(const QString& codigo) {
        // Gives the stock of the product with the given code, read by CODIGO.
        return valor("SELECT QT_ESTOQUE FROM TABELA_PRO WHERE CODIGO = '" + codigo + "'").toDouble();
    }

    AbaOperacao* aba = nullptr;
};

// The start state: the six columns, both boxes at zero in their display formats, nothing chosen
// and Atualizar Base off.
TEST_F(Operacao, ColunasEEstadoInicial) {
    QStringList colunas;
    for (int c = 0; c < aba->Lista->columnCount(); ++c)
        colunas << aba->Lista->headerItem()->text(c);
    EXPECT_EQ(colunas,
              QStringList({"Sub Produto", "%", "Quantidade", "Valor", "Valor Unit.", "Preço Venda"}));
    EXPECT_EQ(aba->TXTQuantidade->text(), "0,000");
    EXPECT_EQ(aba->TXTValor->text(), "R$0,00");
    EXPECT_FALSE(aba->Botao_3->isEnabled());
    EXPECT_EQ(aba->CMBProduto->ListIndex(), -1);
}

TEST_F(Operacao, ProcessarListaODesmembramento) {
    entrada("CARCAÇA BOVINA", "100", "1800");
    processar();
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
    // The test data gives this product ten rows.
    ASSERT_EQ(aba->Lista->topLevelItemCount(), 10);
    QStringList picanha;
    for (int i = 0; i < 10; ++i)
        if (aba->Lista->topLevelItem(i)->text(0) == "PICANHA")
            picanha = linha(i);
    ASSERT_FALSE(picanha.isEmpty());
    // For 100 units worth 1800, PICANHA at 2% gets quantity 2 and value 36 (2% of 1800), so its
    // unit value is 36 / 2 = 18,00.
    EXPECT_EQ(picanha.mid(1, 4), QStringList({"2", "2", "36", "18,00"}));
    EXPECT_EQ(aba->Lista->topLevelItem(0)->textAlignment(3), int(Qt::AlignRight | Qt::AlignVCenter));
    EXPECT_TRUE(aba->Botao_3->isEnabled());
    EXPECT_TRUE(aba->Botao_3->hasFocus());
}

// Refusals come in order: no product, then no quantity, then no value, each with focus moved to
// its field.
TEST_F(Operacao, MensagensDoProcessar) {
    processar();
    EXPECT_EQ(gravador.ultimoTexto(), "Escolha um produto.");
    EXPECT_TRUE(aba->CMBProduto->combo()->hasFocus());
    // The product typed here stays for the next call, whose empty product skips the combo.
    entrada("CARCAÇA BOVINA", "", "");
    processar();
    EXPECT_EQ(gravador.ultimoTexto(), "Entre com um valor maior que 0.");
    EXPECT_TRUE(aba->TXTQuantidade->hasFocus());
    entrada("", "5", "");
    processar();
    EXPECT_EQ(gravador.ultimoTexto(), "Entre com um valor maior que 0.");
    EXPECT_TRUE(aba->TXTValor->hasFocus());
    // A refused value is set to 0 by Processar.
    EXPECT_EQ(aba->TXTValor->valor(), 0);
    for (const Mensagem& m : gravador.mensagens())
        EXPECT_EQ(m.estilo, Estilo::Informacao);
    EXPECT_FALSE(aba->Botao_3->isEnabled());
}

// A typed point shows as a comma in the box text, while valor and valorMoeda still read 12.5 and
// 99.9.
TEST_F(Operacao, PontoDigitadoViraVirgula) {
    entrada("", "12.5", "99.9");
    EXPECT_EQ(aba->TXTValor->text(), "99,9");
    EXPECT_DOUBLE_EQ(aba->TXTQuantidade->valor(), 12.5);
    EXPECT_EQ(aba->TXTValor->valorMoeda(), Moeda::deDouble(99.9));
}

// After a calculation, each of these changes disables "&Atualizar Base" until the next one.
struct Mudanca {
    // Also the suffix of the test instance's name.
    const char* nome;
    // Makes the change, given the recorder and the window.
    std::function<void(ApresentadorGravador&, Principal&)> fazer;
};

class AtualizarDesabilitado : public Operacao, public ::testing::WithParamInterface<Mudanca> {};

TEST_P(AtualizarDesabilitado, DepoisDaMudanca) {
    entrada("CARCAÇA BOVINA", "100", "1800");
    processar();
    ASSERT_TRUE(aba->Botao_3->isEnabled());
    // Atualizar Base must be off right after the change.
    GetParam().fazer(gravador, *janela);
    EXPECT_FALSE(aba->Botao_3->isEnabled());
    // Changes made in Cadastro leave tab 1 current, so the Operação tab is brought back before
    // clicking again.
    janela->TabControl1->setCurrentIndex(0);
    // The recalculation is skipped when the change left no chosen item or a number not above zero.
    if (aba->CMBProduto->ListIndex() >= 0 && aba->TXTQuantidade->valor() > 0 && aba->TXTValor->valor() > 0) {
        processar();
        EXPECT_TRUE(aba->Botao_3->isEnabled()) << "until the next calculation";
    }
}

// Six changes: a digit in quantity, a backspace in value, another product by code, a backspace in
// the typed product, and saving or deleting a definition in Cadastro. The last lambda names each
// instance after its nome.
INSTANTIATE_TEST_SUITE_P(
    Janela, AtualizarDesabilitado,
    ::testing::Values(Mudanca{"Quantidade",
                              [](ApresentadorGravador&, Principal& p) {
                                  p.Operacao->TXTQuantidade->setFocus();
                                  QTest::keyClick(p.Operacao->TXTQuantidade, Qt::Key_5);
                              }},
                      Mudanca{"Valor",
                              [](ApresentadorGravador&, Principal& p) {
                                  p.Operacao->TXTValor->setFocus();
                                  QTest::keyClick(p.Operacao->TXTValor, Qt::Key_Backspace);
                              }},
                      Mudanca{"Produto", [](ApresentadorGravador&,
                                            Principal& p) { p.Operacao->CMBProduto->setValue("200"); }},
                      Mudanca{"ProdutoDigitado",
                              [](ApresentadorGravador&, Principal& p) {
                                  p.Operacao->CMBProduto->combo()->setFocus();
                                  QTest::keyClick(p.Operacao->CMBProduto->combo(), Qt::Key_Backspace);
                              }},
                      Mudanca{"SalvarNoCadastro",
                              [](ApresentadorGravador&, Principal& p) {
                                  p.TabControl1->setCurrentIndex(1);
                                  p.Cadastro->CMBProd->setValue("200");
                                  p.Cadastro->CMBSubProd->setValue("110");
                                  p.Cadastro->TXTPorc->definirValor(5);
                                  QTest::mouseClick(p.Cadastro->Botao_1, Qt::LeftButton);
                              }},
                      Mudanca{"ExcluirNoCadastro",
                              [](ApresentadorGravador& g, Principal& p) {
                                  // Sim is set ahead of the click, so the answer is ready when the
                                  // deletion asks for confirmation.
                                  g.responder(Resposta::Sim);
                                  p.TabControl1->setCurrentIndex(1);
                                  p.Cadastro->CMBProd->setValue("200");
                                  p.Cadastro->CMBSubProd->setValue("203");
                                  QTest::mouseClick(p.Cadastro->Botao_0, Qt::LeftButton);
                              }}),
    [](const ::testing::TestParamInfo<Mudanca>& info) { return info.param.nome; });

TEST_F(Operacao, CorteAusenteHabilitaMasRecusaOLancamento) {
    // Adds a definition for product 200 that points to sub-product 999, which the test expects to
    // show up as the not-found row.
    executar("INSERT INTO TABELA_BRAVENT (PRODUTO, SUBPRODUTO, PORCENTAGEM) VALUES ('200', '999', 5)");
    entrada("QUARTO DIANTEIRO BOVINO", "10", "100");
    processar();
    ASSERT_EQ(aba->Lista->topLevelItemCount(), 6);
    int ausente = -1;
    for (int i = 0; i < 6; ++i)
        if (aba->Lista->topLevelItem(i)->text(0) == QStringLiteral("** PRODUTO NÃO ENCONTRADO **"))
            ausente = i;
    ASSERT_GE(ausente, 0);
    EXPECT_EQ(aba->Lista->topLevelItem(ausente)->foreground(0).color(), QColor(255, 0, 0));
    // Processar still enables posting with a missing cut; the refusal comes only at posting.
    EXPECT_TRUE(aba->Botao_3->isEnabled());
    // Counted before the attempt, so the test can show the refused posting writes no movement row.
    const int movimentos = contar("TABELA_MOV");
    atualizar();
    EXPECT_EQ(gravador.ultimoTexto(),
              "Um ou mais produtos não foram encontrados e por este motivo esta operação não "
              "poderá ser realizada!\r\nCorrija o cadastro e seus percentuais e tente novamente.");
    EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::Critico);
    EXPECT_EQ(contar("TABELA_MOV"), movimentos);
}

TEST_F(Operacao, NaoNaPerguntaMantemTudo) {
    entrada("CARCAÇA BOVINA", "100", "1800");
    processar();
    const double antes = estoque("100");
    // With no answer set, the confirmation gets No, and rows, inputs, the button and stock must
    // all stay as they were.
    atualizar(); // the recorder answers No
    EXPECT_EQ(gravador.ultimoTexto(), "Você deseja realmente atualizar os produtos?");
    EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::SimNao + Estilo::Pergunta);
    EXPECT_EQ(aba->Lista->topLevelItemCount(), 10);
    EXPECT_EQ(aba->CMBProduto->Text(), "CARCAÇA BOVINA");
    EXPECT_DOUBLE_EQ(aba->TXTQuantidade->valor(), 100);
    EXPECT_TRUE(aba->Botao_3->isEnabled());
    EXPECT_DOUBLE_EQ(estoque("100"), antes);
}

TEST_F(Operacao, LancamentoDaJanelaGravaNoBancoELimpaATela) {
    const double carcaca = estoque("100");
    const double picanha = estoque("102");
    const int movimentos = contar("TABELA_MOV");
    entrada("CARCAÇA BOVINA", "100", "1800");
    processar();
    // Sim is set before the click that shows the confirmation.
    gravador.responder(Resposta::Sim);
    atualizar();
    EXPECT_EQ(gravador.ultimoTexto(), "Dados atualizados com sucesso.");
    // The bulk product's stock drops by the 100 received; PICANHA's rises by its 2 from the
    // breakdown.
    EXPECT_DOUBLE_EQ(estoque("100"), carcaca - 100);
    EXPECT_DOUBLE_EQ(estoque("102"), picanha + 2);
    // Eleven movement rows, one more than the ten breakdown rows.
    EXPECT_EQ(contar("TABELA_MOV"), movimentos + 11);
    EXPECT_EQ(aba->CMBProduto->ListIndex(), -1);
    EXPECT_EQ(aba->TXTQuantidade->valor(), 0);
    EXPECT_EQ(aba->TXTValor->valor(), 0);
    EXPECT_EQ(aba->Lista->topLevelItemCount(), 0);
    EXPECT_FALSE(aba->Botao_3->isEnabled());
}

TEST_F(Operacao, LancamentoQueFalhaNaoDeixaRastro) {
    // The last cut's product row refuses its new stock: everything before it must be undone.
    executar("CREATE TRIGGER recusar BEFORE UPDATE ON TABELA_PRO WHEN NEW.CODIGO = '110' "
             "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    const double carcaca = estoque("100");
    const double picanha = estoque("102");
    const int movimentos = contar("TABELA_MOV");
    entrada("CARCAÇA BOVINA", "100", "1800");
    processar();
    gravador.responder(Resposta::Sim);
    atualizar();
    EXPECT_NE(gravador.ultimoTexto(), "Dados atualizados com sucesso.");
    // encerrado stays empty, so the failure does not end the program.
    EXPECT_FALSE(ambienteJanela.encerrado().has_value());
    // Stock and movement rows must match what they were before the attempt.
    EXPECT_DOUBLE_EQ(estoque("100"), carcaca);
    EXPECT_DOUBLE_EQ(estoque("102"), picanha);
    EXPECT_EQ(contar("TABELA_MOV"), movimentos);
    EXPECT_EQ(aba->Lista->topLevelItemCount(), 0) << "cleared whatever the outcome";
}

TEST_F(Operacao, ValorZeradoNoLancamentoEsvaziaACaixa) {
    entrada("CARCAÇA BOVINA", "100", "1800");
    processar();
    // Zeroes the value after the calculation to reach the refusal inside pAtualizarBase.
    aba->TXTValor->definirValor(0);
    // Enabled by hand so the click reaches pAtualizarBase whatever the zeroing did to the button.
    aba->Botao_3->setEnabled(true);
    atualizar();
    EXPECT_EQ(gravador.ultimoTexto(), "Entre com um valor maior que 0.");
    EXPECT_EQ(aba->TXTValor->text(), "");
    EXPECT_TRUE(aba->TXTValor->hasFocus());
}

} // namespace
