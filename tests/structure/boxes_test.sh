#!/usr/bin/env bash
# Every message box of the program goes through the toolkit's
# showMessageBox (toolkit/Dialogs.cpp), which decides from where a box is
# shown whether the user asked for it (it takes the keys) or it reports the
# program's own work (it waits for the loop and leaves the keys where the
# user types). A box shown through the platform's message boxes directly
# skips that choice: one made so during the start-up or inside the
# keyboard hook took the keys and held the program up.
#
#   boxes_test.sh <source folder>
set -uo pipefail
cd "${1:-$(dirname "$0")/../..}"

hits=$(grep -rnE --include='*.cpp' --include='*.h' \
         -e '[mM]essageBoxes(\(\))?(->|\.)show\(' -e 'MessageBoxes&[^;]*=' \
         core layouts phonetic dictionaries decoder fixedlayout ui app toolkit 2>/dev/null |
       grep -v '^toolkit/Dialogs\.cpp:')
if [ -n "$hits" ]; then
  echo "FAIL: boxes shown around the toolkit's showMessageBox:"
  echo "$hits"
  exit 1
fi
echo "every box goes through the toolkit"
