#!/usr/bin/env python3
"""Writes the hill range's props (content/templates/): the concrete bunker with its firing slit,
the trench, the sandbag wall and the rocky hill. Each is a handful of the renderer's built-in
shapes sharing a few materials (the same texture and tiling per material), so every bunker of a
mission is drawn in the same instanced calls. Each stands on its origin; the bunker's slit and
the trench's parapet face -Z, the way toward the player's start when placed unrotated.
Run from anywhere: python3 tools/scenegen/campaign/hill_props.py"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "..", "content", "templates")

CONCRETE = {"color": [0.66, 0.65, 0.61, 1], "mainTexture": "concrete", "tiling": [2, 1]}
CONCRETE_DARK = dict(CONCRETE, color=[0.55, 0.54, 0.51, 1])
SLIT = {"color": [0.04, 0.04, 0.04, 1], "shader": "Unlit"}
BAGS = {"color": [0.62, 0.56, 0.42, 1], "mainTexture": "sand", "tiling": [3, 1]}
BAGS_DARK = dict(BAGS, color=[0.55, 0.5, 0.37, 1])
EARTH = {"color": [0.42, 0.36, 0.27, 1], "mainTexture": "ground", "tiling": [4, 1]}
TRENCH_FLOOR = {"color": [0.2, 0.16, 0.12, 1], "mainTexture": "ground", "tiling": [4, 1]}
TIMBER = {"color": [0.36, 0.27, 0.18, 1], "mainTexture": "noise"}
SCRUB = {"color": [0.5, 0.48, 0.34, 1], "mainTexture": "ground", "tiling": [6, 6]}
ROCK = {"color": [0.5, 0.48, 0.45, 1], "mainTexture": "concrete", "tiling": [3, 3]}
ROCK_DARK = dict(ROCK, color=[0.42, 0.41, 0.39, 1])


def part(name, mesh, material, pos, scale, rot=None, shadows=True):
    r = {"type": "MeshRenderer", "mesh": mesh, "material": material}
    if not shadows:
        r["castShadows"] = False
    o = {"name": name, "position": pos, "scale": scale, "components": [r]}
    if rot:
        o["rotation"] = rot
    return o


def box(center, size):
    return {"type": "BoxCollider", "center": center, "size": size}


def bunker():
    # A squat pillbox, 6 wide, 4.5 deep, 2.6 high: a front wall with a long slit at eye height
    # (dark behind it), a roof slab that overhangs it, sandbags along the roof's front edge.
    return {
        "comment": "A concrete bunker 6 wide, 4.5 deep and 2.9 high with a firing slit across its -Z face; solid.",
        "name": "PropBunker",
        "components": [box([0, 1.3, 0], [6, 2.6, 4.5])],
        "children": [
            part("Body", "Box", CONCRETE, [0, 1.1, 0.3], [6, 2.2, 3.9]),
            part("FrontWall", "Box", CONCRETE, [0, 0.6, -1.95], [6, 1.2, 0.6]),
            part("Lintel", "Box", CONCRETE, [0, 1.95, -1.95], [6, 0.5, 0.6]),
            part("PillarLeft", "Box", CONCRETE, [-2.55, 1.45, -1.95], [0.9, 0.5, 0.6]),
            part("PillarRight", "Box", CONCRETE, [2.55, 1.45, -1.95], [0.9, 0.5, 0.6]),
            part("Slit", "Box", SLIT, [0, 1.45, -1.64], [4.2, 0.5, 0.04], shadows=False),
            part("Roof", "Box", CONCRETE_DARK, [0, 2.42, 0.1], [6.6, 0.45, 5.0]),
            part("RoofBags", "Box", BAGS, [0, 2.8, -2.0], [5.6, 0.32, 0.6]),
            part("SideBags", "Box", BAGS_DARK, [3.45, 0.45, -0.6], [0.8, 0.9, 3.0]),
        ],
    }


def trench():
    # A trench segment 8 long across X: the dark floor between two earth berms, sandbags on the
    # front parapet, revetment posts on its inner side.
    posts = [part("Post%d" % i, "Cylinder", TIMBER, [x, 0.35, -0.55], [0.12, 0.35, 0.12])
             for i, x in enumerate([-3, -1, 1, 3])]
    return {
        "comment": "A trench segment 8 long across X: a dark floor between earth berms, sandbags on the -Z parapet; the berms are solid, 0.55 and 0.35 high.",
        "name": "PropTrench",
        "components": [box([0, 0.28, -1.1], [8, 0.55, 0.9]), box([0, 0.18, 1.1], [8, 0.35, 0.9])],
        "children": [
            part("Floor", "Box", TRENCH_FLOOR, [0, 0.02, 0], [8, 0.04, 1.4], shadows=False),
            part("Parapet", "Box", EARTH, [0, 0.2, -1.1], [8, 0.4, 0.9]),
            part("Bags", "Box", BAGS, [0, 0.52, -1.0], [7.6, 0.26, 0.55]),
            part("BackBerm", "Box", EARTH, [0, 0.18, 1.1], [8, 0.35, 0.9]),
        ] + posts,
    }


def sandbag_wall():
    # Three courses of bags, each a little narrower and set back, 4 long and 1.25 high.
    return {
        "comment": "A sandbag wall 4 long and 1.25 high, three courses stepping back; solid.",
        "name": "PropSandbagWall",
        "components": [box([0, 0.62, 0], [4, 1.25, 0.9])],
        "children": [
            part("Course1", "Box", BAGS, [0, 0.22, 0], [4, 0.44, 0.9]),
            part("Course2", "Box", BAGS_DARK, [0, 0.64, 0.04], [3.85, 0.42, 0.78]),
            part("Course3", "Box", BAGS, [0, 1.04, 0.08], [3.7, 0.4, 0.66]),
        ],
    }


def hill():
    # A rocky hill about 30 across and 8 high: a scrub-covered mound, a rock crest breaking
    # through it and a scree of boulders at its foot. Scenery outside the missions' areas:
    # no collider.
    return {
        "comment": "A rocky hill about 30 across and 8 high: a scrub mound, a rock crest and boulders; scenery, no collider.",
        "name": "PropHill",
        "children": [
            part("Mound", "Sphere", SCRUB, [0, 0, 0], [32, 14, 24]),
            part("Shoulder", "Sphere", SCRUB, [9, 0, 4], [18, 9, 14], [0, 20, 0]),
            part("Crest", "Sphere", ROCK, [-2, 5.2, -1], [12, 6, 8], [10, 30, -8]),
            part("Outcrop", "Sphere", ROCK_DARK, [6, 3.2, -4], [7, 5, 6], [-6, 60, 12]),
            part("Boulder1", "Sphere", ROCK_DARK, [-11, 0.6, -9], [3, 2.2, 2.6], [0, 40, 8]),
            part("Boulder2", "Sphere", ROCK, [12, 0.5, -8], [2.4, 1.8, 2], [6, 10, 0]),
        ],
    }


def main():
    for t in (bunker(), trench(), sandbag_wall(), hill()):
        with open(os.path.join(OUT, t["name"] + ".json"), "w") as f:
            f.write(json.dumps(t, indent=2) + "\n")


if __name__ == "__main__":
    main()
