#pragma once

#include "Ambiente.h"

class QMessageBox;

// The application's message boxes: Qt dialogs with the message's title, its icon and its standard
// buttons (their captions come from Qt's own translations), modal over the window in front.
class ApresentadorQt : public Apresentador {
public:
    int apresentar(const Mensagem& mensagem) override;

    // The dialog a message becomes, before it is shown (the tests look at it).
    static void montar(QMessageBox& caixa, const Mensagem& mensagem);
    // The code of the button pressed, from Qt's standard button.
    static int resposta(int botaoQt);
};
