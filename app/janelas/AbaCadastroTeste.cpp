#include "AbaCadastro.h"
#include "AbaOperacao.h"
#include "AtualizaCombo.h"
#include "CaixaNumero.h"
#include "CenarioJanela.h"
#include "Principal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// The "Cadastro" tab of the demo shop.
class Cadastro : public CenarioJanela {
protected:
    void SetUp() override {
        CenarioJanela::SetUp();
        ASSERT_TRUE(abrirJanela());
        janela->TabControl1->setCurrentIndex(1);
        aba = janela->Cadastro;
    }
    QTreeWidgetItem* noProduto(const QString& codigo) {
        for (int i = 0; i < aba->ListaPro->topLevelItemCount(); ++i)
            if (aba->ListaPro->topLevelItem(i)->data(0, Qt::UserRole) == codigo)
                return aba->ListaPro->topLevelItem(i);
        return nullptr;
    }
    QTreeWidgetItem* noCorte(const QString& produto, const QString& corte) {
        QTreeWidgetItem* p = noProduto(produto);
        for (int i = 0; p && i < p->childCount(); ++i)
            if (p->child(i)->data(0, Qt::UserRole) == corte)
                return p->child(i);
        return nullptr;
    }
    void clicar(QTreeWidgetItem* no) {
        ASSERT_NE(no, nullptr);
        const QRect r = aba->ListaPro->visualItemRect(no);
        QTest::mouseClick(aba->ListaPro->viewport(), Qt::LeftButton, {}, r.center());
    }
    void escolher(AtualizaCombo* combo, const QString& texto) {
        combo->combo()->setFocus();
        combo->combo()->lineEdit()->clear();
        QTest::keyClicks(combo->combo(), texto);
    }
    void porcentagem(const QString& texto) {
        aba->TXTPorc->setFocus();
        QTest::keyClicks(aba->TXTPorc, texto);
    }
    void salvar() { QTest::mouseClick(aba->Botao_1, Qt::LeftButton); }
    void excluir() { QTest::mouseClick(aba->Botao_0, Qt::LeftButton); }
    double gravada(const QString& produto, const QString& corte) {
        return valor("SELECT PORCENTAGEM FROM TABELA_BRAVENT WHERE PRODUTO = '" + produto +
                     "' AND SUBPRODUTO = '" + corte + "'")
            .toDouble();
    }

    AbaCadastro* aba = nullptr;
};

TEST_F(Cadastro, ArvoreDaLojaDeDemonstracao) {
    ASSERT_EQ(aba->ListaPro->topLevelItemCount(), 2);
    QTreeWidgetItem* carcaca = noProduto("100");
    ASSERT_NE(carcaca, nullptr);
    EXPECT_EQ(carcaca->text(0), "CARCAÇA BOVINA [100%]");
    EXPECT_TRUE(carcaca->font(0).bold());
    EXPECT_TRUE(carcaca->isExpanded());
    EXPECT_EQ(carcaca->childCount(), 10);
    EXPECT_EQ(noCorte("100", "102")->text(0), "[02,000%] PICANHA (102)");
    EXPECT_EQ(noProduto("200")->text(0), "QUARTO DIANTEIRO BOVINO [85%]");
    EXPECT_FALSE(aba->PICSemItem->isVisible());
}

TEST_F(Cadastro, CorteAusenteEmVermelho) {
    executar("INSERT INTO TABELA_BRAVENT (PRODUTO, SUBPRODUTO, PORCENTAGEM) VALUES ('200', '999', 5)");
    aba->pAtualizarArvore();
    QTreeWidgetItem* ausente = noCorte("200", "999");
    ASSERT_NE(ausente, nullptr);
    EXPECT_EQ(ausente->text(0), QStringLiteral("[05,000%] ** PRODUTO NÃO ENCONTRADO ** (999)"));
    EXPECT_EQ(ausente->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_NE(noCorte("200", "201")->foreground(0).color(), QColor(255, 0, 0));
}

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
    EXPECT_EQ(aba->CMBSubProd->Value(), aba->ListaPro->currentItem()->data(0, Qt::UserRole).toString());
}

TEST_F(Cadastro, SairDoProdutoPoeEmMaiusculasEEscolhe) {
    escolher(aba->CMBProd, "quarto dianteiro bovino");
    QTest::keyClick(aba->CMBProd->combo(), Qt::Key_Escape); // the completer's list
    aba->CMBSubProd->combo()->setFocus();
    EXPECT_EQ(aba->CMBProd->Text(), "QUARTO DIANTEIRO BOVINO");
    EXPECT_EQ(aba->CMBProd->Value(), "200");
}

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
    EXPECT_EQ(noProduto("200")->text(0), "QUARTO DIANTEIRO BOVINO [100%]");
    EXPECT_EQ(aba->TXTPorc->text(), "0,00");
    EXPECT_EQ(aba->CMBSubProd->ListIndex(), -1);
    EXPECT_EQ(aba->CMBProd->Value(), "200") << "the product stays for the next cut";
    EXPECT_TRUE(aba->CMBProd->combo()->hasFocus());
    EXPECT_FALSE(janela->Operacao->Botao_3->isEnabled());
}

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

TEST_F(Cadastro, ProdutoCheioRecusaAtePorcentagemMenorDeUmCorteExistente) {
    clicar(noCorte("100", "101"));
    porcentagem("1");
    salvar();
    EXPECT_TRUE(gravador.ultimoTexto().endsWith("Valor Restante = 0,00%"));
    EXPECT_DOUBLE_EQ(gravada("100", "101"), 6);
}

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
    EXPECT_EQ(noProduto("100")->childCount(), 9);
    EXPECT_FALSE(janela->Operacao->Botao_3->isEnabled());
}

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
    EXPECT_EQ(aba->ListaPro->topLevelItemCount(), 0);
    EXPECT_TRUE(aba->PICSemItem->isVisible());
    EXPECT_EQ(aba->PICSemItem->findChild<QLabel*>()->text(), "Nenhum item cadastrado para visualização");
}

} // namespace
