#!/usr/bin/env bash
# The arrows test's own table check: a table row that lets a folder reach
# itself through the rows fails it, whatever the sources include; a new
# arrow downwards does not.
#
#   folder_arrows_table_test.sh <source folder>
set -uo pipefail
source_folder=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
# row as it stands | row as edited | whether the edited table passes
cases=(
  '"decoder: platform"|"decoder: platform ui"|no'
  '"core/base: platform"|"core/base: platform dictionaries"|no'
  '"toolkit: platform"|"toolkit: platform core/base"|yes'
)
for case in "${cases[@]}"; do
  IFS='|' read -r row edited passes <<<"$case"
  sed "s|^  $row\$|  $edited|" "$source_folder/tests/structure/folder_arrows_test.sh" >"$scratch/arrows.sh"
  if cmp -s "$scratch/arrows.sh" "$source_folder/tests/structure/folder_arrows_test.sh"; then
    echo "FAIL: no row $row in the table"
    failures=$((failures + 1))
    continue
  fi
  output=$(bash "$scratch/arrows.sh" "$source_folder" 2>&1)
  status=$?
  if [ "$passes" = yes ] && [ "$status" -ne 0 ]; then
    echo "FAIL: $edited is refused: $output"
    failures=$((failures + 1))
  elif [ "$passes" = no ] && { [ "$status" -eq 0 ] || [[ "$output" != *"reach itself"* ]]; }; then
    echo "FAIL: $edited closes a cycle, yet: $output"
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] || exit 1
echo "a cycle in the table fails the arrows test"
