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

    // A text to put into a cell; see defineTextos.
    struct TextoDaCelula {
        int linha = 0;
        int coluna = 0;
        QString texto;
    };
    // A text refused for a cell, and why ("Valor inválido", or that the cell is not keyed).
    struct Recusa {
        int linha = 0;
        int coluna = 0;
        QString motivo;
    };
    static inline const QString CelulaNaoEditavel = QStringLiteral("célula não editável");

    using QAbstractTableModel::QAbstractTableModel;

    // Whether the user may change the grid at all (the quarter's editability). A grid that may not be
    // changed is still read, scrolled and copied; its cells keep the rules' states.
    bool editavel() const { return editavel_; }
    void setEditavel(bool editavel);
    // Whether the rules let a cell be keyed, whatever the quarter's editability (EstadoRole Editavel).
    bool editavelPelasRegras(const QModelIndex& index) const;
    // Whether the rules let a cell be keyed (whatever the quarter's editability).
    virtual bool celulaEditavel(int row, int column) const = 0;

    // Rows are numbered from 1; the columns' captions are the grid's own (cabecalho).
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Editable cells follow the rules and the quarter's editability.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Runs the cell validation on the text; false when refused (erro() tells why) or the cell cannot be
    // keyed. Only Qt::EditRole is accepted.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The message of the last refused setData ("Valor inválido").
    QString erro() const { return erro_; }
    // Whether a cell changed since the last load.
    bool modificado() const { return modificado_; }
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

    // Navigation over the cells the rules let be keyed (whatever the quarter's editability): the next one
    // after `from` (invalid when there is none; `from` itself when it is the only one; the search ends after
    // one pass, and starts after the label column when `from` is invalid), and the cell the cursor enters
    // the grid on.
    QModelIndex proximaCelulaEditavel(const QModelIndex& from) const;
    virtual QModelIndex celulaInicial() const = 0;
    // The same search backwards, for a move back (Shift+Tab, the left arrow) that met a cell the rules
    // close: the nearest cell before `from` that may be keyed (invalid when there is none).
    QModelIndex celulaEditavelAnterior(const QModelIndex& from) const;

    // Pastes a rectangular block of tab-separated values (lines by "\n", pt-BR numbers) with its top left
    // corner on topLeft, the block's columns falling on the columns the grid shows. Every value goes
    // through the cell validation; a refused cell or a failing value refuses the whole paste with one
    // message naming the first bad cell. One paste is one change. Returns the message, or nothing when
    // the paste was applied.
    virtual std::optional<QString> cola(const QModelIndex& topLeft, const QString& tsv);

    // Checks texts for cells as a paste or an import would write them: each through the cell validation;
    // a text for a cell the rules do not let be keyed is refused unless it leaves the cell as it is (a
    // blank for a blank grey cell), so that an exported grid re-imports. Empty when all may be written.
    QList<Recusa> confereTextos(const QList<TextoDaCelula>& textos) const;
    // Checks the texts first; when all pass, writes them as one change and returns nothing, otherwise
    // writes nothing and returns the refusals.
    QList<Recusa> defineTextos(const QList<TextoDaCelula>& textos);

    // The name of a cell in messages: its row label and column caption.
    virtual QString nomeDaCelula(int row, int column) const = 0;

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
    // A column's caption, hint and alignment (section is a column of the grid).
    virtual QVariant cabecalho(int section, int role) const = 0;
    // The stored text of a value cell that a paste, an import or an edit may write; null for any other
    // cell (a label, a total, a row or column outside the grid).
    virtual const QString* textoGuardado(int linha, int coluna) const = 0;
    // The column whose rules (limits, validation) a value cell follows; the cell's own by default.
    virtual int colunaDasRegras(int coluna) const;
    // Called after cells in the rectangle changed by an edit or a paste, for the cells that follow them
    // (a total row). Nothing in the base.
    virtual void celulasMudaram(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    // Whether an index is a valid cell of this grid; an invalid index is an ordinary question (a view or
    // the model tester asks it) and draws no warning.
    bool indiceValido(const QModelIndex& index) const;

    // A block copied from a spreadsheet as its lines of tab-separated fields: line breaks "\n" or "\r\n",
    // the trailing line break spreadsheets add dropped. Empty for an empty block.
    static QList<QStringList> linhasDoBloco(const QString& tsv);

    bool editavel_ = false;
    bool modificado_ = false;
    QString erro_;

private:
    // The text a cell would show after `texto`, or the refusal.
    std::optional<QString> textoValidado(int linha, int coluna, const QString& texto, QString* motivo) const;
};

} // namespace zep
