#!/usr/bin/env bash
# The Debian package: made by CPack from this build (a few seconds, so the
# package under test is always the current one), its dependencies, lintian's
# verdict, and the unpacked export command turning a sample order into the
# exact payload bytes.
#   DebianPackageTest.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
if ! command -v dpkg-deb >/dev/null; then
  echo "SKIP: dpkg-deb is missing, so this is no Debian system and no package is made" >&2
  exit 77
fi
source "$(dirname "$0")/InstallTestHelpers.sh"
require_tools lintian:lintian dpkg-shlibdeps:dpkg-dev file:file strace:strace Xvfb:xvfb

if ! cpack --config "$build/CPackConfig.cmake" -B "$H/out" >"$H/cpack.log" 2>&1; then
  cat "$H/cpack.log" >&2
  exit 1
fi
deb=$H/out/nalogar_${version}_$(dpkg --print-architecture).deb
[[ -f "$deb" ]] || { echo "FAIL: no $deb; cpack said: $(cat "$H/cpack.log")" >&2; exit 1; }

# --- Control fields: the version, the linked libraries as dpkg-shlibdeps found
# them, and what no linker sees (the database plugin, the printout's faces).
[[ "$(dpkg-deb -f "$deb" Package Version)" == $'Package: nalogar\nVersion: '"$version" ]] ||
  fail "package name or version: $(dpkg-deb -f "$deb" Package Version)"
depends=", $(dpkg-deb -f "$deb" Depends),"
for package in libqt6sql6-sqlite fonts-liberation fonts-liberation2 fonts-ocr-a fonts-lato \
               fonts-dejavu-core libqt6widgets6 libqt6printsupport6 libcurl4 libssl3 'libzint[0-9.]*'; do
  grep -Eq ", $package( \([^)]*\))?," <<<"$depends" || fail "Depends lacks $package: $depends"
done

# --- lintian: no errors (warnings are printed for the reader of the log).
if ! lintian --fail-on error "$deb" >"$H/lintian.log" 2>&1; then
  fail "lintian found errors:"
  cat "$H/lintian.log" >&2
fi
grep -E '^[EW]: ' "$H/lintian.log" || true

# --- The unpacked export command on a sample order: the payload in
# ISO-8859-2 bytes, exactly as it goes into the QR symbol.
dpkg-deb -x "$deb" "$H/root"
cat >"$H/nalogi.json" <<'EOF_ORDERS'
[{"placnik": {"naziv": "Ana Žagar", "naslov": "Ulica 1", "kraj": "1000 Ljubljana"},
  "prejemnik": {"iban": "056000000012345", "ref1": "SI00", "ref2": "123-45",
                "naziv": "Društvo", "naslov": "Trg 2", "kraj": "2000 Maribor"},
  "znesek": "1.234,56", "kodanamena": "othr", "namen": "Članarina", "rok": "2026-12-31",
  "tiskajRok": true}]
EOF_ORDERS
printf 'UPNQR\n\n\n\n\nAna \256agar\nUlica 1\n1000 Ljubljana\n00000123456\n\n\nOTHR\n' >"$H/expected"
printf '\310lanarina\n31.12.2026\nSI56056000000012345\nSI00123-45\nDru\271tvo\nTrg 2\n' >>"$H/expected"
printf '2000 Maribor\n141\n' >>"$H/expected"
if QT_QPA_PLATFORM=offscreen "$H/root/usr/bin/nalogar-export" --payload \
     --orders "$H/nalogi.json" >"$H/payload" 2>"$H/err"; then
  cmp -s "$H/payload" "$H/expected" ||
    fail "payload differs: $(od -c "$H/payload" | head -20)"
else
  fail "unpacked nalogar-export failed: $(cat "$H/err")"
fi

# --- What the programs load, against what the package declares. The window
# program starts under a real X server, and the export command draws every
# form with the blank form behind; strace records what each opens and maps.
# Every library and plugin mapped to run, every Qt translation and every font
# file of the printout must come from a package the declared dependencies
# bring (alternatives count), or one every Debian system has (essential).
# The window's own font is left out: it is whichever the desktop's
# fontconfig prefers; the package brings DejaVu, its first choice.
if ! strace -o /dev/null true 2>/dev/null; then
  echo "SKIP: strace cannot trace here, so what the programs load is not checked" >&2
  [[ $status -eq 0 ]] && exit 77
  exit $status
fi
traces=$H/traces
mkdir -p "$traces"
trace() { strace -f -y -qq -e trace=openat,mmap -o "$traces/$1" "${@:2}"; }

keep_updates_local
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$H/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [[ -s "$H/display" ]] && break; sleep 0.1; done
DISPLAY=:$(cat "$H/display") QT_QPA_PLATFORM=xcb trace window "$H/root/usr/bin/nalogar" \
  >"$H/window.out" 2>&1 &
tracer=$!
started=0
wait_for_start "$tracer" && started=1
sleep 1  # the first paint
# The traced program is the first process of its trace.
kill "$(head -n1 "$traces/window" | cut -d' ' -f1)" 2>/dev/null || true
wait "$tracer" || true
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
[[ $started -eq 1 ]] || fail "nalogar did not start under Xvfb: $(cat "$H/window.out")"

# Every form as --help lists it, each with the manual's example of its kind:
# the single QR one prints the envelope's address, the OCR ones their line.
examples=$(cd "$(dirname "$0")/../../data/examples" && pwd)
for form in $(QT_QPA_PLATFORM=offscreen "$H/root/usr/bin/nalogar-export" --help |
              sed -nE 's/^  (qr[0-9]|ocr[^ ]*) .*/\1/p'); do
  orders=$examples/qr1.json
  [[ $form == ocr* ]] && orders=$examples/ocr1.json
  trace "export-$form" "$H/root/usr/bin/nalogar-export" --form "$form" --orders "$orders" \
    --out "$H/$form.pdf" --background >/dev/null 2>"$H/export.err" ||
    fail "nalogar-export --form $form failed: $(cat "$H/export.err")"
done
[[ -n "$(ls "$traces"/export-ocr* 2>/dev/null)" ]] || fail "nalogar-export --help lists no OCR form"

# Successful calls only; -y shows each file descriptor's file in <...>.
executable=$(cat "$traces"/* | sed -nE 's/.*mmap\(.*PROT_EXEC.*<([^>]+)>.*/\1/p')
translations=$(cat "$traces"/* |
               sed -nE 's/.*openat\([^"]*"([^"]+\.qm)".* = [0-9]+.*/\1/p')
fonts=$(cat "$traces"/export-* |
        sed -nE 's/.*openat\([^"]*"(\/usr\/share\/fonts\/[^"]+)".* = [0-9]+.*/\1/p')
loaded=$(printf '%s\n' "$executable" "$translations" "$fonts" | grep -v "^$H/" | sort -u || true)
# The test saw what it is about, so it cannot pass on an empty trace.
for expected in '/translations/qt_sl\.qm$' '/sqldrivers/libqsqlite\.so$' '/platforms/libqxcb\.so$' \
                '/fonts/.*/LiberationMono' '/fonts/.*/OCRA\.' '/fonts/.*/Lato-Semibold'; do
  grep -Eq "$expected" <<<"$loaded" || fail "the programs did not load $expected; they loaded: $loaded"
done

# The packages the declared dependencies bring, with every alternative.
declared=$(dpkg-deb -f "$deb" Depends | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/ //g' | grep .)
brought=$({ apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
              --no-breaks --no-replaces --no-enhances $declared 2>/dev/null | grep -v '^ ' |
              tr -d '<>'
            dpkg-query -W -f='${Package} ${Essential}\n' | awk '$2 == "yes" { print $1 }'; } |
          sort -u)
# fontconfig opens the folders as well.
files=$(while read -r file; do [[ -f "$file" ]] && echo "$file"; done <<<"$loaded" || true)
# dpkg knows some libraries by the path without /usr.
owners=$({ dpkg -S $files; dpkg -S $(sed 's|^/usr||' <<<"$files"); } 2>/dev/null || true)
while read -r file; do
  owner=$(awk -F': ' -v a="$file" -v b="${file#/usr}" '$2 == a || $2 == b { print $1; exit }' \
            <<<"$owners" | sed -E 's/:[a-z0-9]+//g')
  [[ -n "$owner" ]] || continue  # not a package's file (a cache)
  found=0
  for package in ${owner//,/ }; do grep -qx "$package" <<<"$brought" && found=1; done
  [[ $found -eq 1 ]] || fail "$file is loaded, but its package $owner is not among the dependencies"
done <<<"$files"

exit $status
