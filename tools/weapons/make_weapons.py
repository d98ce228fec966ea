#!/usr/bin/env python3
"""Writes the weapon content: one template per gun (its meshes, hand and elbow targets,
muzzle with flash and smoke, shell port), a mesh-only template of each (for the holster on the
body and the pickup lying on the ground), and a pickup template per gun.

Every gun shares one frame, the one of the soldier's rifle: +Z along the barrel, the pistol
grip (where the right hand closes) at (0, -0.06, 0.16). The soldier's clips hold the rifle's
grip there, so every gun sits in the right hand without its own clip; the left hand is put on
each gun's own fore-grip by the IK pass.

Run from the repository root: python3 tools/weapons/make_weapons.py
"""
import json
import os

OUT = os.path.join("content", "templates")

METAL = {"color": [0.1, 0.1, 0.1, 1], "mainTexture": "metal", "smoothness": 0.5}
BLUED = {"color": [0.16, 0.17, 0.19, 1], "mainTexture": "metal", "smoothness": 0.6}
POLY = {"color": [0.16, 0.15, 0.13, 1]}
WOOD = {"color": [0.45, 0.27, 0.13, 1], "smoothness": 0.3}
OLIVE = {"color": [0.3, 0.34, 0.2, 1], "smoothness": 0.2}
TAN = {"color": [0.55, 0.48, 0.34, 1]}
GLASS = {"color": [0.1, 0.25, 0.3, 1], "smoothness": 0.9}
WARHEAD = {"color": [0.33, 0.38, 0.24, 1], "smoothness": 0.35}


def box(name, pos, scale, mat, rot=None):
    return part(name, "Box", pos, scale, mat, rot)


def cyl(name, pos, diameter, length, mat, rot=(90, 0, 0)):
    """A cylinder along +Z (the builtin one stands along Y, 2 long, 1 across)."""
    return part(name, "Cylinder", pos, [diameter, length / 2, diameter], mat, rot)


def part(name, mesh, pos, scale, mat, rot=None):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": mesh, "material": mat}]}
    if rot:
        o["rotation"] = list(rot)
    return o


def rifle():
    return [
        box("StockMesh", [0, -0.01, 0.1], [0.045, 0.09, 0.2], POLY),
        box("ReceiverMesh", [0, 0.01, 0.28], [0.055, 0.08, 0.18], METAL),
        box("GripMesh", [0, -0.07, 0.2], [0.035, 0.09, 0.04], POLY, (15, 0, 0)),
        box("MagazineMesh", [0, -0.1, 0.29], [0.035, 0.15, 0.06], METAL, (-12, 0, 0)),
        box("HandguardMesh", [0, 0.005, 0.47], [0.06, 0.065, 0.2], POLY),
        box("SightMesh", [0, 0.065, 0.27], [0.025, 0.04, 0.09], METAL),
        cyl("BarrelMesh", [0, 0.01, 0.68], 0.025, 0.24, METAL),
        cyl("MuzzleMesh", [0, 0.01, 0.8], 0.038, 0.05, METAL),
    ]


def ak():
    return [
        box("StockMesh", [0, -0.02, 0.09], [0.04, 0.08, 0.22], WOOD, (-6, 0, 0)),
        box("ReceiverMesh", [0, 0.01, 0.29], [0.052, 0.075, 0.2], BLUED),
        box("GripMesh", [0, -0.07, 0.2], [0.033, 0.09, 0.04], WOOD, (15, 0, 0)),
        box("MagazineTopMesh", [0, -0.07, 0.34], [0.032, 0.08, 0.06], BLUED, (-10, 0, 0)),
        box("MagazineBottomMesh", [0, -0.15, 0.375], [0.032, 0.09, 0.058], BLUED, (-30, 0, 0)),
        box("HandguardMesh", [0, 0.0, 0.48], [0.058, 0.06, 0.18], WOOD),
        cyl("GasTubeMesh", [0, 0.045, 0.5], 0.022, 0.22, BLUED),
        cyl("BarrelMesh", [0, 0.01, 0.68], 0.022, 0.2, BLUED),
        box("FrontSightMesh", [0, 0.05, 0.74], [0.012, 0.05, 0.02], BLUED),
        cyl("MuzzleMesh", [0, 0.01, 0.8], 0.032, 0.05, BLUED),
    ]


def smg(suppressed=False):
    body = TAN if suppressed else POLY
    parts = [
        box("StockMesh", [0, -0.005, 0.08], [0.02, 0.06, 0.16], METAL),
        box("ButtPadMesh", [0, -0.01, 0.0], [0.04, 0.09, 0.02], POLY),
        box("ReceiverMesh", [0, 0.01, 0.3], [0.055, 0.09, 0.26], body),
        box("GripMesh", [0, -0.07, 0.2], [0.034, 0.09, 0.04], POLY, (12, 0, 0)),
        box("MagazineMesh", [0, -0.12, 0.37], [0.03, 0.16, 0.045], METAL, (-5, 0, 0)),
        box("SightMesh", [0, 0.07, 0.3], [0.02, 0.03, 0.1], METAL),
        cyl("BarrelMesh", [0, 0.015, 0.5], 0.022, 0.1, METAL),
    ]
    if suppressed:
        parts.append(cyl("SuppressorMesh", [0, 0.015, 0.64], 0.05, 0.26, METAL))
    return parts


def mg():
    return [
        box("StockMesh", [0, -0.02, 0.06], [0.05, 0.1, 0.24], OLIVE, (-5, 0, 0)),
        box("ReceiverMesh", [0, 0.02, 0.32], [0.075, 0.1, 0.34], METAL),
        box("GripMesh", [0, -0.07, 0.2], [0.035, 0.09, 0.045], POLY, (15, 0, 0)),
        box("BoxMagazineMesh", [-0.02, -0.1, 0.33], [0.1, 0.12, 0.13], OLIVE),
        box("CarryHandleMesh", [0, 0.1, 0.36], [0.02, 0.03, 0.14], METAL),
        box("FeedCoverMesh", [0, 0.075, 0.26], [0.07, 0.02, 0.12], METAL),
        cyl("ShroudMesh", [0, 0.03, 0.66], 0.06, 0.36, METAL),
        cyl("BarrelMesh", [0, 0.03, 0.92], 0.026, 0.2, METAL),
        cyl("FlashHiderMesh", [0, 0.03, 1.04], 0.04, 0.06, METAL),
        cyl("BipodLeftMesh", [-0.04, -0.08, 0.86], 0.014, 0.26, METAL, (150, -10, 0)),
        cyl("BipodRightMesh", [0.04, -0.08, 0.86], 0.014, 0.26, METAL, (150, 10, 0)),
    ]


def shotgun():
    return [
        box("StockMesh", [0, -0.03, 0.07], [0.045, 0.1, 0.26], WOOD, (-8, 0, 0)),
        box("ReceiverMesh", [0, 0.01, 0.29], [0.05, 0.07, 0.18], BLUED),
        box("GripMesh", [0, -0.065, 0.2], [0.034, 0.08, 0.04], WOOD, (20, 0, 0)),
        box("TriggerGuardMesh", [0, -0.045, 0.26], [0.012, 0.03, 0.06], BLUED),
        cyl("BarrelMesh", [0, 0.03, 0.62], 0.03, 0.5, BLUED),
        cyl("TubeMesh", [0, -0.01, 0.56], 0.026, 0.38, BLUED),
        box("PumpMesh", [0, -0.005, 0.46], [0.055, 0.055, 0.16], WOOD),
        box("BeadMesh", [0, 0.05, 0.86], [0.008, 0.01, 0.01], METAL),
    ]


def sniper():
    return [
        box("StockMesh", [0, -0.02, 0.06], [0.05, 0.11, 0.26], OLIVE, (-4, 0, 0)),
        box("CheekRestMesh", [0, 0.045, 0.08], [0.045, 0.02, 0.12], OLIVE),
        box("ReceiverMesh", [0, 0.01, 0.3], [0.055, 0.075, 0.22], METAL),
        box("GripMesh", [0, -0.07, 0.2], [0.035, 0.09, 0.04], OLIVE, (15, 0, 0)),
        box("MagazineMesh", [0, -0.07, 0.31], [0.035, 0.07, 0.08], METAL),
        box("ForendMesh", [0, -0.005, 0.5], [0.055, 0.06, 0.2], OLIVE),
        cyl("ScopeTubeMesh", [0, 0.1, 0.3], 0.045, 0.34, METAL),
        cyl("ScopeFrontMesh", [0, 0.1, 0.49], 0.065, 0.06, METAL),
        cyl("ScopeRearMesh", [0, 0.1, 0.13], 0.055, 0.05, METAL),
        cyl("LensMesh", [0, 0.1, 0.522], 0.055, 0.004, GLASS),
        box("ScopeMountMesh", [0, 0.06, 0.3], [0.02, 0.04, 0.12], METAL),
        cyl("BarrelMesh", [0, 0.015, 0.82], 0.02, 0.5, METAL),
        box("MuzzleBrakeMesh", [0, 0.015, 1.09], [0.04, 0.03, 0.05], METAL),
        cyl("BipodLeftMesh", [-0.035, -0.07, 0.64], 0.012, 0.22, METAL, (150, -12, 0)),
        cyl("BipodRightMesh", [0.035, -0.07, 0.64], 0.012, 0.22, METAL, (150, 12, 0)),
    ]


def pistol():
    return [
        box("SlideMesh", [0, 0.0, 0.22], [0.03, 0.035, 0.17], BLUED),
        box("FrameMesh", [0, -0.025, 0.23], [0.027, 0.02, 0.13], POLY),
        box("GripMesh", [0, -0.07, 0.17], [0.028, 0.1, 0.04], POLY, (15, 0, 0)),
        box("TriggerGuardMesh", [0, -0.045, 0.22], [0.01, 0.025, 0.05], POLY),
        box("RearSightMesh", [0, 0.022, 0.15], [0.02, 0.01, 0.01], METAL),
        cyl("MuzzleMesh", [0, 0.0, 0.31], 0.014, 0.01, METAL),
    ]


def launcher():
    return [
        cyl("TubeMesh", [0, 0.12, 0.2], 0.09, 1.0, OLIVE),
        cyl("RearFlareMesh", [0, 0.12, -0.33], 0.13, 0.08, METAL),
        cyl("FrontRingMesh", [0, 0.12, 0.69], 0.1, 0.04, METAL),
        box("GripMesh", [0, -0.03, 0.17], [0.035, 0.12, 0.045], POLY, (10, 0, 0)),
        box("ForeGripMesh", [0, -0.01, 0.38], [0.03, 0.1, 0.04], POLY, (-5, 0, 0)),
        box("SightMesh", [-0.06, 0.17, 0.3], [0.03, 0.06, 0.05], METAL),
        box("ShieldMesh", [0, 0.06, 0.24], [0.06, 0.04, 0.12], METAL),
    ]


def warhead():
    """The loaded rocket on the launcher's nose; hidden from the shot to the reload's end."""
    return {"name": "LoadedRocket", "position": [0, 0.12, 0.78], "children": [
        cyl("WarheadNeckMesh", [0, 0, 0.0], 0.07, 0.12, WARHEAD),
        part("WarheadMesh", "Sphere", [0, 0, 0.12], [0.13, 0.13, 0.24], WARHEAD),
        cyl("NoseMesh", [0, 0, 0.25], 0.035, 0.05, METAL),
    ]}


# id, template, parts, right-grip, left-grip, elbow hints, muzzle z/y, shell port, stats...
GUNS = [
    # position 0: the pistol, in one hand until aimed
    dict(id="Pistol", name="Pistol", parts=pistol, left=[-0.035, -0.07, 0.18],
         rhint=[0.3, -0.25, -0.1], lhint=[-0.35, -0.28, 0.05], muzzle=[0, 0.0, 0.32],
         port=[0.02, 0.02, 0.2], mag=12, rate=0.3, reserve=48, dmg=0.1, anim=1, onehand=True,
         sound="pistol_shot", holster=("Hips", [0.19, -0.04, 0.0], [90, 0, 0])),
    # 1: the AK-style rifle
    dict(id="AK", name="AK", parts=ak, left=[-0.02, -0.05, 0.42], muzzle=[0, 0.01, 0.83],
         port=[0.035, 0.03, 0.3], mag=30, rate=0.11, reserve=120, dmg=0.2, anim=0,
         sound="rifle_shot"),
    # 2: the submachine gun
    dict(id="SMG", name="SMG", parts=smg, left=[-0.02, -0.09, 0.37], muzzle=[0, 0.015, 0.56],
         port=[0.035, 0.035, 0.32], mag=30, rate=0.075, reserve=150, dmg=0.12, anim=0,
         sound="gunshot"),
    # 3: the machine gun, always carried
    dict(id="MG", name="MG", parts=mg, left=[-0.045, -0.06, 0.44], muzzle=[0, 0.03, 1.08],
         port=[0.045, 0.03, 0.3], mag=100, rate=0.085, reserve=200, dmg=0.22, anim=2,
         sound="rifle_shot"),
    # 4: the pump shotgun
    dict(id="ShotGun", name="ShotGun", parts=shotgun, left=[-0.02, -0.04, 0.46],
         muzzle=[0, 0.03, 0.88], port=[0.035, 0.02, 0.29], mag=8, rate=0.85, reserve=32,
         dmg=0.15, anim=0, sound="shotgun_shot"),
    # 5: the M-style rifle, the shop's free weapon
    dict(id="Rifle", name="Rifle", parts=rifle, left=[-0.02, -0.05, 0.36],
         muzzle=[0, 0.01, 0.83], port=[0.035, 0.03, 0.27], mag=30, rate=0.1, reserve=120,
         dmg=0.18, anim=0, sound="rifle_shot"),
    # 6: the sniper rifle
    dict(id="Sniper", name="Sniper", parts=sniper, left=[-0.02, -0.05, 0.44],
         muzzle=[0, 0.015, 1.12], port=[0.035, 0.03, 0.3], mag=5, rate=1.3, reserve=25,
         dmg=1.0, anim=3, sound="sniper_shot"),
    # 7: the rocket launcher, on the shoulder
    dict(id="RPG", name="RPG", parts=launcher, left=[-0.02, -0.03, 0.38],
         muzzle=[0, 0.12, 0.72], port=None, mag=1, rate=1.2, reserve=4, dmg=0, anim=4,
         sound="tank_gun", extra=[warhead()]),
    # 8: the silenced submachine gun of the silenced mission (picked up, or given by it)
    dict(id="Silenced", name="Silenced", parts=lambda: smg(True), left=[-0.02, -0.09, 0.37],
         muzzle=[0, 0.015, 0.78], port=[0.035, 0.035, 0.32], mag=30, rate=0.09, reserve=120,
         dmg=0.14, anim=0, sound="silenced_shot", silenced=True),
]


def muzzle(g):
    children = []
    if not g.get("silenced"):
        children.append({"name": "Flash", "components": [{
            "type": "ParticleSystem", "playOnAwake": False, "looping": False, "emissionRate": 0,
            "maxParticles": 8, "startLifetime": [0.06, 0.08], "startSpeed": [0.2, 0.6],
            "startSize": [0.45, 0.6] if g["id"] != "Pistol" else [0.25, 0.32], "endSize": 1.8,
            "startColor": [1, 0.85, 0.45, 1], "endColor": [1, 0.45, 0.1, 0],
            "coneAngle": 8, "additive": True}]})
    children.append({"name": "Smoke", "components": [{
        "type": "ParticleSystem", "playOnAwake": False, "looping": False, "emissionRate": 0,
        "maxParticles": 24, "startLifetime": [0.5, 0.8], "startSpeed": [0.4, 0.9],
        "startSize": [0.08, 0.14], "endSize": 4, "startColor": [0.75, 0.74, 0.72, 0.45],
        "endColor": [0.7, 0.7, 0.7, 0], "coneAngle": 20, "drag": 2, "gravityModifier": -0.03}]})
    return {"name": "Muzzle", "position": g["muzzle"], "children": children}


def mesh_template(g):
    return {"comment": "The %s's meshes alone: the holster model on the body and the model "
                       "of its pickup." % g["id"],
            "name": g["name"] + "Mesh", "children": g["parts"]()}


def gun_template(g):
    left = g["left"]
    children = [{"template": "Weapon%sMesh" % g["name"], "name": "Body"}]
    children += g.get("extra", [])
    children += [
        {"name": "RightHandGrip", "position": [0, -0.06, 0.16], "rotation": [-15, 0, 0]},
        {"name": "LeftHandGrip", "position": left, "rotation": [0, 0, 80]},
        {"name": "RightElbowHint", "position": g.get("rhint", [0.3, -0.21, -0.17])},
        {"name": "LeftElbowHint", "position": g.get("lhint", [-0.45, -0.26, left[2] - 0.28])},
        muzzle(g),
    ]
    if g["port"]:
        children.append({"name": "ShellPort", "position": g["port"]})
    return {"comment": "The %s in the soldier's hands: meshes, the IK targets of both hands and "
                       "elbows, the muzzle (origin of shots, with its flash and smoke) and the "
                       "shell port. Shares the rifle's frame: +Z along the barrel, the pistol "
                       "grip at (0, -0.06, 0.16)." % g["id"],
            "name": g["name"], "children": children}


def pickup_template(g):
    return {"comment": "The %s lying on the ground as a pickup: stand in its volume and press "
                       "pick up." % g["id"],
            "name": "Pickup" + g["name"], "layer": 2,
            "components": [
                {"type": "ItemsBase", "itemType": "weapon"},
                {"type": "WeaponItem", "weaponId": g["id"]},
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0],
                 "size": [1.4, 1.2, 1.4]}],
            "children": [
                {"template": "Weapon%sMesh" % g["name"], "name": "Model",
                 "position": [0.05, 0.06, -0.35], "rotation": [0, 0, 90]},
                {"name": "Marker", "position": [0, 0.005, 0], "scale": [1.0, 0.01, 1.0],
                 "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "castShadows": False,
                                 "material": {"shader": "Transparent",
                                              "color": [0.95, 0.8, 0.2, 0.35]}}]}]}


def record(g, base):
    """The WeaponReferenceBase of `g`, with references from the player root."""
    w = base + "/" + g["name"]
    r = {"weaponID": g["id"], "weaponModel": w, "ikHolder": w,
         "rightHandTarget": w + "/RightHandGrip", "leftHandTarget": w + "/LeftHandGrip",
         "muzzle": [w + "/Muzzle/" + c["name"] for c in muzzle(g)["children"]],
         "bulletSpawner": w + "/Muzzle",
         "weaponStats": {"curBullets": g["mag"], "maxBullets": g["mag"], "fireRate": g["rate"],
                         "shootSound": g["sound"]},
         "rightElbowTarget": w + "/RightElbowHint", "leftElbowTarget": w + "/LeftElbowHint",
         "animType": g["anim"], "dis_LHIK_notAiming": bool(g.get("onehand")),
         "carryingAmmo": g["reserve"], "maxAmmo": g["reserve"] * 2,
         "WeaponDamage": g["dmg"], "Silencer": bool(g.get("silenced")),
         "pickablePrefab": "@Pickup" + g["name"],
         }
    if g.get("holster"):  # long guns have none: on the back they would fill the view
        r["holsterWeapon"] = "Model/Hips/HipHolster/" + g["name"]
    if g["port"]:
        r["casingSpawner"] = w + "/ShellPort"
        r["casingPrefab"] = "@Shell" if g["id"] != "ShotGun" else "@ShellShotgun"
    return r


def icon(g, width=190.0, height=56.0):
    """The HUD icon of `g`: its side view drawn with flat rectangles, one per mesh part (y up,
    the barrel to the right), fitted into width x height."""
    rects = []
    for p in g["parts"]():
        sx, sy, sz = p["scale"]
        x, y, z = p["position"]
        mesh = p["components"][0]["mesh"]
        if mesh == "Cylinder":
            length, tall = 2 * sy, sx  # laid along +Z
        else:
            length, tall = sz, sy
        rects.append((z, y, length, tall))
    zmin = min(z - l / 2 for z, y, l, t in rects)
    zmax = max(z + l / 2 for z, y, l, t in rects)
    ymin = min(y - t / 2 for z, y, l, t in rects)
    ymax = max(y + t / 2 for z, y, l, t in rects)
    k = min(width / (zmax - zmin), height / (ymax - ymin))
    cz, cy = (zmin + zmax) / 2, (ymin + ymax) / 2
    children = []
    for i, (z, y, l, t) in enumerate(rects):
        children.append({"name": "Part%d" % i, "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
             "anchoredPosition": [round((z - cz) * k, 1), round((y - cy) * k, 1)],
             "sizeDelta": [max(2.0, round(l * k, 1)), max(2.0, round(t * k, 1))]},
            {"type": "Image", "color": [0.95, 0.95, 0.92, 0.9], "raycastTarget": False}]})
    return {"name": g["id"], "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": children}


def icons():
    unarmed = {"name": "Unarmed", "active": False, "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [{"name": "Fist", "components": [
            {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5],
             "sizeDelta": [34, 30]},
            {"type": "Image", "color": [0.95, 0.95, 0.92, 0.9], "raycastTarget": False}]}]}
    return {"comment": "The weapon icons of the HUD, one child per weaponID (the inventory shows "
                       "the one in hand): each gun's side view in flat shapes.",
            "name": "WeaponIcons",
            "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                            "anchoredPosition": [-250, -52], "sizeDelta": [200, 60]}],
            "children": [icon(g) for g in GUNS] + [unarmed]}


def write(name, obj):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def main():
    for g in GUNS:
        write("Weapon%sMesh" % g["name"], mesh_template(g))
        write("Weapon" + g["name"], gun_template(g))
        write("Pickup" + g["name"], pickup_template(g))
    write("WeaponIcons", icons())
    base = "Model/Hips/Spine/Chest/RightShoulder/WeaponHolder"
    update_player([record(g, base) for g in GUNS])


def update_player(records):
    """Rewrites the "Weapons" list of the WeaponManager in Player.json, one record a line,
    leaving the rest of the file as it is."""
    path = os.path.join(OUT, "Player.json")
    with open(path) as f:
        text = f.read()
    head = '         "Weapons": [\n'
    start = text.index(head) + len(head)
    end = text.index("\n         ]},", start)
    body = ",\n".join("           " + json.dumps(r, separators=(", ", ": ")) for r in records)
    with open(path, "w") as f:
        f.write(text[:start] + body + text[end:])


if __name__ == "__main__":
    main()
