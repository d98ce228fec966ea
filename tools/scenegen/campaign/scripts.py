#!/usr/bin/env python3
"""Writes the scripted runs of the campaign (tools/shots/campaign/mNN_complete.script and
mNN_fail.script): each mission played once to success and once to failure by the headless
runner. A completion closes the briefing, shoots every soldier it needs dead in the head (a bound
call, the way the kill code's head shot ends them) and walks the map points, which lie straight
ahead of the start (east of it for mission 7's extraction). The armour missions (4, 10) pick up
the launcher and destroy every tank with rockets, aimed by turning the view (ROCKETS). A failure plays the mission's own way
to lose: the escape line (3, 5, 8), the alarm (9, a walk into the guards' view), or the player's
death under fire (the others). Failures are played on the hardest row, but for the escape lines
(3, 5, 8), on the easiest, whose soldiers see least and so keep walking their way out.
Run from anywhere: python3 tools/scenegen/campaign/scripts.py"""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from level_scene import MODULES, NIGHT  # noqa: E402

OUT = os.path.join(HERE, "..", "..", "shots", "campaign")

# What a completion does after the kills: (axis held at 1, from, to) in seconds. Axes, not
# keys: the gameplay scene starts with the touch controls, which read the movement axes.
WALKS = {2: ("Vertical", 3.0, 24.0), 6: ("Vertical", 3.0, 20.0), 7: ("Horizontal", 3.0, 9.0)}
# Soldiers a completion leaves for last: mission 10's general falls to the first rocket's blast,
# after the garrison and before the last tank, which ends the mission.
LAST = {10: ["General"]}
# The armour missions are won with the launcher: walk onto it and pick it up, draw it, walk to
# the firing spot, aim and fire one rocket per tank. Each shot is a turn of the view by a drag
# of the touch look pad (pixels, x right, y down: 0.075 degrees a pixel while aiming) from where
# the last shot left it; "touch": False plays it with the mouse (0.15 degrees a pixel).
ROCKETS = {
    4: {"approach": ["0.5  axis Vertical 1", "1.55 axis Vertical 0", "1.6  axis Horizontal 1", "1.85 axis Horizontal 0"],
        "pickup": 2.2, "walk": None, "touch": True, "shots": [(-108, 20), (167, -10), (-292, 0)], "from": 6.0},
    10: {"approach": ["0.5  axis Vertical 1", "1.2  axis Vertical 0"],
         "pickup": 1.5, "walk": (4.0, 9.0), "touch": True, "shots": [(-347, 0), (515, 0)], "from": 10.0},
}
# How long each run lasts, complete and failed.
SECONDS = {"complete": 30, "fail": 70}


def mission(n):
    old = {"sky": NIGHT, "CamoScreen": {"name": "CamoScreen"}, "WireScreen": {"name": "WireScreen"},
           "Floodlights": {"children": [{}, {}]}}
    return importlib.import_module(MODULES[n - 1]).build(old)


def header(m, what):
    lines = ["# Mission %d, %s, played to %s by tools/scenegen/campaign/scripts.py." % (m.number, m.title, what)]
    if m.briefing:
        for i in range(len(m.briefing[1])):
            lines.append("%.1f  call Level_%d/Briefing/BriefingCanvas/BriefingPanel DialogueHandling.NextButton"
                         % (0.1 * (i + 1), m.number))
    return lines


def group_of(m):
    return "Enemies"


def rockets(m, lines):
    """The launcher's part of an armour mission's completion (see ROCKETS)."""
    r = ROCKETS[m.number]
    lines.append("# The launcher: onto it, pick it up, draw it (the carried list's next weapon).")
    lines += r["approach"]
    lines += ["%.1f  tap PlayerGroup/Hud/PickUpButton" % r["pickup"],
              "%.1f  tap PlayerGroup/Hud/NextWeaponButton" % (r["pickup"] + 1.5)]
    if r["walk"]:
        lines += ["# To the firing spot.", "%.1f  axis Vertical 1" % r["walk"][0], "%.1f  axis Vertical 0" % r["walk"][1]]
    t = r["from"]
    lines.append("%.1f  %s" % (t - 0.5, "tap PlayerGroup/Hud/AimButton" if r["touch"] else "mouse down 1"))
    if r["touch"]:
        press = lambda a: ["%.2f touch down 2 1120 175" % a, "%.2f touch up 2 1120 175" % (a + 0.1)]
        turn = lambda a, dx, dy: ["%.2f touch down 1 1000 300" % a, "%.2f touch move 1 %d %d" % (a + 0.05, 1000 + dx, 300 + dy),
                                  "%.2f touch up 1 %d %d" % (a + 0.1, 1000 + dx, 300 + dy)]
    else:
        press = lambda a: ["%.2f mouse down 0" % a, "%.2f mouse up 0" % (a + 0.1)]
        turn = lambda a, dx, dy: ["%.2f mouse move %d %d" % (a, dx, dy)]
    for i, (dx, dy) in enumerate(r["shots"]):
        lines.append("# Tank %d." % (i + 1))
        if i == 0:
            lines += turn(t, dx, dy) + press(t + 0.5)
            t += 2.0
        else:
            # The tube is empty: a press (past the launcher's 1.2 s) reloads it, and the press
            # after the turn fires.
            lines += press(t) + turn(t + 2.5, dx, dy) + press(t + 3.0)
            t += 6.0
    return t


def complete(m):
    lines = header(m, "success")
    if m.number in ROCKETS:
        kills = [s["name"] for s in m.soldiers if s["name"] not in LAST.get(m.number, [])]
        for i, name in enumerate(kills if m.number == 10 else []):
            lines.append("%.1f  call Level_%d/%s/%s SoldierTarget.HeadShootKill" % (0.8 + 0.2 * i, m.number, group_of(m), name))
        if m.number == 4:
            lines.append("# The escorts stand within the first rocket's blast.")
        rockets(m, lines)
        for name in LAST.get(m.number, []):
            # After the first tank (its blast may have killed him already; a dead man is not
            # killed twice) and before the last one, which must still be needed for the win.
            lines.append("%.1f  call Level_%d/%s/%s SoldierTarget.HeadShootKill" % (ROCKETS[m.number]["from"] + 2.5, m.number, group_of(m), name))
        return lines
    names = [s["name"] for s in m.soldiers]
    last = LAST.get(m.number, [])
    order = [n for n in names if n not in last] + last
    if m.number == 5:
        order = order[:6]
    t = 0.8
    for name in order:
        lines.append("%.1f  call Level_%d/%s/%s SoldierTarget.HeadShootKill" % (t, m.number, group_of(m), name))
        t += 0.2
    if m.number in WALKS:
        axis, t0, t1 = WALKS[m.number]
        lines += ["%.1f  axis %s 1" % (t0, axis), "%.1f  axis %s 0" % (t1, axis)]
    return lines


def fail(m):
    lines = header(m, "failure")
    if m.number in (3, 5, 8):
        lines.append("# Nothing is shot: the soldiers cross the line and fill the meter.")
    elif m.number == 9:
        lines += ["# Straight up the middle of the compound: the first guard to see the player sounds the alarm.",
                  "1.0  axis Vertical 1", "12.0  axis Vertical 0"]
    else:
        lines += ["# Off the line of covers and into the open, and stand there under fire until the player falls.",
                  "1.0  axis Horizontal 1", "2.0  axis Horizontal 0", "2.0  axis Vertical 1", "9.0  axis Vertical 0"]
    return lines


def main():
    os.makedirs(OUT, exist_ok=True)
    for n in range(1, 11):
        m = mission(n)
        for what, fn in (("complete", complete), ("fail", fail)):
            with open(os.path.join(OUT, "m%02d_%s.script" % (n, what)), "w") as f:
                f.write("\n".join(fn(m)) + "\n")


if __name__ == "__main__":
    main()
