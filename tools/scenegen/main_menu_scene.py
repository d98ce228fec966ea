#!/usr/bin/env python3
"""Writes content/scenes/MainMenu.json, the menu front end: a slowly turning army camp with the
soldier at its centre, lit like the first mission's dawn, and one canvas with every panel of the
menu (first-entry loading, main menu, mission strip, weapon screen, helmet and armour, the
first-run difficulty panel, the mode panels). Edit here and run it again:
python3 tools/scenegen/main_menu_scene.py"""
import json
import os

HERE = os.path.dirname(__file__)
OUT = os.path.join(HERE, "..", "..", "content", "scenes", "MainMenu.json")

# One visual style for every panel: dark olive glass, sand-gold titles, olive buttons.
GOLD = (0.97, 0.8, 0.36, 1)
WHITE = (1, 1, 1, 1)
SOFT = (0.86, 0.88, 0.82, 1)
PANEL = (0.06, 0.08, 0.06, 0.82)
PANEL_EDGE = (0.97, 0.8, 0.36, 0.9)
BUTTON = (0.31, 0.38, 0.22, 0.97)
BUTTON_HOT = (0.78, 0.54, 0.16, 0.98)
BUTTON_DARK = (0.14, 0.16, 0.12, 0.94)
RED = (0.78, 0.2, 0.16, 0.97)

# The ten missions of the strip: name and objective. Their pictures come from
# tools/shots/mission_pictures.sh (the missions' own start views).
MISSIONS = [
    ("VALLEY SWEEP", "Clear the valley outpost. Move from cover to cover and take out every guard."),
    ("SILENT DAWN", "Slip into the camp before sunrise. Take the sentries down silently; no alarm."),
    ("HIGH GROUND", "Climb to the ridge and pick off the patrols below with the sniper rifle."),
    ("FUEL DEPOT", "Fight through the depot and plant the charge on the fuel tanks."),
    ("THE MAJOR", "Find Major Vasko among his guards and eliminate him. Headshots count."),
    ("IRON COLUMN", "A tank column crosses the pass. Stop every tank with the rocket launcher."),
    ("HOSTAGE", "Reach the prisoners' tent and free the hostage alive. Keep the guards off him."),
    ("NIGHT RAID", "Collect the enemy's plans from three command posts and get out unseen."),
    ("LAST BRIDGE", "Hold the bridge against wave after wave. Grenades and cover will save you."),
    ("TENFOLD", "Storm the enemy headquarters and end the war. Everything you have, everything they have."),
]
PICTURES = ["ui/menu/missions/mission%02d.png" % (i + 1) for i in range(len(MISSIONS))]

# The weapon screen's six slots, in slot order, with the model shown and the stat targets
# (damage, fire rate, range, each 0..1). The slots hand over "WeaponSelectedIndex" 2, 7, 5, 6,
# 1, 3, which the inventory maps to the rifle, RPG, SMG, sniper, AK and pistol.
WEAPONS = [
    ("Rifle", "ASSAULT RIFLE", [0.55, 0.7, 0.6], 0.7),
    ("RPG", "ROCKET LAUNCHER", [1.0, 0.15, 0.75], 0.55),
    ("SMG", "SUBMACHINE GUN", [0.4, 0.95, 0.35], 1.0),
    ("Sniper", "SNIPER RIFLE", [0.95, 0.2, 1.0], 0.5),
    ("AK", "AK RIFLE", [0.65, 0.75, 0.55], 0.7),
    ("Pistol", "SIDEARM", [0.3, 0.45, 0.25], 2.0),
]
HOLDER = "Hips/Spine/Chest/RightShoulder/WeaponHolder"


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def at(anchor, pos, size, pivot=None):
    return rect(anchor, anchor, pivot or anchor, pos, size)


FILL = rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def inset(px):
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-2 * px, -2 * px])


def image(color, sprite=None, catch=False, **kw):
    c = {"type": "Image", "color": list(color), "raycastTarget": catch}
    if sprite:
        c["sprite"] = sprite
    c.update(kw)
    return c


def text(s, size, color=WHITE, align=4, **kw):
    c = {"type": "Text", "text": s, "fontSize": size, "color": list(color), "alignment": align,
         "wrap": True, "raycastTarget": False}
    c.update(kw)
    return c


def ui(name, comps, children=None, active=True, comment=None):
    o = {"name": name, "layer": "UI", "components": comps}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    if comment:
        o["comment"] = comment
    return o


def bind(target, component, operation, argument=None):
    b = {"target": target, "component": component, "operation": operation}
    if argument is not None:
        b["argument"] = argument
    return b


def frame(name, r, children=None, color=PANEL, edge=PANEL_EDGE, active=True, comment=None, catch=True):
    """A panel plate: dark glass with a thin gold rim (the rim is a slightly larger plate)."""
    return ui(name, [r, image(edge, catch=catch)],
              [ui("Glass", [inset(2), image(color)])] + (children or []), active, comment)


def button(name, label, r, bindings, color=BUTTON, size=28, icon=None):
    kids = [ui("Shine", [rect([0, 0.5], [1, 1], [0.5, 1], [0, 0], [-6, -3]), image((1, 1, 1, 0.08))])]
    if icon:
        kids.append(ui("Icon", [at([0, 0.5], [14, 0], [44, 44], [0, 0.5]), image(WHITE, icon)]))
    kids.append(ui("Label", [FILL, text(label, size, WHITE)]))
    return ui(name, [r, image(color, catch=True), {"type": "Button", "onClick": bindings}], kids)


def canvas_op(op):
    return [bind("/Canvas", "CanvasPanelHandler", op)]


def script_op(op):
    """A handler of ButtonScript on the canvas: bound by name, so a build without it logs the
    binding and carries on."""
    return [bind("/Canvas", "ButtonScript", op)]


def title_bar(label, back_bindings):
    return [
        ui("TitleBar", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 96]), image((0.03, 0.04, 0.03, 0.78))],
           [ui("Accent", [rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, 3]), image(GOLD)]),
            ui("Title", [at([0.5, 0.5], [0, 0], [760, 70]), text(label, 44, GOLD)])]),
        button("BackButton", "BACK", at([0, 1], [24, -20], [170, 58], [0, 1]), back_bindings,
               color=BUTTON_DARK, size=26, icon="ui/menu/arrow_left.png"),
    ]


# --- panels ---------------------------------------------------------------------------------

def loading_panel():
    """First entry only: the title over the camp and a bar that fills, then the main menu."""
    return ui("LoadingPanel", [FILL, image((0.02, 0.03, 0.02, 0.78), catch=True)], [
        ui("Title", [at([0.5, 0.62], [0, 0], [1000, 120]), text("OPERATION TENFOLD", 84, GOLD)]),
        ui("Tagline", [at([0.5, 0.62], [0, -86], [900, 40]), text("TEN MISSIONS. ONE SOLDIER.", 28, SOFT)]),
        frame("BarFrame", at([0.5, 0.2], [0, 0], [720, 30]), [
            ui("Bar", [inset(5), image(GOLD, fillMethod=1, fillAmount=0.0)]),
        ], catch=False, comment="Fills in two seconds, then hands over to the main menu."),
        ui("Status", [at([0.5, 0.2], [0, -44], [720, 36]), text("LOADING...", 24, SOFT)]),
    ], active=False)


def main_menu_panel():
    col = lambda i: at([0, 0.5], [70, 30 - i * 86], [380, 70], [0, 0.5])
    return ui("MainMenuPanel", [FILL], [
        ui("Shade", [rect([0, 0], [0.45, 1], [0, 0.5], [0, 0], [0, 0]), image((0.02, 0.03, 0.02, 0.5))]),
        ui("Title", [at([0, 1], [64, -70], [700, 96], [0, 1]), text("OPERATION", 46, SOFT, align=3)]),
        ui("Title2", [at([0, 1], [60, -118], [760, 120], [0, 1]), text("TENFOLD", 104, GOLD, align=3)]),
        ui("TitleRule", [at([0, 1], [66, -236], [420, 4], [0, 1]), image(GOLD)]),
        button("PlayButton", "PLAY", col(0), canvas_op("PlayButton"),
               color=BUTTON_HOT, size=34),
        button("HelmetButton", "HELMET & ARMOUR", col(1), script_op("HelmetAndArmorButton"),
               size=26, icon="ui/menu/helmet.png"),
        button("SettingsButton", "SETTINGS", col(2), script_op("SettingButton_MainMenu"), size=26,
               icon="ui/hud/settings.png"),
        ui("SmallRow", [at([0, 0.5], [70, 30 - 3 * 86], [380, 62], [0, 0.5])], [
            button("RateButton", "RATE", at([0, 0.5], [0, 0], [120, 62], [0, 0.5]),
                   script_op("RateUsMenu"), color=BUTTON_DARK, size=22),
            button("MoreButton", "MORE", at([0.5, 0.5], [0, 0], [120, 62]), canvas_op("More"),
                   color=BUTTON_DARK, size=22),
            button("QuitButton", "QUIT", at([1, 0.5], [0, 0], [120, 62], [1, 0.5]), script_op("Quit"),
                   color=RED, size=22),
        ]),
        ui("Version", [at([1, 0], [-24, 16], [400, 30], [1, 0]), text("v1.0", 18, (1, 1, 1, 0.5), align=8)]),
    ], active=False)


def card(name):
    """A mission card: 0 picture, 1 objective, 2 number badge (0 its label), 3 lock, 4 name."""
    return ui(name, [at([0.5, 0.5], [0, -6], [820, 470]), image((0.07, 0.09, 0.06, 0.96)), {"type": "CardSlide"}], [
        ui("Picture", [rect([0, 0], [1, 1], [0.5, 1], [0, -4], [-8, -134]),
                       image(WHITE, PICTURES[0])]),
        ui("Objective", [rect([0, 0], [1, 0], [0.5, 0], [0, 8], [-48, 74]),
                         text("", 22, SOFT, align=0)]),
        ui("Badge", [at([0, 1], [20, -20], [96, 96], [0, 1]), image(WHITE, "ui/menu/badge.png")], [
            ui("Number", [FILL, text("1", 44, (0.1, 0.08, 0.04, 1))]),
        ]),
        ui("Lock", [rect([0, 0], [1, 1], [0.5, 1], [0, -4], [-8, -134]), image((0.02, 0.02, 0.02, 0.62))], [
            ui("Icon", [at([0.5, 0.5], [0, 24], [128, 128]), image(WHITE, "ui/menu/lock.png")]),
            ui("Label", [at([0.5, 0.5], [0, -70], [640, 40]),
                         text("LOCKED: FINISH THE PREVIOUS MISSION", 26, GOLD)]),
        ], active=False),
        ui("Name", [rect([0, 0], [1, 0], [0.5, 0], [0, 84], [-48, 44]), text("", 32, GOLD, align=3)]),
        ui("Accent", [rect([0, 0], [1, 0], [0.5, 0], [0, 130], [-8, 3]), image(GOLD)]),
    ])


def strip_panel():
    cards = [card("FirstButton"), card("SecondButton")]
    return ui("LevelSelection", [FILL], title_bar("SELECT MISSION", canvas_op("LevelSelection_Back")) + [
        ui("Strip", [FILL,
                     {"type": "StagesSelectionWithAnimation", "FirstButton": "FirstButton",
                      "SecondButton": "SecondButton", "StagesTextures": PICTURES,
                      "StagesObjectiveText": [o for _, o in MISSIONS],
                      "StagesNames": ["MISSION %d  -  %s" % (i + 1, n) for i, (n, _) in enumerate(MISSIONS)],
                      "PreviousButton": "../PreviousButton", "NextButton": "../NextButton"},
                     {"type": "TypeWriterEffect", "delay": 0.02}], cards),
        button("PreviousButton", "", at([0.5, 0.5], [-520, 0], [110, 110]),
               [bind("/Canvas/LevelSelection/Strip", "StagesSelectionWithAnimation", "PreviousButtonFunc")],
               color=BUTTON_DARK, icon=None),
        button("NextButton", "", at([0.5, 0.5], [520, 0], [110, 110]),
               [bind("/Canvas/LevelSelection/Strip", "StagesSelectionWithAnimation", "NextButtonFunc")],
               color=BUTTON_DARK, icon=None),
        button("PlayMission", "PLAY", at([0.5, 0], [0, 22], [300, 74], [0.5, 0]),
               [bind("/Canvas/LevelSelection/PlayMission", "LevelButtonHandler", "CityLevel_1")],
               color=BUTTON_HOT, size=36),
    ], active=False)


def arrow_icons(panel):
    for c in panel["children"]:
        if c["name"] in ("PreviousButton", "NextButton"):
            # The arrow is the button's own image: the strip fades it out during a slide.
            sprite = "ui/menu/arrow_left.png" if c["name"] == "PreviousButton" else "ui/menu/arrow_right.png"
            c["components"][1] = image(WHITE, sprite, catch=True)
            c["children"] = []
        if c["name"] == "PlayMission":
            c["components"].append({"type": "LevelButtonHandler", "LoadingPanels": []})
    return panel


def stat_bar(name, label, y):
    return ui(name, [at([0, 1], [28, y], [400, 54], [0, 1])], [
        ui("Label", [at([0, 1], [0, 0], [400, 26], [0, 1]), text(label, 20, SOFT, align=0)]),
        ui("Track", [at([0, 0], [0, 0], [400, 18], [0, 0]), image((0.15, 0.17, 0.13, 1))], [
            ui("Fill", [inset(3), image(GOLD, fillMethod=1, fillAmount=0.0)]),
        ]),
    ])


def message_panel(name, title, body, buttons):
    return ui(name, [FILL, image((0, 0, 0, 0.55), catch=True)], [
        frame("Box", at([0.5, 0.5], [0, 0], [620, 300]), [
            ui("Title", [at([0.5, 1], [0, -22], [560, 50], [0.5, 1]), text(title, 34, GOLD)]),
            ui("Body", [at([0.5, 0.5], [0, 16], [560, 100]), text(body, 24, SOFT)]),
        ] + buttons),
    ], active=False)


def weapon_panel():
    screen = "/Canvas/WeaponSelection"
    names = ui("Names", [FILL], [
        ui(w, [at([0, 1], [28, -20], [420, 50], [0, 1]), text(label, 36, GOLD, align=3)], active=(i == 0))
        for i, (w, label, _, _) in enumerate(WEAPONS)])
    info = frame("InfoCard", at([0, 0.5], [40, -10], [456, 390], [0, 0.5]), [
        names,
        stat_bar("Damage", "DAMAGE", -86),
        stat_bar("FireRate", "FIRE RATE", -156),
        stat_bar("Range", "RANGE", -226),
        ui("LockText", [at([0, 0], [28, 18], [400, 56], [0, 0]),
                        text("UNLOCK AT LEVEL 3 / 100 Coins", 24, (1, 0.62, 0.3, 1), align=0)],
           active=False),
    ])
    info["components"].append({"type": "WeaponInfo", "Bar1": "Damage/Track/Fill", "Bar2": "FireRate/Track/Fill",
                               "Bar3": "Range/Track/Fill", "time": 0.6,
                               **{"Weapon%dRange" % (i + 1): w[2] for i, w in enumerate(WEAPONS)}})
    stage = {"name": "WeaponStage", "comment": "The turning model of the weapon shown, in front of the camp.",
             "position": [0.78, 1.12, -2.9], "rotation": [0, 0, 0],
             "components": [{"type": "Turntable", "degreesPerSecond": 30}],
             "children": [{"template": "Weapon%sMesh" % w, "name": w, "scale": [k, k, k],
                           "rotation": [0, 90, 0], "active": (i == 0)} for i, (w, _, _, k) in enumerate(WEAPONS)]}
    reward = message_panel("RewardVideoPanel", "NOT ENOUGH COINS",
                           "This weapon costs more coins than you have. Watch a video for 50 coins.", [
        button("Watch", "WATCH VIDEO", at([0.5, 0], [-120, 26], [220, 60], [0.5, 0]),
               [bind("/Canvas/WeaponSelection/RewardVideoPanel", "RewardVideoAds", "show_Rewarded_Video_AD", "1")],
               color=BUTTON_HOT, size=24),
        button("Close", "CLOSE", at([0.5, 0], [120, 26], [200, 60], [0.5, 0]),
               [bind(screen, "Button_Which_Show_Weapon_OneByOne", "HideRewardVideoPanel")], color=BUTTON_DARK, size=24),
    ])
    reward["components"].append({"type": "RewardVideoAds", "gamemenuscript": "/Canvas/CoinsAndBattery",
                                 "RewardedPanel": "."})
    loading = ui("Loading", [FILL, image((0.02, 0.03, 0.02, 0.88), catch=True)], [
        ui("Title", [at([0.5, 0.55], [0, 0], [900, 90]), text("DEPLOYING...", 64, GOLD)]),
        frame("BarFrame", at([0.5, 0.35], [0, 0], [640, 26]), [
            ui("Bar", [inset(5), image(GOLD, fillMethod=1, fillAmount=0.0)])], catch=False),
        ui("Status", [at([0.5, 0.35], [0, -40], [640, 34]), text("Loading 0 %", 22, SOFT)]),
        ui("Hint", [at([0.5, 0.18], [0, 0], [1000, 40]), text("", 22, SOFT), {"type": "RandomTextAtLoading"}]),
    ], active=False, comment="Shown when a mission starts; it loads the mission in the background.")
    loading["components"].append({"type": "EnableadsOnLoading", "progressBar": "BarFrame/Bar", "progressText": "Status"})
    return ui("WeaponSelection", [FILL], title_bar("SELECT WEAPON", canvas_op("Mode_Back")) + [
        info,
        button("PreviousWeapon", "", at([0.5, 0.5], [-10, 0], [96, 96]),
               [bind(screen, "Button_Which_Show_Weapon_OneByOne", "PreviousButton")], color=BUTTON_DARK),
        button("NextWeapon", "", at([1, 0.5], [-40, 0], [96, 96], [1, 0.5]),
               [bind(screen, "Button_Which_Show_Weapon_OneByOne", "NextButton")], color=BUTTON_DARK),
        button("SelectButton", "SELECT", at([1, 0], [-40, 28], [300, 76], [1, 0]),
               [bind(screen, "Button_Which_Show_Weapon_OneByOne", "SelectButton")], color=BUTTON_HOT, size=36),
        ui("BatteryNote", [at([1, 0], [-360, 40], [420, 50], [1, 0]),
                           text("EACH START USES 1/3 BATTERY", 20, SOFT, align=5)]),
        stage, reward, loading,
    ], active=False), names


def weapon_screen_component(panel):
    c = {"type": "Button_Which_Show_Weapon_OneByOne",
         "Weapon": ["WeaponStage/%s" % w[0] for w in WEAPONS],
         "WeaponInHand": ["/Backdrop/Soldier/%s/%s" % (HOLDER, w[0]) for w in WEAPONS],
         "WeaponLabels": ["InfoCard/Names/%s" % w[0] for w in WEAPONS],
         "Loading": "Loading", "RechargeBatteryPanel": "/Canvas/CoinsAndBattery/RechargePanel",
         "RewardVideoPanel": "RewardVideoPanel", "PlayerWeaponHolder": "/Backdrop/Soldier/%s" % HOLDER,
         "LockText": "InfoCard/LockText"}
    panel["components"].append(c)
    for ch in panel["children"]:
        if ch["name"] in ("PreviousWeapon", "NextWeapon"):
            sprite = "ui/menu/arrow_left.png" if ch["name"] == "PreviousWeapon" else "ui/menu/arrow_right.png"
            ch["children"] = [ui("Icon", [inset(12), image(WHITE, sprite)])]
    return panel


def dresser(chest, buttons):
    """HelmetAndArmorSelectionScript fields for the soldier whose chest bone is at `chest`."""
    c = {"type": "HelmetAndArmorSelectionScript", "HelmetObj": chest + "/Neck/Head/Helmet",
         "CapObj": chest + "/Neck/Head/Cap",
         "BodyArmor": [chest + "/VestMesh", chest + "/PouchesMesh", chest + "/LeftShoulder/LeftShoulderPadMesh",
                       chest + "/RightShoulder/RightShoulderPadMesh"],
         "ArmorTexture": ["metal"] * 4, "DefaultArmorTexture": ["camouflage"] * 4}
    if buttons:
        c.update({"HelemetButtonObj": buttons + "/HelmetSwitch", "ArmorButtonObj": buttons + "/ArmorSwitch",
                  "HelmetClickTexture": "ui/menu/switch_on.png", "HelmetDefaultTexture": "ui/menu/switch_off.png",
                  "ArmorClickTexture": "ui/menu/switch_on.png", "ArmorDefaultTexture": "ui/menu/switch_off.png"})
    return c


def helmet_panel():
    switch = lambda name, label, icon, x, op: ui(name, [at([0, 1], [x, -110], [200, 230], [0, 1]),
                                                         image(WHITE, "ui/menu/switch_off.png", catch=True),
                                                         {"type": "Button", "onClick": [bind(
                                                             "/Canvas/HelmetAndArmorPanel/Selection",
                                                             "HelmetAndArmorSelectionScript", op)]}], [
        ui("Icon", [at([0.5, 1], [0, -18], [140, 140], [0.5, 1]), image(WHITE, icon)]),
        ui("Label", [at([0.5, 0], [0, 16], [190, 60], [0.5, 0]), text(label, 24, WHITE)]),
    ])
    sel = dresser("/Backdrop/Soldier/Hips/Spine/Chest", "../Card")
    return ui("HelmetAndArmorPanel", [FILL, image((0, 0, 0, 0.01), catch=True)], [
        ui("Shade", [rect([0, 0], [0.45, 1], [0, 0.5], [0, 0], [0, 0]), image((0.03, 0.04, 0.03, 1))]),
        ui("Selection", [FILL, sel]),
        frame("Card", at([0, 0.5], [40, -10], [480, 440], [0, 0.5]), color=(0.07, 0.09, 0.06, 1), children=[
            ui("Title", [at([0.5, 1], [0, -24], [440, 56], [0.5, 1]), text("HELMET & ARMOUR", 38, GOLD)]),
            ui("Note", [at([0.5, 1], [0, -74], [440, 30], [0.5, 1]), text("Free. Less damage from enemy fire.", 20, SOFT)]),
            switch("HelmetSwitch", "HELMET", "ui/menu/helmet.png", 28, "HelmetButton"),
            switch("ArmorSwitch", "BODY ARMOUR", "ui/menu/armor.png", 252, "ArmorButton"),
        ]),
        button("BackButton", "BACK", at([0, 0], [40, 30], [200, 66], [0, 0]),
               [bind("/Canvas/HelmetAndArmorPanel/Selection", "HelmetAndArmorSelectionScript", "BackButton")],
               color=BUTTON_DARK, size=28),
        button("SelectButton", "DONE", at([0, 0], [320, 30], [200, 66], [0, 0]),
               [bind("/Canvas/HelmetAndArmorPanel/Selection", "HelmetAndArmorSelectionScript", "SelectButton_BuyButton")],
               color=BUTTON_HOT, size=28),
    ], active=False)


def difficulty_panel():
    row = lambda name, label, x, op, color: button(name, label, at([0.5, 0.5], [x, -40], [230, 80]),
                                                   script_op(op), color=color, size=32)
    return ui("DifficultyLevel", [FILL, image((0, 0, 0, 0.6), catch=True)], [
        frame("Box", at([0.5, 0.5], [0, 0], [860, 360]), [
            ui("Title", [at([0.5, 1], [0, -28], [800, 60], [0.5, 1]), text("CHOOSE DIFFICULTY", 44, GOLD)]),
            ui("Body", [at([0.5, 1], [0, -92], [800, 40], [0.5, 1]),
                        text("You can change it later in the settings.", 24, SOFT)]),
            row("Easy", "EASY", -270, "Easy", BUTTON),
            row("Medium", "MEDIUM", 0, "Medium", BUTTON_HOT),
            row("Hard", "HARD", 270, "Hard", RED),
        ]),
        ui("DifficultyLevelLoading", [FILL, image((0.02, 0.03, 0.02, 0.92), catch=True)], [
            ui("Title", [at([0.5, 0.5], [0, 0], [900, 90]), text("DEPLOYING...", 64, GOLD)]),
        ], active=False),
    ], active=False)


def mode_panels():
    def mode(name, title, buttons):
        return ui(name, [FILL, image((0, 0, 0, 0.5), catch=True)], [
            frame("Box", at([0.5, 0.5], [0, 0], [760, 320]), [
                ui("Title", [at([0.5, 1], [0, -28], [700, 60], [0.5, 1]), text(title, 44, GOLD)])] + buttons),
        ], active=False)
    back = button("Back", "BACK", at([0.5, 0], [0, 24], [200, 62], [0.5, 0]), canvas_op("FreeModeLevel_Back"),
                  color=BUTTON_DARK, size=26)
    return [
        mode("FreeAndLevel_WeaponSelection", "SELECT MODE", [
            button("Mode", "CHOOSE WEAPON", at([0.5, 0.5], [0, 0], [360, 76]), canvas_op("Mode"),
                   color=BUTTON_HOT, size=30), back]),
        mode("ModeLevel_Zoo", "FREE MODE", [
            ui("Body", [at([0.5, 0.5], [0, 10], [680, 80]), text("Free roaming arrives with a later update.", 26, SOFT)]),
            back]),
        mode("ModeLevel_Mountain", "MOUNTAIN MODE", [
            ui("Body", [at([0.5, 0.5], [0, 10], [680, 80]), text("Mountain missions arrive with a later update.", 26, SOFT)]),
            back]),
    ]


# --- the camp ---------------------------------------------------------------------------------

def camp():
    prop = lambda t, name, pos, rot=0: {"template": t, "name": name, "position": pos, "rotation": [0, rot, 0]}
    chest = "Hips/Spine/Chest"
    soldier = {"template": "SoldierModel", "name": "Soldier", "position": [0, 0, 0], "rotation": [0, 200, 0],
               "comment": "Dressed at start from the stored helmet and armour; the panel's switches redress him.",
               "components": [dresser(chest, ""), {"type": "ClipPlayer", "clip": "player_idle"}]}
    return {
        "name": "Backdrop", "position": [1.2, 0, 0],
        "comment": "The camp turns slowly about the soldier.",
        "components": [{"type": "Turntable", "degreesPerSecond": 4}],
        "children": [
            {"name": "Ground", "scale": [8, 1, 8], "components": [{"type": "MeshRenderer", "mesh": "Plane",
             "material": {"color": [0.66, 0.6, 0.46, 1], "mainTexture": "ground", "tiling": [24, 24]}}]},
            soldier,
            # Everything stands well outside the camera's circle (4.7 m from the soldier), so
            # nothing turns in between.
            prop("PropTent", "Tent", [-7.5, 0, 7], 25),
            prop("PropTent", "Tent2", [8, 0, 9], -30),
            prop("PropCamoNet", "CamoNet", [9, 0, 1], 80),
            prop("CoverSandbags", "Sandbags", [-6.5, 0, 1.5], 75),
            prop("CoverSandbags", "Sandbags2", [6.5, 0, -4.5], 220),
            prop("CrateStack", "Crates", [-6, 0, -5], 40),
            prop("PropBarrel", "Barrel", [7.5, 0, 4.5]),
            prop("PropBarrel", "Barrel2", [8.1, 0, 5.1]),
            prop("PropWatchTower", "Tower", [-12, 0, 16], 15),
            prop("PropFlagPole", "Flag", [6, 0, 12]),
            prop("PropWreckTank", "Wreck", [14, 0, 18], -60),
            prop("PropHesco", "Hesco", [0, 0, -9], 0),
            prop("PropPalm", "Palm", [-10, 0, 3], 0),
            prop("PropPalm", "Palm2", [11, 0, -6], 60),
            prop("PropFuelTank", "FuelTank", [-9, 0, -9], 80),
            prop("PropTent", "Tent3", [-2, 0, -13], 190),
            prop("PropFence", "Fence", [0, 0, 17], 0),
        ],
    }


def dialogs():
    def dialog(name, title, body, yes, no):
        return message_panel(name, title, body, [
            button("Yes", yes[0], at([0.5, 0], [-120, 26], [220, 60], [0.5, 0]), script_op(yes[1]),
                   color=BUTTON_HOT, size=26),
            button("No", no[0], at([0.5, 0], [120, 26], [200, 60], [0.5, 0]), script_op(no[1]),
                   color=BUTTON_DARK, size=26)])
    return [dialog("QuitPanel", "QUIT GAME?", "Your progress is saved.", ("QUIT", "Quit_Yes"), ("STAY", "Quit_No")),
            dialog("RateUsPanel", "ENJOYING THE GAME?", "Rate it in the store: it helps us a lot.",
                   ("RATE NOW", "RateUsButton"), ("LATER", "No_RateUs"))]


def scene():
    strip = arrow_icons(strip_panel())
    weapons, _ = weapon_panel()
    weapons = weapon_screen_component(weapons)
    canvas_children = [loading_panel(), main_menu_panel(), strip, weapons] + mode_panels() + [
        helmet_panel(), difficulty_panel()] + dialogs() + [
        {"template": "CoinsAndBattery", "name": "CoinsAndBattery", "layer": "UI"}]
    handler = {"type": "CanvasPanelHandler", "LoadingPanel": "LoadingPanel", "MainMenuPanel": "MainMenuPanel",
               "FreeAndLevel_WeaponSelection": "FreeAndLevel_WeaponSelection", "WeaponSelection": "WeaponSelection",
               "LevelSelection": "LevelSelection", "ModeLevel_Zoo": "ModeLevel_Zoo",
               "ModeLevel_Mountain": "ModeLevel_Mountain", "DifficultyLevel": "DifficultyLevel",
               "DifficultyLevelLoading": "DifficultyLevel/DifficultyLevelLoading"}
    loading = canvas_children[0]
    bar = [c for c in loading["children"] if c["name"] == "BarFrame"][0]
    bar["components"] += [{"type": "LoadingBar", "loadingbar": "Bar", "speed": 0.5},
                          {"type": "DisableLoadingPanel", "MainMenu": "/Canvas/MainMenuPanel"}]
    buttons = {"type": "ButtonScript", "QuitPanel": "QuitPanel", "RateUsPanel": "RateUsPanel",
               "HelmetAndArmorPanel": "HelmetAndArmorPanel", "TopPanel": "MainMenuPanel",
               "RewardVideoPanel": "WeaponSelection/RewardVideoPanel"}
    return {
        "comment": "Generated by tools/scenegen/main_menu_scene.py; edit there. The menu front end: a turning "
                   "camp behind one canvas whose panels CanvasPanelHandler switches.",
        "objects": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 1.55, -4.6], "rotation": [6, 0, 0],
             "components": [{"type": "Camera", "fieldOfView": 46, "nearClipPlane": 0.1, "farClipPlane": 300},
                            {"type": "AudioListener"}]},
            {"name": "Sun", "rotation": [24, 35, 0], "components": [
                {"type": "Light", "lightType": "Directional", "color": [1, 0.78, 0.58, 1], "intensity": 1.2,
                 "shadows": True, "shadowStrength": 0.7},
                {"type": "SceneLighting",
                 "skybox": {"shader": "Sky", "color": [0.3, 0.4, 0.66, 1], "horizonColor": [0.98, 0.64, 0.42, 1],
                            "groundColor": [0.34, 0.29, 0.27, 1]},
                 "ambientColor": [0.6, 0.54, 0.54, 1],
                 "fog": {"enabled": True, "mode": "Linear", "color": [0.86, 0.68, 0.58, 1], "start": 20, "end": 90}}]},
            {"name": "SoundEffects", "components": [
                {"type": "AudioSource", "playOnAwake": False},
                {"type": "SoundEffectsHelper", "audioSource": ".", "ButtonClick": "button_click"}]},
            camp(),
            {"name": "Canvas", "layer": "UI",
             "components": [{"type": "RectTransform"}, {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
                            handler, buttons],
             "children": canvas_children},
        ],
    }


def main():
    import menu_front_end  # the button handlers' dialogs and the loading objects (front end)
    with open(OUT, "w") as f:
        f.write(json.dumps(menu_front_end.add(scene()), indent=1) + "\n")


if __name__ == "__main__":
    main()
