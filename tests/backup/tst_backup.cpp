/*
 * Checks that CopiaDeSeguranca writes a backup and LeituraDoBackup reads it back, using a
 * temporary database that init() recreates before each test function. Each test seeds rows through
 * QuarterBuilder and calls grava with the fixed file key and date. It then inspects the result in
 * three ways: gunzip exposes the gzip header and the scrambled content, unscrambled() undoes the
 * per-line scrambling so the content can be compared with a golden file, and LeituraDoBackup::le
 * reads the file as the program does. Other tests change the database or the file after a good
 * backup, to show that a failed or cancelled job leaves the destination as it was and that a
 * damaged file is refused.
 */
#include "backup/CopiaDeSeguranca.h"
#include "backup/LeituraDoBackup.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "data/Database.h"
#include "submission/FixedKeys.h"
#include "submission/SaidaGzip.h"
#include "support/Gunzip.h"
#include "support/QuarterBuilder.h"
#include "support/TempBase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace zep;
using namespace zep::test;

namespace {

const QString Oper = QStringLiteral("123455");
const QDate Quarter(2007, 1, 1);
// Every backup here is written under this date; theDefaultFileIsInTheProgramsBackupFolder shows
// the file name it yields.
const QDate Day(2026, 12, 13);
// Every backup here is written and read under this key; onlyAWholeBackupReadsBack swaps in 12345
// to show that another key is refused.
constexpr quint16 Key = FixedKeys::DefaultFileKey;

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one. Where that difference matters, the tests list the folder instead.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The unscrambled content: every line of the file undone under the key, its CR LF kept.
QByteArray unscrambled(const QByteArray& content) {
    QByteArray out;
    // Splitting on LF leaves an empty piece after the final line end. Empty pieces are skipped, so
    // a blank line inside the content would also vanish from the result.
    for (QByteArray line : content.split('\n')) {
        if (line.isEmpty())
            continue;
        // The CR is taken off before unscrambling, so only the record's own bytes go through
        // DeslocaCaracteres, and it is put back afterwards. A line stored without CR therefore
        // also shows up as a difference from the CR LF golden file.
        const bool cr = line.endsWith('\r');
        if (cr)
            line.chop(1);
        // The third argument 1 is the one every reading helper in these tests passes; the restore
        // tests build their files with 0.
        out += DeslocaCaracteres(line, Key, 1) + (cr ? "\r\n" : "\n");
    }
    return out;
}

// Cancels when the job reports its unit number cancelAt.
class Cancelling final : public Progresso {
public:
    explicit Cancelling(int cancelAt) : cancelAt_(cancelAt) {}
    // Once set, the flag stays set even if a later report carries a lower number. The total and
    // the text of each report are ignored.
    void informa(int feito, int, const QString&) override { cancelled_ = cancelled_ || feito >= cancelAt_; }
    bool cancelado() const override { return cancelled_; }

private:
    int cancelAt_;
    bool cancelled_ = false;
};

} // namespace

// Each private slot is one test function. QtTest calls init() before each of them, so every test
// starts from an empty database and an empty folder.
class TstBackup : public QObject {
    Q_OBJECT

    // The one-operator database: one quarter, two portfolio rows, with three and with no expense rows.
    void seedOneOperator(Database& db) {
        const QVariant null;
        // The expense rows go under condition 1, group 0, the active portfolio row; condition 2's
        // row gets none. A null QVariant leaves that figure empty.
        QuarterBuilder(db)
            .operadora(Oper, QStringLiteral("Alfa Saúde"), QStringLiteral("11222333000181"))
            .trimestre(Quarter, 1, 250, 1234.5, 0.5, null)
            .carteira(2, 0, false)
            .carteira(1, 0, true, 10, 1.25, null)
            .itens(1, 0, 15,
                   {{8, {null, null, 100.0}, 3},
                    {7, {5, 6, 7.77, null, 0.01, null, 99.0}, 2},
                    {6, {null, 0, 1.5, 2.675, -1.5, 0.0}, 1}});
    }

    // Returns the path of the written file, or an empty string when nothing was written, as with
    // an empty database. The record counts of the result are dropped.
    QString backUp(const QString& destination, Progresso& progress) {
        return CopiaDeSeguranca::grava(db_.location(), destination, Key, progress, Day).arquivo;
    }

    // Recreated by init() for every test, with db_ opened on its file; grava reads from
    // db_.location().
    std::unique_ptr<TempBase> base_;
    Database db_;
    // A new empty folder for each test. Several tests list it to show that no stray file was left
    // behind.
    std::unique_ptr<QTemporaryDir> folder_;

private slots:
    void init() {
        // db_ is closed before base_ is replaced, so it never holds open the file of the TempBase
        // that the assignment destroys.
        db_.close();
        base_ = std::make_unique<TempBase>();
        db_.open(base_->file());
        folder_ = std::make_unique<QTemporaryDir>();
    }

    void writesTheLayoutByteForByte() {
        seedOneOperator(db_);
        const QString path = folder_->filePath("ZEP13122026.bkp");
        // Removing the file first makes the job create it rather than replace an earlier one.
        QFile::remove(path);
        SemProgresso none;
        // SemProgresso is passed wherever a test does not cancel.
        const CopiaDeSeguranca::Resultado r = CopiaDeSeguranca::grava(db_.location(), path, Key, none, Day);
        QCOMPARE(r.arquivo, path);
        // With this seed the job writes eight records, and no row lacked its quarter.
        QCOMPARE(r.registros.total(), 8);
        QCOMPARE(r.linhasSemTrimestre, 0);

        const Gunzipped g = gunzip(readAll(path));
        // The gzip header must carry no comment, and its stored name must be the file's own name.
        QVERIFY(g.ok && !g.comment);
        QCOMPARE(g.name.value_or(QByteArray()), QByteArray("ZEP13122026.bkp"));
        // ZEP_TEST_DATA is a macro naming the test data folder. The non-empty check stops a
        // missing golden file from passing against an empty result.
        const QByteArray golden = readAll(QStringLiteral(ZEP_TEST_DATA "/backup/um_operador.txt"));
        QVERIFY(!golden.isEmpty());
        QVERIFY(g.data != golden); // scrambled
        QCOMPARE(unscrambled(g.data), golden);

        // Read back as support reads it: the same lines, and the counts of the trailer.
        QByteArray lines;
        // le calls the callback once per record, without its line end, and returns the counts.
        // Each line gets CR LF back so the text can be compared with the golden file byte for
        // byte; Latin-1 keeps one byte per character.
        const CopiaDeSeguranca::Registros n =
            LeituraDoBackup::le(path, Key, [&](const QString& l) { lines += l.toLatin1() + "\r\n"; });
        QCOMPARE(lines, golden);
        QCOMPARE(n.total(), 8);
    }

    void anEmptyDatabaseWritesNothing() {
        const QString path = folder_->filePath("vazio.bkp");
        SemProgresso none;
        // An empty database makes grava return an empty path and create no file, not even an empty
        // one.
        QCOMPARE(backUp(path, none), QString());
        QVERIFY(!QFile::exists(path));
    }

    // Rows whose quarter (or portfolio row) is not registered are left out and counted, and the rows of
    // the later quarters still come.
    void rowsWithoutTheirQuarterDoNotHoldBackTheRest() {
        // A quarter that is never registered: the rows that noTrimestre(gone) places under it have
        // no quarter row.
        const QDate gone(2006, 10, 1);
        QuarterBuilder b(db_);
        b.operadora(Oper, QStringLiteral("Alfa"), QStringLiteral("11222333000181"))
            .trimestre(QDate(2006, 7, 1), 1, 10)
            .carteira(1, 0, true, 10)
            // An expense row of a condition without its portfolio row.
            .itens(3, 0, 11, {{7, {1, 1, 1.0}, 1}})
            .trimestre(Quarter, 1, 10)
            .carteira(1, 0, true, 10)
            .anexoIII(131, 4, 1)
            .anexoIV(14, 1, 2, 1)
            .noTrimestre(gone)
            .anexoIII(132, 9, 2)
            .anexoIIA(1, {1, 1, 1.0})
            .anexoIV(13, 1, 1, 1);
        // A second operator whose only quarter holds a single Anexo III row.
        b.operadora(QStringLiteral("223456"), QStringLiteral("Beta"), QStringLiteral("11222333000181"))
            .trimestre(Quarter, 1, 10)
            .anexoIII(131, 5, 1);
        // A removed operator leaves its rows behind too.
        QuarterBuilder(db_).operadora(QStringLiteral("000001")).trimestre(Quarter, 1, 1).anexoIIA(1, {1});
        db_.query(QStringLiteral("DELETE FROM TB_OPERADORA WHERE NR_REGS_OPER = '000001'"));

        SemProgresso none;
        const CopiaDeSeguranca::Resultado r =
            CopiaDeSeguranca::grava(db_.location(), folder_->filePath("o.bkp"), Key, none, Day);
        // Five rows are counted as left out, yet the job still ends with a file.
        QCOMPARE(r.linhasSemTrimestre, 5);
        QStringList codes;
        // Only the first two characters of each record are kept, which are enough to tell the
        // records apart.
        LeituraDoBackup::le(r.arquivo, Key, [&](const QString& l) { codes << l.left(2); });
        // Alfa's 01/07/2006 quarter gives A1 B1, its 01/01/2007 quarter A1 B1 E1 F1, and Beta's A1
        // E1, followed by the trailer Z1. The orphan expense row, the rows of the unregistered
        // quarter and the removed operator's rows produce no record.
        QCOMPARE(codes.join(u' '), QStringLiteral("A1 B1 A1 B1 E1 F1 A1 E1 Z1"));
    }

    // A value that would not keep its field's width, or a text the file cannot carry, stops the backup
    // naming where it is, and no file is left.
    void aRecordThatDoesNotFitStopsTheBackup_data() {
        // Each row supplies one UPDATE, run after a good backup, the values bound to its
        // placeholders, and the part of the error text that must name the failing record.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("where");
        QTest::newRow("negative count")
            << "UPDATE RL_CARTEIRA_ASSISTENCIAL SET NR_BENE = -5 WHERE CD_COND_CTRT = 2" << QVariantList{}
            << "operadora 123455, trimestre 01/01/2007, registro B1, condição 2, grupo 0.";
        // An order of 100 needs three digits. The error names the C1 record down to item 8.
        QTest::newRow("order of three digits")
            << "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_ORDE_ITEM = 100 WHERE CD_ITEM_DESP_ASST = 8"
            << QVariantList{}
            << "operadora 123455, trimestre 01/01/2007, registro C1, condição 1, grupo 0, item 8.";
        // A company name of 61 characters.
        QTest::newRow("name too long")
            << "UPDATE TB_OPERADORA SET NM_RAZAO_SOCIAL = ?" << QVariantList{QString(61, u'A')}
            << "operadora 123455, trimestre 01/01/2007, registro A1.";
        QTest::newRow("outside Windows-1252") << "UPDATE TB_OPERADORA SET NM_RAZAO_SOCIAL = ?"
                                              << QVariantList{QStringLiteral("Alfa Saúde \u0141")}
                                              << "operadora 123455, trimestre 01/01/2007, registro A1.";
        // A CR LF inside the name would split one record into two lines in a file whose lines end
        // in CR LF.
        QTest::newRow("line break") << "UPDATE TB_OPERADORA SET NM_RAZAO_SOCIAL = ?"
                                    << QVariantList{QStringLiteral("Alfa\r\nB1")}
                                    << "operadora 123455, trimestre 01/01/2007, registro A1.";
    }
    void aRecordThatDoesNotFitStopsTheBackup() {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, where);
        seedOneOperator(db_);
        // An earlier backup of the same day.
        const QString path = folder_->filePath("ZEP13122026.bkp");
        SemProgresso none;
        // A first backup to the same path must succeed. Its bytes are kept in first, so the failed
        // run can be shown to leave them unchanged.
        QCOMPARE(backUp(path, none), path);
        const QByteArray first = readAll(path);

        db_.query(sql, values);
        try {
            // backUp must throw; if it returns at all, the test fails.
            backUp(path, none);
            QFAIL("the backup was written");
        } catch (const Error& e) {
            // Only the start of the text is checked, so whatever follows the record's place may
            // change.
            QVERIFY2(e.text().startsWith(QStringLiteral("Cópia de segurança não gravada: ") + where),
                     qPrintable(e.text()));
        }
        QCOMPARE(readAll(path), first);
        // Hidden files are listed too, so a leftover working file of any name would show up next
        // to the earlier backup.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"ZEP13122026.bkp"});
    }

    void aCancelledBackupLeavesNoFile_data() {
        // Whether a file of the same name already exists when the cancelled job starts.
        QTest::addColumn<bool>("earlier");
        QTest::newRow("new file") << false;
        QTest::newRow("over an earlier one") << true;
    }
    void aCancelledBackupLeavesNoFile() {
        QFETCH(bool, earlier);
        seedOneOperator(db_);
        // A second quarter for the operator, so the backup has more than one quarter to go through
        // when the cancel comes.
        QuarterBuilder(db_, Oper).trimestre(QDate(2007, 4, 1), 1, 10).carteira(1, 0, true, 10);
        const QString path = folder_->filePath("ZEP13122026.bkp");
        QFile::remove(path);
        // The earlier file holds five bytes that no backup writes, so any change to it would show.
        if (earlier) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("older");
        }
        // Cancels at the first report whose done count reaches 1.
        Cancelling progress(1);
        // Only a Cancelado leaving backUp passes this check.
        QVERIFY_THROWS_EXCEPTION(Cancelado, backUp(path, progress));
        // Afterwards the folder holds either nothing or just the earlier file, which must still
        // hold its old bytes.
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files | QDir::Hidden),
                 earlier ? QStringList{"ZEP13122026.bkp"} : QStringList{});
        if (earlier)
            QCOMPARE(readAll(path), QByteArray("older"));
    }

    void theDefaultFileIsInTheProgramsBackupFolder() {
        // The name is ZEP, then Day as ddMMyyyy, then .bkp, giving ZEP13122026.bkp.
        QCOMPARE(CopiaDeSeguranca::nomeDoArquivo(Day), QStringLiteral("ZEP13122026.bkp"));
        // Only the tail is compared; this test does not fix the folder in front of /Backup.
        QVERIFY(CopiaDeSeguranca::arquivoPadrao(Day).endsWith(QStringLiteral("/Backup/ZEP13122026.bkp")));
    }

    // Only a whole backup under the file key reads back.
    void onlyAWholeBackupReadsBack_data() {
        // Each row names one way to spoil a good backup before it is read back.
        QTest::addColumn<QByteArray>("damage");
        QTest::newRow("truncated") << QByteArray("truncate");
        QTest::newRow("another key") << QByteArray("key");
        QTest::newRow("plain text") << QByteArray("plain");
        QTest::newRow("a line removed") << QByteArray("line");
    }
    void onlyAWholeBackupReadsBack() {
        QFETCH(QByteArray, damage);
        seedOneOperator(db_);
        const QString path = folder_->filePath("ZEP13122026.bkp");
        SemProgresso none;
        backUp(path, none);
        // The key used for reading; only the key row changes it.
        quint16 key = Key;
        QByteArray bytes = readAll(path);
        if (damage == "truncate") {
            // A gzip member ends with an 8-byte CRC-32 and length. Cutting 9 bytes removes all of
            // that plus one byte of the compressed data.
            bytes.chop(9);
        } else if (damage == "key") {
            key = 12345;
        } else if (damage == "plain") {
            // The decompressed content, still scrambled, is written back without any compression.
            bytes = gunzip(bytes).data;
        } else {
            QByteArray content = gunzip(bytes).data;
            // This removes the second record. If the content starts with AA CR LF BB CR LF, second
            // is 4 and the next CR LF sits at 6, so 6 + 2 - 4 = 4 bytes go: BB and its CR LF.
            const qsizetype second = content.indexOf("\r\n") + 2;
            content.remove(second, content.indexOf("\r\n", second) + 2 - second);
            // Compressed again by the program's own compressor.
            SaidaGzip::Cabecalho header;
            // Compressing through SaidaGzip to the same path yields a valid gzip stream, so only
            // the missing record can make the reader refuse it. The bytes are read back only after
            // commit().
            SaidaGzip out(path, header);
            out.write(content);
            out.commit();
            bytes = readAll(path);
        }
        // Every row ends with its bytes written over the backup, even the key row, whose bytes are
        // unchanged.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        try {
            LeituraDoBackup::le(path, key, [](const QString&) {});
            QFAIL("the damaged file was read");
        } catch (const Error& e) {
            // All four kinds of damage end in the same message.
            QCOMPARE(e.text(), QStringLiteral("Arquivo de recuperação está aberto ou corrompido"));
        }
    }
};

// QTEST_GUILESS_MAIN builds a main() with a QCoreApplication that runs every private slot of
// TstBackup in the order they are declared.
QTEST_GUILESS_MAIN(TstBackup)
#include "tst_backup.moc"
