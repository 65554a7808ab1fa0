#!/usr/bin/env python3
"""Input storm: random multi-finger touches (ids 0 to 9, every phase, positions inside, outside,
negative and huge), mouse presses, back keys, app pauses and taps of real bindings (the
leaderboard and the ad among them), over every scene. Each burst ends by lifting every finger
and closing the leaderboard and the ad; a dump then must show no position that is not a number,
consistent controller flags, no finger still down where no layer is left over the game, and the
process alive; a run ends 0, or 1 only for taps on buttons that were not shown at that moment.

    tools/longrun/storm.py [--frames 1000000] [--burst 2000] [--seed 1]
"""
import argparse
import json
import math
import os
import random
import re
import sys

import common

SCENES = ["PrivacyScene", "GameScene", "MenuScene", "AlienRoster", "EngineSample"]
BINDINGS = ["GameControler.ClickOptionsButton", "GameControler.ClickButtonCharacters",
            "GameControler.EndPause", "OptionsScript.ClickButtonMusic",
            "OptionsScript.ClickButtonSounds", "OptionsScript.ClickButtonQuit",
            "CanvasGameOverScript.ClickRestart", "GestionCartesScript.ClickCarteAlien(3)",
            "GameControler.ClickButtonLeaderboard", "GestionCartesScript.ClickUnlock",
            "HouseAdScreen.ClickSkip", "HouseAdScreen.ClickClose", "MenuControler.ClickQuit"]
W, H = 1080, 2160
FINGERS = range(10)
# The frames at the end of a burst that lift every finger and close the layers.
SETTLE = 8
# A finger of the storm's own, past its random ones and below the taps' (200 up): pressed off
# the screen, where it reaches no button and no steering zone, it closes the leaderboard.
CLOSER = 10
# Behaviours that follow fingers, and the field naming the fingers they hold down.
FOLLOWERS = {"ControlButtonsScript": "fingerId", "CarrouselScript": "fingerId"}


def position(rng):
    kind = rng.random()
    if kind < 0.7:
        return rng.uniform(0, W), rng.uniform(0, H)
    if kind < 0.8:
        return rng.uniform(-W, 0), rng.uniform(-H, 0)
    if kind < 0.9:
        return rng.uniform(W, 3 * W), rng.uniform(H, 3 * H)
    return rng.choice([-1, 1]) * 1e30, rng.choice([-1, 1]) * 3e38


def burst(rng, first, frames, backs=True):
    """Random actions; without backs, a touch takes the back key's share, so that a start
    screen does not quit the run within a few dozen frames."""
    actions = []
    for f in range(first, first + frames):
        for _ in range(rng.randint(0, 3)):
            x, y = position(rng)
            r = rng.random()
            if r < 0.75 or (not backs and 0.85 <= r < 0.9):
                phase = rng.choice(["down", "move", "move", "move", "stationary", "up", "cancel"])
                actions.append({"frame": f, "touch": phase, "id": rng.randint(0, 9), "x": x, "y": y})
            elif r < 0.85:
                actions.append({"frame": f, "mouse": rng.choice(["down", "move", "up"]), "x": x, "y": y})
            elif r < 0.9:
                actions.append({"frame": f, "key": "back"})
            elif r < 0.93:
                actions.append({"frame": f, "app": rng.choice(["pause", "resume"])})
            else:
                actions.append({"frame": f, "tap": rng.choice(BINDINGS)})
    return actions


def settle(frame):
    """Every finger and the mouse lifted, then the leaderboard and the ad closed."""
    actions = [{"frame": frame, "touch": "up", "id": i, "x": W / 2, "y": H / 2} for i in FINGERS]
    actions.append({"frame": frame, "mouse": "up", "x": W / 2, "y": H / 2})
    actions.append({"frame": frame + 1, "touch": "down", "id": CLOSER, "x": -W, "y": -H})
    actions.append({"frame": frame + 1, "tap": "HouseAdScreen.ClickSkip"})
    actions.append({"frame": frame + 2, "touch": "up", "id": CLOSER, "x": -W, "y": -H})
    actions.append({"frame": frame + 3, "tap": "HouseAdScreen.ClickClose"})
    return actions  # in frame order, as the count of actions never reached expects


def layer_shown(dump):
    for o in dump.get("objects", []):
        if o["path"] in ("HouseAd", "GamesServiceLeaderboard") and o["active"]:
            return True
    return False


def check(dump, where):
    faults = []
    free = not layer_shown(dump)

    def finite(v, what):
        if isinstance(v, list):
            for x in v:
                finite(x, what)
        elif isinstance(v, float) and not math.isfinite(v):
            faults.append(f"{where}: {what} is {v}")

    for o in dump.get("objects", []):
        finite(o.get("position"), o["path"] + " position")
        finite(o.get("rotation"), o["path"] + " rotation")
        for b in o.get("behaviours", []):
            if b["type"] == "GameControler":
                g = b["fields"]
                if g["gameOver"] and not g["gameStarted"]:
                    faults.append(f"{where}: game over without a started game")
                if g["gamePaused"] and not g["gameStarted"]:
                    faults.append(f"{where}: paused without a started game")
            held = FOLLOWERS.get(b["type"])
            if free and held and b["fields"][held]:
                faults.append(f"{where}: {o['path']} {b['type']} still holds fingers "
                              f"{b['fields'][held]} after every finger lifted")
    return faults


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawTextHelpFormatter)
    ap.add_argument("--frames", type=int, default=1000000)
    ap.add_argument("--burst", type=int, default=2000)
    ap.add_argument("--run", type=int, default=20000, help="frames of one process")
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    rng = random.Random(a.seed)
    done, runs, faults = 0, 0, []
    while done < a.frames:
        scene = SCENES[runs % len(SCENES)]
        # Every other round of the scenes goes without the back key, so that the play scene and
        # the menu live long enough to be checked after their bursts.
        backs = (runs // len(SCENES)) % 2 == 0
        frames = min(a.run, a.frames - done)
        data = common.data_dir()
        actions = []
        for first in range(1, frames + 1, a.burst):
            n = min(a.burst, frames + 1 - first)
            if n <= SETTLE:
                actions += burst(rng, first, n, backs)
                continue  # too short to settle: the last frames of the run go unchecked
            actions += burst(rng, first, n - SETTLE, backs)
            actions += settle(first + n - SETTLE)
            actions.append({"frame": first + n, "dump": os.path.join(data, f"d{first}.json")})
        script = common.write_script(data, actions)
        r = common.run(["--scene", scene, "--frames", str(frames), "--data-dir", data,
                        "--seed", str(runs), "--script", script])
        errors = [l for l in r.stderr.splitlines() if l.startswith("[error]")
                  and "no shown button bound to" not in l]
        if r.returncode not in (0, 1) or errors:
            faults.append(f"{scene} run {runs}: exit {r.returncode} {errors[:3]} {r.stderr[-500:]}")
        for name in sorted(f for f in os.listdir(data) if f.startswith("d") and f.endswith(".json")):
            try:
                with open(os.path.join(data, name)) as f:
                    dump = json.load(f)
            except ValueError as e:  # cut short by a crash
                faults.append(f"{scene} run {runs} {name}: unreadable dump ({e})")
                continue
            faults += check(dump, f"{scene} run {runs} {name}")
        # The back key on a start screen quits the game: the run then ended early, at the frame
        # of its first action never reached.
        m = re.search(r"(\d+) script actions after the end of the run", r.stderr)
        if m and int(m.group(1)) > 0:
            frames = max(1, actions[len(actions) - int(m.group(1))]["frame"] - 1)
        done += frames
        runs += 1
    for f in faults[:20]:
        print(f)
    print(f"storm: {done} frames over {runs} runs of {', '.join(SCENES)}: {len(faults)} faults")
    return 0 if not faults else 1


if __name__ == "__main__":
    sys.exit(main())
