#!/usr/bin/env bash
# Packs the program folder into a Windows installer with Debian's NSIS.
#   scripts/windows/make-installer.sh FOLDER VERSION ICON OUT.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$(cd "$1" && pwd)
version=$2
icon=$(realpath "$3")
out=$(realpath -m "$4")
work=$(dirname "$folder")/installer
rm -rf "$work" && mkdir -p "$work"

# What to install, folder by folder, and what to remove again: exactly those
# files and folders, so an uninstall never touches what it did not bring.
wpath() { echo "${1//\//\\}"; }
{
  while read -r dir; do
    rel=${dir#"$folder"}
    echo "SetOutPath \"\$INSTDIR$(wpath "$rel")\""
    find "$dir" -maxdepth 1 -type f -printf '%f\n' | sort | while read -r file; do
      echo "File \"$dir/$file\""
    done
  done < <(find "$folder" -type d | sort)
  echo "SetOutPath \"\$INSTDIR\""
} >"$work/files.nsh"
{
  find "$folder" -type f | sort | while read -r file; do
    echo "Delete \"\$INSTDIR$(wpath "${file#"$folder"}")\""
  done
  find "$folder" -mindepth 1 -type d | sort -r | while read -r dir; do
    echo "RMDir \"\$INSTDIR$(wpath "${dir#"$folder"}")\""
  done
} >"$work/remove.nsh"

nice -n 19 makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DICON="$icon" \
  -DFILES="$work/files.nsh" -DREMOVE="$work/remove.nsh" -DOUT="$out" "$here/nalogar.nsi"
