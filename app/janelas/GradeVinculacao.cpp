#include "GradeVinculacao.h"

#include <QKeyEvent>

void GradeVinculacao::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        // From an open editor the key arrives here too: its delegate then commits and closes it,
        // and closeEditor goes on.
        if (state() != QAbstractItemView::EditingState)
            teclaEnter();
        return;
    }
    QTableView::keyPressEvent(evento);
}

void GradeVinculacao::focusInEvent(QFocusEvent* evento) {
    QTableView::focusInEvent(evento);
    if (aoGanharFoco)
        aoGanharFoco();
}

void GradeVinculacao::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) {
    // The editor closes on Enter with the cache submitted: Enter then goes on as on the grid.
    const bool enter = dica == QAbstractItemDelegate::SubmitModelCache;
    QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : dica);
    if (enter)
        teclaEnter();
}

void GradeVinculacao::teclaEnter() {
    const QModelIndex atual = currentIndex();
    if (!model() || !atual.isValid())
        return;
    if (atual.column() == 1 && atual.row() == model()->rowCount() - 1) {
        // As a Tab out of the grid, not the view's Tab to the next cell.
        QWidget::focusNextPrevChild(true);
        return;
    }
    if (atual.row() + 1 < model()->rowCount())
        setCurrentIndex(model()->index(atual.row() + 1, atual.column()));
}
