#include "ModeloArvoreDefinicoes.h"

#include <QBrush>
#include <QFont>

namespace {

// A product's index carries its own row with this bit set; a cut's carries its product's row.
// (The row in the id, not a constant: Qt hashes an index by row plus id, and the view keeps every
// expanded product's index in a hash.)
constexpr quintptr kProduto = quintptr(1) << (sizeof(quintptr) * 8 - 1);

bool eProduto(const QModelIndex& indice) {
    return (indice.internalId() & kProduto) != 0;
}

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
    return createIndex(linha, coluna, pai.isValid() ? quintptr(pai.row()) : kProduto | quintptr(linha));
}

QModelIndex ModeloArvoreDefinicoes::parent(const QModelIndex& indice) const {
    if (!indice.isValid() || eProduto(indice))
        return {};
    const int linha = int(indice.internalId());
    return createIndex(linha, 0, kProduto | quintptr(linha));
}

int ModeloArvoreDefinicoes::rowCount(const QModelIndex& pai) const {
    if (!pai.isValid())
        return int(m_produtos.size());
    if (pai.column() != 0 || !eProduto(pai))
        return 0;
    return int(m_produtos[pai.row()].filhos.size());
}

int ModeloArvoreDefinicoes::columnCount(const QModelIndex&) const {
    return 1;
}

bool ModeloArvoreDefinicoes::hasChildren(const QModelIndex& pai) const {
    return rowCount(pai) > 0;
}

Qt::ItemFlags ModeloArvoreDefinicoes::flags(const QModelIndex& indice) const {
    if (!indice.isValid())
        return {};
    // A cut never has children: expanding the whole tree then skips the cuts, which would otherwise
    // each become an expanded index the view keeps.
    const Qt::ItemFlags comuns = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return eProduto(indice) ? comuns : comuns | Qt::ItemNeverHasChildren;
}

const NoDefinicao* ModeloArvoreDefinicoes::no(const QModelIndex& indice) const {
    if (!indice.isValid() || indice.model() != this)
        return nullptr;
    if (eProduto(indice))
        return &m_produtos[indice.row()];
    return &m_produtos[int(indice.internalId())].filhos[indice.row()];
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
