#!/usr/bin/env bash
# Makes the .deb from the build and checks what apt and a Debian system rely on: the runtime
# packages it depends on, Debian's layout for a game (binary in /usr/games, the font taken
# from fonts-quicksand, the desktop entry starting the binary by its full path), the notices
# and the .tar.gz's README naming every library it links, and no lintian error, warning or
# pedantic remark. tools/packaging/chroot_check.sh installs it on a fresh system.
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
recommends="$(dpkg-deb -f "$deb" Recommends)"
[ "$recommends" = "libgl1, xdg-utils" ] || fail "Recommends: $recommends"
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

# Every library the binary links is named in the notices, and in the archive's README of what
# to install (the base system's C and C++ runtimes aside).
notices="$root/usr/share/doc/glowcrater/THIRD-PARTY-NOTICES.md"
grep -q "Permission is hereby granted" "$notices" && grep -q "Niels Lohmann" "$notices" ||
  fail "the notices lack the copyright and licence of nlohmann/json, compiled in"
cpack -G TGZ --config "$build/CPackConfig.cmake" -B "$tmp/tgz" > "$tmp/cpack.log" ||
  fail "cpack: $(cat "$tmp/cpack.log")"
tar -xzf "$tmp"/tgz/glowcrater-*.tar.gz -C "$tmp" --wildcards '*/README.txt'
readme="$(ls "$tmp"/glowcrater-*/README.txt)"
for package in $(echo "$depends" | sed 's/([^)]*)//g; s/,/ /g'); do
  case "$package" in libc6 | libgcc-s1 | libstdc++6 | fonts-quicksand) continue ;; esac
  grep -q "\b$package\b" "$notices" || fail "the notices do not name $package"
  grep -q "\b$package\b" "$readme" || fail "the archive's README does not name $package"
done
for package in libgl1 xdg-utils; do
  grep -q "\b$package\b" "$readme" || fail "the archive's README does not recommend $package"
done

if command -v lintian > /dev/null; then
  lintian --pedantic "$deb" > "$tmp/lintian.txt" 2> /dev/null || true
  if grep '^[EWP]:' "$tmp/lintian.txt"; then fail "lintian"; fi
fi
echo "deb check passed"
