#include "ModeloArvoreDefinicoes.h"

#include <QBrush>
#include <QFont>

namespace {

// The internal id of a product's index; a cut's is its product's row plus one.
constexpr quintptr kProduto = 0;

} // namespace

ModeloArvoreDefinicoes::ModeloArvoreDefinicoes(QObject* pai) : QAbstractItemModel(pai) {}

void ModeloArvoreDefinicoes::substituir(QList<NoDefinicao> arvore) {
    beginResetModel();
    m_produtos = std::move(arvore);
    endResetModel();
}

QModelIndex ModeloArvoreDefinicoes::index(int linha, int coluna, const QModelIndex& pai) const {
    if (!hasIndex(linha, coluna, pai))
        return {};
    return createIndex(linha, coluna, pai.isValid() ? quintptr(pai.row()) + 1 : kProduto);
}

QModelIndex ModeloArvoreDefinicoes::parent(const QModelIndex& indice) const {
    if (!indice.isValid() || indice.internalId() == kProduto)
        return {};
    return createIndex(int(indice.internalId() - 1), 0, kProduto);
}

int ModeloArvoreDefinicoes::rowCount(const QModelIndex& pai) const {
    if (!pai.isValid())
        return int(m_produtos.size());
    if (pai.column() != 0 || pai.internalId() != kProduto)
        return 0;
    return int(m_produtos[pai.row()].filhos.size());
}

int ModeloArvoreDefinicoes::columnCount(const QModelIndex&) const {
    return 1;
}

bool ModeloArvoreDefinicoes::hasChildren(const QModelIndex& pai) const {
    return rowCount(pai) > 0;
}

const NoDefinicao* ModeloArvoreDefinicoes::no(const QModelIndex& indice) const {
    if (!indice.isValid() || indice.model() != this)
        return nullptr;
    if (indice.internalId() == kProduto)
        return &m_produtos[indice.row()];
    return &m_produtos[int(indice.internalId() - 1)].filhos[indice.row()];
}

QVariant ModeloArvoreDefinicoes::data(const QModelIndex& indice, int papel) const {
    const NoDefinicao* n = no(indice);
    if (!n)
        return {};
    switch (papel) {
    case Qt::DisplayRole:
        return n->texto;
    case Qt::UserRole:
        return n->tag;
    case Qt::FontRole:
        if (n->negrito) {
            QFont negrito;
            negrito.setBold(true);
            return negrito;
        }
        return {};
    case Qt::ForegroundRole:
        return n->vermelho ? QVariant(QBrush(QColor(255, 0, 0))) : QVariant();
    default:
        return {};
    }
}
