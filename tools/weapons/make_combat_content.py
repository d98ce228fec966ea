#!/usr/bin/env python3
"""Writes the combat content that is not a gun: shells, the rocket, the grenade, the shared
explosion, the impact effects, the ammunition and health pickups, the firing range's targets,
the tank target and the crate stack.

Run from the repository root: python3 tools/weapons/make_combat_content.py
"""
import json
import os

OUT = os.path.join("content", "templates")
BRASS = {"color": [0.78, 0.6, 0.25, 1], "mainTexture": "metal", "smoothness": 0.8}
RED_SHELL = {"color": [0.6, 0.1, 0.08, 1], "smoothness": 0.4}
OLIVE = {"color": [0.3, 0.34, 0.2, 1], "smoothness": 0.3}
METAL = {"color": [0.12, 0.12, 0.12, 1], "mainTexture": "metal", "smoothness": 0.5}
STEEL = {"color": [0.35, 0.36, 0.37, 1], "mainTexture": "metal", "smoothness": 0.4}
CAMO = {"color": [0.45, 0.42, 0.3, 1], "mainTexture": "desertcamo", "tiling": [2, 2]}
WOOD = {"color": [0.55, 0.42, 0.25, 1], "mainTexture": "noise"}


def mesh(name, kind, pos, scale, mat, rot=None, shadows=True):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": kind, "material": mat}]}
    if not shadows:
        o["components"][0]["castShadows"] = False
    if rot:
        o["rotation"] = rot
    return o


def particles(name, **f):
    ps = {"type": "ParticleSystem", "playOnAwake": False, "looping": False, "emissionRate": 0}
    ps.update(f)
    return {"name": name, "components": [ps]}


def write(name, obj):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(obj, f, indent=1)
        f.write("\n")


def shells():
    for name, mat, length, dia in (("Shell", BRASS, 0.05, 0.014), ("ShellShotgun", RED_SHELL, 0.07, 0.024)):
        write(name, {
            "comment": "An ejected shell: thrown clear of the gun, gone 3 s later. On the "
                       "projectile layer, which passes through the player.",
            "name": name, "layer": 13,
            "components": [
                {"type": "PhysicsBody", "mass": 0.5, "drag": 0.2, "angularDrag": 0.5},
                {"type": "BoxCollider", "size": [dia, dia, length]},
                {"type": "BulletCasing_Destroyer"}],
            "children": [mesh("Case", "Cylinder", [0, 0, 0], [dia, length / 2, dia], mat, [90, 0, 0],
                              shadows=False)]})


def rocket():
    write("Rocket", {
        "comment": "The launcher's rocket: pushed once, it turns toward the centre of the view "
                   "100 ahead and flies that way, with a smoke trail; it explodes on what it "
                   "strikes (a tank through its trigger volume) or is gone after 7 s.",
        "name": "Rocket", "layer": 13,
        "components": [
            {"type": "PhysicsBody", "mass": 0.5, "useGravity": False, "drag": 0},
            {"type": "CapsuleCollider", "center": [0, 0, 0], "height": 0.7, "radius": 0.06,
             "direction": 2},
            {"type": "RocketLauncher"}],
        "children": [
            mesh("BodyMesh", "Cylinder", [0, 0, -0.05], [0.07, 0.25, 0.07], OLIVE, [90, 0, 0]),
            mesh("WarheadMesh", "Sphere", [0, 0, 0.25], [0.12, 0.12, 0.26], OLIVE),
            mesh("FinMeshA", "Box", [0, 0, -0.3], [0.2, 0.01, 0.1], METAL),
            mesh("FinMeshB", "Box", [0, 0, -0.3], [0.01, 0.2, 0.1], METAL),
            {"name": "Flame", "position": [0, 0, -0.36], "rotation": [0, 180, 0], "components": [{
                "type": "ParticleSystem", "looping": True, "emissionRate": 60, "maxParticles": 60,
                "startLifetime": [0.08, 0.14], "startSpeed": [2, 4], "startSize": [0.18, 0.26],
                "endSize": 0.3, "startColor": [1, 0.8, 0.35, 1], "endColor": [1, 0.3, 0.05, 0],
                "coneAngle": 6, "additive": True}]},
            {"name": "Trail", "position": [0, 0, -0.4], "rotation": [0, 180, 0], "components": [{
                "type": "ParticleSystem", "looping": True, "emissionRate": 40, "maxParticles": 120,
                "startLifetime": [1.2, 1.8], "startSpeed": [0.3, 0.8], "startSize": [0.2, 0.3],
                "endSize": 5, "startColor": [0.8, 0.78, 0.74, 0.55], "endColor": [0.7, 0.7, 0.7, 0],
                "coneAngle": 15, "drag": 1.5, "gravityModifier": -0.02}]}]})


def grenade():
    write("Grenade", {
        "comment": "A hand grenade: thrown along its forward, it bounces and blows 0.5 s after "
                   "its first contact with anything but the player.",
        "name": "Grenade", "layer": 13,
        "components": [
            {"type": "PhysicsBody", "mass": 0.4, "drag": 0.1, "angularDrag": 0.3},
            {"type": "SphereCollider", "radius": 0.07,
             "material": {"bounciness": 0.35, "staticFriction": 0.8, "dynamicFriction": 0.7}},
            {"type": "GernadeBlast", "throwForce": 6}],
        "children": [
            mesh("BodyMesh", "Sphere", [0, 0, 0], [0.11, 0.13, 0.11], OLIVE),
            mesh("FuseMesh", "Cylinder", [0, 0.075, 0], [0.03, 0.02, 0.03], METAL),
            mesh("LeverMesh", "Box", [0.03, 0.04, 0], [0.012, 0.09, 0.02], METAL, [0, 0, -12])]})


def explosion():
    write("Explosion", {
        "comment": "The one shared explosion of rockets, grenades and tank shells: moved to the "
                   "blast, each child emits 2 particles, and the ambient light flashes.",
        "name": "Explosion",
        "children": [
            particles("Flash", maxParticles = 8, startLifetime=[0.1, 0.14], startSpeed=[0, 0.5],
                      startSize=[7, 8], endSize=1.4, startColor=[1, 0.95, 0.8, 1],
                      endColor=[1, 0.6, 0.2, 0], coneAngle=180, additive=True),
            particles("Fireball", maxParticles=16, startLifetime=[0.6, 0.9], startSpeed=[1.5, 3],
                      startSize=[5, 6.5], endSize=1.6, startColor=[1, 0.62, 0.2, 1],
                      endColor=[0.8, 0.15, 0.02, 0], coneAngle=180, shapeRadius=0.8, additive=True,
                      drag=2),
            dict(particles("FireballHigh", maxParticles=16, startLifetime=[0.5, 0.8],
                           startSpeed=[2.5, 4], startSize=[4, 5], endSize=1.7,
                           startColor=[1, 0.5, 0.12, 1], endColor=[0.5, 0.1, 0.02, 0],
                           coneAngle=30, shapeRadius=0.6, additive=True, drag=2),
                 position=[0, 1.2, 0], rotation=[-90, 0, 0]),
            particles("Smoke", maxParticles=16, startLifetime=[2.8, 3.6], startSpeed=[1.5, 2.5],
                      startSize=[4.5, 6], endSize=2.4, startColor=[0.2, 0.19, 0.17, 0.9],
                      endColor=[0.35, 0.34, 0.32, 0], coneAngle=40, shapeRadius=1, drag=0.8,
                      gravityModifier=-0.08),
            particles("Dust", maxParticles=16, startLifetime=[1.6, 2.2], startSpeed=[4, 6],
                      startSize=[2.5, 3.5], endSize=2.2, startColor=[0.55, 0.48, 0.36, 0.7],
                      endColor=[0.6, 0.55, 0.45, 0], coneAngle=85, drag=2.5),
            particles("Debris", maxParticles=16, startLifetime=[1, 1.5], startSpeed=[7, 12],
                      startSize=[0.25, 0.4], endSize=0.8, startColor=[0.12, 0.1, 0.08, 1],
                      endColor=[0.12, 0.1, 0.08, 0.6], coneAngle=50, gravityModifier=1.2),
            particles("Sparks", maxParticles=16, startLifetime=[0.5, 0.8], startSpeed=[9, 15],
                      startSize=[0.3, 0.45], endSize=0.2, startColor=[1, 0.85, 0.4, 1],
                      endColor=[1, 0.4, 0.1, 0], coneAngle=70, gravityModifier=0.8, additive=True),
            {"name": "Light", "components": [{"type": "BlastFlash"}]}]})


def impacts():
    write("ImpactDust", {
        "comment": "The one reusable bullet impact on the world: a puff of dust with sparks "
                   "thrown back toward the shooter.",
        "name": "ImpactDust",
        "components": [{"type": "ParticleSystem", "playOnAwake": False, "looping": False,
                        "emissionRate": 0, "maxParticles": 40, "startLifetime": [0.6, 0.9],
                        "startSpeed": [0.5, 1.2], "startSize": [0.35, 0.5], "endSize": 2.2,
                        "startColor": [0.62, 0.56, 0.46, 0.8], "endColor": [0.6, 0.55, 0.48, 0],
                        "coneAngle": 180, "drag": 3}],
        "children": [{"name": "Sparks", "rotation": [0, 180, 0], "components": [{
            "type": "ParticleSystem", "playOnAwake": False, "looping": False, "emissionRate": 0,
            "maxParticles": 40, "startLifetime": [0.12, 0.2], "startSpeed": [2, 4],
            "startSize": [0.14, 0.2], "endSize": 0.4, "startColor": [1, 0.9, 0.55, 1],
            "endColor": [1, 0.5, 0.1, 0], "coneAngle": 35, "additive": True}]}]})
    write("ImpactBlood", {
        "comment": "The one reusable blood effect of a hit on a soldier.",
        "name": "ImpactBlood",
        "components": [{"type": "ParticleSystem", "playOnAwake": False, "looping": False,
                        "emissionRate": 0, "maxParticles": 40, "startLifetime": [0.35, 0.5],
                        "startSpeed": [0.5, 1.5], "startSize": [0.3, 0.42], "endSize": 1.8,
                        "startColor": [0.55, 0.02, 0.02, 0.95], "endColor": [0.35, 0.0, 0.0, 0],
                        "coneAngle": 180, "gravityModifier": 0.4, "drag": 2}],
        "children": [{"name": "Spray", "components": [{
            "type": "ParticleSystem", "playOnAwake": False, "looping": False, "emissionRate": 0,
            "maxParticles": 40, "startLifetime": [0.3, 0.45], "startSpeed": [2, 3.5],
            "startSize": [0.12, 0.18], "endSize": 1.2, "startColor": [0.7, 0.03, 0.02, 1],
            "endColor": [0.4, 0.0, 0.0, 0], "coneAngle": 30, "gravityModifier": 1}]}]})


def pickups():
    ring = mesh("Marker", "Cylinder", [0, 0.005, 0], [1.0, 0.01, 1.0],
                {"shader": "Transparent", "color": [0.95, 0.8, 0.2, 0.35]}, shadows=False)
    write("PickupAmmo", {
        "comment": "An ammunition box: every carried weapon's reserve becomes 30.",
        "name": "PickupAmmo", "layer": 2,
        "components": [{"type": "ItemsBase", "itemType": "ammo"}, {"type": "AmmoItem"},
                       {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0],
                        "size": [1.4, 1.2, 1.4]}],
        "children": [
            mesh("BoxMesh", "Box", [0, 0.15, 0], [0.6, 0.3, 0.32], OLIVE),
            mesh("LidMesh", "Box", [0, 0.31, 0], [0.62, 0.03, 0.34], METAL),
            mesh("HandleMesh", "Box", [0, 0.34, 0], [0.16, 0.03, 0.04], METAL),
            mesh("StencilMesh", "Box", [0, 0.16, -0.162], [0.3, 0.08, 0.005], {"color": [0.85, 0.75, 0.2, 1]},
                 shadows=False),
            ring]})
    write("PickupHealth", {
        "comment": "A health pack: half the health bar back.",
        "name": "PickupHealth", "layer": 2,
        "components": [{"type": "ItemsBase", "itemType": "health"}, {"type": "HealthItem"},
                       {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0],
                        "size": [1.4, 1.2, 1.4]}],
        "children": [
            mesh("CaseMesh", "Box", [0, 0.14, 0], [0.5, 0.28, 0.22], {"color": [0.92, 0.92, 0.9, 1]}),
            mesh("CrossH", "Box", [0, 0.15, -0.112], [0.22, 0.07, 0.005], {"color": [0.8, 0.08, 0.06, 1]},
                 shadows=False),
            mesh("CrossV", "Box", [0, 0.15, -0.112], [0.07, 0.22, 0.005], {"color": [0.8, 0.08, 0.06, 1]},
                 shadows=False),
            mesh("HandleMesh", "Box", [0, 0.3, 0], [0.16, 0.03, 0.04], METAL),
            ring]})


def range_target():
    write("RangeTarget", {
        "comment": "A firing-range target that registers as a combat target like a soldier: "
                   "shots spark on its plate and wear it down, a kill or a blast knocks it flat "
                   "for 3 s, and its lamp lights when it hears a shot or a blast. Face toward -Z.",
        "name": "RangeTarget", "layer": 9,
        "components": [{"type": "RangeTarget", "plate": "Plate", "lamp": "Lamp"}],
        "children": [
            mesh("PostLeft", "Box", [-0.5, 0.35, 0.05], [0.08, 0.7, 0.08], WOOD),
            mesh("PostRight", "Box", [0.5, 0.35, 0.05], [0.08, 0.7, 0.08], WOOD),
            mesh("Base", "Box", [0, 0.05, 0.05], [1.2, 0.1, 0.4], WOOD),
            {"name": "Plate", "position": [0, 0.1, 0], "layer": 9,
             "components": [{"type": "BoxCollider", "center": [0, 0.95, 0], "size": [0.6, 1.75, 0.06]}],
             "children": [
                 mesh("Body", "Box", [0, 0.65, 0], [0.55, 1.1, 0.04], STEEL),
                 mesh("Head", "Sphere", [0, 1.45, 0], [0.32, 0.36, 0.04], STEEL),
                 mesh("Ring", "Box", [0, 0.8, -0.022], [0.3, 0.3, 0.005], {"color": [0.9, 0.88, 0.8, 1]},
                      shadows=False),
                 mesh("Bull", "Sphere", [0, 0.8, -0.026], [0.12, 0.12, 0.005], {"color": [0.8, 0.15, 0.1, 1]},
                      shadows=False)]},
            {"name": "Lamp", "active": False, "position": [0.5, 0.78, 0.05], "children": [
                mesh("Bulb", "Sphere", [0, 0, 0], [0.1, 0.1, 0.1],
                     {"shader": "Unlit", "color": [1, 0.3, 0.1, 1]}, shadows=False)]}]})


def tank_target():
    write("TankTarget", {
        "comment": "A tank for the launcher: child 0 the wreck shown once it is destroyed, "
                   "child 1 the tank (tag Tank) with its solid hull, which rockets do not go "
                   "off on, and its trigger volume, which they do; the tank's child 1 is the "
                   "turret, whose child 0 is the gun dropped when it blows.",
        "name": "TankTarget",
        "children": [
            {"template": "PropWreckTank", "name": "Wreck", "active": False},
            {"name": "Tank", "tag": "Tank", "layer": 9,
             "components": [
                 {"type": "BoxCollider", "center": [0, 0.9, 0], "size": [3.4, 1.8, 5.8]},
                 {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.2, 0], "size": [3.8, 2.6, 6.2]}],
             "children": [
                 {"name": "HullGroup", "children": [
                     mesh("Hull", "Box", [0, 0.85, 0], [3.2, 0.9, 5.6], CAMO),
                     mesh("Glacis", "Box", [0, 1.05, 2.75], [3.1, 0.5, 0.5], CAMO, [35, 0, 0]),
                     mesh("TrackLeft", "Box", [1.7, 0.5, 0], [0.55, 0.95, 5.8], METAL),
                     mesh("TrackRight", "Box", [-1.7, 0.5, 0], [0.55, 0.95, 5.8], METAL)]},
                 {"name": "Turret", "position": [0, 1.3, -0.3], "children": [
                     {"name": "DestroyedGun", "active": False, "position": [0, 0.35, 1.4],
                      "components": [{"type": "BoxCollider", "size": [0.25, 0.25, 3.2],
                                      "center": [0, 0, 0.4]},
                                     {"type": "PhysicsBody", "mass": 40}],
                      "children": [mesh("Barrel", "Cylinder", [0, 0, 0.4], [0.2, 1.6, 0.2],
                                        {"color": [0.2, 0.19, 0.15, 1]}, [90, 0, 0])]},
                     mesh("TurretMesh", "Box", [0, 0.3, 0], [2.2, 0.65, 2.6], CAMO),
                     mesh("Cupola", "Cylinder", [0.5, 0.7, -0.4], [0.6, 0.12, 0.6], CAMO),
                     mesh("GunMesh", "Cylinder", [0, 0.35, 2.0], [0.2, 1.3, 0.2], METAL, [90, 0, 0]),
                     mesh("Mantlet", "Box", [0, 0.35, 1.35], [0.7, 0.45, 0.3], CAMO)]}]}]})


def crate_stack():
    def crate(name, pos, rot=0):
        return {"name": name, "position": pos, "rotation": [0, rot, 0],
                "components": [{"type": "BoxCollider", "center": [0, 0.45, 0], "size": [0.9, 0.9, 0.9]}],
                "children": [
                    mesh("Box", "Box", [0, 0.45, 0], [0.9, 0.9, 0.9],
                         {"color": [0.5, 0.38, 0.22, 1], "mainTexture": "noise"}),
                    mesh("BandA", "Box", [0, 0.45, -0.455], [0.92, 0.1, 0.01], METAL, shadows=False),
                    mesh("BandB", "Box", [0, 0.45, 0.455], [0.92, 0.1, 0.01], METAL, shadows=False)]}
    write("CrateStack", {
        "comment": "Wooden crates stacked for grenades to bounce off.",
        "name": "CrateStack",
        "children": [crate("Crate_1", [0, 0, 0]), crate("Crate_2", [0.95, 0, 0.1], 8),
                     crate("Crate_3", [-0.95, 0, -0.05], -5), crate("Crate_4", [0.45, 0.9, 0.02], 12),
                     crate("Crate_5", [-0.5, 0.9, 0], -10), crate("Crate_6", [0, 1.8, 0.05], 30)]})


def main():
    shells()
    rocket()
    grenade()
    explosion()
    impacts()
    pickups()
    range_target()
    tank_target()
    crate_stack()


if __name__ == "__main__":
    main()
