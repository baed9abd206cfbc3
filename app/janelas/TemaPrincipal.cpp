#include "TemaPrincipal.h"

// The themes are not there yet: the window keeps the platform's look.
void pAplicarTemaPrincipal(QWidget&) {}
