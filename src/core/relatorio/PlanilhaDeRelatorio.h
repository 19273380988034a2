#pragma once

#include "relatorio/DocumentoDeRelatorio.h"
#include "relatorio/TipoDeRelatorio.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <xlsxwriter.h>

namespace zep {

// The one sheet of a report's workbook, as the management and the annex reports write it: the cells of
// the header blocks and of the lines, their styles, the page set-up, and the writing of the workbook. Any
// refusal of the library is a failure of the whole workbook (Error).
class PlanilhaDeRelatorio {
public:
    // Columns A to H.
    enum Coluna : lxw_col_t { A = 0, B, C, D, E, F, G, H };
    // Rows of a header block counted from its first one: the column captions, and the first line under
    // them.
    static constexpr lxw_row_t LinhaDasLegendas = 9;
    static constexpr lxw_row_t LinhaDosDados = 10;

    enum Estilo : unsigned {
        Negrito = 1,
        Direita = 2,
        BordaEsquerda = 4,
        // Wraps, justified vertically: the captions of column A from row 11 on.
        Quebra = 8,
        // The column captions: bold, centred both ways, wrapped, thin borders.
        Legenda = 16,
        // The increments' number format of the annex sheets.
        Percentual = 32
    };

    // Writes a new workbook with one sheet named nome, filled by escreve, to caminho, atomically (the
    // older file stays whole on a failure), never over one of protegidos (ArquivosDoPrograma::protegidos);
    // the library's own working files stay in a private folder of the call. Throws Error.
    static void grava(const QString& caminho, const QString& nome,
                      const std::function<void(PlanilhaDeRelatorio&)>& escreve,
                      const QStringList& protegidos);

    // An empty text writes only the style (a border, the bold of the header rows), or nothing.
    void texto(lxw_row_t linha, lxw_col_t coluna, const QString& texto, unsigned estilo = 0);
    // A label and its value in one cell: the first `negritos` characters bold, the rest regular.
    void prefixado(lxw_row_t linha, lxw_col_t coluna, const QString& texto, qsizetype negritos);

    // Rows r to r + 4 of a header block, bold across columns A to F: twenty blanks and "Tesmovia" with
    // "Emissão: " and the date in F, twenty blanks and "Orvalia - ORV", twenty blanks and the directorate
    // line, "Zeporama" in C, the title in B.
    void topo(lxw_row_t r, const QDate& emissao, const QString& titulo);
    // The column captions at row r + 9 (41 high): "Descrição", the captions of the window columns the
    // report's workbook shows, "Total", "Taxa Incremento do Trim.", "Incremento Acumulado".
    void legendas(lxw_row_t r, TipoDeRelatorio tipo, const JanelaDeTrimestres& janela);
    // The lines of a section from row `inicio` on, lines with a blank caption left out; returns the row
    // after the last one written. Every figure is text with the line's mask ("#,##0.00" or "#,##0",
    // increments too), "-" for a missing figure on a regular line and nothing on a bold one; hidden
    // window columns stay empty; the total as the report's rule says (totalNaPlanilha); no increments when
    // neither a quarter nor the total shows anything.
    lxw_row_t linhas(lxw_row_t inicio, const QList<LinhaDoRelatorio>& linhas, TipoDeRelatorio tipo,
                     const JanelaDeTrimestres& janela);
    // Column A `larguraDeA` wide, B up to `ultima` 12 wide, row 1 15.75 high, A4 landscape; the annex
    // sheets give columns G and on the increments' number format "##0.00".
    void formata(double larguraDeA, lxw_col_t ultima, bool incrementosComFormato = false);

    lxw_worksheet* folha() const { return folha_; }
    static void verifica(lxw_error erro);

    // Whether the workbook shows the line's total: management, on an item's line; Annex IV, on a regular
    // line with a quarter figure and an order from 2000 to below 3000 (events) or from 4000 (indicators);
    // Annex II-A and III, on a line with a quarter figure, except Annex II-A's quantity lines (orders from
    // 1000 to below 2000).
    static bool totalNaPlanilha(TipoDeRelatorio tipo, const LinhaDoRelatorio& linha);

private:
    PlanilhaDeRelatorio(lxw_workbook* livro, lxw_worksheet* folha) : livro_(livro), folha_(folha) {}
    // The style's format, made in the workbook the first time it is used.
    lxw_format* formato(unsigned estilo);
    void linha(lxw_row_t linha, const LinhaDoRelatorio& l, TipoDeRelatorio tipo,
               const JanelaDeTrimestres& janela);

    lxw_workbook* livro_;
    lxw_worksheet* folha_;
    std::map<unsigned, lxw_format*> formatos_;
};

} // namespace zep
