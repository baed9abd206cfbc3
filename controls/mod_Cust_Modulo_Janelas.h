#pragma once

#include <QString>

class QComboBox;
class QWidget;

// The shared customization routines that work on a window's controls.

// Fills the combo from "SELECT display[, key] FROM source": each row's display text, with the key
// as the item's data when a key column is given. With a first-entry text, " (" + text + ")" with
// key -1 heads the list and is selected. The busy cursor shows meanwhile; a failure is reported
// ("Ocorreu o erro N e a lista de <nome> não foi carregada completamente.") and keeps the rows
// loaded so far. The source is the program's own text, never the user's.
void pCarregarLista(QComboBox& combo, const QString& fonte, const QString& colunaExibida,
                    const QString& colunaChave, const QString& nomeLista, const QString& primeiraEntrada);
// Gives the control the focus when it is present, visible and enabled.
void pFocar(QWidget* controle);
