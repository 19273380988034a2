/*
 * Checks that Restauracao reads a backup written by CopiaDeSeguranca and puts its quarters back
 * into the database, either whole or for one operator or one of its quarters. Tests seed two
 * operators, back them up, change or damage things, and then compare dumps of every row made by
 * linhasDaBase before and after. Helpers rebuild backup files by hand: lines() unscrambles a
 * file's records, trailer() recomputes the closing Z1 record so that only the intended damage
 * remains, and write() scrambles and compresses the records again. examina is the dry run of
 * restaura and must refuse the same files, while restaura first writes an automatic backup at the
 * path restore() passes.
 */
#include "backup/CopiaDeSeguranca.h"
#include "backup/LeituraDoBackup.h"
#include "backup/Restauracao.h"
#include "common/Error.h"
#include "common/Funcoes.h"
#include "data/Database.h"
#include "submission/FixedKeys.h"
#include "submission/SaidaGzip.h"
#include "support/Gunzip.h"
#include "support/LinhasDaBase.h"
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

// Gama is only ever added after a backup has been taken, so no backup file in these tests holds
// it.
const QString Alfa = QStringLiteral("123455");
const QString Beta = QStringLiteral("223456");
const QString Gama = QStringLiteral("323457");
const QDate Q2004(2004, 10, 1);
const QDate Q2007(2007, 1, 1);
// aTotalRestoreGivesTheRowsBack deletes this quarter by its SQL date, 2007-04-01.
const QDate Q2007b(2007, 4, 1);
const QDate Day(2026, 12, 13);
constexpr quint16 Key = FixedKeys::DefaultFileKey;

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The record lines of a backup, unscrambled, without their line ends.
QList<QByteArray> lines(const QString& path) {
    QList<QByteArray> out;
    // Only non-empty pieces are records. chopped(1) assumes every record ends in CR before its LF
    // and drops that CR, so a record written without a CR would lose its last byte. Argument 1
    // undoes what write() does with 0.
    for (const QByteArray& l : gunzip(readAll(path)).data.split('\n'))
        if (!l.isEmpty())
            out << DeslocaCaracteres(l.chopped(1), Key, 1);
    return out;
}

// The trailer that agrees with the records.
QByteArray trailer(const QList<QByteArray>& records) {
    // n[0] to n[5] count the records that start with A to F. Any other first letter, the trailer's
    // Z included, is not counted.
    qint64 n[6] = {};
    for (const QByteArray& l : records)
        if (l.at(0) >= 'A' && l.at(0) <= 'F')
            ++n[l.at(0) - 'A'];
    // The total is the six counts plus 2, and every number is six digits wide. One A1, two B1 and
    // three C1 records give Z1000008, then 000001, 000002, 000003 and three 000000. rightJustified
    // never cuts, so a count above 999999 would make the line longer.
    QByteArray z =
        "Z1" + QByteArray::number(n[0] + n[1] + n[2] + n[3] + n[4] + n[5] + 2).rightJustified(6, '0');
    for (const qint64 c : n)
        z += QByteArray::number(c).rightJustified(6, '0');
    return z;
}

// Writes lines as a backup file: scrambled under the key, CR LF after each, compressed.
void write(const QString& path, const QList<QByteArray>& records, quint16 key = Key) {
    // key defaults to the file key; aDamagedFileChangesNothing passes 12345 to produce a file the
    // reader must refuse.
    QByteArray content;
    // Every record, the trailer included, gets CR LF, which lines() expects when it reads the file
    // back.
    for (const QByteArray& l : records)
        content += DeslocaCaracteres(l, key, 0) + "\r\n";
    // The header is default-constructed. These tests compare records, not gzip headers.
    SaidaGzip out(path, SaidaGzip::Cabecalho{});
    out.write(content);
    out.commit();
}

// Cancels once the restore has inserted its first quarter.
class CancelsWhileRestoring final : public Progresso {
public:
    void informa(int feito, int, const QString& texto) override {
        // Reports with any other text never set the flag, and once set it stays set.
        cancelled_ = cancelled_ || (texto == QStringLiteral("Recuperando") && feito >= 1);
    }
    bool cancelado() const override { return cancelled_; }

private:
    bool cancelled_ = false;
};

} // namespace

class TstRestauracao : public QObject {
    Q_OBJECT

    // Two operators, a quarter before the annexes (groups) and two with them; a name the SQL and the
    // scrambling must carry as it is ("'" and "$", which scrambles to the byte 0x1A). The figures of the
    // quarters and the portfolio rows are all given (the backup writes an empty one as 0).
    void seed() {
        const QVariant null;
        // The calls chain on one builder. Each carteira, itens and annex call belongs to the
        // trimestre call before it.
        QuarterBuilder b(db_);
        b.operadora(Alfa, QStringLiteral("Alfa D'Ávila $ Saúde"), QStringLiteral("11222333000181"))
            .trimestre(Q2004, 1, 300, 12.5, 0.25, 1.5)
            .carteira(1, 1, true, 100, 0.5, 0.75)
            .carteira(1, 2, false, 0, 0, 0)
            .itens(1, 1, 8, {{7, {5, 6, 7.77, null, 0.01, null}, 2}, {8, {null, null, 100.0}, 3}})
            .trimestre(Q2007, 0, 250, -3.5)
            .carteira(1, 0, true, 200, 0, 0)
            .carteira(2, 0, false, 0, 0, 0)
            .itens(1, 0, 15, {{6, {null, 0, 1.5, 2.67, -1.5, 0.0}, 1}})
            .anexoIIA(1, {10, 4, 99.99, null, 1.0})
            .anexoIII(131, 4, 1)
            .anexoIII(132, null, 2)
            .anexoIV(14, 3, 2, 1)
            .trimestre(Q2007b, 0, 260, 0)
            .carteira(1, 0, true, 210, 0, 0);
        // Beta has one quarter, Q2007, holding one portfolio row and one Anexo III row.
        b.operadora(Beta, QStringLiteral("Beta"), QStringLiteral("11444777000161"))
            .trimestre(Q2007, 1, 10, 0)
            .carteira(3, 0, true, 10, 0, 0)
            .anexoIII(131, 1, 1);
    }

    // Writes into the test folder; aTotalRestoreGivesTheRowsBack passes another name for its
    // second backup.
    QString backUp(const QString& name = QStringLiteral("ZEP13122026.bkp")) {
        SemProgresso none;
        return CopiaDeSeguranca::grava(db_.location(), folder_->filePath(name), Key, none, Day).arquivo;
    }

    // An empty scope is the Total scope, with no operator and no quarter. The automatic backup
    // always goes to automatic(), so tests can tell whether one was written.
    Restauracao::Resultado restore(const QString& file, const Restauracao::Escopo& scope = {}) {
        SemProgresso none;
        return Restauracao::restaura(db_.location(), file, Key, scope, automatic(), none, Day);
    }
    // A fixed name in the test folder; a file at this path means an automatic backup was written.
    QString automatic() const { return folder_->filePath(QStringLiteral("automatica.bkp")); }

    // Tests that match rows by index use Ordem::Chave. The others compare whole dumps in the
    // default Ordem::Gravacao.
    QStringList dump(Ordem ordem = Ordem::Gravacao) { return linhasDaBase(db_, ordem); }

    // The rows a Total restore of file gives in a new database; nothing to copy first.
    static QStringList restoredIntoANewBase(const QString& file) {
        // Opens a second, empty database of its own, restores file into it with the Total scope
        // and returns its rows in Ordem::Chave.
        TempBase fresh;
        Database other;
        other.open(fresh.file());
        SemProgresso none;
        const Restauracao::Resultado r = Restauracao::restaura(
            other.location(), file, Key, {}, fresh.folder() + QStringLiteral("/Backup/a.bkp"), none, Day);
        // Both the reported path and the Backup folder are checked, so a copy written without
        // being reported also fails. The returned line cannot match any dump, so the caller's
        // QCOMPARE fails and prints it.
        if (!r.copiaAutomatica.isEmpty() || QDir(fresh.folder() + QStringLiteral("/Backup")).exists())
            return {QStringLiteral("an automatic backup of an empty database was written")};
        return linhasDaBase(other, Ordem::Chave);
    }

    std::unique_ptr<TempBase> base_;
    Database db_;
    std::unique_ptr<QTemporaryDir> folder_;

private slots:
    // Same per-test reset as in the backup tests: the database is closed, then a new database and
    // a new folder are made.
    void init() {
        db_.close();
        base_ = std::make_unique<TempBase>();
        db_.open(base_->file());
        folder_ = std::make_unique<QTemporaryDir>();
    }

    // A backup restored whole gives the rows back; a backup of the result is the same file. What changed
    // since is undone, quarters the file lacks are gone, and operators stay.
    void aTotalRestoreGivesTheRowsBack() {
        seed();
        // Taken in Ordem::Chave before anything changes; the expected dump after the restore is
        // built from it.
        const QStringList before = dump(Ordem::Chave);
        const QString file = backUp();

        // Three kinds of change after the backup: every expense row's event count, the removal of
        // the 2007-04-01 quarter rows, and a third operator with a quarter and an Anexo IV row.
        db_.query(QStringLiteral("UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EVEN = 999"));
        db_.query(QStringLiteral("DELETE FROM TB_ACOMPANHAMENTO WHERE DT_INIC_VIGN = '2007-04-01'"));
        QuarterBuilder(db_)
            .operadora(Gama, QStringLiteral("Gama"), QStringLiteral("11222333000181"))
            .trimestre(Q2007, 1, 5)
            .anexoIV(14, 1, 1, 1);

        SemProgresso none;
        // examina reads the whole file without changing the database. It finds four quarters,
        // Alfa's three and Beta's one, and reports that the database already has quarters.
        const Restauracao::Plano plan = Restauracao::examina(db_.location(), file, Key, {}, none);
        QCOMPARE(plan.trimestres, 4);
        QVERIFY(plan.baseTemTrimestres);
        // The restore carries out what the plan said, table by table, and reports where it wrote
        // the automatic copy.
        const Restauracao::Resultado r = restore(file);
        QCOMPARE(r.feito.trimestres, 4);
        QCOMPARE(r.feito.tabelas, plan.tabelas);
        QCOMPARE(r.copiaAutomatica, automatic());

        QStringList expected = before;
        // Gama's operator row survives, but its quarter and Anexo IV row are gone. At index 2 it
        // follows Alfa's and Beta's operator rows at the top of the dump.
        expected.insert(2, QStringLiteral("TB_OPERADORA|323457|Gama|11222333000181|<null>"));
        QCOMPARE(dump(Ordem::Chave), expected);
        const QString again = backUp(QStringLiteral("again.bkp"));
        // The files are compared record by record, unscrambled, rather than as bytes, because each
        // gzip header stores the file's own name and the two names differ.
        QCOMPARE(lines(again), lines(file));

        // Into an empty database the operators are registered from the file.
        QCOMPARE(restoredIntoANewBase(file), before);
    }

    // Not carried: the e-mail, the recovered expense of the expense rows; an operator already registered
    // keeps its name; empty figures of a quarter and of a portfolio row come back as 0.
    void whatTheBackupDoesNotCarry() {
        seed();
        // Changes made before the backup: an e-mail and a recovered expense, which the file does
        // not carry, and empty quarter and portfolio figures.
        db_.query(QStringLiteral("UPDATE TB_OPERADORA SET TX_EMAIL = 'a@b.c'"));
        db_.query(QStringLiteral("UPDATE RL_ITEM_DESP_ASSISTENCIAL SET VL_RECP_DESP_ASST = 1"));
        db_.query(QStringLiteral("UPDATE TB_ACOMPANHAMENTO SET NR_TOT_BENE = NULL, CD_TIPO_OPER = NULL"));
        db_.query(QStringLiteral("UPDATE RL_CARTEIRA_ASSISTENCIAL SET NR_BENE = NULL"));
        const QString file = backUp();
        // The rename comes after the backup, so the name afterwards shows whether the restore
        // overwrote an operator that was already registered.
        db_.query(
            QStringLiteral("UPDATE TB_OPERADORA SET NM_RAZAO_SOCIAL = 'Novo nome' WHERE NR_REGS_OPER = ?"),
            {Alfa});
        restore(file);
        // Both parts must survive: in SQL, || with a NULL gives NULL, so a lost e-mail would leave
        // no text at all.
        QCOMPARE(db_.scalar(QStringLiteral("SELECT NM_RAZAO_SOCIAL || TX_EMAIL FROM TB_OPERADORA "
                                           "WHERE NR_REGS_OPER = ?"),
                            {Alfa})
                     .toString(),
                 QStringLiteral("Novo nomea@b.c"));
        QCOMPARE(db_.scalar(QStringLiteral("SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL "
                                           "WHERE VL_RECP_DESP_ASST IS NOT NULL"))
                     .toInt(),
                 0);
        // SUM over only NULLs is NULL, so 0/0 shows that the emptied figures came back as 0, not
        // as NULL.
        QCOMPARE(db_.scalar(QStringLiteral("SELECT SUM(NR_TOT_BENE) || '/' || SUM(CD_TIPO_OPER) "
                                           "FROM TB_ACOMPANHAMENTO"))
                     .toString(),
                 QStringLiteral("0/0"));
        QCOMPARE(db_.scalar(QStringLiteral("SELECT SUM(NR_BENE) FROM RL_CARTEIRA_ASSISTENCIAL")).toInt(), 0);
        // The six portfolio rows' ID_COND_ATIV values, sorted and joined. The seed passes true
        // four times and false twice to carteira, giving 001111.
        QCOMPARE(db_.scalar(QStringLiteral("SELECT GROUP_CONCAT(ID_COND_ATIV, '') FROM "
                                           "(SELECT ID_COND_ATIV FROM RL_CARTEIRA_ASSISTENCIAL ORDER BY 1)"))
                     .toString(),
                 QStringLiteral("001111"));
    }

    // One operator, or one of its quarters: the rows of the scope come back in all six tables, the rest
    // stays as it is now.
    void aPartialRestoreTouchesOnlyItsScope_data() {
        // An invalid quarter means every quarter of the operator; quarters is how many the restore
        // must report.
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<int>("quarters");
        QTest::newRow("every quarter of the operator") << QDate() << 3;
        QTest::newRow("one quarter") << Q2007 << 1;
    }
    void aPartialRestoreTouchesOnlyItsScope() {
        QFETCH(QDate, quarter);
        QFETCH(int, quarters);
        seed();
        const QStringList original = dump(Ordem::Chave);
        const QString file = backUp();
        // Every row of all six tables is changed, both inside and outside the scope.
        for (const char* sql :
             {"UPDATE TB_ACOMPANHAMENTO SET NR_TOT_BENE = 1",
              "UPDATE RL_CARTEIRA_ASSISTENCIAL SET NR_BENE = 1",
              "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EVEN = 1", "UPDATE TB_ZEP_ANEXO_II_A SET NR_EVEN = 1",
              "UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = 1", "UPDATE TB_ZEP_ANEXO_IV SET NR_EVEN = 1"})
            db_.query(QString::fromLatin1(sql));
        // Dumped in Ordem::Chave, so index i names the same row in original, changed and the dump
        // after the restore.
        const QStringList changed = dump(Ordem::Chave);

        // Alfa with no quarter restores its three quarters; with Q2007, only that one.
        QCOMPARE(restore(file, {Alfa, quarter}).feito.trimestres, quarters);
        const auto inScope = [&](const QString& line) {
            // Fields are compared whole, so the registration must be a field of its own. The
            // quarter is matched in the form Database::toSql gives.
            const QStringList f = line.split(u'|');
            return f.contains(Alfa) && (!quarter.isValid() || f.contains(Database::toSql(quarter)));
        };
        // Rows in scope go back to the original; every other row keeps its change. TB_OPERADORA
        // rows are taken from changed, and since none were updated both sources agree for them.
        QStringList expected;
        for (int i = 0; i < changed.size(); ++i)
            expected << (inScope(changed.at(i)) && !changed.at(i).startsWith(QStringLiteral("TB_OPERADORA"))
                             ? original.at(i)
                             : changed.at(i));
        QCOMPARE(dump(Ordem::Chave), expected);
        // Both must hold: some rows came back, and some rows outside the scope kept their change.
        // Beta's rows provide the latter in both data rows.
        QVERIFY(expected != changed && expected != original);
    }

    // A file that is not a whole, sound backup is refused before anything is touched: no row changes and
    // no automatic backup is written.
    void aDamagedFileChangesNothing_data() {
        // Each name is one kind of damage, applied by the branches below to the records of a good
        // backup.
        QTest::addColumn<QString>("damage");
        for (const char* d :
             {"truncated", "another key", "not compressed", "submission B1 of 37", "letter in a count",
              "blank in a code", "not a quarter's first day", "B1 before any A1", "quarter twice",
              "no trailer", "trailer not last", "trailer disagrees", "active flag 2",
              "minus inside an amount", "line too long"})
            QTest::newRow(d) << QString::fromLatin1(d);
    }
    void aDamagedFileChangesNothing() {
        QFETCH(QString, damage);
        seed();
        const QString file = backUp();
        QList<QByteArray> l = lines(file);
        QByteArray bytes;
        quint16 key = Key;
        // Returns the index of the first record starting with code, or -1 if there is none. The
        // rows that use it rely on the seed producing such a record.
        const auto find = [&l](const char* code) {
            for (int i = 0; i < l.size(); ++i)
                if (l.at(i).startsWith(code))
                    return i;
            return -1;
        };
        // Replaces the last record, the trailer, with one that agrees with what is left, so only
        // the row's own damage remains.
        const auto withTrailer = [&l] {
            l.removeLast();
            l << trailer(l);
        };
        if (damage == "truncated") {
            // The damages that work on raw bytes keep them in bytes and write them as they are;
            // the others edit l and go through write().
            bytes = readAll(file).chopped(9);
        } else if (damage == "another key") {
            // The file is rewritten under 12345, while restore and examina still read it with Key.
            key = 12345;
        } else if (damage == "not compressed") {
            bytes = gunzip(readAll(file)).data;
        } else if (damage == "submission B1 of 37") {
            // This branch and the ones after it each change one record in the way the row's name
            // says.
            l[find("B1")].chop(1);
        } else if (damage == "letter in a count") {
            l[0][95] = 'X';
        } else if (damage == "blank in a code") {
            l[find("C1")][5] = ' ';
        } else if (damage == "not a quarter's first day") {
            l[0].replace(82, 8, "02102004");
        } else if (damage == "B1 before any A1") {
            // Moves the first B1 to the front, ahead of the A1 it belongs under.
            l.move(find("B1"), 0);
        } else if (damage == "quarter twice") {
            // The first record goes in again just before the first B1, and the trailer is
            // recomputed so only the duplicate is wrong.
            l.insert(find("B1"), l.at(0));
            withTrailer();
        } else if (damage == "no trailer") {
            // The last record is the trailer, so removing it leaves the file without one.
            l.removeLast();
        } else if (damage == "trailer not last") {
            // Swaps the trailer with the record before it.
            l.move(l.size() - 1, l.size() - 2);
        } else if (damage == "trailer disagrees") {
            // An E1 record goes, but the trailer still counts it.
            l.removeAt(find("E1"));
        } else if (damage == "active flag 2") {
            l[find("B1")][37] = '2';
        } else if (damage == "minus inside an amount") {
            l[0][110] = '-';
        } else if (damage == "line too long") {
            // Appends 300 zeros to an E1 record.
            l[find("E1")] += QByteArray(300, '0');
        }
        // bytes is empty when the damage was made to the records, which write() then scrambles and
        // compresses under key.
        if (bytes.isEmpty()) {
            write(file, l, key);
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        }

        // Taken after the damaged file is written and before either call.
        const QStringList before = dump();
        SemProgresso none;
        // The dry run and the real restore must both refuse with the same message; the dump is
        // compared only after both have run.
        for (const bool simulated : {true, false}) {
            try {
                if (simulated)
                    Restauracao::examina(db_.location(), file, Key, {}, none);
                else
                    restore(file);
                QFAIL("the damaged file was accepted");
            } catch (const Error& e) {
                QCOMPARE(e.text(), QStringLiteral("Arquivo de recuperação está aberto ou corrompido"));
            }
        }
        QCOMPARE(dump(), before);
        // The file is refused before any automatic backup is written.
        QVERIFY(!QFile::exists(automatic()));
    }

    // A scope the file has no quarter of deletes nothing.
    void aScopeWithoutQuartersInTheFileDeletesNothing_data() {
        QTest::addColumn<QString>("registration");
        QTest::addColumn<QDate>("quarter");
        QTest::newRow("operator not in the file") << Gama << QDate();
        QTest::newRow("quarter not in the file") << Beta << Q2004;
    }
    void aScopeWithoutQuartersInTheFileDeletesNothing() {
        QFETCH(QString, registration);
        QFETCH(QDate, quarter);
        seed();
        const QString file = backUp();
        // Added after the backup: Gama with a quarter the file lacks, and a Q2004 quarter for
        // Beta, which the file holds only for Alfa.
        QuarterBuilder(db_).operadora(Gama, QStringLiteral("Gama")).trimestre(Q2007, 1, 5);
        QuarterBuilder(db_, Beta).trimestre(Q2004, 1, 5).carteira(1, 1, true, 5);
        const QStringList before = dump();
        SemProgresso none;
        // Neither the dry run nor the restore finds a quarter in scope.
        QCOMPARE(Restauracao::examina(db_.location(), file, Key, {registration, quarter}, none).trimestres,
                 0);
        QCOMPARE(restore(file, {registration, quarter}).feito.trimestres, 0);
        // The rows added above survive, so the scope's current rows are not deleted when the file
        // has nothing for them.
        QCOMPARE(dump(), before);
        QVERIFY(!QFile::exists(automatic()));
    }

    // A failure part-way through the inserts (two rows with one key in the last quarter) rolls everything
    // back; the automatic backup written first holds the database as it was, and restores.
    void aFailureMidwayRollsBack() {
        seed();
        const QStringList before = dump();
        const QStringList byKey = dump(Ordem::Chave);
        // The records of a fresh backup are edited by hand; lastC1 ends at the last C1 record.
        QList<QByteArray> l = lines(backUp());
        int lastC1 = -1;
        for (int i = 0; i < l.size(); ++i)
            if (l.at(i).startsWith("C1"))
                lastC1 = i;
        // Inserting at lastC1 puts a copy right before the original. Both carry the same key, so
        // the file is well formed but its insert fails.
        l.insert(lastC1, l.at(lastC1));
        l.removeLast();
        // The trailer is rebuilt to count the extra C1, so the file passes every check before the
        // inserts start.
        l << trailer(l);
        const QString file = folder_->filePath(QStringLiteral("duplicado.bkp"));
        write(file, l);

        // The key clash comes out as a DatabaseError rather than the damaged-file message, and the
        // database is back as it was.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, restore(file));
        QCOMPARE(dump(), before);

        // The automatic backup holds the rows as they were, so restoring it into a fresh database
        // gives the same dump in Ordem::Chave.
        QCOMPARE(restoredIntoANewBase(automatic()), byKey);
    }

    // A cancel between quarters rolls back what was written.
    void aCancelledRestoreLeavesTheDatabaseAsItWas() {
        seed();
        const QString file = backUp();
        // Changed after the backup, so any part of the restore left behind would show in the dump.
        db_.query(QStringLiteral("UPDATE RL_CARTEIRA_ASSISTENCIAL SET NR_BENE = 7"));
        const QStringList before = dump();
        // Cancels once a Recuperando report shows at least one unit done.
        CancelsWhileRestoring progress;
        QVERIFY_THROWS_EXCEPTION(
            Cancelado, Restauracao::restaura(db_.location(), file, Key, {}, automatic(), progress, Day));
        // Everything rolled back: the values set above are still there.
        QCOMPARE(dump(), before);
    }
};

// Builds a main() with a QCoreApplication that runs every private slot of TstRestauracao in order.
QTEST_GUILESS_MAIN(TstRestauracao)
#include "tst_restauracao.moc"
