/*
 * Sets up a window's uniform look. It binds one Objetos_Controle per control when asked, finds the
 * selection frame and applies the form theme. One event filter on the window and that frame closes
 * the business-unit lists. The window and frame are kept in QPointer fields, and the bound objects
 * are children of this object, so they live as long as it does.
 */
#include "Objetos_Inicializar.h"

#include "ComboCheckUN.h"
#include "Objetos_Controle.h"
#include "mod_Formulario_Menu.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

Objetos_Inicializar::Objetos_Inicializar(QObject* pai) : QObject(pai) {}

void Objetos_Inicializar::Inicializar(QWidget* janela, bool vMostrarEditaveis, bool vSemJanela,
                                      bool vNaoAlterarGrids, bool vNaoTrocarFundoForm,
                                      bool vNaoMudarFontSize) {
    m_cForm = janela;
    // The filter is what closes the lists on resize or press; it must be on the window for later
    // events to reach eventFilter.
    janela->installEventFilter(this);
    vincular(janela->findChildren<QWidget*>(), vMostrarEditaveis);
    pAplicarTemaFormulario(janela, vNaoTrocarFundoForm, vNaoAlterarGrids, vSemJanela, vNaoMudarFontSize);
}

void Objetos_Inicializar::Inicializar(const QList<QWidget*>& vListaDeControls, bool vMostrarEditaveis,
                                      bool vSemJanela, bool vNaoAlterarGrids, bool vNaoTrocarFundoForm,
                                      bool vNaoMudarFontSize) {
    // The window is taken only when none is known yet and the first control has a parent; an empty
    // list or a top-level first control leaves it null, and the theme goes to the list instead.
    if (!m_cForm && !vListaDeControls.isEmpty() && vListaDeControls.first()->parentWidget()) {
        m_cForm = vListaDeControls.first()->window();
        m_cForm->installEventFilter(this);
    }
    vincular(vListaDeControls, vMostrarEditaveis);
    if (m_cForm)
        pAplicarTemaFormulario(m_cForm, vNaoTrocarFundoForm, vNaoAlterarGrids, vSemJanela, vNaoMudarFontSize);
    else
        pAplicarTemaFormulario(vListaDeControls, vNaoTrocarFundoForm, vNaoAlterarGrids, vSemJanela,
                               vNaoMudarFontSize);
}

void Objetos_Inicializar::vincular(const QList<QWidget*>& lista, bool vMostrarEditaveis) {
    for (QWidget* c : lista) {
        // Labels are skipped; any other kind is bound even if Objetos_Controle connects nothing
        // for it.
        if (vMostrarEditaveis && !qobject_cast<QLabel*>(c)) {
            auto* o = new Objetos_Controle(this);
            o->Inicializar(c);
            m_controles << o;
        }
        // QLabel derives from QFrame, so labels are excluded from the frame test explicitly.
        const bool quadro =
            qobject_cast<QGroupBox*>(c) || (qobject_cast<QFrame*>(c) && !qobject_cast<QLabel*>(c));
        // Upper-casing makes "Selecao" or "selecao" match; if several frames match, the last one
        // found is kept.
        if (quadro && c->objectName().toUpper() == QStringLiteral("SELECAO")) {
            m_cFrameSelecao = c;
            c->installEventFilter(this);
        }
    }
}

bool Objetos_Inicializar::eventFilter(QObject* objeto, QEvent* evento) {
    const bool janela =
        objeto == m_cForm && (evento->type() == QEvent::Resize || evento->type() == QEvent::MouseButtonPress);
    const bool selecao = objeto == m_cFrameSelecao && evento->type() == QEvent::MouseButtonPress;
    if (janela || selecao)
        fecharListas();
    // The base result is returned, so the event is never consumed and the window still handles it.
    return QObject::eventFilter(objeto, evento);
}

void Objetos_Inicializar::fecharListas() {
    if (!m_cForm)
        return;
    // Every business-unit combo under the window is closed, including ones never passed to
    // vincular.
    for (ComboCheckUN* combo : m_cForm->findChildren<ComboCheckUN*>())
        combo->pFecharLista(true);
}
