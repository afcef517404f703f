#!/usr/bin/env python3
"""Writes the "Edit" scene and its panel animator.

    python3 tools/content/generate_edit.py            # (re)write the files
    python3 tools/content/generate_edit.py --check    # exit 1, listing them, if any is stale
    python3 tools/content/generate_edit.py --out DIR  # write under DIR/content instead
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the checkout

import edit  # noqa: E402
import jsonout  # noqa: E402

if __name__ == "__main__":
    sys.exit(jsonout.main(__doc__, edit.documents, "tools/content/generate_edit.py"))
