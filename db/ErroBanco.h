#pragma once

#include <QList>
#include <QString>
#include <stdexcept>

// One entry of the engine's error list.
struct ErroMotor {
    long numero = 0;
    QString descricao;
};

// A database failure that reaches a caller who handles it itself. The number is the one the
// module decides on (the Jet/SQL Server numbering, see MapaErros); the list is the engine's error
// list at the time (on the server: the server's errors followed by 3146).
class ErroBanco : public std::runtime_error {
public:
    ErroBanco(long numero, const QString& descricao, QList<ErroMotor> lista = {});

    long numero;
    QString descricao;
    QList<ErroMotor> lista;
};
