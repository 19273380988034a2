#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer + UBSan) and runs the chosen ones (all
# by default) one after the other, one process at a time, each for the given seconds (default 600) or, with
# -runs=N, for N executions. A target starts from its seeds in fuzz/corpus/<name>; what the fuzzer learns
# goes to build-fuzz/corpus/<name>; an input that crashes is left in build-fuzz/findings/<name>/ and named
# on the last lines. Ends with 1 when any target found something. Needs clang and libclang-rt-14-dev
# (scripts/setup.sh fuzz installs them).
#   fuzz/run.sh [seconds] [-runs=N] [restauracao|importacao_csv|lista_de_versoes|protocolo|configuracao ...]
set -euo pipefail
todos=(restauracao importacao_csv lista_de_versoes protocolo configuracao)
uso() { echo "usage: $0 [seconds] [-runs=N] [target...]   targets: ${todos[*]}" >&2; exit 2; }
seconds=
runs=
alvos=()
for arg in "$@"; do
  case "$arg" in
    -runs=*) runs=${arg#-runs=}; case "$runs" in ''|*[!0-9]*) uso ;; esac ;;
    ''|*[!0-9]*) [[ " ${todos[*]} " == *" $arg "* ]] || uso; alvos+=("$arg") ;;
    *) seconds=$arg ;;
  esac
done
[ ${#alvos[@]} -gt 0 ] || alvos=("${todos[@]}")
# With a number of executions and no seconds given, the executions alone end the run (0: no time limit).
[ -n "$seconds" ] || { [ -n "$runs" ] && seconds=0 || seconds=600; }
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEP_TESTS=OFF \
  -DZEP_FUZZ=ON >/dev/null
cmake --build "$build" --target "${alvos[@]/#/fuzz_}" -j "$(nproc)" >/dev/null
cd "$build"
# The protocol and settings targets write each input to a file in a private temporary folder: in
# memory when the system has a tmpfs, so that the disk does not set the pace.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
falhas=0
for alvo in "${alvos[@]}"; do
  mkdir -p "$build/corpus/$alvo" "$build/findings/$alvo"
  echo "== fuzz_$alvo"
  # Leaks are findings too; -timeout makes a hang one (seconds for a single input).
  ./fuzz/"fuzz_$alvo" -max_total_time="$seconds" ${runs:+-runs="$runs"} -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$alvo/" "$build/corpus/$alvo" \
    "$top/fuzz/corpus/$alvo" || falhas=1
done
exit $falhas
