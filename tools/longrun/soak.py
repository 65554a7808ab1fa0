#!/usr/bin/env python3
"""Soak: the autopilot plays FLOORS floors (over as many runs as it takes) for each seed, while
the process's resident memory is sampled every 1,000 floors. For each seed it prints the floors
reached in each run, the longest run, how each run ended (the floor, its lanes, the plank) and
the memory at floor 1,000 and at the end; it fails when a seed falls short of FLOORS or its
memory grows by more than 5 % from floor 1,000 to the end.

With --verify the game records every run it finishes (--runs-out), the left key pushes the
plank aside from the frame by which 97 % of FLOORS floors could at most be played at full
speed, so that the long run ends there and the autopilot goes on in a new one, and each recorded run is
replayed by glowcrater-replay (beside the game, or GLOWCRATER_REPLAY): the soak fails unless
every run replays to the score and floors it claims.

    tools/longrun/soak.py [--floors 20000] [--seeds 1 2 3] [--jobs 3] [--quiet] [--verify]
"""
import glob
import os
import argparse
import re
import subprocess
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

import common

REPLAY = os.environ.get("GLOWCRATER_REPLAY",
                        os.path.join(os.path.dirname(common.GAME), "glowcrater-replay"))
PUSH_FRAMES = 900  # of left-key presses, enough to end any run

FLOORS_PER_SECOND = 33 / 18  # full scrolling speed over the floor spacing
GROWTH_LIMIT = 5.0  # per cent, floor 1,000 to the end

PLAYED = re.compile(r"autopilot: (\d+) floors played")
OVER = re.compile(r"autopilot: run over at floor \d+(?:, score (\d+))?(?:: (.*))?")


def verified(runs):
    """Replays the recorded runs; returns the replay's line for each."""
    if not runs:
        return []
    out = subprocess.run([REPLAY] + runs, capture_output=True, text=True, errors="replace")
    return out.stdout.splitlines() or [out.stderr.strip() or "no answer from " + REPLAY]


def soak(seed, floors, verify):
    """Plays one seed; returns what it saw."""
    frames = int(floors / FLOORS_PER_SECOND * 60 * 1.25) + 600
    data = common.data_dir()
    args = ["--frames", str(frames), "--data-dir", data]
    if verify:
        # A little short of FLOORS at full speed: the long run ends before the soak stops.
        push = int(floors / FLOORS_PER_SECOND * 60 * 0.97)
        args += ["--runs-out", os.path.join(data, "runs"), "--script", common.write_script(
            data, [{"frame": f, "key": "left"} for f in range(push, push + PUSH_FRAMES)])]
        frames += PUSH_FRAMES
        args[1] = str(frames)
    p = subprocess.Popen([common.GAME, "--headless", "--autopilot", "--seed", str(seed)] + args,
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                         errors="replace")
    seen = {"seed": seed, "samples": {}, "runs": [], "peak": 0}
    start = time.monotonic()

    def read():
        for line in p.stderr:
            m = PLAYED.search(line)
            if m:
                seen["samples"][int(m.group(1))] = common.rss_kib(p.pid)
                if int(m.group(1)) >= floors:
                    p.terminate()
                continue
            m = OVER.search(line)
            if m:
                seen["runs"].append((int(m.group(1) or 0), m.group(2) or "no report"))

    t = threading.Thread(target=read)
    t.start()
    while p.poll() is None:
        seen["peak"] = max(seen["peak"], common.rss_kib(p.pid, "VmHWM") or 0)
        time.sleep(0.2)
    t.join()
    seen["seconds"] = time.monotonic() - start
    if verify:
        runs = glob.glob(os.path.join(data, "runs", "run-*.gcrun"))
        number = lambda f: int(re.sub(r"\D", "", os.path.basename(f)) or 0)
        seen["replays"] = verified(sorted(runs, key=number))
    return seen


def report(seen, floors, quiet):
    samples, runs = seen["samples"], seen["runs"]
    played = max(samples) if samples else 0
    # The run still going when the soak stopped has scored the floors not yet counted.
    last = played - sum(score for score, _ in runs)
    scores = [score for score, _ in runs] + ([last] if last > 0 else [])
    at1000, end = samples.get(1000), samples.get(played)
    # A soak that ends by floor 1,000 has no memory to compare yet.
    compared = bool(at1000 and end)
    growth = (end - at1000) / at1000 * 100 if compared else 0.0
    longest = max(scores) if scores else 0
    print(f"seed {seen['seed']}: {played} floors in {len(scores)} runs "
          f"({seen['seconds']:.0f} s), longest run {longest} floors; resident {at1000} KiB "
          f"at floor 1000, {end} KiB at floor {played} ({growth:+.1f} %), peak {seen['peak']} KiB")
    print(f"  floors reached in each run: {' '.join(map(str, scores)) or '-'}"
          + (" (the last still going)" if last > 0 else ""))
    if not quiet:
        for i, (score, how) in enumerate(runs, 1):
            print(f"  run {i} ended with {score} points{how and ': ' + how}")
    replays = seen.get("replays")
    replayed = replays is None or (replays and all(": verified " in r for r in replays))
    if replays is not None:
        print(f"  replayed: {len(replays)} recorded runs")
        for r in replays:
            if not quiet or ": verified " not in r:
                print("    " + os.path.basename(r))
    return played >= floors and (growth <= GROWTH_LIMIT or not compared) and replayed


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--floors", type=int, default=20000)
    ap.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3])
    ap.add_argument("--jobs", type=int, default=1, help="seeds played at once")
    ap.add_argument("--quiet", action="store_true", help="no line per game over")
    ap.add_argument("--verify", action="store_true",
                    help="record the runs, end the long one near FLOORS, replay them all")
    a = ap.parse_args()
    with ThreadPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        results = list(pool.map(lambda s: soak(s, a.floors, a.verify), a.seeds))
    ok = all([report(r, a.floors, a.quiet) for r in results])
    print("soak:", "passed" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
