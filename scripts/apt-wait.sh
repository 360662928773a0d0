# shellcheck shell=bash
# Sourced by the scripts that call apt-get. apt_get [sudo] ARGS...: apt-get
# with ARGS, through sudo when the first word is "sudo". Another program may
# hold the package lock for a while (an automatic update, a software
# centre): apt-get is then tried again for up to five minutes, with a line
# saying so, before the script gives up.
apt_get() {
  local sudo=() err waited=0
  if [[ ${1:-} == sudo ]]; then
    sudo=(sudo)
    shift
  fi
  err=$(mktemp)
  # English messages, so that the lock is recognised whatever the language.
  until "${sudo[@]}" env LC_ALL=C.UTF-8 DEBIAN_FRONTEND=noninteractive apt-get "$@" 2>"$err"; do
    if ! grep -qE 'Could not get lock|Unable to (acquire|lock)' "$err" || [[ $waited -ge 300 ]]; then
      cat "$err" >&2
      rm -f "$err"
      return 1
    fi
    [[ $waited -gt 0 ]] || echo "Paketni sistem (/var/lib/dpkg/lock-frontend) uporablja drug" \
      "program; namestitev počaka, da konča, največ 5 minut." >&2
    sleep 5
    waited=$((waited + 5))
  done
  cat "$err" >&2
  rm -f "$err"
}
