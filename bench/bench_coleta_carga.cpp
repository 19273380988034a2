// Opening the expense collection screen loads the largest edition's grid: the quarter list, the quarter's
// rows, the catalogue and the expense rows, every cell formatted as the grid shows it. The baseline reads
// the same expense rows with their catalogue descriptions through one prepared statement.
#include "QuadroDeReferencia.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zep;
using namespace zep::bench;

QuadroDeReferencia& referencia() {
    static QuadroDeReferencia r;
    return r;
}

void BM_CarregaGrade(benchmark::State& state) {
    QuadroDeReferencia& r = referencia();
    for (auto _ : state) {
        r.coleta->carrega();
        benchmark::DoNotOptimize(r.coleta->modelo().rowCount());
    }
}
BENCHMARK(BM_CarregaGrade);

void BM_BaselineLeituraPreparada(benchmark::State& state) {
    ConexaoSimples conexao(referencia().arquivo);
    QSqlQuery q(conexao.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT I.CD_ITEM_DESP_ASST, T.DE_ITEM_DESP_ASST, I.NR_EXPO, I.NR_EVEN, "
                             "I.VL_TOTL_DESP_ASST, I.VL_RECP_COPT_EXPO, I.VL_RECP_SGRO_EXPO "
                             "FROM RL_ITEM_DESP_ASSISTENCIAL I JOIN TA_TIPO_ITEM_DESP_ASSISTENCIAL T "
                             "ON T.CD_ITEM_DESP_ASST = I.CD_ITEM_DESP_ASST WHERE I.NR_REGS_OPER = ? "
                             "AND I.DT_INIC_VIGN = ? AND I.CD_COND_CTRT = ? AND I.CD_TIPO_EXPOSTO = 0 "
                             "ORDER BY I.NR_ORDE_ITEM"));
    for (auto _ : state) {
        q.bindValue(0, Oper);
        q.bindValue(1, Database::toSql(Trimestre));
        q.bindValue(2, Condicao);
        executa(q);
        double soma = 0;
        while (q.next())
            for (int c = 0; c < 7; ++c)
                soma += q.value(c).toDouble();
        benchmark::DoNotOptimize(soma);
        q.finish();
    }
}
BENCHMARK(BM_BaselineLeituraPreparada);

} // namespace

BENCHMARK_MAIN();
