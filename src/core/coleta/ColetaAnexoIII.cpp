/*
 * Shows one quarter's Anexo III, with one grid row per expense item, where only the event count
 * (NR_EVEN) of each item is stored and compared. carregaAnexo can first create the missing item
 * rows, then reads the catalogue, the rows, the item 179 total and the Anexo II totals and events
 * in one snapshot, fills the model and records the stored counts. On the object's first load an
 * empty grid shows SemItens and keeps the screen closed. A save sends only the counts of the items
 * the base found changed. A CSV import checks items and values, and the grid takes the values only
 * when the file has no error.
 */
#include "coleta/ColetaAnexoIII.h"

#include "coleta/QuadroCsv.h"
#include "common/Messenger.h"
#include "data/Modulos.h"

#include <QHash>
#include <QSet>

namespace zep {

namespace {

const QString ColunaEventos = QStringLiteral("NR_EVEN");

// The stored side of the comparison, keyed by CD_ITEM_DESP_ASST, with the event count through
// Database::toSql, the same form colunasDaGrade gives.
AlteracoesDaGrade::Linhas colunasDasLinhas(const QList<AnnexIIIItemRow>& linhas) {
    AlteracoesDaGrade::Linhas colunas;
    for (const AnnexIIIItemRow& row : linhas)
        colunas.insert(row.CD_ITEM_DESP_ASST, {{ColunaEventos, Database::toSql(row.NR_EVEN)}});
    return colunas;
}

} // namespace

ColetaAnexoIII::ColetaAnexoIII(Modulos& modulos, Messenger& messenger, QObject* parent)
    : ColetaAnexo(modulos, messenger, parent) {
    connect(this, &ColetaAnexo::editavelMudou, &modelo_, &AnexoIIIModel::setEditavel);
}

QString ColetaAnexoIII::titulo() const {
    return QStringLiteral("Anexo III");
}

void ColetaAnexoIII::criaRegistros(const QString& operadora, const QDate& trimestre) {
    Modulos& m = modulos();
    // The existing items, item 179 included when its total is present, are gathered before
    // CriaAnexoIII; the items it then lists that are not among them are passed to
    // AtualizaEventosAnexoIII. For example, existing {10, 20} and rows {10, 20, 30} afterwards
    // give [30].
    QSet<int> existentes;
    for (const AnnexIIIItemRow& row : m.anexoIII.AbreAnexoIII(operadora, false, trimestre))
        existentes.insert(row.CD_ITEM_DESP_ASST);
    if (!m.anexoIII.TotalDoItem179(operadora, false, trimestre).isEmpty())
        existentes.insert(179);
    // The creation and the event update happen in one transaction, so either both stay or neither
    // does.
    m.dm.db().transaction([&] {
        m.anexoIII.CriaAnexoIII(operadora, trimestre);
        QList<int> espelhados;
        for (const AnexoIIIRow& row : m.dm.AbreAnexoIIIComItens(operadora, trimestre))
            if (!existentes.contains(row.CD_ITEM_DESP_ASST))
                espelhados << row.CD_ITEM_DESP_ASST;
        m.dm.AtualizaEventosAnexoIII(operadora, trimestre, espelhados);
    });
}

bool ColetaAnexoIII::carregaAnexo(bool criaFaltantes) {
    // Only the first load of this object can refuse the opening; later loads (after a save, an
    // undo or a quarter change) with an empty grid return true.
    const bool abertura = !aberto_;
    aberto_ = true;
    Modulos& m = modulos();
    const QString op = operadora();
    AnexoIIIModel::Dados dados;
    dados.trimestre = trimestre();
    // Without a valid quarter the model gets an empty Dados, and an empty load is recorded.
    if (dados.trimestre.isValid()) {
        if (criaFaltantes)
            criaRegistros(op, dados.trimestre);
        // One consistent state of the quarter, even while another workstation saves it.
        m.dm.db().snapshot([&] {
            dados.catalogo = m.anexoIII.AbreItensAnexoIII(dados.trimestre);
            dados.linhas = m.anexoIII.AbreAnexoIII(op, false, dados.trimestre);
            dados.item179 = m.anexoIII.TotalDoItem179(op, false, dados.trimestre);
            dados.totaisAnexoII = m.anexoII.TotaisAnexoIIPorItemSuperior(op, false, dados.trimestre);
            dados.eventosAnexoII = m.anexoIII.EventosItensAnexoII(op, dados.trimestre);
        });
    }
    modelo_.carrega(dados);
    registraCarga(colunasDasLinhas(dados.linhas));
    if (abertura && !modelo_.temRegistros()) {
        messenger().message(SemItens, MessageKind::Information);
        return false;
    }
    return true;
}

AlteracoesDaGrade::Linhas ColetaAnexoIII::colunasDaGrade() const {
    AlteracoesDaGrade::Linhas colunas;
    // The typed counts by item code, with the same key and column name as colunasDasLinhas.
    const QList<ItemEventsRow> eventos = modelo_.eventosDigitados();
    for (const ItemEventsRow& item : eventos)
        colunas.insert(item.CD_ITEM_DESP_ASST, {{ColunaEventos, Database::toSql(item.NR_EVEN)}});
    return colunas;
}

AlteracoesDaGrade::Linhas ColetaAnexoIII::colunasArmazenadas() {
    return colunasDasLinhas(modulos().anexoIII.AbreAnexoIII(operadora(), false, trimestre()));
}

// An invalid index comes back when the item has no grid row or the column is not NR_EVEN.
QModelIndex ColetaAnexoIII::celula(int chave, const QString& coluna) const {
    const int linha = modelo_.linhaDoItem(chave);
    return coluna == ColunaEventos && linha >= 0 ? modelo_.index(linha, AnexoIIIModel::Eventos)
                                                 : QModelIndex();
}

// Items whose count is unchanged are left out, so a count that another user saved for them is not
// overwritten.
void ColetaAnexoIII::gravaAnexo(const AlteracoesDaGrade::Linhas& alteradas) {
    QList<ItemEventsRow> eventos;
    const QList<ItemEventsRow> digitados = modelo_.eventosDigitados();
    for (const ItemEventsRow& item : digitados)
        if (alteradas.contains(item.CD_ITEM_DESP_ASST))
            eventos.append(item);
    modulos().anexoIII.GravaEventosAnexoIII(operadora(), trimestre(), eventos);
}

bool ColetaAnexoIII::modificado() const {
    return modelo_.modificado();
}

// Each line holds the item code, the trimmed label quoted for CSV and the event cell's text.
QString ColetaAnexoIII::exportaCsv() const {
    QString texto = Cabecalho + u'\n';
    for (int linha = 0; linha < modelo_.rowCount(); ++linha)
        texto += QString::number(modelo_.codigoDaLinha(linha)) + u';' +
                 QuadroCsv::campoCsv(modelo_.rotulo(linha).trimmed()) + u';' + modelo_.textoDaCelula(linha) +
                 u'\n';
    return texto;
}

QStringList ColetaAnexoIII::aplicaCsv(const QByteArray& conteudo) {
    QuadroCsv::Leitura leitura = QuadroCsv::le(conteudo, Cabecalho);
    // Errors by the file line they are about, told in the order of the file.
    QList<std::pair<int, QString>>& erros = leitura.erros;
    const QString eventos = QStringLiteral("eventos");

    QList<AnexoIIIModel::TextoDaCelula> textos;
    QHash<int, int> linhaDoArquivo; // grid row -> file line
    for (const QuadroCsv::LinhaLida& lida : std::as_const(leitura.linhas)) {
        const int numero = lida.numero;
        const QString item = leitura.valor(lida, QStringLiteral("item")).trimmed();
        bool ok = false;
        const int codigo = item.toInt(&ok);
        // A code that is not a number, or not an item of the grid, gives -1 and its line is
        // reported.
        const int linhaDaGrade = ok ? modelo_.linhaDoItem(codigo) : -1;
        if (linhaDaGrade < 0) {
            erros.append({numero, QStringLiteral("linha %1, item: o item \"%2\" não pertence a este anexo")
                                      .arg(numero)
                                      .arg(QuadroCsv::trecho(item))});
            continue;
        }
        // Duplicates are found by grid row; the later line is reported and the first one is kept.
        if (linhaDoArquivo.contains(linhaDaGrade)) {
            erros.append({numero, QStringLiteral("linha %1, item: o item %2 já foi informado na linha %3")
                                      .arg(numero)
                                      .arg(codigo)
                                      .arg(linhaDoArquivo.value(linhaDaGrade))});
            continue;
        }
        linhaDoArquivo.insert(linhaDaGrade, numero);
        // Without an eventos column the items are still checked, but no value is taken.
        if (leitura.temColuna(eventos))
            textos.append({linhaDaGrade, leitura.valor(lida, eventos)});
    }

    // The values are written only when the file has no other error: defineTextos writes nothing when one
    // of them is refused.
    const QList<AnexoIIIModel::Recusa> recusas =
        erros.isEmpty() ? modelo_.defineTextos(textos) : modelo_.confereTextos(textos);
    // A refusal names a grid row, which linhaDoArquivo turns back into the file line it came from.
    for (const AnexoIIIModel::Recusa& recusa : recusas) {
        const int numero = linhaDoArquivo.value(recusa.linha);
        erros.append({numero, QStringLiteral("linha %1, eventos: %2").arg(numero).arg(recusa.motivo)});
    }
    // An empty list means the values were written to the grid.
    return QuadroCsv::errosEmOrdem(erros);
}

} // namespace zep
