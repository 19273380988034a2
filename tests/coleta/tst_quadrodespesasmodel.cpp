/*
 * Tests a QuadroDespesasModel loaded from the table-15 catalogue (and table 6 once) through
 * display roles, edits, keyboard navigation, pasting and CSV import and export, always under
 * QAbstractItemModelTester. Each test starts from carrega15, which pairs the RegrasDaGrade column
 * layout with catalogue rows read through CatalogoStore from a temporary database and
 * ItemDespesaRow figures built by linhas. init attaches a fresh tester before each test, and
 * cleanup drops it before limpa empties the model. A refused change is checked three ways: the
 * full cell text list from textos is unchanged, no dataChanged was emitted, and modificado stays
 * false.
 */
#include "coleta/QuadroCsv.h"
#include "coleta/QuadroDespesasModel.h"
#include "common/Windows1252.h"
#include "data/CatalogoStore.h"
#include "data/Database.h"
#include "support/TempBase.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace zep;
using Model = QuadroDespesasModel;
using Estado = QuadroDespesasModel::EstadoCelula;

namespace {

// The catalogue of a table as the program reads it.
QList<CatalogueRow> catalogo(int quadro) {
    // Static, so it is created on the first call and every later call reads the same temporary
    // file; only the Database connection is new on each call.
    static test::TempBase base;
    Database db;
    db.open(base.file());
    return CatalogoStore(db).doQuadro(quadro);
}

// One expense row per catalogue item, without figures except those given (item -> events, total).
QList<ItemDespesaRow> linhas(const QList<CatalogueRow>& itens,
                             const QHash<int, std::pair<qint64, double>>& valores = {}) {
    // Items absent from valores keep the default ItemDespesaRow fields, which papeis reads back as
    // blank cells.
    QList<ItemDespesaRow> rows;
    for (const CatalogueRow& item : itens) {
        ItemDespesaRow row;
        row.CD_ITEM_DESP_ASST = item.CD_ITEM_DESP_ASST;
        row.NR_ORDE_ITEM = item.NR_ORDE_ITEM;
        if (valores.contains(item.CD_ITEM_DESP_ASST)) {
            // Example: {6, {1200, 45000.5}} sets NR_EVEN 1200 and VL_TOTL_DESP_ASST 45000.5, which
            // papeis expects to show as "1.200" and "45.000,50".
            row.NR_EVEN = valores.value(item.CD_ITEM_DESP_ASST).first;
            row.VL_TOTL_DESP_ASST = valores.value(item.CD_ITEM_DESP_ASST).second;
        }
        rows << row;
    }
    return rows;
}

// Linear scan of the Codigo column's display value; the first matching row wins.
int linhaDoItem(const Model& model, int codigo) {
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.data(model.index(row, Model::Codigo)).toInt() == codigo)
            return row;
    // Returned when no row carries the code; the tests pass only codes they expect in the
    // catalogue.
    return -1;
}

// Every cell text of the model, to show that a refused change left all of them alone.
QStringList textos(const Model& model) {
    // Collects every column from Model::Expostos to the last, row by row, so two snapshots compare
    // cell for cell.
    QStringList all;
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = Model::Expostos; column < model.columnCount(); ++column)
            all << model.textoDaCelula(row, column);
    return all;
}

} // namespace

// The expense table as the grid and the commands see it, always under QAbstractItemModelTester.
class TstQuadroDespesasModel : public QObject {
    Q_OBJECT

    Model model_;
    // Held by pointer so init can build a new tester for each test and cleanup can destroy it
    // before the model is emptied.
    std::unique_ptr<QAbstractItemModelTester> tester_;

    // Table 15 (Anexo II from 2007) with figures for items 6 (consultations) and 66.
    void carrega15(bool editavel = true) {
        const QList<CatalogueRow> itens = catalogo(15);
        // Layout for table 15, group 0, quarter starting 2007-01-01; item 66 gets 3 events and a
        // zero total so a zero amount can be shown to print "0,00" rather than blank.
        model_.carrega(RegrasDaGrade::MontaColunasQuadro(15, 0, QDate(2007, 1, 1)), 15, itens,
                       linhas(itens, {{6, {1200, 45000.5}}, {66, {3, 0}}}));
        // papeis switches this off later to check the read-only case.
        model_.setEditavel(editavel);
    }

private slots:
    void init() {
        // In QtTest mode, a model-consistency violation fails the running test function.
        tester_ = std::make_unique<QAbstractItemModelTester>(
            &model_, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    void cleanup() {
        // The tester goes first, so limpa empties the model with no tester attached.
        tester_.reset();
        model_.limpa();
    }

    // What each role shows: formatted values, the editor's text without thousands points, a blank for null,
    // the cell state, captions and hints.
    void papeis() {
        carrega15();
        // Seven columns, the table-15 count that tst_regrasdagrade's colunas also expects.
        QCOMPARE(model_.columnCount(), 7);
        QCOMPARE(model_.rowCount(), catalogo(15).size());
        const int consultas = linhaDoItem(model_, 6);
        QCOMPARE(model_.data(model_.index(consultas, Model::Item)).toString(),
                 QStringLiteral("1 Consultas médicas"));
        QCOMPARE(model_.data(model_.index(consultas, Model::Eventos)).toString(), QStringLiteral("1.200"));
        QCOMPARE(model_.data(model_.index(consultas, Model::Despesa)).toString(),
                 QStringLiteral("45.000,50"));
        // EditRole drops the thousands point but keeps the comma and both decimals.
        QCOMPARE(model_.data(model_.index(consultas, Model::Despesa), Qt::EditRole).toString(),
                 QStringLiteral("45000,50"));
        // No figure for Expostos was given to item 6, so its display text is empty rather than
        // "0".
        QCOMPARE(model_.data(model_.index(consultas, Model::Expostos)).toString(), QString());
        QCOMPARE(model_.data(model_.index(linhaDoItem(model_, 66), Model::Despesa)).toString(),
                 QStringLiteral("0,00"));
        QCOMPARE(model_.data(model_.index(consultas, Model::Item), Model::EstadoRole).value<Estado>(),
                 Estado::Rotulo);
        QCOMPARE(model_.data(model_.index(consultas, Model::Eventos), Model::EstadoRole).value<Estado>(),
                 Estado::Editavel);
        // Item 171 ("Saúde mental") is a heading: nothing keyed.
        const int saudeMental = linhaDoItem(model_, 171);
        // Item 171 carries no flags, so every numeric cell of its row is Bloqueada and, below, not
        // editable.
        QCOMPARE(model_.data(model_.index(saudeMental, Model::Eventos), Model::EstadoRole).value<Estado>(),
                 Estado::Bloqueada);
        // A view may read the state as the enum or as its number.
        QCOMPARE(model_.data(model_.index(saudeMental, Model::Eventos), Model::EstadoRole).toInt(),
                 int(Estado::Bloqueada));
        QVERIFY(!(model_.flags(model_.index(saudeMental, Model::Eventos)) & Qt::ItemIsEditable));
        QVERIFY(model_.flags(model_.index(consultas, Model::Eventos)) & Qt::ItemIsEditable);
        // Column titles start with a newline, placing a short title lower in the header.
        QCOMPARE(model_.headerData(Model::Eventos, Qt::Horizontal).toString(),
                 QStringLiteral("\nNº de Eventos"));
        // The rule hints use \r as a line break (see dicas in tst_regrasdagrade); the header
        // tooltip must reach the view with \n and no \r.
        QVERIFY(
            model_.headerData(Model::Eventos, Qt::Horizontal, Qt::ToolTipRole).toString().contains(u'\n'));
        QVERIFY(
            !model_.headerData(Model::Eventos, Qt::Horizontal, Qt::ToolTipRole).toString().contains(u'\r'));
        // 68 is the table-15 header height; the other editions use 54.
        QCOMPARE(model_.alturaDoCabecalho(), 68);
        QCOMPARE(model_.celulaInicial(), model_.index(0, Model::Expostos));

        // A read-only quarter: same states, nothing editable.
        model_.setEditavel(false);
        QVERIFY(!(model_.flags(model_.index(consultas, Model::Eventos)) & Qt::ItemIsEditable));
        // With editing off, setData refuses even a valid text on an otherwise editable cell.
        QVERIFY(!model_.setData(model_.index(consultas, Model::Eventos), QStringLiteral("1")));
    }

    // An edit goes through the cell validation: a refused text leaves the cell and says why.
    void edicao_data() {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("mostrado");
        // Counts round ("12,6" to 13); a refused text leaves item 6 at its loaded "1.200" or
        // "45.000,50"; a blank is accepted and clears the cell.
        QTest::newRow("count rounded") << int(Model::Eventos) << "12,6" << true << "13";
        QTest::newRow("amount") << int(Model::Despesa) << "1234,5" << true << "1.234,50";
        QTest::newRow("blank clears") << int(Model::Despesa) << "" << true << "";
        QTest::newRow("abc") << int(Model::Eventos) << "abc" << false << "1.200";
        QTest::newRow("13 digits") << int(Model::Despesa) << "1234567890123" << false << "45.000,50";
    }
    void edicao() {
        QFETCH(int, coluna);
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        QFETCH(QString, mostrado);
        carrega15();
        // Spy attached after loading, so only the edit's own signals are counted.
        QSignalSpy mudou(&model_, &QAbstractItemModel::dataChanged);
        const QModelIndex index = model_.index(linhaDoItem(model_, 6), coluna);
        QCOMPARE(model_.setData(index, texto), aceito);
        QCOMPARE(model_.data(index).toString(), mostrado);
        // modificado turns true only after an accepted edit, and each accepted edit emits exactly
        // one dataChanged.
        QCOMPARE(model_.modificado(), aceito);
        QCOMPARE(mudou.size(), aceito ? 1 : 0);
        QCOMPARE(model_.erro(), aceito ? QString() : QStringLiteral("Valor inválido"));
    }

    // Grey cells are skipped by the cursor, also across the wrap to the first row; group 3 starts in the
    // events column.
    void navegacao() {
        carrega15();
        const int saudeMental = linhaDoItem(model_, 171);
        // Starts on the last column of the row above heading 171; the whole heading row is grey,
        // so the next editable cell is Expostos of the row after it.
        const QModelIndex antes = model_.index(saudeMental - 1, Model::Seguros);
        QCOMPARE(model_.proximaCelulaEditavel(antes), model_.index(saudeMental + 1, Model::Expostos));
        const int ultima = model_.rowCount() - 1;
        // From the last column of the last row the search wraps to row 0.
        QCOMPARE(model_.proximaCelulaEditavel(model_.index(ultima, Model::Seguros)).row(), 0);

        const QList<CatalogueRow> itens = catalogo(6);
        // Table-6 catalogue under the table-2 layout at group 3: six columns, Expostos hidden, so
        // the first keyed cell is in Eventos.
        model_.carrega(RegrasDaGrade::MontaColunasQuadro(2, 3, QDate(2003, 1, 1)), 6, itens, linhas(itens));
        QCOMPARE(model_.columnCount(), 6);
        QVERIFY(!model_.colunaVisivel(Model::Expostos));
        QCOMPARE(model_.celulaInicial(), model_.index(0, Model::Eventos));
        // From row 0's Recuperacao cell the search is expected to come back to row 0's Eventos
        // cell.
        QCOMPARE(model_.proximaCelulaEditavel(model_.index(0, Model::Recuperacao)),
                 model_.index(0, Model::Eventos));
    }

    // A pasted block fills the cells it covers as one change; one bad value or one grey cell refuses all of
    // it, naming the first bad cell.
    void cola_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("bloco");
        QTest::addColumn<QString>("mensagem");
        // Two rows of two cells from item 6's Eventos: the first row fills item 6's Eventos and
        // Despesa, the second lands on the next row, which cola expects to be item 7; "1.234,56"
        // in grouped pt-BR form is accepted.
        QTest::newRow("good block") << 6 << int(Model::Eventos) << "10\t1.234,56\n20\t2,5\n"
                                    << "";
        // The second row's "abc" falls in the Despesa column; the message names that row's label
        // and column title.
        QTest::newRow("one bad value")
            << 6 << int(Model::Eventos) << "10\t1.234,56\n20\tabc\n"
            << "Item \"2 Outros atendimentos ambulatoriais\", coluna \"Total de Despesa\": Valor inválido";
        // Item 4's Despesa cell is grey, so the whole block is refused before any value is
        // written.
        QTest::newRow("a grey cell")
            << 4 << int(Model::Despesa) << "1\n2\n"
            << "Item \"4 Terapias\", coluna \"Total de Despesa\": célula não editável";
        // Starting in the last column, a two-cell row needs a column that does not exist.
        QTest::newRow("past the last column") << 6 << int(Model::Seguros) << "1\t2"
                                              << "A área colada ultrapassa os limites do quadro.";
    }
    void cola() {
        QFETCH(int, item);
        QFETCH(int, coluna);
        QFETCH(QString, bloco);
        QFETCH(QString, mensagem);
        carrega15();
        const QStringList antes = textos(model_);
        QSignalSpy mudou(&model_, &QAbstractItemModel::dataChanged);
        // nullopt means the paste was accepted, compared as an empty message.
        const std::optional<QString> recusa =
            model_.cola(model_.index(linhaDoItem(model_, item), coluna), bloco);
        QCOMPARE(recusa.value_or(QString()), mensagem);
        if (!mensagem.isEmpty()) {
            QCOMPARE(textos(model_), antes);
            QCOMPARE(mudou.size(), 0);
            QVERIFY(!model_.modificado());
            return;
        }
        // The whole block arrives as a single dataChanged.
        QCOMPARE(mudou.size(), 1);
        QVERIFY(model_.modificado());
        QCOMPARE(model_.textoDaCelula(linhaDoItem(model_, 6), Model::Eventos), QStringLiteral("10"));
        QCOMPARE(model_.textoDaCelula(linhaDoItem(model_, 6), Model::Despesa), QStringLiteral("1.234,56"));
        QCOMPARE(model_.textoDaCelula(linhaDoItem(model_, 7), Model::Despesa), QStringLiteral("2,50"));
    }

    // An exported table re-imports without a change; a file in Windows-1252 reads as well as UTF-8.
    void csvIdaEVolta() {
        carrega15();
        const QString csv = QuadroCsv::exporta(model_);
        QVERIFY(csv.startsWith(QuadroCsv::Cabecalho + u'\n'));
        // Blank cells are written as empty fields and amounts keep their pt-BR grouping.
        QVERIFY2(csv.contains(QStringLiteral("\n6;1 Consultas médicas;;1.200;45.000,50;;;\n")),
                 qPrintable(csv));
        QSignalSpy mudou(&model_, &QAbstractItemModel::dataChanged);
        // Re-importing identical values emits no dataChanged and leaves the model unmodified.
        QCOMPARE(QuadroCsv::importa(model_, csv.toUtf8()), QStringList());
        QCOMPARE(mudou.size(), 0);
        QVERIFY(!model_.modificado());

        // Swaps item 6's events and total for "7" and "8,9".
        const QString alterado =
            QString(csv).replace(QStringLiteral("1.200;45.000,50"), QStringLiteral("7;8,9"));
        // The labels carry accented letters, so the Windows-1252 bytes differ from UTF-8 and the
        // importer must still read them.
        QCOMPARE(QuadroCsv::importa(model_, Windows1252::encode(alterado)), QStringList());
        // One dataChanged for the whole import, even with several cells changed.
        QCOMPARE(mudou.size(), 1);
        QCOMPARE(model_.textoDaCelula(linhaDoItem(model_, 6), Model::Despesa), QStringLiteral("8,90"));
        // The second export matches the edited text except that "8,9" comes back normalised to
        // "8,90".
        QCOMPARE(QuadroCsv::exporta(model_),
                 QString(alterado).replace(QStringLiteral(";8,9;"), QStringLiteral(";8,90;")));
    }

    // Any error in a file changes nothing and is told once per error with the file's line and column.
    void csvComErros() {
        carrega15();
        const QStringList antes = textos(model_);
        const QByteArray arquivo = "item;descricao;eventos;despesa;recuperacao\r\n"
                                   "6;x;13;abc;\r\n"
                                   "\r\n"
                                   "999;;1;;\r\n"
                                   "171;;5;;\r\n"
                                   "7;;1;;3\r\n"
                                   "6;;1;;\r\n";
        QCOMPARE(QuadroCsv::importa(model_, arquivo),
                 QStringList({"linha 2, despesa: Valor inválido",
                              "linha 4, item: o item \"999\" não pertence a este quadro",
                              "linha 5, eventos: célula não editável",
                              "linha 6, recuperacao: este quadro não tem esta coluna",
                              "linha 7, item: o item 6 já foi informado na linha 2"}));
        // With errors present, none of the valid lines were applied either.
        QCOMPARE(textos(model_), antes);
        QCOMPARE(QuadroCsv::importa(model_, "descricao;eventos\n"),
                 QStringList{"linha 1: o cabeçalho não tem a coluna item"});
    }
};

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstQuadroDespesasModel)
#include "tst_quadrodespesasmodel.moc"
