/*
 * Tests for the self-loading combo against a real database file made in the current folder for
 * each test. SetUp writes a configuration row and four products, and each test builds controls
 * through criar, parented to one window, then checks the items, the query run, the choice, the
 * signals, the messages and the focus. Steps that need focus or key input show the window and wait
 * for it to be active first. TearDown destroys every control before the shared instances are
 * discarded.
 */
#include "AtualizaCombo.h"
#include "BaseSuite.h"
#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "ClassPermissoes.h"
#include "MotorSQLite.h"
#include "configBASE.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// A database Tarvo.mdb in the current folder with a few products, and combos placed in a window.
class Combo : public Cenario {
protected:
    // The products go in out of code order (3, 1, 2), in mixed case and with an accent, so no
    // sorting test can pass by insertion order; ÁGUA is the one the tests leave out with "situacao
    // = TRUE".
    void SetUp() override {
        Cenario::SetUp();
        BaseSuite::criarArquivo(caminho("Tarvo.mdb"));
        MotorSQLite m;
        m.abrir(caminho("Tarvo.mdb"), QStringLiteral(";pwd=cobrinha"), false);
        BaseSuite::criarTodasAsTabelas(m);
        BaseSuite::inserir(m, "TABELA_CONFIG", {{"MINHA_UN", 1}, {"VERSAO", "10.00.000"}});
        for (const auto& [codigo, descricao] :
             {std::pair{"3", "PICANHA"}, {"1", "ALCATRA"}, {"2", "costela"}})
            BaseSuite::inserirProduto(m, {codigo, descricao, 0, 0, 0, true, 0});
        BaseSuite::inserirProduto(m, {"9", "ÁGUA", 0, 0, 0, false, 0});
        // The engine is closed so the file is free for the controls, which open it through their
        // own layer objects.
        m.fechar();
    }
    void TearDown() override {
        // Clearing here destroys the controls before the three instances are discarded and before
        // the scenario's own teardown.
        combos.clear();
        configBASE::descartarInstancia();
        ClassPermissoes::descartarInstancia();
        Camada_BaseDados::descartarInstancia();
        Cenario::TearDown();
    }

    // An empty Campo1 becomes "Descricao" so even a default property set has a shown column; each
    // control sits 30 pixels below the previous one, the first at y = 40 because the size is read
    // after the push.
    AtualizaCombo& criar(PropriedadesAtualizaCombo p) {
        if (p.Campo1.isEmpty())
            p.Campo1 = "Descricao";
        combos.push_back(std::make_unique<AtualizaCombo>(p, &janela));
        combos.back()->setGeometry(10, 10 + 30 * int(combos.size()), 300, 21);
        return *combos.back();
    }
    // onde is glued straight to the table name, so it must begin with a space, as in " where
    // situacao = TRUE".
    static PropriedadesAtualizaCombo produtos(const QString& onde = {}) {
        PropriedadesAtualizaCombo p;
        p.Tabela = "tabela_pro" + onde;
        p.Campo1 = "Descricao";
        p.Campo2 = "Codigo";
        p.Mensagem = "Produtos";
        return p;
    }
    static QStringList textos(const AtualizaCombo& c) {
        QStringList t;
        for (int i = 0; i < c.ListCount(); ++i)
            t << c.combo()->itemText(i);
        return t;
    }
    // A connection of its own changes the file behind the control's back, so only a reload can
    // show the change.
    void executar(const QString& sql) {
        MotorSQLite m;
        m.abrir(caminho("Tarvo.mdb"), QStringLiteral(";pwd=cobrinha"), false);
        m.executar(sql);
    }

    QWidget janela;
    std::vector<std::unique_ptr<AtualizaCombo>> combos;
};

// No ORDER BY, yet the list comes sorted by word, so ÁGUA precedes ALCATRA and "costela" sits
// between the capitals; nothing is chosen, so Value is "-1" and Codigo is -1.
TEST_F(Combo, CarregaAoCriarEmOrdemAlfabeticaSemOrderBy) {
    auto& c = criar(produtos());
    EXPECT_TRUE(c.Carregado());
    EXPECT_EQ(textos(c), QStringList({"ÁGUA", "ALCATRA", "costela", "PICANHA"}))
        << "sorted as Portuguese words, whatever the case and accents";
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(c.Value(), "-1");
    EXPECT_EQ(c.Codigo(), -1);
    EXPECT_EQ(c.ultimaConsulta(), "SELECT Descricao, Codigo FROM tabela_pro");
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

// With an ORDER BY the query's order is kept: codes 9, 3, 2 and 1.
TEST_F(Combo, OrderByMantemAOrdemDaConsulta) {
    auto& c = criar(produtos(" ORDER BY codigo DESC"));
    EXPECT_EQ(textos(c), QStringList({"ÁGUA", "PICANHA", "costela", "ALCATRA"}));
}

// With Tabela empty a refresh runs no query and leaves the hand-added item alone, yet the control
// counts as loaded.
TEST_F(Combo, TabelaVaziaNaoConsultaNemMudaALista) {
    PropriedadesAtualizaCombo p;
    auto& c = criar(p);
    c.combo()->addItem("mantido", "7");
    c.Atualizar();
    EXPECT_EQ(textos(c), QStringList({"mantido"}));
    EXPECT_TRUE(c.ultimaConsulta().isEmpty());
    EXPECT_TRUE(c.Carregado());
}

TEST_F(Combo, PrimeiraLinhaEntreParentesesComValorMenosUmEscolhidaACadaCarga) {
    auto p = produtos(" where situacao = TRUE");
    p.PrimeiraLinha = "Todos";
    auto& c = criar(p);
    EXPECT_EQ(textos(c), QStringList({" (Todos)", "ALCATRA", "costela", "PICANHA"}));
    EXPECT_EQ(c.ListIndex(), 0);
    EXPECT_EQ(c.Value(), "-1");
    c.setValue("3");
    c.Atualizar();
    EXPECT_EQ(c.Text(), "PICANHA") << "the remembered value wins over the first line";
    c.propriedades().PrimeiraLinhaRecebidaSemParenteses = true;
    c.setListIndex(-1);
    c.Atualizar();
    EXPECT_EQ(textos(c), QStringList({"Todos", "ALCATRA", "costela", "PICANHA"}))
        << "the first line stays first without its parentheses too";
    EXPECT_EQ(c.ListIndex(), 0);
}

// Even with no load the first line is added, so the list is never empty.
TEST_F(Combo, PrimeiraLinhaSemCarregarAoIniciar) {
    auto p = produtos();
    p.PrimeiraLinha = "Nenhum";
    p.CarregarAoInciar = false;
    auto& c = criar(p);
    EXPECT_FALSE(c.Carregado());
    EXPECT_EQ(textos(c), QStringList({" (Nenhum)"}));
    EXPECT_EQ(c.Value(), "-1");
}

// The refresh chooses code 2 again by its value and shows its new text; once the row is deleted,
// no item is chosen.
TEST_F(Combo, AtualizarEscolheDeNovoOCodigoAnterior) {
    auto& c = criar(produtos());
    c.setValue("2");
    executar("UPDATE TABELA_PRO SET DESCRICAO = 'COSTELA' WHERE CODIGO = '2'");
    c.Atualizar();
    EXPECT_EQ(c.Text(), "COSTELA");
    EXPECT_EQ(c.Codigo(), 2);
    executar("DELETE FROM TABELA_PRO WHERE CODIGO = '2'");
    c.Atualizar();
    EXPECT_EQ(c.ListIndex(), -1) << "a code no longer listed leaves no choice";
}

// DataChanged is reset before the refresh, so the true read after it comes from the refresh's
// cleared choice.
TEST_F(Combo, ZerarAoAtualizarNaoDeixaEscolha) {
    auto p = produtos();
    p.ZerarAoAtualizar = true;
    auto& c = criar(p);
    c.setValue("1");
    c.setDataChanged(false);
    c.Atualizar();
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_TRUE(c.DataChanged());
}

// The match is exact and case-sensitive; a text with no item keeps what was typed and chooses
// nothing.
TEST_F(Combo, TextEscolheOItemDeMesmoTexto) {
    auto& c = criar(produtos());
    c.setText("ALCATRA");
    EXPECT_EQ(c.Value(), "1");
    c.setText("alcatra");
    EXPECT_EQ(c.Value(), "-1") << "the text must equal the item's";
    EXPECT_EQ(c.Text(), "alcatra") << "the typed text stays";
    c.setText("INEXISTENTE");
    EXPECT_EQ(c.ListIndex(), -1);
}

// Both setters choose the item, but only setValue raises Click; "-1" clears the choice and the
// text.
TEST_F(Combo, ValueLevantaClickECodigoNao) {
    auto& c = criar(produtos());
    QSignalSpy click(&c, &AtualizaCombo::Click);
    c.setValue("3");
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(c.Text(), "PICANHA");
    c.setCodigo(1);
    EXPECT_EQ(click.count(), 1);
    EXPECT_EQ(c.Text(), "ALCATRA");
    c.setValue("-1");
    EXPECT_EQ(c.ListIndex(), -1);
    EXPECT_EQ(c.Text(), "");
}

// A NULL description becomes an empty text that sorts first and still keeps its value "5".
TEST_F(Combo, PrimeiraColunaNulaDaItemVazio) {
    executar("INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, SITUACAO) VALUES ('5', NULL, TRUE)");
    auto& c = criar(produtos());
    EXPECT_EQ(c.ListCount(), 5);
    EXPECT_EQ(c.combo()->itemText(0), "");
    EXPECT_EQ(c.combo()->itemData(0).toString(), "5");
}

// With FormatarStandart "12,5" is listed as "12,50". The first line "3" becomes "3,00", both in
// the list and in the control's properties, since pCarregarCombo takes it by reference.
TEST_F(Combo, FormatarStandartFormataTextosNumericos) {
    executar("UPDATE TABELA_PRO SET DESCRICAO = '12,5' WHERE CODIGO = '1'");
    auto p = produtos();
    p.FormatarStandart = true;
    p.PrimeiraLinha = "3";
    auto& c = criar(p);
    EXPECT_TRUE(textos(c).contains("12,50"));
    EXPECT_EQ(c.combo()->itemText(0), " (3,00)");
    EXPECT_EQ(c.propriedades().PrimeiraLinha, "3,00") << "the formatted first line stays in the control";
}

// Without Campo2 the query selects one column, and the first line carries no data at all.
TEST_F(Combo, UmaColunaSo) {
    auto p = produtos();
    p.Campo2.clear();
    p.PrimeiraLinha = "Todos";
    auto& c = criar(p);
    EXPECT_EQ(c.ultimaConsulta(), "SELECT Descricao FROM tabela_pro");
    EXPECT_EQ(c.combo()->itemText(0), " (Todos)");
    EXPECT_FALSE(c.combo()->itemData(0).isValid());
}

// The failure is reported once, as a critical message that names the list through Mensagem. The
// control still counts as loaded, and no override cursor is left behind.
TEST_F(Combo, FalhaDaConsultaMostraAMensagemEMantemOQueFoiAdicionado) {
    auto p = produtos();
    p.Tabela = "tabela_que_nao_existe";
    auto& c = criar(p);
    ASSERT_EQ(gravador.mensagens().size(), 1);
    const Mensagem& m = gravador.mensagens().first();
    EXPECT_TRUE(m.texto.startsWith("Ocorreu o erro")) << m.texto.toStdString();
    EXPECT_TRUE(m.texto.endsWith(" e a lista de Produtos não foi carregada completamente."));
    EXPECT_FALSE(m.texto.startsWith("Ocorreu o erro ")) << "the number follows the words at once";
    EXPECT_EQ(m.estilo & Estilo::MascaraIcone, Estilo::Critico);
    EXPECT_TRUE(c.Carregado());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}

// With no database file there is no load and no message.
TEST_F(Combo, SemArquivoNaoCarregaNemAvisa) {
    QFile::remove(caminho("Tarvo.mdb"));
    auto& c = criar(produtos());
    EXPECT_FALSE(c.Carregado());
    EXPECT_EQ(c.ListCount(), 0);
    EXPECT_TRUE(gravador.mensagens().isEmpty());
}

// The line edit is created first so it takes the window's focus, which keeps either combo from
// loading when the window shows. noFoco loads on its first focus, and aoAbrir, with
// CarregarNoGotFocus off, only when its list drops down.
TEST_F(Combo, SemCarregarAoIniciarCarregaNoFocoOuAoAbrir) {
    auto* primeiro = new QLineEdit(&janela); // takes the focus when the window shows
    auto p = produtos();
    p.CarregarAoInciar = false;
    auto& noFoco = criar(p);
    p.CarregarNoGotFocus = false;
    auto& aoAbrir = criar(p);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    ASSERT_TRUE(primeiro->hasFocus());
    EXPECT_FALSE(noFoco.Carregado());
    noFoco.combo()->setFocus();
    EXPECT_TRUE(noFoco.Carregado());
    aoAbrir.combo()->setFocus();
    EXPECT_FALSE(aoAbrir.Carregado()) << "CarregarNoGotFocus off";
    aoAbrir.combo()->showPopup();
    EXPECT_TRUE(aoAbrir.Carregado());
    EXPECT_EQ(aoAbrir.ListCount(), 4);
    aoAbrir.combo()->hidePopup();
}

// The tooltip is "Atualizar " followed by Mensagem. Before each of Return, Space and the mouse
// click one more row goes in, so the counts go 5, 6 and 7.
TEST_F(Combo, BotaoAtualizaComDicaEnterEEspaco) {
    auto& c = criar(produtos());
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QEvent entrar(QEvent::Enter);
    QApplication::sendEvent(c.botao(), &entrar);
    EXPECT_EQ(c.botao()->toolTip(), "Atualizar Produtos");
    executar("INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, SITUACAO) VALUES ('7', 'FRALDINHA', TRUE)");
    c.botao()->setFocus();
    QTest::keyClick(c.botao(), Qt::Key_Return);
    EXPECT_EQ(c.ListCount(), 5);
    EXPECT_TRUE(c.combo()->hasFocus()) << "after a refresh the combo has the focus";
    executar("INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, SITUACAO) VALUES ('8', 'MAMINHA', TRUE)");
    c.botao()->setFocus();
    QTest::keyClick(c.botao(), Qt::Key_Space);
    EXPECT_EQ(c.ListCount(), 6);
    executar("INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, SITUACAO) VALUES ('10', 'CUPIM', TRUE)");
    QTest::mouseClick(c.botao(), Qt::LeftButton);
    EXPECT_EQ(c.ListCount(), 7);
}

// The spy sees one Click over both steps, so choosing PICANHA by typing all of its text raised
// none. "cost" matches only "costela" because the completer looks for the text anywhere in the
// item.
TEST_F(Combo, DigitarEscolheOItemIgualEOCompletadorAchaPorParte) {
    auto& c = criar(produtos());
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QSignalSpy click(&c, &AtualizaCombo::Click);
    c.combo()->setFocus();
    QTest::keyClicks(c.combo(), "PICANHA");
    EXPECT_EQ(c.Value(), "3");
    c.combo()->lineEdit()->clear();
    QTest::keyClicks(c.combo(), "cost");
    QCompleter* completador = c.combo()->completer();
    ASSERT_TRUE(completador->popup()->isVisible());
    EXPECT_EQ(completador->completionCount(), 1);
    QTest::keyClick(completador->popup(), Qt::Key_Down);
    QTest::keyClick(completador->popup(), Qt::Key_Return);
    EXPECT_EQ(c.Text(), "costela");
    EXPECT_EQ(c.Value(), "2");
    EXPECT_EQ(click.count(), 1) << "choosing a completion is a click";
}

// The move to its own button raises nothing, and the move to the other combo raises Validate once.
TEST_F(Combo, ValidateAoSairParaOutroControle) {
    auto& a = criar(produtos());
    auto& b = criar(produtos());
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QSignalSpy validar(&a, &AtualizaCombo::Validate);
    a.combo()->setFocus();
    a.botao()->setFocus();
    EXPECT_EQ(validar.count(), 0) << "its own refresh button is part of the control";
    b.combo()->setFocus();
    EXPECT_EQ(validar.count(), 1);
}

// Each control is resized to 300 × 40, yet its height stays 21. The button is 20 pixels wide with
// a 2-pixel gap, so the combo gets 300 − 22 = 278 pixels, or the whole 300 when there is no
// button. A width of 10 grows to 67. Tab order follows the button's side.
TEST_F(Combo, LeiauteBotaoADireitaOuAEsquerda) {
    auto& direita = criar(produtos());
    auto p = produtos();
    p.BotaoEsquerda = true;
    auto& esquerda = criar(p);
    p.MostrarBotao = false;
    auto& sem = criar(p);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    for (AtualizaCombo* c : {&direita, &esquerda, &sem})
        c->resize(300, 40);
    EXPECT_EQ(direita.height(), 21) << "315 twips";
    EXPECT_EQ(direita.combo()->width(), 300 - 20 - 2);
    EXPECT_EQ(direita.botao()->x(), 300 - 20);
    EXPECT_EQ(esquerda.botao()->x(), 0);
    EXPECT_EQ(esquerda.combo()->x(), 22);
    EXPECT_EQ(sem.combo()->width(), 300);
    direita.resize(10, 21);
    EXPECT_EQ(direita.width(), 67) << "at least 1000 twips";
    direita.combo()->setFocus();
    QTest::keyClick(direita.combo(), Qt::Key_Tab);
    EXPECT_TRUE(direita.botao()->hasFocus()) << "the combo, then its button";
    esquerda.botao()->setFocus();
    QTest::keyClick(esquerda.botao(), Qt::Key_Tab);
    EXPECT_TRUE(esquerda.combo()->hasFocus()) << "the button on the left comes first";
}

// Enabled off in the properties disables both parts, and setEnabled(true) enables both again.
TEST_F(Combo, EnabledValeParaComboEBotao) {
    auto p = produtos();
    p.Enabled = false;
    auto& c = criar(p);
    EXPECT_FALSE(c.combo()->isEnabled());
    EXPECT_FALSE(c.botao()->isEnabled());
    c.setEnabled(true);
    EXPECT_TRUE(c.Enabled());
    EXPECT_TRUE(c.botao()->isEnabled());
}

// The TABELA_HABILITA row together with BASE_Definir must turn MostrarFantasia on, which the
// ASSERT checks. The control then rewrites Campo1 with the alias " as ForNome", so supplier 1 is
// listed by its FANTASIA, while supplier 2, whose FANTASIA is empty, keeps its NOME.
TEST_F(Combo, NomesDeFornecedorPelaFantasiaQuandoAConfiguracaoPede) {
    executar("INSERT INTO TABELA_FOR (CODIGO, NOME, FANTASIA) VALUES (1, 'FRIGORIFICO SUL LTDA', 'BOI SUL')");
    executar("INSERT INTO TABELA_FOR (CODIGO, NOME, FANTASIA) VALUES (2, 'ABATE NORTE SA', '')");
    executar("INSERT INTO TABELA_HABILITA (FUNCIONARIO, CODIGO, HABILITADO) VALUES (0, 9198, TRUE)");
    Camada_BaseDados::instancia().BASE_Definir("Tarvo.mdb", ";pwd=cobrinha", false, true, false, false, false,
                                               false);
    ASSERT_TRUE(configBASE::instancia().MostrarFantasia);
    PropriedadesAtualizaCombo p;
    p.Tabela = "TABELA_FOR";
    p.Campo1 = "nome";
    p.Campo2 = "Codigo";
    auto& c = criar(p);
    EXPECT_TRUE(c.propriedades().Campo1.endsWith(" as ForNome")) << c.propriedades().Campo1.toStdString();
    EXPECT_EQ(textos(c), QStringList({"ABATE NORTE SA", "BOI SUL"}));
    EXPECT_TRUE(gravador.mensagens().isEmpty()) << gravador.ultimoTexto().toStdString();
}

} // namespace
