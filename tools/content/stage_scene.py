"""The "Stage" scene of the stage runner: cameras, the rider, the stage manager, the ads
and the HUD and panels. The course and scenery come from the stage manager at load."""

import missions
import park

WHITE = [1, 1, 1, 1]
INK = [0.1, 0.11, 0.15, 0.85]
ORANGE = [0.98, 0.55, 0.18, 1]
GREEN = [0.36, 0.75, 0.45, 1]
BLUE = [0.25, 0.5, 0.85, 1]
GREY = [0.45, 0.47, 0.52, 1]
RED = [0.86, 0.33, 0.33, 1]
RIDER = "t-pose_with_skateboard"


def rect(anchor, position, size):
    return park.rect(list(anchor), list(position), list(size))


def text_obj(name, value, size, color=WHITE, anchor=(0.5, 0.5), position=(0, 0),
             box=(600, 80), extra=None, active=True, align="MiddleCenter"):
    t = park.text(value, size, color, align, True)
    t["wrap"] = True
    comps = [rect(anchor, position, box), t] + (extra or [])
    o = {"name": name, "components": comps}
    if not active:
        o["active"] = False
    return o


def call(target, component, method, arg=None):
    return missions.call(target, component, method, arg)


def button(name, label, calls, position, size=(260, 86), color=ORANGE, anchor=(0.5, 0.5),
           font=36, cancel=False, label_name=None, label_extra=None):
    path = name
    b = {"type": "Button", "onClick": calls}
    if cancel:
        b["cancel"] = True
    o = {"name": name, "components": [
        rect(anchor, position, size), {"type": "Image", "color": color, "cornerRadius": min(size) / 2},
        b, {"type": "ButtonSize"},
        {"type": "EventTrigger", "triggers": [
            {"eventID": "PointerDown", "callback": [call(path, "ButtonSize", "OnButtonDown")]},
            {"eventID": "PointerUp", "callback": [call(path, "ButtonSize", "OnButtonUp")]}]}]}
    lab = text_obj(label_name or name + "Label", label, font, extra=label_extra)
    lab["components"][0] = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                            "sizeDelta": [0, 0]}
    o["children"] = [lab]
    return o


def panel(name, size, children, color=INK, active=True, position=(0, 0), components=None):
    o = {"name": name, "components": [rect((0.5, 0.5), position, size),
                                      {"type": "Image", "color": color, "cornerRadius": 30}]
         + (components or []), "children": children}
    if not active:
        o["active"] = False
    return o


def canvas(name, order, children, active=True, components=None):
    o = {"name": name, "components": [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
         "sortOrder": order}] + (components or []), "children": children}
    if not active:
        o["active"] = False
    return o


def manager(method):
    return call("StageManager", "StageManager", method)


# The rider's controller and, on an extra stage, its number (None on the numbered stages).
_ride = {"controller": "ControllPlayer", "extra": None}


def runner(method):
    return call(RIDER, _ride["controller"], method)


def extra(which):
    return call("StageManager", "ExtraStageEntry", "ToExtra", which)


def restart_call():
    # An extra stage starts again through its own entry, whatever the stage progress.
    return extra(_ride["extra"]) if _ride["extra"] else manager("ToRestart")


def rewa(method, arg=None):
    return call("Rewa", "SPRewa", method, arg)


def cs(method):
    return call("CSRewa", "CSRewa", method)


# ---- HUD ---------------------------------------------------------------------------------

def play_canvas():
    hint = lambda name, value, pos, active=True: text_obj(
        name, value, 90, [1, 0.95, 0.4, 1], position=pos, box=(220, 120), active=active)
    kids = [
        text_obj("PointText", "0", 100, position=(0, -80), anchor=(0.5, 1), box=(500, 130)),
        text_obj("TargetText", "Target:0", 40, [0.9, 0.92, 0.95, 1], anchor=(0.5, 1),
                 position=(0, -160), box=(500, 60)),
        {"name": "CoinIcon", "components": [rect((0, 1), (70, -60), (60, 60)),
                                            {"type": "Image", "color": [1, 0.82, 0.25, 1],
                                             "cornerRadius": 30}]},
        text_obj("CoinText", "0", 56, anchor=(0, 1), position=(170, -60), box=(160, 70),
                 align="MiddleLeft"),
        text_obj("TermText", "", 64, [0.2313726, 0.2196078, 0.2196078, 1], position=(0, 120),
                 box=(1000, 200), extra=[{"type": "TextTransparent"}]),
        {"name": "TrickPanel", "components": [rect((0.5, 0.5), (0, 200), (700, 130))],
         "children": [text_obj("TrickText", "", 96, position=(0, 0), box=(700, 130))]},
        text_obj("BonusText", "", 44, anchor=(0.5, 0.5), position=(380, 150), box=(360, 120)),
        text_obj("SpeedText", "", 48, anchor=(0.5, 0.5), position=(-380, 150), box=(360, 80)),
        button("PauseButton", "‖", [runner("Stop")], (-80, -70), size=(100, 100),
               anchor=(1, 1), color=[0.1, 0.11, 0.15, 0.6], font=44, cancel=True),
        # A way home without pausing first, as every mode screen has.
        button("BackHomeButton", "HOME", [manager("ToHome")], (-230, -70), size=(160, 80),
               anchor=(1, 1), color=[0.1, 0.11, 0.15, 0.6], font=28,
               label_extra=[{"type": "LocalizedText", "en": "HOME", "ja": "ホーム"}]),
        hint("Finger", "☝", (-200, -120), True), hint("ArrowLeft", "←", (-320, -120)),
        hint("FingerR", "☝", (200, -120)), hint("ArrowRight", "→", (320, -120)),
        text_obj("TapFinger", "TAP!!", 110, [1, 0.95, 0.4, 1], position=(0, -120),
                 box=(600, 160), extra=[{"type": "TapText"}]),
        text_obj("Tuto3Text", "When you reach\nRed area of jump ramp,\nTAP!!", 46,
                 [1, 1, 1, 1], position=(0, 40), box=(900, 220),
                 extra=[{"type": "Tuto3TextChanger"}]),
        text_obj("Arrow2", "▼", 80, [0.88, 0.18, 0.22, 1], position=(0, -90), box=(160, 110)),
    ]
    # Panel texts find their elements by path.
    for k in kids:
        if k["name"] == "TapFinger":
            k["components"][-1]["Tap"] = "PlayCanvas/TapFinger"
        if k["name"] == "Tuto3Text":
            k["components"][-1]["Tap2"] = "PlayCanvas/Tuto3Text"
    return canvas("PlayCanvas", 10, kids)


def pause_panel():
    texts = {"type": "PausePanelText", "HomenText": "FinishCanvas/PausePanel/PauseHome/PauseHomeLabel",
             "RestartText": "FinishCanvas/PausePanel/PauseRestart/PauseRestartLabel"}
    return panel("PausePanel", (760, 440), [
        text_obj("PauseTitle", "PAUSE", 64, position=(0, 140), box=(600, 90)),
        button("PauseResume", "▶", [runner("StopUnclock")], (0, 30), size=(200, 90), color=GREEN,
               font=48, cancel=True),
        button("PauseRestart", "RESTART", [restart_call()], (-170, -120), color=BLUE),
        button("PauseHome", "HOME", [manager("ToHome")], (170, -120), color=GREY),
    ], active=False, components=[texts])


def finish_canvas():
    p = "FinishCanvas/"
    which = _ride["extra"]
    gold = [0.95, 0.75, 0.2, 1]
    if which:
        # Extra stages skip and pay no ads: NEXT leads on to the other extra stage.
        nxt = button("Next", "NEXT", [extra(which % 2 + 1)], (0, -150), color=GREEN)
        coin3 = skip = skip2 = None
        restart_at, restart2_at = (0, -20), (0, -80)
    else:
        nxt = button("Next", "NEXT", [manager("ToNext")], (200, -150), color=GREEN)
        coin3 = button("Coin3", "COINx3", [cs("CoinBye")], (-200, -150), color=gold)
        skip = button("Skip", "SKIP", [cs("Skip")], (200, -20), color=gold)
        skip2 = button("Skip2", "SKIP", [cs("Skip")], (200, -80), color=gold)
        restart_at, restart2_at = (-200, -20), (-200, -80)
    keep = lambda items: [i for i in items if i]
    finish_text = {"type": "FinishText", "Clear": p + "FinishPanel/ClearTitle",
                   "Next": p + "FinishPanel/Next/NextLabel"}
    fail_text = {"type": "FailedPanelText", "Fail": p + "FailedPanel/FailTitle"}
    fail2_text = {"type": "FailedPanel2Text", "Fail": p + "FailedPanel2/Fail2Title",
                  "NE": p + "FailedPanel2/NotEnough"}
    if not which:
        finish_text["C3"] = p + "FinishPanel/Coin3/Coin3Label"
        fail_text["Skip"] = p + "FailedPanel/Skip/SkipLabel"
        fail2_text["Skip"] = p + "FailedPanel2/Skip2/Skip2Label"
    finish = panel("FinishPanel", (860, 500), keep([
        text_obj("ClearTitle", "STAGE CLEAR!!", 72, [0.35, 1, 0.4, 1], position=(0, 170),
                 box=(800, 100)),
        text_obj("TotalCoinText", "", 46, position=(0, 70), box=(800, 80)),
        nxt, coin3,
        button("FinishHome", "HOME", [manager("ToHome")], (0, -40), size=(200, 70), color=GREY,
               font=30),
    ]), components=[finish_text])
    failed = panel("FailedPanel", (860, 500), keep([
        text_obj("FailTitle", "FAILED...", 72, [1, 0.4, 0.4, 1], position=(0, 160),
                 box=(800, 100)),
        button("Restart", "RESTART", [restart_call()], restart_at, color=BLUE),
        skip,
        button("FailHome", "HOME", [manager("ToHome")], (0, -150), size=(220, 76), color=GREY),
    ]), components=[fail_text])
    failed2 = panel("FailedPanel2", (860, 500), keep([
        text_obj("Fail2Title", "FAILED...", 64, [1, 0.4, 0.4, 1], position=(0, 180),
                 box=(800, 90)),
        text_obj("NotEnough", "Not Enough\nPoint", 56, position=(0, 70), box=(800, 140)),
        button("Restart2", "RESTART", [restart_call()], restart2_at, color=BLUE),
        skip2,
        button("Fail2Home", "HOME", [manager("ToHome")], (0, -185), size=(200, 70), color=GREY,
               font=30),
    ]), active=False, components=[fail2_text])
    like = panel("LikePanel", (760, 380), [
        text_obj("LikeTitle", "Do you like this game?", 48, position=(0, 90), box=(700, 120)),
        button("LikeYes", "YES!", [runner("Like")], (-160, -80), color=GREEN),
        button("LikeNo", "NO", [runner("NotLike")], (160, -80), color=GREY, cancel=True),
    ], active=False)
    like["children"][0]["components"].append(
        {"type": "LocalizedText", "en": "Do you like this game?", "ja": "このゲームは好きですか?"})
    nocourse = panel("NoCoursePanel", (860, 420), [
        text_obj("AllClearTitle", "ALL STAGES CLEARED!!", 60, [0.35, 1, 0.4, 1],
                 position=(0, 100), box=(800, 100),
                 extra=[{"type": "LocalizedText", "en": "ALL STAGES CLEARED!!",
                         "ja": "全ステージクリア!!"}]),
        button("AllClearHome", "HOME", [manager("ToHome")], (0, -90), color=GREY, cancel=True),
    ], active=False)
    return canvas("FinishCanvas", 20, [finish, failed, failed2, like, pause_panel(), nocourse],
                  active=True)


def offer_canvas():
    p = "SPCanvas/SPPanel/"
    card = lambda name, title, color: panel(name, (420, 300), [
        text_obj(name + "Title", title, 44, position=(0, 0), box=(400, 200))], color=color,
        position=(0, 20))
    sp = panel("SPPanel", (900, 600), [
        text_obj("SPTitle", "Special Offer!", 60, [1, 0.85, 0.3, 1], position=(0, 240),
                 box=(860, 90)),
        card("Skin1", "NEW SKATER", [0.25, 0.35, 0.6, 1]),
        card("Skin2", "NEW SKATER", [0.6, 0.3, 0.35, 1]),
        card("Coins1", "100 Coins!!", [0.55, 0.45, 0.15, 1]),
        card("Skin3", "FREE SKATER", [0.3, 0.55, 0.35, 1]),
        card("Skin4", "NEW SKATER", [0.4, 0.3, 0.6, 1]),
        card("Skin5", "FREE SKATER", [0.2, 0.5, 0.55, 1]),
        text_obj("CoinT", "100 Coins!!", 40, position=(0, -170), box=(500, 60), active=False),
        button("GET", "GET", [rewa("SkinOffer")], (0, -230), color=GREEN, label_name="GetLabel"),
        button("GETF", "GET", [rewa("GetOffer")], (0, -230), color=GREEN, label_name="GetfLabel"),
        button("SPClose", "×", [rewa("CloseSP")], (400, 250), size=(80, 80), color=GREY,
               cancel=True),
    ], components=[{"type": "SPOffetText", "SP": p + "SPTitle", "GetT": p + "GET/GetLabel",
                    "CoinT": p + "CoinT", "YesT": "ChangeCanvas/ChangePanel/ChangeYes/ChangeYesLabel",
                    "ChangeT": "ChangeCanvas/ChangePanel/ChangeTitle"}])
    return canvas("SPCanvas", 30, [sp])


def change_canvas():
    return canvas("ChangeCanvas", 31, [panel("ChangePanel", (760, 400), [
        text_obj("ChangeTitle", "Change\nskin now?", 54, position=(0, 80), box=(700, 160)),
        button("ChangeYes", "YES", [rewa("ChangeNow")], (-160, -100), color=GREEN),
        button("ChangeNo", "NOT NOW", [rewa("CloseChange")], (160, -100), color=GREY,
               cancel=True)])])


def mp_canvas():
    return canvas("MPCanvas", 32, [panel("MPPanel", (760, 300), [
        text_obj("UText", "Ultra Offer", 56, [1, 0.85, 0.3, 1], position=(0, 70), box=(700, 90)),
        text_obj("MPText", "", 48, position=(0, -40), box=(700, 90))])],
        # The runner's close sets "isCloseSP"; the panel fades out on it.
        components=[{"type": "Animator", "controller": "OfferPanel"},
                    {"type": "PanelMotion", "parameter": "isCloseSP", "inverted": True,
                     "duration": 0.3},
                    {"type": "MPCanvasControll", "mpAnim": "MPCanvas",
                     "MPText": "MPCanvas/MPPanel/MPText", "UText": "MPCanvas/MPPanel/UText"}])


# ---- Cameras and sky ---------------------------------------------------------------------------

SKIES = (("Sky1", "#86c5ff", "#c9d3d8"), ("Sky1x", "#f29e6d", "#c9b5a8"),
         ("Sky2", "#7fb7e8", "#e9c9a6"), ("Sky3", "#5b9a7a", "#9fc2a4"))


def sky(name, top, horizon, active):
    o = {"name": name, "components": [{"type": "MeshRenderer",
         "mesh": {"shape": "sphere", "radius": 1400, "segments": 24},
         "material": {"color": top, "unlit": True, "doubleSided": True}}],
         "children": [{"name": name + "Horizon", "position": [0, -60, 0], "components": [
             {"type": "MeshRenderer", "mesh": {"shape": "cylinder", "radius": 1380, "height": 320},
              "material": {"color": horizon, "unlit": True, "doubleSided": True}}]}]}
    if not active:
        o["active"] = False
    return o


def cameras():
    def vcam(name, priority, offset, look, fov, damping, active=True):
        o = {"name": name, "position": offset, "components": [
            {"type": "VirtualCamera", "priority": priority, "follow": RIDER, "lookAt": RIDER,
             "followOffset": offset, "bindingMode": "worldSpace", "damping": damping,
             "lookAtOffset": look, "lookAtDamping": 0.05, "fieldOfView": fov, "farClip": 1600}]}
        if not active:
            o["active"] = False
        return o

    main = {"name": "Main Camera", "tag": "MainCamera", "position": [0, 10, -18],
            "components": [{"type": "Camera", "fieldOfView": 62, "nearClip": 0.3,
                            "farClip": 1600},
                           {"type": "CameraBrainSettings", "defaultBlend": 0.6,
                            "easeInOut": True}],
            "children": [sky(*s, active=(i == 0)) for i, s in enumerate(SKIES)]}
    return [
        vcam("vcam1", 10, [0, 10, -19], [0, 3, 14], 62, [0.2, 0.35, 0.05]),
        vcam("vcam2", 12, [16, 6, 22], [0, 3, 0], 55, [0.0, 0.0, 0.0]),
        vcam("vcam3", 14, [0, 7, 20], [0, 3, 0], 55, [0.6, 0.6, 0.6], active=False),
        vcam("vcam4", 14, [14, 8, -8], [0, 2, 0], 55, [0.6, 0.6, 0.6], active=False),
        vcam("vcam5", 11, [0, 6, -13], [0, 3, 10], 70, [0.1, 0.25, 0.02], active=False),
        main,
    ]


def fix_paths(o, prefix=""):
    """Press-shrink triggers name their own button by its whole path."""
    path = prefix + o.get("name", "")
    for c in o.get("components", []):
        if c.get("type") == "EventTrigger":
            for t in c["triggers"]:
                for cb in t["callback"]:
                    if cb["component"] == "ButtonSize":
                        cb["target"] = path
    for k in o.get("children", []):
        fix_paths(k, path + "/")


# The extra stages' own sceneries (the stage manager leaves numbers past 27 to the scene):
# sky, area, plane and road templates and the fog colour.
EXTRA_SCENERY = {
    1: ("Sky2", "Stage2", "Plane2", "Road2", [0.7, 0.57, 0.5]),
    2: ("Sky3", "Stage3", "Plane3", "Road3", [0.18, 0.38, 0.25]),
}


def scene(controller="ControllPlayer", rider_template="RunnerRider", which=None):
    _ride["controller"], _ride["extra"] = controller, which
    try:
        return _scene(rider_template, which)
    finally:
        _ride["controller"], _ride["extra"] = "ControllPlayer", None


def _scene(rider_template, which):
    objects = park.kept()
    objects += [{"template": "Inste"}, {"template": "InsteReload"}, {"template": "Review"}]
    manager_components = [
        {"type": "StageManager", "sky1": "Main Camera/Sky1", "sky1x": "Main Camera/Sky1x",
         "sky2": "Main Camera/Sky2", "sky3": "Main Camera/Sky3"},
        {"type": "Vcamerawork"}]
    if which:
        manager_components.append({"type": "ExtraStageEntry"})
    objects.append({"name": "StageManager", "components": manager_components})
    cams = cameras()
    fog = [0.62, 0.68, 0.72]
    if which:
        sky_name, area, plane_name, road_name, fog = EXTRA_SCENERY[which]
        for k in cams[-1]["children"]:
            k.pop("active", None)
            if k["name"] != sky_name:
                k["active"] = False
        objects += [{"template": area, "position": [0, 0, 0]},
                    {"template": plane_name, "position": [0, -1, 831]},
                    {"template": road_name, "position": [-15, 0, -831]}]
    objects += cams
    objects.append({"name": "Directional Light", "rotation": [50, -30, 0],
                    "components": [{"type": "Light", "color": [1, 0.96, 0.9], "intensity": 1.0}]})
    objects.append({"template": rider_template, "name": RIDER})
    if not which:
        objects.append({"name": "Rewa", "components": [{"type": "SPRewa"}]})
        objects.append({"name": "CSRewa", "components": [{"type": "CSRewa"}]})
    canvases = [play_canvas(), finish_canvas()]
    if not which:
        canvases += [offer_canvas(), change_canvas(), mp_canvas()]
    for c in canvases:
        fix_paths(c)
    objects += canvases
    settings = {"clearColor": [0.55, 0.7, 0.85], "ambient": [0.5, 0.52, 0.56],
                "fog": {"color": fog, "start": 220, "end": 1300}}
    return {"settings": settings, "objects": objects}
