#include "data/Database.h"
#include "data/DefinicaoDoItem.h"
#include "support/TempBase.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>

using namespace zep;

// Checks the reference data every new database ships with: the code tables and the item catalogue of the
// expense tables and annex editions 2 to 18, against the rules the grids, validation, annexes and reports
// apply to them. Flags are written as letters: X exposed, E events, T total expense, R recovery of
// indemnity, B beneficiaries' participation, S insurance recovery, G annex row (ID_GERA_EVENTO).
class TstCatalogue : public QObject {
    Q_OBJECT

    struct CatalogueRow {
        int code = 0;
        int order = 0;
        QString flags;
        int parent = 0; // 0: top level
        QString reference;
        int level = 0;
    };

    struct Item {
        QString description;
        QString flags;
        int parent = 0;
    };

    test::TempBase base_;
    Database db_;
    QMap<int, QList<CatalogueRow>> editions_; // rows of each edition in item order
    QMap<int, Item> items_;

    static constexpr int NoParentCheck = -1;
    static inline const QList<int> ExpenseEditions{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15};
    static inline const QList<int> RecoveryFamily{2, 4, 6, 7, 9};
    // Parents whose children the Annex III comparison collects from the expense table.
    static inline const QList<int> ExpenseSideParents{3, 4, 5, 9, 11, 177};
    // Parents under which an Annex III child may have a stored row: those the comparison pairs or skips.
    static inline const QList<int> StoredChildParents{3, 4, 5, 6, 177, 96, 139};

    static QString flagsOf(const QSqlQuery& q, int first) {
        QString flags;
        const QString letters = QStringLiteral("XETRBS");
        for (int i = 0; i < letters.size(); ++i)
            if (q.value(first + i).toInt() == 1)
                flags += letters[i];
        return flags;
    }

    const CatalogueRow* find(int edition, int code) const {
        const auto rows = editions_.constFind(edition);
        if (rows != editions_.cend())
            for (const CatalogueRow& row : *rows)
                if (row.code == code)
                    return &row;
        return nullptr;
    }

    int position(int edition, int code) const {
        const QList<CatalogueRow> rows = editions_.value(edition);
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].code == code)
                return i;
        return -1;
    }

    static void addRow(int edition, int code, const QString& required, const QString& forbidden,
                       int parent = NoParentCheck) {
        QTest::addRow("table %d item %d", edition, code)
            << edition << code << required << forbidden << parent;
    }
    static void addRows(const QList<int>& editions, const QList<int>& codes, const QString& required,
                        const QString& forbidden, int parent = NoParentCheck) {
        for (int edition : editions)
            for (int code : codes)
                addRow(edition, code, required, forbidden, parent);
    }
    static QList<int> range(int from, int to) {
        QList<int> codes;
        for (int code = from; code <= to; ++code)
            codes << code;
        return codes;
    }

private slots:
    void initTestCase() {
        db_.open(base_.file());

        QSqlQuery q = db_.query(QStringLiteral(
            "SELECT CD_QUADRO, CD_ITEM_DESP_ASST, NR_ORDE_ITEM, ID_EXPO, ID_EVEN, ID_TOTL_DESP, ID_RECP, "
            "ID_RECP_BENE, ID_RECP_SGRO, CD_ITEM_DESP_SUPERIOR, CD_REF_ITEM_DESP_ASST, NR_NIVEL, "
            "ID_GERA_EVENTO "
            "FROM RL_QUADRO_TIPO_ITEM_DESP_ASST ORDER BY CD_QUADRO, NR_ORDE_ITEM"));
        while (q.next()) {
            CatalogueRow row;
            row.code = q.value(1).toInt();
            row.order = q.value(2).toInt();
            row.flags = flagsOf(q, 3);
            if (q.value(12).toInt() == 1)
                row.flags += QLatin1Char('G');
            row.parent = q.value(9).isNull() ? 0 : q.value(9).toInt();
            row.reference = q.value(10).toString();
            row.level = q.value(11).toInt();
            editions_[q.value(0).toInt()] << row;
        }
        q = db_.query(
            QStringLiteral("SELECT CD_ITEM_DESP_ASST, DE_ITEM_DESP_ASST, ID_EXPO, ID_EVEN, ID_TOTL_DESP, "
                           "ID_RECP, ID_RECP_BENE, "
                           "ID_RECP_SGRO, CD_ITEM_DESP_SUPERIOR FROM TA_TIPO_ITEM_DESP_ASSISTENCIAL"));
        while (q.next())
            items_[q.value(0).toInt()] =
                Item{q.value(1).toString(), flagsOf(q, 2), q.value(8).isNull() ? 0 : q.value(8).toInt()};
    }

    // Every code the grids, validation, annexes and reports name, in the tables that need it, with the
    // flags they read and without the flags a prohibition rule of the validation would turn into an error.
    void requiredItems_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("required");
        QTest::addColumn<QString>("forbidden");
        QTest::addColumn<int>("parent");

        // Dental tables before 2005: group A (2, 9) and group B (3, 10).
        addRows({2, 9}, {8}, "T", "XERBS");
        addRows({2, 9}, {1}, "ETR", "XBS");
        addRows({2, 9}, {15, 16, 34, 20, 21, 22, 23, 38}, "E", "BS");
        addRows({3, 10}, {8}, "T", "XERBS");
        addRows({3, 10}, {15, 16, 20, 21, 22, 23, 34, 38}, "E", "R");
        addRows({2, 3, 7, 8, 9, 10}, {19}, "", "");
        // Medical tables up to 100.000 beneficiaries (4, 7; group C) and above (5, 8; group D).
        addRows({4, 7}, {3, 4, 6}, "E", "BS");
        addRows({4, 7}, {7}, "XE", "");
        addRows({4, 7}, {2}, "", "");
        addRows({4, 7}, {8}, "T", "XERBS");
        addRows({4, 7}, {1}, "ETR", "XBS");
        addRows({4, 7}, {13, 14, 24, 25, 26, 27}, "E", "XTRBS");
        addRows({7}, {15, 16, 34}, "E", "");
        addRows({5, 8}, {5, 6, 9, 10, 11, 12}, "E", "R");
        addRows({5, 8}, {7}, "XE", "");
        addRows({5, 8}, {8}, "T", "XERBS");
        addRows({5, 8}, {13, 14, 24, 25, 26, 27, 30, 31, 32, 33}, "E", "XTRB");
        addRows({5, 8}, {28, 29}, "E", "XR");
        addRows({8}, {15, 16, 20, 21, 22, 23, 34, 38}, "E", "");
        // The total-only table of the small operators' B.N.E.
        addRows({6}, {1}, "ETR", "XBS", 0);
        // Anexo II 2005-2006: exams and therapies as headings over their sub-items.
        addRows({11}, {3, 4}, "", "XETRBS", 0);
        addRows({11}, {5}, "XE", "", 0);
        addRows({11}, {6}, "E", "", 0);
        addRows({11}, {16, 20, 23, 37, 38}, "XE", "");
        addRows({11}, {21, 22, 34}, "E", "");
        addRows({11}, {66, 72, 78, 80}, "E", "R", 3);
        addRows({11}, {84, 85, 86, 87, 88, 89}, "E", "R", 4);
        // Anexo III 2005-2006.
        addRows({12}, {3, 4, 5, 6, 96}, "", "XEG", 0);
        addRows({12}, {66, 72, 78, 80}, "G", "XE", 3);
        addRows({12}, {84, 85, 86, 87, 88, 89}, "G", "XE", 4);
        addRows({12}, {91, 92, 93, 94, 95, 48}, "EG", "X", 5);
        addRows({12}, range(39, 47), "EG", "X", 6);
        addRows({12}, range(49, 58), "EG", "X", 96);
        // Anexo IV 2005-2006.
        addRows({13}, {13, 14, 24, 25, 26, 27}, "EG", "X");
        addRows({13}, {99, 100, 101, 106, 109, 110, 111}, "XEG", "");
        addRows({13}, {102, 103, 104, 105, 112, 113, 114, 115, 116, 117, 118, 119}, "EG", "");
        addRows({13}, range(125, 130), "EG", "");
        // Anexo II-A.
        addRows({14, 16}, {501, 503}, "XETBS", "R", 0);
        addRows({14, 16}, {502}, "XET", "R", 0);
        // Anexo II from 2007: exams and therapies in two groups, hospital care with its sub-items.
        addRows({15}, {3, 4, 171}, "", "E", 0);
        addRows({15}, {9}, "", "E", 3);
        addRows({15}, {11}, "", "E", 4);
        addRows({15}, {10}, "E", "", 3);
        addRows({15}, {12}, "E", "", 4);
        addRows({15}, {5}, "X", "E", 0);
        addRows({15}, {131, 132}, "E", "X", 5);
        addRows({15}, {6}, "E", "", 0);
        addRows({15}, {16, 20, 23, 35, 37, 38}, "XE", "");
        addRows({15}, {21, 22, 34}, "E", "");
        addRows({15}, {179}, "E", "", 171);
        // Anexo III from 2007.
        addRows({17}, {3, 4, 5, 6, 139}, "", "XEG", 0);
        addRows({17}, {179}, "G", "", 0);
        addRows({17}, {66, 72, 78, 10}, "G", "XE", 3);
        addRows({17}, {84, 85, 86, 87, 12}, "G", "XE", 4);
        addRows({17}, {131, 132}, "G", "XE", 5);
        addRows({17}, range(39, 47), "EG", "X", 6);
        addRows({17}, range(49, 58), "EG", "X", 139);
        // Anexo IV from 2007.
        addRows({18}, {13, 14, 25, 26, 27}, "EG", "X");
        addRows({18}, {99, 100, 101, 145, 165, 167}, "XEG", "");
        addRows({18}, {97,  102, 103, 104, 105, 126, 127, 144, 147, 149, 151, 152,
                       157, 158, 159, 160, 161, 162, 164, 166, 169, 174, 176},
                "EG", "");
    }
    void requiredItems() {
        QFETCH(int, edition);
        QFETCH(int, code);
        QFETCH(QString, required);
        QFETCH(QString, forbidden);
        QFETCH(int, parent);
        const CatalogueRow* row = find(edition, code);
        QVERIFY2(row, "item missing from the table");
        for (const QChar flag : required)
            QVERIFY2(row->flags.contains(flag), qPrintable(QStringLiteral("flag %1 not set").arg(flag)));
        for (const QChar flag : forbidden)
            QVERIFY2(!row->flags.contains(flag), qPrintable(QStringLiteral("flag %1 set").arg(flag)));
        if (parent != NoParentCheck)
            QCOMPARE(row->parent, parent);
    }

    // Items a table must not hold: each would duplicate or contradict another item's role there.
    void absentItems_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("code");
        for (int code : {1, 8, 9, 11, 171, 13, 14, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33})
            QTest::addRow("table 11 item %d", code) << 11 << code;
        for (int code : {1, 8, 13, 14, 24, 25, 26, 27})
            QTest::addRow("table 15 item %d", code) << 15 << code;
        QTest::addRow("walk stop 96 below 179") << 17 << 96;
        QTest::addRow("lethality cell shared, 2007") << 18 << 114;
        QTest::addRow("lethality cell shared, 2005") << 13 << 158;
    }
    void absentItems() {
        QFETCH(int, edition);
        QFETCH(int, code);
        QVERIFY(!find(edition, code));
    }

    void everyEditionIsFilled() {
        for (int edition = 2; edition <= 18; ++edition)
            QVERIFY2(!editions_.value(edition).isEmpty(), qPrintable(QString::number(edition)));
        QCOMPARE(editions_.firstKey(), 2);
        QCOMPARE(editions_.lastKey(), 18);
        for (int edition : {12, 17}) {
            const auto& rows = editions_[edition];
            QVERIFY(std::any_of(rows.cbegin(), rows.cend(), [](const CatalogueRow& r) {
                return r.parent != 0 && r.flags.contains('G');
            }));
        }
    }

    // The grids, validation and reports join the catalogue to the item table with inner joins.
    void everyCodeAndParentIsAnItem() {
        for (auto it = editions_.cbegin(); it != editions_.cend(); ++it)
            for (const CatalogueRow& row : it.value()) {
                QVERIFY2(items_.contains(row.code),
                         qPrintable(QStringLiteral("%1/%2").arg(it.key()).arg(row.code)));
                QVERIFY(row.code >= 0 && row.code <= 999);
                if (row.parent != 0)
                    QVERIFY(items_.contains(row.parent));
            }
        for (auto it = items_.cbegin(); it != items_.cend(); ++it)
            if (it->parent != 0)
                QVERIFY2(items_.contains(it->parent), qPrintable(QString::number(it.key())));
    }

    void hierarchyAndOrder_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("maxLevel");
        for (int edition = 2; edition <= 18; ++edition)
            QTest::addRow("table %d", edition) << edition << (edition == 15 ? 3 : 2);
    }
    // Orders travel as two digits into the backup and are the report lines' offsets; parents precede their
    // children, which follow them in one block (the Annex III totals and report attribute a child to the
    // nearest parent above it); levels are the depth.
    void hierarchyAndOrder() {
        QFETCH(int, edition);
        QFETCH(int, maxLevel);
        const QList<CatalogueRow>& rows = editions_[edition];
        QSet<int> orders;
        QList<const CatalogueRow*> ancestors;
        int previousOrder = 0;
        for (const CatalogueRow& row : rows) {
            QVERIFY2(row.order >= 1 && row.order <= 99, qPrintable(QString::number(row.code)));
            QVERIFY(row.order > previousOrder);
            previousOrder = row.order;
            orders << row.order;
            if (row.parent == 0) {
                ancestors = {&row};
                QCOMPARE(row.level, 1);
                continue;
            }
            while (!ancestors.isEmpty() && ancestors.last()->code != row.parent)
                ancestors.removeLast();
            QVERIFY2(!ancestors.isEmpty(),
                     qPrintable(QStringLiteral("item %1 is not in the block of its parent %2")
                                    .arg(row.code)
                                    .arg(row.parent)));
            QCOMPARE(row.level, ancestors.last()->level + 1);
            QVERIFY(row.level <= maxLevel);
            if (row.level == 3)
                QVERIFY2((row.parent == 9 && ancestors.first()->code == 3) ||
                             (row.parent == 11 && ancestors.first()->code == 4),
                         "only 3 > 9 > item and 4 > 11 > item fold into the report's derived rows");
            ancestors << &row;
        }
        QCOMPARE(orders.size(), rows.size());
    }

    // Column 5 is the recovery of indemnity in tables 2, 4, 6, 7, 9 and the participation in the others;
    // the other family's flags would drive rules and report lines for a column the table does not store.
    void valueFamilies() {
        for (auto it = editions_.cbegin(); it != editions_.cend(); ++it)
            for (const CatalogueRow& row : it.value()) {
                const QString where = QStringLiteral("%1/%2").arg(it.key()).arg(row.code);
                if (RecoveryFamily.contains(it.key()))
                    QVERIFY2(!row.flags.contains('B') && !row.flags.contains('S'), qPrintable(where));
                else
                    QVERIFY2(!row.flags.contains('R'), qPrintable(where));
                if (ExpenseEditions.contains(it.key()) || it.key() == 14 || it.key() == 16)
                    QVERIFY2(!row.flags.contains('G'), qPrintable(where));
            }
    }

    // Validation warns "dado não informado" for every empty row of tables 2 to 11; an item no column of
    // which can be filled would warn in every quarter. Items 3 and 4 are exempt from 2005.
    void noHeadingWhereEmptyRowsWarn() {
        for (int edition : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
            for (const CatalogueRow& row : editions_[edition])
                if (row.flags.isEmpty())
                    QVERIFY2(edition == 11 && (row.code == 3 || row.code == 4),
                             qPrintable(QStringLiteral("%1/%2").arg(edition).arg(row.code)));
    }

    void annexIIIMatchesTheExpenseTable_data() {
        QTest::addColumn<int>("expense");
        QTest::addColumn<int>("annex");
        QTest::addColumn<QList<int>>("mirroredParents");
        QTest::addColumn<int>("walkStop");
        QTest::newRow("2005-2006") << 11 << 12 << QList<int>{3, 4, 177} << 96;
        QTest::newRow("from 2007") << 15 << 17 << QList<int>{3, 4, 5, 177} << 179;
    }
    // The comparison with Anexo II sums, per parent, the Annex III children and the expense items under
    // 3, 4, 5, 9, 11, 177 (9 counted as 3, 11 as 4): every such expense item must reappear under the mapped
    // parent with an annex row the expense save fills and no cell of its own; a typed child must not be an
    // expense item (the save would overwrite it); stored children only under parents the comparison pairs
    // or skips; the bottom-up total walk stops below every parent that shows an Anexo II total.
    void annexIIIMatchesTheExpenseTable() {
        QFETCH(int, expense);
        QFETCH(int, annex);
        QFETCH(QList<int>, mirroredParents);
        QFETCH(int, walkStop);

        QSet<int> expenseItems;
        QMap<int, int> expenseSide;
        for (const CatalogueRow& row : editions_[expense]) {
            expenseItems << row.code;
            if (row.flags.contains('E') && ExpenseSideParents.contains(row.parent))
                expenseSide[row.code] = row.parent == 9 ? 3 : row.parent == 11 ? 4 : row.parent;
        }
        QMap<int, int> annexSide;
        for (const CatalogueRow& row : editions_[annex]) {
            const QString where = QString::number(row.code);
            if (row.parent == 0) {
                QVERIFY2(!row.flags.contains('E'), qPrintable(where));
                continue;
            }
            QVERIFY2(StoredChildParents.contains(row.parent), qPrintable(where));
            QVERIFY2(!row.flags.contains('X'), qPrintable(where));
            if (row.flags.contains('E'))
                QVERIFY2(row.flags.contains('G') && !expenseItems.contains(row.code), qPrintable(where));
            else if (row.flags.contains('G'))
                QVERIFY2(expenseItems.contains(row.code), qPrintable(where));
            if (row.flags.contains('G') && mirroredParents.contains(row.parent)) {
                QVERIFY2(!row.flags.contains('E'), qPrintable(where));
                annexSide[row.code] = row.parent;
            }
        }
        QCOMPARE(annexSide, expenseSide);

        const int stop = position(annex, walkStop);
        QVERIFY(stop >= 0);
        for (int parent : {3, 4, 5, 6}) {
            QVERIFY(position(annex, parent) >= 0);
            QVERIFY(position(annex, parent) < stop);
        }
        const QList<CatalogueRow>& rows = editions_[annex];
        for (int i = stop + 1; i < rows.size(); ++i)
            if (rows[i].parent == 0)
                QVERIFY2(rows[i].code == 139 && walkStop == 179,
                         "only a typed group may follow the walk stop");
    }

    // P(q) is the annex value of item 179, which only the expense save writes (from Anexo II item 179).
    void psychiatricHospitalisationsReachTheAnnexRow() {
        const CatalogueRow* annex = find(17, 179);
        const CatalogueRow* expense = find(15, 179);
        QVERIFY(annex && expense);
        QVERIFY(annex->flags.contains('G') && annex->parent == 0);
        QVERIFY(expense->flags.contains('E'));
        QVERIFY(!ExpenseSideParents.contains(expense->parent));
    }

    void annexIVRowsAndAnnexIIA() {
        for (int edition : {13, 18})
            for (const CatalogueRow& row : editions_[edition])
                QVERIFY2(row.flags.contains('G'), qPrintable(QString::number(row.code)));
        for (int edition : {14, 16}) {
            QList<int> codes;
            for (const CatalogueRow& row : editions_[edition])
                codes << row.code;
            QCOMPARE(codes, (QList<int>{501, 502, 503}));
        }
    }

    void outsideListDentalItem_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<QString>("flags");
        QTest::newRow("table 2, dental") << 2 << QStringLiteral("XETR");
        QTest::newRow("table 3, dental") << 3 << QStringLiteral("XETBS");
        QTest::newRow("table 7, medical with dental care") << 7 << QStringLiteral("XETR");
        QTest::newRow("table 8, medical with dental care") << 8 << QStringLiteral("XETBS");
        QTest::newRow("table 9, dental") << 9 << QStringLiteral("XETR");
        QTest::newRow("table 10, dental") << 10 << QStringLiteral("XETBS");
    }
    // Every old table with dental items has a row for the dental care outside the Rol, or that care has
    // nowhere to go. It is the table's last item, at order 99, so the dental sub-totals (placed just above
    // a table's last item) leave it out, as they must; it is keyed in every value column of its family.
    void outsideListDentalItem() {
        QFETCH(int, edition);
        QFETCH(QString, flags);
        const QList<CatalogueRow>& rows = editions_[edition];
        QVERIFY(std::any_of(rows.cbegin(), rows.cend(),
                            [](const CatalogueRow& r) { return r.code == 16 || r.code == 34; }));
        const CatalogueRow* row = find(edition, 19);
        QVERIFY2(row, "no row for dental care outside the Rol");
        QCOMPARE(row->flags, flags);
        QCOMPARE(row->order, 99);
        QCOMPARE(row->parent, 0);
        QCOMPARE(row->level, 1);
        QCOMPARE(rows.last().code, 19);
        // Numbered after the table's other top-level items.
        const auto topLevel =
            std::count_if(rows.cbegin(), rows.cend(), [](const CatalogueRow& r) { return r.parent == 0; });
        QCOMPARE(row->reference, QString::number(topLevel));
        QVERIFY(!find(edition, 35));
    }

    // Item 1 keeps one order in the small operators' tables and their total-only table; the initial dental
    // consultations are one item per table.
    void outsideListItemsAndSharedOrders() {
        for (int edition : {2, 4, 6, 7, 9}) {
            QVERIFY(find(edition, 1));
            QCOMPARE(find(edition, 1)->order, find(6, 1)->order);
        }
        for (auto it = editions_.cbegin(); it != editions_.cend(); ++it)
            QVERIFY2(!(find(it.key(), 15) && find(it.key(), 37)),
                     "initial dental consultations counted twice");
    }

    // The management report's derived parents take their flags from the item table.
    void derivedParentsCarryTheReportFlags() {
        for (int code : {3, 4, 9, 11, 171})
            QCOMPARE(items_.value(code).flags, QStringLiteral("XETBS"));
    }

    // Widths the views read, and captions the program treats specially.
    void descriptionsAndReferences() {
        for (auto it = items_.cbegin(); it != items_.cend(); ++it) {
            const QString& text = it->description;
            QVERIFY2(!text.trimmed().isEmpty() && text.size() <= 250, qPrintable(QString::number(it.key())));
            QVERIFY(text.trimmed().compare(QStringLiteral("Eventos"), Qt::CaseInsensitive) != 0);
        }
        QCOMPARE(items_.value(8).description.toUpper(), QStringLiteral("DESPESAS NÃO ASSISTENCIAIS"));
        for (auto it = editions_.cbegin(); it != editions_.cend(); ++it) {
            const int limit = ExpenseEditions.contains(it.key())   ? 97
                              : (it.key() == 12 || it.key() == 17) ? 60
                              : (it.key() == 13 || it.key() == 18) ? 80
                                                                   : 250;
            for (const CatalogueRow& row : it.value()) {
                const QString where = QStringLiteral("%1/%2").arg(it.key()).arg(row.code);
                QVERIFY2(items_.value(row.code).description.size() <= limit, qPrintable(where));
                QVERIFY2(!row.reference.trimmed().isEmpty() && row.reference.size() <= 15, qPrintable(where));
                // The Annex III label is the reference immediately followed by the description.
                if (it.key() == 12 || it.key() == 17)
                    QVERIFY2(row.reference.endsWith(QLatin1Char(' ')), qPrintable(where));
            }
        }
    }

    void descriptionsDistinctAtTheirWidth_data() {
        QTest::addColumn<int>("edition");
        QTest::addColumn<int>("width");
        for (int edition : ExpenseEditions)
            QTest::addRow("table %d", edition) << edition << 30;
        for (int edition : {12, 17})
            QTest::addRow("table %d", edition) << edition << 60;
        for (int edition : {13, 18})
            QTest::addRow("table %d", edition) << edition << 85;
    }
    // The expense-table views read a description at 30 characters, the Anexo III screen at 60 and the
    // Anexo IV screen at 85: two items of one table must not read alike there.
    void descriptionsDistinctAtTheirWidth() {
        QFETCH(int, edition);
        QFETCH(int, width);
        QHash<QString, int> seen;
        for (const CatalogueRow& row : editions_[edition]) {
            const QString shown = items_.value(row.code).description.left(width);
            QVERIFY2(!seen.contains(shown), qPrintable(QStringLiteral("items %1 and %2 both read \"%3\"")
                                                           .arg(seen.value(shown))
                                                           .arg(row.code)
                                                           .arg(shown)));
            seen.insert(shown, row.code);
        }
    }

    void periodSpelling_data() {
        QTest::addColumn<QString>("newer");
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("code");
        QTest::newRow("traquéia") << QStringLiteral("traqueia") << QStringLiteral("traquéia") << 107;
        QTest::newRow("ultra-sonografia")
            << QStringLiteral("ultrassonografia") << QStringLiteral("ultra-sonografia") << 10;
    }
    // The descriptions and definitions keep one spelling, that of the other texts of the program
    // ("co-participação", "ultra-sonografia"): a word written the newer way stands out in a grid or report.
    void periodSpelling() {
        QFETCH(QString, newer);
        QFETCH(QString, period);
        QFETCH(int, code);
        for (auto it = items_.cbegin(); it != items_.cend(); ++it)
            QVERIFY2(!it->description.contains(newer, Qt::CaseInsensitive), qPrintable(it->description));
        for (int item = 1; item <= 130; ++item)
            for (int quadro : {0, 2, 4}) {
                const QString text = DefinicaoDoItem(QString::number(item), quadro);
                QVERIFY2(!text.contains(newer, Qt::CaseInsensitive), qPrintable(text));
            }
        QVERIFY(DefinicaoDoItem(QString::number(code)).contains(period, Qt::CaseInsensitive));
    }

    void remainingExpensesOfTablesWithoutDentalItems_data() {
        QTest::addColumn<int>("edition");
        const QList<int> dental{15, 16, 17, 19, 20, 21, 22, 23, 34, 35, 36, 37, 38};
        for (int edition : ExpenseEditions) {
            const QList<CatalogueRow>& rows = editions_[edition];
            const bool hasDental = std::any_of(
                rows.cbegin(), rows.cend(), [&](const CatalogueRow& r) { return dental.contains(r.code); });
            if (find(edition, 2) && !hasDental)
                QTest::addRow("table %d", edition) << edition;
        }
    }
    // A table without dental items has nowhere else for the dental care of a medical operator than item 2
    // (Demais despesas), so the hint of item 2 in such a table must say so.
    void remainingExpensesOfTablesWithoutDentalItems() {
        QFETCH(int, edition);
        QVERIFY2(DefinicaoDoItem(QStringLiteral("2"), edition)
                     .contains(QStringLiteral("atendimentos odontológicos")),
                 qPrintable(DefinicaoDoItem(QStringLiteral("2"), edition)));
    }

    void clinicalAdmissionsOfAdults_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("description") << items_.value(91).description;
        QTest::newRow("definition") << DefinicaoDoItem(QStringLiteral("91"));
    }
    // The Anexo III breakdown of hospitalisations (91 to 95 and 48) must add up to the Anexo II events,
    // so no admission may fit two of its items: the psychiatric (95) and obstetric (93) admissions of
    // adults are not clinical admissions of adults (91).
    void clinicalAdmissionsOfAdults() {
        QFETCH(QString, text);
        for (const char* word : {"exceto", "psiquiátr", "obstétr"})
            QVERIFY2(text.contains(QString::fromUtf8(word), Qt::CaseInsensitive), word);
    }

    void codeTables() {
        auto codes = [this](const QString& sql) {
            QList<int> result;
            QSqlQuery q = db_.query(sql);
            while (q.next())
                result << q.value(0).toInt();
            return result;
        };
        QCOMPARE(codes("SELECT CD_TIPO_EXPOSTO FROM TA_TIPO_EXPOSTO ORDER BY CD_TIPO_EXPOSTO"),
                 (QList<int>{0, 1, 2, 3}));
        QCOMPARE(codes("SELECT CD_TIPO_EXPOSTO FROM TA_TIPO_EXPOSTO WHERE CD_TIPO_EXPOSTO > 0 "
                       "ORDER BY DE_TIPO_EXPOSTO"),
                 (QList<int>{1, 3, 2}));
        QCOMPARE(codes("SELECT CD_COND_CTRT FROM TA_CONDICAO_CONTRATACAO ORDER BY DE_COND_CTRT DESC"),
                 (QList<int>{1, 3, 2}));
        QCOMPARE(codes("SELECT CD_TIPO_OPER FROM TA_TIPO_OPERADORA ORDER BY 1"), (QList<int>{0, 1}));
        QCOMPARE(codes("SELECT CD_QUADRO FROM TA_QUADRO ORDER BY 1"), range(2, 18));
        QCOMPARE(
            db_.scalar("SELECT DE_COND_CTRT FROM TA_CONDICAO_CONTRATACAO WHERE CD_COND_CTRT = 1").toString(),
            QStringLiteral("Individual e Familiar"));
        QCOMPARE(
            db_.scalar("SELECT DE_TIPO_EXPOSTO FROM TA_TIPO_EXPOSTO WHERE CD_TIPO_EXPOSTO = 3").toString(),
            QStringLiteral("Beneficiários Não Expostos"));
        QCOMPARE(db_.scalar("SELECT COUNT(*) FROM TA_SISTEMA").toInt(), 1);
        QCOMPARE(db_.scalar("SELECT DE_VERSAO_BANCO FROM TA_SISTEMA").toString(), QStringLiteral("3.2.0"));
        QCOMPARE(db_.scalar("SELECT DE_VERSAO_SISTEMA FROM TA_SISTEMA").toString(), QStringLiteral("3.2.3"));
        const QList<std::pair<const char*, int>> widths{{"DE_TIPO_OPER FROM TA_TIPO_OPERADORA", 60},
                                                        {"DE_COND_CTRT FROM TA_CONDICAO_CONTRATACAO", 30},
                                                        {"DE_TIPO_EXPOSTO FROM TA_TIPO_EXPOSTO", 50},
                                                        {"DE_QUADRO FROM TA_QUADRO", 50}};
        for (const auto& [columnAndTable, width] : widths) {
            QSqlQuery q = db_.query(QStringLiteral("SELECT ") + QLatin1String(columnAndTable));
            while (q.next())
                QVERIFY2(!q.value(0).toString().isEmpty() && q.value(0).toString().size() <= width,
                         qPrintable(q.value(0).toString()));
        }
    }

    void definicaoDoItem_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<bool>("hasText");
        const QList<int> withoutText = QList<int>{18, 36, 96} + range(39, 90);
        for (int code = 0; code <= 131; ++code)
            QTest::addRow("%d", code)
                << QString::number(code) << (code >= 1 && code <= 130 && !withoutText.contains(code));
        QTest::newRow("501") << QStringLiteral("501") << false;
        QTest::newRow("unreadable") << QStringLiteral("abc") << false;
        QTest::newRow("no item code") << QStringLiteral("-1") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void definicaoDoItem() {
        QFETCH(QString, codigo);
        QFETCH(bool, hasText);
        QCOMPARE(!DefinicaoDoItem(codigo).isEmpty(), hasText);
        QCOMPARE(!DefinicaoDoItem(codigo, 11).isEmpty(), hasText);
        // Every code with a definition is an item of the catalogue, so its hint describes a real row.
        if (hasText)
            QVERIFY(items_.contains(codigo.toInt()));
    }

    void definicaoDoItemTexts() {
        QCOMPARE(DefinicaoDoItem("1"), QStringLiteral("Total referente a beneficiários não expostos"));
        QCOMPARE(DefinicaoDoItem("13"),
                 QStringLiteral("Internações cujo procedimento principal\rtenha sido parto normal."));
        QCOMPARE(DefinicaoDoItem("14"),
                 QStringLiteral("Internações cujo procedimento principal\rtenha sido parto cesárea."));
        QCOMPARE(DefinicaoDoItem("33"),
                 QStringLiteral("Internações determinadas por complicações do puerpério."));
        QCOMPARE(DefinicaoDoItem("94"),
                 QStringLiteral("Internações clínicas ocorridas em pacientes de até 18 anos."));
        QCOMPARE(DefinicaoDoItem("95"),
                 QStringLiteral("Internações psiquiátricas ocorridas em todas as faixas etárias."));
        // Code 2 reads differently in table 4, code 19 in table 2.
        QVERIFY(DefinicaoDoItem("2", 4) != DefinicaoDoItem("2", 5));
        QCOMPARE(DefinicaoDoItem("2", 7), DefinicaoDoItem("2", 15));
        QVERIFY(DefinicaoDoItem("19", 2) != DefinicaoDoItem("19", 3));
        QCOMPARE(DefinicaoDoItem("19", 9), DefinicaoDoItem("19", 11));
        QCOMPARE(DefinicaoDoItem(" 13 "), DefinicaoDoItem("13"));
    }
};

QTEST_GUILESS_MAIN(TstCatalogue)
#include "tst_catalogue.moc"
