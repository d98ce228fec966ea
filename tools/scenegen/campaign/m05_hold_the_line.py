"""Mission 5, Hold the Line (dry valley, desert haze, machine-gun mode): behind a mounted machine
gun, stop the soldiers crossing the open field before they reach the trench behind the nest."""
from kit import Mission

TITLE = "Hold the Line"


def build(old):
    m = Mission(5, TITLE, old["sky"])
    m.line("KillLine", "Stop the attack: kill 6 soldiers")
    m.line("HoldLine", "Do not let them reach the trench")
    m.special["GunNest"] = m.group("GunNest", [
        m.cover("CoverSandbags", "NestFront", [0, 0, 2.2]),
        m.cover("CoverSandbags", "NestLeft", [-2.6, 0, 0.6], -60),
        m.cover("CoverSandbags", "NestRight", [2.6, 0, 0.6], 60),
        m.prop("PropBarrel", "AmmoDrum", [-1.2, 0, -1.4]),
    ], comment="Switched on in machine-gun mode: the gun's sandbag nest.", active=False)
    m.special["ApproachCovers"] = m.group("ApproachCovers", [
        m.cover("CoverBarrier", "Approach_1", [-5, 0, 7]),
        m.cover("CoverCrate", "Approach_2", [5, 0, 8]),
    ], comment="Switched off in machine-gun mode, when the player no longer moves.")
    wire = dict(old["WireScreen"], position=[0, 0, 12])
    m.special["WireScreen"] = m.add(wire)
    m.group("Field", [
        m.cover("CoverContainer", "Depot_1", [-16, 0, 40], 90),
        m.cover("CoverContainer", "Depot_2", [15, 0, 48]),
        m.prop("PropHesco", "Hesco_1", [-4, 0, 30]),
        m.prop("PropHesco", "Hesco_2", [-3, 0, 30]),
        m.prop("PropWreckTank", "Hulk", [6, 0, 60], 150),
        m.prop("PropRock", "Rock_1", [-10, 0, 24]),
        m.prop("PropRock", "Rock_2", [12, 0, 26]),
        m.cover("CoverLowWall", "Dyke_1", [-8, 0, 52]),
        m.cover("CoverLowWall", "Dyke_2", [4, 0, 38]),
    ], comment="The open field: the few things the attackers can run between.")
    # The trench line just in front of the nest, behind the wire: two soldiers over it fail the
    # mission.
    m.border(7, 36, 0.5, "LINE BREACHED")
    lanes = [(-14, 70), (-6, 78), (2, 74), (10, 80), (16, 72), (-10, 88), (6, 92), (0, 100)]
    for i, (x, z) in enumerate(lanes):
        side = -7 if x < 0 else 7
        m.soldier("Wave_%d" % (i + 1), [x, 0, z], [[x, 0, z], [x * 0.5, 0, 30], [side, 0, 8], [side, 0, -6], [x, 0, z]])
    m.enemies("KillLine", comment="Eight attackers in two waves; six kills win the mission.")
    m.boundary(-20, 20, -8, 104)
    return m
