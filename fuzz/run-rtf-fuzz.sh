#!/usr/bin/env bash
# Builds the RTF reader's fuzz target with clang (libFuzzer, ASan, UBSan) and
# runs it on one core. Not part of the test suite.
#   fuzz/run-rtf-fuzz.sh [seconds]        default 600
# New inputs go to build/fuzz/corpus (the seeds in fuzz/corpus stay as they
# are), crashing inputs to build/fuzz/artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
out=build/fuzz
mkdir -p "$out/corpus" "$out/artifacts"

clang++ -std=c++20 -g -O1 -fno-omit-frame-pointer -fPIC \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
  -Isrc $(pkg-config --cflags Qt6Gui) \
  fuzz/RtfFuzz.cpp src/platform/rtf/*.cpp \
  $(pkg-config --libs Qt6Gui) -o "$out/rtf-fuzz"

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export ASAN_OPTIONS=detect_leaks=1
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp"
"$out/rtf-fuzz" "$out/corpus" fuzz/corpus \
  -dict=fuzz/rtf.dict -max_len=16384 -timeout=5 -rss_limit_mb=2048 \
  -max_total_time="$seconds" -artifact_prefix="$out/artifacts/" -print_final_stats=1
