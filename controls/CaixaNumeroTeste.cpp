/*
 * Tests of the number and currency boxes. Each case types or sets a value in a shown window, then
 * moves the focus to a third field and reads back the text and the value. Together they pin down
 * the fixed form shown out of focus, the plain digits shown while typing, the keys refused, the
 * rounding, and when Change is raised.
 */
#include "CaixaMoeda.h"
#include "CaixaNumero.h"
#include "Cenario.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// A box inside a shown window, with a second field to take the focus away.
class CaixasNumero : public Cenario {
protected:
    void SetUp() override {
        Cenario::SetUp();
        quantidade = new CaixaNumero(3, &janela);
        valor = new CaixaMoeda(&janela);
        outro = new QLineEdit(&janela);
        valor->move(0, 30);
        outro->move(0, 60);
        janela.show();
        janela.activateWindow();
        // Focus moves, and with them the switch between the typing form and the fixed form, need
        // an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&janela)) << "the offscreen platform activates windows";
    }
    void digitar(QLineEdit* caixa, const QString& texto) {
        caixa->setFocus();
        QTest::keyClicks(caixa, texto);
    }
    // Taking the focus away is what turns the typed text into the fixed form.
    void sair() { outro->setFocus(); }

    QWidget janela;
    CaixaNumero* quantidade = nullptr;
    CaixaMoeda* valor = nullptr;
    QLineEdit* outro = nullptr;
};

TEST_F(CaixasNumero, ComecamComZeroNaFormaFixa) {
    EXPECT_EQ(quantidade->text(), "0,000");
    EXPECT_EQ(valor->text(), "R$0,00");
    EXPECT_EQ(quantidade->valor(), 0);
    EXPECT_EQ(valor->valorMoeda(), Moeda());
}

TEST_F(CaixasNumero, PontoDigitadoEntraComoVirgula) {
    digitar(quantidade, "12.5");
    EXPECT_EQ(quantidade->text(), "12,5");
    EXPECT_DOUBLE_EQ(quantidade->valor(), 12.5);
    sair();
    EXPECT_EQ(quantidade->text(), "12,500");

    digitar(valor, "1800.5");
    EXPECT_EQ(valor->text(), "1800,5");
    sair();
    EXPECT_EQ(valor->text(), "R$1.800,50");
    EXPECT_EQ(valor->valorMoeda(), Moeda::deDouble(1800.5));
}

TEST_F(CaixasNumero, RecusaOQueNaoEhNumero) {
    digitar(quantidade, "1a2,3456x,7");
    // Trace: 1 is kept and a is dropped; 2 and the first comma are kept; 3, 4 and 5 are kept; 6 is
    // dropped as a fourth decimal; x and the second comma are dropped; 7 is dropped as a fourth
    // decimal.
    EXPECT_EQ(quantidade->text(), "12,345") << "letters, a second comma and a fourth decimal are refused";
    digitar(valor, "R$");
    EXPECT_EQ(valor->text(), "0,00") << "the symbol is shown, never typed";
}

TEST_F(CaixasNumero, AoEntrarMostraONumeroParaDigitarESelecionado) {
    valor->definirValor(1234.5);
    EXPECT_EQ(valor->text(), "R$1.234,50");
    valor->setFocus();
    EXPECT_EQ(valor->text(), "1234,50");
    EXPECT_EQ(valor->selectedText(), "1234,50");
    QTest::keyClicks(valor, "99");
    EXPECT_DOUBLE_EQ(valor->valor(), 99);
}

TEST_F(CaixasNumero, ChangeSoQuandoOTextoMudaDeValor) {
    QSignalSpy mudou(quantidade, &CaixaNumero::Change);
    quantidade->setFocus();
    sair();
    EXPECT_EQ(mudou.count(), 0) << "reformatting the same value is no change";
    digitar(quantidade, "7");
    EXPECT_EQ(mudou.count(), 1);
    quantidade->definirValor(0);
    EXPECT_EQ(mudou.count(), 2);
    // Emptying counts as a change even though valor() still reads 0.
    quantidade->esvaziar();
    EXPECT_EQ(quantidade->valor(), 0);
    EXPECT_EQ(mudou.count(), 3);
}

TEST_F(CaixasNumero, ArredondaNaFormaFixa) {
    quantidade->definirValor(0.0005);
    EXPECT_EQ(quantidade->text(), "0,001");
    valor->definirValor(-2.675);
    EXPECT_EQ(valor->text(), "-R$2,68");
}

} // namespace
