#!/usr/bin/env bash
# Builds a fuzz target with clang (libFuzzer, ASan, UBSan) and runs it on one
# core. Not part of the test suite.
#   fuzz/run-fuzz.sh rtf [seconds]      the RTF reader (default 600 s)
#   fuzz/run-fuzz.sh inputs [seconds]   amounts, payers CSV, orders JSON
# New inputs go to build/fuzz/<target>/corpus (the seeds in fuzz/ stay as
# they are), crashing inputs to build/fuzz/<target>/artifacts; run
# build/fuzz/<target>/fuzz on one of those to see it again.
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
out="build/fuzz/$target"
mkdir -p "$out/corpus" "$out/artifacts"

flags=(-std=c++20 -g -O1 -fno-omit-frame-pointer -fPIC
       -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc)
case "$target" in
  rtf)
    sources=(fuzz/RtfFuzz.cpp src/platform/rtf/*.cpp)
    qt=Qt6Gui libs=()
    run=(fuzz/corpus -dict=fuzz/rtf.dict -max_len=16384) ;;
  inputs)
    sources=(fuzz/InputsFuzz.cpp src/core/*.cpp src/sheets/OrdersJson.cpp src/sheets/JsonEntries.cpp src/sheets/OrderKeys.cpp src/platform/FileErrors.cpp)
    qt=Qt6Core libs=(-lzint)
    run=(fuzz/inputs-corpus -dict=fuzz/inputs.dict -max_len=4096) ;;
  *) echo "unknown target: $target" >&2; exit 2 ;;
esac

clang++ "${flags[@]}" $(pkg-config --cflags "$qt") "${sources[@]}" \
  $(pkg-config --libs "$qt") "${libs[@]}" -o "$out/fuzz"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"
"$out/fuzz" "$out/corpus" "${run[@]}" -timeout=5 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -artifact_prefix="$out/artifacts/" -print_final_stats=1
