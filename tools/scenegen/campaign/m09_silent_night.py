"""Mission 9, Silent Night (dry valley at night, silenced mode): the silenced weapon and takedowns
from behind; any sighting of the player or of a body sounds the alarm, which fails the mission 4 s
later."""
from kit import Mission, renderer

TITLE = "Silent Night"


def build(old):
    m = Mission(9, TITLE, old["sky"])
    m.line("KillLine", "Kill all 7 guards without being seen")
    # Three grounds, one behind the other, each sealed from the next by a screen of tall cover
    # (blast walls, container rows, tents: all above a soldier's eye) with passages at its ends,
    # so a guard can be reached from behind and drop where no other guard looks. The low walls
    # and crates hide a crouching player only.
    screen = lambda name, z: [m.prop("PropBlastWall", "%s_%d" % (name, i + 1), [x, 0, z]) for i, x in enumerate(range(-7, 8, 3))]
    m.group("Compound", [
        m.cover("CoverTimberWall", "Wall_1", [-4, 0, 7]),
        m.cover("CoverTimberWall", "Wall_2", [4, 0, 7]),
        m.cover("CoverCrate", "Stores", [4, 0, 15]),
        m.cover("CoverContainer", "Depot", [10, 0, 19], 90),
        m.cover("CoverContainer", "Depot_2", [10, 0, 25], 90),
        m.cover("CoverTimberWall", "Depot_Screen", [13, 0, 16.2]),
        m.prop("PropTent", "Barracks", [-12, 0, 25], 90),
        *screen("Inner_Wall", 23),
        m.prop("PropBlastWall", "Inner_Wall_6", [-10.5, 0, 23]),
        m.prop("PropHesco", "Gate_1", [2, 0, 31]),
        m.prop("PropHesco", "Gate_2", [-2, 0, 31]),
        m.prop("PropBlastWall", "Gate_Wall", [-7, 0, 30], 90),
        m.cover("CoverContainer", "Gate_Store", [7.5, 0, 30], 90),
        *screen("Yard_Wall", 34),
        m.prop("PropBlastWall", "Yard_Wall_7", [-10, 0, 34]),
        m.prop("PropBlastWall", "Yard_Wall_9", [8, 0, 34]),
        m.prop("PropBlastWall", "Yard_Wall_8", [4, 0, 37], 90),
        m.cover("CoverSandbags", "Inner_Bags", [-15, 0, 39]),
        m.prop("PropTent", "Officers", [14, 0, 36]),
        m.cover("CoverContainer", "Officers_Store", [8, 0, 41], 90),
        m.prop("PropBlastWall", "Fuel_Wall_1", [-5, 0, 48]),
        m.prop("PropBlastWall", "Fuel_Wall_2", [-2, 0, 48]),
        m.prop("PropWatchTower", "Tower", [-14, 0, 46]),
        m.prop("PropFuelTank", "Fuel", [2, 0, 48], 90),
        m.prop("PropPalm", "Palm_1", [15, 0, 8]),
        m.prop("PropPalm", "Palm_2", [-17, 0, 32]),
    ], comment="A desert compound at night: container rows, tents and blast walls to move between unseen.")
    m.special["Floodlights"] = m.group("Floodlights", [old["Floodlights"]["children"][0], old["Floodlights"]["children"][1]],
                                       comment="The compound's floodlights; the silenced mode switches them off (the power was cut).")
    m.add({"name": "Alarm", "comment": "The compound's siren: a sighting sounds it, and 4 s later the mission is lost.",
           "components": [{"type": "Alarm"}, {"type": "AudioSource", "enabled": False, "clip": "siren", "loop": True, "spatialBlend": 0}]})
    # The patrols walk beats across the way in, so they look along the walls, never down the
    # approach; the posts look out over the perimeter, their backs to the compound. A beat is a
    # loop 4 m deep: the soldier turns a quarter at a time at its corners rather than swinging
    # half round at the end of a line, where he could turn either way.
    beat = lambda x0, x1, z: [[x0, 0, z], [x1, 0, z], [x1, 0, z + 4], [x0, 0, z + 4]]
    m.soldier("Sentry_Wall", [0, 0, 11], beat(0, -10, 11), facing=-90)
    m.soldier("Sentry_Depot", [12.5, 0, 18], beat(12.5, 17.5, 18), facing=90)
    m.soldier("Sentry_Gate", [-5, 0, 25.5], beat(-5, 5, 25.5), facing=90)
    m.soldier("Sentry_Yard", [-11, 0, 39], beat(-11, -3, 39), facing=90)
    m.soldier("Post_Barracks", [-19, 0, 25], posted=True, facing=-90)
    m.soldier("Post_Officers", [17.5, 0, 41], posted=True, facing=90)
    m.soldier("Post_Fuel", [-3, 0, 54.6], posted=True, facing=0)
    m.enemies("KillLine")
    m.group("Pickups", [m.pickup("PickupAmmo", "Ammo", [3, 0, 13])])
    m.boundary(-20, 20, -6, 56)
    m.brief("CAPTAIN IVES - SILENT NIGHT", [
        "The power to the compound is cut. Seven guards; you have a silenced weapon and the dark.",
        "Come up behind a guard and take him down quietly. A shot from the silenced gun is barely heard.",
        "If anyone sees you, or finds a body, the siren sounds and we pull you out. Stay unseen.",
    ], [
        [([0, 12, -8], [30, 0, 0])],
        [([-2, 2.2, 6], [10, 0, 0])],
        [([6, 6, 30], [22, -20, 0])],
    ])
    return m
