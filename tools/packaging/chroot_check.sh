#!/usr/bin/env bash
# The .deb on a fresh Debian 12, as a player gets it: apt installs it and the runtime packages
# it depends on from the mirror (recommends left out, so its Depends alone must do), the game
# runs headless from its installed path and loads every scene without a warning, starts from
# its desktop entry on a real X server under a window manager that shows its icon, and purging
# it leaves none of its files behind.
#
# Needs root (debootstrap, chroot, mounts), the network (the Debian mirror) and, on the host,
# debootstrap, Xvfb, xdotool, xprop and ImageMagick's import; not part of the test suite.
#   sudo tools/packaging/chroot_check.sh [PACKAGE.deb] [WORK_DIR]
# Without a package it builds one (the release preset, then cpack). WORK_DIR (default
# /tmp/glowcrater-chroot) gets the chroot, the screenshots (*.png) and the logs; the freshly
# debootstrapped base system is kept there as base.tar.gz and reused on the next run (remove
# it, or FRESH=1, to debootstrap again). MIRROR overrides the Debian mirror. Each step's
# screenshot is worth a look: headless-*.png, window-*.png (window-entry*.png under the
# window manager, its icon in the title bar and the task bar).
set -euo pipefail
cd "$(dirname "$0")/../.."
deb="${1:-}"
work="${2:-/tmp/glowcrater-chroot}"
mirror="${MIRROR:-http://deb.debian.org/debian}"
root="$work/root"
id=com.vostel.glowcrater
step() { printf '\n== %s\n' "$*"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "run as root (debootstrap, chroot and mounts need it)"
for tool in debootstrap Xvfb xdotool xprop import; do
  command -v "$tool" > /dev/null || fail "$tool is missing on the host"
done

if [ -z "$deb" ]; then
  step "building the package (release preset, cpack)"
  cmake --preset release > /dev/null
  cmake --build --preset release -j "$(nproc)" > /dev/null
  (cd build-release && rm -f glowcrater_*.deb && cpack -G DEB > /dev/null)
  deb="$(ls build-release/glowcrater_*.deb)"
fi
deb="$(realpath "$deb")"
[ -f "$deb" ] || fail "no package at $deb"
mkdir -p "$work"
if command -v lintian > /dev/null; then
  step "lintian"
  lintian --pedantic --info "$deb" 2> /dev/null | tee "$work/lintian.txt" || true
  ! grep -q '^[EW]:' "$work/lintian.txt" || fail "lintian reports errors or warnings"
fi

mounts=()
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2> /dev/null || true
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2> /dev/null || true; done
}
trap cleanup EXIT
bind() { mkdir -p "$root$2" && mount "${@:3}" "$1" "$root$2" && mounts+=("$root$2"); }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }
# A player's login environment; chroot and env exec what they start, so a job started in the
# background as "chroot "${as_player[@]}" ... &" has the program's own process id in $!.
as_player=(--userspec=player:player "$root" env -i HOME=/home/player LANG=C.UTF-8
  PATH=/usr/local/bin:/usr/bin:/bin:/usr/games XDG_RUNTIME_DIR=/tmp/player-run)
as_player() { chroot "${as_player[@]}" "$@"; }
# Ends a process this script started and waits until it is gone (the save folder's lock with it).
end() {
  kill "$1" 2> /dev/null || return 0
  for _ in $(seq 50); do kill -0 "$1" 2> /dev/null || return 0; sleep 0.1; done
  kill -9 "$1" 2> /dev/null || true
}

step "a fresh Debian 12 in $root"
if mountpoint -q "$root/proc" 2> /dev/null; then fail "$root is still mounted from an earlier run"; fi
rm -rf "$root"
if [ "${FRESH:-0}" = 1 ] || [ ! -s "$work/base.tar.gz" ]; then
  debootstrap --variant=minbase bookworm "$root" "$mirror" > "$work/debootstrap.log"
  tar -C "$root" -czf "$work/base.tar.gz" .
else
  mkdir -p "$root" && tar -C "$root" -xzf "$work/base.tar.gz"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
bind proc /proc -t proc
bind /dev /dev --bind
bind /dev/pts /dev/pts --bind
in_root useradd -m player
in_root dpkg-query -W -f '${Package}\n' | sort > "$work/packages-before.txt"

step "apt installs the package and what it depends on"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "/tmp/$(basename "$deb")" > "$work/apt-install.log"
in_root dpkg-query -W -f '${Package}\n' | sort > "$work/packages-after.txt"
echo "Depends: $(in_root dpkg-query -W -f '${Depends}' glowcrater)"
echo "$(comm -13 "$work/packages-before.txt" "$work/packages-after.txt" | wc -l) packages added"
in_root dpkg-query -L glowcrater | sort > "$work/files.txt"
exe=/usr/games/glowcrater
[ -x "$root$exe" ] || fail "no $exe"
in_root "$exe" --version

step "headless from $exe: every scene, no warning"
mkdir -p "$root/tmp/check" && chmod 1777 "$root/tmp/check"
printf '{"frame": 90, "screenshot": "/tmp/check/%s.png"}\n' first > "$root/tmp/check/first.jsonl"
printf '{"frame": 90, "screenshot": "/tmp/check/%s.png"}\n' game > "$root/tmp/check/game.jsonl"
printf '{"frame": 90, "screenshot": "/tmp/check/%s.png"}\n' menu > "$root/tmp/check/menu.jsonl"
printf '{"frame": 2, "screenshot": "/tmp/check/%s.png"}\n' roster > "$root/tmp/check/roster.jsonl"
for run in "first" "game --scene GameScene" "menu --scene MenuScene" "roster --scene AlienRoster"; do
  set -- $run
  name=$1
  shift
  as_player "$exe" --headless --frames 91 --screen 540x1080 --script "/tmp/check/$name.jsonl" \
    "$@" 2> "$work/headless-$name.err" || fail "headless $name exits $?: $(cat "$work/headless-$name.err")"
  if grep -v '^\[info\]' "$work/headless-$name.err"; then fail "headless $name: not only info lines"; fi
  [ -s "$root/tmp/check/$name.png" ] || fail "headless $name: no screenshot"
  cp "$root/tmp/check/$name.png" "$work/headless-$name.png"
  echo "$name: $(grep -c . "$work/headless-$name.err") info lines, $work/headless-$name.png"
done

# The binary copied away from its assets: one clear line and a failing exit, no blank game.
cp "$root$exe" "$root/tmp/check/alone" && chmod 755 "$root/tmp/check/alone"
status=0
as_player /tmp/check/alone --headless --frames 30 2> "$work/alone.err" || status=$?
[ "$status" -ne 0 ] && [ "$(wc -l < "$work/alone.err")" -eq 1 ] ||
  fail "the binary alone exits $status and says: $(cat "$work/alone.err")"
echo "alone: exit $status, $(cat "$work/alone.err")"

step "windowed on a real X server"
for n in $(seq 90 140); do [ -e "/tmp/.X11-unix/X$n" ] || { disp=$n; break; }; done
Xvfb ":$disp" -screen 0 1280x1024x24 -dpi 96 -nolisten tcp > /dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$disp" ] && break; sleep 0.1; done
export DISPLAY=":$disp"
bind /tmp/.X11-unix /tmp/.X11-unix --bind
mkdir -p "$root/tmp/player-run" && in_root chown player:player /tmp/player-run
chmod 700 "$root/tmp/player-run"
game_window() {
  for _ in $(seq 100); do
    w="$(xdotool search --classname glowcrater 2> /dev/null | tail -1)" && [ -n "$w" ] && { echo "$w"; return; }
    sleep 0.1
  done
  return 1
}
# Opens the installed binary's window with nothing of a desktop around it, screenshots it as
# NAME.png and checks its icon and that it said nothing but the lines allowed.
bare_window() {
  local name=$1
  shift
  chroot "${as_player[@]}" DISPLAY=":$disp" "$exe" > /dev/null 2> "$work/$name.err" &
  local gpid=$!
  win="$(game_window)" || fail "no window: $(cat "$work/$name.err")"
  sleep 3
  import -window root "$work/$name.png"
  xprop -id "$win" WM_CLASS _NET_WM_NAME
  xprop -id "$win" _NET_WM_ICON > "$work/$name.icon"
  grep -q "Icon (128 x 128)" "$work/$name.icon" || fail "$name: the window has no 128x128 icon"
  end "$gpid"
  if grep -v -e '^\[info\]' "$@" "$work/$name.err"; then fail "$name: unexpected output"; fi
  echo "$name: $work/$name.png"
}
no_sound='^\[warning\] audio off: no audio output device$'
# With the Depends alone the game plays, drawing in software without OpenGL.
bare_window window-depends -e "$no_sound" -e '^\[warning\] no hardware renderer, drawing in software'
# With what it recommends too, as apt installs by default: the hardware renderer.
recommends="$(in_root dpkg-query -W -f '${Recommends}' glowcrater | tr -d ',')"
echo "Recommends: $recommends"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  $recommends > "$work/apt-recommends.log"
bare_window window-recommends -e "$no_sound"

# Then as a desktop starts it: a window manager and a desktop-entry launcher, installed after
# the check above so that neither could bring in a library the package forgot.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends icewm dex \
  > "$work/apt-desktop.log"
chroot "${as_player[@]}" DISPLAY=":$disp" icewm > /dev/null 2>&1 &
wmpid=$!
sleep 3
entry="/usr/share/applications/$id.desktop"
grep '^Exec=' "$root$entry"
chroot "${as_player[@]}" DISPLAY=":$disp" dex "$entry" > /dev/null 2> "$work/window-entry.err" &
win="$(game_window)" || fail "the desktop entry opened no window: $(cat "$work/window-entry.err")"
sleep 4
import -window root "$work/window-entry.png"
xprop -id "$win" WM_CLASS | grep -q '"glowcrater"' || fail "WM_CLASS does not match StartupWMClass"
# Played as a player would: accept the privacy panel, then swipe below the plank to start a run.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 64 / 100)) click 1
sleep 3
import -window root "$work/window-entry-start.png"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 80 / 100)) mousedown 1
for i in $(seq 1 20); do
  xdotool mousemove $((X + WIDTH / 2 + WIDTH * i / 100)) $((Y + HEIGHT * 80 / 100))
  sleep 0.02
done
xdotool mouseup 1
sleep 2
import -window root "$work/window-entry-play.png"
end "$(xdotool getwindowpid "$win")"
end "$wmpid"
# Xvfb has no monitor whose size SDL could read, so the first drag falls back to 160 dpi.
no_dpi='^\[warning\] screen density unknown, using 160 dpi$'
if grep -v -e '^\[info\]' -e "$no_sound" -e "$no_dpi" "$work/window-entry.err"; then fail "desktop entry: unexpected output"; fi

step "purge: nothing of the package is left"
in_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q glowcrater > "$work/apt-purge.log"
in_root dpkg-query -W glowcrater 2> /dev/null | grep -q . && fail "still known to dpkg"
left=0
while IFS= read -r path; do
  [ -e "$root$path" ] || [ -L "$root$path" ] || continue
  if [ -d "$root$path" ] && [ ! -L "$root$path" ]; then
    # Shared folders (/usr/share, /usr/games, ...) stay while another package owns them.
    in_root dpkg-query -S "$path" > /dev/null 2>&1 && continue
    [ -z "$(ls -A "$root$path")" ] || { echo "left: $path/ (not empty)"; left=1; continue; }
  fi
  echo "left: $path"
  left=1
done < "$work/files.txt"
[ "$left" -eq 0 ] || fail "files of the package are left after the purge"
echo "$(wc -l < "$work/files.txt") paths installed, none left"
echo "the player's own save stays, as with every package: $(cd "$root/home/player" && find . -type f -ipath '*glowcrater*' | tr '\n' ' ')"
echo
echo "chroot check passed; screenshots in $work"
