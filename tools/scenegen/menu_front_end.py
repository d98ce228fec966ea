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

def toggle(name, label, y, op):
    return ui(name, [at([0, 1], [40, y], [420, 46], [0, 1]),
                     {"type": "Toggle", "isOn": True, "graphic": "Box/Check:Image",
                      "onValueChanged": [bind("../..", "SettingScript", op)]}], [
        ui("Box", [at([0, 0.5], [0, 0], [42, 42], [0, 0.5]), image((0.14, 0.16, 0.12, 1), catch=True)],
           [ui("Check", [inset(8), image(GOLD)])]),
        ui("Label", [rect([0, 0], [1, 1], [0, 0.5], [58, 0], [-58, 0]), text(label, 24, WHITE, align=3)]),
    ])


def slider(name, label, y, lo, hi, value, op):
    return ui(name, [at([0, 1], [40, y], [560, 70], [0, 1])], [
        ui("Label", [at([0, 1], [0, 0], [400, 30], [0, 1]), text(label, 24, WHITE, align=3)]),
        ui("Track", [at([0, 0], [0, 6], [540, 24], [0, 0]), image((0.14, 0.16, 0.12, 1), catch=True),
                     {"type": "Slider", "minValue": lo, "maxValue": hi, "value": value,
                      "fillRect": "Fill:RectTransform", "handleRect": "Handle:RectTransform",
                      "onValueChanged": [bind("../../..", "SensitivityScript", op)]}], [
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
                                "CamObj": "Card/Cam/Track:Slider"}], [card], active=False)
    page["comment"] = ("The settings page, shown by ButtonScript.SettingButton_MainMenu. Sound, music, auto-target "
                       "and the second fire button are switches; aim and camera sensitivity sliders; the difficulty. "
                       "An instance binds Card/Easy, Medium, Hard and Close to its scene's ButtonScript.")
    return page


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
    return scene
