#pragma once

#include "Ambiente.h"

#include <QStringList>

// The program's entry: the single-instance rule, the check for Tarvo.mdb, the definition of the
// database, and the main window with its load sequence; the program then lives as long as the
// window. Failures that reach here end the program after the message of fMensagemFalhaInicio.
// Returns the exit code.
int Main(const QStringList& argumentos);

// The message for a database failure that reached the start-up's trap, by the engine's number.
Mensagem fMensagemFalhaInicio(long numero);

// Sets up the application: its name and version, the Brazilian locale, Qt's translations, the
// message boxes and the event seam.
void pPrepararAplicacao(const QString& versao);
