#!/usr/bin/env python3
"""Writes the hazards' templates, the robot's animator and the test park "HazardTest".

    python3 tools/content/generate_hazards.py            # (re)write them
    python3 tools/content/generate_hazards.py --check    # exit 1, listing them, if any is stale
    python3 tools/content/generate_hazards.py --out DIR  # write under DIR/content instead
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the checkout

import hazards  # noqa: E402
import jsonout  # noqa: E402

if __name__ == "__main__":
    sys.exit(jsonout.main(__doc__, hazards.documents, "tools/content/generate_hazards.py"))
