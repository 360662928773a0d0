#!/usr/bin/env bash
# The installed program as a user's system sees it: the files of the install
# tree, the menu entry, the software-centre description and the manual pages
# as their own checkers read them, the command lines of both programs, and a
# start from the installed folder that writes nothing there.
#   InstalledProgramTest.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
source "$(dirname "$0")/InstallTestHelpers.sh"
require_tools desktop-file-validate:desktop-file-utils appstreamcli:appstream man:man-db
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen
root=$H/root
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
usr=$root/usr
id=si.velnik.Nalogar

# --- The install tree, file by file.
expected="bin/nalogar
bin/nalogar-export
share/applications/$id.desktop
share/doc/nalogar/changelog.gz
share/doc/nalogar/copyright
$(cd "$(dirname "$0")/../../data/examples" && for f in *.json; do echo "share/doc/nalogar/examples/$f"; done)
$(for s in 16 22 24 32 48 64 128 256 512; do echo "share/icons/hicolor/${s}x$s/apps/$id.png"; done)
share/icons/hicolor/scalable/apps/$id.svg
share/man/man1/nalogar-export.1.gz
share/man/man1/nalogar.1.gz
share/metainfo/$id.metainfo.xml"
actual=$(cd "$usr" && find . -type f -printf '%P\n' -o -type l -printf '%P\n' | LC_ALL=C sort)
[[ "$actual" == "$(LC_ALL=C sort <<<"$expected")" ]] ||
  fail "install tree differs from the expected files:$(diff <(LC_ALL=C sort <<<"$expected") <(echo "$actual"))"
[[ "$(cd "$root" && find . -mindepth 1 -maxdepth 1)" == "./usr" ]] || fail "files outside the prefix"

# Every PNG is drawn at the size its folder names (bytes 16-23: width, height).
for png in "$usr"/share/icons/hicolor/*x*/apps/$id.png; do
  size=${png%/apps/*}; size=${size##*/}
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$png")
  [[ "${w}x$h" == "$size" ]] || fail "$png is ${w}x$h"
done

# --- The menu entry names an installed program and an installed icon.
desktop=$usr/share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || true
[[ -z "$out" ]] || fail "desktop-file-validate: $out"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -x "$usr/bin/${exec_line%% *}" ]] || fail "Exec=$exec_line is not an installed program"
[[ "$(sed -n 's/^Icon=//p' "$desktop")" == "$id" ]] || fail "Icon= is not $id"
grep -qx 'Categories=Office;Finance;' "$desktop" || fail "categories are not Office;Finance;"

# The software-centre description, checked together with the entry and icon beside it.
out=$(appstreamcli validate-tree --no-net "$root" 2>&1) || fail "appstreamcli validate-tree: $out"
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$id.metainfo.xml" ||
  fail "metainfo does not name release $version"

# --- Manual pages: no warnings from man, and the version in the footer.
for page in nalogar nalogar-export; do
  file=$usr/share/man/man1/$page.1.gz
  warnings=$(MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null) || fail "man -l $page failed"
  [[ -z "$warnings" ]] || fail "man warnings for $page: $warnings"
  text=$(MANWIDTH=80 man -l "$file" 2>/dev/null)
  grep -q "^       $page - " <<<"$text" || fail "$page(1) has no name line"
  grep -q "Nalogar $version" <<<"$text" || fail "$page(1) does not carry version $version"
done

# --- Command lines. Cases: program # arguments # exit code # first line of stdout # stderr
# ("-" stands for empty; stderr is matched as a prefix).
bin=$usr/bin
while IFS='#' read -r program arguments code first err; do
  read -r -a args <<<"$arguments"
  set +e
  "$bin/$program" "${args[@]}" >"$H/out" 2>"$H/err"
  got=$?
  set -e
  case_name="$program $arguments"
  [[ $got -eq $code ]] || fail "$case_name: exit code $got, not $code"
  [[ "$first" == "-" ]] && first=
  [[ "$(head -n1 "$H/out")" == "$first" ]] || fail "$case_name: stdout begins '$(head -n1 "$H/out")'"
  # Qt's own notices on stderr are not the program's lines.
  grep -v '^QStandardPaths:' "$H/err" >"$H/err.own" || true
  if [[ "$err" == "-" ]]; then
    [[ ! -s "$H/err.own" ]] || fail "$case_name: unexpected stderr $(cat "$H/err.own")"
  else
    [[ "$(wc -l <"$H/err.own")" -eq 1 && "$(cat "$H/err.own")" == "$err"* ]] ||
      fail "$case_name: stderr is '$(cat "$H/err.own")'"
  fi
done <<EOF_CASES
nalogar#--version#0#Nalogar, različica $version#-
nalogar#--help#0#Uporaba: nalogar [--help | --version]#-
nalogar#-h#0#Uporaba: nalogar [--help | --version]#-
nalogar#--nepoznana#2#-#nalogar: neznana možnost --nepoznana; uporaba: nalogar [--help | --version]
nalogar#nalogi.json#2#-#nalogar: odvečen argument nalogi.json; uporaba:
nalogar-export#--version#0#nalogar-export (Nalogar), različica $version#-
nalogar-export#--help#0#Uporaba:#-
nalogar-export#--payload --orders x.json --help#0#Uporaba:#-
nalogar-export#--nepoznana#2#-#nalogar-export: neznana možnost --nepoznana; uporaba: nalogar-export --payload
nalogar-export#--payload --nepoznana#2#-#nalogar-export: neznana možnost --nepoznana; uporaba:
nalogar-export##2#-#nalogar-export: način ni podan; uporaba:
EOF_CASES

# The export's help ends by naming its manual as man finds it: by name for
# the program the PATH finds, by the page's path for one started elsewhere.
page=$usr/share/man/man1/nalogar-export.1.gz
[[ "$("$bin/nalogar-export" --help | tail -n1)" == "Več: man -l $page" ]] ||
  fail "nalogar-export --help off the PATH ends '$("$bin/nalogar-export" --help | tail -n1)'"
[[ "$(PATH=$bin:$PATH "$bin/nalogar-export" --help | tail -n1)" == "Več: man nalogar-export" ]] ||
  fail "nalogar-export --help on the PATH ends '$(PATH=$bin:$PATH "$bin/nalogar-export" --help | tail -n1)'"
[[ "$(env -u MANPATH PATH="$bin:$PATH" man -w nalogar-export 2>&1)" == "$page" ]] ||
  fail "man does not find the page the help names: $(env -u MANPATH PATH="$bin:$PATH" man -w nalogar-export 2>&1)"

# --help and --version need no display, and say so when their output is lost.
DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM=xcb "$bin/nalogar" --version >/dev/null 2>&1 ||
  fail "nalogar --version needs a display"
# Without a desktop the program says so in one line and ends with exit code 1.
set +e
DISPLAY= WAYLAND_DISPLAY= QT_QPA_PLATFORM= "$bin/nalogar" >"$H/out" 2>"$H/err"
got=$?
set -e
[[ $got -eq 1 ]] || fail "nalogar without a desktop: exit code $got, not 1"
[[ "$(wc -l <"$H/err")" -eq 1 ]] && grep -q '^nalogar: program potrebuje grafično namizje' "$H/err" ||
  fail "nalogar without a desktop: stderr is '$(cat "$H/err")'"
for program in nalogar nalogar-export; do
  if "$bin/$program" --version >/dev/full 2>/dev/null; then
    fail "$program --version into a full disk exits 0"
  fi
done

# --- A start from the installed folder, read-only, as the working folder:
# data and settings go to the user's folders and the install tree stays as it was.
keep_updates_local
chmod -R a-w "$root"
before=$(find "$root" -printf '%P %s %T@ %m\n' | LC_ALL=C sort)
(cd "$bin" && exec ./nalogar >"$H/start.out" 2>&1) &
pid=$!
wait_for_start "$pid" || true
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  wait "$pid" || true
else
  wait "$pid" || true
  fail "nalogar ended at start: $(cat "$H/start.out")"
fi
grep -q 'Zagon\.' "$log" 2>/dev/null || fail "nalogar did not log its start in $log"
[[ -s "$XDG_DATA_HOME/Velnik/Nalogar/podatki.dat" ]] || fail "no database in the user's data folder"
grep -q '^RegVer=' "$XDG_CONFIG_HOME/Velnik/Nalogar.conf" || fail "no settings in the user's store"
after=$(find "$root" -printf '%P %s %T@ %m\n' | LC_ALL=C sort)
[[ "$after" == "$before" ]] || fail "the start changed the install tree:$(diff <(echo "$before") <(echo "$after"))"

exit $status
