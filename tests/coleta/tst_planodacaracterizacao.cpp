/*
 * Checks how CaracterizacaoPeriodo plans a save of a quarter's characterisation, using only its
 * static functions and no database. Each case builds a screen as loaded by carregada, the stored
 * quarter row from armazenado and one active portfolio row from carteira, then applies one change
 * to a copy. telaAGravar turns the typed screen into the one to save, and planeja must receive
 * that result along with the loaded screen. The test then compares the plan's flags, question and
 * removed rows, or its value fields, with the expected ones.
 */
#include "coleta/CaracterizacaoPeriodo.h"
#include "common/Trimestre.h"

#include <QTest>

using namespace zep;

namespace {

using Tela = CaracterizacaoPeriodo::Tela;
using Plano = CaracterizacaoPeriodo::PlanoDeGravacao;

// Antigo serves the rows named before 2005 and Novo the later ones; which side of AnnexEraStart
// each falls on picks the ticked group in carregada, the group code in carteira and the expected
// criaAnexos.
const QDate Antigo(2004, 10, 1);
const QDate Novo(2006, 4, 1);

// A quarter as loaded: a medical operator of 50.000 beneficiaries with plan type 1 (group 1 before 2005)
// ticked and active.
Tela carregada(const QDate& trimestre) {
    Tela tela;
    tela.tipo = 1;
    tela.totalBeneficiarios = QStringLiteral("50.000");
    tela.despesaNaoAssistencial = QStringLiteral("1.234,57");
    tela.planos[0] = true;
    // In the earlier era a plan type is keyed by group, so group 1 of plan type 1 is ticked as
    // well, matching the group code 1 that carteira stores.
    if (trimestre < AnnexEraStart)
        tela.grupos[0][0] = true;
    return tela;
}

AcompanhamentoRow armazenado(const QDate& trimestre) {
    AcompanhamentoRow row;
    row.NR_REGS_OPER = QStringLiteral("123455");
    row.DT_INIC_VIGN = trimestre;
    row.CD_TIPO_OPER = 1;
    row.NR_TOT_BENE = 50000;
    // The stored value has more decimals than the loaded text "1.234,57", so valores can tell
    // whether an untouched field keeps the stored number or the rounded text.
    row.VL_DESP_NAO_ASST = 1234.5678;
    return row;
}

QList<CarteiraRow> carteira(const QDate& trimestre) {
    CarteiraRow row;
    row.DT_INIC_VIGN = trimestre;
    row.CD_COND_CTRT = 1;
    row.CD_TIPO_EXPOSTO = trimestre < AnnexEraStart ? 1 : 0;
    row.ID_COND_ATIV = true;
    return {row};
}

// Each data row applies exactly one of these changes to the loaded screen, and plano's switch
// turns the int column back into this enum.
enum Mudanca { Tipo, Faixa, DesmarcaPlano, DesmarcaGrupo, SoValores };

} // namespace

// What a save will do, decided before anything is asked or written: the quarter is recreated when the
// operator type or (before 2005) its size bracket changed, rows of an unticked plan type or group are
// removed, and each loss is asked about, except in a read-only quarter and a quarter just added.
class TstPlanoDaCaracterizacao : public QObject {
    Q_OBJECT
private slots:
    void plano_data() {
        QTest::addColumn<QDate>("trimestre");
        QTest::addColumn<int>("mudanca");
        QTest::addColumn<bool>("editavel");
        QTest::addColumn<bool>("acabouDeIncluir");
        QTest::addColumn<bool>("recria");
        QTest::addColumn<bool>("remocao");
        QTest::addColumn<QString>("pergunta");
        QTest::addColumn<QStringList>("removidos");

        // The expected questions come from the class's own constants, so the rows check which
        // question is asked, not its wording.
        const QString recriar = CaracterizacaoPeriodo::PerguntaTipoOuFaixa;
        const QString remover = CaracterizacaoPeriodo::PerguntaRemocao;
        QTest::newRow("tipo antes de 2005")
            << Antigo << int(Tipo) << true << false << true << false << recriar << QStringList();
        QTest::newRow("faixa antes de 2005")
            << Antigo << int(Faixa) << true << false << true << false << recriar << QStringList();
        QTest::newRow("faixa num trimestre recém-incluído")
            << Antigo << int(Faixa) << true << true << false << false << QString() << QStringList();
        QTest::newRow("tipo num trimestre somente para consulta")
            << Antigo << int(Tipo) << false << false << false << false << QString() << QStringList();
        // Unticking group 1 removes the only stored portfolio row, condition 1 and group 1, so it
        // is the single entry listed.
        QTest::newRow("grupo desmarcado") << Antigo << int(DesmarcaGrupo) << true << false << false << true
                                          << remover << QStringList{QStringLiteral("1-1")};
        QTest::newRow("tipo a partir de 2005 não recria")
            << Novo << int(Tipo) << true << false << false << false << QString() << QStringList();
        // Unticking the plan type still sets remocao and asks the removal question, but this row
        // expects the removed list to be empty.
        QTest::newRow("plano desmarcado")
            << Novo << int(DesmarcaPlano) << true << false << false << true << remover << QStringList();
        QTest::newRow("plano desmarcado num trimestre recém-incluído")
            << Novo << int(DesmarcaPlano) << true << true << false << false << QString() << QStringList();
        QTest::newRow("só valores") << Novo << int(SoValores) << true << false << false << false << QString()
                                    << QStringList();
    }
    void plano() {
        QFETCH(QDate, trimestre);
        QFETCH(int, mudanca);
        QFETCH(bool, editavel);
        QFETCH(bool, acabouDeIncluir);
        const Tela inicial = carregada(trimestre);
        Tela digitada = inicial;
        switch (Mudanca(mudanca)) {
        case Tipo:
            digitada.tipo = 0;
            break;
        case Faixa:
            digitada.totalBeneficiarios = QStringLiteral("150.000");
            break;
        case DesmarcaPlano:
            digitada.planos[0] = false;
            digitada.planos[1] = true;
            break;
        case DesmarcaGrupo:
            digitada.grupos[0][0] = false;
            digitada.grupos[0][1] = true;
            break;
        case SoValores:
            digitada.taxaMortalidade = QStringLiteral("1,50");
            break;
        }
        // The last argument says whether the quarter is in the earlier era, the same test that
        // carregada and carteira use.
        const Tela tela =
            CaracterizacaoPeriodo::telaAGravar(digitada, inicial, editavel, trimestre < AnnexEraStart);
        const Plano plano = CaracterizacaoPeriodo::planeja(tela, inicial, armazenado(trimestre),
                                                           carteira(trimestre), editavel, acabouDeIncluir);
        QTEST(plano.recria, "recria");
        QTEST(plano.remocao, "remocao");
        QTEST(plano.pergunta, "pergunta");
        QTEST(plano.removidos, "removidos");
        // criaAnexos depends only on the era, so it is checked apart from the data columns.
        QCOMPARE(plano.criaAnexos, trimestre >= AnnexEraStart);
    }

    // A value field left as loaded keeps what is stored, though its text shows it rounded; a read-only
    // quarter keeps its loaded characterisation and writes none of it.
    void valores() {
        const Tela inicial = carregada(Novo);
        Tela digitada = inicial;
        digitada.taxaMortalidade = QStringLiteral("1,50");
        // The quarter is read-only, so telaAGravar must restore the loaded type 0→1 and planeja
        // must be given a non-editable quarter.
        digitada.tipo = 0;
        digitada.totalBeneficiarios = QStringLiteral("10");
        const Tela tela = CaracterizacaoPeriodo::telaAGravar(digitada, inicial, false, false);
        QCOMPARE(tela.tipo, inicial.tipo);
        const Plano plano =
            CaracterizacaoPeriodo::planeja(tela, inicial, armazenado(Novo), carteira(Novo), false, false);
        QVERIFY(!plano.editavel);
        // The expense text was not changed, so the stored 1234.5678 is kept; the typed rate "1,50"
        // gives 1.5; a coefficient never typed stays empty; "50.000" becomes 50000.
        QCOMPARE(plano.despesa, std::optional<double>(1234.5678));
        QCOMPARE(plano.taxa, std::optional<double>(1.5));
        QCOMPARE(plano.coef, std::optional<double>());
        QCOMPARE(plano.total, 50000);
    }
};

// Only pure functions are called, so no GUI application is needed.
QTEST_GUILESS_MAIN(TstPlanoDaCaracterizacao)
#include "tst_planodacaracterizacao.moc"
