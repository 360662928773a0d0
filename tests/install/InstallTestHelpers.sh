# Sourced by the install tests: tool checks, a temporary home and failure
# reports that let a test go on and name every fault at once.

# require_tools COMMAND:PACKAGE...: ends the test, naming the Debian package,
# when a command is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "${tool%%:*}" >/dev/null; then
      echo "${tool%%:*} is missing: install the Debian package ${tool#*:} (scripts/setup.sh does)" >&2
      exit 1
    fi
  done
}

# Sets H to a new temporary folder, removed at exit, and makes it the home of
# everything the test starts.
H=$(mktemp -d)
trap 'chmod -R u+w "$H"; rm -rf "$H"' EXIT
export HOME=$H XDG_CONFIG_HOME=$H/.config XDG_DATA_HOME=$H/.local/share XDG_CACHE_HOME=$H/.cache
export XDG_RUNTIME_DIR=$H/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

status=0
fail() {
  echo "FAIL: $*" >&2
  status=1
}

# The program's log in the temporary home.
log=$XDG_DATA_HOME/Velnik/Nalogar/log

# Settings that keep the program's daily update check on this machine.
keep_updates_local() {
  mkdir -p "$XDG_CONFIG_HOME/Velnik"
  printf '[Izdelovalec]\nPosodobitve=https://127.0.0.1:9\n' >"$XDG_CONFIG_HOME/Velnik/Nalogar.conf"
}

# wait_for_start PID: waits up to a minute for the program to log its start,
# or for the process PID to end; true when the start is logged.
wait_for_start() {
  for _ in $(seq 600); do
    grep -q 'Zagon\.' "$log" 2>/dev/null && return 0
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  grep -q 'Zagon\.' "$log" 2>/dev/null
}
