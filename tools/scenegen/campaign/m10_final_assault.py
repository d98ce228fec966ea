"""Mission 10, Final Assault (hill range, fog): break through the gate, destroy the tanks, kill
the garrison and, last, the commander in his citadel."""
from kit import Mission

TITLE = "Final Assault"


def build(old):
    m = Mission(10, TITLE, old["sky"])
    m.line("GateLine", "Break through the gate")
    m.line("TankLine", "Destroy the 2 tanks")
    m.line("KillLine", "Kill the garrison: 10 soldiers, the general too")
    m.line("MajorLine", "Kill General Orsk in the citadel")
    m.group("Fortress", [
        m.cover("CoverBarrier", "Line_1", [-4, 0, 5], -10),
        m.cover("CoverBarrier", "Line_2", [2, 0, 5.5], 5),
        m.cover("CoverSandbags", "Bunker", [7, 0, 12]),
        m.prop("PropBunker", "Bunker_Gate", [8.5, 0, 16.5]),
        m.prop("PropTrench", "Trench_W", [-12, 0, 10]),
        m.prop("PropTrench", "Trench_E", [12, 0, 8]),
        m.cover("CoverWall", "Gatehouse_W", [-6, 0, 20]),
        m.cover("CoverWall", "Gatehouse_E", [6, 0, 20]),
        m.prop("PropWatchTower", "GateTower", [-11, 0, 21]),
        m.prop("PropWreckTank", "Hulk", [-12, 0, 30], 30),
        m.cover("CoverCrate", "Crates", [3, 0, 30]),
        m.cover("CoverContainer", "Depot", [12, 0, 36], 90),
        m.cover("CoverSandbags", "Inner_Bags", [-5, 0, 40]),
        m.cover("CoverLowWall", "Citadel_Step", [0, 0, 46]),
    ], comment="The enemy's last stronghold: a gatehouse, the armour yard, the citadel at the back.")
    citadel = m.group("Citadel", [
        m.prop("PropBlastWall", "Citadel_1", [-5.4, 0, 56]),
        m.prop("PropBlastWall", "Citadel_2", [-1.8, 0, 56]),
        m.prop("PropBlastWall", "Citadel_3", [1.8, 0, 56]),
        m.prop("PropBlastWall", "Citadel_4", [5.4, 0, 56]),
        m.prop("PropFlagPole", "Flag", [0, 0, 58]),
    ], comment="The citadel, where the route ends with the general.")
    m.children.remove(citadel)
    m.group("Pickups", [m.pickup("PickupRPG", "Launcher", [0, 0, 3]), m.pickup("PickupHealth", "Health", [-4, 0, 24]),
                        m.pickup("PickupAmmo", "Ammo", [4, 0, 26]), m.pickup("PickupRPG", "Launcher_2", [-6, 0, 36])])
    # The gate, then the general: the chain's last entry is his marker, so neither the gate nor
    # his death ends the mission on its own. The last of the four lines to be ticked ends it
    # (the kill count, the tank count, or the gate reached last). The citadel stands under the
    # route: with the gate its only child, reaching the gate would end the chain, and the war.
    m.route([("Gate", [0, 0, 22], "GateLine", None, None)], name="Route",
            trailing="/Level_10/Enemies/General/MajorMarker/Marker", extra=[citadel])
    m.tanks("TankLine", [([-6, 0, 34], 170), ([6, 0, 44], 190)])
    m.soldier("Gate_Patrol", [-3, 0, 16], [[-3, 0, 16], [4, 0, 16], [4, 0, 10]])
    m.soldier("Yard_Patrol_1", [-8, 0, 28], [[-8, 0, 28], [0, 0, 34], [8, 0, 28]])
    m.soldier("Yard_Patrol_2", [8, 0, 40], [[8, 0, 40], [-8, 0, 44], [-8, 0, 38]])
    m.soldier("Wall_Patrol", [-14, 0, 40], [[-14, 0, 40], [-14, 0, 52], [14, 0, 52], [14, 0, 40]])
    m.soldier("Post_Bunker", [7, 0, 13.3], posted=True)
    m.soldier("Post_Gate_W", [-4, 0, 22], posted=True)
    m.soldier("Post_Gate_E", [4, 0, 22], posted=True)
    m.soldier("Post_Yard", [-5, 0, 41.5], posted=True)
    m.soldier("Post_Citadel", [3, 0, 50], posted=True)
    m.major("General", [0, 0, 53], "MajorLine", "Route")
    m.add({"name": "Enemies", "comment": "The garrison (nine to kill) and, last, the general.",
           "components": [{"type": "EnemyCount", "KillAllEnemies": True,
                           "ObjectiveKillAllEnemies": m.line_path("KillLine"),
                           "AllObjectivesCompletes": m.ticks()}],
           "children": m.soldiers})
    m.boundary(-20, 20, -6, 62)
    m.brief("COLONEL HALE - FINAL ASSAULT", [
        "This is it: the enemy's last stronghold. Everything they have left is behind these walls.",
        "Break through the gate. Two tanks hold the yard: launchers are at the start and inside the wall.",
        "Kill the defenders, then go for General Orsk at the back of the citadel. End this war.",
    ], [
        [([0, 18, -10], [32, 0, 0]), ([14, 8, 10], [20, -40, 0])],
        [([0, 4, 8], [12, 0, 0]), ([-10, 7, 26], [24, 40, 0])],
        [([0, 6, 38], [18, 0, 0])],
    ])
    return m
