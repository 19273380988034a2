/*
 * Builds the CSV import and export buttons and asks, through the standard file dialogs, which file
 * to read or write.
 */
#include "coleta/BotoesCsv.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QToolButton>

namespace zep {

BotoesCsv BotoesCsv::cria(QWidget* pai, QLayout* layout) {
    // Both buttons are parented to pai, so Qt deletes them with it; the returned struct only
    // points at them.
    BotoesCsv b{new QToolButton(pai), new QToolButton(pai)};
    b.importar->setObjectName(QStringLiteral("btnImportar"));
    b.importar->setText(QStringLiteral("Importar…"));
    b.importar->setToolTip(QStringLiteral("Lê os valores do quadro de um arquivo CSV"));
    b.exportar->setObjectName(QStringLiteral("btnExportar"));
    b.exportar->setText(QStringLiteral("Exportar…"));
    b.exportar->setToolTip(QStringLiteral("Grava os valores do quadro em um arquivo CSV"));
    for (QToolButton* botao : {b.importar, b.exportar}) {
        botao->setCursor(Qt::PointingHandCursor);
        // Import is added to the layout before export, so it sits first.
        layout->addWidget(botao);
    }
    return b;
}

QString BotoesCsv::arquivoParaExportar(QWidget* pai, const QString& titulo) {
    const QString arquivo =
        QFileDialog::getSaveFileName(pai, titulo, QString(), QStringLiteral("Arquivos CSV (*.csv)"));
    // An empty name means the dialog was cancelled and is returned as is; "dados.txt" is kept,
    // while "dados" becomes "dados.csv".
    if (arquivo.isEmpty() || !QFileInfo(arquivo).suffix().isEmpty())
        return arquivo;
    return arquivo + QStringLiteral(".csv");
}

QString BotoesCsv::arquivoParaImportar(QWidget* pai, const QString& titulo) {
    // The second filter lets any file be chosen, so no extension is required or added.
    return QFileDialog::getOpenFileName(pai, titulo, QString(),
                                        QStringLiteral("Arquivos CSV (*.csv);;Todos os arquivos (*)"));
}

} // namespace zep
