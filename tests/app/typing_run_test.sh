#!/usr/bin/env bash
# The program end to end, as a person runs it without a screen: real
# sentences piped into `sulip --type` with the default data, the Bangla it
# prints compared with text written out here by hand; the installer run,
# also one that waits for another install; a typing run beside a running
# one; a missing data file.
#
#   typing_run_test.sh <sulip executable>
# Needs SULIP_DEFAULT_DATA_ROOT (the default data root, read only); skipped
# (exit 77) without it.
set -uo pipefail
# The last command of a pipeline runs in this shell, so that `... | typed`
# counts its failures.
shopt -s lastpipe

sulip=$1
default_root=${SULIP_DEFAULT_DATA_ROOT:-}
if [ -z "$default_root" ] || [ ! -d "$default_root" ]; then
  echo "SULIP_DEFAULT_DATA_ROOT is not set; skipped"
  exit 77
fi

source "$(dirname "$0")/checks.sh"

# A data root of its own (see checks.sh).
private_data_root "$default_root"
export SULIP_CONFIG_DIR="$work/config"
export XDG_RUNTIME_DIR="$work/run"  # the single-instance mutex of this test alone
mkdir -p "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY

# typed <expected> <sulip arguments...>: standard input is the typed text.
typed() {
  local expected=$1; shift
  local got
  got=$(timeout 60 "$sulip" --type "$@" 2>"$work/stderr")
  if [ "$got" != "$expected" ]; then
    fail "typed with '$*': expected '$expected', got '$got'"
    sed 's/^/  stderr: /' "$work/stderr"
  fi
}

# Bangla written out as code points, so that no editor can change it.
u() { printf "$@"; }

# আমি বাংলায় গান গাই
echo "ami banglay gan gai" | typed "$(u '\u0986\u09AE\u09BF \u09AC\u09BE\u0982\u09B2\u09BE\u09DF \u0997\u09BE\u09A8 \u0997\u09BE\u0987')"
# আমাদের দেশের মানুষ অনেক পরিশ্রম করে
echo "amader desher manush onek porishrom kore" |
  typed "$(u '\u0986\u09AE\u09BE\u09A6\u09C7\u09B0 \u09A6\u09C7\u09B6\u09C7\u09B0 \u09AE\u09BE\u09A8\u09C1\u09B7 \u0985\u09A8\u09C7\u0995 \u09AA\u09B0\u09BF\u09B6\u09CD\u09B0\u09AE \u0995\u09B0\u09C7')"
# Two lines; the full stop is a dari, and the word before it keeps the
# automatic pick it has before a Space: তুমি কেমন আছো। / আমি ভালো আছি।
printf 'tumi kemon acho.\nami valo achi.\n' |
  typed "$(u '\u09A4\u09C1\u09AE\u09BF \u0995\u09C7\u09AE\u09A8 \u0986\u099B\u09CB\u0964\n\u0986\u09AE\u09BF \u09AD\u09BE\u09B2\u09CB \u0986\u099B\u09BF\u0964')"
# The word before a line's end is committed as a Space commits it, with the
# automatic pick: আমি কাল যাবো (not the transliteration জাব).
echo "ami kal jabo" | typed "$(u '\u0986\u09AE\u09BF \u0995\u09BE\u09B2 \u09AF\u09BE\u09AC\u09CB')"
# "sale" alone is সালে, "in the year"; the endings typed after it are the
# loan সেল's, and "saler" the rules' সালের: এই সালে সেলগুলো সেলে সেলটা সালের
echo "ei sale salegulo saley saleta saler" |
  typed "$(u '\u098F\u0987 \u09B8\u09BE\u09B2\u09C7 \u09B8\u09C7\u09B2\u0997\u09C1\u09B2\u09CB \u09B8\u09C7\u09B2\u09C7 \u09B8\u09C7\u09B2\u099F\u09BE \u09B8\u09BE\u09B2\u09C7\u09B0')"
# A fixed layout chosen for the run, typed the traditional way (the vowel
# sign i before its consonant): আমি বাংলায় in Probhat.
echo "vim baLlaz" | typed "$(u '\u0986\u09AE\u09BF \u09AC\u09BE\u0982\u09B2\u09BE\u09DF')" --layout Probhat

# A layout named by its file's name, in another case.
echo "vim" | typed "$(u '\u0986\u09AE\u09BF')" --layout probhat

# What no key of a US keyboard types stays where it stands, and the words
# beside it stay apart: আমি😀তুমি, a Tab between two words, and Bangla
# already in the text (এবং) between two typed words.
printf 'ami\360\237\230\200tumi\n' | typed "$(u '\u0986\u09AE\u09BF\U0001F600\u09A4\u09C1\u09AE\u09BF')"
printf 'ami\ttumi\n' | typed "$(u '\u0986\u09AE\u09BF\t\u09A4\u09C1\u09AE\u09BF')"
printf 'ami \340\246\217\340\246\254\340\246\202 tumi\n' |
  typed "$(u '\u0986\u09AE\u09BF \u098F\u09AC\u0982 \u09A4\u09C1\u09AE\u09BF')"
# The warning counts characters (one emoji, four bytes).
printf 'a\360\237\230\200\n' | timeout 60 "$sulip" --type >/dev/null 2>"$work/stderr"
grep -q '^sulip: 1 character has no key' "$work/stderr" || fail "the warning counts no characters: $(cat "$work/stderr")"

# The command line: its answers and exit status.
# exits <expected status> <text expected on standard output or error> <sulip arguments...>
exits() {
  local expected=$1 said=$2; shift 2
  local status=0
  echo ami | timeout 60 "$sulip" "$@" >"$work/out" 2>&1 || status=$?
  [ "$status" = "$expected" ] || fail "'$*' exited $status, not $expected"
  grep -qF -- "$said" "$work/out" || fail "'$*' did not say '$said': $(cat "$work/out")"
}
exits 1 'usage: sulip' --bogus
exits 1 'usage: sulip' --type --bogus
exits 1 'usage: sulip' --type --layout
exits 1 'Nope' --type --layout Nope
exits 1 'no such layout file' -ikbl "$work/nowhere.skbl"
# A layout file whose name is in Latin-1 (khoj with an e acute).
not_utf8="$work/$(printf 'khoj\351.skbl')"
cp "$root/Keyboard Layouts/probhat.skbl" "$not_utf8"
exits 1 'the file name is not valid UTF-8' -ikbl "$not_utf8"
exits 0 'Sulip 2025.3.23' --version
exits 0 '--layout NAME' --help
exits 0 'Probhat' --help
exits 0 "$(u '\u0986\u09AE\u09BF')" --type

# Output that cannot be written (a full disk, a pipe whose reader has gone,
# a closed standard output) loses the typed text: the run says so and fails.
for sink in full-disk closed-pipe closed-stdout; do
  status=0
  case $sink in
    full-disk) echo ami | timeout 60 "$sulip" --type >/dev/full 2>"$work/stderr" || status=$? ;;
    closed-pipe) echo ami | timeout 60 "$sulip" --type 2>"$work/stderr" | true; status=${PIPESTATUS[1]} ;;
    closed-stdout) echo ami | timeout 60 "$sulip" --type >&- 2>"$work/stderr" || status=$? ;;
  esac
  [ "$status" = 1 ] || fail "output to the $sink exited $status, not 1"
  grep -q '^sulip: cannot write the output: ' "$work/stderr" || fail "output to the $sink failed unsaid: $(cat "$work/stderr")"
done

# A reader that is merely slow, on a pipe that holds 4 KiB and does not
# block the writer (O_NONBLOCK, as a parent may hand one over), receives the
# whole output: the writer waits while the pipe is full. (আমি ten hundred
# times.)
words=$(printf 'ami %.0s' $(seq 1000))
status=0
out=$(echo "$words" |
  perl -MFcntl -e 'fcntl(STDOUT, 1031, 4096); fcntl(STDOUT, F_SETFL, fcntl(STDOUT, F_GETFL, 0) | O_NONBLOCK);
                   exec @ARGV' timeout 60 "$sulip" --type 2>"$work/stderr" |
  perl -e '$| = 1; while (sysread(STDIN, $b, 1000)) { print $b; select(undef, undef, undef, 0.02) }') ||
  status=$?
[ "$status" = 0 ] || fail "output to a slow reader of a non-blocking pipe exited $status: $(cat "$work/stderr")"
[ "$out" = "$(printf "$(u '\u0986\u09AE\u09BF') %.0s" $(seq 1000))" ] ||
  fail "a slow reader of a non-blocking pipe received ${#out} characters, not the whole output"

# The typing run loads no network library: the update check loads it when
# it runs.
if ldd "$sulip" | grep -q 'libcurl'; then fail "sulip is linked with libcurl"; fi
mkfifo "$work/waiting"
"$sulip" --type <"$work/waiting" >/dev/null 2>&1 &
waiting=$!
exec 6>"$work/waiting"
for _ in $(seq 200); do
  grep -q 'sulip_LM\|Traditional' "/proc/$waiting/maps" 2>/dev/null && break
  [ "$(cut -d' ' -f1 "/proc/$waiting/syscall" 2>/dev/null)" = 0 ] && break
  sleep 0.05
done
if grep -q 'libcurl' "/proc/$waiting/maps" 2>/dev/null; then fail "a typing run maps libcurl"; fi
exec 6>&-
wait "$waiting"

# A suggestion chosen with the arrow keys (as a terminal sends them) is
# learnt in the data root, and the next run picks it by itself.
chosen=$(printf 'valo\e[B\e[B \n' | timeout 60 "$sulip" --type 2>/dev/null)
grep -q '"valo"' "$root/Dictionaries/User/user_candidates.map" 2>/dev/null || fail "the chosen word was not learnt"
[ "$chosen" != "$(u '\u09AD\u09BE\u09B2 ')" ] || fail "the arrow keys chose nothing"
again=$(echo "valo " | timeout 60 "$sulip" --type 2>/dev/null)
[ "$again" = "$chosen" ] || fail "the learnt word '$chosen' was not picked again: '$again'"

# A file-size limit (ulimit -f, a service's limit) below the size of the
# suggestion trie, which is read apart through a copy of it: the run types
# all the same (আমি) rather than being killed at start.
trie=Dictionaries/Prebuilt/sulip_bn-BD.trie
ln -s "$default_root/$trie" "$root/$trie"
[ -f "$root/$trie" ] || fail "the default data root holds no $trie"
trie_kib=$(($(stat -Lc %s "$root/$trie") / 1024))
status=0
out=$(echo ami | (ulimit -f $((trie_kib / 2)); exec timeout 60 "$sulip" --type) 2>"$work/stderr") || status=$?
if [ "$status" != 0 ]; then
  fail "under a file-size limit below the trie's size the run exited $status"
  sed 's/^/  stderr: /' "$work/stderr"
fi
[ "$out" = "$(u '\u0986\u09AE\u09BF')" ] || fail "under a file-size limit below the trie's size the run typed '$out'"
# A limit that lets no file be written: the word chosen and the settings
# cannot be saved, which the run says (on a pipe, which the limit does not
# reach), and it still types (a word that begins with ক) and succeeds.
status=0
out=$(printf 'kotha\e[B\e[B \n' | (ulimit -f 0; exec timeout 60 "$sulip" --type 2>&1)) || status=$?
[ "$status" = 0 ] || fail "under a file-size limit of nothing the run exited $status"
for said in 'The words you chose could not be saved' 'The settings could not be saved'; do
  grep -q "$said" <<<"$out" || fail "under a file-size limit of nothing the run did not say '$said': '$out'"
done
grep -q "^$(u '\u0995')" <<<"$out" || fail "under a file-size limit of nothing the run typed no Bangla: '$out'"
rm "$root/$trie"

# A layout that is not installed types nothing.
if out=$(echo ami | timeout 60 "$sulip" --type --layout Nowhere 2>"$work/stderr") && [ -n "$out" ]; then
  fail "typed with a layout that is not installed: '$out'"
fi
grep -q 'Nowhere' "$work/stderr" || fail "no word about the missing layout"

# A typing run beside a running Sulip (here a typing run that waits for its
# text, holding the single-instance lock) types all the same, learns
# nothing and says so.
mkfifo "$work/in1"
timeout 60 "$sulip" --type <"$work/in1" >"$work/out1" 2>"$work/err1" &
p1=$!
exec 4>"$work/in1"
# Held once it cannot be locked alone; asked under the gate that the
# program takes around the same question, so the asking never meets it.
lock="$XDG_RUNTIME_DIR/sulip-mutex-Sulip"
for _ in $(seq 400); do
  if ! flock -x "$lock.gate" flock -n -x "$lock.lock" true; then break; fi
  sleep 0.05
done
beside=$(printf 'tumi\e[B\e[B ami' | timeout 60 "$sulip" --type 2>"$work/stderr")
[ "${beside#* }" = "$(u '\u0986\u09AE\u09BF')" ] || fail "a run beside the running one typed '$beside'"
grep -q 'learns no words' "$work/stderr" || fail "a run beside the running one did not say that it learns nothing"
grep -q 'Another instance' "$work/stderr" && fail "a run beside the running one was refused"
grep -q '"tumi"' "$root/Dictionaries/User/user_candidates.map" && fail "a run beside the running one learnt a word"
echo ami >&4
exec 4>&-
wait "$p1"
[ "$(cat "$work/out1")" = "$(u '\u0986\u09AE\u09BF')" ] || fail "the running one typed '$(cat "$work/out1")'"
grep -q 'learns no words' "$work/err1" && fail "the running one was told it learns nothing"

# The installer run: a good file is installed after the user's yes; a
# declined one is not; a file that is no layout is refused.
good="$work/Khoj.skbl"
sed 's/"name": *"Probhat"/"name": "Khoj"/' "$root/Keyboard Layouts/probhat.skbl" >"$good"
echo n | "$sulip" -ikbl "$good" 2>"$work/stderr" >/dev/null
grep -q 'Layout installation cancelled.' "$work/stderr" || fail "declined installation not told"
[ ! -e "$root/Keyboard Layouts/Khoj.skbl" ] || fail "declined layout installed"
echo y | "$sulip" -ikbl "$good" 2>"$work/stderr" >/dev/null
grep -q 'The Layout, Khoj is successfully installed' "$work/stderr" || fail "installation not confirmed"
cmp -s "$good" "$root/Keyboard Layouts/Khoj.skbl" || fail "layout not copied"
echo '{ not a layout' >"$work/bad.skbl"
"$sulip" -ikbl "$work/bad.skbl" </dev/null 2>"$work/stderr" >/dev/null
grep -q "Couldn't install layout!" "$work/stderr" || fail "bad layout not refused"

# An installer run while another install holds the layout folder's lock
# says that it waits, waits, and installs once the lock is let go. The run
# must not inherit the descriptor that holds the lock.
held="$work/Held.skbl"
sed 's/"name": *"Probhat"/"name": "Held"/' "$root/Keyboard Layouts/probhat.skbl" >"$held"
exec 5>>"$root/Keyboard Layouts/install.lock"
flock -x 5
echo y | timeout 120 "$sulip" -ikbl "$held" 2>"$work/installer-wait" >/dev/null 5>&- &
installer=$!
for _ in $(seq 1200); do
  grep -q 'Another layout is being installed' "$work/installer-wait" && break
  kill -0 "$installer" 2>/dev/null || break
  sleep 0.05
done
grep -q 'Another layout is being installed. The Layout, Held will be installed once that install is done.' \
  "$work/installer-wait" || fail "the installer run did not say that it waits"
kill -0 "$installer" 2>/dev/null || fail "the installer run ended while the lock was held"
[ ! -e "$root/Keyboard Layouts/Held.skbl" ] || fail "the installer run installed while the lock was held"
exec 5>&-
status=0
wait "$installer" || status=$?
[ "$status" = 0 ] || fail "the installer run exited $status once the lock was let go"
grep -q 'The Layout, Held is successfully installed' "$work/installer-wait" ||
  fail "the installer run did not install after its wait"
cmp -s "$held" "$root/Keyboard Layouts/Held.skbl" || fail "the layout was not copied after the wait"

# A missing data file ends the run with one message that names it.
rm "$root/Dictionaries/Prebuilt/sulip_LM.bin"
status=0
out=$(echo ami | timeout 60 "$sulip" --type 2>"$work/stderr") || status=$?
[ -z "$out" ] || fail "typed without the decoder model: '$out'"
grep -q 'sulip_LM.bin' "$work/stderr" || fail "the missing file was not named"
[ "$status" = 1 ] || fail "a missing data file exited $status"
ln -s "$default_root/Dictionaries/Prebuilt/sulip_LM.bin" "$root/Dictionaries/Prebuilt/sulip_LM.bin"

# A damaged dictionary ends the run with a failure too.
rm "$root/Dictionaries/Prebuilt/sulip_bn-BD.bin"
head -c 1000 "$default_root/Dictionaries/Prebuilt/sulip_bn-BD.bin" >"$root/Dictionaries/Prebuilt/sulip_bn-BD.bin"
status=0
out=$(echo ami | timeout 60 "$sulip" --type 2>"$work/stderr") || status=$?
[ -z "$out" ] || fail "typed with a damaged dictionary: '$out'"
[ "$status" = 1 ] || fail "a damaged dictionary exited $status"

finish
