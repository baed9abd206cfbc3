#pragma once

#include <QWidget>

// The small window shown while the registers load: an hourglass and "Carregando cadastros.
// Aguarde ...". It has no behaviour of its own; the main window's first activation closes it.
class frm_Msg_Carregando : public QWidget {
    Q_OBJECT
public:
    explicit frm_Msg_Carregando(QWidget* pai = nullptr);
    // Shows the window centred on the screen and paints it at once, before the loading goes on.
    void mostrarJa();
};
