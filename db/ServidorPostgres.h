#pragma once

#include "ServidorBanco.h"

#include <QHash>
#include <QVariantList>
#include <memory>
#include <vector>

typedef struct pg_conn PGconn;
typedef struct pg_result PGresult;

struct LiberaResultadoPg {
    void operator()(PGresult* r) const;
};
using ResultadoPg = std::unique_ptr<PGresult, LiberaResultadoPg>;

// The server engine on PostgreSQL: a connection opened through QtSql's QPSQL driver, whose libpq
// handle runs the statements, which gives what the driver does not expose: every result of a
// batch, the SQLSTATE of a failure, the server's column types (from which the suite's type codes
// come) and the state of the connection.
//
// - Each call sends its text in one round trip, behind SET statement_timeout (the caller's time-out)
//   and SET lock_timeout (the setting servidor/espera_bloqueio_ms) when they are not already the
//   session's.
// - Inside a transaction each call runs under a savepoint, so a failing statement undoes only its
//   own changes and the transaction goes on, as on the file's engine; not in a transaction that
//   fails as a whole (iniciarTransacaoInteira), whose caller undoes it all. A deadlock victim is the
//   exception: the whole transaction is undone and every call fails until the caller undoes it.
// - The edit buffer's statements go with their values bound; a statement text that comes again is
//   prepared once on the session and run by name from then on.
// - A transaction first takes one transaction-level advisory lock, the same for every station: the
//   module's transactions on one database run one after the other, so what a transaction reads
//   before it writes (a stock before it adds to it) cannot change under it. Updatable row sets read
//   inside a transaction also lock their rows (SELECT ... FOR UPDATE).
// - A lost connection is not re-established inside a transaction (the server has undone it); out
//   of one, the next call connects again.
class ServidorPostgres : public ServidorBanco {
public:
    ServidorPostgres();
    ~ServidorPostgres() override;

    void conectar(const ParametrosServidor& parametros) override;
    void desconectar() override;
    const ParametrosServidor& parametros() const override { return m_parametros; }
    qint64 idSessao() const override;
    std::optional<qint64> ultimoNumeroAutomatico(const QString& tabela) override;
    void avancarNumeracao(const QString& tabela) override;
    long executarLigado(const QString& sql, const QVariantList& valores) override;

    bool aberto() const override;
    long executar(const QString& sql) override;
    long executarEdicao(const InstrucaoEdicao& instrucao, std::optional<qint64>& numero) override;
    std::unique_ptr<Registros> abrirRegistros(const QString& fonte, TipoRegistros tipo) override;
    QStringList tabelas() override;
    std::optional<DefTabela> tabela(const QString& nome) override;

    void iniciarTransacao() override;
    void iniciarTransacaoInteira() override;
    void confirmarTransacao() override;
    void desfazerTransacao() override;
    bool emTransacao() const override { return m_profundidade > 0; }
    bool transacaoDesfeita() const override { return m_transacaoDesfeita; }

    void definirTempoLimite(int segundos) override { m_tempoLimite = segundos; }
    QList<ErroMotor> listaErros() const override { return m_erros; }

    // Runs one statement with its values bound to $1, $2 ... in order (the server types them from
    // where they stand); returns its result.
    ResultadoPg executarComValores(const QString& sql, const QVariantList& valores);

    // The suite's type code and size of a server column type (its type OID and modifier).
    static int tipoDaColuna(unsigned oid, int modificador, int* tamanho = nullptr);
    // The fields of a result (the first pular columns left out).
    static QList<CampoRegistro> camposDe(const PGresult* r, int pular = 0);
    // A row set from a result (the columns named in pular are left out).
    static std::unique_ptr<Registros> registrosDe(const PGresult* r, const QString& nome, int pular = 0);
    // The values of one row of a result, typed by their columns.
    static QVariantList linhaDe(const PGresult* r, int linha, int pular = 0);

private:
    void configurarSessao();
    void exigirConexao();
    // What runs before a statement: the time-outs that the session does not have yet, and the
    // statement's savepoint when it needs one; as one text (quantas: its count of statements).
    QStringList instrucoesAntes();
    QString prefixo(int* quantas = nullptr);
    // Whether a statement runs under a savepoint of its own (see the class's note).
    bool comSalvamento() const { return m_profundidade > 0 && !m_transacaoInteira; }
    // The session's settings are no longer known (a failure or a rollback may have undone them).
    void esquecerAjustes();
    // The prepared statement of a text that comes again (its name), or nothing: the first time a
    // text runs unnamed. preparar: the name is new, to be prepared before the statement runs.
    const QByteArray* preparada(const QByteArray& chave, bool& preparar);
    void esquecerPreparada(const QByteArray& chave);
    // Runs the statements before a statement, the statement and its savepoint's release in one
    // round trip (the client library's pipeline); the statement's result, or the first failure.
    ResultadoPg emSequencia(const QStringList& antes, const QByteArray& texto, const QByteArray* nome,
                            bool preparar, const std::vector<unsigned>& tipos,
                            const std::vector<const char*>& valores, const std::vector<int>& tamanhos,
                            const std::vector<int>& formatos, bool salvamento);
    // Sends a batch; the caller's statements' results, in order.
    std::vector<ResultadoPg> enviar(const QString& sql);
    ResultadoPg executarSimples(const QString& sql);
    // Throws the failure of a statement; with desfazerInstrucao, first undoes what the statement
    // did inside the transaction (its savepoint), so the transaction can go on.
    [[noreturn]] void falhar(const PGresult* r, const QString& sql, bool desfazerInstrucao);
    bool conexaoPerdida() const;
    // The failures after which the server wants the whole transaction run again.
    static bool vitimaDeDeadlock(const QString& sqlstate);

    QString m_nomeConexao;
    PGconn* m_pg = nullptr;
    ParametrosServidor m_parametros;
    int m_profundidade = 0;
    // The server undid the open transaction (a deadlock victim): every call fails until the caller
    // undoes it too.
    bool m_transacaoDesfeita = false;
    int m_tempoLimite = 0;
    // The time-outs in force on the session, in milliseconds, as far as known.
    std::optional<qint64> m_tempoSessao, m_bloqueioSessao;
    // The open transaction fails as a whole: its statements run without savepoints.
    bool m_transacaoInteira = false;
    // Statement texts run on the session (with their parameters' types): how often, and the name
    // of the prepared statement once there is one.
    struct Preparada {
        int usos = 0;
        QByteArray nome;
    };
    QHash<QByteArray, Preparada> m_preparadas;
    int m_nomeadas = 0;
    QList<ErroMotor> m_erros;
};
