/*
 * Provides the server connection and the server fixture. ServidorTeste::conninfo() reads
 * BRAVENT_TESTE_PG or uses a local default, and configurar() splits that text with libpq's parser
 * into QPSQL fields and options. ConexaoTeste opens a uniquely named Qt connection and can own a
 * private schema. CenarioServidor builds the base fixture, then the connection, then the schema,
 * and tears them down in reverse.
 */
#include "ServidorTeste.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <libpq-fe.h>

namespace {

const char kConninfoPadrao[] =
    "host=127.0.0.1 port=5432 user=bravent password=bravent-testes dbname=bravent_testes";

// A conninfo value as libpq reads it between single quotes.
QString citado(const QString& valor) {
    QString v = valor;
    // Escaping backslashes first matters. The input x\'y gives 'x\\\'y', and the reverse order
    // would double the backslash added for the quote.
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
    // host, port, dbname, user and password map to the driver's own fields. Every other item with
    // a value goes into the ';'-joined connect options, quoted by citado.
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

QString ServidorTeste::conninfo() {
    const QString definido = qEnvironmentVariable("BRAVENT_TESTE_PG");
    // An unset or blank variable selects the default. A set value is used as given.
    return definido.trimmed().isEmpty() ? QString::fromLatin1(kConninfoPadrao) : definido;
}

ConexaoTeste::ConexaoTeste()
    : m_nomeConexao(QStringLiteral("brv_teste_") + QUuid::createUuid().toString(QUuid::Id128)) {
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_nomeConexao);
    // Without the QPSQL plugin the connection is invalid and nothing else is tried.
    if (!banco.isValid()) {
        m_erro = QStringLiteral("o driver QPSQL não está disponível");
        return;
    }
    // configurar writes its own message into m_erro when the conninfo cannot be parsed.
    if (!configurar(banco, ServidorTeste::conninfo(), m_erro))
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
        // The handle lives only in this block so that no copy remains when removeDatabase runs.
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
    const QString nome = QStringLiteral("brv_teste_") + QUuid::createUuid().toString(QUuid::Id128);
    QSqlQuery q(banco());
    if (!q.exec(QStringLiteral("CREATE SCHEMA %1").arg(nome))) {
        m_erro = q.lastError().text();
        return false;
    }
    // The schema name is kept before search_path is set, so the destructor can drop it even if
    // that step fails.
    m_esquema = nome;
    if (!q.exec(QStringLiteral("SET search_path TO %1").arg(nome))) {
        m_erro = q.lastError().text();
        return false;
    }
    return true;
}

void CenarioServidor::SetUp() {
    Cenario::SetUp();
    m_conexao = std::make_unique<ConexaoTeste>();
    // An unreachable server fails here and is never skipped. The note points at the variable that
    // names it.
    ASSERT_TRUE(m_conexao->aberta()) << m_conexao->erro().toStdString() << " (conninfo em BRAVENT_TESTE_PG)";
    ASSERT_TRUE(m_conexao->criarEsquema()) << m_conexao->erro().toStdString();
}

void CenarioServidor::TearDown() {
    // Resetting the pointer drops the schema and closes the connection before the base fixture
    // resets process state.
    m_conexao.reset();
    Cenario::TearDown();
}

void CenarioServidor::executar(const QString& sql) {
    QSqlQuery q(banco());
    // EXPECT_TRUE lets the test go on after a failed statement, unlike the ASSERT in SetUp.
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << "\n  SQL: " << sql.toStdString();
}

QVariant CenarioServidor::valor(const QString& sql) {
    QSqlQuery q(banco());
    if (!q.exec(sql)) {
        ADD_FAILURE() << q.lastError().text().toStdString() << "\n  SQL: " << sql.toStdString();
        return {};
    }
    // A statement with no row fails the test and yields an invalid QVariant, the same as a failed
    // statement.
    if (!q.next()) {
        ADD_FAILURE() << "nenhuma linha\n  SQL: " << sql.toStdString();
        return {};
    }
    return q.value(0);
}
