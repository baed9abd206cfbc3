#pragma once

#include "CLSGeral.h"

#include <QAbstractItemModel>
#include <QList>

// The definition tree as the "Cadastro" tab shows it: the products, each with its cuts, held as the
// engine built them. A large shop has tens of thousands of cuts: one item widget per node cost as
// much to fill and to destroy as reading them, while the view asks a model only for the texts of
// the rows it draws.
//
// Roles: the display text as the engine wrote it, the code (tag) under Qt::UserRole, bold for the
// products (a font that sets only the weight, so that the view's own font, and a theme's, still
// give family and size) and red for a cut missing from the product table.
class ModeloArvoreDefinicoes : public QAbstractItemModel {
public:
    explicit ModeloArvoreDefinicoes(QObject* pai = nullptr);

    // Replaces every node with the engine's tree.
    void substituir(QList<NoDefinicao> arvore);

    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;
    QModelIndex parent(const QModelIndex& indice) const override;
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    bool hasChildren(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    // The node an index stands for; null for an index of no node.
    const NoDefinicao* no(const QModelIndex& indice) const;

    QList<NoDefinicao> m_produtos;
};
