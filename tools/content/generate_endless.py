#!/usr/bin/env python3
"""Writes the endless runner's content: its rider "InRunnerRider" and the "Inifinite"
scene (the course itself is built while riding).

    python3 tools/content/generate_endless.py            # (re)write the files
    python3 tools/content/generate_endless.py --check    # exit 1, listing them, if any is stale
    python3 tools/content/generate_endless.py --out DIR  # write under DIR/content instead
"""

import copy
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the checkout

import courses  # noqa: E402
import jsonout  # noqa: E402
import park  # noqa: E402
import stage_scene as st  # noqa: E402

RIDER = st.RIDER
ROAD_LENGTH = 1200  # long enough that its far end is lost in the fog


def rider():
    doc = copy.deepcopy(courses.runner_rider())
    doc["name"] = "InRunnerRider"
    for c in doc["components"]:
        if c["type"] == "ControllPlayer":
            c["type"] = "InControllPlayer"
    return doc


def endless(method):
    return st.call(RIDER, "InControllPlayer", method)


def manager(method):
    return st.call("StageManager", "InStageManager", method)


def road():
    """The drawn road: asphalt, its edges and dashes between the lanes, one tile long
    repeated; the course moves it along in whole tiles."""
    kids = [{"name": "Asphalt", "position": [0, -0.05, ROAD_LENGTH / 2 - 200], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [28, 0.1, ROAD_LENGTH]},
         "material": {"color": [0.3, 0.31, 0.34]}}]}]
    for side in (-1, 1):
        kids.append({"name": f"Verge{'L' if side < 0 else 'R'}",
                     "position": [side * 44, -0.08, ROAD_LENGTH / 2 - 200], "components": [
                         {"type": "MeshRenderer",
                          "mesh": {"shape": "box", "size": [60, 0.1, ROAD_LENGTH]},
                          "material": {"color": [0.42, 0.62, 0.38]}}]})
    for i, z in enumerate(range(-200, ROAD_LENGTH - 200, 40)):
        for x in (-4, 4):
            kids.append({"name": f"Dash{i}{'L' if x < 0 else 'R'}", "position": [x, 0.01, z],
                         "components": [{"type": "MeshRenderer",
                                         "mesh": {"shape": "box", "size": [0.4, 0.02, 12]},
                                         "material": {"color": [0.95, 0.95, 0.9]}}]})
    return {"name": "Ground", "children": kids}


def finish_canvas():
    p = "FinishCanvas/"
    failed = st.panel("FailedPanel", (860, 560), [
        st.text_obj("FailTitle", "GAME OVER", 72, [1, 0.4, 0.4, 1], position=(0, 210),
                    box=(800, 100), extra=[{"type": "LocalizedText", "en": "GAME OVER",
                                            "ja": "ゲームオーバー"}]),
        st.text_obj("FailScore", "Your Score:\n0", 48, position=(0, 90), box=(800, 130)),
        st.text_obj("BestScore", "Best Score:\n0", 36, position=(-200, -30), box=(380, 110)),
        st.text_obj("WorldScore", "World Record:\n0", 36, position=(200, -30), box=(380, 110)),
        st.button("Restart", "RESTART", [manager("ToRestart")], (-170, -190), color=st.BLUE,
                  label_extra=[{"type": "LocalizedText", "en": "RESTART", "ja": "リスタート"}]),
        st.button("FailHome", "HOME", [manager("ToHome")], (170, -190), color=st.GREY,
                  cancel=True,
                  label_extra=[{"type": "LocalizedText", "en": "HOME", "ja": "ホーム"}]),
    ])
    pause = st.panel("PausePanel", (760, 440), [
        st.text_obj("PauseTitle", "PAUSE", 64, position=(0, 140), box=(600, 90)),
        st.button("PauseResume", "▶", [endless("StopUnclock")], (0, 30), size=(200, 90),
                  color=st.GREEN, font=48, cancel=True),
        st.button("PauseRestart", "RESTART", [manager("ToRestart")], (-170, -120),
                  color=st.BLUE),
        st.button("PauseHome", "HOME", [manager("ToHome")], (170, -120), color=st.GREY),
    ], active=False, components=[{
        "type": "PausePanelText", "HomenText": p + "PausePanel/PauseHome/PauseHomeLabel",
        "RestartText": p + "PausePanel/PauseRestart/PauseRestartLabel"}])
    return st.canvas("FinishCanvas", 20, [failed, pause])


ENDLESS_KINDS = {"StageManager": "InStageManager", "ControllPlayer": "InControllPlayer"}


def retarget(o):
    """The stage HUD's calls go to the endless rider and manager instead."""
    if isinstance(o, dict):
        if o.get("component") in ENDLESS_KINDS and "method" in o:
            o["component"] = ENDLESS_KINDS[o["component"]]
        for v in o.values():
            retarget(v)
    elif isinstance(o, list):
        for v in o:
            retarget(v)
    return o


def play_canvas():
    c = retarget(st.play_canvas())
    drop = {"Tuto3Text", "Arrow2"}
    c["children"] = [k for k in c["children"] if k["name"] not in drop]
    for k in c["children"]:
        if k["name"] == "TargetText":
            k["components"][1]["text"] = "Target:"
    return c


def scene():
    objects = park.kept()
    objects += [{"template": "InsteReloadIn"}]
    objects.append({"name": "StageManager", "components": [
        {"type": "InStageManager", "TermText": "PlayCanvas/TermText"}, {"type": "Vcamerawork"}]})
    objects += st.cameras()
    objects.append({"name": "Directional Light", "rotation": [50, -30, 0],
                    "components": [{"type": "Light", "color": [1, 0.96, 0.9], "intensity": 1.0}]})
    objects.append({"template": "InRunnerRider", "name": RIDER})
    objects.append(road())
    objects.append({"name": "RoadVolume", "tag": "Road", "position": [0, -0.4, 0], "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [40, 0.6, 30]}]})
    objects.append({"name": "Generator", "components": [{"type": "GenerateObject"}]})
    objects.append({"name": "Course", "components": [
        {"type": "EndlessCourse", "Rider": RIDER, "Ground": "Ground", "Road": "RoadVolume"}]})
    canvases = [play_canvas(), finish_canvas()]
    for c in canvases:
        st.fix_paths(c)
    objects += canvases
    settings = {"clearColor": [0.55, 0.7, 0.85], "ambient": [0.5, 0.52, 0.56],
                "fog": {"color": [0.62, 0.68, 0.72], "start": 220, "end": 900}}
    return {"settings": settings, "objects": objects}


def documents():
    return {"content/templates/InRunnerRider.json": rider(),
            "content/scenes/Inifinite.json": scene()}


if __name__ == "__main__":
    sys.exit(jsonout.main(__doc__, documents, "tools/content/generate_endless.py"))
