#pragma once

#include "ArquivoDesmArq.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class Camada_BaseDados;
class ErroBanco;

// The row styles of the linking grid.
inline const QString kComErro = QStringLiteral("ComErro"); // red
inline const QString kSemErro = QStringLiteral("SemErro"); // black

// One row of the linking grid: a run of consecutive lines of one bulk-product name.
struct LinhaGrade {
    QString nome;              // column 0: the name from the file
    QString codigo;            // column 1: the suite code typed for it (at most 20 characters)
    QString descricao;         // column 2: the product's description, or a bracketed notice
    QString estilo = kSemErro; // kComErro or kSemErro
    int primeira = 0;          // index of its first line in linhas()
    int quantidade = 0;        // how many lines it stands for
};

// How an import ended.
enum class ResultadoVinculo {
    Importado, // the table holds the file's definitions; the file is renamed
    Recusado,  // a code was refused before anything was written (the message was shown)
    Falhou,    // an insert failed: everything rolled back, the file stays (the message was shown)
};

// Called now and then while the definitions are inserted: lines done and in all.
using ProgressoVinculo = std::function<void(qint64 feito, qint64 total)>;

// The one-time linking of the legacy definitions file to the suite's product codes, and its import
// into Tabela_Bravent: what the linking dialog shows and does, without the dialog. Messages go
// through the presenter seam.
class VinculacaoProdutos {
public:
    explicit VinculacaoProdutos(Camada_BaseDados& banco);

    // Reads the file (its lines, and one grid row each time the name changes). On an error nothing
    // is loaded and the error is returned.
    std::optional<ErroDesmArq> carregar(const QString& caminho, const ProgressoDesmArq& progresso = {});
    void carregar(QList<LinhaDesmArq> linhas);

    const QList<LinhaDesmArq>& linhas() const { return m_linhas; }
    const QList<LinhaGrade>& grade() const { return m_grade; }
    // The file held no definitions: there is nothing to link.
    bool vazia() const { return m_linhas.isEmpty(); }

    // The code typed in a row (cut to the column's 20 characters); any change asks for a new check.
    void definirCodigo(int linha, const QString& codigo);
    // 0: the next step checks the codes; 1: they were checked without error and the next step imports.
    int etapa() const { return m_etapa; }
    void voltarAVerificar() { m_etapa = 0; }

    // Checks every row's code (notices in column 2, red rows) and the 100 % rule per bulk product;
    // true (and step 1) when every row passed.
    bool pVerificar();
    // Marks row linha when a later row carries the same code for another name; returns linha.
    int fVerificarDuplicado(const QString& codigo, int linha);
    // Empties Tabela_Bravent and inserts the file's definitions in one transaction, then renames
    // the file to DesmArq_old.dat.
    ResultadoVinculo pVincular(const ProgressoVinculo& progresso = {});

private:
    void marcar(int linha, const QString& descricao, bool comErro);
    void verificarSomas();
    // Why the import cannot go on (the message to show), or nothing.
    std::optional<QString> recusaDosCodigos();
    std::optional<QString> recusaDasSomas();
    // Empties the table and inserts the lines; atual is the line being inserted when one fails.
    void inserir(const ProgressoVinculo& progresso, int& atual);
    QString mensagemFalha(int atual, const ErroBanco& e);
    void renomearArquivo();
    QString motivoFalha(int indice, long numero, const QString& descricao) const;

    Camada_BaseDados& m_banco;
    QString m_caminho;
    QList<LinhaDesmArq> m_linhas;
    QList<LinhaGrade> m_grade;
    int m_etapa = 0;
    bool m_tudoCerto = true;
};
