/*
 * Builds the paged printout of a quarter-window report. monta walks the document's sections,
 * adding one row per line to a PagePainter and opening a new section with its own header for each
 * section after the first. One column layout from colunasDoRelatorio serves both the rows and the
 * header captions, so each caption sits over its values. Each header is a CabecalhoDaSecao copied
 * into the page callback, which draws the common top, up to three columns of labelled fields and
 * the captions.
 */
#include "ImpressoDeTrimestres.h"

#include "CabecalhoDeRelatorio.h"
#include "FaixaEmColunas.h"
#include "relatorio/TextosDoImpresso.h"

#include <QFontMetricsF>
#include <QPainter>

namespace zep {

namespace {

// The layout, in report units (1/96 inch) across the 1047 of a landscape A4 page within its margins: the
// caption up to 337, then seven value columns of 100.
constexpr qreal FimDaDescricao = 337;
constexpr qreal InicioDosValores = 340;
constexpr qreal LarguraDoValor = 100;
constexpr int PixelsDaLinha = 11;

// The header's lines under the top band: up to three columns of labelled values, three lines each, then
// the column captions (two lines) and a heavy rule.
constexpr qreal InicioDosCampos = 108;
constexpr qreal PassoDosCampos = 20;
constexpr qreal AlturaDoCampo = 18;
// Here 108 + 60 + 6 = 174. The header is then 174 + 32 + 8 = 214 high.
constexpr qreal InicioDasLegendas = InicioDosCampos + 3 * PassoDosCampos + 6;
constexpr qreal AlturaDasLegendas = 32;
constexpr qreal AlturaDoCabecalho = InicioDasLegendas + AlturaDasLegendas + 8;
// Left offsets of the field columns; field columns beyond the third are not drawn.
constexpr qreal ColunasDosCampos[] = {0, 430, 880};
constexpr int PixelsDosCampos = 12;

std::shared_ptr<const FaixaEmColunas::Layout> colunasDoRelatorio() {
    auto layout = std::make_shared<FaixaEmColunas::Layout>();
    // The caption keeps its leading blanks (sub-items are indented by them) and wraps when too long.
    layout->colunas.append({3, FimDaDescricao - 6, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap});
    // Value column i starts at 340 + 100i + 2 and is 94 wide. For example, the seventh (i = 6)
    // runs from 942 to 1036.
    for (int i = 0; i < 7; ++i)
        layout->colunas.append({InicioDosValores + LarguraDoValor * i + 2, LarguraDoValor - 6,
                                Qt::AlignRight | Qt::AlignVCenter});
    // Rows here have no frame and a small minimum, so they read as lines of text.
    layout->alturaMinima = 17;
    layout->folga = 2;
    layout->pixels = PixelsDaLinha;
    layout->moldura = false;
    return layout;
}

// What one section's pages show above its lines.
struct CabecalhoDaSecao {
    QString titulo;
    QDateTime impressao;
    QImage logotipo;
    QList<QList<ImpressoDeTrimestres::Campo>> colunas;
    QStringList legendas;
    std::shared_ptr<const FaixaEmColunas::Layout> layout;

    void pinta(QPainter& p, const QRectF& area, int pagina) const {
        CabecalhoDeRelatorio::pintaTopo(p, area, pagina, titulo, impressao.date(), logotipo,
                                        impressao.time());
        const qreal topo = area.top();
        const QFont negrito = PagePainter::fonte(PixelsDosCampos, true);
        const QFont normal = PagePainter::fonte(PixelsDosCampos);
        for (qsizetype c = 0; c < colunas.size() && c < qsizetype(std::size(ColunasDosCampos)); ++c) {
            const qreal x = area.left() + ColunasDosCampos[c];
            // A field column runs to the next one's start. The last column given instead takes
            // area.width() minus its start.
            const qreal largura = (c + 1 < colunas.size() ? ColunasDosCampos[c + 1] : area.width()) - x;
            for (qsizetype i = 0; i < colunas.at(c).size(); ++i) {
                const ImpressoDeTrimestres::Campo& campo = colunas.at(c).at(i);
                const QRectF caixa(x, topo + InicioDosCampos + PassoDosCampos * qreal(i), largura,
                                   AlturaDoCampo);
                p.setFont(negrito);
                // The value starts 5 units after the label's measured width, so labels of any
                // length stay clear of their values. It is measured on the painter's device so the
                // metrics match what is drawn.
                const qreal rotulo = QFontMetricsF(negrito, p.device()).horizontalAdvance(campo.rotulo) + 5;
                p.drawText(caixa, Qt::AlignLeft | Qt::AlignVCenter, campo.rotulo);
                p.setFont(normal);
                p.drawText(caixa.adjusted(rotulo, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, campo.valor);
            }
        }
        p.setFont(PagePainter::fonte(PixelsDaLinha, true));
        for (qsizetype i = 0; i < layout->colunas.size() && i < legendas.size(); ++i) {
            const FaixaEmColunas::Coluna& coluna = layout->colunas.at(i);
            // The description caption is left-aligned and the value captions are centred, wrapping
            // within the 32-unit caption height.
            const int alinhamento = i == 0 ? Qt::AlignLeft : Qt::AlignHCenter;
            p.drawText(QRectF(coluna.inicio, topo + InicioDasLegendas, coluna.largura, AlturaDasLegendas),
                       alinhamento | Qt::AlignVCenter | Qt::TextWordWrap, legendas.at(i));
        }
        p.setPen(QPen(Qt::black, 3));
        p.drawLine(QPointF(area.left(), area.bottom() - 2), QPointF(area.right(), area.bottom() - 2));
    }
};

std::unique_ptr<FaixaEmColunas> faixa(TipoDeRelatorio tipo, const LinhaDoRelatorio& linha,
                                      const JanelaDeTrimestres& janela,
                                      std::shared_ptr<const FaixaEmColunas::Layout> layout) {
    if (TextosDoImpresso::emBranco(linha)) {
        // A blank line prints nothing and is left out at the top of a page.
        auto branca = std::make_unique<FaixaEmColunas>(std::move(layout), QStringList());
        branca->deixaForaDoTopo();
        return branca;
    }
    return std::make_unique<FaixaEmColunas>(std::move(layout), TextosDoImpresso::linha(tipo, janela, linha),
                                            TextosDoImpresso::negrito(tipo, linha));
}

} // namespace

PagePainter ImpressoDeTrimestres::monta(TipoDeRelatorio tipo, const DocumentoDeRelatorio& documento,
                                        const QString& titulo, const CamposDaSecao& campos,
                                        const QDateTime& impressao, const QImage& logotipo) {
    // Built once and shared by every row and header, so captions and values always use the same
    // boxes.
    const auto layout = colunasDoRelatorio();
    const JanelaDeTrimestres& janela = documento.janela();
    const QList<QList<LinhaDoRelatorio>> secoes = documento.secoes();
    // The header copies the title, time, logo, fields and captions into the callback, so it keeps
    // no reference to monta's arguments after this returns.
    auto cabecalho = [&](const SecaoDoRelatorio& secao) -> PagePainter::Header {
        CabecalhoDaSecao topo{
            titulo, impressao, logotipo, campos(secao), TextosDoImpresso::legendas(tipo, janela), layout};
        return [topo = std::move(topo)](QPainter& p, const QRectF& area, int pagina) {
            topo.pinta(p, area, pagina);
        };
    };
    // The first header comes from the first line of the first section. An empty document uses a
    // default section.
    PagePainter paginas(AlturaDoCabecalho,
                        cabecalho(secoes.isEmpty() ? SecaoDoRelatorio() : secoes.first().first().secao),
                        QPageLayout::Landscape);
    for (qsizetype s = 0; s < secoes.size(); ++s) {
        // Each later section starts its own pages under a header for that section.
        if (s > 0)
            paginas.novaSecao(AlturaDoCabecalho, cabecalho(secoes.at(s).first().secao));
        for (const LinhaDoRelatorio& linha : secoes.at(s))
            paginas.add(faixa(tipo, linha, janela, layout));
    }
    return paginas;
}

} // namespace zep
