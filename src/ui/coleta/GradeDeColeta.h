#pragma once

#include <QTableView>
#include <functional>

namespace zep {

class Messenger;
class ModeloDeGrade;

// The expense-table grid: the item labels and the value columns of the table in force, keyed from the
// keyboard as a spreadsheet is. Tab, Enter and the arrows move to the next cell that may be keyed (grey
// cells are skipped, backwards for Shift+Tab and the left arrow; after the last row the cursor wraps to
// the first), a click on a grey cell goes on to the next one that may be keyed, the right arrow in the
// last column acts as Tab, typing opens the cell, and leaving a cell commits it through the table's
// validation: a value the table refuses keeps its editor open with "Valor inválido". After an edit the
// cursor goes on from the cell just edited. Ctrl+V pastes a block copied from a spreadsheet, all or
// nothing; Ctrl+C copies the current cell. A grid whose model may not be changed stays enabled: it is
// read, scrolled and copied, never keyed. The rules are the model's; this view only follows them.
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

    // The room the grid asks for: every column, and a screenful of rows.
    QSize sizeHint() const override;
    // A key typed where no cell opens moves nothing: figures are not searched by their first digits.
    void keyboardSearch(const QString&) override {}

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class DelegateDeColeta;
    // The value of an open editor handed to the model; false with the message shown when refused.
    bool entrega(QWidget* editor, const QModelIndex& index);

    Messenger& messenger_;
    ModeloDeGrade* modelo_ = nullptr;
    bool avisando_ = false;
    // The focus comes back from the grid's own editor: the cursor stays on the cell just edited.
    bool fechandoEditor_ = false;
    QSize tamanhoPreferido_;
};

} // namespace zep
