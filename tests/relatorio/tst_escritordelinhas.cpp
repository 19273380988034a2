/*
 * Tests EscritorDeLinhas, which turns a description, an order and four calendar-quarter figures
 * into a LinhaDoRelatorio stored in a DocumentoDeRelatorio. incrementos checks the quarterly and
 * accumulated percentage increments stamped on the line, for each report type's edition starts
 * from iniciosDeEdicao. Expected values follow (W3 − base)/base·100, with W2 as the quarterly
 * base. A zero, empty or null base gives 0. linhaEscrita checks the stamped section and the
 * reordering of figures into window columns. It also checks that the returned reference stays tied
 * to the document's first written line while more lines follow.
 */
#include "Valores.h"
#include "relatorio/CampoValor.h"
#include "relatorio/EscritorDeLinhas.h"
#include "relatorio/TipoDeRelatorio.h"

#include <QTest>

using namespace zep;
using test::NULO;
using test::VAZIO;

// Lets the report type travel as a QTest data column.
Q_DECLARE_METATYPE(TipoDeRelatorio)

class TstEscritorDeLinhas : public QObject {
    Q_OBJECT
private slots:
    // Figures are given per calendar quarter (first to fourth); the expected increments are worked out by
    // hand from the window order (W0 oldest .. W3 report quarter). An invalid expectation: no increments.
    void incrementos_data() {
        QTest::addColumn<TipoDeRelatorio>("tipo");
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<QVariantList>("porTrimestre");
        QTest::addColumn<QVariant>("trimestral");
        QTest::addColumn<QVariant>("acumulado");
        using T = TipoDeRelatorio;
        // At the quarter where the 2002 run starts, and before it, both increments are 0 even with
        // figures present.
        QTest::newRow("first quarter known")
            << T::Gerencial << QDate(2002, 1, 1) << QVariantList{150.0, 10.0, 20.0, 30.0} << QVariant(0.0)
            << QVariant(0.0);
        QTest::newRow("before the first quarter known")
            << T::Gerencial << QDate(2001, 10, 1) << QVariantList{150.0, 10.0, 20.0, 30.0} << QVariant(0.0)
            << QVariant(0.0);
        // W = (Q3 2001, Q4 2001, Q1, Q2): the accumulated increment counts from the quarter before.
        QTest::newRow("right after 2002")
            << T::Gerencial << QDate(2002, 4, 1) << QVariantList{100.0, 150.0, 50.0, 80.0} << QVariant(50.0)
            << QVariant(50.0);
        // W = (Q4 2001, Q1, Q2, Q3): from the second window quarter.
        QTest::newRow("two after 2002")
            << T::Gerencial << QDate(2002, 7, 1) << QVariantList{100.0, 200.0, 300.0, 999.0} << QVariant(50.0)
            << QVariant(200.0);
        // With the whole window in one run, the accumulated base is W0: quarterly (180 −
        // 150)/150·100 = 20, accumulated (180 − 100)/100·100 = 80.
        QTest::newRow("fourth quarter: W is Q1..Q4")
            << T::Gerencial << QDate(2003, 10, 1) << QVariantList{100.0, 120.0, 150.0, 180.0}
            << QVariant(20.0) << QVariant(80.0);
        // W = (100, 7, 40, 50): quarterly (50 − 40)/40·100 = 25, accumulated from W0 (50 −
        // 100)/100·100 = −50, so the base crosses the year boundary.
        QTest::newRow("first quarter: W is Q2, Q3, Q4, Q1")
            << T::Gerencial << QDate(2004, 1, 1) << QVariantList{50.0, 100.0, 7.0, 40.0} << QVariant(25.0)
            << QVariant(-50.0);
        QTest::newRow("second quarter: W is Q3, Q4, Q1, Q2")
            << T::Gerencial << QDate(2004, 4, 1) << QVariantList{80.0, 100.0, 50.0, 70.0} << QVariant(25.0)
            << QVariant(100.0);
        QTest::newRow("third quarter: W is Q4, Q1, Q2, Q3")
            << T::Gerencial << QDate(2004, 7, 1) << QVariantList{10.0, 20.0, 30.0, 40.0} << QVariant(50.0)
            << QVariant(-25.0);
        // W = (0, 5, 0, 180): both bases are 0, so both increments are 0 rather than an error.
        QTest::newRow("zero divisors")
            << T::Gerencial << QDate(2003, 10, 1) << QVariantList{0.0, 5.0, 0.0, 180.0} << QVariant(0.0)
            << QVariant(0.0);
        // The empty report quarter counts as 0: (0 − 200)/200·100 = −100 and (0 − 100)/100·100 =
        // −100.
        QTest::newRow("missing report quarter counts 0")
            << T::Gerencial << QDate(2003, 10, 1) << QVariantList{100.0, 120.0, 200.0, VAZIO}
            << QVariant(-100.0) << QVariant(-100.0);
        // The quarterly base W2 is null and the accumulated base W0 is empty, so both give 0 while
        // W3 holds 180.
        QTest::newRow("missing divisors count 0")
            << T::Gerencial << QDate(2003, 10, 1) << QVariantList{VAZIO, 120.0, NULO, 180.0} << QVariant(0.0)
            << QVariant(0.0);
        // When no quarter holds a figure, neither increment is set.
        QTest::newRow("no figure at all: a heading")
            << T::Gerencial << QDate(2003, 10, 1) << QVariantList{VAZIO, NULO, VAZIO, VAZIO} << QVariant()
            << QVariant();
        QTest::newRow("annex II-A on the 2005 edition start")
            << T::AnexoIIA << QDate(2005, 1, 1) << QVariantList{150.0, 10.0, 20.0, 30.0} << QVariant(0.0)
            << QVariant(0.0);
        // Annex III, 2005Q1: W = (10, 20, 100, 150), quarterly 50, accumulated from W0 (150 −
        // 10)/10·100 = 1400.
        QTest::newRow("annex III: 2005 is no restart")
            << T::AnexoIII << QDate(2005, 1, 1) << QVariantList{150.0, 10.0, 20.0, 100.0} << QVariant(50.0)
            << QVariant(1400.0);
        QTest::newRow("annex III 2007Q1")
            << T::AnexoIII << QDate(2007, 1, 1) << QVariantList{150.0, 10.0, 20.0, 100.0} << QVariant(0.0)
            << QVariant(0.0);
        // Annex III restarts in 2007: at 2007Q2 the base is W2 (2007Q1 = 100), so both increments
        // are (130 − 100)/100·100 = 30.
        QTest::newRow("annex III 2007Q2: accumulated equals quarter")
            << T::AnexoIII << QDate(2007, 4, 1) << QVariantList{100.0, 130.0, 50.0, 70.0} << QVariant(30.0)
            << QVariant(30.0);
        // Here the base is W1 (2007Q1 = 100): accumulated (150 − 100)/100·100 = 50; quarterly uses
        // W2 = 130.
        QTest::newRow("annex III 2007Q3: from the first quarter")
            << T::AnexoIII << QDate(2007, 7, 1) << QVariantList{100.0, 130.0, 150.0, 70.0}
            << QVariant(100.0 * 20 / 130) << QVariant(50.0);
        QTest::newRow("annex II-A 2005Q2")
            << T::AnexoIIA << QDate(2005, 4, 1) << QVariantList{100.0, 130.0, 50.0, 70.0} << QVariant(30.0)
            << QVariant(30.0);
        // W = (65, 50, 100, 130); annex IV takes W0 as base despite 2007: (130 − 65)/65·100 = 100.
        QTest::newRow("annex IV 2007Q2: only 2002 restarts")
            << T::AnexoIV << QDate(2007, 4, 1) << QVariantList{100.0, 130.0, 65.0, 50.0} << QVariant(30.0)
            << QVariant(100.0);
    }
    void incrementos() {
        QFETCH(TipoDeRelatorio, tipo);
        QFETCH(QDate, trimestre);
        QFETCH(QVariantList, porTrimestre);
        QFETCH(QVariant, trimestral);
        QFETCH(QVariant, acumulado);
        // The operator option keeps one section; only the window quarter and the report type's
        // edition starts vary per row.
        DocumentoDeRelatorio documento(JanelaDeTrimestres(trimestre), OpcaoDoRelatorio::Operadora);
        EscritorDeLinhas escritor(documento, iniciosDeEdicao(tipo));
        const LinhaDoRelatorio& linha =
            escritor.escreve(QStringLiteral("x"), 1, test::valores(porTrimestre), false, true);
        // Both increments are set together or absent together in every row, so the values are
        // compared only when trimestral is valid.
        QCOMPARE(linha.incrementoTrimestral.has_value(), trimestral.isValid());
        QCOMPARE(linha.incrementoAcumulado.has_value(), acumulado.isValid());
        if (trimestral.isValid()) {
            QCOMPARE(*linha.incrementoTrimestral, trimestral.toDouble());
            QCOMPARE(*linha.incrementoAcumulado, acumulado.toDouble());
        }
    }

    // The written line: section stamped, calendar quarters in window order, empty and null without value,
    // total and item set by the caller on the returned line, which stays valid as more lines follow.
    void linhaEscrita() {
        DocumentoDeRelatorio documento(JanelaDeTrimestres(QDate(2005, 4, 1)),
                                       OpcaoDoRelatorio::PlanoEBeneficiario);
        EscritorDeLinhas escritor(documento, iniciosDeEdicao(TipoDeRelatorio::Gerencial));
        escritor.defineSecao(
            {3, QStringLiteral("Coletivo sem patrocinador"), 1, QStringLiteral("Beneficiários expostos")});
        CampoValor eventos;
        // The cells are quarter 1 = 10 (accumulated into empty), quarter 2 = null, quarter 3 = 30,
        // and quarter 4 left empty.
        eventos.atribui(1, 10.0, true);
        eventos.atribui(2, Nulo{}, false);
        eventos.atribui(3, 30.0, true);
        LinhaDoRelatorio& linha =
            escritor.escreve(QStringLiteral("   Consultas"), 2006, eventos.celulas(), true, false);
        // total and item are filled by the caller through the returned reference after escreve;
        // the null quarter makes soma null.
        linha.total = opcional(eventos.soma());
        linha.item = 6;
        // An empty section stamps the following lines with no plan, which the last check reads
        // back as cdPlano nullopt.
        escritor.defineSecao({});
        // These hundred appends are enough that storage moving its elements on growth would
        // relocate the first line, so the address check below depends on them.
        for (int i = 0; i < 100; ++i)
            escritor.escreve(QString(), i, {}, true, false);

        const LinhaDoRelatorio& escrita = documento.linhasEscritas().front();
        // The line read back is the very object escreve returned, not a copy.
        QCOMPARE(&escrita, &linha);
        QCOMPARE(escrita.descricao, QStringLiteral("   Consultas"));
        QCOMPARE(escrita.ordem, 2006.0);
        QCOMPARE(escrita.secao.cdPlano, 3);
        QCOMPARE(escrita.secao.plano, QStringLiteral("Coletivo sem patrocinador"));
        QCOMPARE(escrita.secao.cdGrupo, 1);
        // Window 2004Q3, 2004Q4, 2005Q1, 2005Q2.
        const std::array<std::optional<double>, 4> colunas = {30.0, std::nullopt, 10.0, std::nullopt};
        // The calendar cells (10, null, 30, empty) land in window order as (Q3 30, Q4 none, Q1 10,
        // Q2 none); null and empty both become nullopt.
        QCOMPARE(escrita.colunas, colunas);
        QVERIFY(escrita.negrito && !escrita.decimais);
        QVERIFY(!escrita.total.has_value()); // the null quarter makes the sum null
        QCOMPARE(escrita.item, 6);
        QCOMPARE(documento.linhasEscritas().back().secao.cdPlano, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TstEscritorDeLinhas)
#include "tst_escritordelinhas.moc"
