#pragma once

#include "coleta/ModeloDeGrade.h"
#include "data/AnnexRows.h"
#include "data/Rows.h"

#include <QDate>
#include <QList>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

namespace zep {

// The Anexo II-A grid: one row per beneficiary group (in the order of the group descriptions) and a total
// row, columns numbered as the screen numbers them: 0 the group code (hidden), 1 the label, 2 the
// beneficiaries, 3 the events, 4 the total expense, 5 the co-participation, 6 the insurance recovery. A
// cell may be keyed when its group has an annex row and the catalogue item 500 + group carries the
// column's flag. The total row sums the group rows per column, and follows the text being typed
// (previa), so the screen shows the running total on every key.
class AnexoIIAModel : public ModeloDeGrade {
    Q_OBJECT
public:
    enum Coluna {
        Codigo = 0,
        Grupo = 1,
        Quantidade = 2,
        Eventos = 3,
        Despesa = 4,
        Coparticipacao = 5,
        Seguros = 6
    };
    static constexpr int Colunas = 7;

    // The stored values of a group row, as the save writes them (nothing for a blank cell).
    struct ValoresDoGrupo {
        int grupo = 0;
        bool temRegistro = false; // the quarter has the group's annex row
        std::optional<qint64> beneficiarios;
        std::optional<qint64> eventos;
        std::optional<double> despesa;
        std::optional<double> coparticipacao;
        std::optional<double> seguros;
    };
    explicit AnexoIIAModel(QObject* parent = nullptr);

    // Shows a quarter: the groups above 0 of the reference table (ordered here by description), the
    // catalogue of the quarter's Anexo II-A edition and the quarter's annex rows. The layout follows the
    // quarter (the taller header from 2007). Clears the modified state.
    void carrega(const QDate& trimestre, const QList<CodeRow>& grupos, const QList<CatalogueRow>& catalogo,
                 const QList<AnnexIIARow>& linhas);

    // Rows: the groups, then the total.
    int quantidadeDeGrupos() const { return int(grupos_.size()); }
    int linhaDoTotal() const { return quantidadeDeGrupos(); }
    // The group of a row (0 for the total row), and the row of a group (-1 when it has none).
    int grupoDaLinha(int row) const;
    int linhaDoGrupo(int grupo) const;
    // The group description of a row (trimmed; "Total" for the total row).
    QString descricaoDaLinha(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Whether the rules let a cell be keyed (whatever the quarter's editability).
    bool celulaEditavel(int row, int column) const override;

    bool colunaVisivel(int column) const override;
    int larguraDaColuna(int column) const override;
    int alturaDoCabecalho() const override;
    int alturaDaLinha(int row) const override;
    QSize tamanhoDaGrade() const override;
    // The period box and the window around the grid, which grow with the taller header from 2007.
    QSize tamanhoDaCaixaDePeriodo() const;
    QSize tamanhoDaJanela() const;
    int tamanhoMaximo(int column) const override;
    bool textoAceitavel(int column, const QString& text, const QString& before = {}) const override;

    // Column 2 of the first group row.
    QModelIndex celulaInicial() const override;

    // The total of the column follows the text being typed in a group row's cell.
    void previa(const QModelIndex& index, const std::optional<QString>& texto) override;

    // The text a value cell shows (the total row's computed one included).
    QString textoDaCelula(int row, int column) const;
    // The name of a cell in messages: its row label and column caption.
    QString nomeDaCelula(int row, int column) const override;

    // The values of the group rows as the save writes them.
    QList<ValoresDoGrupo> valores() const;

private:
    QVariant cabecalho(int section, int role) const override;
    struct Linha {
        int grupo = 0;
        QString descricao;
        bool temRegistro = false;
        std::optional<ItemFlags> flags; // the catalogue item 500 + group; none when the edition lacks it
        std::array<QString, Colunas> textos{};
    };

    bool eraNova() const;
    // The column's total from the group rows, the text being typed included; blank when all are blank.
    QString total(int coluna) const;
    const QString* textoGuardado(int linha, int coluna) const override;
    // The column's total follows an edit or a paste of its group cells.
    void celulasMudaram(const QModelIndex& topLeft, const QModelIndex& bottomRight) override;
    void totalMudou(int coluna);

    QDate trimestre_;
    QList<Linha> grupos_;
    struct Previa {
        int linha = -1;
        int coluna = -1;
        QString texto;
    };
    std::optional<Previa> previa_;
};

} // namespace zep
