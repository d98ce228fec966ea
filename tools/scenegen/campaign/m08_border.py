"""Mission 8, Border (hill range, fog): the enemy falls back toward the border; stop them before
the escape meter fills."""
from kit import RED, Mission

TITLE = "Border"


def build(old):
    m = Mission(8, TITLE, old["sky"])
    m.line("KillLine", "Kill all 8 soldiers: not one may cross the border")
    m.group("Approach", [
        m.cover("CoverTimberWall", "Alley", [-4, 0, 6]),
        m.cover("CoverBarrier", "Street", [3, 0, 9]),
        m.prop("PropBunker", "Bunker_Corner", [-14, 0, 18], -80),
        m.cover("CoverCrate", "Market", [4, 0, 18]),
        m.prop("PropBurntCar", "Car", [-2, 0, 24], 70),
        m.prop("PropBunker", "Bunker_1", [12, 0, 29.5]),
        m.cover("CoverSandbags", "BunkerBags", [10, 0, 25]),
        m.cover("CoverLowWall", "Terrace_1", [-8, 0, 32]),
        m.prop("PropRock", "Rock_1", [2, 0, 36]),
        m.prop("PropSandbagWall", "Bags_Ridge", [-7, 0, 40]),
        m.prop("PropWatchTower", "BorderPost", [14, 0, 48]),
        m.prop("PropHesco", "Hesco_1", [-14, 0, 48]),
        m.prop("PropHesco", "Hesco_2", [-13, 0, 48]),
    ], comment="The last ridge before the border: bunkers dug into it, sandbag walls and the border post.")
    # The first soldier across fails the mission: one past the line is no kill, so the kill count
    # could never be finished after a partial escape.
    m.border(52, 36, 1.0, "ESCAPED")
    m.children[-1]["children"].append({"name": "Crossing", "position": [0, 2, 52], "comment": "Where the HUD marks the border."})
    m.mark("BorderMark", ["Border/Crossing"], RED)
    for i, (x, z) in enumerate([(-10, 20), (-4, 28), (2, 22), (8, 32), (-12, 34), (12, 16), (-6, 14), (6, 40)]):
        m.soldier("Retreat_%d" % (i + 1), [x, 0, z], [[x, 0, z], [x * 0.8, 0, 46], [x * 0.6, 0, 58], [x, 0, z]], facing=0)
    m.enemies("KillLine", comment="Eight soldiers falling back; one across the border fails the mission.")
    m.group("Pickups", [m.pickup("PickupAmmo", "Ammo", [2, 0, 7]), m.pickup("PickupSniper", "Rifle", [-3, 0, 5])])
    m.boundary(-20, 20, -6, 62)
    return m
