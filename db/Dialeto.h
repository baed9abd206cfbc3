#pragma once

#include "ErroBanco.h"
#include "EstruturaSQL.h"

#include <QList>
#include <QString>
#include <cstddef>

class Camada_BaseDados_Estrutura;

// What differs between the two engines the layer runs on, in SQL text and in the classes of their
// failures: the embedded file (DialetoArquivo, SQLite running the suite's own functions) and the
// database server (DialetoServidor, PostgreSQL). The layer asks the dialect of its TipoBancoDados
// and joins the pieces; the pieces that begin and end with a blank can stand between other SQL words.
class Dialeto {
public:
    // Codes of TipoBancoDados.
    static constexpr int Access = 0;    // the embedded file (SQLite)
    static constexpr int SqlServer = 1; // the database server (PostgreSQL)

    // The dialect of a TipoBancoDados code (any code but Access is the server's).
    static const Dialeto& doTipo(int tipo);

    virtual ~Dialeto() = default;

    virtual int tipo() const = 0;
    // The data lives on the server: reads and writes go to its connection, the file holds links.
    virtual bool noServidor() const = 0;
    // The engine by its own name, as error messages show it.
    virtual QString nomeMotor() const = 0;

    // --- SQL expressions (the layer's Con_ routines) ------------------------------------------
    QString logico(bool verdadeiro) const;
    virtual QString iif(const QString& expressao, const QString& verdadeira, const QString& falsa,
                        bool naoFinalizar) const = 0;
    // A date written day first ("31/12/2024", at most ten characters) is made a date text first.
    QString data(const QString& expressao, const QString& alias) const;
    virtual QString dataHora(const QString& expressao, bool comHora, bool comFormatacao, bool comApostrofe,
                             bool soHora) const = 0;
    virtual QString isDate(const QString& expressao) const = 0;
    // valor has the SQL decimal point already.
    virtual QString valor(const QString& numero, bool divisao) const = 0;
    QString texto(const QString& expressao) const;
    virtual QString inteiro(const QString& expressao) const = 0;
    virtual QString val(const QString& expressao) const = 0;
    virtual QString mid(const QString& expressao, const QString& inicio, const QString& tamanho) const = 0;
    virtual QString inStr(const QString& expressao, const QString& procurado, int inicio) const = 0;
    virtual QString isNumeric(const QString& expressao, bool numerico) const = 0;
    virtual QString asc(const QString& expressao) const = 0;
    // Kinds 0 days, 1 months, 2 years; an unknown kind gives an empty text.
    virtual QString dateDiff(int tipoDiferenca, const QString& data1, const QString& data2) const = 0;
    virtual QString dateAdd(int tipoDiferenca, const QString& quantidade, const QString& data) const = 0;
    virtual QString agora() const = 0;
    QString idioma() const;
    // By kind code (see the tables of the dialects); an unknown kind gives an empty text.
    virtual QString format(const QString& expressao, int tipoFormatacao) const = 0;
    virtual QString formatZero(const QString& expressao, int zeros) const = 0;
    virtual QString formatCasasDecimais(const QString& expressao, int casas) const = 0;
    virtual QString formatTextoEmValor(const QString& expressao, bool monetario, int divisor) const = 0;
    virtual QString trim(const QString& expressao) const = 0;
    virtual QString ucase(const QString& expressao) const = 0;
    virtual QString str(const QString& expressao) const = 0;
    virtual QString len(const QString& expressao) const = 0;
    virtual QString money(const QString& expressao) const = 0;
    QString caracterEspecial(const QString& expressao) const;
    virtual QString isNull(const QString& expressao, bool negar) const = 0;
    virtual QString negacao(const QString& campo) const = 0;

    // --- Rows and keys ---------------------------------------------------------------------------
    // The statement that holds a transaction's rows against other stations until it ends; empty
    // when the engine's transaction holds them already.
    virtual QString bloqueioLinhas(const QString& tabela, const QString& condicao) const = 0;
    // An insert may write the table's identity column itself.
    virtual bool identidadeExplicita() const = 0;
    // The most columns a key lookup (CONSULTA_Seek) compares.
    virtual int colunasChaveMaximas() const = 0;

    // --- Schema --------------------------------------------------------------------------------------
    // A column definition ("Nome TEXT(20)") with its type in the dialect's form.
    virtual QString trocarTipoCampo(const QString& campo) const = 0;
    virtual QList<EstruturaSQL::Passo> passos(const Camada_BaseDados_Estrutura& registro,
                                              EstruturaSQL::Mudanca mudanca,
                                              const EstruturaSQL::Citar& citar) const = 0;
    // A failure numbered so only means that the change is already in place.
    virtual bool tolerado(EstruturaSQL::Mudanca mudanca, long numero) const = 0;
    // Index names are one namespace for all the tables of the database.
    virtual bool indicesDeNomeUnico() const = 0;
    // A primary key the table has already that a new primary index replaces (the file's counter key).
    virtual bool substituiChavePrimaria(long numero) const = 0;

    // --- Failures ---------------------------------------------------------------------------------------
    // The engine's own error behind a failure (on the server: its first error), or null.
    virtual const ErroMotor* erroDoMotor(const ErroBanco& erro) const = 0;
    // The error a failure is classified by: the engine's own behind a failed call (3146), if any.
    const ErroMotor* erroDecisivo(const ErroBanco& erro) const;
    virtual bool bancoBloqueado(long numero) const = 0;
    virtual bool chaveDuplicada(long numero) const = 0;
    // The engine undid the transaction to break a deadlock: the operation is to be run again.
    virtual bool vitimaDeadlock(long numero) const = 0;
    // The connection to the data is lost: the program cannot go on.
    virtual bool conexaoPerdida(long numero) const = 0;
    // The database is full (the server's list of errors shows it).
    virtual bool bancoCheio(const ErroBanco& erro) const = 0;

protected:
    // A date text (or expression) read as a date.
    virtual QString comoData(const QString& expressao) const = 0;
    // The one quoting helper: an apostrophe inside a quoted SQL text is written twice.
    static QString dobrarApostrofos(QString texto);
    // Fills the {x} and {y} of a model with the arguments (each may stand more than once); the
    // arguments' own text is never scanned again.
    static QString preencher(const char* modelo, const QString& x, const QString& y = {});
    // The model of a kind from a dialect's table; an unknown kind gives an empty text.
    template <std::size_t N>
    static QString preencher(const char* const (&modelos)[N], int tipo, const QString& x,
                             const QString& y = {}) {
        return tipo >= 0 && std::size_t(tipo) < N ? preencher(modelos[tipo], x, y) : QString();
    }
};
