#!/usr/bin/env python3
"""Writes the "Battle" scene with its arena, the survival layouts "XX1" ... "XX8", the
all-cleared plaza "XXAll" and the "Survival" scene.

    python3 tools/content/generate_modes.py            # (re)write them
    python3 tools/content/generate_modes.py --check    # exit 1, listing them, if any is stale
    python3 tools/content/generate_modes.py --out DIR  # write under DIR/content instead
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the checkout

import jsonout  # noqa: E402
import modes  # noqa: E402

if __name__ == "__main__":
    sys.exit(jsonout.main(__doc__, modes.documents, "tools/content/generate_modes.py"))
