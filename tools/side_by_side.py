#!/usr/bin/env python3
"""Puts pairs of screenshots side by side, scaled down, into one PNG (plain Python: zlib only).

    tools/side_by_side.py OUT.png WIDTH BEFORE1.png AFTER1.png [BEFORE2.png AFTER2.png ...]

Each row is one pair, each picture WIDTH pixels wide (box-filtered). Used for the before and
after pictures in docs/.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path + ": not a PNG"
    pos, idat, w, h, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), path + ": only 8-bit RGB or RGBA"
            channels = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * channels
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, channels, rows


def scaled(path, width):
    w, h, ch, rows = read_png(path)
    height = h * width // w
    out = []
    for y in range(height):
        y0, y1 = y * h // height, max(y * h // height + 1, (y + 1) * h // height)
        line = bytearray()
        for x in range(width):
            x0, x1 = x * w // width, max(x * w // width + 1, (x + 1) * w // width)
            acc, n = [0, 0, 0], 0
            for yy in range(y0, y1, 2):  # every other row and column is plenty for a preview
                r = rows[yy]
                for xx in range(x0, x1, 2):
                    i = xx * ch
                    acc[0] += r[i]
                    acc[1] += r[i + 1]
                    acc[2] += r[i + 2]
                    n += 1
            line += bytes(v // n for v in acc)
        out.append(line)
    return width, height, out


def write_png(path, w, h, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    if len(sys.argv) < 5 or len(sys.argv) % 2 == 0:
        sys.exit(__doc__)
    out, width, files = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    gap = 4
    rows = []
    for i in range(0, len(files), 2):
        _, h, left = scaled(files[i], width)
        _, _, right = scaled(files[i + 1], width)
        for y in range(h):
            rows.append(left[y] + bytes(gap * 3) + right[y])
        rows.extend(bytearray((2 * width + gap) * 3) for _ in range(gap))
    write_png(out, 2 * width + gap, len(rows), rows)


if __name__ == "__main__":
    main()
