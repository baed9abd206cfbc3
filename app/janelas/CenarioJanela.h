#pragma once

#include "Cenario.h"

#include <QStringList>
#include <QVariant>
#include <memory>

class Principal;
class MotorSQLite;

// The test environment with a clock that moves on whenever pending events are let run, so that
// the waits of the layer (between counter retries) end as they would in the program.
class AmbienteJanela : public AmbienteTeste {
public:
    void processarEventos() override {
        AmbienteTeste::processarEventos();
        avancar(100);
    }
};

// The demo shop in Tarvo.mdb of the scratch folder, the database defined as the program defines
// it, and the main window loaded through its load sequence and shown (offscreen), logged in as the
// demo's administrator from the command line. Message boxes go to the scripted recorder.
class CenarioJanela : public Cenario {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the demo database (before the window, for tests that change it first).
    void criarBase();
    // Defines the database, builds the window and runs its load sequence; true when it loaded.
    bool abrirJanela(const QStringList& argumentos = {QStringLiteral("LOGIN:USUARIO=1;SENHA=admin")});
    // Runs one statement on the file behind the module's back.
    void executar(const QString& sql);
    // The first column of the first row of a query, read behind the module's back.
    QVariant valor(const QString& sql);
    int contar(const QString& tabela, const QString& onde = QStringLiteral("1 = 1"));
    // The texts of the message boxes shown so far, in order.
    QStringList textos() const;

    AmbienteJanela ambienteJanela;
    std::unique_ptr<Principal> janela;
    bool baseCriada = false;
};
