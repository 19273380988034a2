#pragma once

#include "coleta/ModeloDeGrade.h"
#include "coleta/RegrasDaGrade.h"
#include "data/Rows.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zep {

// One expense table (a quadro) as the grid shows it: one row per catalogue item in item order, the
// columns numbered as the screens number them. Cells hold the texts the grid shows; every value that
// enters a cell (an edit, a paste, an import) goes through the grid's cell validation. The view paints
// each cell from EstadoRole and never decides editability itself.
class QuadroDespesasModel : public ModeloDeGrade {
    Q_OBJECT
public:
    enum Coluna {
        Codigo = 0,
        Item = 1,
        Expostos = 2,
        Eventos = 3,
        Despesa = 4,
        Recuperacao = 5,
        Seguros = 6
    };

    // The stored values of one row, as the save writes them (nothing for a blank cell).
    struct ValoresDaLinha {
        int codigo = 0;
        bool temRegistro = false; // the portfolio line has an expense row for the item
        std::optional<qint64> expostos;
        std::optional<qint64> eventos;
        std::optional<double> despesa;
        std::optional<double> recuperacao; // column 5 (recovery or participation, by edition)
        std::optional<double> seguros;     // column 6
    };

    // A text to put into a cell; see defineTextos.
    struct TextoDaCelula {
        int linha = 0;
        int coluna = 0;
        QString texto;
    };

    explicit QuadroDespesasModel(QObject* parent = nullptr);

    // Shows a table: the layout (made for the edition the columns follow), the table in force whose
    // flags decide editability (6 after the small operators' switch), its catalogue in item order and the
    // stored expense rows of the portfolio line. Clears the modified state.
    void carrega(const RegrasDaGrade::ColunasDoQuadro& colunas, int quadro,
                 const QList<CatalogueRow>& catalogo, const QList<ItemDespesaRow>& itens);
    // Back to an empty table.
    void limpa();

    int quadro() const { return quadro_; }
    int grupo() const { return colunas_.grupo; }
    const RegrasDaGrade::ColunasDoQuadro& colunas() const { return colunas_; }
    const QList<CatalogueRow>& catalogo() const { return catalogo_; }

    // Whether the user may change the table at all (the quarter's editability).
    bool editavel() const override { return editavel_; }
    void setEditavel(bool editavel);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Runs the cell validation on the text; false when refused (erro() tells why) or the cell cannot be
    // keyed. Only Qt::EditRole is accepted.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    // The message of the last refusal ("Valor inválido").
    QString erro() const override { return erro_; }

    // Whether the rules let a cell be keyed (whatever the quarter's editability).
    bool celulaEditavel(int row, int column) const;
    // The message for a key typed in a refused cell, when the rules have one (empty otherwise).
    QString motivoDoBloqueio(const QModelIndex& index) const override;

    // Layout for the view.
    bool colunaVisivel(int column) const override;
    int colunasFixas() const;
    int larguraDaColuna(int column) const override;
    int alturaDoCabecalho() const override;
    int alturaDaLinha(int row) const override;
    QSize tamanhoDaGrade() const override;
    // Editor limits and filter.
    int tamanhoMaximo(int column) const override;
    bool textoAceitavel(int column, const QString& text, const QString& before = {}) const override;

    // Navigation over the cells the rules let be keyed (whatever the quarter's editability): the next
    // one after `from` (invalid when there is none; `from` itself when it is the only one), and the cell
    // the cursor enters the grid on (column 2, or 3 when 2 is hidden, of the first row).
    QModelIndex proximaCelulaEditavel(const QModelIndex& from) const override;
    QModelIndex celulaInicial() const override;

    // Pastes a rectangular block of tab-separated values (lines by "\n", pt-BR numbers) with its top left
    // corner on topLeft. Every value goes through the cell validation; a refused cell or a failing value
    // refuses the whole paste with one message naming the first bad cell. One paste is one change.
    // Returns the message, or nothing when the paste was applied.
    std::optional<QString> cola(const QModelIndex& topLeft, const QString& tsv) override;
    int colunaDoCampo(const QString& campo) const override;

    // A text refused for a cell, and why ("Valor inválido", or that the cell is not keyed).
    struct Recusa {
        int linha = 0;
        int coluna = 0;
        QString motivo;
    };
    static inline const QString CelulaNaoEditavel = QStringLiteral("célula não editável");
    // Checks texts for cells as a paste or an import would write them: each through the cell validation;
    // a text for a cell the rules do not let be keyed is refused unless it leaves the cell as it is (a
    // blank for a blank grey cell), so that an exported table re-imports. Empty when all may be written.
    QList<Recusa> confereTextos(const QList<TextoDaCelula>& textos) const;
    // Checks the texts first; when all pass, writes them as one change and returns nothing, otherwise
    // writes nothing and returns the refusals.
    QList<Recusa> defineTextos(const QList<TextoDaCelula>& textos);

    // The text a cell shows (empty for a blank cell or one the edition does not have).
    QString textoDaCelula(int row, int column) const;
    // The name of a cell in messages: its row label and column caption.
    QString nomeDaCelula(int row, int column) const;

    // The values of every row as the save writes them.
    QList<ValoresDaLinha> valores() const;

    // Whether a cell changed since the last load.
    bool modificado() const { return modificado_; }

private:
    struct Linha {
        CatalogueRow item;
        RegrasDaGrade::LinhaDoQuadro rotulo;
        bool temRegistro = false;
        std::array<QString, RegrasDaGrade::MaximoDeColunas> textos{};
    };

    // The text a cell would show after `texto`, or the refusal.
    std::optional<QString> textoValidado(int linha, int coluna, const QString& texto, QString* motivo) const;

    RegrasDaGrade::ColunasDoQuadro colunas_;
    int quadro_ = 0;
    QList<CatalogueRow> catalogo_;
    QList<Linha> linhas_;
    bool editavel_ = false;
    bool modificado_ = false;
    QString erro_;
};

} // namespace zep
