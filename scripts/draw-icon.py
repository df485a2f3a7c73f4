#!/usr/bin/env python3
"""Draws the game's icon into packaging/icons/: a ragdoll thrown head over heels past a wooden crate on open grass,
with a red ball bouncing away, in the game's own look (the shared palette, one-pixel outlines tinted by the material,
light from the top left). It is drawn once as 64 x 64 pixels; 256 and 128 are that enlarged point by point, the
smaller sizes the average of the pixels each covers.

usage: scripts/draw-icon.py [FOLDER]   (FOLDER defaults to packaging/icons)
"""
import math
import pathlib
import re
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[1]
N = 64
LIGHT = (-0.6, -0.8)  # towards the light, in picture space (y down)


def palette():
    """family -> shade -> (r, g, b, a), read from the shared palette."""
    families, family = {}, None
    for line in (ROOT / "content/pictures/palette.yaml").read_text().splitlines():
        if m := re.match(r"^([a-z][\w-]*):\s*$", line):
            family = families.setdefault(m.group(1), {})
        elif (m := re.match(r'^\s+([\w-]+):\s*"#([0-9a-fA-F]{6,8})"', line)) and family is not None:
            h = m.group(2)
            family[m.group(1)] = tuple(int(h[i:i + 2], 16) for i in range(0, len(h), 2)) + ((255,) if len(h) == 6 else ())
    return families


P = palette()


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * N for _ in range(N)]

    def put(self, x, y, c):
        if 0 <= x < N and 0 <= y < N:
            self.px[y][x] = c


def shade(family, light):
    """A family's shade for a lighting value from -1 (facing away) to 1 (facing the light)."""
    f = P[family]
    steps = [s for s in ("dark", "mid", "base", "light", "highlight") if s in f]
    i = min(len(steps) - 1, max(0, int(round((light + 1) / 2 * (len(steps) - 1)))))
    return f[steps[i]]


def draw_shape(canvas, inside, light, family, outline=True):
    """Fills the pixels `inside(x, y)` picks, each lit by `light(x, y)`, and rings them with the family's outline."""
    mask = {(x, y) for y in range(N) for x in range(N) if inside(x + 0.5, y + 0.5)}
    for (x, y) in mask:
        edge = any((x + dx, y + dy) not in mask for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        canvas.put(x, y, P[family]["outline"] if edge and outline else shade(family, light(x + 0.5, y + 0.5)))


def capsule(canvas, a, b, r, family):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy or 1e-9

    def nearest(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return ax + t * dx, ay + t * dy

    def inside(x, y):
        nx, ny = nearest(x, y)
        return (x - nx) ** 2 + (y - ny) ** 2 <= r * r

    def light(x, y):
        nx, ny = nearest(x, y)
        ox, oy = (x - nx) / r, (y - ny) / r
        return 1.6 * (ox * LIGHT[0] + oy * LIGHT[1]) + 0.15

    draw_shape(canvas, inside, light, family)


def disc(canvas, centre, r, family):
    cx, cy = centre
    draw_shape(canvas, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r,
               lambda x, y: 1.5 * ((x - cx) * LIGHT[0] + (y - cy) * LIGHT[1]) / r + 0.2, family)


def crate(canvas, x0, y0, size, angle):
    """A wooden crate turned by `angle` degrees: a frame of boards, planks behind and a diagonal brace."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    cx, cy = x0 + size / 2, y0 + size / 2

    def local(x, y):
        dx, dy = x - cx, y - cy
        return (dx * c + dy * s) / size + 0.5, (-dx * s + dy * c) / size + 0.5

    def inside(x, y):
        u, v = local(x, y)
        return 0 <= u <= 1 and 0 <= v <= 1

    board = 0.18

    def light(x, y):
        u, v = local(x, y)
        frame = u < board or u > 1 - board or v < board or v > 1 - board
        brace = abs((1 - u) - v) < 0.11
        if frame or brace:
            if v < 0.08 or u < 0.08:
                return 1.0
            if v > 0.92 or u > 0.92:
                return -0.5
            if brace and not frame and (1 - u) - v > 0.06:
                return -0.4  # the brace's shadow on the planks below it
            return 0.5
        seam = (v - board) / (1 - 2 * board) * 3
        if seam - int(seam) < 0.16 or u < board + 0.07 or v < board + 0.07:
            return -1.0  # between planks, and in the frame's shadow
        return -0.25

    draw_shape(canvas, inside, light, "wood")
    # Nails at the frame's corners.
    for u, v in ((0.09, 0.09), (0.91, 0.09), (0.09, 0.91), (0.91, 0.91)):
        dx, dy = (u - 0.5) * size, (v - 0.5) * size
        canvas.put(int(cx + dx * c - dy * s), int(cy + dx * s + dy * c), P["metal"]["highlight"])


def background(canvas):
    radius = 11
    sky = [P["sky"][k] for k in ("zenith", "high", "mid", "low", "haze", "horizon")]
    ground_top = 47

    def in_tile(x, y):
        qx = min(x, N - 1 - x)
        qy = min(y, N - 1 - y)
        if qx >= radius or qy >= radius:
            return True
        return (radius - qx - 0.5) ** 2 + (radius - qy - 0.5) ** 2 <= radius * radius

    hill = [ground_top - 9 + round(3 * math.sin(x / 9.0) + 2 * math.sin(x / 4.3 + 1)) for x in range(N)]
    for y in range(N):
        for x in range(N):
            if not in_tile(x, y):
                continue
            band = min(len(sky) - 1, y * len(sky) // ground_top)
            c = sky[band]
            if y >= hill[x]:
                c = P["sky"]["haze"] if y == hill[x] else _mix(P["sky"]["low"], P["ground"]["grass"], 0.35)
            if y >= ground_top:
                depth = y - ground_top
                g = P["ground"]
                c = (g["grass-highlight"] if depth == 0 else g["grass-light"] if depth == 1 else
                     g["grass"] if depth < 4 else g["grass-dark"] if depth < 5 else
                     g["light"] if depth < 7 else g["base"] if depth < 11 else g["dark"])
                if depth >= 7 and (x * 7 + y * 13) % 23 == 0:
                    c = g["pebble"]
            canvas.put(x, y, c)
    # A cloud high on the left.
    for (cx, cy, r) in ((13, 11, 4.5), (18, 9, 5.5), (23, 11.5, 4)):
        for y in range(N):
            for x in range(N):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r and y < 14:
                    canvas.put(x, y, P["sky"]["cloud-shade"] if y >= 12 else P["sky"]["cloud"])
    return in_tile


def _mix(a, b, t):
    return tuple(round(a[i] * (1 - t) + b[i] * t) for i in range(4))


def human(canvas):
    """A ragdoll thrown backwards over the crate: legs up to the right, arms flung wide, head low on the left."""
    hip, chest = (41, 19), (32, 25)
    # The far limbs first, then the body, then the near limbs over it.
    capsule(canvas, hip, (48, 12), 2.6, "denim")            # far thigh
    capsule(canvas, (48, 12), (54, 8), 2.3, "denim")        # far shin
    capsule(canvas, (55.5, 6.5), (58.5, 5), 2.0, "boot")
    capsule(canvas, chest, (29, 17), 2.1, "jacket")         # far arm, flung up
    capsule(canvas, (29, 17), (32, 10.5), 1.9, "jacket")
    disc(canvas, (32.5, 8.5), 2.1, "skin")
    capsule(canvas, hip, chest, 4.6, "jacket")              # the body
    disc(canvas, (25, 29.5), 5.2, "skin")                   # the head
    capsule(canvas, hip, (48, 21), 2.8, "denim")            # near thigh
    capsule(canvas, (48, 21), (54, 16.5), 2.5, "denim")     # near shin
    capsule(canvas, (55.5, 15), (58.5, 13), 2.1, "boot")
    capsule(canvas, (35, 26.5), (38.5, 33), 2.1, "jacket")  # near arm, swinging down
    capsule(canvas, (38.5, 33), (44, 35), 1.9, "jacket")
    disc(canvas, (45.5, 35), 2.1, "skin")
    # The eye, looking up in surprise.
    canvas.put(22, 28, P["skin"]["eye"])


def motion(canvas):
    """Speed marks trailing behind the thrown body."""
    c = P["sky"]["cloud"]
    for (x0, y0, length) in ((8, 20, 7), (11, 23, 6), (7, 26, 4)):
        for i in range(length):
            canvas.put(x0 + i, y0 - i // 3, c)


def draw():
    canvas = Canvas()
    in_tile = background(canvas)
    crate(canvas, 4, 30, 18, -6)
    motion(canvas)
    human(canvas)
    disc(canvas, (54.5, 41), 4.6, "rubber")
    # The tile's rim: a dark line round it, the outline of the whole picture.
    rim = P["backdrop"]["dark"]
    for y in range(N):
        for x in range(N):
            if in_tile(x, y) and any(not in_tile(x + dx, y + dy) or not (0 <= x + dx < N and 0 <= y + dy < N)
                                     for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                canvas.put(x, y, rim)
    return canvas.px


def scaled(px, size):
    """Point by point when enlarging; the area-weighted average of the covered pixels when shrinking."""
    if size >= N:
        k = size // N
        return [[px[y // k][x // k] for x in range(size)] for y in range(size)]
    step = N / size
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0.0] * 4
            total = 0.0
            y0, y1, x0, x1 = y * step, (y + 1) * step, x * step, (x + 1) * step
            for sy in range(int(y0), min(N, math.ceil(y1))):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(N, math.ceil(x1))):
                    w = wy * (min(x1, sx + 1) - max(x0, sx))
                    r, g, b, a = px[sy][sx]
                    acc[0] += r * a * w
                    acc[1] += g * a * w
                    acc[2] += b * a * w
                    acc[3] += a * w
                    total += w
            a = acc[3] / total
            row.append((0, 0, 0, 0) if a == 0 else tuple(round(acc[i] / acc[3]) for i in range(3)) + (round(a),))
        out.append(row)
    return out


def png(px):
    size = len(px)
    rows = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in px)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    folder = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "packaging/icons"
    folder.mkdir(parents=True, exist_ok=True)
    px = draw()
    for size in (16, 24, 32, 48, 64, 128, 256):
        (folder / f"knockabout-{size}.png").write_bytes(png(scaled(px, size)))


if __name__ == "__main__":
    main()
