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
const QList<CampoCsv>& campos() {
    static const QList<CampoCsv> lista{{QStringLiteral("quantidade"), AnexoIIAModel::Quantidade},
                                       {QStringLiteral("eventos"), AnexoIIAModel::Eventos},
                                       {QStringLiteral("despesa"), AnexoIIAModel::Despesa},
                                       {QStringLiteral("coparticipacao"), AnexoIIAModel::Coparticipacao},
                                       {QStringLiteral("seguros"), AnexoIIAModel::Seguros}};
    return lista;
}

const QString LinhaDoTotal = QStringLiteral("total");

} // namespace

ColetaAnexoIIA::ColetaAnexoIIA(Modulos& modulos, Messenger& messenger, QObject* parent)
    : ColetaAnexo(modulos, messenger, parent) {
    connect(this, &ColetaAnexo::editavelMudou, &modelo_, &AnexoIIAModel::setEditavel);
}

QString ColetaAnexoIIA::titulo() const {
    return QStringLiteral("Anexo II-A");
}

bool ColetaAnexoIIA::carregaAnexo(bool criaFaltantes) {
    const QDate quarter = trimestre();
    const QList<CodeRow>& grupos = modulos().dm.referencias().tiposExposto;
    if (!quarter.isValid()) {
        modelo_.carrega(QDate(), grupos, {}, {});
        return true;
    }
    TdmAnexoIIA& anexo = modulos().anexoIIA;
    const QString op = operadora();
    QList<AnnexIIARow> linhas = anexo.AbreAnexoIIA(op, false, quarter);
    if (criaFaltantes) {
        // Created only when one is missing: opening a complete quarter writes nothing.
        const bool falta = std::any_of(grupos.cbegin(), grupos.cend(), [&](const CodeRow& grupo) {
            return grupo.codigo > 0 &&
                   std::none_of(linhas.cbegin(), linhas.cend(),
                                [&](const AnnexIIARow& row) { return row.CD_TIPO_EXPOSTO == grupo.codigo; });
        });
        if (falta) {
            anexo.CriaAnexoIIA(op, quarter);
            linhas = anexo.AbreAnexoIIA(op, false, quarter);
        }
    }
    modelo_.carrega(quarter, grupos, anexo.AbreItensAnexoIIA(quarter), linhas);
    return true;
}

void ColetaAnexoIIA::gravaAnexo() {
    const QString op = operadora();
    const QList<AnexoIIAModel::ValoresDoGrupo> valores = modelo_.valores();
    for (const AnexoIIAModel::ValoresDoGrupo& v : valores) {
        if (!v.temRegistro)
            continue;
        AnnexIIARow row;
        row.NR_REGS_OPER = op;
        row.DT_INIC_VIGN = trimestre();
        row.CD_TIPO_EXPOSTO = v.grupo;
        row.NR_BENE = v.beneficiarios;
        row.NR_EVEN = v.eventos;
        row.VL_TOTL_DESP_ASST = v.despesa;
        row.VL_RECP_COPT_EXPO = v.coparticipacao;
        row.VL_RECP_SGRO_EXPO = v.seguros;
        // A row removed since the grid was read (another workstation deleted the quarter) would take the
        // typed values nowhere: the whole save is refused instead.
        if (!modulos().anexoIIA.GravaAnexoIIA(row))
            throw RuleError(
                QStringLiteral("O Anexo II-A deste trimestre não foi encontrado; nada foi gravado."));
    }
}

bool ColetaAnexoIIA::modificado() const {
    return modelo_.modificado();
}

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
    QHash<int, int> gruposLidos;
    for (const QuadroCsv::LinhaLida& lida : std::as_const(leitura.linhas)) {
        const int numero = lida.numero;
        const QString grupo = leitura.valor(lida, QStringLiteral("grupo")).trimmed();
        // The totals are computed: an exported file's total line is read over.
        if (grupo.compare(LinhaDoTotal, Qt::CaseInsensitive) == 0)
            continue;
        bool ok = false;
        const int codigo = grupo.toInt(&ok);
        const int linhaDoModelo = ok ? modelo_.linhaDoGrupo(codigo) : -1;
        if (linhaDoModelo < 0) {
            erros.append({numero, QStringLiteral("linha %1, grupo: o grupo \"%2\" não pertence a este anexo")
                                      .arg(numero)
                                      .arg(QuadroCsv::trecho(grupo))});
            continue;
        }
        if (gruposLidos.contains(codigo)) {
            erros.append({numero, QStringLiteral("linha %1, grupo: o grupo %2 já foi informado na linha %3")
                                      .arg(numero)
                                      .arg(codigo)
                                      .arg(gruposLidos.value(codigo))});
            continue;
        }
        gruposLidos.insert(codigo, numero);
        for (const CampoCsv& campo : campos()) {
            if (!leitura.temColuna(campo.nome))
                continue;
            textos.append({linhaDoModelo, campo.coluna, leitura.valor(lida, campo.nome)});
            origens.append({numero, campo.nome});
        }
    }

    // The refusals come back in the order of the texts given; match them to the lines they came from.
    QuadroCsv::anotaRecusas(textos, origens, modelo_.confereTextos(textos), erros);
    if (!erros.isEmpty())
        return QuadroCsv::errosEmOrdem(erros);
    modelo_.defineTextos(textos);
    return {};
}

} // namespace zep
