#pragma once

#include <QString>

class QLayout;
class QToolButton;
class QWidget;

namespace zep {

// For figures kept in a spreadsheet: the two buttons that take the grid shown to and from a CSV file, and
// the file choices behind them. The screen connects them to its model.
struct BotoesCsv {
    QToolButton* importar = nullptr;
    QToolButton* exportar = nullptr;

    // The buttons, added to the layout.
    static BotoesCsv cria(QWidget* pai, QLayout* layout);
    // The file to write (".csv" added when the name has no extension), or empty when cancelled.
    static QString arquivoParaExportar(QWidget* pai, const QString& titulo);
    // The file to read, or empty when cancelled.
    static QString arquivoParaImportar(QWidget* pai, const QString& titulo);
};

} // namespace zep
