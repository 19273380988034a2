#pragma once

#include "coleta/ModeloDeGrade.h"
#include "data/AnnexRows.h"
#include "data/Rows.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>
#include <optional>

namespace zep {

// Anexo IV as its grid shows it: one row per item of the quarter's Anexo IV edition (13 up to 2006, 18 from
// 2007) in item order, with the number of exposed beneficiaries and the number of events (from 2007 the
// quantity). Columns are numbered as the screen numbers them: 0 the item code, 1 and 2 the item's exposed
// and events flags as "1" or "0" (all three hidden), 3 the label, 4 exposed, 5 events.
//
// A value cell may be keyed when the item's flag opens it and the item has its annex row in the quarter:
// a value typed where no row exists could not be stored. Headings (items without flags) are grey rows.
// Every value that enters a cell (an edit, a paste, an import) goes through the grid's count validation.
class AnexoIVModel : public ModeloDeGrade {
    Q_OBJECT
public:
    enum Coluna { Codigo = 0, TemExpostos = 1, TemEventos = 2, Item = 3, Expostos = 4, Eventos = 5 };
    static constexpr int QuantidadeDeColunas = 6;

    // The stored values of one item, as the save writes them (nothing for a blank cell).
    struct ValoresDaLinha {
        int codigo = 0;
        bool temRegistro = false; // the quarter has the item's annex row
        std::optional<qint64> expostos;
        std::optional<qint64> eventos;
    };

    explicit AnexoIVModel(QObject* parent = nullptr);

    // Shows the annex of a quarter: its catalogue in item order and its stored annex rows (the edition and
    // the headers follow the quarter). Clears the modified state.
    void carrega(const QDate& trimestre, const QList<CatalogueRow>& catalogo,
                 const QList<AnnexIVRow>& linhas);
    // Back to an empty grid.
    void limpa();

    QDate trimestre() const { return trimestre_; }
    // The Anexo IV edition shown (13 or 18; 0 when empty).
    int quadro() const { return quadro_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // Whether the rules let a cell be keyed (whatever the quarter's editability).
    bool celulaEditavel(int row, int column) const override;
    QString motivoDoBloqueio(const QModelIndex& index) const override;

    bool colunaVisivel(int column) const override;
    int larguraDaColuna(int column) const override;
    int alturaDoCabecalho() const override;
    int alturaDaLinha(int row) const override;
    QSize tamanhoDaGrade() const override;
    int tamanhoMaximo(int column) const override;
    bool textoAceitavel(int column, const QString& text, const QString& before = {}) const override;

    // The cursor enters on the events cell of the first row, or, when that one is grey (a heading), on the
    // next cell that may be keyed.
    QModelIndex celulaInicial() const override;

    // The text a value cell shows (empty for a blank cell).
    QString textoDaCelula(int row, int column) const;
    // The item code of a row.
    int codigoDaLinha(int row) const;
    // The row of an item code; -1 when the edition lacks it.
    int linhaDoItem(int codigo) const;
    // The name of a cell in messages: its row label and column caption.
    QString nomeDaCelula(int row, int column) const override;

    // The values of every row as the save writes them.
    QList<ValoresDaLinha> valores() const;

private:
    QVariant cabecalho(int section, int role) const override;
    struct Linha {
        CatalogueRow item;
        QString rotulo;
        int altura = 0;
        bool temRegistro = false;
        QString expostos;
        QString eventos;
    };

    const QString& celula(int linha, int coluna) const;
    const QString* textoGuardado(int linha, int coluna) const override;
    // Every value cell holds a count.
    int colunaDasRegras(int coluna) const override;

    QDate trimestre_;
    int quadro_ = 0;
    QList<Linha> linhas_;
    QHash<int, int> linhaDoItem_;
};

} // namespace zep
