#!/usr/bin/env bash
# Makes the pictures the AppStream metadata names (start.png, run.png, menu.png, 540 x 1080)
# from the game's headless driver, for the site to publish under glowcrater/screenshots/.
#   tools/packaging/screenshots.sh [GLOWCRATER] [OUT_DIR]
# GLOWCRATER defaults to build/glowcrater, OUT_DIR to build/screenshots.
set -euo pipefail
cd "$(dirname "$0")/../.."
game="$(realpath "${1:-build/glowcrater}")"
out="$(realpath -m "${2:-build/screenshots}")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out" "$tmp/data/data"
echo '{"privacyPolicyAccepted": true, "bestScore": 23}' > "$tmp/data/data/com.vostel.glowcrater.txt"
shot() {
  local name="$1" frame="$2"
  shift 2
  printf '{"frame": %s, "screenshot": "%s"}\n' "$frame" "$out/$name.png" > "$tmp/$name.jsonl"
  "$game" --headless --screen 540x1080 --dpi 160 --data-dir "$tmp/data" \
    --script "$tmp/$name.jsonl" "$@" 2> "$tmp/$name.err" ||
    { cat "$tmp/$name.err" >&2; exit 1; }
}
shot start 150
shot run 1500 --autopilot --seed 3
shot menu 150 --scene MenuScene
echo "screenshots in $out"
