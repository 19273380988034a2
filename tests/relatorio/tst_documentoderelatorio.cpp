/*
 * Tests how DocumentoDeRelatorio orders its lines and splits them into sections under each
 * OpcaoDoRelatorio. Six lines are appended out of order. The test then reads linhas() for
 * presentation order and secoes() for the split, and checks with linhasEscritas() that the
 * appended order survives the sorting.
 */
#include "relatorio/DocumentoDeRelatorio.h"

#include <QTest>

using namespace zep;

// Lets the option enum travel as a QTest data column.
Q_DECLARE_METATYPE(OpcaoDoRelatorio)

namespace {
// Lines of three plan types and three groups, written out of order, with two lines of equal keys ("d", "e").
DocumentoDeRelatorio documento(OpcaoDoRelatorio opcao) {
    // Index 0 is left blank so that a line's plan number indexes its plan name directly.
    const QStringList planos = {QString(), QStringLiteral("Individual e Familiar"),
                                QStringLiteral("Coletivo com patrocinador"),
                                QStringLiteral("Coletivo sem patrocinador")};
    struct Escrita {
        const char* descricao;
        int plano;
        int grupo;
        double ordem;
    };
    const QList<Escrita> escritas = {{"a", 2, 1, 2000}, {"b", 2, 1, 1000}, {"c", 1, 3, 1000},
                                     {"d", 1, 1, 2000}, {"e", 1, 1, 2000}, {"f", 3, 2, 500}};
    DocumentoDeRelatorio doc(JanelaDeTrimestres(QDate(2004, 10, 1)), opcao);
    for (const Escrita& e : escritas) {
        LinhaDoRelatorio linha;
        linha.descricao = QString::fromLatin1(e.descricao);
        linha.ordem = e.ordem;
        linha.secao = {e.plano, planos.at(e.plano), e.grupo, QStringLiteral("grupo %1").arg(e.grupo)};
        doc.acrescenta(linha);
    }
    return doc;
}
} // namespace

class TstDocumentoDeRelatorio : public QObject {
    Q_OBJECT
private slots:
    // Presentation order (plan type names descending) and the sections it splits into, by option.
    void ordemESecoes_data() {
        QTest::addColumn<OpcaoDoRelatorio>("opcao");
        QTest::addColumn<QString>("ordem");
        QTest::addColumn<QStringList>("secoes");
        using O = OpcaoDoRelatorio;
        // Descending names put plan 1 "Individual…" before plan 3 "Coletivo sem…" before plan 2
        // "Coletivo com…". Inside plan 1, group 1 (d, e tied on 2000, in written order) precedes
        // group 3 (c); in plan 2, b (1000) precedes a (2000).
        QTest::newRow("plan type and group")
            << O::PlanoEBeneficiario << "decfba" << QStringList{"de", "c", "f", "ba"};
        // With groups no longer splitting, c (1000) moves ahead of d and e (2000) inside plan 1.
        QTest::newRow("plan type") << O::Plano << "cdefba" << QStringList{"cde", "f", "ba"};
        // The plan is no key here: in group 1, b (1000) leads, then a, d and e tie on 2000 and
        // keep their written order.
        QTest::newRow("group") << O::Beneficiario << "badefc" << QStringList{"bade", "f", "c"};
        // One section sorted by ordem alone: f (500), then b and c (1000, written order), then a,
        // d, e (2000).
        QTest::newRow("operator") << O::Operadora << "fbcade" << QStringList{"fbcade"};
    }
    void ordemESecoes() {
        QFETCH(OpcaoDoRelatorio, opcao);
        QFETCH(QString, ordem);
        QFETCH(QStringList, secoes);
        const DocumentoDeRelatorio doc = documento(opcao);
        QString lidas;
        for (const LinhaDoRelatorio& l : doc.linhas())
            lidas += l.descricao;
        QCOMPARE(lidas, ordem);
        QStringList lidasPorSecao;
        for (const auto& secao : doc.secoes()) {
            lidasPorSecao.append(QString());
            for (const LinhaDoRelatorio& l : secao)
                lidasPorSecao.last() += l.descricao;
        }
        QCOMPARE(lidasPorSecao, secoes);
        // Sorting never touches the written order.
        QCOMPARE(doc.linhasEscritas().front().descricao, QStringLiteral("a"));
    }

    void documentoVazio() {
        const DocumentoDeRelatorio doc(JanelaDeTrimestres(QDate(2004, 10, 1)), OpcaoDoRelatorio::Operadora);
        // An empty document must offer no sections at all, not a single empty one.
        QVERIFY(doc.vazio());
        QVERIFY(doc.secoes().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstDocumentoDeRelatorio)
#include "tst_documentoderelatorio.moc"
