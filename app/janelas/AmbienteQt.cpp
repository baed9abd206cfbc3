/*
 * Runs pending Qt events when asked, and ends the process after resetting process-wide state.
 */
#include "AmbienteQt.h"

#include "EstadoProcesso.h"

#include <QCoreApplication>
#include <cstdlib>

void AmbienteQt::processarEventos() {
    QCoreApplication::processEvents();
}

void AmbienteQt::encerrarPrograma(int codigo) {
    reiniciarEstadoProcesso();
    std::exit(codigo);
}
