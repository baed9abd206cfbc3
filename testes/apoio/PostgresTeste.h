#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

typedef struct pg_conn PGconn;

// The PostgreSQL server of the server-mode tests: the libpq connection string in
// BRAVENT_TESTE_PG, by default the local server's test role and database. A test that needs the
// server fails when it cannot be reached; it is never skipped.
QString conninfoTeste();

// One item of the test server's connection string (host, port, user, password, dbname).
QString itemConninfoTeste(const char* chave);

// A plain session on the test server (another station, a database administrator): to look at the
// data from outside the module, hold locks, or end the module's sessions.
class SessaoPg {
public:
    // base: a database of the test server; empty for the one of BRAVENT_TESTE_PG.
    explicit SessaoPg(const QString& base = {});
    ~SessaoPg();
    SessaoPg(const SessaoPg&) = delete;
    SessaoPg& operator=(const SessaoPg&) = delete;

    bool conectada() const;
    QString erro() const { return m_erro; }
    // Runs a statement with its values bound to $1, $2 ...; an empty text on success, else the
    // server's message.
    QString executar(const QString& sql, const QVariantList& valores = {});
    // The first column of the first row (empty when no row).
    QString valor(const QString& sql, const QVariantList& valores = {});
    // The first column of every row, in the order the server gives them (a null is an empty text).
    QStringList coluna(const QString& sql);
    // Sends a statement without waiting for its end (it may wait on a lock); aguardar() collects it.
    bool enviar(const QString& sql);
    QString aguardar();

private:
    PGconn* m_pg = nullptr;
    QString m_erro;
};

// A database of its own for one test on the test server, dropped with the object.
class BaseTemporariaPg {
public:
    BaseTemporariaPg() = default;
    ~BaseTemporariaPg();
    BaseTemporariaPg(const BaseTemporariaPg&) = delete;
    BaseTemporariaPg& operator=(const BaseTemporariaPg&) = delete;

    // Creates it; false (with the reason in erro) when the server cannot be reached.
    bool criar(QString* erro);
    const QString& nome() const { return m_nome; }
    // The connect string a link of the database file carries to reach it (no password).
    QString conexaoOdbc() const;

private:
    QString m_nome;
};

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
