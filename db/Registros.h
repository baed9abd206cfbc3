#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

// Data-type codes of the suite's engine, by which the module decides how to write a value.
namespace TipoCampo {
inline constexpr int Booleano = 1;
inline constexpr int Byte = 2;
inline constexpr int Inteiro = 3;
inline constexpr int Longo = 4;
inline constexpr int Moeda = 5;
inline constexpr int Simples = 6;
inline constexpr int Duplo = 7;
inline constexpr int Data = 8;
inline constexpr int Texto = 10;
inline constexpr int Memorando = 12;
inline constexpr int Hora = 22;
} // namespace TipoCampo

struct CampoRegistro {
    QString nome;
    int tipo = TipoCampo::Texto;
};

// What an updatable row set writes through; the engine supplies it.
class GravadorRegistros {
public:
    virtual ~GravadorRegistros() = default;
    // Writes the changed fields of an existing row (chave: the row's hidden key, which the engine
    // may give a new value when the row moves) and returns the row as stored; throws ErroBanco.
    virtual QVariantList atualizar(QVariant& chave, const QHash<QString, QVariant>& alteracoes) = 0;
    // Inserts a row and returns it as stored with its hidden key; throws ErroBanco.
    virtual QVariantList inserir(const QHash<QString, QVariant>& valores, QVariant& chave) = 0;
};

// Where a read-only set takes its values from when the engine keeps its whole result and each value
// is converted when it is read: no copy of the rows beside the result.
class FonteRegistros {
public:
    virtual ~FonteRegistros() = default;
    virtual int linhas() const = 0;
    virtual QVariant valor(int linha, int coluna) const = 0;
};

// A set of rows read from the database: the whole result is read at once (a snapshot), so the
// record count is always exact and the set stays valid whatever happens to the query later.
// Field values come typed by the column (booleans as bool, dates as QDateTime, numbers as
// qlonglong or double, texts as QString); a null field is a null QVariant.
class Registros {
public:
    Registros(QList<CampoRegistro> campos, QList<QVariantList> linhas, QString nome = {});
    // An updatable set: chaves holds each row's hidden key for the gravador.
    Registros(QList<CampoRegistro> campos, QList<QVariantList> linhas, QList<QVariant> chaves,
              std::unique_ptr<GravadorRegistros> gravador, QString nome = {});
    // A read-only set over a result the engine keeps (the same snapshot, converted as it is read).
    Registros(QList<CampoRegistro> campos, std::unique_ptr<FonteRegistros> fonte, QString nome = {});
    ~Registros();

    bool EOF_() const { return m_fechado || m_posicao >= totalLinhas(); }
    bool BOF_() const { return m_fechado || m_posicao < 0 || totalLinhas() == 0; }
    // Value of a field of the current row; throws ErroBanco 3265 for an unknown field and 3021
    // when there is no current row.
    QVariant campo(const QString& nome) const;
    QVariant campo(int indice) const;
    bool temCampo(const QString& nome) const { return indiceDe(nome) >= 0; }
    const QList<CampoRegistro>& campos() const { return m_campos; }
    // The table name or SQL text the set was opened from.
    const QString& nome() const { return m_nome; }

    void MoveNext();
    void MoveFirst();
    void MoveLast();
    int RecordCount() const { return m_fechado ? 0 : totalLinhas(); }
    void Close();
    bool fechado() const { return m_fechado; }

    bool atualizavel() const { return m_gravador != nullptr; }
    void Edit();
    void AddNew();
    void definir(const QString& campo, const QVariant& valor);
    void Update();
    void CancelUpdate();

private:
    int totalLinhas() const { return m_fonte ? m_fonte->linhas() : int(m_linhas.size()); }
    void indexarNomes();
    int indiceDe(const QString& nome) const;
    int indiceDoNome(const QString& nome) const;
    void exigirLinhaAtual() const;

    QList<CampoRegistro> m_campos;
    QList<QVariantList> m_linhas;
    std::unique_ptr<FonteRegistros> m_fonte; // instead of m_linhas, for a set read that way
    QList<QVariant> m_chaves;
    std::unique_ptr<GravadorRegistros> m_gravador;
    QString m_nome;
    QHash<QString, int> m_indicePorNome; // upper-cased names
    static constexpr int kNomesVistos = 16;
    mutable QList<std::pair<QString, int>> m_nomesVistos; // names as asked for, with what indiceDoNome found
    int m_posicao = 0;
    bool m_fechado = false;
    enum class Edicao { Nenhuma, Editando, Adicionando } m_edicao = Edicao::Nenhuma;
    QHash<QString, QVariant> m_pendentes;
};
