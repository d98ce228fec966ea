"""The mission UI shared by the gameplay scenes: objectives, escape meter, area warning, end
panels, the pause button and panel with the settings, and the retry cover; ButtonScript on its
root carries the handlers. Used by missions_scene.py and level_mission_ui.py."""


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def at(anchor, pos, size, pivot=None):
    return rect(anchor, anchor, pivot or anchor, pos, size)


FILL = rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def image(color, sprite=None, **kw):
    c = {"type": "Image", "color": color, "raycastTarget": False}
    if sprite:
        c["sprite"] = sprite
    c.update(kw)
    return c


def text(s, size, color=(1, 1, 1, 1), align=3, **kw):
    c = {"type": "Text", "text": s, "fontSize": size, "color": list(color), "alignment": align, "wrap": True}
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


def button(name, label, pos, operation, color=(0.3, 0.36, 0.22, 0.96)):
    """A button bound by name to the front end's button handlers (ButtonScript on /MissionUi)."""
    return ui(name, [at([0.5, 0], pos, [180, 56], [0.5, 0]), {"type": "Image", "color": list(color)},
                     {"type": "Button", "onClick": [{"target": "/MissionUi", "component": "ButtonScript",
                                                      "operation": operation}]}],
              [ui("Label", [FILL, text(label, 24, align=4, raycastTarget=False)])])


def objective_line(i, name, label):
    return ui(name, [at([0, 1], [16, -48 - 44 * i], [388, 40], [0, 1])], [
        ui("Tick", [at([0, 0.5], [-2, 4], [40, 40], [0, 0.5]), image([1, 1, 1, 1], "ui/missions/tick.png")],
           active=False, comment="The tick: the line's first child."),
        ui("Box", [at([0, 0.5], [0, 0], [34, 34], [0, 0.5]), image([1, 1, 1, 0.9], "ui/missions/box.png")]),
        ui("Label", [rect([0, 0], [1, 1], [0, 0.5], [46, 0], [-46, 0]), text(label, 19)]),
    ])


def end_panel(name, title, title_color, buttons, extra):
    return ui(name, [at([0.5, 0.5], [0, 0], [620, 400], [0.5, 0.5]), {"type": "Image", "color": [0.1, 0.12, 0.1, 0.94]}], [
        ui("Header", [at([0.5, 1], [0, -22], [600, 64], [0.5, 1]), text(title, 44, title_color, align=4)]),
        ui("Content", [FILL], [
            ui("MissionName", [at([0.5, 1], [0, -96], [560, 40], [0.5, 1]), text("", 26, (0.85, 0.88, 0.8, 1), align=4)]),
        ] + extra + buttons),
    ], active=False)


def mission_ui(objectives, mission_names, escape_meter=True):
    panel = ui("ObjectivesPanel", [at([0, 1], [24, -64], [420, 280], [0, 1]), image([0.05, 0.07, 0.05, 0.72])], [
        ui("Title", [at([0, 1], [16, -8], [380, 36], [0, 1]), text("OBJECTIVES", 22, (0.95, 0.82, 0.42, 1))]),
        ui("Lines", [FILL], [objective_line(i, n, l) for i, (n, l) in enumerate(objectives)]),
    ], active=bool(objectives), comment="Shown at the start and for 2 s after each tick; each line's first child is its tick.")
    meter = ui("EscapeMeter", [at([0.5, 1], [0, -28], [320, 56], [0.5, 1])], [
        ui("Label", [at([0.5, 1], [0, 0], [320, 24], [0.5, 1]), text("ESCAPED", 18, (1, 0.82, 0.7, 1), align=4)]),
        ui("Back", [at([0.5, 0], [0, 0], [320, 22], [0.5, 0]), image([0.06, 0.06, 0.06, 0.8])]),
        ui("Fill", [at([0.5, 0], [0, 3], [312, 16], [0.5, 0]),
                    image([0.92, 0.22, 0.16, 1], fillMethod=1, fillAmount=0, fillOrigin=0)]),
    ], comment="The escape border's meter: full fails the mission.")
    warning = ui("BoundaryWarning", [at([0.5, 0.5], [0, 120], [700, 60], [0.5, 0.5]),
                                     text("Return to the mission area!", 34, (1, 0.62, 0.2, 1), align=4)], active=False)
    coin_row = ui("Reward", [at([0.5, 1], [0, -150], [560, 56], [0.5, 1])], [
        ui("Coin", [at([0, 0.5], [150, 0], [48, 48], [0, 0.5]), image([1, 1, 1, 1], "ui/missions/coin.png")]),
        ui("Amount", [rect([0, 0], [1, 1], [0, 0.5], [208, 0], [-208, 0]), text("", 32, (0.98, 0.82, 0.3, 1))]),
    ])
    complete = end_panel("CompletePanel", "MISSION COMPLETE", (0.55, 0.92, 0.45, 1),
                         [button("MenuButton", "MENU", [-196, 28], "MainMenu", (0.24, 0.26, 0.24, 0.96)),
                          button("RetryButton", "RETRY", [0, 28], "Retry", (0.24, 0.26, 0.24, 0.96)),
                          button("NextButton", "NEXT", [196, 28], "NextButton")],
                         [coin_row])
    failed = end_panel("FailedPanel", "MISSION FAILED", (0.96, 0.36, 0.28, 1),
                       [button("MenuButton", "MENU", [-110, 28], "MainMenu", (0.24, 0.26, 0.24, 0.96)),
                        button("RetryButton", "RETRY", [110, 28], "Retry", (0.46, 0.2, 0.16, 0.96))],
                       [ui("Hint", [at([0.5, 1], [0, -160], [560, 60], [0.5, 1]),
                                    text("Regroup and try again.", 22, (0.8, 0.8, 0.76, 1), align=4)])])
    ends = ui("EndScreens", [FILL, image([0, 0, 0, 0.55])], [complete, failed], active=False,
              comment="The end-screen holder: dims the game behind the complete or failed panel.")
    return {
        "name": "MissionUi", "layer": "UI",
        "comment": "The mission's own UI over the HUD: objectives, escape meter, area warning, the end panels, the pause button and panel (with the settings) and the retry cover. Its buttons call ButtonScript on this object by name.",
        "components": [FILL, {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "sortOrder": 20},
                       {"type": "GameOverAndCompleteHandler",
                        "GameOver": "EndScreens/FailedPanel", "GameComplete": "EndScreens/CompletePanel",
                        "ObjectsToDisable": ["/PlayerGroup/Hud", "ObjectivesPanel"] + (["EscapeMeter"] if escape_meter else []) + ["BoundaryWarning", "PauseButton"],
                        "MissionNameTexts": ["EndScreens/CompletePanel/Content/MissionName:Text",
                                             "EndScreens/FailedPanel/Content/MissionName:Text"],
                        "RewardText": "EndScreens/CompletePanel/Content/Reward/Amount:Text",
                        "MissionNames": list(mission_names)},
                       BUTTON_SCRIPT],
        "children": [panel] + ([meter] if escape_meter else []) + [warning, ends, pause_button(), pause_panel(), loading_panel()],
    }


BUTTON_SCRIPT = {"type": "ButtonScript",
                 "PausePanel": ["PausePanel"],
                 "MiniMapObj": [],
                 "GameOverPanel": "EndScreens/FailedPanel",
                 "LoadingPanel": "RetryLoading",
                 "WatchAddButton": "/PlayerGroup/Hud/WatchAddButton",
                 "TopPanel": "PauseButton"}


def pause_button():
    return ui("PauseButton", [at([0.5, 1], [-250, -14], [56, 56], [0.5, 1]), {"type": "Image", "color": [0.1, 0.12, 0.1, 0.7]},
                              {"type": "Button", "onClick": [{"target": "/MissionUi", "component": "ButtonScript", "operation": "Pause"}]}],
              [ui("BarL", [at([0.5, 0.5], [-8, 0], [9, 30]), image([1, 1, 1, 0.95])]),
               ui("BarR", [at([0.5, 0.5], [8, 0], [9, 30]), image([1, 1, 1, 0.95])])])


def bound(op, component="ButtonScript", target="/MissionUi"):
    return [{"target": target, "component": component, "operation": op}]


def toggle(name, label, y, op):
    """A labelled switch at height y of the settings card; its change event goes to SettingScript."""
    return ui(name, [at([0, 1], [36, y], [300, 44], [0, 1]),
                     {"type": "Toggle", "isOn": True, "graphic": "Box/Check:Image",
                      "onValueChanged": bound(op, "SettingScript", "/MissionUi/PausePanel/Card/Settings")}], [
        ui("Box", [at([0, 0.5], [0, 0], [40, 40], [0, 0.5]), {"type": "Image", "color": [0.2, 0.22, 0.2, 1]}],
           [ui("Check", [at([0.5, 0.5], [0, 0], [26, 26]), image([0.55, 0.78, 0.32, 1])])]),
        ui("Label", [rect([0, 0], [1, 1], [0, 0.5], [54, 0], [-54, 0]), text(label, 22)]),
    ])


def slider(name, label, y, lo, hi, value, op):
    """A labelled slider; its change event goes to SensitivityScript."""
    return ui(name, [at([0, 1], [36, y], [520, 64], [0, 1])], [
        ui("Label", [at([0, 1], [0, 0], [300, 28], [0, 1]), text(label, 22)]),
        ui("Track", [at([0, 0], [0, 6], [500, 24], [0, 0]), {"type": "Image", "color": [0.2, 0.22, 0.2, 1]},
                     {"type": "Slider", "minValue": lo, "maxValue": hi, "value": value,
                      "fillRect": "Fill:RectTransform", "handleRect": "Handle:RectTransform",
                      "onValueChanged": bound(op, "SensitivityScript", "/MissionUi/PausePanel/Card/Settings")}], [
            ui("Fill", [rect([0, 0], [1, 1], [0, 0.5], [0, 0], [0, 0]), image([0.55, 0.78, 0.32, 1])]),
            ui("Handle", [at([0, 0.5], [0, 0], [22, 36]), image([0.95, 0.95, 0.9, 1])]),
        ]),
    ])


def small_button(name, label, pos, op, color=(0.24, 0.26, 0.24, 0.96)):
    return ui(name, [at([0, 1], pos, [150, 48], [0, 1]), {"type": "Image", "color": list(color)},
                     {"type": "Button", "onClick": bound(op)}],
              [ui("Label", [FILL, text(label, 22, align=4, raycastTarget=False)])])


def controls_button():
    """Opens the controls and display page (the ControlsPage template) over the pause card."""
    b = button("ControlsButton", "CONTROLS", [0, 90], "", (0.24, 0.26, 0.24, 0.96))
    b["components"][2]["onClick"] = [{"target": "/MissionUi/PausePanel/Controls",
                                      "component": "ControlsDisplayScript", "operation": "Open"}]
    return b


def pause_panel():
    """The pause overlay: the game frozen and silent behind it, resume, retry, menu and the
    settings (sound, music, auto-target, the second fire button, both sensitivities, difficulty)."""
    settings = ui("Settings", [FILL,
                               {"type": "SettingScript", "SoundButton": "Sound:Toggle", "MusicButton": "Music:Toggle",
                                "AutoTargetButton": "AutoTarget:Toggle", "TwoShoot": "TwoShoot:Toggle",
                                "FireButton": "/PlayerGroup/Hud/FireButtonCanvas",
                                "AudioListenerObject": "/PlayerGroup/Camera Rig/Pivot/Camera Holder/Main Camera"},
                               {"type": "SensitivityScript", "AimObj": "Aim/Track:Slider", "CamObj": "Cam/Track:Slider"}], [
        toggle("Sound", "Sound", -90, "Sound"),
        toggle("Music", "Music", -140, "Music"),
        toggle("AutoTarget", "Auto-target", -190, "AutoTarget"),
        toggle("TwoShoot", "Second fire button", -240, "TwoShootFunc"),
        slider("Aim", "Aim sensitivity", -300, 0.1, 3.0, 1.0, "Aim_Sensitivity"),
        slider("Cam", "Camera sensitivity", -372, 0.05, 2.0, 0.5, "Cam_Sensitivity"),
        ui("DifficultyLabel", [at([0, 1], [36, -446], [300, 28], [0, 1]), text("Difficulty", 22)]),
        small_button("Easy", "EASY", [36, -478], "Easy_Setting"),
        small_button("Medium", "MEDIUM", [196, -478], "Medium_Setting"),
        small_button("Hard", "HARD", [356, -478], "Hard_Setting"),
    ])
    card = ui("Card", [at([0.5, 0.5], [0, 0], [980, 580]), {"type": "Image", "color": [0.1, 0.12, 0.1, 1]}], [
        ui("Header", [at([0.5, 1], [0, -18], [900, 60], [0.5, 1]), text("PAUSED", 44, (0.95, 0.82, 0.42, 1), align=4)]),
        settings,
        ui("Buttons", [rect([1, 0], [1, 1], [1, 0.5], [0, 0], [300, 0])], [
            button("ResumeButton", "RESUME", [0, 330], "Resume"),
            button("RetryButton", "RETRY", [0, 250], "Retry", (0.24, 0.26, 0.24, 0.96)),
            button("MenuButton", "MENU", [0, 170], "MainMenu", (0.24, 0.26, 0.24, 0.96)),
            controls_button(),
        ]),
    ])
    # The settings page's controls and display page, opened over the card.
    controls = {"template": "ControlsPage", "name": "Controls", "layer": "UI",
            "set": {"ControlsDisplayScript.Covers": "../Card"}}
    return ui("PausePanel", [FILL, image([0, 0, 0, 0.6], raycastTarget=True)], [card, controls], active=False,
              comment="Shown by Pause (time scale 0, no sound, banner 5); Resume hides it.")


def loading_panel():
    return ui("RetryLoading", [FILL, {"type": "Image", "color": [0.07, 0.08, 0.07, 1]}],
              [ui("Label", [at([0.5, 0.5], [0, 0], [600, 60]), text("Loading...", 34, (0.9, 0.9, 0.85, 1), align=4)])],
              active=False, comment="Covers the screen while Retry reloads the mission.")
