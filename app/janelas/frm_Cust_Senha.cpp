/*
 * A frameless login dialog, painted with an SVG background, where an employee is chosen from a
 * combo box and a password is typed. The constructor builds the controls (montar), then fills them
 * (carregar): the employee list, a preselected last user taken from the logged-in user or from
 * Tarvo.ini, and the fingerprint reader when TABELA_DIGITALFUN exists. Every child sends its
 * events through the dialog's filter. Enter moves from the combo box to the password and clicks Ok
 * from the password. Esc is swallowed on press and cancels on release, and F2 with no modifiers
 * starts the fingerprint login. done ends the program unless m_loginEfetuado is set.
 */
#include "frm_Cust_Senha.h"

#include "Ambiente.h"
#include "Camada_BaseDados.h"
#include "ClassINI.h"
#include "Objetos_Inicializar.h"
#include "Sessao.h"
#include "UsuarioLogado.h"
#include "mod_Cust_Modulo_Janelas.h"
#include "mod_Formulario_Menu.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

namespace {

// The dialog's fixed size in pixels; montar centres it on the screen at this size.
constexpr int kLargura = 440;
constexpr int kAltura = 300;
const QColor kCinzaClaro(0xD0, 0xD8, 0xE4);

// The text colour goes through the palette's WindowText role; the object name lets the controls be
// found with findChild.
QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, const QColor& cor, const QRect& onde) {
    auto* r = new QLabel(texto, pai);
    r->setObjectName(QLatin1String(nome));
    QPalette p = r->palette();
    p.setColor(QPalette::WindowText, cor);
    r->setPalette(p);
    r->setGeometry(onde);
    return r;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, const QRect& onde) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    b->setGeometry(onde);
    // Off, so a button with the focus does not take Return; eventFilter routes it instead.
    b->setAutoDefault(false);
    return b;
}

} // namespace

frm_Cust_Senha::frm_Cust_Senha(const QStringList& argumentos, QMainWindow* principal, QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool),
      m_argumentos(argumentos), m_principal(principal), m_objetos(new Objetos_Inicializar(this)) {
    setObjectName(QStringLiteral("frm_Cust_Senha"));
    montar();
    carregar();
}

frm_Cust_Senha::~frm_Cust_Senha() {
    // Clears the capture subscription that carregar may have pointed at m_eventos, which is
    // destroyed with this dialog.
    pAssinarEventosCaptura(nullptr);
}

void frm_Cust_Senha::montar() {
    setFixedSize(kLargura, kAltura);
    if (QScreen* tela = screen())
        move(tela->availableGeometry().center() - rect().center());
    QFont titulo = font();
    titulo.setBold(true);
    // The title is bold and three points larger than the dialog's font.
    titulo.setPointSize(titulo.pointSize() + 3);
    LbCaption = rotulo(this, "LbCaption", {}, Qt::white, {60, 12, 320, 28});
    LbCaption->setAlignment(Qt::AlignCenter);
    LbCaption->setFont(titulo);
    Label1_0 = rotulo(this, "Label1_0", {}, Qt::white, {40, 52, 360, 36});
    Label1_0->setAlignment(Qt::AlignCenter);
    Label1_0->setWordWrap(true);
    lblLeitor = rotulo(this, "lblLeitor", QStringLiteral("Pressione F2 para leitor biométrico"), kCinzaClaro,
                       {40, 88, 360, 18});
    lblLeitor->setAlignment(Qt::AlignCenter);
    // Hidden until carregar finds a reader.
    lblLeitor->hide();
    Label1_1 = rotulo(this, "Label1_1", QStringLiteral("Nome do Usuário"), Qt::white, {70, 112, 300, 18});
    CBFuncionario = new QComboBox(this);
    CBFuncionario->setObjectName(QStringLiteral("CBFuncionario"));
    CBFuncionario->setGeometry(70, 131, 300, 24);
    Label1_2 = rotulo(this, "Label1_2", QStringLiteral("Senha"), Qt::white, {70, 162, 300, 18});
    TXSenha = new QLineEdit(this);
    TXSenha->setObjectName(QStringLiteral("TXSenha"));
    TXSenha->setGeometry(70, 181, 160, 24);
    TXSenha->setMaxLength(kTamanhoSenha);
    TXSenha->setEchoMode(QLineEdit::Password);
    TXSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 9679;")); // a filled circle
    Botao_Ok = botao(this, "Botao_Ok", QStringLiteral("&Ok"), {60, 228, 100, 28});
    Botao_cancela = botao(this, "Botao_cancela", QStringLiteral("&Cancelar"), {170, 228, 100, 28});
    botao_Permissoes = botao(this, "botao_Permissoes", QStringLiteral("&Permissões"), {280, 228, 100, 28});
    imgInformacao = new QLabel(this);
    imgInformacao->setObjectName(QStringLiteral("imgInformacao"));
    imgInformacao->setGeometry(300, 162, 64, 64);
    imgInformacao->hide();
    picDigital_ = new QLabel(this);
    picDigital_->setObjectName(QStringLiteral("picDigital"));
    picDigital_->hide();
    txtHistorico_ = new QPlainTextEdit(this);
    txtHistorico_->setObjectName(QStringLiteral("txtHistorico"));
    txtHistorico_->setReadOnly(true);
    txtHistorico_->hide();

    // A new selection reapplies the employee's theme and refreshes whether Ok is enabled.
    connect(CBFuncionario, &QComboBox::currentIndexChanged, this, [this] { aoSelecionarFuncionario(); });
    connect(TXSenha, &QLineEdit::textChanged, this, [this] { aoMudarSenha(); });
    connect(Botao_Ok, &QPushButton::clicked, this, [this] { Botao_Ok_Click(); });
    connect(Botao_cancela, &QPushButton::clicked, this, [this] { Botao_cancela_Click(); });
    connect(botao_Permissoes, &QPushButton::clicked, this, [this] { botao_Permissoes_Click(); });
    // Every key reaches the dialog before the control that has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

void frm_Cust_Senha::carregar() {
    m_objetos->Inicializar(this, false, false, false, false, false);
    LbCaption->setText(tituloAplicacao());
    Label1_0->setText(QStringLiteral("Escolha o usuário e digite a senha para acessar a customização."));
    // The password and the login flag are reset, so closing the dialog ends the program unless a
    // new login succeeds.
    TXSenha->clear();
    m_loginEfetuado = false;
    Camada_BaseDados& camada = Camada_BaseDados::instancia();
    {
        // The blocker keeps the filling and the cleared selection from running
        // aoSelecionarFuncionario once for each change.
        const QSignalBlocker bloqueio(CBFuncionario);
        pCarregarLista(*CBFuncionario, Sessao().fonteFuncionariosLogin(), QStringLiteral("Nome"),
                       QStringLiteral("Codigo"), QStringLiteral("Funcionários"), {});
        CBFuncionario->setCurrentIndex(-1);
    }
    // The last user is the logged-in user's code; when that is -1 or 0, it is the "Usuario" value
    // of "Operação" in Tarvo.ini, with -1 as the default.
    m_ultimoUsuario = UsuarioLogado().Codigo;
    if (m_ultimoUsuario == -1 || m_ultimoUsuario == 0)
        m_ultimoUsuario = ClassINI().GetLong(QStringLiteral("Operação"), QStringLiteral("Usuario"), -1, 11,
                                             QStringLiteral("Tarvo.ini"));
    // A known code is selected; when there is none, the first row is selected.
    if (m_ultimoUsuario != -1 && m_ultimoUsuario != 0)
        selecionarCodigo(QString::number(m_ultimoUsuario));
    else
        CBFuncionario->setCurrentIndex(0);
    // setCurrentIndex signals only when the index changes, so a selection that stays at -1 (code
    // not listed, or an empty list) must run the handler here.
    if (CBFuncionario->currentIndex() < 0)
        aoSelecionarFuncionario(); // nothing selected: the theme and the button still follow
    m_leitorPresente = false;
    // The reader is only set up when the fingerprint table exists; otherwise m_leitorPresente
    // stays false.
    if (camada.Existe_Tabela(QStringLiteral("TABELA_DIGITALFUN"))) {
        ModoFuncionario() = true;
        m_leitorPresente = fInicializarLeitor(*this, false, false);
        pAssinarEventosCaptura(&m_eventos);
    }
    // The F2 hint is shown only when a reader was found.
    lblLeitor->setVisible(m_leitorPresente);
    raise();
}

void frm_Cust_Senha::selecionarCodigo(const QString& codigo) {
    bool numero = false;
    const qint64 c = codigo.toLongLong(&numero);
    // "12" selects the row whose data is 12; a code that is not a number, or not in the list,
    // leaves nothing selected.
    CBFuncionario->setCurrentIndex(numero ? CBFuncionario->findData(c) : -1);
}

void frm_Cust_Senha::aoSelecionarFuncionario() {
    const QVariant chave = CBFuncionario->currentData();
    // With nothing selected an empty key is passed.
    const qint32 tema = fTemaFuncionario(chave.isValid() ? chave.toString() : QString(), true);
    // The theme is applied only when it differs from the current one, so picking an employee with
    // the same theme does not restyle anything.
    if (tema != UsuarioLogado().Tema) {
        UsuarioLogado().Tema = tema;
        pAplicarTemaBarras(UsuarioLogado().Tema, m_principal);
        pAplicarTemaFormulario(this, false, false, false, false);
    }
    aoMudarSenha();
}

void frm_Cust_Senha::aoMudarSenha() {
    // Ok needs both a password and a selected employee.
    Botao_Ok->setEnabled(!TXSenha->text().isEmpty() && CBFuncionario->currentIndex() >= 0);
}

QString frm_Cust_Senha::txtHistorico() const {
    return txtHistorico_->toPlainText();
}

void frm_Cust_Senha::definirTxtHistorico(const QString& texto) {
    txtHistorico_->setPlainText(texto);
    // Moves the cursor to the end, so the last line of the log is the one shown.
    txtHistorico_->moveCursor(QTextCursor::End);
}

quintptr frm_Cust_Senha::picDigital() const {
    // The picture label's address, passed as an integer handle through JanelaBiometria.
    return reinterpret_cast<quintptr>(picDigital_);
}

void frm_Cust_Senha::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The resource's SVG is rendered across the whole dialog on every paint.
    QSvgRenderer(QStringLiteral(":/janelas/fundo_login.svg")).render(&p, QRectF(rect()));
}

bool frm_Cust_Senha::event(QEvent* evento) {
    // A zero-delay timer runs aoAtivar after the activation event has finished; while m_emAtivacao
    // is set, activations do not queue it.
    if (evento->type() == QEvent::WindowActivate && !m_emAtivacao)
        QTimer::singleShot(0, this, [this] { aoAtivar(); });
    return QDialog::event(evento);
}

bool frm_Cust_Senha::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // Enter in the combo box moves to the password instead of pressing any button.
        if (enter && objeto == CBFuncionario) {
            TXSenha->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (enter && objeto == TXSenha) {
            // The password is selected before Ok runs, so a rejected password is replaced by the
            // next keys typed.
            TXSenha->selectAll();
            Botao_Ok->click();
            return true;
        }
        if (tecla->key() == Qt::Key_Escape)
            return true; // Esc acts when it is released
    } else if (evento->type() == QEvent::KeyRelease && objeto != this) {
        keyReleaseEvent(static_cast<QKeyEvent*>(evento));
        return evento->isAccepted();
    } else if (evento->type() == QEvent::FocusIn && objeto == TXSenha) {
        // Deferred until the focus change has been handled, so the whole password ends up
        // selected.
        QTimer::singleShot(0, TXSenha, [this] { TXSenha->selectAll(); });
    }
    return QDialog::eventFilter(objeto, evento);
}

void frm_Cust_Senha::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape)
        return; // not QDialog's own rejection: the release below cancels
    QDialog::keyPressEvent(evento);
}

void frm_Cust_Senha::keyReleaseEvent(QKeyEvent* evento) {
    // Ignored first, so any key not handled below reports that it was not accepted to eventFilter.
    evento->ignore();
    // Auto-repeat releases are skipped, so holding Esc or F2 acts once.
    if (evento->isAutoRepeat())
        return;
    if (evento->key() == Qt::Key_Escape) {
        evento->accept();
        Botao_cancela->click();
    } else if (evento->key() == Qt::Key_F2 &&
               !(evento->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        evento->accept();
        pLoginBiometrico();
    }
}

void frm_Cust_Senha::done(int resultado) {
    // The base class closes the dialog and sets its result before the check below.
    QDialog::done(resultado);
    if (m_loginEfetuado)
        return;
    // Any close without a successful login, Cancel and Esc included, calls EncerrarPrograma with
    // 1.
    try {
        EncerrarPrograma(1);
    } catch (const ProgramaEncerrado&) {
        // The seam did not end the process (the tests): the gate sees LoginEfetuado false.
    }
}
