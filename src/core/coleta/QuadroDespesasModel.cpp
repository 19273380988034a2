/*
 * Holds one grid row per catalogue item, with each cell kept as the text the grid shows. carrega
 * builds the rows from the catalogue and the stored expense rows, formatting the numbers into
 * texts. data answers the view's roles from those texts and from the RegrasDaGrade rules. valores
 * parses the texts back into numbers for saving. A cell can be edited only when its row had a
 * stored expense row and the rules allow it.
 */
#include "coleta/QuadroDespesasModel.h"

#include <QHash>

namespace zep {

using namespace RegrasDaGrade;

namespace {

// CR LF must be replaced before lone CR. Otherwise "\r\n" would become "\n\n".
QString comQuebrasDeLinha(QString texto) {
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(u'\r', u'\n');
    return texto;
}

} // namespace

QuadroDespesasModel::QuadroDespesasModel(QObject* parent) : ModeloDeGrade(parent) {}

// The whole rebuild sits between begin/endResetModel, so views drop their old indexes. porItem
// points into itens and is used only inside this call. For a repeated item code the later row
// wins. rotulos must hold one label per catalogue entry, in the same order.
void QuadroDespesasModel::carrega(const ColunasDoQuadro& colunas, int quadro,
                                  const QList<CatalogueRow>& catalogo, const QList<ItemDespesaRow>& itens) {
    beginResetModel();
    colunas_ = colunas;
    quadro_ = quadro;
    catalogo_ = catalogo;
    linhas_.clear();
    QHash<int, const ItemDespesaRow*> porItem;
    for (const ItemDespesaRow& row : itens)
        porItem.insert(row.CD_ITEM_DESP_ASST, &row);
    const bool recuperacao = EdicaoDeRecuperacao(quadro);
    const QList<LinhaDoQuadro> rotulos = MontaLinhasQuadro(catalogo, quadro);
    linhas_.reserve(catalogo.size());
    for (qsizetype i = 0; i < catalogo.size(); ++i) {
        Linha linha;
        linha.item = catalogo.at(i);
        linha.rotulo = rotulos.at(i);
        // An item with no stored row keeps blank texts and temRegistro false, which celulaEditavel
        // treats as locked.
        if (const ItemDespesaRow* row = porItem.value(linha.item.CD_ITEM_DESP_ASST)) {
            linha.temRegistro = true;
            linha.textos[ColunaExpostos] = FormataContagem(row->NR_EXPO);
            linha.textos[ColunaEventos] = FormataContagem(row->NR_EVEN);
            linha.textos[ColunaDespesa] = FormataValor(row->VL_TOTL_DESP_ASST);
            // Column 5 shows VL_RECP_DESP_BENE in recovery editions and VL_RECP_COPT_EXPO
            // otherwise. Columns the layout lacks stay blank.
            if (colunas_.existe(ColunaRecuperacao))
                linha.textos[ColunaRecuperacao] =
                    FormataValor(recuperacao ? row->VL_RECP_DESP_BENE : row->VL_RECP_COPT_EXPO);
            if (colunas_.existe(ColunaSeguros))
                linha.textos[ColunaSeguros] = FormataValor(row->VL_RECP_SGRO_EXPO);
        }
        linhas_.append(linha);
    }
    modificado_ = false;
    erro_.clear();
    endResetModel();
}

void QuadroDespesasModel::limpa() {
    beginResetModel();
    colunas_ = {};
    quadro_ = 0;
    catalogo_.clear();
    linhas_.clear();
    modificado_ = false;
    endResetModel();
}

int QuadroDespesasModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(linhas_.size());
}

int QuadroDespesasModel::columnCount(const QModelIndex& parent) const {
    // No columns while the layout's quadro is 0, so an empty model shows no grid.
    return parent.isValid() || colunas_.quadro == 0 ? 0 : colunas_.quantidade;
}

QVariant QuadroDespesasModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Linha& linha = linhas_.at(index.row());
    const int coluna = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (coluna == Codigo)
            return QString::number(linha.item.CD_ITEM_DESP_ASST);
        if (coluna == Item)
            return linha.rotulo.rotulo;
        // textos is indexed by column number. checkIndex holds the column below
        // colunas_.quantidade, which must not exceed MaximoDeColunas.
        return linha.textos[size_t(coluna)];
    case Qt::EditRole:
        if (coluna == Codigo)
            return QString::number(linha.item.CD_ITEM_DESP_ASST);
        if (coluna == Item)
            return linha.rotulo.rotulo;
        return TextoParaEdicao(linha.textos[size_t(coluna)]);
    case Qt::ToolTipRole: {
        const QString dica = comQuebrasDeLinha(DicaDaCelula(colunas_, quadro_, coluna, linha.item));
        return dica.isEmpty() ? QVariant() : QVariant(dica);
    }
    case Qt::TextAlignmentRole:
        return coluna <= Item ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                              : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case EstadoRole:
        if (coluna <= Item)
            return QVariant::fromValue(EstadoCelula::Rotulo);
        // Code and label columns report Rotulo. Value columns report Editavel or Bloqueada from
        // celulaEditavel, so the view never decides this itself.
        return QVariant::fromValue(celulaEditavel(index.row(), coluna) ? EstadoCelula::Editavel
                                                                       : EstadoCelula::Bloqueada);
    default:
        return {};
    }
}

QVariant QuadroDespesasModel::cabecalho(int section, int role) const {
    switch (role) {
    case Qt::DisplayRole:
        // The section indexes titulos unchecked, so it must be a column the layout has.
        return colunas_.titulos[size_t(section)];
    case Qt::ToolTipRole: {
        const QString dica = comQuebrasDeLinha(DicaDoCabecalho(colunas_, quadro_, section));
        return dica.isEmpty() ? QVariant() : QVariant(dica);
    }
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignCenter);
    default:
        return {};
    }
}

bool QuadroDespesasModel::celulaEditavel(int row, int column) const {
    if (row < 0 || row >= linhas_.size() || !colunas_.visivel(column))
        return false;
    const Linha& linha = linhas_.at(row);
    // A row without its expense row could not be saved: it is not keyed, so nothing typed is lost.
    return linha.temRegistro && CelulaEditavel(quadro_, colunas_.grupo, column, linha.item);
}

QString QuadroDespesasModel::motivoDoBloqueio(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return MotivoDoBloqueio(colunas_.grupo, index.column(), linhas_.at(index.row()).item);
}

bool QuadroDespesasModel::colunaVisivel(int column) const {
    return colunas_.visivel(column);
}

int QuadroDespesasModel::colunasFixas() const {
    return colunas_.colunasFixas;
}

int QuadroDespesasModel::larguraDaColuna(int column) const {
    return colunas_.existe(column) ? colunas_.larguras[size_t(column)] : -1;
}

int QuadroDespesasModel::alturaDoCabecalho() const {
    return colunas_.alturaDoCabecalho;
}

int QuadroDespesasModel::alturaDaLinha(int row) const {
    return row >= 0 && row < linhas_.size() ? linhas_.at(row).rotulo.altura : AlturaPadraoDaLinha;
}

QSize QuadroDespesasModel::tamanhoDaGrade() const {
    return colunas_.tamanho;
}

int QuadroDespesasModel::tamanhoMaximo(int column) const {
    return TamanhoMaximo(column);
}

bool QuadroDespesasModel::textoAceitavel(int column, const QString& text, const QString& before) const {
    return TextoAceitavel(column, text, before);
}

QModelIndex QuadroDespesasModel::celulaInicial() const {
    if (linhas_.isEmpty())
        return {};
    // Starts on Expostos, or on Eventos when Expostos is hidden. Returns an invalid index for an
    // empty table.
    return index(0, colunas_.visivel(Expostos) ? Expostos : Eventos);
}

// Returns a pointer into linhas_, which carrega and limpa invalidate. Out-of-range cells give
// nullptr.
const QString* QuadroDespesasModel::textoGuardado(int linha, int coluna) const {
    if (linha < 0 || linha >= linhas_.size() || coluna < Expostos || coluna >= columnCount())
        return nullptr;
    return &linhas_.at(linha).textos[size_t(coluna)];
}

QString QuadroDespesasModel::textoDaCelula(int row, int column) const {
    // Unlike textoGuardado, this tests the layout's existe rather than columnCount.
    if (row < 0 || row >= linhas_.size() || column < Expostos || !colunas_.existe(column))
        return {};
    return linhas_.at(row).textos[size_t(column)];
}

QString QuadroDespesasModel::nomeDaCelula(int row, int column) const {
    const QString rotulo =
        row >= 0 && row < linhas_.size() ? linhas_.at(row).rotulo.rotulo.trimmed() : QString();
    // Line breaks in a multi-line caption become spaces. "Despesa\ntotal" is shown as "Despesa
    // total".
    const QString titulo = colunas_.existe(column)
                               ? QString(colunas_.titulos[size_t(column)]).replace(u'\n', u' ').trimmed()
                               : QString();
    return QStringLiteral("Item \"%1\", coluna \"%2\"").arg(rotulo, titulo);
}

QList<QuadroDespesasModel::ValoresDaLinha> QuadroDespesasModel::valores() const {
    QList<ValoresDaLinha> valores;
    valores.reserve(linhas_.size());
    for (const Linha& linha : linhas_) {
        ValoresDaLinha v;
        v.codigo = linha.item.CD_ITEM_DESP_ASST;
        v.temRegistro = linha.temRegistro;
        // Every value column is parsed whether or not the layout has it. Columns the layout lacks
        // are never filled by carrega.
        v.expostos = ContagemDaCelula(linha.textos[Expostos]);
        v.eventos = ContagemDaCelula(linha.textos[Eventos]);
        v.despesa = ValorDaCelula(linha.textos[Despesa]);
        v.recuperacao = ValorDaCelula(linha.textos[Recuperacao]);
        v.seguros = ValorDaCelula(linha.textos[Seguros]);
        valores.append(v);
    }
    return valores;
}

int QuadroDespesasModel::colunaDoCampo(const QString& campo) const {
    // Column 5 holds the recovery of indemnity or the beneficiaries' participation, by edition.
    static const QHash<QString, int> colunas{{QStringLiteral("NR_EXPO"), Expostos},
                                             {QStringLiteral("NR_EVEN"), Eventos},
                                             {QStringLiteral("VL_TOTL_DESP_ASST"), Despesa},
                                             {QStringLiteral("VL_RECP_DESP_BENE"), Recuperacao},
                                             {QStringLiteral("VL_RECP_COPT_EXPO"), Recuperacao},
                                             {QStringLiteral("VL_RECP_SGRO_EXPO"), Seguros}};
    return colunas.value(campo, -1);
}

} // namespace zep
