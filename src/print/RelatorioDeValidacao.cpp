#include "RelatorioDeValidacao.h"

#include "CabecalhoDeRelatorio.h"
#include "FaixaEmColunas.h"
#include "validation/FindingsGrid.h"

namespace zep {

namespace {

// The columns of the findings, in report units (1/96 inch): the title up to the rule at 204, the message
// from 208 on, wrapping and stretching the row.
constexpr qreal Folga = 3;
constexpr qreal LinhaDaColuna = 204;

std::shared_ptr<const FaixaEmColunas::Layout> colunasDosAchados() {
    auto layout = std::make_shared<FaixaEmColunas::Layout>();
    // The title keeps its leading blanks on one line: sub-titles are indented by them.
    layout->colunas = {{Folga, LinhaDaColuna - 2 * Folga, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine},
                       {208, 504, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap}};
    layout->divisorias = {LinhaDaColuna};
    return layout;
}

// The verdict above the findings: one bold line without a frame.
std::shared_ptr<const FaixaEmColunas::Layout> linhaDoVeredito() {
    auto layout = std::make_shared<FaixaEmColunas::Layout>();
    layout->colunas = {{Folga, 709, Qt::AlignLeft | Qt::AlignVCenter}};
    layout->moldura = false;
    return layout;
}

} // namespace

QString RelatorioDeValidacao::operadora(const QString& registro, const QString& empresa) {
    return registro.left(5) + QLatin1Char('-') + registro.mid(5, 1) + QStringLiteral("  ") + empresa;
}

PagePainter RelatorioDeValidacao::monta(const FindingsGrid& grade, const Cabecalho& cabecalho) {
    const auto colunas = colunasDosAchados();
    const CabecalhoDeRelatorio topo{
        QStringLiteral("Relatório de Validação de Dados Assistenciais"),
        cabecalho.emissao,
        cabecalho.logotipo,
        {{QStringLiteral("Operadora:"), operadora(cabecalho.registro, cabecalho.empresa)},
         {QStringLiteral("Trimestre"), cabecalho.trimestre}},
        {QStringLiteral("Descrição"), QStringLiteral("Observações")},
        colunas};
    PagePainter paginas(topo.altura(),
                        [topo](QPainter& p, const QRectF& area, int numero) { topo.pinta(p, area, numero); });
    paginas.add(std::make_unique<FaixaEmColunas>(linhaDoVeredito(), QStringList{grade.veredito()}, true));
    // Every row after the header row, a blank one included: an empty grid prints one empty band.
    for (const FindingsGrid::Row& row : grade.rows())
        paginas.add(
            std::make_unique<FaixaEmColunas>(colunas, QStringList{row.titulo, row.mensagem.trimmed()}));
    return paginas;
}

PagePainter RelatorioDeValidacao::monta(const Findings& achados, const Cabecalho& cabecalho) {
    FindingsGrid grade;
    grade.reset();
    for (const Finding& achado : achados)
        grade.acrescenta(achado);
    return monta(grade, cabecalho);
}

} // namespace zep
