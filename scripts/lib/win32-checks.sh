# Sourced by the Wine checks of Sulip.exe (scripts/lib/test-win32-*.sh):
# counting failed checks, Bangla written out as code points, and waiting on
# a condition. Each script defines its own `probe`, since they run
# different probe programs.

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
# Bangla written out as code points, so that no editor can change it.
u() { printf "$@"; }

# Runs the command until it succeeds, for at most the given seconds.
wait_until() {
  local seconds=$1
  shift
  local until=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -ge "$until" ] && return 1
    sleep 0.2
  done
}
