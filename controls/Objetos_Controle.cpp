/*
 * Binds one control to the edit marking. Inicializar picks the first kind the control matches and
 * connects that kind's change signal to a marking slot; a Change indicator is connected to the
 * window-wide clean state instead. Marking and cleaning both go through CoresControle, so the
 * button-face property decides which controls they skip. Both stored pointers are QPointer, so
 * once the control or window is destroyed the slots find null and do nothing.
 */
#include "Objetos_Controle.h"

#include "Change.h"
#include "ComboCheckUN.h"
#include "CoresControle.h"
#include "UsuarioLogado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace {

// Theme code under which the clean state paints check boxes white instead of the button face.
constexpr qint32 kTemaBranco = 2899;

// The edit kinds that an edit marks and the clean state whitens.
bool controleDeEdicao(QWidget* c) {
    return qobject_cast<QComboBox*>(c) || qobject_cast<ComboCheckUN*>(c) || qobject_cast<QLineEdit*>(c) ||
           qobject_cast<QTextEdit*>(c) || qobject_cast<QPlainTextEdit*>(c) ||
           qobject_cast<QAbstractSpinBox*>(c);
}

} // namespace

Objetos_Controle::Objetos_Controle(QObject* pai) : QObject(pai) {}

void Objetos_Controle::Inicializar(QWidget* controle) {
    m_controle = controle;
    // The top-level window is taken once at bind time; the indicator's clean state works on that
    // window.
    m_cForm = controle->window();
    auto marca = [this] { marcar(); };
    // Only the first matching branch connects, so a control of two listed kinds gets just the
    // earlier branch's signals.
    if (auto* c = qobject_cast<QComboBox*>(controle)) {
        connect(c, &QComboBox::currentIndexChanged, this, marca);
        connect(c, &QComboBox::editTextChanged, this, marca);
    } else if (auto* un = qobject_cast<ComboCheckUN*>(controle)) {
        connect(un, &ComboCheckUN::Change, this, marca);
    } else if (auto* t = qobject_cast<QLineEdit*>(controle)) {
        // textEdited fires only for user edits, not setText, so filling a box from code does not
        // mark it.
        connect(t, &QLineEdit::textEdited, this, marca);
    } else if (auto* t = qobject_cast<QTextEdit*>(controle)) {
        connect(t, &QTextEdit::textChanged, this, marca);
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(controle)) {
        connect(t, &QPlainTextEdit::textChanged, this, marca);
    } else if (auto* d = qobject_cast<QDateTimeEdit*>(controle)) {
        connect(d, &QDateTimeEdit::dateTimeChanged, this, marca);
    } else if (auto* n = qobject_cast<QDoubleSpinBox*>(controle)) {
        connect(n, &QDoubleSpinBox::valueChanged, this, marca);
    } else if (auto* n = qobject_cast<QSpinBox*>(controle)) {
        connect(n, &QSpinBox::valueChanged, this, marca);
    } else if (auto* caixa = qobject_cast<QCheckBox*>(controle)) {
        // clicked fires only for user or programmatic clicks, not setChecked; marcarCaixa ignores
        // the button face, so a check box the clean state gave the face is still marked.
        connect(caixa, &QCheckBox::clicked, this, [this] { marcarCaixa(); });
    } else if (auto* indicador = qobject_cast<Change*>(controle)) {
        // A QPointer to a destroyed window converts to null, which pEstadoLimpo returns on.
        connect(indicador, &Change::aoMudar, this, [this] { pEstadoLimpo(m_cForm); });
    }
}

void Objetos_Controle::marcar() {
    if (m_controle && !fTemFaceBotao(m_controle))
        pDefinirCorFundo(m_controle, kCorMarcada);
}

void Objetos_Controle::marcarCaixa() {
    if (m_controle)
        pDefinirCorFundo(m_controle, kCorMarcada);
}

void Objetos_Controle::pEstadoLimpo(QWidget* janela) {
    if (!janela)
        return;
    // findChildren searches recursively, so controls inside frames and group boxes are cleaned
    // too.
    for (QWidget* c : janela->findChildren<QWidget*>()) {
        if (qobject_cast<QCheckBox*>(c)) {
            // The theme is read on every clean, e.g. 2899 gives white check boxes and 2890 the
            // button face.
            if (UsuarioLogado().Tema == kTemaBranco)
                pDefinirCorFundo(c, kCorLimpa);
            else
                pDefinirFaceBotao(c);
        } else if (controleDeEdicao(c) && !fTemFaceBotao(c)) {
            pDefinirCorFundo(c, kCorLimpa);
        }
    }
}
