# Sourced by the Wine checks of Sulip.exe (scripts/lib/test-win32-*.sh):
# counting failed checks, Bangla written out as code points, waiting on a
# condition, and the probe that looks at the windows from inside Wine (each
# script sets $wine and $probe_exe before it asks).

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

# Waits at most 30 seconds for the process to end and prints how many
# milliseconds that took; fails when it did not end.
milliseconds_until_gone() {
  local from
  from=$(date +%s%N)
  timeout 30 tail -s 0.05 --pid="$1" -f /dev/null || return 1
  echo $((($(date +%s%N) - from) / 1000000))
}

# The probe (tests/win32ui/probe/SulipProbe.cpp), its output without the
# carriage returns Windows ends its lines with.
probe() { timeout 60 "$wine" "$probe_exe" "$@" | tr -d '\r'; }
text_is() { [ "$(probe text "$1" "$2")" = "$3" ]; }
notepad_is() { [ "$(probe notepad-text)" = "$1" ]; }
