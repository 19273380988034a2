#include "data/Settings.h"
#include "data/TdmZEP.h"
#include "shell/TfrmPrincipal.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QTest>

using namespace zep;

// A menu entry of the main window, for tables of cases.
using Entrada = QAction* TfrmPrincipal::Acoes::*;
Q_DECLARE_METATYPE(Entrada)

class TstPrincipal : public QObject {
    Q_OBJECT

    struct Fixture {
        test::TempBase base;
        Settings settings{base.folder()};
        TdmZEP dm;
        test::ScriptedMessenger messenger;

        void addOperator(const QString& reg, const QString& name, const QString& cnpj) {
            Database db;
            db.open(base.file());
            db.query(
                "INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER) VALUES (?, ?, ?)",
                {reg, name, cnpj});
        }
        void addQuarter(const QString& reg, const QString& date) {
            Database db;
            db.open(base.file());
            db.query("INSERT INTO TB_ACOMPANHAMENTO (NR_REGS_OPER, DT_INIC_VIGN) VALUES (?, ?)", {reg, date});
        }
    };

    static QStringList captions(const QList<QAction*>& actions) {
        QStringList list;
        for (QAction* a : actions)
            if (a->isVisible() && !a->isSeparator())
                list << a->text();
        return list;
    }

private slots:
    void showsTheOperatorAndTheWholeMenuBar() {
        Fixture f;
        f.addOperator("123455", "Alfa Odonto Ltda", "11222333000181");
        f.addQuarter("123455", "2004-10-01");
        TfrmPrincipal w(f.dm, f.settings, f.messenger);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("ZEP - Zeporama"));
        QCOMPARE(w.findChild<QLineEdit*>("edtRegistro")->text(), QStringLiteral("12345-5"));
        QCOMPARE(w.findChild<QLineEdit*>("edtRazaoSocial")->text(), QStringLiteral("Alfa Odonto Ltda"));
        QCOMPARE(w.findChild<QLineEdit*>("edtCNPJ")->text(), QStringLiteral("11.222.333/0001-81"));
        QVERIFY(w.findChild<QLabel*>("lblSistemaVersao")->text().startsWith("Versão 3.2."));
        QCOMPARE(captions(w.menuBar()->actions()),
                 (QStringList{"&Arquivo", "Assistência", "Relatório Gerencial", "Envio à ORV", "Utilitários",
                              "A&juda"}));

        // A quarter of 2004 shows the per-condition menus and hides the Anexos.
        f.dm.UltimoTrimestre("123455");
        QCOMPARE(captions(w.acoes().assistencia->menu()->actions()),
                 (QStringList{"Período", "Individual e Familiar", "Coletivo sem Patrocinador",
                              "Coletivo com Patrocinador"}));
        QCOMPARE(captions(w.acoes().indFam->menu()->actions()),
                 (QStringList{"Beneficiários Expostos", "Expostos Não Beneficiários",
                              "Beneficiários Não Expostos"}));
        QCOMPARE(captions(w.acoes().relatorioGerencial->menu()->actions()),
                 (QStringList{"Tipo de Plano / Beneficiário", "Tipo de Plano", "Grupo de Beneficiário",
                              "Operadora"}));

        // From 2005 the Anexos replace them.
        w.AjustaMenusDoTrimestre(false);
        QCOMPARE(captions(w.acoes().assistencia->menu()->actions()),
                 (QStringList{"Período", "Anexo II", "Anexo II - A", "Anexo III", "Anexo IV"}));
        QCOMPARE(captions(w.acoes().relatorioGerencial->menu()->actions()),
                 (QStringList{"Anexo II", "Anexo II- A", "Anexo III", "Anexo IV"}));
        QCOMPARE(captions(w.acoes().envio->menu()->actions()), (QStringList{"Validar Dados", "Enviar"}));
        QCOMPARE(captions(w.acoes().enviar->menu()->actions()), (QStringList{"Internet", "Disquete"}));
        QCOMPARE(captions(w.acoes().utilitarios->menu()->actions()),
                 (QStringList{"Cópia de Segurança", "Recuperação da Base de Dados"}));
        QCOMPARE(captions(w.acoes().ajuda->menu()->actions()), (QStringList{"Glossário", "Sobre"}));

        for (QAction* menu :
             {w.acoes().assistencia, w.acoes().relatorioGerencial, w.acoes().envio, w.acoes().utilitarios})
            QVERIFY2(menu->isEnabled(), qPrintable(menu->text()));
        QVERIFY(f.messenger.messages.isEmpty());
    }

    void anEmptyDatabaseLeavesAssistanceAndUtilitiesDisabled() {
        Fixture f;
        TfrmPrincipal w(f.dm, f.settings, f.messenger);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.FormActivate();
        QVERIFY(f.dm.conectado());
        QVERIFY(!w.acoes().assistencia->isEnabled());
        QVERIFY(!w.acoes().utilitarios->isEnabled());
        QVERIFY(w.acoes().envio->isEnabled());
        QVERIFY(w.acoes().relatorioGerencial->isEnabled());
    }

    void closingRemembersTheOperator() {
        Fixture f;
        f.addOperator("123455", "Alfa Odonto Ltda", "11222333000181");
        f.addOperator("000019", "Beta Saúde", "11444777000161");
        f.settings.setOperadora("000019");
        {
            TfrmPrincipal w(f.dm, f.settings, f.messenger);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.findChild<QLineEdit*>("edtRazaoSocial")->text(), QStringLiteral("Beta Saúde"));
            f.dm.setIndiceOperadora(0);
            w.close();
        }
        QSettings ini(f.settings.filePath(), QSettings::IniFormat);
        QCOMPARE(ini.value("Defaults/Operadora").toString(), QStringLiteral("123455"));
    }

    void aPlanNotActiveOpensNothing_data() {
        QTest::addColumn<QString>("quarter");
        QTest::addColumn<Entrada>("entry");
        QTest::addColumn<QString>("message");
        QTest::newRow("Anexo II of an inactive condition")
            << "2005-01-01" << &TfrmPrincipal::Acoes::anexoIIIndFam
            << "Tipo de Plano desabilitado para\nesta operadora no período";
        QTest::newRow("inactive group of an operator with active plans")
            << "2004-10-01" << &TfrmPrincipal::Acoes::acIndFam2
            << "Grupo de Beneficiários desabilitado para\neste Plano no período";
    }
    void aPlanNotActiveOpensNothing() {
        QFETCH(QString, quarter);
        QFETCH(Entrada, entry);
        QFETCH(QString, message);
        Fixture f;
        f.addOperator("123455", "Alfa Odonto Ltda", "11222333000181");
        f.dm.setToday([] { return QDate(2006, 1, 10); });
        TfrmPrincipal w(f.dm, f.settings, f.messenger);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        f.dm.CriaTrimestre("123455", 1, QDate::fromString(quarter, Qt::ISODate));
        f.dm.db().query("UPDATE RL_CARTEIRA_ASSISTENCIAL SET ID_COND_ATIV = 1 WHERE CD_TIPO_EXPOSTO = 1");
        f.dm.db().query("UPDATE RL_CARTEIRA_ASSISTENCIAL SET ID_COND_ATIV = 0 WHERE CD_COND_CTRT = 1 AND "
                        "CD_TIPO_EXPOSTO = 0");
        f.dm.UltimoTrimestre("123455");
        (w.acoes().*entry)->trigger();
        QCOMPARE(f.messenger.messages, QStringList{message});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Information});
    }

    void aDatabaseFailureIsShownNotFatal() {
        Fixture f;
        f.addOperator("123455", "Alfa Odonto Ltda", "11222333000181");
        TfrmPrincipal w(f.dm, f.settings, f.messenger);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        {
            Database other;
            other.open(f.base.file());
            other.query("DROP TABLE RL_CARTEIRA_ASSISTENCIAL");
        }
        w.acoes().anexoIIIndFam->trigger();
        QVERIFY(!f.messenger.messages.isEmpty());
        QVERIFY(f.messenger.messages.first().startsWith("Operação não realizada! Ocorreu o erro:  "));
        QCOMPARE(f.messenger.kinds.first(), MessageKind::Error);
    }

    void theWholeWindowFitsTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QSize>("client");
        // A title bar of 30 and borders of 1, as window managers draw them; a panel of 28 at the bottom.
        QTest::newRow("1366x768") << QSize(1366, 768) << QRect(0, 0, 1366, 740) << QMargins(1, 30, 1, 1)
                                  << QSize(1364, 709);
        QTest::newRow("1920x1080, panel on top")
            << QSize(1920, 1080) << QRect(0, 28, 1920, 1052) << QMargins(1, 30, 1, 1) << QSize(1918, 1021);
        QTest::newRow("no frame") << QSize(1366, 768) << QRect(0, 0, 1366, 740) << QMargins()
                                  << QSize(1366, 740);
        QTest::newRow("800x600, unscaled design cut down")
            << QSize(800, 600) << QRect(0, 0, 800, 600) << QMargins(1, 30, 1, 1) << QSize(798, 569);
    }
    void theWholeWindowFitsTheScreen() {
        QFETCH(QSize, screen);
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QSize, client);
        const QSize desenho = MainWindowRules::escala(screen, QSize(1016, 722));
        const QSize fitted = TfrmPrincipal::tamanhoNaTela(desenho, frame, available.size());
        QCOMPARE(fitted, client);
        QVERIFY(available.size().expandedTo(fitted.grownBy(frame)) == available.size());
    }

    void missingGlossaryNamesTheFile() {
        Fixture f;
        TfrmPrincipal w(f.dm, f.settings, f.messenger);
        w.acoes().actGlossario2005->trigger();
        QCOMPARE(f.messenger.messages, QStringList{"Arquivo de glossário \"orv2005.chm\" não localizado"});
    }
};

QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"
