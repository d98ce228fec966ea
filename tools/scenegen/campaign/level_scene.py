#!/usr/bin/env python3
"""Writes the ten missions of content/scenes/Level.json, one file per mission (m01_*.py ...
m10_*.py), the mission UI they share (the end panels and the area warning) and the hill range
(Env3, env3_hills.py) around the hill missions' areas. The rest of the scene (bootstrap,
terrain, the other environments, player) is kept as it stands. Each mission's group keeps
its authored light (the Sky_ object) and its position, the mission's start point.
Run from anywhere: python3 tools/scenegen/campaign/level_scene.py"""
import importlib
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import env3_hills  # noqa: E402
import kit  # noqa: E402

LEVEL = os.path.join(HERE, "..", "..", "..", "content", "scenes", "Level.json")
HILL_MISSIONS = (3, 4, 8, 10)  # played in the hill range, Env3
MODULES = ["m01_outpost", "m02_supply_line", "m03_overwatch", "m04_armour", "m05_hold_the_line",
           "m06_rescue", "m07_high_value_target", "m08_border", "m09_silent_night", "m10_final_assault"]

# Mission 9 is played at night: moonlight, a dark ambient, a black-blue haze and a night sky. Its
# table row's sky is the foggy daylight of missions 7, 8 and 10; the mission's own lighting is
# switched on after the table's sky and has the last word.
NIGHT = {"name": "Sky_Night", "comment": "Moonlight over the compound, under a night sky of its own.",
         "rotation": [35, -150, 0],
         "components": [{"type": "Light", "lightType": "Directional", "color": [0.6, 0.7, 0.95, 1], "intensity": 0.7,
                         "shadows": True, "shadowStrength": 0.5},
                        {"type": "SceneLighting",
                         "skybox": {"shader": "Sky", "color": [0.02, 0.03, 0.08, 1], "horizonColor": [0.13, 0.16, 0.27, 1],
                                    "groundColor": [0.04, 0.04, 0.05, 1]},
                         "ambientColor": [0.26, 0.30, 0.42, 1],
                         "fog": {"enabled": True, "mode": "Linear", "color": [0.08, 0.1, 0.16, 1], "start": 10, "end": 90}}]}


def shared_ui(names, marked):
    """The one mission end (GameOverAndCompleteHandler), the area warning and the pause panel,
    above every mission."""
    ms = kit.ms
    base = ms.mission_ui([], names, escape_meter=False)
    # Each mission has its own objectives panel; the rest (end panels, area warning, pause button
    # and panel, retry cover) is shared.
    keep = [c for c in base["children"] if c["name"] != "ObjectivesPanel"]
    handler = next(c for c in base["components"] if c["type"] == "GameOverAndCompleteHandler")
    handler["ObjectsToDisable"] = (["/PlayerGroup/Hud", "BoundaryWarning"] + ["/Level_%d/MissionHud" % n for n in range(1, 11)]
                                   + ["/Level_%d/Indicators" % n for n in marked])
    handler["MissionNames"] = names
    base["children"] = keep
    base["comment"] = ("The mission end shared by the ten missions: the complete and failed panels and the area warning. "
                       "Each mission's objectives are on its own MissionHud.")
    return base


def main():
    with open(LEVEL) as f:
        scene = json.load(f)
    objs = scene["objects"]
    names, marked, hill_areas = [], [], []
    for n, mod in enumerate(MODULES, start=1):
        i = next(i for i, o in enumerate(objs) if o.get("name") == "Level_%d" % n)
        old = {c["name"]: c for c in objs[i].get("children", [])}
        old["sky"] = NIGHT if n == 9 else next(c for c in objs[i]["children"] if c["name"].startswith("Sky_"))
        m = importlib.import_module(mod).build(old)
        names.append(m.title)
        if m.marks:
            marked.append(n)
        doc = importlib.import_module(mod).__doc__.strip().split("\n")[0]
        objs[i] = m.build(objs[i]["position"], doc)
        if n in HILL_MISSIONS:
            x, _, z = objs[i]["position"]
            x0, x1, z0, z1 = m.area
            hill_areas.append((x + x0, x + x1, z + z0, z + z1))
    env3 = next(i for i, o in enumerate(objs) if o.get("name") == "Env3")
    objs[env3] = env3_hills.build(hill_areas)
    objs[:] = [o for o in objs if o.get("name") != "MissionUi"] + [shared_ui(names, marked)]
    gm = next(c for c in objs[0]["components"] if c["type"] == "GameManager")
    gm["SniperLevel"]["Weapon"], gm["MachineLevel"]["Weapon"], gm["SilencerLevel"]["Weapon"] = "Sniper", "MG", "Silenced"
    player = next(o for o in objs if o.get("name") == "PlayerGroup")
    player.setdefault("set", {})["Player:BoundaryCollider.textObj"] = "/MissionUi/BoundaryWarning"
    with open(LEVEL, "w") as f:
        f.write(json.dumps(scene, indent=1) + "\n")


if __name__ == "__main__":
    main()
