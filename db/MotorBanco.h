#pragma once

#include "MapaErros.h"
#include "MotorSQL.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

// The engine of the database file: besides running SQL (MotorSQL), what the layer, the stock
// posting and the permission editor rely on in the file itself: opening it with its password, the
// catalogue edits, the links to the server's tables and the stored query definitions.

// A stored query definition (the pass-through queries of the server mode).
struct DefConsulta {
    QString nome;
    QString sql;
    QString conexao;
    int tempoLimite = 60;
    bool retornaRegistros = true;
};

class MotorBanco : public MotorSQL {
public:
    // Opens a database file; conexao is the connect suffix (";pwd=..."). A shared open coexists
    // with other processes; an exclusive one keeps every other process out until closed.
    virtual void abrir(const QString& caminho, const QString& conexao, bool exclusivo) = 0;
    virtual void fechar() = 0;
    virtual QString caminho() const = 0;
    // Passwords without the ";pwd=" part.
    virtual void trocarSenha(const QString& antiga, const QString& nova) = 0;
    // Runs one statement with its values bound to the "?" marks, in order.
    virtual void executarComValores(const QString& sql, const QVariantList& valores) = 0;

    // The catalogue of table definitions lists local tables and links (tabelas(), tabela()).
    virtual void renomearTabela(const QString& nome, const QString& novoNome) = 0;
    virtual void renomearCampo(const QString& tabela, const QString& campo, const QString& novoNome) = 0;
    // valor as the suite writes a default, unquoted ("0", "Sim"); the engine quotes it for a text.
    virtual void definirValorPadrao(const QString& tabela, const QString& campo, const QString& valor) = 0;
    // Gives a column another declared type ("TEXT(30)"), keeping its data.
    virtual void alterarTipoCampo(const QString& tabela, const QString& campo, const QString& tipo) {
        throw ErroBanco(NumeroErro::ErroReservado,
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
};
