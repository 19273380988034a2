#!/usr/bin/env bash
# Sets up a Debian 12 machine for Zeporama and then either starts the program or runs the whole test suite.
#   scripts/setup.sh run    install packages, build (release) and start zeporama
#   scripts/setup.sh test   install packages, build with AddressSanitizer + UBSan and run every test
#   scripts/setup.sh bench  install packages, build (release) and run the benchmarks (bench/run.sh)
#   scripts/setup.sh fuzz [SECONDS]  install packages with clang and libFuzzer, run fuzz/run.sh
set -euo pipefail

mode=${1:-}
case "$mode" in
  run|test|bench|fuzz) ;;
  *) echo "usage: $0 run|test|bench|fuzz [SECONDS]" >&2; exit 2 ;;
esac

top=$(cd "$(dirname "$0")/.." && pwd)
# Qt Charts' CMake package needs the OpenGL module's, which Debian 12's qt6-charts-dev does not pull in.
packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite zlib1g-dev
          nettle-dev libxlsxwriter-dev libbenchmark-dev sqlite3 qt6-translations-l10n fonts-dejavu-core fonts-dejavu-extra fonts-liberation2
          poppler-utils python3-openpyxl)
# The server engine: its Qt driver, and the binaries with which each test process starts a throwaway cluster
# of its own (no system-wide service is used).
packages+=(libqt6sql6-psql postgresql)
# The benchmarks' database generator and peak-memory figures; the fuzzer's compiler and libFuzzer.
case "$mode" in
  bench) packages+=(python3 time gzip) ;;
  fuzz) packages+=(clang libclang-rt-14-dev) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
if [ "$mode" = run ]; then
  cmake -S "$top" -B "$top/build-release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEP_TESTS=OFF
  cmake --build "$top/build-release" -j "$jobs"
  exec "$top/build-release/src/app/zeporama"
elif [ "$mode" = bench ]; then
  exec "$top/bench/run.sh"
elif [ "$mode" = fuzz ]; then
  exec "$top/fuzz/run.sh" "${2:-600}"
else
  cmake -S "$top" -B "$top/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEP_WERROR=ON -DZEP_SANITIZE=ON
  cmake --build "$top/build-test" -j "$jobs"
  ctest --test-dir "$top/build-test" --output-on-failure -j "$jobs"
fi
