/*
 * Presents the grade rows of a VinculacaoProdutos as a flat three-column table: name, code,
 * description. The model holds only a reference, so every read goes straight to the grade. Only
 * the code column is editable: setData writes through definirCodigo, refreshes the cell, then
 * calls aoMudarCodigo. recarregar must follow any change in the number of rows, while atualizar
 * repaints every cell when only contents or styles changed.
 */
#include "ModeloVinculacao.h"

#include "VinculacaoProdutos.h"

#include <QBrush>

ModeloVinculacao::ModeloVinculacao(VinculacaoProdutos& vinculacao, QObject* pai)
    : QAbstractTableModel(pai), m_vinculacao(vinculacao) {}

int ModeloVinculacao::rowCount(const QModelIndex& pai) const {
    // Rows exist only under the invisible root. The count is read live from grade(), so views must
    // be reset whenever its size changes.
    return pai.isValid() ? 0 : int(m_vinculacao.grade().size());
}

int ModeloVinculacao::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : 3;
}

QVariant ModeloVinculacao::data(const QModelIndex& indice, int papel) const {
    // Refuses rows past the grade's end, such as a request made between a grade shrink and the
    // reset.
    if (!indice.isValid() || indice.row() >= m_vinculacao.grade().size())
        return {};
    const LinhaGrade& linha = m_vinculacao.grade()[indice.row()];
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Display and edit share one value, so an editor opens on the current code. Any column
        // other than 0 or 1 gives the description.
        return indice.column() == 0 ? linha.nome : indice.column() == 1 ? linha.codigo : linha.descricao;
    case Qt::ForegroundRole:
        // Every cell of a row in its style: ComErro red, SemErro black.
        return QBrush(linha.estilo == kComErro ? QColor(0xFF, 0, 0) : QColor(0, 0, 0));
    case PapelEstilo:
        // The raw style value, for callers that ask with PapelEstilo rather than by colour.
        return linha.estilo;
    default:
        return {};
    }
}

QVariant ModeloVinculacao::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    // Vertical headers and other roles keep the base class defaults.
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    switch (secao) {
    case 0:
        return QStringLiteral("Nome do Produto");
    case 1:
        return QStringLiteral("Código no Tarvo");
    default:
        return QStringLiteral("Descrição no Tarvo");
    }
}

Qt::ItemFlags ModeloVinculacao::flags(const QModelIndex& indice) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(indice);
    // Column 1 alone is flagged editable, and setData repeats the column check so edits elsewhere
    // are refused.
    if (indice.column() == 1)
        f |= Qt::ItemIsEditable;
    return f;
}

bool ModeloVinculacao::setData(const QModelIndex& indice, const QVariant& valor, int papel) {
    if (!indice.isValid() || indice.column() != 1 || papel != Qt::EditRole)
        return false;
    m_vinculacao.definirCodigo(indice.row(), valor.toString());
    // The cell is refreshed before the callback runs. An empty std::function is skipped.
    Q_EMIT dataChanged(indice, indice);
    if (aoMudarCodigo)
        aoMudarCodigo();
    return true;
}

void ModeloVinculacao::recarregar() {
    // An empty begin/end pair makes views drop everything and query rowCount and data again.
    beginResetModel();
    endResetModel();
}

void ModeloVinculacao::atualizar() {
    // With zero rows index(-1, …) would be invalid. Otherwise one signal spans the table, e.g. 5
    // rows gives (0,0) to (4,2).
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}
