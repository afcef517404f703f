#!/usr/bin/env python3
"""Re-times a scripted run: plays the real headless program on a script with some of its
events moved by a range of frames, scores each end dump and shows which shifts still win.

Physics or tuning changes move a scripted run's jumps and turns by a few frames; this
finds the new timings and how wide the winning window is around them.

  tools/recut.py RUN.json --scene Mission --prefs Now=16 --score items \\
      --shift 2,3:-20..20:2 --shift 4,5:-10..10 --win 5
  tools/recut.py RUN.json --scene MissionSelect --prefs Now=4 --remote Mission=2 --score items
  tools/recut.py RUN.json --scene FreePlay3 --score grind --win 12
  tools/recut.py RUN.json --scene Mission --prefs Now=16 --trace 'FreePlayer(Clone)' \\
      --at 100..1500:50      where the object is (and its fields) at those frames

RUN.json is a script as the program's --input reads it; {"frames": N, "events": [...]}
also gives the run's length. --shift I,J,...:A..B[:STEP] moves events I, J, ... (indices in
the file's order, from 0; I-J for a run of them) together by each offset from A to B; several
--shift flags make a grid, and an event in several groups moves by the sum. With --win W a
1-D sweep also prints the unbroken run of offsets around 0 that reach W ("window") and the
longest such run anywhere ("widest"). Scores:
  items     the mission referee's count of cans or rings taken (MissionGUI ItemNum)
  success   the mission referee's SucCount
  grind     fixed steps of the longest grind (the grind loop's play to its stop)
  PATH:TYPE:FIELD   any registered field in the dump, e.g. 'FreePlayer(Clone):ControllLast:TotalScore'
A saved progress past the first launch is set up first (Syokai, TrickSet1-6, Skin, Board);
--prefs KEY=V adds or overrides keys, --remote KEY=V serves remote switches.
The program reads the working tree's content unless --content DIR or --rev REV (content as
committed at REV) says otherwise: someone's half-made content edit is not a cut's business.
A run whose log holds an error stops the search.
"""

import argparse
import concurrent.futures
import itertools
import json
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
GRIND_LOOP = "BGMManager#23"
BASE_PREFS = {"Syokai": 1, "Skin": 1, "Board": 1, **{f"TrickSet{b}": 1 for b in range(1, 7)}}


def fail(message):
    sys.exit(f"recut: {message}")


def key_values(items, what):
    out = {}
    for item in items or []:
        key, eq, value = item.partition("=")
        if not eq or not key:
            fail(f"{what} '{item}': expected KEY=VALUE")
        try:
            out[key] = int(value)
        except ValueError:
            out[key] = value
    return out


def parse_range(text, what):
    parts = text.split(":")
    try:
        lo, _, hi = parts[0].partition("..")
        lo = int(lo)
        hi = int(hi) if hi else lo
        step = int(parts[1]) if len(parts) > 1 else 1
    except ValueError:
        fail(f"{what} '{text}': expected A..B[:STEP] in frames")
    if step <= 0 or hi < lo:
        fail(f"{what} '{text}': expected A <= B and a positive step")
    return list(range(lo, hi + 1, step))


def parse_shift(text, count):
    indices, sep, span = text.partition(":")
    if not sep:
        fail(f"--shift '{text}': expected I,J,...:A..B[:STEP]")
    picked = []
    try:
        for part in indices.split(","):
            first, dash, last = part.partition("-")
            picked += range(int(first), int(last if dash else first) + 1)
    except ValueError:
        fail(f"--shift '{text}': event indices must be integers or I-J")
    for i in picked:
        if not 0 <= i < count:
            fail(f"--shift '{text}': the script has no event {i} (it has {count})")
    return picked, parse_range(span, "--shift")


def load_script(path):
    try:
        doc = json.loads(pathlib.Path(path).read_text())
    except (OSError, ValueError) as err:
        fail(f"script {path}: {err}")
    events = doc["events"] if isinstance(doc, dict) else doc
    frames = doc.get("frames") if isinstance(doc, dict) else None
    if not isinstance(events, list):
        fail(f"script {path}: expected a list of events")
    return events, frames


def find(dump, path):
    for o in dump["objects"]:
        if o["path"] == path:
            return o
    return None


def field(dump, path, type_name, name):
    o = find(dump, path)
    if o is None:
        return None
    for c in o["components"]:
        if c["type"] == type_name:
            return c["fields"].get(name)
    return None


def longest_grind(dump):
    """Fixed steps from the grind loop's start to its stop, the longest one in the run."""
    per_frame = dump["fixedSteps"] / max(dump["frames"], 1)
    best, start = 0, None
    for cue in dump["sounds"]:
        if cue["source"] != GRIND_LOOP:
            continue
        if cue["action"] == "play":
            start = cue["frame"]
        elif cue["action"] == "stop" and start is not None:
            best = max(best, cue["frame"] - start)
            start = None
    if start is not None:
        best = max(best, dump["frames"] - start)
    return round(best * per_frame)


def score(dump, how):
    if how == "items":
        return field(dump, "MissionCanvas", "MissionGUI", "ItemNum")
    if how == "success":
        return field(dump, "MissionCanvas", "MissionGUI", "SucCount")
    if how == "grind":
        return longest_grind(dump)
    path, _, rest = how.rpartition(":")
    path, _, type_name = path.rpartition(":")
    return field(dump, path, type_name, rest)


class Runner:
    def __init__(self, args):
        self.exe = args.exe
        self.scene = args.scene
        self.prefs = {**BASE_PREFS, **key_values(args.prefs, "--prefs")}
        self.remote = key_values(args.remote, "--remote")
        self.lang = args.lang
        self.env = dict(os.environ)
        if args.content:
            self.env["TARVELLO_CONTENT_DIR"] = args.content

    def setup(self, data):
        for key, value in self.prefs.items():
            r = subprocess.run([self.exe, "prefs", "set", key, str(value), "--data-dir", data],
                               capture_output=True, text=True)
            if r.returncode:
                fail(f"prefs set {key} {value}: {r.stderr.strip()}")
        if self.remote:
            (pathlib.Path(data) / "remote.json").write_text(json.dumps(self.remote))
            (pathlib.Path(data) / "settings.json").write_text('{"remoteConfig": "remote.json"}')

    def run(self, events, frames):
        with tempfile.TemporaryDirectory(prefix="recut-") as work:
            data = os.path.join(work, "data")
            os.mkdir(data)
            self.setup(data)
            script = os.path.join(work, "in.json")
            dump = os.path.join(work, "dump.json")
            pathlib.Path(script).write_text(json.dumps(events))
            cmd = [self.exe, "--headless", "--scene", self.scene, "--frames", str(frames),
                   "--data-dir", data, "--input", script, "--dump", dump]
            if self.lang:
                cmd += ["--lang", self.lang]
            r = subprocess.run(cmd, capture_output=True, text=True, env=self.env)
            if r.returncode:
                fail(f"{' '.join(cmd)}: exit {r.returncode}: {r.stderr.strip()}")
            d = json.loads(pathlib.Path(dump).read_text())
            errors = [l["text"] for l in d["log"] if l["level"] == "error"]
            if errors:
                fail(f"the run logged an error at frame {frames}: {errors[0]}")
            return d


def shifted(events, shifts, offsets):
    out = [dict(e) for e in events]
    # An event in several groups moves by the sum of their offsets.
    for (indices, _), offset in zip(shifts, offsets):
        for i in indices:
            out[i]["frame"] += offset
    if any(e["frame"] < 0 for e in out):
        return None
    return sorted(out, key=lambda e: e["frame"])


def window(results, win):
    """The unbroken run of winning offsets that holds 0 (1-D grids), or None."""
    offsets = [o[0] for o, _ in results]
    wins = [s is not None and s >= win for _, s in results]
    if 0 not in offsets or not wins[offsets.index(0)]:
        return None
    lo = hi = offsets.index(0)
    while lo > 0 and wins[lo - 1]:
        lo -= 1
    while hi + 1 < len(offsets) and wins[hi + 1]:
        hi += 1
    return offsets[lo], offsets[hi]


def widest(results, win):
    """The longest unbroken run of winning offsets anywhere in a 1-D grid, or None."""
    best, run = None, None
    for (offset,), s in results:
        if s is not None and s >= win:
            run = (run[0], offset) if run else (offset, offset)
            if best is None or run[1] - run[0] > best[1] - best[0]:
                best = run
        else:
            run = None
    return best


def trace(runner, events, frames, args):
    path = args.trace
    at = parse_range(args.at, "--at")
    if at[0] < 1:
        fail(f"--at '{args.at}': frames count from 1")
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        dumps = list(pool.map(lambda n: runner.run(events, n), at))
    for n, d in zip(at, dumps):
        o = find(d, path)
        if o is None:
            print(f"{n:5d}  (no {path})")
            continue
        x, y, z = o.get("position", [0, 0, 0])
        extra = ""
        if args.fields:
            type_name, _, names = args.fields.partition(":")
            extra = "  " + " ".join(f"{k}={field(d, path, type_name, k)}" for k in names.split(","))
        print(f"{n:5d}  {x:8.2f} {y:7.2f} {z:8.2f}  score={score(d, args.score)}{extra}")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                formatter_class=argparse.RawDescriptionHelpFormatter,
                                epilog=__doc__.split("\n\n", 2)[2])
    p.add_argument("script")
    p.add_argument("--scene", required=True)
    p.add_argument("--frames", type=int, help="run length (default: the script's \"frames\")")
    p.add_argument("--score", default="items")
    p.add_argument("--shift", action="append", default=[])
    p.add_argument("--win", type=float, help="the score that wins; prints the window around 0")
    p.add_argument("--prefs", action="append")
    p.add_argument("--remote", action="append")
    p.add_argument("--lang")
    p.add_argument("--trace", metavar="PATH", help="print this object at the frames of --at")
    p.add_argument("--at", default="60..600:60", metavar="A..B[:STEP]")
    p.add_argument("--fields", metavar="TYPE:F1,F2", help="with --trace: fields to print")
    p.add_argument("-j", "--jobs", type=int, default=6)
    p.add_argument("--exe", default=str(ROOT / "build/recut/app/tarvello"))
    p.add_argument("--content", metavar="DIR", help="content folder to run on")
    p.add_argument("--rev", help="run on the content as committed at this git revision")
    args = p.parse_args()
    if not os.access(args.exe, os.X_OK):
        fail(f"no program at {args.exe} (--exe)")
    if args.content and args.rev:
        fail("--content and --rev both name the content: give one")
    if args.rev:
        snapshot = tempfile.mkdtemp(prefix="recut-content-")
        try:
            archive = subprocess.run(["git", "-C", str(ROOT), "archive", args.rev, "content"],
                                     capture_output=True, check=True).stdout
            subprocess.run(["tar", "-x", "-C", snapshot], input=archive, check=True)
        except subprocess.CalledProcessError as err:
            shutil.rmtree(snapshot)
            fail(f"--rev {args.rev}: {(err.stderr or b'').decode().strip() or err}")
        args.content = os.path.join(snapshot, "content")
        try:
            search(args)
        finally:
            shutil.rmtree(snapshot)
    else:
        search(args)


def search(args):
    events, frames = load_script(args.script)
    frames = args.frames or frames
    if not frames:
        fail("no run length: give --frames or a script with \"frames\"")
    runner = Runner(args)
    if args.trace:
        trace(runner, events, frames, args)
        return

    shifts = [parse_shift(s, len(events)) for s in args.shift]
    grid = list(itertools.product(*[offsets for _, offsets in shifts])) or [()]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        def one(offsets):
            moved = shifted(events, shifts, offsets)
            return None if moved is None else score(runner.run(moved, frames), args.score)
        results = list(zip(grid, pool.map(one, grid)))

    names = [",".join(str(i) for i in idx) for idx, _ in shifts]
    if len(shifts) == 2:
        cols = shifts[1][1]
        print(f"{names[0]} \\ {names[1]}  " + " ".join(f"{c:>4}" for c in cols))
        table = dict(results)
        for r in shifts[0][1]:
            print(f"{r:>{len(names[0]) + len(names[1]) + 3}}  " +
                  " ".join(f"{str(table[(r, c)]):>4}" for c in cols))
    else:
        for offsets, s in results:
            label = " ".join(f"[{n}]{o:+d}" for n, o in zip(names, offsets)) or "as written"
            mark = " *" if args.win is not None and s is not None and s >= args.win else ""
            print(f"{label:30s} {s}{mark}")
    if args.win is not None and len(shifts) == 1:
        w = window(results, args.win)
        print("window: " + (f"{w[0]:+d}..{w[1]:+d} frames" if w else "the script as written loses"))
        w = widest(results, args.win)
        print("widest: " + (f"{w[0]:+d}..{w[1]:+d} frames" if w else "no shift wins"))


if __name__ == "__main__":
    main()
