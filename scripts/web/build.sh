#!/usr/bin/env bash
# Makes the browser build from nothing on Debian 12: installs emscripten and what it needs with
# apt-get, fetches the libraries' Debian source packages at the versions in sources.txt, builds
# them for wasm once into a cache folder (reused while the versions, the patches and the recipes
# in libs.sh are unchanged), makes the pictures and sounds with the desktop build's own tools,
# and builds the game into build-web/ (the `web` CMake preset).
# Usage: scripts/web/build.sh
# GLOWCRATER_WEB_CACHE: the cache folder (default ${XDG_CACHE_HOME:-~/.cache}/glowcrater).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
cd "$root"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
cache="${GLOWCRATER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/glowcrater}"

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

install_packages() {
  local packages=(emscripten binaryen nodejs dpkg-dev cmake ninja-build ccache pkg-config
                  python3 nlohmann-json3-dev) missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
  # The pictures and sounds come from the desktop build's tools, with its packages.
  scripts/setup.sh --install-only
}

# apt-get source needs a deb-src entry: one mirroring each deb entry is added when none exists.
ensure_deb_src() {
  if grep -rqsE '^(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  echo "Adding deb-src entries mirroring the deb ones"
  local sources=/etc/apt/sources.list.d/debian.sources
  if [ -f "$sources" ]; then
    awk 'BEGIN { RS = ""; ORS = "\n\n" } /Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$sources" | $sudo tee /etc/apt/sources.list.d/glowcrater-deb-src.sources > /dev/null
  else
    grep -hE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
      sed 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/glowcrater-deb-src.list > /dev/null
  fi
  $sudo apt-get update -qq
}

# The private emscripten setup: Debian's cache of emscripten's own libraries is frozen, so a
# copy of it is used; Debian's node modules (acorn) are found where a newer node does not look.
setup_emscripten() {
  export EM_CACHE="$cache/emscripten-cache-$(dpkg-query -W -f='${Version}' emscripten)"
  export EM_FROZEN_CACHE=""
  export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
  if [ ! -d "$EM_CACHE" ]; then
    mkdir -p "$cache"
    cp -r /usr/share/emscripten/cache "$EM_CACHE.part"
    mv "$EM_CACHE.part" "$EM_CACHE"
  fi
}

# What decides the libraries: the versions, the patches, the recipes and the compiler.
libs_key() {
  {
    cat "$here/sources.txt" "$here/libs.sh"
    if [ -d "$here/patches" ]; then find "$here/patches" -type f | sort | xargs -r cat; fi
    dpkg-query -W -f='${Version}\n' emscripten nlohmann-json3-dev libopenal-dev
  } | sha256sum | cut -c1-16
}

# Fetches and unpacks each source package into $SRC/<package>, then applies the patches of
# patches/<package>/*.patch (none are needed today), in order.
fetch_sources() {
  local package version
  mkdir -p "$SRC/download"
  while read -r package version; do
    [[ -z "$package" || "$package" == \#* ]] && continue
    echo "  $package $version"
    (cd "$SRC/download" && apt-get source -qq --download-only "$package=$version" 2> /dev/null) || {
      echo "apt-get source $package=$version failed: is that version still in the archive?" \
           "(see scripts/web/sources.txt)" >&2
      return 1
    }
    # apt-get checked the files against the archive's signed index; dpkg-source's own look for
    # the uploader's key (not on this machine) is only noise.
    local said
    if ! said="$(dpkg-source -q -x "$SRC/download/${package}_${version#*:}.dsc" \
                   "$SRC/$package" 2>&1)"; then
      echo "$said" >&2
      return 1
    fi
    local patch
    for patch in "$here/patches/$package"/*.patch; do
      if [ -f "$patch" ]; then patch -s -d "$SRC/$package" -p1 < "$patch"; fi
    done
  done < "$here/sources.txt"
}

build_libraries() {
  PREFIX="$cache/web-libs/$(libs_key)"
  export GLOWCRATER_WEB_LIBS="$PREFIX"
  if [ -f "$PREFIX/.complete" ]; then
    echo "Libraries: $PREFIX"
    return
  fi
  echo "Building the libraries for wasm into $PREFIX"
  SRC="$(mktemp -d "${TMPDIR:-/tmp}/glowcrater-web-src.XXXXXX")"
  local final="$PREFIX"
  PREFIX="$final.part"
  rm -rf "$PREFIX"
  fetch_sources
  # shellcheck source=libs.sh
  source "$here/libs.sh"
  build_libs
  rm -rf "$final"
  mv "$PREFIX" "$final"
  PREFIX="$final"
  # The libraries' CMake and pkg-config files name the folder they were installed to.
  grep -rlF "$final.part" "$PREFIX" | xargs -r sed -i "s|$final.part|$final|g"
  touch "$PREFIX/.complete"
  rm -rf "$SRC"
}

install_packages
ensure_deb_src
setup_emscripten
build_libraries

echo "Making the pictures and sounds (build-web/host)"
mkdir -p build-web
cmake -S . -B build-web/host -DCMAKE_BUILD_TYPE=Release -DGLOWCRATER_TESTS=OFF \
  -DGLOWCRATER_BENCH=OFF > build-web/host.log 2>&1 || { cat build-web/host.log >&2; exit 1; }
cmake --build build-web/host -j "$JOBS" --target assets >> build-web/host.log 2>&1 ||
  { tail -n 40 build-web/host.log >&2; exit 1; }

echo "Building the game for the browser (build-web)"
# Configured with other libraries, the folder is configured afresh: its cache names their paths.
fresh=()
if [ -f build-web/CMakeCache.txt ] &&
   [ "$(cat build-web/web-libs.txt 2>/dev/null)" != "$GLOWCRATER_WEB_LIBS" ]; then
  fresh=(--fresh)
fi
cmake --preset web "${fresh[@]}" > build-web/configure.log 2>&1 ||
  { cat build-web/configure.log >&2; exit 1; }
echo "$GLOWCRATER_WEB_LIBS" > build-web/web-libs.txt
cmake --build --preset web -j "$JOBS"
echo "Built: build-web/index.html"
