#!/usr/bin/env bash
# Builds Nalogar for Windows x86-64 on Debian 12, from Debian's packages and
# source packages alone, packs it as an installer and a zip in build/windows/
# and tries both under Wine (scripts/windows/smoke-test.sh).
#
# The first run builds Qt, zint, curl and OpenSSL for Windows into
# ~/.cache/nalogar-windows (hours on a busy machine with two cores); later
# runs build only the program. Every heavy step runs at the lowest priority.
#   ./package-windows.sh              build, pack and try
#   ./package-windows.sh --no-test    build and pack only
set -euo pipefail
cd "$(dirname "$0")"
started=$SECONDS
run_test=1
[[ ${1:-} == --no-test ]] && run_test=0

say() { echo "[$(date +%H:%M:%S)] $*" >&2; }
idle=(nice -n 19 ionice -c 3)
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

scripts/setup.sh scripts/packages.txt scripts/windows/packages.txt

say "Knjižnice za Windows (prvič se gradijo dolgo, nato so v predpomnilniku)"
deps=$(scripts/windows/build-deps.sh)
mapfile -t prefixes <<<"$deps"
openssl=${prefixes[1]}
qt=${prefixes[-1]}
# Five folders with zxing-cpp's, four without it (see build-deps.sh).
reader=$((${#prefixes[@]} == 5))
prefix_list=$(IFS=';' && echo "${prefixes[*]}")

version=$(sed -n 's/^project(Nalogar VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
out=build/windows
mkdir -p "$out"
launcher=$(command -v ccache || true)

# The same sources built for Debian: the smoke test's reference, and, for a
# Qt without Qt Svg, the tool that turns the blank forms into pictures.
say "Gradim nalogar-export za Debian (primerjava)"
host=$out/debian
cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DNALOGAR_TESTS=OFF \
  -DNALOGAR_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" >/dev/null
"${idle[@]}" cmake --build "$host" -j "$jobs" --target nalogar-export nalogar-form-shapes
shapes=(-DNALOGAR_FORM_SHAPES=)
if [[ ! -f $qt/lib/cmake/Qt6Svg/Qt6SvgConfig.cmake ]]; then
  mkdir -p "$out/form-shapes"
  "$host/src/nalogar-form-shapes" "$out/form-shapes" src/sheets/*.svg
  shapes=(-DNALOGAR_FORM_SHAPES="$PWD/$out/form-shapes")
fi

say "Gradim nalogar.exe in nalogar-export.exe $version"
build=$out/build
NALOGAR_WINDOWS_PREFIX=$prefix_list cmake -S . -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/scripts/windows/toolchain.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DNALOGAR_TESTS=OFF -DNALOGAR_BENCH=OFF -DCMAKE_CXX_COMPILER_LAUNCHER="$launcher" \
  -DCMAKE_PREFIX_PATH="$prefix_list" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${shapes[@]}" \
  -DOPENSSL_ROOT_DIR="$openssl" -DOPENSSL_USE_STATIC_LIBS=ON \
  >"$out/configure.log" 2>&1 || { tail -n 30 "$out/configure.log" >&2; exit 1; }
"${idle[@]}" cmake --build "$build" -j "$jobs" --target nalogar nalogar-export

say "Sestavljam mapo programa"
folder=$out/Nalogar
scripts/windows/lay-out.sh "$build" "$folder" "${prefixes[@]}"

say "Pakiram namestitveni program in zip"
setup=$out/nalogar-$version-setup.exe
zipfile=$out/nalogar-$version-windows-x64.zip
scripts/windows/make-installer.sh "$folder" "$version" "$build/windows/nalogar.ico" "$setup"
rm -f "$zipfile"
(cd "$out" && zip -q -r -X "$(basename "$zipfile")" Nalogar)

if [[ $run_test -eq 1 ]]; then
  say "Preskus pod Wine"
  scripts/windows/smoke-test.sh "$setup" "$host/src/nalogar-export" "$out"
fi
minutes=$(((SECONDS - started) / 60))
say "Končano v $minutes min $(((SECONDS - started) % 60)) s"
echo "Namestitveni program: $setup ($(du -h "$setup" | cut -f1))"
echo "Zip: $zipfile ($(du -h "$zipfile" | cut -f1))"
if [[ $reader -eq 0 ]]; then
  echo "OPOZORILO: ta gradnja simbolov QR ne prebere nazaj (zxing-cpp ni bil na voljo);" \
    "simbol, ki ga na listu kaj prekriva ali ga zamiki potisnejo čez rob, zavrne"
fi
