#!/usr/bin/env python3
"""Draws the mission UI's sprites (objective tick and box, the briefing's next and OK buttons,
the speaker's portrait, the coin and battery icons) into content/ui/missions/ as PNG files.
Shapes are signed-distance fields, antialiased over one pixel. Run it again after a change:
python3 tools/uigen/mission_sprites.py"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "ui", "missions")


def write_png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def cover(d):
    """Coverage of a pixel whose centre is at signed distance d (negative inside)."""
    return max(0.0, min(1.0, 0.5 - d))


def seg(px, py, ax, ay, bx, by):
    vx, vy, wx, wy = bx - ax, by - ay, px - ax, py - ay
    t = max(0.0, min(1.0, (wx * vx + wy * vy) / (vx * vx + vy * vy)))
    return math.hypot(wx - vx * t, wy - vy * t)


def rbox(px, py, cx, cy, hw, hh, r):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def render(w, h, layers):
    """layers: list of (sdf(x, y) -> distance, (r, g, b, a)) painted in order."""
    px = [0] * (w * h * 4)
    for y in range(h):
        for x in range(w):
            cx, cy = x + 0.5, y + 0.5
            r = g = b = a = 0.0
            for sdf, (cr, cg, cb, ca) in layers:
                k = cover(sdf(cx, cy)) * ca
                if k <= 0:
                    continue
                na = k + a * (1 - k)
                r = (cr * k + r * a * (1 - k)) / na
                g = (cg * k + g * a * (1 - k)) / na
                b = (cb * k + b * a * (1 - k)) / na
                a = na
            i = (y * w + x) * 4
            px[i:i + 4] = [int(r * 255 + 0.5), int(g * 255 + 0.5), int(b * 255 + 0.5), int(a * 255 + 0.5)]
    return px


def save(name, w, h, layers):
    write_png(os.path.join(OUT, name), w, h, render(w, h, layers))


def check(s, thick):
    return lambda x, y: min(seg(x, y, 0.2 * s, 0.52 * s, 0.42 * s, 0.74 * s),
                            seg(x, y, 0.42 * s, 0.74 * s, 0.82 * s, 0.26 * s)) - thick


def main():
    os.makedirs(OUT, exist_ok=True)
    green = (0.42, 0.86, 0.36, 1)
    white = (1, 1, 1, 1)
    dark = (0.08, 0.1, 0.08, 0.85)
    # Objective tick: a green check with a dark outline, and the empty box it sits in.
    save("tick.png", 64, 64, [(lambda x, y: check(64, 7)(x, y), (0, 0, 0, 0.6)),
                             (check(64, 4.5), green)])
    save("box.png", 64, 64, [(lambda x, y: abs(rbox(x, y, 32, 32, 22, 22, 5)) - 2.5, (0.9, 0.92, 0.88, 0.9))])
    # Briefing buttons: an arrow and an OK check on a rounded olive plate.
    plate = lambda x, y: rbox(x, y, 80, 32, 76, 28, 12)
    rim = lambda x, y: abs(rbox(x, y, 80, 32, 76, 28, 12)) - 1.5
    olive = (0.28, 0.34, 0.2, 0.95)
    arrow = lambda x, y: min(seg(x, y, 96, 18, 112, 32), seg(x, y, 112, 32, 96, 46), seg(x, y, 48, 32, 110, 32)) - 4
    save("next.png", 160, 64, [(plate, olive), (rim, (0.75, 0.8, 0.6, 1)), (arrow, white)])
    ok_check = lambda x, y: min(seg(x, y, 62, 33, 74, 45), seg(x, y, 74, 45, 98, 19)) - 4.5
    save("ok.png", 160, 64, [(plate, (0.22, 0.46, 0.2, 0.95)), (rim, (0.7, 0.9, 0.6, 1)), (ok_check, white)])
    # The speaker: a commanding officer in a peaked cap, head and shoulders on a dark plate.
    S = 256
    skin = (0.86, 0.68, 0.54, 1)
    tunic = (0.33, 0.38, 0.24, 1)
    cap = (0.26, 0.31, 0.19, 1)
    layers = [
        (lambda x, y: rbox(x, y, 128, 128, 124, 124, 18), (0.12, 0.15, 0.14, 1)),
        (lambda x, y: rbox(x, y, 128, 128, 120, 120, 14) + 0 if y > 0 else 1, (0.2, 0.26, 0.27, 1)),
        # shoulders and collar
        (lambda x, y: rbox(x, y, 128, 236, 100, 52, 40), tunic),
        (lambda x, y: rbox(x, y, 128, 196, 26, 16, 6), skin),
        (lambda x, y: min(seg(x, y, 100, 190, 128, 222), seg(x, y, 156, 190, 128, 222)) - 6, (0.24, 0.28, 0.17, 1)),
        # shoulder boards and ribbons
        (lambda x, y: rbox(x, y, 58, 198, 22, 6, 3), (0.8, 0.66, 0.24, 1)),
        (lambda x, y: rbox(x, y, 198, 198, 22, 6, 3), (0.8, 0.66, 0.24, 1)),
        (lambda x, y: rbox(x, y, 78, 224, 14, 4, 1), (0.7, 0.12, 0.12, 1)),
        (lambda x, y: rbox(x, y, 78, 234, 14, 4, 1), (0.2, 0.3, 0.7, 1)),
        # head, ears, jaw
        (lambda x, y: math.hypot((x - 128) / 46, (y - 128) / 56) * 46 - 46, skin),
        (lambda x, y: math.hypot(x - 82, y - 132) - 10, skin),
        (lambda x, y: math.hypot(x - 174, y - 132) - 10, skin),
        # eyes, brows, nose, mouth
        (lambda x, y: math.hypot(x - 110, y - 128) - 4.5, (0.12, 0.1, 0.08, 1)),
        (lambda x, y: math.hypot(x - 146, y - 128) - 4.5, (0.12, 0.1, 0.08, 1)),
        (lambda x, y: seg(x, y, 98, 116, 120, 114) - 3, (0.3, 0.22, 0.14, 1)),
        (lambda x, y: seg(x, y, 136, 114, 158, 116) - 3, (0.3, 0.22, 0.14, 1)),
        (lambda x, y: seg(x, y, 128, 132, 124, 150) - 2.5, (0.7, 0.52, 0.4, 1)),
        (lambda x, y: seg(x, y, 114, 164, 142, 164) - 2.5, (0.5, 0.3, 0.26, 1)),
        # peaked cap: crown, band, badge, visor
        (lambda x, y: rbox(x, y, 128, 74, 58, 22, 14), cap),
        (lambda x, y: rbox(x, y, 128, 94, 52, 7, 2), (0.55, 0.12, 0.12, 1)),
        (lambda x, y: math.hypot(x - 128, y - 80) - 8, (0.86, 0.72, 0.28, 1)),
        (lambda x, y: rbox(x, y, 128, 104, 50, 5, 4), (0.08, 0.08, 0.07, 1)),
    ]
    save("portrait.png", S, S, layers)
    # Coin and battery icons for the menu's balance display.
    gold = (0.95, 0.76, 0.2, 1)
    save("coin.png", 64, 64, [(lambda x, y: math.hypot(x - 32, y - 32) - 28, (0.7, 0.5, 0.1, 1)),
                             (lambda x, y: math.hypot(x - 32, y - 32) - 24, gold),
                             (lambda x, y: abs(math.hypot(x - 32, y - 32) - 13) - 3 if x < 40 else 9, (0.7, 0.5, 0.1, 1))])
    save("battery.png", 64, 64, [(lambda x, y: abs(rbox(x, y, 30, 32, 24, 14, 4)) - 3, white),
                                (lambda x, y: rbox(x, y, 58, 32, 3, 7, 1), white),
                                (lambda x, y: seg(x, y, 34, 22, 26, 33) - 2.5 if y < 33 else seg(x, y, 26, 33, 36, 33) - 2.5 if y < 34 else seg(x, y, 36, 33, 28, 43) - 2.5, gold)])


if __name__ == "__main__":
    main()
