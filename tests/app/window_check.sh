#!/usr/bin/env bash
# The game in a real window on a private X server, driven by real mouse and key events: the
# first frame it presents of the play scene is the closed curtain over a scene whose behaviours
# have all started; the window shows its icon; grown to twice its size, a drag below the plank
# (through the scaled picture) starts the run and tilts the plank, and an arrow key tilts it on.
# The dump at the end shows both. Then a run that the game plays by itself is closed from the
# window's close button, as the window manager tells it (WM_DELETE_WINDOW): the game exits 0 with
# the run's new best on disk. Last, a first launch played with the keyboard alone.
# Usage: window_check.sh GLOWCRATER
set -euo pipefail
game="$1"
tmp="$(mktemp -d)"
xpid="" gpid=""
trap 'kill $gpid $xpid 2> /dev/null || true; rm -rf "$tmp"' EXIT
fail() {
  echo "FAIL: $*" >&2
  [ -f "$tmp/err" ] && sed 's/^/game: /' "$tmp/err" >&2
  exit 1
}

for n in $(seq 200 299); do [ -e "/tmp/.X11-unix/X$n" ] || { disp=$n; break; }; done
Xvfb ":$disp" -screen 0 1000x1900x24 -nolisten tcp > /dev/null 2>&1 &
xpid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$disp" ] && break; sleep 0.1; done
export DISPLAY=":$disp" SDL_VIDEODRIVER=x11

mkdir -p "$tmp/data/data"
echo '{"privacyPolicyAccepted": true}' > "$tmp/data/data/com.vostel.glowcrater.txt"
# The first dump is of the window's first presented frame of the play scene; the next tells
# that the curtain has opened, however slowly the frames come.
printf '{"frame": 2, "dump": "%s"}\n{"frame": 150, "dump": "%s"}\n{"frame": 600, "dump": "%s"}\n' \
  "$tmp/shown.json" "$tmp/ready.json" "$tmp/end.json" > "$tmp/script.jsonl"
# 450 x 900 at 160 dpi: the world's 126 units are 7.14 pixels each.
"$game" --screen 450x900 --dpi 160 --data-dir "$tmp/data" --script "$tmp/script.jsonl" \
  --frames 600 2> "$tmp/err" &
gpid=$!
win="$(timeout 20 xdotool search --sync --onlyvisible --pid "$gpid" | head -1)" ||
  fail "no window"
xprop -id "$win" _NET_WM_ICON > "$tmp/icon" || fail "xprop"
grep -q "Icon (" "$tmp/icon" || fail "the window was shown without its icon"

for _ in $(seq 300); do [ -s "$tmp/ready.json" ] && break; sleep 0.1; done
[ -s "$tmp/ready.json" ] || fail "no frame 150 within 30 s"
xdotool windowmove "$win" 0 0 windowsize "$win" 900 1800
sleep 0.5
# World y = -40 (below the plank) is 164 game pixels up, 1472 window pixels down at twice the
# size. 80 window pixels to the right are 40 game pixels: at 80 game pixels an inch now, half
# an inch, which tilts the plank by -30 degrees.
xdotool mousemove 450 1472 mousedown 1
for x in 470 490 510 530; do
  sleep 0.05
  xdotool mousemove "$x" 1472
done
sleep 0.1
xdotool mouseup 1
sleep 0.3
xdotool key Left  # 15 degrees back
wait "$gpid" || fail "the game exits $?"
gpid=""

python3 - "$tmp/shown.json" << 'PY' || fail "the first presented frame"
import json, sys
dump = json.load(open(sys.argv[1]))
late = [f'{o["path"]} {b["type"]}' for o in dump["objects"] if o["active"]
        for b in o["behaviours"] if not b["started"]]
curtain = next(b["fields"] for o in dump["objects"] for b in o["behaviours"]
               if b["type"] == "CanvasTransitionScript")
if dump["scene"] != "GameScene" or late or curtain["temporisation"] != 0:
    sys.exit(f"{dump['scene']}: not started {late}, curtain {curtain['temporisation']}")
PY
python3 - "$tmp/end.json" << 'PY' || fail "the dump"
import json, sys
dump = json.load(open(sys.argv[1]))
def fields(path, kind):
    for o in dump["objects"]:
        if o["path"] == path:
            for b in o["behaviours"]:
                if b["type"] == kind:
                    return b["fields"]
    sys.exit(f"no {kind} on {path}")
started = fields("GameControler", "GameControler")["gameStarted"]
target = fields("Plateforme", "PlateformeScript")["rotation"]
if not started or abs(target + 15.0) > 1e-3:
    sys.exit(f"started {started}, target {target} (wanted -15)")
PY

# The close button mid-run. Without a window manager on the private server, the message its
# close button (and Alt+F4) sends is sent here.
mkdir -p "$tmp/close/data"
echo '{"privacyPolicyAccepted": true, "bestScore": 5}' > "$tmp/close/data/com.vostel.glowcrater.txt"
printf '{"frame": 420, "dump": "%s"}\n' "$tmp/playing.json" > "$tmp/close.jsonl"
"$game" --screen 450x900 --dpi 160 --autopilot --seed 3 --data-dir "$tmp/close" \
  --script "$tmp/close.jsonl" 2> "$tmp/err" &
gpid=$!
win="$(timeout 20 xdotool search --sync --onlyvisible --pid "$gpid" | head -1)" ||
  fail "no window for the run to close"
for _ in $(seq 600); do [ -s "$tmp/playing.json" ] && break; sleep 0.1; done
[ -s "$tmp/playing.json" ] || fail "no frame 420 within 60 s"
/usr/bin/python3 - "$win" << 'PY' || fail "cannot send the close"
import sys
from Xlib import X, display, protocol
d = display.Display()
w = d.create_resource_object("window", int(sys.argv[1]))
close = protocol.event.ClientMessage(
    window=w, client_type=d.intern_atom("WM_PROTOCOLS"),
    data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
w.send_event(close)
d.flush()
PY
for _ in $(seq 100); do kill -0 "$gpid" 2> /dev/null || break; sleep 0.1; done
kill -0 "$gpid" 2> /dev/null && fail "the game did not close within 10 s"
wait "$gpid" || fail "the closed game exits $?"
gpid=""
python3 - "$tmp/playing.json" "$tmp/close/data/com.vostel.glowcrater.txt" << 'PY' ||
import json, sys
dump = json.load(open(sys.argv[1]))
state = next(b["fields"] for o in dump["objects"] for b in o["behaviours"]
             if b["type"] == "Variables")
saved = json.load(open(sys.argv[2]))["bestScore"]
if state["score"] <= 5 or saved < state["score"]:
    sys.exit(f"score {state['score']} at frame 420, best {saved} on disk after the close")
PY
  fail "the run's best after the close"

# A first launch with the keyboard alone: Enter accepts the privacy panel, Up brings the focus
# onto the start screen's row and Enter opens the options there, the focus on their first switch.
mkdir -p "$tmp/keys/data"
printf '{"frame": 60, "dump": "%s"}\n{"frame": 250, "dump": "%s"}\n{"frame": 400, "dump": "%s"}\n' \
  "$tmp/first.json" "$tmp/start.json" "$tmp/keys.json" > "$tmp/keys.jsonl"
"$game" --screen 450x900 --data-dir "$tmp/keys" --script "$tmp/keys.jsonl" --frames 400 \
  2> "$tmp/err" &
gpid=$!
win="$(timeout 20 xdotool search --sync --onlyvisible --pid "$gpid" | head -1)" ||
  fail "no window for the keys"
for _ in $(seq 300); do [ -s "$tmp/first.json" ] && break; sleep 0.1; done
# The keys go to the window with the focus (or, without a window manager, under the pointer).
xdotool mousemove --window "$win" 225 450 windowfocus --sync "$win" key Return
for _ in $(seq 300); do [ -s "$tmp/start.json" ] && break; sleep 0.1; done
xdotool key Up key Return
wait "$gpid" || fail "the game played by keys exits $?"
gpid=""
python3 - "$tmp/keys.json" << 'PY' || fail "the keys' dump"
import json, sys
dump = json.load(open(sys.argv[1]))
by_path = {o["path"]: o for o in dump["objects"]}
focus = next(c["fields"] for c in by_path["CanvasOptions"]["components"]
             if c["type"] == "FocusGroup")
words = by_path["CanvasStart/Caption"]["text"]
if dump["scene"] != "GameScene" or focus["focused"] != "OptionsScript.ClickButtonMusic" or \
        not by_path["CanvasOptions/FocusRing"]["active"] or words != "Press Enter to start":
    sys.exit(f"scene {dump['scene']}, focus {focus['focused']}, words {words!r}")
PY
echo "window check passed"
