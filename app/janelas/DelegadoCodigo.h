#pragma once

#include <QStyledItemDelegate>

// The editor of the code column: a line that takes at most the code's 20 characters.
class DelegadoCodigo : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                          const QModelIndex& indice) const override;
};
