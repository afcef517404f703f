"""The twenty mission layouts "M0" ... "M18" and "M55", and the two mission scenes.

Every layout is a walled park of its own round the spawn point (0, 4, 0), riding toward +z:
a deck at PLAZA high, its features along a few lanes, and the items the mission counts. The
layout's root carries the tag "Mission" and a TargetScore with the goal. Mission time runs
at 0.01225 mission seconds a fixed step (50 steps a second), so `times` mission seconds last
times / 0.6125 real seconds.

Units are metres; +z forward from the spawn, +x right, +y up.
"""

import math

import park
import parks23
from tvmath import r

PLAZA = 3.5
STEP_SECONDS = 0.01225 * 50  # mission seconds per real second
WALL_UP = 2.5

# Palettes: one per stretch of the list, in the sky's mood.
DAY = {"floor": "#9a958d", "lane": "#f7f3e8", "ramp": "#e8b76a", "deck": "#7fb2d8",
       "pipe": "#f2a65a", "wall": "#d46a5b", "wallTop": "#f0ece4", "rail": "#e4e8ec",
       "post": "#46505c", "kicker": "#5fb88a", "ring": "#ffcf3f", "can": "#e0413a",
       "zone": "#ff7a59"}
DUSK = dict(DAY, floor="#8d7f78", deck="#b98a6a", pipe="#e07a5f", wall="#6d4c6b",
            kicker="#c9a46a", ring="#ffe066", zone="#ff9f1c")
NIGHT = dict(DAY, floor="#5d6473", deck="#48607a", pipe="#6c8ebf", wall="#2d3142",
             wallTop="#9aa5b8", kicker="#4f9d8f", ring="#7cf2ff", can="#ff5d73",
             zone="#c77dff", ramp="#8f9fb8")


def palette(n):
    return DAY if n <= 4 else NIGHT if n > 9 else DUSK


# ---- Pieces ----------------------------------------------------------------------------------

def walled_deck(b, c, x0, x1, z0, z1, top=PLAZA):
    """The riding floor from the ground up to `top`, and walls all round it."""
    b.block("Deck", x0, x1, 0, top, z0, z1, c["floor"])
    h = top + WALL_UP
    b.block("WallWest", x0 - 1, x0, 0, h, z0 - 1, z1 + 1, c["wall"], tag=parks23.WALL)
    b.block("WallEast", x1, x1 + 1, 0, h, z0 - 1, z1 + 1, c["wall"], tag=parks23.WALL)
    b.block("WallSouth", x0, x1, 0, h, z0 - 1, z0, c["wall"], tag=parks23.WALL)
    b.block("WallNorth", x0, x1, 0, h, z1, z1 + 1, c["wall"], tag=parks23.WALL)
    for name, x in (("WallWestTop", x0 - 0.5), ("WallEastTop", x1 + 0.5)):
        b.look(name, (x, h + 0.05, (z0 + z1) / 2), (1.1, 0.1, z1 - z0 + 2), c["wallTop"])
    # The start box round the spawn.
    for name, size, pos in (("StartFront", (4.0, 0.02, 0.25), (0, 2.0)),
                            ("StartBack", (4.0, 0.02, 0.25), (0, -2.0)),
                            ("StartLeft", (0.25, 0.02, 4.0), (-2.0, 0)),
                            ("StartRight", (0.25, 0.02, 4.0), (2.0, 0))):
        b.look(name, (pos[0], top + 0.01, pos[1]), size, c["lane"])


def end_pipes(b, c, x0, x1, z0, z1, top=PLAZA, radius=4.0):
    """Quarter pipes across both ends, so a rider turns back rather than hitting a wall."""
    width = x1 - x0
    b.quarter("HalfPipeNorth", ((x0 + x1) / 2, top, z1 - radius), 0, radius, width, c["pipe"])
    b.quarter("HalfPipeSouth", ((x0 + x1) / 2, top, z0 + radius), 180, radius, width, c["pipe"])
    b.volume("HalfPipeZoneNorth", "HalfPipe", ((x0 + x1) / 2, top + radius / 2, z1 - radius / 2),
             (width, radius + 0.5, radius))
    b.volume("HalfPipeZoneSouth", "HalfPipe", ((x0 + x1) / 2, top + radius / 2, z0 + radius / 2),
             (width, radius + 0.5, radius))


def lane_marks(b, c, x, z0, z1, top=PLAZA, every=6.0):
    z = z0
    i = 0
    while z < z1:
        b.look(f"LaneMark{i}", (x, top + 0.01, z), (0.3, 0.02, 2.5), c["lane"])
        z += every
        i += 1


def kicker(b, c, name, x, z, width=3.0, rise=0.7, run=2.5, top=PLAZA):
    park.slope_up(b, name, x - width / 2, x + width / 2, z, z + run, top, rise, c["kicker"])


def funbox(b, c, name, x, z, width=6.0, rise=1.0, run=6.0, flat=6.0, top=PLAZA):
    """Up a bank, along a deck and down the far bank."""
    x0, x1 = x - width / 2, x + width / 2
    park.slope_up(b, name + "Up", x0, x1, z, z + run, top, rise, c["ramp"])
    b.block(name + "Top", x0, x1, top, top + rise, z + run, z + run + flat, c["deck"])
    park.slope_down(b, name + "Down", x0, x1, z + run + flat, z + 2 * run + flat, top + rise,
                    rise, c["ramp"])


def ring(b, c, name, x, z, y=None, width=8.0, height=3.2):
    """A gate to pass in the air (or crouched to jump): a Term1 volume in a frame."""
    y = PLAZA if y is None else y
    centre = (x, y + 0.3 + height / 2, z)
    frame = []
    for side, dx in (("L", -width / 2), ("R", width / 2)):
        frame.append({"name": name + "Post" + side, "position": r((dx, 0, 0)),
                      "components": [look_mesh((0.16, height, 0.16), c["ring"])]})
    frame.append({"name": name + "Top", "position": r((0, height / 2, 0)),
                  "components": [look_mesh((width + 0.16, 0.16, 0.16), c["ring"])]})
    b.add({"name": name, "tag": "Item", "position": r(centre), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": r((width, height, 6.0))},
        {"type": "Term1"}], "children": frame})


def can(b, c, name, x, z, y=None):
    """A can standing on the floor: jump over it (a push or a roll past it takes nothing)."""
    y = PLAZA if y is None else y
    b.add({"name": name, "tag": "Item", "position": r((x, y + 1.0, z)), "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.6, 2.0, 1.6]},
        {"type": "Term1"}], "children": [
        {"name": name + "Body", "position": [0, -0.55, 0], "components": [
            {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.3, "height": 0.8},
             "material": {"color": c["can"], "emission": [0.3, 0.05, 0.05]}}]},
        {"name": name + "Lid", "position": [0, -0.13, 0], "components": [
            {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.3, "height": 0.05},
             "material": {"color": "#e4e8ec"}}]}]})


def look_mesh(size, color):
    return {"type": "MeshRenderer", "mesh": {"shape": "box", "size": r(size)},
            "material": {"color": color, "emission": [0.25, 0.2, 0.05]}}


def grind_zone(b, c, name, x, z0, length, y=None, height=0.5):
    """A grind rail whose "rail" volume also carries the Term2 that counts a grind on it."""
    y = PLAZA if y is None else y
    b.grind_rail(name, (x, y + height, z0), (x, y + height, z0 + length), c["zone"], y,
                 c["post"])
    zone = next(o for o in b.objects if o["name"] == name + "Zone")
    zone["components"].append({"type": "Term2"})
    b.look(name + "Glow", (x, y + 0.01, z0 + length / 2), (1.4, 0.02, length), c["zone"])


def spawn_spot(b, template, x, z, y=None):
    """Where the stage builder puts a hazard made by name; skipped while none exists."""
    y = PLAZA if y is None else y
    b.add({"name": template, "tag": "Spawn", "position": r((x, y, z))})


# ---- The layouts -----------------------------------------------------------------------------

# n: (MissionType, Target, Times, English condition, Japanese condition)
GOALS = {
    0: (0, 300, 40, "SCORE 300 POINTS!", "300ポイントを取ろう!"),
    1: (1, 3, 40, "JUMP THROUGH 3 RINGS!", "ジャンプでリングを3つくぐろう!"),
    2: (0, 800, 40, "SCORE 800 POINTS!", "800ポイントを取ろう!"),
    3: (2, 1, 40, "OLLIE ONTO THE RAIL!", "オーリーでレールに乗ろう!"),
    4: (1, 5, 45, "COLLECT 5 CANS!", "缶を5つ集めよう!"),
    5: (3, 400, 40, "LAND A 400 POINT JUMP!", "1回のジャンプで400ポイント!"),
    6: (0, 1500, 45, "SCORE 1500 POINTS!", "1500ポイントを取ろう!"),
    7: (1, 4, 35, "JUMP THROUGH 4 RINGS!", "ジャンプでリングを4つくぐろう!"),
    8: (2, 2, 45, "OLLIE ONTO 2 RAILS!", "オーリーでレールに2本乗ろう!"),
    9: (3, 600, 40, "LAND A 600 POINT JUMP!", "1回のジャンプで600ポイント!"),
    10: (0, 2500, 50, "SCORE 2500 POINTS!", "2500ポイントを取ろう!"),
    11: (1, 8, 40, "COLLECT 8 CANS!", "缶を8つ集めよう!"),
    12: (1, 10, 30, "COLLECT 10 CANS!", "缶を10個集めよう!"),
    13: (2, 3, 40, "OLLIE ONTO 3 RAILS!", "オーリーでレールに3本乗ろう!"),
    14: (3, 800, 35, "LAND AN 800 POINT JUMP!", "1回のジャンプで800ポイント!"),
    15: (0, 3000, 45, "SCORE 3000 POINTS! A ROBOT IS COMING!", "3000ポイント!ロボットに注意!"),
    16: (1, 5, 30, "JUMP THROUGH 5 RINGS!", "ジャンプでリングを5つくぐろう!"),
    17: (2, 4, 35, "OLLIE ONTO 4 RAILS!", "オーリーでレールに4本乗ろう!"),
    18: (0, 4500, 50, "SCORE 4500 POINTS! A ROBOT IS COMING!", "4500ポイント!ロボットに注意!"),
    55: (1, 5, 45, "RIDE DOWN AND COLLECT 5 CANS!", "下って缶を5つ集めよう!"),
}


def score_park(b, c, n):
    """Score attacks: kickers down the middle, funboxes beside, more of both further on."""
    length = 160 + 10 * n
    x0, x1 = -18.0, 18.0
    walled_deck(b, c, x0, x1, -20, length)
    end_pipes(b, c, x0, x1, -20, length)
    lane_marks(b, c, 0, 6, length - 10)
    count = 3 + n // 3
    for i in range(count):
        z = 20 + i * (length - 40) / count
        kicker(b, c, f"Kicker{i}", -10 if i % 2 else 10, z)
        if i % 2 == 0:
            funbox(b, c, f"Funbox{i}", -10, z + 4, width=5)
    b.grind_rail("SideRail", (13, PLAZA + 0.5, 30), (13, PLAZA + 0.5, 50), c["rail"], PLAZA,
                 c["post"])


def ring_park(b, c, n, points):
    """Rings down the park, on the line a rider takes who pushes and jumps every four
    seconds; later lists have more of them and less time."""
    length = max(z for _, z in points) + 70
    x0, x1 = -24.0, 24.0
    walled_deck(b, c, x0, x1, -20, length)
    end_pipes(b, c, x0, x1, -20, length)
    lane_marks(b, c, 0, 6, length - 10)
    for i, (x, z) in enumerate(points):
        ring(b, c, f"Ring{i}", x, z)
    for i in range(2):
        funbox(b, c, f"Funbox{i}", 19 * (1 if i else -1), 40 + i * 30, width=5)


def can_park(b, c, n, points):
    """Cans to pick up along the lane, kickers beside it."""
    length = max(z for _, z in points) + 70
    x0, x1 = -16.0, 16.0
    walled_deck(b, c, x0, x1, -20, length)
    end_pipes(b, c, x0, x1, -20, length)
    lane_marks(b, c, 0, 6, length - 10)
    # Each can stands in a row of three across the lane, so a line a little off still
    # meets one.
    for x, z in points:
        for dx in (-1.4, 0.0, 1.4):
            spawn_spot(b, "Cola", x + dx, z)
    for i in range(3):
        kicker(b, c, f"Kicker{i}", 10 if i % 2 else -10, 30 + i * 25)


# A rail line. The bar stands over the deck, so a board that only rolls off the deck meets
# its end. Its "rail" volume starts a little past the bar's end, so a board ollied off the
# deck is on the bar (its front sensor already touching it) by the time the volume takes it,
# and reaches high, so a board still rising or flying over the gap is taken too.
BAR_UP = 0.25
CATCH_FROM = -0.35
CATCH_UP = 1.2
ZONE_INSET = 0.3
LINE_DECK_H = 1.2
LINE_BANK = 8.0


def rail_line(b, c, z0, count, deck_len, gap_len, lead=12.0, width=3.0):
    """One bank up onto a raised deck crossed by `count` gaps, a grind rail over each, decks
    of `deck_len` between them to land and set up the next ollie, and one bank down. A board
    that just rolls off a deck meets the bar's end and drops into the gap; one ollied off the
    deck is taken by the volume round the bar, which turns it along the bar and counts the
    grind (the volume carries the Term2), and the bar carries it to the next deck.
    Returns where the line ends."""
    top = PLAZA + LINE_DECK_H
    sink = PLAZA - park.sunk(PLAZA)
    b.slab("LineBankUp", (0, PLAZA, z0), (0, top, z0 + LINE_BANK), width, c["ramp"],
           fill=c["ramp"])
    z = z0 + LINE_BANK

    def deck(name, a, length):
        b.box(name, (0, (top + park.sunk(PLAZA)) / 2, a + length / 2),
              (width, LINE_DECK_H + sink, length), c["deck"])

    deck("LineDeck0", z, lead)
    z += lead
    for i in range(count):
        name = f"GrindRail{i}"
        a = z + parks23.GAP_RAIL_STANDOFF
        run = gap_len - 2 * parks23.GAP_RAIL_STANDOFF
        bar_top = top + BAR_UP
        b.railx(name + "Bar", (0, bar_top, a), (0, bar_top, a + run), c["zone"],
                size=(0.14, 0.1))
        # Drawn only: the board's front sensor reaches below the bar, and touching a post
        # there would end the grind the volume counts.
        for j, t in enumerate((0.15, 0.85)):
            pz = a + run * t
            b.look(f"{name}Post{j}", (0, (PLAZA + bar_top - 0.1) / 2, pz),
                   (0.07, bar_top - 0.1 - PLAZA, 0.07), c["post"])
        band = CATCH_UP - CATCH_FROM
        # The ends lie past the volume's faces, at the bar's top: a board taken at the near
        # face would stand right over an end there, and facing it would point it into the gap.
        ends = [{"name": "End0", "position": r((0, -CATCH_FROM - band / 2, -run / 2 - 2.0))},
                {"name": "End1", "position": r((0, -CATCH_FROM - band / 2, run / 2 + 2.0))}]
        b.volume(name + "Zone", "rail", (0, bar_top + CATCH_FROM + band / 2, a + run / 2),
                 (1.0, band, run - 2 * ZONE_INSET), children=ends)
        zone = b.objects[-1]
        zone["components"].append({"type": "Term2"})
        b.look(name + "Glow", (0, PLAZA + 0.01, z + gap_len / 2), (1.4, 0.02, gap_len),
               c["zone"])
        z += gap_len
        last = i == count - 1
        deck(f"LineDeck{i + 1}", z, lead if last else deck_len)
        z += lead if last else deck_len
    b.slab("LineBankDown", (0, top, z), (0, PLAZA, z + LINE_BANK), width, c["ramp"],
           fill=c["ramp"])
    return z + LINE_BANK


LINES = {3: (8.0, 8.0), 8: (12.0, 8.0), 13: (10.0, 9.0), 17: (9.0, 10.0)}


def grind_park(b, c, n, count):
    """Grind missions: a line of gap rails down the lane, one more than the goal asks; later
    lines have shorter decks between longer gaps."""
    x0, x1 = -18.0, 18.0
    deck_len, gap_len = LINES[n]
    end = rail_line(b, c, 20.0, count, deck_len, gap_len)
    length = end + 60
    walled_deck(b, c, x0, x1, -20, length)
    end_pipes(b, c, x0, x1, -20, length)
    lane_marks(b, c, 8, 6, length - 10)
    funbox(b, c, "Funbox", -11, 60, width=5)


def drop_park(b, c, n, height, run_degrees):
    """Best landing: a stair of decks up to a high start, a drop-in down and a big kicker
    off the bottom onto a long landing."""
    x0, x1 = -16.0, 16.0
    length = 220
    top = PLAZA + height
    walled_deck(b, c, x0, x1, -20, length)
    end_pipes(b, c, x0, x1, -20, length)
    # A bank from the start deck up to the tower deck, the drop-in back down, the kicker.
    run = height / math.tan(math.radians(run_degrees))
    z = 10.0
    park.slope_up(b, "Bank", -6, 6, z, z + run, PLAZA, height, c["ramp"])
    b.block("Tower", -6, 6, PLAZA, top, z + run, z + run + 8, c["deck"])
    down = height / math.tan(math.radians(run_degrees + 8))
    zd = z + run + 8
    park.slope_down(b, "DropIn", -6, 6, zd, zd + down, top, height, c["pipe"])
    b.block("DropBase", -6, 6, PLAZA, PLAZA + 0.01, zd, zd + down, c["wall"], tag=parks23.WALL)
    kicker(b, c, "BigKicker", 0, zd + down + 6, width=6, rise=1.2 + height / 10, run=4.0)
    lane_marks(b, c, 0, zd + down + 14, length - 10)


def tower_park(b, c):
    """Mission 4's other park: from a tower high over the harbour, a long run down in
    terraces to the cans below."""
    x0, x1 = -14.0, 14.0
    walled_deck(b, c, x0, x1, -20, 300)
    end_pipes(b, c, x0, x1, -20, 300)
    top = 59.5
    b.block("Tower", -8, 8, PLAZA, top, 40, 60, c["deck"])
    parks23.guard(b, "Tower", -8, 8, 40, 60, top, 2.0, c["pipe"], c["wall"], c["rail"], "N")
    a = (0.0, top, 60.0)
    # (degrees, drop): bends over gently, holds a steep face, bends back out.
    i = 0
    for deg, drop in ((8, 0.5), (20, 2.0), (32, 40.0), (20, 8.0), (10, 4.0), (5, 1.5)):
        t = math.radians(deg)
        bb = (0.0, a[1] - drop, a[2] + drop / math.tan(t))
        b.slab(f"Descent{i}", a, bb, 12.0, c["ramp"], thickness=drop / math.cos(t) + 0.5)
        if deg >= 10:
            b.over(f"Descent{i}Zone", "BigSlope", a, bb, 12.0)
        i += 1
        a = bb
    b.block("DescentBase", -6, 6, PLAZA, PLAZA + 0.01, 60, a[2], c["wall"], tag=parks23.WALL)
    for x, z in CANS[55]:
        for dx in (-1.4, 0.0, 1.4):
            spawn_spot(b, "Cola", x + dx, z)


# Where the rings and cans lie: (x, z) on the line of a rider who pushes straight on and
# jumps every four seconds (rings) or just pushes (cans). One more than the goal asks.
LINE = [(-0.8, 56.5), (-1.2, 94.0), (-2.1, 132.7), (-3.5, 170.0), (-4.5, 206.4),
        (-5.4, 243.8)]
RINGS = {1: [(0, 57.0), (0, 96.0), (0, 135.0), (0, 174.0), (0, 212.0)],
         7: [(-0.1, 57.0), (0.3, 95.4), (0.7, 133.3), (1.0, 170.5), (1.1, 207.4)],
         16: LINE}
CANS = {
    4: [(0, 30), (0, 45), (0, 60), (0, 75), (0, 90), (0, 105)],
    11: [(0, 25 + 10 * i) for i in range(9)],
    12: [(0, 25 + 10 * i) for i in range(11)],
    55: [(0, 160), (0, 175), (0, 190), (0, 205), (0, 220), (0, 235)],
}


def build(n):
    c = palette(n)
    b = parks23.Builder()
    kind = GOALS[n][0]
    if n == 55:
        tower_park(b, c)
    elif kind == 0:
        score_park(b, c, n)
        if n >= 15:
            # A robot waits at the far end and sets off after the rider.
            spawn_spot(b, "Robot", 14 if n == 15 else -14, 150 + 10 * n)
    elif kind == 1 and n in CANS:
        can_park(b, c, n, CANS[n])
    elif kind == 1:
        ring_park(b, c, n, RINGS[n])
    elif kind == 2:
        grind_park(b, c, n, GOALS[n][1] + 1)
    else:
        drop_park(b, c, n, {5: 4.0, 9: 7.0, 14: 11.0}[n], {5: 16, 9: 18, 14: 20}[n])
    return b.objects


def layout(n):
    kind, target, times, en, ja = GOALS[n]
    return {"name": f"M{n}", "tag": "Mission",
            "components": [{"type": "TargetScore", "Target": target, "MissionType": kind,
                            "Times": times, "Terms": en, "TermsJa": ja}],
            "children": build(n)}


LAYOUTS = list(range(19)) + [55]


def real_seconds(times):
    return times / STEP_SECONDS


# ---- Animators -------------------------------------------------------------------------------

def flag_controller(*flags):
    """A controller that only holds bool flags, for panels whose motion follows them."""
    return {"parameters": [{"name": f, "type": "bool", "default": False} for f in flags],
            "clips": [{"name": "Idle", "length": 1, "loop": True, "bones": {}}],
            "defaultState": "Idle", "states": [{"name": "Idle"}], "transitions": []}


def timer_controller():
    """The clock's alarm in the last ten seconds: its dial shakes and jumps toward the eye."""
    keys = []
    for i, (deg, push) in enumerate(((0, 0), (-14, 0.04), (0, 0), (14, 0.04), (0, 0))):
        keys.append({"t": round(i * 0.125, 3), "rotation": [0, 0, deg], "position": [0, 0, -push]})
    return {"parameters": [],
            "clips": [{"name": "Pulse", "length": 0.5, "loop": True, "bones": {"Dial": keys}}],
            "defaultState": "Pulse", "states": [{"name": "Pulse"}], "transitions": []}


# ---- UI helpers ------------------------------------------------------------------------------

WHITE = [1, 1, 1, 1]
INK = [0.1, 0.11, 0.15, 0.85]
ORANGE = [0.98, 0.55, 0.18, 1]
GREEN = [0.36, 0.75, 0.45, 1]
BLUE = [0.25, 0.5, 0.85, 1]
GREY = [0.45, 0.47, 0.52, 1]
RED = [0.86, 0.33, 0.33, 1]


def rect(anchor, position, size):
    return park.rect(anchor, position, size)


def label(name, en, ja, size, color=WHITE, anchor=(0.5, 0.5), position=(0, 0), box=(600, 80),
          bold=True, stretch=False):
    comps = [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
              "sizeDelta": [0, 0]} if stretch else rect(list(anchor), list(position), list(box)),
             park.text(en, size, color, "MiddleCenter", bold)]
    if ja is not None:
        comps.append({"type": "LocalizedText", "en": en, "ja": ja})
    return {"name": name, "components": comps}


def button(name, en, ja, calls, position, size=(280, 90), color=ORANGE, anchor=(0.5, 0.5),
           cancel=False, font=34, radius=None):
    b = {"type": "Button", "onClick": calls}
    if cancel:  # the one Escape or a pad's B presses
        b["cancel"] = True
    o = {"name": name.split("/")[-1], "components": [
        rect(list(anchor), list(position), list(size)),
        {"type": "Image", "color": color,
         "cornerRadius": min(size) / 2 if radius is None else radius}, b,
        {"type": "ButtonSize"}]}
    o["children"] = [label(o["name"] + "Label", en, ja, font, stretch=True)]
    return o


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def panel(name, size, children, color=INK, active=True, position=(0, 0)):
    o = {"name": name, "components": [rect([0.5, 0.5], list(position), list(size)),
                                      {"type": "Image", "color": color, "cornerRadius": 30}],
         "children": children}
    if not active:
        o["active"] = False
    return o


def kept():
    return park.kept()


# ---- The "Mission" scene ---------------------------------------------------------------------

GUI = "MissionCanvas"


def gui_call(method, arg=None):
    return call(GUI, "MissionGUI", method, arg)


def show_call(method):
    return call(GUI, "MissionShow", method)


def home_call():
    return call("ScreenManager", "BackHome", "LeaveMode")


def result_panel(name, title_en, title_ja, color, lines, buttons):
    kids = [label(name + "Title", title_en, title_ja, 64, color, position=(0, 150),
                  box=(760, 90))]
    kids += lines
    kids += buttons
    return panel(name, (860, 480), kids)


def mission_hud():
    hud = park.hud()
    hud["components"] = [c for c in hud["components"] if c["type"] != "ScoreChanger"]
    hud["children"] = [k for k in hud["children"] if k["name"] not in ("BestScore", "WorldRecord")]
    return hud


def mission_canvas():
    # The timer: its text inside two rings, top left; the clock beside it is 3D (see camera).
    ring_objs = [
        {"name": "Circle1", "components": [rect([0.5, 0.5], [0, 0], [150, 150]),
                                           {"type": "Image", "color": [1, 1, 1, 0.3],
                                            "cornerRadius": 75, "raycastTarget": False}]},
        {"name": "Circle2", "components": [rect([0.5, 0.5], [0, 0], [120, 120]),
                                           {"type": "Image", "color": [0.1, 0.11, 0.15, 0.55],
                                            "cornerRadius": 60, "raycastTarget": False}]},
        {"name": "Time", "components": [rect([0.5, 0.5], [0, 0], [140, 80]),
                                        park.text("0", 54, WHITE, "MiddleCenter", True)]},
    ]
    timer = {"name": "TimeRing", "components": [rect([0, 1], [110, -110], [150, 150])],
             "children": ring_objs}
    # Score: its size pops to 170 and settles at 150; drawn at a third of that.
    score = {"name": "Score", "scale": [0.3, 0.3, 1], "components": [
        rect([0.5, 1], [0, -100], [2400, 220]), park.text("SCORE:0", 150, WHITE, "MiddleCenter", True)]}
    target = {"name": "Target", "components": [rect([0.5, 1], [0, -50], [700, 60]),
                                               park.text("TARGET:0", 40, [1, 0.85, 0.25, 1],
                                                         "MiddleCenter", True)]}
    start = button("StartButton", "START", "スタート",
                   [gui_call("StartMission"), call(GUI + "/TermPanel", "PanelMotion", "Close")],
                   (120, -150), color=GREEN)
    leave = button("TermHomeButton", "HOME", "ホーム", [home_call()], (-180, -150), size=(220, 90),
                   color=GREY, cancel=True)
    term = {"name": "TermPanel", "components": [
        rect([0.5, 0.5], [0, 0], [860, 440]), {"type": "Image", "color": INK, "cornerRadius": 30},
        {"type": "Animator", "controller": "MissionPanel"},
        {"type": "PanelMotion", "startOpen": True, "slideOffset": [0, 720], "duration": 0.3}],
        "children": [label("TermTitle", "MISSION", "ミッション", 56, [1, 0.85, 0.25, 1],
                           position=(0, 140)),
                     {"name": "MissionText", "components": [
                         rect([0.5, 0.5], [0, 20], [800, 120]),
                         park.text("", 44, WHITE, "MiddleCenter", True)]},
                     start, leave]}
    row = -150
    suc = result_panel("SucPanel", "MISSION CLEAR!", "ミッションクリア!", [0.5, 1, 0.58, 1], [
        label("SucCoins", "+100 COINS", "+100コイン", 40, position=(0, 70)),
        button("CoinX3", "x3 COINS (AD)", "コイン3倍(広告)", [show_call("showMissionReward")],
               (0, -20), size=(420, 80), color=BLUE, font=30),
        {"name": "GetCoinText", "components": [rect([0.5, 0.5], [0, 20], [600, 40]),
                                               park.text("", 28, WHITE, "MiddleCenter", True)]},
    ], [button("NextButton", "NEXT", "つぎへ", [gui_call("NextMission")], (270, row), size=(240, 90),
               color=GREEN),
        button("SucRetryButton", "RETRY", "リトライ", [gui_call("RetryMission")], (0, row),
               size=(240, 90)),
        button("SucFreePlayButton", "FREE PLAY", "フリープレイ", [gui_call("ToFreePlay")],
               (-270, row), size=(240, 90), color=GREY, font=28),
        button("SucHomeButton", "HOME", "ホーム", [home_call()], (380, 200), size=(90, 60),
               color=GREY, cancel=True, font=22)])
    fal = result_panel("FalPanel", "MISSION FAILED", "ミッション失敗", [1, 0.45, 0.45, 1], [
        label("FalHint", "TRY AGAIN OR SKIP IT", "もう一度か、スキップしよう", 34, position=(0, 70)),
    ], [button("RetryButton", "RETRY", "リトライ", [gui_call("RetryMission")], (270, row),
               size=(240, 90), color=GREEN),
        button("SkipButton", "SKIP (AD)", "スキップ(広告)", [show_call("showSkipReward")], (0, row),
               size=(240, 90), color=BLUE, font=28),
        button("FreeCoinsButton", "FREE COINS", "無料コイン", [gui_call("ToFreeCoins")],
               (-270, row), size=(240, 90), font=28),
        button("FalFreePlayButton", "FREE PLAY", "フリープレイ", [gui_call("ToFreePlay")],
               (0, -30), size=(300, 80), color=GREY, font=28),
        button("FalHomeButton", "HOME", "ホーム", [home_call()], (380, 200), size=(90, 60),
               color=GREY, cancel=True, font=22)])
    images = []
    for i, (en, ja, color) in enumerate((("SKATER 2", "スケーター2", [0.55, 0.4, 0.9, 1]),
                                         ("BOARD 2", "ボード2", [0.3, 0.7, 0.9, 1]),
                                         ("1000 COINS", "1000コイン", [1, 0.8, 0.25, 1]),
                                         ("SKATER 4", "スケーター4", [0.9, 0.45, 0.6, 1])), 1):
        images.append({"name": f"BonusImage{i}", "components": [
            rect([0.5, 0.5], [0, 30], [300, 150]), {"type": "Image", "color": color,
                                                     "cornerRadius": 24}],
            "children": [label(f"BonusImage{i}Label", en, ja, 40, stretch=True)]})
    bonus = panel("BonusPanel", (860, 480), [
        {"name": "BonText", "components": [rect([0.5, 0.5], [0, 160], [800, 80]),
                                           park.text("", 52, [1, 0.85, 0.25, 1], "MiddleCenter",
                                                     True)]}] + images + [
        button("BonusGetButton", "GET IT (AD)", "ゲット(広告)", [show_call("showBonusReward")],
               (150, -150), size=(300, 90), color=BLUE, font=30),
        button("BonusSkipButton", "NO THANKS", "いらない", [gui_call("SucMissionx")], (-190, -150),
               size=(260, 90), color=GREY, cancel=True, font=30)])
    review = panel("ReviewPanel", (760, 400), [
        label("ReviewText", "DO YOU LIKE TARVELLO?", "TARVELLOは好き?", 48, position=(0, 90),
              box=(700, 90)),
        button("RateYesButton", "YES", "はい", [gui_call("RateYes")], (150, -80), size=(240, 90),
               color=GREEN),
        button("RateNoButton", "NO", "いいえ", [gui_call("RateNo")], (-150, -80), size=(240, 90),
               color=GREY),
        button("RateCloseButton", "X", None, [gui_call("SucMissionRate")], (330, 150),
               size=(70, 70), color=GREY, cancel=True, font=30)])
    refs = {"type": "MissionGUI", "Circle1": GUI + "/TimeRing/Circle1",
            "Circle2": GUI + "/TimeRing/Circle2", "MC": "MissionController",
            "RT1": "Main Camera/TimeBG/Dial/HandLong", "RT2": "Main Camera/TimeBG/Dial/HandShort"}
    return {"name": GUI, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
         "sortOrder": 10}, refs, {"type": "MissionShow"}],
        "children": [timer, target, score, term, suc, fal, bonus, review]}


def clock():
    """The 3D clock by the timer: a dial a little in front of the camera, its hands turning
    until the run ends. "TimeBG" carries the alarm animator the referee switches on."""
    dial = {"name": "Dial", "components": []}
    face = {"name": "Face", "rotation": [90, 0, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.07, "height": 0.01},
         "material": {"color": "#f4efe6", "unlit": True}}]}
    rim = {"name": "Rim", "position": [0, 0, 0.004], "rotation": [90, 0, 0], "components": [
        {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.08, "height": 0.01},
         "material": {"color": "#e0413a", "unlit": True}}]}

    def hand(name, length, width, speed, color):
        return {"name": name, "position": [0, 0, -0.008], "components": [
            {"type": "RotateTime", "angle": [0, 0, speed]}], "children": [
            {"name": name + "Bar", "position": [0, length / 2, 0], "components": [
                {"type": "MeshRenderer", "mesh": {"shape": "box", "size": [width, length, 0.004]},
                 "material": {"color": color, "unlit": True}}]}]}

    dial["children"] = [face, rim, hand("HandLong", 0.06, 0.008, -360, "#2a2d34"),
                        hand("HandShort", 0.04, 0.012, -30, "#2a2d34")]
    return {"name": "TimeBG", "position": [-0.72, 0.5, 1.2], "components": [
        {"type": "Animator", "controller": "MissionTimer"}], "children": [dial]}


SKIES = (("Sky1", "#86c5ff", "#d9f0ff"), ("Sky2", "#f29e6d", "#ffd9a8"),
         ("Sky3", "#0f1630", "#33406b"))


def sky(name, top, horizon):
    dome = {"type": "MeshRenderer", "mesh": {"shape": "sphere", "radius": 700, "segments": 24},
            "material": {"color": top, "unlit": True, "doubleSided": True}}
    band = {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 690, "height": 160},
            "material": {"color": horizon, "unlit": True, "doubleSided": True}}
    return {"name": name, "components": [dome],
            "children": [{"name": name + "Horizon", "position": [0, 20, 0], "components": [band]}]}


def mission_scene():
    objects = kept()
    objects.append({"template": "PausePanel"})
    objects.append({"name": "StageManager",
                    "components": [{"type": "StageContoller"}, {"type": "VcamWork2"}]})
    objects.append({"name": "ScreenManager", "components": [{"type": "BackHome"}]})
    # The clear's interstitial and the rating flow's carrier.
    objects += [{"template": "MissionInste"}, {"template": "Review"}]
    cams = parks23.cameras(1500)
    for o in cams:
        if o["name"] == "Main Camera":
            o["children"] = [clock()]
    objects += cams
    objects.append(parks23.sun((50, -30, 0), (1, 0.96, 0.9), 1.0))
    objects += [sky(*s) for s in SKIES]
    objects.append({"name": "MissionController", "components": [
        {"type": "MissionController", "sky1": "Sky1", "sky2": "Sky2", "sky3": "Sky3"}]})
    objects.append(mission_hud())
    objects.append(mission_canvas())
    settings = {"clearColor": [0.62, 0.78, 0.95], "ambient": [0.45, 0.47, 0.54],
                "sky": {"top": [0.25, 0.5, 0.9], "horizon": [0.82, 0.9, 0.98],
                        "bottom": [0.6, 0.64, 0.68]}}
    return {"settings": settings, "objects": objects}


# ---- The "MissionSelect" scene ---------------------------------------------------------------

SELECT = "MissionSelectManager"


def select_call(method, arg=None):
    return call(SELECT, "MissionSelect", method, arg)


def select_scene():
    objects = kept()
    objects.append({"name": "Main Camera", "tag": "MainCamera", "position": [0, 3, -8],
                    "rotation": [12, 0, 0],
                    "components": [{"type": "Camera", "clearColor": [0.45, 0.62, 0.85]}]})
    objects.append(parks23.sun((50, -30, 0), (1, 0.96, 0.9), 1.0))
    b = parks23.Builder()
    b.block("Ground", -40, 40, -1, 0, -10, 60, "#8f8b85")
    kicker(b, DAY, "Kicker", -4, 6, top=0)
    b.grind_rail("Rail", (4, 0.5, 4), (4, 0.5, 14), DAY["zone"], 0, DAY["post"])
    for i in range(3):
        ring(b, DAY, f"Ring{i}", -4 + 4 * i, 20 + 3 * i, y=0)
    for o in b.objects:  # scenery only: nothing here counts or collides
        o["components"] = [c for c in o["components"] if c["type"] == "MeshRenderer"]
        for k in o.get("children", []):
            k["components"] = [c for c in k.get("components", []) if c["type"] == "MeshRenderer"]
    objects.append({"name": "Backdrop", "children": b.objects})
    objects.append({"name": "ScreenManager", "components": [{"type": "BackHome"}]})
    buttons = []
    slots = []
    for m in range(18):
        col, line = m % 6, m // 6
        pos = [-475 + col * 190, 140 - line * 170]
        slots.append({"name": f"Slot{m + 1}", "components": [
            rect([0.5, 0.5], pos, [160, 140]),
            {"type": "Image", "color": [0.2, 0.22, 0.28, 0.9], "cornerRadius": 24}],
            "children": [label(f"Slot{m + 1}Label", "?", None, 48, [1, 1, 1, 0.35],
                               stretch=True)]})
        buttons.append(button(f"Mission{m + 1}", str(m + 1), None,
                              [select_call("ToMissionButton", m + 1)], pos, size=(160, 140),
                              color=GREEN, font=52, radius=24))
    select_list = {"name": "MissionSelect", "components": [
        rect([0.5, 0.5], [0, 0], [1280, 720]),
        {"type": "Image", "color": [0.12, 0.13, 0.18, 1]},
        {"type": "Animator", "controller": "MissionMenu"},
        {"type": "PanelMotion", "parameter": "isEditBoardIn", "slideOffset": [1280, 0],
         "duration": 0.3}],
        "children": [label("SelectTitle", "CHOOSE A MISSION", "ミッションをえらぶ", 48,
                           [1, 0.85, 0.25, 1], position=(0, 290), box=(900, 70))] + slots +
        buttons + [button("SelectBackButton", "BACK", "もどる", [select_call("GoMissionHome")],
                          (0, -300), size=(260, 80), color=GREY, cancel=True)]}
    home = {"name": "MissionHome", "components": [
        rect([0.5, 0.5], [0, 0], [900, 480]), {"type": "Image", "color": INK, "cornerRadius": 30},
        {"type": "Animator", "controller": "MissionMenu"}],
        "children": [
            label("HomeTitle", "MISSION", "ミッション", 80, [1, 0.85, 0.25, 1], position=(0, 150),
                  box=(800, 110)),
            label("HomeNote", "CLEAR EVERY MISSION!", "全ミッションをクリアしよう!", 34,
                  position=(0, 60), box=(800, 60)),
            button("PlayButton", "PLAY", "プレイ", [select_call("ToMission")], (0, -40),
                   size=(360, 110), color=GREEN, font=48),
            button("SelectButton", "SELECT", "えらぶ", [select_call("ToSelect")], (210, -170),
                   size=(300, 90)),
            button("BackHomeButton", "HOME", "ホーム", [call("ScreenManager", "BackHome", "ToHome")],
                   (-210, -170), size=(300, 90), color=GREY, cancel=True)]}
    ns = panel("NS", (760, 380), [
        label("NSTitle", "ALL MISSIONS CLEARED!", "全ミッションクリア!", 50, [1, 0.85, 0.25, 1],
              position=(0, 90), box=(720, 80)),
        label("NSBody", "REPLAY ANY MISSION FROM THE LIST", "リストから好きなミッションを遊べるよ",
              30, position=(0, 10), box=(720, 60)),
        button("NSClose", "OK", "OK", [select_call("CloseNS")], (0, -110), size=(240, 90),
               color=GREEN, cancel=True)])
    canvas = {"name": "SelectCanvas", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
        "children": [home, select_list, ns]}
    objects.append(canvas)
    objects.append({"name": SELECT, "components": [{
        "type": "MissionSelect",
        "MissionButtons": [f"SelectCanvas/MissionSelect/Mission{m + 1}" for m in range(18)]}]})
    settings = {"clearColor": [0.45, 0.62, 0.85], "ambient": [0.5, 0.52, 0.58],
                "sky": {"top": [0.22, 0.45, 0.86], "horizon": [0.78, 0.88, 0.97],
                        "bottom": [0.4, 0.42, 0.45]}}
    return {"settings": settings, "objects": objects}


def documents():
    docs = {f"content/templates/M{n}.json": layout(n) for n in LAYOUTS}
    docs["content/scenes/Mission.json"] = mission_scene()
    docs["content/scenes/MissionSelect.json"] = select_scene()
    docs["content/animators/MissionPanel.json"] = flag_controller("isFadeOut")
    docs["content/animators/MissionMenu.json"] = flag_controller("isEditHomeOut", "isEditBoardIn")
    docs["content/animators/MissionTimer.json"] = timer_controller()
    return docs
