#pragma once

#include "DataOle.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A value of the edit buffer, kept as the kind its type code gives it, for the engines to bind.
// Its SQL literal (the dialect's text for the value) is written only where a statement is shown:
// a failure's report and the text Func_Get_SQL_EDITAR_Executar_UPDATE returns.
struct ValorEdicao {
    enum class Forma {
        Nulo,
        Texto,     // texto
        Numero,    // texto: the number as SQL writes it ("-42", "10.5"); inteiro when whole and in 64 bits
        Data,      // data, in whole seconds (comHora false: the day alone); texto: as it was given
        Booleano,  // booleano
        Bytes,     // bytes
        Expressao, // texto: SQL that goes into the statement as it stands (PRECO*2, already in dialect)
    };

    Forma forma = Forma::Nulo;
    int tipo = 0; // the type code it was given (a decimal value's literal is the dialect's Con_Valor)
    QString texto;
    std::optional<qint64> inteiro;
    DiaHora data;
    bool comHora = false;
    bool booleano = false;
    QByteArray bytes;

    // Whether an engine binds it (everything but an expression).
    bool ligado() const { return forma != Forma::Expressao; }
};
