/*
 * Tests the main window TfrmPrincipal. It checks the operator header, the menu sets that change
 * with the era of the latest quarter, and the registration or selection the window offers. It also
 * covers the screens its menu entries open, the settings it writes on closing, its frame and
 * colours, its size on various screens, and where it looks for the help file. Each Fixture
 * provides a temporary base, Settings on its folder, a Modulos whose data module the window and
 * the test share, and a ScriptedMessenger that records messages and kinds. Most tests insert rows
 * by SQL before building the window. Dialogs that open modally are handled by a
 * test::ModalWatcher, which is given a dialog type and a script that fills or closes the dialog;
 * its count() is checked against the number of openings expected.
 */
#include "backup/CopiaDeSeguranca.h"
#include "backup/TfrmBackup.h"
#include "backup/TfrmRestaura.h"
#include "common/Appearance.h"
#include "data/Modulos.h"
#include "data/ProgramFolder.h"
#include "data/Settings.h"
#include "operadora/TfrmNovaOperadora.h"
#include "operadora/TfrmSelOperadora.h"
#include "relatorio/TfrmRelatorioAnexo.h"
#include "relatorio/TfrmRelatorioGerencial.h"
#include "shell/TfrmPrincipal.h"
#include "shell/TfrmSelDiretorio.h"
#include "submission/FixedKeys.h"
#include "support/FileSizeLimit.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/widgets/ModalWatcher.h"
#include "support/widgets/Trabalhos.h"
#include "validacao/TfrmValidarAssistenciaPeriodo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace zep;

// A menu entry of the main window, for tables of cases.
using Entrada = QAction* TfrmPrincipal::Acoes::*;
// Registers the pointer-to-member type so that QTest data tables can hold a menu entry as a
// column.
Q_DECLARE_METATYPE(Entrada)

class TstPrincipal : public QObject {
    Q_OBJECT

    struct Fixture {
        test::TempBase base;
        // Settings are rooted in the temporary base's folder, so the test's INI file never touches
        // the real one.
        Settings settings{base.folder()};
        Modulos modulos;
        // A reference into modulos, which is declared before it. The test and the window, built
        // from the same modulos, therefore act on the same data module.
        TdmZEP& dm = modulos.dm;
        test::ScriptedMessenger messenger;

        // Writes the row directly through a connection of its own, bypassing the registration
        // dialog and its checks.
        void addOperator(const QString& reg, const QString& name, const QString& cnpj) {
            Database db;
            db.open(base.file());
            db.query(
                "INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER) VALUES (?, ?, ?)",
                {reg, name, cnpj});
        }
        // The main window shown (and exposed) on one operator, on 10/01/2006.
        std::unique_ptr<TfrmPrincipal> janelaDoOperador() {
            addOperator("123455", "Alfa Odonto Ltda", "11222333000181");
            // Fixes the data module's notion of today through an injected function, so
            // date-dependent menus do not depend on when the test runs.
            dm.setToday([] { return QDate(2006, 1, 10); });
            // Returned as a unique_ptr, so the caller owns the window and it is destroyed when the
            // test ends.
            auto w = std::make_unique<TfrmPrincipal>(modulos, settings, messenger);
            w->show();
            if (!QTest::qWaitForWindowExposed(w.get()))
                qFatal("the main window was not shown");
            return w;
        }
        // DT_INIC_VIGN is given as an ISO date string such as "2004-10-01".
        void addQuarter(const QString& reg, const QString& date) {
            Database db;
            db.open(base.file());
            db.query("INSERT INTO TB_ACOMPANHAMENTO (NR_REGS_OPER, DT_INIC_VIGN) VALUES (?, ?)", {reg, date});
        }
    };

    // Keeps only visible, non-separator entries, so the lists match what the user sees. Texts keep
    // their & mnemonics, as in "&Arquivo".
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
        // A quarter starting in October 2004 belongs to the old era, which uses the per-condition
        // menus.
        f.addQuarter("123455", "2004-10-01");
        TfrmPrincipal w(f.modulos, f.settings, f.messenger);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("ZEP - Zeporama"));
        // The header shows the registration "123455" through its mask as "12345-5".
        QCOMPARE(w.findChild<QLineEdit*>("edtRegistro")->text(), QStringLiteral("12345-5"));
        QCOMPARE(w.findChild<QLineEdit*>("edtRazaoSocial")->text(), QStringLiteral("Alfa Odonto Ltda"));
        QCOMPARE(w.findChild<QLineEdit*>("edtCNPJ")->text(), QStringLiteral("11.222.333/0001-81"));
        QVERIFY(w.findChild<QLabel*>("lblSistemaVersao")->text().startsWith("Versão 3.2."));
        QCOMPARE(captions(w.menuBar()->actions()),
                 (QStringList{"&Arquivo", "Assistência", "Relatório Gerencial", "Envio à ORV", "Utilitários",
                              "A&juda"}));

        // A quarter of 2004 shows the per-condition menus and hides the Anexos.
        f.dm.UltimoTrimestre("123455");
        // After UltimoTrimestre loads the 2004 quarter, the Assistência menu shows the
        // per-condition entries.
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
        // Passing false to AjustaMenusDoTrimestre switches to the Anexo set, and the period entry
        // stays first.
        QCOMPARE(captions(w.acoes().assistencia->menu()->actions()),
                 (QStringList{"Período", "Anexo II", "Anexo II - A", "Anexo III", "Anexo IV"}));
        QCOMPARE(captions(w.acoes().relatorioGerencial->menu()->actions()),
                 (QStringList{"Anexo II", "Anexo II- A", "Anexo III", "Anexo IV"}));
        QCOMPARE(captions(w.acoes().envio->menu()->actions()), (QStringList{"Validar Dados", "Enviar"}));
        QCOMPARE(captions(w.acoes().enviar->menu()->actions()), (QStringList{"Internet", "Disquete"}));
        QCOMPARE(captions(w.acoes().utilitarios->menu()->actions()),
                 (QStringList{"Cópia de Segurança", "Recuperação da Base de Dados"}));
        QCOMPARE(captions(w.acoes().ajuda->menu()->actions()), (QStringList{"Glossário", "Sobre"}));

        // With an operator registered, all four data menus are enabled.
        for (QAction* menu :
             {w.acoes().assistencia, w.acoes().relatorioGerencial, w.acoes().envio, w.acoes().utilitarios})
            QVERIFY2(menu->isEnabled(), qPrintable(menu->text()));
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // On an empty database every activation offers the registration, but a cancelled registration is not
    // offered again by the activation its own closing causes: the user can still reach "Sair".
    void anEmptyDatabaseOffersTheRegistrationOncePerActivation() {
        Fixture f;
        // Escape is pressed on every registration dialog the window offers, and the watcher counts
        // each offer.
        test::ModalWatcher registration(test::ModalWatcher::of<TfrmNovaOperadora>(),
                                        [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        TfrmPrincipal w(f.modulos, f.settings, f.messenger);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // QTRY waits for the offer, which arrives through events after the window is shown.
        QTRY_COMPARE(registration.count(), 1);
        // However late or often the closing dialog's activation comes, it offers nothing.
        QCoreApplication::processEvents();
        w.FormActivate();
        w.FormActivate();
        QCOMPARE(registration.count(), 1);
        // With no operator the data module is still connected. The operator-dependent menus
        // (Assistência and Utilitários) are disabled, while Envio and Relatório Gerencial stay
        // enabled.
        QVERIFY(f.dm.conectado());
        QVERIFY(!w.acoes().assistencia->isEnabled());
        QVERIFY(!w.acoes().utilitarios->isEnabled());
        QVERIFY(w.acoes().envio->isEnabled());
        QVERIFY(w.acoes().relatorioGerencial->isEnabled());

        // Coming back after leaving the window offers it again.
        QWidget elsewhere;
        // Another window takes activation, so the main window's next activation counts as a
        // return.
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY(!w.isActiveWindow());
        w.activateWindow();
        QTRY_COMPARE(registration.count(), 2);
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // A server database named in ZEP.INI that cannot be reached is told once; no folder is asked for, and the
    // folder entry is not offered (a server has no folder to choose).
    void anUnreachableServerAsksForNoFolder() {
        QTemporaryDir programa;
        QFile ini(QDir(programa.path()).filePath("ZEP.INI"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // Writes a [BancoDeDados] section naming the temporary folder as the server and "zep" as
        // the database.
        ini.write("[BancoDeDados]\nServidor=" + QFile::encodeName(programa.path()) + "\nBanco=zep\n");
        ini.close();
        Settings settings(programa.path());
        Modulos modulos;
        test::ScriptedMessenger messenger;
        // Counts any folder dialog; the test expects none.
        test::ModalWatcher pasta(test::ModalWatcher::of<TfrmSelDiretorio>(),
                                 [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); });
        TfrmPrincipal w(modulos, settings, messenger);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.FormActivate();
        QVERIFY(!modulos.dm.conectado());
        QVERIFY(!w.acoes().acSelDir->isVisible());
        QCOMPARE(pasta.count(), 0);
        // Exactly one message: the failure is told once, even though the window was both shown and
        // activated.
        QCOMPARE(messenger.messages.size(), 1);
        QVERIFY2(messenger.messages.constFirst().startsWith(
                     "Não foi possível conectar ao servidor de banco de dados"),
                 qPrintable(messenger.messages.constFirst()));
        // No local database file was created in the program folder as a fallback.
        QVERIFY(!QFile::exists(QDir(programa.path()).filePath("ZEP.MDB")));
    }

    // Registering the first operator from the offer puts it in the header and opens the data menus.
    void theFirstOperatorIsRegisteredFromTheOffer() {
        Fixture f;
        // The script types a valid operator into the empty registration dialog and confirms it.
        test::ModalWatcher registration(test::ModalWatcher::of<TfrmNovaOperadora>(), [](QDialog* d) {
            QTest::keyClicks(d->findChild<QLineEdit*>("medCodOper"), "123455");
            QTest::keyClicks(d->findChild<QLineEdit*>("edRazao"), "Alfa Odonto Ltda");
            QTest::keyClicks(d->findChild<QLineEdit*>("medCNPJ"), "11222333000181");
            QTest::mouseClick(d->findChild<QWidget*>("spbConfirmar"), Qt::LeftButton);
        });
        TfrmPrincipal w(f.modulos, f.settings, f.messenger);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // QTRY waits because the registration is offered, and the header refreshed, through events
        // after showing.
        QTRY_COMPARE(w.findChild<QLineEdit*>("edtRazaoSocial")->text(), QStringLiteral("Alfa Odonto Ltda"));
        QCOMPARE(registration.count(), 1);
        QCOMPARE(w.findChild<QLineEdit*>("edtRegistro")->text(), QStringLiteral("12345-5"));
        // The Assistência menu is enabled only once the new operator is current, which may take
        // another event cycle.
        QTRY_VERIFY(w.acoes().assistencia->isEnabled());
        QVERIFY(w.acoes().utilitarios->isEnabled());
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // With operators stored, the header opens the selection; cancelling it keeps the operator.
    void theHeaderOpensTheSelection() {
        Fixture f;
        f.addOperator("123455", "Alfa Odonto Ltda", "11222333000181");
        f.addOperator("000019", "Beta Saúde", "11444777000161");
        TfrmPrincipal w(f.modulos, f.settings, f.messenger);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.findChild<QLineEdit*>("edtRazaoSocial")->text(), QStringLiteral("Alfa Odonto Ltda"));
        // The watcher is created once the window is up and the operators exist, so no offer on
        // showing can reach it.
        test::ModalWatcher selection(test::ModalWatcher::of<TfrmSelOperadora>(), [](QDialog* d) {
            auto* list = d->findChild<QComboBox*>("dblOperadora");
            // Picks Beta, which moves the data module at once, then leaves with Escape, which must
            // restore Alfa.
            list->setCurrentIndex(list->findText("Beta Saúde"));
            QTest::keyClick(d, Qt::Key_Escape);
        });
        // A click on the header's company-name field opens the selection dialog.
        QTest::mouseClick(w.findChild<QLineEdit*>("edtRazaoSocial"), Qt::LeftButton);
        QCOMPARE(selection.count(), 1);
        QCOMPARE(w.findChild<QLineEdit*>("edtRazaoSocial")->text(), QStringLiteral("Alfa Odonto Ltda"));
        QVERIFY(w.acoes().assistencia->isEnabled());
    }

    // The menus follow the era of the operator's latest quarter: the Anexos from 01/01/2005.
    void theMenusFollowTheEraOfTheLatestQuarter_data() {
        QTest::addColumn<QString>("quarter");
        QTest::addColumn<bool>("oldSet");
        // Without any quarter the old set is shown, the same as for 2004.
        QTest::newRow("no quarter") << QString() << true;
        QTest::newRow("last quarter of 2004") << "2004-10-01" << true;
        QTest::newRow("first quarter of 2005") << "2005-01-01" << false;
    }
    void theMenusFollowTheEraOfTheLatestQuarter() {
        QFETCH(QString, quarter);
        QFETCH(bool, oldSet);
        Fixture f;
        f.addOperator("123455", "Alfa Odonto Ltda", "11222333000181");
        if (!quarter.isEmpty())
            f.addQuarter("123455", quarter);
        f.dm.setToday([] { return QDate(2006, 1, 10); });
        TfrmPrincipal w(f.modulos, f.settings, f.messenger);
        // Presets the opposite era before showing, so only FormActivate's own choice can make the
        // assertions pass.
        w.AjustaMenusDoTrimestre(!oldSet);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // FormActivate chooses the menu set from the operator's latest quarter.
        w.FormActivate();
        QCOMPARE(w.acoes().indFam->isVisible(), oldSet);
        QCOMPARE(w.acoes().relTipoPlanoBeneficiario->isVisible(), oldSet);
        QCOMPARE(w.acoes().anexoIIA->isVisible(), !oldSet);
        QCOMPARE(w.acoes().relAnexoIV->isVisible(), !oldSet);
    }

    // Each annex report entry opens its report dialog.
    void annexReportEntriesOpenTheScreen_data() {
        QTest::addColumn<Entrada>("entry");
        QTest::addColumn<QString>("screen");
        // Each row pairs a report entry of the Anexo set with the title its screen must show.
        QTest::newRow("II-A") << &TfrmPrincipal::Acoes::relAnexoIIA << "Emitir Relatório Anexo II-A";
        QTest::newRow("III") << &TfrmPrincipal::Acoes::relAnexoIII << "Emitir Relatório Anexo III";
        QTest::newRow("IV") << &TfrmPrincipal::Acoes::relAnexoIV << "Emitir Relatório Anexo IV";
    }
    void annexReportEntriesOpenTheScreen() {
        QFETCH(Entrada, entry);
        QFETCH(QString, screen);
        Fixture f;
        auto janela = f.janelaDoOperador();
        TfrmPrincipal& w = *janela;
        // Creates a 2005 quarter, which is in the Anexo era, for Alfa.
        f.dm.CriaTrimestre("123455", 1, QDate(2005, 1, 1));
        // Marks every RL_CARTEIRA_ASSISTENCIAL row active, as the isEnabled check on the entry
        // requires.
        f.dm.db().query("UPDATE RL_CARTEIRA_ASSISTENCIAL SET ID_COND_ATIV = 1");
        w.FormActivate();
        QVERIFY((w.acoes().*entry)->isEnabled());
        QString titulo;
        test::ModalWatcher watcher(test::ModalWatcher::of<TfrmRelatorioAnexo>(), [&](QDialog* d) {
            titulo = d->windowTitle();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        (w.acoes().*entry)->trigger();
        // A count of 1 means the modal screen opened once and the watcher's Escape closed it
        // before trigger() returned.
        QCOMPARE(watcher.count(), 1);
        QCOMPARE(titulo, screen);
        QCOMPARE(f.messenger.messages, QStringList());
    }

    // Each management report entry opens "Emitir Relatório de Indicadores" with its own option: the four of
    // the old set and the two under "Anexo II".
    void managementReportEntriesOpenTheScreen_data() {
        QTest::addColumn<Entrada>("entry");
        QTest::addColumn<bool>("oldSet");
        QTest::addColumn<int>("option");
        // The option is the screen's preselected choice (0 to 3). The two Anexo II entries reuse
        // options 1 and 3 of the old set.
        QTest::newRow("plan and group") << &TfrmPrincipal::Acoes::relTipoPlanoBeneficiario << true << 0;
        QTest::newRow("plan") << &TfrmPrincipal::Acoes::relTipoPlano << true << 1;
        QTest::newRow("group") << &TfrmPrincipal::Acoes::relGrupoBeneficiario << true << 2;
        QTest::newRow("operator") << &TfrmPrincipal::Acoes::relOperadora << true << 3;
        QTest::newRow("Anexo II plan") << &TfrmPrincipal::Acoes::relAnexoIITipoPlano << false << 1;
        QTest::newRow("Anexo II operator") << &TfrmPrincipal::Acoes::relAnexoIIOperadora << false << 3;
    }
    void managementReportEntriesOpenTheScreen() {
        QFETCH(Entrada, entry);
        QFETCH(bool, oldSet);
        QFETCH(int, option);
        Fixture f;
        auto janela = f.janelaDoOperador();
        TfrmPrincipal& w = *janela;
        // Creates the quarter in the era whose entry is being tested.
        f.dm.CriaTrimestre("123455", 1, oldSet ? QDate(2004, 10, 1) : QDate(2005, 1, 1));
        w.FormActivate();
        // Forces the era again after activation, so the entry is visible whichever set
        // FormActivate picked.
        w.AjustaMenusDoTrimestre(oldSet);
        QVERIFY((w.acoes().*entry)->isVisible());
        QString titulo;
        int opcao = -1;
        test::ModalWatcher watcher(test::ModalWatcher::of<TfrmRelatorioGerencial>(), [&](QDialog* d) {
            auto* tela = static_cast<TfrmRelatorioGerencial*>(d);
            titulo = tela->windowTitle();
            // opcao() is cast to int to compare it with the table's column.
            opcao = static_cast<int>(tela->opcao());
            QTest::keyClick(tela, Qt::Key_Escape);
        });
        (w.acoes().*entry)->trigger();
        QCOMPARE(watcher.count(), 1);
        QCOMPARE(titulo, QStringLiteral("Emitir Relatório de Indicadores"));
        QCOMPARE(opcao, option);
        QCOMPARE(f.messenger.messages, QStringList());
    }

    // "Validar Dados" opens the validation window on the operator's quarters.
    void validationOpensItsScreen() {
        Fixture f;
        auto janela = f.janelaDoOperador();
        TfrmPrincipal& w = *janela;
        f.dm.CriaTrimestre("123455", 1, QDate(2005, 1, 1));
        w.FormActivate();
        QStringList quarters;
        test::ModalWatcher watcher(test::ModalWatcher::of<TfrmValidarAssistenciaPeriodo>(), [&](QDialog* d) {
            // Guards against a missing combo box, so an absent cbxPeriodo shows up as an empty
            // list in the comparison rather than a crash.
            const auto* list = d->findChild<QComboBox*>("cbxPeriodo");
            for (int i = 0; list && i < list->count(); ++i)
                quarters << list->itemText(i);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        w.acoes().acValidaAssistencia->trigger();
        QCOMPARE(watcher.count(), 1);
        // The one quarter created is listed under this label.
        QCOMPARE(quarters, QStringList{"1º Trimestre de 2005"});
        QCOMPARE(f.messenger.messages, QStringList());
    }

    // "Cópia de Segurança" opens the backup window, which closes with Escape having written nothing.
    void backupOpensItsScreen() {
        Fixture f;
        auto janela = f.janelaDoOperador();
        TfrmPrincipal& w = *janela;
        f.dm.CriaTrimestre("123455", 1, QDate(2005, 1, 1));
        // Every assistance row is marked active before the window is activated.
        f.dm.db().query("UPDATE RL_CARTEIRA_ASSISTENCIAL SET ID_COND_ATIV = 1");
        w.FormActivate();
        QString titulo;
        test::ModalWatcher watcher(test::ModalWatcher::of<TfrmBackup>(), [&](QDialog* d) {
            titulo = d->windowTitle();
            QTest::keyClick(d, Qt::Key_Escape);
        });
        // The Escape in the watcher closes the backup window without starting a copy.
        w.acoes().actBackup->trigger();
        QCOMPARE(watcher.count(), 1);
        QCOMPARE(titulo, QStringLiteral("Cópia de Segurança do Sistema"));
        QCOMPARE(f.messenger.messages, QStringList());
    }

    // "Recuperação da Base de Dados" opens the restore window; afterwards the main window shows what was
    // restored: the operators the backup registered, the menus of its latest quarter's era.
    void restoreOpensItsScreen() {
        // The program's folder, where a restore keeps its automatic backups, is the test's own.
        QTemporaryDir home;
        // The trailing slash is appended because ZEP_HOME names a folder.
        qputenv("ZEP_HOME", home.path().toUtf8() + "/");
        // The guard unsets the variable even when a failed check returns from the test early.
        const auto devolve = qScopeGuard([] { qunsetenv("ZEP_HOME"); });
        Fixture f;
        auto janela = f.janelaDoOperador();
        TfrmPrincipal& w = *janela;
        w.FormActivate();
        // Before the restore the operator has no quarter, so the old menu set shows.
        QVERIFY(w.acoes().indFam->isVisible());
        QTemporaryDir pasta;
        // The backup is written outside the program folder.
        const QString backup = QDir(pasta.path()).filePath(QStringLiteral("ZEP10012006.bkp"));
        {
            // The source base and its connection live only in this block, so both are gone before
            // the restore reads the backup.
            test::TempBase origem;
            Database db;
            db.open(origem.file());
            // Builds a backup holding two operators, each with a quarter starting 01/01/2005.
            test::QuarterBuilder(db)
                .operadora("123455", "Alfa Odonto Ltda", "11222333000181")
                .trimestre(QDate(2005, 1, 1), 1, 10, 0, 0, 0)
                .carteira(1, 0, true, 10, 0, 0)
                .operadora("000019", "Beta Saúde", "11444777000161")
                .trimestre(QDate(2005, 1, 1), 0, 5, 0, 0, 0)
                .carteira(1, 0, true, 5, 0, 0);
            SemProgresso progresso;
            CopiaDeSeguranca::grava(db, backup, FixedKeys(ProgramFolder::path()).fileKey(), progresso,
                                    QDate(2006, 1, 10));
        }
        // The messenger answers yes to the first question it is asked.
        f.messenger.answers = {true};
        test::ModalWatcher watcher(test::ModalWatcher::of<TfrmRestaura>(), [&](QDialog* d) {
            auto* restaura = static_cast<TfrmRestaura*>(d);
            // The backup path is typed into the file field before confirming.
            QTest::keyClicks(restaura->feArquivo(), backup);
            QTest::mouseClick(restaura->btnConfirmar(), Qt::LeftButton);
            // After the restore is confirmed, terminaTrabalhos is called before Escape closes the
            // window.
            test::terminaTrabalhos(*restaura);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        w.acoes().actRestore->trigger();
        QCOMPARE(watcher.count(), 1);
        // The completion notice is the only message shown.
        QCOMPARE(f.messenger.messages, QStringList{"Recuperação Concluída"});
        // The restored base has two operators, replacing the single operator the window opened on.
        QCOMPARE(f.dm.operadoras().size(), 2);
        QCOMPARE(w.findChild<QLineEdit*>("edtRazaoSocial")->text(), QStringLiteral("Alfa Odonto Ltda"));
        // The current quarter is now the backup's 2005 quarter, so the Anexo set replaces the old
        // menus.
        QCOMPARE(f.dm.contexto().TrimestreAtual, QDate(2005, 1, 1));
        QVERIFY(!w.acoes().indFam->isVisible());
        QVERIFY(w.acoes().anexoIIA->isVisible());
        for (QAction* menu : {w.acoes().assistencia, w.acoes().utilitarios, w.acoes().actBackup})
            QVERIFY2(menu->isEnabled(), qPrintable(menu->text()));
    }

    void closingRemembersTheOperator() {
        Fixture f;
        f.addOperator("123455", "Alfa Odonto Ltda", "11222333000181");
        f.addOperator("000019", "Beta Saúde", "11444777000161");
        // The saved default is Beta, so the window opens on Beta rather than on the first
        // operator.
        f.settings.setOperadora("000019");
        {
            TfrmPrincipal w(f.modulos, f.settings, f.messenger);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(w.findChild<QLineEdit*>("edtRazaoSocial")->text(), QStringLiteral("Beta Saúde"));
            // Index 0 is Alfa, the first operator in the list, so closing must save Alfa's
            // registration.
            f.dm.setIndiceOperadora(0);
            w.close();
        }
        // The INI file is read back directly, to check what was actually written under
        // Defaults/Operadora.
        QSettings ini(f.settings.filePath(), QSettings::IniFormat);
        QCOMPARE(ini.value("Defaults/Operadora").toString(), QStringLiteral("123455"));
    }

    // Closing on a full disk: the user is told, and the settings file keeps what it held.
    void closingOnAFullDiskKeepsTheSettings() {
        Fixture f;
        f.addOperator("123455", "Alfa Odonto Ltda", "11222333000181");
        f.addOperator("000019", "Beta Saúde", "11444777000161");
        // Storing the base folder and the operator gives the INI file contents worth protecting.
        f.settings.setDiretorioBase(f.base.folder());
        f.settings.setOperadora("000019");
        // A snapshot of the file before closing; it is empty if the file could not be opened.
        const QByteArray before = [&] {
            QFile ini(f.settings.filePath());
            return ini.open(QIODevice::ReadOnly) ? ini.readAll() : QByteArray();
        }();
        {
            TfrmPrincipal w(f.modulos, f.settings, f.messenger);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // The limit exists only inside this block, so just the writes made on close() hit the
            // simulated full disk.
            const test::FileSizeLimit fullDisk(8);
            w.close();
        }
        QFile ini(f.settings.filePath());
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The failed write must not have truncated or changed the file.
        QCOMPARE(ini.readAll(), before);
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        // The error message must name the settings file.
        QVERIFY2(f.messenger.messages.first().contains(f.settings.filePath()),
                 qPrintable(f.messenger.messages.first()));
    }

    // The single border: system menu and minimise, no maximise, a size the user cannot change; hints stay
    // 15 seconds; the menu bar's open entry is dark blue with white text, as the menus' entries.
    void theWindowsFrameHintsAndMenuBar() {
        // This is the only test that needs the application appearance, so it applies it itself.
        Appearance::apply(*qApp);
        Fixture f;
        f.addOperator("123455", "Alfa Odonto Ltda", "11222333000181");
        TfrmPrincipal w(f.modulos, f.settings, f.messenger);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const Qt::WindowFlags flags = w.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // A minimum size equal to the maximum size is what makes the window's size fixed.
        QCOMPARE(w.minimumSize(), w.maximumSize());

        QLineEdit* header = w.findChild<QLineEdit*>("edtRazaoSocial");
        // A tooltip help event is sent to the header field, at a point inside it.
        QHelpEvent hint(QEvent::ToolTip, QPoint(2, 2), header->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(header, &hint);
        QCOMPARE(header->toolTipDuration(), 15000);

        QMenuBar* bar = w.menuBar();
        QAction* arquivo = w.acoes().arquivo;
        // Making Arquivo the active action opens its menu, so the bar draws that entry in its open
        // state.
        bar->setActiveAction(arquivo);
        const QRect entry = bar->actionGeometry(arquivo);
        QVERIFY(arquivo->menu()->isVisible());
        // Grabs only the entry's rectangle, so the pixels counted belong to that entry.
        const QImage image = bar->grab(entry).toImage();
        int blue = 0;
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                blue += c == Appearance::menuBlue();
                white += c == QColor(Qt::white);
            }
        // The menu is closed before the checks, so a failed check does not leave the popup open.
        arquivo->menu()->close();
        // More than half of the entry's pixels must be exactly the menu blue; some white pixels
        // must come from the text.
        QVERIFY2(blue > entry.width() * entry.height() / 2, qPrintable(QString::number(blue)));
        QVERIFY(white > 0);
    }

    void aPlanNotActiveOpensNothing_data() {
        QTest::addColumn<QString>("quarter");
        QTest::addColumn<Entrada>("entry");
        QTest::addColumn<QString>("message");
        // Each row gives a quarter, a menu entry and the message that entry must show instead of
        // opening anything.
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
        auto janela = f.janelaDoOperador();
        TfrmPrincipal& w = *janela;
        f.dm.CriaTrimestre("123455", 1, QDate::fromString(quarter, Qt::ISODate));
        // Rows with CD_TIPO_EXPOSTO = 1 become active. Rows with CD_COND_CTRT = 1 and
        // CD_TIPO_EXPOSTO = 0 then become inactive.
        f.dm.db().query("UPDATE RL_CARTEIRA_ASSISTENCIAL SET ID_COND_ATIV = 1 WHERE CD_TIPO_EXPOSTO = 1");
        f.dm.db().query("UPDATE RL_CARTEIRA_ASSISTENCIAL SET ID_COND_ATIV = 0 WHERE CD_COND_CTRT = 1 AND "
                        "CD_TIPO_EXPOSTO = 0");
        // Reloads the latest quarter, so the window sees the changed rows before the entry is
        // triggered.
        f.dm.UltimoTrimestre("123455");
        (w.acoes().*entry)->trigger();
        QCOMPARE(f.messenger.messages, QStringList{message});
        // The refusal is shown as information, and it is the only message.
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Information});
    }

    void aDatabaseFailureIsShownNotFatal() {
        Fixture f;
        f.addOperator("123455", "Alfa Odonto Ltda", "11222333000181");
        TfrmPrincipal w(f.modulos, f.settings, f.messenger);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        {
            Database other;
            other.open(f.base.file());
            // A second connection drops a table the window depends on, without the window knowing.
            other.query("DROP TABLE RL_CARTEIRA_ASSISTENCIAL");
        }
        w.acoes().anexoIIIndFam->trigger();
        QVERIFY(!f.messenger.messages.isEmpty());
        // The failure reaches the user as one error message with this prefix (two spaces after the
        // colon), and the test then goes on.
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
        // With the panel on top, the available height is 1052, which gives 1052 - 31 = 1021 and
        // 1920 - 2 = 1918.
        QTest::newRow("1920x1080, panel on top")
            << QSize(1920, 1080) << QRect(0, 28, 1920, 1052) << QMargins(1, 30, 1, 1) << QSize(1918, 1021);
        // With no frame, the window fills the whole available area.
        QTest::newRow("no frame") << QSize(1366, 768) << QRect(0, 0, 1366, 740) << QMargins()
                                  << QSize(1366, 740);
        // At 800x600 the result is 798x569, the full area less the frame.
        QTest::newRow("800x600, unscaled design cut down")
            << QSize(800, 600) << QRect(0, 0, 800, 600) << QMargins(1, 30, 1, 1) << QSize(798, 569);
    }
    void theWholeWindowFitsTheScreen() {
        QFETCH(QSize, screen);
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QSize, client);
        // The fixed 1016x722 size is passed through MainWindowRules::escala for the given screen.
        const QSize desenho = MainWindowRules::escala(screen, QSize(1016, 722));
        const QSize fitted = TfrmPrincipal::tamanhoNaTela(desenho, frame, available.size());
        QCOMPARE(fitted, client);
        // expandedTo leaves the available size unchanged only if the window plus its frame fits in
        // both dimensions.
        QVERIFY(available.size().expandedTo(fitted.grownBy(frame)) == available.size());
    }

    // The help file is looked for in the program's folder, then in the installation's data folder; an
    // ".html" or ".pdf" of the same name stands in for a missing ".chm".
    void theHelpFileIsFound_data() {
        QTest::addColumn<QStringList>("programFolder");
        QTest::addColumn<QStringList>("dataFolder");
        QTest::addColumn<QString>("found");
        // Each row lists the files present in each folder and the path expected, relative to the
        // temporary folder; an empty path means none is found.
        QTest::newRow("chm beside the program")
            << QStringList{"orv2005.chm"} << QStringList{"orv2005.chm"} << "program/orv2005.chm";
        QTest::newRow("installed") << QStringList{} << QStringList{"orv2005.chm"} << "data/orv2005.chm";
        QTest::newRow("html in its place")
            << QStringList{"orv2005.html"} << QStringList{"orv2005.pdf"} << "program/orv2005.html";
        QTest::newRow("the chm wins over an html")
            << QStringList{"orv2005.html"} << QStringList{"orv2005.chm"} << "data/orv2005.chm";
        QTest::newRow("only the other year's") << QStringList{"orv2003.chm"} << QStringList{} << QString();
    }
    void theHelpFileIsFound() {
        QFETCH(QStringList, programFolder);
        QFETCH(QStringList, dataFolder);
        QFETCH(QString, found);
        QTemporaryDir dir;
        QDir(dir.path()).mkdir("program");
        QDir(dir.path()).mkdir("data");
        // Creates each listed file empty, since only its presence matters.
        for (const auto& [folder, files] :
             {std::pair{QString("program"), programFolder}, {"data", dataFolder}})
            for (const QString& file : files) {
                QFile f(dir.filePath(folder + "/" + file));
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        const QString path =
            TfrmPrincipal::localizaAjuda("orv2005.chm", {dir.filePath("program"), dir.filePath("data")});
        // Nothing found must give a null QString, not a path.
        QCOMPARE(path, found.isEmpty() ? QString() : dir.filePath(found));
    }

    void theGlossaryOpensOrSaysWhy() {
        Fixture f;
        TfrmPrincipal w(f.modulos, f.settings, f.messenger);
        // With no help file anywhere, triggering the glossary entry reports its name and opens
        // nothing.
        w.acoes().actGlossario2005->trigger();
        QCOMPARE(f.messenger.messages, QStringList{"Arquivo de glossário \"orv2005.chm\" não localizado"});

        // Present, but nothing on this desktop opens it (the offscreen test platform opens nothing).
        QFile help(f.settings.programFolder() + "orv2005.html");
        // An empty ".html" of the same name is created in the program folder, so the file is found
        // but cannot be opened here.
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        f.messenger.messages.clear();
        // The second message names the file that was found and says why it could not be opened.
        w.acoes().actGlossario2005->trigger();
        QCOMPARE(
            f.messenger.messages,
            QStringList{"Não foi possível abrir o arquivo de glossário \"orv2005.html\": nenhum programa "
                        "deste computador abre arquivos deste tipo."});
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TstPrincipal)
#include "tst_principal.moc"
