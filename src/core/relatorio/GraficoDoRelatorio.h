#pragma once

#include "relatorio/DocumentoDeRelatorio.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zep {

// What a chart of a report draws, read from its document: the window's four quarter labels, oldest first,
// and the lines it offers, every line with at least one figure in presentation order (item, total and
// indicator lines alike; headings and blank lines have none). A line's series has one point per window
// column holding a figure: a missing figure leaves no point, so the chart never draws a zero the report
// does not show. Its legend is the trimmed caption, followed by the plan type and group of its section
// where the report splits by them (the same caption recurs in every section); a legend that would still
// recur (an item's exposed, events and frequency lines) is preceded by the heading the line sits under in
// its section ("Eventos: Consultas médicas").
class GraficoDoRelatorio {
public:
    struct Ponto {
        int coluna = 0; // window column, 0 (oldest) to 3 (the report quarter)
        double valor = 0.0;
        bool operator==(const Ponto&) const = default;
    };
    struct Serie {
        QString legenda;
        QList<Ponto> pontos;
    };

    explicit GraficoDoRelatorio(const DocumentoDeRelatorio& documento);

    const QStringList& rotulos() const { return rotulos_; }
    const QList<Serie>& series() const { return series_; }
    // The report quarter in the form of page headings ("2º trimestre de 2005").
    const QString& periodo() const { return periodo_; }

    // The series of a line (its legend without the heading); none for a line without figures.
    static std::optional<Serie> serie(const LinhaDoRelatorio& linha, OpcaoDoRelatorio opcao);

private:
    QStringList rotulos_;
    QList<Serie> series_;
    QString periodo_;
};

} // namespace zep
