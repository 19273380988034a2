/*
 * Tests the four-cell quarter field CampoValor and the free helper dividir, using the tables'
 * QVariant notation from Valores.h. Each row's figures become Valor through test::valor and are
 * written into a CampoValor. The cell or result read back is turned into a QVariant by
 * comoVariant, so QCOMPARE can match it against the expected column. The rows pin how empty, null
 * and zero figures behave under replacement, accumulation, the sum, the day-weighted mean and
 * division, and that quarter numbers outside 1..4 throw Error.
 */
#include "Valores.h"
#include "common/Error.h"
#include "relatorio/CampoValor.h"

#include <QTest>

using namespace zep;
using test::NULO;
using test::VAZIO;

namespace {
// Quarters 1 to 4 take the list's first four entries; QVariantList::value yields an invalid
// QVariant past the end, so a shorter list leaves the trailing quarters empty.
CampoValor campo(const QVariantList& v) {
    CampoValor c;
    const auto q = test::valores(v);
    c.atribuiTodos(q[0], q[1], q[2], q[3]);
    return c;
}
// The figure as a QVariant in the tables' notation.
QVariant comoVariant(const Valor& v) {
    // This maps back to the notation test::valor reads: an invalid QVariant for empty,
    // fromValue(nullptr) for null, and a double for a present figure, so a round trip compares
    // equal.
    if (vazio(v))
        return QVariant();
    if (nulo(v))
        return QVariant::fromValue(nullptr);
    return valorOuZero(v);
}
} // namespace

class TstCampoValor : public QObject {
    Q_OBJECT
private slots:
    // What a cell holds after a first assignment and a second, accumulating or not.
    void atribui_data() {
        // Each row writes primeiro to quarter 3 without accumulating, then writes segundo with the
        // acumula flag, and expects the cell's final figure.
        QTest::addColumn<QVariant>("primeiro");
        QTest::addColumn<QVariant>("segundo");
        QTest::addColumn<bool>("acumula");
        QTest::addColumn<QVariant>("esperado");
        QTest::newRow("replace") << QVariant(5.0) << QVariant(7.0) << false << QVariant(7.0);
        // 5 then 7 accumulated gives 12, while the same pair in the replace row leaves 7.
        QTest::newRow("accumulate") << QVariant(5.0) << QVariant(7.0) << true << QVariant(12.0);
        QTest::newRow("accumulate into empty") << VAZIO << QVariant(7.0) << true << QVariant(7.0);
        QTest::newRow("empty changes nothing") << QVariant(5.0) << VAZIO << false << QVariant(5.0);
        QTest::newRow("empty accumulated changes nothing") << QVariant(5.0) << VAZIO << true << QVariant(5.0);
        QTest::newRow("null replaces") << QVariant(5.0) << NULO << false << NULO;
        // A null accumulated onto 5 leaves 5, whereas written without accumulating it replaces the
        // figure (row above); accumulating a number onto a null cell gives that number.
        QTest::newRow("null accumulated is skipped") << QVariant(5.0) << NULO << true << QVariant(5.0);
        QTest::newRow("null accumulated into empty") << VAZIO << NULO << true << VAZIO;
        QTest::newRow("accumulate into null") << NULO << QVariant(7.0) << true << QVariant(7.0);
        // Zero must come back as a present figure, not as empty.
        QTest::newRow("zero is a figure") << VAZIO << QVariant(0.0) << true << QVariant(0.0);
    }
    void atribui() {
        QFETCH(QVariant, primeiro);
        QFETCH(QVariant, segundo);
        QFETCH(bool, acumula);
        QFETCH(QVariant, esperado);
        CampoValor c;
        // The first write never accumulates, so quarter 3 starts from primeiro exactly as given.
        c.atribui(3, test::valor(primeiro), false);
        c.atribui(3, test::valor(segundo), acumula);
        QCOMPARE(comoVariant(c.trimestre(3)), esperado);
        // Writing quarter 3 must leave the other three quarters untouched and empty.
        QVERIFY(vazio(c.trimestre(1)) && vazio(c.trimestre(2)) && vazio(c.trimestre(4)));
    }

    void limpaEQuartosInvalidos() {
        CampoValor c = campo({1.0, NULO, 3.0, 4.0});
        // After limpa every quarter is empty, including the one that held null.
        c.limpa();
        for (int q = 1; q <= 4; ++q)
            QVERIFY(vazio(c.trimestre(q)));
        // Quarters are 1-based: 0 and 5 both throw Error, whatever the accumulation flag.
        QVERIFY_THROWS_EXCEPTION(Error, c.atribui(0, 1.0, false));
        QVERIFY_THROWS_EXCEPTION(Error, c.atribui(5, 1.0, true));
    }

    void soma_data() {
        QTest::addColumn<QVariantList>("celulas");
        QTest::addColumn<QVariant>("esperado");
        // Sum rule: empty cells add nothing (1 + 3 = 4), four empties sum to 0 rather than empty,
        // and one null makes the whole sum null, even among empties.
        QTest::newRow("all numbers") << QVariantList{1.5, 2.0, 3.0, 4.0} << QVariant(10.5);
        QTest::newRow("empty counts 0") << QVariantList{1.0, VAZIO, 3.0, VAZIO} << QVariant(4.0);
        QTest::newRow("all empty") << QVariantList{VAZIO, VAZIO, VAZIO, VAZIO} << QVariant(0.0);
        QTest::newRow("a null makes it null") << QVariantList{1.0, NULO, 3.0, 4.0} << NULO;
        QTest::newRow("null among empties") << QVariantList{VAZIO, VAZIO, VAZIO, NULO} << NULO;
    }
    void soma() {
        QFETCH(QVariantList, celulas);
        QFETCH(QVariant, esperado);
        QCOMPARE(comoVariant(campo(celulas).soma()), esperado);
    }

    void mediaPonderada_data() {
        QTest::addColumn<QVariantList>("celulas");
        QTest::addColumn<bool>("bissexto");
        QTest::addColumn<QVariant>("esperado");
        // Each present quarter weighs its days: 90 for the first (91 with bissexto), 91 for the
        // second, 92 for the third and fourth. Empty and null cells drop out of both the sum and
        // the weights; with none present the mean is empty.
        QTest::newRow("nothing present") << QVariantList{VAZIO, NULO, VAZIO, NULO} << false << VAZIO;
        QTest::newRow("one present cell") << QVariantList{VAZIO, 0.1, NULO, VAZIO} << false << QVariant(0.1);
        QTest::newRow("one present first quarter, leap")
            << QVariantList{0.7, VAZIO, VAZIO, VAZIO} << true << QVariant(0.7);
        QTest::newRow("first and second quarters")
            << QVariantList{100.0, 200.0, VAZIO, VAZIO} << false << QVariant((100.0 * 90 + 200.0 * 91) / 181);
        QTest::newRow("first and second quarters, leap")
            << QVariantList{100.0, 200.0, VAZIO, VAZIO} << true << QVariant(150.0);
        // The zero stays in: (0·90 + 100·91)/181 ≈ 50.28, where skipping it would give 100.
        QTest::newRow("zeros weigh their days")
            << QVariantList{0.0, 100.0, VAZIO, NULO} << false << QVariant(100.0 * 91 / 181);
        QTest::newRow("four quarters") << QVariantList{10.0, 20.0, 30.0, 40.0} << true
                                       << QVariant((10.0 * 91 + 20.0 * 91 + 30.0 * 92 + 40.0 * 92) / 366);
        // The equal 92-day weights give (30 + 60)/2 = 45 whether or not the year is leap.
        QTest::newRow("third and fourth quarters ignore the leap flag")
            << QVariantList{VAZIO, VAZIO, 30.0, 60.0} << true << QVariant(45.0);
    }
    void mediaPonderada() {
        QFETCH(QVariantList, celulas);
        QFETCH(bool, bissexto);
        QFETCH(QVariant, esperado);
        const QVariant media = comoVariant(campo(celulas).mediaPonderada(bissexto));
        // Presence is compared first; numbers go through QCOMPARE on doubles, which tolerates
        // rounding in the day-weighted divisions.
        QCOMPARE(media.isValid(), esperado.isValid());
        if (esperado.isValid())
            QCOMPARE(media.toDouble(), esperado.toDouble());
    }

    void dividir_data() {
        QTest::addColumn<QVariant>("numerador");
        QTest::addColumn<QVariant>("denominador");
        QTest::addColumn<double>("esperado");
        // dividir returns a plain double: 10/4 = 2.5, and a zero, empty or null divisor or an
        // empty numerator gives 0 rather than failing.
        QTest::newRow("ratio") << QVariant(10.0) << QVariant(4.0) << 2.5;
        QTest::newRow("zero divisor") << QVariant(10.0) << QVariant(0.0) << 0.0;
        QTest::newRow("empty divisor") << QVariant(10.0) << VAZIO << 0.0;
        QTest::newRow("null divisor") << QVariant(10.0) << NULO << 0.0;
        QTest::newRow("empty numerator") << VAZIO << QVariant(4.0) << 0.0;
        QTest::newRow("negative") << QVariant(-3.0) << QVariant(4.0) << -0.75;
    }
    void dividir() {
        QFETCH(QVariant, numerador);
        QFETCH(QVariant, denominador);
        QFETCH(double, esperado);
        QCOMPARE(zep::dividir(test::valor(numerador), test::valor(denominador)), esperado);
    }
};

QTEST_GUILESS_MAIN(TstCampoValor)
#include "tst_campovalor.moc"
