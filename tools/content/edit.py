"""The "Edit" scene: the edit home with its skater, board and tricks screens, the buy and
not-enough panels, the turning preview of the chosen skater on the chosen board, and the
two banners.

Layout in canvas units of a 1280 x 720 screen. The banners take 320 x 50 at the middle of
the top and bottom edges; no button sits in those strips (x within 180 of the middle).
"""

import boards
from boards import DECKS
import missions
from missions import BLUE, GREEN, GREY, INK, ORANGE, RED, button, call, flag_controller, label
import park
import rider

WHITE = [1, 1, 1, 1]
PURPLE = [0.52, 0.36, 0.82, 1]
GOLD = [1.0, 0.8, 0.2, 1]
CLEAR = [0, 0, 0, 0]
DIM = [0, 0, 0, 0.6]

CANVAS = "EditCanvas"
FLAGS = ("isEditHomeOut", "isEditBoardIn", "isEditSkater", "isLeftOut", "isRightOut", "isFadeIn",
         "isClose", "isHake")
SIDE_WIDTH = 600  # the left column of every screen; the preview turns on the right


# Main-wallet prices by three tiles, for the badges (the shops hold the real ones).
SKIN_PRICES = [1000, 1500, 3000, 6000, 15000]
BOARD_PRICES = [1000, 2000, 6000, 9000, 15000]

TRICKS = ["OLIE", "KICK FLIP", "NOSE GRAB", "POP SHOVE", "STIFFY", "FORWARD FLIP", "MELON GRAB",
          "SUPER DUDE"]


def hex_rgb(h):
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (1, 3, 5)] + [1]


def tile(name, en, calls, position, size, colour, font, lock, price):
    """A numbered tile in the colour of what it sells; a pale tile gets a dark number. Its
    price badge shows while the thing is not owned."""
    b = button(name, en, None, calls, position, size=size, color=colour, radius=20, font=font)
    if 0.3 * colour[0] + 0.55 * colour[1] + 0.15 * colour[2] > 0.75:
        b["children"][0]["components"][1]["color"] = [0.1, 0.11, 0.15, 1]
    badge = {"name": lock, "components": [
        rt((0.5, 0), (0.5, 0), (0, 2), (size[0] - 8, 24), pivot=(0.5, 0)),
        {"type": "Image", "color": [0.05, 0.05, 0.08, 0.85], "cornerRadius": 10,
         "raycastTarget": False}],
        "children": [text(lock + "Price", str(price), 18, (0, 0), (size[0] - 8, 24),
                          color=GOLD)]}
    b["children"].append(badge)
    return b


def path(*names):
    return "/".join(names)


def home_call(method, arg=None):
    return call("EditManager", "EditHomeManager", method, arg)


def rt(anchor_min, anchor_max, position, size, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "anchoredPosition": list(position), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def text(name, value, size, position, box, color=WHITE, ja=None, align="MiddleCenter",
         bold=True):
    comps = [missions.rect([0.5, 0.5], list(position), list(box)),
             park.text(value, size, color, align, bold)]
    if ja is not None:
        comps.append({"type": "LocalizedText", "en": value, "ja": ja})
    return {"name": name, "components": comps}


def card(name, size, children, color=INK, position=(0, 0)):
    return missions.panel(name, size, children, color=color, position=position)


def screen(name, flag, children):
    """A sub-screen sliding in from the left over the edit home. Its transparent right half
    still takes taps, so the home buttons under it are out of reach while it is open."""
    side = {"name": name + "Side", "components": [
        rt((0, 0), (0, 1), (SIDE_WIDTH / 2, 0), (SIDE_WIDTH, 0)),
        {"type": "Image", "color": [0.12, 0.13, 0.18, 1]}], "children": children}
    comps = [rt((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "color": CLEAR},
             {"type": "Animator", "controller": "EditPanel"}]
    if flag:
        comps.append({"type": "PanelMotion", "parameter": flag, "slideOffset": [-1280, 0],
                      "duration": 0.3})
    return {"name": name, "components": comps, "children": [side]}


def back_button(method, name="BackButton"):
    return button(name, "◀", None, [home_call(method)], (-210, 300), size=(120, 80),
                  color=GREY, cancel=True, font=40)


def meter(prefix, label_name, meter_name, y):
    """A stat line and its bar. The shops give a bar (stat / 2, 100): the bar is drawn at
    twice its width and a quarter of its height."""
    bar_back = {"name": prefix + "MeterBack", "components": [
        missions.rect([0.5, 0.5], [40, y - 34], [260, 26]),
        {"type": "Image", "color": [0.05, 0.05, 0.08, 0.8], "cornerRadius": 8,
         "raycastTarget": False}]}
    bar = {"name": meter_name, "scale": [2, 0.24, 1], "components": [
        rt((0, 0.5), (0, 0.5), (0, 0), (50, 100), pivot=(0, 0.5)),
        {"type": "Image", "color": GOLD, "cornerRadius": 4, "raycastTarget": False}]}
    bar_back["children"] = [bar]
    return [text(label_name, "", 28, (0, y), (520, 40), align="MiddleLeft"), bar_back]


# ---- The skater screen --------------------------------------------------------------------

def skater_button(j):
    colour = hex_rgb(rider.SKINS[j]["shirt"])
    col, row = (j % 8) % 4, (j % 8) // 4
    return tile(f"SkinButton{j + 1}", str(j + 1),
                [call("SkinManager", "SkinController", "ChangeSkin", j)],
                (-195 + col * 130, 140 - row * 130), (110, 110), colour, 44, f"SkinLock{j + 1}",
                SKIN_PRICES[j // 3])


def skater_screen():
    first = {"name": "SFPanel", "components": [rt((0, 0), (1, 1), (0, 0), (0, 0))],
             "children": [skater_button(j) for j in range(8)] + [
                 button("NextSkinButton", "NEXT ▶", "次へ ▶",
                        [call("SkinManager", "SkinController", "NextSkin")], (130, -140),
                        size=(200, 70), color=BLUE, font=28)]}
    second = {"name": "SSPanel", "components": [rt((0, 0), (1, 1), (0, 0), (0, 0))],
              "children": [skater_button(j) for j in range(8, 15)] + [
                  button("BackSkinButton", "◀ BACK", "◀ 戻る",
                         [call("SkinManager", "SkinController", "BackSkin")], (-130, -140),
                         size=(200, 70), color=BLUE, font=28)]}
    kids = [back_button("GoEditHome", "SkaterBack"),
            text("SkaterTitle", "SKATER", 52, (40, 300), (360, 70), ja="スケーター"),
            first, second]
    kids += meter("S", "SpeedText", "SpeedMeter", -200)
    kids += meter("J", "JumpText", "JumpMeter", -270)
    return screen("EditSkater", "isEditSkater", kids)


def modal(name, flag_panel_children, size=(720, 420)):
    """A panel over everything, dimming the screen, that fades with "isFadeIn"."""
    return {"name": name, "components": [
        rt((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "color": DIM},
        {"type": "Animator", "controller": "EditPanel"},
        {"type": "PanelMotion", "parameter": "isFadeIn", "duration": 0.2}],
        "children": [card(name + "Card", size, flag_panel_children)]}


def skater_buy():
    get = button("GetButton", "GET", None, [call("SkinManager", "SkinController", "GetNewSkin")],
                 (130, -120), size=(240, 90), color=GREEN)
    # The label is the buy button's own, in the device language.
    get["children"][0]["components"].append(
        {"type": "SkinText", "GetText": path(CANVAS, "BuyPanel", "BuyPanelCard", "GetButton",
                                             "GetButtonLabel")})
    return modal("BuyPanel", [
        text("BuyTitle", "NEW SKATER", 48, (0, 140), (640, 70), ja="新しいスケーター"),
        text("TermText", "BY 1000 COINS", 40, (0, 50), (640, 60), color=GOLD),
        text("YourText", "You have: 0 coins", 30, (0, -20), (640, 50)),
        get,
        button("CloseBuyButton", "CLOSE", "閉じる",
               [call("SkinManager", "SkinController", "CloseSkinPanel")], (-130, -120),
               size=(240, 90), color=GREY, cancel=True)])


def skater_not_enough():
    ad = [home_call("ShowSkinAds")]
    return modal("NotEnoughPanelS", [
        text("NETitle", "NOT ENOUGH COINS", 46, (0, 150), (660, 70), color=RED,
             ja="コインが足りません"),
        text("NEAdsText", "Watch 2 ads to get this skater", 30, (0, 80), (660, 50),
             ja="広告を2回見てゲット"),
        text("WAText", "0/2", 44, (0, 20), (200, 60), color=GOLD),
        button("SkinAdsA", "WATCH AD", "広告を見る", ad, (130, -120), size=(260, 90),
               color=GREEN),
        button("SkinAdsB", "WATCH AD ★", "広告を見る ★", ad, (130, -120), size=(260, 90),
               color=PURPLE),
        button("CloseNEButton", "BACK", "戻る",
               [call("SkinManager", "SkinController", "CLoseNEPanel")], (-150, -120),
               size=(220, 90), color=GREY, cancel=True)], size=(720, 440))


# ---- The board screen ---------------------------------------------------------------------

def board_button(j):
    col, row = j % 5, j // 5
    return tile(f"BoardButton{j + 1}", str(j + 1),
                [call("BoardController", "BoardController", "ChangeBoard", j)],
                (-210 + col * 105, 150 - row * 105), (92, 92), hex_rgb(DECKS[j]), 38,
                f"BoardLock{j + 1}", BOARD_PRICES[j // 3])


def board_screen():
    kids = [back_button("GoEditHome", "BoardBack"),
            text("BoardTitle", "BOARD", 52, (40, 300), (360, 70), ja="ボード")]
    kids += [board_button(j) for j in range(15)]
    kids += meter("BS", "BSpeedText", "BSpeedMeter", -200)
    kids += meter("BJ", "BJumpText", "BJumpMeter", -270)
    return screen("EditBoard", "isEditBoardIn", kids)


def board_buy():
    return modal("BBuyPanel", [
        text("BBuyTitle", "NEW BOARD", 48, (0, 140), (640, 70), ja="新しいボード"),
        text("BTermText", "BY 1000 COINS", 40, (0, 50), (640, 60), color=GOLD),
        text("BYourText", "You have: 0 coins", 30, (0, -20), (640, 50)),
        button("BGetButton", "GET", "ゲット",
               [call("BoardController", "BoardController", "GetNewBoard")], (130, -120),
               size=(240, 90), color=GREEN),
        button("BCloseBuyButton", "CLOSE", "閉じる",
               [call("BoardController", "BoardController", "CloseSkinPanel")], (-130, -120),
               size=(240, 90), color=GREY, cancel=True)])


def board_not_enough():
    return modal("NotEnoughPanelB", [
        text("BNETitle", "NOT ENOUGH COINS", 46, (0, 130), (660, 70), color=RED,
             ja="コインが足りません"),
        text("BNEText", "Get more coins for free!", 30, (0, 50), (660, 50),
             ja="無料でコインをゲット!"),
        button("BFreeCoins", "FREE COINS", "無料コイン", [home_call("GoRoulette")], (130, -100),
               size=(260, 90), color=ORANGE),
        button("BCloseNEButton", "BACK", "戻る",
               [call("BoardController", "BoardController", "CLoseNEPanel")], (-150, -100),
               size=(220, 90), color=GREY, cancel=True)])


# ---- The tricks screens -------------------------------------------------------------------

def tricks_screen():
    return screen("EditTricks", "isEditBoardIn", [
        back_button("GoEditHome", "TricksBack"),
        text("TricksTitle", "TRICKS", 52, (40, 300), (360, 70), ja="トリック"),
        button("GoGetTricks", "GET TRICKS", "トリックを買う", [home_call("GoGetTricks")], (0, 90),
               size=(420, 120), color=ORANGE, font=40),
        button("GoSetTricks", "SET TRICKS", "トリックをセット", [home_call("GoSetTricks")],
               (0, -70), size=(420, 120), color=BLUE, font=40)])


def full_panel(name, children):
    """A tricks panel over the whole screen, hidden until its button opens it."""
    return {"name": name, "active": False, "components": [
        rt((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "color": [0.12, 0.13, 0.18, 1]}],
        "children": children}


def trick_call(method, arg=None):
    return call("TrickManager", "TrickController", method, arg)


def get_panel():
    buy = card("BuyTrickPanel", (640, 330), [
        text("BuyTrickTitle", "NEXT TRICK", 44, (0, 100), (560, 60), ja="次のトリック"),
        text("BuyTrickPrice", "1000 COINS", 40, (0, 30), (560, 60), color=GOLD,
             ja="1000コイン"),
        button("BuyTrickButton", "BUY", "買う", [trick_call("GetTrick")], (0, -90),
               size=(260, 90), color=GREEN)], position=(0, 10))
    order = [text(f"TrickOrder{k}", f"{k}. {TRICKS[k]}", 30, (0, 150 - (k - 1) * 50), (560, 44),
                  align="MiddleLeft") for k in range(1, 8)]
    first = {"name": "TfPanel", "components": [rt((0, 0), (1, 1), (0, 0), (0, 0))],
             "children": [buy, button("NextTrickButton", "LIST ▶", "一覧 ▶",
                                      [trick_call("NextTrick")], (420, -220), size=(220, 80),
                                      color=BLUE, font=30)]}
    second = {"name": "TsPanel", "components": [rt((0, 0), (1, 1), (0, 0), (0, 0))],
              "children": [card("TrickOrderCard", (640, 420), order, position=(0, 10)),
                           button("BackTrickButton", "◀ SHOP", "◀ ショップ",
                                  [trick_call("BackTrick")], (-420, -220), size=(220, 80),
                                  color=BLUE, font=30)]}
    ok = [trick_call("AfterGetTrick")]
    after = card("AfterPanel", (640, 300), [
        text("AfterGetTrickText", "YOU got KICK FLIP!", 44, (0, 60), (600, 70), color=GOLD),
        button("AfterOk", "OK", None, ok, (0, -80), size=(220, 90), color=GREEN)])
    after_not = card("AfterPanelNot", (640, 300), [
        text("AfterNotText", "NOT ENOUGH COINS", 44, (0, 60), (600, 70), color=RED,
             ja="コインが足りません"),
        button("AfterNotOk", "OK", None, ok, (0, -80), size=(220, 90), color=GREY)])
    soon = card("ComingSoon", (640, 300), [
        text("ComingSoonText", "ALL TRICKS OWNED", 44, (0, 80), (600, 60),
             ja="全てのトリックをゲット済み"),
        text("ComingSoonMore", "More coming soon", 30, (0, 20), (600, 50), ja="近日追加予定"),
        button("ComingSoonOk", "OK", None, ok, (0, -80), size=(220, 90), color=GREY)])
    return full_panel("GetPanel", [
        button("GetPanelBack", "◀", None, [home_call("BackToTricksGet")], (-560, 300),
               size=(120, 80), color=GREY, cancel=True, font=40),
        text("GetTitle", "TRICK SHOP", 52, (-300, 300), (400, 70), ja="トリックショップ"),
        text("YourCoins", "You Have 0Coins", 32, (0, 230), (600, 50)),
        first, second, after, after_not, soon])


def set_call(method, arg):
    return call("TrickManager", "SetTrickManage", method, arg)


def set_panel():
    slots = []
    for n in range(1, 7):
        col, row = (n - 1) % 3, (n - 1) // 3
        b = button(f"SlotButton{n}", "OLIE", None, [set_call("SelectBase", n)],
                   (-430 + col * 170, 110 - row * 170), size=(150, 150), color=ORANGE,
                   radius=75, font=24)
        # The sets write label sizes of 120 and 90 (the long name): drawn at a fifth.
        slot_label = text(f"SlotLabel{n}", "OLIE", 120, (0, -5), (700, 300))
        slot_label["scale"] = [0.2, 0.2, 1]
        b["children"] = [slot_label]
        b["children"].insert(0, text(f"SlotNumber{n}", str(n), 22, (0, 52), (60, 30)))
        slots.append(b)
    choices = []
    for k in range(1, 9):
        col, row = (k - 1) % 2, (k - 1) // 2
        choices.append(button(f"TrickChoice{k}", TRICKS[k - 1], None, [set_call("NewSelect", k)],
                              (-130 + col * 260, 165 - row * 110), size=(240, 90), color=BLUE,
                              radius=20, font=26))
    hide = {"name": "HidePanel", "components": [
        rt((0.5, 0.5), (0.5, 0.5), (0, 0), (540, 470)),
        {"type": "Image", "color": [0.12, 0.13, 0.18, 0.94], "cornerRadius": 24}],
        "children": [text("HideText", "Pick a trick button first", 32, (0, 0), (500, 60),
                          ja="先にボタンを選んでね")]}
    choice_area = {"name": "ChoiceArea", "components": [
        rt((0.5, 0.5), (0.5, 0.5), (330, -10), (560, 490)),
        {"type": "Image", "color": INK, "cornerRadius": 24}], "children": choices + [hide]}
    return full_panel("SetPanel", [
        button("SetPanelBack", "◀", None, [home_call("BackToTricks")], (-560, 300),
               size=(120, 80), color=GREY, cancel=True, font=40),
        text("SetTitle", "TRICK SET", 52, (-300, 300), (400, 70), ja="トリックセット"),
        text("SetHint", "Your six trick buttons", 28, (-260, 220), (500, 44),
             ja="6つのトリックボタン"),
        {"name": "Slots", "components": [rt((0, 0), (1, 1), (0, 0), (0, 0))], "children": slots},
        choice_area])


# ---- Home, top bar, preview ----------------------------------------------------------------

def edit_home():
    return {"name": "EditHome", "components": [
        rt((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Animator", "controller": "EditPanel"}],
        "children": [{"name": "EditHomeSide", "components": [
            rt((0, 0), (0, 1), (SIDE_WIDTH / 2, 0), (SIDE_WIDTH, 0)),
            # Only a tint: the back button of the top bar lies under it and must take taps.
            {"type": "Image", "color": [0.1, 0.11, 0.15, 0.5], "raycastTarget": False}],
            "children": [
            text("EditTitle", "EDIT", 64, (60, 300), (320, 80), ja="エディット"),
            button("SkaterButton", "SKATER", "スケーター", [home_call("GoSkater")], (0, 170),
                   size=(420, 110), color=PURPLE, font=40),
            button("BoardButton", "BOARD", "ボード", [home_call("GoBoard")], (0, 40),
                   size=(420, 110), color=BLUE, font=40),
            button("TricksButton", "TRICKS", "トリック", [home_call("GoTricks")], (0, -90),
                   size=(420, 110), color=ORANGE, font=40),
            button("FreeCoinsButton", "FREE COINS", "無料コイン", [home_call("GoRoulette")],
                   (0, -220), size=(420, 100), color=GREEN, font=34)]}]}


def top_bar():
    back = button("HomeButton", "◀", None, [home_call("GoHome")], (0, 0), size=(120, 80),
                  color=GREY, cancel=True, font=40)
    back["components"][0] = rt((0, 1), (0, 1), (80, -50), (120, 80))
    return back


def coin_display():
    plus = button("AddCoinButton", "+", None, [home_call("GoRoulette")], (0, 0), size=(64, 64),
                  color=GREEN, font=40)
    plus["components"][0] = rt((1, 0.5), (1, 0.5), (50, 0), (64, 64))
    return {"name": "CoinManager", "components": [
        rt((1, 1), (1, 1), (-200, -50), (240, 64)),
        {"type": "Image", "color": [0.05, 0.05, 0.08, 0.6], "cornerRadius": 32},
        {"type": "CoinController"}],
        "children": [
            {"name": "CoinIcon", "components": [
                missions.rect([0.5, 0.5], [-88, 0], [46, 46]),
                {"type": "Image", "color": GOLD, "cornerRadius": 23, "raycastTarget": False}]},
            {"name": "CoinsText", "components": [
                missions.rect([0.5, 0.5], [24, 0], [160, 56]),
                park.text("0", 34, WHITE, "MiddleRight", True)]},
            plus]}


def preview():
    """The chosen skater on the chosen board, turning on a round stage right of the menu."""
    board = rider.board_model()
    # The preview board only looks: its wheels keep their meshes and lose their colliders.
    parts = []
    deck = None
    for kid in board["children"]:
        kid = dict(kid)
        if kid["name"] == "Deck":
            deck = kid
            continue
        if kid["name"].startswith("Wheel"):
            kid.pop("components", None)
        parts.append(kid)
    skateboard = dict(deck)
    skateboard["name"] = "skateboard"
    # Nose and tail share the deck's material, so a new board repaints all three.
    skateboard["position"] = board["position"]
    skateboard["children"] = [shift(p, deck["position"]) for p in parts]
    skaters = [looks_only(rider.skater(n)) for n in range(1, 16)]
    return {"name": "Preview", "position": [1.15, 0, 0], "rotation": [0, 200, 0],
            "components": [{"type": "Rotator", "speed": 30}],
            "children": [skateboard] + skaters}


def looks_only(o):
    """A rider's skater model without its ragdoll: the preview never falls."""
    o = dict(o)
    if "components" in o:
        o["components"] = [c for c in o["components"] if c["type"] in ("MeshRenderer", "Animator")]
    if "children" in o:
        o["children"] = [looks_only(k) for k in o["children"]]
    return o


def shift(part, by):
    p = dict(part)
    pos = p.get("position", [0, 0, 0])
    p["position"] = [round(pos[i] - by[i], 4) for i in range(3)]
    return p


def controllers():
    skins = [path("Preview", f"ShortPants{n}") for n in range(1, 16)]
    set_labels = [path(CANVAS, "SetPanel", "Slots", f"SlotButton{n}", f"SlotLabel{n}")
                  for n in range(1, 7)]
    set_buttons = [path(CANVAS, "SetPanel", "Slots", f"SlotButton{n}") for n in range(1, 7)]
    choices = [path(CANVAS, "SetPanel", "ChoiceArea", f"TrickChoice{k}") for k in range(1, 9)]
    get = path(CANVAS, "GetPanel")
    return [
        {"name": "Paramaters", "components": [{"type": "Paramaters"}]},
        {"name": "EditManager", "components": [{
            "type": "EditHomeManager",
            # The tricks panels start hidden, where a lookup by name cannot reach them.
            "TrickGetPanel": get, "TrickSetPanel": path(CANVAS, "SetPanel")}]},
        {"name": "SkinManager", "components": [{
            "type": "SkinController", "Skins": skins, "pm": "Paramaters",
            "SkinAdsA": path(CANVAS, "NotEnoughPanelS", "NotEnoughPanelSCard", "SkinAdsA"),
            "SkinAdsB": path(CANVAS, "NotEnoughPanelS", "NotEnoughPanelSCard", "SkinAdsB")}]},
        {"name": "BoardController", "components": [{
            "type": "BoardController", "pm": "Paramaters",
            "Boards": boards.materials()}]},
        {"name": "TrickManager", "components": [
            {"type": "TrickController", "TrickButtons": choices,
             "TFPanel": path(get, "TfPanel"), "TSPanel": path(get, "TsPanel"),
             "GetTrickPanel": path(get, "TfPanel", "BuyTrickPanel"),
             "AfterTrickPanel": path(get, "AfterPanel"),
             "AfterTrickPanelNot": path(get, "AfterPanelNot"),
             "CMPanel": path(get, "ComingSoon"),
             "YourCoins": path(get, "YourCoins"),
             "AfterGetTrickText": path(get, "AfterPanel", "AfterGetTrickText")},
            {"type": "SetTrickManage", "Buttons": set_buttons, "BText": set_labels,
             "HidePanel": path(CANVAS, "SetPanel", "ChoiceArea", "HidePanel")}]},
        {"name": "TopBanner", "components": [{"type": "AdBanner"}]},
        {"name": "BottomBanner", "components": [{"type": "AdsBanner2"}]},
    ]


def edit_scene():
    canvas = {"name": CANVAS, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
        "children": [top_bar(), edit_home(), skater_screen(), board_screen(), tricks_screen(),
                     get_panel(), set_panel(), coin_display(), skater_buy(),
                     skater_not_enough(), board_buy(), board_not_enough()]}
    return {
        "settings": {"clearColor": [0.45, 0.62, 0.85],
                     "sky": {"top": [0.22, 0.45, 0.86], "horizon": [0.78, 0.88, 0.97],
                             "bottom": [0.4, 0.42, 0.45]},
                     "ambient": [0.55, 0.56, 0.6]},
        "objects": missions.kept() + [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.05, -3.6],
             "rotation": [6, 0, 0],
             "components": [{"type": "Camera", "clearColor": [0.45, 0.62, 0.85]}]},
            {"name": "Sun", "rotation": [50, -30, 0],
             "components": [{"type": "Light", "intensity": 1.0}]},
            {"name": "Ground", "position": [0, 0, 6], "components": [
                {"type": "MeshRenderer", "mesh": {"shape": "plane", "size": [60, 1, 60]},
                 "material": {"color": [0.55, 0.6, 0.58]}}]},
            {"name": "PreviewStage", "position": [1.15, 0.01, 0], "components": [
                {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 0.9,
                                                  "height": 0.04},
                 "material": {"color": "#f0ece4"}}]},
            preview()] + controllers() + [canvas],
    }


def documents():
    import runner_shop  # the runner's shop, built on this module's helpers
    docs = {
        "content/scenes/Edit.json": edit_scene(),
        "content/animators/EditPanel.json": flag_controller(*FLAGS),
    }
    docs.update(runner_shop.documents())
    return docs
