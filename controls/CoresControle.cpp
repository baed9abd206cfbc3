/*
 * Reads and sets a control's background colour through its palette. Input boxes use the Base role
 * and every other widget its own background role, so callers never pick a role themselves. A
 * dynamic property records whether the button face was applied: pDefinirCorFundo clears it and
 * pDefinirFaceBotao sets it again afterwards, so whichever of the two ran last decides what
 * fTemFaceBotao reports.
 */
#include "CoresControle.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace {

// Name of the dynamic property stored on each widget that got the button face.
constexpr const char* kFaceBotao = "corFaceBotao";

// Base for input boxes, because they paint Base behind their text; for a label or plain panel it
// is whatever role the widget already paints with, usually Window.
QPalette::ColorRole papelFundo(const QWidget* controle) {
    return fControleDeEntrada(controle) ? QPalette::Base : controle->backgroundRole();
}

} // namespace

QColor fCorFaceBotao() {
    return QApplication::palette().color(QPalette::Button);
}

bool fControleDeEntrada(const QWidget* controle) {
    return qobject_cast<const QLineEdit*>(controle) || qobject_cast<const QComboBox*>(controle) ||
           qobject_cast<const QAbstractItemView*>(controle) || qobject_cast<const QTextEdit*>(controle) ||
           qobject_cast<const QPlainTextEdit*>(controle) || qobject_cast<const QAbstractSpinBox*>(controle);
}

QColor fCorFundo(const QWidget* controle) {
    return controle->palette().color(papelFundo(controle));
}

void pDefinirCorFundo(QWidget* controle, const QColor& cor) {
    // Cleared first so that any explicit colour, marked yellow or clean white, drops the
    // button-face mark.
    controle->setProperty(kFaceBotao, false);
    QPalette p = controle->palette();
    p.setColor(papelFundo(controle), cor);
    controle->setPalette(p);
    // Without auto-fill a plain widget or label does not paint its palette background at all;
    // input boxes paint Base themselves and are left alone.
    if (!fControleDeEntrada(controle))
        controle->setAutoFillBackground(true);
}

void pDefinirFaceBotao(QWidget* controle) {
    pDefinirCorFundo(controle, fCorFaceBotao());
    // Set only after pDefinirCorFundo, since that call clears the property.
    controle->setProperty(kFaceBotao, true);
}

bool fTemFaceBotao(const QWidget* controle) {
    // A widget that never had the property returns an invalid QVariant, which converts to false.
    return controle->property(kFaceBotao).toBool();
}
