/*
 * Builds a throwaway shop for the benchmarks on either engine. The constructor creates the file,
 * prepares it as a SQLite file or as a server database linked from the file, writes the
 * configuration row and opens it through the module's own layer. A private Qt connection, named
 * per shop, runs the bulk loads. The load methods build rows from a numeric series and end with
 * concluirCarga, which commits and, on the server, refreshes statistics.
 */
#include "Loja.h"

#include "Ajustes.h"
#include "Ambiente.h"
#include "BaseSuite.h"
#include "DataOle.h"
#include "Definicoes.h"
#include "EsquemaSuite.h"
#include "MotorSQLite.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>

namespace {

[[noreturn]] void falhar(const QString& texto) {
    throw std::runtime_error(texto.toStdString());
}

} // namespace

QString nomeMotor(Motor motor) {
    return motor == Motor::Arquivo ? QStringLiteral("Arquivo") : QStringLiteral("Servidor");
}

Loja::Loja(Motor motor, const QString& nome) : m_motor(motor) {
    if (!m_pasta.isValid())
        falhar(QStringLiteral("pasta temporária: ") + m_pasta.errorString());
    m_arquivo = QDir(m_pasta.path()).filePath(nome + QStringLiteral(".mdb"));
    // A name unique per shop, so several shops can hold Qt connections at once.
    m_conexaoSql = QStringLiteral("loja_") + QUuid::createUuid().toString(QUuid::Id128);
    BaseSuite::criarArquivo(m_arquivo);
    if (motor == Motor::Arquivo)
        prepararArquivo();
    else
        prepararServidor();
    executar(QStringLiteral("INSERT INTO TABELA_CONFIG (MINHA_UN, VERSAO) VALUES (1, '10.00.000')"));

    // The layer's own errors become std::runtime_error naming the file, like every other failure
    // here.
    try {
        m_camada.BASE_Definir(m_arquivo, Ajustes::atual().senhaBanco(), true, true, false, false, false,
                              false);
    } catch (const ErroBanco& e) {
        falhar(QStringLiteral("abrir %1: erro %2 - %3").arg(m_arquivo).arg(e.numero).arg(e.descricao));
    } catch (const ProgramaEncerrado&) {
        falhar(QStringLiteral("abrir %1: a camada encerrou o programa").arg(m_arquivo));
    }
    pCriarTabelaBravent(m_camada);
    // Confirms through the layer that the table exists; its last error text explains a failure.
    if (!m_camada.Existe_Tabela(QStringLiteral("Tabela_Bravent")))
        falhar(QStringLiteral("Tabela_Bravent não foi criada: ") + m_camada.ErroDescricao);
}

Loja::~Loja() {
    {
        QSqlDatabase banco = QSqlDatabase::database(m_conexaoSql, false);
        banco.close();
    }
    QSqlDatabase::removeDatabase(m_conexaoSql);
}

void Loja::prepararArquivo() {
    {
        MotorSQLite motor;
        motor.abrir(m_arquivo, Ajustes::atual().senhaBanco(), false);
        BaseSuite::criarTodasAsTabelas(motor);
    }
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_conexaoSql);
    banco.setDatabaseName(m_arquivo);
    if (!banco.open())
        falhar(banco.lastError().text());
}

void Loja::prepararServidor() {
    QString erro;
    if (!m_basePg.criar(&erro))
        falhar(QStringLiteral("criar a base no servidor: ") + erro);
    // As the file lives in memory, the server's commits do not wait on its disk: the figures are the
    // engines' work, not the flush latency of a disk that other programs share.
    erro = SessaoPg().executar(
        QStringLiteral("ALTER DATABASE %1 SET synchronous_commit = off").arg(m_basePg.nome()));
    if (!erro.isEmpty())
        falhar(erro);
    QSqlDatabase banco = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_conexaoSql);
    banco.setHostName(itemConninfoTeste("host"));
    // Port 5432 when the test conninfo gives none.
    banco.setPort(itemConninfoTeste("port").isEmpty() ? 5432 : itemConninfoTeste("port").toInt());
    banco.setUserName(itemConninfoTeste("user"));
    banco.setPassword(itemConninfoTeste("password"));
    banco.setDatabaseName(m_basePg.nome());
    if (!banco.open())
        falhar(banco.lastError().text());

    // The suite's tables on the server, and their links in the shop's file.
    executar(QStringLiteral("BEGIN"));
    for (const QString& comando : EsquemaSuite::ddlPostgreSQL())
        executar(comando);
    executar(QStringLiteral("COMMIT"));
    MotorSQLite motor;
    motor.abrir(m_arquivo, Ajustes::atual().senhaBanco(), false);
    // Each suite table gets a link in the file to the server table of the same name.
    for (const EsquemaSuite::Tabela& t : EsquemaSuite::tabelas())
        motor.gravarVinculo({t.nome, m_basePg.conexaoOdbc(), t.nome, kAtributoGuardarSenhaVinculo, {}, {}});
}

QSqlDatabase Loja::sql() const {
    // false: returns the connection as it is, without opening it.
    return QSqlDatabase::database(m_conexaoSql, false);
}

void Loja::executar(const QString& sql) {
    QSqlQuery q(this->sql());
    if (!q.exec(sql))
        falhar(q.lastError().text() + QStringLiteral(" em: ") + sql.left(300));
}

QVariant Loja::valorData(const QDateTime& data) const {
    // The file holds dates as OLE day numbers (paraDataOle), the server as timestamps.
    return m_motor == Motor::Arquivo ? QVariant(paraDataOle(data)) : QVariant(data);
}

QString Loja::inicioTransacao() const {
    // On the file, IMMEDIATE takes the write lock at the start of the transaction rather than at
    // its first write.
    return m_motor == Motor::Arquivo ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

// Prefixes a CTE serie with the rows 1..n: a recursive one on SQLite, generate_series on
// PostgreSQL; for example n 3 gives rows 1, 2, 3.
QString Loja::comSerie(qint64 n, const QString& insercao) const {
    const QString serie =
        m_motor == Motor::Arquivo
            ? QStringLiteral(
                  "WITH RECURSIVE serie(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM serie WHERE i < %1) ")
            : QStringLiteral("WITH serie(i) AS (SELECT generate_series(1, %1)) ");
    return serie.arg(n) + insercao;
}

QString Loja::dataSql(const QString& minutos) const {
    // 43831 is 01/01/2020 as a day number.
    return m_motor == Motor::Arquivo
               ? QStringLiteral("(43831 + (%1) / 1440.0)").arg(minutos)
               : QStringLiteral("(TIMESTAMP '2020-01-01' + (%1) * INTERVAL '1 minute')").arg(minutos);
}

void Loja::concluirCarga() {
    executar(QStringLiteral("COMMIT"));
    // The server's own statistics job would see the new rows within a minute; a shop's file has
    // none, as the module never makes them.
    if (m_motor == Motor::Servidor)
        executar(QStringLiteral("ANALYZE"));
}

void Loja::criarDesmembramento(const QString& produto, int cortes) {
    executar(QStringLiteral("BEGIN"));
    // Cut codes are the product's code, a dot and the series number, for example "X.1".."X.4" for
    // 4 cuts.
    const QString codigo = QStringLiteral("'%1.' || i").arg(produto);
    executar(QStringLiteral(
                 "INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, QT_ESTOQUE, CUSTO_MEDIO, PRECO_COMPRA, "
                 "PRECO_REPOSICAO, PRECO_VENDA, SITUACAO) VALUES ('%1', 'CARCAÇA %1', 1000000, 9, 9, 9, "
                 "0, TRUE)")
                 .arg(produto));
    executar(
        comSerie(cortes, QStringLiteral("INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, QT_ESTOQUE, CUSTO_MEDIO, "
                                        "PRECO_COMPRA, PRECO_REPOSICAO, PRECO_VENDA) "
                                        "SELECT %1, 'CORTE ' || i, 100, 10, 10, 10, 25 FROM serie")
                             .arg(codigo)));
    executar(comSerie(cortes, QStringLiteral("INSERT INTO TABELA_BRAVENT (PRODUTO, SUBPRODUTO, PORCENTAGEM) "
                                             "SELECT '%1', %2, %3 FROM serie")
                                  .arg(produto, codigo)
                                  .arg(100.0 / cortes)));
    // Stock rows are made for every product in TABELA_PRO, not only the new ones.
    executar(QStringLiteral("INSERT INTO TABELA_ESTOQUE_UN (CODIGO, UNIDADE_NEGOCIO, UN_ESTOQUE) "
                            "SELECT CODIGO, 1, QT_ESTOQUE FROM TABELA_PRO"));
    concluirCarga();
}

void Loja::criarMovimentos(qint64 quantidade, const QString& produto, int cortes) {
    executar(QStringLiteral("BEGIN"));
    // One movement per series row; CODIGO_CONTADOR is 100000000 + i, and the cut cycles as 1 + i %
    // cortes, so i 20 with 20 cuts gives cut 1.
    executar(comSerie(
        quantidade,
        QStringLiteral(
            "INSERT INTO TABELA_MOV (CODIGO_CONTADOR, UNIDADE_NEGOCIO, CODIGO, TIPO, DIA, QUANTIDADE, "
            "VALOR, SALDO_QUANTIDADE, DATA_INCLUSAO, FUNCIONARIO, COMENTARIO, MOVIMENTACAO) "
            "SELECT 100000000 + i, 1, '%1.' || (1 + i % %2), 8, %3, 0.5, 5, 100 + i / 1000.0, %4, '0', "
            "'Recebimento do Bravent', 1 FROM serie")
            .arg(produto)
            .arg(cortes)
            .arg(dataSql(QStringLiteral("i")), dataSql(QStringLiteral("i - i % 1440")))));
    concluirCarga();
}

void Loja::criarArvore(int produtos, int cortes) {
    executar(QStringLiteral("BEGIN"));
    executar(comSerie(produtos, QStringLiteral("INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, QT_ESTOQUE) "
                                               "SELECT 'P' || i, 'CARCAÇA ' || i, 1000 FROM serie")));
    // One series up to the larger count, joined with itself and trimmed to products × cuts pairs;
    // for example 5000 and 20 give 100,000 cuts.
    const QString pares =
        QStringLiteral("FROM serie p JOIN serie c ON c.i <= %1 WHERE p.i <= %2").arg(cortes).arg(produtos);
    executar(comSerie(
        std::max(produtos, cortes),
        QStringLiteral("INSERT INTO TABELA_PRO (CODIGO, DESCRICAO, QT_ESTOQUE) "
                       "SELECT 'P' || p.i || '.' || c.i, 'CORTE ' || c.i || ' DA CARCAÇA ' || p.i, 10 ") +
            pares));
    executar(comSerie(std::max(produtos, cortes),
                      QStringLiteral("INSERT INTO TABELA_BRAVENT (PRODUTO, SUBPRODUTO, PORCENTAGEM) "
                                     "SELECT 'P' || p.i, 'P' || p.i || '.' || c.i, %1 ")
                              .arg(100.0 / cortes) +
                          pares));
    concluirCarga();
}
