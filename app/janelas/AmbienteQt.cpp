#include "AmbienteQt.h"

#include "Camada_BaseDados.h"
#include "ClassPermissoes.h"
#include "Sessao.h"
#include "configBASE.h"

#include <QCoreApplication>
#include <cstdlib>

void AmbienteQt::processarEventos() {
    QCoreApplication::processEvents();
}

void AmbienteQt::encerrarPrograma(int codigo) {
    pLiberarObjetosDoProcesso();
    std::exit(codigo);
}

void pLiberarObjetosDoProcesso() {
    ClassPermissoes::descartarInstancia();
    configBASE::descartarInstancia();
    Camada_BaseDados::descartarInstancia();
    reiniciarSessao();
}
