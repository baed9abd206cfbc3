#include "Principal.h"

#include "AbaCadastro.h"
#include "AbaOperacao.h"
#include "Ambiente.h"
#include "AtualizaCombo.h"
#include "Leiaute.h"
#include "OfertaVinculacao.h"
#include "PortaoLogin.h"
#include "ProtecaoSlot.h"
#include "Sessao.h"
#include "TemaPrincipal.h"
#include "frm_Msg_Carregando.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVersionNumber>

namespace {

constexpr int kLargura = 10740;
constexpr int kAltura = 6225;
constexpr int kAlturaLogo = 450;

} // namespace

Principal::Principal(QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("Principal"));
    setWindowTitle(QStringLiteral("Módulo Bravent"));
    setWindowIcon(QIcon(QStringLiteral(":/janelas/emblema.svg")));
    setFixedSize(twips(kLargura), twips(kAltura));
    setAutoFillBackground(true);
    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    QFont fonte(QStringLiteral("Verdana"));
    fonte.setPointSizeF(8.25);
    setFont(fonte);

    Botao_5 = botao(this, "Botao_5", QStringLiteral("&Fechar"), 9135, 5700);
    Botao_5->setFocusPolicy(Qt::NoFocus); // it lies behind the tab control and does nothing

    Picture2 = new QLabel(this);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setPixmap(QIcon(QStringLiteral(":/janelas/logo.svg")).pixmap(QSize(120, 30)));
    Picture2->adjustSize();
    Picture2->move(width() - Picture2->width() - twips(60), (twips(kAlturaLogo) - Picture2->height()) / 2);

    TabControl1 = new QTabWidget(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->move(0, twips(kAlturaLogo));
    auto sessao = [this]() -> Sessao& { return this->sessao(); };
    Operacao = new AbaOperacao(sessao);
    Cadastro = new AbaCadastro(sessao);
    TabControl1->addTab(Operacao, QStringLiteral("Operação"));
    TabControl1->addTab(Cadastro, QStringLiteral("Cadastro"));
    Botao_5->lower();

    connect(TabControl1, &QTabWidget::currentChanged, this, &Principal::trocarAba);
    connect(Cadastro, &AbaCadastro::definicoesAlteradas, Operacao, &AbaOperacao::desabilitarAtualizar);
    connect(Cadastro, &AbaCadastro::cliqueTratado, this, &Principal::aposClique);
    connect(Operacao, &AbaOperacao::cliqueTratado, this, &Principal::aposClique);
    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
    // Centred on the screen.
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

Principal::~Principal() {
    qApp->removeEventFilter(this);
    if (m_carregando)
        m_carregando->close();
}

Sessao& Principal::sessao() {
    if (!m_sessao)
        m_sessao = std::make_unique<Sessao>();
    return *m_sessao;
}

void Principal::carregar(const QStringList& argumentos) {
    sessao().pVerificarTabelaBravent();
    pOfertaVinculacao();
    if (!sessao().verificarVersao())
        EncerrarPrograma(1);
    pPortaoLogin(argumentos);

    m_carregando = new frm_Msg_Carregando;
    m_carregando->mostrarJa();

    Cadastro->pAtualizarArvore();
    Operacao->pApontarCombo(Sessao::tabelaProdutosProcessamento());
    Cadastro->pApontarCombos(sessao().tabelaProdutosCadastro());
    // The state flag of the "Cadastro" tab; the window opens on "Operação", where the work is.
    TabControl1->tabBar()->setTabData(1, true);
    pAtualizarTitulo();
    pAplicarTemaPrincipal(*this);
}

QString Principal::fSufixoVersao(int maior, int menor, int revisao) {
    return QStringLiteral(" - v%1.%2.%3")
        .arg(maior)
        .arg(menor, 2, 10, QLatin1Char('0'))
        .arg(revisao, 3, 10, QLatin1Char('0'));
}

void Principal::pAtualizarTitulo() {
    const QVersionNumber versao = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    setWindowTitle(windowTitle() +
                   fSufixoVersao(versao.majorVersion(), versao.minorVersion(), versao.microVersion()));
}

void Principal::trocarAba(int indice) {
    // Products given definitions on the other tab appear in the run tab's list.
    if (indice == 0)
        protegerSlot("Principal.TabControl1_SelectedChanged", [this] { Operacao->CMBProduto->Atualizar(); });
    else if (isVisible())
        Cadastro->CMBProd->setFocus();
}

void Principal::aposClique() {
    DoEvents();
    show();
    DoEvents();
}

bool Principal::event(QEvent* evento) {
    // Each activation closes the loading window; after the first there is none left.
    if (evento->type() == QEvent::WindowActivate && m_carregando)
        m_carregando->close();
    return QWidget::event(evento);
}

void Principal::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    if (isMinimized())
        return;
    TabControl1->resize(width() + twips(30), height() - TabControl1->y() + twips(15));
}

bool Principal::teclaEnter(QWidget* foco) {
    // A button takes Enter as a press (a combo's refresh button reloads its list by itself);
    // elsewhere Enter moves on as Tab does, past the refresh buttons, and the key still reaches the
    // control it was meant for.
    if (auto* b = qobject_cast<QAbstractButton*>(foco)) {
        if (b->property("pularNoEnter").toBool())
            return false;
        b->click();
        return true;
    }
    do {
        focusNextChild();
    } while (QApplication::focusWidget() && QApplication::focusWidget() != foco &&
             QApplication::focusWidget()->property("pularNoEnter").toBool());
    return false;
}

bool Principal::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        auto* foco = qobject_cast<QWidget*>(objeto);
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        // Only where the key first lands: a key a control ignores travels on to its parents.
        if (enter && foco && foco == QApplication::focusWidget() && foco->window() == this &&
            (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier)
            return teclaEnter(foco);
    }
    return QWidget::eventFilter(objeto, evento);
}
