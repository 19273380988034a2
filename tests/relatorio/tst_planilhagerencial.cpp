#include "common/ArquivosDoPrograma.h"
#include "common/Error.h"
#include "common/TextosComuns.h"
#include "relatorio/PlanilhaGerencial.h"
#include "support/PlanilhaLida.h"
#include "support/RelatorioDeExemplo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace zep;
using test::celulaDaPlanilha;
using test::partesDoTexto;
using test::valorDaCelula;

namespace {

const QDate Emissao(2026, 12, 13);

QJsonObject gravaELe(const QTemporaryDir& pasta, const RelatorioGerencial::Resultado& resultado) {
    const QString arquivo = pasta.filePath(QStringLiteral("relatorio.xlsx"));
    PlanilhaGerencial::grava(arquivo, resultado, Emissao);
    return test::planilhaLida(arquivo);
}

} // namespace

class TstPlanilhaGerencial : public QObject {
    Q_OBJECT

private slots:
    void umaFolhaComOCabecalhoDeCadaSecao() {
        QTemporaryDir pasta;
        const QJsonObject p = gravaELe(pasta, test::relatorioGerencialDeExemplo(QDate(2004, 10, 1)));
        NEED_OPENPYXL(p);
        QCOMPARE(p[QStringLiteral("sheets")].toArray(),
                 QJsonArray{QStringLiteral("Relatório Acompanhamento")});

        const QString recuo(20, QLatin1Char(' '));
        QCOMPARE(valorDaCelula(p, "A1"), recuo + "Tesmovia");
        QVERIFY(celulaDaPlanilha(p, "A1")["b"].toBool());
        QCOMPARE(valorDaCelula(p, "F1"), QStringLiteral("Emissão: 13/12/2026"));
        QCOMPARE(valorDaCelula(p, "A2"), recuo + "Orvalia - ORV");
        QCOMPARE(valorDaCelula(p, "A3"), recuo + TextosComuns::Diretoria);
        QCOMPARE(valorDaCelula(p, "C4"), QStringLiteral("Zeporama"));
        QCOMPARE(valorDaCelula(p, "B5"),
                 QStringLiteral("Relatório Gerencial de Acompanhamento de Assistência"));
        QVERIFY(celulaDaPlanilha(p, "D3")["b"].toBool());

        // The labels' bold prefixes, as long as the labels say, the rest regular.
        QCOMPARE(valorDaCelula(p, "A6"), QStringLiteral("Registro ORV: 123456"));
        QCOMPARE(partesDoTexto(p, valorDaCelula(p, "A6")), (QStringList{"Registro ORV: |b", "123456|"}));
        QCOMPARE(partesDoTexto(p, valorDaCelula(p, "E6")),
                 (QStringList{"Tipo de Plano:|b", " Individual ou Familiar|"}));
        QCOMPARE(partesDoTexto(p, valorDaCelula(p, "A7")),
                 (QStringList{"Operadora:|b", " Operadora Exemplo S.A.|"}));
        QCOMPARE(partesDoTexto(p, valorDaCelula(p, "E7")),
                 (QStringList{"Grupo de Beneficiário:|b", " Expostos|"}));
        QCOMPARE(partesDoTexto(p, valorDaCelula(p, "A8")),
                 (QStringList{"Tipo de Operadora: |b",
                              "Médico hospitalar com ou sem assistência odontológica.|"}));
        QCOMPARE(partesDoTexto(p, valorDaCelula(p, "D8")),
                 (QStringList{"Período:|b", " 4º trimestre de 2004|"}));
        QCOMPARE(partesDoTexto(p, valorDaCelula(p, "G8")),
                 (QStringList{"Desp. não Assist.|b", ": 1.234,50|"}));

        const QStringList legendas = {"Descrição",
                                      "1º Trimestre de 2004",
                                      "2º Trimestre de 2004",
                                      "3º Trimestre de 2004",
                                      "4º Trimestre de 2004",
                                      "Total",
                                      "Taxa Incremento do Trim.",
                                      "Incremento Acumulado"};
        for (qsizetype i = 0; i < legendas.size(); ++i) {
            const QString nome = QString(QChar(char16_t(u'A' + i))) + QStringLiteral("10");
            QCOMPARE(valorDaCelula(p, nome), legendas.at(i));
            QVERIFY(celulaDaPlanilha(p, nome)["b"].toBool());
            QCOMPARE(celulaDaPlanilha(p, nome)["h"].toString(), QStringLiteral("center"));
            QCOMPARE(celulaDaPlanilha(p, nome)["left"].toString(), QStringLiteral("thin"));
        }

        // The second section starts after one empty row, with its own group.
        QCOMPARE(valorDaCelula(p, "A17"), QString());
        QCOMPARE(valorDaCelula(p, "A18"), recuo + "Tesmovia");
        QCOMPARE(valorDaCelula(p, "E24"), QStringLiteral("Grupo de Beneficiário: Não beneficiários"));
        QCOMPARE(valorDaCelula(p, "A27"), QStringLiteral("Descrição"));
        QCOMPARE(valorDaCelula(p, "A28"), QStringLiteral("Nº de expostos não beneficiários"));
        QCOMPARE(valorDaCelula(p, "E28"), QStringLiteral("5"));
    }

    // Every figure as the sheet shows it: formatted text, right-aligned, "-" for a missing figure on a
    // regular line and nothing on a bold one, the total only on an item's line, no increments beside a
    // heading; the blank line before the heading is left out.
    void linhasDoRelatorio() {
        QTemporaryDir pasta;
        const QJsonObject p = gravaELe(pasta, test::relatorioGerencialDeExemplo(QDate(2004, 10, 1)));
        NEED_OPENPYXL(p);
        const QList<QStringList> esperadas = {
            {"Nº de beneficiários expostos", "100", "110", "120", "132", "", "10", "32"},
            {"Expostos:", "", "", "", "", "", "", ""},
            {"   Consultas", "1.234.567", "-", "2.000", "2.500", "5.000", "25", "-100"},
            {"Taxa de consultas", "1", "2", "3", "4", "", "33", "300"},
            {"   Despesas", "1.500,50", "2.000,25", "0,00", "100,00", "3.600,75", "0,00", "-93,34"},
            {"Exames", "10", "", "30", "40", "80", "33", "300"},
            {"", "", "", "", "", "", "", ""}};
        for (qsizetype i = 0; i < esperadas.size(); ++i) {
            QStringList lidas;
            for (char coluna = 'A'; coluna <= 'H'; ++coluna)
                lidas << valorDaCelula(p, QStringLiteral("%1%2").arg(QChar::fromLatin1(coluna)).arg(11 + i));
            QCOMPARE(lidas, esperadas.at(i));
        }
        QCOMPARE(celulaDaPlanilha(p, "C13")["h"].toString(), QStringLiteral("right"));
        QCOMPARE(celulaDaPlanilha(p, "H15")["h"].toString(), QStringLiteral("right"));
        // Column B carries the section's left border, written or blank.
        QCOMPARE(celulaDaPlanilha(p, "B13")["left"].toString(), QStringLiteral("thin"));
        QCOMPARE(celulaDaPlanilha(p, "B12")["left"].toString(), QStringLiteral("thin"));
        QCOMPARE(celulaDaPlanilha(p, "C13")["left"].toString(), QString());
        // Column A wraps from row 11 on, justified vertically.
        QVERIFY(celulaDaPlanilha(p, "A13")["wrap"].toBool());
        QCOMPARE(celulaDaPlanilha(p, "A13")["vert"].toString(), QStringLiteral("justify"));
        QVERIFY(!celulaDaPlanilha(p, "A8")["wrap"].toBool());
    }

    void configuracaoDaPagina() {
        QTemporaryDir pasta;
        const QJsonObject p = gravaELe(pasta, test::relatorioGerencialDeExemplo(QDate(2004, 10, 1)));
        NEED_OPENPYXL(p);
        QCOMPARE(p["orientation"].toString(), QStringLiteral("landscape"));
        QCOMPARE(p["paper"].toInt(), 9);
        // The management sheet repeats no rows on its printed pages (the annex sheets do).
        QVERIFY(p["print_titles"].isNull());
        const QJsonObject larguras = p["widths"].toObject();
        QCOMPARE(int(larguras["A"].toDouble()), 42);
        for (const char* coluna : {"B", "C", "D", "E", "F", "G"})
            QCOMPARE(int(larguras[coluna].toDouble()), 12);
        const QJsonObject alturas = p["heights"].toObject();
        QCOMPARE(alturas["1"].toDouble(), 15.75);
        QCOMPARE(alturas["10"].toDouble(), 41.0);
        QCOMPARE(alturas["27"].toDouble(), 41.0);
    }

    // From 2005: the title names Annex II, the group and the operator type are gone, and the columns of
    // the earlier edition stay empty, captions included; the plan type is "Todos" for the whole operator.
    void aPartirDe2005() {
        QTemporaryDir pasta;
        const QJsonObject p = gravaELe(
            pasta, test::relatorioGerencialDeExemplo(QDate(2005, 4, 1), OpcaoDoRelatorio::Operadora));
        NEED_OPENPYXL(p);
        QCOMPARE(valorDaCelula(p, "B5"),
                 QStringLiteral("Relatório Gerencial de Acompanhamento de Assistência - Anexo II"));
        QCOMPARE(valorDaCelula(p, "E6"), QStringLiteral("Tipo de Plano: Todos"));
        QCOMPARE(valorDaCelula(p, "E7"), QString());
        QCOMPARE(valorDaCelula(p, "A8"), QString());
        QCOMPARE(valorDaCelula(p, "D8"), QStringLiteral("Período: 2º trimestre de 2005"));
        QCOMPARE(valorDaCelula(p, "B10"), QString());
        QCOMPARE(valorDaCelula(p, "C10"), QString());
        QCOMPARE(valorDaCelula(p, "D10"), QStringLiteral("1º Trimestre de 2005"));
        // "   Consultas": the 2004 figures are not shown, the 2005 ones are.
        QCOMPARE(valorDaCelula(p, "A14"), QStringLiteral("   Consultas"));
        QCOMPARE(valorDaCelula(p, "B14"), QString());
        QCOMPARE(valorDaCelula(p, "C14"), QString());
        QCOMPARE(valorDaCelula(p, "D14"), QStringLiteral("2.000"));
        QCOMPARE(valorDaCelula(p, "E14"), QStringLiteral("2.500"));
    }

    // A missing expense shows "0,00"; a group heading shows "Todos" when the option does not split by group.
    void valoresAusentesNoCabecalho() {
        QTemporaryDir pasta;
        RelatorioGerencial::Resultado resultado =
            test::relatorioGerencialDeExemplo(QDate(2004, 10, 1), OpcaoDoRelatorio::Plano);
        resultado.cabecalho.despesaNaoAssistencial.reset();
        const QJsonObject p = gravaELe(pasta, resultado);
        NEED_OPENPYXL(p);
        QCOMPARE(valorDaCelula(p, "G8"), QStringLiteral("Desp. não Assist.: 0,00"));
        QCOMPARE(valorDaCelula(p, "E7"), QStringLiteral("Grupo de Beneficiário: Todos"));
        QCOMPARE(valorDaCelula(p, "E6"), QStringLiteral("Tipo de Plano: Individual ou Familiar"));
    }

    // The workbook replaces an older file whole or leaves it as it was, and never lands on the program's
    // own files.
    void gravacaoSegura() {
        QTemporaryDir pasta;
        const auto resultado = test::relatorioGerencialDeExemplo(QDate(2004, 10, 1));
        const QString faltando = pasta.filePath(QStringLiteral("nao/existe/r.xlsx"));
        QVERIFY_THROWS_EXCEPTION(Error, PlanilhaGerencial::grava(faltando, resultado, Emissao));
        QVERIFY(!QFile::exists(faltando));

        const QString base = pasta.filePath(QStringLiteral("ZEP.MDB"));
        {
            QFile f(base);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("base");
        }
        QVERIFY_THROWS_EXCEPTION(Error, PlanilhaGerencial::grava(base, resultado, Emissao, {base}));
        QFile f(base);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("base"));
        // Nothing of the library's work is left beside the destination.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("ZEP.MDB")});
    }
};

QTEST_GUILESS_MAIN(TstPlanilhaGerencial)
#include "tst_planilhagerencial.moc"
