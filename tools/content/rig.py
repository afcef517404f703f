"""The skater rig: bone layout, proportions and a small solver that turns a pose described
by body, hand and foot targets into local bone rotations.

Model space: the skater model's own frame, y up, facing +z, its left hand at -x. On the
board the model is turned so that it faces the rider's right (+x of the rider) and its
left foot leads (towards the rider's +z). The model's origin sits on the deck's top.
"""

import math

from tvmath import (IDENTITY, add, cross, dot, euler, length, normalize, qconj, qmul, rotate,
                    scale, sub, to_euler)

# Parent of every bone, in an order where parents come first.
PARENTS = {
    "Hips": None,
    "Spine": "Hips",
    "Chest": "Spine",
    "Neck": "Chest",
    "Head": "Neck",
    "LeftArm": "Chest",
    "LeftForeArm": "LeftArm",
    "LeftHand": "LeftForeArm",
    "RightArm": "Chest",
    "RightForeArm": "RightArm",
    "RightHand": "RightForeArm",
    "LeftUpLeg": "Hips",
    "LeftLeg": "LeftUpLeg",
    "LeftFoot": "LeftLeg",
    "RightUpLeg": "Hips",
    "RightLeg": "RightUpLeg",
    "RightFoot": "RightLeg",
}
BONES = list(PARENTS)

# Ragdoll bones and the bone each is jointed to (None: the free root of the ragdoll).
RAG = {
    "Hips": None,
    "Spine": "Hips",
    "Chest": "Spine",
    "Head": "Chest",
    "LeftArm": "Chest",
    "LeftForeArm": "LeftArm",
    "RightArm": "Chest",
    "RightForeArm": "RightArm",
    "LeftUpLeg": "Hips",
    "LeftLeg": "LeftUpLeg",
    "RightUpLeg": "Hips",
    "RightLeg": "RightUpLeg",
}

# Kilograms of each ragdoll part; the board itself is far heavier.
RAG_MASS = {"Hips": 12, "Spine": 8, "Chest": 10, "Head": 5, "LeftArm": 3, "LeftForeArm": 2,
            "RightArm": 3, "RightForeArm": 2, "LeftUpLeg": 8, "LeftLeg": 4, "RightUpLeg": 8,
            "RightLeg": 4}


class Build:
    """Proportions of one skater. Lengths in metres."""

    def __init__(self, height=1.0, shoulders=1.0, girth=1.0, legs=1.0, head=1.0):
        h = height
        self.thigh = 0.40 * h * legs
        self.shin = 0.39 * h * legs
        self.ankle = 0.07  # ankle above the sole
        self.hip_drop = 0.05 * h
        self.hip_side = 0.09 * girth
        self.spine = 0.11 * h
        self.chest = 0.17 * h
        self.neck = 0.17 * h
        self.head_base = 0.07 * h
        self.upper_arm = 0.27 * h
        self.forearm = 0.25 * h
        self.shoulder_side = 0.165 * shoulders
        self.shoulder_up = 0.14 * h
        self.girth = girth
        self.head = head
        self.stand_hips = self.hip_drop + self.thigh + self.shin + self.ankle

    def offsets(self):
        """Rest position of every bone in its parent's frame (rest rotations are none)."""
        return {
            "Hips": (0.0, self.stand_hips, 0.0),
            "Spine": (0.0, self.spine, 0.0),
            "Chest": (0.0, self.chest, 0.0),
            "Neck": (0.0, self.neck, 0.0),
            "Head": (0.0, self.head_base, 0.0),
            "LeftArm": (-self.shoulder_side, self.shoulder_up, 0.0),
            "LeftForeArm": (0.0, -self.upper_arm, 0.0),
            "LeftHand": (0.0, -self.forearm, 0.0),
            "RightArm": (self.shoulder_side, self.shoulder_up, 0.0),
            "RightForeArm": (0.0, -self.upper_arm, 0.0),
            "RightHand": (0.0, -self.forearm, 0.0),
            "LeftUpLeg": (-self.hip_side, -self.hip_drop, 0.0),
            "LeftLeg": (0.0, -self.thigh, 0.0),
            "LeftFoot": (0.0, -self.shin, 0.0),
            "RightUpLeg": (self.hip_side, -self.hip_drop, 0.0),
            "RightLeg": (0.0, -self.thigh, 0.0),
            "RightFoot": (0.0, -self.shin, 0.0),
        }


# Every skater is animated with the clips made for this one; the others differ a little in
# size, which the shared clips absorb (feet may sit a centimetre off the deck).
REFERENCE = Build()


def _basis_to_quat(x, y, z):
    """Quaternion of the rotation whose columns are the axes x, y, z."""
    m00, m10, m20 = x
    m01, m11, m21 = y
    m02, m12, m22 = z
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        q = (0.25 * s, (m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s)
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        q = ((m21 - m12) / s, 0.25 * s, (m01 + m10) / s, (m02 + m20) / s)
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        q = ((m02 - m20) / s, (m01 + m10) / s, 0.25 * s, (m12 + m21) / s)
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        q = ((m10 - m01) / s, (m02 + m20) / s, (m12 + m21) / s, 0.25 * s)
    n = math.sqrt(sum(v * v for v in q))
    return tuple(v / n for v in q)


def aim(down_dir, front_hint):
    """World rotation of a limb bone whose child lies along `down_dir` (the bone's -y) with
    its +z as close to `front_hint` as the aim allows."""
    y = normalize(scale(down_dir, -1))
    z = sub(front_hint, scale(y, dot(front_hint, y)))
    if length(z) < 1e-6:
        z = cross((1, 0, 0), y)
    z = normalize(z)
    x = cross(y, z)
    return _basis_to_quat(x, y, z)


def two_bone(root, target, l1, l2, pole):
    """Middle joint of a two-bone chain reaching from root toward target, bent toward pole."""
    d = sub(target, root)
    dist = max(abs(l1 - l2) + 1e-4, min(length(d), l1 + l2 - 1e-4))
    u = normalize(d)
    v = sub(pole, scale(u, dot(pole, u)))
    v = normalize(v) if length(v) > 1e-6 else normalize(cross(u, (1, 0, 0)))
    cos_a = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist)
    sin_a = math.sqrt(max(0.0, 1 - cos_a * cos_a))
    mid = add(root, add(scale(u, l1 * cos_a), scale(v, l1 * sin_a)))
    end = add(root, scale(u, dist))
    return mid, end


class Pose:
    """A pose in model space. Angles are Euler degrees; positions metres.

    hips:   position of the Hips bone and its rotation
    spine, chest, neck, head: local rotations
    feet:   {"Left": (ankle position, foot rotation, knee pole)}
    hands:  {"Left": (wrist position, elbow pole)}
    """

    def __init__(self, hips=(0, 0.86, 0), hips_rot=(0, 0, 0), spine=(0, 0, 0), chest=(0, 0, 0),
                 neck=(0, 0, 0), head=(0, 0, 0), feet=None, hands=None):
        self.hips = hips
        self.hips_rot = hips_rot
        self.spine = spine
        self.chest = chest
        self.neck = neck
        self.head = head
        self.feet = feet or {}
        self.hands = hands or {}


def solve(pose, build=REFERENCE):
    """Local rotations (quaternions) of every bone, and the Hips position, for a pose.
    Also returns the model-space position of every bone, for checks."""
    off = build.offsets()
    local = {b: IDENTITY for b in BONES}
    world_rot = {}
    world_pos = {}

    def place(bone):
        parent = PARENTS[bone]
        if parent is None:
            world_rot[bone] = local[bone]
            world_pos[bone] = pose.hips
        else:
            world_rot[bone] = qmul(world_rot[parent], local[bone])
            world_pos[bone] = add(world_pos[parent], rotate(world_rot[parent], off[bone]))

    def set_world(bone, rot):
        parent = PARENTS[bone]
        local[bone] = qmul(qconj(world_rot[parent]), rot)
        place(bone)

    local["Hips"] = euler(pose.hips_rot)
    place("Hips")
    for bone, e in (("Spine", pose.spine), ("Chest", pose.chest), ("Neck", pose.neck),
                    ("Head", pose.head)):
        local[bone] = euler(e)
        place(bone)

    for side in ("Left", "Right"):
        up, mid, end = side + "UpLeg", side + "Leg", side + "Foot"
        place(up)
        ankle, foot_rot, knee_pole = pose.feet[side]
        knee, reached = two_bone(world_pos[up], ankle, build.thigh, build.shin, knee_pole)
        set_world(up, aim(sub(knee, world_pos[up]), knee_pole))
        set_world(mid, aim(sub(reached, knee), knee_pole))
        set_world(end, euler(foot_rot))

        up, mid, end = side + "Arm", side + "ForeArm", side + "Hand"
        place(up)
        wrist, elbow_pole = pose.hands[side]
        elbow, reached = two_bone(world_pos[up], wrist, build.upper_arm, build.forearm,
                                  elbow_pole)
        # The forearm's front faces away from the elbow's bend, which keeps the palm in.
        set_world(up, aim(sub(elbow, world_pos[up]), scale(elbow_pole, -1)))
        set_world(mid, aim(sub(reached, elbow), scale(elbow_pole, -1)))
        set_world(end, world_rot[mid])
    return local, world_pos, world_rot


def euler_keys(local):
    """Local rotations as Euler degrees, bone by bone."""
    return {b: to_euler(q) for b, q in local.items()}
