#pragma once

#include <QColor>

class QWidget;

// The background colour of a control as the suite's windows set it: input boxes (line edits,
// combos, lists, trees, grids) paint it behind their text, every other control behind itself.
// A control may be given the system's button-face colour, which it keeps following (the skin may
// change it) and which marks it as read-only to the edit marking.

// The system's button face: the palette's button colour of the skin in force.
QColor fCorFaceBotao();
// Light yellow (&HC0FFFF): a control the user changed.
inline const QColor kCorMarcada{0xFF, 0xFF, 0xC0};
inline const QColor kCorLimpa{0xFF, 0xFF, 0xFF};

QColor fCorFundo(const QWidget* controle);
void pDefinirCorFundo(QWidget* controle, const QColor& cor);
// Gives the control the button face (and remembers that it has it).
void pDefinirFaceBotao(QWidget* controle);
bool fTemFaceBotao(const QWidget* controle);
// Whether the control paints its background behind typed text (line edits, combos, views).
bool fControleDeEntrada(const QWidget* controle);
