#pragma once

#include "Ambiente.h"

// The application's surroundings: pending window events run through Qt's event loop, and the end
// of the program releases the process-wide objects (the database first) before the process ends.
class AmbienteQt : public Ambiente {
public:
    void processarEventos() override;
    void encerrarPrograma(int codigo) override;
};

// Releases the process-wide objects: the permission object, the configuration record, the
// database layer and the logged-in user.
void pLiberarObjetosDoProcesso();
