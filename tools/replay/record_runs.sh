#!/usr/bin/env bash
# Records the runs the tests replay (tests/data/runs/): on each of 20 seeds the autopilot plays
# until presses of the left key, every frame from frame 900 on, push its plank aside and
# its alien falls; the screens and aliens vary from seed to seed. Run it again when the game's
# play or version changes, and commit what it writes.
# Usage: tools/replay/record_runs.sh [BUILD_DIR] [OUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
out=${2:-tests/data/runs}
screens=("1080x2160 0" "1080x1920 420" "720x1600 320" "1440x2560 560")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 -c '
import json
for f in range(900, 1800): print(json.dumps({"frame": f, "key": "left"}))' > "$tmp/script.jsonl"
mkdir -p "$out"
rm -f "$out"/seed-*.gcrun
for seed in $(seq 1 20); do
  read -r screen dpi <<< "${screens[$((seed % 4))]}"
  mkdir -p "$tmp/$seed/data"
  printf '{"privacyPolicyAccepted": true, "quelAlien": %d}\n' $((seed * 5 % 96)) \
    > "$tmp/$seed/data/com.vostel.glowcrater.txt"
  "$build/glowcrater" --headless --autopilot --seed "$seed" --screen "$screen" --dpi "$dpi" \
    --frames 1800 --script "$tmp/script.jsonl" --data-dir "$tmp/$seed" \
    --runs-out "$tmp/$seed/runs" > "$tmp/$seed/log" 2>&1
  # The first run starts from the launch, the later ones from a game over and its restart.
  for run in "$tmp/$seed"/runs/run-*.gcrun; do
    cp "$run" "$out/seed-$seed-$(basename "$run")"
  done
  grep -o "run written.*" "$tmp/$seed/log" | sed "s|^|seed $seed: |"
done
