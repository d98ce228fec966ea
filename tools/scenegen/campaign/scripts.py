#!/usr/bin/env python3
"""Writes the scripted runs of the campaign (tools/shots/campaign/mNN_complete.script and
mNN_fail.script): each mission played once to success and once to failure by the headless
runner. A completion closes the briefing, shoots every soldier it needs dead in the head (a bound
call, the way the kill code's head shot ends them) and walks the map points, which lie straight
ahead of the start (east of it for mission 7's extraction). A failure plays the mission's own way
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
WALKS = {2: ("Vertical", 3.0, 24.0), 6: ("Vertical", 3.0, 20.0), 7: ("Horizontal", 3.0, 9.0),
         10: ("Vertical", 3.0, 12.0)}
# Soldiers a completion leaves for last (the general ends mission 10 once the rest are down).
LAST = {10: ["General"]}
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


def complete(m):
    lines = header(m, "success")
    names = [s["name"] for s in m.soldiers]
    last = LAST.get(m.number, [])
    order = [n for n in names if n not in last] + last
    if m.number == 5:
        order = order[:6]
    t = 0.8
    for name in order:
        if m.number == 10 and name == "General":
            t = max(t, WALKS[10][2] + 0.5)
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
            if what == "complete" and n == 4:
                continue  # its tanks fall only to rockets: scripted with the tanks' own template
            with open(os.path.join(OUT, "m%02d_%s.script" % (n, what)), "w") as f:
                f.write("\n".join(fn(m)) + "\n")


if __name__ == "__main__":
    main()
