"""Mission 3, Overwatch (hill range, overcast, sniper mode): from a nest above the valley, with the
scoped rifle, take out eight soldiers before two of them run to the alarm post."""
from kit import RED, Mission, renderer

TITLE = "Overwatch"


def build(old):
    m = Mission(3, TITLE, old["sky"])
    m.line("KillLine", "Take out all 8 soldiers in the valley")
    m.line("AlarmLine", "Stop them before they raise the alarm")
    m.special["SniperNest"] = m.group("SniperNest", [
        m.cover("CoverSandbags", "NestBags", [0, 0, 2]),
        m.prop("PropBarrel", "NestDrum", [2, 0, 0.5]),
    ], comment="Switched on in sniper mode: the firing position.", active=False)
    m.special["StreetBarricade"] = m.group("StreetBarricade", [
        m.cover("CoverBarrier", "BarricadeBlock", [6, 0, 4]),
    ], comment="Switched off in sniper mode.")
    screen = dict(old["CamoScreen"], position=[-4.5, 0, 1.5], rotation=[0, 90, 0])
    screen["comment"] = "A camouflage screen beside the nest; sniper mode takes its collider away."
    m.special["CamoScreen"] = m.add(screen)
    m.group("Valley", [
        m.prop("PropBunker", "Bunker_Farm", [-18, 0, 42], 30),
        m.prop("PropSandbagWall", "Bags_Farm", [12, 0, 50], 90),
        m.prop("PropTrench", "Trench_Field", [4, 0, 44]),
        m.prop("PropBunker", "Bunker_Alarm", [-9, 0, 58], 15),
        m.cover("CoverSandbags", "BunkerBags", [-2, 0, 55]),
        m.prop("PropWreckTank", "OldTank", [16, 0, 36], 40),
        m.prop("PropRock", "Rock_1", [-18, 0, 30]),
        m.prop("PropRock", "Rock_2", [6, 0, 28]),
        m.prop("PropTent", "Tent", [10, 0, 60]),
        m.cover("CoverTimberWall", "Ridge_Wall", [-8, 0, 8]),
        m.cover("CoverCrate", "Ridge_Crates", [8, 0, 9]),
    ], comment="The valley below the ridge: bunkers and a trench across the slopes, the alarm post at the far end.")
    # One runner at the post raises the alarm (a soldier past the line is no kill, so a half-full
    # meter would leave the kill count short for good).
    m.border(66, 16, 1.0, "ALARM")
    m.children[-1]["children"] += [m.prop("PropFlagPole", "AlarmMast", [4, 0, 67]),
                                   {"name": "AlarmPost", "position": [2, 2.5, 66], "comment": "Where the HUD marks the alarm."}]
    m.mark("AlarmMark", ["Border/AlarmPost"], RED)
    m.soldier("Runner_1", [-10, 0, 36], [[-10, 0, 36], [-4, 0, 52], [-2, 0, 70], [-10, 0, 36]])
    m.soldier("Runner_2", [14, 0, 42], [[14, 0, 42], [6, 0, 56], [2, 0, 70], [14, 0, 42]])
    m.soldier("Guard_Farm", [-12, 0, 40], [[-12, 0, 40], [-16, 0, 48], [-8, 0, 48]])
    m.soldier("Guard_Wreck", [14, 0, 32], [[14, 0, 32], [18, 0, 40], [10, 0, 40]])
    m.soldier("Guard_Field", [0, 0, 30], [[0, 0, 30], [-6, 0, 36], [6, 0, 36]])
    m.soldier("Guard_Tent", [8, 0, 58], [[8, 0, 58], [14, 0, 62], [14, 0, 55]])
    m.soldier("Post_Bunker", [-2, 0, 56.5], posted=True)
    m.soldier("Post_Farm", [10, 0, 47], posted=True)
    m.enemies("KillLine")
    m.boundary(-22, 22, -6, 72)
    m.brief("CAPTAIN IVES - OVERWATCH", [
        "You are on the ridge above the valley with the long rifle. Eight enemy soldiers guard it.",
        "Two of them walk toward the alarm post at the far end. If both reach it, the whole valley wakes up.",
        "Aim to look through the scope, slide to zoom, and take the runners first. You will not move from this nest.",
    ], [
        [([0, 9, -6], [18, 0, 0]), ([-10, 6, 30], [15, 30, 0])],
        [([2, 5, 50], [20, 10, 0])],
        [([0.6, 1.8, 0.5], [3, 0, 0])],
    ])
    return m
