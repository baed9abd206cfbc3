#pragma once

#include "Cenario.h"
#include "PostgresTeste.h"

#include <QSqlDatabase>
#include <QVariant>
#include <memory>

// Fixture of the tests that need the server: the scratch folder and seams of Cenario plus a fresh
// connection and schema. An unreachable server fails the test; it is never skipped.
class CenarioServidor : public Cenario {
protected:
    void SetUp() override;
    void TearDown() override;

    QSqlDatabase banco() const { return m_conexao->banco(); }
    // Runs one statement; a failure fails the test with the server's message.
    void executar(const QString& sql);
    // The first column of the first row of a query; a failure fails the test and gives an
    // invalid value.
    QVariant valor(const QString& sql);

private:
    std::unique_ptr<ConexaoTeste> m_conexao;
};
