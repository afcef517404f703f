"""The skater's and the board's animators: states, transitions and keyframed clips.

Poses are written as body, hand and foot targets in model space (see rig.py) and solved
into bone rotations here, so every clip keeps the feet on the deck unless a trick lifts them.
"""

from rig import BONES, Pose, REFERENCE, euler_keys, solve
from tvmath import add, length, r, rotate, sub

# Deck top is model y = 0; the ground beside the board is 0.11 lower. The nose is at -x,
# the toe edge at +z.
GROUND = -0.11
ANKLE = 0.07
FRONT_FOOT = (-0.21, ANKLE, 0.01)
BACK_FOOT = (0.21, ANKLE, -0.01)

TRICKS = ["Olie", "KickFlip", "NoseGrab", "PopShove", "Stiffy", "ForwardFlip", "MelonGrab",
          "SuperDude"]
# Trick clip lengths: each ends before a tap's jump lands (0.75 s for an ollie by skater 1,
# longer for the higher tricks), so a tap, a short hold and a full charge all land clean.
TRICK_LENGTH = {"Olie": 0.6, "KickFlip": 0.64, "NoseGrab": 0.66, "PopShove": 0.64,
                "Stiffy": 0.74, "ForwardFlip": 0.66, "MelonGrab": 0.76, "SuperDude": 0.9}
# Board animator: which tricks turn the deck, about which axis of the rider.
BOARD_TRICKS = {"KickFlip": (0, 0, 1), "PopShove": (0, 1, 0), "ForwardFlip": (1, 0, 0)}

# How far into a trick (normalised) touching down still counts as landing it mid-trick:
# before this the board may still be leaving the ground.
BAIL_AFTER = 0.3


def feet(front=FRONT_FOOT, back=BACK_FOOT, front_rot=(0, -20, 0), back_rot=(0, 10, 0),
         front_pole=(-0.4, 0, 1), back_pole=(0.3, 0, 1)):
    return {"Left": (front, front_rot, front_pole), "Right": (back, back_rot, back_pole)}


def hands(left, right, left_pole=(-0.3, -0.2, -1), right_pole=(0.3, -0.2, -1)):
    return {"Left": (left, left_pole), "Right": (right, right_pole)}


def lift(p, dy, dx=0.0, dz=0.0):
    return (p[0] + dx, p[1] + dy, p[2] + dz)


def bend_to_reach(pose, sides, slack=0.97):
    """Folds the body forward (and lowers it) until each named hand reaches its target."""
    arm = REFERENCE.upper_arm + REFERENCE.forearm
    for _ in range(80):
        _, pos, _ = solve(pose)
        if all(length(sub(pose.hands[s][0], pos[s + "Arm"])) <= arm * slack for s in sides):
            return pose
        pose.spine = (min(pose.spine[0] + 1.5, 60), pose.spine[1], pose.spine[2])
        pose.chest = (min(pose.chest[0] + 1.5, 55), pose.chest[1], pose.chest[2])
        pose.hips = (pose.hips[0], max(pose.hips[1] - 0.005, 0.36), pose.hips[2])
    raise SystemExit(f"no fold of the body reaches the {sides} hand targets")


# ---- Poses -------------------------------------------------------------------------------

def ride(bob=0.0, sway=0.0):
    return Pose(hips=(0.0, 0.84 - bob, -0.02), hips_rot=(0, -15, 0), spine=(8, 0, 0),
                chest=(4, -15 + sway, 0), neck=(-5, -25, 0), head=(-5, -35, 0),
                feet=feet(),
                hands=hands((-0.42 - sway * 0.004, 0.82 - bob, 0.08),
                            (0.38, 0.80 - bob, -0.05 + sway * 0.003)))


def crouch(depth=1.0):
    y = 0.84 - 0.27 * depth
    return Pose(hips=(0.0, y, -0.06), hips_rot=(0, -15, 0), spine=(10 + 15 * depth, 0, 0),
                chest=(5 + 12 * depth, -12, 0), neck=(-8 - 12 * depth, -28, 0),
                head=(-8 - 8 * depth, -32, 0), feet=feet(),
                hands=hands((-0.32, y - 0.12, -0.12), (0.36, y - 0.15, -0.18)))


def pop():
    """The tail snaps: the back leg straightens, arms swing up."""
    return Pose(hips=(0.02, 0.80, -0.02), hips_rot=(0, -18, 0), spine=(4, 0, 0),
                chest=(0, -15, 0), neck=(-5, -25, 0), head=(-5, -32, 0),
                feet=feet(front=lift(FRONT_FOOT, 0.12, 0.02), front_pole=(-0.4, 0.3, 1)),
                hands=hands((-0.5, 1.05, 0.15), (0.48, 1.0, -0.1)))


def tuck(feet_up=0.0, arms_up=0.0, hips_y=0.62):
    """Knees pulled up in the air; with feet_up the feet leave the deck."""
    return Pose(hips=(0.0, hips_y + feet_up * 0.6, -0.03), hips_rot=(0, -15, 0),
                spine=(18, 0, 0), chest=(10, -15, 0), neck=(-15, -25, 0), head=(-10, -32, 0),
                feet=feet(front=lift(FRONT_FOOT, feet_up), back=lift(BACK_FOOT, feet_up),
                          front_pole=(-0.4, 0.4, 1), back_pole=(0.3, 0.4, 1)),
                hands=hands((-0.55, 0.95 + arms_up, 0.2), (0.55, 0.92 + arms_up, -0.15)))


def air():
    return Pose(hips=(0.0, 0.74, -0.03), hips_rot=(0, -15, 0), spine=(12, 0, 0),
                chest=(6, -15, 0), neck=(-10, -25, 0), head=(-8, -35, 0), feet=feet(),
                hands=hands((-0.55, 0.98, 0.15), (0.52, 0.95, -0.12)))


def land():
    """Knees soaking up the landing, ready to ride on."""
    p = crouch(0.55)
    p.hands = hands((-0.5, 0.85, 0.12), (0.48, 0.82, -0.1))
    return p


def kick_flip():
    # The front foot flicks off the toe-side edge while both feet clear the spinning deck.
    return Pose(hips=(0.0, 0.78, -0.02), hips_rot=(0, -20, 0), spine=(14, 0, 0),
                chest=(8, -15, 0), neck=(-12, -25, 0), head=(-6, -30, 0),
                feet=feet(front=(-0.3, 0.34, 0.2), back=lift(BACK_FOOT, 0.3, -0.02),
                          front_rot=(-25, -30, 0), front_pole=(-0.6, 0.4, 1),
                          back_pole=(0.3, 0.5, 1)),
                hands=hands((-0.6, 1.1, 0.25), (0.58, 1.05, -0.15)))


def nose_grab():
    return bend_to_reach(
        Pose(hips=(0.02, 0.56, -0.06), hips_rot=(0, -45, 0), spine=(30, 0, 0),
             chest=(28, -20, 0), neck=(-30, -20, 0), head=(-25, -15, 0),
             feet=feet(front_pole=(-0.6, 0.2, 1), back_pole=(0.5, 0.2, 1)),
             hands=hands((-0.34, 0.1, 0.03), (0.5, 1.0, -0.1), left_pole=(0.2, 0.6, -1))),
        ["Left"])


def pop_shove():
    return tuck(feet_up=0.24, arms_up=0.15, hips_y=0.6)


def stiffy():
    # Legs locked straight and wide, body folded over them, hands pointing at the deck.
    return Pose(hips=(0.0, 0.84, -0.1), hips_rot=(10, -20, 0), spine=(30, 0, 0),
                chest=(25, -15, 0), neck=(-35, -20, 0), head=(-20, -25, 0),
                feet=feet(front=(-0.26, ANKLE, 0.02), back=(0.26, ANKLE, -0.02),
                          front_pole=(-0.3, 0, 1), back_pole=(0.3, 0, 1)),
                hands=hands((-0.3, 0.45, 0.3), (0.3, 0.45, 0.25)))


def melon_grab():
    # Front hand behind the front leg on the heel edge, back hand thrown up.
    return bend_to_reach(
        Pose(hips=(0.02, 0.52, -0.08), hips_rot=(5, -10, 0), spine=(30, 0, 8),
             chest=(28, 15, 0), neck=(-30, -35, 0), head=(-20, -30, 0),
             feet=feet(front=lift(FRONT_FOOT, 0.0, -0.02, 0.02), front_pole=(-0.9, 0.2, 0.6),
                       back_pole=(0.4, 0.2, 1)),
             hands=hands((0.0, 0.08, -0.11), (0.45, 1.35, -0.2), left_pole=(-0.5, 0.8, -0.6))),
        ["Left"])


def forward_flip():
    return tuck(feet_up=0.32, arms_up=0.3, hips_y=0.58)


def super_dude_reach():
    # Hands on the deck by the front truck, feet leaving it.
    return Pose(hips=(0.06, 0.42, 0.0), hips_rot=(45, -75, 0), spine=(15, 0, 0),
                chest=(15, 0, 0), neck=(-30, 0, 0), head=(-20, 0, 0),
                feet=feet(front=lift(FRONT_FOOT, 0.1, 0.1), back=lift(BACK_FOOT, 0.2, 0.1),
                          front_pole=(0, -0.5, 1), back_pole=(0, -0.5, 1)),
                hands=hands((-0.26, 0.1, 0.11), (-0.26, 0.1, -0.11), left_pole=(0, 1, 0.3),
                            right_pole=(0, 1, -0.3)))


def super_dude_fly():
    # Flat out over the board like a flying hero, legs streaming back, hands on the deck.
    hips = (0.3, 0.4, 0.0)
    return Pose(hips=hips, hips_rot=(80, -90, 0), spine=(0, 0, 0), chest=(-5, 0, 0),
                neck=(-45, 0, 0), head=(-25, 0, 0),
                feet=feet(front=(1.05, 0.62, 0.16), back=(1.08, 0.52, -0.14),
                          front_rot=(0, -90, 80), back_rot=(0, -90, 100),
                          front_pole=(0, -1, 0), back_pole=(0, -1, 0)),
                hands=hands((-0.24, 0.1, 0.11), (-0.24, 0.1, -0.11), left_pole=(0.3, 1, 0.3),
                            right_pole=(0.3, 1, -0.3)))


def fall_thrown(flail=0.0):
    return Pose(hips=(0.08, 0.64, -0.16), hips_rot=(-22, -25, 8), spine=(-18, 0, 0),
                chest=(-14, -10, 0), neck=(10, -20, 0), head=(12, -25, 0),
                feet=feet(front=(-0.36, 0.38, 0.18), front_rot=(-40, -30, 0),
                          front_pole=(-0.5, 0.5, 1)),
                hands=hands((-0.5 - flail, 1.45, 0.15), (0.52, 1.4 - flail, -0.2 + flail),
                            left_pole=(-0.5, -0.5, -1), right_pole=(0.5, -0.5, -1)))


def grind(sway=0.0):
    return Pose(hips=(0.0, 0.7, -0.04), hips_rot=(0, -15, 0), spine=(14, 0, sway),
                chest=(8, -15, -sway), neck=(-12, -25, 0), head=(-8, -35, 0), feet=feet(),
                hands=hands((-0.68, 1.18 + sway * 0.01, 0.05), (0.68, 1.14 - sway * 0.01, -0.05),
                            left_pole=(0, -1, -0.3), right_pole=(0, -1, -0.3)))


def cruise(look=0.0):
    """A relaxed cruise: upright, hands together in front, glancing about."""
    return Pose(hips=(0.0, 0.86, 0.0), hips_rot=(0, -10, 0), spine=(3, 0, 0), chest=(0, -10, 0),
                neck=(0, -30 + look, 0), head=(0, -30 + look, 0), feet=feet(),
                hands=hands((-0.1, 0.9, 0.22), (0.06, 0.88, 0.24), left_pole=(-0.5, -0.3, -0.6),
                            right_pole=(0.5, -0.3, -0.6)))


def push(foot, dip):
    """Facing the nose, front foot turned forward, back foot at `foot`."""
    return Pose(hips=(0.02, 0.78 - dip, 0.04), hips_rot=(8, -75, 0), spine=(6, 0, 0),
                chest=(2, -8, 0), neck=(-6, -5, 0), head=(-6, -2, 0),
                feet=feet(front=(-0.2, ANKLE, 0.0), front_rot=(0, -80, 0),
                          front_pole=(-1, 0, 0.3), back=foot, back_rot=(0, -80, 0),
                          back_pole=(-1, 0, 0.4)),
                hands=hands((-0.25 + dip * 2, 0.85, 0.3), (0.2 - dip * 2, 0.86, 0.15),
                            left_pole=(0.2, -0.3, -1), right_pole=(0.2, -0.3, -1)))


def push_foot(x, down):
    return (x, GROUND + ANKLE if down else 0.13, 0.24)


# ---- Clips -------------------------------------------------------------------------------

def skater_keys(times_poses):
    """Bone keys of a clip from [(t, pose)]."""
    bones = {b: [] for b in BONES}
    for t, pose in times_poses:
        local, _, _ = solve(pose)
        angles = euler_keys(local)
        for b in BONES:
            key = {"t": r(t), "rotation": r(angles[b], 2)}
            if b == "Hips":
                key["position"] = r(pose.hips)
            bones[b].append(key)
    return bones


def trick_poses(name, n):
    """Key poses of a trick clip of length n seconds, timed as fractions of the clip."""
    start = crouch()
    ready = air()
    keys = {
        "Olie": [(0.12, pop()), (0.36, tuck()), (0.72, tuck(arms_up=0.1, hips_y=0.7))],
        "KickFlip": [(0.1, pop()), (0.26, kick_flip()), (0.52, tuck(0.2, 0.1)),
                     (0.76, tuck())],
        "NoseGrab": [(0.1, pop()), (0.28, tuck()), (0.42, nose_grab()), (0.7, nose_grab()),
                     (0.86, tuck())],
        "PopShove": [(0.1, pop()), (0.24, pop_shove()), (0.62, pop_shove()), (0.8, tuck())],
        "Stiffy": [(0.1, pop()), (0.3, stiffy()), (0.66, stiffy()), (0.84, tuck())],
        "ForwardFlip": [(0.1, pop()), (0.24, forward_flip()), (0.64, forward_flip()),
                        (0.82, tuck())],
        "MelonGrab": [(0.09, pop()), (0.26, tuck()), (0.4, melon_grab()), (0.72, melon_grab()),
                      (0.86, tuck())],
        "SuperDude": [(0.08, pop()), (0.18, super_dude_reach()), (0.33, super_dude_fly()),
                      (0.64, super_dude_fly()), (0.78, super_dude_reach()), (0.89, tuck())],
    }[name]
    return [(0, start)] + [(f * n, p) for f, p in keys] + [(n, ready)]


def skater_clips():
    clips = [
        ("skateboardingx", 2.0, True,
         [(0, ride()), (0.5, ride(0.015, 4)), (1.0, ride(0.025)), (1.5, ride(0.01, -4)),
          (2.0, ride())]),
        ("pushxx", 1.0, True,
         [(0, push(push_foot(0.0, False), 0.02)), (0.1, push(push_foot(-0.15, True), 0.08)),
          (0.4, push(push_foot(0.33, True), 0.09)), (0.55, push(push_foot(0.12, False), 0.03)),
          (0.7, push(push_foot(-0.1, True), 0.08)), (0.9, push(push_foot(0.24, True), 0.09)),
          (1.0, push(push_foot(0.0, False), 0.02))]),
        ("flip_trickX", 1.2, True,
         [(0, cruise()), (0.6, cruise(-25)), (1.2, cruise())]),
        ("Charge", 0.6, True,
         [(0, crouch(0.85)), (0.3, crouch(1.0)), (0.6, crouch(0.85))]),
        ("airX", 0.8, True, [(0, air()), (0.4, tuck(arms_up=0.05, hips_y=0.7)), (0.8, air())]),
        ("grindX", 1.0, True,
         [(0, grind()), (0.5, grind(6)), (1.0, grind())]),
        ("Fall", 0.8, False,
         [(0, ride()), (0.12, fall_thrown()), (0.35, fall_thrown(0.15)), (0.55, fall_thrown()),
          (0.8, land())]),
    ]
    for name in TRICKS:
        n = TRICK_LENGTH[name]
        clips.append((name, n, False, trick_poses(name, n)))
    return [{"name": name, "length": length_, "loop": loop, "bones": skater_keys(poses)}
            for name, length_, loop, poses in clips]


def skater_controller():
    flag = lambda p, v=True: {"param": p, "op": "true" if v else "false"}
    trick_is = lambda n: {"param": "isTrick", "op": "equals", "value": n}
    ground = ["skateboardingx", "Push", "flip_trickX"]

    states = [{"name": "skateboardingx"}, {"name": "Push", "clip": "pushxx"},
              {"name": "flip_trickX"}, {"name": "Charge"}, {"name": "Air", "clip": "airX"},
              {"name": "grindX"}, {"name": "Fall"}]
    states += [{"name": t} for t in TRICKS]

    tr = []

    def go(src, dst, conditions, duration=0.1, **more):
        t = {"from": src, "to": dst, "conditions": conditions, "duration": duration}
        t.update(more)
        tr.append(t)

    # Riding, pushing and cruising.
    go("skateboardingx", "Push", [flag("isPush")], 0.15)
    go("Push", "skateboardingx", [flag("isPush", False)], 0.2)
    go("skateboardingx", "flip_trickX", [flag("isRight")], 0.25)
    go("flip_trickX", "skateboardingx", [flag("isRight", False)], 0.25)
    # Holding the trick button crouches; letting go springs the chosen trick.
    for src in ground:
        go(src, "Charge", [flag("isOlie")], 0.12)
    for n, name in enumerate(TRICKS, start=1):
        go("Charge", name, [flag("isOlie", False), trick_is(n)], 0.04)
    go("Charge", "skateboardingx", [flag("isOlie", False)], 0.2)
    # A tap shorter than a frame never shows the crouch but still jumps.
    for src in ground:
        for n, name in enumerate(TRICKS, start=1):
            go(src, name, [trick_is(n)], 0.04)
    # Landing in the middle of a trick bails; a finished trick floats until touch-down.
    for name in TRICKS:
        go(name, "Fall", [flag("isFall"), flag("isLand")], 0.05, hasExitTime=True,
           exitTime=BAIL_AFTER)
        go(name, "skateboardingx", [flag("isLand"), flag("isFall", False)], 0.15,
           hasExitTime=True, exitTime=BAIL_AFTER)
        go(name, "Air", [], 0.15, hasExitTime=True, exitTime=1)
    go("Air", "skateboardingx", [flag("isLand")], 0.15)
    go("Fall", "skateboardingx", [flag("isFall", False)], 0.25, hasExitTime=True, exitTime=1)
    # Rails.
    for src in ground + ["Air", "Olie"]:
        go(src, "grindX", [flag("isGrind")], 0.1)
    go("grindX", "Charge", [flag("isOlie")], 0.1)
    go("grindX", "skateboardingx", [flag("isGrind", False)], 0.15)

    params = [{"name": n, "type": "bool", "default": False}
              for n in ("isPush", "isRight", "isLand", "isFall", "isGrind", "isOlie")]
    params.append({"name": "isTrick", "type": "int", "default": 0})
    return {"parameters": params, "clips": skater_clips(), "defaultState": "skateboardingx",
            "states": states, "transitions": tr}


# ---- Board --------------------------------------------------------------------------------

BOARD_REST = (0.0, 0.09, 0.0)  # BoardModel's place in the rider: the middle of the deck


def board_clip(name, axis, n):
    """The deck turns a full circle about `axis` while it rises between the lifted feet."""
    rot, pos = [], []
    spin_start, spin_end = 0.1, 0.5
    steps = 8
    rot.append({"t": 0, "rotation": [0, 0, 0]})
    for i in range(steps + 1):
        t = spin_start + (spin_end - spin_start) * i / steps
        angle = 360.0 * i / steps
        rot.append({"t": r(t), "rotation": r([a * angle for a in axis], 2)})
    rot.append({"t": r(n), "rotation": r([a * 360.0 for a in axis], 2)})
    for t, dy in ((0, 0), (0.1, 0.08), (0.3, 0.2), (0.5, 0.08), (0.6, 0)):
        pos.append({"t": t, "position": r(add(BOARD_REST, (0, dy, 0)))})
    pos.append({"t": r(n), "position": r(BOARD_REST)})
    keys = []
    # One key list per bone: merge rotation and position keys by time.
    times = sorted({k["t"] for k in rot} | {k["t"] for k in pos})
    for t in times:
        key = {"t": t}
        for k in rot:
            if k["t"] == t:
                key["rotation"] = k["rotation"]
        for k in pos:
            if k["t"] == t:
                key["position"] = k["position"]
        keys.append(key)
    return {"name": name, "length": n, "loop": False, "bones": {"BoardModel": keys}}


def board_controller():
    clips = [{"name": "Still", "length": 1, "loop": True,
              "bones": {"BoardModel": [{"t": 0, "rotation": [0, 0, 0],
                                        "position": r(BOARD_REST)}]}}]
    states = [{"name": "Still"}]
    tr = []
    for name, axis in BOARD_TRICKS.items():
        n = TRICKS.index(name) + 1
        clips.append(board_clip(name, axis, TRICK_LENGTH[name]))
        states.append({"name": name})
        tr.append({"from": "Still", "to": name,
                   "conditions": [{"param": "isTrick", "op": "equals", "value": n}]})
        tr.append({"from": name, "to": "Still",
                   "conditions": [{"param": "isTrick", "op": "notEquals", "value": n}],
                   "duration": 0.1})
    return {"parameters": [{"name": "isTrick", "type": "int", "default": 0}], "clips": clips,
            "defaultState": "Still", "states": states, "transitions": tr}


# ---- Checks the generator makes of its own poses --------------------------------------------

def hand_to_deck(pose, side):
    """Distance from a hand's tip to the nearest point of the deck (model space)."""
    _, pos, rot = solve(pose)
    tip = add(pos[side + "Hand"], rotate(rot[side + "Hand"], (0, -0.08, 0)))
    nearest = (max(-0.4, min(0.4, tip[0])), max(-0.02, min(0.0, tip[1])),
               max(-0.105, min(0.105, tip[2])))
    return length(sub(tip, nearest))


def check_poses():
    """Raises when a grab misses the board or a foot that should stand leaves the deck."""
    problems = []
    for name, pose, side in (("NoseGrab", nose_grab(), "Left"),
                             ("MelonGrab", melon_grab(), "Left"),
                             ("SuperDude", super_dude_fly(), "Left"),
                             ("SuperDude", super_dude_fly(), "Right")):
        d = hand_to_deck(pose, side)
        if d > 0.06:
            problems.append(f"{name}: {side} hand {d:.3f} m from the deck")
    for name, pose in (("ride", ride()), ("crouch", crouch()), ("push", push(
            push_foot(0.33, True), 0.09)), ("NoseGrab", nose_grab()), ("MelonGrab",
                                                                       melon_grab())):
        _, pos, _ = solve(pose)
        for side, (target, _, _) in pose.feet.items():
            miss = length(sub(pos[side + "Foot"], target))
            if miss > 0.02:
                problems.append(f"{name}: {side} foot {miss:.3f} m short of its place")
    if problems:
        raise SystemExit("pose check failed:\n  " + "\n  ".join(problems))
