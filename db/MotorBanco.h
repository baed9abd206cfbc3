#pragma once

#include "ErroBanco.h"
#include "Registros.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The database engine under the layer: what the layer, the stock posting and the permission
// editor rely on, whatever the engine. Every failure is thrown as ErroBanco with the number the
// module decides on (see MapaErros).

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

// A stored query definition (the pass-through queries of the server mode).
struct DefConsulta {
    QString nome;
    QString sql;
    QString conexao;
    int tempoLimite = 60;
    bool retornaRegistros = true;
};

class MotorBanco {
public:
    virtual ~MotorBanco() = default;

    // Opens a database file; conexao is the connect suffix (";pwd=..."). A shared open coexists
    // with other processes; an exclusive one keeps every other process out until closed.
    virtual void abrir(const QString& caminho, const QString& conexao, bool exclusivo) = 0;
    virtual void fechar() = 0;
    virtual bool aberto() const = 0;
    virtual QString caminho() const = 0;
    // Passwords without the ";pwd=" part.
    virtual void trocarSenha(const QString& antiga, const QString& nova) = 0;

    // Runs one statement; a failing statement undoes its partial changes. Returns the rows affected.
    virtual long executar(const QString& sql) = 0;
    virtual std::unique_ptr<Registros> abrirRegistros(const QString& fonte, TipoRegistros tipo) = 0;

    // Catalogue of table definitions (local tables and links), names matched without regard to case.
    virtual QStringList tabelas() = 0;
    virtual std::optional<DefTabela> tabela(const QString& nome) = 0;
    virtual void renomearTabela(const QString& nome, const QString& novoNome) = 0;
    virtual void renomearCampo(const QString& tabela, const QString& campo, const QString& novoNome) = 0;
    // valor as the suite writes a default, unquoted ("0", "Sim"); the engine quotes it for a text.
    virtual void definirValorPadrao(const QString& tabela, const QString& campo, const QString& valor) = 0;
    // Gives a column another declared type ("TEXT(30)"), keeping its data.
    virtual void alterarTipoCampo(const QString& tabela, const QString& campo, const QString& tipo) {
        throw ErroBanco(3000,
                        QStringLiteral("Alterar o tipo de um campo pelo catálogo não é possível neste banco "
                                       "de dados."));
    }
    virtual void renomearIndice(const QString& tabela, const QString& indice, const QString& novoNome) = 0;
    // Records the index flags the engine has no place for (primary, ignore nulls); the schema
    // routines call it after they create an index.
    virtual void marcarIndice(const QString& tabela, const QString& indice, bool primario,
                              bool ignorarNulos) {}

    // The auto-numbered value the engine gave the row inserted last through this engine, if any.
    virtual std::optional<qint64> ultimoNumeroAutomatico() { return std::nullopt; }

    // Links (table definitions that stand for a server's table).
    virtual void gravarVinculo(const DefTabela& vinculo) = 0;
    virtual void excluirVinculo(const QString& nome) = 0;

    // Stored query definitions.
    virtual QStringList consultas() = 0;
    virtual std::optional<DefConsulta> consulta(const QString& nome) = 0;
    virtual void gravarConsulta(const DefConsulta& consulta) = 0;
    virtual void excluirConsulta(const QString& nome) = 0;

    // Engine transactions; they cover every read and write made through this engine.
    virtual void iniciarTransacao() = 0;
    virtual void confirmarTransacao() = 0;
    virtual void desfazerTransacao() = 0;
    virtual bool emTransacao() const = 0;

    // The engine's error list after the last failure (empty when it keeps none).
    virtual QList<ErroMotor> listaErros() const { return {}; }
};
