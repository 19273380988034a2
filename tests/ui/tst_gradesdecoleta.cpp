#include "coleta/ColetaAnexoIIA.h"
#include "coleta/ColetaAnexoIII.h"
#include "coleta/ColetaAnexoIV.h"
#include "coleta/GradeDeColeta.h"
#include "coleta/ModeloDeGrade.h"
#include "coleta/TfraAnexo.h"
#include "coleta/TfraColetaDados.h"
#include "coleta/TfrmAnexo.h"
#include "coleta/TfrmColetaDados.h"
#include "common/Appearance.h"
#include "data/Modulos.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "support/widgets/ModalWatcher.h"
#include "support/widgets/Teclado.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>

using namespace zep;

namespace {

const QString Oper = QStringLiteral("123455");

// The data-entry grids of the program, each shown by its own window.
enum class Tela { Quadro, AnexoIIA, AnexoIII, AnexoIV };

// An operator with one keyed quarter of the era asked for (the old era's expense table of plan 1 and the
// exposed beneficiaries; from 2005 the Anexo II of plan 1 and the annexes), the modules on the database
// with today a month after the quarter ended, so that it is the latest one and opens editable. An older
// quarter, when asked for, comes before it with every expense table keyed.
struct Fixture {
    test::TempBase base;
    Modulos m;
    test::ScriptedMessenger messenger;
    QDate trimestre;
    int grupo = 0;

    Fixture(const QDate& q, const QDate& anterior = {}) : trimestre(q), grupo(q < QDate(2005, 1, 1) ? 1 : 0) {
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder b(db);
            b.operadora(Oper, "Alfa Saúde", "11222333000181");
            if (anterior.isValid()) {
                const int quadro = anterior.year() >= 2007 ? 15 : 11;
                b.trimestre(anterior, 1, 5000).carteiraCompleta(true).quadroPreenchido(1, 0, quadro);
            }
            b.trimestre(q, 1, 5000).carteiraCompleta(false).carteira(1, grupo, true);
        }
        m.dm.setToday([q] { return q.addMonths(4); });
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
        m.dm.CriaItensDoQuadro(Oper, 1, grupo, q);
        contexto(q);
    }
    void contexto(const QDate& q) {
        auto& c = m.dm.contexto();
        c.TrimestreAtual = q;
        c.CondicaoAtual = 1;
        c.GrupoAtual = grupo;
        m.dm.RecarregaContexto();
    }
    // The window of a grid for the quarter of the working context, shown and active.
    std::unique_ptr<TfrmModQuadro> abre(Tela tela) {
        std::unique_ptr<TfrmModQuadro> janela;
        switch (tela) {
        case Tela::Quadro:
            janela = std::make_unique<TfrmColetaDados>(m, messenger);
            break;
        case Tela::AnexoIIA:
            janela =
                std::make_unique<TfrmAnexo>(std::make_unique<ColetaAnexoIIA>(m, messenger), m.dm, messenger);
            break;
        case Tela::AnexoIII:
            janela =
                std::make_unique<TfrmAnexo>(std::make_unique<ColetaAnexoIII>(m, messenger), m.dm, messenger);
            break;
        case Tela::AnexoIV:
            janela =
                std::make_unique<TfrmAnexo>(std::make_unique<ColetaAnexoIV>(m, messenger), m.dm, messenger);
            break;
        }
        test::mostraAtiva(*janela);
        return janela;
    }
};

GradeDeColeta* gradeDe(TfrmModQuadro& janela) {
    return janela.findChild<GradeDeColeta*>();
}

// Whether the rules open a cell (whatever the quarter's editability).
bool abre(const QModelIndex& celula) {
    return celula.data(ModeloDeGrade::EstadoRole).value<ModeloDeGrade::EstadoCelula>() ==
           ModeloDeGrade::EstadoCelula::Editavel;
}

// The nearest cell before a cell that the rules open, in reading order.
QModelIndex anteriorQueAbre(const QModelIndex& celula) {
    const QAbstractItemModel* modelo = celula.model();
    for (int linha = celula.row(), coluna = celula.column() - 1; linha >= 0;
         --linha, coluna = modelo->columnCount() - 1)
        for (; coluna >= 2; --coluna)
            if (abre(modelo->index(linha, coluna)))
                return modelo->index(linha, coluna);
    return {};
}

// The cells the rules open, in reading order.
QList<QModelIndex> celulasEditaveis(const ModeloDeGrade& modelo) {
    QList<QModelIndex> celulas;
    for (int linha = 0; linha < modelo.rowCount(); ++linha)
        for (int coluna = 0; coluna < modelo.columnCount(); ++coluna)
            if (abre(modelo.index(linha, coluna)))
                celulas << modelo.index(linha, coluna);
    return celulas;
}

// The first cell of a column the rules open.
QModelIndex primeiraDaColuna(const ModeloDeGrade& modelo, int coluna) {
    for (int linha = 0; linha < modelo.rowCount(); ++linha)
        if (abre(modelo.index(linha, coluna)))
            return modelo.index(linha, coluna);
    return {};
}

// The pixels of a cell as the grid paints it that are not the grey of a closed cell.
int pixelsLegiveis(GradeDeColeta* grade, const QModelIndex& celula) {
    grade->scrollTo(celula);
    // The cell without the grid lines around it.
    const QImage imagem = grade->viewport()->grab(grade->visualRect(celula).adjusted(2, 2, -3, -3)).toImage();
    int legiveis = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            if (imagem.pixelColor(x, y).rgb() != Appearance::lockedCell().rgb())
                ++legiveis;
    return legiveis;
}

} // namespace

class TstGradesDeColeta : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Appearance::apply(*qApp); }

    // Whole rows typed with Tab or with Enter land cell after cell in reading order, each value in the cell
    // after the one just edited, in every grid of both eras; closing saves them and opening the screen
    // again reads them back from the database.
    void typedValuesLandInTheNextCells_data() {
        QTest::addColumn<int>("tela");
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<int>("tecla");
        const QList<std::pair<const char*, Tela>> telas{{"expense table", Tela::Quadro},
                                                        {"Anexo II-A", Tela::AnexoIIA},
                                                        {"Anexo III", Tela::AnexoIII},
                                                        {"Anexo IV", Tela::AnexoIV}};
        for (const auto& [nome, tela] : telas) {
            QList<QDate> eras{QDate(2005, 4, 1), QDate(2007, 4, 1)};
            if (tela == Tela::Quadro)
                eras.prepend(QDate(2004, 10, 1));
            for (const QDate& era : eras) {
                for (const auto& [rotulo, tecla] :
                     {std::pair{"Tab", Qt::Key_Tab}, std::pair{"Enter", Qt::Key_Return}})
                    QTest::addRow("%s %d, %s", nome, era.year(), rotulo) << int(tela) << era << int(tecla);
            }
        }
    }
    void typedValuesLandInTheNextCells() {
        QFETCH(int, tela);
        QFETCH(QDate, trimestre);
        QFETCH(int, tecla);
        Fixture f(trimestre);
        QList<QModelIndex> esperadas;
        {
            auto janela = f.abre(Tela(tela));
            GradeDeColeta* grade = gradeDe(*janela);
            ModeloDeGrade& modelo = *grade->modelo();
            grade->setFocus();
            QModelIndex celula = grade->currentIndex();
            QVERIFY(modelo.flags(celula) & Qt::ItemIsEditable);
            // Enough cells for several rows of every grid, past the first rows of Anexo IV that take events
            // only (Anexo II-A has three rows).
            for (int k = 1; k <= 40 && celula.isValid() && !esperadas.contains(celula); ++k) {
                esperadas << celula;
                celula = modelo.proximaCelulaEditavel(celula);
            }
            for (int k = 1; k <= esperadas.size(); ++k) {
                QCOMPARE(grade->currentIndex(), esperadas.at(k - 1));
                test::digitaNaCelula(grade, QString::number(k), Qt::Key(tecla));
            }
            QTest::keyClick(grade, Qt::Key_Escape);
            QTRY_VERIFY(!janela->isVisible());
        }
        QVERIFY2(f.messenger.messages.isEmpty(), qPrintable(f.messenger.messages.join('|')));
        f.contexto(trimestre);
        auto janela = f.abre(Tela(tela));
        const ModeloDeGrade& modelo = *gradeDe(*janela)->modelo();
        for (const QModelIndex& celula : celulasEditaveis(modelo)) {
            const QString texto = modelo.index(celula.row(), celula.column()).data().toString();
            qsizetype k = 0;
            while (k < esperadas.size() &&
                   (esperadas.at(k).row() != celula.row() || esperadas.at(k).column() != celula.column()))
                ++k;
            k = k < esperadas.size() ? k + 1 : 0;
            if (k == 0) {
                QVERIFY2(
                    texto.isEmpty(),
                    qPrintable(QStringLiteral("%1:%2 %3").arg(celula.row()).arg(celula.column()).arg(texto)));
                continue;
            }
            QVERIFY2(texto == QString::number(k) || texto == QString::number(k) + QStringLiteral(",00"),
                     qPrintable(QStringLiteral("%1:%2 holds \"%3\", not %4")
                                    .arg(celula.row())
                                    .arg(celula.column())
                                    .arg(texto)
                                    .arg(k)));
        }
        janela->reject();
    }

    // The minus key is swallowed in the count columns; the amount columns (expense, recovery or
    // participation, insurance) take a leading minus, and the negative amount is saved.
    void theMinusKeyGoesOnlyIntoAmounts_data() {
        QTest::addColumn<int>("tela");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("mostrado");
        QTest::newRow("expense table, exposed") << int(Tela::Quadro) << 2 << "13";
        QTest::newRow("expense table, events") << int(Tela::Quadro) << 3 << "13";
        QTest::newRow("expense table, expense") << int(Tela::Quadro) << 4 << "-12,50";
        QTest::newRow("expense table, participation") << int(Tela::Quadro) << 5 << "-12,50";
        QTest::newRow("expense table, insurance") << int(Tela::Quadro) << 6 << "-12,50";
        QTest::newRow("Anexo II-A, quantity") << int(Tela::AnexoIIA) << 2 << "13";
        QTest::newRow("Anexo II-A, expense") << int(Tela::AnexoIIA) << 4 << "-12,50";
        QTest::newRow("Anexo II-A, insurance") << int(Tela::AnexoIIA) << 6 << "-12,50";
        QTest::newRow("Anexo IV, events") << int(Tela::AnexoIV) << 5 << "13";
    }
    void theMinusKeyGoesOnlyIntoAmounts() {
        QFETCH(int, tela);
        QFETCH(int, coluna);
        QFETCH(QString, mostrado);
        Fixture f(QDate(2007, 4, 1));
        QModelIndex celula;
        {
            auto janela = f.abre(Tela(tela));
            GradeDeColeta* grade = gradeDe(*janela);
            celula = primeiraDaColuna(*grade->modelo(), coluna);
            QVERIFY(celula.isValid());
            grade->setFocus();
            grade->setCurrentIndex(celula);
            test::digitaNaCelula(grade, QStringLiteral("-12,5"));
            QCOMPARE(celula.data().toString(), mostrado);
            QTest::keyClick(grade, Qt::Key_Escape);
            QTRY_VERIFY(!janela->isVisible());
        }
        QVERIFY2(f.messenger.messages.isEmpty(), qPrintable(f.messenger.messages.join('|')));
        f.contexto(QDate(2007, 4, 1));
        auto janela = f.abre(Tela(tela));
        QCOMPARE(gradeDe(*janela)->modelo()->index(celula.row(), celula.column()).data().toString(),
                 mostrado);
        janela->reject();
    }

    // Shift+Tab, the left arrow and a click never rest on a grey cell: a move back goes to the nearest cell
    // before that may be keyed, a click to the next one.
    void noMoveRestsOnAGreyCell_data() {
        QTest::addColumn<int>("tela");
        QTest::newRow("expense table 2007") << int(Tela::Quadro);
        QTest::newRow("Anexo IV 2007") << int(Tela::AnexoIV);
    }
    void noMoveRestsOnAGreyCell() {
        QFETCH(int, tela);
        Fixture f(QDate(2007, 4, 1));
        auto janela = f.abre(Tela(tela));
        GradeDeColeta* grade = gradeDe(*janela);
        const ModeloDeGrade& modelo = *grade->modelo();
        // A grey value cell with a cell that may be keyed before it and after it.
        QModelIndex cinza;
        for (int linha = 1; linha < modelo.rowCount() && !cinza.isValid(); ++linha)
            for (int coluna = 2; coluna < modelo.columnCount() && !cinza.isValid(); ++coluna) {
                const QModelIndex c = modelo.index(linha, coluna);
                if (!grade->isColumnHidden(coluna) &&
                    c.data(ModeloDeGrade::EstadoRole).value<ModeloDeGrade::EstadoCelula>() ==
                        ModeloDeGrade::EstadoCelula::Bloqueada &&
                    abre(c.siblingAtColumn(coluna + 1)) && anteriorQueAbre(c).isValid())
                    cinza = c;
            }
        QVERIFY(cinza.isValid());
        const QModelIndex depois = modelo.proximaCelulaEditavel(cinza);
        const QModelIndex antes = anteriorQueAbre(cinza);
        QVERIFY(antes.isValid() && antes != depois);
        grade->setFocus();
        for (const auto& [tecla, modificador] :
             {std::pair{Qt::Key_Backtab, Qt::ShiftModifier}, std::pair{Qt::Key_Left, Qt::NoModifier}}) {
            grade->setCurrentIndex(depois);
            QTest::keyClick(grade, tecla, modificador);
            QCOMPARE(grade->currentIndex(), antes);
        }
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, grade->visualRect(cinza).center());
        QCOMPARE(grade->currentIndex(), depois);
        janela->reject();
    }

    // An older quarter opens read-only but not disabled: its grid scrolls with the wheel and PageDown, its
    // figures can be copied, a grey cell's figure is readable, and no key changes anything.
    void aReadOnlyGridIsReadScrolledAndCopied() {
        Fixture f(QDate(2007, 7, 1), QDate(2007, 4, 1));
        // A figure stored in a cell the table closes (by another program).
        const int item =
            f.m.dm.db()
                .scalar("SELECT CD_ITEM_DESP_ASST FROM RL_QUADRO_TIPO_ITEM_DESP_ASST WHERE "
                        "CD_QUADRO = 15 AND ID_EVEN = 0 AND ID_TOTL_DESP = 1 ORDER BY NR_ORDE_ITEM")
                .toInt();
        QVERIFY(item > 0);
        f.m.dm.db().query(
            "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EVEN = 77 WHERE DT_INIC_VIGN = '2007-04-01' "
            "AND CD_ITEM_DESP_ASST = ?",
            {item});
        f.contexto(QDate(2007, 4, 1));
        auto janela = f.abre(Tela::Quadro);
        GradeDeColeta* grade = gradeDe(*janela);
        const ModeloDeGrade& modelo = *grade->modelo();
        QVERIFY(!(modelo.flags(primeiraDaColuna(modelo, 4)) & Qt::ItemIsEditable));
        QVERIFY(grade->isEnabled());
        grade->setFocus();
        QVERIFY(grade->hasFocus());

        const QModelIndex inicio = grade->currentIndex();
        QTest::keyClick(grade, Qt::Key_PageDown);
        QVERIFY(grade->currentIndex().row() > inicio.row());
        QVERIFY(grade->verticalScrollBar()->value() > 0);
        QTest::keyClick(grade, Qt::Key_PageUp);
        grade->scrollToTop();
        QWheelEvent roda(QPointF(20, 20), grade->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                         QPoint(0, -240), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grade->viewport(), &roda);
        QVERIFY(grade->verticalScrollBar()->value() > 0);

        grade->setCurrentIndex(primeiraDaColuna(modelo, 4));
        QApplication::clipboard()->clear();
        QVERIFY(!grade->currentIndex().data().toString().isEmpty());
        QTest::keyClick(grade, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), grade->currentIndex().data().toString());

        const QString antes = grade->currentIndex().data().toString();
        QTest::keyClick(grade, Qt::Key_5);
        QCOMPARE(QApplication::focusWidget(), grade);
        QCOMPARE(grade->currentIndex().data().toString(), antes);

        int linha = 0;
        while (linha < modelo.rowCount() && modelo.index(linha, 0).data().toInt() != item)
            ++linha;
        const QModelIndex cinza = modelo.index(linha, 3);
        QCOMPARE(cinza.data().toString(), QStringLiteral("77"));
        QVERIFY(pixelsLegiveis(grade, cinza) > 0);
        // Released for editing, the grey cell's figure is no longer shown.
        QTest::mouseClick(janela->findChild<QToolButton*>("btnEditaPeriodo"), Qt::LeftButton);
        QVERIFY(modelo.flags(primeiraDaColuna(modelo, 4)) & Qt::ItemIsEditable);
        grade->setCurrentIndex(modelo.index(0, 2));
        QCOMPARE(pixelsLegiveis(grade, cinza), 0);
        janela->reject();
        QVERIFY(f.messenger.messages.isEmpty());
    }

    // On a small screen the expense window of the 2007 table fits the screen's free area, the band with
    // "Fechar" included, and is centred; its grid scrolls instead.
    void theWindowFitsTheScreen() {
        Fixture f(QDate(2007, 4, 1));
        auto janela = f.abre(Tela::Quadro);
        QCoreApplication::processEvents();
        const QRect livre = janela->screen()->availableGeometry();
        QVERIFY2(livre.contains(janela->frameGeometry()),
                 qPrintable(QStringLiteral("%1x%2")
                                .arg(janela->frameGeometry().width())
                                .arg(janela->frameGeometry().height())));
        auto* fechar = janela->findChild<QToolButton*>("btnCancelar");
        QVERIFY(fechar && fechar->isVisible());
        QVERIFY(livre.contains(QRect(fechar->mapToGlobal(QPoint()), fechar->size())));
        // Centred, give or take the window manager's frame.
        QVERIFY(qAbs(janela->frameGeometry().center().x() - livre.center().x()) <= 20);
        QVERIFY(qAbs(janela->frameGeometry().center().y() - livre.center().y()) <= 40);
        janela->reject();
    }

    // The typed beneficiaries above the operator's total are told on saving, and the cursor goes to them.
    void beneficiariesAboveTheTotalGetTheFocus() {
        Fixture f(QDate(2004, 10, 1));
        auto janela = f.abre(Tela::Quadro);
        auto* frame = janela->findChild<TfraColetaDados*>();
        QLineEdit* benef = frame->cedBenef();
        QTest::keyClick(benef, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(benef, "6000");
        GradeDeColeta* grade = frame->stgAtual();
        grade->setFocus();
        test::digitaNaCelula(grade, "3");
        QVERIFY(frame->fecha());
        QCOMPARE(f.messenger.messages,
                 QStringList{"Número de Beneficiários maior que o total da operadora."});
        QCOMPARE(QApplication::focusWidget(), benef);
        janela->reject();
    }

    // An export names the file it wrote; an import says how many lines it read.
    void aCsvExportAndImportSayWhatTheyDid_data() {
        QTest::addColumn<int>("tela");
        QTest::newRow("expense table") << int(Tela::Quadro);
        QTest::newRow("Anexo IV") << int(Tela::AnexoIV);
    }
    void aCsvExportAndImportSayWhatTheyDid() {
        QFETCH(int, tela);
        Fixture f(QDate(2007, 4, 1));
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath("valores.csv");
        auto janela = f.abre(Tela(tela));
        test::ModalWatcher dialogo(test::ModalWatcher::of<QFileDialog>(), [&](QDialog* d) {
            static_cast<QFileDialog*>(d)->selectFile(arquivo);
            d->accept();
        });
        QTest::mouseClick(janela->findChild<QToolButton*>("btnExportar"), Qt::LeftButton);
        QCOMPARE(f.messenger.messages, QStringList{"Arquivo gravado: " + arquivo});
        QFile lido(arquivo);
        QVERIFY(lido.open(QIODevice::ReadOnly));
        // The header, then one line per row of the grid.
        const int linhas = int(lido.readAll().trimmed().count('\n'));
        QCOMPARE(linhas, gradeDe(*janela)->modelo()->rowCount());
        f.messenger.messages.clear();
        QTest::mouseClick(janela->findChild<QToolButton*>("btnImportar"), Qt::LeftButton);
        QCOMPARE(f.messenger.messages, QStringList{QStringLiteral("%1 linhas importadas").arg(linhas)});
        QCOMPARE(dialogo.count(), 2);
        janela->reject();
    }
};

QTEST_MAIN(TstGradesDeColeta)
#include "tst_gradesdecoleta.moc"
