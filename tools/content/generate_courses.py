#!/usr/bin/env python3
"""Writes the stage runner's content: the courses "S1" ... "S27" and "S2g", their pieces,
the three sceneries, the rider "t-pose_with_skateboard" with its animators, and the
"Stage" scene; and the extra stages "S101" and "S102" of the analog riders with their
scenes "StageX" and "StageV".

    python3 tools/content/generate_courses.py            # (re)write the files
    python3 tools/content/generate_courses.py --check    # exit 1, listing them, if any is stale
    python3 tools/content/generate_courses.py --out DIR  # write under DIR/content instead
    python3 tools/content/generate_courses.py --table    # print each course's target and length
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the checkout

import courses  # noqa: E402
import jsonout  # noqa: E402
import stage_scene  # noqa: E402


def documents():
    docs = {}
    for name, (doc, _, _, _) in courses.courses().items():
        docs[f"content/templates/{name}.json"] = doc
    for name, doc in courses.pieces().items():
        docs[f"content/templates/{name}.json"] = doc
    for name, doc in courses.sceneries().items():
        docs[f"content/templates/{name}.json"] = doc
    docs["content/templates/RunnerRider.json"] = courses.runner_rider()
    docs["content/animators/Runner.json"] = courses.runner_controller()
    docs["content/animators/RunnerBoard.json"] = courses.board_controller()
    docs["content/animators/RunnerBarrier.json"] = courses.barrier_controller()
    docs["content/scenes/Stage.json"] = stage_scene.scene()
    # The extra stages of the analog riders, one scene each.
    for which, (controller, scene) in enumerate((("XControllPlayer", "StageX"),
                                                 ("VControllPlayer", "StageV")), start=1):
        template = controller[0] + "RunnerRider"
        docs[f"content/templates/{template}.json"] = courses.runner_rider(controller)
        docs[f"content/scenes/{scene}.json"] = stage_scene.scene(controller, template, which)
    return docs


def table():
    print("course  target   best  length")
    for name, (_, target, best, length) in courses.courses().items():
        print(f"{name:<7} {target:>6} {best:>6} {length:>7.0f}")


if __name__ == "__main__":
    if "--table" in sys.argv:
        table()
        sys.exit(0)
    sys.exit(jsonout.main(__doc__, documents, "tools/content/generate_courses.py"))
