/*
 * Tests FindingsModel, the item model that shows a list of Finding values in three columns. Every
 * case runs under QAbstractItemModelTester, so any breach of the model contract fails it. The
 * cases check four things: a row's column and severity follow its Severity and not its text;
 * mostra replaces the content with one model reset; limpa leaves a single blank row; and long
 * messages ask for taller rows through HeightRole. Tooltips carry the trimmed text of each
 * non-empty cell.
 */
#include "validation/FindingsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace zep;

namespace {

// Builds a Finding in the assistance section with the given severity and text. The last member is
// left default-constructed.
Finding achado(Severity severidade, const QString& texto) {
    return {severidade, FindingSection::Assistencia, texto, {}};
}

} // namespace

class TstFindingsModel : public QObject {
    Q_OBJECT
private slots:
    // Titles go to the title column and everything else to the message column, whatever the text says:
    // a description holding "[" or "Erro:" does not change what a row is.
    void rowsFollowTheSeverityNotTheText() {
        FindingsModel model;
        // The tester queries and watches the model for as long as it lives and reports any
        // inconsistency through QTest.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Counts model resets so the case can prove that one mostra call replaces the whole list
        // at once.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.mostra({achado(Severity::Title, "  [ Anexo IV ]"),
                      achado(Severity::Warning, "  Aviso: Item \"Erro: [sic]\" - dado não informado"),
                      achado(Severity::Error, "  Erro: Item \"X\" - valor evento negativo"),
                      achado(Severity::Note, "      >>> SEM ERROS! <<<")});
        QCOMPARE(resets.size(), 1);
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.index(0, FindingsModel::Titulo).data().toString(), QString("  [ Anexo IV ]"));
        // A title row leaves its message column empty. A message row does the reverse, and the
        // next checks show its text loses the leading blanks.
        QCOMPARE(model.index(0, FindingsModel::Mensagem).data().toString(), QString());
        QCOMPARE(model.index(1, FindingsModel::Titulo).data().toString(), QString());
        QCOMPARE(model.index(1, FindingsModel::Mensagem).data().toString(),
                 QString("Aviso: Item \"Erro: [sic]\" - dado não informado"));
        const QList<int> severities{int(Severity::Title), int(Severity::Warning), int(Severity::Error),
                                    int(Severity::Note)};
        // Column 2 is the narrow column named Margem in the last case. Each row's Severity comes
        // back from it, as an int, through SeverityRole.
        for (int row = 0; row < 4; ++row)
            QCOMPARE(model.index(row, 2).data(FindingsModel::SeverityRole).toInt(), severities.at(row));
        // grade() exposes the FindingsGrid behind the model. One Error row is enough for temErro
        // to be true.
        QVERIFY(model.grade().temErro());

        // A warning whose text mentions an error is no error.
        model.mostra({achado(Severity::Warning, "  Aviso: Item \"Erro:\" - valor igual a zero")});
        // The second mostra replaced the whole list, so the only row left is a warning and the
        // grid has no error.
        QVERIFY(!model.grade().temErro());
        model.limpa();
        // limpa leaves one blank row rather than an empty model.
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.index(0, FindingsModel::Mensagem).data().toString(), QString());
    }

    void aLongMessageAsksForTallerRows() {
        FindingsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.mostra(
            {achado(Severity::Error, QString(150, u'a')), achado(Severity::Error, QString(72, u'b'))});
        // Message height is counted in lines of 72 characters, rounded up. So 150 characters need
        // 3 lines and 72 need 1, the same figures gridRowHeight checks on FindingsGrid.
        QCOMPARE(model.index(0, FindingsModel::Mensagem).data(FindingsModel::HeightRole).toInt(), 3);
        // The tooltip of a long message holds it whole, whatever the row height.
        QCOMPARE(model.index(0, FindingsModel::Mensagem).data(Qt::ToolTipRole).toString(),
                 QString(150, u'a'));
        QCOMPARE(model.index(1, FindingsModel::Mensagem).data(FindingsModel::HeightRole).toInt(), 1);
    }

    // However a grid cuts a cell (its width, its font), the hint holds the whole text: every title and
    // message, short ones too; empty cells and the narrow column have none.
    void everyTextIsWholeInItsHint() {
        FindingsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.mostra({achado(Severity::Title, "  [ Coletivo sem patrocinador ]"),
                      achado(Severity::Error, "  Erro: Item \"Consultas médicas\" - valor igual a zero"),
                      achado(Severity::Error, QString(150, u'a'))});
        // A title's tooltip is trimmed as well, so its two leading blanks are gone.
        QCOMPARE(model.index(0, FindingsModel::Titulo).data(Qt::ToolTipRole).toString(),
                 QString("[ Coletivo sem patrocinador ]"));
        QCOMPARE(model.index(1, FindingsModel::Mensagem).data(Qt::ToolTipRole).toString(),
                 QString("Erro: Item \"Consultas médicas\" - valor igual a zero"));
        QCOMPARE(model.index(2, FindingsModel::Mensagem).data(Qt::ToolTipRole).toString(),
                 QString(150, u'a'));
        // Empty cells and the narrow column give an invalid variant, so the view shows no tooltip
        // for them.
        QVERIFY(!model.index(0, FindingsModel::Mensagem).data(Qt::ToolTipRole).isValid());
        QVERIFY(!model.index(1, FindingsModel::Titulo).data(Qt::ToolTipRole).isValid());
        QVERIFY(!model.index(1, FindingsModel::Margem).data(Qt::ToolTipRole).isValid());
    }
};

QTEST_GUILESS_MAIN(TstFindingsModel)
#include "tst_findingsmodel.moc"
