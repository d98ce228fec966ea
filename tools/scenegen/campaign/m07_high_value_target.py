"""Mission 7, High Value Target (dry valley, fog): find and kill the marked major in his walled
camp, then reach the extraction point."""
from kit import Mission

TITLE = "High Value Target"


def build(old):
    m = Mission(7, TITLE, old["sky"])
    m.line("MajorLine", "Kill Major Dregan")
    m.line("ExtractLine", "Reach the extraction point")
    walls = []
    for i, x in enumerate([-12, -8.4, 8.4, 12]):
        walls.append(m.prop("PropBlastWall", "SouthWall_%d" % i, [x, 0, 26]))
    for i, z in enumerate([29.6, 33.2, 36.8, 40.4, 44]):
        walls += [m.prop("PropBlastWall", "WestWall_%d" % i, [-13.8, 0, z], 90),
                  m.prop("PropBlastWall", "EastWall_%d" % i, [13.8, 0, z], 90)]
    m.group("Camp", walls + [
        m.cover("CoverContainer", "Stack_1", [-6, 0, 10]),
        m.cover("CoverCrate", "Pallet", [2, 0, 7]),
        m.cover("CoverBarrier", "Lane", [6, 0, 16]),
        m.cover("CoverSandbags", "Gate_Bags", [0, 0, 22]),
        m.prop("PropWatchTower", "Tower_W", [-10, 0, 22]),
        m.cover("CoverCrate", "Yard_Crates", [-5, 0, 34]),
        m.cover("CoverSandbags", "Yard_Bags", [5, 0, 36]),
        m.prop("PropTent", "HQ", [0, 0, 44]),
        m.prop("PropFlagPole", "Flag", [-4, 0, 46]),
        m.prop("PropFuelTank", "Fuel", [9, 0, 44]),
    ], comment="A walled camp of blast walls, the gate on the south side, the major's tent at the back.")
    m.route([("Extraction", [12, 0, 0], "ExtractLine", None, None)], leading="/Level_7/Enemies/Major/MajorMarker/Marker")
    m.group("Pickups", [m.pickup("PickupAmmo", "Ammo", [-3, 0, 9]), m.pickup("PickupHealth", "Health", [6, 0, 20])])
    m.major("Major", [0, 0, 40], "MajorLine", "Route")
    m.soldier("Gate_Patrol", [-6, 0, 20], [[-6, 0, 20], [6, 0, 20], [6, 0, 14], [-6, 0, 14]])
    m.soldier("Yard_Patrol_1", [-8, 0, 30], [[-8, 0, 30], [-8, 0, 42], [-2, 0, 42]])
    m.soldier("Yard_Patrol_2", [8, 0, 30], [[8, 0, 30], [8, 0, 42], [2, 0, 38]])
    m.soldier("Outer_Patrol", [-16, 0, 12], [[-16, 0, 12], [-16, 0, 24], [16, 0, 24], [16, 0, 12]])
    m.soldier("Post_Gate", [2, 0, 24], posted=True)
    m.soldier("Post_HQ_W", [-3, 0, 41], posted=True)
    m.soldier("Post_HQ_E", [3, 0, 41], posted=True)
    m.guards()
    m.boundary(-20, 20, -6, 52)
    return m
