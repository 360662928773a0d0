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
require_tools lintian:lintian dpkg-shlibdeps:dpkg-dev file:file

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
               libqt6widgets6 libqt6printsupport6 libcurl4 libssl3 'libzint[0-9.]*'; do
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

exit $status
