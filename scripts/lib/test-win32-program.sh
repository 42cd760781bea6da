#!/usr/bin/env bash
# Sulip.exe under Wine, as a person uses it on Windows: run by
# scripts/test-win32.sh once its display and Wine prefix stand.
#
#   test-win32-program.sh <wine> <build-windows/ARCH> <work folder>
#
# Needs DISPLAY and WINEPREFIX set, SULIP_DEFAULT_DATA_ROOT and the Linux
# build in SULIP_LINUX_BUILD (for `sulip --type` to compare with).
set -uo pipefail

wine=$1
out=$2
work=$3
exe="$out/Sulip/Sulip.exe"
probe_exe="$out/build/tests/win32ui/sulip_probe.exe"
linux_sulip="$SULIP_LINUX_BUILD/app/sulip"
default_root=$SULIP_DEFAULT_DATA_ROOT

source "$(dirname "${BASH_SOURCE[0]}")/win32-checks.sh"

# The prefix's data root is the default one, with the folder for the
# learned words, as the Linux typing test makes it.
root="$WINEPREFIX/drive_c/ProgramData/Sulip"
rm -rf "$root"
mkdir -p "$(dirname "$root")"
cp -a "$out/Sulip/ProgramData/Sulip" "$root"
mkdir -p "$root/Dictionaries/User"
settings='HKCU\Software\Inkwright\Sulip'

reset_settings() { "$wine" reg delete "$settings" /f >/dev/null 2>&1 || true; }

# --- The typing run prints what Linux's prints. ---
sentences=(
  "ami banglay gan gai"
  "amader desher manush onek porishrom kore"
  "tumi kemon acho? ami valo achi."
  "ei boi-ta 250 takay kinechi, 3 din age"
  "Sulip diye Bangla likhte pari"
)
# Each run has a data root of its own: links to the default one's files,
# with a folder of its own for the words the run learns, so that nothing is
# learned into the default data root.
linux_typed() {
  local config
  config=$(mktemp -d "$work/linux-XXXXXX")
  mkdir -p "$config/ProgramData"
  cp -rs "$default_root" "$config/ProgramData/Sulip"
  rm -rf "$config/ProgramData/Sulip/Dictionaries/User"
  mkdir -p "$config/ProgramData/Sulip/Dictionaries/User"
  ProgramData="$config/ProgramData" SULIP_CONFIG_DIR="$config/config" XDG_RUNTIME_DIR="$config" DISPLAY= \
    timeout 60 "$linux_sulip" --type "$@"
}
wine_typed() { timeout 120 "$wine" "$exe" --type "$@" 2>"$work/wine-stderr"; }

reset_settings
got=$(echo "ami banglay gan gai" | wine_typed)
want=$(u '\u0986\u09AE\u09BF \u09AC\u09BE\u0982\u09B2\u09BE\u09DF \u0997\u09BE\u09A8 \u0997\u09BE\u0987')
[ "$got" = "$want" ] && pass "Sulip.exe --type: $got" || { fail "Sulip.exe --type gave '$got', expected '$want'"; cat "$work/wine-stderr"; }
if [ -x "$linux_sulip" ]; then
  for layout in "" Probhat; do
    arguments=()
    [ -n "$layout" ] && arguments=(--layout "$layout")
    reset_settings
    got=$(printf '%s\n' "${sentences[@]}" | wine_typed "${arguments[@]}")
    status=$?
    want=$(printf '%s\n' "${sentences[@]}" | linux_typed "${arguments[@]}" 2>/dev/null)
    if [ "$got" = "$want" ]; then
      pass "Sulip.exe --type ${layout:-phonetic} prints what sulip --type prints"
    else
      # The exit status (124: the run timed out) and Wine's messages say why.
      fail "Sulip.exe --type ${layout:-phonetic} printed '$got' (exit status $status), sulip --type '$want'"
      cat "$work/wine-stderr"
    fi
  done
else
  fail "no Linux sulip at $linux_sulip to compare with"
fi

# --- What the command line asks and cannot be done is said, and the exit
# status is a failure. ---
# Output that cannot be written: a full disk, a pipe whose reader has gone.
for sink in full-disk closed-pipe; do
  status=0
  case $sink in
    full-disk) echo ami | wine_typed >/dev/full || status=$? ;;
    closed-pipe) echo ami | wine_typed | true; status=${PIPESTATUS[1]} ;;
  esac
  if [ "$status" = 1 ] && grep -q '^sulip: cannot write the output: ' "$work/wine-stderr"; then
    pass "Sulip.exe --type to a $sink: $(grep -m1 'cannot write' "$work/wine-stderr" | tr -d '\r')"
  else
    fail "Sulip.exe --type to a $sink exited $status saying: $(tr -d '\r' <"$work/wine-stderr")"
  fi
done
# A reader that is merely slow, on a pipe that holds 4 KiB and does not
# block the writer (PIPE_NOWAIT, as a parent may hand one over), receives
# the whole output: the run waits while the pipe is full. (আমি ten hundred
# times.)
reset_settings
status=0
got=$(printf 'ami %.0s' $(seq 1000) | timeout 120 "$wine" "$probe_exe" slow-reader "Z:$(realpath "$exe" | tr / '\\')" \
  --type 2>"$work/wine-stderr") || status=$?
want=$(printf "$(u '\u0986\u09AE\u09BF') %.0s" $(seq 1000))
if [ "$status" = 0 ] && [ "$got" = "$want" ]; then
  pass "Sulip.exe --type to a slow reader of a non-blocking pipe: all ${#got} characters"
else
  fail "Sulip.exe --type to a slow reader of a non-blocking pipe exited $status with ${#got} of ${#want} characters: $(tr -d '\r' <"$work/wine-stderr")"
fi
# A layout that is not installed: said, and no text typed is a failure.
status=0
echo ami | wine_typed --layout Nope >/dev/null || status=$?
if [ "$status" = 1 ] && [ -s "$work/wine-stderr" ]; then
  pass "Sulip.exe --type --layout Nope: $(head -n1 "$work/wine-stderr" | tr -d '\r')"
else
  fail "Sulip.exe --type --layout Nope exited $status saying: $(tr -d '\r' <"$work/wine-stderr")"
fi
# A layout file named with an unpaired surrogate, which only a Windows
# command line can carry: the installer says the name is not Unicode.
probe run "Z:$(realpath "$exe" | tr / '\\')" -ikbl 'C:\khoj\uD800.skbl' >"$work/ikbl-status" &
ikbl=$!
box=$(probe answer-box 'Sulip Keyboard Layout Installer' 30)
# Whatever else it shows stands in the way of the checks after this one.
[ -n "$box" ] || "$wine" taskkill /f /im Sulip.exe >/dev/null 2>&1
wait "$ikbl"
if [[ "$box" == *"The file name is not valid Unicode:"*"khoj$(u '\uFFFD').skbl"* ]] && [ "$(cat "$work/ikbl-status")" = 1 ]; then
  pass "Sulip.exe -ikbl with a name that is not Unicode says so and exits 1"
else
  fail "Sulip.exe -ikbl with a name that is not Unicode showed '$box' and exited '$(cat "$work/ikbl-status")'"
fi

# --- The program's case folding is ICU's. ---
cat >"$work/fold.cpp" <<'EOF'
#include <unicode/uchar.h>
#include <cstdio>
int main() {
  for (UChar32 c = 0; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const UChar32 f = u_foldCase(c, U_FOLD_CASE_DEFAULT);
    if (f != c) std::printf("%04X %04X\n", static_cast<unsigned>(c), static_cast<unsigned>(f));
  }
}
EOF
if g++ -O1 "$work/fold.cpp" -o "$work/fold" -licuuc 2>"$work/fold.log"; then
  "$work/fold" >"$work/fold-icu.txt"
  probe fold-table >"$work/fold-windows.txt"
  # Every character of the BMP, which covers all a layout or an encoding
  # can hold.
  if diff "$work/fold-icu.txt" "$work/fold-windows.txt" >"$work/fold.diff"; then
    pass "case folding agrees with ICU's on every BMP character"
  else
    fail "case folding differs from ICU's:"; head -20 "$work/fold.diff"
  fi
else
  fail "ICU's case folding could not be built: $(cat "$work/fold.log")"
fi

# --- The manifest built into Sulip.exe: every declaration that
# app/win32/Sulip.manifest.md lists with its reason, and no other supported
# system. ---
manifest=$(probe manifest "Z:$(realpath "$exe" | tr / '\\')" | tr -s ' \t\r\n' ' ')
table=$(dirname "$0")/../../app/win32/Sulip.manifest.md
declarations=()
while IFS= read -r declaration; do declarations+=("$declaration"); done \
  < <(sed -n 's/^| [^|]* | `\([^`]*\)` |.*/\1/p' "$table")
if [ -z "$manifest" ] || [ ${#declarations[@]} -lt 5 ]; then
  fail "no manifest in Sulip.exe, or no table of its declarations in $table"
else
  for declaration in "${declarations[@]}"; do
    [[ "$manifest" == *"$declaration"* ]] || fail "Sulip.exe's manifest lacks $declaration"
  done
  listed=$(printf '%s\n' "${declarations[@]}" | grep -c '<supportedOS ')
  declared=$(grep -o '<supportedOS ' <<<"$manifest" | wc -l)
  [ "$declared" -eq "$listed" ] || fail "Sulip.exe's manifest names $declared supported systems, the table $listed"
  pass "Sulip.exe's manifest declares the ${#declarations[@]} settings its table gives reasons for"
fi

# --- Typing into notepad with key events from the X display. ---
# xdotool types into the window that has the focus: Wine's notepad, brought
# to the front by the probe.
keys() { xdotool key --delay 60 "$@"; sleep 0.5; }
typeText() { xdotool type --delay 60 "$1"; sleep 1; }
notepad_text() { probe notepad-text; }

start_sulip() {
  "$wine" "$exe" >"$work/sulip.log" 2>&1 &
  sulip_pid=$!
  probe wait-program 90 || { fail "Sulip.exe did not start"; cat "$work/sulip.log"; return 1; }
}
start_notepad() {
  "$wine" notepad >/dev/null 2>&1 &
  notepad_pid=$!
  probe wait Notepad 60 >/dev/null || { fail "notepad did not start"; return 1; }
  probe front Notepad || true
  keys_to_notepad || { fail "notepad did not come to the front"; return 1; }
  sleep 1
}
stop_notepad() {
  "$wine" taskkill /f /im notepad.exe >/dev/null 2>&1 || true
  wait "$notepad_pid" 2>/dev/null || true
}
expect_notepad() {
  local what=$1 want=$2 got
  got=$(notepad_text)
  [ "$got" = "$want" ] && pass "$what: $got" || fail "$what: notepad holds '$got', expected '$want'"
}

reset_settings
if start_sulip && start_notepad; then
  keys F10
  typeText "ami banglay gan gai "
  expect_notepad "phonetic typing into notepad" \
    "$(u '\u0986\u09AE\u09BF \u09AC\u09BE\u0982\u09B2\u09BE\u09DF \u0997\u09BE\u09A8 \u0997\u09BE\u0987 ')"

  # A suggestion row chosen with the arrow keys: what the Linux program
  # chooses with the same keys, and not the first row.
  probe clear-notepad
  typeText "valo"
  keys Down Down space
  chosen=$(notepad_text)
  want=$(printf 'valo\e[B\e[B ' | linux_typed 2>/dev/null)
  [ "$chosen" = "$want" ] && [ "$chosen" != "$(u '\u09AD\u09BE\u09B2 ')" ] &&
    pass "a suggestion chosen with the arrow keys: $chosen" ||
    fail "the arrow keys chose '$chosen', the Linux program '$want'"

  # A second instance is refused while the first runs: it says so in a box
  # and ends.
  "$wine" "$exe" >/dev/null 2>&1 &
  second=$!
  box=$(probe answer-box Sulip 30)
  [[ "$box" == *"Another instance of Sulip is already executed."* ]] ||
    fail "the second Sulip.exe did not say that one runs already: '$box'"
  if timeout 30 tail --pid="$second" -f /dev/null; then
    pass "a second Sulip.exe is refused"
  else
    fail "a second Sulip.exe still runs"
    kill "$second" 2>/dev/null || true
  fi
  probe wait-program 5 >/dev/null || fail "the first Sulip.exe went with the second"

  # The program's own exit path saves the learned words, and the process
  # ends within a second, so that a start right after it is no second
  # instance (the Probhat run below starts it again).
  probe close-program
  if took=$(milliseconds_until_gone "$sulip_pid"); then
    [ "$took" -le 1000 ] && pass "Sulip.exe ends $took ms after being asked to close" ||
      fail "Sulip.exe ended only $took ms after being asked to close"
  else
    fail "Sulip.exe did not end when asked to close"
  fi
  grep -q '"valo"' "$root/Dictionaries/User/user_candidates.map" 2>/dev/null &&
    pass "the chosen word was saved at exit" || fail "the chosen word was not saved at exit"
fi
stop_notepad
kill "$sulip_pid" 2>/dev/null || true

# --- A fixed layout: Probhat, the traditional way (i before its consonant). ---
reset_settings
"$wine" reg add "$settings" /v lastKeyboardLayout /t REG_SZ /d Probhat /f >/dev/null 2>&1
if start_sulip && start_notepad; then
  keys F10
  typeText "vim baLlaz "
  expect_notepad "Probhat typing into notepad" "$(u '\u0986\u09AE\u09BF \u09AC\u09BE\u0982\u09B2\u09BE\u09DF ')"
  probe close-program
  probe wait-gone 30 || fail "Sulip.exe did not end when asked to close"
fi
stop_notepad
kill "$sulip_pid" 2>/dev/null || true
wait 2>/dev/null

# --- A paragraph typed into notepad with the suggestions showing while
# every core is busy: notepad holds what the typing run prints for the
# same keys (blanks, punctuation, digits, Returns, and a row chosen with
# the arrow keys, ESC [ B on the typing run's input). ---
paragraph=$'ami banglay gan gai. tumi kemon acho? ami valo achi, dhonnobad!\n'
paragraph+=$'amader desher manush onek porishrom kore; ei boi-ta 250 takay kinechi, 3 din age.\n'
paragraph+=$'ami valo\e[B\e[B boi pori; ekhon 12 ta notun boi kinbo.\n'
paragraph+=$'Sulip diye Bangla likhte pari, tai ami khushi.'
# Its first line, written out.
first_line=$(u '\u0986\u09AE\u09BF \u09AC\u09BE\u0982\u09B2\u09BE\u09DF \u0997\u09BE\u09A8 \u0997\u09BE\u0987\u0964 ')
first_line+=$(u '\u09A4\u09C1\u09AE\u09BF \u0995\u09C7\u09AE\u09A8 \u0986\u099B\u09CB? ')
first_line+=$(u '\u0986\u09AE\u09BF \u09AD\u09BE\u09B2\u09CB \u0986\u099B\u09BF, \u09A7\u09A8\u09CD\u09AF\u09AC\u09BE\u09A6!')
# The keys with xdotool: the text between Returns and arrows typed, each
# Return and arrow pressed (xdotool types a line feed as X's Linefeed key,
# which no Windows keyboard has).
type_keys() {
  local rest=$1 key esc=$'\e' line=$'\n'
  local next="^([^$esc$line]*)($esc\\[[ABCD]|$line)(.*)\$"
  while [[ "$rest" =~ $next ]]; do
    [ -n "${BASH_REMATCH[1]}" ] && xdotool type --delay 60 "${BASH_REMATCH[1]}"
    case ${BASH_REMATCH[2]} in "$line") key=Return ;; *A) key=Up ;; *B) key=Down ;; *C) key=Right ;; *) key=Left ;; esac
    rest=${BASH_REMATCH[3]}
    xdotool key "$key"
  done
  if [ -n "$rest" ]; then xdotool type --delay 60 "$rest"; fi
}
# One endless loop a core, each ending by itself after two minutes and
# killed once the paragraph is in.
busy=()
stop_busy() {
  if [ ${#busy[@]} -gt 0 ]; then kill "${busy[@]}" 2>/dev/null; fi
  busy=()
}
trap stop_busy EXIT
# Both start with no learned words.
fresh_user_words() {
  rm -rf "$root/Dictionaries/User"
  mkdir -p "$root/Dictionaries/User"
}
reset_settings
fresh_user_words
want=$(printf '%s' "$paragraph" | wine_typed)
[[ "$want" == "$first_line"$'\n'* ]] ||
  fail "Sulip.exe --type began the paragraph with '${want%%$'\n'*}', expected '$first_line'"
reset_settings
fresh_user_words
if start_sulip && start_notepad; then
  for _ in $(seq "$(nproc)"); do
    timeout 120 sh -c 'while :; do :; done' &
    busy+=($!)
  done
  keys F10
  type_keys "$paragraph"
  # Loaded, the program keeps the keys in order but falls behind them.
  if wait_until 100 notepad_is "$want"; then
    pass "a paragraph of $(wc -w <<<"$paragraph") words typed into notepad with every core busy holds what Sulip.exe --type prints"
  else
    fail "with every core busy notepad holds '$(notepad_text)', Sulip.exe --type printed '$want'"
  fi
  stop_busy
  probe close-program
  probe wait-gone 30 || fail "Sulip.exe did not end when asked to close"
fi
stop_busy
stop_notepad
kill "$sulip_pid" 2>/dev/null || true
wait 2>/dev/null

# --- Reports of the program's own work while the user types, without a
# window manager and with one that focuses each new window (openbox): the
# report comes up without taking the keys, so every key typed on reaches
# notepad, and it stands for the user to read.
#
# A save of the learned words that fails after the start (the folder they
# are saved in has become a file, as a full disk or a file held by another
# program fails them), after a row chosen with the arrows.
sentence=$'ami valo\e[B\e[B boi pori, tumi kemon acho? ami valo achi.'
saves_fail() {
  rm -rf "$root/Dictionaries/User"
  echo "not a folder" >"$root/Dictionaries/User"
}
type_sentence() { type_keys "$sentence"; }
# A layout file damaged after the start and chosen by its shortcut
# (Ctrl+Alt+U for Unijoy), a sentence typed at once: the keyboard hook does
# not wait on the report (a box shown from inside it took the keys, and a
# hook that does not return in time is removed), the shortcut's letter
# types nothing and the phonetic layout stays.
layout_sentence="ami valo achi, tumi kemon acho?"
unijoy="$root/Keyboard Layouts/unijoy.skbl"
cp "$unijoy" "$work/unijoy.skbl"
unijoy_damaged() { printf '{"data": [{"name": "Unijoy"' >"$unijoy"; }
unijoy_shortcut_and_sentence() { xdotool key --delay 60 ctrl+alt+u type --delay 60 "$layout_sentence"; }

reset_settings
fresh_user_words
sentence_typed=$(printf '%s' "$sentence" | wine_typed)
reset_settings
fresh_user_words
layout_sentence_typed=$(printf '%s' "$layout_sentence" | wine_typed)
# What the program says as it ends with words no save took: they are lost,
# with no promise of another try.
words_lost="as Sulip ended: those chosen since they were last saved are lost."

# end_with_saves_working [TOLD]: Sulip.exe asked to close (answering the
# report saying TOLD that it then shows), notepad ended, and the learned
# words' folder and Unijoy's file whole again.
end_with_saves_working() {
  local exit_told=${1:-} told
  probe close-program
  if [ -n "$exit_told" ]; then
    told=$(probe answer-box Sulip 10)
    [[ "$told" == *"$exit_told"* ]] && pass "$under, as Sulip.exe ended it said: $told" ||
      fail "$under, as Sulip.exe ended it did not say '$exit_told' ('$told')"
  fi
  probe wait-gone 30 || {
    fail "Sulip.exe did not end when asked to close"
    "$wine" taskkill /f /im Sulip.exe >/dev/null 2>&1
  }
  stop_notepad
  kill "$sulip_pid" 2>/dev/null || true
  wait "$sulip_pid" 2>/dev/null
  rm -f "$root/Dictionaries/User"
  fresh_user_words
  cp "$work/unijoy.skbl" "$unijoy"
}

# report_keeps_the_keys UNDER WHAT DAMAGE TYPE WANT TOLD [EXIT_TOLD]:
# Sulip.exe and notepad started, DAMAGE run, Bangla switched on and TYPE
# run; notepad must then hold WANT and stay in front, a report saying TOLD
# stand, and closing Sulip.exe say EXIT_TOLD when given.
report_keeps_the_keys() {
  local under=$1 what=$2 damage=$3 type=$4 want=$5 told=$6 exit_told=${7:-} shown
  reset_settings
  fresh_user_words
  if start_sulip && start_notepad; then
    "$damage"
    keys F10
    "$type"
    expect_notepad_in_front "$under" "$what" "$want"
    shown=$(probe answer-box Sulip 5)
    [[ "$shown" == *"$told"* ]] && pass "$under, $what, the report still stood to be read: $shown" ||
      fail "$under, $what, no report saying '$told' stood to be read ('$shown')"
  fi
  end_with_saves_working "$exit_told"
}
reports_keep_the_keys() {
  report_keeps_the_keys "$1" "with the learned words failing to save" saves_fail type_sentence \
    "$sentence_typed" "could not be saved" "$words_lost"
  report_keeps_the_keys "$1" "with Unijoy damaged and chosen by its shortcut" unijoy_damaged \
    unijoy_shortcut_and_sentence "$layout_sentence_typed" "There was an error while loading one or more layouts"
}

# --- The same report while "Please restart Sulip." stands (a choice in
# the settings window applied): it comes up inside the waiting box's loop.
# What stands on top is the newest box, taking input: the report first,
# then the box it stood over. A click on its OK button answers each in
# turn, and then the program takes input again: a bar button opens its
# menu. ---
box_count_is() { [ "$(probe boxes | wc -l)" -eq "$1" ]; }
a_box_says() { [[ "$(probe boxes)" == *"$1"* ]]; }
# The X window's ancestor among the root window's children: the window
# itself, or the frame a window manager put it in.
x_top_window() {
  local window=$1 tree root parent
  while tree=$(xwininfo -tree -id "$window" 2>/dev/null); do
    root=$(sed -n 's/^ *Root window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
    parent=$(sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p' <<<"$tree")
    { [ -z "$parent" ] || [ "$parent" = "$root" ]; } && break
    window=$((parent))
  done
  echo $((window))
}
# Whether the display shows the X window at the point, above the others.
x_window_at_is() {
  [ "$(xdotool mousemove "$1" "$2" getmouselocation --shell mousemove restore | sed -n 's/^WINDOW=//p')" = \
    "$(x_top_window "$3")" ]
}
report_over_a_box() {
  local under=$1 want x y enabled window text standing
  reset_settings
  bar_stays_opaque
  fresh_user_words
  if start_sulip && start_notepad; then
    if open_bar_menu 3 && menu_keys down return && probe wait TwndSettings 20 >/dev/null &&
      apply_the_modern_suggestion_window && wait_until 10 a_box_says "Please restart Sulip."; then
      saves_fail
      probe front Notepad >/dev/null
      keys_to_notepad || fail "$under, notepad did not come to the front over the box"
      keys F10
      type_keys $'valo\e[B\e[B '
      if wait_until 30 box_count_is 2; then
        for want in "could not be saved" "Please restart Sulip."; do
          read -r x y enabled window text < <(probe boxes)
          [[ "$text" == *"$want"* ]] && [ "$enabled" = 1 ] &&
            pass "$under, on top of the boxes stands '$text', taking input" ||
            fail "$under, on top of the boxes stands '$text' (taking input: $enabled), not the one saying '$want'"
          # The display can lag behind: without a window manager a box
          # answered stays on the screen for a moment.
          wait_until 10 x_window_at_is "$x" "$y" "$window" ||
            fail "$under, the display shows another window over the OK button of '$text'"
          standing=$(probe boxes | wc -l)
          xdotool mousemove "$x" "$y" click 1 mousemove restore
          wait_until 10 box_count_is $((standing - 1)) && pass "$under, a click on its OK button answered it" ||
            fail "$under, a click on the OK button of '$text' answered no box"
        done
      else
        fail "$under, no report of the failed save came up over the box: $(probe boxes)"
      fi
    else
      fail "$under, no \"Please restart Sulip.\" after Apply in the settings window"
    fi
    # What still stands is answered, so that the program can end.
    while probe answer-box Sulip 1 >/dev/null; do :; done
    if open_bar_menu 2; then
      pass "$under, once the boxes are answered a bar button opens its menu"
      menu_keys escape
    else
      fail "$under, once the boxes are answered a bar button opens no menu"
    fi
  fi
  end_with_saves_working "$words_lost"
}

# --- The keys stay where the user types while the program starts, while a
# report of its own stands and after it is answered, and when one of its
# windows closes: notepad is in front before Sulip starts, as when Sulip
# starts at sign-in while the user types, and notepad holds what
# Sulip.exe --type prints for the same keys. ---
# The words typed: right after the start, then after a report's OK, then
# after the on-screen keyboard's close button.
after_ok=' ar ekti'
before_keyboard='ami '
after_keyboard='tumi kemon acho? '
want_after_ok=$(printf '%s' "$after_ok" | wine_typed)
want_around_keyboard=$(printf '%s' "$before_keyboard$after_keyboard" | wine_typed)
# A file of learned words that cannot be read: the start-up sets it aside
# and says so in a report from the background.
damage_learned_words() { echo '["ami"]' >"$root/Dictionaries/User/user_candidates.map"; }
# A layout file the start-up's scan cannot read, and a saved layout whose
# file is gone: each reported as the program starts.
broken_layout="$root/Keyboard Layouts/broken.skbl"
damage_a_layout_file() { printf '{"data": [' >"$broken_layout"; }
forget_the_saved_layout() { "$wine" reg add "$settings" /v lastKeyboardLayout /d Gone /f >/dev/null 2>&1; }
undo_start_damage() { rm -f "$broken_layout"; }
start_reports=(
  # damage | the report's title | a part of its text | what it reports
  "damage_learned_words|Sulip|was moved to|learned words set aside"
  "damage_a_layout_file|Sulip|There was an error while loading one or more layouts|a layout file it cannot read"
  "forget_the_saved_layout|Error|Could not load Gone.|the saved layout gone"
)
# start_beside_notepad <under> <what>: notepad in front with the X keys, then
# Sulip started: its bar shows (a report must not hold that up), and its
# loop runs with the keyboard hook in.
start_beside_notepad() {
  start_notepad || return 1
  "$wine" "$exe" >"$work/sulip.log" 2>&1 &
  sulip_pid=$!
  probe wait TSulipDirectHWND 90 >/dev/null || { fail "$1, $2: no bar (did the start wait on a box?)"; return 1; }
  probe wait-program 30 || { fail "$1, $2: Sulip.exe did not start"; return 1; }
}
end_beside_notepad() {
  probe close-program
  probe wait-gone 30 || fail "Sulip.exe did not end when asked to close"
  stop_notepad
  "$wine" taskkill /f /im Sulip.exe >/dev/null 2>&1 || true
  wait "$sulip_pid" 2>/dev/null
}
# expect_notepad_in_front <under> <what> <want>: notepad holds what is
# wanted, and is in front.
expect_notepad_in_front() {
  if wait_until 30 notepad_is "$3"; then
    pass "$1, $2: notepad holds what Sulip.exe --type prints: $3"
  else
    fail "$1, $2: notepad holds '$(notepad_text)', Sulip.exe --type printed '$3'"
  fi
  front_is Notepad && pass "$1, $2: notepad stayed in front" || fail "$1, $2: '$(probe foreground)' took the front"
}
keys_stay_where_the_user_types() {
  local under=$1 what at top right
  what="a plain start, typed at once"
  reset_settings
  fresh_user_words
  if start_beside_notepad "$under" "$what"; then
    keys F10
    type_keys "$sentence"
    expect_notepad_in_front "$under" "$what" "$sentence_typed"
  fi
  end_beside_notepad

  # A start that reports something of its own: the report waits for the
  # program's loop, the bar comes while it stands, and it takes no keys.
  local row damage title told_part shown
  for row in "${start_reports[@]}"; do
    IFS='|' read -r damage title told_part what <<<"$row"
    what="a start that reports $what, typed at once"
    reset_settings
    fresh_user_words
    "$damage"
    if start_beside_notepad "$under" "$what"; then
      keys F10
      type_keys "$sentence"
      expect_notepad_in_front "$under" "$what" "$sentence_typed"
      shown=$(probe answer-box "$title" 5)
      [[ "$shown" == *"$told_part"* ]] && pass "$under, $what: the report still stood to be read" ||
        fail "$under, $what: no report saying '$told_part' stood to be read ('$shown')"
    fi
    end_beside_notepad
    undo_start_damage
  done

  what="the report's OK clicked and typed on at once"
  reset_settings
  fresh_user_words
  damage_learned_words
  if start_beside_notepad "$under" "$what" && probe wait '#32770' 30 >/dev/null; then
    keys F10
    if at=$(centre_of '#32770' OK); then
      # shellcheck disable=SC2086
      xdotool mousemove $at click 1 mousemove restore
      xdotool type --delay 60 "$after_ok"
      expect_notepad_in_front "$under" "$what" "$want_after_ok"
      probe visible '#32770' && fail "$under, $what: the report still stands"
    else
      fail "$under, $what: no OK button on the report"
    fi
  else
    fail "$under, $what: no report"
  fi
  end_beside_notepad

  # The keyboard opened from the tray's menu and from a bar button's (the
  # click on the bar left it, under Wine, the X display's keys: each blank
  # typed then was lost), typed on while it stands and once it is closed.
  local opener
  for opener in "the tray's menu" "a bar button's menu"; do
    what="the on-screen keyboard opened from $opener, closed by its close button and typed on"
    reset_settings
    bar_stays_opaque
    fresh_user_words
    start_beside_notepad "$under" "$what" || { end_beside_notepad; continue; }
    keys F10
    if [ "$opener" = "the tray's menu" ]; then
      probe tray menu >/dev/null && probe wait '#32768' 10 >/dev/null && menu_keys up up return
    else
      # The entry is the third from the end of the layout button's menu.
      open_bar_menu 2 && menu_keys up up up return
    fi
    if probe wait TwndSulipOnScreenKeyaboard 20 >/dev/null; then
      xdotool type --delay 60 "$before_keyboard"
      read -r _ top right _ < <(probe rect TwndSulipOnScreenKeyaboard)
      xdotool mousemove $((right - 15)) $((top + 15)) click 1 mousemove restore
      wait_until 10 bash -c "! timeout 30 '$wine' '$probe_exe' visible TwndSulipOnScreenKeyaboard" ||
        fail "$under, $what: the keyboard did not close"
      # Without a window manager Wine holds the program for two seconds as
      # the keyboard (a window with a task-bar button) hides; keys typed
      # meanwhile pass its hook unhandled.
      probe wait-answering 10 || fail "$under, $what: Sulip.exe no longer answers"
      xdotool type --delay 60 "$after_keyboard"
      expect_notepad_in_front "$under" "$what" "$want_around_keyboard"
    else
      fail "$under, $what: no on-screen keyboard from $opener"
    fi
    end_beside_notepad
  done
  fresh_user_words
}

# --- A report while the user types in one of the program's own windows
# (the encoding converter, which the keyboard hook types Bangla into): the
# report takes the keys, Return answers it, and the words typed on land in
# the converter's field again, not in a window that takes no input, nor in
# no window at all. ---
before_report='ami '
after_report='tumi kemon acho? '
reset_settings
fresh_user_words
want_in_the_converter=$(printf '%s' "$before_report$after_report" | wine_typed)
converter_holds() { [ "$(probe text TwndEncodingConverter '#Edit')" = "$1" ]; }
report_while_typing_in_the_converter() {
  local under=$1 what="typing in the encoding converter when a damaged layout is chosen by its shortcut" x_window
  reset_settings
  bar_stays_opaque
  fresh_user_words
  if start_beside_notepad "$under" "$what"; then
    if open_bar_menu 3 && menu_keys down down return && probe wait TwndEncodingConverter 20 >/dev/null &&
      click_control TwndEncodingConverter '#Edit'; then
      # The field clicked has the keys: so has its window of the X display,
      # as a window manager would give it them.
      x_window=$(xdotool search --onlyvisible --name '^Encoding Converter$' | head -1)
      [ -n "$x_window" ] && xdotool windowfocus --sync "$x_window"
      keys F10
      xdotool type --delay 60 "$before_report"
      unijoy_damaged
      xdotool key --delay 60 ctrl+alt+u
      if wait_until 10 a_box_says "There was an error while loading one or more layouts"; then
        wait_until 10 front_is '#32770' && pass "$under, $what: the report took the keys" ||
          fail "$under, $what: the report left the keys with '$(probe foreground)'"
        xdotool key Return
        wait_until 10 box_count_is 0 && pass "$under, $what: Return answered the report" ||
          fail "$under, $what: Return did not answer the report ($(probe boxes))"
        xdotool type --delay 60 "$after_report"
        if wait_until 20 converter_holds "$want_in_the_converter"; then
          pass "$under, $what: the converter holds what Sulip.exe --type prints: $want_in_the_converter"
        else
          fail "$under, $what: the converter holds '$(probe text TwndEncodingConverter '#Edit')', Sulip.exe --type printed '$want_in_the_converter'"
        fi
        notepad_is "" || fail "$under, $what: notepad took '$(notepad_text)'"
      else
        fail "$under, $what: no report of the damaged layout ($(probe boxes))"
      fi
    else
      fail "$under, $what: the converter did not open from the bar's menu"
    fi
  fi
  while probe answer-box Sulip 1 >/dev/null; do :; done
  end_beside_notepad
  cp "$work/unijoy.skbl" "$unijoy"
}

reports_keep_the_keys "without a window manager"
report_over_a_box "without a window manager"
keys_stay_where_the_user_types "without a window manager"
report_while_typing_in_the_converter "without a window manager"
# The window manager comes with a tray, as a desktop's panel holds one:
# without it Wine shows each tray icon in a window of its own, which the
# window manager hands the keys as it comes up.
if command -v openbox >/dev/null &&
  g++ -O1 "$(dirname "$0")/../../tests/qt/trayhost/TrayHost.cpp" -o "$work/tray_host" -lX11 2>"$work/tray_host.log"; then
  "$work/tray_host" --stay >/dev/null &
  tray=$!
  openbox >"$work/openbox.log" 2>&1 &
  window_manager=$!
  sleep 1
  reports_keep_the_keys "under a window manager"
  report_over_a_box "under a window manager"
  keys_stay_where_the_user_types "under a window manager"
  report_while_typing_in_the_converter "under a window manager"
  kill "$window_manager" "$tray" 2>/dev/null
  wait "$window_manager" "$tray" 2>/dev/null
else
  fail "no window manager (openbox) or tray ($(cat "$work/tray_host.log" 2>/dev/null)) to check the keys under"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures Sulip.exe checks failed"
  exit 1
fi
echo "All Sulip.exe checks passed"
