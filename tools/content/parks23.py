"""Free-play parks 2 and 3.

Park 2 ("FreePlay4", the harbour): a timber pier at sunset. A street plaza round the spawn,
a crane whose deck drops in to the west, a lighthouse whose top starts a mega ramp north to
a second pier with a half-pipe channel; whoever falls into the harbour is lifted back.

Park 3 ("FreePlay3", the mountain, the hardest): a base camp in a night valley. Falling
off its edge lifts the rider to the summit tower; a steep summit run falls to a narrow ridge
road and a plateau with a big half-pipe, a far platform, and a long ridge run back down to
camp over rollers, a gap and a rail. Every edge of the mountain catches a falling rider: off
the summit run or the ridge road back to the summit, off the plateau onto the far platform,
off the ridge run onto the camp's lookout.

Units are metres; +z north, +x east, +y up. Every shape piece is centred on its bounding
box, so the helpers below place pieces by the surfaces a rider touches.
"""

import math

import park
from tvmath import add, euler, length, lerp, r, rotate, scale, sub

GROUND = "Ground"
WALL = "Untagged"
FRICTION = 0.3
# Curved walls are slick, so that a board pressed into the curve slides up rather than brakes.
SLICK = 0.05

# Where each warp tag puts a rider.
WARPS = {"warp": (0.0, 125.0, 45.0), "warpm": (0.0, 17.0, 21.9), "warp2": (-70.0, 75.0, 265.0)}
# A catch volume's top stands this far under the edge it guards: far enough that a rider
# riding along the edge never touches it, near enough that a falling one is caught with its
# head well above the fall line.
NET_DROP = 1.5
NET_DEPTH = 40.0
NET_REACH = 60.0
# The volume under the whole world: its top stays a metre under the lowest floor (y = 0), so
# that a board rolling there never touches it.
CATCH_ALL_TOP = -1.0
# The edge a net beside a floor at y = 0 hangs from: its top stays level with the volume under
# the world, so that a rider going over the side is caught while its head is still above the
# fall line, and never by rolling along the edge.
SHORE_EDGE = CATCH_ALL_TOP + NET_DROP
# How far the fill under a run's slab sits below the slab's top: deep inside the slab, so that
# a fast board pressed into the slab never meets the fill's own faces and the seam across
# them, which throws it off the run.
FILL_SINK = 0.5
# How thick the walls behind a guarded deck's lips are.
PARAPET = 2.0
CATCH_ALL_SIZE = (4000.0, 80.0, 4000.0)
# How far a rail's grind volume stops short of each end of its bar.
RAIL_ZONE_INSET = 0.5
# How far a gap rail stands off the decks at its two ends.
GAP_RAIL_STANDOFF = 0.6


# ---- Lines ----------------------------------------------------------------------------------

def turn(v, pitch, yaw):
    """`v` turned as an object with Euler angles (pitch, yaw, 0) turns it: pitch about x
    first (positive tips +z down), then yaw about y (positive takes +z toward +x)."""
    return rotate(euler((pitch, yaw, 0)), v)


def line_angles(a, b):
    """Pitch and yaw of the line from `a` to `b`, and its length."""
    d = sub(b, a)
    run = math.hypot(d[0], d[2])
    return math.degrees(math.atan2(-d[1], run)), math.degrees(math.atan2(d[0], d[2])), length(d)


# ---- Placement ------------------------------------------------------------------------------

def yaw_frame(yaw):
    """The horizontal forward and right axes of a heading (degrees; 0 = +z, 90 = +x)."""
    a = math.radians(yaw)
    return (math.sin(a), 0.0, math.cos(a)), (math.cos(a), 0.0, -math.sin(a))


def at(origin, yaw, right=0.0, up=0.0, forward=0.0):
    """A point given in the frame of `origin` turned by `yaw`."""
    f, s = yaw_frame(yaw)
    return (origin[0] + s[0] * right + f[0] * forward, origin[1] + up,
            origin[2] + s[2] * right + f[2] * forward)


def _orient(o, rotation):
    if any(abs(v) > 1e-9 for v in rotation):
        o["rotation"] = r(rotation, 3)
    return o


def _material(color, emission=None):
    m = {"color": color}
    if emission:
        m["emission"] = emission
    return m


class Builder:
    """Collects a park's objects. Pieces carry a renderer and the collider of the same shape;
    looks carry only the renderer; volumes only a trigger box."""

    def __init__(self):
        self.objects = []

    def add(self, o):
        self.objects.append(o)
        return o

    # -- solids --

    def box(self, name, centre, size, color, rotation=(0, 0, 0), tag=GROUND, friction=FRICTION,
            emission=None, children=None):
        o = {"name": name, "tag": tag, "position": r(centre)}
        _orient(o, rotation)
        o["components"] = [
            {"type": "MeshRenderer", "mesh": {"shape": "box", "size": r(size)},
             "material": _material(color, emission)},
            {"type": "BoxCollider", "size": r(size), "friction": friction}]
        if children:
            o["children"] = children
        return self.add(o)

    def block(self, name, x0, x1, y0, y1, z0, z1, color, tag=GROUND, friction=FRICTION):
        """A solid from y0 up to y1. One standing on a floor reaches into it (see park.SINK)."""
        y0 = park.sunk(y0)
        return self.box(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
                        (x1 - x0, y1 - y0, z1 - z0), color, tag=tag, friction=friction)

    def shape(self, name, shape, centre, color, yaw=0.0, tag=GROUND, friction=FRICTION, **dims):
        mesh = {"shape": shape}
        mesh.update({k: r(v) for k, v in dims.items()})
        collider = {"type": "MeshCollider", "shape": shape}
        collider.update({k: r(v) for k, v in dims.items()})
        collider["friction"] = friction
        o = _orient({"name": name, "tag": tag, "position": r(centre)}, (0, yaw, 0))
        o["components"] = [{"type": "MeshRenderer", "mesh": mesh,
                            "material": _material(color)}, collider]
        return self.add(o)

    def mesh(self, name, vertices, indices, color, tag=GROUND, friction=FRICTION):
        """An inline triangle mesh in world coordinates, seen and ridden alike."""
        vs = [r(v) for v in vertices]
        o = {"name": name, "tag": tag, "position": [0, 0, 0], "components": [
            {"type": "MeshRenderer", "mesh": {"shape": "inline", "vertices": vs,
                                              "indices": list(indices)},
             "material": _material(color)},
            {"type": "MeshCollider", "shape": "inline", "vertices": vs,
             "indices": list(indices), "friction": friction}]}
        return self.add(o)

    # -- looks --

    def look(self, name, centre, size, color, rotation=(0, 0, 0), shape="box", emission=None,
             **dims):
        mesh = {"shape": shape}
        if shape in ("box", "plane"):
            mesh["size"] = r(size)
        mesh.update({k: r(v) for k, v in dims.items()})
        o = _orient({"name": name, "position": r(centre)}, rotation)
        o["components"] = [{"type": "MeshRenderer", "mesh": mesh,
                            "material": _material(color, emission)}]
        return self.add(o)

    def wedge_fill(self, name, low, high, width, color, sink=0.03):
        """The solid under a slope from `high` down to `low` (both on the slope's centre line),
        filled down to the lower end's height and lowered by `sink`. The slab above is what is
        ridden; the fill keeps a board that comes at the slope from the side from rolling in
        under it."""
        d = sub(high, low)
        run = math.hypot(d[0], d[2])
        rise = d[1]
        if rise < 0.05 or run < 0.05:
            return None
        yaw = math.degrees(math.atan2(d[0], d[2]))
        # A hair under the slab and inside its sides, so the two never fight on screen.
        centre = ((low[0] + high[0]) / 2, low[1] + rise / 2 - sink, (low[2] + high[2]) / 2)
        o = _orient({"name": name, "position": r(centre)}, (0, yaw, 0))
        size = r((width - 0.04, rise, run))
        o["components"] = [{"type": "MeshRenderer", "mesh": {"shape": "ramp", "size": size},
                            "material": _material(color)},
                           {"type": "MeshCollider", "shape": "ramp", "size": size,
                            "friction": FRICTION}]
        return self.add(o)

    # -- volumes --

    def volume(self, name, tag, centre, size, rotation=(0, 0, 0), children=None):
        o = _orient({"name": name, "tag": tag, "position": r(centre)}, rotation)
        o["components"] = [{"type": "BoxCollider", "isTrigger": True, "size": r(size)}]
        if children:
            o["children"] = children
        return self.add(o)

    def catch_all(self, tag):
        """One volume under the whole world, below every floor: whoever falls past every other
        net is still put back."""
        self.volume("CatchAll", tag, (0.0, CATCH_ALL_TOP - CATCH_ALL_SIZE[1] / 2, 0.0),
                    CATCH_ALL_SIZE)

    def net(self, name, tag, x0, x1, z0, z1, edge_top):
        """A catch volume under an open edge: whoever falls in is warped back."""
        top = edge_top - NET_DROP
        return self.volume(name, tag, ((x0 + x1) / 2, top - NET_DEPTH / 2, (z0 + z1) / 2),
                           (x1 - x0, NET_DEPTH, z1 - z0))

    # -- riding surfaces --

    def slab(self, name, a, b, width, color, thickness=1.0, tag=GROUND, fill=None,
             friction=FRICTION, fill_sink=0.03):
        """A straight riding surface from `a` to `b` (points on its top centre line): a solid
        box tilted onto the line. A thick box keeps a fast board out far better than a thin
        shell. `fill` colours the wedge under a sloping slab."""
        pitch, yaw, length = line_angles(a, b)
        n = turn((0, 1, 0), pitch, yaw)
        centre = sub(lerp(a, b, 0.5), scale(n, thickness / 2))
        o = self.box(name, centre, (width, thickness, length), color, (pitch, yaw, 0), tag=tag,
                     friction=friction)
        if fill and abs(b[1] - a[1]) > 0.05:
            low, high = (a, b) if a[1] < b[1] else (b, a)
            self.wedge_fill(name + "Fill", low, high, width, fill, fill_sink)
        return o

    def over(self, name, tag, a, b, width, height=0.8):
        """A thin volume lying on the slab from `a` to `b`."""
        pitch, yaw, length = line_angles(a, b)
        n = turn((0, 1, 0), pitch, yaw)
        centre = add(lerp(a, b, 0.5), scale(n, height / 2))
        return self.volume(name, tag, centre, (width, height, length), (pitch, yaw, 0))

    def side_nets(self, name, tag, a, b, width, reach=NET_REACH, sides=(-1, 1)):
        """Catch volumes along both sides of a slab from `a` to `b`, tilted with it."""
        pitch, yaw, length = line_angles(a, b)
        n = turn((0, 1, 0), pitch, yaw)
        side = turn((1, 0, 0), pitch, yaw)
        length += 2.0
        mid = lerp(a, b, 0.5)
        for s in sides:
            c = add(mid, scale(side, s * (width / 2 + 0.3 + reach / 2)))
            c = sub(c, scale(n, NET_DROP + NET_DEPTH / 2))
            self.volume(f"{name}{'W' if s < 0 else 'E'}", tag, c, (reach, NET_DEPTH, length),
                        (pitch, yaw, 0))

    def profile(self, name, start, yaw, width, segments, color, fill=None, base=None,
                base_color=None, big_slope=False, nets=None, reach=NET_REACH,
                fill_sink=0.03, overlap=0.0):
        """A run of slabs from `start` along `yaw`. Each segment is (degrees, drop): a slope
        falling by drop (climbing when drop < 0); ("flat", length); or ("gap", length, drop):
        nothing to ride for that length, the next segment starting `drop` lower. `base` fills
        under each slab down to that height with a wall; `nets` hangs catch volumes of that
        tag along both sides, `reach` wide, and under every gap. `overlap` carries each slab
        where the slope eases that far back, under the one before it: a fast board sunk a
        little into a slab then never meets the end of the next. Returns the points where
        segments meet."""
        f, _ = yaw_frame(yaw)
        pts, last_slope = [start], None
        for i, seg in enumerate(segments):
            a = pts[-1]
            if seg[0] == "flat":
                run, drop, gap = seg[1], 0.0, False
            elif seg[0] == "gap":
                run, drop, gap = seg[1], seg[2], True
            else:
                deg, drop = seg
                run, gap = abs(drop) / math.tan(math.radians(deg)), False
            b = (a[0] + f[0] * run, a[1] - drop, a[2] + f[2] * run)
            pts.append(b)
            if gap:
                last_slope = None
                if nets:
                    mid = lerp(a, b, 0.5)
                    top = min(a[1], b[1]) - NET_DROP
                    self.volume(f"{name}{i}Net", nets, (mid[0], top - NET_DEPTH / 2, mid[2]),
                                (width + 1.0, NET_DEPTH, run + 1.0), (0, yaw, 0))
                continue
            back = a
            if overlap > 0 and last_slope is not None and drop / run < last_slope:
                back = sub(a, scale(sub(b, a), overlap / length(sub(b, a))))
            last_slope = drop / run
            self.slab(f"{name}{i}", back, b, width, color, fill=fill, fill_sink=fill_sink)
            if big_slope and abs(drop) > 0.05 and drop > 0 and \
                    math.degrees(math.atan2(drop, run)) >= 10:
                self.over(f"{name}{i}Zone", "BigSlope", a, b, width)
            if nets:
                self.side_nets(f"{name}{i}Net", nets, a, b, width, reach)
            low = min(a[1], b[1])
            if base is not None and low - base > 0.05:
                y0, y1 = park.sunk(base), low - 0.04
                self.box(f"{name}{i}Base", ((a[0] + b[0]) / 2, (y0 + y1) / 2, (a[2] + b[2]) / 2),
                         (width - 0.04, y1 - y0, run), base_color or color, (0, yaw, 0),
                         tag=WALL)
        return pts

    def quarter(self, name, foot, yaw, radius, width, color, segments=20, tag=GROUND):
        """A quarter pipe leaving the floor at `foot` and rising toward `yaw` to a vertical
        lip at foot + radius, radius ahead. Its name spares it the head-on crash check. It is
        solid under its curve: a board that meets a bare shell at speed can pass through it
        and be shut in behind."""
        centre = at(foot, yaw, up=radius / 2, forward=radius / 2)
        o = self.shape(name, "quarterPipe", centre, color, yaw, tag=tag, friction=SLICK,
                       radius=radius, width=width, segments=segments)
        o["children"] = park.pipe_backing(segments, 0.6, radius, width, "HalfBacking")
        return o

    def quarter_deck(self, name, lip, yaw, radius, width, depth, floor, color, deck_color,
                     coping_color, coping=-0.18):
        """A quarter pipe ("Half" + name) rising from `floor` toward `yaw` to its lip, whose
        middle is `lip` (x, z), with a solid deck `depth` deep behind the lip at its height and
        steel coping along it, `coping` ahead of the lip (over the curve when negative). The
        yaw is a multiple of 90, so that the deck is a block."""
        x, z = lip
        top = floor + radius
        self.quarter("Half" + name, at((x, floor, z), yaw, forward=-radius), yaw, radius, width,
                     color)
        a = at((x, floor, z), yaw, right=-width / 2)
        e = at((x, floor, z), yaw, right=width / 2, forward=depth)
        self.block(name + "Deck", min(a[0], e[0]), max(a[0], e[0]), floor, top,
                   min(a[2], e[2]), max(a[2], e[2]), deck_color)
        c = at((x, top - 0.1, z), yaw, forward=coping)
        size = (width, 0.2, 0.36) if yaw % 180 == 0 else (0.36, 0.2, width)
        self.box(name + "Coping", c, size, coping_color, tag="HalfWall", friction=SLICK)

    def halfpipe(self, name, centre_floor, yaw, radius, length, flat, color, coping_color,
                 deck_color, deck_width, segments=20):
        """A half-pipe channel along `yaw` whose floor's middle is `centre_floor`: its two
        walls, steel coping along both lips (tagged as lips, flush with the decks) and a deck
        behind each lip. Returns the lip height."""
        top = centre_floor[1] + radius
        # The shape's walls face along its own z; turned a quarter, the channel runs on yaw.
        self.shape(name, "halfPipe", (centre_floor[0], centre_floor[1] + radius / 2,
                                      centre_floor[2]), color, yaw - 90, friction=SLICK,
                   radius=radius, width=length, flat=flat, segments=segments)
        lip = flat / 2 + radius
        for s, side in ((-1, "W"), (1, "E")):
            c = at(centre_floor, yaw, right=s * (lip + 0.18))
            self.box(f"{name}Coping{side}", (c[0], top - 0.1, c[2]), (0.36, 0.2, length),
                     coping_color, (0, yaw, 0), tag="HalfWall", friction=SLICK)
            d = at(centre_floor, yaw, right=s * (lip + 0.36 + deck_width / 2))
            y0 = park.sunk(centre_floor[1])
            self.box(f"{name}Deck{side}", (d[0], (y0 + top) / 2, d[2]),
                     (deck_width, top - y0, length), deck_color, (0, yaw, 0))
        return top

    def railx(self, name, a, b, color, size=(0.12, 0.12), posts=None, post_color=None,
              floor=None, tag="railx", emission=None, depth=0.0):
        """A rail found by the rider's down probe: a box `size` (width, height) whose top runs
        from `a` to `b`, reaching `depth` further down, its two ends as children 0 and 1,
        standing on posts down to `floor` when given."""
        pitch, yaw, length = line_angles(a, b)
        n = turn((0, 1, 0), pitch, yaw)
        height = size[1] + depth
        centre = sub(lerp(a, b, 0.5), scale(n, height / 2))
        ends = [{"name": "End0", "position": r((0, height / 2, -length / 2))},
                {"name": "End1", "position": r((0, height / 2, length / 2))}]
        o = self.box(name, centre, (size[0], height, length), color, (pitch, yaw, 0), tag=tag,
                     friction=SLICK, emission=emission, children=ends)
        if floor is not None:
            # `floor` is a height, or a function of the point that gives the height under it.
            floor_at = floor if callable(floor) else (lambda p, y=floor: y)
            count = posts or max(2, int(length / 4) + 1)
            for i in range(count):
                t = (i + 0.5) / count if count > 2 else (0.1 if i == 0 else 0.9)
                p = lerp(a, b, t)
                top = p[1] - size[1]
                y = floor_at(p)
                if top - y > 0.02:
                    self.box(f"{name}Post{i}", (p[0], (top + y) / 2, p[2]),
                             (0.07, top - y, 0.07), post_color or color, tag=WALL)
        return o

    def ledge(self, name, a, b, width, height, color, floor, edge_color=None):
        """A grindable ledge: a box on the floor whose top centre runs from `a` to `b` (given
        at floor height); tagged and ended like a rail so the down probe takes it."""
        top_a = (a[0], floor + height, a[2])
        top_b = (b[0], floor + height, b[2])
        o = self.railx(name, top_a, top_b, color, size=(width, height),
                       depth=floor - park.sunk(floor))
        if edge_color:
            # A steel edge on each long side, for looks.
            _, yaw, length = line_angles(a, b)
            mid = lerp(top_a, top_b, 0.5)
            for s in (-1, 1):
                c = at(mid, yaw, right=s * (width / 2 - 0.02), up=-0.02)
                self.look(f"{name}Edge{'W' if s < 0 else 'E'}", c,
                          (0.06, 0.06, length + 0.02), edge_color, (0, yaw, 0))
        return o

    def grind_rail(self, name, a, b, color, floor, zone_color=None):
        """A rail with a trigger volume tagged "rail" round it (taken during an ollie); the bar
        inside is a probe rail as well, so the grind holds while the board rides it."""
        bar = self.railx(name + "Bar", a, b, color, size=(0.14, 0.1), floor=floor,
                         post_color=zone_color)
        pitch, yaw, length = line_angles(a, b)
        ends = [{"name": "End0", "position": r((0, 0, -length / 2))},
                {"name": "End1", "position": r((0, 0, length / 2))}]
        # The volume stops short of the bar's ends: a grind it starts is ended by the down
        # probe at once unless the bar is already under the board.
        self.volume(name + "Zone", "rail", add(lerp(a, b, 0.5), (0, 0.2, 0)),
                    (1.0, 0.9, length - 2 * RAIL_ZONE_INSET), (pitch, yaw, 0), children=ends)
        return bar

    def stairs(self, name, top_edge, yaw, width, risers, rise, tread, color, floor, nose=None):
        """Steps down from the level at `top_edge` (middle of the top step's edge) along `yaw`:
        `risers` drops of `rise`, the last onto the floor below, with treads `tread` long in
        between, solid down to `floor`. Returns the bottom edge."""
        base = park.sunk(floor)
        for i in range(risers - 1):
            y = top_edge[1] - rise * (i + 1)
            c = at(top_edge, yaw, forward=tread * (i + 0.5))
            self.box(f"{name}{i}", (c[0], (y + base) / 2, c[2]), (width, y - base, tread),
                     color, (0, yaw, 0))
            if nose:
                n = at(top_edge, yaw, forward=tread * i + 0.06)
                self.look(f"{name}{i}Nose", (n[0], y + 0.005, n[2]), (width, 0.02, 0.12), nose,
                          (0, yaw, 0))
        return at(top_edge, yaw, up=-rise * risers, forward=tread * (risers - 1))

    def gap_rail(self, name, foot, yaw, floor, color, deck_color, bank_color, post_color,
                 deck_h=1.8, bank_run=8.0, deck_len=5.0, gap_len=6.0, width=3.0):
        """Two decks with a gap between them and a rail across it, along `yaw` from the foot of
        the first bank at `foot` (x, z): up the bank, along the deck, an ollie into the rail's
        volume at the gap's edge, a grind over the gap, and the far deck and its bank down.
        Over the gap nothing lies under the board but the bar, so the volume's grind holds
        until the far deck."""
        o = (foot[0], floor, foot[1])
        s1 = bank_run + deck_len
        s2 = s1 + gap_len
        s3 = s2 + deck_len
        top = floor + deck_h
        self.slab(f"{name}BankUp", at(o, yaw), at(o, yaw, up=deck_h, forward=bank_run), width,
                  bank_color, fill=bank_color)
        sink = floor - park.sunk(floor)
        for deck, a, b in (("DeckA", bank_run, s1), ("DeckB", s2, s3)):
            c = at(o, yaw, up=(deck_h - sink) / 2, forward=(a + b) / 2)
            self.box(f"{name}{deck}", c, (width, deck_h + sink, b - a), deck_color, (0, yaw, 0))
        self.slab(f"{name}BankDown", at(o, yaw, up=deck_h, forward=s3),
                  at(o, yaw, forward=s3 + bank_run), width, bank_color, fill=bank_color)
        # Bar and volume stand off the decks by more than half a board, so that the volume
        # takes the board whole and the bar is not under it before the volume is. The volume's
        # top stands 0.15 over the bar: a board taken from above is set down onto the bar.
        # The bar sits low enough that an ollie off the deck clears that top.
        rail_y = deck_h + 0.25
        a = at(o, yaw, up=rail_y, forward=s1 + GAP_RAIL_STANDOFF)
        b = at(o, yaw, up=rail_y, forward=s2 - GAP_RAIL_STANDOFF)
        run = gap_len - 2 * GAP_RAIL_STANDOFF
        bar = self.railx(name + "Bar", a, b, color, size=(0.14, 0.1), floor=floor,
                         post_color=post_color, posts=2)
        ends = [{"name": "End0", "position": r((0, 0, -run / 2))},
                {"name": "End1", "position": r((0, 0, run / 2))}]
        self.volume(name + "Zone", "rail", add(lerp(a, b, 0.5), (0, -0.1, 0)),
                    (1.0, 0.5, run), (0, yaw, 0), children=ends)
        return top, bar

    def stair_set(self, top_edge, yaw, width, steps, rise, tread, color, floor, steel, post,
                  sides):
        """The "Stair" steps with a handrail along each of `sides`, (name, +1 for the right
        of `yaw` or -1 for its left): level over the landings, sloped over the steps, in three
        straight pieces. Returns the bottom edge."""
        bottom = self.stairs("Stair", top_edge, yaw, width, steps, rise, tread, color, floor,
                             nose=steel)
        run = (steps - 1) * tread
        fwd, _ = yaw_frame(yaw)
        top = top_edge[1]
        drop = bottom[1] - top

        def step_floor(p):
            along = (p[0] - top_edge[0]) * fwd[0] + (p[2] - top_edge[2]) * fwd[2]
            i = min(steps - 1, max(0, int(along / tread + 1e-6)))
            return top - rise * (i + 1)

        for side, sign in sides:
            right = sign * (width / 2 - 0.5)
            a = at(top_edge, yaw, right, 0.7, -1.5)
            b = at(top_edge, yaw, right, 0.7)
            c = at(top_edge, yaw, right, drop + 0.7, run)
            d = at(top_edge, yaw, right, drop + 0.7, run + 1.0)
            self.railx(f"Handrail{side}Top", a, b, steel, floor=top, post_color=post, posts=2)
            self.railx(f"Handrail{side}", b, c, steel, floor=step_floor, post_color=post,
                       posts=3)
            self.railx(f"Handrail{side}Foot", c, d, steel, floor=floor, post_color=post,
                       posts=2)
        return bottom

    def floor_round(self, name, area, hole, tile, top, color, thickness=2.0):
        """A floor over `area` (x0, x1, z0, z1), `thickness` deep under `top`, with a square
        hole `tile` wide centred at `hole` (x, z) for a bowl: four blocks."""
        x0, x1, z0, z1 = area
        hx, hz = hole
        h = tile / 2
        y0 = top - thickness
        self.block(f"{name}West", x0, hx - h, y0, top, z0, z1, color)
        self.block(f"{name}EastSouth", hx - h, x1, y0, top, z0, hz - h, color)
        self.block(f"{name}EastNorth", hx - h, x1, y0, top, hz + h, z1, color)
        self.block(f"{name}EastMid", hx + h, x1, y0, top, hz - h, hz + h, color)

    def bowl(self, name, centre_floor, radius, flat, color, deck_color, tile, segments=12,
             deck_thickness=1.0, floor=None):
        """A round bowl sunk into a square deck `tile` wide: the bowl shape, and the deck round
        it as one mesh with a round hole at the bowl's rim. Given a `floor` under the deck, the
        deck's sides are solid walls down to it, so nothing rolls in under the deck."""
        rim = centre_floor[1] + radius
        self.shape(name, "bowl", (centre_floor[0], centre_floor[1] + radius / 2, centre_floor[2]),
                   color, friction=SLICK, radius=radius, flat=flat, segments=segments)
        outer = flat / 2 + radius
        around = max(8, segments * 4)
        around -= around % 8  # a ray through each corner of the square
        h = tile / 2
        cx, cz = centre_floor[0], centre_floor[2]
        verts, idx = [], []

        def square_point(phi):
            c, s = math.cos(phi), math.sin(phi)
            k = h / max(abs(c), abs(s))
            return (cx + c * k, cz + s * k)

        for k in range(around):
            phi = 2 * math.pi * k / around
            verts.append((cx + math.cos(phi) * outer, rim, cz + math.sin(phi) * outer))
            sx, sz = square_point(phi)
            verts.append((sx, rim, sz))
        for k in range(around):
            i0, o0 = 2 * k, 2 * k + 1
            i1, o1 = 2 * ((k + 1) % around), 2 * ((k + 1) % around) + 1
            # Clockwise seen from above, which faces up in this left-handed space.
            idx += [i0, o1, o0, i0, i1, o1]
        self.mesh(name + "Deck", verts, idx, deck_color)
        # The deck's body under its top, outside the bowl: four walls round the square.
        y0 = rim - deck_thickness
        for s, (x0, x1, z0, z1) in (("S", (cx - h, cx + h, cz - h, cz - h + 0.5)),
                                    ("N", (cx - h, cx + h, cz + h - 0.5, cz + h)),
                                    ("W", (cx - h, cx - h + 0.5, cz - h, cz + h)),
                                    ("E", (cx + h - 0.5, cx + h, cz - h, cz + h))):
            if floor is not None:
                # A hair under the deck's top, so the two never fight on screen.
                self.block(f"BowlWall{s}", x0, x1, floor, rim - 0.02, z0, z1, deck_color,
                           tag=WALL)
                continue
            self.look(f"{name}Skirt{s}", ((x0 + x1) / 2, (y0 + rim) / 2 - 0.01, (z0 + z1) / 2),
                      (x1 - x0, rim - y0 - 0.02, z1 - z0), deck_color)
        return rim


# ---- The scenes' shared parts ---------------------------------------------------------------

def cameras(far):
    """The four rider cameras and the main camera, as park 1 has them, seeing as far as these
    bigger parks need."""
    objs = park.cameras()
    for o in objs:
        for c in o["components"]:
            if "farClip" in c:
                c["farClip"] = far
    return objs


def scene(settings, light, parts, far):
    objects = park.kept()
    objects.append({"template": "PausePanel"})
    objects.append({"name": "StageManager",
                    "components": [{"type": "StageContoller"}, {"type": "VcamWork2"}]})
    objects += cameras(far)
    objects.append(light)
    objects.append(park.hud())
    objects += parts
    return {"settings": settings, "objects": objects}


def sun(rotation, color, intensity):
    return {"name": "Directional Light", "rotation": r(rotation), "components": [
        {"type": "Light", "color": r(color), "intensity": intensity}]}


# ---- Park 2: the harbour ---------------------------------------------------------------------

HARBOUR = {
    "deck": "#a07a52",
    "deckDark": "#7d5c3d",
    "stone": "#cdbfa9",
    "stoneDark": "#a8987f",
    "steel": "#e4e8ec",
    "post": "#46505c",
    "coral": "#ff7a59",
    "teal": "#2bb3a3",
    "mustard": "#f2b134",
    "navy": "#2a4a73",
    "white": "#f4efe6",
    "red": "#c8413a",
    "water": "#2b6d8c",
    "crane": "#f2c230",
    "pipe": "#e9a15c",
    "bowl": "#b9c7cf",
    "paint": "#fff6e6",
}
PIER = 0.0  # the pier's top, the main floor
WATER = -1.2  # the harbour's surface, just under the catch nets
TOWER = (-7.0, 7.0, 38.0, 52.0)  # the lighthouse: x0, x1, z0, z1
TOWER_TOP = 122.0
CRANE = (-6.0, 6.0, 15.0, 29.0)
CRANE_TOP = 16.0
# The spawn pier and the north pier, x0, x1, z0, z1.
MAIN = (-54.0, 48.0, -44.0, 38.0)
BOWL = (30.0, -26.0)  # centre of the bowl's floor, in x and z
BOWL_TILE = 18.0
BOWL_TOP = 3.5  # the raised bowl's rim
# How far a raised bowl's floor stands above the park's floor.
BOWL_LIFT = 0.3
NORTH = (-24.0, 24.0, 0.0, 312.0)  # z0 is set by where the mega ramp lands
MEGA_FACE = 50.0  # degrees
MEGA_RUN = 180.0  # from the lighthouse's north edge to the north pier, where the pier starts


def mega_profile(face=MEGA_FACE, run=MEGA_RUN, bend=2.0, shortest=0.6):
    """The mega ramp, as (degrees, drop) from the lighthouse top down to the north pier: a
    crest bending over to the steep face, the face, and a foot bending back out to the pier,
    each bend in steps of `bend` degrees. A board meets a sharper kink as a jump or a bounce.
    Over the crest each step is no sharper than a board can follow at the speed it has there
    (gravity and the downhill push, with a margin), since the ground can only push, not pull.
    The foot is one circular bend, its radius set so the ramp lands where the pier starts."""
    drop_total = TOWER_TOP - PIER
    segments, drop, ahead = [], 0.0, 0.0
    for i in range(1, int(round(face / bend))):
        a = math.radians(i * bend)
        speed2 = 16.0 + 50.0 * drop  # (m/s)^2, as a rider from a standing start has it
        radius = speed2 / (0.8 * 9.81 * math.cos(a))
        length = max(shortest, radius * math.radians(bend))
        segments.append((i * bend, length * math.sin(a)))
        drop += length * math.sin(a)
        ahead += length * math.cos(a)
    foot = [face - bend * (i + 0.5) for i in range(int(round(face / bend)))]
    chord = 2 * math.sin(math.radians(bend) / 2)  # per metre of radius
    foot_drop = sum(chord * math.sin(math.radians(a)) for a in foot)
    foot_run = sum(chord * math.cos(math.radians(a)) for a in foot)
    steep = math.tan(math.radians(face))
    radius = (run - ahead - (drop_total - drop) / steep) / (foot_run - foot_drop / steep)
    face_drop = drop_total - drop - radius * foot_drop
    assert radius > 0 and face_drop > 20.0, (radius, face_drop)
    segments.append((face, face_drop))
    segments += [(a, radius * chord * math.sin(math.radians(a))) for a in foot]
    return segments


MEGA = mega_profile()
MEGA_OVERLAP = 8.0  # metres, well inside the face above the foot
MEGA_WIDTH = 20.0
CRANE_DROP = [(8, 0.4), (18, 1.5), (30, 12.5), (18, 1.2), (8, 0.4)]


def harbour_pier(b, c):
    x0, x1, z0, z1 = MAIN
    # The pier deck, its sides reaching below the water.
    b.block("Pier", x0, x1, WATER - 0.3, PIER, z0, z1, c["deck"])
    # Planks painted across the deck and pylons along its edges, for looks.
    for i, x in enumerate(range(int(x0) + 4, int(x1), 8)):
        b.look(f"PlankLine{i}", (x, PIER + 0.005, (z0 + z1) / 2), (0.08, 0.01, z1 - z0),
               c["deckDark"])
    pylons = [(x, z0 - 0.3) for x in range(int(x0) + 2, int(x1), 8)]
    pylons += [(x0 - 0.3, z) for z in range(int(z0) + 6, int(z1), 8)]
    pylons += [(x1 + 0.3, z) for z in range(int(z0) + 6, int(z1), 8)]
    y0, y1 = WATER - 0.5, PIER - 0.1
    for i, (x, z) in enumerate(pylons):
        b.look(f"Pylon{i}", (x, (y0 + y1) / 2, z), None, c["deckDark"], shape="cylinder",
               radius=0.35, height=y1 - y0, segments=10)
    park.start_deck(b, {"deck": c["navy"], "pipe": c["pipe"], "wall": c["deckDark"],
                        "coping": c["steel"], "ramp": c["mustard"]}, PIER)
    start_ring(b, park.START_TOP, c["paint"])


def start_ring(b, top, color, lamps=False):
    """Marks round the spawn on the start deck."""
    for i in range(8):
        a = 2 * math.pi * i / 8
        b.look(f"StartMark{i}", (math.sin(a) * 1.4, top + 0.01, math.cos(a) * 1.4),
               (0.25, 0.02, 0.6), color, (0, math.degrees(a), 0),
               emission=[0.9, 0.6, 0.25] if lamps else None)


def harbour_street(b, c):
    """The south-west of the spawn pier: ledges, flat rails, a rail with a grind volume, a
    manual pad and a pyramid."""
    f = PIER
    # Two granite ledges running north-south and a long flat rail beside them.
    b.ledge("LedgeLong", (-15, f, -36), (-15, f, -14), 0.5, 0.45, c["stone"], f, c["steel"])
    b.ledge("LedgeShort", (-21, f, -30), (-21, f, -18), 0.6, 0.35, c["stoneDark"], f,
            c["steel"])
    b.railx("FlatRail", (-27, f + 0.5, -38), (-27, f + 0.5, -10), c["steel"], floor=f,
            post_color=c["post"])
    # A rail taken by an ollie into its volume, on the line out from the spawn toward the
    # south, with a low curb beside it.
    b.grind_rail("GrindRail", (-6, f + 0.45, -12), (-6, f + 0.45, -32), c["coral"], f, c["post"])
    b.ledge("Curb", (6, f, -12), (6, f, -30), 0.4, 0.25, c["teal"], f)
    # A manual pad with a kicker onto it.
    b.slab("PadKicker", (-38, f, -8), (-38, f + 0.4, -5.5), 4, c["mustard"], fill=c["mustard"])
    b.block("ManualPad", -40, -36, f, f + 0.4, -5.5, 2, c["navy"])
    b.slab("PadDrop", (-38, f + 0.4, 2), (-38, f, 4.2), 4, c["mustard"], fill=c["mustard"])
    # Two decks north of the curb with a rail across the gap between them.
    b.gap_rail("GapRail", (18.0, -14.0), 0, f, c["steel"], c["navy"], c["stoneDark"], c["post"])
    # A pyramid: four banks to a flat top.
    px, pz, top, w = -38.0, -30.0, 1.0, 3.0
    b.block("PyramidTop", px - w / 2, px + w / 2, f, f + top, pz - w / 2, pz + w / 2, c["teal"])
    for name, yaw in (("N", 0), ("E", 90), ("S", 180), ("W", 270)):
        lo = at((px, f, pz), yaw, forward=w / 2 + 3.5)
        hi = at((px, f + top, pz), yaw, forward=w / 2)
        b.slab(f"HalfPyramid{name}", lo, hi, w, c["stone"], fill=c["stoneDark"])


def harbour_stage(b, c):
    """The north-east: a bank up to a stage, and a stair set with two handrails back down."""
    f = PIER
    up = 2.5
    sx0, sx1, sz0, sz1 = 16.0, 42.0, 20.0, 36.0
    b.block("Stage", sx0, sx1, f, f + up, sz0, sz1, c["stone"])
    b.look("StageEdge", ((sx0 + sx1) / 2, f + up + 0.01, sz0 + 0.15), (sx1 - sx0, 0.02, 0.3),
           c["mustard"])
    # The bank climbs north onto the stage's east half.
    b.slab("HalfBank", (36, f, sz0 - 12), (36, f + up, sz0), 10, c["stoneDark"],
           fill=c["stoneDark"])
    # The stairs drop south off its west half: five steps, handrails on both sides.
    top_edge = (23.0, f + up, sz0)
    steps, rise, tread, width = 5, up / 5, 0.9, 10.0
    bottom = b.stair_set(top_edge, 180, width, steps, rise, tread, c["stone"], f, c["steel"],
                         c["post"], (("W", 1), ("E", -1)))
    run = (steps - 1) * tread
    # A hubba ledge down the middle of the set.
    b.ledge("HubbaTop", (top_edge[0], f + up, sz0 + 2.0), (top_edge[0], f + up, sz0),
            0.6, 0.45, c["coral"], f + up)
    b.railx("Hubba", (top_edge[0], f + up + 0.45, sz0), (top_edge[0], f + 0.45, sz0 - run),
            c["coral"], size=(0.6, 0.45 + up * 0.2))
    # Containers along the pier's east edge: walls to look at.
    for i, (z, col) in enumerate(((-8, c["coral"]), (0, c["teal"]), (8, c["navy"]))):
        b.block(f"Container{i}", 44.0, 46.6, f, f + 2.6, z - 3.0, z + 3.0, col, tag=WALL)


def guard(b, name, x0, x1, z0, z1, top, radius, pipe, wall, steel, open_side,
          spare_parapets=False):
    """Quarter pipes round a deck (x0..x1, z0..z1, top at `top`) on every side but
    `open_side`, each lip at the deck's edge with a parapet behind it, so that a rider landing
    there facing any way is turned back toward the open side. With `spare_parapets` the
    parapets are named like the pipes, which spares them the head-on crash check."""
    sides = {"N": (0, (x0 + x1) / 2, z1, x1 - x0), "S": (180, (x0 + x1) / 2, z0, x1 - x0),
             "E": (90, x1, (z0 + z1) / 2, z1 - z0), "W": (270, x0, (z0 + z1) / 2, z1 - z0)}
    guarded = [side for side in sides if side != open_side]
    # Where two guarded sides meet, a solid block fills the corner: two curves meeting there
    # would make a crease that holds a board fast.
    corners = {("N", "E"): (x1, z1), ("N", "W"): (x0, z1), ("S", "E"): (x1, z0),
               ("S", "W"): (x0, z0)}
    for (a, c), (x, z) in corners.items():
        if a in guarded and c in guarded:
            sx, sz = (-1 if x == x1 else 1), (-1 if z == z1 else 1)
            b.block(f"Half{name}Corner{a}{c}", min(x, x + sx * radius), max(x, x + sx * radius),
                    top, top + radius, min(z, z + sz * radius), max(z, z + sz * radius), wall,
                    tag=WALL)
    for side, (yaw, x, z, length) in sides.items():
        if side == open_side:
            continue
        # Along the side, the ends that meet a corner block stop short of it.
        if side in ("N", "S"):
            lo, hi = x0 + radius * ("W" in guarded), x1 - radius * ("E" in guarded)
            centre = ((lo + hi) / 2, top, z)
        else:
            lo, hi = z0 + radius * ("S" in guarded), z1 - radius * ("N" in guarded)
            centre = (x, top, (lo + hi) / 2)
        foot = at(centre, yaw, forward=-radius)
        b.quarter(f"Half{name}QP{side}", foot, yaw, radius, hi - lo, pipe)
        lip = at((x, top, z), yaw, forward=-0.18)
        b.box(f"{name}Coping{side}", (lip[0], top + radius - 0.1, lip[2]), (length, 0.2, 0.36),
              steel, (0, yaw, 0), tag="HalfWall", friction=SLICK)
        # Thick, so that a board coming down on it from over the lip is pushed back out the
        # way it came rather than into it.
        back = at((x, top, z), yaw, forward=PARAPET / 2)
        b.box(f"{'Half' if spare_parapets else ''}{name}Parapet{side}", (back[0], top + radius / 2 + 0.6, back[2]),
              (length + 2 * PARAPET, radius + 1.2, PARAPET), wall, (0, yaw, 0), tag=WALL)


def raised_bowl(b, centre, floor, top, tile, colors, banks, bank_run=12.0, bank_width=10.0):
    """The bowl in a square deck standing on the floor, its rim at `top`, its own floor just
    above the park's, with a bank up to the deck on each of `banks` ("N", "S", "E", "W").
    Sunk into the floor instead, it would put a rider's head below the fall line."""
    bx, bz = centre
    radius, flat = top - floor - BOWL_LIFT, 7.0
    b.bowl("HalfBowl", (bx, top - radius, bz), radius, flat, colors["bowl"], colors["deck"],
           tile, segments=14, floor=floor)
    b.look("BowlCoping", (bx, top + 0.004, bz), None, colors["steel"], shape="cylinder",
           radius=flat / 2 + radius + 0.15, height=0.01, segments=56)
    h = tile / 2
    for side in banks:
        yaw = {"N": 180, "S": 0, "E": 270, "W": 90}[side]  # riding up it, toward the bowl
        edge = at((bx, top, bz), yaw, forward=-h)
        foot = at((bx, floor, bz), yaw, forward=-h - bank_run)
        b.slab(f"BowlBank{side}", foot, edge, bank_width, colors["bank"], fill=colors["fill"])


def harbour_crane(b, c):
    """A gantry crane north of the spawn; its deck is where a rider lifted from the north pier
    lands, and it drops in to the west. The pier runs on under it."""
    x0, x1, z0, z1 = CRANE
    top = CRANE_TOP
    b.block("CraneDeck", x0, x1, top - 1.2, top, z0, z1, c["crane"])
    for i, (x, z) in enumerate(((x0 + 0.6, z0 + 0.6), (x1 - 0.6, z0 + 0.6), (x0 + 0.6, z1 - 0.6),
                                (x1 - 0.6, z1 - 0.6))):
        b.block(f"CraneLeg{i}", x - 0.6, x + 0.6, PIER, top - 1.2, z - 0.6, z + 0.6, c["crane"],
                tag=WALL)
    # Quarter pipes round three sides; the west side is the drop-in.
    guard(b, "Crane", x0, x1, z0, z1, top, 2.0, c["mustard"], c["navy"], c["steel"], "W")
    # The jib high over the deck, for looks.
    b.look("CraneMast", (x1 - 1.0, top + 8.0, (z0 + z1) / 2), (1.0, 14.0, 1.0), c["crane"])
    b.look("CraneJib", (x1 - 1.0, top + 14.5, (z0 + z1) / 2 - 12.0), (0.8, 0.8, 40.0),
           c["crane"])
    b.look("CraneCab", (x1 - 1.0, top + 13.0, (z0 + z1) / 2 + 2.0), (2.4, 2.0, 2.6), c["navy"])
    zc = (z0 + z1) / 2
    pts = b.profile("CraneDrop", (x0, top, zc), 270, z1 - z0, CRANE_DROP, c["mustard"],
                    fill=c["deckDark"], base=PIER, base_color=c["deckDark"], big_slope=True,
                    fill_sink=FILL_SINK)
    # Ends on the pier, with a run-out before the quarter pipe at its west edge.
    assert abs(pts[-1][1] - PIER) < 1e-6 and pts[-1][0] > MAIN[0] + 2.0 + 5.0 + 5.0, pts[-1]
    return pts[-1]


def harbour_tower(b, c):
    """The lighthouse: a rider who falls into the harbour off the spawn pier lands on its top
    and rides the mega ramp north."""
    x0, x1, z0, z1 = TOWER
    top = TOWER_TOP
    b.block("Lighthouse", x0, x1, WATER, top - 0.5, z0, z1, c["white"], tag=WALL)
    for i, y in enumerate(range(12, int(top) - 6, 16)):
        b.look(f"LighthouseBand{i}", ((x0 + x1) / 2, y + 3.0, (z0 + z1) / 2),
               (x1 - x0 + 0.2, 6.0, z1 - z0 + 0.2), c["red"])
    b.block("LighthouseTop", x0, x1, top - 0.5, top, z0, z1, c["deck"])
    # Quarter pipes round three sides of the top turn a rider back toward the ramp, with a
    # parapet behind their lips.
    guard(b, "Lighthouse", x0, x1, z0, z1, top, 2.5, c["coral"], c["red"], c["steel"], "N")
    b.look("Lantern", (x0 + 1.5, top + 2.6, z0 + 1.5), None, c["mustard"], shape="cylinder",
           radius=0.9, height=2.6, segments=12, emission=[1.0, 0.8, 0.3])
    pts = b.profile("Mega", (0.0, top, z1), 0, MEGA_WIDTH, MEGA, c["coral"], fill=c["white"],
                    base=WATER, base_color=c["white"], big_slope=True, nets="warp",
                    fill_sink=FILL_SINK, overlap=MEGA_OVERLAP)
    assert abs(pts[-1][1] - PIER) < 1e-6, pts[-1]
    return pts[-1]


def pipe_channel(b, f, pz0, pz1, radius, flat, deck_w, bank_run, pipe, coping, deck, bank,
                 bank_fill):
    """A half-pipe running north from z `pz0` to `pz1` on the floor at `f`, with its volume and
    a bank up to each deck from the south. Returns the lip height."""
    lip = flat / 2 + radius
    top = b.halfpipe("HalfPipe", (0.0, f, (pz0 + pz1) / 2), 0, radius, pz1 - pz0, flat, pipe,
                     coping, deck, deck_w, segments=24)
    b.volume("HalfPipeZone", "HalfPipe", (0.0, f + (radius + 0.5) / 2, (pz0 + pz1) / 2),
             (2 * lip, radius + 0.5, pz1 - pz0))
    for s, side in ((-1, "W"), (1, "E")):
        x = s * (lip + 0.36 + deck_w / 2)
        b.slab(f"HalfBankDeck{side}", (x, f, pz0 - bank_run), (x, top, pz0), deck_w, bank,
               fill=bank_fill)
    return top


def harbour_north(b, c, z_land):
    """The north pier where the mega ramp lands: a run-out, a half-pipe channel with banks up
    to its decks, flat rails beside it, and a launch off the far end into the harbour."""
    x0, x1, _, z1 = NORTH
    z0 = z_land
    f = PIER
    b.block("NorthPier", x0, x1, WATER - 0.3, f, z0, z1, c["deck"])
    radius, flat = 4.0, 8.0
    pz0, pz1 = z0 + 24.0, z0 + 64.0
    lip = flat / 2 + radius
    deck_w = 6.0
    pipe_channel(b, f, pz0, pz1, radius, flat, deck_w, 12.0, c["pipe"], c["steel"], c["stone"],
                 c["stoneDark"], c["stoneDark"])
    for s, side in ((-1, "W"), (1, "E")):
        xr = s * (lip + 0.36 + deck_w + 3.0)
        b.railx(f"PierRail{side}", (xr, f + 0.5, pz0 - 6.0), (xr, f + 0.5, pz1), c["steel"],
                floor=f, post_color=c["post"])
    # Lane marks down the run-out.
    for i in range(4):
        b.look(f"RunOutMark{i}", (0, f + 0.01, z0 + 3.0 + i * 5.0), (0.4, 0.02, 2.5), c["paint"])
    # The launch: a kicker at the end of the pier.
    b.slab("Launch", (0.0, f, z1 - 7.0), (0.0, f + 1.3, z1 - 2.5), 12, c["mustard"],
           fill=c["mustard"])
    b.block("LaunchDeck", -6, 6, f, f + 1.3, z1 - 2.5, z1, c["mustard"])
    return (x0, x1, z0, z1)


def harbour_bowl_and_pipe(b, c):
    """The bowl in the south-east of the spawn pier and a long quarter pipe on its west edge,
    which catches riders off the crane's drop-in."""
    # Up its north bank: the gap rail's lane runs by its west side.
    raised_bowl(b, BOWL, PIER, BOWL_TOP, BOWL_TILE,
                {"bowl": c["bowl"], "deck": c["stone"], "steel": c["steel"],
                 "bank": c["stoneDark"], "fill": c["stoneDark"]}, "N", bank_width=BOWL_TILE)
    x0, _, _, z1 = MAIN
    qr = 5.0
    b.quarter_deck("QPWest", (x0 + 2.0, (2.0 + z1) / 2), 270, qr, z1 - 2.0, 2.0, PIER,
                   c["pipe"], c["stone"], c["steel"], coping=0.18)


def harbour():
    """Park 2: the scene document of "FreePlay4"."""
    c = HARBOUR
    b = Builder()
    harbour_pier(b, c)
    harbour_street(b, c)
    harbour_stage(b, c)
    harbour_bowl_and_pipe(b, c)
    harbour_crane(b, c)
    park.mission_gate(b, c["coral"], PIER, -16.0)
    land = harbour_tower(b, c)
    nx0, nx1, nz0, nz1 = harbour_north(b, c, land[2])
    # The harbour: whoever falls in by the spawn pier or beside the mega ramp is lifted to the
    # lighthouse top; whoever falls in by the north pier, to the crane's deck near the spawn.
    x0, x1, z0, z1 = MAIN
    w = NET_REACH
    edge = SHORE_EDGE
    b.net("HarbourSouth", "warp", x0 - w, x1 + w, z0 - w, z0 - 0.3, edge)
    b.net("HarbourWest", "warp", x0 - w, x0 - 0.3, z0 - 0.3, z1 + 0.3, edge)
    b.net("HarbourEast", "warp", x1 + 0.3, x1 + w, z0 - 0.3, z1 + 0.3, edge)
    b.net("HarbourMidWest", "warp", x0 - w, -MEGA_WIDTH / 2 - 0.3, z1 + 0.3, nz0 - 0.3, edge)
    b.net("HarbourMidEast", "warp", MEGA_WIDTH / 2 + 0.3, x1 + w, z1 + 0.3, nz0 - 0.3, edge)
    b.net("HarbourNorthWest", "warpm", nx0 - w, nx0 - 0.3, nz0 - 0.3, nz1 + w, edge)
    b.net("HarbourNorthEast", "warpm", nx1 + 0.3, nx1 + w, nz0 - 0.3, nz1 + w, edge)
    b.net("HarbourNorth", "warpm", nx0 - 0.3, nx1 + 0.3, nz1 + 0.3, nz1 + w, edge)
    b.catch_all("warp")
    b.look("Water", (0, WATER - 0.05, 130), (700, 0.1, 700), c["water"])
    # The town across the water, for the skyline.
    for i in range(9):
        hgt = 14 + (i * 7) % 19
        b.look(f"Town{i}", (150 + (i % 3) * 9, hgt / 2, -60 + i * 34), (16, hgt, 20),
               [c["navy"], c["stoneDark"], c["coral"]][i % 3])
    settings = {
        "clearColor": [0.98, 0.63, 0.44],
        "ambient": [0.56, 0.46, 0.47],
        "fog": {"color": [0.96, 0.69, 0.53], "start": 90, "end": 420},
        "sky": {"top": [0.2, 0.24, 0.52], "horizon": [1.0, 0.65, 0.41],
                "bottom": [0.19, 0.36, 0.46]},
    }
    light = sun((17, -58, 0), (1.0, 0.8, 0.58), 1.2)
    doc = scene(settings, light, [{"name": "Park", "children": b.objects}], 600)
    park.with_bonus(doc["objects"])
    return doc


# ---- Park 3: the mountain --------------------------------------------------------------------

MOUNTAIN = {
    "snow": "#dde5ee",
    "snowShade": "#aab8c9",
    "rock": "#5d6472",
    "rockDark": "#3d434f",
    "granite": "#8a919e",
    "timber": "#8c6744",
    "timberDark": "#5c4330",
    "pine": "#2e5a48",
    "pineDark": "#1e3d32",
    "steel": "#cdd6e2",
    "post": "#272d37",
    "lantern": "#ffc25e",
    "ice": "#79c4e6",
    "glacier": "#a9d8ec",
    "violet": "#7a6ad0",
    "red": "#c2453c",
    "pipe": "#5f7fb8",
    "bowl": "#9fb2c6",
    "paint": "#eef3ff",
}
CAMP = 0.0  # the camp's floor, the main floor
VALLEY = -1.2  # the valley floor round the camp, just under the catch nets
CAMP_AREA = (-50.0, 56.0, -48.0, 36.0)  # x0, x1, z0, z1
CAMP_BOWL = (30.0, -30.0)
CAMP_BOWL_TILE = 18.0
LOOKOUT = (-6.0, 6.0, 15.0, 29.0)  # the deck a rider lifted from the ridge run lands on
LOOKOUT_TOP = 16.0
LOOKOUT_DROP = [(8, 0.4), (18, 1.5), (30, 12.5), (18, 1.2), (8, 0.4)]
SUMMIT = (-8.0, 8.0, 38.0, 52.0)  # the summit tower, where a rider off the camp is lifted
SUMMIT_TOP = 122.0
# The summit run bends over, holds a long steep face and flattens onto the ridge road.
SUMMIT_RUN = [(8, 0.5), (20, 2.0), (35, 5.0), (48, 38.0), (32, 8.0), (18, 3.0), (8, 1.5)]
SUMMIT_WIDTH = 16.0
RIDGE_ROAD = [(2, 2.0)]
RIDGE_WIDTH = 10.0
PLATEAU_X = (-60.0, 40.0)  # its south edge is where the ridge road arrives
PLATEAU_Z1 = 300.0
FAR = (-80.0, -60.0, 255.0, 275.0)  # the far platform, west of the plateau
FAR_TOP = 73.5
FAR_DROP = [(8, 0.4), (18, 1.5), (30, 8.0), (18, 1.2), (8, 0.4)]
# The ridge run from the plateau's south-west corner back down to the camp: a steep face,
# rollers, a second face, a kicker over a gap onto a long landing, a flat with a rail, and a
# last face onto the camp. The gap sits after a flat so that any pace clears it.
RIDGE_RUN_X = -42.0
RIDGE_RUN_WIDTH = 10.0
RIDGE_KICK = [("flat", 5.0), (15, -0.8), ("gap", 4.0, 1.0), (15, 5.4), (8, 0.6)]
RIDGE_RAIL_FLAT = ("flat", 12.0)
RIDGE_RUN = ([(8, 0.4), (18, 1.5), (40, 14.0), (18, 1.5), (8, 0.4)] +
             [(8, -0.4), (8, 0.4)] * 2 +
             [(18, 1.5), (26, 8.0), (18, 1.5), (8, 0.4)] + RIDGE_KICK + [RIDGE_RAIL_FLAT] +
             [(18, 1.5), (45, 23.2), (18, 1.5), (8, 0.4)])
# How far the catch volumes beside the runs reach: short enough that a net beside one run
# never lies over another.
RUN_REACH = 25.0


def mountain_camp(b, c):
    """The base camp round the spawn: the floor round the bowl's square, a start ring of
    lanterns, tents and pines at the edges."""
    x0, x1, z0, z1 = CAMP_AREA
    # The camp's rock, its sides reaching below the valley floor.
    b.block("Camp", x0, x1, VALLEY - 0.8, CAMP, z0, z1, c["snowShade"])
    park.start_deck(b, {"deck": c["timber"], "pipe": c["pipe"], "wall": c["timberDark"],
                        "coping": c["steel"], "ramp": c["granite"]}, CAMP)
    start_ring(b, park.START_TOP, c["lantern"], lamps=True)
    # Tents along the west edge: boxes turned on edge, half sunk.
    for i, z in enumerate((-10.0, -2.0, 6.0)):
        b.look(f"Tent{i}", (x0 + 3.0, CAMP, z), (2.6, 2.6, 4.0),
               [c["red"], c["violet"], c["timber"]][i], (0, 0, 45))
    # Lantern posts round the camp's edge.
    lamps = [(x0 + 1.0, z0 + 1.0), (x1 - 1.0, z0 + 1.0), (x0 + 1.0, z1 - 1.0),
             (x1 - 1.0, z1 - 1.0), (x0 + 1.0, -20.0), (x1 - 1.0, -12.0)]
    for i, (x, z) in enumerate(lamps):
        b.look(f"LampPost{i}", (x, CAMP + 1.5, z), (0.15, 3.0, 0.15), c["post"])
        b.look(f"Lamp{i}", (x, CAMP + 3.2, z), (0.5, 0.5, 0.5), c["lantern"],
               emission=[1.0, 0.72, 0.3])


def mountain_street(b, c):
    """The camp's south: a rail with a grind volume and a flat rail on straight lanes out
    from the spawn, log and rock ledges, a gap rail and a manual pad."""
    f = CAMP
    # West of the ledges, two timber decks with a rail over the gap between them.
    b.gap_rail("GapRail", (-32.0, -8.0), 0, f, c["steel"], c["timber"], c["rock"], c["post"])
    # Both rails run south with a clear lane of camp floor north of them.
    b.grind_rail("CampGrindRail", (-6, f + 0.45, -12), (-6, f + 0.45, -32), c["ice"], f,
                 c["post"])
    b.railx("CampRail", (8, f + 0.5, -10), (8, f + 0.5, -30), c["steel"], floor=f,
            post_color=c["post"])
    b.ledge("LogLedge", (-18, f, -36), (-18, f, -14), 0.6, 0.45, c["timber"], f,
            c["timberDark"])
    b.ledge("RockLedge", (-26, f, -30), (-26, f, -16), 0.8, 0.35, c["granite"], f,
            c["steel"])
    b.ledge("Curb", (16, f, -12), (16, f, -18), 0.4, 0.3, c["violet"], f)
    # A manual pad with a kicker onto it.
    b.slab("PadKicker", (0, f, -38), (0, f + 0.4, -40.5), 4, c["timber"], fill=c["timberDark"])
    b.block("ManualPad", -2, 2, f, f + 0.4, -46, -40.5, c["granite"])


def mountain_terrace(b, c):
    """The camp's east: a stone terrace with a bank up its south side and a stair set with
    two handrails dropping west toward the spawn."""
    f = CAMP
    up = 2.5
    tx0, tx1, tz0, tz1 = 16.0, 44.0, -6.0, 10.0
    b.block("Terrace", tx0, tx1, f, f + up, tz0, tz1, c["granite"])
    b.look("TerraceEdge", (tx0 + 0.15, f + up + 0.01, (tz0 + tz1) / 2), (0.3, 0.02, tz1 - tz0),
           c["lantern"])
    b.slab("HalfBank", (38, f, tz0 - 12), (38, f + up, tz0), 10, c["rock"], fill=c["rockDark"])
    top_edge = (tx0, f + up, 2.0)
    steps, rise, tread, width = 5, up / 5, 0.9, 10.0
    b.stair_set(top_edge, 270, width, steps, rise, tread, c["granite"], f, c["steel"], c["post"],
                (("S", -1), ("N", 1)))
    # A ledge along the terrace's north edge.
    b.ledge("TerraceLedge", (20, f + up, tz1 - 1.0), (40, f + up, tz1 - 1.0), 0.6, 0.4,
            c["timber"], f + up, c["timberDark"])


def mountain_bowl_and_pipes(b, c):
    """The bowl in the south-east, a quarter pipe at the foot of the ridge run's lane in the
    south-west, and one on the east edge that catches riders off the lookout."""
    # Up its west and east banks: the terrace's bank stands north of it, the camp's edge
    # south, and the camp rail's lane runs by the west bank's foot.
    raised_bowl(b, CAMP_BOWL, CAMP, BOWL_TOP, CAMP_BOWL_TILE,
                {"bowl": c["bowl"], "deck": c["granite"], "steel": c["steel"],
                 "bank": c["rock"], "fill": c["rockDark"]}, "WE", bank_run=9.0)
    x0, x1, z0, z1 = CAMP_AREA
    qr = 5.0
    # South-west, facing the ridge run's lane.
    w = RIDGE_RUN_WIDTH + 4.0
    b.quarter_deck("QPSouth", (RIDGE_RUN_X, z0 + 2.0), 180, qr, w, 2.0, CAMP, c["pipe"],
                   c["granite"], c["steel"])
    # North, under the lookout: turns a rider back before the summit tower's wall.
    w = 2 * (SUMMIT[1] + 4.0)
    b.quarter_deck("QPNorth", (0.0, z1 - 2.0), 0, qr, w, 2.0, CAMP, c["pipe"], c["granite"],
                   c["steel"])
    # East, facing the lookout's drop.
    lz0, lz1 = LOOKOUT[2] - 3.0, LOOKOUT[3] + 3.0
    b.quarter_deck("QPEast", (x1 - 2.0, (lz0 + lz1) / 2), 90, qr, lz1 - lz0, 2.0, CAMP,
                   c["pipe"], c["granite"], c["steel"])


def mountain_lookout(b, c):
    """A timber lookout north of the spawn: a rider lifted off the ridge run lands on its
    deck, which drops in to the east."""
    x0, x1, z0, z1 = LOOKOUT
    top = LOOKOUT_TOP
    b.block("LookoutDeck", x0, x1, top - 1.2, top, z0, z1, c["timber"])
    for i, (x, z) in enumerate(((x0 + 0.6, z0 + 0.6), (x1 - 0.6, z0 + 0.6), (x0 + 0.6, z1 - 0.6),
                                (x1 - 0.6, z1 - 0.6))):
        b.block(f"LookoutLeg{i}", x - 0.5, x + 0.5, CAMP, top - 1.2, z - 0.5, z + 0.5,
                c["timberDark"], tag=WALL)
    guard(b, "Lookout", x0, x1, z0, z1, top, 2.0, c["violet"], c["timberDark"], c["steel"], "E")
    b.look("LookoutRoof", ((x0 + x1) / 2, top + 6.5, (z0 + z1) / 2), (9.0, 9.0, 16.0),
           c["red"], (0, 0, 45))
    b.look("LookoutLamp", ((x0 + x1) / 2, top + 3.5, z0 + 0.4), (0.6, 0.6, 0.6), c["lantern"],
           emission=[1.0, 0.75, 0.3])
    zc = (z0 + z1) / 2
    b.profile("LookoutDrop", (x1, top, zc), 90, z1 - z0, LOOKOUT_DROP, c["violet"],
              fill=c["timberDark"], base=CAMP, base_color=c["timberDark"], big_slope=True,
              fill_sink=FILL_SINK)
    assert CAMP_AREA[1] - 2.0 - 5.0 - 5.0 > x1 + sum(d / math.tan(math.radians(a))
                                                     for a, d in LOOKOUT_DROP)


def mountain_summit(b, c):
    """The summit tower: a rider who falls off the camp lands on its top and rides the
    summit run north, then the narrow ridge road to the plateau. Returns where it ends."""
    x0, x1, z0, z1 = SUMMIT
    top = SUMMIT_TOP
    b.block("SummitTower", x0, x1, VALLEY, top - 0.5, z0, z1, c["rock"], tag=WALL)
    for i, y in enumerate(range(20, int(top) - 10, 30)):
        b.look(f"SummitStrata{i}", ((x0 + x1) / 2, y, (z0 + z1) / 2),
               (x1 - x0 + 0.3, 3.0, z1 - z0 + 0.3), c["rockDark"])
    b.look("SummitSnow", ((x0 + x1) / 2, top - 4.0, (z0 + z1) / 2),
           (x1 - x0 + 0.4, 7.0, z1 - z0 + 0.4), c["snow"])
    b.block("SummitTop", x0, x1, top - 0.5, top, z0, z1, c["snowShade"])
    guard(b, "Summit", x0, x1, z0, z1, top, 2.5, c["ice"], c["rockDark"], c["steel"], "N")
    b.look("SummitBeacon", (x0 + 1.5, top + 2.6, z0 + 1.5), None, c["lantern"],
           shape="cylinder", radius=0.6, height=2.6, segments=10, emission=[1.0, 0.5, 0.25])
    pts = b.profile("SummitRun", (0.0, top, z1), 0, SUMMIT_WIDTH, SUMMIT_RUN, c["snow"],
                    fill=c["rock"], base=VALLEY, base_color=c["rock"], big_slope=True,
                    nets="warp",
                    reach=RUN_REACH, fill_sink=FILL_SINK)
    road = b.profile("RidgeRoad", pts[-1], 0, RIDGE_WIDTH, RIDGE_ROAD, c["granite"],
                     base=VALLEY, base_color=c["rockDark"], nets="warp", reach=RUN_REACH)
    # Marker posts along both edges of the road.
    a, e = road[0], road[-1]
    for i in range(6):
        p = lerp(a, e, (i + 0.5) / 6)
        for s in (-1, 1):
            b.look(f"RoadPost{i}{'W' if s < 0 else 'E'}",
                   (p[0] + s * (RIDGE_WIDTH / 2 - 0.3), p[1] + 0.5, p[2]), (0.15, 1.0, 0.15),
                   c["lantern"], emission=[0.8, 0.45, 0.15])
    return e


def mountain_plateau(b, c, land):
    """The plateau the ridge road arrives on: a run-out, a big half-pipe with banks up to its
    decks and a rail beside it, the far platform dropping in from the west, and a quarter
    pipe at the east end of the drop-in's lane."""
    x0, x1 = PLATEAU_X
    z0, z1 = land[2], PLATEAU_Z1
    f = land[1]
    b.block("Plateau", x0, x1, VALLEY, f, z0, z1, c["snowShade"])
    radius, flat = 5.0, 10.0
    pz0, pz1 = z0 + 24.0, z0 + 60.0
    lip = flat / 2 + radius
    deck_w = 6.0
    top = pipe_channel(b, f, pz0, pz1, radius, flat, deck_w, 14.0, c["pipe"], c["steel"],
                       c["granite"], c["rock"], c["rockDark"])
    xr = lip + 0.36 + deck_w + 3.0
    b.railx("PlateauRail", (xr, f + 0.5, pz0 - 6.0), (xr, f + 0.5, pz1), c["steel"], floor=f,
            post_color=c["post"])
    for i in range(4):
        b.look(f"RunOutMark{i}", (0, f + 0.01, z0 + 3.0 + i * 5.0), (0.4, 0.02, 2.5),
               c["lantern"])
    # The far platform stands off the plateau's west edge; a rider lifted there faces east.
    fx0, fx1, fz0, fz1 = FAR
    ftop = FAR_TOP
    b.block("FarPillar", fx0, fx1, VALLEY, ftop - 0.5, fz0, fz1, c["rock"], tag=WALL)
    b.block("FarPlatform", fx0, fx1, ftop - 0.5, ftop, fz0, fz1, c["snowShade"])
    guard(b, "Far", fx0, fx1, fz0, fz1, ftop, 2.5, c["ice"], c["rockDark"], c["steel"], "E")
    zc = (fz0 + fz1) / 2
    drop = b.profile("FarDrop", (fx1, ftop, zc), 90, fz1 - fz0 - 6.0, FAR_DROP, c["glacier"],
                     fill=c["rock"], base=f, base_color=c["rock"], big_slope=True,
                     fill_sink=FILL_SINK)
    # The east end of the drop-in's lane turns a rider back.
    qr = 4.0
    b.quarter_deck("QPPlateau", (x1 - 2.0, zc), 90, qr, fz1 - fz0, 2.0, f, c["pipe"],
                   c["granite"], c["steel"])
    assert drop[-1][0] < x1 - 2.0 - qr - 10.0
    return (x0, x1, z0, z1)


def mountain_ridge_run(b, c, z_start, y_start):
    """The long ridge run from the plateau's south edge back to the camp's north edge, with
    a rail beside its flat. Returns its points."""
    x = RIDGE_RUN_X
    segs = list(RIDGE_RUN)
    # Run out flat onto the camp, ending just inside its north edge.
    pts = Builder().profile("Probe", (x, y_start, z_start), 180, 1.0, segs, "#000000")
    assert abs(pts[-1][1] - CAMP) < 1e-6, pts[-1]
    z_camp = CAMP_AREA[3]
    assert pts[-1][2] > z_camp, pts[-1]
    segs.append(("flat", pts[-1][2] - z_camp + 1.0))
    pts = b.profile("RidgeRun", (x, y_start, z_start), 180, RIDGE_RUN_WIDTH, segs, c["snow"],
                    fill=c["rock"], base=VALLEY, base_color=c["rock"], nets="warpm",
                    reach=RUN_REACH, fill_sink=FILL_SINK)
    # The rail beside the flat between the gap's run-out and the last face.
    i = RIDGE_RUN.index(RIDGE_RAIL_FLAT)
    a, e = pts[i], pts[i + 1]
    rx = x + RIDGE_RUN_WIDTH / 2 - 2.0
    b.railx("RidgeRail", (rx, a[1] + 0.5, a[2] - 1.0), (rx, e[1] + 0.5, e[2] + 1.0), c["steel"],
            floor=a[1], post_color=c["post"])
    return pts


def mountain_scenery(b, c):
    """Pines round the camp and snow peaks round the valley, for the skyline."""
    pines = [(-56, -40), (-58, -18), (-57, 8), (-55, 30), (62, -44), (64, -20), (63, 2),
             (61, 40), (-20, -56), (10, -58), (36, -56), (24, 46), (40, 60), (-22, 60)]
    for i, (x, z) in enumerate(pines):
        hgt = 7.0 + (i * 3) % 5
        b.look(f"PineTrunk{i}", (x, VALLEY + hgt * 0.15, z), None, c["timberDark"], shape="cylinder",
               radius=0.35, height=hgt * 0.3, segments=6)
        b.look(f"Pine{i}", (x, VALLEY + hgt * 0.6, z), None, c["pine"] if i % 2 else c["pineDark"],
               shape="cylinder", radius=1.8, height=hgt * 0.7, segments=7)
    # Peaks: two ramps back to back, a snow cap on each face.
    peaks = [(-170, 40, 150, 120), (160, 120, 190, 150), (-150, 260, 130, 110),
             (150, 320, 120, 100), (0, -170, 110, 90), (-40, 420, 170, 140)]
    for i, (x, z, hgt, half) in enumerate(peaks):
        for k, yaw in enumerate((0, 180)):
            mid = at((x, 0, z), yaw, forward=-half / 2)
            b.look(f"Peak{i}{'NS'[k]}", (mid[0], VALLEY + hgt / 2, mid[2]), (half * 1.6, hgt, half),
                   c["rockDark"], (0, yaw, 0), shape="ramp")
            cap = at((x, 0, z), yaw, forward=-half * 0.15)
            b.look(f"PeakSnow{i}{'NS'[k]}", (cap[0], VALLEY + hgt * 0.85, cap[2]),
                   (half * 0.5, hgt * 0.3, half * 0.3), c["snow"], (0, yaw, 0), shape="ramp")


def mountain():
    """Park 3: the scene document of "FreePlay3"."""
    c = MOUNTAIN
    b = Builder()
    mountain_camp(b, c)
    mountain_street(b, c)
    mountain_terrace(b, c)
    mountain_bowl_and_pipes(b, c)
    mountain_lookout(b, c)
    park.mission_gate(b, c["lantern"], CAMP, -16.0)
    land = mountain_summit(b, c)
    px0, px1, pz0, pz1 = mountain_plateau(b, c, land)
    mountain_ridge_run(b, c, pz0, land[1])
    mountain_scenery(b, c)
    w = NET_REACH
    # Off the camp: lifted to the summit.
    x0, x1, z0, z1 = CAMP_AREA
    edge = SHORE_EDGE
    b.net("ValleySouth", "warp", x0 - w, x1 + w, z0 - w, z0 - 0.3, edge)
    b.net("ValleyWest", "warp", x0 - w, x0 - 0.3, z0 - 0.3, z1 + w, edge)
    b.net("ValleyEast", "warp", x1 + 0.3, x1 + w, z0 - 0.3, z1 + w, edge)
    b.net("ValleyNorth", "warp", x0 - 0.3, x1 + 0.3, z1 + 0.3, z1 + w, edge)
    # Off the plateau: lifted to the far platform. The south edge leaves the two runs open.
    edge = land[1]
    rw = RIDGE_RUN_X - RIDGE_RUN_WIDTH / 2 - 0.3
    re = RIDGE_RUN_X + RIDGE_RUN_WIDTH / 2 + 0.3
    ra = RIDGE_WIDTH / 2 + 0.3
    b.net("PlateauWest", "warp2", px0 - w, px0 - 0.3, pz0 - 0.3, pz1 + w, edge)
    b.net("PlateauEast", "warp2", px1 + 0.3, px1 + w, pz0 - 0.3, pz1 + w, edge)
    b.net("PlateauNorth", "warp2", px0 - 0.3, px1 + 0.3, pz1 + 0.3, pz1 + w, edge)
    b.net("PlateauSouthWest", "warp2", px0 - 0.3, rw, pz0 - w, pz0 - 0.3, edge)
    b.net("PlateauSouthMid", "warp2", re, -ra, pz0 - RUN_REACH, pz0 - 0.3, edge)
    b.net("PlateauSouthEast", "warp2", ra, px1 + 0.3, pz0 - RUN_REACH, pz0 - 0.3, edge)
    b.catch_all("warp")
    b.look("ValleyFloor", (0, VALLEY - 0.05, 120), (700, 0.1, 700), c["rockDark"])
    b.look("Glacier", (70, VALLEY + 0.02, 200), (60, 0.1, 160), c["glacier"])
    settings = {
        "clearColor": [0.04, 0.06, 0.13],
        "ambient": [0.34, 0.38, 0.5],
        "fog": {"color": [0.07, 0.1, 0.19], "start": 80, "end": 400},
        "sky": {"top": [0.01, 0.02, 0.07], "horizon": [0.17, 0.22, 0.38],
                "bottom": [0.04, 0.05, 0.1]},
    }
    light = sun((38, 150, 0), (0.7, 0.8, 1.0), 0.9)
    doc = scene(settings, light, [{"name": "Park", "children": b.objects}], 600)
    park.with_bonus(doc["objects"])
    return doc
