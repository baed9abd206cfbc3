/*
 * GoogleTest cases that drive the permission editor through real mouse clicks and key presses over
 * the database set up by CenarioLogin. Each test calls abrir first, which opens the database layer
 * and shows an active editor. The other helpers find the controls by the object names that montar
 * gives them. The checks look at the tree, at the message boxes recorded by gravador (which also
 * answers them), and at the stored flags read through permissao. motor runs the SQL that sets up
 * each case.
 */
#include "CenarioLogin.h"
#include "frm_Cust_Permissoes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

class frm_Cust_PermissoesTeste : public CenarioLogin {
protected:
    frm_Cust_Permissoes& abrir() {
        abrirCamada();
        editor = std::make_unique<frm_Cust_Permissoes>();
        editor->show();
        editor->activateWindow();
        // The window has to be active before the test types, so that the key clicks reach the
        // control that has the focus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        return *editor;
    }

    // The controls are found by the object names that montar gives them.
    QTreeWidget* arvore() { return editor->findChild<QTreeWidget*>("TreeView1"); }
    QLineEdit* mestre() { return editor->findChild<QLineEdit*>("TxMestre"); }
    QPushButton* gravar() { return editor->findChild<QPushButton*>("Botao_Ok"); }

    // Clicks the node's check box.
    void alternar(const QString& nome) {
        // value(0) is null when no row has exactly this name; ASSERT_TRUE then returns from this
        // helper only.
        QTreeWidgetItem* no = arvore()->findItems(nome, Qt::MatchExactly).value(0);
        ASSERT_TRUE(no);
        const QRect r = arvore()->visualItemRect(no);
        QStyleOptionViewItem opcao;
        opcao.initFrom(arvore());
        opcao.rect = r;
        // Asks the style where the check indicator is, so the click lands on the box and not on
        // the text, whatever the theme.
        opcao.features = QStyleOptionViewItem::HasCheckIndicator;
        const QRect caixa =
            arvore()->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, arvore());
        QTest::mouseClick(arvore()->viewport(), Qt::LeftButton, {}, caixa.center());
    }

    // Each row becomes its name plus "+" when checked or "-" otherwise, e.g. {"ANA+", "BETO-",
    // "DORA+"}.
    QStringList nos() {
        QStringList n;
        for (int i = 0; i < arvore()->topLevelItemCount(); ++i)
            n << arvore()->topLevelItem(i)->text(0) + (arvore()->topLevelItem(i)->checkState(0) ? "+" : "-");
        return n;
    }

    void digitarMestre(const QString& senha) {
        mestre()->setFocus();
        QTest::keyClicks(mestre(), senha);
        // Return in the password box makes eventFilter click "&Gravar".
        QTest::keyClick(mestre(), Qt::Key_Return);
    }

    std::unique_ptr<frm_Cust_Permissoes> editor;
};

TEST_F(frm_Cust_PermissoesTeste, AbrirListaPorNomeECriaAsLinhasQueFaltam) {
    abrir();
    EXPECT_EQ(editor->windowTitle(), u"Permissões de acesso a esta customização"_qs);
    EXPECT_EQ(editor->findChild<QLabel*>("Label1")->text(), u"Funcionários (Gerente e Administrativo)"_qs);
    EXPECT_EQ(nos(), QStringList({"ANA+", "BETO-", "DORA+"}));
    // Employee 2 has a stored flag of false after the dialog opens.
    EXPECT_EQ(permissao(2), QVariant(false)) << "the missing row is created as not allowed";
    EXPECT_FALSE(permissao(3).isValid()) << "CARLOS is not listed";
    EXPECT_FALSE(gravar()->isEnabled());
    EXPECT_EQ(mestre()->echoMode(), QLineEdit::Password);
}

TEST_F(frm_Cust_PermissoesTeste, ListaVaziaArvoreVaziaEGravarDesabilitado) {
    // With no employees the tree is empty and saving stays disabled.
    motor.executar("DELETE FROM TABELA_FUN");
    abrir();
    EXPECT_EQ(arvore()->topLevelItemCount(), 0);
    EXPECT_FALSE(gravar()->isEnabled());
}

TEST_F(frm_Cust_PermissoesTeste, GravarComSenhaMestreSoAsMudancas) {
    abrir();
    // Writes to TABELA_HABILITA are counted from here on, so only the save's writes are counted.
    contarEscritas("TABELA_HABILITA");
    alternar("BETO");
    EXPECT_TRUE(gravar()->isEnabled());
    // The password is typed in capitals and still matches, as the success message below shows.
    digitarMestre("TARVO");
    EXPECT_EQ(gravador.ultimoTexto(), u"Alterações efetuadas com sucesso!"_qs);
    EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::Informacao);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(permissao(2), QVariant(true));
    EXPECT_EQ(escritas("TABELA_HABILITA"), 1) << "only the flag that changed is written";
}

TEST_F(frm_Cust_PermissoesTeste, SenhaMestreErradaNadaGravado) {
    abrir();
    alternar("BETO");
    // A wrong password stores nothing, clears the box and keeps the user's ticks.
    digitarMestre("errada");
    EXPECT_EQ(gravador.ultimoTexto(), u"Senha Mestre não confere!"_qs);
    EXPECT_TRUE(mestre()->text().isEmpty());
    EXPECT_TRUE(mestre()->hasFocus());
    EXPECT_TRUE(gravar()->isEnabled());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(permissao(2), QVariant(false));
    EXPECT_EQ(nos(), QStringList({"ANA+", "BETO+", "DORA+"})) << "the boxes stay as the user set them";
}

TEST_F(frm_Cust_PermissoesTeste, FalhaNoMeioDaGravacaoDesfazTudo) {
    abrir();
    // The trigger aborts only the update for employee 2, so the save fails after ANA's row has
    // been written.
    motor.executar("CREATE TRIGGER falha_beto BEFORE UPDATE ON TABELA_HABILITA WHEN NEW.FUNCIONARIO = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disco cheio'); END");
    alternar("ANA");  // written first, in tree order
    alternar("BETO"); // fails
    digitarMestre("tarvo");
    ASSERT_FALSE(gravador.mensagens().isEmpty());
    EXPECT_TRUE(gravador.ultimoTexto().startsWith(u"Ocorreu um erro "_qs))
        << gravador.ultimoTexto().toStdString();
    EXPECT_TRUE(
        gravador.ultimoTexto().endsWith(u" na gravação das permissões e a operação não será concluida!"_qs));
    EXPECT_EQ(permissao(1), QVariant(true)) << "ANA's change was rolled back";
    EXPECT_EQ(permissao(2), QVariant(false));
    EXPECT_TRUE(gravar()->isEnabled());
    EXPECT_TRUE(editor->isVisible());
    // No transaction may be left open after the failed save.
    EXPECT_FALSE(Camada_BaseDados::instancia().EmTransacao);

    // With the trigger dropped, the same boxes are saved again from the tree, not from anything
    // kept from the failed try.
    motor.executar("DROP TRIGGER falha_beto");
    mestre()->clear();
    digitarMestre("tarvo");
    EXPECT_EQ(permissao(1), QVariant(false)) << "the flags cached before the failure were not trusted";
    EXPECT_EQ(permissao(2), QVariant(true));
}

TEST_F(frm_Cust_PermissoesTeste, FecharComMudancasPerguntaENaoFechaSemGravar) {
    abrir();
    alternar("BETO");
    // Answering "no" closes the editor and keeps the stored flag unchanged.
    gravador.responder(Resposta::Nao);
    editor->close();
    EXPECT_EQ(gravador.ultimoTexto(), u"As permissões foram alteradas. Deseja gravá-las?"_qs);
    EXPECT_EQ(gravador.mensagens().last().estilo, Estilo::SimNao + Estilo::Pergunta);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(permissao(2), QVariant(false));
}

TEST_F(frm_Cust_PermissoesTeste, FecharComMudancasESimGravaOuFicaAberto) {
    abrir();
    alternar("BETO");
    gravador.responder(Resposta::Sim);
    // Esc goes through reject to closeEvent; "yes" tries the save, which fails because no master
    // password was typed, so the editor stays open.
    QTest::keyClick(editor.get(), Qt::Key_Escape);
    EXPECT_EQ(gravador.ultimoTexto(), u"Senha Mestre não confere!"_qs) << "no master password typed";
    EXPECT_TRUE(editor->isVisible());

    mestre()->setText("tarvo");
    // Each question takes its own answer, so the answer is set again before the second close.
    gravador.responder(Resposta::Sim);
    editor->close();
    EXPECT_EQ(gravador.ultimoTexto(), u"Alterações efetuadas com sucesso!"_qs);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(permissao(2), QVariant(true));
}

TEST_F(frm_Cust_PermissoesTeste, FecharSemMudancasNaoPergunta) {
    abrir();
    // A close with nothing changed shows no message.
    editor->close();
    EXPECT_TRUE(gravador.mensagens().isEmpty());
    EXPECT_FALSE(editor->isVisible());
}

} // namespace
