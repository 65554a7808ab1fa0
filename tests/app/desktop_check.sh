#!/usr/bin/env bash
# The game in a real window on a private X server without a window manager, driven by real key
# and mouse events: another window taking the focus pauses the run and saves it, and the focus
# given back shows the pause screen; F11, which nothing here turns into fullscreen, leaves the
# picture and the mouse fitted to the window as it is, and a second F11 too; an address that no
# browser opens shows on the screen; a launch without a sound card says so in one line of our
# own, without the audio libraries' chatter.
# Usage: desktop_check.sh GLOWCRATER
set -euo pipefail
game="$1"
tmp="$(mktemp -d)"
xpid="" gpid="" apid=""
trap 'kill $gpid $apid $xpid 2> /dev/null || true; rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$tmp/err" ] && sed 's/^/game: /' "$tmp/err" >&2
  exit 1
}

for n in $(seq 300 399); do [ -e "/tmp/.X11-unix/X$n" ] || { disp=$n; break; }; done
Xvfb ":$disp" -screen 0 1000x1900x24 -nolisten tcp > /dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$disp" ] && break; sleep 0.1; done
export DISPLAY=":$disp" SDL_VIDEODRIVER=x11

# Starts the game in a 450 x 900 window (the world's 126 units are 7.14 pixels each, the plank
# at about 340 game pixels up) with a script of dumps; sets gpid and win.
start() {
  local name="$1" frames="$2"
  shift 2
  mkdir -p "$tmp/$name/data"
  echo '{"privacyPolicyAccepted": true}' > "$tmp/$name/data/com.vostel.glowcrater.txt"
  : > "$tmp/$name.jsonl"
  for at in "$@"; do
    printf '{"frame": %s, "dump": "%s"}\n' "${at#*=}" "$tmp/$name/${at%=*}.json" >> "$tmp/$name.jsonl"
  done
  "$game" --screen 450x900 --dpi 160 --data-dir "$tmp/$name" --script "$tmp/$name.jsonl" \
    --frames "$frames" 2> "$tmp/err" &
  gpid=$!
  win="$(timeout 20 xdotool search --sync --onlyvisible --pid "$gpid" | head -1)" ||
    fail "no window for $name"
}
wait_for() {
  for _ in $(seq 300); do [ -s "$1" ] && return; sleep 0.1; done
  fail "no $(basename "$1") within 30 s"
}
finish() {
  wait "$gpid" || fail "the game exits $?"
  gpid=""
}
# Fields of the first behaviour of a type on an object of a dump, as Python reads them.
check() {
  python3 - "$@" << 'PY'
import json, sys
def fields(name, path, kind):
    dump = json.load(open(name))
    for o in dump["objects"]:
        if o["path"] == path:
            if kind is None:
                return o
            for b in o["behaviours"]:
                if b["type"] == kind:
                    return b["fields"]
    sys.exit(f"no {kind} on {path} in {name}")
exec(sys.argv[1])
PY
}

# The focus: a run under way, then another window takes the keyboard.
start focus 560 ready=150 away=420 back=540
wait_for "$tmp/focus/ready.json"
xdotool windowfocus "$win" key Return  # starts the run
sleep 2
/usr/bin/python3 - << 'PY' &
import time
from Xlib import X, display
d = display.Display()
other = d.screen().root.create_window(0, 0, 100, 100, 0, d.screen().root_depth)
other.map()
d.sync()
other.set_input_focus(X.RevertToParent, X.CurrentTime)
d.sync()
time.sleep(60)
PY
apid=$!
wait_for "$tmp/focus/away.json"
cp "$tmp/focus/data/com.vostel.glowcrater.txt" "$tmp/focus/saved.txt"
xdotool windowfocus "$win"
finish
check "
d = '$tmp/focus/'
away = fields(d + 'away.json', 'GameControler', 'GameControler')
score = fields(d + 'away.json', 'Variables', 'Variables')['score']
if not away['gameStarted'] or away['gameOver'] or not away['gamePaused']:
    sys.exit(f'with the focus elsewhere: {away}')
saved = json.load(open(d + 'saved.txt')).get('bestScore')
if score < 1 or saved != score:
    sys.exit(f'score {score}, best on disk {saved} after the focus went')
back = fields(d + 'back.json', 'GameControler', 'GameControler')
if not back['gamePaused'] or fields(d + 'back.json', 'Variables', 'Variables')['score'] != score:
    sys.exit(f'the run went on once the focus came back: {back}')
if not fields(d + 'back.json', 'CanvasGame/PauseBackdrop', None)['active']:
    sys.exit('no pause screen once the focus came back')
" || fail "the pause on a focus loss"
kill "$apid" 2> /dev/null || true
apid=""

# F11 with nothing to take the window to fullscreen. A click 50 window pixels above its bottom
# is below the plank only if the picture still fits the window.
start fullscreen 540 ready=150 started=330 paused=400 resumed=520
wait_for "$tmp/fullscreen/ready.json"
xdotool windowfocus "$win" key F11
sleep 1
xdotool mousemove --window "$win" 225 850 click 1  # starts the run
wait_for "$tmp/fullscreen/started.json"
check "
if not fields('$tmp/fullscreen/started.json', 'GameControler', 'GameControler')['gameStarted']:
    sys.exit('a click below the plank after F11 did not start the run')
" || fail "F11 without a window manager"
xdotool key Escape key F11  # a pause, and back from the fullscreen that never was
wait_for "$tmp/fullscreen/paused.json"
xdotool mousemove --window "$win" 225 850 click 1  # ends the pause
finish
check "
d = '$tmp/fullscreen/'
if not fields(d + 'paused.json', 'GameControler', 'GameControler')['gamePaused']:
    sys.exit('Escape did not pause the run')
if fields(d + 'resumed.json', 'GameControler', 'GameControler')['gamePaused']:
    sys.exit('a click below the plank after a second F11 did not end the pause')
" || fail "F11 without a window manager"

# "Read the policy" on a system without xdg-open: the address shows on the screen.
mkdir -p "$tmp/nobrowser/data" "$tmp/empty"
printf '{"frame": 100, "tap": "PrivacyScript.ShowPrivacyPolicy"}\n{"frame": 130, "dump": "%s"}\n' \
  "$tmp/nobrowser/shown.json" > "$tmp/nobrowser.jsonl"
PATH="$tmp/empty" "$game" --screen 450x900 --frames 140 --data-dir "$tmp/nobrowser" \
  --script "$tmp/nobrowser.jsonl" 2> "$tmp/err" || fail "the game exits $?"
check "
card = fields('$tmp/nobrowser/shown.json', 'AddressNotice/Card', None)
text = fields('$tmp/nobrowser/shown.json', 'AddressNotice/Card/Words', None)['text']
if not card['active'] or 'privacypolicy/' not in text:
    sys.exit(f'the card shown {card[\"active\"]}, saying {text!r}')
" || fail "the address that no browser opened"

# No sound card: ALSA is the output OpenAL falls back on, and without a card it fails loudly.
mkdir -p "$tmp/quiet"
env -u ALSOFT_LOGLEVEL ALSOFT_DRIVERS=alsa "$game" --frames 3 --data-dir "$tmp/quiet" \
  > "$tmp/quiet.out" 2>&1 || fail "without a sound card the game exits $?: $(cat "$tmp/quiet.out")"
if grep -E "ALSA lib|AL lib" "$tmp/quiet.out"; then fail "the audio libraries' own messages"; fi
[ "$(grep -c audio "$tmp/quiet.out")" -le 1 ] || fail "more than one line on the audio"
echo "desktop check passed"
