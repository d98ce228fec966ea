#!/usr/bin/env python3
"""The settings page of the menu: writes the template content/templates/SettingsPage.json and
adds its instance to the menu canvas that main_menu_scene.py builds (bound to the canvas's
ButtonScript). Run main_menu_scene.py to use it."""
import json
import os

from main_menu_scene import (BUTTON, BUTTON_DARK, BUTTON_HOT, FILL, GOLD, SOFT, WHITE, at, bind, button,
                             frame, image, inset, rect, text, ui)

TEMPLATES = os.path.join(os.path.dirname(__file__), "..", "..", "content", "templates")


def find(node, path):
    for name in path.split("/"):
        node = next(c for c in node["children"] if c.get("name") == name)
    return node


# --- the settings page template ---------------------------------------------------------------

def toggle(name, label, y, op, target=("../..", "SettingScript")):
    # The whole row takes the press (its clear image), not only the box.
    return ui(name, [at([0, 1], [40, y], [420, 46], [0, 1]), image((0, 0, 0, 0), catch=True),
                     {"type": "Toggle", "isOn": True, "graphic": "Box/Check:Image",
                      "onValueChanged": [bind(target[0], target[1], op)]}], [
        ui("Box", [at([0, 0.5], [0, 0], [42, 42], [0, 0.5]), image((0.14, 0.16, 0.12, 1), catch=True)],
           [ui("Check", [inset(8), image(GOLD)])]),
        ui("Label", [rect([0, 0], [1, 1], [0, 0.5], [58, 0], [-58, 0]), text(label, 24, WHITE, align=3)]),
    ])


def slider(name, label, y, lo, hi, value, op, target=("../../..", "SensitivityScript")):
    return ui(name, [at([0, 1], [40, y], [560, 70], [0, 1])], [
        ui("Label", [at([0, 1], [0, 0], [400, 30], [0, 1]), text(label, 24, WHITE, align=3)]),
        ui("Track", [at([0, 0], [0, 6], [540, 24], [0, 0]), image((0.14, 0.16, 0.12, 1), catch=True),
                     {"type": "Slider", "minValue": lo, "maxValue": hi, "value": value,
                      "fillRect": "Fill:RectTransform", "handleRect": "Handle:RectTransform",
                      "onValueChanged": [bind(target[0], target[1], op)]}], [
            ui("Fill", [rect([0, 0], [1, 1], [0, 0.5], [0, 0], [0, 0]), image(GOLD)]),
            ui("Handle", [at([0, 0.5], [0, 0], [24, 40]), image(WHITE)]),
        ]),
    ])


def settings_page():
    """The main menu's settings: the four switches, both sensitivities and the difficulty. The
    instance binds the difficulty and close buttons to the scene's ButtonScript."""
    card = frame("Card", at([0.5, 0.5], [0, 0], [1040, 600]), [
        ui("Title", [at([0.5, 1], [0, -22], [900, 60], [0.5, 1]), text("SETTINGS", 46, GOLD)]),
        toggle("Sound", "Sound", -100, "Sound"),
        toggle("Music", "Music", -156, "Music"),
        toggle("AutoTarget", "Auto-target", -212, "AutoTarget"),
        toggle("TwoShoot", "Second fire button", -268, "TwoShootFunc"),
        slider("Aim", "Aim sensitivity", -100, 0.1, 3.0, 1.0, "Aim_Sensitivity"),
        slider("Cam", "Camera sensitivity", -190, 0.05, 2.0, 0.5, "Cam_Sensitivity"),
        ui("DifficultyLabel", [at([0, 1], [40, -340], [400, 30], [0, 1]), text("Difficulty", 24, WHITE, align=3)]),
        button("Easy", "EASY", at([0, 1], [40, -380], [200, 60], [0, 1]), [], color=BUTTON, size=26),
        button("Medium", "MEDIUM", at([0, 1], [260, -380], [200, 60], [0, 1]), [], color=BUTTON_HOT, size=26),
        button("Hard", "HARD", at([0, 1], [480, -380], [200, 60], [0, 1]), [], color=(0.78, 0.2, 0.16, 0.97), size=26),
        button("Controls", "CONTROLS AND DISPLAY", at([1, 1], [-40, -380], [420, 60], [1, 1]),
               [bind("../../Controls", "ControlsDisplayScript", "Open")], color=BUTTON, size=24),
        button("Close", "DONE", at([0.5, 0], [0, 28], [240, 64], [0.5, 0]), [], color=BUTTON_DARK, size=28),
    ])
    # The sliders sit in the right-hand column.
    for c in card["children"]:
        if c["name"] in ("Aim", "Cam"):
            c["components"][0] = at([1, 1], [-40, -100 if c["name"] == "Aim" else -190], [560, 70], [1, 1])
    page = ui("SettingPanel", [FILL, image((0, 0, 0, 0.55), catch=True),
                               {"type": "SettingScript", "SoundButton": "Card/Sound:Toggle",
                                "MusicButton": "Card/Music:Toggle", "AutoTargetButton": "Card/AutoTarget:Toggle",
                                "TwoShoot": "Card/TwoShoot:Toggle"},
                               {"type": "SensitivityScript", "AimObj": "Card/Aim/Track:Slider",
                                "CamObj": "Card/Cam/Track:Slider"}], [card, controls_instance()], active=False)
    page["comment"] = ("The settings page, shown by ButtonScript.SettingButton_MainMenu. Sound, music, auto-target "
                       "and the second fire button are switches; aim and camera sensitivity sliders; the difficulty. "
                       "An instance binds Card/Easy, Medium, Hard and Close to its scene's ButtonScript.")
    return page


# --- the controls and display page (a template of its own, also used by the pause panel) -------

CONTROLS = ("../..", "ControlsDisplayScript")     # from a control on a card
CONTROLS_SLIDER = ("../../..", "ControlsDisplayScript")  # from a slider's track
KEY_SLOTS = ["Move forward", "Move back", "Move left", "Move right", "Fire", "Aim", "Vault / climb",
             "Use / takedown", "Crouch", "Switch shoulder", "Next weapon"]  # KeyBindingsFile::kSlots


def op_button(name, label, r, op, argument=None, color=BUTTON, size=24, target="../.."):
    return button(name, label, r, [bind(target, "ControlsDisplayScript", op, argument)], color=color, size=size)


def value_text(name, r):
    return ui(name, [r, text("", 24, GOLD, align=5)])


def controls_card():
    card = frame("Display", at([0.5, 0.5], [0, 0], [1040, 600]), [
        ui("Title", [at([0.5, 1], [0, -22], [900, 60], [0.5, 1]), text("CONTROLS AND DISPLAY", 42, GOLD)]),
        toggle("InvertY", "Invert look up / down", -100, "InvertY", CONTROLS),
        toggle("Subtitles", "Subtitles for call-outs", -156, "Subtitles", CONTROLS),
        toggle("Vsync", "Vsync", -212, "Vsync", CONTROLS),
        toggle("Fullscreen", "Fullscreen", -268, "Fullscreen", CONTROLS),
        ui("CrosshairLabel", [at([0, 1], [40, -340], [220, 54], [0, 1]), text("Crosshair", 24, WHITE, align=3)]),
        op_button("Crosshair", "", at([0, 1], [260, -340], [200, 54], [0, 1]), "NextCrosshairColour", color=BUTTON_DARK),
        ui("Swatch", [at([0, 1], [476, -349], [36, 36], [0, 1]), image(WHITE)]),
        ui("FpsCapLabel", [at([0, 1], [40, -410], [220, 54], [0, 1]), text("Frame cap", 24, WHITE, align=3)]),
        op_button("FpsCap", "", at([0, 1], [260, -410], [200, 54], [0, 1]), "NextFpsCap", color=BUTTON_DARK),
        slider("DeadZone", "Stick dead zone", -100, 0.0, 0.95, 0.2, "DeadZone", CONTROLS_SLIDER),
        slider("UiScale", "Interface size", -190, 0.75, 1.2, 1.0, "UiScale", CONTROLS_SLIDER),
        value_text("DeadZoneValue", at([1, 1], [-40, -100], [140, 30], [1, 1])),
        value_text("UiScaleValue", at([1, 1], [-40, -190], [140, 30], [1, 1])),
        op_button("Keys", "KEY BINDINGS", at([1, 1], [-40, -300], [420, 60], [1, 1]), "ShowKeys"),
        op_button("Back", "BACK", at([0.5, 0], [0, 28], [240, 64], [0.5, 0]), "Close", color=BUTTON_DARK, size=28),
    ])
    for c in card["children"]:  # the sliders sit in the right-hand column
        if c["name"] in ("DeadZone", "UiScale"):
            c["components"][0] = at([1, 1], [-40, -100 if c["name"] == "DeadZone" else -190], [560, 70], [1, 1])
    return card


def keys_card():
    rows = []
    for i, label in enumerate(KEY_SLOTS):
        col, row = divmod(i, 6)
        x, y = 40 + col * 490, -92 - row * 56
        rows.append(ui("Row%d" % i, [at([0, 1], [x, y], [470, 48], [0, 1])], [
            ui("Label", [at([0, 0.5], [0, 0], [200, 50], [0, 0.5]), text(label, 22, WHITE, align=3)]),
            op_button("Key", "", at([1, 0.5], [0, 0], [260, 46], [1, 0.5]), "Rebind", str(i), color=BUTTON_DARK, size=20,
                      target="../../.."),
        ]))
    return frame("Keys", at([0.5, 0.5], [0, 0], [1040, 600]), [
        ui("Title", [at([0.5, 1], [0, -22], [900, 60], [0.5, 1]), text("KEY BINDINGS", 42, GOLD)]),
        *rows,
        ui("Message", [at([0.5, 0], [0, 102], [960, 56], [0.5, 0]), text("", 20, SOFT)]),
        op_button("Reset", "RESET", at([0.5, 0], [-140, 28], [240, 64], [0.5, 0]), "ResetBindings",
                  color=(0.78, 0.2, 0.16, 0.97), size=28),
        op_button("Back", "BACK", at([0.5, 0], [140, 28], [240, 64], [0.5, 0]), "ShowDisplay", color=BUTTON_DARK,
                  size=28),
    ], active=False)


def controls_page():
    """Invert Y, the stick dead zone, the interface size, the crosshair colour, subtitles, the
    frame cap, vsync and fullscreen, and a second card with the key bindings."""
    script = {"type": "ControlsDisplayScript",
              "InvertYToggle": "Display/InvertY:Toggle", "SubtitlesToggle": "Display/Subtitles:Toggle",
              "VsyncToggle": "Display/Vsync:Toggle", "FullscreenToggle": "Display/Fullscreen:Toggle",
              "DeadZoneSlider": "Display/DeadZone/Track:Slider", "UiScaleSlider": "Display/UiScale/Track:Slider",
              "DeadZoneValue": "Display/DeadZoneValue:Text", "UiScaleValue": "Display/UiScaleValue:Text",
              "CrosshairLabel": "Display/Crosshair/Label:Text", "FpsCapLabel": "Display/FpsCap/Label:Text",
              "CrosshairSwatch": "Display/Swatch:Image",
              "BindingLabels": ["Keys/Row%d/Key/Label:Text" % i for i in range(len(KEY_SLOTS))],
              "BindingsMessage": "Keys/Message:Text",
              "DisplayCard": "Display", "KeysCard": "Keys"}
    page = ui("Controls", [FILL, image((0, 0, 0, 0.4), catch=True), script], [controls_card(), keys_card()],
              active=False)
    page["comment"] = ("The controls and display page, opened over the settings (the menu's settings page and the "
                       "mission's pause panel) by ControlsDisplayScript.Open; BACK closes it.")
    return page


def controls_instance():
    return {"template": "ControlsPage", "name": "Controls", "layer": "UI",
            "set": {"ControlsDisplayScript.Covers": "../Card"}}


def settings_instance():
    def script(op):
        return [bind("/Canvas", "ButtonScript", op)]
    return {"template": "SettingsPage", "name": "SettingPanel", "layer": "UI",
            "set": {"Card/Easy:Button.onClick": script("Easy_Setting"),
                    "Card/Medium:Button.onClick": script("Medium_Setting"),
                    "Card/Hard:Button.onClick": script("Hard_Setting"),
                    "Card/Close:Button.onClick": script("SettingButton_MainMenu_Select"),
                    "SettingScript.AudioListenerObject": "/Main Camera"}}


# --- the patch --------------------------------------------------------------------------------

def add(scene):
    canvas = next(o for o in scene["objects"] if o.get("name") == "Canvas")
    buttons = next(c for c in canvas["components"] if c["type"] == "ButtonScript")
    buttons["SettingPanel"] = "SettingPanel"
    canvas["children"].append(settings_instance())
    with open(os.path.join(TEMPLATES, "SettingsPage.json"), "w") as f:
        f.write(json.dumps(settings_page(), indent=1) + "\n")
    with open(os.path.join(TEMPLATES, "ControlsPage.json"), "w") as f:
        f.write(json.dumps(controls_page(), indent=1) + "\n")
    return scene
