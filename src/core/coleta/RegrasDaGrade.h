#pragma once

#include "common/TextosComuns.h"
#include "data/Rows.h"

#include <QDate>
#include <QList>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace zep {

// The rules of the expense-table grid as data and pure functions, shared by the table model, the
// collection screen and the commands. Columns are numbered as the screens number them: 0 the item code
// (hidden), 1 the item label, 2 exposed beneficiaries, 3 events, 4 total expense, 5 recovery (or the
// beneficiaries' participation), 6 insurance recovery.
namespace RegrasDaGrade {

inline constexpr int ColunaCodigo = 0;
inline constexpr int ColunaItem = 1;
inline constexpr int ColunaExpostos = 2;
inline constexpr int ColunaEventos = 3;
inline constexpr int ColunaDespesa = 4;
inline constexpr int ColunaRecuperacao = 5;
inline constexpr int ColunaSeguros = 6;
inline constexpr int MaximoDeColunas = 7;
inline constexpr int AlturaPadraoDaLinha = 18;

// The refusal of a value a cell cannot hold.
using TextosComuns::ValorInvalido;
// Why the total of the non-assistance expenses is not keyed outside the exposed beneficiaries' table.
inline const QString DespesaNaoAssistencialNoGrupo1 =
    QStringLiteral("Esta informação será informada no grupo de beneficiários expostos");

// The layout of the grid for one edition and beneficiary group.
struct ColunasDoQuadro {
    int quadro = 0; // the edition laid out
    int grupo = 0;
    int quantidade = 5;                             // columns 0 .. quantidade-1 exist (5, 6 or 7)
    std::array<QString, MaximoDeColunas> titulos{}; // header captions, lines split by "\n"
    std::array<int, MaximoDeColunas> larguras{};    // pixels; -1 for a hidden column
    int colunasFixas = 2;
    int alturaDoCabecalho = 54;
    QSize tamanho; // the grid's width and height

    bool existe(int coluna) const { return coluna >= 0 && coluna < quantidade; }
    bool visivel(int coluna) const { return existe(coluna) && larguras[size_t(coluna)] >= 0; }
};

// Editions whose column 5 is the recovery of indemnity (VL_RECP_DESP_BENE), and those with the
// participation and insurance columns 5 and 6 (VL_RECP_COPT_EXPO, VL_RECP_SGRO_EXPO).
bool EdicaoDeRecuperacao(int quadro);
bool EdicaoDeCoparticipacao(int quadro);

// The layout for an edition, group and quarter (edition 3 is narrower before July 2002). Edition 6, the
// small operators' total-only table, is laid out as edition 2, the table it stands beside.
ColunasDoQuadro MontaColunasQuadro(int quadro, int grupo, const QDate& trimestre);

// One item row of the grid.
struct LinhaDoQuadro {
    int codigo = 0;
    QString rotulo;
    int altura = AlturaPadraoDaLinha;
};
// The label of an item: reference, a space and the description, two blanks before for a child item; in
// edition 15 items 3 and 5 read "Exames" and "Internações e outros atendimentos hospitalares".
QString RotuloDoItem(const CatalogueRow& item, int quadro);
// A label longer than 40 characters (trimmed) makes its row ceil(length / 40) default heights high.
int AlturaDaLinha(const QString& rotulo);
// The item rows of a catalogue, in the order given (item order).
QList<LinhaDoQuadro> MontaLinhasQuadro(const QList<CatalogueRow>& catalogo, int quadro);

// The non-assistance expenses row, recognised by its description (the item keeps its code in every
// edition that has it, but the description is what the rule is about).
bool LinhaDeDespesaNaoAssistencial(const CatalogueRow& item);

// Whether a value cell of an item may be keyed in table `quadro` (the table in force, 6 after the small
// operators' switch) for beneficiary group `grupo`. Besides the flag rules of each edition:
// - item 1, the total of the beneficiários não expostos, is keyed only in table 6; elsewhere the itemised
//   rows carry those figures and a total beside them would count them twice;
// - the non-assistance expenses row takes only its total (column 4), and only in the exposed
//   beneficiaries' table (group 1): it is one figure of the operator, not of a group;
// - column 2 is never keyed for group 3, where it is hidden.
bool CelulaEditavel(int quadro, int grupo, int coluna, const CatalogueRow& item);
// The message for a key typed in a refused cell, when the refusal has one to give (empty otherwise).
QString MotivoDoBloqueio(int grupo, int coluna, const CatalogueRow& item);

// A cell position; row 0 is the first item row.
struct Celula {
    int linha = 0;
    int coluna = 0;
    friend bool operator==(const Celula&, const Celula&) = default;
};
// The next editable cell after `de`: to the right in the same row, then each following row from column
// 2, wrapping from the last row to the first. The search stops after one full pass, which ends on `de`
// itself: it gives `de` when that is the only editable cell and nothing when no cell is editable.
std::optional<Celula> ProximaCelulaEditavel(int linhas, int colunas, Celula de,
                                            const std::function<bool(int linha, int coluna)>& editavel);
// The same search backwards, for a move back: to the left in the same row, then each earlier row from its
// last column down to column 2, wrapping from the first row to the last; one full pass.
std::optional<Celula> CelulaEditavelAnterior(int linhas, int colunas, Celula de,
                                             const std::function<bool(int linha, int coluna)>& editavel);

// Value columns: 2 and 3 hold counts, 4 to 6 amounts.
bool ColunaDeContagem(int coluna);
bool ColunaDeValor(int coluna);

// Checks a text entered into a value cell (typed, pasted or imported) and gives the text the cell then
// shows, or nothing when it is refused ("Valor inválido"). A blank text stays blank. Points (thousands
// separators) are removed and the comma is the decimal separator. Counts are rounded to a whole number and
// shown as "###,###,##0" (at most 999.999.999); amounts are cut to 2 decimals by AjustaValorDigitado and
// shown as "###,###,###,##0.00", and an amount with more than 12 integer digits is refused rather than
// cut to its rightmost digits. An amount may be negative (a leading minus: recoveries and corrections are
// reported with their sign); a count may not. Exponents and any other character are refused.
std::optional<QString> ValidaTextoDaCelula(int coluna, const QString& texto);

// Checks a text pasted or read from a file into a value cell, where nobody watches each key: only the
// unambiguous Brazilian form is taken, points only between groups of three integer digits ("1.234.567"),
// at most one decimal comma and no more decimals than the column shows (none for a count, two for an
// amount), so "1234.56", "1,234.56" or "0,009" are refused rather than read as another figure. An amount
// (columns 4 to 6) may carry a leading minus, as the submission file does; a count may not. Gives the text
// the cell then shows, or nothing when it is refused ("Valor inválido"). A blank text stays blank.
std::optional<QString> ValidaTextoColado(int coluna, const QString& texto);

// The text a cell's editor opens with: the shown text without its thousands points.
QString TextoParaEdicao(const QString& mostrado);
// The most characters an editor of the column takes, counted as Digitacao counts them (digits and the
// comma): 9 for counts, 15 for amounts.
int TamanhoMaximo(int coluna);
// Whether an editor of the column that held `anterior` may hold the text, however it got there (typed,
// pasted, dropped): digits and at most one comma (a count's fraction is rounded by the validation), in an
// amount column after an optional leading minus; no point (the editor opens without the thousands
// points); within TamanhoMaximo, or no longer than `anterior` (Digitacao::CabeNoLimite).
bool TextoAceitavel(int coluna, const QString& texto, const QString& anterior = {});

// A shown cell text as the stored value (nothing for a blank cell). The text must have passed
// ValidaTextoDaCelula.
std::optional<qint64> ContagemDaCelula(const QString& mostrado);
std::optional<double> ValorDaCelula(const QString& mostrado);
// A stored value as the cell shows it (empty for null).
QString FormataContagem(const std::optional<qint64>& valor);
QString FormataValor(const std::optional<double>& valor);

// The fixed table of column hints keyed by upper-case text ("ITEM DE DESPESA", "Nº DE EXPOSTOS",
// "Nº DE EVENTOS", "TOTAL DE DESPESA", "8COL3"); empty for any other key.
QString DicaDaColuna(const QString& chave);
// The hint of a header cell.
QString DicaDoCabecalho(const ColunasDoQuadro& colunas, int quadro, int coluna);
// The hint of an item cell: the item's definition in column 1, the column's hint elsewhere.
QString DicaDaCelula(const ColunasDoQuadro& colunas, int quadro, int coluna, const CatalogueRow& item);

} // namespace RegrasDaGrade

} // namespace zep
