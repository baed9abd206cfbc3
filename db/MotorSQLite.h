#pragma once

#include "MotorBanco.h"

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// The embedded engine: a SQLite file opened through QtSql's driver. Statements run on the
// driver's own connection handle, which also gives what the driver does not expose: the declared
// column types (from which the suite's type codes come), extended result codes and the suite's
// SQL functions registered for the Access dialect.
//
// The file's catalogue keeps, in tables whose names start with brv_sys_ (a prefix no suite table
// has), what the suite's engine keeps in its own catalogue: links, stored query definitions, the
// file password's salted hash (a mark and a guard against opening the wrong file, not encryption)
// and index flags SQLite has no place for (primary, ignore-nulls).
class MotorSQLite : public MotorBanco {
public:
    MotorSQLite();
    ~MotorSQLite() override;

    void abrir(const QString& caminho, const QString& conexao, bool exclusivo) override;
    void fechar() override;
    bool aberto() const override { return m_db != nullptr; }
    QString caminho() const override { return m_caminho; }
    void trocarSenha(const QString& antiga, const QString& nova) override;

    long executar(const QString& sql) override;
    long executarEdicao(const InstrucaoEdicao& instrucao, std::optional<qint64>& numero) override;
    std::unique_ptr<Registros> abrirRegistros(const QString& fonte, TipoRegistros tipo) override;

    QStringList tabelas() override;
    std::optional<DefTabela> tabela(const QString& nome) override;
    void renomearTabela(const QString& nome, const QString& novoNome) override;
    void renomearCampo(const QString& tabela, const QString& campo, const QString& novoNome) override;
    void definirValorPadrao(const QString& tabela, const QString& campo, const QString& valor) override;
    void alterarTipoCampo(const QString& tabela, const QString& campo, const QString& tipo) override;
    void renomearIndice(const QString& tabela, const QString& indice, const QString& novoNome) override;
    void marcarIndice(const QString& tabela, const QString& indice, bool primario,
                      bool ignorarNulos) override;
    // The rowid of the last insert: the counter column of a suite table is the table's rowid.
    std::optional<qint64> ultimoNumeroAutomatico() override;

    void gravarVinculo(const DefTabela& vinculo) override;
    void excluirVinculo(const QString& nome) override;

    QStringList consultas() override;
    std::optional<DefConsulta> consulta(const QString& nome) override;
    void gravarConsulta(const DefConsulta& consulta) override;
    void excluirConsulta(const QString& nome) override;

    void iniciarTransacao() override;
    void confirmarTransacao() override;
    void desfazerTransacao() override;
    bool emTransacao() const override { return m_profundidade > 0; }

    // Creates an empty database file (the suite's builder and the tests use it).
    static void criarArquivo(const QString& caminho, const QString& conexao);

    // The suite's type code and size for a declared column type ("TEXT(20)" -> 10, 20).
    static int tipoDeDeclarado(const QString& declarado, int* tamanho = nullptr);

    void executarComValores(const QString& sql, const QVariantList& valores) override;

    sqlite3* handle() const { return m_db; }

private:
    class Guardadas;
    class Declaracao;
    [[noreturn]] void falhar(int rc, const QString& sql = {}) const;
    void exigirAberto() const;
    void garantirCatalogo(const char* ddl);
    bool existeTabelaFisica(const QString& nome);
    QString nomeFisico(const QString& nome);
    // Rebuilds a table from its own definition with one column's definition rewritten.
    void reconstruirComCampo(const QString& tabela, const QString& campo,
                             const std::function<QString(const QString&)>& reescrever);
    void verificarSenha(const QString& conexao);
    void tomarTrava(const QString& caminho, bool exclusivo);
    void soltarTrava();
    static int tipoDeDeclaradoNovo(const QString& declarado, int* tamanho);

    QString m_nomeConexao;
    QString m_caminho;
    sqlite3* m_db = nullptr;
    std::unique_ptr<Guardadas> m_guardadas; // prepared statements kept by their shape
    int m_profundidade = 0;
    int m_trava = -1; // descriptor holding the advisory lock on the file while it is open
};

// Registers the suite's SQL functions (IIF, FORMAT, CDBL, CVDATE ...) on a connection.
void registrarFuncoesJet(sqlite3* db);
