#!/usr/bin/env bash
# Builds Sulip for Windows with mingw-w64 and leaves a folder ready to copy
# to a Windows machine:
#
#   scripts/build-windows.sh [x86_64|i686]     (default x86_64)
#   -> build-windows/ARCH/Sulip/Sulip.exe, the default data root (ProgramData/Sulip),
#      LICENSE and NOTICES.txt
#
# The libraries Debian packages only for Linux (PCRE2, OpenFst, marisa) are
# cross-built from Debian's source packages once and reused while their
# archives' checksums and this recipe are unchanged. They and the source
# archives are kept outside the clone, in $SULIP_CACHE_DIR (default
# ~/.cache/sulip), so that a fresh clone finds them built;
# build-windows/ARCH/deps links to the libraries in use.
# The sources are fetched through a private apt configuration (a deb-src
# entry for the registry the system already uses), so the system's apt setup
# is left alone; dpkg-source checks each archive against its .dsc. marisa's
# archive, which the registry does not serve, falls back to
# ../shared/third-party/, checked against the .dsc's sha256 all the same.
#
# Environment: SULIP_DEFAULT_DATA_ROOT, a finished default data root to
# copy (else it is built with the Linux build in ./build), SULIP_LINUX_BUILD
# (the Linux build that generates the built-in word table, default ./build),
# JOBS (default: the number of processors), SULIP_CACHE_DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)

arch=${1:-x86_64}
case "$arch" in
  x86_64|i686) ;;
  *) echo "usage: $0 [x86_64|i686]" >&2; exit 2 ;;
esac
jobs=${JOBS:-$(nproc)}
# New build folders use Ninja, which compiles the sources of every target
# at once; make finishes each library before the sources of what uses it
# start, leaving cores idle. A folder made before keeps its generator.
export CMAKE_GENERATOR=${CMAKE_GENERATOR:-Ninja}
host=$arch-w64-mingw32
out=$repo/build-windows/$arch
# Shared by every clone, and by runs at the same time: a source archive is
# never changed once there, and a library folder, named by its key, is
# written whole elsewhere and renamed into place.
cache=${SULIP_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/sulip}
sources=$cache/windows-sources
mkdir -p "$sources" "$cache/windows-deps" "$out"

# The source packages, pinned: the cache key is their checksums.
packages=(pcre2=10.42-1 openfst=1.7.9-5 marisa=0.2.6-13)
# Bump when the way the libraries are built changes.
recipe=1
# i686: OpenFst refuses x87 arithmetic (excess precision breaks its weight
# comparisons), so the 32-bit build does its floating point in SSE2, as the
# toolchain file does for the program; and mingw's own 32-bit ssize_t
# clashes with the one OpenFst declares for Windows (see patch_openfst).
arch_flags=
arch_recipe=
if [ "$arch" = i686 ]; then
  arch_flags="-msse2 -mfpmath=sse"
  arch_recipe="$arch_flags ssize_t"
fi

fetch_sources() {
  local download
  download=$(mktemp -d "$cache/download.XXXXXX")
  local apt=$download/apt
  mkdir -p "$apt/lists/partial" "$apt/archives/partial"
  local uri suite
  uri=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  suite=$(sed -n 's/^Suites: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
  echo "deb-src ${uri:-http://deb.debian.org/debian} ${suite:-bookworm} main" >"$apt/sources.list"
  local options=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=-"
                 -o "Dir::State::Lists=$apt/lists" -o "APT::Get::List-Cleanup=0"
                 -o "APT::Sandbox::User=root")
  local wanted=()
  for package in "${packages[@]}"; do
    [ -f "$sources/${package%%=*}_${package#*=}.dsc" ] || wanted+=("$package")
  done
  if [ ${#wanted[@]} -eq 0 ]; then
    rm -rf "$download"
    return
  fi
  apt-get -qq "${options[@]}" update
  # marisa's archive is missing from the registry: its .dsc still comes.
  (cd "$download" && apt-get -qq "${options[@]}" --download-only source "${wanted[@]}" 2>/dev/null) || true
  local file
  for file in "$download"/*; do
    [ -f "$file" ] && mv -n "$file" "$sources/"
  done
  rm -rf "$download"
  for package in "${packages[@]}"; do
    if [ ! -f "$sources/${package%%=*}_${package#*=}.dsc" ]; then
      echo "build-windows: no source description for $package" >&2
      exit 1
    fi
  done
}

# The sha256 the .dsc lists for a file.
listed_sha256() {
  awk -v file="$2" '/^Checksums-Sha256:/ {on=1; next} /^[^ ]/ {on=0} on && $3 == file {print $1}' "$1"
}

# Unpacks a source package into $2, its archives checked against the .dsc.
unpack() {
  local dsc=$1 into=$2
  rm -rf "$into"
  if [[ "$dsc" == *marisa_* ]]; then
    local archive=marisa_0.2.6.orig.tar.gz
    if [ ! -f "$sources/$archive" ]; then
      # ../shared beside the repository; a worktree finds it beside the main one.
      local common
      common=$(cd "$(git rev-parse --git-common-dir)/.." && pwd)
      for folder in "${SULIP_THIRD_PARTY:-}" "$repo/../shared/third-party" "$common/../shared/third-party"; do
        if [ -n "$folder" ] && [ -f "$folder/$archive" ]; then
          cp "$folder/$archive" "$sources/.$archive.$$" && mv "$sources/.$archive.$$" "$sources/$archive"
          break
        fi
      done
    fi
    local want got
    want=$(listed_sha256 "$dsc" "$archive")
    got=$(sha256sum "$sources/$archive" | cut -d' ' -f1)
    if [ -z "$want" ] || [ "$want" != "$got" ]; then
      echo "build-windows: $archive does not match $dsc (sha256 $got, listed ${want:-none})" >&2
      rm -f "$sources/$archive"
      exit 1
    fi
    mkdir -p "$into"
    tar -xzf "$sources/$archive" -C "$into" --strip-components=1
  else
    # The .dsc came through apt, whose signed index lists its checksum;
    # dpkg-source checks the archives against it.
    dpkg-source --no-copy -x "$dsc" "$into" >/dev/null 2>"$out/dpkg-source.log" || {
      cat "$out/dpkg-source.log" >&2; exit 1; }
  fi
}

build_pcre2() {
  local src=$1 build=$out/work/pcre2-build
  cmake -S "$src" -B "$build" --toolchain "$repo/cmake/toolchains/mingw-w64-$arch.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$deps" -DBUILD_SHARED_LIBS=OFF \
    -DPCRE2_BUILD_PCRE2_8=OFF -DPCRE2_BUILD_PCRE2_16=ON -DPCRE2_BUILD_PCRE2GREP=OFF \
    -DPCRE2_BUILD_TESTS=OFF -DPCRE2_SUPPORT_UNICODE=ON >/dev/null
  cmake --build "$build" -j "$jobs" >/dev/null
  cmake --install "$build" >/dev/null
}

# OpenFst's configure does not cross-compile; its library is a handful of
# sources that build directly; without dlopen, which Windows lacks (the
# program registers no FST types at run time).
build_openfst() {
  local src=$1 objects=$out/work/openfst-objects
  mkdir -p "$objects" "$deps/include" "$deps/lib"
  patch_openfst "$src"
  printf '%s\n' "$src"/src/lib/*.cc | xargs -P "$jobs" -I{} sh -c \
    "$host-g++-posix -std=c++17 -O2 -w $arch_flags -DNDEBUG -DFST_NO_DYNAMIC_LINKING -D_USE_MATH_DEFINES -I'$src/src/include' -c {} -o '$objects'/\$(basename {} .cc).o"
  rm -f "$deps/lib/libfst.a"
  "$host-ar" rcs "$deps/lib/libfst.a" "$objects"/*.o
  cp -r "$src/src/include/fst" "$deps/include/"
}

# OpenFst declares ssize_t as SSIZE_T on Windows; mingw already has its
# own, which on 32 bits is int where SSIZE_T is long. Keep mingw's there.
patch_openfst() {
  [ "$arch" = i686 ] || return 0
  local defs=$1/src/include/fst/windows_defs.inc
  grep -q '^using ssize_t = SSIZE_T;$' "$defs" || {
    echo "build-windows: $defs has changed; look at its ssize_t again" >&2; exit 1; }
  sed -i 's/^using ssize_t = SSIZE_T;$/#ifndef __MINGW32__\n&\n#endif/' "$defs"
}

build_marisa() {
  local src=$1 objects=$out/work/marisa-objects
  mkdir -p "$objects" "$deps/include" "$deps/lib"
  (cd "$src/lib" && find . -name '*.cc') | xargs -P "$jobs" -I{} sh -c \
    "$host-g++-posix -O2 -w $arch_flags -DNDEBUG -I'$src/include' -I'$src/lib' -c '$src/lib/{}' -o '$objects'/\$(echo {} | tr / _ | sed 's/^\._//').o"
  rm -f "$deps/lib/libmarisa.a"
  "$host-ar" rcs "$deps/lib/libmarisa.a" "$objects"/*.o
  cp -r "$src/include/marisa" "$src/include/marisa.h" "$deps/include/"
}

fetch_sources
# The checksums alone, not the folder they lie in: a cache copied from
# another clone stays valid.
key=$( (echo "recipe $recipe $host${arch_recipe:+ $arch_recipe}"; for package in "${packages[@]}"; do
          sha256sum <"$sources/${package%%=*}_${package#*=}.dsc"; done) | sha256sum | cut -d' ' -f1)
deps=$cache/windows-deps/$arch-$key
# Libraries this clone built before they were kept outside it.
if [ ! -L "$out/deps" ] && [ "$(cat "$out/deps/.key" 2>/dev/null)" = "$key" ] && [ ! -e "$deps" ]; then
  mv -T "$out/deps" "$deps" 2>/dev/null || true
fi
if [ ! -f "$deps/.key" ]; then
  echo "== Cross-building the libraries for $arch (once; cached in $deps)"
  started=$SECONDS
  finished=$deps
  deps=$(mktemp -d "$cache/windows-deps/.$arch.XXXXXX")
  rm -rf "$out/work"
  mkdir -p "$out/work" "$deps/include"
  unpack "$sources/pcre2_10.42-1.dsc" "$out/work/pcre2"
  unpack "$sources/openfst_1.7.9-5.dsc" "$out/work/openfst"
  unpack "$sources/marisa_0.2.6-13.dsc" "$out/work/marisa"
  build_pcre2 "$out/work/pcre2"
  build_openfst "$out/work/openfst"
  build_marisa "$out/work/marisa"
  # Header-only libraries, from the Debian packages the Linux build uses.
  cp -r /usr/include/nlohmann /usr/include/utf8cpp "$deps/include/"
  rm -rf "$out/work"
  echo "$key" >"$deps/.key"
  # Another run may have finished the same folder meanwhile: it is the same.
  mv -T "$deps" "$finished" 2>/dev/null || rm -rf "$deps"
  deps=$finished
  echo "Libraries built in $((SECONDS - started)) s"
fi
rm -rf "$out/deps"
ln -s "$deps" "$out/deps"

# The built-in word table is generated and written at build time by tools
# that run here, so they are built for this machine: the rows by the Linux
# build in $SULIP_LINUX_BUILD (default ./build; configured here when it is
# not, and only the tools the rows need are built), the same rows it compiles
# in; its writer beside.
linux_build=${SULIP_LINUX_BUILD:-$repo/build}
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
  cmake -S . -B "$linux_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
echo "== Generating the built-in word table with $linux_build"
cmake --build "$linux_build" -j "$jobs" --target sulip_builtin_words sulip_builtin_word_table_writer >/dev/null
# A Linux build handed its rows by another build (SULIP_BUILTIN_WORDS) reads
# them from there, and so does this one.
builtin_words=$(sed -n 's/^SULIP_BUILTIN_WORDS:FILEPATH=//p' "$linux_build/CMakeCache.txt")
builtin_words=${builtin_words:-$linux_build/dictionaries/generated/builtin_words.tsv}
writer=$linux_build/dictionaries/sulip_builtin_word_table_writer
if [ ! -f "$builtin_words" ] || [ ! -x "$writer" ]; then
  echo "build-windows: $linux_build made no built-in word table ($builtin_words) or writer ($writer)" >&2
  exit 1
fi

echo "== Building Sulip.exe for $arch"
cmake -S . -B "$out/build" --toolchain "cmake/toolchains/mingw-w64-$arch.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DSULIP_WINDOWS_DEPS="$deps" \
  -DSULIP_HOST_WORD_TABLE_WRITER="$writer" -DSULIP_BUILTIN_WORDS="$builtin_words" \
  ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} >/dev/null
cmake --build "$out/build" -j "$jobs" --target Sulip ${SULIP_WINDOWS_TARGETS:-}

# The folder to copy: the program, its data root, the licence and the
# notices of the libraries inside it.
folder=$out/Sulip
rm -rf "$folder"
mkdir -p "$folder"
cp "$out/build/app/win32/Sulip.exe" "$folder/"
cp LICENSE "$folder/LICENSE.txt"
cp app/win32/NOTICES.txt "$folder/NOTICES.txt"
data=${SULIP_DEFAULT_DATA_ROOT:-$repo/build/ProgramData/Sulip}
if [ ! -d "$data" ]; then
  echo "== Building the default data root with the Linux build"
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  SULIP_BUILD_DIR="$repo/build" scripts/build-default-data.sh "$data"
fi
source "$repo/scripts/lib/default-data.sh"
copy_default_data "$data" "$folder/ProgramData/Sulip"
echo "Sulip for Windows ($arch): $folder"
