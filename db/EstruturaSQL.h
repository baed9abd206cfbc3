#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Camada_BaseDados_Estrutura;

// The schema changes and their steps; each dialect (Dialeto::passos, Dialeto::tolerado) gives the
// steps of a change and what an execution tolerates of them. Only text: the layer runs the steps.
namespace EstruturaSQL {

// The queue a change record sits in.
enum class Fila { Tabela, Campo, Indice };

// The eleven kinds of change.
enum class Mudanca {
    Nenhuma,
    CriarTabela,
    ExcluirTabela,
    RenomearTabela,
    CriarCampo,
    ExcluirCampo,
    RenomearCampo,
    ValorPadrao,
    Tamanho,
    CriarIndice,
    ExcluirIndice,
    RenomearIndice,
};

// The change a record's operation code stands for in its queue (Nenhuma for an unknown code).
Mudanca mudancaDe(Fila fila, int tipoOperacao);

// One step of a change: a statement to run, or an operation on the engine's catalogue for what
// the embedded engine has no statement for.
struct Passo {
    enum class Acao {
        Sql,                // run sql
        RenomearTabela,     // argumentos: table, new name
        RenomearCampo,      // table, column, new name
        DefinirValorPadrao, // table, column, value
        AlterarTipoCampo,   // table, column, type
        RenomearIndice,     // table, index, new name
        VerificarPrimario,  // table, index: another primary index of the table fails with 3283
        VerificarIndice,    // table, index: the index must be the table's (3371, 3372 otherwise)
        MarcarIndice,       // table, index, "1" when primary
        VincularTabela,     // table: link the server's new table into the file
        IndiceAusente,      // table, index: the table must have no index of that name yet (on the
                            // server: "already exists" for the statement it guards otherwise)
        AdotarIndice,       // table, index: on the server, gives the table's index of that name the
                            // server-side name of nomeIndiceServidor, if it has another
    };
    Acao acao = Acao::Sql;
    QString sql; // the statement (for a check: the statement it guards)
    QStringList argumentos;
    bool dependeDoAnterior = false; // runs only when every earlier step of the change succeeded
};

// A step that runs a statement, and one that works on the catalogue.
inline Passo sql(const QString& texto, bool dependeDoAnterior = false) {
    return {Passo::Acao::Sql, texto, {}, dependeDoAnterior};
}
inline Passo catalogo(Passo::Acao acao, const QStringList& argumentos, const QString& texto = {},
                      bool dependeDoAnterior = false) {
    return {acao, texto, argumentos, dependeDoAnterior};
}

// Quotes a default value for the text column of a default-value change (the layer's Con_Texto).
using Citar = std::function<QString(const QString&)>;

// The caption and detail lines that describe a change in an error report.
QString descricao(const Camada_BaseDados_Estrutura& registro, Mudanca mudanca);

// The server's name of a table's index: index names are one namespace per schema there, so the
// suite's name ("PrimaryKey" on every table) is made unique to its table; the catalogue maps it
// back through the index's comment, which holds the suite's name.
QString nomeIndiceServidor(const QString& tabela, const QString& indice);

} // namespace EstruturaSQL
