/*
 * A dialog that lists employees from fFuncionariosComPermissao, each with a check box for its
 * permission flag, and saves them after a master password check. The constructor builds the
 * controls, then loads the rows with the tree's signals blocked, so "&Gravar" starts disabled and
 * the first box the user changes enables it. Saving checks the password first, then sends every
 * row to pGravarPermissoes; on success it shows a message and accepts. Closing or Esc while the
 * button is still enabled asks whether to save. m_fechando, set once the dialog is meant to close,
 * lets the close go through without asking again.
 */
#include "frm_Cust_Permissoes.h"

#include "Ambiente.h"
#include "ErroBanco.h"
#include "Objetos_Inicializar.h"
#include "configBASE.h"
#include "mod_Cust_Modulo.h"
#include "mod_Cust_Modulo_Janelas.h"
#include "mod_Cust_Permissoes.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

frm_Cust_Permissoes::frm_Cust_Permissoes(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      m_objetos(new Objetos_Inicializar(this)) {
    setObjectName(QStringLiteral("frm_Cust_Permissoes"));
    montar();
    m_objetos->Inicializar(this, false, false, false, false, false);
    pCarregarFuncionarios();
    Botao_Ok->setEnabled(false);
    raise();
    // With NomeGerente "Gerente" the text reads "Funcionários (Gerente e Administrativo)".
    Label1->setText(QStringLiteral("Funcionários (") + configBASE::instancia().NomeGerente +
                    QStringLiteral(" e Administrativo)"));
}

void frm_Cust_Permissoes::montar() {
    setWindowTitle(QStringLiteral("Permissões de acesso a esta customização"));
    setFixedSize(380, 360);
    // Centres the dialog in the screen's available area; skipped when the dialog has no screen.
    if (QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 10, 356, 18);
    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setGeometry(12, 30, 356, 250);
    TreeView1->setHeaderHidden(true);
    LbMestre = new QLabel(QStringLiteral("Senha Mestre"), this);
    LbMestre->setObjectName(QStringLiteral("LbMestre"));
    LbMestre->setGeometry(12, 296, 100, 24);
    TxMestre = new QLineEdit(this);
    TxMestre->setObjectName(QStringLiteral("TxMestre"));
    TxMestre->setGeometry(112, 296, 130, 24);
    TxMestre->setMaxLength(10);
    TxMestre->setEchoMode(QLineEdit::Password);
    // Each typed character is shown as a filled circle, character 9679.
    TxMestre->setStyleSheet(QStringLiteral("lineedit-password-character: 9679;"));
    // Lets eventFilter see Return and Enter in the password box before the line edit does.
    TxMestre->installEventFilter(this);
    Botao_Ok = new QPushButton(QStringLiteral("&Gravar"), this);
    Botao_Ok->setObjectName(QStringLiteral("Botao_Ok"));
    Botao_Ok->setGeometry(268, 294, 100, 28);
    // Off, so Return does not press the button by default; eventFilter decides when it does.
    Botao_Ok->setAutoDefault(false);
    // Any item change, a check box toggle included, enables saving; pCarregarFuncionarios blocks
    // this signal while it fills the tree.
    connect(TreeView1, &QTreeWidget::itemChanged, this, [this] { Botao_Ok->setEnabled(true); });
    connect(Botao_Ok, &QPushButton::clicked, this, [this] { Botao_Ok_Click(); });
}

void frm_Cust_Permissoes::pCarregarFuncionarios() {
    // Without the blocker, creating the items and setting their first check states would send
    // itemChanged and enable "&Gravar".
    const QSignalBlocker bloqueio(TreeView1);
    TreeView1->clear();
    Botao_Ok->setEnabled(false);
    try {
        for (const PermissaoFuncionario& p : fFuncionariosComPermissao()) {
            auto* no = new QTreeWidgetItem(TreeView1, {p.Nome});
            // The employee's code is kept in UserRole, and fGravarPermissoes reads it back from
            // there.
            no->setData(0, Qt::UserRole, p.Codigo);
            no->setFlags(no->flags() | Qt::ItemIsUserCheckable);
            no->setCheckState(0, p.Permitido ? Qt::Checked : Qt::Unchecked);
        }
    } catch (const ErroBanco& e) {
        MsgBox(QStringLiteral("Ocorreu o erro ") + QString::number(e.numero) + QStringLiteral(" - ") +
                   e.descricao,
               Estilo::Critico);
    }
}

bool frm_Cust_Permissoes::fConferirSenhaMestre() {
    QString senha = TxMestre->text().trimmed();
    bool confere = false;
    try {
        // An ErroBanco leaves confere false, so the error message is followed by "Senha Mestre não
        // confere!".
        confere = fSenhaMestreConfere(senha);
    } catch (const ErroBanco& e) {
        MsgBox(QStringLiteral("Ocorreu o erro ") + QString::number(e.numero) + QStringLiteral(" - ") +
                   e.descricao,
               Estilo::Critico);
    }
    if (!confere) {
        MsgBox(QStringLiteral("Senha Mestre não confere!"), Estilo::Critico);
        TxMestre->clear();
        pFocar(TxMestre);
    }
    return confere;
}

bool frm_Cust_Permissoes::fGravarPermissoes() {
    QList<PermissaoFuncionario> permissoes;
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* no = TreeView1->topLevelItem(i);
        // Every row is sent, changed or not, with its code, its name and whether it is checked.
        permissoes << PermissaoFuncionario{no->data(0, Qt::UserRole).toInt(), no->text(0),
                                           no->checkState(0) == Qt::Checked};
    }
    try {
        pGravarPermissoes(permissoes);
    } catch (const ErroBanco& e) {
        MsgBox(QStringLiteral("Ocorreu um erro ") + QString::number(e.numero) + QStringLiteral(" - ") +
                   e.descricao +
                   QStringLiteral(" na gravação das permissões e a operação não será concluida!"),
               Estilo::Critico);
        // The button stays enabled, so the same changes can be saved again.
        return false;
    }
    Botao_Ok->setEnabled(false);
    return true;
}

bool frm_Cust_Permissoes::Botao_Ok_Click() {
    // Because of the short-circuit, nothing is written unless the master password matches.
    if (!fConferirSenhaMestre() || !fGravarPermissoes())
        return false;
    MsgBox(QStringLiteral("Alterações efetuadas com sucesso!"), Estilo::Informacao);
    // Set before accept, so closeEvent and reject let the dialog go without asking to save.
    m_fechando = true;
    accept();
    return true;
}

bool frm_Cust_Permissoes::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == TxMestre && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Return or Enter is consumed even when the button is hidden or disabled, so the dialog's
        // default button handling never sees it.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (Botao_Ok->isVisible() && Botao_Ok->isEnabled())
                Botao_Ok->click();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void frm_Cust_Permissoes::closeEvent(QCloseEvent* evento) {
    // Closes without asking after a save or when nothing changed since the load or the last save,
    // which is when the button is disabled.
    if (m_fechando || !Botao_Ok->isEnabled()) {
        evento->accept();
        return;
    }
    // The dialog stays open unless the answer below leads to a save or a rejection.
    evento->ignore();
    if (MsgBox(QStringLiteral("As permissões foram alteradas. Deseja gravá-las?"),
               Estilo::SimNao + Estilo::Pergunta) == Resposta::Sim) {
        Botao_Ok_Click(); // stays open unless the save closed it
        return;
    }
    m_fechando = true;
    // The base class's reject closes the dialog with the Rejected result, which discards the
    // changes.
    QDialog::reject();
}

// Esc closes the window the same way as its close button.
void frm_Cust_Permissoes::reject() {
    // With unsaved changes this goes through close(), so closeEvent asks its question.
    if (m_fechando || !Botao_Ok->isEnabled()) {
        QDialog::reject();
        return;
    }
    close();
}
