// Display formatting is on the path of every grid cell painted. The baseline is Qt's own locale
// formatting of the same values, measured in the same run.
#include "common/FormatFloat.h"

#include <QLocale>
#include <benchmark/benchmark.h>

namespace {

const QString MoneyMask = QStringLiteral("###,###,###,##0.00;;###,###,###,##0.00");

double valueAt(int i) {
    return (i % 2 ? -1.0 : 1.0) * (i * 7919.37 + 0.005);
}

void BM_FormatFloatMoney(benchmark::State& state) {
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(zep::FormatFloat(MoneyMask, valueAt(++i % 100000)));
}
BENCHMARK(BM_FormatFloatMoney);

void BM_BaselineQLocaleMoney(benchmark::State& state) {
    const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(locale.toString(valueAt(++i % 100000), 'f', 2));
}
BENCHMARK(BM_BaselineQLocaleMoney);

} // namespace

BENCHMARK_MAIN();
