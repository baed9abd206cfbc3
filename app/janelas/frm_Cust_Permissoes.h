#pragma once

#include <QDialog>

class Objetos_Inicializar;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The permission editor: every administrative and manager employee with a check box for the right
// to use this module. Saving asks for the master password and stores the changed flags in one
// transaction; closing with unsaved changes asks whether to save them.
class frm_Cust_Permissoes : public QDialog {
    Q_OBJECT

public:
    explicit frm_Cust_Permissoes(QWidget* pai = nullptr);

    // The master password check: a wrong one is said, cleared and focused.
    bool fConferirSenhaMestre();
    // The save; a failure is said, rolled back, and leaves "&Gravar" enabled.
    bool fGravarPermissoes();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void reject() override;

private:
    void montar();
    void pCarregarFuncionarios();
    // "&Gravar": true when it saved and closed the window.
    bool Botao_Ok_Click();

    Objetos_Inicializar* m_objetos;
    QLabel* Label1;
    QTreeWidget* TreeView1;
    QLabel* LbMestre;
    QLineEdit* TxMestre;
    QPushButton* Botao_Ok;
    bool m_fechando = false;
};
