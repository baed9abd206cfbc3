#pragma once

#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "PostgresTeste.h"

#include <QVariantMap>

// The database layer's tests run through this fixture on both kinds of database: the embedded
// file (dialect 0) and the server (dialect 1: a fresh database on the test server, and a Tarvo.mdb
// whose links point there). Every test gets a fresh database; a server that cannot be reached
// fails the test.
class BaseDadosTeste : public Cenario, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override;
    void TearDown() override;

    bool noServidor() const { return GetParam() == Dialeto::SqlServer; }
    // "(SQLite)." or "(PostgreSQL).", as the layer's messages name the engine in use.
    QString nomeNaMensagem() const;

    // Creates a table where the data lives, from the suite's column declarations ("CODIGO TEXT(20)"),
    // and its link in Tarvo.mdb on the server.
    void criarTabela(const QString& nome, const QString& colunas, bool vincular = true);
    // Creates one of the suite's tables (the suite's own definition) with its indexes and link.
    void criarTabelaSuite(const QString& nome);
    // The data engine's own answer to a query, from outside the layer: the first column of the
    // first row, as text (empty when there is no row).
    QString lidoDeFora(const QString& sql);
    // Writes a row where the data lives, bypassing the layer.
    void inserir(const QString& tabela, const QVariantMap& valores);
    // Runs a statement where the data lives, bypassing the layer (the same text on both: keep it plain).
    void executarNaBase(const QString& sql);
    // Opens Tarvo.mdb through the layer as the application does.
    void definir(Camada_BaseDados& c);

    // Declared first, dropped last: the layer lets go of the server before its database goes.
    BaseTemporariaPg basePg;
    QString conexao; // the links' connect string (server)
    Camada_BaseDados camada;

    // The PostgreSQL form of a suite column declaration.
    static QString colunasServidor(const QString& colunas);
};

// "Arquivo" / "Servidor", to name the instances of the suites.
std::string nomeDialeto(const ::testing::TestParamInfo<int>& info);

#define INSTANCIAR_NOS_DOIS_DIALETOS(suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Dialetos, suite, ::testing::Values(Dialeto::Access, Dialeto::SqlServer),        \
                             nomeDialeto)
