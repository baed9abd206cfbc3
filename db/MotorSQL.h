#pragma once

#include "ErroBanco.h"
#include "InstrucaoEdicao.h"
#include "Registros.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// What differs between the embedded file and the database server: running SQL, typed row sets,
// the tables the engine knows, transactions and the error list. One class per engine implements
// it (MotorSQLite for the file, ServidorPostgres for the server); FabricaMotor builds them. Every
// failure is thrown as ErroBanco with the number the module decides on (see MapaErros).

enum class TipoRegistros {
    Tabela,      // a local table opened by name, updatable
    Dinamico,    // an updatable set from a SQL text
    Instantaneo, // a read-only snapshot
};

struct DefCampo {
    QString nome;
    int tipo = TipoCampo::Texto; // the suite's type code
    int tamanho = 0;             // characters for texts, bytes otherwise
    QString valorPadrao;
    QString tipoDeclarado;
};

struct DefIndice {
    QString nome;
    QStringList campos;
    bool primario = false;
    bool unico = false;
    bool ignorarNulos = false;
    // The engine's own name, where it differs from the suite's (on the server, index names are
    // one namespace per schema, so each table's index has a name of its own there).
    QString nomeNoMotor;
    // The file's key of a counter column: the rows' own number, with no index of its own to drop.
    bool implicito = false;
};

// Attribute of a link that keeps the server's user and password in the link.
inline constexpr long kAtributoGuardarSenhaVinculo = 131072;

struct DefTabela {
    QString nome;
    QString conexao;      // connect string; empty for a local table
    QString tabelaOrigem; // the server's table, for a link
    long atributos = 0;
    QList<DefCampo> campos;
    QList<DefIndice> indices;

    bool vinculada() const { return !conexao.trimmed().isEmpty(); }
};

class MotorSQL {
public:
    virtual ~MotorSQL() = default;

    virtual bool aberto() const = 0;

    // Runs one statement (on the server, a batch of them); a failing statement undoes its partial
    // changes. Returns the rows affected by the last statement that reports a count.
    virtual long executar(const QString& sql) = 0;
    // Runs an insert or update of the edit buffer with its values bound; returns the rows affected.
    // An insert with a colunaNumerada gives that column's value for the new row in numero.
    virtual long executarEdicao(const InstrucaoEdicao& instrucao, std::optional<qint64>& numero) = 0;
    virtual std::unique_ptr<Registros> abrirRegistros(const QString& fonte, TipoRegistros tipo) = 0;

    // The tables the engine knows, names matched without regard to case.
    virtual QStringList tabelas() = 0;
    virtual std::optional<DefTabela> tabela(const QString& nome) = 0;

    // Engine transactions; they cover every read and write made through this engine.
    virtual void iniciarTransacao() = 0;
    // A transaction that fails as a whole: a failing statement is not undone on its own (the caller
    // undoes the whole transaction), which spares each statement a savepoint where the engine needs one.
    virtual void iniciarTransacaoInteira() { iniciarTransacao(); }
    virtual void confirmarTransacao() = 0;
    virtual void desfazerTransacao() = 0;
    virtual bool emTransacao() const = 0;
    // True when the engine itself undid the open transaction (a deadlock victim on the server):
    // every call fails until the caller undoes it too.
    virtual bool transacaoDesfeita() const { return false; }

    // Seconds the next statements may run before they give up as busy (0: no limit). An engine
    // that cannot limit a statement ignores it.
    virtual void definirTempoLimite(int segundos) {}

    // The engine's error list after the last failure (empty when it keeps none).
    virtual QList<ErroMotor> listaErros() const { return {}; }
};
