/*
 * Shows one quarter's Anexo II-A in the grid, with one stored annex row per beneficiary group
 * (keyed by CD_TIPO_EXPOSTO) and five value columns, and writes back only the columns that
 * changed. The ColetaAnexo base calls carregaAnexo on every load, after a save and on
 * liberaEdicao; carregaAnexo may create missing group rows, then fills the model and records the
 * stored values through registraCarga. colunasDaGrade and colunasArmazenadas produce the same keys
 * and column names as that record, so the base can tell changes and conflicts. gravaAnexo writes
 * each changed row inside the base's transaction. A CSV import checks every line and value before
 * defineTextos touches the grid.
 */
#include "coleta/ColetaAnexoIIA.h"

#include "coleta/QuadroCsv.h"
#include "common/Error.h"
#include "data/Modulos.h"

#include <QHash>
#include <algorithm>

namespace zep {

namespace {

// The value columns of the file, in header order, and the grid columns they fill.
struct CampoCsv {
    QString nome;
    int coluna;
};
// The order here sets the export's value columns after grupo and descricao, so it must match
// Cabecalho; on import a name absent from the file's header is skipped.
const QList<CampoCsv>& campos() {
    static const QList<CampoCsv> lista{{QStringLiteral("quantidade"), AnexoIIAModel::Quantidade},
                                       {QStringLiteral("eventos"), AnexoIIAModel::Eventos},
                                       {QStringLiteral("despesa"), AnexoIIAModel::Despesa},
                                       {QStringLiteral("coparticipacao"), AnexoIIAModel::Coparticipacao},
                                       {QStringLiteral("seguros"), AnexoIIAModel::Seguros}};
    return lista;
}

// Written for the model's total row on export; on import it is matched case-insensitively and the
// line is passed over.
const QString LinhaDoTotal = QStringLiteral("total");

// The stored columns of a group's annex row and the grid columns that show them.
const QList<std::pair<QString, int>>& colunasDoAnexo() {
    // Used only by celula to turn a stored column name into a grid column; the names must match
    // those in colunasDasLinhas and colunasDaGrade, or a conflict merge finds no cell to put a
    // typed value back into.
    static const QList<std::pair<QString, int>> lista{
        {QStringLiteral("NR_BENE"), AnexoIIAModel::Quantidade},
        {QStringLiteral("NR_EVEN"), AnexoIIAModel::Eventos},
        {QStringLiteral("VL_TOTL_DESP_ASST"), AnexoIIAModel::Despesa},
        {QStringLiteral("VL_RECP_COPT_EXPO"), AnexoIIAModel::Coparticipacao},
        {QStringLiteral("VL_RECP_SGRO_EXPO"), AnexoIIAModel::Seguros}};
    return lista;
}

// The stored side of the comparison: each row keyed by group code, each value through
// Database::toSql, the same form colunasDaGrade gives the grid's values, so equal values compare
// equal.
AlteracoesDaGrade::Linhas colunasDasLinhas(const QList<AnnexIIARow>& linhas) {
    AlteracoesDaGrade::Linhas colunas;
    for (const AnnexIIARow& row : linhas)
        colunas.insert(row.CD_TIPO_EXPOSTO,
                       {{QStringLiteral("NR_BENE"), Database::toSql(row.NR_BENE)},
                        {QStringLiteral("NR_EVEN"), Database::toSql(row.NR_EVEN)},
                        {QStringLiteral("VL_TOTL_DESP_ASST"), Database::toSql(row.VL_TOTL_DESP_ASST)},
                        {QStringLiteral("VL_RECP_COPT_EXPO"), Database::toSql(row.VL_RECP_COPT_EXPO)},
                        {QStringLiteral("VL_RECP_SGRO_EXPO"), Database::toSql(row.VL_RECP_SGRO_EXPO)}});
    return colunas;
}

} // namespace

ColetaAnexoIIA::ColetaAnexoIIA(Modulos& modulos, Messenger& messenger, QObject* parent)
    : ColetaAnexo(modulos, messenger, parent) {
    // The base emits editavelMudou from aplicaEditavel, so the grid's editability follows each
    // load and each liberaEdicao.
    connect(this, &ColetaAnexo::editavelMudou, &modelo_, &AnexoIIAModel::setEditavel);
}

QString ColetaAnexoIIA::titulo() const {
    return QStringLiteral("Anexo II-A");
}

bool ColetaAnexoIIA::carregaAnexo(bool criaFaltantes) {
    const QDate quarter = trimestre();
    const QList<CodeRow>& grupos = modulos().dm.referencias().tiposExposto;
    // Without a quarter the grid gets the groups with no values, and the method returns before
    // registraCarga.
    if (!quarter.isValid()) {
        modelo_.carrega(QDate(), grupos, {}, {});
        return true;
    }
    TdmAnexoIIA& anexo = modulos().anexoIIA;
    const QString op = operadora();
    QList<AnnexIIARow> linhas = anexo.AbreAnexoIIA(op, false, quarter);
    // A group counts as missing when its code is positive and no row has it; for example, with
    // groups 1, 2 and 3 and rows for 1 and 3, CriaAnexoIIA runs once.
    if (criaFaltantes) {
        // Created only when one is missing: opening a complete quarter writes nothing.
        const bool falta = std::any_of(grupos.cbegin(), grupos.cend(), [&](const CodeRow& grupo) {
            return grupo.codigo > 0 &&
                   std::none_of(linhas.cbegin(), linhas.cend(),
                                [&](const AnnexIIARow& row) { return row.CD_TIPO_EXPOSTO == grupo.codigo; });
        });
        if (falta) {
            anexo.CriaAnexoIIA(op, quarter);
            // Read again, so that the grid and the recorded load both include the rows just
            // created.
            linhas = anexo.AbreAnexoIIA(op, false, quarter);
        }
    }
    modelo_.carrega(quarter, grupos, anexo.AbreItensAnexoIIA(quarter), linhas);
    // Registered only after the model holds the same rows, as the base requires of carregaAnexo.
    registraCarga(colunasDasLinhas(linhas));
    return true;
}

// Only groups with temRegistro enter, so a group that has no stored row never shows up as a change
// to write.
AlteracoesDaGrade::Linhas ColetaAnexoIIA::colunasDaGrade() const {
    AlteracoesDaGrade::Linhas colunas;
    const QList<AnexoIIAModel::ValoresDoGrupo> valores = modelo_.valores();
    for (const AnexoIIAModel::ValoresDoGrupo& v : valores)
        if (v.temRegistro)
            colunas.insert(v.grupo, {{QStringLiteral("NR_BENE"), Database::toSql(v.beneficiarios)},
                                     {QStringLiteral("NR_EVEN"), Database::toSql(v.eventos)},
                                     {QStringLiteral("VL_TOTL_DESP_ASST"), Database::toSql(v.despesa)},
                                     {QStringLiteral("VL_RECP_COPT_EXPO"), Database::toSql(v.coparticipacao)},
                                     {QStringLiteral("VL_RECP_SGRO_EXPO"), Database::toSql(v.seguros)}});
    return colunas;
}

// Runs inside grava()'s transaction: the rows as stored at that moment, compared with the load to
// detect another user's save.
AlteracoesDaGrade::Linhas ColetaAnexoIIA::colunasArmazenadas() {
    return colunasDasLinhas(modulos().anexoIIA.AbreAnexoIIA(operadora(), false, trimestre()));
}

// An invalid index comes back when the group has no grid row or the column is not one of the five
// stored ones.
QModelIndex ColetaAnexoIIA::celula(int chave, const QString& coluna) const {
    const int linha = modelo_.linhaDoGrupo(chave);
    for (const auto& [nome, indice] : colunasDoAnexo())
        if (nome == coluna && linha >= 0)
            return modelo_.index(linha, indice);
    return {};
}

// Each key is a group code and each value holds that row's changed columns; the RuleError makes
// the base's transaction undo any rows already written in this loop.
void ColetaAnexoIIA::gravaAnexo(const AlteracoesDaGrade::Linhas& alteradas) {
    for (auto it = alteradas.cbegin(); it != alteradas.cend(); ++it)
        // A row removed since the grid was read (another workstation deleted the quarter) would take the
        // typed values nowhere: the whole save is refused instead.
        if (!modulos().anexoIIA.GravaColunasAnexoIIA(operadora(), trimestre(), it.key(), it.value()))
            throw RuleError(
                QStringLiteral("O Anexo II-A deste trimestre não foi encontrado; nada foi gravado."));
}

bool ColetaAnexoIIA::modificado() const {
    return modelo_.modificado();
}

// One line per grid row: the group code (or the total label), the quoted description, then the
// five cells as the grid shows them, separated by semicolons.
QString ColetaAnexoIIA::exportaCsv() const {
    QString texto = Cabecalho + u'\n';
    for (int linha = 0; linha < modelo_.rowCount(); ++linha) {
        QStringList linhaCsv;
        linhaCsv << (linha == modelo_.linhaDoTotal() ? LinhaDoTotal
                                                     : QString::number(modelo_.grupoDaLinha(linha)));
        linhaCsv << QuadroCsv::campoCsv(modelo_.descricaoDaLinha(linha));
        for (const CampoCsv& campo : campos())
            linhaCsv << modelo_.textoDaCelula(linha, campo.coluna);
        texto += linhaCsv.join(u';') + u'\n';
    }
    return texto;
}

QStringList ColetaAnexoIIA::aplicaCsv(const QByteArray& conteudo) {
    QuadroCsv::Leitura leitura = QuadroCsv::le(conteudo, Cabecalho);
    QList<std::pair<int, QString>>& erros = leitura.erros;

    QList<AnexoIIAModel::TextoDaCelula> textos;
    QList<QuadroCsv::Origem> origens;
    // Group code to the file line that first gave it, for the duplicate message.
    QHash<int, int> gruposLidos;
    for (const QuadroCsv::LinhaLida& lida : std::as_const(leitura.linhas)) {
        const int numero = lida.numero;
        const QString grupo = leitura.valor(lida, QStringLiteral("grupo")).trimmed();
        // The totals are computed: an exported file's total line is read over.
        if (grupo.compare(LinhaDoTotal, Qt::CaseInsensitive) == 0)
            continue;
        bool ok = false;
        const int codigo = grupo.toInt(&ok);
        // A code that is not a number, or not a group of the grid, gives -1; for example "4" or
        // "abc" is reported and its line skipped.
        const int linhaDoModelo = ok ? modelo_.linhaDoGrupo(codigo) : -1;
        if (linhaDoModelo < 0) {
            erros.append({numero, QStringLiteral("linha %1, grupo: o grupo \"%2\" não pertence a este anexo")
                                      .arg(numero)
                                      .arg(QuadroCsv::trecho(grupo))});
            continue;
        }
        // The later line is reported; the first line's values stay in the import.
        if (gruposLidos.contains(codigo)) {
            erros.append({numero, QStringLiteral("linha %1, grupo: o grupo %2 já foi informado na linha %3")
                                      .arg(numero)
                                      .arg(codigo)
                                      .arg(gruposLidos.value(codigo))});
            continue;
        }
        gruposLidos.insert(codigo, numero);
        // A value column missing from the file's header leaves that cell as the grid has it; a
        // blank value that is present is still passed on.
        for (const CampoCsv& campo : campos()) {
            if (!leitura.temColuna(campo.nome))
                continue;
            // textos and origens grow together, so entry i of each refers to the same cell;
            // anotaRecusas relies on that pairing.
            textos.append({linhaDoModelo, campo.coluna, leitura.valor(lida, campo.nome)});
            origens.append({numero, campo.nome});
        }
    }

    // The refusals come back in the order of the texts given; match them to the lines they came from.
    QuadroCsv::anotaRecusas(textos, origens, modelo_.confereTextos(textos), erros);
    // Any error, whether from the file or a refused value, leaves the grid unchanged; the messages
    // come back sorted by file line.
    if (!erros.isEmpty())
        return QuadroCsv::errosEmOrdem(erros);
    modelo_.defineTextos(textos);
    return {};
}

} // namespace zep
