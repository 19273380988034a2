#!/usr/bin/env bash
# Builds the fuzz target of the backup reader with clang and libFuzzer (AddressSanitizer + UBSan) and runs
# it for the given seconds (default 600), starting from the seeds in fuzz/corpus. What the fuzzer learns
# goes to build-fuzz/corpus; an input that crashes is left in build-fuzz/findings and named on the last
# lines. Needs clang and libclang-rt-14-dev (scripts/setup.sh fuzz installs them).
#   fuzz/run.sh [seconds]
set -euo pipefail
seconds=${1:-600}
case "$seconds" in
  ''|*[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;;
esac
top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build-fuzz"
CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEP_TESTS=OFF \
  -DZEP_FUZZ=ON >/dev/null
cmake --build "$build" --target fuzz_restauracao -j "$(nproc)" >/dev/null
mkdir -p "$build/corpus" "$build/findings"
cd "$build"
# Leaks are findings too; -timeout makes a hang one (seconds for a single input).
exec ./fuzz/fuzz_restauracao -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$build/findings/" "$build/corpus" "$top/fuzz/corpus"
