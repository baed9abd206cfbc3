// The login dialog's ways in: the password, the program's arguments and the fingerprint.

#include "Ambiente.h"
#include "ErroBanco.h"
#include "Sessao.h"
#include "UsuarioLogado.h"
#include "frm_Cust_Permissoes.h"
#include "frm_Cust_Senha.h"
#include "mod_Cust_Modulo.h"
#include "mod_Cust_Modulo_Janelas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

namespace {

// Text of the refusal shown by the fingerprint path, in the same words the password path shows.
const QString kSemPermissao = QStringLiteral("Você não tem permissão para acessar esta customização.");
// Indexed by mostrarDedo: 0 waiting for the finger, 1 failure, 2 success; any other index is out
// of range.
const char* const kDedos[] = {":/janelas/dedo_aguardando.svg", ":/janelas/dedo_falha.svg",
                              ":/janelas/dedo_sucesso.svg"};

// Renders the SVG resource onto a transparent 64 by 64 pixmap, so the areas the drawing leaves
// empty stay transparent.
QPixmap figura(const char* recurso) {
    QPixmap p(64, 64);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    QSvgRenderer(QLatin1String(recurso)).render(&pintor);
    return p;
}

// The command line as the suite passes it: the arguments joined by blanks.
QString linhaDeComando(const QStringList& argumentos) {
    return argumentos.join(u' ');
}

} // namespace

void frm_Cust_Senha::aoAtivar() {
    // An activation that arrives while the handler is still running, as a message box it shows can
    // cause, returns at once; activations while hidden are ignored.
    if (m_emAtivacao || !isVisible())
        return;
    m_emAtivacao = true;
    const QString linha = linhaDeComando(m_argumentos);
    // Reads and clears the pending flag in one step, so the arguments are tried on one activation
    // only; the permissions editor sets it again.
    const bool atalhos = std::exchange(m_atalhosPendentes, false);
    bool entrou = false;
    // BIOMETRIA is matched in any case, LOGIN: only in upper case; the LOGIN: form is skipped when
    // a login result already carries a code.
    if (atalhos && linha.toUpper().contains(QStringLiteral("BIOMETRIA")))
        pLoginBiometrico();
    else if (atalhos && linha.contains(QStringLiteral("LOGIN:")) && UltimoResultadoLogin().Codigo == 0)
        entrou = loginPelaLinhaDeComando();
    // Unless a login happened, the focus goes back to the employee combo when it can take it.
    if (!entrou && !m_loginEfetuado && CBFuncionario->isVisible() && CBFuncionario->isEnabled())
        CBFuncionario->setFocus(Qt::OtherFocusReason);
    m_emAtivacao = false;
}

std::optional<LoginDosArgumentos> fLoginDosArgumentos(const QStringList& argumentos) {
    const QString cmd = linhaDeComando(argumentos).trimmed();
    // Both keys are case-sensitive; 14 is the length of "LOGIN:USUARIO=" and 7 that of ";SENHA=".
    // For "LOGIN:USUARIO=1;SENHA=admin", u = 0 and s = 15, giving code "1" and password "admin".
    const qsizetype u = cmd.indexOf(QStringLiteral("LOGIN:USUARIO="));
    const qsizetype s = cmd.indexOf(QStringLiteral(";SENHA="));
    // A missing key, or ;SENHA= before LOGIN:USUARIO=, gives no login.
    if (u < 0 || s < u)
        return std::nullopt;
    // The password is trimmed and cut to kTamanhoSenha characters; the code is left as written, so
    // "x" reaches the check as is.
    return LoginDosArgumentos{cmd.mid(u + 14, s - u - 14), cmd.mid(s + 7).trimmed().left(kTamanhoSenha)};
}

bool frm_Cust_Senha::loginPelaLinhaDeComando() {
    const std::optional<LoginDosArgumentos> login = fLoginDosArgumentos(m_argumentos);
    if (!login)
        return false;
    // Fills the dialog as a user would and clicks Ok, so the arguments get the same check,
    // messages and focus moves as the keyboard path.
    selecionarCodigo(login->codigo);
    TXSenha->setText(login->senha);
    Botao_Ok->click();
    return m_loginEfetuado;
}

// The check is the session's (Sessao::entrar, which shows the refusals); the dialog moves the focus.
void frm_Cust_Senha::Botao_Ok_Click() {
    const QVariant chave = CBFuncionario->currentData();
    std::optional<qint32> funcionario;
    // No current item or an empty key means no employee is passed.
    if (chave.isValid() && !chave.toString().isEmpty())
        funcionario = chave.toInt();
    // Cleared before each try, so a failed retry never reports an earlier success.
    m_loginEfetuado = false;
    switch (Sessao().entrar(funcionario, TXSenha->text())) {
    case Sessao::Entrada::Permitida:
        m_loginEfetuado = true;
        accept();
        return;
    case Sessao::Entrada::SemFuncionario:
    case Sessao::Entrada::SemPermissao:
        pFocar(CBFuncionario);
        return;
    case Sessao::Entrada::SenhaInvalida:
        TXSenha->clear();
        pFocar(TXSenha);
        return;
    case Sessao::Entrada::SemSenha:
        pFocar(TXSenha);
        return;
    case Sessao::Entrada::Falha:
        return; // the layer has reported it; the dialog stays usable and the user may try again
    }
}

void frm_Cust_Senha::Botao_cancela_Click() {
    m_loginEfetuado = false;
    reject(); // closing without a login ends the program (done)
}

void frm_Cust_Senha::botao_Permissoes_Click() {
    frm_Cust_Permissoes editor(this);
    editor.exec();
    // After the modal editor, the next activation tries the argument shortcuts again.
    m_atalhosPendentes = true;
}

void frm_Cust_Senha::mostrarDedo(int qual) {
    imgInformacao->setPixmap(figura(kDedos[qual]));
}

void frm_Cust_Senha::pHabilitarControles(bool habilitar) {
    for (QWidget* w : {static_cast<QWidget*>(CBFuncionario), static_cast<QWidget*>(TXSenha),
                       static_cast<QWidget*>(Botao_Ok), static_cast<QWidget*>(Botao_cancela),
                       static_cast<QWidget*>(botao_Permissoes)})
        w->setEnabled(habilitar);
    // Enabling turns Ok on with the rest; aoMudarSenha runs afterwards so the password handler
    // sets Ok's state again.
    if (habilitar)
        aoMudarSenha();
    Label1_0->setText(habilitar ? QStringLiteral("Escolha o usuário e digite a senha para acessar o Tarvo.")
                                : QStringLiteral("Insira o dedo no leitor."));
    // The reader hint shows only with the controls enabled and a reader present.
    lblLeitor->setVisible(habilitar && m_leitorPresente);
}

// The identified employee becomes the logged-in user, so that the themes and the business-unit
// permissions see who came in.
void frm_Cust_Senha::entrar(qint32 codigo, const QString& nome) {
    ResultadoLogin r;
    r.Encontrado = true;
    r.Codigo = codigo;
    r.Nome = nome;
    // Recorded both as the last login result and as the logged-in user before the dialog is
    // accepted.
    UltimoResultadoLogin() = r;
    pGravarUsuarioLogado(r);
    m_loginEfetuado = true;
    accept();
}

void frm_Cust_Senha::pLoginBiometrico() {
    if (!m_leitorPresente)
        return;
    // Cleared first: the capture reports through these flags, and values left from an earlier
    // capture would decide this one.
    m_eventos.DigitalAceita = false;
    m_eventos.DigitalAbandonada = false;
    mostrarDedo(0);
    imgInformacao->show();
    // Controls stay disabled during the capture; every path that does not log in re-enables them
    // at the end.
    pHabilitarControles(false);
    pCapturarDigital(*this, 5);
    if (m_eventos.DigitalAceita) {
        qint32 codigo = 0;
        qint16 segunda = 0;
        if (fIdentificarDigital(*this, codigo, segunda)) {
            DoEvents();
            mostrarDedo(2);
            try {
                if (fPermissao(CodigoCustomizacao(), codigo, false, false)) {
                    const int linha = CBFuncionario->findData(codigo);
                    // The name comes from the combo; an employee the combo does not list is logged
                    // in with an empty name.
                    entrar(codigo, linha >= 0 ? CBFuncionario->itemText(linha) : QString());
                    return;
                }
                MsgBox(kSemPermissao, Estilo::Critico);
            } catch (const ErroBanco& e) {
                MsgBox(QStringLiteral("Ocorreu o erro ") + QString::number(e.numero) + QStringLiteral(" - ") +
                           e.descricao,
                       Estilo::Critico);
            }
            // Marked abandoned so the refusal or database error is not followed by "Senha
            // inválida!".
            m_eventos.DigitalAbandonada = true;
        }
    }
    mostrarDedo(1);
    // A capture not accepted, or a finger not identified, ends with "Senha inválida!"; an
    // abandoned capture ends silently.
    if (!m_eventos.DigitalAbandonada)
        MsgBox(QStringLiteral("Senha inválida!"), Estilo::Critico);
    imgInformacao->hide();
    pHabilitarControles(true);
}
