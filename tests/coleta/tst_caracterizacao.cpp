#include "coleta/CaracterizacaoPeriodo.h"
#include "common/Error.h"
#include "common/TextosComuns.h"
#include "common/Trimestre.h"
#include "data/Modulos.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"

#include <QSqlRecord>
#include <QTest>
#include <functional>

using namespace zep;

namespace {

using Tela = CaracterizacaoPeriodo::Tela;
using Campo = CaracterizacaoPeriodo::Campo;
using Foco = CaracterizacaoPeriodo::Foco;
using Resultado = CaracterizacaoPeriodo::Resultado;
using ResultadoInclusao = CaracterizacaoPeriodo::ResultadoInclusao;

const QString Oper = QStringLiteral("123455");

// Answers from a script and notes, at every message and question, whether another workstation could take
// the write lock at that moment: no dialog may wait while this program holds it.
class ProbingMessenger : public test::ScriptedMessenger {
public:
    QString file;
    // Run before the probe (a test that holds a lock itself releases it there).
    std::function<void()> antes;
    QList<bool> lockLivre;

    void message(const QString& text, MessageKind kind) override {
        probe();
        ScriptedMessenger::message(text, kind);
    }
    bool ask(const QString& question, DefaultAnswer defaultAnswer) override {
        probe();
        return ScriptedMessenger::ask(question, defaultAnswer);
    }

private:
    void probe() {
        if (antes)
            antes();
        Database other(0);
        other.open(file);
        try {
            other.query(QStringLiteral("BEGIN IMMEDIATE"));
            other.query(QStringLiteral("ROLLBACK"));
            lockLivre << true;
        } catch (const DatabaseError&) {
            lockLivre << false;
        }
    }
};

// A database with one operator, the data modules connected to it with "today" fixed, and the
// characterisation model on it.
struct Fixture {
    test::TempBase base;
    Modulos m;
    ProbingMessenger messenger;
    CaracterizacaoPeriodo model{m, messenger};

    explicit Fixture(QDate today) {
        {
            Database db;
            db.open(base.file());
            test::QuarterBuilder(db).operadora(Oper, "Alfa Saúde", "11222333000181");
        }
        messenger.file = base.file();
        m.dm.setToday([today] { return today; });
        if (!m.dm.conecta(base.file(), Oper, messenger))
            qFatal("no connection");
    }
    test::QuarterBuilder quarter(const QDate& q) { return test::QuarterBuilder(m.dm.db(), Oper, q); }
    // Shows a quarter, as choosing it in the list does.
    Tela abre(const QDate& q) {
        m.dm.contexto().TrimestreAtual = q;
        return model.carrega();
    }
    int count(const QString& sql, const QVariantList& values = {}) {
        return m.dm.db().scalar(sql, values).toInt();
    }
    QVariant value(const QString& sql, const QVariantList& values = {}) {
        return m.dm.db().scalar(sql, values);
    }
    int itens(int condicao, int grupo) {
        return count("SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL WHERE CD_COND_CTRT = ? AND "
                     "CD_TIPO_EXPOSTO = ?",
                     {condicao, grupo});
    }
    int catalogo(int quadro) {
        return count("SELECT COUNT(*) FROM RL_QUADRO_TIPO_ITEM_DESP_ASST WHERE CD_QUADRO = ?", {quadro});
    }
    int linhasDosAnexos() {
        return count(
            "SELECT (SELECT COUNT(*) FROM TB_ZEP_ANEXO_II_A) + (SELECT COUNT(*) FROM TB_ZEP_ANEXO_III) "
            "+ (SELECT COUNT(*) FROM TB_ZEP_ANEXO_IV)");
    }
    // The annex rows a quarter of the first annex edition has: three groups, the Anexo III items that
    // take events, every Anexo IV item.
    int anexosCompletos() {
        return 3 +
               count("SELECT COUNT(*) FROM RL_QUADRO_TIPO_ITEM_DESP_ASST WHERE CD_QUADRO = 12 AND "
                     "ID_GERA_EVENTO <> 0") +
               catalogo(13);
    }
    // Every stored row of the quarter tables, to show that nothing was written.
    QStringList dump() {
        QStringList rows;
        for (const char* table :
             {"TB_ACOMPANHAMENTO", "RL_CARTEIRA_ASSISTENCIAL", "RL_ITEM_DESP_ASSISTENCIAL",
              "TB_ZEP_ANEXO_II_A", "TB_ZEP_ANEXO_III", "TB_ZEP_ANEXO_IV"}) {
            QSqlQuery q = m.dm.db().query(
                QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3, 4, 5").arg(QLatin1String(table)));
            while (q.next()) {
                QStringList values{QLatin1String(table)};
                for (int i = 0; i < q.record().count(); ++i)
                    values << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
                rows << values.join(QLatin1Char('|'));
            }
        }
        return rows;
    }
};

const QDate Q2004(2004, 10, 1);
const QDate Q2006(2006, 10, 1);
const QDate Hoje2005(2005, 1, 15);
const QDate Hoje2007(2007, 1, 15);

} // namespace

Q_DECLARE_METATYPE(zep::CaracterizacaoPeriodo::Resultado)
Q_DECLARE_METATYPE(zep::CaracterizacaoPeriodo::ResultadoInclusao)
Q_DECLARE_METATYPE(zep::MessageKind)

class TstCaracterizacao : public QObject {
    Q_OBJECT
private slots:
    // Adding a quarter: refused while it runs, accepted once it has ended, "Período já cadastrado!" for
    // one that exists. The just-added flag is set only when the quarter was really created; a quarter of
    // 2005 on comes with its annex rows.
    void addingAQuarter_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<ResultadoInclusao>("result");
        QTest::addColumn<QString>("message");
        QTest::addColumn<MessageKind>("kind");
        QTest::newRow("still running") << QDate(2006, 12, 31) << false << ResultadoInclusao::NaoEncerrado
                                       << TextosComuns::PeriodoMaiorQueOAtual << MessageKind::Information;
        QTest::newRow("ended yesterday")
            << QDate(2007, 1, 1) << false << ResultadoInclusao::Incluido << QString() << MessageKind::Error;
        QTest::newRow("registered already") << QDate(2007, 1, 1) << true << ResultadoInclusao::JaCadastrado
                                            << "Período já cadastrado!" << MessageKind::Error;
    }
    void addingAQuarter() {
        QFETCH(QDate, today);
        QFETCH(bool, exists);
        QFETCH(ResultadoInclusao, result);
        QFETCH(QString, message);
        QFETCH(MessageKind, kind);
        Fixture f(today);
        f.quarter(QDate(2006, 7, 1)).trimestre(QDate(2006, 7, 1), 1, 0).carteiraCompleta(false);
        if (exists)
            f.quarter(Q2006).trimestre(Q2006, 1, 0).carteiraCompleta(false);
        f.abre(QDate(2006, 7, 1));

        const CaracterizacaoPeriodo::Inclusao r = f.model.incluiPeriodo(2006, 4, f.model.inicial());
        QCOMPARE(r.resultado, result);
        QCOMPARE(f.messenger.messages, message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty())
            QCOMPARE(f.messenger.kinds.constFirst(), kind);
        QCOMPARE(f.model.acabouDeIncluir(), result == ResultadoInclusao::Incluido);
        const bool shown = result != ResultadoInclusao::NaoEncerrado;
        QCOMPARE(f.model.trimestre(), shown ? Q2006 : QDate(2006, 7, 1));
        QCOMPARE(f.count("SELECT COUNT(*) FROM TB_ACOMPANHAMENTO WHERE DT_INIC_VIGN = ?",
                         {Database::toSql(Q2006)}),
                 shown ? 1 : 0);
        if (result == ResultadoInclusao::Incluido)
            QCOMPARE(f.count("SELECT (SELECT COUNT(*) FROM TB_ZEP_ANEXO_II_A WHERE DT_INIC_VIGN = ?) + "
                             "(SELECT COUNT(*) FROM TB_ZEP_ANEXO_III WHERE DT_INIC_VIGN = ?) + "
                             "(SELECT COUNT(*) FROM TB_ZEP_ANEXO_IV WHERE DT_INIC_VIGN = ?)",
                             {Database::toSql(Q2006), Database::toSql(Q2006), Database::toSql(Q2006)}),
                     f.anexosCompletos());
    }

    // Re-adding a quarter that exists sets no flag, so its next save still asks about a size-bracket
    // change (a flag wrongly set would skip the question and recreate nothing).
    void reAddingAnExistingQuarterKeepsItsQuestions() {
        Fixture f(Hoje2005);
        f.quarter(Q2004).trimestre(Q2004, 1, 100000).carteiraCompleta(false).carteira(1, 1, true);
        f.abre(Q2004);
        QCOMPARE(f.model.incluiPeriodo(2004, 4, f.model.inicial()).resultado,
                 ResultadoInclusao::JaCadastrado);
        QVERIFY(!f.model.acabouDeIncluir());
        Tela tela = f.model.inicial();
        tela.totalBeneficiarios = "100.001";
        f.messenger.answers = {false};
        QCOMPARE(f.model.grava(tela).resultado, Resultado::Declinado);
        QCOMPARE(f.messenger.questions, QStringList{CaracterizacaoPeriodo::PerguntaTipoOuFaixa});
        // Yes loses every typed value: Enter answers Não.
        QCOMPARE(f.messenger.defaults, QList<DefaultAnswer>{DefaultAnswer::No});
    }

    // The flag lives from an addition until a save reaches its end: a save refused by the check keeps it
    // and writes nothing.
    void refusedSaveKeepsTheFlag() {
        Fixture f(Hoje2005);
        QCOMPARE(f.model.incluiPeriodo(2004, 4, Tela{}).resultado, ResultadoInclusao::Incluido);
        QVERIFY(f.model.regimeAntigo() && f.model.editavel());
        Tela tela = f.model.inicial();
        tela.tipo = 1;
        tela.totalBeneficiarios = "1.000";
        tela.planos[0] = true;
        const QStringList antes = f.dump();
        const CaracterizacaoPeriodo::Gravacao r = f.model.grava(tela);
        QCOMPARE(r.resultado, Resultado::Recusado);
        QCOMPARE(r.foco, (Foco{Campo::Grupo, 1, 1}));
        QCOMPARE(f.messenger.messages, QStringList{CaracterizacaoPeriodo::MsgSemGrupo});
        QVERIFY(f.model.acabouDeIncluir());
        QCOMPARE(f.dump(), antes);

        tela.grupos[0][0] = true;
        QCOMPARE(f.model.grava(tela).resultado, Resultado::Gravado);
        QVERIFY(!f.model.acabouDeIncluir());
        QCOMPARE(f.itens(1, 1), f.catalogo(7));
        QVERIFY(f.messenger.questions.isEmpty());
    }

    // An old-regime size-bracket change asks before recreating the quarter; Sim leaves empty rows of the
    // new table for the boxes that stay ticked. A change within a bracket saves without a question.
    void sizeBracket_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("asks");
        QTest::newRow("medical 100000 -> 100001") << 1 << 100000 << "100.001" << 100001 << true;
        QTest::newRow("medical 100001 -> 150000") << 1 << 100001 << "150.000" << 150000 << false;
        QTest::newRow("medical 100001 -> 100000") << 1 << 100001 << "100000" << 100000 << true;
        QTest::newRow("medical 20000 -> 20001") << 1 << 20000 << "20.001" << 20001 << false;
        QTest::newRow("dental 20000 -> 20001") << 0 << 20000 << "20.001" << 20001 << true;
        QTest::newRow("dental 20001 -> 25000") << 0 << 20001 << "25.000" << 25000 << false;
        QTest::newRow("dental 20001 -> 20000,9 (truncated)") << 0 << 20001 << "20.000,9" << 20000 << true;
    }
    void sizeBracket() {
        QFETCH(int, tipo);
        QFETCH(int, stored);
        QFETCH(QString, typed);
        QFETCH(int, total);
        QFETCH(bool, asks);
        Fixture f(Hoje2005);
        const int antes = expenseTableEdition(Q2004, tipo, stored, 0);
        f.quarter(Q2004)
            .trimestre(Q2004, tipo, stored)
            .carteiraCompleta(false)
            .carteira(1, 1, true, 40)
            .quadroPreenchido(1, 1, antes);
        Tela tela = f.abre(Q2004);
        const QStringList figuras = f.dump().filter("RL_ITEM");
        tela.totalBeneficiarios = typed;
        if (asks)
            f.messenger.answers = {true};
        QCOMPARE(f.model.grava(tela).resultado, Resultado::Gravado);
        QCOMPARE(f.messenger.questions,
                 asks ? QStringList{CaracterizacaoPeriodo::PerguntaTipoOuFaixa} : QStringList());
        QVERIFY(!f.messenger.lockLivre.contains(false));

        const int depois = expenseTableEdition(Q2004, tipo, total, 0);
        QCOMPARE(f.m.dm.contexto().QuadroAtual, depois);
        QCOMPARE(f.itens(1, 1), f.catalogo(depois));
        QCOMPARE(f.value("SELECT NR_TOT_BENE FROM TB_ACOMPANHAMENTO").toInt(), total);
        if (asks)
            QCOMPARE(f.count("SELECT COUNT(*) FROM RL_ITEM_DESP_ASSISTENCIAL WHERE NR_EXPO IS NOT NULL OR "
                             "NR_EVEN IS NOT NULL OR VL_TOTL_DESP_ASST IS NOT NULL"),
                     0);
        else
            QCOMPARE(f.dump().filter("RL_ITEM"), figuras);
        QCOMPARE(f.count("SELECT ID_COND_ATIV FROM RL_CARTEIRA_ASSISTENCIAL WHERE CD_COND_CTRT = 1 AND "
                         "CD_TIPO_EXPOSTO = 1"),
                 1);
        QCOMPARE(f.value("SELECT CD_TIPO_OPER FROM TB_ACOMPANHAMENTO").toInt(), tipo);
    }

    // Removals are looked for whenever the quarter is not recreated, also with a type change from 2005;
    // the question comes before the transaction. Sim deletes the rows of the unticked plan type (from
    // 2005) or group (before, clearing its beneficiaries); Não writes nothing.
    void removals_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<int>("novoTipo"); // -1: unchanged
        QTest::addColumn<int>("condicao");
        QTest::addColumn<int>("grupo"); // 0: the plan type is unticked
        QTest::addColumn<bool>("answer");
        QTest::newRow("2006: plan 2 unticked, Sim") << Q2006 << -1 << 2 << 0 << true;
        QTest::newRow("2006: type change and plan 2 unticked, Sim") << Q2006 << 0 << 2 << 0 << true;
        QTest::newRow("2006: plan 2 unticked, Não") << Q2006 << -1 << 2 << 0 << false;
        QTest::newRow("2004: group 1-3 unticked, Sim") << Q2004 << -1 << 1 << 3 << true;
        QTest::newRow("2004: group 1-3 unticked, Não") << Q2004 << -1 << 1 << 3 << false;
    }
    void removals() {
        QFETCH(QDate, quarter);
        QFETCH(int, novoTipo);
        QFETCH(int, condicao);
        QFETCH(int, grupo);
        QFETCH(bool, answer);
        const bool antigo = quarter < AnnexEraStart;
        Fixture f(antigo ? Hoje2005 : Hoje2007);
        test::QuarterBuilder b = f.quarter(quarter);
        b.trimestre(quarter, 1, 5000).carteiraCompleta(false);
        // The line that stays and the line that goes, both active with figures.
        const QPair<int, int> fica = antigo ? qMakePair(1, 1) : qMakePair(1, 0);
        const QPair<int, int> sai = antigo ? qMakePair(1, 3) : qMakePair(2, 0);
        const int quadro = antigo ? 7 : 11;
        b.carteira(fica.first, fica.second, true, 10).quadroPreenchido(fica.first, fica.second, quadro);
        b.carteira(sai.first, sai.second, true, 50)
            .quadroPreenchido(sai.first, sai.second, sai.second == 3 ? 6 : quadro);
        Tela tela = f.abre(quarter);
        QVERIFY(f.model.editavel());
        if (novoTipo >= 0)
            tela.tipo = novoTipo;
        if (grupo == 0) {
            tela.planos[condicao - 1] = false;
            CaracterizacaoPeriodo::clicaPlano(tela, condicao);
        } else {
            tela.grupos[condicao - 1][grupo - 1] = false;
        }
        const QStringList antes = f.dump();
        const int ficam = f.itens(fica.first, fica.second);
        f.messenger.answers = {answer};

        QCOMPARE(f.model.grava(tela).resultado, answer ? Resultado::Gravado : Resultado::Declinado);
        QCOMPARE(f.messenger.questions, QStringList{CaracterizacaoPeriodo::PerguntaRemocao});
        QCOMPARE(f.messenger.defaults, QList<DefaultAnswer>{DefaultAnswer::No});
        QCOMPARE(f.messenger.lockLivre, QList<bool>{true});
        if (!answer) {
            QCOMPARE(f.dump(), antes);
            return;
        }
        QCOMPARE(f.itens(sai.first, sai.second), 0);
        QCOMPARE(f.itens(fica.first, fica.second), ficam);
        QCOMPARE(f.count("SELECT ID_COND_ATIV FROM RL_CARTEIRA_ASSISTENCIAL WHERE CD_COND_CTRT = ? AND "
                         "CD_TIPO_EXPOSTO = ?",
                         {sai.first, sai.second}),
                 0);
        const QVariant bene =
            f.value("SELECT NR_BENE FROM RL_CARTEIRA_ASSISTENCIAL WHERE CD_COND_CTRT = ? AND "
                    "CD_TIPO_EXPOSTO = ?",
                    {sai.first, sai.second});
        QCOMPARE(bene.isNull(), antigo);
        if (novoTipo >= 0)
            QCOMPARE(f.value("SELECT CD_TIPO_OPER FROM TB_ACOMPANHAMENTO").toInt(), novoTipo);
    }

    // Before 2005 a group cannot be ticked while the operator type is unset: its rows would come from the
    // table of another quarter. The click is undone with a message, and a save that carries such a group
    // is refused with the same message, writing nothing.
    void typeUnsetBlocksGroups() {
        Fixture f(Hoje2005);
        f.quarter(Q2004).trimestre(Q2004, QVariant(), 0).carteiraCompleta(false);
        f.m.dm.contexto().QuadroAtual = 2; // left by another quarter
        Tela tela = f.abre(Q2004);
        tela.planos[0] = true;
        tela.grupos[0][0] = true;
        QCOMPARE(f.model.clicaGrupo(tela, 1, 1), (Foco{Campo::Tipo}));
        QVERIFY(!tela.grupos[0][0]);
        QCOMPARE(f.messenger.messages, QStringList{CaracterizacaoPeriodo::MsgSemTipo});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Information});

        tela.grupos[0][0] = true;
        const QStringList antes = f.dump();
        const CaracterizacaoPeriodo::Gravacao r = f.model.grava(tela);
        QCOMPARE(r.resultado, Resultado::Recusado);
        QCOMPARE(r.foco, (Foco{Campo::Tipo}));
        QCOMPARE(f.messenger.messages.size(), 2);
        QCOMPARE(f.dump(), antes);

        tela.tipo = 0;
        QCOMPARE(f.model.clicaGrupo(tela, 1, 1), Foco{});
        QVERIFY(tela.grupos[0][0]);
        QCOMPARE(f.model.grava(tela).resultado, Resultado::Gravado);
        QCOMPARE(f.itens(1, 1), f.catalogo(9));
    }

    // Creating rows creates only the missing ones: saving twice adds nothing, and ticking again a plan type
    // whose rows an earlier fault left behind completes them, keeping their figures.
    void creationIsIdempotent() {
        Fixture f(Hoje2007);
        f.quarter(Q2006)
            .trimestre(Q2006, 1, 5000)
            .carteiraCompleta(false)
            .itens(2, 0, 11, {{66, {QVariant(), 7}}});
        Tela tela = f.abre(Q2006);
        tela.planos[0] = true;
        QCOMPARE(f.model.grava(tela).resultado, Resultado::Gravado);
        QCOMPARE(f.model.grava(tela).resultado, Resultado::Gravado);
        QCOMPARE(f.itens(1, 0), f.catalogo(11));

        tela.planos[1] = true;
        QCOMPARE(f.model.grava(tela).resultado, Resultado::Gravado);
        QCOMPARE(f.itens(2, 0), f.catalogo(11));
        QCOMPARE(f.value("SELECT NR_EVEN FROM RL_ITEM_DESP_ASSISTENCIAL WHERE CD_COND_CTRT = 2 AND "
                         "CD_ITEM_DESP_ASST = 66")
                     .toInt(),
                 7);
        QVERIFY(f.messenger.messages.isEmpty() && f.messenger.questions.isEmpty());
    }

    // Every save of an editable quarter from 2005 creates the annex rows it lacks, and only those; a
    // read-only quarter gets none.
    void annexRows_data() {
        QTest::addColumn<bool>("latest");
        QTest::addColumn<bool>("someRows");
        QTest::newRow("editable, none") << true << false;
        QTest::newRow("editable, some with figures") << true << true;
        QTest::newRow("read-only, none") << false << false;
    }
    void annexRows() {
        QFETCH(bool, latest);
        QFETCH(bool, someRows);
        Fixture f(Hoje2007);
        const QDate q = latest ? Q2006 : QDate(2006, 7, 1);
        f.quarter(Q2006).trimestre(Q2006, 1, 0).carteiraCompleta(false);
        test::QuarterBuilder b = f.quarter(q);
        b.trimestre(q, 1, 0).carteiraCompleta(false);
        if (someRows)
            b.anexoIII(39, 8).anexoIIA(2, {5});
        Tela tela = f.abre(q);
        QCOMPARE(f.model.editavel(), latest);
        tela.despesaNaoAssistencial = "10,00";
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(f.model.grava(tela).resultado, Resultado::Gravado);
            QCOMPARE(f.linhasDosAnexos(), latest ? f.anexosCompletos() : 0);
        }
        if (someRows) {
            QCOMPARE(f.value("SELECT NR_EVEN FROM TB_ZEP_ANEXO_III WHERE CD_ITEM_DESP_ASST = 39").toInt(), 8);
            QCOMPARE(f.value("SELECT NR_BENE FROM TB_ZEP_ANEXO_II_A WHERE CD_TIPO_EXPOSTO = 2").toInt(), 5);
        }
    }

    // Deleting the rows of an unticked plan type recomputes the Anexo III events mirrored from the expense
    // rows in the same save: an item left with rows of other plans gets their sum, an item left without
    // rows is cleared, an item keyed in the annex alone keeps its events.
    void annexIIIEventsFollowADeletedPlan() {
        Fixture f(Hoje2007);
        f.quarter(Q2006)
            .trimestre(Q2006, 1, 5000)
            .carteira(1, 0, true)
            .carteira(2, 0, true)
            .carteira(3, 0, false)
            .itens(1, 0, 11, {{66, {QVariant(), 5}}})
            .itens(2, 0, 11, {{66, {QVariant(), 7}}, {72, {QVariant(), 3}}})
            .anexoIII(66, 12)
            .anexoIII(72, 3)
            .anexoIII(39, 4);
        Tela tela = f.abre(Q2006);
        tela.planos[1] = false;
        f.messenger.answers = {true};
        QCOMPARE(f.model.grava(tela).resultado, Resultado::Gravado);
        const auto eventos = [&](int item) {
            return f.value("SELECT NR_EVEN FROM TB_ZEP_ANEXO_III WHERE CD_ITEM_DESP_ASST = ?", {item});
        };
        QCOMPARE(eventos(66).toInt(), 5);
        QVERIFY(eventos(72).isNull());
        QCOMPARE(eventos(39).toInt(), 4);
    }

    // The plan-type check reads the total as typed, not as stored.
    void checkReadsTheTypedTotal_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Resultado>("result");
        QTest::newRow("stored 0, typed 500") << 0 << "500" << Resultado::Recusado;
        QTest::newRow("stored 500, typed 0") << 500 << "0" << Resultado::Gravado;
        QTest::newRow("stored 500, typed blank") << 500 << "" << Resultado::Gravado;
        QTest::newRow("stored 0, typed 0,4 (truncated)") << 0 << "0,4" << Resultado::Gravado;
    }
    void checkReadsTheTypedTotal() {
        QFETCH(int, stored);
        QFETCH(QString, typed);
        QFETCH(Resultado, result);
        Fixture f(Hoje2007);
        f.quarter(Q2006).trimestre(Q2006, 1, stored).carteiraCompleta(false);
        Tela tela = f.abre(Q2006);
        tela.totalBeneficiarios = typed;
        const CaracterizacaoPeriodo::Gravacao r = f.model.grava(tela);
        QCOMPARE(r.resultado, result);
        if (result == Resultado::Recusado) {
            QCOMPARE(f.messenger.messages, QStringList{CaracterizacaoPeriodo::MsgSemPlano});
            QCOMPARE(r.foco, (Foco{Campo::Plano, 1}));
            QCOMPARE(f.value("SELECT NR_TOT_BENE FROM TB_ACOMPANHAMENTO").toInt(), stored);
        } else {
            QCOMPARE(f.value("SELECT NR_TOT_BENE FROM TB_ACOMPANHAMENTO").toInt(), 0);
        }
    }

    // A database failure during a save rolls everything back (deletions included) and only then tells
    // the error: another workstation holding the write lock, or a reader keeping the commit from ending.
    void failureRollsBackThenTells_data() {
        QTest::addColumn<bool>("writer");
        QTest::newRow("another workstation writing") << true;
        QTest::newRow("a reader holding the commit") << false;
    }
    void failureRollsBackThenTells() {
        QFETCH(bool, writer);
        Fixture f(Hoje2007);
        f.quarter(Q2006)
            .trimestre(Q2006, 1, 5000)
            .carteira(1, 0, true)
            .carteira(2, 0, true)
            .carteira(3, 0, false)
            .quadroPreenchido(1, 0, 11)
            .quadroPreenchido(2, 0, 11);
        Tela tela = f.abre(Q2006);
        tela.planos[1] = false;
        tela.despesaNaoAssistencial = "1.234,56";
        const QStringList antes = f.dump();

        f.m.dm.db().query("PRAGMA busy_timeout = 100");
        auto other = std::make_unique<Database>(0);
        other->open(f.base.file());
        if (writer) {
            other->query("BEGIN IMMEDIATE");
        } else {
            other->query("BEGIN");
            other->scalar("SELECT COUNT(*) FROM TB_ACOMPANHAMENTO");
        }
        // The question comes before the lock is needed; at the error message the other workstation lets
        // go, so that the probe sees only what this program still holds.
        f.messenger.answers = {true};
        bool asked = false;
        f.messenger.antes = [&] {
            if (!asked) {
                asked = true;
                return;
            }
            other.reset();
        };
        QCOMPARE(f.model.grava(tela).resultado, Resultado::Falhou);
        QCOMPARE(f.messenger.messages, QStringList{"Registro está sendo alterado por outro usuário"});
        QCOMPARE(f.messenger.kinds, QList<MessageKind>{MessageKind::Error});
        QCOMPARE(f.messenger.lockLivre.last(), true);
        QCOMPARE(f.dump(), antes);
        QCOMPARE(f.m.dm.carteira().size(), 3);
    }

    // A read-only quarter writes only its value fields: the operator type, total, plan types and groups
    // stay as stored whatever the screen holds, and no question is asked. Releasing editing lets them
    // change.
    void readOnlyQuarterWritesOnlyItsValues() {
        Fixture f(Hoje2007);
        f.quarter(Q2006).trimestre(Q2006, 1, 5000).carteiraCompleta(false);
        const QDate q(2006, 7, 1);
        f.quarter(q)
            .trimestre(q, 1, 5000)
            .carteiraCompleta(false)
            .carteira(1, 0, true)
            .quadroPreenchido(1, 0, 11);
        Tela tela = f.abre(q);
        QVERIFY(!f.model.editavel());

        // Closing it unchanged writes nothing: it succeeds even while another workstation holds the lock.
        {
            f.m.dm.db().query("PRAGMA busy_timeout = 100");
            Database other(0);
            other.open(f.base.file());
            other.query("BEGIN IMMEDIATE");
            QCOMPARE(f.model.grava(tela).resultado, Resultado::Gravado);
            QVERIFY(f.messenger.messages.isEmpty());
            other.query("ROLLBACK");
        }

        const QStringList carteira = f.dump().filter("RL_CARTEIRA") + f.dump().filter("RL_ITEM");
        tela.tipo = 0;
        tela.totalBeneficiarios = "9.999";
        tela.planos = {false, true, true};
        tela.despesaNaoAssistencial = "1.234,56";
        tela.taxaMortalidade = "1,5";
        QCOMPARE(f.model.grava(tela).resultado, Resultado::Gravado);
        QVERIFY(f.messenger.questions.isEmpty());
        QCOMPARE(f.dump().filter("RL_CARTEIRA") + f.dump().filter("RL_ITEM"), carteira);
        QCOMPARE(
            f.value("SELECT CD_TIPO_OPER FROM TB_ACOMPANHAMENTO WHERE DT_INIC_VIGN = ?", {Database::toSql(q)})
                .toInt(),
            1);
        QCOMPARE(
            f.value("SELECT NR_TOT_BENE FROM TB_ACOMPANHAMENTO WHERE DT_INIC_VIGN = ?", {Database::toSql(q)})
                .toInt(),
            5000);
        QCOMPARE(f.value("SELECT VL_DESP_NAO_ASST FROM TB_ACOMPANHAMENTO WHERE DT_INIC_VIGN = ?",
                         {Database::toSql(q)})
                     .toDouble(),
                 1234.56);

        f.model.liberaEdicao();
        QVERIFY(f.model.editavel());
        f.messenger.answers = {true};
        QCOMPARE(f.model.grava(tela).resultado, Resultado::Gravado);
        QCOMPARE(f.itens(1, 0), 0);
        QCOMPARE(f.itens(2, 0), f.catalogo(11));
    }

    // The maternal mortality fields belong to old-regime fourth quarters of editions 4, 5, 7 and 8.
    void maternalFields_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("shown");
        QTest::newRow("2004 Q4 medical") << Q2004 << 1 << true;
        QTest::newRow("2003 Q4 medical") << QDate(2003, 10, 1) << 1 << true;
        QTest::newRow("2004 Q3 medical") << QDate(2004, 7, 1) << 1 << false;
        QTest::newRow("2004 Q4 dental") << Q2004 << 0 << false;
        QTest::newRow("2005 Q4 medical") << QDate(2005, 10, 1) << 1 << false;
    }
    void maternalFields() {
        QFETCH(QDate, quarter);
        QFETCH(int, tipo);
        QFETCH(bool, shown);
        Fixture f(Hoje2007);
        f.quarter(quarter).trimestre(quarter, tipo, 1000).carteiraCompleta(false);
        f.abre(quarter);
        QCOMPARE(f.model.mostraMortalidadeMaterna(), shown);
        QCOMPARE(f.model.regimeAntigo(), quarter < AnnexEraStart);
    }
};

QTEST_GUILESS_MAIN(TstCaracterizacao)
#include "tst_caracterizacao.moc"
