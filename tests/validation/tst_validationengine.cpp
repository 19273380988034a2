/*
 * Drives ValidationEngine over small hand-built quarters and compares the exact lines it writes.
 * The Quarter helper makes a temporary base, seeds one operator and quarter with every portfolio
 * row inactive, connects TdmZEP, and builds the three annex modules and the engine over it. Each
 * case then seeds or alters rows with QuarterBuilder or raw SQL and calls run. The helpers from,
 * section, oldEraWalk and annexEraWalk cut or build the expected line lists, so a case states only
 * the lines its change should produce. The last groups call the engine's static helpers and
 * FindingsGrid directly, without a run.
 */
#include "common/Error.h"
#include "common/Trimestre.h"
#include "data/TdmAnexoIIA.h"
#include "data/TdmAnexoIII.h"
#include "data/TdmAnexoIV.h"
#include "data/TdmZEP.h"
#include "support/QuarterBuilder.h"
#include "support/ScriptedMessenger.h"
#include "support/TempBase.h"
#include "validation/FindingsGrid.h"
#include "validation/ValidationEngine.h"

#include <QTest>
#include <utility>

using namespace zep;

using Lines = QStringList;
using Sections = QMap<int, QStringList>;

namespace {

// Registration number used when a case does not give its own. The registration cases show it
// passes the check-digit test, while 123456 fails it.
const QString Operadora = QStringLiteral("123455");

// The findings texts, written out as the regulator's program shows them.
const QString Cadastro = QStringLiteral("[ CADASTRO ]");
const QString Assistencia = QStringLiteral("[ ASSISTÊNCIA ]");
// The registration end line has three leading blanks; every other section's end line has six.
// Lines are compared whole, so the blanks matter.
const QString CadastroSemErros = QStringLiteral("   >>> SEM ERROS! <<<");
const QString SemErros = QStringLiteral("      >>> SEM ERROS! <<<");
const QString NaoSelecionado = QStringLiteral("      >>> NÃO SELECIONADO! <<<");
// Written when no plan is active. The run then stops before the assistance title.
const QString SemPlanos = QStringLiteral("  Erro: Não há planos selecionados!");
// Unlike the other titles, this one ends with a blank.
const QString TituloAnexoII = QStringLiteral("  [ Anexo II ] ");
const QString TituloAnexoIIA = QStringLiteral("  [ Anexo II - A ]");
const QString TituloAnexoIII = QStringLiteral("  [ Anexo III ]");
const QString TituloAnexoIV = QStringLiteral("  [ Anexo IV ]");
// Plan titles. Before the annex era, oldEraWalk emits them by key condition in the order 1, 3, 2.
const QString Individual = QStringLiteral("  [ Individual / Familiar ]");
const QString ComPatrocinador = QStringLiteral("  [ Coletivo com patrocinador ]");
const QString SemPatrocinador = QStringLiteral("  [ Coletivo sem patrocinador ]");
// Group titles, one under each plan before the annex era, in group order 1, 2, 3.
const QString Expostos = QStringLiteral("     [ Beneficiários Expostos ]");
const QString ExpostosNaoBeneficiarios = QStringLiteral("     [ Expostos Não Beneficiários ]");
const QString NaoExpostos = QStringLiteral("     [ Beneficiários Não Expostos ]");

// Item descriptions of the shipped catalogue quoted by the item messages.
const QString Preventivos = QStringLiteral("Procedimentos odontológicos preventivos");
// Description of item 1, the item that the t6 cases and the B.N.E. cases below key.
const QString TotalBNE = QStringLiteral("Total referente a beneficiários não expostos");
const QString NaoAssistenciais = QStringLiteral("Despesas não assistenciais");
const QString PartosNormais = QStringLiteral("Partos normais");
const QString Consultas = QStringLiteral("Consultas médicas");
const QString Diarias = QStringLiteral("Diárias de internação, exceto UTI e semi-intensiva");
const QString Exames = QStringLiteral("Exames complementares");
const QString UtiNeonatal = QStringLiteral("Internações de recém-nascidos em UTI/CTI neonatal");
const QString Ressonancia = QStringLiteral("Ressonância magnética");
const QString Cirurgias = QStringLiteral("Cirurgias cardíacas com circulação extracorpórea");
const QString SangueOculto = QStringLiteral("Pesquisas de sangue oculto nas fezes (50 anos ou mais)");
const QString Amputacao =
    QStringLiteral("Internações por amputação de membros inferiores por diabetes mellitus");

// Item messages: warning, error with one leading blank, error with two.
QString aviso(const QString& item, const char* texto) {
    // The item description is quoted with straight double quotes, and the rule text follows the
    // closing quote with no blank added. Callers therefore start it with " - " or " não".
    return QStringLiteral("  Aviso: Item \"") + item + QLatin1Char('"') + QString::fromUtf8(texto);
}
QString erro1(const QString& item, const char* texto) {
    return QStringLiteral(" Erro: Item \"") + item + QLatin1Char('"') + QString::fromUtf8(texto);
}
QString erro2(const QString& item, const char* texto) {
    return QStringLiteral("  Erro: Item \"") + item + QLatin1Char('"') + QString::fromUtf8(texto);
}

// A null QVariant. Written into a column it leaves that column NULL; in the perinatal table it
// means no row is written at all.
const QVariant N;

// Packs the six expense values in the order: exposed, events, total expense, recovery,
// co-participation, insurance. The rule cases below rely on this order to say which column is
// empty or negative.
QVariantList seis(const QVariant& expo, const QVariant& even, const QVariant& totl, const QVariant& recp,
                  const QVariant& copt, const QVariant& sgro) {
    return {expo, even, totl, recp, copt, sgro};
}

// One operator and one registered quarter of it, written straight into a fresh database, every portfolio
// row inactive; the data module connected on the operator and the engine over it. `seed` writes the rows
// each case needs.
class Quarter {
public:
    // The operator is written through a separate Database handle that is closed before conecta. If
    // the connection fails, the constructor throws Error with the messenger's messages, so a case
    // cannot go on with an unconnected module.
    Quarter(const QDate& quarter, const QVariant& type, const QVariant& total,
            const QString& registro = Operadora, const QString& nome = QStringLiteral("Alfa Saúde"),
            const QString& cnpj = QStringLiteral("11222333000181"))
        : quarter_(quarter), registro_(registro) {
        {
            Database db;
            db.open(base_.file());
            test::QuarterBuilder(db).operadora(registro, nome, cnpj);
        }
        test::ScriptedMessenger messenger;
        if (!dm.conecta(base_.file(), registro, messenger))
            throw Error(QStringLiteral("test database did not open: ") + messenger.messages.join(' '));
        // Registers the quarter with its operator type and total, and writes the portfolio rows,
        // in one transaction on the connected base.
        dm.db().transaction([&] { seed.trimestre(quarter, type, total).carteiraCompleta(false); });
    }

    // Group numbers start at 1 before AnnexEraStart and at 0 from it. For example, a 2003 quarter
    // gives 1 and a 2005 quarter gives 0; cases use this to reach the first portfolio row of plan
    // 1.
    int firstGroup() const { return quarter_ < AnnexEraStart ? 1 : 0; }

    // Statements a case runs to alter the seeded rows.
    void exec(const char* sql) { dm.db().query(QString::fromUtf8(sql)); }
    // Runs the statements in order. An empty list runs nothing, which is how baseline cases leave
    // the seed untouched.
    void exec(const QStringList& statements) {
        for (const QString& sql : statements)
            dm.db().query(sql);
    }

    // An annex-era quarter without a finding: the individual plan active and keyed, the other two inactive;
    // the three annexes with a few rows each, Anexo III agreeing with the expense table parent by parent
    // (events 5 per keyed expense item), 100 deliveries and 96 births.
    void annexBaseline() {
        // first selects the first annex edition, meaning quarters before SecondAnnexEditionStart.
        // The individual row (condition 1, group 0) is made active with 1000 beneficiaries and
        // keyed on table 11 in the first edition or table 15 in the second.
        dm.db().transaction([&] {
            const bool first = quarter_ < SecondAnnexEditionStart;
            seed.carteira(1, 0, true, 1000)
                .quadroPreenchido(1, 0, first ? 11 : 15)
                .anexoIIA(1, {600, 30, 3000.0, 300.0, 60.0})
                .anexoIIA(2, {100, 5, 500.0})
                .anexoIIA(3, {400, 10, 1000.0, 100.0, 20.0});
            // These items are keyed in Anexo III at 5 events each, which matches the expense rows
            // keyed on the same items. The list differs between the two editions; the comparison
            // cases change 66, 89 and 80 here.
            const QList<int> mirrors = first ? QList<int>{66, 72, 78, 80, 84, 85, 86, 87, 88, 89}
                                             : QList<int>{66, 72, 78, 10, 84, 85, 86, 87, 12, 131, 132};
            for (int item : mirrors)
                seed.anexoIII(item, 5);
            // In the first edition only, items 91 to 95 get 1 event each. The
            // typed-hospitalisation case raises 91 to make its parent differ.
            if (first)
                for (int item : {91, 92, 93, 94, 95})
                    seed.anexoIII(item, 1);
            // Items 39 to 43 get 1 event each. The consultations case raises 39, which shows that
            // these feed the consultations parent.
            for (int item : {39, 40, 41, 42, 43})
                seed.anexoIII(item, 1);
            // Item 49 is the Anexo III item the per-item cases edit. Anexo IV gets item 13 at 100
            // events and item 26 at 96, plus item 99 with 50 exposed and 10 events.
            seed.anexoIII(49, 3).anexoIV(13, N, 100).anexoIV(26, N, 96).anexoIV(99, 50, 10);
        });
    }

    QStringList run() {
        // The current quarter is set in the context first, then AbreTrimestre opens it, then the
        // engine validates. The engine's lines are returned, and the grid collects the same lines.
        dm.contexto().TrimestreAtual = quarter_;
        dm.AbreTrimestre(registro_, quarter_);
        engine.ValidaAssistencia(grid, NomeDoTrimestre(quarter_));
        return engine.linhas();
    }

private:
    // Declared first, so the base file exists before any other member is built.
    test::TempBase base_;
    QDate quarter_;
    QString registro_;

public:
    // Public so cases can seed, edit and inspect directly. The annex modules and the engine are
    // built from dm, so dm must be declared before them.
    TdmZEP dm;
    TdmAnexoIIA anexoIIA{dm};
    TdmAnexoIII anexoIII{dm};
    TdmAnexoIV anexoIV{dm};
    ValidationEngine engine{dm, anexoIIA, anexoIII, anexoIV};
    FindingsGrid grid;
    // seed reads registro_ and quarter_. Those fields are declared above it, so they are already
    // initialised; moving them below seed would hand it unset values.
    test::QuarterBuilder seed{dm.db(), registro_, quarter_};
};

// The lines from the first line equal to `title` (itself included) to the end.
Lines from(const Lines& lines, const QString& title) {
    // indexOf finds the first exact match. No match gives an empty list, which then fails any
    // comparison against non-empty expected lines.
    const qsizetype at = lines.indexOf(title);
    return at < 0 ? Lines{} : lines.mid(at);
}

// The lines after the n-th line equal to `title`, up to the next title.
Lines section(const Lines& lines, const QString& title, int n = 0) {
    // Each pass searches after the previous hit, so n = 1 gives the body under the second
    // occurrence. If a title is missing, the result is one placeholder line naming it, so the
    // failing comparison shows which title was absent.
    qsizetype at = -1;
    for (int i = 0; i <= n; ++i) {
        at = lines.indexOf(title, at + 1);
        if (at < 0)
            return {QStringLiteral("<no title %1>").arg(title)};
    }
    Lines body;
    // The body stops at the next line holding '[', because every title here is written with one. A
    // message line holding '[' would also end it.
    for (qsizetype i = at + 1; i < lines.size() && !lines.at(i).contains(QLatin1Char('[')); ++i)
        body << lines.at(i);
    return body;
}

// The assistance section of an old-era quarter: per portfolio row (key condition * 10 + group) the lines
// before its titles and the lines after them; a row without lines of its own is inactive.
Lines oldEraWalk(const Sections& body, const Sections& before = {}) {
    // For example, key 13 is condition 1, group 3. It contributes before.value(13), then
    // NaoExpostos, then body.value(13), which falls back to the not-selected line.
    Lines lines{Assistencia};
    const QList<std::pair<int, QString>> conditions{
        {1, Individual}, {3, SemPatrocinador}, {2, ComPatrocinador}};
    const QStringList groups{Expostos, ExpostosNaoBeneficiarios, NaoExpostos};
    for (const auto& [condition, title] : conditions) {
        for (int group = 1; group <= 3; ++group) {
            const int key = condition * 10 + group;
            // A row's before lines come ahead of all its titles. For group 1 that means ahead of
            // the plan title too, matching where negative portfolio figures are written.
            lines << before.value(key);
            if (group == 1)
                lines << title;
            // A key absent from body stands for an inactive row. An empty list given for a key
            // stands for an active row that writes nothing at all, as in the count-check case.
            lines << groups.at(group - 1) << body.value(key, {NaoSelecionado});
        }
    }
    return lines;
}

// The assistance section of an annex-era quarter whose individual plan alone is active.
Lines annexEraWalk(const Lines& individual, const Lines& anexoIIA, const Lines& anexoIII,
                   const Lines& anexoIV) {
    // Only the individual plan's body and the annex bodies vary; the other two plans each show the
    // not-selected line. The anexoIV argument carries its own title, because a quarter with no
    // Anexo IV rows writes its error without one.
    return Lines{Assistencia, TituloAnexoII, Individual} + individual +
           Lines{SemPatrocinador, NaoSelecionado, ComPatrocinador, NaoSelecionado, TituloAnexoIIA} +
           anexoIIA + Lines{TituloAnexoIII} + anexoIII + anexoIV;
}
// The Anexo IV part of a quarter whose Anexo IV shows no findings.
const Lines AnexoIVSemErros{TituloAnexoIV, SemErros};

} // namespace

class TstValidationEngine : public QObject {
    Q_OBJECT
private slots:
    // --- The registration section and the early stop -------------------------------------------------------

    void registrationSection_data() {
        // The columns are: quarter, registration, company name, CNPJ, operator type and declared
        // total. Next come the beneficiaries on the first portfolio row, the count for group 2
        // (written only before the annex era) and whether the first row is active. Last come the
        // expected lines, whether the run reaches the assistance title, and the BeneficiariosZero
        // flag afterwards. The expected lines run up to the assistance title, or cover all lines
        // when the run stops.
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<QString>("registro");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QVariant>("total");
        QTest::addColumn<QVariant>("portfolio");
        QTest::addColumn<QVariant>("exposedNonBeneficiaries");
        QTest::addColumn<bool>("active");
        QTest::addColumn<Lines>("expected");
        QTest::addColumn<bool>("continues");
        QTest::addColumn<bool>("beneficiariosZero");

        const QDate q2003(2003, 4, 1);
        const QDate q2005(2005, 4, 1);
        const QString reg = Operadora;
        const QString nome = QStringLiteral("Alfa Saúde");
        const QString cnpj = QStringLiteral("11222333000181");
        const QString regErro = QStringLiteral("  Erro: Número de registro da operadora inválido");
        const QString cnpjErro = QStringLiteral("  Erro: CNPJ da operadora inválido");
        const QString nomeErro = QStringLiteral("  Erro: Razão Social da operadora não informada");
        const QString tipoErro = QStringLiteral("  Erro: Código do tipo de operadora inválido");
        const QString zero = QStringLiteral("  Aviso: Quantidade de beneficiários com valor \"ZERO\"!");
        const QString difere = QStringLiteral(
            "  Erro: Quantidade de beneficiários difere do somatório de beneficiários da Carteira !");

        QTest::newRow("all right") << q2003 << reg << nome << cnpj << QVariant(0) << QVariant(1000)
                                   << QVariant(1000) << N << true << Lines{Cadastro, CadastroSemErros} << true
                                   << false;
        QTest::newRow("registration number with a wrong check digit")
            << q2003 << QStringLiteral("123456") << nome << cnpj << QVariant(0) << QVariant(1000)
            << QVariant(1000) << N << true << Lines{Cadastro, regErro} << true << false;
        QTest::newRow("invalid CNPJ blocks the end line even with type and total right")
            << q2003 << reg << nome << QStringLiteral("11222333000180") << QVariant(1) << QVariant(1000)
            << QVariant(1000) << N << true << Lines{Cadastro, cnpjErro} << true << false;
        QTest::newRow("company name of blanks")
            << q2003 << reg << QStringLiteral("   ") << cnpj << QVariant(0) << QVariant(1000)
            << QVariant(1000) << N << true << Lines{Cadastro, nomeErro} << true << false;
        // With all three wrong, the messages come in this order: registration, CNPJ, name.
        QTest::newRow("the three checks in order")
            << q2003 << QStringLiteral("123456") << QString() << QStringLiteral("00000000000000")
            << QVariant(0) << QVariant(1000) << QVariant(1000) << N << true
            << Lines{Cadastro, regErro, cnpjErro, nomeErro} << true << false;
        // Type 2 is rejected before 2005 and, as the next row shows, no longer checked from 2005.
        QTest::newRow("operator type 2 before 2005")
            << QDate(2004, 10, 1) << reg << nome << cnpj << QVariant(2) << QVariant(1000) << QVariant(1000)
            << N << true << Lines{Cadastro, tipoErro} << true << false;
        QTest::newRow("operator type not checked from 2005")
            << q2005 << reg << nome << cnpj << QVariant(2) << QVariant(1000) << QVariant(1000) << N << true
            << Lines{Cadastro, CadastroSemErros} << true << false;
        // Before 2005, a zero total writes the warning and sets BeneficiariosZero. The active-plan
        // check is skipped, so the run goes on with no active row.
        QTest::newRow("zero beneficiaries before 2005: warning, no active-plan check")
            << q2003 << reg << nome << cnpj << QVariant(0) << QVariant(0) << QVariant(0) << N << false
            << Lines{Cadastro, zero, CadastroSemErros} << true << true;
        // From 2005, a zero total writes no warning and leaves the flag false. With no active
        // plan, the run then stops.
        QTest::newRow("zero beneficiaries from 2005: no warning, the run stops")
            << q2005 << reg << nome << cnpj << QVariant(0) << QVariant(0) << QVariant(0) << N << false
            << Lines{Cadastro, SemPlanos} << false << false;
        // A total of 0 against 50 in the portfolio gives both the warning and the difference
        // error, and the flag is still set.
        QTest::newRow("zero total with a portfolio: warning, then the difference")
            << q2003 << reg << nome << cnpj << QVariant(0) << QVariant(0) << QVariant(50) << N << true
            << Lines{Cadastro, zero, difere} << true << true;
        QTest::newRow("no active plan ends the run")
            << q2003 << reg << nome << cnpj << QVariant(0) << QVariant(1000) << QVariant(1000) << N << false
            << Lines{Cadastro, SemPlanos} << false << false;
        // Errors written before the stop stay ahead of the stop line.
        QTest::newRow("errors before the stop stay")
            << q2005 << reg << nome << QStringLiteral("11222333000180") << QVariant(1) << QVariant(1000)
            << QVariant(1000) << N << false << Lines{Cadastro, cnpjErro, SemPlanos} << false << false;
        QTest::newRow("total differs from the portfolio")
            << q2003 << reg << nome << cnpj << QVariant(0) << QVariant(1000) << QVariant(900) << N << true
            << Lines{Cadastro, difere} << true << false;
        // A total of 1000 against 1000 on group 1 plus 300 on group 2 passes, because group 2 is
        // not summed.
        QTest::newRow("exposed non-beneficiaries left out of the sum")
            << q2003 << reg << nome << cnpj << QVariant(0) << QVariant(1000) << QVariant(1000)
            << QVariant(300) << true << Lines{Cadastro, CadastroSemErros} << true << false;
        // A total of 300 held only by group 2, with nothing on group 1, fails for the same reason.
        QTest::newRow("exposed non-beneficiaries alone do not make the total")
            << q2003 << reg << nome << cnpj << QVariant(0) << QVariant(300) << N << QVariant(300) << true
            << Lines{Cadastro, difere} << true << false;
        // 999 against 1000 fails in the annex era too.
        QTest::newRow("annex era: the sum is checked too")
            << q2005 << reg << nome << cnpj << QVariant(1) << QVariant(1000) << QVariant(999) << N << true
            << Lines{Cadastro, difere} << true << false;
        // Type 5 fails, and the type error comes before the difference error.
        QTest::newRow("type and total errors in order")
            << q2003 << reg << nome << cnpj << QVariant(5) << QVariant(1000) << QVariant(10) << N << true
            << Lines{Cadastro, tipoErro, difere} << true << false;
    }
    void registrationSection() {
        QFETCH(QDate, quarter);
        QFETCH(QString, registro);
        QFETCH(QString, nome);
        QFETCH(QString, cnpj);
        QFETCH(QVariant, type);
        QFETCH(QVariant, total);
        QFETCH(QVariant, portfolio);
        QFETCH(QVariant, exposedNonBeneficiaries);
        QFETCH(bool, active);
        QFETCH(Lines, expected);
        QFETCH(bool, continues);
        QFETCH(bool, beneficiariosZero);

        Quarter q(quarter, type, total, registro, nome, cnpj);
        // Depending on the era, this is the row of group 1 or group 0. It holds the portfolio
        // figure and the active flag the registration checks read.
        q.seed.carteira(1, q.firstGroup(), active, portfolio);
        // Group 2 exists only before the annex era. It is written inactive and holds the count
        // that must stay out of the sum.
        if (quarter < AnnexEraStart)
            q.seed.carteira(1, 2, false, exposedNonBeneficiaries);
        // The flag of an earlier run must not survive.
        q.dm.contexto().BeneficiariosZero = true;
        const Lines lines = q.run();

        // Finding the assistance title proves the run went on. The expected list covers what comes
        // before it, or every line when the run stopped.
        const qsizetype assistance = lines.indexOf(Assistencia);
        QCOMPARE(assistance >= 0, continues);
        QCOMPARE(continues ? lines.first(assistance) : lines, expected);
        QCOMPARE(q.dm.contexto().BeneficiariosZero, beneficiariosZero);

        // Every line reaches the grid in order: titles in the first column as they are, messages trimmed in
        // the second.
        const QList<FindingsGrid::Row>& rows = q.grid.rows();
        // Every line of the run reaches the grid: exactly one grid row per line.
        QCOMPARE(rows.size(), lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // A line counts as a title when it holds '[', the same rule that section uses.
            const bool title = lines.at(i).contains(QLatin1Char('['));
            QCOMPARE(rows.at(i).titulo, title ? lines.at(i) : QString());
            QCOMPARE(rows.at(i).mensagem, title ? QString() : lines.at(i).trimmed());
        }
        // The grid's error state matches whether any line contains "Erro:".
        QCOMPARE(q.grid.temErro(), lines.filter(QStringLiteral("Erro:")).size() > 0);
    }

    // --- The walk over the portfolio
    // ---------------------------------------------------------------------------

    void portfolioWalk_data() {
        // Each case edits the seeded quarter with SQL and gives the whole assistance section
        // through oldEraWalk.
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<Lines>("expected");

        // October is the fourth quarter, the only one in which the maternal mortality figures
        // pass.
        const QDate october(2003, 10, 1);
        const QString taxa = QStringLiteral(
            "  Erro: Taxa de mortalidade materna informada em período diferente do último trimestre!");
        const QString coeficiente = QStringLiteral(
            "  Erro: Coeficiente de mortalidade materna informada em período diferente do último trimestre!");
        // Sets both figures on condition 1, group 2, and the coefficient alone on condition 1,
        // group 1.
        const QStringList mortalidade{
            "UPDATE RL_CARTEIRA_ASSISTENCIAL SET VL_TAXA_MORTE_MATERN = 1.5, VL_COEF_MORTE_MATERN = 0.5 "
            "WHERE CD_COND_CTRT = 1 AND CD_TIPO_EXPOSTO = 2",
            "UPDATE RL_CARTEIRA_ASSISTENCIAL SET VL_COEF_MORTE_MATERN = 12 "
            "WHERE CD_COND_CTRT = 1 AND CD_TIPO_EXPOSTO = 1"};

        QTest::newRow("one active keyed row") << october << QStringList{} << oldEraWalk({{11, {SemErros}}});
        QTest::newRow("a missing item clears the row")
            << october << QStringList{"DELETE FROM RL_ITEM_DESP_ASSISTENCIAL WHERE CD_ITEM_DESP_ASST = 16"}
            << oldEraWalk({{11,
                            {QStringLiteral("  Erro: Item \"Procedimentos odontológicos preventivos\" não "
                                            "cadastrado para o período atual!")}}});
        // An extra expense row for item 5 on the active row makes the stored rows disagree with
        // the table. The row then writes neither a message nor the end line, which the empty list
        // for key 11 expresses.
        QTest::newRow("a stored row the table lacks fails the count check without a message")
            << october
            << QStringList{"INSERT INTO RL_ITEM_DESP_ASSISTENCIAL (DT_INIC_VIGN, NR_REGS_OPER, CD_COND_CTRT, "
                           "CD_TIPO_EXPOSTO, CD_ITEM_DESP_ASST, NR_ORDE_ITEM, NR_EVEN) "
                           "SELECT DT_INIC_VIGN, NR_REGS_OPER, 1, 1, 5, 50, 5 FROM TB_ACOMPANHAMENTO"}
            << oldEraWalk({{11, {}}});
        // Activating every group 3 row without keying expense rows gives two errors for each plan:
        // the missing-item error for the total item, then a plan-level error naming the plan.
        QTest::newRow("active rows without expense rows, one text per plan")
            << october
            << QStringList{"UPDATE RL_CARTEIRA_ASSISTENCIAL SET ID_COND_ATIV = 1 WHERE CD_TIPO_EXPOSTO = 3"}
            << oldEraWalk({{11, {SemErros}},
                           {13,
                            {QStringLiteral("  Erro: Item \"Total referente a beneficiários não expostos\" "
                                            "não cadastrado para o "
                                            "período atual!"),
                             QStringLiteral("  Erro: Informações sobre os \"Itens de Despesa Assistencial\" "
                                            "Individual/Familiar no período atual não cadastradas!")}},
                           {33,
                            {QStringLiteral("  Erro: Item \"Total referente a beneficiários não expostos\" "
                                            "não cadastrado para o "
                                            "período atual!"),
                             QStringLiteral("  Erro: Informações sobre os \"Itens de Despesa Assistencial\" "
                                            "Coletivo sem patrocínio no período atual não cadastradas!")}},
                           {23,
                            {QStringLiteral("  Erro: Item \"Total referente a beneficiários não expostos\" "
                                            "não cadastrado para o "
                                            "período atual!"),
                             QStringLiteral("  Erro: Informações sobre os \"Itens de Despesa Assistencial\" "
                                            "Coletivo com patrocínio no período atual não cadastradas!")}}});
        // Negative figures are reported in the before lines of their row whether the row is active
        // or not. Key 32 (condition 3, group 2) is inactive, so it shows its error ahead of its
        // titles and keeps its not-selected body. Key 11 still ends with the end line.
        QTest::newRow("negative portfolio figures come before the titles and clear nothing")
            << october
            << QStringList{"UPDATE RL_CARTEIRA_ASSISTENCIAL SET VL_TAXA_MORTE_MATERN = -1, "
                           "VL_COEF_MORTE_MATERN = -2 "
                           "WHERE CD_COND_CTRT = 1 AND CD_TIPO_EXPOSTO = 1",
                           "UPDATE RL_CARTEIRA_ASSISTENCIAL SET NR_BENE = -5 WHERE CD_COND_CTRT = 3 AND "
                           "CD_TIPO_EXPOSTO = 2"}
            << oldEraWalk({{11, {SemErros}}},
                          {{11,
                            {QStringLiteral("  Erro: Taxa de mortalidade materna com valor negativo"),
                             QStringLiteral(
                                 "  Erro: Total de coeficiente de mortalidade materna com valor negativo")}},
                           {32, {QStringLiteral("  Erro: Total de beneficiários com valor negativo")}}});
        // In quarters starting in January, April or July, group 1 loses its end line to the
        // coefficient error. Inactive group 2 writes both errors after its titles, followed by the
        // not-selected line.
        for (int month : {1, 4, 7})
            QTest::addRow("maternal mortality in a quarter starting in month %d", month)
                << QDate(2003, month, 1) << mortalidade
                << oldEraWalk({{11, {coeficiente}}, {12, {taxa, coeficiente, NaoSelecionado}}});
        // In October the same figures raise nothing.
        QTest::newRow("maternal mortality in the fourth quarter")
            << october << mortalidade << oldEraWalk({{11, {SemErros}}});
    }
    void portfolioWalk() {
        QFETCH(QDate, quarter);
        QFETCH(QStringList, sql);
        QFETCH(Lines, expected);

        // A dental operator (type 0) with a declared total of 1000.
        Quarter q(quarter, 0, 1000);
        // Condition 1, group 1 is the only active row; it holds 1000 beneficiaries and is keyed on
        // table 2.
        q.seed.carteira(1, 1, true, 1000).quadroPreenchido(1, 1, 2);
        q.exec(sql);
        const Lines lines = q.run();
        QCOMPARE(from(lines, Assistencia), expected);
        // GrupoAtual is left on the last row walked.
        QCOMPARE(q.dm.contexto().GrupoAtual, 3);
    }

    void simplifiedTableSwitch_data() {
        // stored is the table whose rows are keyed on both non-exposed rows. valid says whether
        // each of those rows ends with the end line, and missingItems whether it reports errors.
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("missingItems");

        // A row stored on the wrong table fails: silently through the count check when the table in force
        // is a part of the stored one, with missing-item errors when it is not.
        QTest::newRow("dental, 20.000: non-exposed on table 6")
            << QDate(2003, 4, 1) << 0 << 20000 << 6 << true << false;
        // With table 2 keyed where table 6 is in force, the row fails silently through the count
        // check.
        QTest::newRow("dental, 20.000: table 2 rows fail")
            << QDate(2003, 4, 1) << 0 << 20000 << 2 << false << false;
        QTest::newRow("dental 2004, 20.000: table 9 becomes 6")
            << QDate(2004, 4, 1) << 0 << 20000 << 6 << true << false;
        // Before July 2002 a dental operator at 20.001 keeps table 2 for the non-exposed group.
        QTest::newRow("dental, 20.001 before July 2002: table 2")
            << QDate(2002, 4, 1) << 0 << 20001 << 2 << true << false;
        // Keying table 6 where table 2 is in force gives missing-item errors, because the table in
        // force is not a part of the stored one.
        QTest::newRow("dental, 20.001 before July 2002: table 6 rows fail")
            << QDate(2002, 4, 1) << 0 << 20001 << 6 << false << true;
        QTest::newRow("dental, above 20.000: table 3 kept")
            << QDate(2003, 4, 1) << 0 << 25000 << 3 << true << false;
        // A medical operator at 100.000 uses table 6 for the non-exposed group.
        QTest::newRow("medical, 100.000: table 6") << QDate(2003, 4, 1) << 1 << 100000 << 6 << true << false;
        QTest::newRow("medical, 100.000: table 4 rows fail")
            << QDate(2003, 4, 1) << 1 << 100000 << 4 << false << false;
        QTest::newRow("medical 2004, 100.000: table 7 becomes 6")
            << QDate(2004, 4, 1) << 1 << 100000 << 6 << true << false;
        // One beneficiary above the threshold keeps the full table for the non-exposed group.
        QTest::newRow("medical, 100.001: table 5 kept")
            << QDate(2003, 4, 1) << 1 << 100001 << 5 << true << false;
        QTest::newRow("medical, 100.001: table 6 rows fail")
            << QDate(2003, 4, 1) << 1 << 100001 << 6 << false << true;
    }
    void simplifiedTableSwitch() {
        QFETCH(QDate, quarter);
        QFETCH(int, type);
        QFETCH(int, total);
        QFETCH(int, stored);
        QFETCH(bool, valid);
        QFETCH(bool, missingItems);

        Quarter q(quarter, type, total);
        // Group 1 stays inactive but carries the total, so the registration check passes.
        q.seed.carteira(1, 1, false, total);
        // Two non-exposed rows: the switch made for the first must be undone before the second.
        for (int condition : {1, 3})
            q.seed.carteira(condition, 3, true).quadroPreenchido(condition, 3, stored);
        // The quarter is opened once before run to record which table the context has in force.
        // The end check then proves each switch was undone.
        q.dm.contexto().TrimestreAtual = quarter;
        q.dm.AbreTrimestre(Operadora, quarter);
        const int inForce = q.dm.contexto().QuadroAtual;
        const Lines lines = q.run();
        for (int n = 0; n < 2; ++n) {
            // The walk visits condition 1 before condition 3, so n = 0 is the first seeded row and
            // n = 1 the second.
            const Lines body = section(lines, NaoExpostos, n);
            QCOMPARE(body.contains(SemErros), valid);
            QCOMPARE(!body.filter(QStringLiteral("Erro:")).isEmpty(), missingItems);
        }
        // After both rows, QuadroAtual is back to the table that opening the quarter put in force.
        QCOMPARE(q.dm.contexto().QuadroAtual, inForce);
    }

    // --- Item rules of the expense tables
    // ----------------------------------------------------------------------

    void expenseItemRules_data() {
        // The columns are: quarter, operator type, total, portfolio group, table, item, its six
        // values, and the expected body of the section holding the item.
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("item");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<Lines>("expected");

        const QDate early(2002, 4, 1);
        const QDate y2003(2003, 4, 1);
        const QDate y2004(2004, 4, 1);
        const QDate y2005(2005, 4, 1);
        const QDate y2007(2007, 4, 1);
        const auto row = [&](const char* name, const QDate& quarter, int type, int total, int group,
                             int table, int item, const QVariantList& values, const Lines& expected) {
            QTest::newRow(name) << quarter << type << total << group << table << item << values << expected;
        };
        // Shorthands that fix quarter, type, total and group for one table. t2 is a small dental
        // operator on table 2, t3 a dental one at 25000 on table 3, t4 a small medical one on
        // table 4 and t5 a medical one at 200000 on table 5. t6 is item 1 of the non-exposed group
        // on table 6.
        const auto t2 = [&](const char* name, int item, const QVariantList& values, const Lines& expected) {
            row(name, y2003, 0, 1000, 1, 2, item, values, expected);
        };
        const auto t3 = [&](const char* name, int item, const QVariantList& values, const Lines& expected) {
            row(name, y2003, 0, 25000, 1, 3, item, values, expected);
        };
        const auto t4 = [&](const char* name, int item, const QVariantList& values, const Lines& expected) {
            row(name, y2003, 1, 1000, 1, 4, item, values, expected);
        };
        const auto t5 = [&](const char* name, int item, const QVariantList& values, const Lines& expected) {
            row(name, y2003, 1, 200000, 1, 5, item, values, expected);
        };
        const auto t6 = [&](const char* name, const QVariantList& values, const Lines& expected) {
            row(name, y2003, 0, 1000, 3, 6, 1, values, expected);
        };
        // Rule texts that follow the quoted item. The first two have no final period, while the
        // required-column texts end with one.
        const char* naoInformado = " - dado não informado";
        const char* zero = " - valor igual a zero";
        const char* expostosProibidos = " não pode declarar quantidade de expostos.";
        const char* recuperacaoProibida =
            " não pode declarar valor de Recuperação de Inden. de Despesa Assist.";
        const char* coparticipacaoProibida =
            " não pode declarar valor de Partic. Benef. em Eventos Indenizáveis:Co-participação.";
        const char* segurosProibidos =
            " não pode declarar valor de Recuperação de Eventos Indenizáveis: Seguros.";
        const char* semExpostos = " - Nº de expostos - dado não informado.";
        const char* semEventos = " - Nº de eventos - dado não informado.";
        const char* semTotal = " - Total de Despesas - dado não informado.";
        const char* semRecuperacao =
            " - Recuperação de Indenização de Despesas Assistencial - dado não informado.";
        const char* semCoparticipacao =
            " - Partic. Benef. em Eventos Indenizáveis: Co-participação - dado não informado.";
        const char* semSeguros = " - Recuperação de Eventos Indenizáveis: Seguros - dado não informado.";
        // All six values empty.
        const QVariantList vazio = seis(N, N, N, N, N, N);

        // 1: every value empty.
        t2("1: table 2, empty line warns", 16, vazio, {aviso(Preventivos, naoInformado), SemErros});
        // Before July 2002 an empty delivery line on table 4 passes; later quarters warn.
        row("1: table 4 before July 2002, empty delivery line", early, 1, 1000, 1, 4, 13, vazio, {SemErros});
        t4("1: table 4 from July 2002, empty delivery line", 13, vazio,
           {aviso(PartosNormais, naoInformado), SemErros});
        row("1: table 5 before July 2002, empty hospital days", early, 1, 200000, 1, 5, 28, vazio,
            {SemErros});
        row("1: table 5 before July 2002, other lines warn", early, 1, 200000, 1, 5, 6, vazio,
            {aviso(Consultas, naoInformado), SemErros});
        t5("1: table 5 from July 2002, empty hospital days", 28, vazio,
           {aviso(Diarias, naoInformado), SemErros});
        // Item 8 left empty passes outside group 1 and warns in group 1.
        row("1: non-assistance line outside group 1", y2003, 0, 1000, 2, 2, 8, vazio, {SemErros});
        t2("1: non-assistance line in group 1", 8, vazio, {aviso(NaoAssistenciais, naoInformado), SemErros});
        t6("1: table 6", vazio, {aviso(TotalBNE, naoInformado), SemErros});
        t4("1: exams line before 2005", 3, vazio, {aviso(Exames, naoInformado), SemErros});
        // On table 11 the exams heading is exempt, while consultations still warn when empty.
        row("1: table 11, exams heading exempt, consultations warn", y2005, 1, 1000, 0, 11, 6, vazio,
            {aviso(Consultas, naoInformado), SemErros});
        // On table 15 an empty line never warns, although a line of zeros does.
        row("1: table 15 never warns", y2007, 1, 1000, 0, 15, 6, vazio, {SemErros});

        // 2: everything present and 0.
        t2("2: table 2, zeros", 16, seis(0, 0, 0, 0, N, N), {aviso(Preventivos, zero), SemErros});
        t3("2: table 3, zeros", 16, seis(0, 0, 0, N, 0, 0), {aviso(Preventivos, zero), SemErros});
        // With insurance empty beside zeros, the line is no zero line; rule 14 fires instead. Like
        // every error, it removes the end line.
        t3("2: table 3, insurance empty is rule 14", 16, seis(0, 0, 0, N, 0, N),
           {erro2(Preventivos, semSeguros)});
        // Zeros with the last two values empty give no warning on table 6, while the same line on
        // table 2 warns.
        t6("2: table 6 has no recovery family", seis(0, 0, 0, 0, N, N), {SemErros});
        row("2: table 4 before July 2002, delivery zeros", early, 1, 1000, 1, 4, 13, seis(0, 0, 0, 0, N, N),
            {SemErros});
        t4("2: table 4 from July 2002, delivery zeros", 13, seis(0, 0, 0, 0, N, N),
           {aviso(PartosNormais, zero), SemErros});
        row("2: non-assistance zeros outside group 1", y2003, 0, 1000, 2, 2, 8, seis(0, 0, 0, 0, N, N),
            {SemErros});
        row("2: table 15, zeros", y2007, 1, 1000, 0, 15, 6, seis(0, 0, 0, N, 0, 0),
            {aviso(Consultas, zero), SemErros});

        // 3: exposed but no events or money.
        t2("3: exposed only", 16, seis(10, 0, 0, 0, N, N), {aviso(Preventivos, zero), SemErros});
        // Table 6 does not warn on a line with an exposed count only.
        t6("3: not for table 6", seis(10, 0, 0, 0, N, N), {SemErros});

        // 1 to 3 pass over the B.N.E. total wherever its row is closed (every table but the small operators'
        // total-only one), as they pass over item 8 outside group 1.
        t2("1: B.N.E. total, table 2 group 1", 1, vazio, {SemErros});
        row("1: B.N.E. total, table 2 group 2", y2003, 0, 1000, 2, 2, 1, vazio, {SemErros});
        row("1: B.N.E. total, table 2 group 3 above 20.000", early, 0, 20001, 3, 2, 1, vazio, {SemErros});
        t4("1: B.N.E. total, table 4 group 1", 1, vazio, {SemErros});
        row("1: B.N.E. total, table 7 group 2", y2004, 1, 1000, 2, 7, 1, vazio, {SemErros});
        row("1: B.N.E. total, table 9 group 1", y2004, 0, 1000, 1, 9, 1, vazio, {SemErros});
        t2("2: B.N.E. total zeros, table 2", 1, seis(0, 0, 0, 0, N, N), {SemErros});
        row("2: B.N.E. total zeros, table 7", y2004, 1, 1000, 1, 7, 1, seis(0, 0, 0, 0, N, N), {SemErros});
        // On the B.N.E. total, an exposed count is an error rather than the zero warning other
        // items get.
        t2("3: B.N.E. total, only its exposed count is an error", 1, seis(10, 0, 0, 0, N, N),
           {erro2(TotalBNE, expostosProibidos)});

        // 4, 5: negative counts.
        t2("4: negative exposed", 16, seis(-1, 5, 100, 1, N, N),
           {erro1(Preventivos, " - valor exposto negativo.")});
        t2("5: negative events", 16, seis(10, -1, 100, 1, N, N),
           {erro1(Preventivos, " - valor evento negativo.")});
        t6("5: table 6, negative events", seis(N, -1, 100, 1, N, N),
           {erro1(TotalBNE, " - valor evento negativo.")});
        // Both negatives are reported, exposed first, in the single-blank shape of erro1.
        t2("4, 5: both, in order", 16, seis(-1, -1, 100, 1, N, N),
           {erro1(Preventivos, " - valor exposto negativo."),
            erro1(Preventivos, " - valor evento negativo.")});

        // 6 to 8: dental tables.
        t2("6: table 2, exposed on the non-exposed total", 1, seis(10, 5, 100, 1, N, N),
           {erro2(TotalBNE, expostosProibidos)});
        row("6: table 10, exposed on non-assistance", y2004, 0, 25000, 1, 10, 8, seis(10, N, 100, N, N, N),
            {erro2(NaoAssistenciais, expostosProibidos)});
        t2("7: table 2, recovery text", 8, seis(N, N, 100, N, 2, N),
           {erro2(NaoAssistenciais, recuperacaoProibida)});
        t3("7: table 3, co-participation text", 8, seis(N, N, 100, N, 2, N),
           {erro2(NaoAssistenciais, coparticipacaoProibida)});
        row("7: table 9, co-participation text", y2004, 0, 1000, 1, 9, 8, seis(N, N, 100, N, 2, N),
            {erro2(NaoAssistenciais, coparticipacaoProibida)});
        t3("8: insurance on non-assistance", 8, seis(N, N, 100, N, N, 3),
           {erro2(NaoAssistenciais, segurosProibidos)});
        // All three prohibitions fire on one line, in the order 6, 7, 8.
        t3("6 to 8 in order", 8, seis(10, N, 100, N, 2, 3),
           {erro2(NaoAssistenciais, expostosProibidos), erro2(NaoAssistenciais, coparticipacaoProibida),
            erro2(NaoAssistenciais, segurosProibidos)});

        // 9 to 14: required columns.
        t2("9: exposed empty", 16, seis(N, 5, 100, 1, N, N), {erro2(Preventivos, semExpostos)});
        // An exposed count of 0 counts as missing once events are keyed.
        t2("9: exposed 0 with events", 16, seis(0, 5, 100, 1, N, N), {erro2(Preventivos, semExpostos)});
        // Group 3 on table 3 is asked for no exposed count, so this line passes.
        row("9: not asked of group 3", y2003, 0, 25000, 3, 3, 16, seis(N, 5, 100, N, 2, 3), {SemErros});
        t2("10: events empty", 16, seis(10, N, 100, 1, N, N), {erro2(Preventivos, semEventos)});
        t2("10: events 0 with money", 16, seis(10, 0, 100, 1, N, N), {erro2(Preventivos, semEventos)});
        t2("11: total empty", 16, seis(10, 5, N, 1, N, N), {erro2(Preventivos, semTotal)});
        t2("11: total 0 with a recovery", 16, seis(10, 5, 0, 1, N, N), {erro2(Preventivos, semTotal)});
        t2("12: table 2, recovery empty", 16, seis(10, 5, 100, N, N, N),
           {erro2(Preventivos, semRecuperacao)});
        row("12: table 7, recovery empty", y2004, 1, 1000, 1, 7, 6, seis(10, 5, 100, N, N, N),
            {erro2(Consultas, semRecuperacao)});
        t3("13: table 3, co-participation empty", 16, seis(10, 5, 100, N, N, 3),
           {erro2(Preventivos, semCoparticipacao)});
        row("13: table 11, co-participation empty", y2005, 1, 1000, 0, 11, 6, seis(10, 5, 100, N, N, 3),
            {erro2(Consultas, semCoparticipacao)});
        row("14: table 15, insurance empty", y2007, 1, 1000, 0, 15, 6, seis(10, 5, 100, N, 2, N),
            {erro2(Consultas, semSeguros)});
        // Insurance is the only value given, as 0. Rules 9 to 12 fire in order, and the empty
        // co-participation raises nothing on table 2.
        t2("9 to 12 in order", 16, seis(N, N, N, N, N, 0),
           {erro2(Preventivos, semExpostos), erro2(Preventivos, semEventos), erro2(Preventivos, semTotal),
            erro2(Preventivos, semRecuperacao)});

        // 15 to 19: medical tables.
        t4("15: exposed on a delivery line", 13, seis(10, 5, N, N, N, N),
           {erro2(PartosNormais, expostosProibidos)});
        t4("15: exposed on the non-exposed total", 1, seis(10, 5, 100, 1, N, N),
           {erro2(TotalBNE, expostosProibidos)});
        row("15: table 8, exposed on neonatal intensive care", y2004, 1, 200000, 1, 8, 30,
            seis(10, 5, N, N, N, N), {erro2(UtiNeonatal, expostosProibidos)});
        t4("16: events on non-assistance", 8, seis(N, 5, 100, N, N, N),
           {erro2(NaoAssistenciais, " não pode declarar quantidade de eventos.")});
        t5("17: expense on a delivery line", 13, seis(N, 5, 100, N, N, N),
           {erro2(PartosNormais, " não pode declarar valor de despesa.")});
        t4("18: table 4, recovery text", 8, seis(N, N, 100, N, 2, N),
           {erro2(NaoAssistenciais, recuperacaoProibida)});
        t5("18: table 5, co-participation text", 13, seis(N, 5, N, N, 2, N),
           {erro2(PartosNormais, coparticipacaoProibida)});
        row("18: table 7, co-participation text", y2004, 1, 1000, 1, 7, 8, seis(N, N, 100, N, 2, N),
            {erro2(NaoAssistenciais, coparticipacaoProibida)});
        t5("19: insurance on non-assistance", 8, seis(N, N, 100, N, N, 3),
           {erro2(NaoAssistenciais, segurosProibidos)});
        // On one delivery line, the empty-events error comes first, then the exposed, expense and
        // co-participation prohibitions.
        t5("10, then 15, 17 and 18", 13, seis(10, N, 100, N, 2, N),
           {erro2(PartosNormais, semEventos), erro2(PartosNormais, expostosProibidos),
            erro2(PartosNormais, " não pode declarar valor de despesa."),
            erro2(PartosNormais, coparticipacaoProibida)});
    }
    void expenseItemRules() {
        QFETCH(QDate, quarter);
        QFETCH(int, type);
        QFETCH(int, total);
        QFETCH(int, group);
        QFETCH(int, table);
        QFETCH(int, item);
        QFETCH(QVariantList, values);
        QFETCH(Lines, expected);

        Quarter q(quarter, type, total);
        // The first row carries the total and is active only when the case's group is that first
        // group.
        q.seed.carteira(1, q.firstGroup(), group == q.firstGroup(), total);
        // When the case's group differs, that group is added and made active, with no beneficiary
        // count.
        if (group != q.firstGroup())
            q.seed.carteira(1, group, true);
        // The chosen table is set on the case's row, and the one item is written with the case's
        // six values.
        q.seed.quadroPreenchido(1, group, table).itens(1, group, table, {{item, values}});
        const Lines lines = q.run();
        // In the annex era the item lines sit under the individual plan title; before it, under
        // the group title.
        const QString title = quarter < AnnexEraStart
                                  ? QStringList{Expostos, ExpostosNaoBeneficiarios, NaoExpostos}.at(group - 1)
                                  : Individual;
        QCOMPARE(section(lines, title), expected);
    }

    // --- Annex sections
    // ----------------------------------------------------------------------------------------

    void annexSections_data() {
        QTest::addColumn<QDate>("quarter");
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<Lines>("expected");

        const QDate y2005(2005, 4, 1);
        const QDate y2007(2007, 4, 1);
        const Lines ok{SemErros};
        // The individual plan always ends clean. Each case gives the II-A and III bodies and, by
        // default, a clean Anexo IV.
        const auto walk = [&](const Lines& iia, const Lines& iii, const Lines& iv = AnexoIVSemErros) {
            return annexEraWalk(ok, iia, iii, iv);
        };
        // Comparison error for one parent label, written with a single leading blank.
        const auto comparacao = [](const char* rotulo) {
            return QStringLiteral(" Erro: Total de eventos dos itens da carteira ") +
                   QString::fromUtf8(rotulo) + QStringLiteral(" diferente do informado no Anexo II");
        };

        // In the baseline, the group 2 II-A row holds only three values and still passes.
        QTest::newRow("2005: nothing wrong, group 2 without recovery values")
            << y2005 << QStringList{} << walk(ok, ok);
        QTest::newRow("2007: nothing wrong") << y2007 << QStringList{} << walk(ok, ok);

        // Anexo II-A, rows in the order of the group descriptions: 1, 3, 2.
        QTest::newRow("II-A: quantity empty")
            << y2005 << QStringList{"UPDATE TB_ZEP_ANEXO_II_A SET NR_BENE = NULL WHERE CD_TIPO_EXPOSTO = 1"}
            << walk({QStringLiteral(" Erro: Beneficiários Expostos - Quantidade - dado não informado.")}, ok);
        QTest::newRow("II-A: events empty, group 2 too")
            << y2005 << QStringList{"UPDATE TB_ZEP_ANEXO_II_A SET NR_EVEN = NULL WHERE CD_TIPO_EXPOSTO = 2"}
            << walk({QStringLiteral(
                        " Erro: Expostos Não Beneficiários - Nº de eventos - dado não informado.")},
                    ok);
        QTest::newRow("II-A: expense empty")
            << y2005
            << QStringList{"UPDATE TB_ZEP_ANEXO_II_A SET VL_TOTL_DESP_ASST = NULL WHERE CD_TIPO_EXPOSTO = 3"}
            << walk({QStringLiteral(" Erro: Beneficiários Não Expostos - Total de despesa Assistencial - "
                                    "dado não informado.")},
                    ok);
        QTest::newRow("II-A: co-participation empty")
            << y2005
            << QStringList{"UPDATE TB_ZEP_ANEXO_II_A SET VL_RECP_COPT_EXPO = NULL WHERE CD_TIPO_EXPOSTO = 3"}
            << walk({QStringLiteral(" Erro: Beneficiários Não Expostos - Part. em Eventos Indenizáveis: "
                                    "Co-participação - dado não informado.")},
                    ok);
        QTest::newRow("II-A: insurance empty")
            << y2007
            << QStringList{"UPDATE TB_ZEP_ANEXO_II_A SET VL_RECP_SGRO_EXPO = NULL WHERE CD_TIPO_EXPOSTO = 1"}
            << walk({QStringLiteral(
                        " Erro: Beneficiários Expostos - Recuperação de Eventos Indenizáveis: Seguros - "
                        "dado não informado.")},
                    ok);
        QTest::newRow("II-A: row order and column order")
            << y2005
            << QStringList{"UPDATE TB_ZEP_ANEXO_II_A SET NR_EVEN = NULL WHERE CD_TIPO_EXPOSTO = 2",
                           "UPDATE TB_ZEP_ANEXO_II_A SET NR_BENE = NULL, VL_RECP_SGRO_EXPO = NULL "
                           "WHERE CD_TIPO_EXPOSTO = 3",
                           "UPDATE TB_ZEP_ANEXO_II_A SET VL_TOTL_DESP_ASST = NULL WHERE CD_TIPO_EXPOSTO = 1"}
            << walk(
                   {QStringLiteral(" Erro: Beneficiários Expostos - Total de despesa Assistencial - dado não "
                                   "informado."),
                    QStringLiteral(" Erro: Beneficiários Não Expostos - Quantidade - dado não informado."),
                    QStringLiteral(" Erro: Beneficiários Não Expostos - Recuperação de Eventos Indenizáveis: "
                                   "Seguros - dado não informado."),
                    QStringLiteral(
                        " Erro: Expostos Não Beneficiários - Nº de eventos - dado não informado.")},
                   ok);
        // A row with every value empty writes nothing, rather than five errors.
        QTest::newRow("II-A: an empty row gives nothing")
            << y2005
            << QStringList{"UPDATE TB_ZEP_ANEXO_II_A SET NR_BENE = NULL, NR_EVEN = NULL, VL_TOTL_DESP_ASST = "
                           "NULL, "
                           "VL_RECP_COPT_EXPO = NULL, VL_RECP_SGRO_EXPO = NULL WHERE CD_TIPO_EXPOSTO = 3"}
            << walk(ok, ok);
        // With no II-A rows, one error takes the place of the end line. Its text has two blanks
        // after the colon.
        QTest::newRow("II-A: no rows")
            << y2005 << QStringList{"DELETE FROM TB_ZEP_ANEXO_II_A"}
            << walk({QStringLiteral(
                        " Erro:  Informações sobre os itens do Anexo IIA não cadastradas no período")},
                    ok);

        // Anexo III.
        QTest::newRow("III: no rows")
            << y2005 << QStringList{"DELETE FROM TB_ZEP_ANEXO_III"}
            << walk(ok, {QStringLiteral(
                            " Erro:  Informações sobre os itens do Anexo III não cadastradas no período")});
        // Raising item 66 to 6 events against 5 in the expense table makes the exams parent
        // differ.
        QTest::newRow("III: exams differ")
            << y2005 << QStringList{"UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = 6 WHERE CD_ITEM_DESP_ASST = 66"}
            << walk(ok, {comparacao("Exames")});
        QTest::newRow("III: therapies differ")
            << y2005 << QStringList{"UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = 6 WHERE CD_ITEM_DESP_ASST = 89"}
            << walk(ok, {comparacao("Terapias")});
        QTest::newRow("III: typed hospitalisations differ")
            << y2005 << QStringList{"UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = 2 WHERE CD_ITEM_DESP_ASST = 91"}
            << walk(ok, {comparacao("Internações")});
        // In 2005, the expense table's own item 5 is summed into hospitalisations, so changing it
        // alone is enough.
        QTest::newRow("III: 2005 hospitalisations of the expense table itself")
            << y2005
            << QStringList{"UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EVEN = 6 WHERE CD_ITEM_DESP_ASST = 5"}
            << walk(ok, {comparacao("Internações")});
        QTest::newRow("III: consultations differ")
            << y2005 << QStringList{"UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = 2 WHERE CD_ITEM_DESP_ASST = 39"}
            << walk(ok, {comparacao("Consultas médicas")});
        // Errors follow parent order, so exams comes before consultations even though the
        // consultations change runs first.
        QTest::newRow("III: two parents differ, in parent order")
            << y2005
            << QStringList{"UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = 2 WHERE CD_ITEM_DESP_ASST = 39",
                           "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EVEN = 7 WHERE CD_ITEM_DESP_ASST = 80"}
            << walk(ok, {comparacao("Exames"), comparacao("Consultas médicas")});
        // Parent 96 in 2005 and parent 139 in 2007 are never compared, so 1000 events on item 49
        // pass.
        QTest::newRow("III: 2005 selected procedures (96) never compared")
            << y2005 << QStringList{"UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = 1000 WHERE CD_ITEM_DESP_ASST = 49"}
            << walk(ok, ok);
        QTest::newRow("III: 2007 selected procedures (139) never compared")
            << y2007 << QStringList{"UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = 1000 WHERE CD_ITEM_DESP_ASST = 49"}
            << walk(ok, ok);
        // In 2007, item 66 of the expense table is summed under the exams parent.
        QTest::newRow("III: 2007 exams of sub-group 9 counted under 3")
            << y2007
            << QStringList{"UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EVEN = 6 WHERE CD_ITEM_DESP_ASST = 66"}
            << walk(ok, {comparacao("Exames")});
        QTest::newRow("III: 2007 therapies of sub-group 11 counted under 4")
            << y2007
            << QStringList{"UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EVEN = 4 WHERE CD_ITEM_DESP_ASST = 86"}
            << walk(ok, {comparacao("Terapias")});
        QTest::newRow("III: 2007 hospitalisation sub-items")
            << y2007 << QStringList{"UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = 6 WHERE CD_ITEM_DESP_ASST = 131"}
            << walk(ok, {comparacao("Internações")});
        // An unlabelled parent keeps the label of the row before it; 170 and 177 have labels of their own.
        QTest::newRow("III: unlabelled parent carries the previous label")
            << y2005
            << QStringList{"UPDATE RL_QUADRO_TIPO_ITEM_DESP_ASST SET CD_ITEM_DESP_SUPERIOR = 7 "
                           "WHERE CD_QUADRO = 12 AND CD_ITEM_DESP_ASST = 49"}
            << walk(ok, {comparacao("Consultas médicas")});
        QTest::newRow("III: parent 170 is hospitalisations")
            << y2005
            << QStringList{"UPDATE RL_QUADRO_TIPO_ITEM_DESP_ASST SET CD_ITEM_DESP_SUPERIOR = 170 "
                           "WHERE CD_QUADRO = 12 AND CD_ITEM_DESP_ASST = 49"}
            << walk(ok, {comparacao("Internações")});
        QTest::newRow("III: parent 177 is exams")
            << y2005
            << QStringList{"UPDATE RL_QUADRO_TIPO_ITEM_DESP_ASST SET CD_ITEM_DESP_SUPERIOR = 177 "
                           "WHERE CD_QUADRO = 12 AND CD_ITEM_DESP_ASST = 49"}
            << walk(ok, {comparacao("Exames")});
        QTest::newRow("III: keyed item left empty")
            << y2005 << QStringList{"UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = NULL WHERE CD_ITEM_DESP_ASST = 49"}
            << walk(ok, {aviso(Cirurgias, " - Nº de eventos - dado não informado"), SemErros});
        // An empty or zero Anexo III item only warns, and the end line stays.
        QTest::newRow("III: item at zero")
            << y2005 << QStringList{"UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = 0 WHERE CD_ITEM_DESP_ASST = 49"}
            << walk(ok, {aviso(Cirurgias, " - valor igual a zero"), SemErros});
        // A negative item is an error in the single-blank shape and removes the end line.
        QTest::newRow("III: negative item")
            << y2005 << QStringList{"UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = -2 WHERE CD_ITEM_DESP_ASST = 49"}
            << walk(ok, {erro1(Cirurgias, " - valor evento negativo")});
        // Item 66 emptied in both tables keeps the Anexo III comparison quiet. The expense line
        // still warns under the individual plan.
        QTest::newRow("III: mirrored item without the events flag left empty")
            << y2005
            << QStringList{"UPDATE TB_ZEP_ANEXO_III SET NR_EVEN = NULL WHERE CD_ITEM_DESP_ASST = 66",
                           "UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EXPO = NULL, NR_EVEN = NULL, "
                           "VL_TOTL_DESP_ASST = "
                           "NULL, VL_RECP_COPT_EXPO = NULL, VL_RECP_SGRO_EXPO = NULL WHERE CD_ITEM_DESP_ASST "
                           "= 66"}
            << annexEraWalk({aviso(Ressonancia, " - dado não informado"), SemErros}, ok, ok, AnexoIVSemErros);

        // Anexo IV items: 99 asks for exposed and events, 102 for events only.
        const auto anexoIV = [&](const QString& linha) { return walk(ok, ok, {TituloAnexoIV, linha}); };
        // Errors take the place of the Anexo IV end line, while warnings keep it.
        const auto anexoIVAviso = [&](const QString& linha) {
            return walk(ok, ok, {TituloAnexoIV, linha, SemErros});
        };
        // Rewrites both values of the baseline's item 99 row.
        const auto item99 = [](const char* expo, const char* even) {
            return QStringList{QStringLiteral("UPDATE TB_ZEP_ANEXO_IV SET NR_EXPO = %1, NR_EVEN = %2 "
                                              "WHERE CD_ITEM_DESP_ASST = 99")
                                   .arg(QLatin1String(expo), QLatin1String(even))};
        };
        // Adds item 102, which the baseline lacks, with the given values and order 17.
        const auto item102 = [](const char* expo, const char* even) {
            return QStringList{QStringLiteral("INSERT INTO TB_ZEP_ANEXO_IV (NR_REGS_OPER, DT_INIC_VIGN, "
                                              "CD_ITEM_DESP_ASST, NR_EXPO, NR_EVEN, NR_ORDE_ITEM) "
                                              "SELECT NR_REGS_OPER, DT_INIC_VIGN, 102, %1, %2, 17 FROM "
                                              "TB_ACOMPANHAMENTO")
                                   .arg(QLatin1String(expo), QLatin1String(even))};
        };
        // With no rows, a single error is written without the Anexo IV title. It has two blanks
        // after the colon and a trailing blank.
        QTest::newRow("IV: no rows, no title")
            << y2005 << QStringList{"DELETE FROM TB_ZEP_ANEXO_IV"}
            << walk(ok, ok,
                    {QStringLiteral(
                        "  Erro:  Informações sobre os itens do Anexo IV não cadastradas no período ")});
        QTest::newRow("IV: exposed and events empty")
            << y2005 << item99("NULL", "NULL") << anexoIVAviso(aviso(SangueOculto, " - dado não informado"));
        QTest::newRow("IV: exposed and events 0")
            << y2005 << item99("0", "0") << anexoIVAviso(aviso(SangueOculto, " - valor igual a zero"));
        QTest::newRow("IV: negative exposed")
            << y2005 << item99("-1", "5") << anexoIV(erro1(SangueOculto, " - valor exposto negativo"));
        QTest::newRow("IV: negative events")
            << y2005 << item99("10", "-1") << anexoIV(erro1(SangueOculto, " - valor evento negativo"));
        // The empty warning for the events-only item ends with a period, while item 99's does not.
        QTest::newRow("IV: events-only item empty")
            << y2005 << item102("NULL", "NULL") << anexoIVAviso(aviso(Amputacao, " - dado não informado."));
        QTest::newRow("IV: events-only item at 0")
            << y2005 << item102("0", "0") << anexoIVAviso(aviso(Amputacao, " - valor igual a zero"));
        QTest::newRow("IV: exposed on an events-only item")
            << y2005 << item102("5", "3")
            << anexoIV(erro2(Amputacao, " não pode declarar quantidade de expostos."));
        QTest::newRow("IV: exposed empty with events")
            << y2005 << item99("NULL", "5")
            << anexoIV(erro2(SangueOculto, " - Nº de expostos - dado não informado."));
        QTest::newRow("IV: exposed 0 with events")
            << y2005 << item99("0", "5")
            << anexoIV(erro2(SangueOculto, " - Nº de expostos - dado não informado."));
        QTest::newRow("IV: events empty with exposed")
            << y2005 << item99("10", "NULL")
            << anexoIV(erro2(SangueOculto, " - Nº de eventos - dado não informado."));
        // Item 153 with no values is written in 2007 and produces no line at all.
        QTest::newRow("IV: a heading row gives nothing")
            << y2007
            << QStringList{"INSERT INTO TB_ZEP_ANEXO_IV (NR_REGS_OPER, DT_INIC_VIGN, CD_ITEM_DESP_ASST, "
                           "NR_ORDE_ITEM) "
                           "SELECT NR_REGS_OPER, DT_INIC_VIGN, 153, 1 FROM TB_ACOMPANHAMENTO"}
            << walk(ok, ok);
    }
    void annexSections() {
        QFETCH(QDate, quarter);
        QFETCH(QStringList, sql);
        QFETCH(Lines, expected);

        // A medical operator (type 1) with 1000 beneficiaries, filled by annexBaseline.
        Quarter q(quarter, 1, 1000);
        q.annexBaseline();
        q.exec(sql);
        QCOMPARE(from(q.run(), Assistencia), expected);
        // In the annex era, GrupoAtual ends on group 0, the individual row.
        QCOMPARE(q.dm.contexto().GrupoAtual, 0);
    }

    // --- Perinatal consistency of Anexo IV
    // ---------------------------------------------------------------------

    void perinatal_data() {
        // Events of the items 13, 14 (deliveries), 24 (newborn care), 25, 26, 27 (births); null: no row.
        QTest::addColumn<QVariantList>("events");
        // The lines expected between the Anexo IV title and the end of the run; an empty list
        // means the end line follows the title.
        QTest::addColumn<Lines>("expected");

        const QString partosMaior = QStringLiteral("  Erro: Total de Partos maior que total de nascidos.");
        const QString nascidosMaior =
            QStringLiteral("  Erro: Número de nascidos maior que (1,1 * partos) + 5.");
        const QString semNascidos =
            QStringLiteral("  Erro: Existe informação de Partos e não existe informação de nascidos.");
        const QString semPartos =
            QStringLiteral("  Erro: Existe informação de nascidos e não existe informação de Partos.");
        const QString rnSemPartos = QStringLiteral(
            "  Erro: Existe informação de atendimento ao RN e não existe informação de Partos.");
        const QString nascidosSemPartos = QStringLiteral(
            "  Erro: Quantidade de nascicos maior que 0 e não existe partos ou total de partos igual a 0.");
        const auto ev = [](const QVariant& a, const QVariant& b, const QVariant& rn, const QVariant& c,
                           const QVariant& d, const QVariant& e) { return QVariantList{a, b, rn, c, d, e}; };

        // Deliveries are items 13 + 14 and births 25 + 26 + 27; newborn care (24) joins neither
        // sum. Births may fall short of deliveries by 5 % of deliveries, and may reach at most 1.1
        // * deliveries + 5. So 100 deliveries allow 95 to 115 births: 96 passes, 94 and 116 fail.
        QTest::newRow("100 deliveries, 96 births") << ev(100, N, N, N, 96, N) << Lines{};
        QTest::newRow("100 deliveries, 94 births") << ev(100, N, N, N, 94, N) << Lines{partosMaior};
        QTest::newRow("40 deliveries, 37 births: 5 % of 40 is 2")
            << ev(40, N, N, N, 37, N) << Lines{partosMaior};
        QTest::newRow("100 deliveries, 115 births") << ev(100, N, N, N, 115, N) << Lines{};
        QTest::newRow("100 deliveries, 116 births") << ev(100, N, N, N, 116, N) << Lines{nascidosMaior};
        // Deliveries are 60 + 40 = 100 and births 30 + 60 + 6 = 96, which passes; the newborn care
        // value of 90 is not counted.
        QTest::newRow("sums of both sides") << ev(60, 40, 90, 30, 60, 6) << Lines{};
        // Halves round to the even neighbour: 0.5 gives 0, 1.5 gives 2, 2.5 gives 2, 3.5 gives 4.
        // Here 50 deliveries allow a shortfall of 2, and 47 births fall short by 3.
        QTest::newRow("5 % of 50 is 2.5, rounded to 2") << ev(25, 25, N, 10, 37, N) << Lines{partosMaior};
        QTest::newRow("5 % of 70 is 3.5, rounded to 4") << ev(70, N, N, N, 66, N) << Lines{};
        QTest::newRow("5 % of 30 is 1.5, rounded to 2") << ev(N, 30, N, 28, N, N) << Lines{};
        QTest::newRow("5 % of 10 is 0.5, rounded to 0") << ev(10, N, N, N, N, 9) << Lines{partosMaior};
        // A births row at 0 counts as given, so the error is the shortfall and not the missing
        // births.
        QTest::newRow("births informed as 0") << ev(100, N, N, 0, N, N) << Lines{partosMaior};
        QTest::newRow("deliveries without births") << ev(100, 20, N, N, N, N) << Lines{semNascidos};
        // With no delivery rows, both errors appear; with a delivery row at 0, only the second one
        // does.
        QTest::newRow("births without deliveries")
            << ev(N, N, N, N, 30, N) << Lines{semPartos, nascidosSemPartos};
        QTest::newRow("births with deliveries 0") << ev(0, N, N, N, 3, N) << Lines{nascidosSemPartos};
        QTest::newRow("only newborn care") << ev(N, N, 50, N, N, N) << Lines{rnSemPartos};
        QTest::newRow("nothing perinatal") << ev(N, N, N, N, N, N) << Lines{};
    }
    void perinatal() {
        QFETCH(QVariantList, events);
        QFETCH(Lines, expected);

        const QDate quarter(2005, 4, 1);
        Quarter q(quarter, 1, 1000);
        q.annexBaseline();
        // Only item 99 stays in Anexo IV, so the perinatal rows are exactly the ones each case
        // writes.
        q.exec("DELETE FROM TB_ZEP_ANEXO_IV WHERE CD_ITEM_DESP_ASST <> 99");
        const QList<int> items{13, 14, 24, 25, 26, 27};
        ValidationEngine::ValoresPerinatais values;
        // A null entry writes no row and stores no value.
        for (int i = 0; i < items.size(); ++i) {
            if (events.at(i).isNull())
                continue;
            q.seed.anexoIV(items.at(i), N, events.at(i));
            // The same values are stored through GuardaValorPerinatal, so ValidaPerinatal can also
            // be checked directly.
            ValidationEngine::GuardaValorPerinatal(items.at(i), events.at(i).toLongLong(), values);
        }
        // Any error takes the place of the end line.
        QCOMPARE(from(q.run(), TituloAnexoIV),
                 Lines{TituloAnexoIV} + expected + (expected.isEmpty() ? Lines{SemErros} : Lines{}));

        // verdict starts true and must still be true after the call exactly when the case expects
        // no error line.
        bool verdict = true;
        q.engine.ValidaPerinatal(values, verdict);
        QCOMPARE(verdict, expected.isEmpty());
    }

    void comparisonVerdict_data() {
        // Each row feeds one AnnexComparisonRow: a parent code and its two event sums. An absent
        // side is a null variant, which becomes an empty optional.
        QTest::addColumn<int>("parent");
        QTest::addColumn<QVariant>("annex");
        QTest::addColumn<QVariant>("expenses");
        QTest::addColumn<bool>("verdict");
        QTest::newRow("equal") << 3 << QVariant(5) << QVariant(5) << true;
        QTest::newRow("different") << 3 << QVariant(5) << QVariant(6) << false;
        QTest::newRow("an unlabelled parent is compared too") << 7 << QVariant(1) << QVariant(2) << false;
        // Parents 96 and 139 keep the verdict true even at 3 against 0.
        QTest::newRow("96 skipped") << 96 << QVariant(3) << QVariant(0) << true;
        QTest::newRow("139 skipped") << 139 << QVariant(3) << QVariant(0) << true;
        // A missing sum on either side is not treated as a difference.
        QTest::newRow("annex side absent") << 6 << QVariant() << QVariant(8) << true;
        QTest::newRow("expense side absent") << 6 << QVariant(8) << QVariant() << true;
    }
    void comparisonVerdict() {
        QFETCH(int, parent);
        QFETCH(QVariant, annex);
        QFETCH(QVariant, expenses);
        QFETCH(bool, verdict);
        Quarter q(QDate(2005, 4, 1), 1, 1000);
        // result starts true, so a true verdict means the row was not judged different.
        bool result = true;
        // A null value becomes an empty optional; any other value becomes its qint64.
        const auto sum = [](const QVariant& v) {
            return v.isNull() ? std::optional<qint64>() : std::optional<qint64>(v.toLongLong());
        };
        q.engine.ComparaAnexoIIIComAnexoII({AnnexComparisonRow{parent, sum(annex), sum(expenses)}}, result);
        QCOMPARE(result, verdict);
    }

    // --- Findings grid and number text
    // ------------------------------------------------------------------------

    void gridColumnsAndBlankRow() {
        FindingsGrid grid;
        grid.reset();
        QCOMPARE(grid.rows().size(), 1);
        QVERIFY(grid.rows().first().titulo.isEmpty() && grid.rows().first().mensagem.isEmpty());

        // The first line goes into the blank row; titles keep their blanks, messages are trimmed.
        grid.acrescenta({Severity::Title, FindingSection::Assistencia, QStringLiteral("  [ Anexo IV ]"), {}});
        // Trailing blanks of a message are trimmed along with the leading ones.
        grid.acrescenta({Severity::Error,
                         FindingSection::Assistencia,
                         QStringLiteral("  Erro: Item \"X\" - valor evento negativo  "),
                         {}});
        // Title and message are given separately here and share one row. The title keeps its
        // blanks and the message is trimmed.
        grid.AcrescentaLinhaGrade(QStringLiteral("     [ Beneficiários Expostos ]"),
                                  QStringLiteral("   nota   "));
        QCOMPARE(grid.rows().size(), 3);
        QCOMPARE(grid.rows().at(0).titulo, QStringLiteral("  [ Anexo IV ]"));
        QCOMPARE(grid.rows().at(0).mensagem, QString());
        QCOMPARE(grid.rows().at(1).titulo, QString());
        QCOMPARE(grid.rows().at(1).mensagem, QStringLiteral("Erro: Item \"X\" - valor evento negativo"));
        QCOMPARE(grid.rows().at(2).titulo, QStringLiteral("     [ Beneficiários Expostos ]"));
        QCOMPARE(grid.rows().at(2).mensagem, QStringLiteral("nota"));
        // The Error finding added earlier sets the grid's error state.
        QVERIFY(grid.temErro());

        // A row blank after trimming is written over.
        grid.AcrescentaLinhaGrade(QStringLiteral("   "), QStringLiteral("   "));
        grid.AcrescentaLinhaGrade(QString(), QStringLiteral("      >>> SEM ERROS! <<<"));
        // The all-blank row was written over by the next line, so there are four rows, not five.
        QCOMPARE(grid.rows().size(), 4);
        QCOMPARE(grid.rows().at(3).mensagem, QStringLiteral(">>> SEM ERROS! <<<"));

        // Back to the header and one blank row.
        grid.reset();
        // reset drops every row and the error state, leaving one blank row again.
        QCOMPARE(grid.rows().size(), 1);
        QVERIFY(grid.rows().first().titulo.isEmpty() && grid.rows().first().mensagem.isEmpty());
        QVERIFY(!grid.temErro());
        grid.acrescenta({Severity::Warning,
                         FindingSection::Assistencia,
                         QStringLiteral("  Aviso: Item \"X\" - dado não informado"),
                         {}});
        // The warning goes into the blank row and sets no error.
        QCOMPARE(grid.rows().size(), 1);
        QVERIFY(!grid.temErro());
    }

    void gridRowHeight_data() {
        // The row height is the trimmed message length divided by 72, rounded up, but never below
        // 1. So 72 gives 1, 73 and 144 give 2, and 150 gives 3.
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("heights");
        QTest::newRow("short") << QString(10, u'a') << 1;
        QTest::newRow("exactly 72") << QString(72, u'a') << 1;
        QTest::newRow("73") << QString(73, u'a') << 2;
        QTest::newRow("144") << QString(144, u'a') << 2;
        QTest::newRow("150") << QString(150, u'a') << 3;
        // Blanks around the text are not counted, so this stays at 1.
        QTest::newRow("72 once trimmed")
            << QStringLiteral("  ") + QString(72, u'a') + QStringLiteral("    ") << 1;
    }
    void gridRowHeight() {
        QFETCH(QString, message);
        QFETCH(int, heights);
        FindingsGrid grid;
        grid.reset();
        grid.AcrescentaLinhaGrade(QString(), message);
        QCOMPARE(grid.rows().last().alturas, heights);
        // The static alturaDaMensagem gives the same figure for the untrimmed text without needing
        // a grid.
        QCOMPARE(FindingsGrid::alturaDaMensagem(message), heights);
    }

    void retiraPontos_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Every '.' is removed, so 1.234.567 becomes 1234567.
        QTest::newRow("thousands points") << "1.234.567"
                                          << "1234567";
        QTest::newRow("no points") << "42"
                                   << "42";
        // When nothing is left, the result is "0", both for points only and for empty text.
        QTest::newRow("only points") << "..."
                                     << "0";
        QTest::newRow("empty") << ""
                               << "0";
    }
    void retiraPontos() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ValidationEngine::RetiraPontos(text), expected);
    }
};

// Builds a main that runs the tests without a GUI application object. The .moc include supplies
// the meta-object code for the class declared in this source file.
QTEST_GUILESS_MAIN(TstValidationEngine)
#include "tst_validationengine.moc"
