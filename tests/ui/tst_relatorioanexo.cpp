#include "common/Appearance.h"
#include "common/JobRunner.h"
#include "data/Modulos.h"
#include "relatorio/TfrmRelatorioAnexo.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/widgets/ModalWatcher.h"
#include "support/widgets/Teclado.h"
#include "support/widgets/Trabalhos.h"
#include "support/widgets/VistaPrevia.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <memory>

using namespace zep;

namespace {

const QString Oper = QStringLiteral("123455");

// An operator with Annex II-A and IV rows in the second quarter of 2006 and a 2005 quarter without annex
// rows, or without quarters, and one annex report's screen opened over it.
struct Fixture {
    test::TempBase base;
    Modulos m;
    test::ScriptedMessenger messenger;
    std::unique_ptr<TfrmRelatorioAnexo> tela;

    explicit Fixture(TipoDeRelatorio tipo, bool comTrimestres = true) {
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder b(db);
            b.operadora(Oper, "Saúde Teste", "11222333000181");
            if (comTrimestres) {
                b.trimestre(QDate(2005, 1, 1), 1, 1000);
                b.trimestre(QDate(2006, 4, 1), 1, 1000)
                    .anexoIIA(1, {1000, 30, 1500.5})
                    .anexoIV(13, QVariant(), 30)
                    .anexoIV(99, 1000, 10);
            }
        }
        m.dm.setToday([] { return QDate(2006, 8, 10); });
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
        tela = std::make_unique<TfrmRelatorioAnexo>(m.dm, messenger, tipo);
        test::mostraAtiva(*tela);
    }
    // Picks a quarter of the list with the keyboard (the list holds the latest first).
    void escolheTrimestre(int indice) {
        tela->cboTrimestre()->setFocus();
        for (int i = 0; i < indice; ++i)
            QTest::keyClick(tela->cboTrimestre(), Qt::Key_Down);
        QCOMPARE(tela->cboTrimestre()->currentIndex(), indice);
    }
    void confirma() {
        QTest::keyClick(tela.get(), Qt::Key_S, Qt::ControlModifier);
        test::terminaTrabalhos(*tela);
    }
};

} // namespace

class TestRelatorioAnexoWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Appearance::apply(*qApp); }

    // The screen's caption names its annex; the quarter list (latest first) carries the quarter hint, and
    // Tab goes from it to the destination that is down.
    void showsItsQuarters_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("II-A") << int(TipoDeRelatorio::AnexoIIA) << "Emitir Relatório Anexo II-A";
        QTest::newRow("III") << int(TipoDeRelatorio::AnexoIII) << "Emitir Relatório Anexo III";
        QTest::newRow("IV") << int(TipoDeRelatorio::AnexoIV) << "Emitir Relatório Anexo IV";
    }
    void showsItsQuarters() {
        QFETCH(int, tipo);
        QFETCH(QString, titulo);
        Fixture f(static_cast<TipoDeRelatorio>(tipo));
        TfrmRelatorioAnexo& t = *f.tela;
        QCOMPARE(t.windowTitle(), titulo);
        QCOMPARE(t.findChild<QLabel*>("Label1")->text(), QStringLiteral("Trimestre"));
        QCOMPARE(t.findChild<QLabel*>("Label1")->buddy(), t.cboTrimestre());
        QCOMPARE(t.cboTrimestre()->toolTip(), TfrmModDlgRelatorio::dicaDoTrimestre());
        QCOMPARE(t.cboTrimestre()->count(), 2);
        QCOMPARE(t.cboTrimestre()->currentData().toDate(), QDate(2006, 4, 1));
        QVERIFY(t.btnConfirmar()->isEnabled());
        QVERIFY(!t.ProgAcomp()->isVisible());
        t.cboTrimestre()->setFocus();
        QTest::keyClick(t.cboTrimestre(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), t.spbVideo());
    }

    // Without quarters there is nothing to report: confirm stays disabled and its key does nothing.
    void noQuarterNoConfirm() {
        Fixture f(TipoDeRelatorio::AnexoIV, false);
        QCOMPARE(f.tela->cboTrimestre()->count(), 0);
        QVERIFY(!f.tela->btnConfirmar()->isEnabled());
        f.confirma();
        QVERIFY(!f.tela->resultado());
        QCOMPARE(f.messenger.messages, QStringList());
    }

    // "vídeo" shows the report's pages in the preview, which offers its chart; a quarter whose window has no
    // annex rows says so, with the annex's own words, and shows nothing.
    void previewShowsTheReport_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("trimestre");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("IV") << int(TipoDeRelatorio::AnexoIV) << 0 << QString();
        QTest::newRow("II-A") << int(TipoDeRelatorio::AnexoIIA) << 0 << QString();
        QTest::newRow("III: no rows") << int(TipoDeRelatorio::AnexoIII) << 0 << "Não há dados do Anexo III";
        QTest::newRow("II-A: no rows")
            << int(TipoDeRelatorio::AnexoIIA) << 1 << "Não há dados do Anexo II- A ";
        QTest::newRow("IV: no rows") << int(TipoDeRelatorio::AnexoIV) << 1 << "Não há dados do Anexo IV";
    }
    void previewShowsTheReport() {
        QFETCH(int, tipo);
        QFETCH(int, trimestre);
        QFETCH(QString, mensagem);
        Fixture f(static_cast<TipoDeRelatorio>(tipo));
        f.escolheTrimestre(trimestre);
        test::VistaPrevia preview;
        f.confirma();
        QVERIFY(!f.tela->ProgAcomp()->isVisible());
        QVERIFY(f.tela->isVisible());
        if (!mensagem.isEmpty()) {
            QCOMPARE(preview.vezes(), 0);
            QCOMPARE(f.messenger.messages, QStringList{mensagem});
            QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Information});
            return;
        }
        QCOMPARE(f.messenger.messages, QStringList());
        QCOMPARE(preview.vezes(), 1);
        QCOMPARE(preview.titulo(), RelatorioDeAnexo::tituloDoImpresso(static_cast<TipoDeRelatorio>(tipo)));
        QVERIFY(preview.paginas() >= 1);
        QVERIFY(preview.grafico());
    }

    // "planilha" offers the annex's own file name, writes the workbook where the user says and hands it to
    // the desktop; giving up writes nothing.
    void workbookIsWrittenWhereTheUserSays() {
        Fixture f(TipoDeRelatorio::AnexoIV);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("anexo.xlsx"));
        QList<QUrl> abertos;
        f.tela->setAbridor([&](const QUrl& url) {
            abertos << url;
            return true;
        });
        QString sugerido;
        QString escolhido;
        f.tela->setEscolhaDeArquivo([&](const QString& caminho) {
            sugerido = caminho;
            return escolhido;
        });
        QTest::mouseClick(f.tela->spbPlanilha(), Qt::LeftButton);
        f.confirma();
        QCOMPARE(QFileInfo(sugerido).fileName(), QStringLiteral("Relatorio Anexo IV 2T2006.xlsx"));
        QVERIFY(!QFile::exists(arquivo));
        QVERIFY(abertos.isEmpty());

        escolhido = arquivo;
        f.confirma();
        QFile gravado(arquivo);
        QVERIFY(gravado.open(QIODevice::ReadOnly));
        QVERIFY(gravado.readAll().startsWith("PK"));
        QCOMPARE(abertos, QList<QUrl>{QUrl::fromLocalFile(arquivo)});
        QCOMPARE(f.messenger.messages, QStringList());
        // The workbook's lines can be charted from the band.
        QVERIFY(f.tela->btnGrafico()->isEnabled());
    }
};

QTEST_MAIN(TestRelatorioAnexoWindow)
#include "tst_relatorioanexo.moc"
