#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts Nalogar.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh scripts/packages.txt
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DNALOGAR_TESTS=OFF -DNALOGAR_BENCH=OFF >/dev/null
scripts/build.sh build/release nalogar nalogar-export
exec build/release/src/nalogar "$@"
