#!/usr/bin/env bash
# Installs the Debian packages of the lists given that are missing.
#   scripts/setup.sh LIST...
# run.sh gives packages.txt (building and running), package.sh adds
# packages-package.txt, test.sh packages-test.txt and packages-package.txt.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/apt-wait.sh"
lists=("$@")
[[ ${#lists[@]} -gt 0 ]] || lists=("$here/packages.txt")
mapfile -t wanted < <(cat "${lists[@]}" | grep -v -E '^\s*(#|$)' | sort -u)
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
commands="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
sudo=
if [[ $(id -u) -ne 0 ]]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo=sudo
  else
    # One line that works on a fresh system: the package lists first, as
    # root through sudo where there is one, through su where there is not.
    echo "Manjkajo paketi. Namestite jih kot skrbnik sistema (root) z ukazom:" >&2
    if command -v sudo >/dev/null; then
      echo "  sudo sh -c '$commands'" >&2
    else
      echo "  su -c '$commands'" >&2
    fi
    exit 1
  fi
fi
echo "Nameščam: ${missing[*]}"
apt_get $sudo update -q
apt_get $sudo install -y -q --no-install-recommends "${missing[@]}"
