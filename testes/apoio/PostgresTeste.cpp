/*
 * Gives tests access to the PostgreSQL server named by BRAVENT_TESTE_PG in two ways. SessaoPg uses
 * libpq directly, to look from outside, hold locks or run statements asynchronously. ConexaoTeste
 * goes through Qt's QPSQL driver, set up by splitting the same conninfo with libpq's parser.
 * BaseTemporariaPg creates and drops whole databases through short-lived SessaoPg sessions. Errors
 * are texts: empty on success in SessaoPg, and kept in m_erro for ConexaoTeste, where aberta()
 * means m_erro is empty.
 */
#include "PostgresTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <libpq-fe.h>
#include <vector>

QString conninfoTeste() {
    const QString c = qEnvironmentVariable("BRAVENT_TESTE_PG");
    // A value of only spaces counts as unset. A set value is returned untrimmed.
    return c.trimmed().isEmpty()
               ? QStringLiteral("host=127.0.0.1 port=5432 dbname=bravent_testes user=bravent "
                                "password=bravent-testes")
               : c;
}

QString itemConninfoTeste(const char* chave) {
    char* erro = nullptr;
    // The parse message is freed unread. For an unparsable conninfo opcoes is null, the loop does
    // not run and the result is empty.
    PQconninfoOption* opcoes = PQconninfoParse(conninfoTeste().toUtf8().constData(), &erro);
    PQfreemem(erro);
    QString valor;
    // The parsed array ends at a null keyword. An item the conninfo does not give has a null val
    // and yields an empty text.
    for (PQconninfoOption* o = opcoes; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, chave) == 0 && o->val)
            valor = QString::fromUtf8(o->val);
    PQconninfoFree(opcoes);
    return valor;
}

SessaoPg::SessaoPg(const QString& base) {
    QString conninfo = conninfoTeste();
    if (!base.isEmpty())
        conninfo += QStringLiteral(" dbname=") + base;
    m_pg = PQconnectdb(conninfo.toUtf8().constData());
    // Only the text before "password=" is quoted. For "host=h port=5432 password=x user=u" the
    // message shows "host=h port=5432 ".
    if (PQstatus(m_pg) != CONNECTION_OK)
        m_erro = QStringLiteral("servidor de testes inacessível (%1): %2")
                     .arg(conninfo.section(QStringLiteral("password="), 0, 0),
                          QString::fromUtf8(PQerrorMessage(m_pg)));
    // An empty notice processor discards server notices instead of printing them.
    PQsetNoticeProcessor(
        m_pg, [](void*, const char*) {}, nullptr);
}

SessaoPg::~SessaoPg() {
    PQfinish(m_pg);
}

bool SessaoPg::conectada() const {
    return PQstatus(m_pg) == CONNECTION_OK;
}

namespace {

// Each value is bound as the UTF-8 text of toString(), and a null QVariant becomes SQL NULL
// through a null pointer. The server infers the types. textos owns the bytes the pointers refer to
// until PQexecParams returns.
PGresult* executarLigado(PGconn* pg, const QString& sql, const QVariantList& valores) {
    QList<QByteArray> textos;
    std::vector<const char*> ponteiros;
    for (const QVariant& v : valores) {
        textos.append(v.isNull() ? QByteArray() : v.toString().toUtf8());
        ponteiros.push_back(v.isNull() ? nullptr : textos.last().constData());
    }
    return PQexecParams(pg, sql.toUtf8().constData(), int(ponteiros.size()), nullptr, ponteiros.data(),
                        nullptr, nullptr, 0);
}

// A null result reports the connection's message. An error with no text still gives "falhou", so a
// non-empty return means failure.
QString erroDe(PGresult* r, PGconn* pg) {
    const auto estado = PQresultStatus(r);
    if (estado == PGRES_COMMAND_OK || estado == PGRES_TUPLES_OK)
        return {};
    const QString erro = QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(pg)).trimmed();
    return erro.isEmpty() ? QStringLiteral("falhou") : erro;
}

} // namespace

QString SessaoPg::executar(const QString& sql, const QVariantList& valores) {
    PGresult* r = executarLigado(m_pg, sql, valores);
    const QString erro = erroDe(r, m_pg);
    PQclear(r);
    return erro;
}

QString SessaoPg::valor(const QString& sql, const QVariantList& valores) {
    PGresult* r = executarLigado(m_pg, sql, valores);
    QString v;
    // An empty row set gives an empty text, as does a null first cell. Any status other than a row
    // set gives "ERRO: " followed by erroDe's text.
    if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0)
        v = QString::fromUtf8(PQgetvalue(r, 0, 0));
    else if (PQresultStatus(r) != PGRES_TUPLES_OK)
        v = QStringLiteral("ERRO: ") + erroDe(r, m_pg);
    PQclear(r);
    return v;
}

QStringList SessaoPg::coluna(const QString& sql) {
    PGresult* r = executarLigado(m_pg, sql, {});
    QStringList linhas;
    // A failure comes back inside the list as a single "ERRO: " line, so a comparison with the
    // expected rows shows the error.
    if (PQresultStatus(r) == PGRES_TUPLES_OK)
        for (int i = 0; i < PQntuples(r); ++i)
            linhas << QString::fromUtf8(PQgetvalue(r, i, 0));
    else
        linhas << QStringLiteral("ERRO: ") + erroDe(r, m_pg);
    PQclear(r);
    return linhas;
}

bool SessaoPg::enviar(const QString& sql) {
    // Once this returns true, aguardar() must collect the results before the session runs another
    // statement.
    return PQsendQuery(m_pg, sql.toUtf8().constData()) == 1;
}

QString SessaoPg::aguardar() {
    QString erro;
    // PQgetResult blocks until each result arrives and gives null when the statement is done.
    // Every result is cleared, but only the first error is kept.
    while (PGresult* r = PQgetResult(m_pg)) {
        if (erro.isEmpty())
            erro = erroDe(r, m_pg);
        PQclear(r);
    }
    return erro;
}

BaseTemporariaPg::~BaseTemporariaPg() {
    // m_nome is set only when criar succeeded, so a failed or skipped creation drops nothing.
    if (m_nome.isEmpty())
        return;
    SessaoPg s;
    // WITH (FORCE) ends sessions still connected to the database, which would otherwise block the
    // drop. The outcome is ignored.
    s.executar(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_nome));
}

bool BaseTemporariaPg::criar(QString* erro) {
    SessaoPg s;
    if (!s.conectada()) {
        *erro = s.erro();
        return false;
    }
    // template0: no other session is ever connected to it, so tests running side by side can
    // create their databases at the same time.
    const QString nome = QStringLiteral("brv_t_") + QUuid::createUuid().toString(QUuid::Id128).left(20);
    *erro = s.executar(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(nome));
    // The name is "brv_t_" plus 20 lowercase hex digits, so it needs no quoting. On failure erro
    // holds the server's message and m_nome stays empty.
    if (!erro->isEmpty())
        return false;
    m_nome = nome;
    return true;
}

QString BaseTemporariaPg::conexaoOdbc() const {
    // An absent port is left out. An absent host or user leaves an empty value after its key.
    QString c = QStringLiteral("ODBC;DRIVER={PostgreSQL Unicode};SERVER=") + itemConninfoTeste("host");
    const QString porta = itemConninfoTeste("port");
    if (!porta.isEmpty())
        c += QStringLiteral(";PORT=") + porta;
    return c + QStringLiteral(";DATABASE=") + m_nome + QStringLiteral(";UID=") + itemConninfoTeste("user");
}

namespace {

// A conninfo value as libpq reads it between single quotes.
QString citado(const QString& valor) {
    // Backslashes are doubled before quotes are escaped. Otherwise the backslash added for a quote
    // would be doubled too. Example: a'b\c becomes 'a\'b\\c'.
    QString v = valor;
    v.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + v + u'\'';
}

// Splits the conninfo (key=value pairs or a URI) with libpq's own parser into what the QPSQL
// driver takes as fields and the rest of the options.
bool configurar(QSqlDatabase& banco, const QString& conninfo, QString& erro) {
    char* mensagem = nullptr;
    PQconninfoOption* opcoes = PQconninfoParse(conninfo.toUtf8().constData(), &mensagem);
    if (!opcoes) {
        // libpq's message may quote the conninfo, password included: it is not repeated.
        erro = QStringLiteral("conninfo do servidor de testes inválido");
        PQfreemem(mensagem);
        return false;
    }
    QStringList outras;
    // Items without a value are skipped. The five the driver has fields for are set directly, and
    // every other item goes into the connect options as key='value' joined by ';'.
    for (PQconninfoOption* o = opcoes; o->keyword; ++o) {
        if (!o->val)
            continue;
        const QString chave = QString::fromUtf8(o->keyword);
        const QString valor = QString::fromUtf8(o->val);
        if (chave == QLatin1String("host"))
            banco.setHostName(valor);
        else if (chave == QLatin1String("port"))
            banco.setPort(valor.toInt());
        else if (chave == QLatin1String("dbname"))
            banco.setDatabaseName(valor);
        else if (chave == QLatin1String("user"))
            banco.setUserName(valor);
        else if (chave == QLatin1String("password"))
            banco.setPassword(valor);
        else
            outras << chave + u'=' + citado(valor);
    }
    PQconninfoFree(opcoes);
    banco.setConnectOptions(outras.join(u';'));
    return true;
}

} // namespace

ConexaoTeste::ConexaoTeste()
    : m_nomeConexao(QStringLiteral("brv_teste_") + QUuid::createUuid().toString(QUuid::Id128)) {
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_nomeConexao);
    // Each early return leaves m_erro set, which is what makes aberta() false.
    if (!banco.isValid()) {
        m_erro = QStringLiteral("o driver QPSQL não está disponível");
        return;
    }
    if (!configurar(banco, conninfoTeste(), m_erro))
        return;
    if (!banco.open()) {
        m_erro = QStringLiteral("servidor de testes inacessível: ") + banco.lastError().text();
        return;
    }
    // The server's notices (a schema dropped with its tables ...) would only clutter the output.
    QSqlQuery(banco).exec(QStringLiteral("SET client_min_messages TO WARNING"));
}

ConexaoTeste::~ConexaoTeste() {
    {
        // The inner block ends the last QSqlDatabase handle before removeDatabase, so Qt does not
        // see the connection as still in use. The schema is dropped only if one was created and
        // the connection is open.
        QSqlDatabase banco = QSqlDatabase::database(m_nomeConexao, false);
        if (banco.isOpen() && !m_esquema.isEmpty())
            QSqlQuery(banco).exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_esquema));
        banco.close();
    }
    QSqlDatabase::removeDatabase(m_nomeConexao);
}

QSqlDatabase ConexaoTeste::banco() const {
    return QSqlDatabase::database(m_nomeConexao, false);
}

bool ConexaoTeste::criarEsquema() {
    if (!aberta())
        return false;
    // The name is "brv_teste_" plus 32 lowercase hex digits, so it can be put into the statements
    // unquoted.
    const QString nome = QStringLiteral("brv_teste_") + QUuid::createUuid().toString(QUuid::Id128);
    QSqlQuery q(banco());
    if (!q.exec(QStringLiteral("CREATE SCHEMA %1").arg(nome))) {
        m_erro = q.lastError().text();
        return false;
    }
    // m_esquema is recorded as soon as the schema exists, so the destructor drops it even if
    // setting the search path then fails.
    m_esquema = nome;
    if (!q.exec(QStringLiteral("SET search_path TO %1").arg(nome))) {
        m_erro = q.lastError().text();
        return false;
    }
    return true;
}
