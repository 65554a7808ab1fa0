#!/usr/bin/env bash
# Listening by numbers: renders a run of the real game through the headless driver (start
# screen, a run left to itself with a pause and a resume, the game over) and measures what it
# played with ffmpeg's loudness meter and sox's filters.
# Usage: tools/audiocheck.sh [build-dir] [out.wav]      Needs ffmpeg and sox.
set -euo pipefail
build="${1:-build}"
out="${2:-$(mktemp -d)/run.wav}"
for tool in ffmpeg sox; do
  command -v "$tool" > /dev/null || { echo "audiocheck: needs $tool" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data/data"
echo '{"privacyPolicyAccepted": true}' > "$work/data/data/com.vostel.glowcrater.txt"
cat > "$work/run.jsonl" <<'SCRIPT'
{"frame": 150, "touch": "down", "id": 0, "x": 540, "y": 350}
{"frame": 152, "touch": "up", "id": 0, "x": 540, "y": 350}
{"frame": 330, "key": "back"}
{"frame": 390, "key": "back"}
SCRIPT
"$build/glowcrater" --headless --seed 7 --data-dir "$work/data" --script "$work/run.jsonl" \
  --frames 1500 --audio-out "$out" > "$work/log.txt" 2>&1
echo "audiocheck: $(sox --i -d "$out") of a run in $out"

ffmpeg -hide_banner -nostats -i "$out" -filter_complex ebur128=peak=sample+true -f null - 2>&1 |
  awk '/Summary:/ {s = 1} !s {next}
       /^ *I:/ {i = $2}
       /Sample peak/ {p = "sample"} /True peak/ {p = "true"}
       p && /Peak:/ {peak[p] = $2; p = ""}
       END {print "  integrated loudness " i " LUFS, sample peak " peak["sample"] \
                  " dBFS, true peak " peak["true"] " dBFS"}'
rms() { sox "$out" -n remix 1,2 "$@" stats 2>&1 | awk '/RMS lev dB/ {print $4}'; }
low="$(rms sinc -300)"
mid="$(rms sinc 300-3000)"
echo "  below 300 Hz ${low} dB, 300 Hz..3 kHz ${mid} dB: $(echo "$mid - $low" | bc) dB apart"
