/*
 * Tests JanelaDeTrimestres, the window of four consecutive quarters ending at the selected quarter
 * start, oldest first. Column i lies 3 − i quarters before the report quarter and maps both ways
 * to a calendar quarter; that mapping is how calendar-ordered figures reach window order. Further
 * checks cover the period texts, the leap flag and the date from which items start. They also
 * cover, through free functions taking a report type, the window and a column index, which columns
 * are printed or kept in the workbook.
 */
#include "common/Error.h"
#include "common/Trimestre.h"
#include "relatorio/JanelaDeTrimestres.h"
#include "relatorio/TipoDeRelatorio.h"

#include <QTest>

using namespace zep;

// Lets the report type travel as a QTest data column.
Q_DECLARE_METATYPE(TipoDeRelatorio)

class TstJanelaDeTrimestres : public QObject {
    Q_OBJECT
private slots:
    void entradas_data() {
        QTest::addColumn<QDate>("selecionado");
        QTest::addColumn<QList<QDate>>("inicios");
        QTest::addColumn<QList<int>>("trimestres");
        // The window reaches three quarters back, across the year when needed: 2005Q2 starts at
        // 2004Q3, so its calendar quarters read 3, 4, 1, 2.
        QTest::newRow("second quarter")
            << QDate(2005, 4, 1) << QList<QDate>{{2004, 7, 1}, {2004, 10, 1}, {2005, 1, 1}, {2005, 4, 1}}
            << QList<int>{3, 4, 1, 2};
        QTest::newRow("first quarter")
            << QDate(2002, 1, 1) << QList<QDate>{{2001, 4, 1}, {2001, 7, 1}, {2001, 10, 1}, {2002, 1, 1}}
            << QList<int>{2, 3, 4, 1};
        QTest::newRow("fourth quarter")
            << QDate(2006, 10, 1) << QList<QDate>{{2006, 1, 1}, {2006, 4, 1}, {2006, 7, 1}, {2006, 10, 1}}
            << QList<int>{1, 2, 3, 4};
    }
    void entradas() {
        QFETCH(QDate, selecionado);
        QFETCH(QList<QDate>, inicios);
        QFETCH(QList<int>, trimestres);
        const JanelaDeTrimestres janela(selecionado);
        for (int i = 0; i < 4; ++i) {
            const auto& e = janela.entrada(i);
            QCOMPARE(e.inicio, inicios.at(i));
            // posicao counts backwards: 3 for the oldest column, 0 for the report quarter.
            QCOMPARE(e.posicao, 3 - i);
            QCOMPARE(e.trimestre, trimestres.at(i));
            QCOMPARE(e.rotulo, NomeDoTrimestre(e.inicio));
            // The label reads back into the quarter's first day.
            QCOMPARE(InicioDoTrimestre(e.rotulo), e.inicio);
            // colunaDoTrimestre inverts the column-to-quarter mapping. It is one-to-one because
            // four consecutive quarters are four distinct calendar quarters. For 2005Q2,
            // emOrdemDaJanela turns {1, 2, 3, 4} into {3, 4, 1, 2}.
            QCOMPARE(janela.colunaDoTrimestre(e.trimestre), i);
        }
        QCOMPARE(janela.trimestreDoRelatorio(), selecionado);
        // Calendar-quarter values land in window order.
        QCOMPARE(
            janela.emOrdemDaJanela(std::array<int, 4>{1, 2, 3, 4}),
            (std::array<int, 4>{trimestres.at(0), trimestres.at(1), trimestres.at(2), trimestres.at(3)}));
    }

    void notAQuarterStart() {
        // The selection must be a quarter's first day: an invalid date, 1 May and 2 April each
        // throw Error.
        QVERIFY_THROWS_EXCEPTION(Error, JanelaDeTrimestres{QDate()});
        QVERIFY_THROWS_EXCEPTION(Error, JanelaDeTrimestres{QDate(2005, 5, 1)});
        QVERIFY_THROWS_EXCEPTION(Error, JanelaDeTrimestres{QDate(2005, 4, 2)});
    }

    void textos_data() {
        QTest::addColumn<QDate>("selecionado");
        QTest::addColumn<QString>("periodo");
        QTest::addColumn<QString>("cabecalho");
        // periodo reads "Nº Trim dd/MM/yyyy - first month a last month/yyyy" with lowercase month
        // names; the heading reads "Nº trimestre de yyyy".
        QTest::newRow("1") << QDate(2006, 1, 1) << "1º Trim 01/01/2006 - janeiro a março/2006"
                           << "1º trimestre de 2006";
        QTest::newRow("2") << QDate(2005, 4, 1) << "2º Trim 01/04/2005 - abril a junho/2005"
                           << "2º trimestre de 2005";
        QTest::newRow("3") << QDate(2007, 7, 1) << "3º Trim 01/07/2007 - julho a setembro/2007"
                           << "3º trimestre de 2007";
        QTest::newRow("4") << QDate(2004, 10, 1) << "4º Trim 01/10/2004 - outubro a dezembro/2004"
                           << "4º trimestre de 2004";
    }
    void textos() {
        QFETCH(QDate, selecionado);
        QFETCH(QString, periodo);
        QFETCH(QString, cabecalho);
        const JanelaDeTrimestres janela(selecionado);
        QCOMPARE(janela.textoDoPeriodo(), periodo);
        QCOMPARE(janela.periodoDoCabecalho(), cabecalho);
    }

    void bissextoEInicioDosItens_data() {
        QTest::addColumn<QDate>("selecionado");
        QTest::addColumn<bool>("bissexto");
        QTest::addColumn<QDate>("inicioDosItens");
        // bissexto holds in each row whose window contains a leap year's first quarter (2004Q1,
        // 2008Q1). inicioDosItens is the oldest window start, W0, except where the window spans 1
        // January 2005 or 2007, where it moves up to that date.
        QTest::newRow("2004Q1 in the window") << QDate(2004, 4, 1) << true << QDate(2003, 7, 1);
        QTest::newRow("ends on a leap first quarter") << QDate(2004, 1, 1) << true << QDate(2003, 4, 1);
        QTest::newRow("2004Q1 just left") << QDate(2005, 1, 1) << false << QDate(2005, 1, 1);
        QTest::newRow("2005 starts the year") << QDate(2005, 10, 1) << false << QDate(2005, 1, 1);
        QTest::newRow("2007 starts the year") << QDate(2007, 7, 1) << false << QDate(2007, 1, 1);
        // The 2006Q3 window starts at 2005Q4, after 1 January 2005, so W0 is kept.
        QTest::newRow("2006 reaches into 2005") << QDate(2006, 7, 1) << false << QDate(2005, 10, 1);
        QTest::newRow("2008 reaches into 2007") << QDate(2008, 4, 1) << true << QDate(2007, 7, 1);
    }
    void bissextoEInicioDosItens() {
        QFETCH(QDate, selecionado);
        QFETCH(bool, bissexto);
        QFETCH(QDate, inicioDosItens);
        const JanelaDeTrimestres janela(selecionado);
        QCOMPARE(janela.bissexto(), bissexto);
        QCOMPARE(janela.inicioDosItens(), inicioDosItens);
    }

    // Per window column: printed values, printed caption, workbook column ("1" shown, "0" hidden).
    void visibilidade_data() {
        QTest::addColumn<TipoDeRelatorio>("tipo");
        QTest::addColumn<QDate>("selecionado");
        QTest::addColumn<QString>("valores");
        QTest::addColumn<QString>("rotulos");
        QTest::addColumn<QString>("planilha");
        using T = TipoDeRelatorio;
        // The strings read from column 0 (oldest) to 3 (report quarter), so "0011" hides the two
        // 2004 columns of the 2004Q3..2005Q2 window in print and workbook alike.
        QTest::newRow("management 2005 report with 2004 columns")
            << T::Gerencial << QDate(2005, 4, 1) << "0011"
            << "0011"
            << "0011";
        // At 2007Q1 the 2006 columns lose printed values and captions but stay in the workbook.
        QTest::newRow("management 2007Q1 with 2006 columns") << T::Gerencial << QDate(2007, 1, 1) << "0001"
                                                             << "0001"
                                                             << "1111";
        QTest::newRow("management 2006Q4") << T::Gerencial << QDate(2006, 10, 1) << "1111"
                                           << "1111"
                                           << "1111";
        QTest::newRow("management 2004 keeps 2003") << T::Gerencial << QDate(2004, 1, 1) << "1111"
                                                    << "1111"
                                                    << "1111";
        // At 2002Q1 values print in all four columns, while captions and the workbook keep only
        // the report quarter.
        QTest::newRow("management 2002Q1 with 2001 columns") << T::Gerencial << QDate(2002, 1, 1) << "1111"
                                                             << "0001"
                                                             << "0001";
        QTest::newRow("annex III 2007Q1 with 2006 columns") << T::AnexoIII << QDate(2007, 1, 1) << "0001"
                                                            << "0001"
                                                            << "1111";
        QTest::newRow("annex IV 2005 with 2004 columns") << T::AnexoIV << QDate(2005, 4, 1) << "0011"
                                                         << "0011"
                                                         << "0011";
        QTest::newRow("annex IV 2006Q4") << T::AnexoIV << QDate(2006, 10, 1) << "1111"
                                         << "1111"
                                         << "1111";
        // Unlike management and annex III, annex II-A keeps the 2006 columns at 2007Q1, yet it
        // drops 2004 at 2005Q2 like the others.
        QTest::newRow("annex II-A 2007Q1 keeps 2006") << T::AnexoIIA << QDate(2007, 1, 1) << "1111"
                                                      << "1111"
                                                      << "1111";
        QTest::newRow("annex II-A 2005Q2 with 2004 columns") << T::AnexoIIA << QDate(2005, 4, 1) << "0011"
                                                             << "0011"
                                                             << "0011";
    }
    void visibilidade() {
        QFETCH(TipoDeRelatorio, tipo);
        QFETCH(QDate, selecionado);
        QFETCH(QString, valores);
        QFETCH(QString, rotulos);
        QFETCH(QString, planilha);
        const JanelaDeTrimestres janela(selecionado);
        QString v, r, p;
        for (int i = 0; i < 4; ++i) {
            // Characters are appended in column order, one per predicate, so each string lines up
            // with its data column.
            v += impressaoMostraValores(tipo, janela, i) ? u'1' : u'0';
            r += impressaoMostraRotulo(tipo, janela, i) ? u'1' : u'0';
            p += planilhaMostraColuna(tipo, janela, i) ? u'1' : u'0';
        }
        QCOMPARE(v, valores);
        QCOMPARE(r, rotulos);
        QCOMPARE(p, planilha);
    }
};

QTEST_GUILESS_MAIN(TstJanelaDeTrimestres)
#include "tst_janeladetrimestres.moc"
