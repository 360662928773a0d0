#!/usr/bin/env bash
# Builds what the Windows program links against, from Debian's source
# packages, with Debian's MinGW-w64: SQLite (as Qt's own copy), Qt base and
# Qt Svg, zint, curl (Windows' own TLS), OpenSSL's libcrypto (the update's
# signature check) and zxing-cpp's readers (every QR symbol is read back).
# Each lands in a folder of the cache named after its version and a digest
# of its recipe and the compiler, so it is built once; a changed recipe or
# compiler builds it anew.
#   scripts/windows/build-deps.sh   (package-windows.sh runs it)
# Prints the folders that hold them, one a line, Qt's last.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${NALOGAR_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/nalogar-windows}
sources=$cache/sources
mkdir -p "$sources"
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
triplet=x86_64-w64-mingw32
toolchain=$here/toolchain.cmake
compiler=$($triplet-g++-posix --version | head -n1)
# Heavy work takes only what the machine leaves idle.
idle=(nice -n 19 ionice -c 3)

say() { echo "[$(date +%H:%M:%S)] $*" >&2; }

# The version Debian's archive offers for a source package.
source_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ {print $2}' | sort -V | tail -n1
}

# Unpacks a source package (with Debian's patches) once; prints its folder.
fetch_source() {
  local package=$1 version
  version=$(source_version "$package")
  local dir=$sources/${package}_$version
  if [[ ! -f $dir/.unpacked ]]; then
    say "Prenašam izvorno kodo $package $version"
    rm -rf "$dir" && mkdir -p "$dir"
    local try
    for try in 1 2 3; do
      if (cd "$dir" && apt-get source -q "$package=$version" >"$dir/fetch.log" 2>&1); then
        touch "$dir/.unpacked"
        break
      fi
      say "Prenos $package ni uspel (poskus $try)"
      find "$dir" -mindepth 1 -maxdepth 1 ! -name fetch.log -exec rm -rf {} +
      sleep 10
    done
    [[ -f $dir/.unpacked ]] || { grep -E '^(E|Err):' "$dir/fetch.log" >&2; return 1; }
  fi
  # The unpacked tree is the one folder beside the downloaded files.
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1
}

# The cache folder of a built library: its name, version and a digest of its
# options, the compiler, the tool chain file and the folders of what it is
# built on (the rest of the arguments).
prefix_for() {
  local name=$1 version=$2 digest
  shift 2
  local -n options=options_$name
  digest=$( (echo "${options[*]}"; echo "$compiler"; cat "$toolchain"; echo "$@") |
    sha256sum | cut -c1-12)
  echo "$cache/$name-$version-$digest"
}

# Runs build_<name> into its cache folder unless it is there already; the
# arguments after the source package are the folders it is built on.
ensure() {
  local name=$1 package=$2 version prefix
  shift 2
  version=$(source_version "$package")
  prefix=$(prefix_for "$name" "$version" "$@")
  if [[ -f $prefix/.built ]]; then
    say "$name $version je že zgrajen ($prefix)"
  else
    local src start=$SECONDS
    src=$(fetch_source "$package")
    say "Gradim $name $version v $prefix"
    # A build broken off (the machine stopped, say) goes on where it was.
    rm -rf "$prefix"
    mkdir -p "$prefix.build"
    # In the background, so that its first failing step ends it (a function
    # tested with || would run on past its errors).
    "build_$name" "$src" "$prefix" "$prefix.build" >>"$prefix.build.log" 2>&1 &
    if ! wait $!; then
      tail -n 40 "$prefix.build.log" >&2
      say "Gradnja $name ni uspela: $prefix.build.log"
      return 1
    fi
    rm -rf "$prefix.build"
    touch "$prefix/.built"
    say "$name zgrajen v $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
  fi
  # Its licence goes with it into the program folder.
  if [[ ! -f $prefix/licences/$package.copyright.txt ]]; then
    mkdir -p "$prefix/licences"
    cp "$(fetch_source "$package")/debian/copyright" "$prefix/licences/$package.copyright.txt"
  fi
  printf -v "prefix_$name" '%s' "$prefix"
}

cmake_cross() {
  "${idle[@]}" cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release "$@"
}

# The recipes: each library's options (the cache folder's digest covers them)
# and the function that builds it from its source into its prefix.

# The SQLite amalgamation (one C file), made from Debian's source with tclsh;
# Qt's source package comes without its own copy.
options_sqlite=(--disable-tcl)
build_sqlite() {
  local src=$1 prefix=$2 work=$3
  cd "$work"
  [[ -f Makefile ]] || "${idle[@]}" "$src/configure" "${options_sqlite[@]}" >/dev/null
  "${idle[@]}" make -j "$jobs" sqlite3.c
  mkdir -p "$prefix"
  cp sqlite3.c sqlite3.h "$prefix/"
}

options_zint=(-DZINT_USE_PNG=OFF -DZINT_USE_QT=OFF -DZINT_TEST=OFF -DZINT_STATIC=OFF)
build_zint() {
  local src=$1 prefix=$2 work=$3
  cmake_cross -S "$src" -B "$work" -DCMAKE_INSTALL_PREFIX="$prefix" "${options_zint[@]}"
  "${idle[@]}" cmake --build "$work" -j "$jobs"
  cmake --install "$work" --prefix "$prefix"
}

# libcrypto alone is used (Ed25519 signatures), linked in statically. OpenSSL
# 3.0 cannot leave its command-line tool out at configure time (no-apps came
# later); building and installing only the libraries and headers skips it.
options_openssl=(mingw64 no-shared no-tests no-dso no-engine no-module no-legacy)
build_openssl() {
  local src=$1 prefix=$2 work=$3
  cd "$work"
  [[ -f Makefile ]] || "${idle[@]}" "$src/Configure" "${options_openssl[@]}" \
    --cross-compile-prefix=$triplet- --prefix="$prefix" --libdir=lib
  "${idle[@]}" make -j "$jobs" build_libs
  "${idle[@]}" make install_dev
}

# zxing-cpp reads every QR symbol back before it leaves: its readers alone,
# as a static library linked into the program.
options_zxing=(-DBUILD_SHARED_LIBS=OFF -DBUILD_READERS=ON -DBUILD_WRITERS=OFF -DBUILD_EXAMPLES=OFF
  -DBUILD_BLACKBOX_TESTS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYTHON_MODULE=OFF)
build_zxing() {
  local src=$1 prefix=$2 work=$3
  cmake_cross -S "$src" -B "$work" -DCMAKE_INSTALL_PREFIX="$prefix" "${options_zxing[@]}"
  "${idle[@]}" cmake --build "$work" -j "$jobs"
  cmake --install "$work" --prefix "$prefix"
}

# SMTP with STARTTLS through Windows' own TLS (schannel) and certificate
# store (no CA file: this machine's would be baked in); SMTP and, since
# Debian's curl 7.88 neither compiles nor links with HTTP left out (its
# Alt-Svc and header-size code assume it), HTTP.
options_curl=(-DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none -DBUILD_SHARED_LIBS=ON -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF
  -DCURL_USE_SCHANNEL=ON -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF
  -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF
  -DENABLE_MANUAL=OFF -DCURL_DISABLE_LDAP=ON -DCURL_DISABLE_LDAPS=ON -DCURL_DISABLE_DICT=ON
  -DCURL_DISABLE_FILE=ON -DCURL_DISABLE_FTP=ON -DCURL_DISABLE_GOPHER=ON -DCURL_DISABLE_IMAP=ON
  -DCURL_DISABLE_MQTT=ON -DCURL_DISABLE_POP3=ON -DCURL_DISABLE_RTSP=ON -DCURL_DISABLE_SMB=ON
  -DCURL_DISABLE_TELNET=ON -DCURL_DISABLE_TFTP=ON)
build_curl() {
  local src=$1 prefix=$2 work=$3
  cmake_cross -S "$src" -B "$work" -DCMAKE_INSTALL_PREFIX="$prefix" "${options_curl[@]}"
  "${idle[@]}" cmake --build "$work" -j "$jobs"
  cmake --install "$work" --prefix "$prefix"
}

# Qt base as shared libraries (its licence stays simple and the plugins load
# as usual): TLS through schannel; no OpenSSL, OpenGL, D-Bus or ICU; the
# tablet support off, since Debian's source comes without its header. The
# host tools are Debian's own Qt 6.
options_qtbase=(-release -shared -xplatform win32-g++ -qt-host-path /usr
  -nomake tests -nomake examples
  -schannel -no-openssl -no-opengl -no-dbus -no-icu -no-feature-tabletevent
  -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz -qt-doubleconversion
  -sql-sqlite -qt-sqlite -no-sql-odbc -no-sql-psql -no-sql-mysql -no-sql-ibase -no-sql-oci
  -no-feature-testlib -no-feature-concurrent -no-feature-xml)
build_qtbase() {
  local src=$1 prefix=$2 work=$3
  mkdir -p "$src/src/3rdparty/sqlite"
  cp "$prefix_sqlite/sqlite3.c" "$prefix_sqlite/sqlite3.h" "$src/src/3rdparty/sqlite/"
  cd "$work"
  [[ -f build.ninja ]] || "${idle[@]}" "$src/configure" -prefix "$prefix" "${options_qtbase[@]}" \
    -- -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF
  "${idle[@]}" cmake --build . -j "$jobs"
  cmake --install . --prefix "$prefix"
}

# Qt Svg goes into a copy of Qt base: one Qt folder, as the program's build
# and the deployment expect it.
options_qtsvg=(-DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF)
build_qtsvg() {
  local src=$1 prefix=$2 work=$3
  cp -a "$prefix_qtbase" "$prefix" && rm -f "$prefix/.built"
  cmake_cross -S "$src" -B "$work" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake "${options_qtsvg[@]}"
  "${idle[@]}" cmake --build "$work" -j "$jobs"
  cmake --install "$work" --prefix "$prefix"
}

# Debian's sources for bookworm's main part, for this run only.
list=/etc/apt/sources.list.d/nalogar-windows-src.sources
if ! apt-cache showsrc qt6-base 2>/dev/null | grep -q '^Version:'; then
  cat >"$list" <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  trap 'rm -f "$list"' EXIT
  source "$here/../apt-wait.sh"
  apt_get update -q >/dev/null
fi

ensure sqlite sqlite3
ensure qtbase qt6-base "$prefix_sqlite"
# Debian's archive here has at times refused Qt Svg's tarball; without it
# the program draws its blank forms from pictures made on this machine.
prefix_qt=$prefix_qtbase
if fetch_source qt6-svg >/dev/null; then
  ensure qtsvg qt6-svg "$prefix_qtbase"
  prefix_qt=$prefix_qtsvg
else
  say "Qt Svg ni na voljo: prazne obrazce bo program risal iz slik, narejenih tu"
fi
ensure zint zint
ensure curl curl
ensure openssl openssl
# Debian's archive here has refused zxing-cpp's tarball too; without it the
# program is built without its symbol reader, and says so (see the README).
prefix_zxing=
if fetch_source zxing-cpp >/dev/null; then
  ensure zxing zxing-cpp
else
  say "OPOZORILO: izvorne kode zxing-cpp ni mogoče prenesti; program za Windows bo zgrajen brez bralnika, ki vsak simbol QR prebere nazaj"
fi

# Qt's folder last; zint, OpenSSL and curl first, in this order.
printf '%s\n' "$prefix_zint" "$prefix_openssl" "$prefix_curl" ${prefix_zxing:+"$prefix_zxing"} "$prefix_qt"
