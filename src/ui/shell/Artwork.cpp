/*
 * Paints the program logo into a pixmap of the requested size: a white ground, a gradient band
 * along the bottom sixth, a green circle with a white cross on the left, and the program name to
 * its right. Every measure is derived from the height, and the name shrinks until it fits the
 * width.
 */
#include "shell/Artwork.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace zep {

QPixmap Artwork::logotipo(QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient band(0, 0, size.width(), 0);
    band.setColorAt(0, QColor(0, 100, 0));
    band.setColorAt(1, QColor(59, 79, 137));
    p.fillRect(QRect(0, size.height() - size.height() / 6, size.width(), size.height() / 6), band);
    // A cross in a circle: the health plan's care, drawn in the program's two colours.
    const int r = size.height() / 4;
    // For the 224x112 logo used by the reports: r = 28, and the centre is (28 + 14, 56 - 9) = (42,
    // 47), which keeps the circle above the band.
    const QPoint centre(r + size.height() / 8, size.height() / 2 - size.height() / 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 0));
    p.drawEllipse(centre, r, r);
    p.setBrush(Qt::white);
    p.drawRect(centre.x() - r / 5, centre.y() - r * 3 / 5, r * 2 / 5, r * 6 / 5);
    p.drawRect(centre.x() - r * 3 / 5, centre.y() - r / 5, r * 6 / 5, r * 2 / 5);
    QFont title(QStringLiteral("Tahoma"));
    title.setBold(true);
    // With 224x112, textLeft = 42 + 28 + 11 = 81 and room = 224 - 81 - 11 = 132 pixels for the
    // name.
    const int textLeft = centre.x() + r + size.height() / 10;
    const int room = size.width() - textLeft - size.height() / 10;
    title.setPixelSize(size.height() / 4);
    // Shrinks one pixel at a time from a quarter of the height (28 here), and stops at 8 pixels
    // even if the name still does not fit.
    while (title.pixelSize() > 8 && QFontMetrics(title).horizontalAdvance(QStringLiteral("Zeporama")) > room)
        title.setPixelSize(title.pixelSize() - 1);
    p.setFont(title);
    p.setPen(QColor(59, 79, 137));
    p.drawText(QRect(textLeft, 0, size.width() - textLeft, size.height() * 5 / 6),
               Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Zeporama"));
    return pixmap;
}

} // namespace zep
