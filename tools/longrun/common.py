"""Shared helpers of the long-run tools: where the game is, fresh data folders, a save file."""
import json
import os
import subprocess
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GAME = os.environ.get("GLOWCRATER", os.path.join(ROOT, "build", "glowcrater"))
SAVE = "data/com.vostel.glowcrater.txt"
PLAYED = {"bestScore": 0, "quelAlien": 0, "privacyPolicyAccepted": True, "rateCount": 10}


def data_dir(record=PLAYED):
    """A fresh data folder holding a save that skips the first screen's panels."""
    d = tempfile.mkdtemp(prefix="glowcrater-longrun-")
    os.makedirs(os.path.join(d, "data"))
    if record is not None:
        with open(os.path.join(d, SAVE), "w") as f:
            json.dump(record, f)
    return d


def write_script(folder, actions, name="script.jsonl"):
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        for a in actions:
            f.write(json.dumps(a) + "\n")
    return path


def run(args, **kw):
    return subprocess.run([GAME, "--headless"] + args, capture_output=True, text=True,
                          errors="replace", **kw)


def rss_kib(pid, field="VmRSS"):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None
