#include "common/Error.h"
#include "common/TextosComuns.h"
#include "relatorio/PlanilhaDeAnexo.h"
#include "relatorio/SaidaDoRelatorioDeAnexo.h"
#include "support/PlanilhaLida.h"
#include "support/RelatorioDeExemplo.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace zep;
using test::celulaDaPlanilha;
using test::partesDoTexto;
using test::valorDaCelula;

namespace {

const QDate Emissao(2026, 12, 13);

QJsonObject gravaELe(const QTemporaryDir& pasta, TipoDeRelatorio tipo, QDate trimestre) {
    const QString arquivo = pasta.filePath(QStringLiteral("anexo.xlsx"));
    PlanilhaDeAnexo::grava(arquivo, test::relatorioDeAnexoDeExemplo(tipo, trimestre), Emissao);
    return test::planilhaLida(arquivo);
}

// Columns A to H of a sheet row (1-based).
QStringList fila(const QJsonObject& p, int linha) {
    QStringList lidas;
    for (char coluna = 'A'; coluna <= 'H'; ++coluna)
        lidas << valorDaCelula(p, QStringLiteral("%1%2").arg(QChar::fromLatin1(coluna)).arg(linha));
    return lidas;
}

} // namespace

class TstSaidasDeAnexo : public QObject {
    Q_OBJECT

private slots:
    // Each annex's sheet: its name and title, the one header block with "Período: " in column E, the
    // layout and page set-up of the annex sheets, and the rows 1 to 10 repeated on every printed page.
    void cabecalhoEPagina_data() {
        QTest::addColumn<TipoDeRelatorio>("tipo");
        QTest::addColumn<QString>("folha");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("II-A") << TipoDeRelatorio::AnexoIIA << "Anexo II-A"
                              << "Relatório Gerencial de Acompanhamento da Assistência - Anexo II-A";
        QTest::newRow("III") << TipoDeRelatorio::AnexoIII << "Relatório do Anexo III"
                             << "Relatório Gerencial de Acompanhamento da Assistência - Anexo III";
        QTest::newRow("IV") << TipoDeRelatorio::AnexoIV << "Relatório do Anexo IV"
                            << "Relatório Gerencial de Acompanhamento da Assistência - Anexo IV";
    }
    void cabecalhoEPagina() {
        QFETCH(TipoDeRelatorio, tipo);
        QFETCH(QString, folha);
        QFETCH(QString, titulo);
        QTemporaryDir pasta;
        const QJsonObject p = gravaELe(pasta, tipo, QDate(2007, 4, 1));
        NEED_OPENPYXL(p);
        QCOMPARE(p[QStringLiteral("sheets")].toArray(), QJsonArray{folha});

        const QString recuo(20, QLatin1Char(' '));
        QCOMPARE(valorDaCelula(p, "A1"), recuo + "Tesmovia");
        QCOMPARE(valorDaCelula(p, "F1"), QStringLiteral("Emissão: 13/12/2026"));
        QCOMPARE(valorDaCelula(p, "A2"), recuo + "Orvalia - ORV");
        QCOMPARE(valorDaCelula(p, "A3"), recuo + TextosComuns::Diretoria);
        QCOMPARE(valorDaCelula(p, "C4"), QStringLiteral("Zeporama"));
        QCOMPARE(valorDaCelula(p, "B5"), titulo);
        QVERIFY(celulaDaPlanilha(p, "B5")["b"].toBool());
        QCOMPARE(partesDoTexto(p, valorDaCelula(p, "A6")), (QStringList{"Registro ORV: |b", "123456|"}));
        QCOMPARE(partesDoTexto(p, valorDaCelula(p, "A7")),
                 (QStringList{"Operadora:|b", " Operadora Exemplo S.A.|"}));
        QCOMPARE(partesDoTexto(p, valorDaCelula(p, "E8")),
                 (QStringList{"Período:|b", " 2º trimestre de 2007|"}));
        // Nothing of the management header: no plan type, group, operator type or expense.
        for (const char* vazia : {"D8", "E6", "E7", "A8", "G8"})
            QCOMPARE(valorDaCelula(p, vazia), QString());
        QCOMPARE(fila(p, 10), (QStringList{"Descrição", "3º Trimestre de 2006", "4º Trimestre de 2006",
                                           "1º Trimestre de 2007", "2º Trimestre de 2007", "Total",
                                           "Taxa Incremento do Trim.", "Incremento Acumulado"}));
        QCOMPARE(p["heights"].toObject()["10"].toDouble(), 41.0);

        QCOMPARE(p["print_titles"].toString().remove(u'$'), QStringLiteral("1:10"));
        QCOMPARE(p["orientation"].toString(), QStringLiteral("landscape"));
        QCOMPARE(p["paper"].toInt(), 9);
        const QJsonObject larguras = p["widths"].toObject();
        QCOMPARE(int(larguras["A"].toDouble()), 33);
        for (const char* coluna : {"B", "C", "D", "E", "F", "G", "H"})
            QCOMPARE(int(larguras[coluna].toDouble()), 12);
        const QJsonObject formatos = p["formats"].toObject();
        QCOMPARE(formatos["G"].toString(), QStringLiteral("##0.00"));
        QCOMPARE(formatos["H"].toString(), QStringLiteral("##0.00"));
        QVERIFY(!formatos.contains("F"));
    }

    // The lines as each annex's sheet shows them: blank lines left out, "-" for a missing figure on a
    // regular line and nothing on a bold one, the increments with the line's mask, and the total by the
    // annex's rule: Annex IV on regular events and indicator lines only, Annex II-A on every line with a
    // quarter figure but the quantities, Annex III on every line with a quarter figure. A 2005 report
    // leaves its 2004 columns empty, captions included.
    void linhas_data() {
        QTest::addColumn<TipoDeRelatorio>("tipo");
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<QList<QStringList>>("esperadas");
        QTest::newRow("IV 2007") << TipoDeRelatorio::AnexoIV << QDate(2007, 4, 1)
                                 << QList<QStringList>{
                                        {"Expostos", "", "", "", "", "", "", ""},
                                        {"Ressonância magnética", "100", "-", "120", "130", "", "8", "30"},
                                        {"Eventos", "", "", "", "", "", "", ""},
                                        {"Consultas médicas", "10", "20", "-", "40", "70", "0", "300"},
                                        {"Total de eventos", "10", "", "", "40", "", "0", "300"},
                                        {"Indicadores de Serviço", "", "", "", "", "", "", ""},
                                        {"Taxa de mamografia", "1,50", "2,25", "-", "12,50", "4,06", "0,00",
                                         "733,33"}};
        // The accumulated increment of II-A counts from its 2007 edition: the quarter before.
        QTest::newRow("II-A 2007") << TipoDeRelatorio::AnexoIIA << QDate(2007, 4, 1)
                                   << QList<QStringList>{
                                          {"Expostos", "", "", "", "", "", "", ""},
                                          {"Ressonância magnética", "100", "-", "120", "130", "", "8", "8"},
                                          {"Eventos", "", "", "", "", "", "", ""},
                                          {"Consultas médicas", "10", "20", "-", "40", "70", "0", "0"},
                                          {"Total de eventos", "10", "", "", "40", "50", "0", "0"},
                                          {"Indicadores de Serviço", "", "", "", "", "", "", ""},
                                          {"Taxa de mamografia", "1,50", "2,25", "-", "12,50", "4,06", "0,00",
                                           "0,00"}};
        QTest::newRow("III 2005")
            << TipoDeRelatorio::AnexoIII << QDate(2005, 4, 1)
            << QList<QStringList>{{"Expostos", "", "", "", "", "", "", ""},
                                  {"Ressonância magnética", "", "", "120", "130", "117", "8", "30"},
                                  {"Eventos", "", "", "", "", "", "", ""},
                                  {"Consultas médicas", "", "", "-", "40", "70", "0", "300"},
                                  {"Total de eventos", "", "", "", "40", "50", "0", "300"},
                                  {"Indicadores de Serviço", "", "", "", "", "", "", ""},
                                  {"Taxa de mamografia", "", "", "-", "12,50", "4,06", "0,00", "733,33"}};
    }
    void linhas() {
        QFETCH(TipoDeRelatorio, tipo);
        QFETCH(QDate, trimestre);
        QFETCH(QList<QStringList>, esperadas);
        QTemporaryDir pasta;
        const QJsonObject p = gravaELe(pasta, tipo, trimestre);
        NEED_OPENPYXL(p);
        for (qsizetype i = 0; i < esperadas.size(); ++i)
            QCOMPARE(fila(p, int(11 + i)), esperadas.at(i));
        QCOMPARE(fila(p, int(11 + esperadas.size())), QStringList(8, QString()));
        if (trimestre.year() == 2005) {
            QCOMPARE(valorDaCelula(p, "B10"), QString());
            QCOMPARE(valorDaCelula(p, "C10"), QString());
            QCOMPARE(valorDaCelula(p, "D10"), QStringLiteral("1º Trimestre de 2005"));
        }
        QCOMPARE(celulaDaPlanilha(p, "E14")["h"].toString(), QStringLiteral("right"));
        QCOMPARE(celulaDaPlanilha(p, "B16")["left"].toString(), QStringLiteral("thin"));
        QVERIFY(celulaDaPlanilha(p, "A14")["wrap"].toBool());
    }

    // The workbook replaces an older file whole or leaves it as it was, and never lands on the program's
    // own files.
    void gravacaoSegura() {
        QTemporaryDir pasta;
        const auto resultado = test::relatorioDeAnexoDeExemplo(TipoDeRelatorio::AnexoIV, QDate(2007, 4, 1));
        const QString base = pasta.filePath(QStringLiteral("ZEP.MDB"));
        {
            QFile f(base);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("base");
        }
        QVERIFY_THROWS_EXCEPTION(Error, PlanilhaDeAnexo::grava(base, resultado, Emissao, {base}));
        QFile f(base);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("base"));
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("ZEP.MDB")});
    }

    // The text of `zep relatorio anexo-iv --formato texto` is the printout's: its header, the captions of
    // the quarters the printout shows (a 2007 Annex IV hides its 2006 columns), "-" for a regular line's
    // quarter without figure and nothing on a bold line, the "Eventos" heading left empty, and no
    // increments beside a line without any figure, whatever it carries.
    void textoComoAImpressao() {
        auto resultado = test::relatorioDeAnexoDeExemplo(TipoDeRelatorio::AnexoIV, QDate(2007, 4, 1));
        LinhaDoRelatorio semFiguras;
        semFiguras.descricao = QStringLiteral("Sem figuras");
        semFiguras.ordem = 4100;
        semFiguras.incrementoTrimestral = 0;
        semFiguras.incrementoAcumulado = -100;
        resultado.documento.acrescenta(semFiguras);
        const QStringList linhas = SaidaDoRelatorioDeAnexo::texto(resultado).split(u'\n');
        QCOMPARE(linhas.mid(0, 5),
                 (QStringList{"Relatório Gerencial de Acompanhamento da Assistência - Anexo IV",
                              "Registro ORV: 123456", "Operadora: Operadora Exemplo S.A.",
                              "Período: 2º trimestre de 2007", ""}));
        const auto campos = [&](const QString& inicio) {
            for (const QString& l : linhas)
                if (l.startsWith(inicio + u' ') || l == inicio)
                    return l.mid(inicio.size()).split(u' ', Qt::SkipEmptyParts);
            return QStringList{QStringLiteral("ausente")};
        };
        QCOMPARE(campos(QStringLiteral("Descrição")).join(u' '),
                 QStringLiteral("1º Trimestre de 2007 2º Trimestre de 2007 Total Taxa Incremento do trim. "
                                "Incremento Acumulado"));
        QCOMPARE(campos(QStringLiteral("Consultas médicas")),
                 (QStringList{"-", "40", "70", "0,00", "300,00"}));
        QCOMPARE(campos(QStringLiteral("Total de eventos")), (QStringList{"40", "50", "0,00", "300,00"}));
        QCOMPARE(campos(QStringLiteral("Taxa de mamografia")),
                 (QStringList{"-", "12,50", "4,06", "0,00", "733,33"}));
        QCOMPARE(campos(QStringLiteral("Expostos")), QStringList());
        QCOMPARE(campos(QStringLiteral("Sem figuras")), (QStringList{"-", "-"}));
        // The heading "Eventos" prints as an empty row, right before the events it heads.
        const qsizetype consultas =
            linhas.indexOf(linhas.filter(QRegularExpression(QStringLiteral("^Consultas médicas "))).value(0));
        QCOMPARE(linhas.value(consultas - 1), QString());
        QCOMPARE(campos(QStringLiteral("Eventos")), QStringList{QStringLiteral("ausente")});
    }
};

QTEST_GUILESS_MAIN(TstSaidasDeAnexo)
#include "tst_saidasdeanexo.moc"
