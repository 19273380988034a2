/*
 * Paints the program's pictures into pixmaps at any requested size, every length derived from that
 * size so they scale. The logo and the bare emblem share drawEmblem; the hourglass reuses one path
 * as fill, clip and outline.
 */
#include "common/Artwork.h"

#include "common/Appearance.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zep {

namespace {

// A cross in a circle: the health plan's care, in the program's green.
void drawEmblem(QPainter& p, QPoint centre, int r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Appearance::green());
    p.drawEllipse(centre, r, r);
    p.setBrush(Qt::white);
    // Vertical bar, centred: with r = 20, an 8 by 24 rectangle from (cx-4, cy-12).
    p.drawRect(centre.x() - r / 5, centre.y() - r * 3 / 5, r * 2 / 5, r * 6 / 5);
    // The same rectangle turned; the two overlap in a square at the centre.
    p.drawRect(centre.x() - r * 3 / 5, centre.y() - r / 5, r * 6 / 5, r * 2 / 5);
}

} // namespace

QPixmap Artwork::logotipo(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0, Appearance::darkGreen());
    band.setColorAt(1, Appearance::menuBlue());
    // The bottom sixth: with a height of 120, a 20-pixel strip from y = 100.
    p.fillRect(QRect(0, size.height() - size.height() / 6, size.width(), size.height() / 6), band);
    const int r = size.height() / 4;
    // Radius a quarter of the height, the centre raised a twelfth so the circle clears the band.
    const QPoint centre(r + size.height() / 8, size.height() / 2 - size.height() / 12);
    drawEmblem(p, centre, r);
    const int textLeft = centre.x() + r + size.height() / 10;
    const int room = size.width() - textLeft - size.height() / 10;
    QFont title = Appearance::programFont(size.height() / 4, true);
    // Shrinks a pixel at a time until the name fits the room right of the emblem, stopping at 8
    // pixels even if it still overflows.
    while (title.pixelSize() > 8 && QFontMetrics(title).horizontalAdvance(QStringLiteral("Zeporama")) > room)
        title.setPixelSize(title.pixelSize() - 1);
    p.setFont(title);
    p.setPen(Appearance::menuBlue());
    p.drawText(QRect(textLeft, 0, size.width() - textLeft, size.height() * 5 / 6),
               Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Zeporama"));
    return pixmap;
}

QPixmap Artwork::emblema(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel under half the side keeps the antialiased edge inside the pixmap.
    drawEmblem(p, QPoint(side / 2, side / 2), side / 2 - 1);
    return pixmap;
}

QPixmap Artwork::ampulheta(int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = side;
    const qreal left = s * 0.22;
    const qreal right = s * 0.78;
    const qreal top = s * 0.14;
    const qreal bottom = s * 0.86;
    const qreal middle = s * 0.5;
    const qreal neck = s * 0.04;
    // The glass: two bulbs meeting at a narrow neck.
    QPainterPath vidro;
    vidro.moveTo(left, top);
    vidro.lineTo(right, top);
    vidro.cubicTo(right, s * 0.36, middle + neck, s * 0.42, middle + neck, middle);
    vidro.cubicTo(middle + neck, s * 0.58, right, s * 0.64, right, bottom);
    vidro.lineTo(left, bottom);
    vidro.cubicTo(left, s * 0.64, middle - neck, s * 0.58, middle - neck, middle);
    vidro.cubicTo(middle - neck, s * 0.42, left, s * 0.36, left, top);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(vidro);
    // The sand: what is left above, the heap below and the thread between them.
    p.setBrush(Appearance::sand());
    p.save();
    // The clip gives the upper sand and the heap the bulbs' curved edges.
    p.setClipPath(vidro);
    p.drawRect(QRectF(0, s * 0.3, s, middle - s * 0.3));
    QPainterPath monte;
    monte.moveTo(left, bottom);
    monte.quadTo(middle, s * 0.6, right, bottom);
    p.drawPath(monte);
    p.restore();
    // The thread is drawn unclipped, from the neck down about a quarter of the side.
    p.drawRect(QRectF(middle - s * 0.01, middle, s * 0.02, s * 0.24));
    // The outline goes over the sand, at least one pixel wide on small sides.
    p.setPen(QPen(Appearance::menuBlue(), qMax<qreal>(1, s * 0.03)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(vidro);
    // The frame: a bar at the top and at the bottom.
    p.setPen(Qt::NoPen);
    p.setBrush(Appearance::menuBlue());
    const qreal barra = s * 0.07;
    p.drawRoundedRect(QRectF(s * 0.14, top - barra, s * 0.72, barra), barra / 3, barra / 3);
    p.drawRoundedRect(QRectF(s * 0.14, bottom, s * 0.72, barra), barra / 3, barra / 3);
    return pixmap;
}

} // namespace zep
