#!/usr/bin/env python3
"""Puts the mission UI (mission_ui.py) into content/scenes/Level.json, between the two marker
comments at the end of its object list, replacing what was there. The rest of the file is
left as it stands. Run it again after editing mission_ui.py:
python3 tools/scenegen/level_mission_ui.py"""
import json
import os

from mission_ui import mission_ui

LEVEL = os.path.join(os.path.dirname(__file__), "..", "..", "content", "scenes", "Level.json")
BEGIN = "    // ---- mission UI: written by tools/scenegen/level_mission_ui.py ----"
END = "    // ---- end of the mission UI ----"


def main():
    with open(LEVEL) as f:
        text = f.read()
    # The campaign's objectives and escape meters come with the missions: no lines yet.
    block = json.dumps(mission_ui([], [], escape_meter=False), indent=1)
    block = "\n".join("    " + line for line in block.splitlines())
    if BEGIN in text:
        head, rest = text.split(BEGIN, 1)
        tail = rest.split(END, 1)[1]
        text = head + BEGIN + "\n" + block + "\n" + END + tail
    else:
        cut = text.rstrip().rfind("]")  # the end of "objects"
        body = text[:cut].rstrip()
        text = body + ",\n" + BEGIN + "\n" + block + "\n" + END + "\n  ]\n}\n"
    with open(LEVEL, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
