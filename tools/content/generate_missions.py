#!/usr/bin/env python3
"""Writes the mission layouts "M0" ... "M18" and "M55", the "Mission" and "MissionSelect"
scenes and their panel animators.

    python3 tools/content/generate_missions.py            # (re)write the files
    python3 tools/content/generate_missions.py --check    # exit 1, listing them, if any is stale
    python3 tools/content/generate_missions.py --out DIR  # write under DIR/content instead
    python3 tools/content/generate_missions.py --table    # print the layouts' goals and times
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the checkout

import jsonout  # noqa: E402
import missions  # noqa: E402


def table():
    kinds = {0: "score", 1: "items", 2: "grinds", 3: "best landing"}
    print("layout  type  target  mission s  real s  condition")
    for n in missions.LAYOUTS:
        kind, target, times, en, _ = missions.GOALS[n]
        print(f"M{n:<6} {kind} {kinds[kind]:>12} {target:>6} {times:>9} "
              f"{missions.real_seconds(times):>7.1f}  {en}")


if __name__ == "__main__":
    if "--table" in sys.argv:
        table()
        sys.exit(0)
    sys.exit(jsonout.main(__doc__, missions.documents, "tools/content/generate_missions.py"))
