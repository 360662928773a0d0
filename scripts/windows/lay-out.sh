#!/usr/bin/env bash
# Lays out the Windows program folder: the two programs, every DLL they load
# (followed through their imports), Qt's plugins, Qt's Slovenian translation,
# the printout's fonts and the licences.
#   scripts/windows/lay-out.sh BUILD_DIR FOLDER PREFIX... (Qt's prefix last)
set -euo pipefail
build=$1
folder=$2
shift 2
prefixes=("$@")
qt=${prefixes[-1]}
triplet=x86_64-w64-mingw32

rm -rf "$folder"
mkdir -p "$folder"
cp "$build/src/nalogar.exe" "$build/src/nalogar-export.exe" "$folder/"

# Qt's plugins the programs need: the Windows and the offscreen platform
# (nalogar-export draws without a display), the database driver, pictures,
# the SVG icon engine where there is Qt Svg, the native look, TLS for the
# update check, the network's state.
plugins=(platforms/qwindows platforms/qoffscreen sqldrivers/qsqlite styles/qwindowsvistastyle
  tls/qschannelbackend tls/qcertonlybackend networkinformation/qnetworklistmanager
  imageformats/qico imageformats/qjpeg imageformats/qgif imageformats/qsvg iconengines/qsvgicon)
for plugin in "${plugins[@]}"; do
  [[ -f $qt/plugins/$plugin.dll ]] || continue
  mkdir -p "$folder/$(dirname "$plugin")"
  cp "$qt/plugins/$plugin.dll" "$folder/$plugin.dll"
done
[[ -f $folder/platforms/qwindows.dll && -f $folder/sqldrivers/qsqlite.dll ]] ||
  { echo "lay-out: Qt's Windows platform or SQLite driver is missing in $qt" >&2; exit 1; }

# Every DLL a program or plugin imports, from Qt, the libraries built for
# Windows and the compiler's run time; what none of them has is Windows' own.
search=("$qt/bin")
for prefix in "${prefixes[@]}"; do search+=("$prefix/bin" "$prefix/lib"); done
search+=(/usr/lib/gcc/$triplet/*-posix /usr/$triplet/lib)
imports() { $triplet-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
find_dll() {
  local dir
  for dir in "${search[@]}"; do
    local hit
    hit=$(find "$dir" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null)
    [[ -n $hit ]] && { echo "$hit"; return 0; }
  done
  return 1
}
queue=()
mapfile -t queue < <(find "$folder" -iname '*.exe' -o -iname '*.dll')
seen=" "
while [[ ${#queue[@]} -gt 0 ]]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    key=${dll,,}
    [[ $seen == *" $key "* ]] && continue
    seen+="$key "
    if source=$(find_dll "$dll"); then
      cp "$source" "$folder/"
      queue+=("$folder/$(basename "$source")")
    fi
  done < <(imports "$file")
done

# Qt's own dialogs in Slovenian (the same translation Debian's Qt uses).
mkdir -p "$folder/translations"
cp /usr/share/qt6/translations/qt_sl.qm "$folder/translations/"

# The faces the sheets are measured in, the files Debian's fontconfig gives
# for them, so that Windows lays out the same words at the same places.
mkdir -p "$folder/fonts"
faces=("Liberation Mono" "Liberation Mono:bold" "Liberation Sans" "Liberation Sans:bold"
  "Liberation Sans:italic" "Liberation Sans:bold:italic" "Liberation Sans Narrow"
  "Liberation Sans Narrow:bold" "OCRA" "Lato:semibold")
for face in "${faces[@]}"; do
  cp "$(fc-match -f '%{file}' "$face")" "$folder/fonts/"
done
for package in fonts-liberation fonts-liberation2 fonts-ocr-a fonts-lato; do
  cp "/usr/share/doc/$package/copyright" "$folder/fonts/$package.copyright.txt"
done

# The licences of what the folder holds besides the program.
mkdir -p "$folder/licences"
for prefix in "${prefixes[@]}"; do
  for licence in "$prefix"/licences/*; do
    [[ -f $licence ]] && cp "$licence" "$folder/licences/"
  done
done
for package in gcc-mingw-w64-base mingw-w64-common qt6-translations-l10n; do
  cp "/usr/share/doc/$package/copyright" "$folder/licences/$package.copyright.txt"
done
