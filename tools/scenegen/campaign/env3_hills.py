"""The hill range (Env3, the environment of missions 3, 4, 8 and 10): scrub ground, rocky hills
standing close around every hill mission's area and in a ridge on the level's rim, bunkers,
trench lines and sandbag walls between them. Everything is placed outside the areas of the
missions played here, so it never gets in a fight's way (the missions bring their own bunkers);
the props are the few shared templates of hill_props.py. The layout is drawn from a fixed seed,
so the scene comes out the same every run."""
import math
import random

# Clearance kept between scenery and a mission's area edge: the hills (30 across) stand with
# their centre this far out, the smaller props a little closer.
HILL_GAP = 15
PROP_GAP = 5
RIM = 112  # radius of the ridge on the level's rim (the terrain's flat centre ends at 125)


def _outside(p, areas, gap):
    return all(not (a[0] - gap < p[0] < a[1] + gap and a[2] - gap < p[1] < a[3] + gap) for a in areas)


def _inst(template, name, x, z, rot, scale=None):
    o = {"template": template, "name": name, "position": [round(x, 1), 0, round(z, 1)], "rotation": [0, round(rot), 0]}
    if scale:
        o["scale"] = [round(s, 2) for s in scale]
    return o


def build(areas):
    """`areas` are the hill missions' areas in world coordinates, (x0, x1, z0, z1)."""
    rng = random.Random(3)
    kids = [{"name": "Scrub", "position": [0, 0.03, 0], "scale": [25, 1, 25],
             "components": [{"type": "MeshRenderer", "mesh": "Plane",
                             "material": {"color": [0.55, 0.52, 0.4, 1], "mainTexture": "ground", "tiling": [60, 60]},
                             "castShadows": False}]}]
    hills = []
    # Close around each mission: hills flanking its sides and beyond its far end, so the start
    # view and the fights are framed by slopes and rock.
    for a in areas:
        x0, x1, z0, z1 = a
        for z in [z0 + (z1 - z0) * f for f in (0.15, 0.45, 0.75)]:
            hills += [(x0 - HILL_GAP - rng.uniform(0, 6), z + rng.uniform(-5, 5)),
                      (x1 + HILL_GAP + rng.uniform(0, 6), z + rng.uniform(-5, 5))]
        for x in [x0 + (x1 - x0) * f for f in (0.1, 0.5, 0.9)]:
            hills.append((x + rng.uniform(-5, 5), z1 + HILL_GAP + rng.uniform(0, 8)))
    # The ridge on the rim, all round.
    for i in range(22):
        ang = 2 * math.pi * (i + rng.uniform(-0.2, 0.2)) / 22
        r = RIM + rng.uniform(-6, 6)
        hills.append((r * math.sin(ang), r * math.cos(ang)))
    n = 0
    placed = []
    for x, z in hills:
        if not _outside((x, z), areas, HILL_GAP - 1) or any(math.hypot(x - px, z - pz) < 14 for px, pz in placed):
            continue
        placed.append((x, z))
        n += 1
        s = rng.uniform(0.8, 1.3)
        kids.append(_inst("PropHill", "Hill_%d" % n, x, z, rng.uniform(0, 360), [s, rng.uniform(0.75, 1.2) * s, s]))
    # Bunkers, trench lines and sandbag walls in the open ground between the missions, facing
    # the level's centre as if holding it.
    n = {"PropBunker": 0, "PropTrench": 0, "PropSandbagWall": 0}
    tries = 0
    occupied = list(placed)
    while sum(n.values()) < 30 and tries < 4000:
        tries += 1
        ang = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(25, 100)
        x, z = r * math.sin(ang), r * math.cos(ang)
        if not _outside((x, z), areas, PROP_GAP) or any(math.hypot(x - px, z - pz) < 12 for px, pz in occupied):
            continue
        occupied.append((x, z))
        facing = math.degrees(math.atan2(-x, -z)) + 180  # -Z (the slit) toward the centre
        kind = ["PropBunker", "PropTrench", "PropTrench", "PropSandbagWall"][sum(n.values()) % 4]
        n[kind] += 1
        name = {"PropBunker": "Bunker", "PropTrench": "Trench", "PropSandbagWall": "Bags"}[kind]
        kids.append(_inst(kind, "%s_%d" % (name, n[kind]), x, z, facing))
        if kind == "PropTrench":
            # A trench line: two more segments along it, bending a little.
            for k, side in enumerate((-1, 1)):
                t = math.radians(facing + rng.uniform(-8, 8))
                sx, sz = x + side * 8 * math.cos(t), z - side * 8 * math.sin(t)
                if _outside((sx, sz), areas, PROP_GAP):
                    kids.append(_inst(kind, "%s_%d_%d" % (name, n[kind], k + 1), sx, sz, math.degrees(t)))
    return {"name": "Env3", "active": False,
            "comment": "The hill range: scrub, rocky hills, bunkers, trench lines and sandbag walls around the hill missions.",
            "children": kids}
