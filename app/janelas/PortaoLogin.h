#pragma once

#include <QStringList>

// The login gate of the load sequence: sets CodigoCustomizacao, shows the login dialog modally and
// returns only after an authorised login; otherwise it ends the program through the seam.
void pPortaoLogin(const QStringList& argumentos);
