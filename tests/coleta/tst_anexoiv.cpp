/*
 * Tests the Anexo IV screen: its grid model's layout per edition, which cells can be keyed, cursor
 * movement, figure validation, pasting, saving and CSV export and import. Each test builds its own
 * Fixture, so no database or model state carries from one test to the next. Inside a fixture, the
 * annex rows must be seeded through quarter() before abre(), because loading reads the quarter as
 * it stands at that moment. Assertions address cells by item code through celula(). Stored values
 * are read back with SQL so that what was written can be checked apart from what the grid shows.
 */
#include "coleta/ColetaAnexoIV.h"
#include "data/Modulos.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QAbstractItemModelTester>
#include <QTest>
#include <memory>

using namespace zep;
using Model = AnexoIVModel;
using Estado = ModeloDeGrade::EstadoCelula;
using Gravacao = ColetaAnexo::Gravacao;

namespace {

// Operator registration number used for the seeded operator, the connection and every query, so
// all rows belong to one operator.
const QString Oper = QStringLiteral("123455");
// Two quarter starts that fall in different annex editions: grade_data gives 2006 quadro 13 with
// 45 rows and 2007 quadro 18 with 41 rows.
const QDate T2006(2006, 10, 1);
const QDate T2007(2007, 1, 1);

// A database with one operator, the data modules on it with today fixed, and the Anexo IV screen model,
// whose grid runs under the model tester from the start.
struct Fixture {
    // Declared first so it is constructed before, and destroyed after, the members that use its
    // file.
    test::TempBase base;
    Modulos m;
    test::ScriptedMessenger messenger;
    // Declared after m and messenger, which it is built from, so both exist when it is
    // constructed.
    ColetaAnexoIV coleta{m, messenger};
    // Attached before any load, so every reset and change signal that carrega emits is checked;
    // the QtTest reporting mode turns a model inconsistency into a failure of the running test.
    QAbstractItemModelTester tester{&coleta.modelo(), QAbstractItemModelTester::FailureReportingMode::QtTest};

    Fixture() {
        {
            // The inner scope closes this connection before the data modules connect, so the
            // operator is seeded through a separate connection.
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db).operadora(Oper, "Alfa Saúde", "11222333000181");
        }
        // A fixed today keeps editability off the clock; with it the T2007 quarter opens editable
        // and T2006 read-only, as linhasAusentes checks.
        m.dm.setToday([] { return QDate(2026, 12, 13); });
        // No test can run without the connection, so the whole run stops here.
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
    }

    test::QuarterBuilder quarter(const QDate& q) {
        // Records the quarter with operator type 1 and a total of 1000 beneficiaries, the argument
        // order the characterisation tests also use; callers chain anexoIV rows onto the returned
        // builder.
        return test::QuarterBuilder(m.dm.db(), Oper, q).trimestre(q, 1, 1000);
    }

    // Opens the screen on a quarter, as the menu entry does.
    void abre(const QDate& q) {
        // carrega reads the current quarter from the shared context, so it must be set first. A
        // failed QVERIFY here returns only from abre, and the calling test goes on.
        m.dm.contexto().TrimestreAtual = q;
        QVERIFY(coleta.carrega());
    }

    Model& model() { return coleta.modelo(); }
    // Rows differ between editions, so cells are found by item code through linhaDoItem and never
    // by a fixed row.
    QModelIndex celula(int item, int coluna) { return model().index(model().linhaDoItem(item), coluna); }
    // Snapshot of the exposed and events text of every row, compared before and after to show that
    // a refused paste or import changed nothing.
    QStringList textos() {
        QStringList all;
        for (int row = 0; row < model().rowCount(); ++row)
            all << model().textoDaCelula(row, Model::Expostos) << model().textoDaCelula(row, Model::Eventos);
        return all;
    }

    QVariant anexo(const char* coluna, const QDate& q, int item) {
        // The column name is spliced in with arg, because placeholders cannot bind identifiers;
        // operator, quarter and item stay bound values.
        return m.dm.db().scalar(QStringLiteral("SELECT %1 FROM TB_ZEP_ANEXO_IV WHERE NR_REGS_OPER = ? AND "
                                               "DT_INIC_VIGN = ? AND CD_ITEM_DESP_ASST = ?")
                                    .arg(QLatin1String(coluna)),
                                {Oper, Database::toSql(q), item});
    }
    int linhasDoAnexo(const QDate& q) {
        // Counts the stored annex rows of one quarter, to show whether opening created the missing
        // ones.
        return m.dm.db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM TB_ZEP_ANEXO_IV WHERE NR_REGS_OPER = ? AND "
                                   "DT_INIC_VIGN = ?"),
                    {Oper, Database::toSql(q)})
            .toInt();
    }
};

} // namespace

// Each slot pair uses the QTest data-driven form: the _data slot declares columns and rows, and
// the slot of the same name runs once per row with QFETCH.
class TstAnexoIV : public QObject {
    Q_OBJECT

private slots:
    // The grid of each edition: captions, the hidden code and flag columns, labels, sizes and hints.
    void grade_data() {
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<int>("quadro");
        QTest::addColumn<int>("itens");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("eventos");
        // The exposed caption is the same in both editions and is checked once in grade(); only
        // the quadro, the row count and two captions vary.
        QTest::newRow("2006") << T2006 << 13 << 45 << "\n  1. Item"
                              << "\n3. Nº de Eventos";
        QTest::newRow("2007") << T2007 << 18 << 41 << "\n  Atenção à Saúde"
                              << "\n3. Quantidade";
    }
    void grade() {
        QFETCH(QDate, trimestre);
        QFETCH(int, quadro);
        QFETCH(int, itens);
        QFETCH(QString, item);
        QFETCH(QString, eventos);
        Fixture f;
        // Item 99 gets 1234 exposed and a null events figure, so the same row shows thousands
        // formatting and a blank cell.
        f.quarter(trimestre).anexoIV(99, 1234, QVariant());
        f.abre(trimestre);
        Model& model = f.model();
        QCOMPARE(f.coleta.titulo(), QStringLiteral("Anexo IV"));
        QCOMPARE(model.quadro(), quadro);
        QCOMPARE(model.rowCount(), itens);
        QCOMPARE(model.headerData(Model::Item, Qt::Horizontal).toString(), item);
        QCOMPARE(model.headerData(Model::Expostos, Qt::Horizontal).toString(),
                 QStringLiteral("\n2. Nº de Expostos"));
        QCOMPARE(model.headerData(Model::Eventos, Qt::Horizontal).toString(), eventos);
        QCOMPARE(model.headerData(Model::Eventos, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignCenter));

        const int row = model.linhaDoItem(99);
        QCOMPARE(model.data(model.index(row, Model::Codigo)).toString(), QStringLiteral("99"));
        // Hidden flag columns hold "1" or "0" as text; item 13 takes events only, so its exposed
        // flag reads "0".
        QCOMPARE(model.data(model.index(row, Model::TemExpostos)).toString(), QStringLiteral("1"));
        QCOMPARE(model.data(model.index(row, Model::TemEventos)).toString(), QStringLiteral("1"));
        QCOMPARE(model.data(model.index(row, Model::Item)).toString(),
                 QStringLiteral(" 2.1 Pesquisas de sangue oculto nas fezes (50 anos ou mais)"));
        // Display and edit roles differ: 1234 is shown as "1.234" but edited as the bare "1234".
        QCOMPARE(model.data(model.index(row, Model::Expostos)).toString(), QStringLiteral("1.234"));
        QCOMPARE(model.data(model.index(row, Model::Expostos), Qt::EditRole).toString(),
                 QStringLiteral("1234"));
        // A null figure shows as empty, never as "0".
        QCOMPARE(model.data(model.index(row, Model::Eventos)).toString(), QString());
        QCOMPARE(model.data(f.celula(13, Model::TemExpostos)).toString(), QStringLiteral("0"));

        for (int coluna : {Model::Codigo, Model::TemExpostos, Model::TemEventos})
            QVERIFY(!model.colunaVisivel(coluna));
        QCOMPARE(model.larguraDaColuna(Model::Item), 420);
        QCOMPARE(model.larguraDaColuna(Model::Expostos), 105);
        QCOMPARE(model.larguraDaColuna(Model::Eventos), 105);
        QCOMPARE(model.tamanhoDaGrade(), QSize(651, 400));

        // Hints: the item's definition on its label, the column's definition on the figures of every row.
        QCOMPARE(model.data(f.celula(13, Model::Item), Qt::ToolTipRole).toString(),
                 QStringLiteral("Internações cujo procedimento principal\ntenha sido parto normal."));
        // Item 153 is a heading, yet it carries the events hint: the column hint belongs to every
        // row.
        QCOMPARE(
            model.data(f.celula(153, Model::Eventos), Qt::ToolTipRole).toString(),
            QStringLiteral("Somatório das ocorrências de cada item\nde despesa assistencial  realizada  no\n"
                           "período."));
        // Only the start of the exposed hint is compared.
        QVERIFY(model.data(f.celula(13, Model::Expostos), Qt::ToolTipRole)
                    .toString()
                    .startsWith(
                        QStringLiteral("Resultado do somatório de todos os dias de  exposição  em\nem  que  "
                                       "cada  beneficiário  do  plano teve  o direito de\n")));
    }

    // A label longer than 80 characters makes its row one default height taller per 80 characters.
    void alturaDaLinha_data() {
        QTest::addColumn<int>("comprimento");
        QTest::addColumn<int>("altura");
        // Every started block of 80 characters beyond the first adds one default height of 18: 81
        // gives 36, and 161 (two blocks plus one) gives 54.
        QTest::newRow("80") << 80 << 18;
        QTest::newRow("81") << 81 << 36;
        QTest::newRow("161") << 161 << 54;
    }
    void alturaDaLinha() {
        QFETCH(int, comprimento);
        QFETCH(int, altura);
        // A bare model with no database: carrega takes the catalogue rows directly, here a single
        // item.
        Model model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        CatalogueRow item;
        item.CD_ITEM_DESP_ASST = 99;
        item.CD_REF_ITEM_DESP_ASST = QStringLiteral("9");
        // " 9 " + description, trimmed: 2 + the description's length.
        item.DE_ITEM_DESP_ASST = QString(comprimento - 2, u'x') + QStringLiteral("   ");
        // The trailing spaces check that the label is trimmed before it is measured: for 80, the
        // untrimmed " 9 " plus 78 x's and 3 spaces is 84 characters and would give 36 instead of
        // 18.
        model.carrega(T2007, {item}, {});
        QCOMPARE(model.alturaDaLinha(0), altura);
    }

    // Which cells may be keyed: a flag opens a column; a heading has none; an item with ID_EVEN only has a
    // grey, unreadable exposed cell.
    void celulas_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<bool>("editavel");
        // Item 13 takes events only, 99 takes both, and 153 and 172 are headings.
        QTest::newRow("events only: exposed") << 13 << int(Model::Expostos) << false;
        QTest::newRow("events only: events") << 13 << int(Model::Eventos) << true;
        QTest::newRow("both: exposed") << 99 << int(Model::Expostos) << true;
        QTest::newRow("both: events") << 99 << int(Model::Eventos) << true;
        QTest::newRow("heading: exposed") << 153 << int(Model::Expostos) << false;
        QTest::newRow("heading: events") << 172 << int(Model::Eventos) << false;
    }
    void celulas() {
        QFETCH(int, item);
        QFETCH(int, coluna);
        QFETCH(bool, editavel);
        Fixture f;
        f.quarter(T2007);
        f.abre(T2007);
        const QModelIndex index = f.celula(item, coluna);
        // The state role, the editable flag and setData must agree: a cell that is not Editavel
        // refuses "7" and its text stays empty.
        QCOMPARE(f.model().data(index, Model::EstadoRole).value<Estado>(),
                 editavel ? Estado::Editavel : Estado::Bloqueada);
        QCOMPARE(bool(f.model().flags(index) & Qt::ItemIsEditable), editavel);
        QCOMPARE(f.model().setData(index, QStringLiteral("7")), editavel);
        QCOMPARE(f.model().textoDaCelula(index.row(), coluna), editavel ? QStringLiteral("7") : QString());
        // The label column is always Rotulo, whatever the row.
        QCOMPARE(f.model().data(f.model().index(index.row(), Model::Item), Model::EstadoRole).value<Estado>(),
                 Estado::Rotulo);
    }

    // The cursor enters on the events cell of the first row, which is a heading in both editions, so it goes
    // on to the first cell that may be keyed; it passes over grey cells and wraps from the last row.
    void navegacao_data() {
        QTest::addColumn<int>("deItem");
        QTest::addColumn<int>("deColuna");
        QTest::addColumn<int>("paraItem");
        QTest::addColumn<int>("paraColuna");
        // deItem 0 marks the entry case, which uses celulaInicial instead of
        // proximaCelulaEditavel.
        QTest::newRow("entry") << 0 << 0 << 13 << int(Model::Eventos);
        QTest::newRow("exposed cell of the next row skipped")
            << 13 << int(Model::Eventos) << 14 << int(Model::Eventos);
        QTest::newRow("exposed to events") << 99 << int(Model::Expostos) << 99 << int(Model::Eventos);
        // From item 101 the next row is a heading with no open cell, so the cursor lands on item
        // 174's events.
        QTest::newRow("heading skipped") << 101 << int(Model::Eventos) << 174 << int(Model::Eventos);
        // After item 97 the cursor wraps to the top, where the first row is the heading 153, so it
        // lands on 13.
        QTest::newRow("wraps") << 97 << int(Model::Eventos) << 13 << int(Model::Eventos);
    }
    void navegacao() {
        QFETCH(int, deItem);
        QFETCH(int, deColuna);
        QFETCH(int, paraItem);
        QFETCH(int, paraColuna);
        Fixture f;
        f.quarter(T2007);
        f.abre(T2007);
        // Confirms the first row is the heading 153, so the entry case really starts on a cell
        // that cannot be keyed.
        QCOMPARE(f.model().codigoDaLinha(0), 153);
        const QModelIndex para = deItem == 0 ? f.model().celulaInicial()
                                             : f.model().proximaCelulaEditavel(f.celula(deItem, deColuna));
        QCOMPARE(para, f.celula(paraItem, paraColuna));
    }

    // A typed figure goes through the count validation; a refused one leaves the cell and says why.
    void validacao_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("aceito");
        QTest::addColumn<QString>("mostrado");
        // The comma is the decimal separator and the point groups thousands: "12,6" rounds to 13,
        // and "1.500" is read as 1500.
        QTest::newRow("thousands") << "1234567" << true << "1.234.567";
        QTest::newRow("fraction rounded") << "12,6" << true << "13";
        QTest::newRow("points typed") << "1.500" << true << "1.500";
        QTest::newRow("blank") << "" << true << "";
        // Refused inputs leave the seeded 8 in place.
        QTest::newRow("letters") << "abc" << false << "8";
        QTest::newRow("negative") << "-3" << false << "8";
        QTest::newRow("ten digits") << "1234567890" << false << "8";
    }
    void validacao() {
        QFETCH(QString, texto);
        QFETCH(bool, aceito);
        QFETCH(QString, mostrado);
        Fixture f;
        // Item 99 is seeded with 7 exposed and 8 events; the 8 is what a refused value leaves in
        // the cell.
        f.quarter(T2007).anexoIV(99, 7, 8);
        f.abre(T2007);
        const QModelIndex index = f.celula(99, Model::Eventos);
        QCOMPARE(f.model().setData(index, texto), aceito);
        QCOMPARE(f.model().data(index).toString(), mostrado);
        // erro holds the last refusal message and is empty after an accepted value.
        QCOMPARE(f.model().erro(), aceito ? QString() : QStringLiteral("Valor inválido"));
        // Even a blank over 8 counts as a modification.
        QCOMPARE(f.model().modificado(), aceito);
    }

    // Saving writes the figures by item code: a blank cell as empty, never as 0, and an untouched blank
    // stays empty too.
    void gravaBrancoComoNulo() {
        Fixture f;
        // Item 13 takes events only, so it is seeded with a null exposed figure and 4 events.
        f.quarter(T2007).anexoIV(99, 10, 20).anexoIV(13, QVariant(), 4);
        f.abre(T2007);
        QVERIFY(f.model().setData(f.celula(99, Model::Expostos), QString()));
        // "1.234,4" rounds down to 1234.
        QVERIFY(f.model().setData(f.celula(99, Model::Eventos), QStringLiteral("1.234,4")));
        // Zero is a typed value and is stored as 0, unlike a blank.
        QVERIFY(f.model().setData(f.celula(14, Model::Eventos), QStringLiteral("0")));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QVERIFY(f.anexo("NR_EXPO", T2007, 99).isNull());
        QCOMPARE(f.anexo("NR_EVEN", T2007, 99).toInt(), 1234);
        QCOMPARE(f.anexo("NR_EVEN", T2007, 14).toInt(), 0);
        QVERIFY(!f.anexo("NR_EVEN", T2007, 14).isNull());
        QVERIFY(f.anexo("NR_EXPO", T2007, 13).isNull());
        QCOMPARE(f.anexo("NR_EVEN", T2007, 13).toInt(), 4);
        // Item 100's row exists after opening but was never keyed, so its events stay null.
        QVERIFY(f.anexo("NR_EVEN", T2007, 100).isNull());
        QVERIFY(f.messenger.messages.isEmpty());
        // A successful save clears the modified flag.
        QVERIFY(!f.model().modificado());
    }

    // A cell whose annex row does not exist is never keyed: what was typed there could not be stored. An
    // editable quarter gets its missing rows when it opens, keeping the figures of the rows it had; an older
    // quarter opens read-only and is not written.
    void linhasAusentes() {
        Fixture f;
        f.quarter(T2006).anexoIV(13, QVariant(), 3);
        f.quarter(T2007).anexoIV(99, 7, 8);

        // The 2006 quarter opens read-only, and opening it creates no rows: the count stays 1.
        f.abre(T2006);
        QVERIFY(!f.coleta.editavel());
        QCOMPARE(f.linhasDoAnexo(T2006), 1);
        // Item 14 is flagged for events but has no annex row, so it is Bloqueada; item 13 has its
        // row and reports Editavel, yet the read-only screen withholds ItemIsEditable.
        QCOMPARE(f.model().data(f.celula(14, Model::Eventos), Model::EstadoRole).value<Estado>(),
                 Estado::Bloqueada);
        QCOMPARE(f.model().data(f.celula(13, Model::Eventos), Model::EstadoRole).value<Estado>(),
                 Estado::Editavel);
        QVERIFY(!(f.model().flags(f.celula(13, Model::Eventos)) & Qt::ItemIsEditable));

        // The same grid made editable but still without the rows: the flagged cells stay closed, and a key
        // typed there says why.
        f.model().setEditavel(true);
        // Only the model is made editable; the rows are still missing, so item 14 keeps refusing.
        QVERIFY(!f.model().setData(f.celula(14, Model::Eventos), QStringLiteral("5")));
        QVERIFY(!f.model().motivoDoBloqueio(f.celula(14, Model::Eventos)).isEmpty());
        // A reason is given only for a flagged cell closed by a missing row; item 13's exposed
        // cell is simply grey and gives none.
        QVERIFY(f.model().motivoDoBloqueio(f.celula(13, Model::Expostos)).isEmpty());
        // The second pasted line would land on item 14's blocked cell, so the paste returns an
        // error and the first line is not applied either: 13 keeps its 3.
        QVERIFY(f.model().cola(f.celula(13, Model::Eventos), QStringLiteral("1\n2")).has_value());
        QCOMPARE(f.model().textoDaCelula(f.model().linhaDoItem(13), Model::Eventos), QStringLiteral("3"));

        // Opening the editable quarter creates the rows it lacks, up to 41, and keeps the seeded 7
        // of item 99.
        f.abre(T2007);
        QVERIFY(f.coleta.editavel());
        QCOMPARE(f.linhasDoAnexo(T2007), 41);
        QCOMPARE(f.model().data(f.celula(99, Model::Expostos)).toString(), QStringLiteral("7"));
        QCOMPARE(f.model().data(f.celula(14, Model::Eventos), Model::EstadoRole).value<Estado>(),
                 Estado::Editavel);
        QVERIFY(f.model().setData(f.celula(14, Model::Eventos), QStringLiteral("5")));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.anexo("NR_EVEN", T2007, 14).toInt(), 5);
        // Saving 2007 leaves the read-only 2006 quarter with its single row.
        QCOMPARE(f.linhasDoAnexo(T2006), 1);
    }

    // A row that disappears between the load and the save (another workstation) refuses the save as a whole:
    // nothing is written, the message is shown and the typed values stay.
    void linhaRemovidaRecusaAGravacao() {
        Fixture f;
        f.quarter(T2007);
        f.abre(T2007);
        QVERIFY(f.model().setData(f.celula(99, Model::Expostos), QStringLiteral("7")));
        QVERIFY(f.model().setData(f.celula(14, Model::Eventos), QStringLiteral("5")));
        // Deleting through the program's own connection stands in for another workstation between
        // load and save.
        f.m.dm.db().query(QStringLiteral("DELETE FROM TB_ZEP_ANEXO_IV WHERE CD_ITEM_DESP_ASST = 14"));
        QCOMPARE(f.coleta.grava(), Gravacao::Recusado);
        QCOMPARE(f.messenger.messages.size(), 1);
        // The refusal message names the missing item.
        QVERIFY(f.messenger.messages.constFirst().contains(QStringLiteral("14")));
        QVERIFY(f.anexo("NR_EXPO", T2007, 99).isNull());
        QCOMPARE(f.model().textoDaCelula(f.model().linhaDoItem(99), Model::Expostos), QStringLiteral("7"));
        QVERIFY(f.model().modificado());
    }

    // A pasted block lands on the columns shown from the cell pasted on, all or nothing.
    void cola_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("coluna");
        QTest::addColumn<QString>("bloco");
        QTest::addColumn<QString>("erro");
        // Two columns from item 99's exposed cell fill its exposed and events cells and those of
        // the next row, item 100; CRLF line ends and a trailing line end are accepted.
        QTest::newRow("applied") << 99 << int(Model::Expostos) << "1\t2\r\n3.000\t4\r\n"
                                 << "";
        // The "x" falls on item 100's events cell, and the error names that item's label and the
        // column caption.
        QTest::newRow("bad value") << 99 << int(Model::Expostos) << "1\t2\n3\tx"
                                   << "Item \"2.2 Citologias oncóticas de colo do útero (mulheres de 25 a 59 "
                                      "anos)\", coluna \"3. Quantidade\": Valor inválido";
        QTest::newRow("grey cell") << 13 << int(Model::Expostos) << "1\t2"
                                   << "Item \"1.1 Partos normais\", coluna \"2. Nº de Expostos\": célula não "
                                      "editável";
        // A two-column block pasted on the last visible column runs past the grid.
        QTest::newRow("past the last column") << 99 << int(Model::Eventos) << "1\t2"
                                              << "A área colada ultrapassa os limites do quadro.";
    }
    void cola() {
        QFETCH(int, item);
        QFETCH(int, coluna);
        QFETCH(QString, bloco);
        QFETCH(QString, erro);
        Fixture f;
        f.quarter(T2007);
        f.abre(T2007);
        const QStringList antes = f.textos();
        const std::optional<QString> resultado = f.model().cola(f.celula(item, coluna), bloco);
        // value_or turns "no error" into an empty string, matching the rows whose expected error
        // is "".
        QCOMPARE(resultado.value_or(QString()), erro);
        if (!erro.isEmpty()) {
            QCOMPARE(f.textos(), antes);
            QVERIFY(!f.model().modificado());
            return;
        }
        QCOMPARE(f.model().textoDaCelula(f.model().linhaDoItem(99), Model::Eventos), QStringLiteral("2"));
        QCOMPARE(f.model().textoDaCelula(f.model().linhaDoItem(100), Model::Expostos),
                 QStringLiteral("3.000"));
        QVERIFY(f.model().modificado());
    }

    // The exported grid re-imports as it is; a changed figure read back is what the grid shows and what is
    // saved.
    void csvIdaEVolta() {
        Fixture f;
        f.quarter(T2007).anexoIV(99, 1234, 8).anexoIV(13, QVariant(), 3);
        f.abre(T2007);
        const QString exportado = f.coleta.exportaCsv();
        QStringList linhas = exportado.split(u'\n');
        // A header, one line for each of the 41 items, and a final element from the split.
        QCOMPARE(linhas.size(), 1 + 41 + 1);
        QCOMPARE(linhas.at(0), QStringLiteral("item;descricao;expostos;eventos"));
        // Headings are exported with code and description but empty figures, and labels lose their
        // leading spaces.
        QCOMPARE(linhas.at(1), QStringLiteral("153;1 Atenção materna e neonatal;;"));
        QCOMPARE(linhas.at(2), QStringLiteral("13;1.1 Partos normais;;3"));
        QVERIFY(linhas.contains(
            QStringLiteral("99;2.1 Pesquisas de sangue oculto nas fezes (50 anos ou mais);1.234;8")));

        // Re-importing the unchanged export reports no errors and does not mark the grid modified.
        QCOMPARE(f.coleta.importaCsv(exportado.toUtf8()), QStringList());
        QVERIFY(!f.model().modificado());

        // An import typed as "1500" shows "1.500", and the next export writes "1.500" too, so
        // export and display agree.
        linhas[2] = QStringLiteral("13;1.1 Partos normais;;1500");
        QCOMPARE(f.coleta.importaCsv(linhas.join(u'\n').toUtf8()), QStringList());
        QCOMPARE(f.model().data(f.celula(13, Model::Eventos)).toString(), QStringLiteral("1.500"));
        linhas[2] = QStringLiteral("13;1.1 Partos normais;;1.500");
        QCOMPARE(f.coleta.exportaCsv(), linhas.join(u'\n'));
        QCOMPARE(f.coleta.grava(), Gravacao::Gravado);
        QCOMPARE(f.anexo("NR_EVEN", T2007, 13).toInt(), 1500);
    }

    // A file with any error changes nothing and names each bad line and column.
    void csvRecusado_data() {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QStringList>("erros");
        QTest::newRow("one bad cell among good ones") << "item;expostos;eventos\n99;1;2\n14;;x\n100;3;4\n"
                                                      << QStringList{"linha 3, eventos: Valor inválido"};
        QTest::newRow("grey cell") << "item;expostos\n13;5\n"
                                   << QStringList{"linha 2, expostos: célula não editável"};
        // Every error is collected, not just the first: an unknown item and a repeated one are
        // both reported.
        QTest::newRow("unknown and repeated items")
            << "item;eventos\n999;1\n14;1\n14;2\n"
            << QStringList{"linha 2, item: o item \"999\" não pertence a este anexo",
                           "linha 4, item: o item 14 já foi informado na linha 3"};
        QTest::newRow("no item column") << "codigo;eventos\n14;1\n"
                                        << QStringList{"linha 1: o cabeçalho não tem a coluna item"};
    }
    void csvRecusado() {
        QFETCH(QString, arquivo);
        QFETCH(QStringList, erros);
        Fixture f;
        f.quarter(T2007).anexoIV(99, 7, 8);
        f.abre(T2007);
        const QStringList antes = f.textos();
        QCOMPARE(f.coleta.importaCsv(arquivo.toUtf8()), erros);
        QCOMPARE(f.textos(), antes);
        QVERIFY(!f.model().modificado());
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_GUILESS_MAIN(TstAnexoIV)
#include "tst_anexoiv.moc"
