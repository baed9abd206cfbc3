/*
 * Adds a connection and a private schema to the base fixture for server tests. SQL failures become
 * test failures that carry the server's message and the statement.
 */
#include "CenarioServidor.h"

#include <QSqlError>
#include <QSqlQuery>

void CenarioServidor::SetUp() {
    Cenario::SetUp();
    m_conexao = std::make_unique<ConexaoTeste>();
    // ASSERT_TRUE returns from SetUp at once, so no schema is attempted on a closed connection.
    ASSERT_TRUE(m_conexao->aberta()) << m_conexao->erro().toStdString() << " (conninfo em BRAVENT_TESTE_PG)";
    ASSERT_TRUE(m_conexao->criarEsquema()) << m_conexao->erro().toStdString();
}

void CenarioServidor::TearDown() {
    // The schema is dropped with the connection before the base teardown resets process state.
    m_conexao.reset();
    Cenario::TearDown();
}

void CenarioServidor::executar(const QString& sql) {
    QSqlQuery q(banco());
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n  SQL: " << sql.toStdString();
}

QVariant CenarioServidor::valor(const QString& sql) {
    QSqlQuery q(banco());
    if (!q.exec(sql)) {
        ADD_FAILURE() << q.lastError().text().toStdString() << "\n  SQL: " << sql.toStdString();
        return {};
    }
    if (!q.next()) {
        ADD_FAILURE() << "nenhuma linha\n  SQL: " << sql.toStdString();
        return {};
    }
    return q.value(0);
}
