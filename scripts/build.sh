#!/usr/bin/env bash
# Builds targets of a configured build folder, one way for run.sh, test.sh
# and package.sh: as many jobs as the machine has cores (or
# CMAKE_BUILD_PARALLEL_LEVEL, if set), and a word before a first build,
# which takes minutes on a small machine.
#   scripts/build.sh BUILD_DIR [TARGET...]
set -euo pipefail
dir=$1
shift
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
if [[ ! -f "$dir/.ninja_log" ]]; then
  echo "Prva gradnja v $dir (sočasnih opravil: $jobs) traja na računalniku z dvema jedroma"
  echo "dvajset minut in več, ob drugem delu na njem tudi več kot uro; naslednje prevedejo"
  echo "le, kar se je spremenilo."
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$dir" -j "$jobs" "${targets[@]}"
