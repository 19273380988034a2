#pragma once

#include "PagePainter.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace zep {

// A detail row of a printout: one text per column, each in its own box, the row as high as its tallest text
// (never lower than the layout's minimum), framed on all sides with vertical rules where the layout puts
// them. A report describes its columns once (Layout) and adds one row per line of its result; the header's
// column captions use the same boxes (CabecalhoDeRelatorio).
class FaixaEmColunas : public PagePainter::Band {
public:
    struct Coluna {
        // The text's box across the page, in report units from the left of the printable area.
        qreal inicio = 0;
        qreal largura = 0;
        // Qt alignment and text flags: Qt::TextWordWrap lets the row grow with the text.
        int flags = Qt::AlignLeft | Qt::AlignTop;
    };
    struct Layout {
        QList<Coluna> colunas;
        // Where the vertical rules between the columns stand.
        QList<qreal> divisorias;
        qreal alturaMinima = 26;
        // The space between the frame and the texts, above and below.
        qreal folga = 3;
        // The font's size in report units.
        int pixels = 13;
        // A row without a frame is a line of text (a verdict, a total).
        bool moldura = true;
    };

    // The texts go into the layout's columns in order; missing ones are blank.
    FaixaEmColunas(std::shared_ptr<const Layout> layout, QStringList textos, bool negrito = false);

    qreal height(QPainter& painter, qreal width) const override;
    void paint(QPainter& painter, const QRectF& area) const override;
    bool omitidaNoTopo() const override { return foraDoTopo_; }

    // The row is left out where it would open a page.
    void deixaForaDoTopo() { foraDoTopo_ = true; }

private:
    std::shared_ptr<const Layout> layout_;
    QStringList textos_;
    bool negrito_;
    bool foraDoTopo_ = false;
};

} // namespace zep
