#!/usr/bin/env bash
# Installs the Debian packages the game needs (only those missing) and builds it.
# Usage: scripts/setup.sh [--play | --install-only] [build-dir] [extra cmake options...]
# --play builds only the game and its assets (not the tests and benchmarks), showing one
# progress line instead of the build's output (kept in build-dir/build.log). --install-only
# installs and builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

play=0
install_only=0
if [ "${1:-}" = "--play" ]; then
  play=1
  shift
elif [ "${1:-}" = "--install-only" ]; then
  install_only=1
  shift
fi

packages=(build-essential cmake ccache pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
          libx11-dev libbox2d-dev libopenal-dev libvorbis-dev nlohmann-json3-dev zlib1g-dev libgtest-dev libgmock-dev
          libbenchmark-dev librsvg2-bin webp fonts-quicksand xvfb xdotool x11-utils python3 python3-xlib clang
          libclang-rt-14-dev help2man desktop-file-utils appstream lintian libegl-mesa0
          libgl1-mesa-dri)
# The board server (server/) and its tests' PostgreSQL: not needed to play.
if [ "$play" -eq 0 ]; then
  packages+=(libcpp-httplib-dev libsqlite3-dev libsodium-dev libpqxx-dev postgresql-15)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
[ "$install_only" -eq 0 ] || exit 0

build="${1:-build}"
shift || true
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > /dev/null
if [ "$play" -eq 0 ]; then
  cmake --build "$build" -j "$jobs"
  exit 0
fi
log="$build/build.log"
# Make prints "[ 42%] ..." as it goes: on a terminal the latest of those stands on one line.
progress() {
  local line shown=""
  while IFS= read -r line; do
    if [ -t 2 ] && [[ "$line" =~ ^\[\ *([0-9]+)%\] ]] && [ "${BASH_REMATCH[1]}" != "$shown" ]; then
      shown="${BASH_REMATCH[1]}"
      printf '\rBuilding Glow Crater: %3s %%' "$shown" >&2
    fi
  done
  [ -z "$shown" ] || printf '\r%30s\r' '' >&2
}
set +e
cmake --build "$build" -j "$jobs" --target glowcrater 2>&1 | tee "$log" | progress
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log" >&2
  echo "The build failed; its whole output is in $log" >&2
  exit "$status"
fi
