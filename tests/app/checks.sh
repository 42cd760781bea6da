# Sourced by the shell tests: a scratch folder `work`, removed on exit,
# `fail` to count a failed check, and `finish` to report and exit.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
finish() {
  [ "$failures" -eq 0 ] && echo "all passed"
  exit $((failures > 0))
}
