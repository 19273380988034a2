/*
 * Checks the printed annex reports. Each test builds a sample result for an annex type and
 * quarter, lays it out with RelatorioDeAnexoImpresso::monta at a fixed print time, renders it to
 * PDF and reads back each page's text. The tests cover the header, the cells of single rows, the
 * rows and columns left out, and writing the PDF to a path while refusing a protected one.
 */
#include "RelatorioDeAnexoImpresso.h"
#include "common/Error.h"
#include "support/RelatorioDeExemplo.h"
#include "support/TextoDoPdf.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zep;

namespace {

// A fixed print time, so the issue date and time in the header are known to the tests.
const QDateTime Impressao(QDate(2026, 12, 13), QTime(14, 30, 5));

// Returns the text of each page of the printout for the sample report of the given annex and
// quarter, titled as that annex's printout.
QStringList paginas(TipoDeRelatorio tipo, QDate trimestre) {
    return test::paginasDoPdf(
        RelatorioDeAnexoImpresso::monta(test::relatorioDeAnexoDeExemplo(tipo, trimestre), Impressao)
            .pdf(RelatorioDeAnexo::tituloDoImpresso(tipo)));
}

} // namespace

class TstRelatorioDeAnexoImpresso : public QObject {
    Q_OBJECT

private slots:
    // The Annex IV printout of a 2007 quarter: its header, and neither captions nor figures of the 2006
    // columns of its window.
    void cabecalhoDoAnexoIV() {
        const QStringList p = paginas(TipoDeRelatorio::AnexoIV, QDate(2007, 4, 1));
        NEED_PDFTOTEXT(p);
        QCOMPARE(p.size(), 1);
        const QString& pagina = p.first();
        for (const char* texto :
             {"Tesmovia", "Orvalia - ORV", "Zeporama",
              "Relatório Gerencial de Acompanhamento da Assistência - Anexo IV", "Emissão : 13/12/2026",
              "Hora : 14:30:05", "Página : 1", "Registro ORV: 123456", "Operadora: Operadora Exemplo S.A.",
              "Período: 2º trimestre de 2007", "Descrição", "1º Trimestre de", "2º Trimestre de", "Total",
              "Taxa Incremento", "do trim.", "Acumulado"})
            QVERIFY2(pagina.contains(QString::fromUtf8(texto)), qPrintable(texto + ("\n" + pagina)));
        // The earlier year's captions and the general report's plan-type and expense fields must
        // not appear on an Annex IV page.
        for (const char* ausente :
             {"2006", "3º Trimestre", "4º Trimestre", "Tipo de Plano", "Desp. não Assist."})
            QVERIFY2(!pagina.contains(QString::fromUtf8(ausente)), ausente);
    }

    // Each line as the annex printouts print it: "-" for a quarter without figure on a regular line,
    // nothing on a bold one, the line's mask (increments always with decimals), headings without figures,
    // the "Eventos" heading not at all; the 2006 columns of a 2007 Annex IV print nothing, Annex II-A
    // prints them.
    void linhas_data() {
        QTest::addColumn<TipoDeRelatorio>("tipo");
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QStringList>("colunas");
        const auto IV = TipoDeRelatorio::AnexoIV;
        QTest::newRow("IV heading") << IV << "Expostos" << QStringList{};
        // Five cells follow the description; the hidden columns add nothing even where their
        // quarter has no figure.
        QTest::newRow("IV regular, hidden quarter missing")
            << IV << "Ressonância magnética" << QStringList{"120", "130", "117", "8,33", "30,00"};
        // On a regular line, a quarter without a figure prints "-".
        QTest::newRow("IV regular, missing quarter")
            << IV << "Consultas médicas" << QStringList{"-", "40", "70", "0,00", "300,00"};
        // A bold line prints nothing for the missing quarter, so it has one cell fewer than a
        // regular line.
        QTest::newRow("IV bold, missing quarter")
            << IV << "Total de eventos" << QStringList{"40", "50", "0,00", "300,00"};
        QTest::newRow("IV decimals") << IV << "Taxa de mamografia"
                                     << QStringList{"-", "12,50", "4,06", "0,00", "733,33"};
        // Annex II-A keeps the earlier year's quarters, giving seven cells where Annex IV gives
        // five.
        QTest::newRow("II-A all quarters") << TipoDeRelatorio::AnexoIIA << "Consultas médicas"
                                           << QStringList{"10", "20", "-", "40", "70", "0,00", "0,00"};
    }
    void linhas() {
        QFETCH(TipoDeRelatorio, tipo);
        QFETCH(QString, descricao);
        QFETCH(QStringList, colunas);
        const QStringList p = paginas(tipo, QDate(2007, 4, 1));
        NEED_PDFTOTEXT(p);
        // The row found for the description must be exactly the description followed by the
        // expected cells.
        QCOMPARE(test::linhaDaPagina(p.first(), descricao), QStringList{descricao} + colunas);
    }

    void semOTituloEventos() {
        const QStringList p = paginas(TipoDeRelatorio::AnexoIV, QDate(2007, 4, 1));
        NEED_PDFTOTEXT(p);
        QVERIFY(!test::linhaDaPagina(p.first(), QStringLiteral("Indicadores de Serviço")).isEmpty());
        // An empty result means no row with that description was printed.
        QVERIFY(test::linhaDaPagina(p.first(), QStringLiteral("Eventos")).isEmpty());
    }

    // The Annex II-A printout names its annex and shows the 2006 quarters of a 2007 report.
    void tituloEColunasDoAnexoIIA() {
        const QStringList p = paginas(TipoDeRelatorio::AnexoIIA, QDate(2007, 4, 1));
        NEED_PDFTOTEXT(p);
        QVERIFY(p.first().contains(
            QStringLiteral("Relatório Gerencial de Acompanhamento da Assistência - Anexo II - A")));
        QVERIFY(p.first().contains(QStringLiteral("3º Trimestre de")));
        QVERIFY(!p.first().contains(QStringLiteral("Eventos")));
    }

    void pdfGravadoNoCaminho() {
        QTemporaryDir pasta;
        const auto resultado = test::relatorioDeAnexoDeExemplo(TipoDeRelatorio::AnexoIII, QDate(2007, 4, 1));
        const QString arquivo = pasta.filePath(QStringLiteral("anexo.pdf"));
        const QString base = pasta.filePath(QStringLiteral("ZEP.MDB"));
        // The database path is the only protected file, so writing elsewhere in the folder
        // succeeds.
        RelatorioDeAnexoImpresso::gravaPdf(arquivo, resultado, Impressao, {base});
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("%PDF"));
        QVERIFY_THROWS_EXCEPTION(Error,
                                 RelatorioDeAnexoImpresso::gravaPdf(base, resultado, Impressao, {base}));
        // The refused write must not create the protected file either.
        QVERIFY(!QFile::exists(base));
    }
};

QTEST_MAIN(TstRelatorioDeAnexoImpresso)
#include "tst_relatoriodeanexoimpresso.moc"
