/*
 * Tests the paginating painter and the reports built on it by rendering them to PDF and checking
 * the text of each page. Small fixed-height bands are added to a PagePainter, which lays them
 * under a per-section header, numbers pages within each section, can close with a final page, and
 * writes or prints the result. The helpers in the anonymous namespace build those bands and
 * headers. The validation report, its column band and its operator label are checked the same way,
 * and one report is compared page by page against a stored text. The writing tests cover missing
 * folders and the program's own files, which must be refused.
 */
#include "FaixaEmColunas.h"
#include "PagePainter.h"
#include "RelatorioDeValidacao.h"
#include "common/ArquivosDoPrograma.h"
#include "common/Error.h"
#include "support/TextoDoPdf.h"
#include "validation/FindingsGrid.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace zep;

namespace {

// A band of a fixed height that writes its number.
class Numbered : public PagePainter::Band {
public:
    // Height is fixed: the painter and the width are ignored, so page breaks depend only on the
    // counts and heights the tests choose.
    Numbered(int n, qreal h) : n_(n), h_(h) {}
    qreal height(QPainter&, qreal) const override { return h_; }
    void paint(QPainter& p, const QRectF& area) const override {
        p.drawRect(area);
        // The label is what the tests search for in the extracted text; a frame is drawn around
        // the band's area too.
        p.drawText(area, Qt::AlignCenter, QStringLiteral("faixa %1").arg(n_));
    }

private:
    int n_;
    qreal h_;
};

// A blank line of a report: left out where it would open a page.
class Blank : public Numbered {
public:
    using Numbered::Numbered;
    // Only this override differs from Numbered; it marks the band as one to drop where it would be
    // first under a header.
    bool omitidaNoTopo() const override { return true; }
};

// Builds a header that prints its section letter beside the page number the painter passes, so a
// test can tell sections apart and see numbering restart.
PagePainter::Header numberedHeader(const QString& section) {
    return [section](QPainter& p, const QRectF& area, int page) {
        p.drawText(area, Qt::AlignCenter, QStringLiteral("Cabeçalho %1 Página : %2").arg(section).arg(page));
    };
}

// A single-section report with a 175-high header and bands numbered from 1. With 100-high bands, 8
// fit per page: 1047 - 175 leaves 872, and 9 × 100 would be 900.
PagePainter numbered(int bands, qreal height) {
    PagePainter pages(175, [](QPainter& p, const QRectF& area, int page) {
        p.drawText(area, Qt::AlignCenter, QStringLiteral("Cabeçalho Página : %1").arg(page));
    });
    for (int i = 1; i <= bands; ++i)
        pages.add(std::make_unique<Numbered>(i, height));
    return pages;
}

} // namespace

class TstPaginador : public QObject {
    Q_OBJECT

private slots:
    // An A4 page less 10 mm margins is 1047 report units high; under a 175 header, eight bands of 100 fit.
    void bandsFlowOntoPagesWithTheHeaderOnEach_data() {
        QTest::addColumn<int>("bands");
        QTest::addColumn<int>("pages");
        // No bands still gives one page, so the header alone is printed.
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("a full page") << 8 << 1;
        // Nine bands: eight fill the 872 units left under the header and the ninth opens page 2.
        QTest::newRow("one past a page") << 9 << 2;
        // Seventeen bands go 8 + 8 + 1 across three pages.
        QTest::newRow("three pages") << 17 << 3;
    }
    void bandsFlowOntoPagesWithTheHeaderOnEach() {
        QFETCH(int, bands);
        QFETCH(int, pages);
        const PagePainter painter = numbered(bands, 100);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        PagePainter::preparaPagina(writer);
        // paint returns the number of pages it produced.
        QCOMPARE(painter.paint(writer), pages);

        // pdf() renders the same bands again into a new document; its page count must agree with
        // what paint returned.
        const QStringList texts = test::paginasDoPdf(painter.pdf(QStringLiteral("t")));
        NEED_PDFTOTEXT(texts);
        QCOMPARE(texts.size(), pages);
        int previousPage = 0;
        for (int page = 0; page < pages; ++page)
            QVERIFY2(texts.at(page).contains(QStringLiteral("Página : %1").arg(page + 1)),
                     qPrintable(texts.at(page)));
        // Every band once, in order, across the breaks.
        for (int i = 1; i <= bands; ++i) {
            // The \b keeps "faixa 1" from matching inside "faixa 10" through "faixa 17".
            const QRegularExpression band(QStringLiteral("faixa %1\\b").arg(i));
            QList<int> on;
            for (int page = 0; page < pages; ++page)
                on += int(texts.at(page).count(band)) > 0 ? QList<int>{page} : QList<int>{};
            QCOMPARE(on.size(), 1);
            // A band's page may not come before the previous band's page, so bands keep their
            // order across breaks.
            QVERIFY(on.first() >= previousPage);
            previousPage = on.first();
        }
    }

    // Each section starts a page under its own header, numbered from 1.
    void sectionsStartAPageAndNumberTheirOwn() {
        // Section A has nine bands, so it needs two pages (8 + 1).
        PagePainter painter(175, numberedHeader(QStringLiteral("A")));
        for (int i = 1; i <= 9; ++i)
            painter.add(std::make_unique<Numbered>(i, 100));
        painter.novaSecao(175, numberedHeader(QStringLiteral("B")));
        painter.add(std::make_unique<Numbered>(10, 100));
        // Section C gets no bands yet still yields its own page, making four in all: A1, A2, B1,
        // C1.
        painter.novaSecao(175, numberedHeader(QStringLiteral("C")));
        // bandCount counts bands across all sections, not headers or pages.
        QCOMPARE(painter.bandCount(), 10);
        const QStringList texts = test::paginasDoPdf(painter.pdf(QStringLiteral("t")));
        NEED_PDFTOTEXT(texts);
        QCOMPARE(texts.size(), 4);
        // Page numbers restart at 1 under each section's header.
        const QStringList headers = {"A Página : 1", "A Página : 2", "B Página : 1", "C Página : 1"};
        for (int page = 0; page < 4; ++page)
            QVERIFY2(texts.at(page).contains(QStringLiteral("Cabeçalho ") + headers.at(page)),
                     qPrintable(texts.at(page)));
        // Band 9 overflows onto section A's second page, and band 10 sits on section B's page.
        QVERIFY(texts.at(1).contains(QStringLiteral("faixa 9")));
        QVERIFY(texts.at(2).contains(QStringLiteral("faixa 10")));
    }

    // A blank line never opens a page: not under a section's header, not where it would break onto the next
    // page; elsewhere it keeps its place.
    void aBlankLineIsLeftOutAtTheTopOfAPage() {
        PagePainter painter(175, numberedHeader(QStringLiteral("A")));
        // A blank first band sits right under the header, so it is dropped.
        painter.add(std::make_unique<Blank>(0, 100));
        for (int i = 1; i <= 8; ++i)
            painter.add(std::make_unique<Numbered>(i, 100));
        // After bands 1 to 8 fill page 1 (800 of 872 units), this blank would be the first band of
        // page 2, so it is dropped too.
        painter.add(std::make_unique<Blank>(9, 100));
        painter.add(std::make_unique<Numbered>(10, 100));
        // This blank falls between bands 10 and 12 on page 2, so it stays in its place.
        painter.add(std::make_unique<Blank>(11, 100));
        painter.add(std::make_unique<Numbered>(12, 100));
        const QStringList texts = test::paginasDoPdf(painter.pdf(QStringLiteral("t")));
        NEED_PDFTOTEXT(texts);
        // Two pages: without the blanks, bands 1 to 8 fill page 1 and bands 10, 11 and 12 go on
        // page 2.
        QCOMPARE(texts.size(), 2);
        const QString all = texts.join(QLatin1Char('\n'));
        QVERIFY(!all.contains(QStringLiteral("faixa 0")));
        QVERIFY(!all.contains(QStringLiteral("faixa 9")));
        QVERIFY(texts.at(1).contains(QStringLiteral("faixa 10")));
        QVERIFY(texts.at(1).contains(QStringLiteral("faixa 11")));
        QVERIFY(texts.at(1).indexOf(QStringLiteral("faixa 11")) <
                texts.at(1).indexOf(QStringLiteral("faixa 12")));
    }

    // A band taller than a page is cut, never pushed on to page after page.
    void aBandTallerThanAPageEndsTheRun() {
        // Two bands, each about five times the height of a page.
        const PagePainter painter = numbered(2, 5000);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        PagePainter::preparaPagina(writer);
        // Each oversized band takes one page and is cut there, so two bands give two pages rather
        // than many.
        QCOMPARE(painter.paint(writer), 2);
    }

    // A final page comes after every section, without their header: its title at the top and below it,
    // inside the page, what its callback paints; the file written gets it too.
    void aFinalPageFollowsTheLastSection() {
        // The nine bands of the first section fill two pages, section B's one band a third, and
        // the final page makes four.
        PagePainter painter = numbered(9, 100);
        painter.novaSecao(175, numberedHeader(QStringLiteral("B")));
        painter.add(std::make_unique<Numbered>(10, 100));
        QRectF corpo;
        const PagePainter::PaginaFinal final{
            {QStringLiteral("Relatório de Teste"), QStringLiteral("2º trimestre de 2005")},
            [&corpo](QPainter& p, const QRectF& area) {
                // Captures the area the painter hands the callback, to check where the final
                // page's body is placed.
                corpo = area;
                p.drawText(area, Qt::AlignCenter, QStringLiteral("corpo da página final"));
            }};
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        PagePainter::preparaPagina(writer);
        // The final page is printed only when it is passed, and paint counts it among the pages it
        // returns.
        QCOMPARE(painter.paint(writer, final), 4);
        // A4 less the margins is 718.6 by 1047.9 report units; the title takes the top.
        QVERIFY2(corpo.top() > 20 && corpo.bottom() < 1048 && corpo.left() == 0 && corpo.width() > 710,
                 qPrintable(QStringLiteral("%1 %2 %3 %4")
                                .arg(corpo.left())
                                .arg(corpo.top())
                                .arg(corpo.width())
                                .arg(corpo.height())));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        // An empty protected list lets the file be written at this path; the final page is passed
        // here as well.
        painter.gravaPdf(path, QStringLiteral("t"), {}, final);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList texts = test::paginasDoPdf(file.readAll());
        NEED_PDFTOTEXT(texts);
        QCOMPARE(texts.size(), 4);
        QVERIFY2(texts.at(2).contains(QStringLiteral("B Página : 1")), qPrintable(texts.at(2)));
        const QString ultima = texts.at(3);
        QVERIFY2(ultima.contains(QStringLiteral("Relatório de Teste")) &&
                     ultima.contains(QStringLiteral("2º trimestre de 2005")) &&
                     ultima.contains(QStringLiteral("corpo da página final")) &&
                     !ultima.contains(QStringLiteral("Cabeçalho")),
                 qPrintable(ultima));
        // pdf() is given no final page, so it yields only the three section pages.
        QCOMPARE(test::paginasDoPdf(painter.pdf(QStringLiteral("t"))).size(), 3);
    }

    // A report written into an existing folder is a full PDF. One aimed at a folder that does not
    // exist throws Error and leaves no file behind.
    void aPdfIsWrittenWholeOrNotAtAll() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        numbered(3, 100).gravaPdf(path, QStringLiteral("t"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("%PDF"));

        const QString missing = dir.filePath(QStringLiteral("no/such/folder/r.pdf"));
        // The destination's folders are not created: the call fails instead.
        QVERIFY_THROWS_EXCEPTION(Error, numbered(3, 100).gravaPdf(missing, QStringLiteral("t")));
        QVERIFY(!QFile::exists(missing));
    }

    // The program's own files are never a report's destination, whether they exist yet or not; one that
    // exists stays as it was.
    void aPdfOntoTheProgramsOwnFilesIsRefused_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<bool>("existe");
        // Files marked as existing are filled with known bytes to show they are left untouched;
        // the others must still not come into being.
        QTest::newRow("the database") << QStringLiteral("base/ZEP.MDB") << true;
        QTest::newRow("its journal") << QStringLiteral("base/ZEP.MDB-journal") << false;
        QTest::newRow("the sending log") << QStringLiteral("base/ZEP_ENVIOS.TXT") << false;
        QTest::newRow("the settings file") << QStringLiteral("programa/ZEP.INI") << true;
    }
    void aPdfOntoTheProgramsOwnFilesIsRefused() {
        QFETCH(QString, arquivo);
        QFETCH(bool, existe);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("base")) &&
                QDir(dir.path()).mkpath(QStringLiteral("programa")));
        const QString path = dir.filePath(arquivo);
        if (existe) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("dados") == 5);
        }
        // The protected list is derived from the database path and the program folder. The journal
        // and the sending log are refused even though they are not on disk.
        const QStringList protegidos = ArquivosDoPrograma::protegidos(
            dir.filePath(QStringLiteral("base/ZEP.MDB")), dir.filePath(QStringLiteral("programa")));
        try {
            numbered(3, 100).gravaPdf(path, QStringLiteral("t"), protegidos);
            // Reaching this line means the write went through, which the test treats as failure.
            QFAIL("wrote over one of the program's files");
        } catch (const Error& e) {
            // The refusal is recognised by a phrase of its message, not by the exception type
            // alone.
            QVERIFY2(e.text().contains(QStringLiteral("usado pelo próprio programa")), qPrintable(e.text()));
        }
        QFile file(path);
        QCOMPARE(file.exists(), existe);
        if (existe) {
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("dados"));
        }
        // The base folder must hold nothing beyond a pre-existing database, so no temporary or
        // partial file is left there. For the settings file, which lives in programa, base stays
        // empty.
        QCOMPARE(QDir(dir.filePath(QStringLiteral("base"))).entryList(QDir::Files | QDir::Hidden).size(),
                 existe && arquivo.startsWith(QStringLiteral("base")) ? 1 : 0);
    }

    // Runs only on a machine with no default printer, where printing must fail with this exact
    // message.
    void noPrinterGivesTheSystemsText() {
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this machine has a printer");
        try {
            numbered(1, 100).imprime(QStringLiteral("t"));
            QFAIL("printed without a printer");
        } catch (const Error& e) {
            QCOMPARE(e.text(), QStringLiteral("Indisponível para impressão"));
        }
    }

    // The validation printout: the header texts on every page, the verdict, one band per grid row in grid
    // order with titles on the left, the header row of the grid not printed.
    void theValidationReportPrintsEveryRowInOrder() {
        // A grid of one Cadastro title, one error, an Annex IV title, sixty warnings and an end
        // note, enough rows to run past one page.
        FindingsGrid grade;
        grade.reset();
        grade.acrescenta({Severity::Title, FindingSection::Cadastro, QStringLiteral("[ CADASTRO ]"), {}});
        grade.acrescenta(
            {Severity::Error, FindingSection::Cadastro, QStringLiteral("Erro: falta o CNPJ."), {}});
        grade.acrescenta(
            {Severity::Title, FindingSection::Assistencia, QStringLiteral("  [ Anexo IV ]"), {}});
        for (int i = 1; i <= 60; ++i)
            grade.acrescenta({Severity::Warning,
                              FindingSection::Assistencia,
                              QStringLiteral("Aviso: mensagem número %1 do trimestre").arg(i),
                              {}});
        grade.acrescenta(
            {Severity::Note, FindingSection::Assistencia, QStringLiteral(">>> FIM DA VALIDAÇÃO <<<"), {}});
        // The registration 123456 must show as 12345-6 on every page.
        RelatorioDeValidacao::Cabecalho cabecalho{QStringLiteral("123456"),
                                                  QStringLiteral("Alfa Saúde"),
                                                  QStringLiteral("4º trimestre de 2006"),
                                                  QDate(2026, 12, 13),
                                                  {}};
        const PagePainter relatorio = RelatorioDeValidacao::monta(grade, cabecalho);
        // The report holds one band more than the grid has rows; the verdict line, checked below,
        // appears before the first title.
        QCOMPARE(relatorio.bandCount(), grade.rows().size() + 1);

        const QStringList pages = test::paginasDoPdf(relatorio.pdf(RelatorioDeValidacao::titulo()));
        NEED_PDFTOTEXT(pages);
        QVERIFY(pages.size() >= 2);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QString& page = pages.at(i);
            // These header texts must repeat on every page, not only on the first.
            for (const char* text :
                 {"Tesmovia", "Orvalia - ORV", "Zeporama", "Relatório de Validação de Dados Assistenciais",
                  "Emissão : 13/12/2026", "Operadora:", "12345-6", "Alfa Saúde", "Trimestre",
                  "4º trimestre de 2006", "Descrição", "Observações"})
                QVERIFY2(page.contains(QString::fromUtf8(text)), qPrintable(page));
            // Pages are numbered 1, 2, … through the whole printout.
            QVERIFY(page.contains(QStringLiteral("Página : %1").arg(i + 1)));
        }
        const QString all = pages.join(QLatin1Char('\n'));
        // The verdict counts the grid's one error and sixty warnings.
        QVERIFY(all.contains(QStringLiteral("1 erro(s), 60 aviso(s)")));
        QVERIFY(all.indexOf(QStringLiteral("1 erro(s)")) < all.indexOf(QStringLiteral("[ CADASTRO ]")));
        // Titles on the left, their messages on the right of the same band.
        qsizetype at = all.indexOf(QStringLiteral("Erro: falta o CNPJ."));
        QVERIFY(at > all.indexOf(QStringLiteral("[ CADASTRO ]")));
        // Each warning must come after the one before it in the joined text, so rows print in grid
        // order across page breaks.
        for (int i = 1; i <= 60; ++i) {
            const qsizetype next = all.indexOf(QStringLiteral("mensagem número %1 do").arg(i));
            QVERIFY2(next > at, qPrintable(QString::number(i)));
            at = next;
        }
        QVERIFY(all.indexOf(QStringLiteral(">>> FIM DA VALIDAÇÃO <<<")) > at);
    }

    // The printout's text, page by page and column by column, stays what it was: a findings list of several
    // pages, with titles, long messages that wrap and the end marker.
    void theValidationReportKeepsItsText() {
        // Three tables, each with a title, fifteen items and an end note. Items 4, 8 and 12 are
        // errors, and items 5, 10 and 15 carry 140 extra characters that must wrap.
        Findings achados;
        for (int secao = 1; secao <= 3; ++secao) {
            achados.append({Severity::Title,
                            FindingSection::Assistencia,
                            QStringLiteral("  [ Quadro %1 ]").arg(secao),
                            {}});
            for (int i = 1; i <= 15; ++i)
                achados.append({i % 4 == 0 ? Severity::Error : Severity::Warning,
                                FindingSection::Assistencia,
                                (i % 4 == 0 ? QStringLiteral("Erro: ") : QStringLiteral("Aviso: ")) +
                                    QStringLiteral("item %1 do quadro %2 ").arg(i).arg(secao) +
                                    QString(i % 5 == 0 ? 140 : 10, QLatin1Char('x')),
                                {}});
            achados.append({Severity::Note,
                            FindingSection::Assistencia,
                            QStringLiteral("      >>> SEM ERROS! <<<"),
                            {}});
        }
        const RelatorioDeValidacao::Cabecalho cabecalho{QStringLiteral("123455"),
                                                        QStringLiteral("Alfa Saúde"),
                                                        QStringLiteral("2º Trimestre de 2007"),
                                                        QDate(2026, 12, 13),
                                                        {}};
        const QStringList pages = test::paginasDoPdf(
            RelatorioDeValidacao::monta(achados, cabecalho).pdf(RelatorioDeValidacao::titulo()));
        NEED_PDFTOTEXT(pages);
        // The stored text separates its pages with form feeds, and each page's extracted text must
        // match it exactly.
        QFile golden(QStringLiteral(ZEP_TEST_DATA "/print/relatorio_de_validacao.txt"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        const QStringList expected = QString::fromUtf8(golden.readAll()).split(QLatin1Char('\f'));
        QCOMPARE(pages.size(), expected.size());
        for (qsizetype i = 0; i < pages.size(); ++i)
            QCOMPARE(pages.at(i), expected.at(i));
    }

    // A row is as high as its tallest text in any column, never lower than its layout's minimum; the texts
    // go into the columns in order.
    void aRowIsAsHighAsItsTallestColumn() {
        // Three columns whose starts and widths leave the dividers at 155 and 265 between them.
        // The first and third wrap words within 150 units; the middle one is right-aligned and
        // does not wrap.
        auto layout = std::make_shared<FaixaEmColunas::Layout>();
        layout->colunas = {{3, 150, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap},
                           {160, 100, Qt::AlignRight | Qt::AlignTop},
                           {270, 150, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap}};
        layout->divisorias = {155, 265};
        const QString longo = QStringLiteral("palavra ").repeated(40);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        PagePainter::preparaPagina(writer);
        QPainter painter(&writer);
        // Short texts fit on one line, so the row stays at the layout's minimum height.
        const qreal curta =
            FaixaEmColunas(layout, {QStringLiteral("a"), QStringLiteral("1")}).height(painter, 700);
        QCOMPARE(curta, layout->alturaMinima);
        // Forty repeats of "palavra " (320 characters) wrap in the 150-wide first column to more
        // than four minimum rows.
        const qreal primeira = FaixaEmColunas(layout, {longo, QStringLiteral("1")}).height(painter, 700);
        // The same text in the third column, also 150 wide and wrapping, gives the same height:
        // the row takes the tallest column, whichever it is.
        const qreal terceira = FaixaEmColunas(layout, {QString(), QString(), longo}).height(painter, 700);
        QVERIFY(primeira > 4 * layout->alturaMinima);
        QCOMPARE(terceira, primeira);
        // A single text fills only the first column; doubling it makes the row taller still.
        QVERIFY(FaixaEmColunas(layout, {longo + longo}).height(painter, 700) > primeira);
    }

    void theOperatorIsShownAsItsRegistrationAndName() {
        // The six-digit registration gets a hyphen before its last digit, then two spaces before
        // the name.
        QCOMPARE(RelatorioDeValidacao::operadora(QStringLiteral("123456"), QStringLiteral("Alfa")),
                 QStringLiteral("12345-6  Alfa"));
    }
};

QTEST_MAIN(TstPaginador)
#include "tst_paginador.moc"
