#!/usr/bin/env bash
# Tries the Windows build under Wine and Xvfb, in a fresh Wine folder under a
# temporary home: the installer installs silently; nalogar-export.exe makes
# every form's PDF from the manual's sample orders with the same words at
# the same places as the Debian build (0.1 mm) and symbols that decode to
# their payloads; nalogar.exe starts with an empty profile, shows its main
# window (a screenshot is kept), creates its database and settings and ends
# cleanly; the uninstaller removes the program and leaves the user's data.
#   scripts/windows/smoke-test.sh SETUP.exe DEBIAN_NALOGAR_EXPORT OUT_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$here/../../data/examples" && pwd)
setup=$(realpath "$1")
debian_export=$(realpath "$2")
out=$(realpath "$3")

H=$(mktemp -d)
export HOME=$H XDG_CONFIG_HOME=$H/.config XDG_DATA_HOME=$H/.local/share \
  XDG_CACHE_HOME=$H/.cache XDG_RUNTIME_DIR=$H/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# No Mono or Gecko prompts, no debugger on a crash, no Wine chatter.
export WINEPREFIX=$H/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
xvfb=
finish() {
  wineserver -k 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$H"
}
trap finish EXIT

failures=0
check() {  # check WHAT COMMAND...: runs it, says ok or NAPAKA with its words
  local what=$1 said
  shift
  if said=$("$@" 2>&1); then
    echo "  ok      $what${said:+: ${said//$'\n'/ }}"
  else
    echo "  NAPAKA  $what${said:+: ${said//$'\n'/ }}"
    failures=$((failures + 1))
  fi
}
winpath() { echo "Z:${1//\//\\}"; }

Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x800x24 3>"$H/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [[ -s $H/display ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$H/display")

echo "Wine $(wine --version) v $WINEPREFIX"
wine wineboot --init >/dev/null 2>&1
wineserver -w

echo "Namestitev"
user=$WINEPREFIX/drive_c/users/$(id -un)
program=$user/AppData/Local/Programs/Nalogar
installed() {
  wine "$setup" /S && wineserver -w
  for f in nalogar.exe nalogar-export.exe odstrani.exe platforms/qwindows.dll \
    sqldrivers/qsqlite.dll translations/qt_sl.qm; do
    [[ -f $program/$f ]] || { echo "$f is missing in $program"; return 1; }
  done
  [[ -f "$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Nalogar.lnk" ]] ||
    { echo "no Start menu entry"; return 1; }
  wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Nalogar' \
    /v UninstallString >/dev/null || { echo "no uninstall entry"; return 1; }
  echo "$(find "$program" -type f | wc -l) files, $(du -sh "$program" | cut -f1)"
}
check "tiha namestitev brez skrbniških pravic" installed

echo "nalogar-export.exe"
pdfs=$H/pdf && mkdir -p "$pdfs"
export_both() {  # export_both NAME ARGUMENTS...: the same command on both builds; @OUT@
  local name=$1 arg  # stands for each one's own output file
  shift
  local windows_args=() debian_args=()
  for arg in "$@"; do
    if [[ $arg == @OUT@ ]]; then
      windows_args+=("$(winpath "$pdfs/$name.windows.pdf")")
      debian_args+=("$pdfs/$name.debian.pdf")
    else
      windows_args+=("$([[ $arg == /* ]] && winpath "$arg" || echo "$arg")")
      debian_args+=("$arg")
    fi
  done
  local windows=0 debian=0
  wine "$program/nalogar-export.exe" "${windows_args[@]}" >"$pdfs/$name.windows.out" \
    2>"$pdfs/$name.windows.err" || windows=$?
  "$debian_export" "${debian_args[@]}" >"$pdfs/$name.debian.out" 2>"$pdfs/$name.debian.err" ||
    debian=$?
  [[ $windows -eq $debian ]] ||
    { echo "exit $windows, on Debian $debian: $(cat "$pdfs/$name.windows.err")"; return 1; }
  # Warnings too are the same, line ends aside.
  diff <(tr -d '\r' <"$pdfs/$name.windows.err") "$pdfs/$name.debian.err" >/dev/null ||
    { echo "its warnings differ: $(cat "$pdfs/$name.windows.err")"; return 1; }
}
for run in qr1:qr1 qr3:qr3 ocr1-top:ocr1 ocr1-bottom:ocr1 ocr2:ocr2 ocr3:ocr3; do
  form=${run%%:*}
  orders=$examples/${run#*:}.json
  for background in "" --background; do
    name=$form${background:+-ozadje}
    same_words() {
      export_both "$name" --form "$form" --orders "$orders" --out @OUT@ $background &&
        python3 "$here/compare-pdf.py" words "$pdfs/$name.windows.pdf" "$pdfs/$name.debian.pdf"
    }
    check "$name: besede in njihova mesta" same_words
  done
done
for form in qr1 qr3; do
  payloads() {
    # --payload takes orders only; a sheet's empty places (null) are left out.
    python3 -c 'import json, sys; json.dump([o for o in json.load(open(sys.argv[1])) if o],
      open(sys.argv[2], "w"), ensure_ascii=False)' "$examples/$form.json" "$pdfs/$form.orders.json"
    export_both "payload-$form" --payload --orders "$pdfs/$form.orders.json" &&
      cmp "$pdfs/payload-$form.windows.out" "$pdfs/payload-$form.debian.out" &&
      python3 "$here/compare-pdf.py" symbols "$pdfs/$form.windows.pdf" \
        "$pdfs/payload-$form.windows.out"
  }
  check "$form: vsebine kod QR enake, simboli se preberejo" payloads
done
findings() {
  export_both check --check --orders "$examples/napake.json" &&
    cmp "$pdfs/check.windows.out" "$pdfs/check.debian.out" &&
    echo "$(wc -l <"$pdfs/check.windows.out") lines"
}
check "--check na napake.json: iste ugotovitve" findings
cp "$pdfs"/*.windows.pdf "$out/" 2>/dev/null || true

echo "nalogar.exe"
# The daily update check asks this machine, never the maker's server, and
# in plain HTTP: under Wine the HTTPS check of a closed port had not ended a
# minute and more later, and the program, ending, waits for it.
wine reg add 'HKCU\Software\Velnik\Nalogar\Izdelovalec' /v Posodobitve /d http://127.0.0.1:9 \
  /f >/dev/null
data=$user/AppData/Local/Velnik/Nalogar
# Started from the home folder; the working folder plays no part in where the
# program keeps its things.
cd "$H"
# Its exit code goes to a file: the checks run in subshells, which cannot
# wait for a process their parent started.
(
  code=0
  wine "$program/nalogar.exe" >"$H/nalogar.out" 2>&1 || code=$?
  echo "$code" >"$H/nalogar.exit"
) &
window_pid=$!
shown() {
  for _ in $(seq 120); do
    xdotool search --onlyvisible --name '^Nalogar$' >/dev/null 2>&1 && break
    kill -0 "$window_pid" 2>/dev/null || { echo "ended before its window showed"; return 1; }
    sleep 1
  done
  xdotool search --onlyvisible --name '^Nalogar$' >/dev/null || { echo "no window"; return 1; }
  sleep 3
  import -window root "$out/nalogar-wine.png"
  echo "screenshot $out/nalogar-wine.png"
}
check "glavno okno se pokaže" shown
made() {
  [[ -f $data/podatki.dat ]] || { echo "no database in $data"; return 1; }
  grep -q 'Zagon\.' "$data/log" || { echo "no start in the log"; return 1; }
  wine reg query 'HKCU\Software\Velnik\Nalogar' /v RegVer | grep -q REG_ || {
    echo "no settings under HKCU\\Software\\Velnik\\Nalogar"
    return 1
  }
  echo "podatki.dat $(stat -c %s "$data/podatki.dat") B, HKCU\\Software\\Velnik\\Nalogar"
}
check "baza v %LOCALAPPDATA%, nastavitve v registru" made
# Closing every window of the program (questions first, then the main
# window) ends it as the user would.
ended() {
  for _ in $(seq 30); do
    kill -0 "$window_pid" 2>/dev/null || break
    wine taskkill /im nalogar.exe >/dev/null 2>&1 || true
    sleep 2
  done
  if kill -0 "$window_pid" 2>/dev/null; then
    # Ended by force, so that the uninstall below does not wait for it.
    wine taskkill /f /im nalogar.exe >/dev/null 2>&1 || true
    echo "still running with its windows closed"
    return 1
  fi
  local code
  code=$(cat "$H/nalogar.exit")
  [[ $code -eq 0 ]] || { echo "exit $code: $(cat "$H/nalogar.out")"; return 1; }
}
check "konča se z zaprtjem okna (izhodna koda 0)" ended

echo "Odstranitev"
removed() {
  wine "$program/odstrani.exe" /S && wineserver -w
  [[ ! -e $program ]] || { echo "left behind: $(find "$program" | head -n3)"; return 1; }
  [[ ! -e "$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Nalogar.lnk" ]] ||
    { echo "the Start menu entry is left"; return 1; }
  [[ -f $data/podatki.dat ]] || { echo "the user's database went too"; return 1; }
}
check "tiha odstranitev pusti podatke" removed

if [[ $failures -gt 0 ]]; then
  echo "Preskus pod Wine: napak $failures"
  exit 1
fi
echo "Preskus pod Wine: vse v redu"
