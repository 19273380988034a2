# shellcheck shell=bash disable=SC2034,SC2154
# Shell functions shared by the benchmarks that time whole `zep` commands (sourced, not run).
# Before sourcing: `top` (the repository) and `work` (the run's private folder, made by mktemp -d).
# `zep` is the program under test: ZEP, else the release build in build-bench that `constroi_zep` makes.

# precisa TOOL...: stops the run when one of the tools is missing.
precisa() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing (scripts/setup.sh bench installs it)" >&2; exit 2; }
  done
}

zep=${ZEP:-$top/build-bench/src/cli/zep}
constroi_zep() {
  [ -z "${ZEP:-}" ] || return 0
  cmake -S "$top" -B "$top/build-bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEP_TESTS=OFF -DZEP_BENCH=ON >/dev/null
  cmake --build "$top/build-bench" --target zep -j "$(nproc)" >/dev/null
}

# Seconds since an arbitrary start, to the microsecond.
agora() { echo "${EPOCHREALTIME/,/.}"; }

# mede NAME CMD...: runs CMD, appends its wall seconds to $work/NAME.t.
mede() {
  local name=$1 inicio fim
  shift
  inicio=$(agora)
  "$@" >/dev/null 2>&1 || { echo "$0: failed: $*" >&2; exit 1; }
  fim=$(agora)
  echo "$inicio $fim" | awk '{ printf "%.6f\n", $2 - $1 }' >>"$work/$name.t"
}

# median FILE; ratio FILE_A FILE_B: the median of the line-by-line quotients.
mediana() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
razao() { paste "$1" "$2" | awk '{ print $1 / $2 }' >"$work/ratio.t"; mediana "$work/ratio.t"; }
maximo() { sort -n "$1" | tail -1; }
