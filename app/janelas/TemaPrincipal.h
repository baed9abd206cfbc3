#pragma once

class QWidget;

// The logged-in employee's visual theme applied to the main window (the last stage of its load).
void pAplicarTemaPrincipal(QWidget& janela);
