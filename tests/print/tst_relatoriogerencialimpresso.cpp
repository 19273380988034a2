/*
 * Checks the printed general report. Each test builds a sample result for a quarter, lays it out
 * with RelatorioGerencialImpresso::monta at a fixed print time and reads back the text of each PDF
 * page. The tests follow an earlier-edition sample split by beneficiary group into one page per
 * section and a later-edition sample split by plan type. They check header fields, the number mask
 * of each row and the fields each edition leaves out, then writing the PDF to a path and refusing
 * a protected one.
 */
#include "RelatorioGerencialImpresso.h"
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

// Returns the text of each page of the printout of the given result, titled with the general
// report's title.
QStringList paginas(const RelatorioGerencial::Resultado& resultado) {
    return test::paginasDoPdf(
        RelatorioGerencialImpresso::monta(resultado, Impressao).pdf(RelatorioGerencialImpresso::titulo()));
}

} // namespace

class TstRelatorioGerencialImpresso : public QObject {
    Q_OBJECT

private slots:
    // Each section on a page of its own numbered from 1, under the report's header with its section's values.
    void umaPaginaPorSecaoComSeuCabecalho() {
        // The sample for this quarter has two sections, one per beneficiary group, so it prints
        // two pages.
        const QStringList p = paginas(test::relatorioGerencialDeExemplo(QDate(2004, 10, 1)));
        NEED_PDFTOTEXT(p);
        QCOMPARE(p.size(), 2);
        for (const QString& pagina : p) {
            for (const char* texto : {"Tesmovia",
                                      "Orvalia - ORV",
                                      "Zeporama",
                                      "Relatório Gerencial de Acompanhamento da Assistência",
                                      "Emissão : 13/12/2026",
                                      "Hora : 14:30:05",
                                      "Página : 1",
                                      "Registro ORV: 123456",
                                      "Operadora: Operadora Exemplo S.A.",
                                      "Tipo de Plano: Individual ou Familiar",
                                      "Período: 4º trimestre de 2004",
                                      "Tipo de Operadora: Médico hospitalar com ou sem",
                                      "Desp. não Assist.: 1.234,50",
                                      "Descrição",
                                      "1º Trimestre de",
                                      "4º Trimestre de",
                                      "Total",
                                      "Taxa Incremento",
                                      "do trim.",
                                      "Acumulado",
                                      "Tx. Mort. Materna:",
                                      "Coef. Mort. Materna:"})
                QVERIFY2(pagina.contains(QString::fromUtf8(texto)), qPrintable(texto + ("\n" + pagina)));
            QVERIFY(!pagina.contains(QStringLiteral("Anexo II")));
            // Each section numbers from 1 and fits on one page, so no page shows a second page
            // number.
            QVERIFY(!pagina.contains(QStringLiteral("Página : 2")));
            // Split by plan type and group: the maternal mortality figures are not a section's.
            QVERIFY(!pagina.contains(QStringLiteral("6,70")));
        }
        QVERIFY(p.at(0).contains(QStringLiteral("Grupo de Beneficiário: Expostos")));
        QVERIFY(p.at(1).contains(QStringLiteral("Grupo de Beneficiário: Não beneficiários")));
        // The row for non-beneficiaries belongs to the second section only.
        QVERIFY(!p.at(0).contains(QStringLiteral("expostos não beneficiários")));
        // The whole row, cell by cell, as printed on the second page.
        QCOMPARE(test::linhaDaPagina(p.at(1), QStringLiteral("Nº de expostos não beneficiários")),
                 (QStringList{"Nº de expostos não beneficiários", "5", "5", "5", "5", "0,00", "0,00"}));
    }

    // Integer and decimal masks (increments always with decimals), "-" for a missing quarter on a regular
    // line, blank on a bold one, nothing beside a heading, and the bold line of item 3 printing as a regular
    // one but still blanking its "-".
    void linhasComSuasMascaras_data() {
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QStringList>("colunas");
        // 132 against 120 gives the quarter's increment of 10,00, and against 100 the accumulated
        // 32,00; increments keep two decimals even when whole.
        QTest::newRow("bold, no total")
            << "Nº de beneficiários expostos" << QStringList{"100", "110", "120", "132", "10,00", "32,00"};
        QTest::newRow("heading") << "Expostos:" << QStringList{};
        QTest::newRow("missing quarter")
            << "Consultas" << QStringList{"1.234.567", "-", "2.000", "2.500", "5.000", "25,00", "-99,80"};
        QTest::newRow("total without item")
            << "Taxa de consultas" << QStringList{"1", "2", "3", "4", "12", "33,33", "300,00"};
        // 1.500,50 + 2.000,25 + 0,00 + 100,00 = 3.600,75. Against the zero quarter the increment
        // prints 0,00, and 100 over 1.500,50 gives -93,34.
        QTest::newRow("decimals") << "Despesas" << QStringList{"1.500,50", "2.000,25", "0,00",  "100,00",
                                                               "3.600,75", "0,00",     "-93,34"};
        // The missing quarter is left blank rather than "-", leaving six cells: 10 + 30 + 40 = 80,
        // then 40 over 30 gives 33,33 and 40 over 10 gives 300,00.
        QTest::newRow("item 3") << "Exames" << QStringList{"10", "30", "40", "80", "33,33", "300,00"};
    }
    void linhasComSuasMascaras() {
        QFETCH(QString, descricao);
        QFETCH(QStringList, colunas);
        const QStringList p = paginas(test::relatorioGerencialDeExemplo(QDate(2004, 10, 1)));
        NEED_PDFTOTEXT(p);
        QCOMPARE(test::linhaDaPagina(p.at(0), descricao), QStringList{descricao} + colunas);
    }

    // From 2005: the title names Annex II, the group and the operator type are gone, the quarters of the
    // earlier edition print neither caption nor values; split by plan type, the maternal mortality figures
    // show.
    void aPartirDe2005() {
        // A quarter of the later edition, split by plan type, prints on a single page.
        const QStringList p =
            paginas(test::relatorioGerencialDeExemplo(QDate(2005, 4, 1), OpcaoDoRelatorio::Plano));
        NEED_PDFTOTEXT(p);
        QCOMPARE(p.size(), 1);
        const QString& pagina = p.first();
        QVERIFY(pagina.contains(
            QStringLiteral("Relatório Gerencial de Acompanhamento da Assistência - Anexo II")));
        QVERIFY(!pagina.contains(QStringLiteral("Grupo de Beneficiário")));
        QVERIFY(!pagina.contains(QStringLiteral("Tipo de Operadora")));
        QVERIFY(!pagina.contains(QStringLiteral("Trimestre de 2004")));
        QVERIFY(pagina.contains(QStringLiteral("1º Trimestre de")));
        // Split by plan type, the maternal mortality coefficient appears with its figure.
        QVERIFY(pagina.contains(QStringLiteral("Coef. Mort. Materna: 6,70")));
        QVERIFY(pagina.contains(QStringLiteral("Tipo de Plano: Individual ou Familiar")));
        // The earlier edition's two quarters print nothing, leaving the earlier row's cells from
        // 2.000 onward.
        QCOMPARE(test::linhaDaPagina(pagina, QStringLiteral("Consultas")),
                 (QStringList{"Consultas", "2.000", "2.500", "5.000", "25,00", "-99,80"}));
    }

    void pdfGravadoNoCaminho() {
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("relatorio.pdf"));
        // The database path is passed as protected; writing a report beside it succeeds.
        RelatorioGerencialImpresso::gravaPdf(arquivo, test::relatorioGerencialDeExemplo(QDate(2004, 10, 1)),
                                             Impressao, {pasta.filePath(QStringLiteral("ZEP.MDB"))});
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("%PDF"));
        // Writing onto the protected path itself throws Error.
        QVERIFY_THROWS_EXCEPTION(Error, RelatorioGerencialImpresso::gravaPdf(
                                            pasta.filePath(QStringLiteral("ZEP.MDB")),
                                            test::relatorioGerencialDeExemplo(QDate(2004, 10, 1)), Impressao,
                                            {pasta.filePath(QStringLiteral("ZEP.MDB"))}));
    }
};

QTEST_MAIN(TstRelatorioGerencialImpresso)
#include "tst_relatoriogerencialimpresso.moc"
