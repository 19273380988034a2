/*
 * Loads the Anexo IV rows of the current operator and quarter into AnexoIVModel, writes changed
 * figures back by item code, and reads and writes the grid as CSV. colunasDasLinhas turns stored
 * rows into the same per-item column map that colunasDaGrade builds from the grid. That lets the
 * base class compare what was loaded, what is shown and what is stored now. celula maps a stored
 * column name back to its grid cell. A CSV import checks every line and value before any cell
 * changes.
 */
#include "coleta/ColetaAnexoIV.h"

#include "coleta/QuadroCsv.h"
#include "data/Modulos.h"

#include <QHash>

namespace zep {

namespace {

// A CSV value column's header name and the grid column it fills. camposDeValor fixes the order in
// which export writes these columns and import reads them.
struct CampoCsv {
    QString nome;
    int coluna;
};

const QList<CampoCsv>& camposDeValor() {
    static const QList<CampoCsv> campos{{QStringLiteral("expostos"), AnexoIVModel::Expostos},
                                        {QStringLiteral("eventos"), AnexoIVModel::Eventos}};
    return campos;
}

// The stored columns of an item's annex row and the grid columns that show them.
const QList<std::pair<QString, int>>& colunasDoAnexo() {
    static const QList<std::pair<QString, int>> colunas{{QStringLiteral("NR_EXPO"), AnexoIVModel::Expostos},
                                                        {QStringLiteral("NR_EVEN"), AnexoIVModel::Eventos}};
    return colunas;
}

// The column names must match those of colunasDaGrade and colunasDoAnexo, so that loaded, shown
// and stored values are compared under the same keys.
AlteracoesDaGrade::Linhas colunasDasLinhas(const QList<AnnexIVRow>& linhas) {
    AlteracoesDaGrade::Linhas colunas;
    for (const AnnexIVRow& row : linhas)
        colunas.insert(row.CD_ITEM_DESP_ASST, {{QStringLiteral("NR_EXPO"), Database::toSql(row.NR_EXPO)},
                                               {QStringLiteral("NR_EVEN"), Database::toSql(row.NR_EVEN)}});
    return colunas;
}

} // namespace

ColetaAnexoIV::ColetaAnexoIV(Modulos& modulos, Messenger& messenger, QObject* parent)
    : ColetaAnexo(modulos, messenger, parent) {
    connect(this, &ColetaAnexo::editavelMudou, &modelo_, &AnexoIVModel::setEditavel);
}

QString ColetaAnexoIV::titulo() const {
    return QStringLiteral("Anexo IV");
}

// Without a valid quarter the grid is only cleared. Otherwise the missing rows are created first
// when asked, then the rows and catalogue are loaded. Every path returns true.
bool ColetaAnexoIV::carregaAnexo(bool criaFaltantes) {
    const QDate quarter = trimestre();
    if (!quarter.isValid()) {
        modelo_.limpa();
        return true;
    }
    TdmAnexoIV& anexo = modulos().anexoIV;
    const QString op = operadora();
    if (criaFaltantes)
        anexo.CriaAnexoIV(op, quarter);
    const QList<AnnexIVRow> linhas = anexo.AbreAnexoIV(op, false, quarter);
    modelo_.carrega(quarter, anexo.AbreItensAnexoIV(quarter), linhas);
    // Records the stored values as the load's baseline for later change detection.
    registraCarga(colunasDasLinhas(linhas));
    return true;
}

AlteracoesDaGrade::Linhas ColetaAnexoIV::colunasDaGrade() const {
    AlteracoesDaGrade::Linhas colunas;
    const QList<AnexoIVModel::ValoresDaLinha> valores = modelo_.valores();
    for (const AnexoIVModel::ValoresDaLinha& v : valores)
        // No cell of an item without its row is keyed: there is nothing of it to write.
        if (v.temRegistro)
            colunas.insert(v.codigo, {{QStringLiteral("NR_EXPO"), Database::toSql(v.expostos)},
                                      {QStringLiteral("NR_EVEN"), Database::toSql(v.eventos)}});
    return colunas;
}

AlteracoesDaGrade::Linhas ColetaAnexoIV::colunasArmazenadas() {
    return colunasDasLinhas(modulos().anexoIV.AbreAnexoIV(operadora(), false, trimestre()));
}

// Gives an invalid index when the item has no grid row or the column is neither NR_EXPO nor
// NR_EVEN. For example, item 5 with "NR_EVEN" gives the Eventos cell of item 5's row.
QModelIndex ColetaAnexoIV::celula(int chave, const QString& coluna) const {
    const int linha = modelo_.linhaDoItem(chave);
    for (const auto& [nome, indice] : colunasDoAnexo())
        if (nome == coluna && linha >= 0)
            return modelo_.index(linha, indice);
    return {};
}

void ColetaAnexoIV::gravaAnexo(const AlteracoesDaGrade::Linhas& alteradas) {
    modulos().anexoIV.GravaAnexoIV(operadora(), trimestre(), alteradas);
}

bool ColetaAnexoIV::modificado() const {
    return modelo_.modificado();
}

// Writes the item code, then the trimmed label passed through campoCsv, then each figure as
// textoDaCelula shows it.
QString ColetaAnexoIV::exportaCsv() const {
    QString texto = CabecalhoCsv + u'\n';
    for (int linha = 0; linha < modelo_.rowCount(); ++linha) {
        QStringList campos;
        campos << QString::number(modelo_.codigoDaLinha(linha));
        campos << QuadroCsv::campoCsv(
            modelo_.data(modelo_.index(linha, AnexoIVModel::Item)).toString().trimmed());
        for (const CampoCsv& campo : camposDeValor())
            campos << modelo_.textoDaCelula(linha, campo.coluna);
        texto += campos.join(u';') + u'\n';
    }
    return texto;
}

QStringList ColetaAnexoIV::aplicaCsv(const QByteArray& conteudo) {
    QuadroCsv::Leitura leitura = QuadroCsv::le(conteudo, CabecalhoCsv);
    // Errors by the file line they are about, told in the order of the file.
    QList<std::pair<int, QString>>& erros = leitura.erros;

    // textos and origens grow together, one entry per value, so a refusal of text i maps to
    // origens[i].
    QList<AnexoIVModel::TextoDaCelula> textos;
    QList<QuadroCsv::Origem> origens;
    QHash<int, int> itensLidos;
    for (const QuadroCsv::LinhaLida& lida : std::as_const(leitura.linhas)) {
        const int numero = lida.numero;
        const QString item = leitura.valor(lida, QStringLiteral("item")).trimmed();
        bool ok = false;
        const int codigo = item.toInt(&ok);
        const int linhaDaGrade = ok ? modelo_.linhaDoItem(codigo) : -1;
        if (linhaDaGrade < 0) {
            erros.append({numero, QStringLiteral("linha %1, item: o item \"%2\" não pertence a este anexo")
                                      .arg(numero)
                                      .arg(QuadroCsv::trecho(item))});
            continue;
        }
        if (itensLidos.contains(codigo)) {
            erros.append({numero, QStringLiteral("linha %1, item: o item %2 já foi informado na linha %3")
                                      .arg(numero)
                                      .arg(codigo)
                                      .arg(itensLidos.value(codigo))});
            continue;
        }
        itensLidos.insert(codigo, numero);
        for (const CampoCsv& campo : camposDeValor()) {
            // A value column missing from the header is skipped, so a file with only
            // "item;eventos" leaves the exposed figures untouched.
            if (!leitura.temColuna(campo.nome))
                continue;
            textos.append({linhaDaGrade, campo.coluna, leitura.valor(lida, campo.nome)});
            origens.append({numero, campo.nome});
        }
    }

    // The refusals come back in the order of the texts given; match them to the lines they came from.
    QuadroCsv::anotaRecusas(textos, origens, modelo_.confereTextos(textos), erros);
    // With any error, nothing is applied. defineTextos runs only when every line and value has
    // passed.
    if (!erros.isEmpty())
        return QuadroCsv::errosEmOrdem(erros);
    modelo_.defineTextos(textos);
    return {};
}

} // namespace zep
