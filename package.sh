#!/usr/bin/env bash
# Builds the Debian package: a release build with Debian's hardening flags,
# packed by CPack, checked by lintian. The package lands in build/package/.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh scripts/packages.txt scripts/packages-package.txt
# The dates in the changelog and the metainfo are the last commit's, so the
# same sources make the same package.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || date +%s)}
export SOURCE_DATE_EPOCH
# Every hardening flag, bind-now included.
export DEB_BUILD_MAINT_OPTIONS=${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}
launcher=$(command -v ccache || true)
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DNALOGAR_TESTS=OFF -DNALOGAR_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
scripts/build.sh build/package
(cd build/package && cpack >/dev/null)
deb=$(ls -t build/package/nalogar_*.deb | head -n1)
lintian --fail-on error "$deb"
echo "Paket: $deb"
echo "Namestitev: sudo apt-get install ./$deb"
