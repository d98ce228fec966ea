"""Mission 1, Outpost (woodland, dawn): clear a small outpost of eight soldiers, two posted."""
from kit import Mission

TITLE = "Outpost"


def build(old):
    m = Mission(1, TITLE, old["sky"])
    kill = m.line("KillLine", "Clear the outpost: kill all 8 soldiers")
    m.group("Approach", [
        m.cover("CoverSandbags", "Sandbags", [0, 0, 6]),
        m.cover("CoverCrate", "Crates", [-5, 0, 9]),
        m.cover("CoverLowWall", "FieldWall", [5, 0, 12], 10),
        m.cover("CoverSandbags", "ForwardPost", [-2, 0, 18], -15),
        m.cover("CoverWall", "OldWall", [8, 0, 22]),
        m.prop("PropRock", "Boulder", [-10, 0, 14]),
        m.prop("PropTree", "Oak", [-13, 0, 5]),
        m.prop("PropPine", "Pine_1", [13, 0, 6]),
        m.prop("PropPine", "Pine_2", [15, 0, 18]),
    ], comment="Covers on the way in, a few metres apart, so the briefing's lessons can be tried at once.")
    m.group("Camp", [
        m.prop("PropTent", "CommandTent", [-9, 0, 34], 90),
        m.prop("PropTent", "Barracks", [9, 0, 36], -90),
        m.prop("PropWatchTower", "Tower", [-14, 0, 24]),
        m.prop("PropFlagPole", "Flag", [0, 0, 40]),
        m.cover("CoverSandbags", "CampBags", [0, 0, 30]),
        m.cover("CoverCrate", "Supplies", [5, 0, 28]),
        m.prop("PropBarrel", "Barrel_1", [3, 0, 33]),
        m.prop("PropBarrel", "Barrel_2", [3.8, 0, 33.6]),
        m.prop("CrateStack", "CrateStack", [-5, 0, 40]),
        m.prop("PropFence", "Fence_1", [-8, 0, 45]),
        m.prop("PropFence", "Fence_2", [-4, 0, 45]),
        m.prop("PropFence", "Fence_3", [4, 0, 45]),
        m.prop("PropFence", "Fence_4", [8, 0, 45]),
    ], comment="The outpost: tents, a tower, its stores behind a fence.")
    m.group("Pickups", [m.pickup("PickupAmmo", "Ammo", [-4, 0, 7.5]), m.pickup("PickupHealth", "Health", [7, 0, 20])])
    m.soldier("Sentry_Gate", [-2, 0, 26], [[-2, 0, 26], [6, 0, 26], [6, 0, 22], [-2, 0, 22]])
    m.soldier("Sentry_West", [-12, 0, 30], [[-12, 0, 30], [-12, 0, 40], [-6, 0, 42], [-6, 0, 30]])
    m.soldier("Sentry_East", [12, 0, 30], [[12, 0, 30], [12, 0, 41], [6, 0, 42], [6, 0, 31]])
    m.soldier("Patrol_Field", [-8, 0, 20], [[-8, 0, 20], [10, 0, 18], [10, 0, 25], [-8, 0, 26]])
    m.soldier("Patrol_Fence", [-10, 0, 43], [[-10, 0, 43], [10, 0, 43], [10, 0, 38], [-10, 0, 38]])
    m.soldier("Patrol_Tents", [0, 0, 36], [[0, 0, 36], [-6, 0, 37], [0, 0, 42], [6, 0, 37]])
    m.soldier("Post_Tower", [-12, 0, 26], posted=True)
    m.soldier("Post_Bags", [0, 0, 32], posted=True)
    m.enemies("KillLine")
    m.boundary(-20, 20, -6, 50)
    m.brief("SERGEANT ROOK - BRIEFING", [
        "Morning, soldier. A small enemy outpost sits in the trees ahead: eight men, two of them dug in. Clear it.",
        "Move with the stick (W A S D at a desk). Walk up to the sandbags and take cover behind them.",
        "Hold the aim button (the right mouse button) to look over the cover, put the cross on a man and fire.",
        "Moving from cover to cover keeps you alive. Pick up ammunition and first aid on the way. Go.",
    ], [
        [([0, 16, -10], [34, 0, 0]), ([-12, 8, 18], [22, 40, 0])],
        [([3, 2.4, -1], [12, -20, 0])],
        [([1.5, 1.8, 3], [4, 0, 0])],
        [([6, 7, 14], [24, -30, 0])],
    ])
    return m
