#pragma once

#include "ValorEdicao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// An insert or an update built in the edit buffer, as an engine runs it: the table, the fields and
// their typed values. The engine writes the statement with its own parameter marks and binds the
// values, so the same table and fields make the same statement whatever the values (the engines
// keep it prepared by that text).
struct InstrucaoEdicao {
    bool insercao = true;
    QString tabela;
    QStringList campos;
    QList<ValorEdicao> valores;
    // An update's WHERE text as the caller wrote it; empty: every row of the table.
    QString condicao;
    // Insert: the table's identity column takes the value given (the server numbers it otherwise).
    bool identidadeExplicita = false;
    // Insert: the column the engine numbers, whose value for the new row comes back; empty: none.
    QString colunaNumerada;
};

// The statement's text, each value written by escrever: a parameter mark for an engine that binds
// it, or the value's literal for the text that a failure's report shows. Items are separated by
// ", " once something that is not blank stands before them.
QString textoEdicao(const InstrucaoEdicao& instrucao,
                    const std::function<QString(const ValorEdicao&)>& escrever);
