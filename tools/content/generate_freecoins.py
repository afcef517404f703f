#!/usr/bin/env python3
"""Writes the reward screens: the "FreeCoins" scene with its roulette wheel, the daily gift
panel "DRPanel" and the runner's offer panel "MPCanvas" with its animator.

    python3 tools/content/generate_freecoins.py            # (re)write the files
    python3 tools/content/generate_freecoins.py --check    # exit 1, listing them, if any is stale
    python3 tools/content/generate_freecoins.py --out DIR  # write under DIR/content instead

The wheel turns about z; the pointer sits at its top. A segment is named after the angle
(clockwise from the top, as the player sees it) at which its middle lies, and after what it
pays: a wheel at rest turned a counter-clockwise from its start shows the segment named a
under the pointer, so the roulette's resting angles (5, 65, 145, ... degrees) each land on a
segment paying what the spin paid.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # no __pycache__ left in the checkout

import jsonout  # noqa: E402

PAPER = [0.97, 0.96, 0.93]
INK = [0.13, 0.14, 0.18]
ORANGE = [0.98, 0.55, 0.18]
GREY = [0.45, 0.47, 0.52]
WHITE = [1, 1, 1]
BACKDROP = [0.2, 0.24, 0.36]

# What each 20-degree segment pays, by the angle of its middle.
PAYS = {5: 300, 25: 500, 45: 300, 65: 500, 85: 500, 105: 300, 125: 500, 145: 300, 165: 500,
        185: 500, 205: 300, 225: 300, 245: 300, 265: 300, 285: 1000, 305: 500, 325: 300,
        345: 300}
COLOURS = {300: [0.95, 0.42, 0.35], 500: [0.3, 0.62, 0.95], 1000: [0.98, 0.78, 0.2]}
INNER, OUTER = 0.35, 2.2
STEPS = 6  # straight pieces along a segment's arc
STUD_RADIUS = 1.85
RIM_RADIUS = 2.26


def rnd(v):
    v = round(v, 4)
    return 0 if v == 0 else v  # no "-0.0" in the files


def rect(anchor, position, size):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}


def text(value, size, color, bold=True):
    return {"type": "Text", "text": value, "fontSize": size, "color": color,
            "alignment": "MiddleCenter", "bold": bold}


def label(name, en, ja, size, color, position, box, bold=True):
    return {"name": name, "components": [rect((0.5, 0.5), position, box),
                                         text(en, size, color, bold),
                                         {"type": "LocalizedText", "en": en, "ja": ja}]}


def button(name, en, ja, calls, position, size, color, font, parent, cancel=False):
    """A button that shrinks while held; `parent` is the path of the object it sits on."""
    path = parent + "/" + name
    click = {"type": "Button", "onClick": calls}
    if cancel:
        click["cancel"] = True
    held = [{"eventID": event, "callback": [{"target": path, "component": "ButtonSize",
                                             "method": method}]}
            for event, method in (("PointerDown", "OnButtonDown"), ("PointerUp", "OnButtonUp"))]
    return {"name": name, "components": [
        rect((0.5, 0.5), position, size),
        {"type": "Image", "color": color, "cornerRadius": min(size) / 2}, click,
        {"type": "ButtonSize"}, {"type": "EventTrigger", "triggers": held}],
        "children": [{"name": name + "Label", "components": [
            stretch(), text(en, font, WHITE), {"type": "LocalizedText", "en": en, "ja": ja}]}]}


def call(target, component, method, arg=None):
    c = {"target": target, "component": component, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def sphere(radius, color):
    return {"type": "MeshRenderer", "mesh": {"shape": "sphere", "radius": radius},
            "material": {"color": color}}


def at(angle, radius, z=None):
    a = math.radians(angle)
    p = [rnd(radius * math.sin(a)), rnd(radius * math.cos(a))]
    return p + ([z] if z is not None else [0])


# ---- The wheel --------------------------------------------------------------------------

def segment(middle):
    """A flat ring piece from middle - 10 to middle + 10 degrees, seen from both sides."""
    arc = []
    for i in range(STEPS + 1):
        angle = middle - 10 + 20 * i / STEPS
        arc += [at(angle, INNER), at(angle, OUTER)]
    n = len(arc)
    front, back = [], []
    for i in range(STEPS):
        a, b, c, d = 2 * i, 2 * i + 1, 2 * i + 2, 2 * i + 3
        front += [a, b, d, a, d, c]
        back += [n + a, n + d, n + b, n + a, n + c, n + d]
    pays = PAYS[middle]
    return {"name": f"Segment{middle}_{pays}", "components": [{
        "type": "MeshRenderer",
        "mesh": {"shape": "inline", "vertices": arc + arc,
                 "normals": [[0, 0, -1]] * n + [[0, 0, 1]] * n, "indices": front + back},
        "material": {"color": COLOURS[pays]}}],
        "children": [{"name": "Stud", "position": at(middle, STUD_RADIUS, -0.03),
                      "components": [sphere(0.13 if pays == 1000 else 0.08, PAPER)]}]}


def wheel():
    kids = [segment(m) for m in sorted(PAYS)]
    # A bead on every border between segments.
    kids += [{"name": f"Rim{a}", "position": at(a + 15, RIM_RADIUS),
              "components": [sphere(0.09, [0.95, 0.93, 0.85])]} for a in range(0, 360, 20)]
    kids.append({"name": "Hub", "position": [0, 0, -0.05], "rotation": [90, 0, 0],
                 "components": [{"type": "MeshRenderer",
                                 "mesh": {"shape": "cylinder", "radius": 0.4, "height": 0.12},
                                 "material": {"color": [0.2, 0.21, 0.26]}}]})
    return {"name": "Roulette", "position": [0, 0.25, 0],
            "components": [{"type": "RouletteController"}], "children": kids}


# ---- The free-coins screen --------------------------------------------------------------

def legend(pays, en, ja, y, color):
    return label(f"Legend{pays}", en, ja, 26, color, (-470, y), (260, 40))


def screen_canvas():
    canvas = "ScreenCanvas"
    roulette = lambda method: [call("Roulette", "RouletteController", method)]
    coins = {"name": "CoinManager", "components": [
        rect((1, 1), (-190, -50), (300, 70)),
        {"type": "Image", "color": [0.1, 0.11, 0.15, 0.7], "cornerRadius": 35},
        {"type": "CoinController"}],
        "children": [
            {"name": "CoinIcon", "components": [
                rect((0.5, 0.5), (-105, 0), (44, 44)),
                {"type": "Image", "color": [0.98, 0.78, 0.2], "cornerRadius": 22}]},
            {"name": "CoinsText", "components": [rect((0.5, 0.5), (25, 0), (200, 60)),
                                                 text("0", 36, PAPER)]}]}
    note = "Watch a video to spin: 300, 500 or 1000 coins!"
    return {"name": canvas, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
        "children": [
            {"name": "BlackOut", "components": [
                stretch(), {"type": "Image", "color": [0.05, 0.06, 0.09, 0.25]}]},
            coins,
            label("ScreenTitle", "FREE COINS", "無料コイン", 64, PAPER, (0, 300), (900, 90)),
            label("RouletteNote", note, "動画を見てルーレットを回そう: 300・500・1000コイン!",
                  26, PAPER, (0, 245), (1000, 50), bold=False),
            {"name": "Pointer", "components": [
                rect((0.5, 0.5), (0, 178), (34, 60)),
                {"type": "Image", "color": [0.98, 0.98, 0.98], "cornerRadius": 8}]},
            legend(1000, "GOLD 1000", "金 1000", 60, [0.98, 0.78, 0.2]),
            legend(500, "BLUE 500", "青 500", 10, [0.45, 0.72, 0.98]),
            legend(300, "RED 300", "赤 300", -40, [0.98, 0.5, 0.42]),
            button("SpinButton", "SPIN (AD)", "回す(広告)", roulette("ShowVideo"), (0, -290),
                   (360, 90), ORANGE, 34, canvas),
            button("GetButton", "GET COINS", "コインゲット", roulette("GetCoins"), (0, -290),
                   (420, 90), [0.3, 0.75, 0.4], 34, canvas),
            button("Back", "BACK", "もどる", [call("EditHomeManager", "EditHomeManager", "GoHome")],
                   (-520, -290), (200, 80), GREY, 30, canvas, cancel=True)]}


def free_coins():
    return {
        "settings": {"clearColor": BACKDROP, "ambient": [0.75, 0.75, 0.78]},
        "objects": [
            {"template": "StartUp"}, {"template": "BGMManager"}, {"template": "RemoteConfig"},
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -7.5],
             "components": [{"type": "Camera", "clearColor": BACKDROP}]},
            {"name": "Sun", "rotation": [20, 10, 0],
             "components": [{"type": "Light", "intensity": 0.6}]},
            wheel(),
            # Its GoHome leads back to "Mission" when a result screen sent the player here.
            {"name": "EditHomeManager", "components": [{"type": "EditHomeManager"}]},
            screen_canvas()]}


# ---- The daily gift ---------------------------------------------------------------------

GIFTS = [("GET SKATER 6", "スケーター6をゲット"), ("GET BOARD 3", "ボード3をゲット"),
         ("GET 3000 COINS", "3000コインをゲット"), ("GET SKATER 12", "スケーター12をゲット")]


def daily_gift():
    card = "DRPanel/DRCard"
    gifts = [button(f"GetButton{i}", en, ja, [call(".", "DailyReward", "GetDR", i)], (0, -50),
                    (420, 90), ORANGE, 34, card) for i, (en, ja) in enumerate(GIFTS, 1)]
    close = button("DRClose", "NOT NOW", "あとで", [call(".", "DailyReward", "CloseDR")],
                   (0, -150), (260, 70), GREY, 30, card, cancel=True)
    body = "Welcome back! Here is today's gift."
    return {"name": "DailyGift", "components": [stretch(), {"type": "DailyReward"}],
            "children": [{"name": "DRPanel", "components": [
                stretch(), {"type": "Image", "color": [0.05, 0.06, 0.09, 0.72]}],
                "children": [{"name": "DRCard", "components": [
                    rect((0.5, 0.5), (0, 0), (640, 400)),
                    {"type": "Image", "color": PAPER + [1], "cornerRadius": 30}],
                    "children": [
                        label("DRTitle", "DAILY GIFT", "デイリーギフト", 56, INK, (0, 120),
                              (560, 90)),
                        label("DRBody", body, "おかえりなさい!今日のプレゼントです。", 28, INK,
                              (0, 40), (560, 60), bold=False)] + gifts + [close]}]}]}


# ---- The runner's offer panel -----------------------------------------------------------

def offer_panel():
    """Shown by the runner on a cleared stage; it fades out when the runner sets
    "isCloseSP" after the offer's time."""
    def line(name, value, size, color, y, box):
        return {"name": name, "components": [rect((0.5, 0.5), (0, y), box),
                                              text(value, size, color)]}
    return {"name": "MPCanvas", "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
         "sortOrder": 4},
        {"type": "Animator", "controller": "OfferPanel"},
        {"type": "PanelMotion", "parameter": "isCloseSP", "inverted": True, "duration": 0.3},
        {"type": "MPCanvasControll", "mpAnim": ".", "MPText": "MPCard/MPText",
         "UText": "MPCard/UText"}],
        "children": [{"name": "MPCard", "components": [
            rect((0.5, 0.5), (0, 0), (700, 420)),
            {"type": "Image", "color": PAPER + [1], "cornerRadius": 30}],
            "children": [line("UText", "Ultra Offer", 64, [0.85, 0.2, 0.25], 110, (640, 110)),
                         line("MPText", "20%", 120, INK, -40, (500, 160))]}]}


def offer_animator():
    """The offer panel's flags: its close and the discount step it shows."""
    return {"parameters": [{"name": "isCloseSP", "type": "bool", "default": False},
                           {"name": "isPercent", "type": "int", "default": 0}],
            "clips": [{"name": "Idle", "length": 1, "loop": True, "bones": {}}],
            "defaultState": "Idle", "states": [{"name": "Idle"}], "transitions": []}


def documents():
    return {
        "content/scenes/FreeCoins.json": free_coins(),
        "content/templates/DRPanel.json": daily_gift(),
        "content/templates/MPCanvas.json": offer_panel(),
        "content/animators/OfferPanel.json": offer_animator(),
    }


if __name__ == "__main__":
    sys.exit(jsonout.main(__doc__, documents, "tools/content/generate_freecoins.py"))
