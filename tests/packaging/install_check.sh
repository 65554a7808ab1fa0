#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what a player and a packager rely on:
# the installed game runs from there and finds every asset, the binary copied alone stops with
# one clear error, and the desktop entry, metadata, icons and man page are in place and valid.
# Usage: install_check.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
unset GLOWCRATER_ASSETS
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$tmp/root" cmake --install "$build" --prefix /opt/glowcrater > /dev/null
prefix="$tmp/root/opt/glowcrater"
bin="$prefix/bin/glowcrater"
id=com.vostel.glowcrater

"$bin" --version | grep -Eqx 'glowcrater [0-9]+\.[0-9]+\.[0-9]+' || fail "--version"

# Installed: a run finds its pictures, sounds and font (a missing one is logged as a warning).
"$bin" --headless --frames 30 --data-dir "$tmp/data" 2> "$tmp/installed.err" ||
  fail "the installed game exits $?: $(cat "$tmp/installed.err")"
if grep -Ei "missing|cannot (open|load|read)|not found" "$tmp/installed.err"; then
  fail "the installed game misses assets"
fi

# Alone: one line on stderr, a non-zero exit, no window or frames.
cp "$bin" "$tmp/glowcrater"
set +e
"$tmp/glowcrater" --headless --frames 30 --data-dir "$tmp/data" > "$tmp/alone.out" 2> "$tmp/alone.err"
status=$?
set -e
[ "$status" -ne 0 ] || fail "the binary alone exits 0"
[ "$(wc -l < "$tmp/alone.err")" -eq 1 ] || fail "the binary alone says: $(cat "$tmp/alone.err")"
grep -q "cannot find the game's pictures, sounds and font" "$tmp/alone.err" || fail "message"

# A wrong override is reported, not silently replaced by the installed copy.
set +e
GLOWCRATER_ASSETS="$tmp/nowhere" "$bin" --headless --frames 1 --data-dir "$tmp/data" 2> "$tmp/override.err"
status=$?
set -e
[ "$status" -ne 0 ] && grep -q "$tmp/nowhere" "$tmp/override.err" || fail "a wrong GLOWCRATER_ASSETS"

desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "desktop entry"
appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$id.metainfo.xml" > "$tmp/as.out" ||
  fail "metadata: $(cat "$tmp/as.out")"
for size in 16 24 32 48 64 128 256 512; do
  [ -s "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" ] || fail "icon $size"
done
[ -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "scalable icon"
[ -s "$prefix/share/glowcrater/icons/glowcrater.png" ] || fail "window icon"
[ -s "$prefix/share/glowcrater/fonts/Quicksand-LICENSE.txt" ] || fail "font licence"
grep -q "OFL" "$prefix/share/glowcrater/fonts/Quicksand-LICENSE.txt" || fail "font licence text"
[ -s "$prefix/share/doc/glowcrater/LICENSE" ] || fail "licence"
[ -s "$prefix/share/doc/glowcrater/headless.md" ] || fail "headless.md, which --help names"
if [ -e "$build/glowcrater.6.gz" ]; then
  zcat "$prefix/share/man/man6/glowcrater.6.gz" > "$tmp/man.6"
  grep -q -- "seed" "$tmp/man.6" || fail "man page"
  for section in NAME SYNOPSIS OPTIONS CONTROLS FILES ENVIRONMENT; do
    grep -q "^\.SH $section\$" "$tmp/man.6" || fail "the man page has no $section"
  done
  if grep -q "docs/" "$tmp/man.6"; then fail "the man page names a document not shipped"; fi
  if command -v man > /dev/null; then
    MANWIDTH=80 man --warnings -l "$tmp/man.6" 2>&1 > /dev/null | grep . && fail "man's warnings"
  fi
fi
echo "install check passed"
