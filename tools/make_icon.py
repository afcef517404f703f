#!/usr/bin/env python3
"""Draws the game's icon: packaging/icons/tarvello.svg and PNGs of 64, 128 and 256 pixels.

One list of shapes feeds both the SVG and a small rasteriser, so the two always agree.
Needs only the standard library. --check compares with the committed files instead.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "packaging" / "icons"
SIZE = 256  # drawing units; the PNGs scale from this
PNG_SIZES = (64, 128, 256)
SAMPLES = 3  # per pixel side at 256; smaller sizes average the 256 picture

# Sky to dusk; an orange sun over a ramp; a board mid-air above the lip.
SKY_TOP, SKY_BOTTOM = (0x1F, 0x4E, 0xA8), (0x6C, 0xB6, 0xF0)
SUN = (0xFF, 0xB3, 0x3B)
RAMP = (0x2B, 0x2F, 0x3A)
RAMP_EDGE = (0xF2, 0xF2, 0xF2)
DECK = (0xE8, 0x4A, 0x2F)
GRIP = (0x22, 0x22, 0x28)
WHEEL = (0xF7, 0xE9, 0xC8)


def ramp_outline():
    # A quarter pipe rising to the right: a floor, then a circular arc up to the lip.
    pts = [(16, 236), (16, 200), (110, 200)]
    cx, cy, r = 110, 90, 110
    for i in range(1, 17):
        a = math.pi / 2 - (math.pi / 2) * i / 16
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    pts += [(240, 90), (240, 236)]
    return pts


DECK_ANGLE = -24.0  # degrees; nose up as it leaves the lip

SHAPES = [
    ("rrect", (0, 0, 256, 256, 48), ("vgrad", SKY_TOP, SKY_BOTTOM)),
    ("circle", (78, 84, 38), SUN),
    ("poly", ramp_outline(), RAMP),
    ("poly", [(214, 90), (240, 90), (240, 98), (214, 98)], RAMP_EDGE),
    ("deck", (150, 70, 150, 26, 13, DECK_ANGLE), DECK),
    ("deck", (150, 64, 130, 10, 5, DECK_ANGLE), GRIP),
    ("wheel", (112, 92, 11, DECK_ANGLE, 150, 70), WHEEL),
    ("wheel", (188, 92, 11, DECK_ANGLE, 150, 70), WHEEL),
]
# The icon is clipped to its rounded badge.
BADGE = (0, 0, 256, 256, 48)


def rotate(x, y, cx, cy, deg):
    a = math.radians(deg)
    dx, dy = x - cx, y - cy
    return cx + dx * math.cos(a) - dy * math.sin(a), cy + dx * math.sin(a) + dy * math.cos(a)


def in_rrect(x, y, r):
    x0, y0, w, h, rad = r
    if not (x0 <= x < x0 + w and y0 <= y < y0 + h):
        return False
    qx = min(max(x, x0 + rad), x0 + w - rad)
    qy = min(max(y, y0 + rad), y0 + h - rad)
    return (x - qx) ** 2 + (y - qy) ** 2 <= rad * rad


def in_poly(x, y, pts):
    inside = False
    j = len(pts) - 1
    for i, (xi, yi) in enumerate(pts):
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def wheel_centre(p):
    x, y, r, deg, cx, cy = p
    return rotate(x, y, cx, cy, deg) + (r,)


def hit(kind, p, x, y):
    if kind == "rrect":
        return in_rrect(x, y, p)
    if kind == "circle":
        return (x - p[0]) ** 2 + (y - p[1]) ** 2 <= p[2] ** 2
    if kind == "poly":
        return in_poly(x, y, p)
    if kind == "deck":
        cx, cy, w, h, rad, deg = p
        ux, uy = rotate(x, y, cx, cy, -deg)
        return in_rrect(ux, uy, (cx - w / 2, cy - h / 2, w, h, rad))
    if kind == "wheel":
        wx, wy, r = wheel_centre(p)
        return (x - wx) ** 2 + (y - wy) ** 2 <= r * r
    raise ValueError(kind)


def colour_at(fill, y):
    if fill[0] == "vgrad":
        t = y / SIZE
        return tuple(a + (b - a) * t for a, b in zip(fill[1], fill[2]))
    return fill


def sample(x, y):
    if not in_rrect(x, y, BADGE):
        return (0.0, 0.0, 0.0, 0.0)
    c = (0, 0, 0)
    for kind, p, fill in SHAPES:
        if hit(kind, p, x, y):
            c = colour_at(fill, y)
    return (c[0], c[1], c[2], 255.0)


def render():
    n = SIZE * SAMPLES
    step = SIZE / n
    img = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    r, g, b, a = sample((px * SAMPLES + sx + 0.5) * step,
                                        (py * SAMPLES + sy + 0.5) * step)
                    # Premultiplied, so the badge's edge does not darken.
                    acc[0] += r * a / 255
                    acc[1] += g * a / 255
                    acc[2] += b * a / 255
                    acc[3] += a
            row.append([v / (SAMPLES * SAMPLES) for v in acc])
        img.append(row)
    return img


def downsample(img, size):
    k = SIZE // size
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0] * 4
            for dy in range(k):
                for dx in range(k):
                    for i, v in enumerate(img[y * k + dy][x * k + dx]):
                        acc[i] += v
            row.append([v / (k * k) for v in acc])
        out.append(row)
    return out


def png_bytes(img):
    raw = bytearray()
    for row in img:
        raw.append(0)
        for r, g, b, a in row:
            if a > 0:
                r, g, b = r * 255 / a, g * 255 / a, b * 255 / a
            raw += bytes(min(255, max(0, round(v))) for v in (r, g, b, a))

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    size = len(img)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def hexc(c):
    return "#%02x%02x%02x" % tuple(round(v) for v in c)


def svg_text():
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">',
           "  <defs>",
           '    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">',
           f'      <stop offset="0" stop-color="{hexc(SKY_TOP)}"/>',
           f'      <stop offset="1" stop-color="{hexc(SKY_BOTTOM)}"/>',
           "    </linearGradient>",
           '    <clipPath id="badge"><rect x="0" y="0" width="256" height="256" rx="48"/></clipPath>',
           "  </defs>",
           '  <g clip-path="url(#badge)">']
    for kind, p, fill in SHAPES:
        f = "url(#sky)" if fill[0] == "vgrad" else hexc(fill)
        if kind == "rrect":
            x, y, w, h, r = p
            out.append(f'    <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{f}"/>')
        elif kind == "circle":
            out.append(f'    <circle cx="{p[0]}" cy="{p[1]}" r="{p[2]}" fill="{f}"/>')
        elif kind == "poly":
            pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in p)
            out.append(f'    <polygon points="{pts}" fill="{f}"/>')
        elif kind == "deck":
            cx, cy, w, h, r, deg = p
            out.append(f'    <rect x="{cx - w / 2}" y="{cy - h / 2}" width="{w}" height="{h}" '
                       f'rx="{r}" fill="{f}" transform="rotate({deg} {cx} {cy})"/>')
        elif kind == "wheel":
            wx, wy, r = wheel_centre(p)
            out.append(f'    <circle cx="{wx:.2f}" cy="{wy:.2f}" r="{r}" fill="{f}"/>')
    out += ["  </g>", "</svg>", ""]
    return "\n".join(out)


def outputs():
    big = render()
    files = {OUT / "tarvello.svg": svg_text().encode()}
    for s in PNG_SIZES:
        files[OUT / f"tarvello-{s}.png"] = png_bytes(big if s == SIZE else downsample(big, s))
    return files


def main():
    check = "--check" in sys.argv[1:]
    stale = []
    for path, data in outputs().items():
        if check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(path.relative_to(ROOT))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if stale:
        print("out of date (run tools/make_icon.py):", *stale, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
