"""Mission 4, Armour (hill range, dusk): three tanks and their infantry up a road between the
hills; a launcher at the start, rockets on the way."""
from kit import Mission

TITLE = "Armour"


def build(old):
    m = Mission(4, TITLE, old["sky"])
    m.line("TankLine", "Destroy the 3 tanks")
    m.line("KillLine", "Kill the 6 soldiers escorting them")
    m.group("Road", [
        m.prop("PropBurntCar", "Car_1", [-3, 0, 7], 80),
        m.cover("CoverBarrier", "Jersey", [3, 0, 6]),
        m.cover("CoverTimberWall", "Yard", [5, 0, 14]),
        m.cover("CoverCrate", "Crates", [-4, 0, 16]),
        m.prop("PropBunker", "Bunker_West", [-14, 0, 15], 60),
        m.prop("PropTrench", "Trench_West", [-13, 0, 22], 10),
        m.prop("PropTrench", "Trench_East", [14, 0, 21], -10),
        m.prop("PropBunker", "Bunker_Slope", [-13.5, 0, 32.5], 15),
        m.cover("CoverSandbags", "BunkerBags", [-10.5, 0, 27.5]),
        m.prop("PropBunker", "Bunker_East", [13.5, 0, 30], -20),
        m.cover("CoverLowWall", "Garden", [3, 0, 24]),
        m.prop("PropRock", "Rubble_1", [-15, 0, 34]),
        m.prop("PropSandbagWall", "Bags_Road", [7, 0, 35], -10),
        m.cover("CoverContainer", "Container", [10, 0, 40], 90),
        m.prop("PropHesco", "Hesco_1", [-12, 0, 44]),
        m.prop("PropHesco", "Hesco_2", [-11, 0, 44]),
        m.prop("PropRock", "Rock_Pass", [16, 0, 50]),
    ], comment="A road up between the hills: bunkers dug into the slopes either side, trenches, the armour parked beyond. "
               "The lanes from the launcher at the start to the three tanks are kept clear.")
    m.group("Pickups", [m.pickup("PickupRPG", "Launcher", [1, 0, 4]), m.pickup("PickupAmmo", "Rockets", [-5, 0, 18]),
                        m.pickup("PickupRPG", "Launcher_2", [6, 0, 26]), m.pickup("PickupHealth", "Health", [-6, 0, 25])],
            comment="A launcher at the start, more rockets where the tanks come into view.")
    m.tanks("TankLine", [([-4, 0, 40], 180), ([5, 0, 48], 200), ([-14, 0, 52], 150)])
    for i, (x, z) in enumerate([(-2, 30), (6, 34), (-6, 46)]):
        m.soldier("Escort_%d" % (i + 1), [x, 0, z], [[x, 0, z], [x + 4, 0, z + 4], [x - 3, 0, z + 6]])
    m.soldier("Post_Bunker", [-9.5, 0, 29], posted=True)
    m.soldier("Post_Container", [10, 0, 44], posted=True)
    m.soldier("Post_Road", [0, 0, 56], posted=True)
    m.enemies("KillLine")
    m.boundary(-20, 20, -6, 62)
    return m
