#!/usr/bin/env python3
"""Writes content/scenes/Missions.json, the mission test ground: one small instance of every
objective kind side by side, with the mission UI (objectives panel, escape meter, area warning,
end panels, briefing). Edit here and run it again: python3 tools/scenegen/missions_scene.py"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes", "Missions.json")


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


OBJECTIVES = [("MajorLine", "Kill Major Vasko"), ("DepotLine", "Plant the charge on the fuel depot"),
              ("HostageLine", "Free the hostages at the well"), ("TankLine", "Destroy the tanks in the east field"),
              ("KillLine", "Kill every soldier, runners too")]


def objective_line(i, name, label):
    return ui(name, [at([0, 1], [16, -48 - 44 * i], [388, 40], [0, 1])], [
        ui("Tick", [at([0, 0.5], [-2, 4], [40, 40], [0, 0.5]), image([1, 1, 1, 1], "ui/missions/tick.png")],
           active=False, comment="The tick: the line's first child."),
        ui("Box", [at([0, 0.5], [0, 0], [34, 34], [0, 0.5]), image([1, 1, 1, 0.9], "ui/missions/box.png")]),
        ui("Label", [rect([0, 0], [1, 1], [0, 0.5], [46, 0], [-46, 0]), text(label, 19)]),
    ])


def tick(name):
    return "/MissionUi/ObjectivesPanel/Lines/" + name + "/Tick"


TICKS = [tick(n) for n, _ in OBJECTIVES]


def end_panel(name, title, title_color, buttons, extra):
    return ui(name, [at([0.5, 0.5], [0, 0], [620, 400], [0.5, 0.5]), {"type": "Image", "color": [0.1, 0.12, 0.1, 0.94]}], [
        ui("Header", [at([0.5, 1], [0, -22], [600, 64], [0.5, 1]), text(title, 44, title_color, align=4)]),
        ui("Content", [FILL], [
            ui("MissionName", [at([0.5, 1], [0, -96], [560, 40], [0.5, 1]), text("", 26, (0.85, 0.88, 0.8, 1), align=4)]),
        ] + extra + buttons),
    ], active=False)


def mission_ui():
    panel = ui("ObjectivesPanel", [at([0, 1], [24, -64], [420, 280], [0, 1]), image([0.05, 0.07, 0.05, 0.72])], [
        ui("Title", [at([0, 1], [16, -8], [380, 36], [0, 1]), text("OBJECTIVES", 22, (0.95, 0.82, 0.42, 1))]),
        ui("Lines", [FILL], [objective_line(i, n, l) for i, (n, l) in enumerate(OBJECTIVES)]),
    ], comment="Shown at the start and for 2 s after each tick; each line's first child is its tick.")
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
        "comment": "The mission's own UI over the HUD. Its panel buttons call the front end's ButtonScript by name; until that exists a press is logged and ignored.",
        "components": [FILL, {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "sortOrder": 20},
                       {"type": "GameOverAndCompleteHandler",
                        "GameOver": "EndScreens/FailedPanel", "GameComplete": "EndScreens/CompletePanel",
                        "ObjectsToDisable": ["/PlayerGroup/Hud", "ObjectivesPanel", "EscapeMeter", "BoundaryWarning"],
                        "MissionNameTexts": ["EndScreens/CompletePanel/Content/MissionName:Text",
                                             "EndScreens/FailedPanel/Content/MissionName:Text"],
                        "RewardText": "EndScreens/CompletePanel/Content/Reward/Amount:Text",
                        "MissionNames": ["Operation Valley Sweep"]}],
        "children": [panel, meter, warning, ends],
    }


BRIEFING = [
    "Major Vasko runs this valley. He is marked on your map, north-west of you: take him down first.",
    "Then plant a charge on the fuel depot by the road, and get clear.",
    "Civilians are held at the old well beyond the depot. Free them and they will follow you out.",
    "Two tanks guard the east field, and a patrol will run for the northern border. Nobody leaves.",
]
# One element per line; the first line tours three shots of the whole ground.
SHOTS = [
    [([0, 14, -14], [32, 0, 0]), ([-10.5, 2.6, 1.5], [6, 50, 0]), ([12, 9, 4], [24, -50, 0])],
    [([-3, 3, 0], [18, 40, 0])],
    [([-6, 2.5, 6.5], [9, 42, 0])],
    [([2, 8, 4], [22, 40, 0])],
]


def briefing():
    shots = {"name": "Shots", "components": [{"type": "CameraPositioningAccordingToDialogue",
                                               "DialoguePositions": ["Line%d" % i for i in range(len(SHOTS))],
                                               "CameraObj": "../BriefingCamera"}],
             "children": [{"name": "Line%d" % i, "children": [{"name": "Shot%d" % j, "position": p, "rotation": r}
                                                              for j, (p, r) in enumerate(line)]}
                          for i, line in enumerate(SHOTS)]}
    clip = lambda name: {"type": "ClipPlayer", "clip": name, "playAutomatically": False}
    panel = ui("BriefingPanel", [at([0.5, 0], [0, 24], [1180, 220], [0.5, 0]), image([0.05, 0.07, 0.05, 0.88]),
                                 {"type": "TypeWriterEffect", "delay": 0.03},
                                 {"type": "AudioSource", "enabled": False, "clip": "typing", "loop": True, "volume": 0.4,
                                  "spatialBlend": 0},
                                 {"type": "DialogueHandling", "ImageObj": "Portrait", "NextButtonObj": "Next",
                                  "HeadingObj": "Heading", "TextObj": "Text", "CameraObjPos": "/Briefing/Shots",
                                  "Text": BRIEFING, "OkTexture": "ui/missions/ok.png",
                                  "ObjectWhichYouWantToDisable": ["/PlayerGroup/Hud", "/MissionUi/ObjectivesPanel",
                                                                  "/MissionUi/EscapeMeter"]}], [
        ui("Portrait", [at([0, 0.5], [40, 0], [190, 190], [0, 0.5]), image([1, 1, 1, 1], "ui/missions/portrait.png"),
                        clip("ImageOn")]),
        ui("Heading", [at([0, 1], [256, -16], [760, 40], [0, 1]), text("COLONEL HALE - BRIEFING", 24, (0.95, 0.82, 0.42, 1)),
                       clip("HeadingOn")]),
        ui("Text", [rect([0, 0], [1, 1], [0, 1], [256, -62], [-480, -78]), text("", 25, align=0)]),
        ui("Next", [at([1, 0], [-24, 24], [160, 64], [1, 0]), {"type": "Image", "color": [1, 1, 1, 1], "sprite": "ui/missions/next.png"},
                    {"type": "Button", "onClick": [{"target": "..", "component": "DialogueHandling", "operation": "NextButton"}]},
                    clip("NextOn")]),
    ])
    return {"name": "Briefing",
            "comment": "The opening briefing: typed lines over a camera that cuts between shots of the ground; the last next closes it and brings the HUD back.",
            "children": [
                {"name": "BriefingCamera", "position": SHOTS[0][0][0], "rotation": SHOTS[0][0][1],
                 "components": [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.1, "farClipPlane": 400, "depth": 5}]},
                shots,
                {"name": "BriefingCanvas", "layer": "UI",
                 "components": [FILL, {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1, "sortOrder": 30}],
                 "children": [panel]},
            ]}


def renderer(mesh, color, **kw):
    m = {"color": color}
    m.update(kw)
    return {"type": "MeshRenderer", "mesh": mesh, "material": m}


def map_marker(color):
    """What a map point looks like: a glowing ring on the ground, a light beam and a minimap blip."""
    return [
        {"name": "Ring", "position": [0, 0.03, 0], "scale": [2.6, 0.02, 2.6],
         "components": [renderer("Cylinder", color, shader="Unlit")]},
        {"name": "Beam", "position": [0, 2.5, 0], "scale": [0.25, 2.5, 0.25],
         "components": [renderer("Cylinder", color[:3] + [0.3], shader="Transparent")]},
        {"name": "MapIcon", "children": [{"name": "Blip", "components": [
            {"type": "MinimapMarker", "color": color, "size": 18}]}]},
    ]


def point(name, pos, line, active, extra=None, comps=None, children=None):
    gold = [1, 0.78, 0.2, 1]
    c = [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 0], "size": [2.6, 2, 2.6]},
         dict({"type": "PointCollision", "Objective_Which_Is_Completed": "/MissionUi/ObjectivesPanel/Lines/" + line,
               "MapIcon": "MapIcon"}, **(comps or {}))]
    o = {"name": name, "position": pos, "components": c, "children": map_marker(gold) + (children or [])}
    if not active:
        o["active"] = False
    return o


def route():
    bomb = {"name": "Bomb", "active": False, "position": [1.3, 0, 0.3], "rotation": [0, 90, 0],
            "comment": "The planted charge: a satchel with a blinking detonator and the planting sparks.",
            "children": [
                {"name": "Satchel", "position": [0, 0.16, 0], "scale": [0.5, 0.32, 0.3],
                 "components": [renderer("Box", [0.24, 0.26, 0.16, 1])]},
                {"name": "Detonator", "position": [0, 0.36, 0], "scale": [0.16, 0.08, 0.1],
                 "components": [renderer("Box", [0.1, 0.1, 0.1, 1], smoothness=0.6)]},
                {"name": "Light", "position": [0.05, 0.42, 0], "scale": [0.05, 0.05, 0.05],
                 "components": [renderer("Sphere", [1, 0.1, 0.05, 1], shader="Unlit")]},
                {"name": "Sparks", "position": [0, 0.4, 0], "rotation": [-90, 0, 0],
                 "components": [{"type": "ParticleSystem", "looping": False, "duration": 1.2, "emissionRate": 40,
                                 "burstCount": 20, "startLifetime": [0.3, 0.7], "startSpeed": [1.5, 3],
                                 "startSize": [0.05, 0.1], "endSize": 0.3, "startColor": [1, 0.85, 0.4, 1],
                                 "endColor": [1, 0.3, 0.05, 0], "gravityModifier": 0.6, "coneAngle": 40, "additive": True}]},
            ]}
    depot = {"name": "Depot", "children": [
        # The charge sits beside the point, not under it: the point is hidden once reached.
        point("DepotPoint", [0, 0, 0], "DepotLine", False, comps={"Bomb": "../Bomb"}),
        bomb,
        {"template": "PropFuelTank", "name": "FuelTank", "position": [3.6, 0, 0.6], "rotation": [0, 90, 0]},
        {"template": "PropBarrel", "name": "Barrel", "position": [2.6, 0, 3.4]},
        {"template": "PropBarrel", "name": "Barrel (1)", "position": [3.4, 0, -2.2]},
    ]}
    hostages = [{"template": "Hostage", "name": "Hostage%d" % i, "position": [x, 0, 3.2], "rotation": [0, 180, 0]}
                for i, x in enumerate([-0.9, 0.9])]
    well = {"name": "Well", "children": [
        point("WellPoint", [0, 0, 0], "HostageLine", False, comps={"Hostage": ["../Hostage0", "../Hostage1"]}),
        {"name": "WellStone", "position": [0, 0.45, 5.2], "scale": [1.8, 0.9, 1.8],
         "components": [renderer("Cylinder", [0.55, 0.52, 0.46, 1], mainTexture="concrete"),
                        {"type": "CapsuleCollider", "center": [0, 0, 0], "height": 1, "radius": 0.5}]},
    ] + hostages}
    return {"name": "Route", "position": [0, 0, 5],
            "comment": "The map-point chain: the major's marker first, then the depot (plant the charge), then the well (free the hostages).",
            "components": [{"type": "PointsCollection",
                            "Points": ["/Enemies/Major/MajorMarker/Marker", "Depot/DepotPoint", "Well/WellPoint"]}],
            "children": [depot, dict(well, position=[0, 0, 3.6])]}


def enemies():
    soldiers = [{"template": "TargetSoldier", "name": "Guard%d" % i, "position": p, "rotation": [0, r, 0]}
                for i, (p, r) in enumerate([([-11, 0, 10], 100), ([-12, 0, 15], 80)])]
    runners = [{"template": "TargetSoldier", "name": "Runner%d" % i, "position": [x, 0, 26], "set": {
        "MissionTarget.fleeTo": "/Border/RunTo", "MissionTarget.fleeSpeed": 0.9}} for i, x in enumerate([-5, -2])]
    red = [0.95, 0.15, 0.1, 1]
    major = {"template": "TargetMajor", "name": "Major", "position": [-5, 0, 6], "rotation": [0, 150, 0],
             "set": {"MissionTarget.MainObjective": "MajorMarker"},
             "children": [{"name": "MajorMarker", "comment": "The major's marker: its first child ticks the major's line.", "children": [
                 {"name": "Marker", "components": [
                     {"type": "PointCollision", "Objective_Which_Is_Completed": "/MissionUi/ObjectivesPanel/Lines/MajorLine",
                      "MapIcon": "MapIcon", "ForKillingMajor_RefofParent": "/Route"}],
                  "children": [
                      {"name": "Chevron", "position": [0, 2.45, 0], "rotation": [0, 0, 45], "scale": [0.3, 0.3, 0.06],
                       "components": [renderer("Box", red, shader="Unlit")]},
                      {"name": "Glow", "position": [0, 2.45, 0],
                       "components": [{"type": "ParticleSystem", "emissionRate": 6, "startLifetime": [0.8, 1.2],
                                       "startSpeed": [0.2, 0.4], "startSize": [0.15, 0.25], "startColor": red,
                                       "endColor": [1, 0.3, 0.2, 0], "coneAngle": 180, "additive": True}]},
                      {"name": "MapIcon", "children": [{"name": "Blip", "components": [
                          {"type": "MinimapMarker", "color": red, "size": 20}]}]},
                  ]}]}]}
    return {"name": "Enemies", "comment": "The kill objective: every child is one soldier to kill (5).",
            "components": [{"type": "EnemyCount", "KillAllEnemies": True,
                            "ObjectiveKillAllEnemies": "/MissionUi/ObjectivesPanel/Lines/KillLine",
                            "AllObjectivesCompletes": TICKS}],
            "children": [major] + soldiers + runners}


def tanks():
    return {"name": "Tanks", "comment": "The tank objective: two tanks in the east field.",
            "components": [{"type": "TankCount", "KillAllEnemies": True,
                            "ObjectiveKillAllEnemies": "/MissionUi/ObjectivesPanel/Lines/TankLine",
                            "AllObjectivesCompletes": TICKS}],
            "children": [{"template": "PropWreckTank", "name": "Tank%d" % i, "position": p, "rotation": [0, r, 0], "tag": "Tank",
                          "components": [{"type": "MissionTarget", "kind": "Tank"}]}
                         for i, (p, r) in enumerate([([11, 0, 11], -20), ([12, 0, 20], 15)])]}


def border():
    posts = [{"template": "PropFence", "name": "Fence%d" % i, "position": [x, 0, 34]} for i, x in enumerate(range(-14, 16, 4))]
    return {"name": "Border", "comment": "The escape border: a trigger across the north; each soldier that crosses fills the meter by half.",
            "components": [{"type": "BoxCollider", "isTrigger": True, "center": [0, 1, 33], "size": [40, 2, 1]},
                           {"type": "EnemyCollisionObjective", "EnemyCrossedTheBorder": "/MissionUi/EscapeMeter/Fill:Image",
                            "DecreaseCrossedTheBorder": 0.5}],
            "children": [{"name": "RunTo", "position": [0, 0, 40]},
                         {"name": "Line", "position": [0, 0.02, 33], "scale": [40, 0.02, 0.4],
                          "components": [renderer("Box", [0.9, 0.16, 0.1, 1], shader="Unlit")]}] + posts}


def edges():
    walls = [("North", [0, 1, 46], [100, 2, 1]), ("South", [0, 1, -14], [100, 2, 1]),
             ("East", [26, 1, 16], [1, 2, 64]), ("West", [-26, 1, 16], [1, 2, 64])]
    return {"name": "AreaEdge", "comment": "The edge of the playable area: touching it warns the player.",
            "children": [{"name": n, "tag": "BoundaryCollider", "position": p,
                          "components": [{"type": "BoxCollider", "size": s},
                                         renderer("Box", [0.75, 0.7, 0.6, 0.22], shader="Transparent")],
                          "scale": [1, 1, 1]} for n, p, s in walls]}


def scene():
    objs = [
        {"name": "Sun", "rotation": [50, -30, 0], "components": [
            {"type": "Light", "lightType": "Directional", "color": [1, 0.95, 0.86, 1], "intensity": 1.2, "shadows": True, "shadowStrength": 0.8},
            {"type": "SceneLighting", "skybox": {"shader": "Sky", "color": [0.26, 0.46, 0.78, 1], "horizonColor": [0.76, 0.8, 0.86, 1],
                                                 "groundColor": [0.44, 0.4, 0.34, 1]},
             "ambientColor": [0.5, 0.52, 0.55, 1], "fog": {"enabled": True, "mode": "Linear", "color": [0.74, 0.78, 0.82, 1], "start": 50, "end": 220}}]},
        {"name": "Ground", "components": [{"type": "BoxCollider", "center": [0, -0.5, 16], "size": [120, 1, 120]}],
         "children": [{"name": "Surface", "position": [0, 0, 16], "scale": [12, 1, 12],
                       "components": [renderer("Plane", [0.66, 0.6, 0.46, 1], mainTexture="ground", tiling=[36, 36])]},
                      {"name": "Road", "position": [0, 0.01, 10], "scale": [4, 0.02, 40],
                       "components": [renderer("Box", [0.5, 0.47, 0.42, 1], mainTexture="concrete", tiling=[2, 20]), ]}]},
        {"template": "Player", "name": "PlayerGroup",
         "comment": "Keyboard and mouse by default; --cvar controls.touch=1 brings up the touch controls.",
         "set": {"Hud:PlatformController.Mobile": False, "Hud:PlatformController.Pc": True,
                 "Player:BoundaryCollider.textObj": "/MissionUi/BoundaryWarning"}},
        enemies(), tanks(), route(), border(), edges(), mission_ui(), briefing(),
        {"name": "Alarm", "comment": "The camp's siren: once it sounds (a sighting in mission 9, or a script) the mission is lost 4 s later.",
         "components": [{"type": "Alarm"}, {"type": "AudioSource", "enabled": False, "clip": "siren", "loop": True, "spatialBlend": 0}]},
        {"template": "PropTent", "name": "Tent", "position": [-13, 0, 4], "rotation": [0, 90, 0]},
        {"template": "PropWatchTower", "name": "WatchTower", "position": [16, 0, 30]},
        {"template": "PropHesco", "name": "Hesco", "position": [-3, 0, 1.5]},
        {"template": "PropHesco", "name": "Hesco (1)", "position": [-4.2, 0, 1.5]},
    ]
    return {"comment": "The mission test ground (not part of the campaign): one small instance of every objective kind side by side, so each can be completed or failed in seconds by a scripted player. Kill the major (north-west), reach the depot (plant the charge) and the well (free the hostages), destroy the two tanks (east), kill the soldiers; two of them run for the northern border and fail the mission if both cross.",
            "objects": objs}


if __name__ == "__main__":
    with open(OUT, "w") as f:
        f.write(json.dumps(scene(), indent=1) + "\n")
