#pragma once

#include <QStyledItemDelegate>

namespace zep {

class GradeDeColeta;

// Opens a line editor that holds only what the column may hold, whichever way the text arrives (typed,
// pasted, dropped), and commits through the grid.
class DelegateDeColeta : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DelegateDeColeta(GradeDeColeta& grade);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GradeDeColeta& grade_;
};

} // namespace zep
