#!/usr/bin/env python3
"""Kill test: the game saves again and again (the options' music and sound toggles) and is
killed with SIGKILL at random moments. After each kill the save file must parse and hold a
record the game wrote (the one before the kill or the one after), and the next launch must
start clean, leaving no temporary behind. Then runs that the game plays by itself are ended
with SIGTERM at random moments past a new best: each exits 0 with that best on disk.

    tools/longrun/killtest.py [--kills 1000] [--terms 20] [--seed 1]
"""
import argparse
import json
import os
import random
import signal
import subprocess
import sys
import time

import common


def toggles(frames):
    # Open the options once the start screen is up, then flip music and sound every frame.
    actions = [{"frame": 90, "tap": "GameControler.ClickOptionsButton"}]
    for f in range(120, frames, 2):
        actions.append({"frame": f, "tap": "OptionsScript.ClickButtonMusic"})
        actions.append({"frame": f + 1, "tap": "OptionsScript.ClickButtonSounds"})
    return actions


FIRST = dict(common.PLAYED, bestScore=7)


def valid(record):
    if record == FIRST:  # the record before the first save
        return True
    return (isinstance(record, dict) and isinstance(record.get("playMusic"), bool) and
            isinstance(record.get("playSounds"), bool) and record.get("bestScore") == 7)


def terminated(k, rng):
    """One autopilot run ended by SIGTERM at a random moment; None when it kept its best, else
    what went wrong. The run dumps its state every 10 frames: the last dump tells the best in
    memory just before the end."""
    data = common.data_dir()
    dump = os.path.join(data, "playing.json")
    script = common.write_script(data, [{"frame": f, "dump": dump} for f in range(300, 100000, 10)])
    p = subprocess.Popen([common.GAME, "--headless", "--autopilot", "--seed", str(k),
                          "--frames", "100000000", "--data-dir", data, "--script", script],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.time() + 60
    while not os.path.exists(dump) and time.time() < deadline and p.poll() is None:
        time.sleep(0.02)
    time.sleep(rng.uniform(0.05, 0.5))
    p.send_signal(signal.SIGTERM)
    status = p.wait()
    try:
        best = next(b["fields"]["bestScore"] for o in json.load(open(dump))["objects"]
                    for b in o["behaviours"] if b["type"] == "Variables")
        saved = json.load(open(os.path.join(data, common.SAVE)))["bestScore"]
    except (OSError, ValueError, StopIteration) as e:
        return f"unreadable dump or save: {e}"
    if status != 0 or best == 0 or saved < best:
        return f"exit {status}, best {best} in the last dump, {saved} on disk after SIGTERM"
    return None


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--kills", type=int, default=1000)
    ap.add_argument("--terms", type=int, default=20)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    data = common.data_dir(FIRST)
    script = common.write_script(data, toggles(20000))
    save = os.path.join(data, common.SAVE)
    bad = 0
    saved_while_running = 0
    for k in range(a.kills):
        before = open(save).read()
        p = subprocess.Popen([common.GAME, "--headless", "--seed", str(k), "--frames", "20000",
                              "--data-dir", data, "--script", script],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.05, 0.6))
        p.send_signal(signal.SIGKILL)
        p.wait()
        try:
            text = open(save).read()
            record = json.loads(text)
        except (OSError, ValueError) as e:
            print(f"kill {k}: unreadable save: {e}")
            bad += 1
            continue
        if not valid(record):
            print(f"kill {k}: a record the game never wrote: {text!r}")
            bad += 1
        saved_while_running += text != before
    # The next launch starts clean: no damaged-file warning, and no temporary left behind.
    r = common.run(["--frames", "30", "--data-dir", data])
    left = [f for f in os.listdir(os.path.join(data, "data")) if ".tmp" in f]
    clean = r.returncode == 0 and "Failed To Load" not in r.stderr and not left
    if not clean:
        print("the launch after the kills:", r.returncode, r.stderr[-2000:], left)
    lost = 0
    for k in range(a.terms):
        why = terminated(k, rng)
        if why:
            print(f"SIGTERM {k}: {why}")
            lost += 1
    print(f"killtest: {a.kills} kills, {saved_while_running} changed the file, {bad} bad files, "
          f"next launch {'clean' if clean else 'NOT clean'}; {a.terms} SIGTERMs mid-run, "
          f"{lost} lost the best")
    return 0 if bad == 0 and clean and lost == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
