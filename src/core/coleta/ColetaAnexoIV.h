#pragma once

#include "coleta/AnexoIVModel.h"
#include "coleta/ColetaAnexo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zep {

// The Anexo IV entry screen's model: the exposed beneficiaries and events (from 2007 the quantity) of the
// health-care items of the quarter shown, by item. Loads the quarter's annex rows and its Anexo IV catalogue
// into the grid, saves the figures by item code, and reads and writes the grid as CSV.
class ColetaAnexoIV : public ColetaAnexo {
    Q_OBJECT
public:
    // The CSV header: the item code, its label as the grid shows it and the two figures.
    static inline const QString CabecalhoCsv = QStringLiteral("item;descricao;expostos;eventos");

    ColetaAnexoIV(Modulos& modulos, Messenger& messenger, QObject* parent = nullptr);

    QString titulo() const override;
    AnexoIVModel& modelo() override { return modelo_; }
    const AnexoIVModel& modelo() const { return modelo_; }

    // The grid as CSV text (lines ended by "\n"): one line per catalogue item in the grid's order, each
    // figure as the grid shows it ("1.234") and empty for a blank cell.
    QString exportaCsv() const override;
    using ColetaAnexo::exportaCsv;

protected:
    bool carregaAnexo(bool criaFaltantes) override;
    AlteracoesDaGrade::Linhas colunasDaGrade() const override;
    AlteracoesDaGrade::Linhas colunasArmazenadas() override;
    QModelIndex celula(int chave, const QString& coluna) const override;
    void gravaAnexo(const AlteracoesDaGrade::Linhas& alteradas) override;
    bool modificado() const override;
    // Lines by the `item` column, figures by the header's column names (others, as `descricao`, are
    // ignored). Only cells that may be keyed take a value (a value equal to a grey cell's passes, so an
    // exported file re-imports). Any error gives one line naming the file's line and column, and nothing
    // changes; otherwise the values are written as one change.
    QStringList aplicaCsv(const QByteArray& conteudo) override;

private:
    AnexoIVModel modelo_;
};

} // namespace zep
