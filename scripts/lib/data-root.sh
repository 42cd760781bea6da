# Sourced by the data scripts: sets `repo` and `data_root`.
# The data root is the script's first argument, else $ProgramData/Sulip when
# ProgramData is set, else data/generated/ProgramData/Sulip in the repository
# (git-ignored).
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
if [ $# -ge 1 ]; then
  data_root="$1"
elif [ -n "${ProgramData:-}" ]; then
  data_root="$ProgramData/Sulip"
else
  data_root="$repo/data/generated/ProgramData/Sulip"
fi
