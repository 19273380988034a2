#include "common/Artwork.h"

#include "common/Appearance.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

namespace zep {

namespace {

// A cross in a circle: the health plan's care, in the program's green.
void drawEmblem(QPainter& p, QPoint centre, int r) {
    p.setPen(Qt::NoPen);
    p.setBrush(Appearance::green());
    p.drawEllipse(centre, r, r);
    p.setBrush(Qt::white);
    p.drawRect(centre.x() - r / 5, centre.y() - r * 3 / 5, r * 2 / 5, r * 6 / 5);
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
    p.fillRect(QRect(0, size.height() - size.height() / 6, size.width(), size.height() / 6), band);
    const int r = size.height() / 4;
    const QPoint centre(r + size.height() / 8, size.height() / 2 - size.height() / 12);
    drawEmblem(p, centre, r);
    const int textLeft = centre.x() + r + size.height() / 10;
    const int room = size.width() - textLeft - size.height() / 10;
    QFont title = Appearance::programFont(size.height() / 4, true);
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
    drawEmblem(p, QPoint(side / 2, side / 2), side / 2 - 1);
    return pixmap;
}

} // namespace zep
