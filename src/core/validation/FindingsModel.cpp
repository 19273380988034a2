/*
 * Serves the findings grid to a view as a flat three-column table, rebuilding the whole model each
 * time a run's findings are shown. Titles and messages come from the grid's rows as display text,
 * and the whole trimmed text comes as a tooltip. Severity and height go out through the custom
 * roles. The margin column shows no text and no tooltip, but it still answers the custom roles
 * like any other cell.
 */
#include "validation/FindingsModel.h"

namespace zep {

FindingsModel::FindingsModel(QObject* parent) : QAbstractTableModel(parent) {
    // With one blank row, an empty model still shows one row under the header.
    grade_.reset();
}

void FindingsModel::mostra(const Findings& achados) {
    // The reset brackets the rebuild, so attached views drop every index they hold before the rows
    // change.
    beginResetModel();
    grade_.reset();
    for (const Finding& achado : achados)
        grade_.acrescenta(achado);
    endResetModel();
}

void FindingsModel::limpa() {
    mostra({});
}

int FindingsModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has children, which keeps the model a flat table.
    return parent.isValid() ? 0 : int(grade_.rows().size());
}

int FindingsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FindingsModel::data(const QModelIndex& index, int role) const {
    // The check rejects indexes of other models and out-of-range rows before at() is reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const FindingsGrid::Row& row = grade_.rows().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == Titulo)
            return row.titulo;
        if (index.column() == Mensagem)
            return row.mensagem;
        return QString();
    case Qt::ToolTipRole: {
        // Whatever the grid's width and font cut of a title or a message, its hint holds the whole text.
        const QString texto = (index.column() == Titulo ? row.titulo : row.mensagem).trimmed();
        // A blank title or message gives no tooltip rather than an empty one.
        return index.column() != Margem && !texto.isEmpty() ? QVariant(texto) : QVariant();
    }
    case SeverityRole:
        // Passed as a plain int, so the view compares it with the enum's underlying value.
        return QVariant::fromValue(int(row.severidade));
    case HeightRole:
        return row.alturas;
    default:
        return {};
    }
}

QVariant FindingsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Headers are blank strings within range and invalid outside it, so a view shows empty header
    // cells.
    if (role != Qt::DisplayRole || section < 0)
        return {};
    if (orientation == Qt::Horizontal)
        return section < ColumnCount ? QVariant(QString()) : QVariant();
    return section < rowCount() ? QVariant(QString()) : QVariant();
}

} // namespace zep
