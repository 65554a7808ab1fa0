#!/usr/bin/env bash
# Measures the game's budgets against the bare-library program (bench/bare/bare.cpp) in the
# same run on the same machine, and prints each figure with its ratio:
#   start-up to the first frames (returning player, first launch), headless and in a window;
#   peak memory while playing, headless and in a 450x900 window;
#   CPU of a core in a window on the start screen, paused, on a screen where nothing moves, and
#   on the start screen left alone for a minute, its attract run included;
#   game frames, presented frames and dropped frames while playing;
#   size of the stripped binary and of the built asset folder;
#   then at 450x900, 1080x1920 and 1080x2160: peak memory headless in each scene, and in the
#   window the CPU of each scene, the playing frame counts with the game time let go and the
#   pixels drawn a present, against a program that redraws the whole window every frame;
#   pixels drawn a present while playing, in the window and through a canvas (SDL's GLES2
#   renderer, which the game draws through a canvas), at 1080x1920, 1080x2160 and 1440x3200;
#   start-up through that canvas; and the size of the built .deb's binary and data. (A window
#   on SDL's dummy video driver is refused: the game stops where there is no display.)
# The window runs on a private X server (Xvfb), driven by xdotool.
# Usage: bench/budgets.sh [build-dir] [runs]
set -euo pipefail
build=$(realpath "${1:-build}")
runs=${2:-5}
game=$build/glowcrater
bare=$build/bench/glowcrater_bare
for tool in Xvfb xdotool; do
  command -v $tool > /dev/null || { echo "$tool missing (scripts/setup.sh installs it)"; exit 1; }
done
work=$(mktemp -d)
xpid=""
cleanup() {
  [ -n "$xpid" ] && kill "$xpid" 2> /dev/null
  rm -rf "$work"
}
trap cleanup EXIT

returning() { # a data folder of a player who accepted the privacy policy
  rm -rf "$1" && mkdir -p "$1/data"
  echo '{"privacyPolicyAccepted": true}' > "$1/data/com.vostel.glowcrater.txt"
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# Wall seconds and peak kilobytes of one run of a command.
measure() { /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1 || true; cat "$work/time"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.1fx", a / b; else print "-" }'; }
row() { printf "%-62s %16s %16s %8s\n" "$1" "$2" "$3" "$4"; }
# CPU share of one core a process used over some seconds, from /proc: the median of three
# windows of that length, with the lowest and highest (a noisy machine moves single readings by
# a point or more).
cpu() {
  local pid=$1 secs=$2 hz a b shares=()
  hz=$(getconf CLK_TCK)
  for _ in 1 2 3; do
    a=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    sleep "$secs"
    b=$(awk '{ print $14 + $15 }' "/proc/$pid/stat")
    shares+=("$(awk -v a="$a" -v b="$b" -v hz="$hz" -v s="$secs" 'BEGIN { printf "%.1f", 100 * (b - a) / hz / s }')")
  done
  printf "%s\n" "${shares[@]}" | sort -g | awk '{ v[NR] = $1 } END { printf "%s%% (%s-%s)", v[2], v[1], v[3] }'
}

row "budget" "game" "bare" "ratio"

# Start-up, headless: the game's first three frames against the bare program's one frame.
for kind in returning first; do
  g=(); b=()
  for _ in $(seq "$runs"); do
    if [ $kind = returning ]; then returning "$work/d"; else rm -rf "$work/d"; mkdir -p "$work/d"; fi
    g+=("$(measure "$game" --headless --frames 3 --data-dir "$work/d" | cut -d' ' -f1)")
    b+=("$(measure "$bare" --headless --screen 1080x2160 | cut -d' ' -f1)")
  done
  gs=$(printf "%s\n" "${g[@]}" | median); bs=$(printf "%s\n" "${b[@]}" | median)
  row "start-up headless, $kind player (s)" "$gs" "$bs" "$(ratio "$gs" "$bs")"
done

# Peak memory headless, a run in progress: started, steered for ten seconds, then drawn.
returning "$work/d"
cat > "$work/run.json" << 'SCRIPT'
{"frame": 60, "touch": "down", "x": 540, "y": 500}
{"frame": 70, "touch": "move", "x": 700, "y": 500}
{"frame": 80, "touch": "up", "x": 700, "y": 500}
{"frame": 660, "screenshot": "run.png"}
SCRIPT
(cd "$work" && g=$(measure "$game" --headless --frames 660 --data-dir "$work/d" --script "$work/run.json" | cut -d' ' -f2)
 b=$(measure "$bare" --headless --screen 1080x2160 --shot "$work/bare.png" | cut -d' ' -f2)
 row "peak memory headless, playing (MB)" "$((g / 1024))" "$((b / 1024))" "$(ratio "$g" "$b")")

# The window, on a private X server.
for n in $(seq 90 140); do [ -e /tmp/.X11-unix/X$n ] || { disp=$n; break; }; done
Xvfb ":$disp" -screen 0 1500x3300x24 -nolisten tcp > /dev/null 2>&1 &
xpid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$disp" ] && break; sleep 0.1; done
export DISPLAY=":$disp"

for kind in returning first; do
  g=(); b=()
  for _ in $(seq "$runs"); do
    if [ $kind = returning ]; then returning "$work/d"; else rm -rf "$work/d"; mkdir -p "$work/d"; fi
    g+=("$(measure "$game" --screen 450x900 --frames 2 --data-dir "$work/d" | cut -d' ' -f1)")
    b+=("$(measure "$bare" --screen 450x900 | cut -d' ' -f1)")
  done
  gs=$(printf "%s\n" "${g[@]}" | median); bs=$(printf "%s\n" "${b[@]}" | median)
  row "start-up windowed to the first presented frame, $kind (s)" "$gs" "$bs" "$(ratio "$gs" "$bs")"
done

# The bare window waiting on events: its memory and CPU.
"$bare" --screen 450x900 --wait 20 > /dev/null 2>&1 &
bpid=$!
sleep 2
bare_cpu=$(cpu $bpid 4)
bare_mem=$(awk '/VmHWM/ { print $2 }' "/proc/$bpid/status")
kill $bpid 2> /dev/null || true
wait $bpid 2> /dev/null || true

# A screen where nothing moves: the privacy panel of a first launch.
rm -rf "$work/d"; mkdir -p "$work/d"
"$game" --screen 450x900 --data-dir "$work/d" > "$work/first.log" 2>&1 &
gpid=$!
sleep 3
row "CPU windowed, privacy panel (nothing moves)" "$(cpu $gpid 4)" "$bare_cpu" ""
kill $gpid 2> /dev/null || true
wait $gpid 2> /dev/null || true

# The start screen left alone: the minute from 18 s on holds the attract run (from 20 s idle, a
# minute at most) and what follows it.
returning "$work/d"
"$game" --screen 450x900 --data-dir "$work/d" > "$work/idle.log" 2>&1 &
gpid=$!
sleep 18
hz=$(getconf CLK_TCK)
a=$(awk '{ print $14 + $15 }' "/proc/$gpid/stat")
sleep 60
b=$(awk '{ print $14 + $15 }' "/proc/$gpid/stat")
idle_cpu=$(awk -v a="$a" -v b="$b" -v hz="$hz" 'BEGIN { printf "%.1f%%", 100 * (b - a) / hz / 60 }')
row "CPU windowed, start screen over 60 s with its attract run (budget 10%)" "$idle_cpu" "$bare_cpu" ""
grep -q "attract run starts" "$work/idle.log" || row "  (no attract run started)" "" "" ""
kill $gpid 2> /dev/null || true
wait $gpid 2> /dev/null || true

# The start screen, then a run paused at once (before the first fire can end it).
returning "$work/d"
"$game" --screen 450x900 --data-dir "$work/d" > "$work/play.log" 2>&1 &
gpid=$!
sleep 3
wid=$(xdotool search --sync --name "Glow Crater" | head -1)
row "CPU windowed, start screen" "$(cpu $gpid 4)" "$bare_cpu" ""
xdotool mousemove --window "$wid" 225 760 mousedown 1
for i in $(seq 1 20); do xdotool mousemove --window "$wid" $((225 + i * 3)) 760; sleep 0.016; done
xdotool mouseup 1
sleep 0.6
xdotool key --window "$wid" Escape
sleep 1.5
row "CPU windowed, paused" "$(cpu $gpid 4)" "$bare_cpu" ""
kill -TERM $gpid 2> /dev/null || true
wait $gpid 2> /dev/null || true

# Playing: the autopilot plays ten seconds of runs in the window. Its peak memory, and every
# game frame presented, none dropped (frames run to catch up are never shown); the log's last
# line counts them.
returning "$work/d"
/usr/bin/time -f "%M" -o "$work/time" \
  "$game" --screen 450x900 --data-dir "$work/d" --autopilot --frames 600 > "$work/auto.log" 2>&1 || true
play_mem=$(tail -1 "$work/time")
row "peak memory windowed 450x900, playing (MB)" "$((play_mem / 1024))" "$((bare_mem / 1024))" "$(ratio "$play_mem" "$bare_mem")"
line=$(grep -o "[0-9]* game frames, [0-9]* presented.*dropped" "$work/auto.log" | tail -1 || true)
if [ -n "$line" ]; then
  set -- $line
  row "playing (autopilot): game frames / presented" "$1 / $4" "" ""
  row "playing: game frames dropped (budget 0)" "${line##*, }" "" ""
else
  row "playing: frame counts" "?" "" ""
fi

# Every scene headless at each size: the privacy panel of a first launch, the start screen, a
# run in progress and the menu, each drawn at its end, against the bare program's frame.
headless_scene() { # size, scene, then the game's own options
  local size=$1 scene=$2
  shift 2
  echo "{\"frame\": 300, \"screenshot\": \"$work/scene.png\"}" > "$work/shot.json"
  case $scene in
    first) rm -rf "$work/d"; mkdir -p "$work/d" ;;
    *) returning "$work/d" ;;
  esac
  local script="$work/shot.json"
  [ "$scene" = playing ] && script="$work/run.json"
  measure "$game" --headless --screen "$size" --frames 660 --data-dir "$work/d" --script "$script" "$@" | cut -d' ' -f2
}
for size in 450x900 1080x1920 1080x2160; do
  b=$(measure "$bare" --headless --screen "$size" --shot "$work/bare.png" | cut -d' ' -f2)
  for scene in first start playing menu; do
    extra=()
    [ $scene = menu ] && extra=(--scene MenuScene)
    g=$(cd "$work" && headless_scene "$size" $scene "${extra[@]}")
    row "peak memory headless $size, $scene (MB, budget 2.5x)" "$((g / 1024))" "$((b / 1024))" "$(ratio "$g" "$b")"
  done
done

# The last line of a run's log: game frames, presented, let go, pixels drawn a present.
frame_line() { grep -o "[0-9]* game frames, .*" "$1" | tail -1 || true; }
drawn_share() { local x; x=$(sed -n 's/.*(\([0-9.]*\) times the .*/\1/p' <<< "$1"); echo "${x:--}"; }
# Wall seconds of one run, to the millisecond (a start-up through the canvas takes a few tens).
wall() {
  local t0=$EPOCHREALTIME
  "$@" > /dev/null 2>&1 || true
  awk -v a="$t0" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f\n", b - a }'
}
# Plays ten seconds with the autopilot at a size; prints the log's last line. The process's
# CPU share over the run is left in $work/cpu.
play() { # size, then environment assignments
  local size=$1
  shift
  returning "$work/d"
  env "$@" "$game" --screen "$size" --data-dir "$work/d" --autopilot --frames 600 > "$work/auto.log" 2>&1 &
  local pid=$!
  sleep 3
  cpu $pid 2 > "$work/cpu"
  wait $pid 2> /dev/null || true
  frame_line "$work/auto.log"
}

# Each scene in the window at each size, against the bare window waiting, and playing against
# the bare program drawing the whole window every frame.
for size in 450x900 1080x1920 1080x2160; do
  "$bare" --screen "$size" --wait 20 > /dev/null 2>&1 &
  bpid=$!
  sleep 2
  idle=$(cpu $bpid 2)
  kill $bpid 2> /dev/null || true
  wait $bpid 2> /dev/null || true
  rm -rf "$work/d"; mkdir -p "$work/d"
  "$game" --screen "$size" --data-dir "$work/d" > /dev/null 2>&1 &
  gpid=$!
  sleep 3
  row "CPU windowed $size, privacy panel" "$(cpu $gpid 2)" "$idle" ""
  kill $gpid 2> /dev/null || true
  wait $gpid 2> /dev/null || true
  returning "$work/d"
  "$game" --screen "$size" --data-dir "$work/d" > /dev/null 2>&1 &
  gpid=$!
  sleep 3
  wid=$(xdotool search --sync --name "Glow Crater" | head -1)
  row "CPU windowed $size, start screen" "$(cpu $gpid 2)" "$idle" ""
  w=${size%x*}; h=${size#*x}
  xdotool mousemove --window "$wid" $((w / 2)) $((h * 76 / 90)) mousedown 1
  for i in $(seq 1 20); do xdotool mousemove --window "$wid" $((w / 2 + i * w / 150)) $((h * 76 / 90)); sleep 0.016; done
  xdotool mouseup 1
  sleep 0.6
  xdotool key --window "$wid" Escape
  sleep 1.5
  row "CPU windowed $size, paused" "$(cpu $gpid 2)" "$idle" ""
  kill -TERM $gpid 2> /dev/null || true
  wait $gpid 2> /dev/null || true

  "$bare" --screen "$size" --redraw 12 > /dev/null 2>&1 &
  bpid=$!
  sleep 3
  full=$(cpu $bpid 2)
  kill $bpid 2> /dev/null || true
  wait $bpid 2> /dev/null || true
  line=$(play "$size")
  played=$(cat "$work/cpu")
  row "CPU windowed $size, playing (budget 1.5x the full redraw)" "$played" "$full" "$(ratio "${played%%%*}" "${full%%%*}")"
  row "  $size: game frames, presented, dropped; game time let go" "${line%%;*}" "" ""
  rest=-
  [[ $line == *";"* ]] && rest=${line#*; } && rest=${rest%%;*}
  row "  $size: let go / run length" "$rest" "" ""
  row "  $size: pixels drawn a present, x the window" "$(drawn_share "$line")" "" ""
done

# Pixels drawn a present while playing: in the window (which keeps its pixels: budget 1.5x)
# and through a canvas, as with SDL's GLES2 renderer (its final copy included: budget 2.0x).
for size in 1080x1920 1080x2160 1440x3200; do
  kept=$(drawn_share "$(play "$size")")
  canvas=$(drawn_share "$(play "$size" SDL_RENDER_DRIVER=opengles2)")
  row "pixels drawn a present playing $size, window / canvas (x)" "$kept / $canvas" "" ""
done

# Start-up to the first present through the canvas, on the X server already running, whose own
# start-up does not dilute it.
for kind in returning first; do
  g=(); b=()
  for _ in $(seq "$runs"); do
    if [ $kind = returning ]; then returning "$work/d"; else rm -rf "$work/d"; mkdir -p "$work/d"; fi
    g+=("$(SDL_RENDER_DRIVER=opengles2 wall "$game" --screen 450x900 --frames 2 --data-dir "$work/d")")
    b+=("$(SDL_RENDER_DRIVER=opengles2 wall "$bare" --screen 450x900)")
  done
  gs=$(printf "%s\n" "${g[@]}" | median); bs=$(printf "%s\n" "${b[@]}" | median)
  row "start-up through a canvas to the first present, $kind (s, budget 2x)" "$gs" "$bs" "$(ratio "$gs" "$bs")"
done

# Size: the stripped binary and the asset folder (every file in it), in MB of 10^6 bytes. Only
# a build whose pictures were encoded as what ships is encoded (a Release build, or
# -DGLOWCRATER_PICTURE_EFFORT=smallest) measures what ships; the quick encoding's files are
# some 9 % larger, and the rows say so.
effort=$(sed -n 's/^GLOWCRATER_PICTURE_EFFORT:[A-Z]*=//p' "$build/CMakeCache.txt")
shipped_note=""
[ "$effort" = quick ] && shipped_note=" [quick pictures, not what ships]"
strip -o "$work/glowcrater" "$game"
bin=$(stat -c %s "$work/glowcrater")
bytes() { find "$1" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'; }
assets=$(bytes "$build/assets")
mb() { awk -v b="$1" 'BEGIN { printf "%.2f", b / 1000000 }'; }
row "stripped binary + asset folder (MB, budget 8)$shipped_note" "$(mb $((bin + assets)))" "" ""
row "  binary / pictures / sounds / font / icons (MB)" "$(mb "$bin") / $(mb "$(bytes "$build/assets/images")") / $(mb "$(bytes "$build/assets/sounds")") / $(mb "$(bytes "$build/assets/fonts")") / $(mb "$(bytes "$build/assets/icons")")" "" ""

# What ships: the .deb's binary and data (its files under /usr/games and /usr/share/glowcrater;
# the font comes from Debian's own package), built from this build folder (what it has not
# built yet is built first).
if command -v cpack > /dev/null && command -v dpkg-deb > /dev/null &&
  (cd "$build" && MAKEFLAGS=-j4 cpack -G DEB -B "$work/deb" > "$work/cpack.log" 2>&1); then
  deb=$(ls "$work"/deb/*.deb | head -1)
  shipped=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv |
    awk '$6 ~ /^\.\/usr\/(games\/|share\/glowcrater\/)/ && $1 !~ /^d/ { s += $3 } END { print s + 0 }')
  row ".deb binary + data (MB, budget 8)$shipped_note" "$(mb "$shipped")" "" ""
else
  row ".deb binary + data (MB, budget 8)" "? (cpack or dpkg-deb failed)" "" ""
fi
