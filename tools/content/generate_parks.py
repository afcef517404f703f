#!/usr/bin/env python3
"""Writes the free-play parks 2 and 3.

    python3 tools/content/generate_parks.py            # (re)write the two scenes
    python3 tools/content/generate_parks.py --check    # exit 1, listing them, if any is stale
    python3 tools/content/generate_parks.py --out DIR  # write under DIR/content instead
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the checkout

import jsonout  # noqa: E402
import parks23  # noqa: E402


def documents():
    return {
        "content/scenes/FreePlay4.json": parks23.harbour(),
        "content/scenes/FreePlay3.json": parks23.mountain(),
    }


if __name__ == "__main__":
    sys.exit(jsonout.main(__doc__, documents, "tools/content/generate_parks.py"))
