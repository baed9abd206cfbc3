#pragma once

#include "mod_Biometria.h"
#include "mod_Cust_Modulo.h"

#include <QDialog>
#include <QStringList>
#include <optional>

class Objetos_Inicializar;
class QComboBox;
class QLabel;
class QLineEdit;
class QMainWindow;
class QPlainTextEdit;
class QPushButton;

// The login dialog: an administrative or manager employee and the password, a fingerprint (F2, or
// the word BIOMETRIA among the program's arguments), or the arguments' form
// "LOGIN:USUARIO=<code>;SENHA=<password>". It closes only on an authorised login; any other way of
// closing it ends the program through the seam. Choosing an employee applies that employee's
// theme to the dialog and to the main window's bars.
// The employee's code and the password of "LOGIN:USUARIO=<code>;SENHA=<password>" among the
// program's arguments (joined by blanks; the password runs to the end of the line, and keeps the
// password box's length); nothing when the form is not there.
struct LoginDosArgumentos {
    QString codigo;
    QString senha;
};
std::optional<LoginDosArgumentos> fLoginDosArgumentos(const QStringList& argumentos);

class frm_Cust_Senha : public QDialog, public JanelaBiometria {
    Q_OBJECT

public:
    // principal: the main window whose bars take the theme (may be absent).
    explicit frm_Cust_Senha(const QStringList& argumentos, QMainWindow* principal = nullptr,
                            QWidget* pai = nullptr);
    ~frm_Cust_Senha() override;

    bool LoginEfetuado() const { return m_loginEfetuado; }
    bool LeitorPresente() const { return m_leitorPresente; }
    qint32 UltimoUsuario() const { return m_ultimoUsuario; }
    const EventosCapturaDigital& eventosCaptura() const { return m_eventos; }

    // The fingerprint login: one capture, identification and the permission test.
    void pLoginBiometrico();

    // JanelaBiometria: the hidden reader log and the fingerprint's picture box.
    QString txtHistorico() const override;
    void definirTxtHistorico(const QString& texto) override;
    quintptr picDigital() const override;

    void done(int resultado) override;

protected:
    bool event(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void keyReleaseEvent(QKeyEvent* evento) override;

private:
    void montar();
    void carregar();
    void aoSelecionarFuncionario();
    void aoMudarSenha();
    void aoAtivar();
    bool loginPelaLinhaDeComando();
    void Botao_Ok_Click();
    void Botao_cancela_Click();
    void botao_Permissoes_Click();
    void pHabilitarControles(bool habilitar);
    void mostrarDedo(int qual);
    void selecionarCodigo(const QString& codigo);
    void entrar(qint32 codigo, const QString& nome);

    QStringList m_argumentos;
    QMainWindow* m_principal;
    Objetos_Inicializar* m_objetos;
    EventosCapturaDigital m_eventos{*this};

    QLabel* LbCaption;
    QLabel* Label1_0;
    QLabel* lblLeitor;
    QLabel* Label1_1;
    QComboBox* CBFuncionario;
    QLabel* Label1_2;
    QLineEdit* TXSenha;
    QPushButton* Botao_Ok;
    QPushButton* Botao_cancela;
    QPushButton* botao_Permissoes;
    QLabel* imgInformacao;
    QLabel* picDigital_;
    QPlainTextEdit* txtHistorico_;

    bool m_loginEfetuado = false;
    bool m_leitorPresente = false;
    qint32 m_ultimoUsuario = 0;
    // The shortcuts of the arguments are tried on the first activation and again after the
    // permission editor closes, not after each message box the dialog itself shows.
    bool m_atalhosPendentes = true;
    bool m_emAtivacao = false;
};
