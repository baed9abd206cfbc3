#pragma once

#include "Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

// Places a control at a position and size given in twips, as the windows were drawn.
inline void colocar(QWidget* controle, int x, int y, int largura, int altura) {
    controle->setGeometry(twips(x), twips(y), twips(largura), twips(altura));
}

// A label of the window, named as the window names it.
inline QLabel* rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y) {
    auto* r = new QLabel(texto, pai);
    r->setObjectName(QLatin1String(nome));
    r->move(twips(x), twips(y));
    r->adjustSize();
    return r;
}

inline QPushButton* botao(QWidget* pai, const char* nome, const QString& texto, int x, int y) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    colocar(b, x, y, 1365, 375);
    return b;
}
