#!/usr/bin/env python3
"""The rider garage: park 1's layout with a picker for every rider the game carries, and a
template for each older rider. Run with --check to verify the files are up to date."""

import copy
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import jsonout  # noqa: E402
import park  # noqa: E402
import rider  # noqa: E402

CONTROLLER = [{"type": "CharacterController", "radius": 0.3, "height": 1.2}]
BODY = [{"type": "Rigidbody", "mass": 50, "angularDrag": 30, "centerOfMass": [0, -0.15, 0]},
        {"type": "BoxCollider", "size": [0.6, 0.2, 1.2], "center": [0, 0.1, 0]}]

# The free-skate rider's body, for the variants on the trick stick.
FREE_RIDER = "free"

# The velocity rider sets its board's speed itself and jumps with a force of a few hundred
# newtons over one step, so it rides a light board without the wheels' springs, which are
# sized for the heavy one: half a kilogram hops about a metre on a plain ollie.
MOTO_MASS = 0.5

# (template, behaviour, body, caption en, caption ja)
RIDERS = [
    ("FreePlayer", None, None, "Free skate: pushes, tricks, grinds and scores", "フリースケート"),
    ("FreePlayerMega", "ControllMega", FREE_RIDER,
     "Mega: trick stick, spins faster the longer you hold", "メガ：長く押すほど速く回る"),
    ("FreePlayerMoto", "ControllLastMoto", FREE_RIDER,
     "Moto: trick stick, steers by speed, spins for points", "モト：速度で進み回転で得点"),
    ("GarageControllBoard", "ControllBoard", CONTROLLER, "Board: walks where the stick points",
     "ボード：スティックの向きへ歩く"),
    ("GarageControllerF", "ControllerF", CONTROLLER, "F: pushes on a still stick, coasts",
     "F：スティックを止めてプッシュ"),
    ("GarageControllX", "ControllX", CONTROLLER, "X: pushes, steers and falls off edges",
     "X：プッシュと旋回"),
    ("GarageControllG", "ControllG", CONTROLLER, "G: feels slopes, turns back on a stalled climb",
     "G：坂を感じて引き返す"),
    ("GarageControllGX", "ControllGX", BODY, "GX: rolls on a steady push", "GX：一定の力で進む"),
    ("GarageControllSkate", "ControllSkate", [], "Skate: hugs the ground by rays",
     "スケート：地面に沿って進む"),
    ("GarageControllV", "ControllV", BODY, "V: pushes, ollies and crashes", "V：オーリーと転倒"),
    ("GarageControlltest", "Controlltest", BODY, "Test: adds rails and half-pipes",
     "テスト：レールとハーフパイプ"),
    ("GarageControllA", "ControllA", BODY, "A: adds downhill speed", "A：下り坂で加速"),
    ("GarageControllZ", "ControllZ", BODY, "Z: adds tricks and a landing score",
     "Z：トリックと着地得点"),
    ("GarageControllBeta", "ControllBeta", BODY, "Beta: drives straight where it faces",
     "ベータ：向いた方へ進む"),
]


def without_wheels(o):
    """The board's wheels as looks only: no wheel colliders under them."""
    o = dict(o)
    if "components" in o:
        o["components"] = [c for c in o["components"] if c["type"] != "WheelCollider"]
        if not o["components"]:
            del o["components"]
    if "children" in o:
        o["children"] = [without_wheels(c) for c in o["children"]]
    return o


def free_rider(name, behaviour):
    """The free-skate rider with another controller and the trick stick for its tricks."""
    t = rider.free_player()
    t["name"] = name
    components = []
    for c in t["components"]:
        if c["type"] == "ControllLast":
            c = dict(c, type=behaviour)
            if behaviour == "ControllLastMoto":
                c = {"type": behaviour}
        elif c["type"] == "TrickFX":
            c = {"type": "TrickF"}
        elif c["type"] == "Rigidbody" and behaviour == "ControllLastMoto":
            c = dict(c, mass=MOTO_MASS)
        components.append(c)
    t["components"] = components
    if behaviour == "ControllLastMoto":
        t["children"] = [without_wheels(c) for c in t["children"]]
        t["children"].append({"name": "Shake2", "components": [
            {"type": "ImpulseSource", "amplitude": 0.12, "frequency": 10, "duration": 0.2}]})
    return t


def box(name, position, size, color):
    return {"name": name, "position": position,
            "components": [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": size},
                            "material": {"color": color}}]}


def rider_template(name, behaviour, parts):
    # The ground-hugging mover stands 0.3 into the floor: its model stands that much higher.
    lift = 0.3 if behaviour == "ControllSkate" else 0.0
    return {
        "name": name,
        "tag": "Player",
        "components": [{"type": behaviour}] + copy.deepcopy(parts),
        "children": [
            box("skateboard", [0, 0.09 + lift, 0], [0.21, 0.03, 0.8], "#8f3b3b"),
            {"name": "ShortPants1", "position": [0, lift, 0],
             "children": [box("Legs", [0, 0.55, 0], [0.3, 0.8, 0.2], "#2c3e66"),
                          box("Chest", [0, 1.2, 0], [0.4, 0.5, 0.24], "#d0a040"),
                          box("Head", [0, 1.62, 0], [0.24, 0.26, 0.24], "#e8c8a0")]},
        ],
    }


def button(name, x, label_en, label_ja, method, cancel=False, anchor=(0.5, 1), y=-60):
    b = {"type": "Button", "onClick": [{"target": "GarageCanvas", "component": "GarageManager",
                                        "method": method}]}
    if cancel:
        b["cancel"] = True
    return park.ui(name, [park.rect(list(anchor), [x, y], [150, 72]),
                          park.image([0.1, 0.11, 0.15, 0.85], cornerRadius=20), b],
                   [park.ui(name + "Label",
                            [park.rect([0.5, 0.5], [0, 0], [150, 72]),
                             park.text(label_en, 30, [1, 1, 1, 1], "MiddleCenter", True),
                             {"type": "LocalizedText", "en": label_en, "ja": label_ja}])])


def garage_scene():
    scene = park.free_play_open_test()
    objects = []
    for o in scene["objects"]:
        if o.get("name") == "StageManager":
            # No runs in the garage: the cameras' anchor stays, the run keeper goes.
            o = {"name": "StageManager", "components": [{"type": "VcamWork2"}]}
        if o.get("template") == "PausePanel":
            continue
        objects.append(o)
    picker = {
        "name": "GarageCanvas",
        "components": [
            {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
             "sortOrder": 20},
            {"type": "GarageManager", "riders": [r[0] for r in RIDERS],
             "trickStick": "GarageCanvas/TrickStick",
             "stickRiders": [r[0] for r in RIDERS if r[2] == FREE_RIDER],
             "lines": [r[3] for r in RIDERS], "linesJa": [r[4] for r in RIDERS],
             "spawnPoint": [0, 4, 0],
             "caption": "GarageCanvas/Caption"},
        ],
        "children": [
            # Along the bottom between the stick and the jump button, clear of the scores.
            button("Back", 0, "Back", "戻る", "GoBack", cancel=True, anchor=(0.5, 0), y=60),
            button("Previous", -230, "<", "<", "Previous", anchor=(0.5, 0), y=60),
            button("Next", 230, ">", ">", "Next", anchor=(0.5, 0), y=60),
            # The trick stick of the riders that take their tricks from it, left of the jump
            # button and above the picker.
            park.ui("TrickStick", [park.rect([1, 0], [-430, 260], [200, 200]),
                                   park.image([1, 1, 1, 0.16], cornerRadius=100),
                                   {"type": "OnScreenStick", "path": "trick", "range": 80}],
                    [park.ui("TrickKnob", [park.rect([0.5, 0.5], [0, 0], [84, 84]),
                                           park.image([1, 0.62, 0.15, 0.6], cornerRadius=42,
                                                      raycastTarget=False)]),
                     park.ui("TrickLabel",
                             [park.rect([0.5, 1], [0, 18], [200, 30]),
                              park.text("TRICK", 22, [1, 1, 1, 0.9], "MiddleCenter", True),
                              {"type": "LocalizedText", "en": "TRICK", "ja": "トリック"}])]),
            park.ui("CaptionBack", [park.rect([0.5, 0], [0, 130], [640, 40]),
                                    park.image([0.1, 0.11, 0.15, 0.6], cornerRadius=12,
                                               raycastTarget=False)]),
            park.ui("Caption", [park.rect([0.5, 0], [0, 130], [620, 40]),
                                park.text(RIDERS[0][3], 22, [1, 1, 1, 1], "MiddleCenter",
                                          True)]),
        ],
    }
    objects.append(picker)
    scene["objects"] = objects
    return scene


def documents():
    docs = {"content/scenes/Garage.json": garage_scene()}
    for name, behaviour, parts, _, _ in RIDERS:
        if parts == FREE_RIDER:
            docs[f"content/templates/{name}.json"] = free_rider(name, behaviour)
        elif behaviour:
            docs[f"content/templates/{name}.json"] = rider_template(name, behaviour, parts)
    return docs


if __name__ == "__main__":
    sys.exit(jsonout.main(__doc__, documents, "tools/content/generate_garage.py"))
