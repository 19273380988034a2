#pragma once

#include <QDate>
#include <QString>
#include <array>

namespace zep {

// The calendar quarter 1 to 4 of a date: the CampoValor cell, and the line's calendar-quarter value, its
// figures go to.
inline int trimestreDoAno(const QDate& data) {
    return (data.month() - 1) / 3 + 1;
}

// The four quarters a report shows, oldest first, ending with the quarter the user selected. Entry i
// (0 to 3) is the quarter 3 − i quarters before the selected one; its calendar quarter number says which
// cell of a CampoValor (and which of a line's calendar-quarter values) it reads.
class JanelaDeTrimestres {
public:
    struct Entrada {
        QDate inicio;      // first day of the quarter
        QString rotulo;    // the quarter label of the period lists ("2º Trimestre de 2005")
        int posicao = 0;   // quarters before the selected one: 3 for the oldest, 0 for the selected
        int trimestre = 0; // calendar quarter 1 to 4
    };

    // From the selected quarter's first day; throws Error for a date that is not a quarter's first day.
    // The label of an entry reads back into its first day with InicioDoTrimestre.
    explicit JanelaDeTrimestres(QDate trimestreSelecionado);

    const std::array<Entrada, 4>& entradas() const { return entradas_; }
    const Entrada& entrada(int coluna) const;
    // The selected quarter (the last entry's first day).
    QDate trimestreDoRelatorio() const { return entradas_.back().inicio; }
    // The window holds the first quarter of a leap year (that quarter weighs 91 days).
    bool bissexto() const { return bissexto_; }

    // The window column (0 oldest to 3 selected) of calendar quarter 1 to 4.
    int colunaDoTrimestre(int trimestre) const;
    // Values given per calendar quarter (first to fourth) put into window order, oldest first.
    template <typename T> std::array<T, 4> emOrdemDaJanela(const std::array<T, 4>& porTrimestre) const {
        std::array<T, 4> colunas;
        for (std::size_t i = 0; i < colunas.size(); ++i)
            colunas[i] = porTrimestre[static_cast<std::size_t>(entradas_[i].trimestre - 1)];
        return colunas;
    }

    // "2º Trim 01/04/2005 - abril a junho/2005": the quarter number, its first day, its first and third
    // months and its year. Kept whole.
    QString textoDoPeriodo() const;
    // "2º trimestre de 2005", the form of page and sheet headings.
    QString periodoDoCabecalho() const;
    // Where the expense items of the window are read from: the first quarter of the report's year when
    // that year is 2005 or 2007 (the first year of a catalogue edition), else the oldest window quarter.
    QDate inicioDosItens() const;

private:
    std::array<Entrada, 4> entradas_;
    bool bissexto_ = false;
};

} // namespace zep
