"""Free-play park 1, the first park a new player rides: a wide plaza to learn pushing on,
a fun box, a big drop-in for speed, a gentle lane back down, a kicker, a wall and a quarter
pipe at the far end. Also the scene's cameras, light, sky, HUD and kept objects."""

import math

from tvmath import r

GROUND_TAG = "Ground"
FLOOR_FRICTION = 0.3

COLORS = {
    "plaza": "#8f8b85",
    "lower": "#7f8a90",
    "ramp": "#e8b76a",
    "deck": "#7fb2d8",
    "steep": "#e58a5a",
    "pipe": "#f2a65a",
    "coping": "#d9dde2",
    "wall": "#d46a5b",
    "wallTop": "#f0ece4",
    "kicker": "#5fb88a",
    "ledge": "#8d8fd6",
    "paint": "#f7f3e8",
}


def piece(name, shape, position, color, rotation=(0, 0, 0), tag=GROUND_TAG, **dims):
    """A park piece: what it looks like and what the rider collides with are one shape."""
    mesh = {"shape": shape}
    mesh.update({k: r(v) for k, v in dims.items()})
    if shape == "box":
        collider = {"type": "BoxCollider", "size": r(dims["size"])}
    else:
        collider = {"type": "MeshCollider", "shape": shape}
        collider.update({k: r(v) for k, v in dims.items()})
    collider["friction"] = FLOOR_FRICTION
    o = {"name": name, "tag": tag, "position": r(position)}
    if any(rotation):
        o["rotation"] = r(rotation, 2)
    o["components"] = [{"type": "MeshRenderer", "mesh": mesh, "material": {"color": color}},
                       collider]
    return o


def decal(name, size, position, color, rotation=(0, 0, 0)):
    """Paint on a surface: seen, never touched."""
    o = {"name": name, "position": r(position)}
    if any(rotation):
        o["rotation"] = r(rotation, 2)
    o["components"] = [{"type": "MeshRenderer", "mesh": {"shape": "box", "size": r(size)},
                        "material": {"color": color}}]
    return o


def volume(name, tag, size, position, rotation=(0, 0, 0)):
    o = {"name": name, "tag": tag, "position": r(position)}
    if any(rotation):
        o["rotation"] = r(rotation, 2)
    o["components"] = [{"type": "BoxCollider", "isTrigger": True, "size": r(size)}]
    return o


def ramp(name, x0, x1, z0, y0, z1, y1, color, thickness=None):
    """A straight ramp from height y0 at z0 to y1 at z1 (z0 < z1): a wedge to look at, and
    to ride on a solid slab whose top is the wedge's slope. Bullet keeps a fast board out of
    a thick box far better than out of a hollow triangle shell, which a wheel hitting the
    ramp's foot at speed could punch through. The slab reaches down to the wedge's low side,
    so nothing can slip under it."""
    dz, dy = z1 - z0, y1 - y0
    run = math.hypot(dz, dy)
    bottom = min(y0, y1)
    size = (x1 - x0, abs(dy), dz)
    centre = ((x0 + x1) / 2, bottom + abs(dy) / 2, (z0 + z1) / 2)
    o = {"name": name, "tag": GROUND_TAG, "position": r(centre)}
    if dy < 0:
        o["rotation"] = [0, 180, 0]
    o["components"] = [{"type": "MeshRenderer", "mesh": {"shape": "ramp", "size": r(size)},
                        "material": {"color": color}}]
    if thickness is None:
        thickness = abs(dy) * run / dz  # the slab's end under the high edge reaches the base
    n = (-dy / run, dz / run)  # (z, y) of the surface normal
    mid = ((z0 + z1) / 2 - n[0] * thickness / 2, (y0 + y1) / 2 - n[1] * thickness / 2)
    slab = {"name": name + "Slab", "tag": GROUND_TAG,
            "position": r((centre[0], mid[1], mid[0])),
            "rotation": r((math.degrees(math.atan2(-dy, dz)), 0, 0), 3),
            "components": [{"type": "BoxCollider", "size": r((x1 - x0, thickness, run)),
                            "friction": FLOOR_FRICTION}]}
    return [o, slab]


def slope_down(name, x0, x1, z0, z1, top, drop, color):
    """Riding toward +z goes down from `top` by `drop`."""
    return ramp(name, x0, x1, z0, top, z1, top - drop, color)


def slope_up(name, x0, x1, z0, z1, bottom, rise, color):
    return ramp(name, x0, x1, z0, bottom, z1, bottom + rise, color)


def block(name, x0, x1, y0, y1, z0, z1, color, tag=GROUND_TAG):
    return piece(name, "box", ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), color, tag=tag,
                 size=(x1 - x0, y1 - y0, z1 - z0))


# Park extents: the plaza runs from the back wall to the drop-in, whose slope falls to the
# lower level, which runs on to the quarter pipe. Nothing lies below y = 0: the rider takes a
# head below 0.2 for a crash whatever the floor, so the lowest floor is y = 0 and the plaza,
# where the rider spawns, stands above it.
X0, X1 = -20.0, 20.0
Z_BACK, Z_DROP, Z_END = -25.0, 35.0, 112.0
PLAZA = 3.5
LOW = 0.0
# The drop-in bends over gently (a sharp crest would throw a fast rider off it), then holds
# a slope steep enough for the rider to count it as one (over 10 degrees).
DROP_IN = [(4.0, 4.0), (4.0, 8.0)]  # (length, degrees)
SLOPE_DEG = 13.0
PIPE_R = 8.0
PIPE_Z = 94.0  # where the pipe leaves the floor
PIPE_SEGMENTS = 64  # fine enough that a board sliding up it feels no seams


def drop_in():
    """The drop-in's segments as (z0, z1, top, drop), and where the lower level starts."""
    segs, z, top = [], Z_DROP, PLAZA
    for length, deg in DROP_IN:
        drop = length * math.tan(math.radians(deg))
        segs.append((z, z + length, top, drop))
        z, top = z + length, top - drop
    length = (top - LOW) / math.tan(math.radians(SLOPE_DEG))
    segs.append((z, z + length, top, top - LOW))
    return segs, z + length


def pipe_backing(segments=None, thickness=1.0):
    """Boxes, in the pipe's own frame, whose tops are the faces of its curve."""
    segments = segments or PIPE_SEGMENTS
    slabs = []
    r0 = PIPE_R
    for i in range(segments):
        t0 = math.pi / 2 * i / segments
        t1 = math.pi / 2 * (i + 1) / segments
        # The curve as ShapeMeshes builds it, centred on its box: z = -r/2 + r sin t,
        # y = -r/2 + r (1 - cos t).
        z0, y0 = -r0 / 2 + r0 * math.sin(t0), -r0 / 2 + r0 * (1 - math.cos(t0))
        z1, y1 = -r0 / 2 + r0 * math.sin(t1), -r0 / 2 + r0 * (1 - math.cos(t1))
        dz, dy = z1 - z0, y1 - y0
        run = math.hypot(dz, dy)
        n = (-dy / run, dz / run)  # (z, y) of the face normal, pointing into the pipe
        cz = (z0 + z1) / 2 - n[0] * thickness / 2
        cy = (y0 + y1) / 2 - n[1] * thickness / 2
        slabs.append({"name": f"Backing{i}", "tag": GROUND_TAG, "position": r((0, cy, cz)),
                      "rotation": r((math.degrees(math.atan2(-dy, dz)), 0, 0), 3),
                      "components": [{"type": "BoxCollider",
                                      "size": r((X1 - X0, thickness, run + 0.02)),
                                      "friction": 0.05}]})
    return slabs


def park():
    p = []
    segs, z_low = drop_in()
    p.append(block("Plaza", X0, X1, LOW, PLAZA, Z_BACK, Z_DROP, COLORS["plaza"]))
    p.append(block("LowerGround", X0, X1, LOW - 1, LOW, z_low, Z_END, COLORS["lower"]))
    # Fun box on the plaza: gentle ramp up, a raised deck, a steep drop off its end.
    p.extend(slope_up("FunboxRamp", -16, -6, 5, 12, PLAZA, 1.0, COLORS["ramp"]))
    p.append(block("RaisedDeck", -16, -6, PLAZA, PLAZA + 1.0, 12, 18, COLORS["deck"]))
    p.extend(slope_down("FunboxDrop", -16, -6, 18, 20.5, PLAZA + 1.0, 1.0, COLORS["steep"]))
    # The drop-in, wall to wall; the wedges stand on a base block down to the lower level.
    names = ["RollIn", "RollInSteeper", "BigSlope"]
    for name, (z0, z1, top, drop) in zip(names, segs):
        p.extend(slope_down(name, X0, X1, z0, z1, top, drop, COLORS["steep"] if name ==
                            "BigSlope" else COLORS["ramp"]))
        if top - drop > LOW + 0.01:
            p.append(block(name + "Base", X0, X1, LOW, top - drop, z0, z1, COLORS["wall"],
                           tag="Untagged"))
    # Lower level: a kicker off to one side, a ledge to ride along, and a wall.
    p.extend(slope_up("Kicker", 5.5, 8.5, z_low + 16, z_low + 18.5, LOW, 0.7, COLORS["kicker"]))
    p.append(block("Ledge", -6, -4.5, LOW, LOW + 0.4, z_low + 20, z_low + 30, COLORS["ledge"]))
    p.append(block("Wall", 14, 15, LOW, LOW + 2.2, z_low + 22, z_low + 40, COLORS["wall"],
                   tag="Untagged"))
    # The quarter pipe at the far end, rising from the floor at PIPE_Z to a vertical lip (its
    # name spares it the head-on crash check), and the deck above the lip.
    pipe = piece("HalfQuarterPipe", "quarterPipe", (0, LOW + PIPE_R / 2, PIPE_Z + PIPE_R / 2),
                 COLORS["pipe"], radius=PIPE_R, width=X1 - X0, segments=PIPE_SEGMENTS)
    # Slick, so that a board pressed into the curve slides up it rather than braking.
    pipe["components"][1]["friction"] = 0.05
    # Solid slabs under each face of the curve: a triangle shell alone lets a board that
    # meets it at speed through, to be trapped inside.
    pipe["children"] = pipe_backing()
    p.append(pipe)
    p.append(block("PipeDeck", X0, X1, LOW, LOW + PIPE_R, PIPE_Z + PIPE_R, Z_END,
                   COLORS["coping"]))
    # Walls all round.
    top = PLAZA + 2.5
    p.append(block("WallWest", X0 - 1, X0, LOW - 1, top, Z_BACK - 1, Z_END + 1, COLORS["wall"],
                   tag="Untagged"))
    p.append(block("WallEast", X1, X1 + 1, LOW - 1, top, Z_BACK - 1, Z_END + 1, COLORS["wall"],
                   tag="Untagged"))
    p.append(block("WallSouth", X0, X1, LOW, top, Z_BACK - 1, Z_BACK, COLORS["wall"],
                   tag="Untagged"))
    p.append(block("WallNorth", X0, X1, LOW, top, Z_END, Z_END + 1, COLORS["wall"],
                   tag="Untagged"))
    for name, x in (("WallWestTop", X0 - 0.5), ("WallEastTop", X1 + 0.5)):
        p.append(decal(name, (1.1, 0.1, Z_END - Z_BACK + 2), (x, top + 0.05,
                       (Z_BACK + Z_END) / 2), COLORS["wallTop"]))
    # Paint: a start box round the spawn and dashes down the middle toward the drop-in.
    for name, size, pos in (("StartLineFront", (4.0, 0.02, 0.25), (0, 2.0)),
                            ("StartLineBack", (4.0, 0.02, 0.25), (0, -2.0)),
                            ("StartLineLeft", (0.25, 0.02, 4.0), (-2.0, 0)),
                            ("StartLineRight", (0.25, 0.02, 4.0), (2.0, 0))):
        p.append(decal(name, size, (pos[0], PLAZA + 0.01, pos[1]), COLORS["paint"]))
    for i in range(5):
        p.append(decal(f"LaneMark{i}", (0.3, 0.02, 2.5), (0, PLAZA + 0.01, 8 + i * 5.5),
                       COLORS["paint"]))
    # Camera and motion volumes: a slab over the big slope, a box over the pipe.
    z0, z1, t, drop = segs[-1]
    n = (0, math.cos(math.radians(SLOPE_DEG)), math.sin(math.radians(SLOPE_DEG)))
    mid = (0, t - drop / 2, (z0 + z1) / 2)
    run = math.hypot(z1 - z0, drop)
    p.append(volume("BigSlopeZone", "BigSlope", (X1 - X0, 0.8, run),
                    (mid[0], mid[1] + n[1] * 0.4, mid[2] + n[2] * 0.4), (SLOPE_DEG, 0, 0)))
    p.append(volume("HalfPipeZone", "HalfPipe", (X1 - X0, PIPE_R + 0.5, PIPE_R),
                    (0, LOW + (PIPE_R + 0.5) / 2, PIPE_Z + PIPE_R / 2)))
    return p


# ---- HUD ---------------------------------------------------------------------------------

def rect(anchor, position, size, pivot=None):
    c = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor,
         "anchoredPosition": position, "sizeDelta": size}
    if pivot:
        c["pivot"] = pivot
    return c


def image(color, **more):
    c = {"type": "Image", "color": color}
    c.update(more)
    return c


def text(value, size, color, alignment, bold=False):
    return {"type": "Text", "text": value, "fontSize": size, "color": color,
            "alignment": alignment, "bold": bold, "wrap": False}


def ui(name, components, children=None):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    return o


def hud():
    stick = ui("MoveStick", [rect([0, 0], [190, 190], [250, 250]),
                             image([1, 1, 1, 0.16], cornerRadius=125),
                             {"type": "OnScreenStick", "path": "move", "range": 100}],
               [ui("MoveKnob", [rect([0.5, 0.5], [0, 0], [104, 104]),
                                image([1, 1, 1, 0.55], cornerRadius=52, raycastTarget=False)])])
    charge = ui("ChargeButton", [rect([1, 0], [-190, 190], [230, 230]),
                                 image([1, 1, 1, 0.08], cornerRadius=115)],
                [ui("MoveJoystickBG2", [rect([0.5, 0.5], [0, 0], [210, 210]),
                                        image([59 / 255, 56 / 255, 56 / 255, 89 / 255],
                                              cornerRadius=105, raycastTarget=False)]),
                 ui("Charge", [rect([0.5, 0.5], [0, 0], [210, 210]),
                               image([1, 0.62, 0.15, 0.85], cornerRadius=105,
                                     fillMethod="Radial360", fillOrigin=2, fillClockwise=True,
                                     fillAmount=0, raycastTarget=False)]),
                 ui("ChargeLabel", [rect([0.5, 0.5], [0, 0], [200, 60]),
                                    text("JUMP", 34, [1, 1, 1, 0.9], "MiddleCenter", True)])])
    bars = []
    for i, (name, color) in enumerate((("X1.5", [0.45, 0.9, 0.5, 1]), ("X2", [1, 0.85, 0.25, 1]),
                                       ("X3", [1, 0.35, 0.3, 1]))):
        y = -150 - i * 20
        bars.append(ui(name + "Back", [rect([1, 1], [-160, y], [240, 14]),
                                       image([0, 0, 0, 0.35], cornerRadius=7,
                                             raycastTarget=False)]))
        bars.append(ui(name, [rect([1, 1], [-160, y], [236, 10]),
                              image(color, cornerRadius=5, fillMethod="Horizontal",
                                    fillOrigin=0, fillAmount=0, raycastTarget=False)]))
    readouts = [
        ui("Point", [rect([1, 1], [-160, -62], [300, 64]),
                     text("", 52, [1, 1, 1, 1], "MiddleRight", True)]),
        ui("Ratio", [rect([1, 1], [-160, -112], [300, 40]),
                     text("", 34, [1, 0.85, 0.25, 1], "MiddleRight", True)]),
        ui("TrickName", [rect([0.5, 1], [0, -70], [700, 60]),
                         text("", 42, [1, 1, 1, 1], "MiddleCenter", True)]),
    ]
    return {"name": "Canvas",
            "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                            "matchWidthOrHeight": 0.5}],
            "children": [stick, charge] + bars + readouts}


# ---- The scene -------------------------------------------------------------------------------

def cameras():
    def vcam(name, priority, offset, look, fov, damping, follow=None, yaw=0.0):
        c = {"type": "VirtualCamera", "priority": priority, "followOffset": offset,
             "bindingMode": "lockToTargetWithWorldUp", "damping": damping,
             "yawDamping": yaw, "lookAtDamping": 0.1, "lookAtOffset": look,
             "fieldOfView": fov, "farClip": 400}
        # The rider points every camera at itself (or at its air anchor) when it starts.
        return {"name": name, "position": r((offset[0], 4 + offset[1], offset[2])),
                "components": [c]}

    return [
        vcam("CM vcam1", 12, [0, 2.3, -5.6], [0, 1.0, 0], 60, [0.35, 0.3, 0.35], yaw=2),
        vcam("CM vcam2", 13, [0, 4.8, -9.5], [0, 1.2, 0], 72, [0.5, 0.4, 0.5], yaw=1.2),
        vcam("CM vcam3", 13, [0, 1.3, -8.5], [0, 0.8, 0], 56, [0.4, 0.3, 0.4], yaw=1.5),
        vcam("CM vcam4", 11, [0, 2.8, -7.5], [0, 0.2, 0], 66, [0.5, 0.6, 0.5], yaw=0.8),
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6.3, -5.6],
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClip": 0.1, "farClip": 400},
                        {"type": "CameraBrainSettings", "defaultBlend": 0.45,
                         "easeInOut": True}]},
    ]


def kept():
    # The objects every scene shares come from the shared templates, so that whichever scene
    # creates them first, they are the same: the start-up, the sound controller with its 26
    # sources in cue order, and the remote switches.
    return [{"template": "StartUp"}, {"template": "BGMManager"}, {"template": "RemoteConfig"}]


def free_play_open_test():
    objects = kept()
    objects.append({"template": "PausePanel"})
    objects.append({"name": "StageManager",
                    "components": [{"type": "StageContoller"}, {"type": "VcamWork2"}]})
    objects += cameras()
    objects.append({"name": "Directional Light", "rotation": [52, -35, 0],
                    "components": [{"type": "Light", "color": [1, 0.96, 0.88],
                                    "intensity": 1.0}]})
    objects.append(hud())
    objects.append({"name": "Park", "children": park()})
    settings = {
        "clearColor": [0.62, 0.78, 0.95],
        "ambient": [0.42, 0.45, 0.52],
        "fog": {"color": [0.8, 0.87, 0.96], "start": 70, "end": 260},
        "sky": {"top": [0.25, 0.5, 0.9], "horizon": [0.82, 0.9, 0.98],
                "bottom": [0.6, 0.64, 0.68]},
    }
    return {"settings": settings, "objects": objects}
