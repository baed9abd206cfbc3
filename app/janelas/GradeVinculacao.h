#pragma once

#include <QTableView>
#include <functional>

// The linking grid: Enter goes down a row and, from the code column of the last row, leaves the
// grid; gaining the focus is told to the dialog (which then asks for a new verification).
class GradeVinculacao : public QTableView {
public:
    using QTableView::QTableView;

    std::function<void()> aoGanharFoco;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint dica) override;

private:
    void teclaEnter();
};
