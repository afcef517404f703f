"""The free-skate rider template: the board (one heavy rigid body on four ray wheels), its
sensors, effects and camera anchor, and the fifteen skater models with their ragdolls."""

import math

from anim import BOARD_REST
import boards
from rig import PARENTS, RAG, RAG_MASS, REFERENCE, Build
from tvmath import r

# ---- Physics of the board --------------------------------------------------------------
# The controller's pushes and jumps are sized in newtons for a heavy body: an ollie's impulse
# of 3500 N s (8750 fully charged) has to lift the board and its rider for about 0.8 s (1.8 s)
# so that every trick clip plays out before touch-down. The drag is light, so a let-go board
# coasts and a falling one keeps gaining speed; the push stops at PUSH_TOP_SPEED instead, so
# that holding forward cruises at about 11 m/s.
BOARD = {
    "mass": 850,
    "drag": 0.1,
    "angularDrag": 30,
}
PUSH_TOP_SPEED = 11
# The wheels' rolling resistance is what brings a let-go board to a stop (about 9 s from a
# cruise): the drag alone would let it roll on for most of a minute. It holds back a board
# going down a slope too, so more of it would cost the big slopes their speed.
WHEEL = {
    "radius": 0.03,
    "suspensionDistance": 0.06,
    "targetPosition": 0.5,
    "spring": 300000,
    "damper": 15000,
    "forwardStiffness": 1,
    "sidewaysStiffness": 1,
    "rollingResistance": 0.06,
    "mass": 2,
}
# The wheels only help a standing start (the controller drives them below 5 m/s and never
# releases them when the stick is let go below that), so they get just a nudge, less than
# their rolling resistance: a let-go board stops all the same, and the pushes start it.
MAX_MOTOR_TORQUE = 1
# The skid under the trucks, the board's only solid shapes. The wheels carry four fifths of
# the board, the skid the rest, so that it always touches while the board rolls: a landing is
# counted by the skid's contact beginning (Bullet reports box and compound contacts only once
# they touch). A thin capsule along the board takes that contact and slides through curved
# ramps; a wide box above it gives the board its roll inertia and stops it rolling over onto
# its side, while staying clear of a curved ramp under the load of a fast ride through it;
# the centre of mass sits on the ground, low enough to ride out hard turns.
SKID_RADIUS = 0.03
SKID_LENGTH = 0.5
SKID_BOX = [0.22, 0.05, 0.3]
SKID_Y = 0.0325  # capsule bottom 2.5 mm above the rider's origin; box bottom 2 cm higher
CENTER_OF_MASS = [0, -0.15, 0]
SENSOR_Y = -0.1
SENSOR_SIZE = [0.16, 0.4, 0.16]
AXLE_Z = 0.27
TRACK_X = 0.12
MOUNT_Y = 0.06  # wheel mounts in the rider's frame; the wheels touch the ground at about 0

DECK_TOP = 0.11  # the skater models stand here

WHEEL_SPIN = 540  # degrees per second, about the axle

# Foot goals of the riding pose in the rider's frame (the skater faces the rider's +x, its
# left foot leading towards +z; the ankles stand 7 cm over the deck), and the pushing foot's
# on the ground behind and beside the board.
LEFT_FOOT = (0.01, DECK_TOP + 0.07, 0.21)
RIGHT_FOOT = (-0.01, DECK_TOP + 0.07, -0.21)
PUSH_FOOT = (0.24, 0.07, -0.33)

# ---- Looks ---------------------------------------------------------------------------------

# Each skater: skin, shirt, shorts, shoes, socks, hair colour, hair style and build.
SKINS = [
    dict(skin="#f1c7a1", shirt="#d63a2f", shorts="#26324f", shoes="#f4f4f0", socks="#ffffff",
         hair="#2a1d15", style="short", build=Build()),
    dict(skin="#d9a27a", shirt="#f3c623", shorts="#6b6f78", shoes="#c8332b", socks="#f2f2f2",
         hair="#1f4fa8", style="cap", build=Build(height=1.02, shoulders=1.03)),
    dict(skin="#8d5a3b", shirt="#f7f7f2", shorts="#b49a6a", shoes="#1d1d1d", socks="#1d1d1d",
         hair="#3f8f3a", style="beanie", build=Build(height=1.03, girth=1.04)),
    dict(skin="#f6d3b8", shirt="#ef7fb0", shorts="#4f6fa8", shoes="#ffffff", socks="#ffd6e6",
         hair="#e8c35a", style="ponytail", build=Build(height=0.97, shoulders=0.94)),
    dict(skin="#eec3a0", shirt="#1e1e22", shorts="#b5262b", shoes="#f2d21b", socks="#1e1e22",
         hair="#ff5a1f", style="mohawk", build=Build(height=1.01, girth=0.96)),
    dict(skin="#a8714c", shirt="#1b9c9a", shorts="#f2f2ee", shoes="#16807e", socks="#ffffff",
         hair="#111111", style="capback", build=Build(height=1.0, shoulders=1.05, girth=1.05)),
    dict(skin="#6b4128", shirt="#f08a24", shorts="#5b6b2e", shoes="#fafafa", socks="#fafafa",
         hair="#17110d", style="afro", build=Build(height=1.04, legs=1.02)),
    dict(skin="#f3cfb0", shirt="#fbfbfb", shorts="#2f62c9", shoes="#2f62c9", socks="#ffffff",
         hair="#2fa4ff", style="spiky", build=Build(height=0.98)),
    dict(skin="#c98f62", shirt="#7a3fb0", shorts="#1c1c1c", shoes="#e7e7e7", socks="#7a3fb0",
         hair="#f04e4e", style="bandana", build=Build(height=1.02, girth=1.06, shoulders=1.06)),
    dict(skin="#f2c8a8", shirt="#8c8f96", shorts="#c4262e", shoes="#2b2b2b", socks="#ffffff",
         hair="#d8272f", style="helmet", build=Build(height=1.0)),
    dict(skin="#f7dcc6", shirt="#9bd13c", shorts="#6a3da0", shoes="#ffffff", socks="#9bd13c",
         hair="#8e4cc9", style="bob", build=Build(height=0.96, shoulders=0.95, head=1.04)),
    dict(skin="#b97f55", shirt="#7fc4ee", shorts="#6e4a2b", shoes="#f0e6d2", socks="#f0e6d2",
         hair="#e6d3a8", style="bucket", build=Build(height=1.01)),
    dict(skin="#f5d2b5", shirt="#84e0c0", shorts="#f48fb1", shoes="#ffffff", socks="#ffffff",
         hair="#151515", style="buns", build=Build(height=0.95, shoulders=0.93, legs=0.98)),
    # 14: a chrome skate robot with a glowing visor.
    dict(skin="#c9d3dc", shirt="#6f7c8a", shorts="#2c3440", shoes="#1b2129", socks="#00e5ff",
         hair="#00e5ff", style="robot", build=Build(height=1.05, shoulders=1.1, girth=1.08),
         glow="#00b8d4", metal=True),
    # 15: the golden legend, crowned and glowing.
    dict(skin="#f2c14e", shirt="#fff4cf", shorts="#e0a800", shoes="#fff8e1", socks="#ffe082",
         hair="#ffd54f", style="crown", build=Build(height=1.04, shoulders=1.06, head=1.05),
         glow="#8a6a00", metal=True),
]


def mat(color, glow=None, unlit=False):
    m = {"color": color}
    if glow:
        m["emission"] = glow
    if unlit:
        m["unlit"] = True
    return m


def mesh_obj(name, mesh, material, position=(0, 0, 0), rotation=None, scale=None):
    o = {"name": name, "position": r(position)}
    if rotation is not None:
        o["rotation"] = r(rotation, 2)
    if scale is not None:
        o["scale"] = r(scale)
    o["components"] = [{"type": "MeshRenderer", "mesh": mesh, "material": material}]
    return o


def capsule(radius, height):
    return {"shape": "capsule", "radius": r(radius), "height": r(max(height, 2 * radius))}


def box(size):
    return {"shape": "box", "size": r(size)}


def sphere(radius):
    return {"shape": "sphere", "radius": r(radius)}


def cylinder(radius, height):
    return {"shape": "cylinder", "radius": r(radius), "height": r(height)}


# ---- A skater --------------------------------------------------------------------------

def hair_items(style, c, b, glow):
    """Meshes on the head for a hair or hat style; the head sphere's radius is hr."""
    hr = 0.105 * b.head
    hair = mat(c["hair"], glow if c.get("metal") else None)
    items = []
    if style in ("short", "spiky", "bob", "ponytail", "buns", "afro"):
        # A cap of hair over the crown and the back of the head, leaving the face bare.
        items.append(mesh_obj("HairCap", sphere(hr * 1.07), hair, (0, 0.125 * b.head, -0.018),
                              (-18, 0, 0), scale=(1, 0.86, 1)))
    if style == "spiky":
        for i, (x, z, tilt) in enumerate(((0, 0.02, 0), (-0.05, -0.02, -25), (0.05, -0.02, 25),
                                          (0, -0.06, 0), (-0.04, 0.05, -15), (0.04, 0.05, 15))):
            items.append(mesh_obj(f"Spike{i}", {"shape": "capsule", "radius": 0.018,
                                                "height": 0.09},
                                  hair, (x, 0.2 * b.head, z), (tilt * 0.3 - 20, 0, tilt)))
    elif style == "mohawk":
        items.append(mesh_obj("Mohawk", box((0.035, 0.09, 0.24)), hair, (0, 0.2 * b.head, -0.02)))
    elif style == "afro":
        items.append(mesh_obj("Afro", sphere(hr * 1.45), hair, (0, 0.15 * b.head, -0.03)))
    elif style == "ponytail":
        items.append(mesh_obj("Ponytail", capsule(0.035, 0.2), hair, (0, 0.08, -0.13),
                              (35, 0, 0)))
    elif style == "bob":
        items.append(mesh_obj("Bob", cylinder(hr * 1.12, 0.12), hair, (0, 0.08, -0.015)))
    elif style == "buns":
        for side in (-1, 1):
            items.append(mesh_obj(f"Bun{'L' if side < 0 else 'R'}", sphere(0.04), hair,
                                  (side * 0.08, 0.2 * b.head, -0.02)))
    elif style in ("cap", "capback"):
        back = style == "capback"
        items.append(mesh_obj("Cap", sphere(hr * 1.06), hair, (0, 0.125 * b.head, -0.005),
                              scale=(1, 0.62, 1)))
        items.append(mesh_obj("Peak", box((0.16, 0.015, 0.11)), hair,
                              (0, 0.135 * b.head, -0.13 if back else 0.13),
                              (-8 if back else 8, 0, 0)))
    elif style == "beanie":
        items.append(mesh_obj("Beanie", sphere(hr * 1.08), hair, (0, 0.13 * b.head, -0.005),
                              scale=(1, 0.85, 1)))
        items.append(mesh_obj("Pompom", sphere(0.035), mat("#ffffff"), (0, 0.25 * b.head, 0)))
    elif style == "bandana":
        items.append(mesh_obj("Bandana", cylinder(hr * 1.02, 0.04), hair, (0, 0.13 * b.head, 0)))
        items.append(mesh_obj("Knot", box((0.05, 0.03, 0.08)), hair, (0, 0.12 * b.head, -0.12),
                              (30, 0, 0)))
    elif style == "helmet":
        items.append(mesh_obj("Helmet", sphere(hr * 1.18), hair, (0, 0.12 * b.head, -0.01),
                              scale=(1, 0.85, 1.05)))
        items.append(mesh_obj("Strap", box((0.2, 0.02, 0.02)), mat("#222222"),
                              (0, 0.0, 0.02)))
    elif style == "bucket":
        items.append(mesh_obj("Bucket", cylinder(hr * 1.0, 0.1), hair, (0, 0.17 * b.head, 0)))
        items.append(mesh_obj("Brim", cylinder(hr * 1.5, 0.012), hair, (0, 0.13 * b.head, 0)))
    elif style == "robot":
        items.append(mesh_obj("Visor", box((0.19, 0.05, 0.06)), mat("#0b1a22", c["glow"]),
                              (0, 0.11 * b.head, 0.085)))
        items.append(mesh_obj("Antenna", cylinder(0.008, 0.14), mat("#9aa6b2"),
                              (0.05, 0.25 * b.head, -0.02)))
        items.append(mesh_obj("AntennaTip", sphere(0.02), mat(c["hair"], c["glow"]),
                              (0.05, 0.33 * b.head, -0.02)))
    elif style == "crown":
        items.append(mesh_obj("Crown", cylinder(hr * 0.8, 0.06), mat(c["hair"], c["glow"]),
                              (0, 0.22 * b.head, 0)))
        for i in range(5):
            a = math.radians(72 * i)
            items.append(mesh_obj(f"CrownPoint{i}", box((0.025, 0.05, 0.025)),
                                  mat(c["hair"], c["glow"]),
                                  (math.sin(a) * hr * 0.75, 0.27 * b.head, math.cos(a) * hr * 0.75),
                                  (0, 72 * i + 45, 0)))
        items.append(mesh_obj("Gem", sphere(0.018), mat("#e53935", "#7f0000"),
                              (0, 0.22 * b.head, hr * 0.8)))
    return items


def bone_visuals(bone, c, b):
    """Mesh children that dress a bone."""
    skin = mat(c["skin"], c.get("glow") if c.get("metal") else None)
    shirt = mat(c["shirt"])
    shorts = mat(c["shorts"])
    shoes = mat(c["shoes"])
    socks = mat(c["socks"], c["glow"] if c.get("style") == "robot" else None)
    g = b.girth
    v = []
    if bone == "Hips":
        v.append(mesh_obj("Shorts", capsule(0.12 * g, 0.34 * g), shorts, (0, -0.01, 0),
                          (0, 0, 90), scale=(1, 1, 0.8)))
        v.append(mesh_obj("Belt", cylinder(0.13 * g, 0.03), mat("#2b2b2b"), (0, 0.07, 0),
                          scale=(1.15, 1, 0.85)))
    elif bone == "Spine":
        v.append(mesh_obj("Belly", capsule(0.115 * g, 0.26), shirt, (0, 0.09, 0),
                          scale=(1.2, 1, 0.72)))
    elif bone == "Chest":
        v.append(mesh_obj("Shirt", capsule(0.13 * g, 0.3), shirt, (0, 0.1, 0),
                          scale=(1.22, 1, 0.7)))
        v.append(mesh_obj("Collar", cylinder(0.06, 0.03), shirt, (0, 0.19, 0)))
        if c.get("style") == "crown":
            v.append(mesh_obj("Cape", box((0.3, 0.5, 0.02)), mat("#b71c1c"), (0, 0.0, -0.1),
                              (8, 0, 0)))
        if c.get("style") == "robot":
            v.append(mesh_obj("ChestLight", sphere(0.03), mat(c["hair"], c["glow"]),
                              (0, 0.1, 0.1)))
        else:
            v.append(mesh_obj("Stripe", box((0.3 * g, 0.04, 0.02)), mat(c["shorts"]),
                              (0, 0.08, 0.093 * g)))
    elif bone == "Neck":
        v.append(mesh_obj("NeckSkin", cylinder(0.045, 0.12), skin, (0, 0.05, 0)))
    elif bone == "Head":
        hr = 0.105 * b.head
        v.append(mesh_obj("HeadSkin", sphere(hr), skin, (0, 0.1 * b.head, 0.005),
                          scale=(0.95, 1.08, 1)))
        if c.get("style") != "robot":
            eye = mat("#1a1a1a")
            for side, name in ((-1, "EyeL"), (1, "EyeR")):
                v.append(mesh_obj(name, sphere(0.014), eye,
                                  (side * 0.035, 0.115 * b.head, hr * 0.93)))
            v.append(mesh_obj("Nose", sphere(0.017), skin, (0, 0.09 * b.head, hr * 0.98)))
            v.append(mesh_obj("Mouth", box((0.04, 0.008, 0.01)), mat("#7a2e2e"),
                              (0, 0.055 * b.head, hr * 0.9)))
        v.extend(hair_items(c["style"], c, b, c.get("glow")))
    elif bone.endswith("ForeArm"):
        v.append(mesh_obj("Forearm", capsule(0.038, b.forearm), skin, (0, -b.forearm / 2, 0)))
        if c.get("style") == "robot":
            v.append(mesh_obj("Elbow", sphere(0.05), mat("#6f7c8a"), (0, 0, 0)))
    elif bone.endswith("Arm"):
        v.append(mesh_obj("UpperArm", capsule(0.045 * g, b.upper_arm), skin,
                          (0, -b.upper_arm / 2, 0)))
        v.append(mesh_obj("Sleeve", capsule(0.056 * g, b.upper_arm * 0.6), shirt,
                          (0, -b.upper_arm * 0.24, 0)))
    elif bone.endswith("Hand"):
        v.append(mesh_obj("Palm", box((0.05, 0.085, 0.03)), skin, (0, -0.045, 0)))
    elif bone.endswith("UpLeg"):
        v.append(mesh_obj("Thigh", capsule(0.07 * g, b.thigh), skin, (0, -b.thigh / 2, 0)))
        v.append(mesh_obj("ShortsLeg", capsule(0.085 * g, b.thigh * 0.68), shorts,
                          (0, -b.thigh * 0.28, 0)))
    elif bone.endswith("Leg"):
        v.append(mesh_obj("Shin", capsule(0.052, b.shin), skin, (0, -b.shin / 2, 0)))
        v.append(mesh_obj("Sock", cylinder(0.055, 0.09), socks, (0, -b.shin + 0.06, 0)))
    elif bone.endswith("Foot"):
        v.append(mesh_obj("Shoe", box((0.1, 0.075, 0.27)), shoes, (0, -0.035, 0.06)))
        v.append(mesh_obj("Sole", box((0.105, 0.02, 0.275)), mat("#3a3a3a"), (0, -0.07, 0.06)))
    return v


RAG_SHAPES = {
    # bone: (radius, height, direction, centre) in the bone's frame
    "Hips": (0.12, 0.32, 0, (0, 0, 0)),
    "Spine": (0.09, 0.3, 0, (0, 0.09, 0)),
    "Chest": (0.1, 0.36, 0, (0, 0.1, 0)),
    "Head": (0.12, 0.26, 1, (0, 0.12, 0)),
    "LeftArm": (0.05, 0.27, 1, (0, -0.13, 0)),
    "RightArm": (0.05, 0.27, 1, (0, -0.13, 0)),
    "LeftForeArm": (0.04, 0.2, 1, (0, -0.1, 0)),
    "RightForeArm": (0.04, 0.2, 1, (0, -0.1, 0)),
    "LeftUpLeg": (0.075, 0.38, 1, (0, -0.2, 0)),
    "RightUpLeg": (0.075, 0.38, 1, (0, -0.2, 0)),
    "LeftLeg": (0.055, 0.3, 1, (0, -0.17, 0)),
    "RightLeg": (0.055, 0.3, 1, (0, -0.17, 0)),
}
# Loose joints: wide swings so a fall folds naturally from whatever pose it starts in.
RAG_LIMITS = {
    "Spine": (-15, 15, 35, 25),
    "Chest": (-15, 15, 35, 25),
    "Head": (-40, 40, 45, 35),
}
LIMB_LIMITS = (-25, 25, 95, 45)


def bone_path(model, bone):
    chain = []
    b = bone
    while b:
        chain.append(b)
        b = PARENTS[b]
    return "/".join([model] + list(reversed(chain)))


def bone_object(bone, model, c, b, offsets):
    o = {"name": bone, "position": r(offsets[bone])}
    comps = []
    if bone in RAG:
        o["tag"] = "rag"
        radius, height, direction, centre = RAG_SHAPES[bone]
        k = b.girth if bone in ("Hips", "Spine", "Chest") else 1.0
        comps.append({"type": "Rigidbody", "mass": RAG_MASS[bone], "drag": 0.05,
                      "angularDrag": 0.3, "isKinematic": True, "useGravity": False})
        comps.append({"type": "CapsuleCollider", "radius": r(radius * k),
                      "height": r(height * k), "direction": direction, "center": r(centre),
                      "friction": 0.7})
        parent = RAG[bone]
        if parent:
            lo, hi, s1, s2 = RAG_LIMITS.get(bone, LIMB_LIMITS)
            comps.append({"type": "CharacterJoint", "connectedBody": bone_path(model, parent),
                          "axis": [0, 1, 0], "swingAxis": [1, 0, 0], "lowTwistLimit": lo,
                          "highTwistLimit": hi, "swing1Limit": s1, "swing2Limit": s2})
    if comps:
        o["components"] = comps
    kids = bone_visuals(bone, c, b)
    if bone == "Head":
        # The marker the rider watches for a head-low fall: between the eyes.
        kids.append({"name": "face", "position": r((0, 0.11 * b.head, 0.09 * b.head))})
    kids += [bone_object(child, model, c, b, offsets)
             for child, p in PARENTS.items() if p == bone]
    o["children"] = kids
    return o


def skater(n):
    c = SKINS[n - 1]
    b = c["build"]
    name = f"ShortPants{n}"
    # Shorter legs than the clips were made for would leave the feet above the deck.
    sink = (b.thigh + b.shin) - (REFERENCE.thigh + REFERENCE.shin)
    return {
        "name": name,
        "position": r((0, DECK_TOP + sink, 0)),
        "rotation": [0, 90, 0],
        "components": [{"type": "Animator", "controller": "Skater"}],
        "children": [bone_object("Hips", name, c, b, b.offsets())],
    }


# ---- The board ------------------------------------------------------------------------

def board_model():
    deck_color = "#3b3f8f"
    deck = mat(deck_color)
    grip = mat("#202124")
    metal = mat("#b9bec6")
    urethane = mat("#f4e9c8")
    bx, by, bz = BOARD_REST
    kids = [
        mesh_obj("Deck", box((0.21, 0.018, 0.62)), deck, (0, 0.01, 0)),
        mesh_obj("Nose", box((0.21, 0.018, 0.13)), deck, (0, 0.027, 0.37), (-18, 0, 0)),
        mesh_obj("Tail", box((0.21, 0.018, 0.13)), deck, (0, 0.027, -0.37), (18, 0, 0)),
        mesh_obj("GripTape", box((0.2, 0.004, 0.6)), grip, (0, 0.021, 0)),
        mesh_obj("Graphic", box((0.12, 0.004, 0.2)), mat("#ffb300"), (0, -0.001, 0.12)),
        mesh_obj("TruckF", box((0.17, 0.03, 0.05)), metal, (0, -0.015, AXLE_Z)),
        mesh_obj("TruckB", box((0.17, 0.03, 0.05)), metal, (0, -0.015, -AXLE_Z)),
    ]
    for label, x, z in (("FR", TRACK_X, AXLE_Z), ("FL", -TRACK_X, AXLE_Z),
                        ("BR", TRACK_X, -AXLE_Z), ("BL", -TRACK_X, -AXLE_Z)):
        wheel = {"type": "WheelCollider"}
        wheel.update(WHEEL)
        kids.append({
            "name": "Wheel" + label,
            "position": r((x, MOUNT_Y - by, z)),
            "components": [wheel],
            "children": [{"name": label, "children": [
                mesh_obj(label + "Mesh", cylinder(WHEEL["radius"], 0.035), urethane,
                         rotation=(0, 0, 90))]}],
        })
    return {"name": "BoardModel", "position": r(BOARD_REST), "children": kids}


def rigged_board():
    """The board model of the rider: the wheels spin on their axles and the feet have their
    places on the deck."""
    board = board_model()
    bx, by, bz = BOARD_REST
    for kid in board["children"]:
        if kid["name"].startswith("Wheel"):
            for mesh in kid["children"][0]["children"]:
                mesh["components"] = mesh.get("components", []) + [
                    {"type": "WheelController", "rotateDirection": [0, 1, 0],
                     "rotateSpeed": WHEEL_SPIN}]
    for name, p in (("FootTargetL", LEFT_FOOT), ("FootTargetR", RIGHT_FOOT)):
        board["children"].append({"name": name, "position": r((p[0] - bx, p[1] - by,
                                                                p[2] - bz))})
    return board


def particles(name, position, **fields):
    ps = {"type": "ParticleSystem", "playOnAwake": False}
    ps.update(fields)
    return {"name": name, "position": r(position), "components": [ps]}


def free_player():
    axles = [
        {"leftWheel": "BoardModel/WheelFL", "rightWheel": "BoardModel/WheelFR", "motor": False,
         "steering": False},
        {"leftWheel": "BoardModel/WheelBL", "rightWheel": "BoardModel/WheelBR", "motor": True,
         "steering": False},
    ]
    body = {"type": "Rigidbody", "continuous": False}
    body.update(BOARD)
    body["centerOfMass"] = CENTER_OF_MASS
    board = rigged_board()
    board["components"] = [{"type": "WakeBoard", "Parent": "."}]
    children = [
        board,
        {"name": "FootTargetRX", "position": r(PUSH_FOOT), "rotation": [0, 10, 0]},
        # The ground sensor reaches well below the wheels: a landing counts only if the sensor
        # was already touching in the step before the skid's contact began, and a rider
        # coming down fast covers several centimetres a step.
        {"name": "FrontForwa", "position": [0, SENSOR_Y, 0.3], "scale": [1, 0.6, 0.6],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": SENSOR_SIZE},
                        {"type": "isLandCheck"}]},
        {"name": "FrontLear", "position": [0, 0.02, -0.3]},
        {"name": "Skid", "position": [0, SKID_Y, 0], "components": [
            {"type": "CapsuleCollider", "radius": SKID_RADIUS, "height": SKID_LENGTH,
             "direction": 2, "friction": 0},
            {"type": "BoxCollider", "size": SKID_BOX, "center": [0, 0.015, 0], "friction": 0}]},
        {"name": "Freeze", "position": [0, 1.0, 0], "components": [{"type": "FreezeRotate"}]},
        particles("TyakutiEffect", (0, 0.05, 0), looping=False, duration=0.6, burstCount=40,
                  emissionRate=0, lifetime=0.7, speed=3.5, size=0.25, endSize=0.7,
                  color=[0.85, 0.8, 0.7, 0.8], direction=[0, 1, 0], spread=80, gravity=0.3,
                  radius=0.3),
        particles("GrindEffect", (0, 0.02, 0), looping=True, emissionRate=90, lifetime=0.35,
                  speed=3, size=0.06, endSize=0.02, color=[1, 0.75, 0.25, 1],
                  direction=[0, 0.6, -1], spread=35, gravity=1),
        particles("SpeedEffect", (0, 0.9, 0.6), looping=True, emissionRate=40, lifetime=0.3,
                  speed=12, size=0.05, endSize=0.02, color=[1, 1, 1, 0.5], direction=[0, 0, -1],
                  spread=8, radius=0.8),
        particles("HitEffect", (0, 1.0, 0), looping=False, duration=0.5, burstCount=30,
                  emissionRate=0, lifetime=0.6, speed=4, size=0.18, endSize=0.05,
                  color=[1, 0.9, 0.3, 1], spread=180),
        particles("GetItem", (0, 1.0, 0), looping=False, duration=0.4, burstCount=24,
                  emissionRate=0, lifetime=0.5, speed=2.5, size=0.12, endSize=0.0,
                  color=[0.5, 1, 0.6, 1], spread=180, radius=0.3),
        {"name": "Shake", "components": [{"type": "ImpulseSource", "amplitude": 0.25,
                                          "frequency": 14, "duration": 0.45}]},
    ]
    for n in range(1, 16):
        model = skater(n)
        # Out of the scene, and its ragdoll out of the physics world, until the rider picks
        # this skater.
        model["active"] = False
        model["components"].append({"type": "LegIKTest",
                                    "LegIKTargetR": "BoardModel/FootTargetR",
                                    "LegIKTargetL": "BoardModel/FootTargetL",
                                    "LegIKTargetRX": "FootTargetRX"})
        children.append(model)
    return {
        "name": "FreePlayer",
        "tag": "Player",
        "components": [
            {"type": "ControllLast", "maxMotorTorque": MAX_MOTOR_TORQUE, "axleInfos": axles,
             "PushTopSpeed": PUSH_TOP_SPEED},
            {"type": "TrickFX"},
            {"type": "BoardLook", "BoardModel": "BoardModel", "Deck": "BoardModel/Deck",
             "Boards": boards.materials()},
            {"type": "Paramaters"},
            body,
            {"type": "Animator", "controller": "Board"},
            {"type": "BlobShadow", "radius": 0.55, "opacity": 0.45, "maxDistance": 12,
             "rayStart": 0.5},
        ],
        "children": children,
    }


def variant(name):
    """The same rider under another name, for the other spawners."""
    return {"template": "FreePlayer", "name": name}
