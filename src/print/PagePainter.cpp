/*
 * Paints a report's sections and their bands onto any paged device, so the preview, a printer and
 * a PDF all share one routine. The constructor opens the first section, add fills the last section
 * opened, and novaSecao opens another. paint then walks the sections in order. pdf paints into a
 * buffer in memory, gravaPdf hands that buffer to AtomicFile, and imprime paints on the default
 * printer; each calls preparaPagina before paint. A device that cannot be painted on raises
 * zep::Error with Impressao::Indisponivel.
 */
#include "PagePainter.h"

#include "common/AtomicFile.h"
#include "common/Error.h"
#include "common/Impressao.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

namespace zep {

namespace {

// Applied on all four sides: A4 landscape leaves 277 by 190 mm to paint in, about 1047 by 718
// report units.
constexpr qreal MargemMm = 10.0;
constexpr int ResolucaoPdf = 300;
// Space between the final page's title and what is painted under it, in report units.
constexpr qreal TituloAoCorpo = 12.0;

} // namespace

PagePainter::PagePainter(qreal headerHeight, Header header, QPageLayout::Orientation orientacao)
    : orientacao_(orientacao) {
    // The first section is opened here, so secoes_ is never empty and add can always append to its
    // last section.
    novaSecao(headerHeight, std::move(header));
}

void PagePainter::novaSecao(qreal headerHeight, Header header) {
    secoes_.push_back({headerHeight, std::move(header), {}});
}

qsizetype PagePainter::bandCount() const {
    qsizetype n = 0;
    for (const Secao& secao : secoes_)
        n += qsizetype(secao.bands.size());
    return n;
}

QFont PagePainter::fonte(int pixels, bool negrito) {
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(negrito);
    return f;
}

void PagePainter::add(std::unique_ptr<Band> band) {
    secoes_.back().bands.push_back(std::move(band));
}

void PagePainter::preparaPagina(QPagedPaintDevice& device, QPageLayout::Orientation orientacao) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), orientacao,
                                     QMarginsF(MargemMm, MargemMm, MargemMm, MargemMm),
                                     QPageLayout::Millimeter));
}

int PagePainter::paint(QPagedPaintDevice& device, const PaginaFinal& final) const {
    QPainter painter;
    if (!painter.begin(&device))
        throw Error(Impressao::Indisponivel);
    // Report units are 1/96 inch whatever the device's resolution; the painter scales them.
    const qreal escala = device.logicalDpiX() / 96.0;
    // The paintable rectangle inside the margins, in device pixels; dividing by the scale gives
    // report units. At 300 dpi the scale is 3.125, so a landscape page of about 3272 pixels is
    // about 1047 units wide.
    const QRectF pagina = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const qreal largura = pagina.width() / escala;
    const qreal altura = pagina.height() / (device.logicalDpiY() / 96.0);
    painter.scale(escala, device.logicalDpiY() / 96.0);

    int paginas = 0;
    for (const Secao& secao : secoes_) {
        // The device starts on its first page, so only the sections after the first ask for a new
        // one.
        if (paginas > 0 && !device.newPage())
            throw Error(Impressao::Indisponivel);
        ++paginas;
        // Page numbers restart at 1 in each section, while paginas counts every page painted.
        int numero = 1;
        auto cabecalho = [&] {
            painter.save();
            secao.header(painter, QRectF(0, 0, largura, secao.headerHeight), numero);
            painter.restore();
        };
        cabecalho();
        qreal y = secao.headerHeight;
        for (const auto& band : secao.bands) {
            const bool noTopo = y <= secao.headerHeight;
            if (noTopo && band->omitidaNoTopo())
                continue;
            const qreal h = band->height(painter, largura);
            // A band starts a new page when it does not fit, unless it is the first one under a header (a
            // band taller than a page is cut rather than pushed on forever).
            if (y + h > altura && !noTopo) {
                // A band that would open the next page is dropped, just as it would be at the top
                // of a page.
                if (band->omitidaNoTopo())
                    continue;
                // Example: with a 100-unit header on a 718-unit page, y at 700 and a 30-unit band,
                // 730 exceeds 718, so a new page starts and the band is painted at y = 100.
                if (!device.newPage())
                    throw Error(Impressao::Indisponivel);
                ++numero;
                ++paginas;
                cabecalho();
                y = secao.headerHeight;
            }
            // Each band and header paints between save and restore, so a pen, font or transform it
            // sets does not carry into the next one.
            painter.save();
            band->paint(painter, QRectF(0, y, largura, h));
            painter.restore();
            y += h;
        }
    }
    // The final page has no header and no number, but it is counted in the total returned.
    if (final.pinta) {
        if (!device.newPage())
            throw Error(Impressao::Indisponivel);
        ++paginas;
        qreal y = 0;
        for (qsizetype i = 0; i < final.titulo.size(); ++i) {
            // The first title line is bold at 14 units and the rest are regular at 12; each line
            // is 1.4 times its font's height.
            painter.setFont(fonte(i == 0 ? 14 : 12, i == 0));
            const QRectF linha(0, y, largura, painter.fontMetrics().height() * 1.4);
            painter.drawText(linha, Qt::AlignLeft | Qt::AlignVCenter, final.titulo.at(i));
            y = linha.bottom();
        }
        painter.save();
        final.pinta(painter, QRectF(0, y + TituloAoCorpo, largura, altura - y - TituloAoCorpo));
        painter.restore();
    }
    if (!painter.end())
        throw Error(Impressao::Indisponivel);
    return paginas;
}

QByteArray PagePainter::pdf(const QString& title, const PaginaFinal& final) const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(ResolucaoPdf);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Zeporama"));
        preparaPagina(writer, orientacao_);
        paint(writer, final);
    }
    return buffer.data();
}

void PagePainter::gravaPdf(const QString& path, const QString& title, const QStringList& protegidos,
                           const PaginaFinal& final) const {
    // The PDF is built whole in memory before anything is written at path.
    AtomicFile::writeAll(path, pdf(title, final), AtomicFile::Access::Shared, protegidos);
}

void PagePainter::imprime(const QString& title, const PaginaFinal& final) const {
    if (QPrinterInfo::defaultPrinter().isNull())
        throw Error(Impressao::Indisponivel);
    // The default printer is checked for null first, then the printer built from it for validity,
    // and both fail with the same error.
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    if (!printer.isValid())
        throw Error(Impressao::Indisponivel);
    printer.setDocName(title);
    preparaPagina(printer, orientacao_);
    paint(printer, final);
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw Error(Impressao::Indisponivel);
}

} // namespace zep
