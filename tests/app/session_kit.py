"""Running hkmahjong in a virtual X display and reading what it showed.

Shared by the window sessions (sessions.py), the documentation screenshots
(docs_screenshots.py) and the timing figures (figures.py).
"""

import json
import os
import re
import shutil
import sqlite3
import subprocess
import time
import zlib
from pathlib import Path

from PIL import Image


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# The fifteen keys a save point writes, with the values of a player who has played before.
SAVED_PROGRESS = {
    "savefirstplay": 100, "saveachievementi": 0, "saveenery": 8, "savehasbreadornot": 0,
    "savehasshoeornot": 0, "savehasbagornot": 0, "savecanget1400ornot": 0, "savemorfi": 1,
    "savefpstarget": 20, "saveluckdrawi": -1, "saveluckdrawdatei": 0, "savemoney": "10000",
    **{f"savetool{i}": 0 for i in range(1, 7)},
}


def write_store(path, **values):
    """A progress store as the game leaves it after a save point, with `values` changed."""
    keys = dict(SAVED_PROGRESS, **values)
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE IF NOT EXISTS progress (key TEXT PRIMARY KEY, value)")
        db.executemany("INSERT OR REPLACE INTO progress VALUES (?, ?)", keys.items())


def read_store(path):
    with sqlite3.connect(path) as db:
        return dict(db.execute("SELECT key, value FROM progress"))


class Session:
    """One folder of files for one or more runs of the program."""

    def __init__(self, app, xvfb, work, name, screen="1280x720"):
        self.app, self.xvfb, self.screen = app, xvfb, screen
        self.dir = Path(work) / name
        shutil.rmtree(self.dir, ignore_errors=True)
        self.dir.mkdir(parents=True)
        self.runs = 0

    def run(self, app_args, display=True, env=None, timeout=200, wm=False):
        """Runs the program in the session's folder; its output is kept beside the files. With
        `wm`, a window manager (openbox) runs on the display first, for what only a window
        manager does: fullscreen, maximise, minimise."""
        cmd = [self.app] + app_args
        if wm:
            cmd = ["sh", "-c", 'openbox >/dev/null 2>&1 & sleep 0.5; exec "$@"', "sh"] + cmd
        if display:
            # Sessions side by side look for a free display from different numbers.
            first = 100 + zlib.crc32(self.dir.name.encode()) % 400
            cmd = [self.xvfb, "-a", "-n", str(first), "-s", f"-screen 0 {self.screen}x24"] + cmd
        full_env = dict(os.environ, **(env or {}))
        full_env.setdefault("SDL_AUDIODRIVER", "dummy")
        # The log and the settings of a session stay in its folder, away from the user's own.
        full_env.setdefault("XDG_STATE_HOME", str(self.dir / "state"))
        full_env.setdefault("XDG_CONFIG_HOME", str(self.dir / "config"))
        self.runs += 1
        # Sessions started side by side may race for the same free display: try again.
        for attempt in range(3):
            started = time.monotonic()
            proc = subprocess.run(cmd, capture_output=True, text=True, env=full_env,
                                  timeout=timeout, cwd=self.dir)
            proc.wall = time.monotonic() - started
            if not (display and "Xvfb failed to start" in proc.stderr):
                break
            time.sleep(0.5 + attempt)
        (self.dir / f"stdout{self.runs}.txt").write_text(proc.stdout)
        (self.dir / f"stderr{self.runs}.txt").write_text(proc.stderr)
        return proc

    def script(self, lines, name="script.txt"):
        path = self.dir / name
        path.write_text("\n".join(lines) + "\n")
        return str(path)

    def store_path(self, name="progress.db"):
        return str(self.dir / name)

    def image(self, name):
        path = self.dir / name
        check(path.exists(), f"no screenshot {name}")
        return Image.open(path).convert("RGB")

    def state(self, name):
        path = self.dir / name
        check(path.exists(), f"no state {name}")
        return json.loads(path.read_text())


def points(stdout):
    """The `point PATH` answers of a run: {path: (x, y)}."""
    return {m[0]: (float(m[1]), float(m[2]))
            for m in re.findall(r"^point (.+) (-?[\d.]+) (-?[\d.]+)$", stdout, re.M)}


def scene_timings(stdout):
    """[(scene, ms until drawn, ms until loaded)] of every scene change of a run."""
    return [(m[0], int(m[1]), int(m[2])) for m in re.findall(
        r"^hkmahjong: scene (\S+) drawn (\d+) ms after the change began \(loaded in (\d+) ms\)$",
        stdout, re.M)]


def first_frame_ms(stdout):
    m = re.search(r"^hkmahjong: first frame drawn (\d+) ms after start$", stdout, re.M)
    return int(m[1]) if m else None


# ---- reading pictures ------------------------------------------------------------------------

def region(img, x, y, w, h):
    box = (max(0, int(x)), max(0, int(y)), min(img.width, int(x + w)), min(img.height, int(y + h)))
    if box[2] <= box[0] or box[3] <= box[1]:
        return []
    return list(img.crop(box).getdata())


def distinct_colours(img, x, y, w, h):
    return len(set(region(img, x, y, w, h)))


def mean(pixels):
    n = max(1, len(pixels))
    return tuple(sum(p[i] for p in pixels) / n for i in range(3))


def near(colour, expected, tolerance=14):
    return all(abs(c - e) <= tolerance for c, e in zip(colour, expected))


def count(pixels, predicate):
    return sum(1 for p in pixels if predicate(p))


def bright(p):
    return min(p) > 200


def around(img, x, y, r=4):
    return mean(region(img, x - r, y - r, 2 * r + 1, 2 * r + 1))


def distance(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


# ---- what the scene files say ----------------------------------------------------------------

class SceneFile:
    """A scene definition read for what the checks expect: colours and shapes by path."""

    def __init__(self, scenes_dir, name):
        data = json.loads((Path(scenes_dir) / f"{name}.json").read_text())
        self.entries = {}

        def walk(entry, prefix):
            path = prefix + entry["name"]
            self.entries[path] = entry
            for child in entry.get("children", []):
                walk(child, path + "/")

        for entry in data["objects"]:
            walk(entry, "")
        camera = self.entries.get("Main Camera", {}).get("camera", {})
        self.background = tuple(round(c * 255) for c in camera.get("background", (0.1,) * 3))

    def colour(self, path):
        """The object's colour in 0..255 and its opacity."""
        entry = self.entries[path]
        return tuple(round(c * 255) for c in entry.get("color", (1, 1, 1))), entry.get("alpha", 1)

    def plain_colour(self, path):
        """The colour of a 3D object drawn without picture or label, if it is one."""
        entry = self.entries[path]
        if "sprite" in entry or "label" in entry or "materials" in entry:
            return None
        return self.colour(path)[0]


# ---- checks of a screenshot against the state the program wrote with it ---------------------

def inside_any(point, rects):
    x, y = point
    return any(rx <= x < rx + rw and ry <= y < ry + rh for rx, ry, rw, rh in rects)


def check_world_drawn(img, state, scene, where):
    """The 3D layer is drawn: varied pixels over the viewport, and at each named object's point
    something other than the background, of the object's own hue when it is a plain colour."""
    vx, vy, vw, vh = state["camera"]["viewport"]
    w, h = img.size
    area = (vx * w, (1 - vy - vh) * h, vw * w, vh * h)
    check(distinct_colours(img, *area) > 200, f"{state['scene']}: the 3D picture is flat")
    covers = list(state["buttons"].values()) + list(state["panels"].values())
    for path, point in where.items():
        check(not inside_any(point, covers), f"{path} lies under a control at {point}")
        seen = around(img, *point, r=3)
        check(distance(seen, scene.background) > 20,
              f"{state['scene']}: nothing drawn at {path} ({point}): {seen}")
        plain = scene.plain_colour(path)
        if plain and max(plain) - min(plain) > 60:
            wanted = plain.index(max(plain))
            check(seen.index(max(seen)) == wanted,
                  f"{state['scene']}: {path} at {point} is {seen}, not of its colour {plain}")


def check_control(img, state, scene, path, text=True, kind="buttons"):
    """A shown control is painted in its own colour at the rectangle the state gives, with its
    text written on it."""
    check(path in state[kind], f"{state['scene']}: {path} not among the shown {kind}")
    x, y, w, h = state[kind][path]
    colour, alpha = scene.colour(path)
    tolerance = 14 + (1 - alpha) * 255
    for cx, cy in ((x + 6, y + 6), (x + w - 7, y + h - 7)):
        seen = around(img, cx, cy, 2)
        check(near(seen, colour, tolerance),
              f"{state['scene']}: {path} at {cx:.0f},{cy:.0f} is {seen}, not {colour}")
    if text:
        inked = count(region(img, x, y, w, h), lambda p: distance(p, colour) > 90)
        check(inked > 60, f"{state['scene']}: no text written on {path} ({inked} pixels)")


def check_text_at(img, state, path, background, least=60):
    """A label's text is written at its rectangle over a known background."""
    check(path in state["labels"], f"{state['scene']}: {path} shows no text")
    inked = count(region(img, *state["labels"][path]["rect"]),
                  lambda p: distance(p, background) > 90)
    check(inked > least, f"{state['scene']}: the text of {path} is not written ({inked} pixels)")


def label(state, path):
    return state["labels"].get(path, {}).get("text")
