/*
 * Builds the default editor and, only when it is a QLineEdit, caps its length at kTamanhoCodigo
 * and names it; other editors pass through unchanged.
 */
#include "DelegadoCodigo.h"

#include "ArquivoDesmArq.h"

#include <QLineEdit>

QWidget* DelegadoCodigo::createEditor(QWidget* pai, const QStyleOptionViewItem& opcao,
                                      const QModelIndex& indice) const {
    QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
    if (auto* linha = qobject_cast<QLineEdit*>(editor)) {
        linha->setMaxLength(kTamanhoCodigo);
        linha->setObjectName(QStringLiteral("EditorCodigo"));
    }
    return editor;
}
