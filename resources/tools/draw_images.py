#!/usr/bin/env python3
"""Draws Pendrel's images and writes them as Windows BMP and ICO files.

    python3 resources/tools/draw_images.py [--preview sheet.png]

Run it from anywhere; it writes into resources/images/ beside this folder:

    btstart.bmp, btpause.bmp, btreset.bmp
        speed-button glyphs, 32 x 16 at 8 bits per pixel: the enabled image
        on the left, the same in greys (disabled) on the right
    menu.bmp
        the popup menu's five 16 x 16 images side by side (start, pause,
        reset, exit, colours), 24 bits per pixel
    tray.bmp
        the tray icon's two 32 x 32 frames side by side (white dial, green
        dial), 24 bits per pixel
    Pendrel.ico
        the program's icon, 32 x 32 and 16 x 16, 16 colours with AND masks

In every bitmap the background is the see-through colour (236, 233, 216),
and the bottom-left pixel always has it: the speed button and the image
list take that pixel's colour as the one to leave out. No drawn pixel has
that colour.

--preview writes a PNG sheet with every image enlarged and at 100 % on
light, dark and button-face backgrounds, to look at them.

Pure Python 3, no third-party modules. Shapes are signed distance
functions. Outlined shapes and the icon are drawn on the pixel grid, without
smoothing; small details inside a picture (the sun, the clock's hands) are
sampled 5 x 5 per pixel and smoothed against what lies below them. Where a
picture meets the see-through background it is cut at half coverage, so it
has no fringe on any background.
"""

import argparse
import math
import os
import struct
import zlib

SEE_THROUGH = (236, 233, 216)
SAMPLES = 5

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.join(os.path.dirname(HERE), "images")


# --- Shapes: signed distance in pixels, negative inside ----------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def box(x0, y0, x1, y1):
    """The rectangle from (x0, y0) to (x1, y1): on whole numbers, the pixels
    x0 .. x1 - 1 and y0 .. y1 - 1."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2, (y1 - y0) / 2

    def f(x, y):
        dx, dy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(dx, 0.0), max(dy, 0.0)) + min(max(dx, dy), 0.0)
    return f


def _segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    length2 = vx * vx + vy * vy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / length2))
    return math.hypot(px - ax - t * vx, py - ay - t * vy)


def segment(ax, ay, bx, by, r):
    """A stroke of half-width r with round ends."""
    return lambda x, y: _segment_distance(x, y, ax, ay, bx, by) - r


def polygon(points):
    n = len(points)

    def f(x, y):
        d = min(_segment_distance(x, y, *points[i], *points[(i + 1) % n]) for i in range(n))
        inside = False
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -d if inside else d
    return f


def triangle(base, row, k, direction):
    """A triangle on the pixel grid with 45-degree sides: its base is column
    `base`, rows row - k .. row + k, and it narrows by one row on each side
    per column to a one-pixel tip k columns away, to the right
    (direction 1) or to the left (-1)."""
    edge = base if direction > 0 else base + 1
    half = k + 0.75
    return polygon([(edge, row + 0.5 - half), (edge + direction * half, row + 0.5), (edge, row + 0.5 + half)])


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


# --- Colours ------------------------------------------------------------------

def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def vertical(top, bottom, y0, y1):
    """A fill that runs from `top` at y0 to `bottom` at y1."""
    return lambda x, y: mix(top, bottom, (y - y0) / (y1 - y0))


def grey_of(colour):
    """The disabled look: the colour's lightness, lifted and flattened."""
    lum = 0.299 * colour[0] + 0.587 * colour[1] + 0.114 * colour[2]
    g = round(100 + lum * 0.58)
    return (g, g, g)


# --- Canvas -------------------------------------------------------------------

class Canvas:
    """Premultiplied RGBA pixels, all see-through at first."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[[0.0, 0.0, 0.0, 0.0] for _ in range(width)] for _ in range(height)]

    def paint(self, shape, colour):
        """Lays `colour` (a triple or a function of x, y) over the shape."""
        fill = colour if callable(colour) else (lambda x, y: colour)
        step = 1.0 / SAMPLES
        for py in range(self.height):
            for px in range(self.width):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if shape(px + (sx + 0.5) * step, py + (sy + 0.5) * step) < 0:
                            hits += 1
                if not hits:
                    continue
                cover = hits / (SAMPLES * SAMPLES)
                c = fill(px + 0.5, py + 0.5)
                p = self.px[py][px]
                for i in range(3):
                    p[i] = c[i] * cover + p[i] * (1 - cover)
                p[3] = cover + p[3] * (1 - cover)

    def inside(self, shape):
        """The pixels whose centre lies in the shape: crisp, no smoothing."""
        return {(x, y) for y in range(self.height) for x in range(self.width) if shape(x + 0.5, y + 0.5) < 0}

    def hard(self, shape, colour):
        """Lays `colour` over the shape's pixels at full strength."""
        fill = colour if callable(colour) else (lambda x, y: colour)
        for x, y in self.inside(shape):
            self.px[y][x] = list(fill(x + 0.5, y + 0.5)) + [1.0]

    def solid(self, shape, fill, outline):
        """The shape's pixels in `fill`, ringed by a one-pixel `outline`
        wherever a pixel has a side neighbour outside the shape."""
        fill = fill if callable(fill) else (lambda x, y, c=fill: c)
        pixels = self.inside(shape)
        for x, y in pixels:
            edge = any(n not in pixels for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))
            self.px[y][x] = list(outline if edge else fill(x + 0.5, y + 0.5)) + [1.0]

    def pixels(self):
        """Rows of (r, g, b), or None where the background shows through."""
        rows = []
        for row in self.px:
            out = []
            for r, g, b, a in row:
                if a < 0.5:
                    out.append(None)
                else:
                    c = tuple(max(0, min(255, round(v / a))) for v in (r, g, b))
                    if c == SEE_THROUGH:
                        c = (c[0], c[1], c[2] - 1)
                    out.append(c)
            rows.append(out)
        return rows


def side_by_side(*images):
    return [sum((img[y] for img in images), []) for y in range(len(images[0]))]


def on_see_through(image):
    return [[SEE_THROUGH if c is None else c for c in row] for row in image]


# --- The pictures -------------------------------------------------------------

BLUE_EDGE = (20, 50, 135)
BLUE_TOP = (125, 175, 252)
BLUE_BOTTOM = (28, 88, 214)


def blue(canvas, shape):
    canvas.solid(shape, vertical(BLUE_TOP, BLUE_BOTTOM, 2.0, 13.0), BLUE_EDGE)


def draw_start():
    c = Canvas(16, 16)
    blue(c, triangle(5, 7, 6, 1))
    return c.pixels()


def draw_pause():
    c = Canvas(16, 16)
    blue(c, box(3, 2, 7, 13))
    blue(c, box(10, 2, 14, 13))
    return c.pixels()


def draw_reset():
    c = Canvas(16, 16)
    blue(c, box(3, 1, 6, 14))
    blue(c, triangle(13, 7, 6, -1))
    return c.pixels()


def draw_rewind():
    """The menu's reset: a bar with two triangles pointing left at it."""
    c = Canvas(16, 16)
    blue(c, box(1, 2, 4, 13))
    blue(c, triangle(15, 7, 5, -1))
    blue(c, triangle(10, 7, 5, -1))
    return c.pixels()


def draw_exit():
    """An open door with a sunny landscape behind it."""
    c = Canvas(16, 16)
    wood_edge = (84, 44, 16)
    opening = box(6, 2, 14, 16)
    # The frame, then the view through the opening.
    c.paint(box(5, 1, 15, 16), wood_edge)
    c.paint(opening, vertical((86, 160, 245), (190, 228, 255), 2, 11))
    c.paint(intersect(opening, circle(11.6, 5.2, 2.1)), (255, 214, 0))
    c.paint(intersect(opening, circle(11.6, 5.2, 1.2)), (255, 246, 120))
    c.paint(intersect(opening, circle(13.5, 21.5, 10.5)), (58, 150, 52))
    c.paint(intersect(opening, circle(5.5, 23.0, 11.0)), (96, 196, 70))
    # The door leaf, swung out on its hinges at the frame's left side.
    leaf = polygon([(6.0, 1.0), (6.0, 16.0), (1.0, 14.2), (1.0, 2.6)])
    c.solid(leaf, vertical((196, 128, 64), (140, 80, 34), 1, 15), wood_edge)
    c.paint(circle(2.9, 9.0, 0.75), (255, 220, 80))
    return c.pixels()


def draw_pipette():
    """A pipette lying from the bottom left to the top right."""
    c = Canvas(16, 16)
    dark = (40, 44, 56)
    # The glass tube and its tip, with colour drawn up into it.
    c.solid(union(segment(3.8, 12.2, 10.0, 6.0, 2.0), segment(1.4, 14.6, 3.8, 12.2, 1.0)),
            (214, 236, 250), dark)
    c.paint(segment(2.2, 13.8, 6.6, 9.4, 1.0), (210, 30, 150))
    # The collar and the rubber bulb.
    c.solid(segment(9.0, 7.0, 11.0, 5.0, 2.6), (150, 156, 170), dark)
    c.solid(circle(12.6, 3.4, 3.1), vertical((230, 70, 60), (150, 20, 20), 0.5, 6.5), (90, 14, 14))
    c.paint(circle(11.9, 2.5, 0.8), (250, 150, 140))
    return c.pixels()


def draw_clock(dial):
    """The tray's 32 x 32 clock: a red rim around a dial of colour `dial`."""
    c = Canvas(32, 32)
    cx = cy = 16.0
    c.solid(circle(cx, cy, 15.6), vertical((255, 96, 84), (176, 8, 8), 1.5, 30.5), (110, 0, 0))
    c.paint(circle(cx, cy, 12.0), (120, 0, 0))
    c.paint(circle(cx, cy, 11.2), dial)
    ink = (28, 28, 34)
    # Marks: bars at 12, 3, 6 and 9, a dot at each other hour.
    c.hard(box(15, 6, 17, 9), ink)
    c.hard(box(15, 23, 17, 26), ink)
    c.hard(box(6, 15, 9, 17), ink)
    c.hard(box(23, 15, 26, 17), ink)
    for hour in range(12):
        if hour % 3:
            a = math.radians(hour * 30)
            c.hard(circle(cx + 9.4 * math.sin(a), cy - 9.4 * math.cos(a), 0.6), ink)
    # Ten past ten.
    hour = math.radians(10 * 30 + 5)
    minute = math.radians(2 * 30)
    c.paint(segment(cx, cy, cx + 5.8 * math.sin(hour), cy - 5.8 * math.cos(hour), 1.3), ink)
    c.paint(segment(cx, cy, cx + 8.4 * math.sin(minute), cy - 8.4 * math.cos(minute), 1.0), ink)
    c.paint(circle(cx, cy, 1.7), ink)
    c.paint(circle(cx, cy, 0.8), (220, 30, 30))
    return c.pixels()


def draw_stopwatch(size):
    """The program's icon, in the 16 colours of the icon file and without
    smoothing (which those few colours would turn into noise): a stopwatch
    with a silver case, a white dial and a red hand; 32 or 16 pixels."""
    c = Canvas(size, size)
    black, grey, silver, white = (0, 0, 0), (128, 128, 128), (192, 192, 192), (255, 255, 255)
    red = (255, 0, 0)
    if size >= 32:
        cx, cy = 16.0, 18.0

        def case(x, y):
            # Lit from the top left.
            d = (x - cx) + (y - cy)
            return white if d < -13 else grey if d > 9 else silver
        c.solid(box(14, 3, 18, 7), silver, black)
        c.solid(box(11, 0, 21, 4), lambda x, y: white if y < 2 else silver, black)
        c.solid(polygon([(22.2, 6.2), (25.0, 3.4), (28.6, 7.0), (25.8, 9.8)]), silver, black)
        c.solid(circle(cx, cy, 13.0), case, black)
        c.solid(circle(cx, cy, 10.4), white, grey)
        for k in range(12):
            a = math.radians(k * 30)
            sx, sy = math.sin(a), -math.cos(a)
            if k % 3:
                c.hard(circle(cx + 8.2 * sx, cy + 8.2 * sy, 0.5), grey)
        c.hard(box(15, 9, 17, 12), black)
        c.hard(box(15, 24, 17, 27), black)
        c.hard(box(7, 17, 10, 19), black)
        c.hard(box(22, 17, 25, 19), black)
        c.hard(segment(cx, cy, cx + 6.0, cy - 6.0, 0.8), red)
        c.hard(circle(cx, cy, 1.5), black)
    else:
        # Centred on a pixel, so that the hand's pivot is one pixel.
        cx, cy = 8.5, 9.5
        c.hard(box(8, 1, 9, 3), black)
        c.hard(box(6, 0, 11, 1), black)
        c.solid(circle(cx, cy, 6.4), lambda x, y: grey if (x - cx) + (y - cy) > 4 else silver, black)
        c.solid(circle(cx, cy, 4.6), white, grey)
        c.hard(box(8, 5, 9, 7), black)
        c.hard(segment(cx + 1, cy - 1, cx + 3, cy - 3, 0.3), red)
        c.hard(box(8, 9, 9, 10), black)
    return c.pixels()


# --- Files --------------------------------------------------------------------

def bmp_file(image, bits):
    """A BMP of `image` (rows of RGB, top first) at 8 or 24 bits per pixel."""
    height, width = len(image), len(image[0])
    rows = list(reversed(image))  # BMP rows run from the bottom up
    if bits == 8:
        palette = sorted({c for row in image for c in row})
        if len(palette) > 256:
            raise ValueError("more than 256 colours for an 8-bit bitmap")
        index = {c: i for i, c in enumerate(palette)}
        stride = (width + 3) & ~3
        data = b"".join(bytes(index[c] for c in row) + bytes(stride - width) for row in rows)
        colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
        used = len(palette)
    else:
        stride = (width * 3 + 3) & ~3
        data = b"".join(b"".join(bytes((b, g, r)) for r, g, b in row) + bytes(stride - width * 3) for row in rows)
        colours = b""
        used = 0
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835, used, 0)
    offset = 14 + len(info) + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    return header + info + colours + data


VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
       (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def nearest_vga(c):
    return min(range(16), key=lambda i: sum((c[k] - VGA[i][k]) ** 2 for k in range(3)))


def icon_image(image):
    """One icon image: header, the 16 colours, colour bits and AND mask."""
    size = len(image)
    rows = list(reversed(image))
    colour_stride = ((size * 4 + 31) // 32) * 4
    mask_stride = ((size + 31) // 32) * 4
    colour = b""
    mask = b""
    for row in rows:
        nibbles = [0 if c is None else nearest_vga(c) for c in row]
        line = bytes((nibbles[i] << 4) | nibbles[i + 1] for i in range(0, size, 2))
        colour += line + bytes(colour_stride - len(line))
        bits = 0
        line = bytearray()
        for i, c in enumerate(row):
            bits = (bits << 1) | (1 if c is None else 0)
            if i % 8 == 7:
                line.append(bits)
                bits = 0
        mask += bytes(line) + bytes(mask_stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(colour) + len(mask), 0, 0, 0, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA)
    return info + palette + colour + mask


def ico_file(images):
    blobs = [icon_image(img) for img in images]
    out = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for img, blob in zip(images, blobs):
        size = len(img)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def png_file(image):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    height, width = len(image), len(image[0])
    raw = b"".join(b"\0" + b"".join(bytes(c) for c in row) for row in image)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# --- Preview ------------------------------------------------------------------

def preview(path, items):
    """A sheet: each image 10 times enlarged over a checkerboard, and at
    100 % on white, menu grey, a dark highlight and black; glyphs also on
    raised button faces. `items` are (image, as glyphs) pairs."""
    scale, gap = 10, 12
    backgrounds = [(255, 255, 255), (240, 240, 240), (49, 106, 197), (0, 0, 0)]
    width = max(2 * gap + len(img[0]) * (scale + len(backgrounds)) + 16 * len(backgrounds)
                + (25 * len(img[0]) // 16 if as_glyphs else 0) for img, as_glyphs in items)
    height = gap + sum(len(img) * scale + gap for img, _ in items)
    sheet = [[(200, 200, 200)] * width for _ in range(height)]
    top = gap
    for img, glyphs in items:
        h, w = len(img), len(img[0])
        for y in range(h * scale):
            for x in range(w * scale):
                c = img[y // scale][x // scale]
                if c is None or c == SEE_THROUGH:
                    c = (255, 255, 255) if ((x // 5) + (y // 5)) % 2 else (215, 215, 215)
                if x % scale == 0 or y % scale == 0:
                    c = tuple(int(v * 0.9) for v in c)
                sheet[top + y][gap + x] = c
        left = 2 * gap + w * scale
        for bg in backgrounds:
            for y in range(h + 8):
                for x in range(w + 8):
                    sheet[top + y][left + x] = bg
            for y in range(h):
                for x in range(w):
                    c = img[y][x]
                    if c is not None and c != SEE_THROUGH:
                        sheet[top + 4 + y][left + 4 + x] = c
            left += w + 16
        if glyphs:
            # A raised 19 x 20 button per 16-pixel image, as a speed button
            # draws it: the image at (1, 2) on the face.
            for part in range(w // 16):
                face = (212, 208, 200)
                for y in range(20):
                    for x in range(19):
                        edge = x == 0 or y == 0
                        dark = x == 18 or y == 19
                        mid = x == 17 or y == 18
                        c = (255, 255, 255) if edge else (64, 64, 64) if dark else (128, 128, 128) if mid else face
                        sheet[top + y][left + x] = c
                for y in range(16):
                    for x in range(16):
                        c = img[y][part * 16 + x]
                        if c is not None and c != SEE_THROUGH:
                            sheet[top + 2 + y][left + 1 + x] = c
                left += 25
        top += h * scale + gap
    with open(path, "wb") as f:
        f.write(png_file(sheet))


# --- Main ---------------------------------------------------------------------

def glyph(image):
    """An enabled image beside its grey twin, on the see-through colour."""
    greys = [[None if c is None else grey_of(c) for c in row] for row in image]
    return on_see_through(side_by_side(image, greys))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--preview", help="write a PNG sheet of every image here")
    args = parser.parse_args()

    start, pause, reset = draw_start(), draw_pause(), draw_reset()
    menu = [start, pause, draw_rewind(), draw_exit(), draw_pipette()]
    tray = [draw_clock((255, 255, 255)), draw_clock((86, 200, 76))]
    icons = [draw_stopwatch(32), draw_stopwatch(16)]

    files = {
        "btstart.bmp": bmp_file(glyph(start), 8),
        "btpause.bmp": bmp_file(glyph(pause), 8),
        "btreset.bmp": bmp_file(glyph(reset), 8),
        "menu.bmp": bmp_file(on_see_through(side_by_side(*menu)), 24),
        "tray.bmp": bmp_file(on_see_through(side_by_side(*tray)), 24),
        "Pendrel.ico": ico_file(icons),
    }
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(OUT_DIR, name), "wb") as f:
            f.write(data)

    if args.preview:
        in_icon_colours = [[[None if c is None else VGA[nearest_vga(c)] for c in row] for row in icon]
                           for icon in icons]
        preview(args.preview, [
            (side_by_side(glyph(start), glyph(pause), glyph(reset)), True),
            (side_by_side(*menu), True),
            (side_by_side(*tray), False),
        ] + [(icon, False) for icon in in_icon_colours])


if __name__ == "__main__":
    main()
