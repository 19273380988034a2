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

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Whether the rules let a cell be keyed (whatever the quarter's editability).
    bool celulaEditavel(int row, int column) const override;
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

    // The cursor enters the grid on column 2, or 3 when 2 is hidden, of the first row.
    QModelIndex celulaInicial() const override;

    int colunaDoCampo(const QString& campo) const override;

    // The text a cell shows (empty for a blank cell or one the edition does not have).
    QString textoDaCelula(int row, int column) const;
    // The name of a cell in messages: its row label and column caption.
    QString nomeDaCelula(int row, int column) const override;

    // The values of every row as the save writes them.
    QList<ValoresDaLinha> valores() const;

private:
    QVariant cabecalho(int section, int role) const override;
    struct Linha {
        CatalogueRow item;
        RegrasDaGrade::LinhaDoQuadro rotulo;
        bool temRegistro = false;
        std::array<QString, RegrasDaGrade::MaximoDeColunas> textos{};
    };

    const QString* textoGuardado(int linha, int coluna) const override;

    RegrasDaGrade::ColunasDoQuadro colunas_;
    int quadro_ = 0;
    QList<CatalogueRow> catalogo_;
    QList<Linha> linhas_;
};

} // namespace zep
