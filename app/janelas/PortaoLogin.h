#pragma once

#include <QStringList>

// The login gate of the main window's load sequence: sets the module's customization code and
// shows the login dialog modally; returns only after an authorised login (typed password,
// fingerprint, or the arguments' "LOGIN:USUARIO=…;SENHA=…" or "BIOMETRIA"), and otherwise ends the
// program through the seam (ProgramaEncerrado reaches the caller when the seam does not end it).
void pPortaoLogin(const QStringList& argumentos);
