#!/usr/bin/env python3
"""Draws the main menu's sprites (strip arrows, the lock, the number badge, the helmet and
armour switch icons, the weapon screen's arrows) into content/ui/menu/ as PNG files, with the
same signed-distance painter as the mission sprites. Run it again after a change:
python3 tools/uigen/menu_sprites.py"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import mission_sprites as ms  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui", "menu")


def save(name, w, h, layers):
    ms.write_png(os.path.join(OUT, name), w, h, ms.render(w, h, layers))


def main():
    os.makedirs(OUT, exist_ok=True)
    white = (1, 1, 1, 1)
    gold = (0.96, 0.8, 0.38, 1)
    shade = (0, 0, 0, 0.45)
    # Arrows: a bold chevron with a soft shadow, pointing right; the left one is its mirror.
    for name, flip in (("arrow_right.png", False), ("arrow_left.png", True)):
        fx = (lambda x: 96 - x) if flip else (lambda x: x)
        chev = lambda x, y, o=0: min(ms.seg(fx(x), y, 30, 14 + o, 66, 48 + o), ms.seg(fx(x), y, 66, 48 + o, 30, 82 + o))
        save(name, 96, 96, [(lambda x, y: chev(x, y, 3) - 11, shade), (lambda x, y: chev(x, y) - 9, white)])
    # The lock: shackle and body, gold on a dark round plate.
    S = 128
    save("lock.png", S, S, [
        (lambda x, y: math.hypot(x - 64, y - 64) - 60, (0.06, 0.07, 0.06, 0.82)),
        (lambda x, y: abs(math.hypot(x - 64, y - 52) - 20) - 6 if y < 60 else abs(x - 64) - 26 if False else 99, gold),
        (lambda x, y: min(ms.seg(x, y, 44, 52, 44, 66), ms.seg(x, y, 84, 52, 84, 66)) - 6, gold),
        (lambda x, y: ms.rbox(x, y, 64, 80, 30, 22, 6), gold),
        (lambda x, y: min(math.hypot(x - 64, y - 76) - 6, ms.seg(x, y, 64, 76, 64, 90) - 3), (0.12, 0.1, 0.06, 1)),
    ])
    # Number badge: a gold disc with a dark rim.
    save("badge.png", 96, 96, [(lambda x, y: math.hypot(x - 48, y - 48) - 46, (0.12, 0.1, 0.06, 1)),
                               (lambda x, y: math.hypot(x - 48, y - 48) - 41, gold)])
    # Helmet: a combat helmet dome with its rim and strap.
    olive = (0.42, 0.48, 0.3, 1)
    dark = (0.1, 0.12, 0.08, 1)
    dome = lambda x, y: max(math.hypot((x - 64) / 46, (y - 70) / 40) * 42 - 42, y - 72)
    save("helmet.png", S, S, [
        (lambda x, y: dome(x, y) - 4, dark), (dome, olive),
        (lambda x, y: ms.rbox(x, y, 64, 76, 52, 6, 3), dark),
        (lambda x, y: min(ms.seg(x, y, 30, 80, 44, 104), ms.seg(x, y, 98, 80, 84, 104), ms.seg(x, y, 44, 104, 84, 104)) - 3, dark),
        (lambda x, y: ms.rbox(x, y, 64, 46, 16, 6, 3), (0.3, 0.34, 0.22, 1)),
    ])
    # Armour: a plate carrier with shoulder straps and pouches.
    save("armor.png", S, S, [
        (lambda x, y: ms.rbox(x, y, 64, 70, 40, 44, 10) - 4, dark),
        (lambda x, y: ms.rbox(x, y, 64, 70, 40, 44, 10), olive),
        (lambda x, y: math.hypot((x - 64) / 18, (y - 24) / 12) * 12 - 12, (0, 0, 0, 1)),
        (lambda x, y: min(ms.rbox(x, y, 44, 92, 10, 12, 3), ms.rbox(x, y, 64, 92, 8, 12, 3), ms.rbox(x, y, 84, 92, 10, 12, 3)), (0.3, 0.34, 0.22, 1)),
        (lambda x, y: ms.rbox(x, y, 64, 56, 26, 14, 4), (0.5, 0.56, 0.36, 1)),
    ])
    # The helmet and armour switches' plates: worn (gold rim, olive) and not worn (dark).
    plate = lambda x, y: ms.rbox(x, y, 32, 32, 30, 30, 8)
    save("switch_on.png", 64, 64, [(plate, gold), (lambda x, y: ms.rbox(x, y, 32, 32, 27, 27, 6), (0.72, 0.52, 0.16, 0.97))])
    save("switch_off.png", 64, 64, [(plate, (0.4, 0.42, 0.38, 0.9)), (lambda x, y: ms.rbox(x, y, 32, 32, 27, 27, 6), (0.12, 0.14, 0.11, 0.95))])


if __name__ == "__main__":
    main()
