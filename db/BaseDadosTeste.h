#pragma once

#include "BaseSuite.h"
#include "Camada_BaseDados.h"
#include "Cenario.h"
#include "PostgresTeste.h"

#include <QVariantMap>
#include <string>
#include <tuple>

// The database layer's tests run through this fixture on both kinds of database: the embedded
// file (dialect 0) and the server (dialect 1: a fresh database on the test server, and a Tarvo.mdb
// whose links point there). Every test gets a fresh database; a server that cannot be reached
// fails the test. The dialect is the suite's parameter (NosDoisDialetos below).
class BaseDadosCenario : public Cenario {
protected:
    void SetUp() override;
    void TearDown() override;

    // The dialect of this instance of the suite.
    virtual int dialeto() const = 0;
    bool noServidor() const { return dialeto() == Dialeto::SqlServer; }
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
    // The same for every row, in the order the query gives them.
    QStringList colunaDeFora(const QString& sql);
    // Writes a row where the data lives, bypassing the layer.
    void inserir(const QString& tabela, const QVariantMap& valores);
    // A product of the suite's TABELA_PRO (created before); its purchase and replacement prices are
    // its average cost.
    void inserirProduto(const BaseSuite::Produto& p);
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

// A fixture run on both kinds of database: the dialect is the parameter.
template <class Fixture> class NosDoisDialetos : public Fixture, public ::testing::WithParamInterface<int> {
protected:
    int dialeto() const override { return this->GetParam(); }
};

class BaseDadosTeste : public NosDoisDialetos<BaseDadosCenario> {};

// A table of cases run on both kinds of database: the parameter is the dialect and the case.
template <class Fixture, class Caso>
class CasosNosDoisDialetos : public Fixture, public ::testing::WithParamInterface<std::tuple<int, Caso>> {
protected:
    int dialeto() const override { return std::get<0>(this->GetParam()); }
    const Caso& caso() const { return std::get<1>(this->GetParam()); }
};

// "Arquivo" / "Servidor", to name the instances of the suites.
std::string nomeDialeto(const ::testing::TestParamInfo<int>& info);
// The same followed by the case's name (its member nome).
template <class Caso>
std::string nomeDialetoECaso(const ::testing::TestParamInfo<std::tuple<int, Caso>>& info) {
    return std::string(std::get<0>(info.param) == Dialeto::SqlServer ? "Servidor_" : "Arquivo_") +
           std::get<1>(info.param).nome;
}

#define INSTANCIAR_NOS_DOIS_DIALETOS(suite)                                                                  \
    INSTANTIATE_TEST_SUITE_P(Dialetos, suite, ::testing::Values(Dialeto::Access, Dialeto::SqlServer),        \
                             nomeDialeto)
// The cases given (of type Caso) on both kinds of database.
#define INSTANCIAR_CASOS_NOS_DOIS_DIALETOS(suite, Caso, ...)                                                 \
    INSTANTIATE_TEST_SUITE_P(Dialetos, suite,                                                                \
                             ::testing::Combine(::testing::Values(Dialeto::Access, Dialeto::SqlServer),      \
                                                ::testing::Values(__VA_ARGS__)),                             \
                             nomeDialetoECaso<Caso>)
