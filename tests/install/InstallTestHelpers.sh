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
