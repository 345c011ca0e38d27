#!/usr/bin/env python3
"""Draws the program's icon: two phones with an arrow from the first to the second.

Writes a 256 x 256 RGBA PNG and an .ico holding that PNG as its only image.
Usage: make_icon.py OUT.png OUT.ico

Edges are anti-aliased: every shape is cut into horizontal spans at 16 sub-rows a pixel, and each
span adds its exact horizontal overlap to the pixels it crosses.
"""
import math
import struct
import sys
import zlib

SIZE = 256
SUBROWS = 16


def rounded_rect(x0, y0, x1, y1, r):
    def span(y):
        if y < y0 or y >= y1:
            return None
        inset = 0.0
        if y < y0 + r:
            d = y0 + r - y
            inset = r - math.sqrt(max(r * r - d * d, 0.0))
        elif y > y1 - r:
            d = y - (y1 - r)
            inset = r - math.sqrt(max(r * r - d * d, 0.0))
        return (x0 + inset, x1 - inset)
    return span


def circle(cx, cy, r):
    def span(y):
        d = y - cy
        if abs(d) >= r:
            return None
        half = math.sqrt(r * r - d * d)
        return (cx - half, cx + half)
    return span


def polygon(points):
    """A convex polygon."""
    def span(y):
        xs = []
        n = len(points)
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if ay == by:
                continue
            if min(ay, by) <= y < max(ay, by):
                xs.append(ax + (y - ay) * (bx - ax) / (by - ay))
        if len(xs) < 2:
            return None
        return (min(xs), max(xs))
    return span


def coverage(span):
    cov = [0.0] * (SIZE * SIZE)
    for py in range(SIZE):
        row = py * SIZE
        for k in range(SUBROWS):
            s = span(py + (k + 0.5) / SUBROWS)
            if not s:
                continue
            a, b = max(s[0], 0.0), min(s[1], float(SIZE))
            if a >= b:
                continue
            first, last = int(a), min(int(math.ceil(b)) - 1, SIZE - 1)
            for px in range(first, last + 1):
                overlap = min(b, px + 1) - max(a, px)
                if overlap > 0:
                    cov[row + px] += overlap / SUBROWS
    return cov


def paint(image, span, rgb):
    """Source-over of an opaque colour with the shape's coverage, on straight RGBA floats."""
    r, g, b = (c / 255.0 for c in rgb)
    for i, c in enumerate(coverage(span)):
        if c <= 0:
            continue
        c = min(c, 1.0)
        dr, dg, db, da = image[i]
        out_a = c + da * (1 - c)
        image[i] = (
            (r * c + dr * da * (1 - c)) / out_a,
            (g * c + dg * da * (1 - c)) / out_a,
            (b * c + db * da * (1 - c)) / out_a,
            out_a,
        )


def phone(image, x0, screen_rgb):
    y0, w, h = 62, 74, 136
    paint(image, rounded_rect(x0, y0, x0 + w, y0 + h, 15), (0xF4, 0xF6, 0xFB))
    paint(image, rounded_rect(x0 + 7, y0 + 16, x0 + w - 7, y0 + h - 22, 4), screen_rgb)
    paint(image, rounded_rect(x0 + w / 2 - 10, y0 + 6, x0 + w / 2 + 10, y0 + 10, 2), (0x9A, 0xA3, 0xB8))
    paint(image, circle(x0 + w / 2, y0 + h - 11, 5.5), (0x9A, 0xA3, 0xB8))


def draw():
    image = [(0.0, 0.0, 0.0, 0.0)] * (SIZE * SIZE)
    paint(image, rounded_rect(8, 8, 248, 248, 46), (0x35, 0x45, 0xA0))
    phone(image, 26, (0x7C, 0xB8, 0xF2))
    phone(image, 156, (0x8E, 0xD8, 0xB0))
    amber = (0xFF, 0xC1, 0x2E)
    paint(image, rounded_rect(104, 121, 136, 139, 3), amber)
    paint(image, polygon([(132, 104), (153, 130), (132, 156)]), amber)
    return image


def png_bytes(image):
    raw = bytearray()
    for y in range(SIZE):
        raw.append(0)  # no filter
        for r, g, b, a in image[y * SIZE:(y + 1) * SIZE]:
            raw += bytes((round(r * 255), round(g * 255), round(b * 255), round(a * 255)))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def ico_bytes(png):
    # One image: width and height 0 mean 256; 32 bits a pixel; the PNG right after the 22 bytes.
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 0, 0, 0, 0, 1, 32, len(png), 22) + png


def main():
    png_path, ico_path = sys.argv[1], sys.argv[2]
    png = png_bytes(draw())
    with open(png_path, "wb") as f:
        f.write(png)
    with open(ico_path, "wb") as f:
        f.write(ico_bytes(png))


if __name__ == "__main__":
    main()
