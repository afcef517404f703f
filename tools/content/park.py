"""Free-play park 1, the first park a new player rides: a wide plaza to learn pushing on,
a fun box, a big drop-in for speed, a gentle lane back down, a kicker, a wall and a quarter
pipe at the far end. Low rails on the plaza's east side, a stage with a short stair set on its
west side, a long ledge on the lower level; high over the plaza, a deck where a rider lost
over the walls is put back, with a drop-in down to the lower level. Also the scene's cameras,
light, sky, HUD and kept objects."""

import math

# The two park modules import each other; each reaches into the other only when called.
import parks23
from tvmath import r

# The gap rail's line: its first bank's foot on the plaza.
GAP_RAIL_X = 15.0
GAP_RAIL_FOOT_Z = -12.0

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
    "rail": "#e4e8ec",
    "grindRail": "#ff7a59",
    "post": "#46505c",
    "stage": "#a8a39b",
    "bank": "#c9a46a",
}


def ramp(b, name, x0, x1, z0, y0, z1, y1, color, thickness=None):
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
    o = {"name": name, "tag": parks23.GROUND, "position": r(centre)}
    if dy < 0:
        o["rotation"] = [0, 180, 0]
    o["components"] = [{"type": "MeshRenderer", "mesh": {"shape": "ramp", "size": r(size)},
                        "material": {"color": color}}]
    if thickness is None:
        thickness = abs(dy) * run / dz  # the slab's end under the high edge reaches the base
    n = (-dy / run, dz / run)  # (z, y) of the surface normal
    mid = ((z0 + z1) / 2 - n[0] * thickness / 2, (y0 + y1) / 2 - n[1] * thickness / 2)
    slab = {"name": name + "Slab", "tag": parks23.GROUND,
            "position": r((centre[0], mid[1], mid[0])),
            "rotation": r((math.degrees(math.atan2(-dy, dz)), 0, 0), 3),
            "components": [{"type": "BoxCollider", "size": r((x1 - x0, thickness, run)),
                            "friction": parks23.FRICTION}]}
    b.add(o)
    b.add(slab)


def slope_down(b, name, x0, x1, z0, z1, top, drop, color):
    """Riding toward +z goes down from `top` by `drop`."""
    ramp(b, name, x0, x1, z0, top, z1, top - drop, color)


def slope_up(b, name, x0, x1, z0, z1, bottom, rise, color):
    ramp(b, name, x0, x1, z0, bottom, z1, bottom + rise, color)


# A solid standing on a floor reaches this far into it. A box whose bottom face lies in the
# floor's top lets a thin board that runs into its side be pushed out through that bottom
# face, under the box, where it sticks.
SINK = 0.5


def sunk(y0):
    """The bottom of a solid meant to stand at y0."""
    return y0 - SINK


# Park extents. The plaza, where the rider starts, and the lower level both lie at y = 0, the
# lowest floor (the rider takes a head below 0.2 for a crash, so nothing is ridden below it):
# a rider lying on either floor is down. Between the two a bank climbs to a ridge, from which
# the drop-in falls back to the floor; the quarter pipe stands at the far end. The spawn at
# (0, 4, 0) stands on a start deck with a roll-in onto the plaza.
X0, X1 = -20.0, 20.0
Z_BACK, Z_BANK = -25.0, 35.0
PLAZA = 0.0
LOW = 0.0
RIDGE = 8.5  # the ridge's top, where the drop-in starts
RIDGE_DECK = 3.0  # flat top between the bank and the drop-in
BANK_DEG = 12.0
WALL_TOP = 6.0
# The drop-in bends over gently (a sharp crest would throw a fast rider off it), then holds
# a slope steep enough for the rider to count it as one (over 10 degrees).
DROP_IN = [(4.0, 4.0), (4.0, 10.0), (4.0, 17.0)]  # (length, degrees)
SLOPE_DEG = 25.0
PIPE_R = 8.0
PIPE_RUN = 39.5  # flat floor from the drop-in's foot to where the pipe leaves it
PIPE_DECK = 10.0  # the deck behind the pipe's lip
PIPE_SEGMENTS = 64  # fine enough that a board sliding up it feels no seams
# The ridge, bank and drop-in run from the west wall to the warp deck's drop-in beside them.
RIDGE_X1 = 13.0
# The start deck round the spawn, its guards and its roll-in north onto the plaza.
START = (-2.5, 2.5, -2.5, 3.0)  # x0, x1, z0, z1
START_TOP = 3.5
START_GUARD = 1.2
START_DROP = [(8, 0.2), (16, 0.8), (22, 2.0), (12, 0.4), (5, 0.1)]  # (degrees, drop)


def bank_end():
    return Z_BANK + RIDGE / math.tan(math.radians(BANK_DEG))


Z_DROP = bank_end() + RIDGE_DECK


def drop_in():
    """The drop-in's segments as (z0, z1, top, drop), and where the lower level starts."""
    segs, z, top = [], Z_DROP, RIDGE
    for length, deg in DROP_IN:
        drop = length * math.tan(math.radians(deg))
        segs.append((z, z + length, top, drop))
        z, top = z + length, top - drop
    length = (top - LOW) / math.tan(math.radians(SLOPE_DEG))
    segs.append((z, z + length, top, top - LOW))
    return segs, z + length


PIPE_Z = drop_in()[1] + PIPE_RUN  # where the pipe leaves the floor
Z_END = PIPE_Z + PIPE_R + PIPE_DECK


def pipe_backing(segments=None, thickness=1.0, radius=PIPE_R, width=X1 - X0, name="Backing"):
    """Boxes, in the pipe's own frame, whose tops are the faces of its curve."""
    segments = segments or PIPE_SEGMENTS
    slabs = []
    r0 = radius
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
        slabs.append({"name": f"{name}{i}", "tag": parks23.GROUND, "position": r((0, cy, cz)),
                      "rotation": r((math.degrees(math.atan2(-dy, dz)), 0, 0), 3),
                      "components": [{"type": "BoxCollider",
                                      "size": r((width, thickness, run + 0.02)),
                                      "friction": parks23.SLICK}]})
    return slabs


def park():
    b = parks23.Builder()
    segs, z_low = drop_in()
    b.block("Plaza", X0, X1, LOW - 1, PLAZA, Z_BACK, Z_BANK, COLORS["plaza"])
    b.block("LowerGround", X0, X1, LOW - 1, LOW, Z_BANK, Z_END, COLORS["lower"])
    start_deck(b, COLORS)
    # Fun box on the plaza: gentle ramp up, a raised deck, a steep drop off its end.
    slope_up(b, "FunboxRamp", -16, -6, 5, 12, PLAZA, 1.0, COLORS["ramp"])
    b.block("RaisedDeck", -16, -6, PLAZA, PLAZA + 1.0, 12, 18, COLORS["deck"])
    slope_down(b, "FunboxDrop", -16, -6, 18, 20.5, PLAZA + 1.0, 1.0, COLORS["steep"])
    # The bank up to the ridge and the drop-in back down, wall to warp deck; the wedges stand
    # on a base block down to the floor.
    slope_up(b, "RidgeBank", X0, RIDGE_X1, Z_BANK, bank_end(), PLAZA, RIDGE, COLORS["ramp"])
    b.block("Ridge", X0, RIDGE_X1, LOW, RIDGE, bank_end(), Z_DROP, COLORS["deck"])
    names = ["RollIn", "RollInSteeper", "RollInSteepest", "BigSlope"]
    for name, (z0, z1, top, drop) in zip(names, segs):
        slope_down(b, name, X0, RIDGE_X1, z0, z1, top, drop, COLORS["steep"] if name == "BigSlope"
                   else COLORS["ramp"])
        if top - drop > LOW + 0.01:
            b.block(name + "Base", X0, RIDGE_X1, LOW, top - drop, z0, z1, COLORS["wall"],
                    tag="Untagged")
    # Lower level: a kicker off to one side, a ledge to ride along, and a wall.
    slope_up(b, "Kicker", 5.5, 8.5, z_low + 16, z_low + 18.5, LOW, 0.7, COLORS["kicker"])
    b.block("Ledge", -6, -4.5, LOW, LOW + 0.4, z_low + 20, z_low + 30, COLORS["ledge"])
    b.block("Wall", 14, 15, LOW, LOW + 2.2, z_low + 22, z_low + 40, COLORS["wall"],
            tag="Untagged")
    # The quarter pipe at the far end, rising from the floor at PIPE_Z to a vertical lip (its
    # name spares it the head-on crash check), and the deck above the lip. Slick, so that a
    # board pressed into the curve slides up it rather than braking.
    pipe = b.shape("HalfQuarterPipe", "quarterPipe", (0, LOW + PIPE_R / 2, PIPE_Z + PIPE_R / 2),
                   COLORS["pipe"], friction=parks23.SLICK, radius=PIPE_R, width=X1 - X0,
                   segments=PIPE_SEGMENTS)
    # Solid slabs under each face of the curve: a triangle shell alone lets a board that
    # meets it at speed through, to be trapped inside.
    pipe["children"] = pipe_backing()
    b.block("PipeDeck", X0, X1, LOW, LOW + PIPE_R, PIPE_Z + PIPE_R, Z_END, COLORS["coping"])
    # Walls all round.
    top = WALL_TOP
    b.block("WallWest", X0 - 1, X0, LOW - 1, top, Z_BACK - 1, Z_END + 1, COLORS["wall"],
            tag="Untagged")
    # The ridge stands above the walls: higher where it meets the west one.
    b.block("WallWestRidge", X0 - 1, X0, top, RIDGE + 1.5, Z_BANK, z_low, COLORS["wall"],
            tag="Untagged")
    b.block("WallEast", X1, X1 + 1, LOW - 1, top, Z_BACK - 1, Z_END + 1, COLORS["wall"],
            tag="Untagged")
    b.block("WallSouth", X0, X1, LOW, top, Z_BACK - 1, Z_BACK, COLORS["wall"], tag="Untagged")
    b.block("WallNorth", X0, X1, LOW, top, Z_END, Z_END + 1, COLORS["wall"], tag="Untagged")
    for name, x in (("WallWestTop", X0 - 0.5), ("WallEastTop", X1 + 0.5)):
        b.look(name, (x, top + 0.05, (Z_BACK + Z_END) / 2), (1.1, 0.1, Z_END - Z_BACK + 2),
               COLORS["wallTop"])
    # Paint: a start box round the spawn and dashes down the middle toward the bank.
    for name, size, pos in (("StartLineFront", (2.0, 0.02, 0.2), (0, 1.0)),
                            ("StartLineBack", (2.0, 0.02, 0.2), (0, -1.0)),
                            ("StartLineLeft", (0.2, 0.02, 2.0), (-1.0, 0)),
                            ("StartLineRight", (0.2, 0.02, 2.0), (1.0, 0))):
        b.look(name, (pos[0], START_TOP + 0.01, pos[1]), size, COLORS["paint"])
    for i in range(3):
        b.look(f"LaneMark{i}", (0, PLAZA + 0.01, 19 + i * 5.5), (0.3, 0.02, 2.5), COLORS["paint"])
    # Camera and motion volumes: a slab over the big slope, a box over the pipe.
    z0, z1, t, drop = segs[-1]
    n = (0, math.cos(math.radians(SLOPE_DEG)), math.sin(math.radians(SLOPE_DEG)))
    mid = (0, t - drop / 2, (z0 + z1) / 2)
    run = math.hypot(z1 - z0, drop)
    b.volume("BigSlopeZone", "BigSlope", (mid[0], mid[1] + n[1] * 0.4, mid[2] + n[2] * 0.4),
             (X1 - X0, 0.8, run), (SLOPE_DEG, 0, 0))
    b.volume("HalfPipeZone", "HalfPipe", (0, LOW + (PIPE_R + 0.5) / 2, PIPE_Z + PIPE_R / 2),
             (X1 - X0, PIPE_R + 0.5, PIPE_R))
    street(b)
    return b.objects


# The street pieces keep clear of the middle lane the rider spawns on and pushes down. Each
# starts a clear, flat, straight run of at least 12 m. Rails stand low for a new rider, and
# short, so that one popped onto at a push's speed is still rolling when it leaves them.
GRIND_X, RAIL_X = 6.0, 10.0
RAILS_Z = (-6.0, 4.0)  # 19 m of plaza behind them, 31 m of run-out after
LEDGE_X = -12.0
LEDGE_RUN_UP, LEDGE_LENGTH = 12.5, 20.0  # flat lower level from the big slope's foot
STAGE = (-20.0, -9.0, -25.0, -6.0)  # x0, x1, z0, z1
STAGE_UP = 1.0
STEPS = 4
# The "warpm" catch volumes put a rider at WARP_LAND (the rider's code holds the point), high
# over the plaza: a deck on legs catches it there, the lane passing far beneath, with quarter
# pipes round it to turn the rider back and, in its north-east corner, a drop-in that runs
# down beside the roll-in, walled in over it, to the lower level.
WARP_TAG = "warpm"
WARP_LAND = (0.0, 17.0, 21.9)
DECK = (-5.0, 20.0, 17.0, 27.0)  # x0, x1, z0, z1
DECK_TOP = 16.0
DECK_GUARD = 2.0  # the guards' radius
DROP_X0 = 13.0  # the drop-in runs from here to the east wall
# (degrees, drop) from the deck down to the lower level: it bends over and back out gently.
DECK_DROP = [(6, 0.3), (12, 0.8), (18, 1.4), (24, 2.2), (30, 9.0), (20, 1.6), (10, 0.5), (5, 0.2)]


def street(b):
    """Rails and a stage with stairs on the plaza, a ledge on the lower level, the warp deck,
    the pipe's coping and the catch volumes."""
    c = COLORS
    f = PLAZA
    b.grind_rail("GrindRail", (GRIND_X, f + 0.5, RAILS_Z[0]), (GRIND_X, f + 0.5, RAILS_Z[1]),
                 c["grindRail"], f, c["post"])
    # Two low decks on the east side with a rail over the gap between them.
    b.gap_rail("GapRail", (GAP_RAIL_X, GAP_RAIL_FOOT_Z), 0, f, c["rail"], c["deck"], c["bank"],
               c["post"], deck_h=1.2, bank_run=6.0, deck_len=4.0, gap_len=5.0)
    # Wider than a bar, so a board drifting a little stays over it.
    b.railx("FlatRail", (RAIL_X, f + 0.45, RAILS_Z[0]), (RAIL_X, f + 0.45, RAILS_Z[1]),
            c["rail"], size=(0.2, 0.12), floor=f, post_color=c["post"])
    _, z_low = drop_in()
    z0 = z_low + LEDGE_RUN_UP
    b.ledge("LongLedge", (LEDGE_X, LOW, z0), (LEDGE_X, LOW, z0 + LEDGE_LENGTH), 0.6, 0.4,
            c["ledge"], LOW, c["rail"])
    stage(b, c)
    warp_deck(b, c)
    # Steel coping along the pipe's lip, flush with the deck behind it.
    lip = PIPE_Z + PIPE_R
    b.box("HalfPipeCoping", (0, LOW + PIPE_R - 0.1, lip + 0.18), (X1 - X0, 0.2, 0.36),
          c["rail"], tag="HalfWall", friction=parks23.SLICK)
    mission_gate(b, c["grindRail"], PLAZA, -19.0)
    catch_nets(b)


def mission_gate(b, color, floor, z):
    """An arch behind the spawn: riding through it leaves for the mission list, which goes
    straight on into the current mission."""
    width, height = 6.0, 3.2
    b.volume("ToMissionGate", "ToMssion", (0, floor + height / 2, z), (width, height, 1.5))
    for side, x in (("W", -width / 2), ("E", width / 2)):
        b.look(f"MissionGatePost{side}", (x, floor + height / 2, z), (0.3, height, 0.3), color,
               emission=[0.3, 0.1, 0.05])
    b.look("MissionGateTop", (0, floor + height, z), (width + 0.3, 0.4, 0.3), color,
           emission=[0.3, 0.1, 0.05])


def warp_deck(b, c):
    """The deck under WARP_LAND, its guards and its drop-in."""
    x0, x1, z0, z1 = DECK
    top = DECK_TOP
    # The rider comes down a little above the deck, inside its guards.
    assert x0 + DECK_GUARD < WARP_LAND[0] < x1 - DECK_GUARD
    assert z0 + DECK_GUARD < WARP_LAND[2] < z1 - DECK_GUARD
    assert 0.3 < WARP_LAND[1] - top < 2.0
    b.block("WarpDeck", x0, x1, top - 1.2, top, z0, z1, c["deck"])
    # Legs at the corners the drop-in's wall does not hold up, clear of the lane.
    # The east leg stands clear of the park's wall: flush against it, the two made a corner
    # that held a rider.
    for i, (x, z) in enumerate(((x0 + 0.6, z0 + 0.6), (x0 + 0.6, z1 - 0.6),
                                (x1 - 2.4, z0 + 0.6))):
        b.block(f"WarpDeckLeg{i}", x - 0.6, x + 0.6, PLAZA, top - 1.2, z - 0.6, z + 0.6,
                c["wall"], tag="Untagged")
    r0 = DECK_GUARD
    # The parapets close the deck's corners, where a rider carried along a lip meets the next
    # one head on: named like the pipes, they stop it without throwing it.
    parks23.guard(b, "WarpDeck", x0, x1, z0, z1, top, r0, c["pipe"], c["wall"], c["coping"],
                  "N", spare_parapets=True)
    # The north side: a guard west of the drop-in.
    xm, length = (x0 + DROP_X0) / 2, DROP_X0 - x0
    b.quarter("HalfWarpDeckQPN", (xm, top, z1 - r0), 0, r0, length, c["pipe"])
    b.box("WarpDeckCopingN", (xm, top + r0 - 0.1, z1 - 0.18), (length, 0.2, 0.36),
          c["coping"], tag="HalfWall", friction=parks23.SLICK)
    b.box("HalfWarpDeckParapetN", (xm, top + r0 / 2 + 0.6, z1 + parks23.PARAPET / 2),
          (length + 0.6, r0 + 1.2, parks23.PARAPET),
          c["wall"], tag="Untagged")
    # Each slope is a slab thick enough to reach below its own foot, on a wall down to the
    # floor: solid right through, so nothing riding beside it can get in under it.
    width, x = x1 - DROP_X0, (DROP_X0 + x1) / 2
    a = (x, top, z1)
    for i, (deg, drop) in enumerate(DECK_DROP):
        t = math.radians(deg)
        bb = (x, a[1] - drop, a[2] + drop / math.tan(t))
        b.slab(f"WarpDrop{i}", a, bb, width, c["steep"], thickness=drop / math.cos(t) + 0.5)
        if deg >= 10:
            b.over(f"WarpDrop{i}Zone", "BigSlope", a, bb, width)
        # A parapet along each side, high above the floors beside it, too tall to roll over;
        # named like the deck's, to turn a rider carried into it rather than throw it.
        for side, px in (("W", DROP_X0 + 0.2), ("E", x1 - 0.2)):
            b.slab(f"HalfWarpDrop{i}Parapet{side}", (px, a[1] + 2.0, a[2]),
                   (px, bb[1] + 2.0, bb[2]), 0.4, c["wall"], thickness=2.5, tag="Untagged")
        if bb[1] - LOW > 0.05:
            b.block(f"WarpDrop{i}Base", DROP_X0 + 0.02, x1 - 0.02, LOW, bb[1], a[2], bb[2],
                    c["wall"], tag="Untagged")
        a = bb


def stage(b, c):
    """A low stage against the back wall in the plaza's south-west: a bank up its east side,
    a flat top to roll along, and steps down its north end onto the plaza with a handrail
    each side, pointing at the fun box."""
    x0, x1, z0, z1 = STAGE
    top = PLAZA + STAGE_UP
    b.block("Stage", x0, x1, PLAZA, top, z0, z1, c["stage"])
    bz0, bz1 = z0 + 1.0, z0 + 9.0
    b.slab("StageBank", (x1 + 5.0, PLAZA, (bz0 + bz1) / 2), (x1, top, (bz0 + bz1) / 2),
           bz1 - bz0, c["bank"], fill=c["bank"])
    xm, width = (x0 + x1) / 2, x1 - x0
    rise, tread = STAGE_UP / STEPS, 0.9
    bottom = b.stairs("Stair", (xm, top, z1), 0, width, STEPS, rise, tread, c["stage"], PLAZA,
                      nose=c["rail"])
    run = (STEPS - 1) * tread

    def step_floor(p):
        i = min(STEPS - 1, max(0, int((p[2] - z1) / tread)))
        return top - rise * (i + 1)

    h = 0.6
    for s, side in ((-1, "W"), (1, "E")):
        x = xm + s * (width / 2 - 1.0)
        b.railx(f"Handrail{side}Top", (x, top + h, z1 - 1.5), (x, top + h, z1), c["rail"],
                floor=top, post_color=c["post"], posts=2)
        b.railx(f"Handrail{side}", (x, top + h, z1), (x, bottom[1] + h, z1 + run), c["rail"],
                floor=step_floor, post_color=c["post"], posts=3)
        b.railx(f"Handrail{side}Foot", (x, bottom[1] + h, z1 + run),
                (x, bottom[1] + h, z1 + run + 1.0), c["rail"], floor=PLAZA,
                post_color=c["post"], posts=2)


def start_deck(b, c, floor=PLAZA):
    """The deck the rider is created on, guarded on three sides, rolling in north onto the
    floor at `floor`. `c` names its colours: deck, pipe, wall, coping and ramp."""
    x0, x1, z0, z1 = START
    assert abs(START_TOP - sum(d for _, d in START_DROP) - floor) < 1e-6
    b.block("StartDeck", x0, x1, floor, START_TOP, z0, z1, c["deck"])
    parks23.guard(b, "StartDeck", x0, x1, z0, z1, START_TOP, START_GUARD, c["pipe"], c["wall"],
                  c["coping"], "N", spare_parapets=True)
    b.profile("StartRollIn", (0.0, START_TOP, z1), 0, x1 - x0, START_DROP, c["ramp"],
              fill=c["wall"], base=floor, base_color=c["wall"])


def catch_nets(b):
    """Catch volumes round the outside of the walls, their tops under the walls' tops so that
    a rider rolling along a wall never meets them: whoever leaves the park over a wall, or off
    the pipe deck above them, is put back on the warp deck."""
    edge = WALL_TOP
    w = parks23.NET_REACH
    xw, xe, zs, zn = X0 - 1, X1 + 1, Z_BACK - 1, Z_END + 1
    b.net("CatchWest", WARP_TAG, xw - w, xw, zs - w, zn + w, edge)
    b.net("CatchEast", WARP_TAG, xe, xe + w, zs - w, zn + w, edge)
    b.net("CatchSouth", WARP_TAG, xw, xe, zs - w, zs, edge)
    b.net("CatchNorth", WARP_TAG, xw, xe, zn, zn + w, edge)
    b.catch_all(WARP_TAG)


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
                                    text("JUMP", 34, [1, 1, 1, 0.9], "MiddleCenter", True),
                                    {"type": "LocalizedText", "en": "JUMP", "ja": "ジャンプ",
                                     "jaFontSize": 30}])])
    # Top right: the landing score and its multiplier left of the pause button (which
    # stands in the corner, 22..118 in from the right and 12..108 down), the bars below it.
    # Top left: the saved best and the record. The trick name sits in the middle under the
    # two, narrow enough to stay clear of both on a 4:3 screen.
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
        ui("Point", [rect([1, 1], [-250, -50], [220, 64]),
                     text("", 52, [1, 1, 1, 1], "MiddleRight", True)]),
        ui("Ratio", [rect([1, 1], [-250, -104], [220, 40]),
                     text("", 34, [1, 0.85, 0.25, 1], "MiddleRight", True)]),
        ui("TrickName", [rect([0.5, 1], [0, -164], [440, 56]),
                         text("", 42, [1, 1, 1, 1], "MiddleCenter", True)]),
    ]
    # The saved best and the record; ScoreChanger keeps them up to date.
    records = [
        ui("BestScore", [rect([0, 1], [200, -32], [360, 32]),
                         text("", 26, [1, 1, 1, 0.95], "MiddleLeft", True)]),
        ui("WorldRecord", [rect([0, 1], [200, -64], [360, 28]),
                           text("", 22, [1, 0.85, 0.25, 0.95], "MiddleLeft", True)]),
    ]
    return {"name": "Canvas",
            "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                            "matchWidthOrHeight": 0.5},
                           {"type": "ScoreChanger", "WR": "Canvas/WorldRecord",
                            "YS": "Canvas/BestScore"}],
            "children": [stick, charge] + bars + readouts + records}


def bonus_text():
    """The first-day bonus flash, hidden until the bonus box sets it off; under the trick name,
    clear of the other readouts."""
    return ui("BonusText", [rect([0.5, 1], [0, -250], [560, 90]),
                            text("BONUS!", 64, [0.46, 0.82, 0.49, 0], "MiddleCenter", True),
                            {"type": "LocalizedText", "en": "BONUS!", "ja": "ボーナス!",
                             "jaFontSize": 60},
                            {"type": "TextTransparentBonus"}])


# Where a new rider meets the bonus box: on the lane straight off the start deck's roll-in.
BONUS_AT = (0.0, 1.5, 19.0)


def with_bonus(objects, at=BONUS_AT):
    """Adds the first-day bonus box at `at` and its flashing text to the scene's HUD canvas."""
    canvas = next(o for o in objects if o.get("name") == "Canvas")
    canvas["children"].append(bonus_text())
    objects.append({"template": "BonusBox", "position": list(at), "overrides": [
        {"components": [{"type": "BonusBox", "BUI": "Canvas/BonusText"}]}]})
    return objects


# ---- The scene -------------------------------------------------------------------------------

# How far the rider's cameras keep in front of scenery between them and the rider: on a
# steep face or with a wall behind, a camera would otherwise film from inside it.
CAMERA_CLEARANCE = 0.4


def cameras():
    def vcam(name, priority, offset, look, fov, damping, follow=None, yaw=0.0):
        c = {"type": "VirtualCamera", "priority": priority, "followOffset": offset,
             "bindingMode": "lockToTargetWithWorldUp", "damping": damping,
             "yawDamping": yaw, "lookAtDamping": 0.1, "lookAtOffset": look,
             "fieldOfView": fov, "farClip": 400, "avoidObstacles": CAMERA_CLEARANCE}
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
    with_bonus(objects)
    settings = {
        "clearColor": [0.62, 0.78, 0.95],
        "ambient": [0.42, 0.45, 0.52],
        "fog": {"color": [0.8, 0.87, 0.96], "start": 70, "end": 260},
        "sky": {"top": [0.25, 0.5, 0.9], "horizon": [0.82, 0.9, 0.98],
                "bottom": [0.6, 0.64, 0.68]},
    }
    return {"settings": settings, "objects": objects}
