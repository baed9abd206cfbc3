#pragma once

#include "ErroBanco.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class Camada_BaseDados;
class TransacaoBanco;

// One node of the definition tree: a bulk product with its cuts as children.
struct NoDefinicao {
    QString chave; // "_" + product code for a product; empty for a cut
    QString texto;
    QString tag; // the product's or the cut's code
    bool negrito = false;
    bool expandido = false;
    bool vermelho = false;
    QList<NoDefinicao> filhos;
};
// Its members move by their bytes: a list of tens of thousands of nodes grows without copying each.
Q_DECLARE_TYPEINFO(NoDefinicao, Q_RELOCATABLE_TYPE);

// One line of a computed breakdown, as the run tab's list shows it.
struct LinhaDesmembramento {
    QString codigo;     // the cut's code
    QString subProduto; // its description, or the notice that it is missing from the product table
    QString porcentagem;
    QString quantidade;
    QString valor;
    QString valorUnitario;
    QString precoVenda;
};

// Whether the last calculation met a cut missing from the product table; the posting is refused
// while it is set.
extern bool ProdutoNaoEncontrado;

// The breakdown engine: the definition tree, removal of definitions, the calculation of a
// breakdown and its posting to stock.
class CLSGeral {
public:
    explicit CLSGeral(Camada_BaseDados& banco);

    // Rebuilds the tree from the definitions; true when at least one product has definitions.
    bool AtualizarLista(QList<NoDefinicao>& Lista);
    // Removes one cut (CodSubProduto given) or a whole product, after the user confirms.
    bool Excluir(const QString& Produto, const QString& CodProduto, const QString& SubProduto,
                 const QString& CodSubProduto);
    // Computes the breakdown of a delivery; quantity and value in the default number-to-text form.
    // False when the calculation stopped on a failure (reported and logged).
    bool Processar(const QString& CodProduto, const QString& Quantidade, const QString& Valor,
                   QList<LinhaDesmembramento>& Lista);
    // Posts the breakdown to stock in one transaction; ends with a message either way. Returns
    // whether it was committed.
    bool AtualizarBanco(const QString& CodProduto, const QString& Quantidade, const QString& Valor);
    // Moves a quantity in the stock of one business unit; failures pass to the caller.
    void Atualizar_Estoque_UN(const QString& vCodigoProduto, int vUN, double vQuantidade, int vMovimento,
                              int vQualEstoque, const QDateTime& vDataVenda = {},
                              const QDateTime& vDataContagem = {});

private:
    // How one run of the posting ended.
    enum class Desfecho { Feito, Falhou, Relatado, Impasse, Ocupado }; // Relatado: failed, already told
    // One run of the posting in its transaction; a busy or deadlocked database leaves its failure
    // in ocupacao.
    Desfecho lancar(const QString& CodProduto, const QString& Quantidade, const QString& Valor,
                    std::optional<ErroBanco>& ocupacao);
    // What a database failure of the posting means for it: busy, deadlocked, a lost server (which
    // ends the program, except for the commit), or a failure to report.
    Desfecho classificarFalha(const ErroBanco& e, bool naConfirmacao, const QString& conferencia);
    Desfecho conferirConfirmacao(const ErroBanco& perda, const QString& conferencia);
    void desfazer(std::optional<TransacaoBanco>& transacao);
    // The tree's cut nodes, by product code, each product's in the order of the key.
    QHash<QString, QList<NoDefinicao>> cortesPorProduto();
    // The cuts' descriptions by cut code; nothing when the read failed (already reported).
    std::optional<QHash<QString, QString>> descricoesDosCortes();
    // Builds and inserts one movement; linha holds the number of its first statement and follows
    // the statements as they run. valorComoMoeda: the value is converted to currency first.
    void inserirMovimento(const QString& codigo, int un, int tipo, double quantidade, double valor,
                          bool valorComoMoeda, double saldo, const QString& comentario, int& linha);
    void falhaNaPostagem(long numero, const QString& descricao, int linha, const QString& rotulo,
                         std::optional<TransacaoBanco>& transacao);

    Camada_BaseDados& m_banco;
};
