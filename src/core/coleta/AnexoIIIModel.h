#pragma once

#include "coleta/ModeloDeGrade.h"
#include "data/AnnexRows.h"
#include "data/Rows.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace zep {

// Anexo III as its grid shows it: one row per item of the quarter's Anexo III edition (12 up to 2006, 17
// from 2007) in item order; column 0 the item code (hidden), 1 the label, 2 the number of events.
//
// Items without a parent are parent rows (bold). A parent shows the Anexo II events under it, except the
// ones a bottom-up walk reaches: from the last row up, the events of the child rows are added and each
// parent met shows the sum of the children beneath it, until the row of item 96 (2005-2006) or 179 (from
// 2007), where the walk stops. Item 179 has no children but its own annex row, which holds the psychiatric
// admissions an indicator reads: it shows that stored value, never the walk's empty sum. The walk runs
// again on every change and while a cell is being typed in (previa).
//
// A child shows its annex row's events, or when it has none the events of the expense tables. Only the
// events of a child whose item is keyed in the annex (ID_EVEN) and whose annex row exists may be keyed: a
// value typed where no row exists could not be stored, and the items mirrored from the expense tables
// take their figure from there.
class AnexoIIIModel : public ModeloDeGrade {
    Q_OBJECT
public:
    enum Coluna { Codigo = 0, Item = 1, Eventos = 2 };
    static constexpr int QuantidadeDeColunas = 3;

    // What the grid shows for a quarter, as the Anexo III and Anexo II data modules read it.
    struct Dados {
        QDate trimestre;
        QList<CatalogueRow> catalogo;           // AbreItensAnexoIII, in item order
        QList<AnnexIIIItemRow> linhas;          // AbreAnexoIII for the quarter: the child rows
        QList<QuarterEventsRow> item179;        // TotalDoItem179 for the quarter: its own row, when any
        QList<SuperiorEventsRow> totaisAnexoII; // TotaisAnexoIIPorItemSuperior for the quarter
        QList<ItemEventsRow> eventosAnexoII;    // EventosItensAnexoII
    };

    // A text to put into the events cell of a row; see defineTextos.
    struct TextoDaCelula {
        int linha = 0;
        QString texto;
    };
    // A text refused for a row's events, and why ("Valor inválido", or that the cell is not keyed).
    struct Recusa {
        int linha = 0;
        QString motivo;
    };

    explicit AnexoIIIModel(QObject* parent = nullptr);

    // Shows the annex of a quarter. Clears the modified state.
    void carrega(const Dados& dados);
    // Back to an empty grid.
    void limpa();

    QDate trimestre() const { return trimestre_; }
    // The Anexo III edition shown (12 or 17; 0 when empty).
    int quadro() const { return quadro_; }
    // Whether the quarter has annex rows at all.
    bool temRegistros() const { return temRegistros_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Runs the count validation on the text and walks the totals again; false when refused (erro() tells
    // why) or the cell cannot be keyed. Only Qt::EditRole is accepted.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Whether the rules let a cell be keyed (whatever the quarter's editability).
    bool celulaEditavel(int row, int column) const override;
    // Parent rows: the items without a parent.
    bool linhaSuperior(int row) const;

    bool colunaVisivel(int column) const override;
    int larguraDaColuna(int column) const override;
    int alturaDoCabecalho() const override;
    int alturaDaLinha(int row) const override;
    QSize tamanhoDaGrade() const override;
    int tamanhoMaximo(int column) const override;
    bool textoAceitavel(int column, const QString& text, const QString& before = {}) const override;

    // The cursor enters on the events of the second row, or, when that one may not be keyed, on the next cell
    // that may.
    QModelIndex celulaInicial() const override;

    // Pastes a block of values (lines by "\n", one value a line on the events column) from topLeft down;
    // all or nothing, one change, the message naming the first bad cell.
    std::optional<QString> cola(const QModelIndex& topLeft, const QString& tsv) override;

    // The totals follow the text being typed in an events cell; nothing (the end of that cell's edit) puts
    // back the stored values.
    void previa(const QModelIndex& index, const std::optional<QString>& texto) override;

    // Checks texts for the events cells as a paste or an import writes them: a cell that may be keyed
    // through the count validation; any other cell only when the text is what the cell shows once the
    // texts are written (so an exported annex, parents included, re-imports). Empty when all may be
    // written.
    QList<Recusa> confereTextos(const QList<TextoDaCelula>& textos) const;
    // Checks the texts first; when all pass, writes them as one change and returns nothing, otherwise
    // writes nothing and returns the refusals.
    QList<Recusa> defineTextos(const QList<TextoDaCelula>& textos);

    // The events text a row shows (empty for a blank cell).
    QString textoDaCelula(int row) const;
    int codigoDaLinha(int row) const;
    // The row of an item code; -1 when the edition lacks it.
    int linhaDoItem(int codigo) const;
    // The label of a row, and the name of its events cell in messages.
    QString rotulo(int row) const;
    QString nomeDaCelula(int row) const;
    QString nomeDaCelula(int row, int column) const override;

    // The events of every cell that may be keyed, as the save writes them (nothing for a blank cell).
    QList<ItemEventsRow> eventosDigitados() const;

private:
    QVariant cabecalho(int section, int role) const override;
    struct Linha {
        CatalogueRow item;
        QString rotulo;
        bool superior = false;
        bool temRegistro = false;
        // A parent with an annex row of its own (item 179) shows what is stored there.
        std::optional<QString> proprio;
    };

    // The texts of every row once the walk has written the parents it reaches from the children's texts.
    QStringList comTotais(QStringList textos) const;
    // Shows `textos`, telling the view about the rows whose text changed.
    void mostra(const QStringList& textos);
    // Shows the stored texts, with the totals of the value being typed when there is one.
    void atualizaMostrados();
    // The text a row would show after `texto` is written into it, or the refusal.
    std::optional<QString> textoValidado(int linha, const QString& texto, QString* motivo) const;
    // The typed text of an events cell. The annex keeps its own edit, paste and checks, which walk the
    // totals: the base's are hidden here.
    const QString* textoGuardado(int linha, int coluna) const override;

    QDate trimestre_;
    int quadro_ = 0;
    bool temRegistros_ = false;
    QList<Linha> linhas_;
    QHash<int, int> linhaDoItem_;
    // What was typed and computed (textos_) and what is shown, which may hold the totals of a value being
    // typed (mostrados_).
    QStringList textos_;
    QStringList mostrados_;
    // The cell being typed in and its text as the walk counts it.
    struct Previa {
        int linha = 0;
        QString texto;
    };
    std::optional<Previa> previa_;
};

} // namespace zep
