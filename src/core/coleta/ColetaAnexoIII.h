#pragma once

#include "coleta/AnexoIIIModel.h"
#include "coleta/ColetaAnexo.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zep {

// The Anexo III entry screen's model: the events of the detailed assistance items of the current operator's
// quarter (AnexoIIIModel), with the quarter list, saving and undo of every annex screen (ColetaAnexo).
//
// A screen opened on a quarter without Anexo III rows shows "Não existem itens do Anexo III para a operadora
// neste trimestre" and does not open; a quarter chosen later in the list is shown whatever rows it has. The
// save writes the events of the cells that may be keyed; parents and the figures taken from the expense
// tables are never stored from here.
class ColetaAnexoIII : public ColetaAnexo {
    Q_OBJECT
public:
    static inline const QString SemItens =
        QStringLiteral("Não existem itens do Anexo III para a operadora neste trimestre");
    // The CSV of the grid: ";" between fields, one line per item in the grid's order, the events as the
    // grid shows them ("1.234"), parents with their computed totals.
    static inline const QString Cabecalho = QStringLiteral("item;descricao;eventos");

    ColetaAnexoIII(Modulos& modulos, Messenger& messenger, QObject* parent = nullptr);

    QString titulo() const override;
    AnexoIIIModel& modelo() override { return modelo_; }
    const AnexoIIIModel& modelo() const { return modelo_; }

    using ColetaAnexo::exportaCsv;
    QString exportaCsv() const override;

protected:
    bool carregaAnexo(bool criaFaltantes) override;
    AlteracoesDaGrade::Linhas colunasDaGrade() const override;
    AlteracoesDaGrade::Linhas colunasArmazenadas() override;
    QModelIndex celula(int chave, const QString& coluna) const override;
    void gravaAnexo(const AlteracoesDaGrade::Linhas& alteradas) override;
    bool modificado() const override;
    // Lines by the `item` column, values from the `eventos` column (others, as `descricao`, are ignored);
    // items the file leaves out stay as they are. A value for a cell that may not be keyed is an error
    // unless it is what the cell shows once the file is read, so an exported file re-imports. Any error
    // (an unknown or repeated item, a value refused) gives one line per error naming the file's line, and
    // nothing changes.
    QStringList aplicaCsv(const QByteArray& conteudo) override;

private:
    // Creates the annex rows the quarter lacks; the ones of items counted in the expense tables take their
    // events from there at once, as a save of those tables would have given them.
    void criaRegistros(const QString& operadora, const QDate& trimestre);

    AnexoIIIModel modelo_;
    // The first load is the screen's opening: the only one refused for a quarter without rows.
    bool aberto_ = false;
};

} // namespace zep
