#!/usr/bin/env bash
# Makes the .deb from the build and checks what apt and a Debian system rely on: the runtime
# packages it depends on, Debian's layout for a game (binary in /usr/games, the font taken
# from fonts-quicksand, the desktop entry starting the binary by its full path), and no
# lintian error or warning. tools/packaging/chroot_check.sh installs it on a fresh system.
# Usage: deb_check.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" > "$tmp/cpack.log" ||
  fail "cpack: $(cat "$tmp/cpack.log")"
deb="$(ls "$tmp"/out/glowcrater_*.deb)"

depends="$(dpkg-deb -f "$deb" Depends)"
for package in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libbox2d2 libopenal1 \
               libvorbisfile3 fonts-quicksand; do
  [[ ", $depends," == *", $package"[\ ,]* ]] || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = libgl1 ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
dpkg-deb -f "$deb" Maintainer | grep -Eq '^[^<]+ <[^@ ]+@[^> ]+>$' || fail "Maintainer"

dpkg-deb -x "$deb" "$tmp/root"
root="$tmp/root"
[ -x "$root/usr/games/glowcrater" ] || fail "no /usr/games/glowcrater"
[ ! -e "$root/usr/bin" ] || fail "/usr/bin is still in the package"
font=usr/share/glowcrater/fonts/Quicksand-Bold.ttf
[ -L "$root/$font" ] || fail "the font is a copy, not a link to fonts-quicksand's"
target="$(realpath -m "/$(dirname "$font")/$(readlink "$root/$font")")"
dpkg-query -S "$target" 2> /dev/null | grep -q '^fonts-quicksand:' ||
  fail "the font links to $target, which fonts-quicksand does not ship"
[ ! -e "$root/usr/share/glowcrater/fonts/Quicksand-LICENSE.txt" ] || fail "font licence outside doc"
grep -qx 'Exec=/usr/games/glowcrater' "$root/usr/share/applications/com.vostel.glowcrater.desktop" ||
  fail "desktop entry: $(grep Exec "$root/usr/share/applications/com.vostel.glowcrater.desktop")"
zcat "$root/usr/share/doc/glowcrater/changelog.gz" | head -1 |
  grep -q "^glowcrater ($(dpkg-deb -f "$deb" Version))" || fail "changelog version"

if command -v lintian > /dev/null; then
  lintian "$deb" > "$tmp/lintian.txt" 2> /dev/null || true
  if grep '^[EW]:' "$tmp/lintian.txt"; then fail "lintian"; fi
fi
echo "deb check passed"
