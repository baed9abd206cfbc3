#pragma once

#include "MotorSQL.h"

#include <QString>
#include <QVariantList>

// Where the server is, as the link of TABELA_CONFIG names it (the items DRIVER=, SERVER=, PORT=,
// DATABASE= and UID= of its connect string). The password is not part of it: links never carry
// one; the engine takes it from the settings or from the client library's own sources.
struct ParametrosServidor {
    QString driver;
    QString servidor;
    int porta = 0; // 0: the client library's default
    QString base;
    QString usuario;

    friend bool operator==(const ParametrosServidor&, const ParametrosServidor&) = default;
    // "servidor:porta/base", for messages.
    QString descricao() const {
        return servidor + (porta > 0 ? u':' + QString::number(porta) : QString()) + u'/' + base;
    }
};

// The database server of the server mode (several stations on one database): a connection of the
// layer to it, with what runs SQL there (MotorSQL). Reads and commands go to the server as native
// SQL. Failures carry the engine's error list of the server mode: the server's own error (with the
// number the module decides on) followed by 3146, under the number 3146; a connection that cannot
// be made is 3151.
class ServidorBanco : public MotorSQL {
public:
    virtual void conectar(const ParametrosServidor& parametros) = 0;
    virtual void desconectar() = 0;
    virtual const ParametrosServidor& parametros() const = 0;
    // The server's identifier of this connection's session (to tell the sessions of several
    // stations apart when diagnosing locks).
    virtual qint64 idSessao() const = 0;
    // The value the server numbered the auto-numbered column of the table with, for this session's
    // last insert into it; nothing when it has none or numbered nothing.
    virtual std::optional<qint64> ultimoNumeroAutomatico(const QString& tabela) = 0;
    // Moves the numbering of the table's auto-numbered columns past the highest value they hold
    // (after values were given to them explicitly).
    virtual void avancarNumeracao(const QString& tabela) = 0;
    // Runs one statement with its values bound to the server's parameter marks ($1, $2 ...), in
    // order; returns the rows it affected.
    virtual long executarLigado(const QString& sql, const QVariantList& valores) = 0;
};
