#include "relatorio/GraficoDoRelatorio.h"

#include <QTest>

using namespace zep;

Q_DECLARE_METATYPE(OpcaoDoRelatorio)

namespace {

// Written out of presentation order: a heading without figures, an item line with its second quarter
// missing and a zero in the last, one indicator in two plan types (the second with the last quarter only),
// and under a second heading a line of the item's caption again.
DocumentoDeRelatorio documento(OpcaoDoRelatorio opcao) {
    DocumentoDeRelatorio doc(JanelaDeTrimestres(QDate(2005, 4, 1)), opcao);
    const SecaoDoRelatorio individual{1, QStringLiteral("Individual e Familiar"), 1,
                                      QStringLiteral("Beneficiários expostos")};
    const SecaoDoRelatorio coletivo{2, QStringLiteral("Coletivo com patrocinador"), 1,
                                    QStringLiteral("Beneficiários expostos")};
    const auto linha = [&](const char* descricao, double ordem, const SecaoDoRelatorio& secao,
                           std::array<std::optional<double>, 4> colunas) {
        LinhaDoRelatorio l;
        l.descricao = QString::fromUtf8(descricao);
        l.ordem = ordem;
        l.secao = secao;
        l.colunas = colunas;
        doc.acrescenta(l);
    };
    linha("Expostos:", 1, individual, {});
    linha("   Consultas  ", 2, individual, {10.0, std::nullopt, 30.0, 0.0});
    linha("Taxa de consultas", 1, coletivo, {std::nullopt, std::nullopt, std::nullopt, 4.5});
    linha("Taxa de consultas", 3, individual, {1.0, 2.0, 3.0, 4.0});
    linha("Eventos:", 2.5, individual, {});
    linha("Consultas", 2.6, individual, {7.0, 8.0, std::nullopt, std::nullopt});
    return doc;
}

// "0:10 2:30 3:0": window column and figure of each point.
QString pontos(const GraficoDoRelatorio::Serie& serie) {
    QStringList p;
    for (const GraficoDoRelatorio::Ponto& ponto : serie.pontos)
        p << QStringLiteral("%1:%2").arg(ponto.coluna).arg(ponto.valor);
    return p.join(QLatin1Char(' '));
}

} // namespace

class TstGraficoDoRelatorio : public QObject {
    Q_OBJECT
private slots:
    // Every line with a figure is offered, in presentation order, its caption trimmed and its section named
    // where the report splits by it, and preceded by its heading where it would otherwise recur; a missing
    // figure leaves no point, a zero is one.
    void linhasESeries_data() {
        QTest::addColumn<OpcaoDoRelatorio>("opcao");
        QTest::addColumn<QStringList>("legendas");
        QTest::addColumn<QStringList>("pontos");
        using O = OpcaoDoRelatorio;
        const QString todos = QStringLiteral("0:1 1:2 2:3 3:4");
        const QString semOSegundo = QStringLiteral("0:10 2:30 3:0");
        const QString soOUltimo = QStringLiteral("3:4.5");
        const QString osDoisPrimeiros = QStringLiteral("0:7 1:8");
        QTest::newRow("operator: by order")
            << O::Operadora
            << QStringList{"Expostos: Taxa de consultas", "Expostos: Consultas", "Eventos: Consultas",
                           "Eventos: Taxa de consultas"}
            << QStringList{soOUltimo, semOSegundo, osDoisPrimeiros, todos};
        QTest::newRow("by plan type") << O::Plano
                                      << QStringList{"Expostos: Consultas (Individual e Familiar)",
                                                     "Eventos: Consultas (Individual e Familiar)",
                                                     "Taxa de consultas (Individual e Familiar)",
                                                     "Taxa de consultas (Coletivo com patrocinador)"}
                                      << QStringList{semOSegundo, osDoisPrimeiros, todos, soOUltimo};
        QTest::newRow("by plan type and group")
            << O::PlanoEBeneficiario
            << QStringList{"Expostos: Consultas (Individual e Familiar, Beneficiários expostos)",
                           "Eventos: Consultas (Individual e Familiar, Beneficiários expostos)",
                           "Taxa de consultas (Individual e Familiar, Beneficiários expostos)",
                           "Taxa de consultas (Coletivo com patrocinador, Beneficiários expostos)"}
            << QStringList{semOSegundo, osDoisPrimeiros, todos, soOUltimo};
        QTest::newRow("by group") << O::Beneficiario
                                  << QStringList{"Expostos: Taxa de consultas (Beneficiários expostos)",
                                                 "Expostos: Consultas (Beneficiários expostos)",
                                                 "Eventos: Consultas (Beneficiários expostos)",
                                                 "Eventos: Taxa de consultas (Beneficiários expostos)"}
                                  << QStringList{soOUltimo, semOSegundo, osDoisPrimeiros, todos};
    }
    void linhasESeries() {
        QFETCH(OpcaoDoRelatorio, opcao);
        QFETCH(QStringList, legendas);
        QFETCH(QStringList, pontos);
        const GraficoDoRelatorio grafico(documento(opcao));
        QStringList lidas, lidos;
        for (const GraficoDoRelatorio::Serie& serie : grafico.series()) {
            lidas << serie.legenda;
            lidos << ::pontos(serie);
        }
        QCOMPARE(lidas, legendas);
        QCOMPARE(lidos, pontos);
    }

    // The points are labelled with the window's quarters, oldest first, and the chart is titled with the
    // report quarter.
    void rotulosDaJanela() {
        const GraficoDoRelatorio grafico(documento(OpcaoDoRelatorio::Operadora));
        QCOMPARE(grafico.rotulos(), (QStringList{"3º Trimestre de 2004", "4º Trimestre de 2004",
                                                 "1º Trimestre de 2005", "2º Trimestre de 2005"}));
        QCOMPARE(grafico.periodo(), QStringLiteral("2º trimestre de 2005"));
    }
};

QTEST_GUILESS_MAIN(TstGraficoDoRelatorio)
#include "tst_graficodorelatorio.moc"
