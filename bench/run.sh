#!/usr/bin/env bash
# Builds the benchmarks in release mode, runs them, and prints each measured kernel as a ratio to its
# baseline from the same run (BM_X against BM_BaselineY of the same file, by the order they are declared).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-bench"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEP_TESTS=OFF -DZEP_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null
for exe in "$build"/bench/bench_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  "$exe" --benchmark_format=csv 2>/dev/null | awk -F, '
    NR == 1 { for (i = 11; i <= NF; i++) { gsub(/"/, "", $i); counter[i] = $i }; columns = NF; next }
    { gsub(/"/, "", $1); name[NR] = $1; time[NR] = $3; extra[NR] = ""
      for (i = 11; i <= columns; i++) if ($i != "") extra[NR] = extra[NR] sprintf("  %s %.1f/s", counter[i], $i)
      n = NR }
    END {
      # A kernel with arguments ("/0/1") is compared with the baseline of the same arguments when there is
      # one, else with the last baseline of the file.
      for (i = 2; i <= n; i++) if (name[i] ~ /Baseline/) {
        base = time[i]
        args = index(name[i], "/") ? substr(name[i], index(name[i], "/")) : ""
        if (args != "") byargs[args] = time[i]
      }
      for (i = 2; i <= n; i++) {
        args = index(name[i], "/") ? substr(name[i], index(name[i], "/")) : ""
        b = (args in byargs) ? byargs[args] : base
        printf "%-40s %14.1f ns  ratio to baseline %.2f%s\n", name[i], time[i], time[i] / b, extra[i]
      }
    }'
done
# Backup and restore, whole commands against SQLite's shell on the same data (uses the zep just built).
echo "== backup_restore.sh"
ZEP="$build/src/cli/zep" "$top/bench/backup_restore.sh"
# The quarter's main job on both database engines, SQLite against a throwaway PostgreSQL cluster.
echo "== motores.sh"
ZEP="$build/src/cli/zep" "$top/bench/motores.sh"
