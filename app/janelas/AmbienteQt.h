#pragma once

#include "Ambiente.h"

// The application's surroundings: pending window events run through Qt's event loop, and the end
// of the program forgets the process-wide objects (the database first) before the process ends.
class AmbienteQt : public Ambiente {
public:
    void processarEventos() override;
    void encerrarPrograma(int codigo) override;
};
