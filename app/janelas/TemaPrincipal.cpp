#include "TemaPrincipal.h"

#include "mod_Formulario_Menu.h"

// The themes' stage of the main window (controls/): the skin, the window and its logo.
void pAplicarTemaPrincipal(QWidget& janela) {
    pAplicarTema(janela);
}
