# Sourced by the scripts and tests that need an X display of their own.
#
# start_display <width>x<height>x<depth> <log file>: starts Xvfb on a free
# display number and returns once it accepts connections; exports DISPLAY
# and sets display_pid. The server never resets (-noreset): reset each time
# its last client leaves, it refuses the clients that connect meanwhile,
# e.g. a program started just after another ended. Fails when Xvfb did not
# start within 30 s.
start_display() {
  local screen=$1 log=$2 pipe number=
  # Xvfb writes the number to the pipe when it accepts connections, and the
  # newline in a second write: read up to the newline before closing it, or
  # Xvfb exits.
  exec {pipe}<> <(:)
  Xvfb -displayfd "$pipe" -noreset -nolisten tcp -screen 0 "$screen" >"$log" 2>&1 &
  display_pid=$!
  read -r -t 30 number <&"$pipe"
  exec {pipe}<&-
  if [[ ! $number =~ ^[0-9]+$ ]]; then
    echo "Xvfb did not start:"
    cat "$log"
    kill "$display_pid" 2>/dev/null
    return 1
  fi
  export DISPLAY=":$number"
}
