"""Mission 6, Rescue (woodland, night sky): through the village to the compound, free the hostages
at the last point and kill every guard."""
from kit import Mission

TITLE = "Rescue"


def build(old):
    m = Mission(6, TITLE, old["sky"])
    m.line("VillageLine", "Reach the village well")
    m.line("GateLine", "Reach the compound gate")
    m.line("HostageLine", "Free the hostages")
    m.line("KillLine", "Kill all 8 guards")
    m.group("Village", [
        m.cover("CoverCrate", "Supplies", [-3, 0, 7]),
        m.cover("CoverSandbags", "Perimeter", [4, 0, 9], 20),
        m.prop("PropTent", "House_1", [-10, 0, 16], 90),
        m.prop("PropTent", "House_2", [10, 0, 20], -90),
        m.cover("CoverLowWall", "Garden_1", [-4, 0, 18]),
        m.cover("CoverTimberWall", "Barn", [6, 0, 27]),
        m.prop("PropTree", "Oak_1", [-14, 0, 26]),
        m.prop("PropPine", "Pine_1", [15, 0, 10]),
        m.prop("PropBarrel", "Water", [-2, 0, 24]),
        m.cover("CoverWall", "CompoundWall_W", [-7, 0, 38]),
        m.cover("CoverWall", "CompoundWall_E", [7, 0, 38]),
        m.prop("PropWatchTower", "GateTower", [-11, 0, 40]),
        m.cover("CoverCrate", "Yard_Crates", [5, 0, 46]),
        m.prop("PropTent", "Cells", [0, 0, 54]),
        m.prop("PropFence", "Fence_1", [-10, 0, 57]),
        m.prop("PropFence", "Fence_2", [-6, 0, 57]),
        m.prop("PropFence", "Fence_3", [6, 0, 57]),
        m.prop("PropFence", "Fence_4", [10, 0, 57]),
    ], comment="A woodland village, then the walled compound where the hostages are held.")
    hostages = [{"template": "Hostage", "name": "Hostage%d" % i, "position": [x, 0, 50.5], "rotation": [0, 180, 0]}
                for i, x in enumerate([-1.2, 0, 1.2])]
    m.route([("Well", [0, 0, 22], "VillageLine", None, None),
             ("Gate", [0, 0, 36], "GateLine", None, None),
             ("Cells", [0, 0, 48], "HostageLine", {"Hostage": ["../Hostage0", "../Hostage1", "../Hostage2"]}, hostages)])
    m.group("Pickups", [m.pickup("PickupHealth", "Health", [-4, 0, 20]), m.pickup("PickupAmmo", "Ammo", [6, 0, 31])])
    m.soldier("Patrol_Street", [-6, 0, 12], [[-6, 0, 12], [6, 0, 14], [6, 0, 22], [-6, 0, 22]])
    m.soldier("Patrol_Barn", [10, 0, 26], [[10, 0, 26], [12, 0, 34], [4, 0, 33]])
    m.soldier("Patrol_Wall", [-12, 0, 34], [[-12, 0, 34], [-12, 0, 44], [-4, 0, 44]])
    m.soldier("Patrol_Yard", [4, 0, 42], [[4, 0, 42], [10, 0, 48], [-6, 0, 48], [-6, 0, 42]])
    m.soldier("Patrol_Back", [-8, 0, 52], [[-8, 0, 52], [8, 0, 52]])
    m.soldier("Post_Gate_W", [-3, 0, 40], posted=True)
    m.soldier("Post_Gate_E", [3, 0, 40], posted=True)
    m.soldier("Post_Cells", [3, 0, 52], posted=True)
    m.enemies("KillLine")
    m.boundary(-20, 20, -6, 60)
    m.brief("SERGEANT ROOK - RESCUE", [
        "Three aid workers are held in a compound beyond the village. Get them out alive.",
        "Cross the village to the well, then make for the compound gate. Guards walk the lanes.",
        "The cells are at the back of the yard. Reach them and the hostages follow you. Kill every guard.",
    ], [
        [([0, 14, -8], [30, 0, 0]), ([-12, 6, 10], [18, 40, 0])],
        [([8, 5, 28], [20, -30, 0])],
        [([0, 6, 40], [24, 0, 0])],
    ])
    return m
