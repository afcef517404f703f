"""The battle arena and scene "Battle", the survival layouts "XX1" ... "XX8", the open plaza
"XXAll" shown once every survival stage is cleared, and the scene "Survival".

Both modes ride on a floor at y = 0 (the item sets and the beams are made at that height);
the spawn at (0, 4, 0) stands on the usual guarded start deck rolling in north (+z). Mission
time runs at 0.01225 mission seconds a fixed step, about 0.61 a real second.
"""

import hazards
import missions
import park
import parks23
from missions import GREEN, GREY, BLUE, INK, WHITE, button, call, label, panel, rect
from tvmath import r

FLOOR = 0.0
WALL = 3.0
GOLD = [1, 0.85, 0.25, 1]

ARENA_DAY = dict(missions.DAY, coping="#d9dde2")
ARENA_DUSK = dict(missions.DUSK, coping="#d9dde2")
ARENA_NIGHT = dict(missions.NIGHT, coping="#9aa5b8")


def arena(b, c, x0, x1, z0, z1, pipes=True):
    """A walled floor at y = 0 with the start deck at the spawn and quarter pipes across
    both ends. z0 lies well behind the deck so the south pipe keeps clear of it."""
    b.block("Floor", x0, x1, park.sunk(FLOOR), FLOOR, z0, z1, c["floor"])
    for name, bx0, bx1, bz0, bz1 in (("WallWest", x0 - 1, x0, z0 - 1, z1 + 1),
                                     ("WallEast", x1, x1 + 1, z0 - 1, z1 + 1),
                                     ("WallSouth", x0, x1, z0 - 1, z0),
                                     ("WallNorth", x0, x1, z1, z1 + 1)):
        b.block(name, bx0, bx1, park.sunk(FLOOR), FLOOR + WALL, bz0, bz1, c["wall"],
                tag=parks23.WALL)
    if pipes:
        missions.end_pipes(b, c, x0, x1, z0, z1, top=FLOOR)
    park.start_deck(b, c)


def kicker(b, c, name, x, z, **kw):
    missions.kicker(b, c, name, x, z, top=FLOOR, **kw)


def funbox(b, c, name, x, z, **kw):
    missions.funbox(b, c, name, x, z, top=FLOOR, **kw)


def pillar(b, c, name, x, z, size=(3.0, 3.0)):
    """A block to ride round: cover from the turrets' shots."""
    b.block(name, x - size[0] / 2, x + size[0] / 2, park.sunk(FLOOR), FLOOR + 2.5,
            z - size[1] / 2, z + size[1] / 2, c["wall"], tag=parks23.WALL)


def placed(template, name, position, rotation=(0, 0, 0)):
    return hazards.placed(template, name, position, rotation)


def turret(template, name, x, z, wait=100):
    """A turret holding its first shot `wait` steps: a rider just set off is still where a
    shot fired at once would land."""
    o = placed(template, name, (x, FLOOR + hazards.TURRET_HEAD, z))
    behaviour = "EnemyMove" if template == "Enemy" else "EnemyMoveBattle"
    o["overrides"] = [{"components": [{"type": behaviour, "cycle": wait}]}]
    return o


def drone_and_pickup(z=22.0):
    """The drone waits over its pickup on the roll-in's line."""
    return [placed("Drone1", "Drone1", (0, 2.5, z)), placed("DronePickup", "DronePickup", (0, 0, z))]


# ---- The battle arena -------------------------------------------------------------------------

# The item spawner drops its sets over x -40..40, z -15..80: the floor covers all of it.
BATTLE = (-50.0, 50.0, -30.0, 100.0)
# Where the cans stand at the start, on the loops a rider takes round the arena.
BATTLE_CANS = [(0, 30), (-12, 42), (12, 42), (-20, 60), (20, 60), (0, 72), (-30, 20), (30, 20),
               (-30, 80), (30, 80), (0, 88), (-38, 45), (38, 45)]
# The robot groups, by the score that sends them in: (template, x, z).
WAVES = {
    "E1": [("RobotBattle", -42, 92), ("RobotBattle", 42, 92)],
    "E2": [("EnemyBattle", -25, 75), ("EnemyBattle", 25, 75), ("RobotBattle", 0, 95)],
    "E3": [("RobotBattle", -45, -20), ("RobotBattle", 45, -20)],
    "E4": [("EnemyBattle", -35, 35), ("EnemyBattle", 35, 35)],
    "E5": [("RobotBattle", -45, 50), ("RobotBattle", 45, 50), ("RobotBattle", 0, 98)],
}


def battle_arena():
    c = ARENA_DAY
    b = parks23.Builder()
    arena(b, c, *BATTLE)
    for i, (x, z) in enumerate(((-45, 30), (45, 30), (-45, 70), (45, 70))):
        kicker(b, c, f"Kicker{i}", x, z)
    funbox(b, c, "FunboxWest", -45, 5, width=6)
    funbox(b, c, "FunboxEast", 45, 5, width=6)
    for i, x in enumerate((-8, 8)):
        b.look(f"CentreMark{i}", (x, FLOOR + 0.01, 50), (0.3, 0.02, 60), c["lane"])
    return {"name": "BattleArena", "tag": "Mission", "children": b.objects}


def robot_group(name, members):
    kids = []
    for i, (template, x, z) in enumerate(members):
        if template == "RobotBattle":
            kids.append(placed(template, f"{name}Robot{i}", (x, hazards.ROBOT_RADIUS, z)))
        else:
            kids.append(turret(template, f"{name}Turret{i}", x, z))
    return {"name": name, "children": kids}


# ---- Canvases ---------------------------------------------------------------------------------

def timer():
    rings = [
        {"name": "Circle1", "components": [rect([0.5, 0.5], [0, 0], [150, 150]),
                                           {"type": "Image", "color": [1, 1, 1, 0.3],
                                            "cornerRadius": 75, "raycastTarget": False}]},
        {"name": "Circle2", "components": [rect([0.5, 0.5], [0, 0], [120, 120]),
                                           {"type": "Image", "color": [0.1, 0.11, 0.15, 0.55],
                                            "cornerRadius": 60, "raycastTarget": False}]},
        {"name": "Time", "components": [rect([0.5, 0.5], [0, 0], [140, 80]),
                                        park.text("0", 54, WHITE, "MiddleCenter", True)]},
    ]
    return {"name": "TimeRing", "components": [rect([0, 1], [110, -110], [150, 150])],
            "children": rings}


def score(text, size, scale):
    # Drawn at `scale` of its font size, which pops up on each point and settles.
    return {"name": "Score", "scale": [scale, scale, 1], "components": [
        rect([0.5, 1], [0, -100], [2400, 240]), park.text(text, size, WHITE, "MiddleCenter", True)]}


def term_panel(gui, kind, title_en, title_ja, body_en, body_ja, home, path=None):
    start = button("StartButton", "START", "スタート",
                   [call(gui, kind, "StartMission"),
                    call((path or gui) + "/TermPanel", "PanelMotion", "Close")],
                   (120, -150), color=GREEN)
    leave = button("TermHomeButton", "HOME", "ホーム", [home], (-180, -150), size=(220, 90),
                   color=GREY, cancel=True)
    body = {"name": "MissionText", "components": [
        rect([0.5, 0.5], [0, 20], [800, 140]), park.text(body_en, 40, WHITE, "MiddleCenter", True)]}
    if body_ja:
        body["components"].append({"type": "LocalizedText", "en": body_en, "ja": body_ja})
    return {"name": "TermPanel", "components": [
        rect([0.5, 0.5], [0, 0], [860, 440]), {"type": "Image", "color": INK, "cornerRadius": 30},
        {"type": "Animator", "controller": "MissionPanel"},
        {"type": "PanelMotion", "startOpen": True, "slideOffset": [0, 720], "duration": 0.3}],
        "children": [label("TermTitle", title_en, title_ja, 56, GOLD, position=(0, 140)), body,
                     start, leave]}


def value_text(name, y, size=40, color=WHITE):
    return {"name": name, "components": [rect([0.5, 0.5], [0, y], [760, 56]),
                                         park.text("", size, color, "MiddleCenter", True)]}


def camera_clock(objects):
    for o in objects:
        if o["name"] == "Main Camera":
            o["children"] = [missions.clock()]
    return objects


BATTLE_GUI = "BattleCanvas"


def battle_call(method):
    return call(BATTLE_GUI, "BattleGUI", method)


def battle_canvas():
    term = term_panel(BATTLE_GUI, "BattleGUI", "BATTLE", "バトル",
                      "GRAB CANS AND SHOOT ROBOTS!\nEACH CAN WINDS THE CLOCK BACK TO 15",
                      "缶を集めてロボットを撃て!\n缶をとると時間が15秒にもどる",
                      battle_call("ToHome"))
    row = -160
    end = panel("SucPanel", (860, 500), [
        label("SucTitle", "BATTLE OVER", "バトル終了", 64, GOLD, position=(0, 170), box=(760, 90)),
        value_text("YourScore", 90, 48),
        value_text("BestScore", 30),
        value_text("WorldRecord", -25, 36, [0.7, 0.85, 1, 1]),
        button("RetryButton", "RETRY", "リトライ", [battle_call("ToRestart")], (270, row),
               size=(240, 90), color=GREEN),
        button("RewardsButton", "REWARDS", "ごほうび", [battle_call("OpenRewards")], (0, row),
               size=(240, 90), color=BLUE),
        button("SucHomeButton", "HOME", "ホーム", [battle_call("ToHome")], (-270, row),
               size=(240, 90), color=GREY, cancel=True)])
    rows = []
    for i, (band_en, band_ja, what_en, what_ja, color) in enumerate((
            ("30+", "30以上", "BOARD 5", "ボード5", [0.3, 0.7, 0.9, 1]),
            ("60+", "60以上", "SKATER 10", "スケーター10", [0.55, 0.4, 0.9, 1]),
            ("120+", "120以上", "5000 COINS EVERY TIME", "毎回5000コイン", [1, 0.8, 0.25, 1])), 1):
        y = 110 - 90 * i
        rows.append({"name": f"BonusImage{i}", "components": [
            rect([0.5, 0.5], [0, y], [700, 76]), {"type": "Image", "color": color,
                                                  "cornerRadius": 24}],
            "children": [label(f"Band{i}", band_en, band_ja, 36, INK, anchor=(0, 0.5),
                               position=(90, 0), box=(160, 60)),
                         label(f"Reward{i}", what_en, what_ja, 36, INK, anchor=(0, 0.5),
                               position=(420, 0), box=(460, 60))]})
    rewards = panel("BonusPanel", (860, 500), [
        label("BonText", "SCORE TO WIN", "スコアでもらえる", 52, GOLD, position=(0, 180),
              box=(760, 80))] + rows + [
        button("CloseRewardsButton", "CLOSE", "とじる", [battle_call("CloseRewards")],
               (0, -180), size=(260, 80), color=GREY, cancel=True)])
    refs = {"type": "BattleGUI", "Circle1": BATTLE_GUI + "/TimeRing/Circle1",
            "Circle2": BATTLE_GUI + "/TimeRing/Circle2",
            "RT1": "Main Camera/TimeBG/Dial/HandLong", "RT2": "Main Camera/TimeBG/Dial/HandShort"}
    for g in WAVES:
        refs[g] = g
    return {"name": BATTLE_GUI, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
         "sortOrder": 10}, refs],
        "children": [timer(), score("0", 195, 0.3), term, end, rewards]}


def hud():
    h = missions.mission_hud()
    h["children"].append(hazards.shoot_button())
    return h


def mode_scene(parts, settings):
    objects = missions.kept()
    objects.append({"template": "PausePanel"})
    objects.append({"name": "StageManager",
                    "components": [{"type": "StageContoller"}, {"type": "VcamWork2"}]})
    objects.append({"name": "ScreenManager", "components": [{"type": "BackHome"}]})
    # The end's interstitial and the rating flow's carrier.
    objects += [{"template": "MissionInste"}, {"template": "Review"}]
    objects += camera_clock(parks23.cameras(800))
    objects.append(parks23.sun((50, -30, 0), (1, 0.96, 0.9), 1.0))
    objects.append(hud())
    objects += parts
    return {"settings": settings, "objects": objects}


def battle_scene():
    parts = [battle_arena()]
    parts += [placed("ColaBattle", f"Can{i}", (x, FLOOR, z)) for i, (x, z) in enumerate(BATTLE_CANS)]
    parts += drone_and_pickup()
    parts += [robot_group(name, members) for name, members in WAVES.items()]
    parts.append({"name": "ItemGenerater", "components": [{"type": "ItemGenerater"}]})
    parts.append(battle_canvas())
    settings = {"clearColor": [0.62, 0.78, 0.95], "ambient": [0.45, 0.47, 0.54],
                "fog": {"color": [0.8, 0.87, 0.96], "start": 120, "end": 400},
                "sky": {"top": [0.25, 0.5, 0.9], "horizon": [0.82, 0.9, 0.98],
                        "bottom": [0.6, 0.64, 0.68]},
                "navigation": {"cellSize": 0.6, "agentRadius": hazards.ROBOT_RADIUS}}
    return mode_scene(parts, settings)


# ---- Survival ---------------------------------------------------------------------------------

# n: (target, mission seconds, beams, arena half-width, length, English, Japanese)
STAGES = {
    1: (2, 60, False, 30, 110, "SHOOT 2 ROBOTS WITH THE DRONE!", "ドローンでロボットを2体倒そう!"),
    2: (3, 60, False, 34, 120, "SHOOT 3 ROBOTS!", "ロボットを3体倒そう!"),
    3: (4, 60, True, 36, 130, "SHOOT 4 ROBOTS! JUMP THE BEAMS!", "ロボットを4体倒そう!ビームはジャンプ!"),
    4: (5, 60, False, 40, 140, "SHOOT 5 ROBOTS!", "ロボットを5体倒そう!"),
    5: (6, 60, True, 40, 150, "SHOOT 6 ROBOTS! JUMP THE BEAMS!", "ロボットを6体倒そう!ビームはジャンプ!"),
    6: (7, 55, False, 44, 160, "SHOOT 7 ROBOTS!", "ロボットを7体倒そう!"),
    7: (8, 55, True, 44, 170, "SHOOT 8 ROBOTS! JUMP THE BEAMS!", "ロボットを8体倒そう!ビームはジャンプ!"),
    8: (10, 55, True, 48, 180, "SHOOT 10 ROBOTS! THE LAST STAGE!", "ロボットを10体!最後のステージ!"),
}
LAST_STAGE = max(STAGES)


def survival_palette(n):
    return ARENA_DAY if n <= 3 else ARENA_NIGHT if n > 6 else ARENA_DUSK


def turret_spots(n, half, length):
    """One turret more than the target, each near a line a rider takes: the first down the
    middle after the drone's pickup, the rest in pairs either side and further out as the
    stages go on."""
    target = STAGES[n][0]
    spots = [(0.0, 42.0)]
    z = 42.0
    side = 8.0 + n
    i = 0
    while len(spots) < target + 1:
        z += 14.0 + 2 * (n % 3)
        if z > length - 14:
            z = 50.0 + 7 * i
            side = min(half - 6, side + 9)
        spots.append(((-1) ** i * side, z))
        i += 1
    return spots


def features(b, c, n, half, length):
    """What makes each arena its own: cover, kickers and banks placed by the stage."""
    if n % 2 == 0:
        for i, z in enumerate(range(50, int(length) - 20, 30)):
            pillar(b, c, f"Pillar{i}", (-1) ** i * (half / 2), z)
    else:
        for i, z in enumerate(range(35, int(length) - 25, 25)):
            kicker(b, c, f"Kicker{i}", (-1) ** i * (half - 8), z)
    if n >= 3:
        funbox(b, c, "Funbox", half - 8 if n % 2 else -(half - 8), length / 2, width=6)
    if n >= 5:
        b.grind_rail("SideRail", (-(half - 4), FLOOR + 0.5, 30), (-(half - 4), FLOOR + 0.5, 70),
                     c["rail"], FLOOR, c["post"])
    if n >= 6:
        for i in range(2):
            pillar(b, c, f"Block{i}", (-1) ** i * 6, 30 + 40 * i, size=(6.0, 2.0))


def survival_layout(n):
    target, times, beams, half, length, en, ja = STAGES[n]
    c = survival_palette(n)
    b = parks23.Builder()
    arena(b, c, -half, half, -30.0, length)
    features(b, c, n, half, length)
    kids = list(b.objects)
    # Their first shots come one after another, the nearest last.
    spots = turret_spots(n, half, length)
    kids += [turret("Enemy", f"Enemy{i}", x, z, wait=150 + 40 * (len(spots) - i))
             for i, (x, z) in enumerate(spots)]
    if beams:
        kids.append({"name": "GenBeam", "components": [{"type": "GenBeam"}]})
    return {"name": f"XX{n}", "tag": "Mission",
            "components": [{"type": "TargetScore", "Target": target, "MissionType": 4,
                            "Times": times, "Terms": en, "TermsJa": ja}],
            "children": kids}


def cleared_plaza():
    """Past the last stage: the first arena, open to ride, with nothing to judge."""
    c = ARENA_DAY
    b = parks23.Builder()
    arena(b, c, -30.0, 30.0, -30.0, 110.0)
    features(b, c, 1, 30.0, 110.0)
    return {"name": "XXAll", "children": b.objects}


SURVIVAL_GUI = "SurvivalCanvas"


def survival_call(method):
    return call(SURVIVAL_GUI, "SurvivalGUI", method)


def survival_canvas():
    home = missions.home_call()
    term = term_panel(SURVIVAL_GUI, "SurvivalGUI", "SURVIVAL", "サバイバル", "", None, home,
                      path=SURVIVAL_BRIEFING)
    target = {"name": "Target", "components": [rect([0.5, 1], [0, -50], [700, 60]),
                                               park.text("TARGET:0", 40, GOLD, "MiddleCenter",
                                                         True)]}
    row = -150
    home_corner = button("HomeButton", "HOME", "ホーム", [home], (380, 200), size=(90, 60),
                         color=GREY, cancel=True, font=22)
    suc = missions.result_panel("SucPanel", "STAGE CLEAR!", "ステージクリア!", [0.5, 1, 0.58, 1], [
        label("SucCoins", "+100 COINS", "+100コイン", 40, position=(0, 60))], [
        button("NextButton", "NEXT", "つぎへ", [survival_call("NextMission")], (150, row),
               size=(260, 90), color=GREEN),
        button("SucRetryButton", "RETRY", "リトライ", [survival_call("RetryMission")], (-150, row),
               size=(260, 90)),
        dict(home_corner, name="SucHomeButton")])
    fal = missions.result_panel("FalPanel", "STAGE FAILED", "ステージ失敗", [1, 0.45, 0.45, 1], [
        label("FalHint", "TRY AGAIN, OR GO ON TO THE MISSIONS", "もう一度か、ミッションへ", 32,
              position=(0, 60), box=(800, 60))], [
        button("RetryButton", "RETRY", "リトライ", [survival_call("RetryMission")], (150, row),
               size=(260, 90), color=GREEN),
        button("FalNextButton", "MISSIONS", "ミッション", [survival_call("NextMission")],
               (-150, row), size=(260, 90), color=GREY, font=30),
        dict(home_corner, name="FalHomeButton")])
    images = []
    for i, (en, ja, color) in enumerate((("SKATER 2", "スケーター2", [0.55, 0.4, 0.9, 1]),
                                         ("BOARD 2", "ボード2", [0.3, 0.7, 0.9, 1]),
                                         ("1000 COINS", "1000コイン", [1, 0.8, 0.25, 1])), 1):
        images.append({"name": f"BonusImage{i}", "components": [
            rect([0.5, 0.5], [0, 30], [300, 150]), {"type": "Image", "color": color,
                                                     "cornerRadius": 24}],
            "children": [label(f"BonusImage{i}Label", en, ja, 40, stretch=True)]})
    bonus = panel("BonusPanel", (860, 480), [
        {"name": "BonText", "components": [rect([0.5, 0.5], [0, 160], [800, 80]),
                                           park.text("", 52, GOLD, "MiddleCenter", True)]}] +
        images + [
        button("BonusGetButton", "GET IT (AD)", "ゲット(広告)",
               [call(SURVIVAL_GUI, "MissionShow", "showBonusReward")], (150, -150),
               size=(300, 90), color=BLUE, font=30),
        button("BonusSkipButton", "NO THANKS", "いらない", [survival_call("SucMissionx")],
               (-190, -150), size=(260, 90), color=GREY, cancel=True, font=30)])
    review = panel("ReviewPanel", (760, 400), [
        label("ReviewText", "DO YOU LIKE TARVELLO?", "TARVELLOは好き?", 48, position=(0, 90),
              box=(700, 90)),
        button("RateYesButton", "YES", "はい", [survival_call("RateYes")], (150, -80),
               size=(240, 90), color=GREEN),
        button("RateNoButton", "NO", "いいえ", [survival_call("RateNo")], (-150, -80),
               size=(240, 90), color=GREY),
        button("RateCloseButton", "X", None, [survival_call("SucMissionRate")], (330, 150),
               size=(70, 70), color=GREY, cancel=True, font=30)])
    cleared = panel("AllCleared", (820, 420), [
        label("AllClearedTitle", "ALL SURVIVAL STAGES CLEARED!", "全サバイバルステージクリア!", 48,
              GOLD, position=(0, 110), box=(780, 80)),
        label("AllClearedBody", "RIDE HERE AS LONG AS YOU LIKE", "ここで好きなだけ滑れるよ", 32,
              position=(0, 30), box=(780, 60)),
        button("ClearedNextButton", "MISSIONS", "ミッション", [survival_call("NextMission")],
               (150, -110), size=(260, 90), color=GREEN, font=30),
        button("ClearedHomeButton", "HOME", "ホーム", [home], (-150, -110), size=(260, 90),
               color=GREY, cancel=True)], active=False)
    refs = {"type": "SurvivalGUI", "Circle1": SURVIVAL_GUI + "/TimeRing/Circle1",
            "Circle2": SURVIVAL_GUI + "/TimeRing/Circle2",
            "RT1": "Main Camera/TimeBG/Dial/HandLong", "RT2": "Main Camera/TimeBG/Dial/HandShort"}
    return {"name": SURVIVAL_GUI, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
         "sortOrder": 10}, refs, {"type": "MissionShow"}],
        "children": [timer(), target, score("SCORE:0", 150, 0.3), suc, fal, bonus, review,
                     cleared]}, briefing(term)


SURVIVAL_BRIEFING = "SurvivalBriefing"


def briefing(term):
    """The briefing on a canvas of its own over the ride's pause button, so that Escape on it
    presses its HOME, as on every other screen, rather than pausing a run not yet started."""
    return {"name": SURVIVAL_BRIEFING, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
         "sortOrder": 30}], "children": [term]}


def survival_scene():
    parts = [{"name": "SurvivalController", "components": [
        {"type": "SurvivalController", "Stage": "XX1",
         "Cleared": SURVIVAL_GUI + "/AllCleared"}]}, *survival_canvas()]
    # The drone is the scene's, so the shoot button can name it: every layout leaves its
    # pickup's spot on the roll-in's line clear.
    parts += drone_and_pickup()
    settings = {"clearColor": [0.55, 0.62, 0.8], "ambient": [0.45, 0.47, 0.54],
                "fog": {"color": [0.72, 0.78, 0.9], "start": 120, "end": 400},
                "sky": {"top": [0.2, 0.3, 0.6], "horizon": [0.75, 0.8, 0.92],
                        "bottom": [0.5, 0.52, 0.56]}}
    return mode_scene(parts, settings)


def documents():
    docs = {f"content/templates/XX{n}.json": survival_layout(n) for n in STAGES}
    docs["content/templates/XXAll.json"] = cleared_plaza()
    docs["content/scenes/Battle.json"] = battle_scene()
    docs["content/scenes/Survival.json"] = survival_scene()
    return docs
