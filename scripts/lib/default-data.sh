# Sourced by the packaging scripts.

# copy_default_data <data-root> <destination>: copies a data root as default
# data, without the words the program learnt while it ran on this machine
# (Dictionaries/User): ./run.sh uses the build's data root as its own, and a
# package must not carry what one person typed; nor the lock file that
# layouts installed there left, which the first install makes afresh.
copy_default_data() {
  local from=$1 to=$2
  mkdir -p "$(dirname "$to")"
  cp -a "$from" "$to"
  rm -rf "$to/Dictionaries/User" "$to/Keyboard Layouts/install.lock"
}
