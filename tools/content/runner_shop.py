"""The runner's shop "RunnerShop", opened from the runner's stage list: a snapping list of
the runner's skaters, paid from the runner wallet, and a tab with the list of owned boards.

The panel leaves the top right corner open, where the stage list's runner-coin display
("Coins") shows through: the shop refreshes that display after a purchase. The two tabs are
never active together, because both lists find their mark ("Check") and buy panel
("BuyPanel") by name; the board tab wakes the first time it is shown.
"""

import boards
from edit import DIM, GOLD, WHITE, hex_rgb, rt
import missions
from missions import BLUE, GREEN, GREY, INK, ORANGE, button, call, label
import park
import rider

DARK = [0.13, 0.14, 0.18, 1]
PAPER = [0.96, 0.96, 0.95, 1]

ROOT = "RunnerShop"
PANEL = "ShopPanel"  # paths in a template start at its root
SKATERS = 10  # the runner's rider carries ShortPants1 to ShortPants10
BOARDS = 15
COIN_CORNER = 300  # canvas units left open at the top right for the coin display


def backdrop(name, color):
    """A tab's background under the tab buttons; the skater list paints it by panel."""
    return {"name": name, "components": [rt((0, 0), (1, 1), (0, -95), (0, -190)),
                                         {"type": "Image", "color": color}]}


def text(name, value, size, position, box, color=WHITE, ja=None):
    return label(name, value, ja, size, color, position=position, box=box)


def skins(method):
    return call(PANEL + "/SkaterPage/SkinManager", "SkinManager", method)


def board_call(method):
    return call(PANEL + "/BoardPage/BoardManager", "BoardManager", method)


def runner_price(p):
    return 50 if p < 3 else 200 if p < 5 else 400


def dot(name, color, position, size, radius):
    return {"name": name, "components": [
        missions.rect([0.5, 0.5], list(position), list(size)),
        {"type": "Image", "color": color, "cornerRadius": radius, "raycastTarget": False}]}


def badge(name, en, ja, color):
    """A strip along a card's foot, shown while its thing is not owned."""
    return {"name": name, "components": [
        missions.rect([0.5, 0.5], [0, -110], [200, 40]),
        {"type": "Image", "color": [0.05, 0.05, 0.08, 0.85], "cornerRadius": 16,
         "raycastTarget": False}],
        "children": [text(name + "Text", en, 24, (0, 0), (200, 40), color=color, ja=ja)]}


def skater_card(p):
    """Panel p: the skater the runner rides after choosing it (the rider shows model p + 1)."""
    look = rider.SKINS[p]
    figure = [
        # A disc behind the skater, so a white shirt still stands out from the card.
        dot(f"RunnerSkin{p}Disc", [0.8, 0.84, 0.9, 1], (0, 14), (180, 180), 90),
        dot(f"RunnerSkin{p}Head", hex_rgb(look["skin"]), (0, 88), (56, 56), 28),
        dot(f"RunnerSkin{p}Hair", hex_rgb(look["hair"]), (0, 110), (60, 20), 10),
        dot(f"RunnerSkin{p}Shirt", hex_rgb(look["shirt"]), (0, 24), (84, 70), 18),
        dot(f"RunnerSkin{p}Shorts", hex_rgb(look["shorts"]), (0, -28), (80, 36), 10),
        dot(f"RunnerSkin{p}Legs", hex_rgb(look["skin"]), (0, -62), (60, 34), 8),
        dot(f"RunnerSkin{p}Shoes", hex_rgb(look["shoes"]), (0, -84), (76, 14), 7),
    ]
    price = badge(f"RunnerPrice{p}", f"{runner_price(p)} COINS", f"{runner_price(p)}コイン", GOLD)
    return {"name": f"RunnerSkin{p}", "components": [
        missions.rect([0.5, 0.5], [0, 0], [250, 260]),
        {"type": "Image", "color": PAPER, "cornerRadius": 26}],
        "children": [text(f"RunnerSkin{p}Number", str(p + 1), 30, (-90, 105), (60, 40),
                          color=DARK)] + figure + [price]}


def board_card(n):
    """Panel n: board n (panel 0 only explains the list; no board has number 0)."""
    if n == 0:
        return {"name": "RunnerBoard0", "components": [
            missions.rect([0.5, 0.5], [0, 0], [250, 260]),
            {"type": "Image", "color": PAPER, "cornerRadius": 26}],
            "children": [text("RunnerBoard0Text", "YOUR BOARDS\nswipe →", 30, (0, 20),
                              (230, 120), color=DARK, ja="ボード一覧\nスワイプ →")]}
    deck = hex_rgb(boards.DECKS[n - 1])
    return {"name": f"RunnerBoard{n}", "components": [
        missions.rect([0.5, 0.5], [0, 0], [250, 260]),
        {"type": "Image", "color": PAPER, "cornerRadius": 26}],
        "children": [
            text(f"RunnerBoard{n}Number", str(n), 30, (-90, 105), (60, 40), color=DARK),
            dot(f"RunnerBoard{n}Deck", deck, (0, 5), (90, 200), 45),
            dot(f"RunnerBoard{n}Grip", [0.13, 0.13, 0.14, 1], (0, 5), (70, 160), 35),
            badge(f"RunnerBoardLock{n}", "NOT OWNED", "未所持", [0.85, 0.88, 0.95, 1])]}


def arrow(name, glyph, target, method, x):
    return button(name, glyph, None, [call(target, "SnapScrollList", method)], (x, -10),
                  size=(90, 120), color=[0.1, 0.11, 0.15, 0.7], font=48, radius=24)


def check():
    """The mark under the centred card: green while that card is the one ridden."""
    return {"name": "Check", "components": [
        missions.rect([0.5, 0.5], [0, -180], [64, 64]),
        {"type": "Image", "color": [0.9, 0.9, 0.9, 1], "cornerRadius": 32,
         "raycastTarget": False}],
        "children": [text("CheckMark", "✓", 40, (0, 0), (64, 64))]}


def modal(name, children, size=(720, 400)):
    """A panel over the shop that the shops close with their "isClose" flag."""
    return {"name": name, "components": [
        rt((0, 0), (1, 1), (0, 0), (0, 0)), {"type": "Image", "color": DIM},
        {"type": "Animator", "controller": "EditPanel"},
        {"type": "PanelMotion", "parameter": "isClose", "inverted": True, "duration": 0.2}],
        "children": [missions.panel(name + "Card", size, children)]}


def list_of(name, cards, on_change, on_submit):
    return {"name": name, "components": [
        missions.rect([0.5, 0.5], [0, -10], [1100, 270]),
        {"type": "Image", "color": [1, 1, 1, 0]},
        {"type": "SnapScrollList", "spacing": 300, "onIndexChanged": [on_change],
         "onSubmit": [on_submit]}], "children": cards}


def skater_page():
    page = PANEL + "/SkaterPage"
    buy = modal("BuyPanel", [
        text("BuyText", "Get this Skater\nby 50 coins?", 40, (0, 90), (660, 130)),
        {"name": "CoinsText", "components": [
            missions.rect([0.5, 0.5], [0, -5], [660, 50]),
            park.text("You have 0 coins", 30, GOLD, "MiddleCenter", True),
            {"type": "Animator", "controller": "EditPanel"}]},
        button("ShopBuyButton", "GET", "ゲット", [skins("GetChara")], (140, -110),
               size=(240, 90), color=GREEN),
        button("ShopBuyClose", "CLOSE", "閉じる", [skins("CloseBuyPanel")], (-140, -110),
               size=(240, 90), color=GREY, cancel=True)])
    return {"name": "SkaterPage", "components": [rt((0, 0), (1, 1), (0, 0), (0, 0))],
            "children": [
                backdrop("SkinsPanel", [0.88, 0.88, 0.88, 1]),
            ] + tabs(0) + [
                list_of("SkinList", [skater_card(p) for p in range(SKATERS)],
                        skins("PanelChange"), skins("OnSetCheck")),
                arrow("SkinPrev", "◀", page + "/SkinList", "Previous", -570),
                arrow("SkinNext", "▶", page + "/SkinList", "Next", 570),
                check(),
                button("ShopChoose", "CHOOSE", "えらぶ", [skins("OnSetCheck")], (0, 58),
                       size=(300, 84), color=GREEN, anchor=(0.5, 0)),
                button("ShopHome", "HOME", "ホーム", [skins("OnClickHome")], (-480, 58),
                       size=(200, 74), color=ORANGE, anchor=(0.5, 0), font=30),
                {"name": "LUPanel", "components": [rt((0, 0), (1, 1), (0, 0), (0, 0))]},
                buy,
                # Last: a page shown wakes in order, and the shop finds its parts by name.
                {"name": "SkinManager", "components": [
                    {"type": "SkinManager", "Simple": PANEL + "/SkaterPage/SkinList"}]}]}


def board_page():
    page = PANEL + "/BoardPage"
    offer = modal("BuyPanel", [
        text("BoardOfferTitle", "NOT OWNED YET", 44, (0, 100), (660, 70), color=GOLD,
             ja="まだ持っていません"),
        text("BoardOfferText", "Boards are sold in the EDIT screen.", 30, (0, 20), (660, 60),
             ja="ボードはエディット画面で買えます。"),
        button("BoardOfferOk", "OK", None, [board_call("CloseBuyPanel")], (0, -110),
               size=(240, 90), color=GREY, cancel=True)])
    return {"name": "BoardPage", "active": False,
            "components": [rt((0, 0), (1, 1), (0, 0), (0, 0))],
            "children": [
                backdrop("BoardPanel", [0.8, 0.86, 0.92, 1]),
            ] + tabs(1) + [
                list_of("BoardList", [board_card(n) for n in range(BOARDS + 1)],
                        board_call("PanelChange"), board_call("OnSetCheck")),
                arrow("BoardPrev", "◀", page + "/BoardList", "Previous", -570),
                arrow("BoardNext", "▶", page + "/BoardList", "Next", 570),
                check(),
                button("BoardChoose", "CHOOSE", "えらぶ", [board_call("OnSetCheck")], (0, 58),
                       size=(300, 84), color=GREEN, anchor=(0.5, 0)),
                {"name": "LUPanel", "components": [rt((0, 0), (1, 1), (0, 0), (0, 0))]},
                offer,
                {"name": "BoardManager", "components": [
                    {"type": "BoardManager", "Simple": PANEL + "/BoardPage/BoardList"}]}]}


def tabs(shown):
    """Each tab carries the pair of tab buttons, its own lit, under its buy panel."""
    return [button(name, en, ja, [call(PANEL, "ShopTabs", "Show", page)], (x, -150),
                   size=(240, 64), color=BLUE if page == shown else INK, anchor=(0.5, 1),
                   font=28)
            for name, en, ja, page, x in (("SkatersTab", "SKATERS", "スケーター", 0, -150),
                                          ("BoardsTab", "BOARDS", "ボード", 1, 150))]


def runner_shop():
    top = {"name": "ShopTop", "components": [
        rt((0, 1), (1, 1), (-COIN_CORNER / 2, -55), (-COIN_CORNER, 110)),
        {"type": "Image", "color": WHITE}]}
    # Everything of a tab lies under its buy panel, which dims the whole screen.
    body = {"name": "ShopBody", "components": [
        rt((0, 0), (1, 1), (0, -55), (0, -110)), {"type": "Image", "color": PAPER}]}
    panel = {"name": "ShopPanel", "components": [
        rt((0, 0), (1, 1), (0, 0), (0, 0)),
        {"type": "PanelMotion", "slideOffset": [0, -720], "duration": 0.25},
        {"type": "ShopTabs", "Pages": [PANEL + "/SkaterPage", PANEL + "/BoardPage"]}],
        "children": [
            body, top,
            button("ShopBack", "BACK", "戻る", [call(PANEL, "PanelMotion", "Close")],
                   (100, -55), size=(170, 70), color=GREY, anchor=(0, 1), cancel=True,
                   font=30),
            label("ShopTitle", "SHOP", "ショップ", 48, DARK, anchor=(0.5, 1),
                  position=(-60, -55), box=(400, 70)),
            skater_page(), board_page()]}
    return {"name": ROOT, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
         "sortOrder": 5}], "children": [panel]}


def documents():
    return {"content/templates/RunnerShop.json": runner_shop()}
