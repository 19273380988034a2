// Saving the largest edition's grid (every row's value columns, the portfolio line's Anexo III totals, one
// transaction, the rows read back) and importing it from its own CSV export with one value changed (every
// value validated, then the same save). The baseline writes the same rows' values with one prepared UPDATE
// in one transaction.
#include "QuadroDeReferencia.h"

#include <benchmark/benchmark.h>

namespace {

using namespace zep;
using namespace zep::bench;

QuadroDeReferencia& referencia() {
    static QuadroDeReferencia r;
    return r;
}

void BM_GravaGrade(benchmark::State& state) {
    QuadroDeReferencia& r = referencia();
    QuadroDespesasModel& modelo = r.coleta->modelo();
    const QModelIndex celula = modelo.celulaInicial();
    int i = 0;
    for (auto _ : state) {
        modelo.setData(celula, QString::number(++i % 1000));
        if (r.coleta->grava() != ColetaDados::Gravacao::Gravado)
            state.SkipWithError("save refused");
    }
}
BENCHMARK(BM_GravaGrade);

void BM_ImportaGrade(benchmark::State& state) {
    QuadroDeReferencia& r = referencia();
    const QString csv = r.coleta->exportaCsv();
    const qsizetype linha = csv.indexOf(u'\n') + 1;
    int i = 0;
    for (auto _ : state) {
        // A new exposure count for the first item, whose line is "6;<label>;<exposed>;...".
        QString alterado = csv;
        const qsizetype inicio = alterado.indexOf(u';', alterado.indexOf(u';', linha) + 1) + 1;
        alterado.replace(inicio, alterado.indexOf(u';', inicio) - inicio, QString::number(++i % 1000));
        const QStringList erros = r.coleta->importaCsv(alterado.toUtf8());
        if (!erros.isEmpty()) {
            state.SkipWithError(qPrintable(erros.join(u' ')));
            break;
        }
        if (r.coleta->grava() != ColetaDados::Gravacao::Gravado) {
            state.SkipWithError("save refused");
            break;
        }
    }
}
BENCHMARK(BM_ImportaGrade);

void BM_BaselineGravacaoPreparada(benchmark::State& state) {
    QuadroDeReferencia& r = referencia();
    QList<QuadroDespesasModel::ValoresDaLinha> valores = r.coleta->modelo().valores();
    ConexaoSimples conexao(r.arquivo);
    QSqlQuery begin(conexao.db()), commit(conexao.db()), update(conexao.db());
    begin.prepare(QStringLiteral("BEGIN IMMEDIATE"));
    commit.prepare(QStringLiteral("COMMIT"));
    update.prepare(QStringLiteral("UPDATE RL_ITEM_DESP_ASSISTENCIAL SET NR_EXPO = ?, NR_EVEN = ?, "
                                  "VL_TOTL_DESP_ASST = ?, VL_RECP_COPT_EXPO = ?, VL_RECP_SGRO_EXPO = ? "
                                  "WHERE NR_REGS_OPER = ? AND DT_INIC_VIGN = ? AND CD_COND_CTRT = ? "
                                  "AND CD_TIPO_EXPOSTO = 0 AND CD_ITEM_DESP_ASST = ?"));
    int i = 0;
    for (auto _ : state) {
        valores.first().expostos = ++i % 1000;
        executa(begin);
        for (const QuadroDespesasModel::ValoresDaLinha& v : std::as_const(valores)) {
            update.bindValue(0, Database::toSql(v.expostos));
            update.bindValue(1, Database::toSql(v.eventos));
            update.bindValue(2, Database::toSql(v.despesa));
            update.bindValue(3, Database::toSql(v.recuperacao));
            update.bindValue(4, Database::toSql(v.seguros));
            update.bindValue(5, Oper);
            update.bindValue(6, Database::toSql(Trimestre));
            update.bindValue(7, Condicao);
            update.bindValue(8, v.codigo);
            executa(update);
        }
        executa(commit);
    }
}
BENCHMARK(BM_BaselineGravacaoPreparada);

} // namespace

BENCHMARK_MAIN();
