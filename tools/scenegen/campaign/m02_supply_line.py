"""Mission 2, Supply Line (dry valley, noon): three map points up a road to a supply dump; plant
the charge at the last. Ten soldiers patrol beside the road."""
from kit import Mission, renderer

TITLE = "Supply Line"


def build(old):
    m = Mission(2, TITLE, old["sky"])
    m.line("CheckpointLine", "Reach the checkpoint")
    m.line("BridgeLine", "Reach the dry river crossing")
    m.line("DumpLine", "Plant the charge on the supply dump")
    m.group("Road", [
        {"name": "Surface", "position": [0, 0.02, 26], "scale": [5, 0.02, 64],
         "components": [renderer("Box", [0.46, 0.42, 0.36, 1], mainTexture="concrete", tiling=[2, 24])]},
        m.cover("CoverBarrier", "Block_1", [-3, 0, 8]),
        m.cover("CoverBarrier", "Block_2", [3.5, 0, 10]),
        m.cover("CoverSandbags", "Checkpoint", [5, 0, 17]),
        m.prop("PropWatchTower", "CheckTower", [9, 0, 15]),
        m.cover("CoverCrate", "Crates_1", [-5, 0, 22]),
        m.cover("CoverLowWall", "Ruin_Low", [-6, 0, 30]),
        m.prop("PropRuinWall", "Ruin_1", [-11, 0, 33], 90),
        m.prop("PropRock", "Rock_1", [8, 0, 27]),
        m.prop("PropRock", "Rock_2", [11, 0, 36]),
        m.cover("CoverBarrier", "Bridge_Rail", [4, 0, 38]),
        m.prop("PropBurntCar", "Wreck", [-4, 0, 40], 70),
        m.cover("CoverContainer", "Container", [9, 0, 46], 90),
        m.cover("CoverCrate", "Crates_2", [-5, 0, 47]),
    ], comment="The supply road north, with its checkpoint, the ruins by the dry river and the dump.")
    bomb = {"name": "Bomb", "active": False, "position": [1.3, 0, 0.3], "rotation": [0, 90, 0],
            "comment": "The planted charge.", "children": [
                {"name": "Satchel", "position": [0, 0.16, 0], "scale": [0.5, 0.32, 0.3],
                 "components": [renderer("Box", [0.24, 0.26, 0.16, 1])]},
                {"name": "Light", "position": [0.05, 0.36, 0], "scale": [0.06, 0.06, 0.06],
                 "components": [renderer("Sphere", [1, 0.1, 0.05, 1], shader="Unlit")]}]}
    dump = [m.prop("PropFuelTank", "FuelTank", [3.5, 0, 54], 90), m.prop("CrateStack", "Stack_1", [-3.5, 0, 55]),
            m.prop("PropBarrel", "Barrel_1", [2, 0, 57]), m.prop("PropBarrel", "Barrel_2", [2.8, 0, 57.4]),
            m.prop("PropCamoNet", "Net", [0, 0, 56]), dict(bomb, position=[1.4, 0, 52.3])]
    m.route([("Checkpoint", [0, 0, 14], "CheckpointLine", None, None),
             ("Crossing", [0, 0, 34], "BridgeLine", None, None),
             ("Dump", [0, 0, 52], "DumpLine", {"Bomb": "../Bomb"}, dump)])
    m.group("Pickups", [m.pickup("PickupAmmo", "Ammo", [-4, 0, 23]), m.pickup("PickupHealth", "Health", [6, 0, 39])])
    for i, (x, z0, z1) in enumerate([(-8, 8, 20), (8, 10, 22), (-9, 24, 36), (9, 28, 40), (-9, 42, 54), (9, 44, 56)]):
        m.soldier("Roadside_%d" % (i + 1), [x, 0, z0], [[x, 0, z0], [x, 0, z1], [x * 0.6, 0, z1], [x * 0.6, 0, z0]])
    m.soldier("Cross_1", [-12, 0, 18], [[-12, 0, 18], [12, 0, 20]])
    m.soldier("Cross_2", [12, 0, 44], [[12, 0, 44], [-12, 0, 42]])
    m.soldier("Post_Tower", [8, 0, 18], posted=True)
    m.soldier("Post_Dump", [-2, 0, 58], posted=True)
    m.guards()
    m.boundary(-18, 18, -6, 62)
    return m
