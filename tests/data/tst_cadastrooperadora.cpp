/*
 * Tests the confirm step of the operator registration form: `CadastroOperadora` is built on a
 * connected `TdmZEP` and a mode (`Inclusao` or `Alteracao`), and its `confirma` takes the typed
 * registration, name and CNPJ and returns a `Resultado`. Every test builds a fresh `Fixture`: a
 * temporary base seeded with two operators, with the data module connected as the first and a
 * scripted messenger attached. Refusals check the message, kind, focus field and normalised
 * echoes, and check that the table, the current operator and the messenger are all left untouched.
 * Saves check the stored row and that it becomes the current operator. Two more tests use a
 * trigger to stand in for a concurrent insert, and a second connection to hold the base while an
 * edit runs.
 */
#include "common/Error.h"
#include "data/CadastroOperadora.h"
#include "data/TdmZEP.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/ServidorDeTeste.h"
#include "support/TempBase.h"

#include <QSqlError>
#include <QTest>

using namespace zep;

namespace {

using Campo = CadastroOperadora::Campo;

// The operator the fixture connects as; every edit acts on it, so edit rows expect `Alfa` echoed
// back whatever registration is typed.
const QString Alfa = QStringLiteral("123455");
const QString AlfaCNPJ = QStringLiteral("11222333000181");
// Its first digit is a zero.
const QString BetaCNPJ = QStringLiteral("06990590000123");
// Held by nobody; the second begins with a zero.
const QString LivreCNPJ = QStringLiteral("11444777000161");
// The saves row that types "1.234.567/8901-07" (13 digits) expects this value back, so a short
// CNPJ is stored left-padded with zeros to 14 digits.
const QString LivreZeroCNPJ = QStringLiteral("01234567890107");

// Two registered operators, the data module on the first.
struct Fixture {
    // Members are destroyed in reverse order of declaration, so `dm` and `messenger` go before the
    // temporary base they use.
    test::TempBase base;
    TdmZEP dm;
    test::ScriptedMessenger messenger;

    // The inner block ends the seeding `Database` before `conecta` runs, so the seeding connection
    // is not alive alongside the data module.
    Fixture() {
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db)
                .operadora(Alfa, "Alfa Odonto", AlfaCNPJ)
                .operadora("000019", "Beta Saúde", BetaCNPJ);
        }
        // Without a connection no test can run, so `qFatal` aborts the whole run instead of
        // failing a single row.
        if (!dm.conecta(base.file(), Alfa, messenger))
            qFatal("no connection");
    }
    // Rows come back ordered by registration, so comparisons with `Iniciais` do not depend on the
    // order in which rows are stored.
    QList<QStringList> linhas() {
        QList<QStringList> rows;
        QSqlQuery q = dm.db().query("SELECT NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER FROM TB_OPERADORA "
                                    "ORDER BY NR_REGS_OPER");
        while (dm.db().next(q))
            rows.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
        return rows;
    }
};

// The seed state in `ORDER BY` order: as text, "000019" sorts before "123455".
const QList<QStringList> Iniciais{{"000019", "Beta Saúde", BetaCNPJ}, {Alfa, "Alfa Odonto", AlfaCNPJ}};

} // namespace

// `addColumn` and `QFETCH` can only carry types declared as metatypes.
Q_DECLARE_METATYPE(CadastroOperadora::Campo)
Q_DECLARE_METATYPE(zep::MessageKind)

class TstCadastroOperadora : public QObject {
    Q_OBJECT
private slots:
    // The checks run in their order and the first that fails decides: its message, kind and field. The
    // registration is shown back padded once it is, the CNPJ once it is checked; nothing is stored.
    void refusals_data() {
        // Holds `Inclusao` or `Alteracao` as an int, which is what the constructor takes.
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("razao");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<MessageKind>("tipo");
        QTest::addColumn<Campo>("campo");
        QTest::addColumn<QString>("registroMostrado"); // empty: not shown back
        // Empty means no normalised CNPJ was returned.
        QTest::addColumn<QString>("cnpjMostrado");

        const int I = CadastroOperadora::Inclusao;
        const int A = CadastroOperadora::Alteracao;
        const QString semRegistro = "Entre com o código da operadora";
        const QString registroInvalido = "Código da operadora inválido!";
        const QString semRazao = "Entre com a razão social da operadora";
        const QString semCNPJ = "Entre com o CNPJ da operadora";
        const QString cnpjInvalido = "CNPJ inválido";
        const MessageKind E = MessageKind::Error;

        // Only this row and the next expect a `Warning`; every other refusal is an `Error`.
        // Because the first failing check decides, the empty name and CNPJ are never reported.
        QTest::newRow("empty registration, everything else empty too")
            << I << ""
            << ""
            << "" << semRegistro << MessageKind::Warning << Campo::Registro << ""
            << "";
        // Blanks count as an empty registration, and nothing is echoed because no padding took
        // place.
        QTest::newRow("registration of blanks")
            << I << "   "
            << "Gama" << LivreCNPJ << semRegistro << MessageKind::Warning << Campo::Registro << ""
            << "";
        // One digit is left-padded to six ("2" becomes "000002") before its last digit is checked.
        QTest::newRow("\"2\" is padded, then its check digit fails")
            << I << "2"
            << "Gama" << LivreCNPJ << registroInvalido << E << Campo::Registro << "000002"
            << "";
        // "000001" passes the check digit, so the refusal moves on to the empty name and the focus
        // goes to `Campo::Razao`.
        QTest::newRow("\"1\" is padded to 000001, whose check digit is right")
            << I << "1"
            << ""
            << "" << semRazao << E << Campo::Razao << "000001"
            << "";
        // The mask's hyphen is dropped, so "12345-6" is checked as "123456"; `Alfa` ("123455")
        // shows that the digits 12345 call for a check digit of 5.
        QTest::newRow("12345 with check digit 6")
            << I << "12345-6"
            << "Gama" << LivreCNPJ << registroInvalido << E << Campo::Registro << "123456"
            << "";
        // Seven digits cannot be padded to six and are refused without any echo, as is text with
        // no digits.
        QTest::newRow("seven digits") << I << "1234556"
                                      << "Gama" << LivreCNPJ << registroInvalido << E << Campo::Registro << ""
                                      << "";
        QTest::newRow("no digit at all")
            << I << "abc"
            << "Gama" << LivreCNPJ << registroInvalido << E << Campo::Registro << ""
            << "";
        // These four rows pin the two special remainders of the check digit: a remainder of 0
        // demands a 1 and a remainder of 1 demands a 0.
        QTest::newRow("remainder 0 wants 1, not 0")
            << I << "010030"
            << "Gama" << LivreCNPJ << registroInvalido << E << Campo::Registro << "010030"
            << "";
        QTest::newRow("remainder 0 with 1 passes") << I << "010031"
                                                   << ""
                                                   << "" << semRazao << E << Campo::Razao << "010031"
                                                   << "";
        QTest::newRow("remainder 1 wants 0, not 1")
            << I << "000061"
            << "Gama" << LivreCNPJ << registroInvalido << E << Campo::Registro << "000061"
            << "";
        QTest::newRow("remainder 1 with 0 passes") << I << "000060"
                                                   << ""
                                                   << "" << semRazao << E << Campo::Razao << "000060"
                                                   << "";
        // The duplicate is found only after "12345-5" is normalised to `Alfa`'s stored
        // registration.
        QTest::newRow("existing registration, as the mask shows it")
            << I << "12345-5"
            << "Gama" << LivreCNPJ << "Esta operadora já foi cadastrada!" << E << Campo::Registro << Alfa
            << "";
        // "19" is padded to "000019", which is `Beta`'s registration.
        QTest::newRow("existing registration, padded")
            << I << "19"
            << "Gama" << LivreCNPJ << "Esta operadora já foi cadastrada!" << E << Campo::Registro << "000019"
            << "";
        // Blanks and a tab in the name are treated as no name at all.
        QTest::newRow("name of blanks") << I << "000027"
                                        << " \t " << LivreCNPJ << semRazao << E << Campo::Razao << "000027"
                                        << "";
        // Control characters are refused, and the message names the code point that was found.
        QTest::newRow("line break in the name")
            << I << "000027"
            << "Gama\nSaúde" << LivreCNPJ
            << "O texto informado contém o caractere de controle U+000A, que não pode ser gravado." << E
            << Campo::Razao << "000027"
            << "";
        // 61 characters are refused here; the saves accept exactly 60.
        QTest::newRow("name of 61 characters")
            << I << "000027" << QString(61, 'G') << LivreCNPJ
            << "A razão social da operadora deve ter no máximo 60 caracteres" << E << Campo::Razao << "000027"
            << "";
        QTest::newRow("empty CNPJ") << I << "000027"
                                    << "Gama"
                                    << "" << semCNPJ << E << Campo::CNPJ << "000027"
                                    << "";
        // Once the CNPJ is checked it is echoed as bare digits, even when it is refused.
        QTest::newRow("fourteen zeros")
            << I << "000027"
            << "Gama"
            << "00.000.000/0000-00" << cnpjInvalido << E << Campo::CNPJ << "000027"
            << "00000000000000";
        QTest::newRow("wrong CNPJ check digit")
            << I << "000027"
            << "Gama"
            << "11222333000182" << cnpjInvalido << E << Campo::CNPJ << "000027"
            << "11222333000182";
        // Fifteen digits cannot be normalised, so no CNPJ is echoed.
        QTest::newRow("fifteen CNPJ digits") << I << "000027"
                                             << "Gama"
                                             << "0" + AlfaCNPJ << cnpjInvalido << E << Campo::CNPJ << "000027"
                                             << "";
        QTest::newRow("CNPJ without digits") << I << "000027"
                                             << "Gama"
                                             << "x" << cnpjInvalido << E << Campo::CNPJ << "000027"
                                             << "";
        // The mask is stripped before the lookup, so the match is found and `BetaCNPJ` is echoed
        // in its stored form.
        QTest::newRow("another operator's CNPJ, typed with the mask")
            << I << "000027"
            << "Gama"
            << "06.990.590/0001-23" << TdmZEP::CNPJJaCadastrado << E << Campo::CNPJ << "000027" << BetaCNPJ;
        // Thirteen digits are padded with a leading zero before the lookup, so `Beta`'s CNPJ still
        // matches.
        QTest::newRow("another operator's CNPJ, without its leading zero")
            << I << "000027"
            << "Gama" << BetaCNPJ.mid(1) << TdmZEP::CNPJJaCadastrado << E << Campo::CNPJ << "000027"
            << BetaCNPJ;
        // In an edit the typed "2" would fail its check digit, yet the refusal concerns the empty
        // name and the echo is `Alfa`: the current operator's registration replaces whatever is
        // typed.
        QTest::newRow("edit: the typed registration is not the one checked")
            << A << "2"
            << "" << AlfaCNPJ << semRazao << E << Campo::Razao << Alfa << "";
        // `Alfa` may not take `Beta`'s CNPJ, while keeping its own is accepted in `saves`.
        QTest::newRow("edit: taking another operator's CNPJ")
            << A << ""
            << "Alfa" << BetaCNPJ << TdmZEP::CNPJJaCadastrado << E << Campo::CNPJ << Alfa << BetaCNPJ;
    }
    void refusals() {
        QFETCH(int, modo);
        QFETCH(QString, registro);
        QFETCH(QString, razao);
        QFETCH(QString, cnpj);
        QFETCH(QString, mensagem);
        QFETCH(MessageKind, tipo);
        QFETCH(Campo, campo);
        QFETCH(QString, registroMostrado);
        QFETCH(QString, cnpjMostrado);
        // A fresh fixture for each row means every row starts from the seeded state.
        Fixture f;
        const CadastroOperadora::Resultado r = CadastroOperadora(f.dm, modo).confirma(registro, razao, cnpj);
        QVERIFY(!r.gravado);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(r.tipo, tipo);
        QCOMPARE(r.foco, campo);
        // `value_or` turns an absent optional into an empty string, so data rows can use "" to
        // mean "not shown back".
        QCOMPARE(r.registroNormalizado.value_or(QString()), registroMostrado);
        QCOMPARE(r.cnpjNormalizado.value_or(QString()), cnpjMostrado);
        // A refusal is reported only through `Resultado`: no row changes, the current operator
        // stays `Alfa`, and the messenger receives nothing.
        QCOMPARE(f.linhas(), Iniciais);
        QCOMPARE(f.dm.operadoraAtual().NR_REGS_OPER, Alfa);
        QCOMPARE(f.messenger.messages, QStringList());
    }

    // What is stored is what was checked: digits only, padded, the name trimmed; the saved operator becomes
    // current. An edit keeps the registration whatever is typed, and its own CNPJ is no obstacle.
    void saves_data() {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("razao");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QStringList>("gravada");
        QTest::addColumn<int>("linhas");

        const int I = CadastroOperadora::Inclusao;
        const int A = CadastroOperadora::Alteracao;
        // Inserts leave three rows and edits two.
        QTest::newRow("insert: one digit typed")
            << I << "1"
            << "Gama" << LivreCNPJ << QStringList{"000001", "Gama", LivreCNPJ} << 3;
        // "00002-7" is stored as "000027", the surrounding blanks are trimmed from the name, and
        // the 13-digit CNPJ is padded.
        QTest::newRow("insert: masked texts, name with blanks around, 13-digit CNPJ")
            << I << "00002-7"
            << "  Gama Saúde  "
            << "1.234.567/8901-07" << QStringList{"000027", "Gama Saúde", LivreZeroCNPJ} << 3;
        QTest::newRow("insert: name of 60 characters")
            << I << "000027" << QString(60, 'G') << LivreCNPJ
            << QStringList{"000027", QString(60, 'G'), LivreCNPJ} << 3;
        // The typed registration is ignored, so the row saved is still `Alfa`, and its own masked
        // CNPJ is accepted.
        QTest::newRow("edit: own CNPJ, another registration typed")
            << A << "000027"
            << "Alfa Nova"
            << "11.222.333/0001-81" << QStringList{Alfa, "Alfa Nova", AlfaCNPJ} << 2;
        QTest::newRow("edit: a free CNPJ")
            << A << ""
            << "Alfa Odonto" << LivreCNPJ << QStringList{Alfa, "Alfa Odonto", LivreCNPJ} << 2;
    }
    void saves() {
        QFETCH(int, modo);
        QFETCH(QString, registro);
        QFETCH(QString, razao);
        QFETCH(QString, cnpj);
        QFETCH(QStringList, gravada);
        QFETCH(int, linhas);
        Fixture f;
        const CadastroOperadora::Resultado r = CadastroOperadora(f.dm, modo).confirma(registro, razao, cnpj);
        // The refusal message is printed if the save unexpectedly fails.
        QVERIFY2(r.gravado, qPrintable(r.mensagem));
        QCOMPARE(
            (QStringList{r.operadora.NR_REGS_OPER, r.operadora.NM_RAZAO_SOCIAL, r.operadora.CD_CNPJ_OPER}),
            gravada);
        const QList<QStringList> rows = f.linhas();
        QCOMPARE(rows.size(), linhas);
        // `contains` is used because an insert may land anywhere in the ordered list.
        QVERIFY(rows.contains(gravada));
        // The saved operator must become current, not merely be stored.
        const OperatorRow atual = f.dm.operadoraAtual();
        QCOMPARE((QStringList{atual.NR_REGS_OPER, atual.NM_RAZAO_SOCIAL, atual.CD_CNPJ_OPER}), gravada);
    }

    // Another workstation may store the same CNPJ after the check and before this save: the save checks
    // again under the write lock, refuses, and nothing of either row remains.
    void cnpjTakenWhileSaving() {
        Fixture f;
        // Stands for the other workstation's insert, landing inside this save (each engine writes a
        // trigger its own way; the server's is a statement of its own, never prepared).
        if (test::noServidor()) {
            QSqlQuery gatilho(f.dm.db().handle());
            // `QVERIFY2` reports the driver's error text if creating the trigger fails.
            QVERIFY2(
                gatilho.exec("CREATE FUNCTION outra_estacao() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                             "INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER) "
                             "VALUES ('000035', 'Outra', NEW.CD_CNPJ_OPER); RETURN NULL; END $$; "
                             "CREATE TRIGGER outra_estacao AFTER INSERT ON TB_OPERADORA FOR EACH ROW "
                             "WHEN (NEW.NR_REGS_OPER = '000027') EXECUTE FUNCTION outra_estacao()"),
                qPrintable(gatilho.lastError().text()));
        } else {
            // The trigger fires only for "000027", so its own insert of "000035" does not fire it
            // again; it copies the new row's CNPJ, which makes a duplicate inside the same save.
            f.dm.db().query("CREATE TEMP TRIGGER outra_estacao AFTER INSERT ON TB_OPERADORA "
                            "WHEN NEW.NR_REGS_OPER = '000027' BEGIN "
                            "INSERT INTO TB_OPERADORA (NR_REGS_OPER, NM_RAZAO_SOCIAL, CD_CNPJ_OPER) "
                            "VALUES ('000035', 'Outra', NEW.CD_CNPJ_OPER); END");
        }
        const CadastroOperadora::Resultado r =
            CadastroOperadora(f.dm, CadastroOperadora::Inclusao).confirma("000027", "Gama", LivreCNPJ);
        QVERIFY(!r.gravado);
        QCOMPARE(r.mensagem, TdmZEP::CNPJJaCadastrado);
        QCOMPARE(r.foco, Campo::CNPJ);
        // Comparing with `Iniciais` covers both the attempted "000027" row and the trigger's
        // "000035" row.
        QCOMPARE(f.linhas(), Iniciais);
        QCOMPARE(f.dm.operadoraAtual().NR_REGS_OPER, Alfa);
    }

    // A database failure is thrown, for the screen to show, and leaves nothing stored.
    void databaseLocked() {
        Fixture f;
        test::ScriptedMessenger outro;
        // A second `Database` on the same file supplies the open transaction during which the edit
        // runs.
        Database other;
        other.open(f.base.file());
        TdmZEP dm(50);
        // A second data module on its own messenger, also connected as `Alfa`, performs the edit.
        QVERIFY(dm.conecta(f.base.file(), Alfa, outro));
        // The edit runs inside the other connection's transaction callback and must throw
        // `DatabaseError` instead of returning a refusal.
        other.transaction([&] {
            QVERIFY_THROWS_EXCEPTION(
                DatabaseError,
                CadastroOperadora(dm, CadastroOperadora::Alteracao).confirma("", "Alfa Nova", AlfaCNPJ));
        });
        // After the transaction ends, the fixture's connection still sees only the seeded rows,
        // and the second module's current operator keeps its old name.
        QCOMPARE(f.linhas(), Iniciais);
        QCOMPARE(dm.operadoraAtual().NM_RAZAO_SOCIAL, QStringLiteral("Alfa Odonto"));
    }
};

// Supplies a `main` without a GUI application; the moc include is needed because the `Q_OBJECT`
// class is defined in this .cpp.
QTEST_GUILESS_MAIN(TstCadastroOperadora)
#include "tst_cadastrooperadora.moc"
