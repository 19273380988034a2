/*
 * Measures and paints one detail row. height sets the row's font and takes the tallest text, as
 * laid out in its column's box, plus folga above and below, never less than alturaMinima. paint
 * draws the frame and dividers when the layout asks for them, then each text in its column, inset
 * by folga. Both walk only as many columns as there are both layout columns and texts.
 */
#include "FaixaEmColunas.h"

#include <QPainter>
#include <algorithm>

namespace zep {

namespace {

// Tall enough for any text a row is given; the measure is of the text, not of this box.
constexpr qreal AlturaDeMedida = 10000;

} // namespace

FaixaEmColunas::FaixaEmColunas(std::shared_ptr<const Layout> layout, QStringList textos, bool negrito)
    : layout_(std::move(layout)), textos_(std::move(textos)), negrito_(negrito) {}

// The width argument is unused; column widths come from the layout. For example, a text 30 high
// with folga 3 gives 36, above the default minimum of 26.
qreal FaixaEmColunas::height(QPainter& painter, qreal) const {
    // The measuring font must be set first and must match the one paint uses, or wrapped rows
    // would be cut or padded.
    painter.setFont(PagePainter::fonte(layout_->pixels, negrito_));
    qreal altura = layout_->alturaMinima;
    for (qsizetype i = 0; i < layout_->colunas.size() && i < textos_.size(); ++i) {
        const Coluna& coluna = layout_->colunas.at(i);
        const QRectF texto =
            painter.boundingRect(QRectF(0, 0, coluna.largura, AlturaDeMedida), coluna.flags, textos_.at(i));
        altura = std::max(altura, texto.height() + 2 * layout_->folga);
    }
    return altura;
}

void FaixaEmColunas::paint(QPainter& painter, const QRectF& area) const {
    painter.setFont(PagePainter::fonte(layout_->pixels, negrito_));
    painter.setPen(QPen(Qt::black, 1));
    if (layout_->moldura) {
        painter.drawRect(area);
        for (qreal x : layout_->divisorias)
            painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    for (qsizetype i = 0; i < layout_->colunas.size() && i < textos_.size(); ++i) {
        const Coluna& coluna = layout_->colunas.at(i);
        painter.drawText(QRectF(coluna.inicio, area.top() + layout_->folga, coluna.largura,
                                area.height() - 2 * layout_->folga),
                         coluna.flags, textos_.at(i));
    }
}

} // namespace zep
