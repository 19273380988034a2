// The management report of one operator's quarter on the large generated database (bench/gera_base.py, 200
// operators × 24 quarters), for every option its era offers: the run that reads the window's rows and
// computes every line, the increments and the indicators. The baseline reads the same rows (the active
// portfolio rows and the expense rows of the window with their catalogue flags) with plain prepared
// statements. BM_PlanilhaGerencial writes the option-0 report as a workbook; its counter is lines per second.
#include "QuadroDeReferencia.h"
#include "common/Progresso.h"
#include "relatorio/PlanilhaGerencial.h"
#include "relatorio/RelatorioGerencial.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace zep;
using namespace zep::bench;

// Holds the generated database for the whole run: Database::create lays down the schema in a
// private folder, then gera_base.py fills that folder's file, and the operator with the lowest
// registration number is chosen so every run measures the same one.
struct BaseGerada {
    QTemporaryDir pasta;
    QString arquivo;
    QString operadora;

    BaseGerada() {
        arquivo = pasta.filePath(QStringLiteral("ZEP.MDB"));
        Database::create(arquivo);
        QProcess gera;
        // The script path is pasted from the compile-time ZEP_BENCH_DIR, python3 must be on the
        // PATH, and waitForFinished(-1) waits with no timeout because generation can be long.
        gera.start(QStringLiteral("python3"), {QStringLiteral(ZEP_BENCH_DIR "/gera_base.py"), pasta.path()});
        if (!gera.waitForFinished(-1) || gera.exitCode() != 0)
            qFatal("gera_base.py failed: %s", gera.readAllStandardError().constData());
        Database db;
        db.open(arquivo);
        operadora = db.scalar(QStringLiteral("SELECT MIN(NR_REGS_OPER) FROM TB_OPERADORA")).toString();
    }
};

// Built on first call and shared by every benchmark, so generation happens once per process; each
// benchmark calls it before its timed loop, keeping generation out of the timings.
BaseGerada& base() {
    static BaseGerada b;
    return b;
}

// Any quarter argument other than 0 means 01/10/2007; the option number is cast to the enum
// unchecked, so opcoes must only pass values the report defines.
RelatorioGerencial::Parametros parametros(int trimestre, int opcao) {
    RelatorioGerencial::Parametros p;
    p.operadora = base().operadora;
    p.trimestre = trimestre == 0 ? QDate(2004, 10, 1) : QDate(2007, 10, 1);
    p.opcao = static_cast<OpcaoDoRelatorio>(opcao);
    return p;
}

// Arguments: the quarter (0: 01/10/2004, 1: 01/10/2007) and the option.
void opcoes(benchmark::internal::Benchmark* b) {
    // Six argument pairs in all: options 0 to 3 on the 2004 quarter, then options 1 and 3 on the
    // 2007 quarter.
    for (int opcao = 0; opcao <= 3; ++opcao)
        b->Args({0, opcao});
    b->Args({1, 1});
    b->Args({1, 3});
}

// Each case opens its own connection; only calcula is timed, and the line count passed to
// DoNotOptimize keeps its result live.
void BM_RelatorioGerencial(benchmark::State& state) {
    Database db;
    db.open(base().arquivo);
    const RelatorioGerencial::Parametros p = parametros(int(state.range(0)), int(state.range(1)));
    SemProgresso nenhum;
    for (auto _ : state) {
        const RelatorioGerencial::Resultado r = RelatorioGerencial::calcula(db, p, nenhum);
        benchmark::DoNotOptimize(r.documento.linhasEscritas().size());
    }
}
BENCHMARK(BM_RelatorioGerencial)->Apply(opcoes);

// The report is computed once outside the loop, so the timing covers only writing the workbook to
// the same path, with a fixed date instead of today's.
void BM_PlanilhaGerencial(benchmark::State& state) {
    Database db;
    db.open(base().arquivo);
    SemProgresso nenhum;
    const RelatorioGerencial::Resultado r = RelatorioGerencial::calcula(db, parametros(0, 0), nenhum);
    QTemporaryDir saida;
    const QString arquivo = saida.filePath(QStringLiteral("r.xlsx"));
    for (auto _ : state)
        PlanilhaGerencial::grava(arquivo, r, QDate(2026, 12, 13));
    // kIsIterationInvariantRate multiplies the value by the iterations and divides by the time:
    // 5000 lines written 10 times in 2 s reads as 25000 lines per second.
    state.counters["lines"] = benchmark::Counter(double(r.documento.linhasEscritas().size()),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlanilhaGerencial);

void BM_BaselineLeituraDasLinhas(benchmark::State& state) {
    ConexaoSimples conexao(base().arquivo);
    const RelatorioGerencial::Parametros p = parametros(int(state.range(0)), int(state.range(1)));
    // The window is the quarter and the three before it: for 01/10/2007 it starts at 01/01/2007,
    // and BETWEEN includes both ends.
    const QString inicio = Database::toSql(p.trimestre.addMonths(-9));
    const QString fim = Database::toSql(p.trimestre);
    QSqlQuery carteira(conexao.db());
    carteira.setForwardOnly(true);
    carteira.prepare(QStringLiteral(
        "SELECT R.CD_COND_CTRT, R.CD_TIPO_EXPOSTO, R.NR_BENE, R.VL_TAXA_MORTE_MATERN, "
        "R.VL_COEF_MORTE_MATERN, "
        "R.DT_INIC_VIGN, A.VL_DESP_NAO_ASST FROM RL_CARTEIRA_ASSISTENCIAL R JOIN TB_ACOMPANHAMENTO A "
        "ON A.NR_REGS_OPER = R.NR_REGS_OPER AND A.DT_INIC_VIGN = R.DT_INIC_VIGN WHERE R.NR_REGS_OPER = ? "
        "AND R.DT_INIC_VIGN BETWEEN ? AND ? AND R.ID_COND_ATIV = 1 "
        "ORDER BY R.CD_COND_CTRT, R.CD_TIPO_EXPOSTO, R.DT_INIC_VIGN"));
    QSqlQuery itens(conexao.db());
    itens.setForwardOnly(true);
    itens.prepare(QStringLiteral(
        "SELECT I.DT_INIC_VIGN, I.CD_COND_CTRT, I.CD_TIPO_EXPOSTO, I.CD_ITEM_DESP_ASST, I.NR_ORDE_ITEM, "
        "I.NR_EXPO, I.NR_EVEN, I.VL_TOTL_DESP_ASST, I.VL_RECP_DESP_BENE, I.VL_RECP_SGRO_EXPO, "
        "I.VL_RECP_COPT_EXPO, T.DE_ITEM_DESP_ASST, T.CD_ITEM_DESP_SUPERIOR, T.ID_EXPO, T.ID_EVEN, "
        "T.ID_TOTL_DESP, T.ID_RECP, T.ID_RECP_BENE, T.ID_RECP_SGRO FROM RL_ITEM_DESP_ASSISTENCIAL I "
        "JOIN TA_TIPO_ITEM_DESP_ASSISTENCIAL T ON T.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST "
        "WHERE I.NR_REGS_OPER = ? AND I.DT_INIC_VIGN BETWEEN ? AND ? "
        "ORDER BY I.CD_COND_CTRT, I.CD_TIPO_EXPOSTO, I.CD_ITEM_DESP_ASST, I.DT_INIC_VIGN DESC"));
    for (auto _ : state) {
        double soma = 0;
        // Both statements take the same three bindings, in the same order.
        for (QSqlQuery* q : {&carteira, &itens}) {
            q->bindValue(0, p.operadora);
            q->bindValue(1, inicio);
            q->bindValue(2, fim);
            executa(*q);
            // These counts must match the select lists above; a shorter count leaves columns
            // unread.
            const int colunas = q == &carteira ? 7 : 19;
            while (q->next())
                for (int c = 0; c < colunas; ++c)
                    soma += q->value(c).toDouble();
            // finish frees the result set so the prepared statement can run again next iteration.
            q->finish();
        }
        benchmark::DoNotOptimize(soma);
    }
}
// Same arguments as the report so each baseline pairs with a report case; only the quarter changes
// the SQL, the option does not.
BENCHMARK(BM_BaselineLeituraDasLinhas)->Apply(opcoes);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
