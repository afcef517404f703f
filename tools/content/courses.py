"""The stage runner's content: the rider "t-pose_with_skateboard" and its animators, the
course pieces, the courses "S1" ... "S27" and "S2g" from compact descriptions, the three
sceneries and the "Stage" scene.

A course is a straight run along +z. The rider moves by itself (1 unit a step, more after a
good jump) and only changes lane, so every piece is a trigger volume known by its tag; the
builder follows the rider's own motion step by step to place each landing zone where the
flight actually comes down."""

import math

import anim
import rider
from tvmath import r

LANES = (-8, 0, 8)
WIDTH = 24            # road width, all three lanes and a margin
RIDER_BOX = (2.0, 4.0, 2.0)
RIDER_HALF_Z = RIDER_BOX[2] / 2
CLIMB = (0.295, 0.8)  # the climb's rise and advance per step
RAMP_STEPS = 30
RAMP_RUN = CLIMB[1] * RAMP_STEPS
RAMP_TOP = CLIMB[0] * RAMP_STEPS
MARK_RUN = RAMP_RUN / 5
AIR_ROAD = 6.0        # height of the elevated roads, below a ramp's lip
MODEL_SCALE = 3.2
COUNT_PER_STEP = 4

# Colours of the marks on a ramp: the later the tap, the better; the last fifth is red.
MARK_COLORS = ["#7b8794", "#9aa5b1", "#f0b429", "#f77f00", "#e12d39"]


def mesh(shape, size, color, position=(0, 0, 0), rotation=None, name="Mesh", unlit=False,
         emission=None):
    m = {"type": "MeshRenderer", "mesh": {"shape": shape, "size": r(size)}
         if shape == "box" else dict({"shape": shape}, **size),
         "material": {"color": color}}
    if unlit:
        m["material"]["unlit"] = True
    if emission:
        m["material"]["emission"] = emission
    o = {"name": name, "position": r(position), "components": [m]}
    if rotation:
        o["rotation"] = r(rotation)
    return o


def volume(name, tag, center, size, children=None):
    o = {"name": name, "tag": tag, "position": r(center),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": r(size)}]}
    if children:
        o["children"] = children
    return o


# ---- Pieces (templates) ----------------------------------------------------------------

def coin_piece():
    return {"name": "RunnerCoin", "tag": "coin", "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": 1.4}],
        "children": [mesh("cylinder", {"radius": 1.1, "height": 0.25}, "#ffd23f",
                          rotation=(90, 0, 0), name="Face", emission=[0.35, 0.28, 0.0])]}


def shield_piece():
    return {"name": "RunnerShield", "tag": "Shield", "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": 1.6}],
        "children": [mesh("sphere", {"radius": 1.3}, "#85f9ff", name="Bubble",
                          emission=[0.1, 0.35, 0.4]),
                     mesh("box", (0.8, 1.2, 0.3), "#1c7c8c", name="Crest")]}


def obstacle_piece():
    # The volume is a little narrower than the block, so a rider passing in the next lane
    # is never caught by its edge.
    return {"name": "RunnerBlock", "tag": "Obsta", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [5.0, 5.0, 2.0], "center": [0, 2.5, 0]}],
        "children": [mesh("box", (6.0, 4.2, 2.0), "#d64545", (0, 2.1, 0), name="Block"),
                     mesh("box", (6.2, 0.6, 2.1), "#f7f3e8", (0, 3.2, 0), name="Stripe"),
                     mesh("box", (6.2, 0.6, 2.1), "#f7f3e8", (0, 1.4, 0), name="Stripe2")]}


def pieces():
    return {"RunnerCoin": coin_piece(), "RunnerShield": shield_piece(),
            "RunnerBlock": obstacle_piece()}


# ---- The rider's flight, step by step --------------------------------------------------

def flight(z, y, long_jump, floor):
    """Where a flight from (y, z) comes down through `floor` + 0.5: (z, steps)."""
    rakkka, steps = 0.0, 0
    while True:
        rakkka -= 0.02
        y += rakkka + (1.25 if long_jump else 1.0)
        z += 2.0 if long_jump else 1.0
        steps += 1
        if rakkka + 1.0 < 0 and y <= floor + 0.5:
            return z, steps


class Course:
    def __init__(self, n, short_flights=False):
        self.n = n
        self.short_flights = short_flights  # the analog riders never fly the long jump's arc
        self.z = 0.0
        self.h = 0.0              # height of the road being ridden
        self.long = False         # after the first long jump every flight is long
        self.objects = []
        self.ramps = []           # ("normal" | "long" | "dash") in order, for the best score
        self.count = 0

    def add(self, o):
        self.count += 1
        o = dict(o)
        o["name"] = f'{o.get("name", "Piece")}-{self.count}'
        self.objects.append(o)

    def run(self, d):
        self.z += d
        return self

    def coins(self, lane, n, every=6.0, y=2.5):
        for i in range(n):
            self.add({"template": "RunnerCoin", "name": "Coin",
                      "position": r((LANES[lane + 1], self.h + y, self.z + i * every))})
        self.z += n * every
        return self

    def coins_at(self, xs, every=6.0, y=2.5):
        """A line of coins across the road, one at each x: the analog riders follow it."""
        for i, x in enumerate(xs):
            self.add({"template": "RunnerCoin", "name": "Coin",
                      "position": r((x, self.h + y, self.z + i * every))})
        self.z += len(xs) * every
        return self

    def block_at(self, *xs, gap=55.0):
        for x in xs:
            self.add({"template": "RunnerBlock", "name": "Block", "position": r((x, self.h, self.z))})
        self.z += gap
        return self

    def shield_at(self, x):
        self.add({"template": "RunnerShield", "name": "Shield",
                  "position": r((x, self.h + 2.5, self.z))})
        self.z += 20
        return self

    def block(self, *lanes, gap=55.0):
        for lane in lanes:
            self.add({"template": "RunnerBlock", "name": "Block",
                      "position": r((LANES[lane + 1], self.h, self.z))})
        self.z += gap
        return self

    def shield(self, lane):
        self.add({"template": "RunnerShield", "name": "Shield",
                  "position": r((LANES[lane + 1], self.h + 2.5, self.z))})
        self.z += 20
        return self

    def dash(self):
        self.add(volume("Dash", "Dash", (0, self.h + 3, self.z + 4), (WIDTH, 8, 8), [
            mesh("box", (WIDTH - 4, 0.05, 8), "#3ddc97", (0, -2.95, 0), name="Arrow",
                 emission=[0.1, 0.4, 0.25])]))
        self.ramps.append("dash")
        self.z += 30
        return self

    def hint(self, tag, depth=20.0):
        self.add(volume(tag, tag, (0, self.h + 4, self.z + depth / 2), (WIDTH, 10, depth)))
        return self

    def ramp(self, kind="normal", air=0.0, coins_in_air=0):
        """kind "normal" (marks J1..J5), "long" (J6: rated long jump), "air": lands on an
        elevated road `air` units long. The ramp starts at the cursor."""
        assert self.h == 0, "ramps start on the ground road"
        z0 = self.z
        long_jump = (self.long or kind == "long") and not self.short_flights
        kids = []
        # The ramp itself: a sloped slab and the coloured marks on it.
        slope = math.degrees(math.atan2(RAMP_TOP, RAMP_RUN))
        length = math.hypot(RAMP_RUN, RAMP_TOP)
        kids.append(mesh("box", (WIDTH - 6, 0.6, length), "#c9b79c",
                         (0, RAMP_TOP / 2 - 0.3, RAMP_RUN / 2), (-slope, 0, 0), name="Slab"))
        for i in range(5):
            t = (i + 0.5) / 5
            color = "#8a5cf6" if kind == "long" else MARK_COLORS[i]
            kids.append(mesh("box", (WIDTH - 6.4, 0.62, length / 5 - 0.2), color,
                             (0, RAMP_TOP * t - 0.28, RAMP_RUN * t), (-slope, 0, 0),
                             name=f"Mark{i + 1}"))
        kids.append(mesh("box", (WIDTH - 6, RAMP_TOP, 0.6), "#8c7a64",
                         (0, RAMP_TOP / 2, RAMP_RUN - 0.3), name="Back"))
        self.add({"name": "Ramp", "position": r((0, 0, z0)), "children": kids})
        # The climb: entered by the rider's front, left by its back.
        self.add(volume("JumpDai", "JumpDai", (0, 8, z0 + RAMP_RUN / 2), (WIDTH, 16, RAMP_RUN),
                        [{"name": "Lip", "position": r((0, RAMP_TOP - 8, RAMP_RUN / 2))}]))
        if kind == "long":
            self.add(volume("J6", "J6", (0, 8, z0 + 2), (WIDTH, 16, 4)))
            self.add(volume("J6x", "J6x", (0, 10, z0 + RAMP_RUN - 3), (WIDTH, 20, 4)))
        else:
            for i in range(5):
                self.add(volume(f"J{i + 1}", f"J{i + 1}",
                                (0, 10, z0 + MARK_RUN * (i + 0.5)), (WIDTH, 20, MARK_RUN)))
        # Take-off once the back leaves the climb.
        steps = math.ceil((RAMP_RUN + 2 * RIDER_HALF_Z) / CLIMB[1])
        takeoff_z = z0 - RIDER_HALF_Z + steps * CLIMB[1]
        takeoff_y = steps * CLIMB[0]
        floor = AIR_ROAD if kind == "air" else 0.0
        land_z, _ = flight(takeoff_z, takeoff_y, long_jump, floor)
        if coins_in_air:
            self.air_coins(takeoff_z, takeoff_y, long_jump, coins_in_air)
        end = land_z + 40
        if kind == "air":
            end = land_z + air
            self.add(volume("RoadAir", "RoadAir", (0, AIR_ROAD, 0), (WIDTH, 1, 1)) | {
                "position": r((0, AIR_ROAD, (takeoff_z + 8 + land_z + 40) / 2)),
                "components": [{"type": "BoxCollider", "isTrigger": True,
                                "size": r((WIDTH, 5.5, land_z + 32 - takeoff_z)),
                                "center": [0, -2.25, 0]}]})
            deck_start = land_z - 30
            self.add({"name": "AirRoad", "position": r((0, AIR_ROAD, (deck_start + end) / 2)),
                      "children": [
                          mesh("box", (WIDTH - 2, 0.8, end - deck_start), "#5c6b7a",
                               (0, -0.4, 0), name="Deck"),
                          mesh("box", (0.6, 1.4, end - deck_start), "#f7f3e8",
                               (-WIDTH / 2 + 1, 0.3, 0), name="EdgeL"),
                          mesh("box", (0.6, 1.4, end - deck_start), "#f7f3e8",
                               (WIDTH / 2 - 1, 0.3, 0), name="EdgeR")]})
            for k, z in enumerate(range(int(deck_start) + 10, int(end), 40)):
                self.add(mesh("box", (2, AIR_ROAD - 0.8, 2), "#46505c",
                              (0, (AIR_ROAD - 0.8) / 2, z), name="Pillar"))
            self.h = AIR_ROAD
            self.z = land_z + 20
        else:
            self.add(volume("Road", "Road", (0, -2.5, (takeoff_z + 6 + end) / 2),
                            (WIDTH, 6, end - takeoff_z - 6)))
            self.z = end + 5
        self.add(volume("JumpArea", "JumpArea", (0, 37, (z0 + end) / 2), (WIDTH, 86, end - z0)))
        self.air_end = end
        self.ramps.append("long" if kind == "long" else "normal")
        if kind == "long":
            self.long = True
        return self

    def air_coins(self, z, y, long_jump, n):
        rakkka, step = 0.0, 0
        placed = 0
        while placed < n:
            rakkka -= 0.02
            y += rakkka + (1.25 if long_jump else 1.0)
            z += 2.0 if long_jump else 1.0
            step += 1
            if step % 8 == 0:
                self.add({"template": "RunnerCoin", "name": "Coin", "position": r((0, y + 2, z))})
                placed += 1

    def down(self):
        """Leaves an elevated road: the rider drops back to the ground at its end."""
        assert self.h > 0
        self.z = max(self.z, self.air_end) + 10
        self.h = 0.0
        return self

    def best(self):
        """Points of the best run: Perfect on every rated ramp, chained bonuses."""
        speed, total, pending = 0.0, 0, 0
        for kind in self.ramps:
            if kind == "dash":
                speed = 0.45
                continue
            total += pending
            if kind == "long":
                pending, speed = 0, 0.35
                continue
            p = 300 * (1.5 if speed == 0.3 else 2 if speed == 0.35 else 1)
            pending = math.ceil(p / COUNT_PER_STEP) * COUNT_PER_STEP
            speed = 0.35
        return total + pending

    def finish(self, share):
        self.z += 220  # the last jump's points are counted in before the goal
        goal = self.z
        self.add(volume("Goal", "Goal", (0, 20, goal + 5), (WIDTH, 60, 10), [
            mesh("box", (1.2, 14, 1.2), "#f7f3e8", (-WIDTH / 2, -13, 0), name="PostL"),
            mesh("box", (1.2, 14, 1.2), "#f7f3e8", (WIDTH / 2, -13, 0), name="PostR"),
            mesh("box", (WIDTH + 1.2, 2.4, 1.2), "#e12d39", (0, -7, 0), name="Banner",
                 emission=[0.3, 0.05, 0.05])]))
        best = self.best()
        target = max(10, int(round(best * share / 10.0)) * 10)
        self.length = goal + 10
        return {"name": f"S{self.n}", "tag": "Stage",
                "children": [{"name": "TargetPoint",
                              "components": [{"type": "TargetPoint", "Target": target}]}]
                + self.objects}, target, best


# ---- The 27 courses and the alternative second -------------------------------------------

def stage_share(n):
    """How much of the best score a stage asks for: a quarter at first, near two thirds late."""
    return 0.25 + 0.4 * (n - 1) / 26


def basic(c, n):
    """The pattern of stage n: more ramps, blocks and tricks as n grows."""
    c.run(60)
    rounds = 1 + (n + 1) // 3
    for k in range(rounds):
        lane = [0, -1, 1][k % 3]
        c.coins(lane, 4 + n // 4)
        c.run(20)
        if n >= 3 or k > 0:
            free = [-1, 0, 1][(k + n) % 3]
            c.block(*[l for l in (-1, 0, 1) if l != free][: 1 + (n >= 8)])
        if n >= 5 and k % 2 == 1:
            c.shield([1, 0, -1][k % 3])
            c.block(-1, 0, 1, gap=60)
        if n >= 10 and k % 3 == 2:
            c.dash()
        if n >= 6 and k % 4 == 3:
            c.ramp("long")
        elif n >= 12 and k % 4 == 1:
            c.ramp("air", air=140 + 4 * n, coins_in_air=4)
            c.coins([-1, 1, 0][k % 3], 5)
            if n >= 15:
                c.block([0, -1, 1][k % 3], gap=45)
            c.down()
        else:
            c.ramp("normal", coins_in_air=3 if n >= 4 else 0)
        c.run(30)
    return c


def first(c):
    # Stage 1 teaches: a swipe hint, coins in each lane, one ramp with its tap hint.
    c.run(40).hint("Finger")
    c.run(30).coins(1, 5).run(30).coins(-1, 5).run(20)
    c.hint("Tuto3", 60)
    c.hint("JumpFinger", 60)
    c.run(60)
    c.ramp("normal")
    c.coins(0, 6)
    return c


def second_alt(c):
    # The alternative second stage: two ramps close together and a long coin line.
    c.run(60).coins(0, 8).run(20).block(0)
    c.ramp("normal", coins_in_air=3)
    c.coins(1, 6).run(20).block(1)
    c.ramp("normal", coins_in_air=3)
    return c


def course(n, alt=False):
    c = Course(n)
    if n == 1:
        first(c)
    elif alt:
        second_alt(c)
    else:
        basic(c, n)
    doc, target, best = c.finish(stage_share(n))
    if alt:
        doc["name"] = "S2g"
    return doc, target, best, c.length


def courses():
    out = {}
    for n in range(1, 28):
        out[f"S{n}"] = course(n)
    out["S2g"] = course(2, alt=True)
    out.update(extra_courses())
    return out


# ---- The extra stages of the analog riders -------------------------------------------------

RIGHT = [-8, -6, -4, -2, 0, 2, 4, 6, 8]
LEFT = RIGHT[::-1]


def drift(c):
    # Drift from side to side: coin lines cross the road, blocks leave one side free, a
    # long-jump ramp starts the bonus and two rated ramps use it.
    c.run(50).coins_at(RIGHT).run(25).block_at(-8).coins_at(LEFT).run(25).block_at(8)
    c.ramp("long")
    c.run(25).coins_at([0, 0, 3, 6, 8, 8]).run(10).shield_at(9).block_at(-8, 0, gap=60)
    c.ramp("normal", coins_in_air=3)
    c.run(25).coins_at(LEFT).run(20).block_at(0, 8, gap=60)
    c.ramp("normal", coins_in_air=3)
    c.coins_at(RIGHT)
    return c


def glide(c):
    # No ramps: the glide rider never leaves the road. Coins to drag across to, blocks to
    # glide round and a shield for the narrow bit.
    c.run(50).coins_at(RIGHT, every=8).run(30).block_at(-7, gap=50).block_at(7, gap=50)
    c.coins_at(LEFT, every=8).run(30).block_at(0, gap=60)
    c.shield_at(0).block_at(-8, 0, 8, gap=60)
    c.coins_at([0, 2, 4, 6, 8, 8, 8, 6, 4, 2, 0], every=8).run(30).block_at(-4, 4, gap=60)
    c.coins_at(LEFT, every=8)
    return c


def extra_courses():
    out = {}
    for number, build, share in ((101, drift, 0.3), (102, glide, 0.3)):
        c = build(Course(number, short_flights=True))
        doc, target, best = c.finish(share)
        out[f"S{number}"] = (doc, target, best, c.length)
    return out


# ---- Sceneries ------------------------------------------------------------------------------

SCENERY_LENGTH = 6400  # longer than the longest course
PLANE_Z = 831


def city(name, tint):
    kids = []
    for i, z in enumerate(range(-200, SCENERY_LENGTH, 70)):
        for side in (-1, 1):
            hgt = 30 + ((i * 37 + (side + 1) * 11) % 70)
            w = 22 + (i * 13) % 14
            x = side * (40 + (i * 7) % 20)
            shade = ["#8d99ae", "#6c7a89", "#a3b1c2", "#5d6d7e"][(i + side) % 4]
            kids.append(mesh("box", (w, hgt, 30), shade, (x, hgt / 2, z), name=f"Block{i}{side}"))
            kids.append(mesh("box", (w + 1, 1.2, 31), tint, (x, hgt, z), name=f"Roof{i}{side}"))
    return {"name": name, "children": kids}


def desert(name):
    kids = []
    for i, z in enumerate(range(-200, SCENERY_LENGTH, 60)):
        for side in (-1, 1):
            x = side * (45 + (i * 17) % 40)
            rad = 14 + (i * 5) % 12
            kids.append({"name": f"Dune{i}{side}", "position": r((x, -rad * 0.55, z)),
                         "scale": [1.6, 0.7, 1.2],
                         "components": [{"type": "MeshRenderer",
                                         "mesh": {"shape": "sphere", "radius": rad},
                                         "material": {"color": "#e0b77e"}}]})
            if i % 2 == 0:
                kids.append(mesh("cylinder", {"radius": 0.9, "height": 8}, "#4f8f4a",
                                 (side * 22, 4, z + 30), name=f"Cactus{i}{side}"))
    return {"name": name, "children": kids}


def forest(name):
    kids = []
    for i, z in enumerate(range(-200, SCENERY_LENGTH, 45)):
        for side in (-1, 1):
            x = side * (24 + (i * 11) % 30)
            hgt = 10 + (i * 3) % 8
            kids.append(mesh("cylinder", {"radius": 1.0, "height": hgt}, "#6b4f3a",
                             (x, hgt / 2, z), name=f"Trunk{i}{side}"))
            kids.append(mesh("sphere", {"radius": 6 + (i % 3)}, "#2f6b3a",
                             (x, hgt + 4, z), name=f"Crown{i}{side}"))
    return {"name": name, "children": kids}


def plane(name, color):
    return {"name": name, "children": [
        mesh("box", (1600, 1, SCENERY_LENGTH + 800), color, (0, 0, 0), name="Ground")]}


def road(name, color, line):
    # Placed at (-15, 0, -831) by the stage manager: its pieces sit back at x = 0, z >= -100.
    length = SCENERY_LENGTH + 200
    cz = 831 + length / 2 - 200
    kids = [mesh("box", (WIDTH, 0.2, length), color, (15, -0.1, cz), name="Asphalt"),
            mesh("box", (0.8, 0.24, length), line, (15 - WIDTH / 2 + 0.6, -0.08, cz),
                 name="EdgeL"),
            mesh("box", (0.8, 0.24, length), line, (15 + WIDTH / 2 - 0.6, -0.08, cz),
                 name="EdgeR")]
    for k, z in enumerate(range(-180, SCENERY_LENGTH, 24)):
        for x in (-4, 4):
            kids.append(mesh("box", (0.4, 0.24, 8), line, (15 + x, -0.08, 831 + z),
                             name=f"Dash{k}{x}"))
    return {"name": name, "children": kids}


def sceneries():
    return {
        "Stage1": city("Stage1", "#f2f4f7"),
        "Stage2": desert("Stage2"),
        "Stage3": forest("Stage3"),
        "Plane": plane("Plane", "#7d8a80"),
        "Plane2": plane("Plane2", "#d9b382"),
        "Plane3": plane("Plane3", "#3f6e45"),
        "Road1": road("Road1", "#3d4451", "#f7f3e8"),
        "Road2": road("Road2", "#8a6d4f", "#f4e1b5"),
        "Road3": road("Road3", "#4a4a45", "#e9e4c9"),
    }


# ---- The rider -----------------------------------------------------------------------------

def runner_controller():
    """The skater models' animator: ride, lean into a lane change, three jump poses, falls."""
    flag = lambda p, v=True: {"param": p, "op": "true" if v else "false"}
    clips = [c for c in anim.skater_clips()
             if c["name"] in ("skateboardingx", "flip_trickX", "airX", "Fall", "KickFlip",
                              "MelonGrab")]
    for c in clips:
        if c["name"] in ("KickFlip", "MelonGrab"):
            c["loop"] = True
    states = [{"name": "Ride", "clip": "skateboardingx"}, {"name": "Lean", "clip": "flip_trickX"},
              {"name": "Jump", "clip": "airX"}, {"name": "Jump2", "clip": "KickFlip"},
              {"name": "Jump3", "clip": "MelonGrab"}, {"name": "Hit", "clip": "Fall"}]
    tr = []

    def go(src, dst, conditions, duration=0.12):
        tr.append({"from": src, "to": dst, "conditions": conditions, "duration": duration})

    go("Ride", "Lean", [flag("isLeft")])
    go("Ride", "Lean", [flag("isRight")])
    go("Lean", "Ride", [flag("isLeft", False), flag("isRight", False)], 0.2)
    jumps = {"Jump": "isJump", "Jump2": "isJump2", "Jump3": "isJump3"}
    for state, param in jumps.items():
        for src in ("Ride", "Lean"):
            go(src, state, [flag(param)], 0.08)
        go(state, "Ride", [flag(p, False) for p in jumps.values()], 0.2)
    for src in ("Ride", "Lean", "Jump", "Jump2", "Jump3"):
        for p in ("isHit", "isHit2", "isHit3"):
            go(src, "Hit", [flag(p)], 0.05)
    params = [{"name": n, "type": "bool", "default": False}
              for n in ("isLeft", "isRight", "isJump", "isJump2", "isJump3", "isHit", "isHit2",
                        "isHit3")]
    return {"parameters": params, "clips": clips, "defaultState": "Ride", "states": states,
            "transitions": tr}


def board_controller():
    """The rider object's animator: the board tips into a lane change and kicks up on a jump."""
    def pose(name, rot, loop=True):
        return {"name": name, "length": 0.4, "loop": loop,
                "bones": {"skateboard": [{"t": 0, "rotation": rot}, {"t": 0.4, "rotation": rot}]}}

    flag = lambda p, v=True: {"param": p, "op": "true" if v else "false"}
    clips = [pose("Still", [0, 0, 0]), pose("TipLeft", [0, 0, -8]), pose("TipRight", [0, 0, 8]),
             pose("Kick", [-12, 0, 0])]
    states = [{"name": "Still"}, {"name": "TipLeft"}, {"name": "TipRight"}, {"name": "Kick"}]
    tr = [{"from": "Still", "to": "TipLeft", "conditions": [flag("isLeft")], "duration": 0.1},
          {"from": "Still", "to": "TipRight", "conditions": [flag("isRight")], "duration": 0.1},
          {"from": "TipLeft", "to": "Still", "conditions": [flag("isLeft", False)], "duration": 0.15},
          {"from": "TipRight", "to": "Still", "conditions": [flag("isRight", False)],
           "duration": 0.15}]
    for p in ("isJump", "isJump2", "isJump3"):
        tr.append({"from": "Still", "to": "Kick", "conditions": [flag(p)], "duration": 0.08})
    tr.append({"from": "Kick", "to": "Still", "conditions": [
        flag("isJump", False), flag("isJump2", False), flag("isJump3", False)], "duration": 0.2})
    params = [{"name": n, "type": "bool", "default": False}
              for n in ("isLeft", "isRight", "isJump", "isJump2", "isJump3")]
    return {"parameters": params, "clips": clips, "defaultState": "Still", "states": states,
            "transitions": tr}


def barrier_controller():
    """The shield bubble shivers for a moment when it takes a hit."""
    def clip(name, keys):
        return {"name": name, "length": 0.3, "loop": True, "bones": {"Barrier": keys}}

    clips = [clip("Calm", [{"t": 0, "rotation": [0, 0, 0]}]),
             clip("Shiver", [{"t": 0, "rotation": [0, 0, 0]}, {"t": 0.1, "rotation": [0, 0, 6]},
                             {"t": 0.2, "rotation": [0, 0, -6]}, {"t": 0.3, "rotation": [0, 0, 0]}])]
    flag = lambda v: [{"param": "isBarrier", "op": "true" if v else "false"}]
    return {"parameters": [{"name": "isBarrier", "type": "bool", "default": False}],
            "clips": clips, "defaultState": "Calm",
            "states": [{"name": "Calm"}, {"name": "Shiver"}],
            "transitions": [{"from": "Calm", "to": "Shiver", "conditions": flag(True)},
                            {"from": "Shiver", "to": "Calm", "conditions": flag(False),
                             "duration": 0.1}]}


def runner_model(n):
    m = rider.skater(n)
    m["position"] = r((0, 0.35 + rider.DECK_TOP * MODEL_SCALE, 0))
    m["scale"] = [MODEL_SCALE] * 3
    m["components"] = [{"type": "Animator", "controller": "Runner"}]
    return m


def particles(name, position, **fields):
    ps = {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "duration": 0.5,
          "emissionRate": 0, "lifetime": 0.6, "size": 0.5, "endSize": 0.1, "spread": 180}
    ps.update(fields)
    return {"name": name, "position": r(position), "components": [ps]}


def runner_rider(controller="ControllPlayer"):
    s = MODEL_SCALE
    board = {"name": "skateboard", "position": [0, 0.2, 0], "children": [
        mesh("box", (0.21 * s, 0.05 * s, 0.8 * s), "#3b3f8f", name="Deck"),
        mesh("box", (0.2 * s, 0.01 * s, 0.78 * s), "#202124", (0, 0.03 * s, 0), name="Grip"),
        mesh("box", (0.17 * s, 0.04 * s, 0.06 * s), "#b9bec6", (0, -0.04 * s, 0.25 * s),
             name="TruckF"),
        mesh("box", (0.17 * s, 0.04 * s, 0.06 * s), "#b9bec6", (0, -0.04 * s, -0.25 * s),
             name="TruckB")]}
    for label, x, z in (("FL", -0.09, 0.25), ("FR", 0.09, 0.25), ("BL", -0.09, -0.25),
                        ("BR", 0.09, -0.25)):
        board["children"].append(mesh("cylinder", {"radius": 0.03 * s, "height": 0.035 * s},
                                      "#f4e9c8", (x * s, -0.07 * s, z * s), (0, 0, 90),
                                      name="Wheel" + label))
    barrier = {"name": "BarrierC", "position": [0, 2.6, 0],
               "components": [{"type": "Animator", "controller": "RunnerBarrier"}],
               "children": [{"name": "Barrier", "components": [
                   {"type": "MeshRenderer", "mesh": {"shape": "sphere", "radius": 3.4},
                    "material": {"color": [0.52, 0.98, 1, 0.31]}}]}]}
    kids = [board, barrier,
            {"name": "Shake", "components": [{"type": "ImpulseSource", "amplitude": 0.8,
                                              "frequency": 14, "duration": 0.45}]},
            particles("Flash", (0, 3, 0), burstCount=20, color=[1, 0.85, 0.2, 1], speed=6),
            particles("Flash2", (0, 3, 0), burstCount=30, color=[0.52, 0.98, 1, 1], speed=6),
            particles("LandParticle", (0, 0.2, 0), burstCount=40, color=[0.85, 0.8, 0.7, 0.8],
                      speed=5, size=0.9, endSize=1.8, spread=80, direction=[0, 1, 0]),
            particles("JumpParticle1", (0, 0.5, -1), burstCount=15, color=[0.7, 0.7, 0.7, 1]),
            particles("JumpParticle2", (0, 0.5, -1), burstCount=25, color=[1, 0.88, 0.66, 1]),
            particles("JumpParticle3", (0, 0.5, -1), burstCount=35, color=[0.4, 0.8, 0.46, 1]),
            particles("JumpParticle4", (0, 0.5, -1), burstCount=50, color=[0.45, 0.83, 0.76, 1],
                      speed=8),
            particles("JumpParticle5", (0, 0.5, -1), burstCount=60, color=[0.55, 0.36, 0.96, 1],
                      speed=10),
            {"name": "Hakuryoku", "position": [0, 3, -2], "children": [
                particles("HakuryokuLines", (0, 0, 0), looping=True, emissionRate=60,
                          lifetime=0.3, speed=20, size=0.15, endSize=0.05,
                          color=[1, 1, 1, 0.6], direction=[0, 0, -1], spread=10, radius=3,
                          playOnAwake=True)]},
            {"name": "Hakuryoku2", "position": [0, 2, -2], "children": [
                particles("DashLines", (0, 0, 0), looping=True, emissionRate=80, lifetime=0.3,
                          speed=24, size=0.15, endSize=0.05, color=[0.24, 0.86, 0.6, 0.7],
                          direction=[0, 0, -1], spread=8, radius=3, playOnAwake=True)]}]
    kids += [runner_model(n) for n in range(1, 11)]
    return {"name": "RunnerRider", "tag": "Player", "components": [
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "isTrigger": True, "size": list(RIDER_BOX),
         "center": [0, RIDER_BOX[1] / 2, 0]},
        {"type": "Animator", "controller": "RunnerBoard"},
        {"type": "BlobShadow", "radius": 1.6, "opacity": 0.45, "maxDistance": 60,
         "rayStart": 1.0},
        {"type": controller}], "children": kids}
