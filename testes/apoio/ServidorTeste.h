#pragma once

#include "Cenario.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

// The test database server (PostgreSQL): the libpq conninfo comes from BRAVENT_TESTE_PG, or the
// local test server when it is not set.
namespace ServidorTeste {
QString conninfo();
} // namespace ServidorTeste

// One fresh connection to the test server, with optionally a schema of its own (first on the
// search path) that is dropped, with everything in it, when the object goes.
class ConexaoTeste {
public:
    ConexaoTeste();
    ~ConexaoTeste();
    ConexaoTeste(const ConexaoTeste&) = delete;
    ConexaoTeste& operator=(const ConexaoTeste&) = delete;

    bool aberta() const { return m_erro.isEmpty(); }
    // Why the connection or the schema failed.
    const QString& erro() const { return m_erro; }
    QSqlDatabase banco() const;

    // Creates a schema with a name no other test uses and puts it first on the search path;
    // false (with erro()) when the server refuses.
    bool criarEsquema();
    const QString& esquema() const { return m_esquema; }

private:
    QString m_nomeConexao;
    QString m_esquema;
    QString m_erro;
};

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
