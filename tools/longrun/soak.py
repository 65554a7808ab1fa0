#!/usr/bin/env python3
"""Soak: the autopilot plays FLOORS floors (over as many runs as it takes) for each seed, while
the process's memory is sampled. Reports the longest run, the floors played, and the resident
memory at floor 1,000 and at the end (peak included).

    tools/longrun/soak.py [--floors 20000] [--seeds 1 2 3]
"""
import argparse
import re
import subprocess
import sys
import threading
import time

import common

FLOORS_PER_SECOND = 33 / 18  # full scrolling speed over the floor spacing


def soak(seed, floors):
    frames = int(floors / FLOORS_PER_SECOND * 60 * 1.25) + 600
    data = common.data_dir()
    p = subprocess.Popen([common.GAME, "--headless", "--autopilot", "--seed", str(seed),
                          "--frames", str(frames), "--data-dir", data],
                         stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                         errors="replace")
    samples = {}  # floors played -> resident KiB when the log said so
    runs = []

    def read():
        for line in p.stderr:
            m = re.search(r"autopilot: (\d+) floors played", line)
            if m:
                samples[int(m.group(1))] = common.rss_kib(p.pid)
                if int(m.group(1)) >= floors:
                    p.terminate()
            m = re.search(r"run over at floor (\d+)", line)
            if m:
                runs.append(int(m.group(1)))

    t = threading.Thread(target=read)
    t.start()
    peak = 0
    while p.poll() is None:
        peak = max(peak, common.rss_kib(p.pid, "VmHWM") or 0)
        time.sleep(0.2)
    t.join()
    played = max(samples) if samples else 0
    at1000 = samples.get(1000)
    last = samples.get(played)
    growth = (last - at1000) / at1000 * 100 if at1000 and last else float("nan")
    print(f"seed {seed}: {played} floors in {len(runs) + 1} runs, longest finished run "
          f"{max(runs) if runs else 0} floors; resident {at1000} KiB at floor 1000, {last} KiB "
          f"at floor {played} ({growth:+.1f} %), peak {peak} KiB")
    return played >= floors and growth <= 5.0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--floors", type=int, default=20000)
    ap.add_argument("--seeds", type=int, nargs="+", default=[1, 2, 3])
    a = ap.parse_args()
    ok = all([soak(s, a.floors) for s in a.seeds])
    print("soak:", "passed" if ok else "FAILED")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
