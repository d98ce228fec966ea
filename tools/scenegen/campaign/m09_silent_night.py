"""Mission 9, Silent Night (dry valley at night, silenced mode): the silenced weapon and takedowns
from behind; any sighting of the player or of a body sounds the alarm, which fails the mission 4 s
later."""
from kit import Mission, renderer

TITLE = "Silent Night"


def build(old):
    m = Mission(9, TITLE, old["sky"])
    m.line("KillLine", "Kill all 7 guards without being seen")
    m.group("Compound", [
        m.cover("CoverLowWall", "Wall_1", [-4, 0, 7]),
        m.cover("CoverLowWall", "Wall_2", [4, 0, 7]),
        m.cover("CoverCrate", "Stores", [0, 0, 14]),
        m.prop("PropTent", "Barracks", [-10, 0, 20], 90),
        m.cover("CoverContainer", "Depot", [10, 0, 22], 90),
        m.prop("PropHesco", "Gate_1", [2, 0, 30]),
        m.prop("PropHesco", "Gate_2", [-2, 0, 30]),
        m.cover("CoverSandbags", "Inner_Bags", [-6, 0, 36]),
        m.prop("PropTent", "Officers", [6, 0, 42], -90),
        m.prop("PropWatchTower", "Tower", [-12, 0, 44]),
        m.prop("PropFuelTank", "Fuel", [0, 0, 48], 90),
        m.prop("PropPalm", "Palm_1", [14, 0, 8]),
        m.prop("PropPalm", "Palm_2", [-15, 0, 30]),
    ], comment="A desert compound at night: low walls, tents and a depot to move between unseen.")
    m.special["Floodlights"] = m.group("Floodlights", [old["Floodlights"]["children"][0], old["Floodlights"]["children"][1]],
                                       comment="The compound's floodlights; the silenced mode switches them off (the power was cut).")
    m.add({"name": "Alarm", "comment": "The compound's siren: a sighting sounds it, and 4 s later the mission is lost.",
           "components": [{"type": "Alarm"}, {"type": "AudioSource", "enabled": False, "clip": "siren", "loop": True, "spatialBlend": 0}]})
    # Their backs are turned on the way in: loops that face away from the player's approach.
    m.soldier("Sentry_Wall", [-2, 0, 11], [[-2, 0, 11], [-8, 0, 11], [-8, 0, 16], [-2, 0, 16]], facing=0)
    m.soldier("Sentry_Depot", [8, 0, 16], [[8, 0, 16], [8, 0, 28], [6, 0, 28]], facing=0)
    m.soldier("Sentry_Gate", [-4, 0, 27], [[-4, 0, 27], [4, 0, 27]], facing=0)
    m.soldier("Sentry_Yard", [-8, 0, 40], [[-8, 0, 40], [-2, 0, 46], [4, 0, 46]], facing=0)
    m.soldier("Post_Barracks", [-8, 0, 24], posted=True, facing=0)
    m.soldier("Post_Officers", [3, 0, 38], posted=True, facing=0)
    m.soldier("Post_Fuel", [-3, 0, 50], posted=True, facing=0)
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
