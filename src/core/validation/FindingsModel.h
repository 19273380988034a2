#pragma once

#include "validation/FindingsGrid.h"

#include <QAbstractTableModel>

namespace zep {

// The findings grid as a table model for the validation screen: column 0 is the narrow fixed column,
// column 1 the titles, column 2 the messages, one row per grid row after the header. The view reads the
// severity of a row through SeverityRole and its height in default row heights through HeightRole; it
// never looks at the text to decide how a row looks.
class FindingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Margem = 0, Titulo = 1, Mensagem = 2, ColumnCount = 3 };
    enum Role { SeverityRole = Qt::UserRole + 1, HeightRole };

    explicit FindingsModel(QObject* parent = nullptr);

    // Shows the findings of a run (the grid starts again from one blank row).
    void mostra(const Findings& achados);
    // Back to the empty grid.
    void limpa();
    const FindingsGrid& grade() const { return grade_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    FindingsGrid grade_;
};

} // namespace zep
