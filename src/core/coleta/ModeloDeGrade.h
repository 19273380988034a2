#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace zep {

// What a data-entry grid (an expense table, an annex) tells the view that shows it. The rules are the
// model's: which cells may be keyed, what an editor may hold, how a typed value is validated and shown,
// where the cursor goes next, the layout sizes. The view only follows them, so every grid of the program
// keys, moves, pastes and paints the same way.
class ModeloDeGrade : public QAbstractTableModel {
    Q_OBJECT
public:
    // How the view paints a cell (core has no colours): a label, a cell that may be keyed, or one that may
    // not (its value unreadable); Destaque marks a row drawn in bold (a parent item). Calculada is a cell
    // that may not be keyed whose value is read all the same (a total, or a figure taken from another
    // table): painted grey like a closed cell, its text readable.
    enum Papel { EstadoRole = Qt::UserRole + 1, DestaqueRole };
    enum class EstadoCelula { Rotulo, Editavel, Bloqueada, Calculada };
    Q_ENUM(EstadoCelula)

    using QAbstractTableModel::QAbstractTableModel;

    // Whether the user may change the grid at all (the quarter's editability). A grid that may not be
    // changed is still read, scrolled and copied; its cells keep the rules' states.
    virtual bool editavel() const = 0;
    // Whether the rules let a cell be keyed, whatever the quarter's editability (EstadoRole Editavel).
    bool editavelPelasRegras(const QModelIndex& index) const;

    // The message of the last refused setData ("Valor inválido").
    virtual QString erro() const = 0;
    // The message for a key typed in a cell that may not be keyed, when the rules have one.
    virtual QString motivoDoBloqueio(const QModelIndex& index) const;

    // Layout.
    virtual bool colunaVisivel(int column) const = 0;
    virtual int larguraDaColuna(int column) const = 0;
    virtual int alturaDoCabecalho() const = 0;
    virtual int alturaDaLinha(int row) const = 0;
    virtual QSize tamanhoDaGrade() const = 0;

    // Editors: the most characters (digits and the comma, as Digitacao counts them) and what an editor that
    // held `before` may hold, however the text arrives. A value loaded past the limit opens whole and may
    // be shortened, never lengthened.
    virtual int tamanhoMaximo(int column) const = 0;
    virtual bool textoAceitavel(int column, const QString& text, const QString& before = {}) const = 0;

    // Navigation: the next cell that may be keyed after `from` (invalid when there is none; the search
    // ends after one pass), and the cell the cursor enters the grid on.
    virtual QModelIndex proximaCelulaEditavel(const QModelIndex& from) const = 0;
    virtual QModelIndex celulaInicial() const = 0;
    // The same search backwards, for a move back (Shift+Tab, the left arrow) that met a cell the rules
    // close: the nearest cell before `from` that may be keyed (invalid when there is none).
    QModelIndex celulaEditavelAnterior(const QModelIndex& from) const;

    // Pastes a rectangular block of tab-separated values with its top left corner on topLeft, all or
    // nothing; the message naming the first bad cell, or nothing when applied as one change.
    virtual std::optional<QString> cola(const QModelIndex& topLeft, const QString& tsv) = 0;

    // The cell a finding is about: the row of the item (its code in column 0) and the column that holds the
    // stored field (NR_EXPO, NR_EVEN, ...), else the row's first cell that may be keyed, else its label;
    // invalid when the grid has no row for the item.
    QModelIndex celulaDoItem(int item, const QString& campo) const;
    // The column that shows a stored field; -1 when none does (the base knows none).
    virtual int colunaDoCampo(const QString& campo) const;

    // The text being typed in a cell, before it is committed (nothing when the edit ended): a grid with
    // running totals shows them as the user types. Nothing in the base.
    virtual void previa(const QModelIndex& index, const std::optional<QString>& texto);

protected:
    // A block copied from a spreadsheet as its lines of tab-separated fields: line breaks "\n" or "\r\n",
    // the trailing line break spreadsheets add dropped. Empty for an empty block.
    static QList<QStringList> linhasDoBloco(const QString& tsv);
};

} // namespace zep
