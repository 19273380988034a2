#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QByteArray;
class QFont;
class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace zep {

// Lays a report onto pages: a header band at the top of every page and the detail bands below it, one after
// another, a band that does not fit in what is left of a page starting the next one. Positions and heights
// are in report units (1/96 inch, the units the printed forms are drawn in), and so are font pixel sizes:
// one routine paints the same page on the preview, a printer and a PDF. The page is A4, portrait unless the
// report asks for landscape, with 10 mm margins. A report may be split into sections: each starts on a new
// page under a header of its own, and its pages are numbered from 1.
class PagePainter {
public:
    // One detail band: its height for the width it gets, and its painting into the rectangle it was given.
    class Band {
    public:
        virtual ~Band() = default;
        virtual qreal height(QPainter& painter, qreal width) const = 0;
        virtual void paint(QPainter& painter, const QRectF& area) const = 0;
        // A band left out where it would open a page (a blank line before a heading).
        virtual bool omitidaNoTopo() const { return false; }
    };
    // Paints the header of a page (numbered from 1) into its rectangle.
    using Header = std::function<void(QPainter& painter, const QRectF& area, int page)>;
    // A page after the report's own (a chart of its lines), in the report's orientation, without its header:
    // a small title at the top (its lines one under another, the first in bold) and below it whatever
    // `pinta` paints into the rectangle it gets. Without `pinta` there is no such page.
    struct PaginaFinal {
        QStringList titulo;
        std::function<void(QPainter& painter, const QRectF& area)> pinta;
    };

    PagePainter(qreal headerHeight, Header header,
                QPageLayout::Orientation orientacao = QPageLayout::Portrait);

    // Starts a new section: the bands added from now on begin on a new page under this header, and its
    // pages are numbered from 1.
    void novaSecao(qreal headerHeight, Header header);
    void add(std::unique_ptr<Band> band);
    qsizetype bandCount() const;
    QPageLayout::Orientation orientacao() const { return orientacao_; }

    // The printouts' font at a size in report units, which are the painter's units on every device.
    static QFont fonte(int pixels, bool negrito = false);
    // Sets the device to A4 in the orientation with the report's margins.
    static void preparaPagina(QPagedPaintDevice& device,
                              QPageLayout::Orientation orientacao = QPageLayout::Portrait);
    // Paints every page onto a device already prepared, the final page last when given; returns the number
    // of pages (of every section). Throws zep::Error when the device cannot be painted on.
    int paint(QPagedPaintDevice& device, const PaginaFinal& final = {}) const;

    // The whole report as a PDF document, in memory; always possible.
    QByteArray pdf(const QString& title, const PaginaFinal& final = {}) const;
    // Writes the PDF document to the file, atomically (the older file stays whole on a failure); a file of
    // protegidos (the program's own, ArquivosDoPrograma) is refused.
    void gravaPdf(const QString& path, const QString& title, const QStringList& protegidos = {},
                  const PaginaFinal& final = {}) const;
    // Prints on the default printer, without a dialog. Throws zep::Error with the system's text when there is
    // no printer or the print fails.
    void imprime(const QString& title, const PaginaFinal& final = {}) const;

private:
    struct Secao {
        qreal headerHeight;
        Header header;
        std::vector<std::unique_ptr<Band>> bands;
    };
    std::vector<Secao> secoes_;
    QPageLayout::Orientation orientacao_;
};

} // namespace zep
