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

# A data root of the test's own in $ProgramData, as
# scripts/build-default-data.sh leaves it: the big files of the given default
# root linked, the layouts, script and encodings copied, no folder for the
# learned words. Sets `root`.
private_data_root() {
  export ProgramData="$work/ProgramData"
  root="$ProgramData/Sulip"
  mkdir -p "$root/Dictionaries/Prebuilt"
  local f
  for f in sulip_bn-BD.bin sulip_LM.bin; do
    ln -s "$1/Dictionaries/Prebuilt/$f" "$root/Dictionaries/Prebuilt/$f"
  done
  cp -r "$1/Scripts" "$1/Encodings" "$1/Keyboard Layouts" "$root/"
}
