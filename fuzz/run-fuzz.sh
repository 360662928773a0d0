#!/usr/bin/env bash
# Builds a fuzz target with clang (libFuzzer, ASan, UBSan) and runs it on one
# core. Not part of the test suite, which replays each target's seeds instead
# (fuzz/CMakeLists.txt).
#   fuzz/run-fuzz.sh rtf [seconds]      the RTF reader (default 600 s)
#   fuzz/run-fuzz.sh inputs [seconds]   amounts, payers CSV, orders JSON
# The target and the libraries it links are built by CMake in build/fuzz,
# instrumented throughout. New inputs go to build/fuzz/<target>/corpus (the
# seeds in fuzz/ stay as they are), crashing inputs to
# build/fuzz/<target>/artifacts; run build/fuzz/<target>/fuzz on one of those
# to see it again.
set -euo pipefail
cd "$(dirname "$0")/.."
# clang is not among the packages scripts/setup.sh installs.
if ! command -v clang++ >/dev/null; then
  echo "clang++ manjka; namestite ga z ukazom:" >&2
  echo "  sudo apt-get install clang libclang-rt-14-dev" >&2
  exit 1
fi
target="${1:?which target: rtf or inputs}"
seconds="${2:-600}"
case "$target" in
  rtf) run=(fuzz/corpus -dict=fuzz/rtf.dict -max_len=16384) ;;
  inputs) run=(fuzz/inputs-corpus -dict=fuzz/inputs.dict -max_len=4096) ;;
  *) echo "unknown target: $target" >&2; exit 2 ;;
esac
build=build/fuzz
out=$build/$target
mkdir -p "$out/corpus" "$out/artifacts"

launcher=$(command -v ccache || true)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-g -O1" -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
  -DNALOGAR_FUZZ=ON -DNALOGAR_TESTS=OFF -DNALOGAR_BENCH=OFF >/dev/null
cmake --build "$build" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target "$target-fuzz"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"
"$out/fuzz" "$out/corpus" "${run[@]}" -timeout=5 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -artifact_prefix="$out/artifacts/" -print_final_stats=1
