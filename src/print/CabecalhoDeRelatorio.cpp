/*
 * Paints the header band of a printout in two layers. pintaTopo draws the part every report
 * shares: a logo box, three fixed lines, the program's and report's names, the issue date, the
 * page and an optional time on the right, then a rule. pinta calls it first and then adds the
 * report's labelled lines and the column captions. altura gives the height the page painter must
 * reserve and has to stay in step with pinta, since both place line i at InicioDosCampos + i *
 * PassoDosCampos.
 */
#include "CabecalhoDeRelatorio.h"

#include "common/TextosComuns.h"

#include <QPainter>

namespace zep {

namespace {

// The band's layout, in report units.
constexpr qreal LarguraDaDireita = 170;
// Each of the small lines beside the logo and in the right-hand column is this high.
constexpr qreal AlturaDaLinha = 16;
// The rule's distance below the band's top; pintaTopo returns the top plus this.
constexpr qreal Regua = 102;
// The first labelled line starts 6 units below the rule.
constexpr qreal InicioDosCampos = 108;
constexpr qreal PassoDosCampos = 20;
constexpr qreal AlturaDoCampo = 18;
constexpr qreal LarguraDoRotulo = 90;
constexpr qreal InicioDoValor = 92;
// From the last line to the captions, and from the captions to the band's end.
constexpr qreal AntesDasLegendas = 4;
constexpr qreal DepoisDasLegendas = 23;

} // namespace

// Text starts 12 units right of the 112-wide logo box. The right-hand column keeps
// LarguraDaDireita for the date, page and time. For example, an area 1047 wide at left 0 gives x =
// 124 and w = 1047 - 124 - 170 = 753.
qreal CabecalhoDeRelatorio::pintaTopo(QPainter& p, const QRectF& area, int pagina, const QString& nome,
                                      const QDate& emissao, const QImage& logotipo, const QTime& hora) {
    const qreal topo = area.top();
    p.setPen(Qt::black);
    const QRectF logo(area.left(), topo, 112, 56);
    if (!logotipo.isNull())
        p.drawImage(logo, logotipo);
    const qreal x = logo.right() + 12;
    const qreal w = area.width() - x - LarguraDaDireita;
    p.setFont(PagePainter::fonte(13, true));
    p.drawText(QRectF(x, topo, w, AlturaDaLinha), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tesmovia"));
    p.drawText(QRectF(x, topo + 16, w, AlturaDaLinha), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Orvalia - ORV"));
    p.drawText(QRectF(x, topo + 32, w, AlturaDaLinha), Qt::AlignLeft | Qt::AlignVCenter,
               TextosComuns::Diretoria);
    p.setFont(PagePainter::fonte(15, true));
    p.drawText(QRectF(x, topo + 56, w, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zeporama"));
    // The report's name may run under the right-hand column, because that column's lines end at
    // topo + 48 and this line sits at topo + 76.
    p.drawText(QRectF(x, topo + 76, w + LarguraDaDireita, 20), Qt::AlignLeft | Qt::AlignVCenter, nome);
    p.setFont(PagePainter::fonte(13));
    const QRectF direita(area.right() - LarguraDaDireita, topo, LarguraDaDireita, AlturaDaLinha);
    p.drawText(direita, Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Emissão : ") + emissao.toString(QStringLiteral("dd/MM/yyyy")));
    p.drawText(direita.translated(0, AlturaDaLinha), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Página : ") + QString::number(pagina));
    // The default QTime() is invalid, so this line appears only when a caller passes a time; pinta
    // never does.
    if (hora.isValid())
        p.drawText(direita.translated(0, 2 * AlturaDaLinha), Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("Hora : ") + hora.toString(QStringLiteral("HH:mm:ss")));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(area.left(), topo + Regua), QPointF(area.right(), topo + Regua));
    return topo + Regua;
}

// For example, with three lines: 108 + 20 * 3 + 4 + 23 = 195.
qreal CabecalhoDeRelatorio::altura() const {
    return InicioDosCampos + PassoDosCampos * qreal(campos.size()) + AntesDasLegendas + DepoisDasLegendas;
}

void CabecalhoDeRelatorio::pinta(QPainter& p, const QRectF& area, int pagina) const {
    // The lines below are placed from the band's own top with fixed offsets that assume the rule
    // at Regua, so the returned value is not needed here.
    pintaTopo(p, area, pagina, nome, emissao, logotipo);
    const qreal topo = area.top();
    auto linha = [&](qsizetype i) { return topo + InicioDosCampos + PassoDosCampos * qreal(i); };
    p.setFont(PagePainter::fonte(13, true));
    // All labels are drawn in bold first and all values in the regular font after, so the font
    // changes only twice per band.
    for (qsizetype i = 0; i < campos.size(); ++i)
        p.drawText(QRectF(area.left(), linha(i), LarguraDoRotulo, AlturaDoCampo),
                   Qt::AlignLeft | Qt::AlignVCenter, campos.at(i).rotulo);
    p.setFont(PagePainter::fonte(13));
    for (qsizetype i = 0; i < campos.size(); ++i)
        p.drawText(QRectF(area.left() + InicioDoValor, linha(i), area.width() - InicioDoValor, AlturaDoCampo),
                   Qt::AlignLeft | Qt::AlignVCenter, campos.at(i).valor);
    p.setFont(PagePainter::fonte(13, true));
    // The captions start just under the last line. With three lines that is 108 + 60 + 4 = 172
    // below the top.
    const qreal y = linha(campos.size()) + AntesDasLegendas;
    // Without a column layout no captions are drawn. Otherwise, only as many as there are both
    // columns and legends.
    if (colunas) {
        for (qsizetype i = 0; i < colunas->colunas.size() && i < legendas.size(); ++i) {
            const FaixaEmColunas::Coluna& coluna = colunas->colunas.at(i);
            p.drawText(QRectF(coluna.inicio, y, coluna.largura, AlturaDoCampo),
                       Qt::AlignLeft | Qt::AlignVCenter, legendas.at(i));
        }
    }
    // The 3-unit pen is centred 2 units above the bottom, so the heavy rule stays inside the band.
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(QPointF(area.left(), area.bottom() - 2), QPointF(area.right(), area.bottom() - 2));
}

} // namespace zep
