#!/usr/bin/env python3
"""Writes every generated content file: the rider templates, the skater and board
animators and the first free-play park.

    python3 tools/content/generate.py            # (re)write the files under content/
    python3 tools/content/generate.py --check    # exit 1, listing them, if any is stale
    python3 tools/content/generate.py --out DIR  # write under DIR/content instead
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the checkout

import anim  # noqa: E402
import jsonout  # noqa: E402
import park  # noqa: E402
import rider  # noqa: E402


def documents():
    anim.check_poses()
    return {
        "content/templates/FreePlayer.json": rider.free_player(),
        "content/templates/FreePlayerS.json": rider.variant("FreePlayerS"),
        "content/templates/FreePlayerCC.json": rider.variant("FreePlayerCC"),
        "content/animators/Skater.json": anim.skater_controller(),
        "content/animators/Board.json": anim.board_controller(),
        "content/scenes/FreePlayOpenTest.json": park.free_play_open_test(),
    }


if __name__ == "__main__":
    sys.exit(jsonout.main(__doc__, documents, "tools/content/generate.py"))
