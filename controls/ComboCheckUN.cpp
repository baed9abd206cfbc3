/*
 * Builds the combo's closed face, a framed panel holding the label and the arrow, and two hidden
 * lists: one with check boxes for several units and one plain list for a single unit, with lista()
 * picking the list for the current mode. One event filter on the panel, the label and both lists
 * turns clicks and keys into opening, closing or toggling, and focus changes into label colours
 * and closing. Marks reach aoMarcar through the lists' signals. Placing a list reparents it to the
 * top-level window so it can float outside the control.
 */
#include "ComboCheckUN.h"

#include "mod_Cust_Modulo_Janelas.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace {

// 315 twips, the closed combo's height, and 1000, the narrowest the control gets (15 twips a pixel).
constexpr int kAlturaCombo = 21;
constexpr int kLarguraMinima = 67;
const QColor kCorFocoFundo(0x33, 0x5E, 0xA8);

// Keys that open or close the list when pressed on the closed panel.
bool teclaDeAbrir(int tecla) {
    return tecla == Qt::Key_Down || tecla == Qt::Key_Up || tecla == Qt::Key_F4 || tecla == Qt::Key_Return ||
           tecla == Qt::Key_Enter || tecla == Qt::Key_Space;
}

// Lists start hidden and parented to the control; posicionarLista moves them to the window.
// StrongFocus lets an opened list take the keyboard.
QListWidget* novaLista(const char* nome, QWidget* pai) {
    auto* l = new QListWidget(pai);
    l->setObjectName(QLatin1String(nome));
    l->setFocusPolicy(Qt::StrongFocus);
    l->setFrameShape(QFrame::Box);
    l->hide();
    return l;
}

} // namespace

ComboCheckUN::ComboCheckUN(QWidget* pai) : QWidget(pai) {
    m_picCombo = new QFrame(this);
    m_picCombo->setObjectName(QStringLiteral("picCombo"));
    m_picCombo->setFrameShape(QFrame::StyledPanel);
    m_picCombo->setFocusPolicy(Qt::StrongFocus);
    m_picCombo->setAutoFillBackground(true);
    m_lblMarcadas = new QLabel(m_picCombo);
    m_lblMarcadas->setObjectName(QStringLiteral("lblMarcadas"));
    m_lblMarcadas->setAutoFillBackground(true);
    m_seta = new QToolButton(m_picCombo);
    m_seta->setObjectName(QStringLiteral("Seta"));
    m_seta->setArrowType(Qt::DownArrow);
    m_seta->setFocusPolicy(Qt::NoFocus);
    m_lstMarcadas = novaLista("lstMarcadas", this);
    m_lstSelecionadas = novaLista("lstSelecionadas", this);
    m_lstSelecionadas->setSelectionMode(QAbstractItemView::SingleSelection);
    // Guarded copies: once a list lives in the window, the window may delete it first, and the
    // destructor must then see null instead of a dangling pointer.
    m_vigiaMarcadas = m_lstMarcadas;
    m_vigiaSelecionadas = m_lstSelecionadas;
    // Giving the control the focus gives it to the panel, whose FocusIn turns the label blue.
    setFocusProxy(m_picCombo);

    for (QObject* o : {static_cast<QObject*>(m_picCombo), static_cast<QObject*>(m_lblMarcadas),
                       static_cast<QObject*>(m_lstMarcadas), static_cast<QObject*>(m_lstSelecionadas)})
        o->installEventFilter(this);
    connect(m_seta, &QToolButton::clicked, this, [this] { alternarLista(); });
    connect(m_lstMarcadas, &QListWidget::itemChanged, this,
            [this](QListWidgetItem* item) { aoMarcar(m_lstMarcadas->row(item)); });
    // Items are not user-checkable, so a click toggles the check here; the changed check then
    // reaches aoMarcar through itemChanged.
    connect(m_lstMarcadas, &QListWidget::itemClicked, this, [](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    // In single mode the selection is the choice, and any click on an item, even the one already
    // selected, closes the list.
    connect(m_lstSelecionadas, &QListWidget::itemSelectionChanged, this,
            [this] { aoMarcar(m_lstSelecionadas->currentRow()); });
    connect(m_lstSelecionadas, &QListWidget::itemClicked, this, [this] { pFecharLista(true); });
    connect(m_lstSelecionadas, &QListWidget::itemDoubleClicked, this, [this] { pFecharLista(true); });
    aplicarAparencia();
    aplicarFoco(false);
    resize(sizeHint());
}

// The lists float in the window once opened: they go with the control (later, as the window may be
// deleting its children right now).
ComboCheckUN::~ComboCheckUN() {
    // A list never placed is still the control's child and goes with it. Only lists moved to the
    // window are scheduled for deletion, and a null pointer means the window already deleted that
    // list.
    for (const QPointer<QListWidget>& l : {m_vigiaMarcadas, m_vigiaSelecionadas})
        if (l && l->parentWidget() != this)
            l->deleteLater();
}

QSize ComboCheckUN::sizeHint() const {
    return {150, kAlturaCombo};
}

void ComboCheckUN::setMultiplaSelecao(bool v) {
    // Closes the current mode's list before switching, because afterwards lista() names the other
    // list and could no longer hide this one.
    pFecharLista(true);
    m_multipla = v;
}

void ComboCheckUN::setListaParaBaixo(bool v) {
    m_listaParaBaixo = v;
    posicionarLista();
}

void ComboCheckUN::setBackColor(const QColor& cor) {
    m_corFundo = cor;
    aplicarAparencia();
}

void ComboCheckUN::setFontName(const QString& nome) {
    m_fonte = nome;
    aplicarAparencia();
}

void ComboCheckUN::setFontSize(qint16 tamanho) {
    m_tamanhoFonte = tamanho;
    aplicarAparencia();
}

void ComboCheckUN::aplicarAparencia() {
    QFont f = font();
    f.setFamilies({m_fonte, QStringLiteral("Sans Serif")}); // "MS Sans Serif" is the system's sans-serif here
    f.setPointSize(m_tamanhoFonte);
    for (QWidget* w : {static_cast<QWidget*>(m_lblMarcadas), static_cast<QWidget*>(m_lstMarcadas),
                       static_cast<QWidget*>(m_lstSelecionadas)})
        w->setFont(f);
    QPalette p = m_picCombo->palette();
    p.setColor(QPalette::Window, m_corFundo);
    m_picCombo->setPalette(p);
    for (QListWidget* l : {m_lstMarcadas, m_lstSelecionadas}) {
        QPalette pl = l->palette();
        pl.setColor(QPalette::Base, m_corFundo);
        l->setPalette(pl);
    }
    // The label's own palette overrides the panel's, so it is reapplied for the current focus
    // state to pick up a new BackColor.
    aplicarFoco(m_picCombo->hasFocus());
}

// While the closed combo has the focus its text is white on dark blue.
void ComboCheckUN::aplicarFoco(bool comFoco) {
    QPalette p = m_lblMarcadas->palette();
    p.setColor(QPalette::Window, comFoco ? kCorFocoFundo : m_corFundo);
    p.setColor(QPalette::WindowText, comFoco ? Qt::white : Qt::black);
    m_lblMarcadas->setPalette(p);
}

void ComboCheckUN::resizeEvent(QResizeEvent*) {
    // Too narrow: the control widens to 67 and stops here; that resize brings another resizeEvent
    // that does the layout.
    if (width() < kLarguraMinima) {
        resize(kLarguraMinima, height());
        return;
    }
    m_picCombo->setGeometry(0, 0, width(), kAlturaCombo);
    // The arrow is a 17-pixel square 2 pixels from the right edge, and the label ends 1 pixel
    // before it. At width 150 the arrow starts at x 131 and the label is 129 wide.
    const int seta = kAlturaCombo - 4;
    m_seta->setGeometry(width() - seta - 2, 2, seta, seta);
    m_lblMarcadas->setGeometry(1, 1, m_seta->x() - 2, kAlturaCombo - 2);
    if (height() > kAlturaCombo)
        resize(width(), kAlturaCombo);
    posicionarLista();
}

void ComboCheckUN::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::EnabledChange) {
        // The panel and the arrow follow the control's enabled state; loading also disables them
        // on its own when no unit came back.
        m_picCombo->setEnabled(isEnabled());
        m_seta->setEnabled(isEnabled());
    }
    QWidget::changeEvent(evento);
}

bool ComboCheckUN::listaAberta() const {
    return lista()->isVisible();
}

// The opened list floats over the window: the control keeps the closed combo's height.
void ComboCheckUN::posicionarLista() {
    QListWidget* l = lista();
    QWidget* janela = window();
    if (l->parentWidget() != janela) {
        l->setParent(janela);
        l->installEventFilter(this);
    }
    // Rows shown: the item count capped at ItensNaLista, and at least 1 even when the list is
    // empty. With 8 allowed, four items, 16-pixel rows and a 1-pixel frame, the height is 4 × 16 +
    // 2 = 66.
    const int linhas = qMax(1, qMin<int>(m_itensNaLista, l->count()));
    const int altura = (l->count() ? l->sizeHintForRow(0) : 16) * linhas + 2 * l->frameWidth();
    const QPoint origem = mapTo(janela, QPoint(0, 0));
    // Below, the list starts at the panel's bottom; above, it ends at the control's top, clamped
    // so it never starts above the window.
    const int y = m_listaParaBaixo ? origem.y() + kAlturaCombo : origem.y() - altura;
    l->setGeometry(origem.x(), qMax(0, y), width() - 1, altura);
}

void ComboCheckUN::pFecharLista(bool vFechar) {
    QListWidget* l = lista();
    if (vFechar) {
        l->hide();
        return;
    }
    posicionarLista();
    l->show();
    l->raise();
    pFocar(l);
}

void ComboCheckUN::alternarLista() {
    // Ignored while the control is changing the marks itself, and while the panel is disabled, as
    // it is after loading no unit.
    if (m_guarda || !m_picCombo->isEnabled())
        return;
    pFecharLista(listaAberta());
}

bool ComboCheckUN::eventFilter(QObject* objeto, QEvent* evento) {
    const bool naLista = objeto == m_lstMarcadas || objeto == m_lstSelecionadas;
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (objeto == m_picCombo || objeto == m_lblMarcadas) {
            alternarLista();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (objeto == m_picCombo && teclaDeAbrir(tecla)) {
            alternarLista();
            return true;
        }
        if (naLista && tecla == Qt::Key_Escape) {
            pFecharLista(true);
            pFocar(m_picCombo);
            return true;
        }
        // Space toggles the current item's check, since the items are not user-checkable.
        if (objeto == m_lstMarcadas && tecla == Qt::Key_Space && m_lstMarcadas->currentItem()) {
            QListWidgetItem* item = m_lstMarcadas->currentItem();
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (objeto == m_picCombo)
            aplicarFoco(true);
        break;
    case QEvent::FocusOut:
        if (objeto == m_picCombo) {
            aplicarFoco(false);
            // Leaving the control closes the list, unless the focus went into the list itself.
            if (!lista()->hasFocus() && QApplication::focusWidget() != lista())
                pFecharLista(true);
        } else if (naLista && QApplication::focusWidget() != m_picCombo) {
            // Focus leaving a list closes it unless the focus goes to the panel, whose own key and
            // click handling then decides.
            pFecharLista(true);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}
