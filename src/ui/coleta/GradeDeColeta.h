#pragma once

#include <QTableView>
#include <functional>

namespace zep {

class Messenger;
class ModeloDeGrade;

// The expense-table grid: the item labels and the value columns of the table in force, keyed from the
// keyboard as a spreadsheet is. Tab, Enter and the arrows move to the next cell that may be keyed (grey
// cells are skipped; after the last row the cursor wraps to the first), the right arrow in the last column
// acts as Tab, typing opens the cell, and leaving a cell commits it through the table's validation: a value
// the table refuses keeps its editor open with "Valor inválido". Ctrl+V pastes a block copied from a
// spreadsheet, all or nothing. The rules are the model's; this view only follows them.
class GradeDeColeta : public QTableView {
    Q_OBJECT
public:
    GradeDeColeta(Messenger& messenger, QWidget* parent = nullptr);

    void setModelo(ModeloDeGrade* modelo);
    ModeloDeGrade* modelo() const { return modelo_; }

    // Lays the grid out as the model says (hidden columns, widths, heights) and puts the cursor on the
    // first cell.
    void ajusta();

    // Commits the cell being edited through the same validation as leaving it; false (the message shown,
    // the editor still open) when the value is refused. A save runs it first.
    bool confirmaEdicao();

    // Pastes the clipboard's text at the current cell.
    void cola();

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class DelegateDeColeta;
    // The value of an open editor handed to the model; false with the message shown when refused.
    bool entrega(QWidget* editor, const QModelIndex& index);

    Messenger& messenger_;
    ModeloDeGrade* modelo_ = nullptr;
    bool avisando_ = false;
};

} // namespace zep
