#!/usr/bin/env python3
"""Writes the figures of the mission test ground and of mission content, built on the enemy
soldier's model (its skeleton and clips): TargetSoldier (a soldier a script can kill), TargetMajor
(the marked major, an officer) and Hostage (a civilian). Run: python3 tools/scenegen/mission_figures.py"""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "templates")
C = "Hips/Spine/Chest/"
HEAD = C + "Neck/Head/"
UPPER = ["Hips/Spine/AbdomenMesh", C + "TorsoMesh", C + "CollarMesh",
         C + "LeftShoulder/LeftUpperArm/LeftSleeveMesh", C + "LeftShoulder/LeftUpperArm/LeftLowerArm/LeftForearmMesh",
         C + "RightShoulder/RightUpperArm/RightSleeveMesh", C + "RightShoulder/RightUpperArm/RightLowerArm/RightForearmMesh"]
LOWER = ["Hips/PelvisMesh", "Hips/LeftUpperLeg/LeftThighMesh", "Hips/LeftUpperLeg/LeftThighPocketMesh",
         "Hips/LeftUpperLeg/LeftLowerLeg/LeftShinMesh", "Hips/RightUpperLeg/RightThighMesh",
         "Hips/RightUpperLeg/RightThighPocketMesh", "Hips/RightUpperLeg/RightLowerLeg/RightShinMesh"]
RIFLE = [C + "RightShoulder/WeaponHolder/Rifle/" + n for n in
         ["StockMesh", "ReceiverMesh", "GripMesh", "MagazineMesh", "HandguardMesh", "SightMesh", "BarrelMesh", "MuzzleMesh"]]
PADS = [C + "LeftShoulder/LeftShoulderPadMesh", C + "RightShoulder/RightShoulderPadMesh"]
GEAR = [C + "VestMesh", C + "PouchesMesh", C + "RadioMesh", HEAD + "ScarfMesh"]


def paint(paths, color, texture="", smoothness=None):
    m = {"color": color, "mainTexture": texture}
    if smoothness is not None:
        m["smoothness"] = smoothness
    return {p + ":MeshRenderer.material": dict(m) for p in paths}


def hide(paths):
    return {p + ":MeshRenderer.enabled": False for p in paths}


def write(name, d):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write(json.dumps(d, indent=1) + "\n")


def main():
    write("TargetSoldier", {
        "comment": "A soldier of the mission test ground that a script kills: the enemy soldier's model, tagged Enemy on the soldiers' layer, with a kinematic body and a capsule the escape border sees, and a MissionTarget that reports its kill through the mission outcome (as the soldiers' kill code does) and plays a death clip.",
        "template": "EnemySoldierModel", "name": "TargetSoldier", "tag": "Enemy", "layer": 9,
        "components": [{"type": "PhysicsBody", "isKinematic": True, "useGravity": False},
                       {"type": "CapsuleCollider", "center": [0, 0.9, 0], "height": 1.8, "radius": 0.3},
                       {"type": "MissionTarget", "kind": "Soldier"}]})
    major = {"MissionTarget.kind": "Major"}
    major.update(paint(UPPER, [0.34, 0.37, 0.28, 1], smoothness=0.2))
    major.update(paint(LOWER, [0.26, 0.28, 0.22, 1]))
    major.update(paint(PADS, [0.88, 0.72, 0.26, 1], smoothness=0.6))
    major.update(paint([HEAD + "HelmetMesh"], [0.24, 0.28, 0.2, 1]))
    major.update(paint([HEAD + "HelmetRimMesh"], [0.05, 0.05, 0.05, 1], smoothness=0.7))
    major.update(hide(GEAR))
    write("TargetMajor", {
        "comment": "The marked major: an officer in a plain olive tunic with gold shoulder boards and a peaked cap (the helmet's crown, a black visor, the red band), no webbing. Its MissionTarget's MainObjective names the marker whose first child ticks the major's line.",
        "template": "TargetSoldier", "name": "TargetMajor", "set": major})
    hostage = {}
    hostage.update(paint(UPPER, [0.82, 0.85, 0.88, 1]))
    hostage.update(paint(LOWER, [0.2, 0.28, 0.44, 1]))
    hostage.update(paint([HEAD + "HelmetMesh"], [0.16, 0.1, 0.06, 1]))
    hostage.update(hide(RIFLE + GEAR + PADS + [HEAD + "HelmetRimMesh", HEAD + "HelmetBandMesh", "Hips/HolsterMesh",
                                               C + "LeftShoulder/LeftUpperArm/ArmbandMesh",
                                               "Hips/LeftUpperLeg/LeftLowerLeg/LeftKneePadMesh",
                                               "Hips/RightUpperLeg/RightLowerLeg/RightKneePadMesh"]))
    write("Hostage", {
        "comment": "A hostage: a civilian in a pale shirt and jeans with dark hair, unarmed, breathing on the spot. Freed at the last point of its chain, it walks after the player.",
        "template": "EnemySoldierModel", "name": "Hostage", "components": [{"type": "FreedHostage"}], "set": hostage})


if __name__ == "__main__":
    main()
