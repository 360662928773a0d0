#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test,
# as many at once as the build runs jobs (CMAKE_BUILD_PARALLEL_LEVEL, or one
# per core).
set -euo pipefail
cd "$(dirname "$0")"
# The tests make and check the Debian package too.
scripts/setup.sh scripts/packages.txt scripts/packages-test.txt scripts/packages-package.txt
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DNALOGAR_WERROR=ON -DNALOGAR_TESTS=ON -DNALOGAR_BENCH=ON >/dev/null
scripts/build.sh build/test
export QT_QPA_PLATFORM=offscreen
cd build/test
ctest --output-on-failure -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "$@"
