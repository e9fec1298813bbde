#!/usr/bin/env python3
"""Draws the player's bitmap resources and writes them as PNG files.

    make_bitmaps.py [--out DIR] [--sheet PNG] [--scale N] [--desktop-icons DIR]

Every picture is drawn at the size the front end loads it at, so the layer never has to
stretch them: toolbar pictures 21 x 21, large LED digits 14 x 29, small LED digits 6 x 11,
indicators at their own sizes, the icon 32 x 32. The output is deterministic (same bytes on
every run). With --sheet a contact sheet of every bitmap, magnified --scale times and
labelled with its number, is written as well, followed by a mock-up of the main window in
both looks so that the pictures can be judged in place. With --desktop-icons the icon is also
drawn at the sizes of the desktop's icon theme.

Standard library only: shapes are signed distance functions, anti-aliased by their distance
at the pixel centre; small indicator glyphs are hand-set pixel art, which reads better at
7 pels than any anti-aliased outline.
"""

import argparse
import math
import os
import struct
import zlib

# --- colours ---------------------------------------------------------------------------

BLACK = (0x00, 0x00, 0x00)
WHITE = (0xFF, 0xFF, 0xFF)

# The display panel is black; lit LEDs use the title text's red, unlit segments are a
# faint dark red so that the whole figure remains visible as on a real LED display.
DISPLAY_BACKGROUND = BLACK
LED_LIT = (0xF0, 0x00, 0x00)
LED_UNLIT = (0x30, 0x00, 0x00)

# Button faces: the dialog background of the active look, the grey of the inactive look.
FACE_ACTIVE = (0xCC, 0xCC, 0xCC)
FACE_INACTIVE = (0x80, 0x80, 0x80)
SHADOW = (0x80, 0x80, 0x80)


def volume_colour(step, lit):
    """The main window's volume bar: green, yellow and red steps of 1 to 19."""
    if step <= 10:
        return (0x00, 0xFF, 0x00) if lit else (0x00, 0x80, 0x00)
    if step <= 15:
        return (0xFF, 0xFF, 0x00) if lit else (0x80, 0x80, 0x00)
    return (0xFF, 0x00, 0x00) if lit else (0x80, 0x00, 0x00)


GLYPH_OUTLINE = (0x10, 0x10, 0x10)


class Ink:
    """A glyph's fill colour in the active look and in the dimmer inactive look."""

    def __init__(self, active, inactive):
        self.active, self.inactive = active, inactive


# Plain glyphs stay dark in both looks; the engaged states (playing, paused, stopped, loop
# on, random on) are coloured, and in the inactive look greyed and lightened so that they
# still stand out from the plain ones on the grey face.
PLAIN = Ink((0x30, 0x30, 0x30), (0x30, 0x30, 0x30))
ENGAGED_GREEN = Ink((0x10, 0xD0, 0x10), (0xA8, 0xC8, 0xA8))
ENGAGED_AMBER = Ink((0xF0, 0xB0, 0x00), (0xD0, 0xC0, 0x98))
ENGAGED_RED = Ink((0xE8, 0x10, 0x10), (0xC8, 0xA0, 0xA0))


# --- canvas and PNG --------------------------------------------------------------------

class Canvas:
    """An RGB picture with rows from the top; channels are floats until written."""

    def __init__(self, width, height, colour):
        self.width = width
        self.height = height
        self.pixels = [list(colour) for _ in range(width * height)]

    def blend(self, x, y, colour, alpha):
        if alpha <= 0.0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        alpha = min(alpha, 1.0)
        pixel = self.pixels[y * self.width + x]
        for i in range(3):
            pixel[i] += (colour[i] - pixel[i]) * alpha

    def paint(self, shape, colour, grow=0.0):
        """Fills where the shape's distance is below `grow`, with the pixel's coverage
        estimated from the distance at its centre."""
        for y in range(self.height):
            for x in range(self.width):
                self.blend(x, y, colour, 0.5 + grow - shape(x + 0.5, y + 0.5))

    def paint_pixels(self, art, colour):
        """Sets the 'X' cells of a pixel-art picture, centred in the canvas."""
        left = (self.width - max(len(row) for row in art)) // 2
        top = (self.height - len(art)) // 2
        for row_index, row in enumerate(art):
            for column, cell in enumerate(row):
                if cell == "X":
                    self.blend(left + column, top + row_index, colour, 1.0)

    def fill_rect(self, left, top, width, height, colour):
        for y in range(top, top + height):
            for x in range(left, left + width):
                self.blend(x, y, colour, 1.0)

    def paste(self, other, left, top, scale=1):
        for y in range(other.height * scale):
            for x in range(other.width * scale):
                source = other.pixels[(y // scale) * other.width + x // scale]
                self.blend(left + x, top + y, source, 1.0)

    def png(self):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)  # filter type none
            for pixel in self.pixels[y * self.width:(y + 1) * self.width]:
                raw.extend(max(0, min(255, round(c))) for c in pixel)
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
                + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + png_chunk(b"IEND", b""))


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


# --- shapes as signed distance functions (negative inside) -------------------------------

def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)
    t = max(0.0, min(1.0, t))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def polygon(points):
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(px, py):
        nearest = min(segment_distance(px, py, ax, ay, bx, by) for (ax, ay), (bx, by) in edges)
        inside = False
        for (ax, ay), (bx, by) in edges:
            if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -nearest if inside else nearest
    return distance


def rectangle(left, top, right, bottom):
    return polygon([(left, top), (right, top), (right, bottom), (left, bottom)])


def stroke(points, width):
    """A polyline drawn with a round pen of the given width."""
    pairs = list(zip(points, points[1:]))

    def distance(px, py):
        return min(segment_distance(px, py, ax, ay, bx, by) for (ax, ay), (bx, by) in pairs) - width / 2
    return distance


def disc(cx, cy, radius):
    return lambda px, py: math.hypot(px - cx, py - cy) - radius


def ellipse(cx, cy, rx, ry, angle):
    """A tilted ellipse; the distance is approximate, which is enough for anti-aliasing."""
    cos_a, sin_a = math.cos(angle), math.sin(angle)

    def distance(px, py):
        u = ((px - cx) * cos_a + (py - cy) * sin_a) / rx
        v = (-(px - cx) * sin_a + (py - cy) * cos_a) / ry
        return (math.hypot(u, v) - 1.0) * min(rx, ry)
    return distance


def arc(cx, cy, radius, width, start, sweep):
    """A circular arc from angle `start` (radians, clockwise on screen) over `sweep`."""
    ends = [(cx + radius * math.cos(a), cy + radius * math.sin(a)) for a in (start, start + sweep)]

    def distance(px, py):
        angle = (math.atan2(py - cy, px - cx) - start) % (2 * math.pi)
        if angle <= sweep:
            return abs(math.hypot(px - cx, py - cy) - radius) - width / 2
        return min(math.hypot(px - ex, py - ey) for ex, ey in ends) - width / 2
    return distance


def union(*shapes):
    return lambda px, py: min(shape(px, py) for shape in shapes)


def mirrored(shape, width):
    """The shape reflected left to right within a picture of the given width."""
    return lambda px, py: shape(width - px, py)


# --- LED digits --------------------------------------------------------------------------

SEGMENTS_OF_DIGIT = {
    0: "abcdef", 1: "bc", 2: "abdeg", 3: "abcdg", 4: "bcfg",
    5: "acdfg", 6: "acdefg", 7: "abc", 8: "abcdefg", 9: "abcdfg",
}


class LedFace:
    """Geometry of a seven-segment digit: its box, segment thickness, the gap between
    segments and how far the top leans to the right."""

    def __init__(self, width, height, thickness, gap, slant):
        self.width, self.height = width, height
        self.thickness, self.gap, self.slant = thickness, gap, slant

    def lean(self, x, y):
        return (x + self.slant * (self.height - y) / self.height, y)

    def segment(self, start, end):
        """A segment between two corner points with mitred (pointed) ends."""
        (sx, sy), (ex, ey) = start, end
        length = math.hypot(ex - sx, ey - sy)
        ux, uy = (ex - sx) / length, (ey - sy) / length
        nx, ny = -uy, ux
        half, gap = self.thickness / 2, self.gap
        outline = [
            (sx + ux * gap, sy + uy * gap),
            (sx + ux * (gap + half) + nx * half, sy + uy * (gap + half) + ny * half),
            (ex - ux * (gap + half) + nx * half, ey - uy * (gap + half) + ny * half),
            (ex - ux * gap, ey - uy * gap),
            (ex - ux * (gap + half) - nx * half, ey - uy * (gap + half) - ny * half),
            (sx + ux * (gap + half) - nx * half, sy + uy * (gap + half) - ny * half),
        ]
        return polygon([self.lean(x, y) for x, y in outline])

    def segments(self):
        half = self.thickness / 2
        left, right = half, self.width - self.slant - half
        top, middle, bottom = half, self.height / 2, self.height - half
        return {
            "a": self.segment((left, top), (right, top)),
            "b": self.segment((right, top), (right, middle)),
            "c": self.segment((right, middle), (right, bottom)),
            "d": self.segment((left, bottom), (right, bottom)),
            "e": self.segment((left, middle), (left, bottom)),
            "f": self.segment((left, top), (left, middle)),
            "g": self.segment((left, middle), (right, middle)),
        }


LARGE_DIGITS = LedFace(14, 29, 2.8, 0.45, 2.0)
SMALL_DIGITS = LedFace(6, 11, 1.0, 0.5, 0.0)


def draw_digit(face, digit):
    """A digit 0-9, or None for the blank digit with every segment unlit."""
    canvas = Canvas(face.width, face.height, DISPLAY_BACKGROUND)
    lit = SEGMENTS_OF_DIGIT.get(digit, "")
    for name, shape in face.segments().items():
        canvas.paint(shape, LED_LIT if name in lit else LED_UNLIT)
    return canvas


# --- indicators -----------------------------------------------------------------------

def colon_shape():
    """Two round dots that follow the large digits' lean."""
    lean = LARGE_DIGITS.slant / LARGE_DIGITS.height
    return union(disc(2.0 + lean * 4, 3.5, 1.55), disc(2.0 - lean * 4, 11.5, 1.55))


LOOP_ART = [
    "..X....",
    ".XXXXX.",
    "X.X...X",
    "X.....X",
    "X...X.X",
    ".XXXXX.",
    "....X..",
]

SLASH_ART = [
    "....X",
    "....X",
    "...X.",
    "...X.",
    "..X..",
    "..X..",
    ".X...",
    ".X...",
    "X....",
    "X....",
]

STEREO_ART = [
    "..XXXX..XXXX..",
    ".X....XX....X.",
    "X....X..X....X",
    "X....X..X....X",
    "X....X..X....X",
    "X....X..X....X",
    ".X....XX....X.",
    "..XXXX..XXXX..",
]

# Letters of the indicator labels: seven rows above the baseline, two below for descenders.
LETTERS = {
    "k": ["X...", "X...", "X..X", "X.X.", "XX..", "X.X.", "X..X"],
    "b": ["X...", "X...", "XXX.", "X..X", "X..X", "X..X", "XXX."],
    "p": ["....", "....", "XXX.", "X..X", "X..X", "X..X", "XXX.", "X...", "X..."],
    "s": ["....", "....", ".XXX", "X...", ".XX.", "...X", "XXX."],
    "H": ["X..X", "X..X", "X..X", "XXXX", "X..X", "X..X", "X..X"],
    "z": ["....", "....", "XXXX", "..X.", ".X..", "X...", "XXXX"],
    "R": ["XX.", "X.X", "X.X", "XX.", "X.X", "X.X", "X.X"],
    "A": [".X.", "X.X", "X.X", "XXX", "X.X", "X.X", "X.X"],
    "N": ["X..X", "XX.X", "XX.X", "X.XX", "X.XX", "X..X", "X..X"],
    "D": ["XX.", "X.X", "X.X", "X.X", "X.X", "X.X", "XX."],
    "O": [".X.", "X.X", "X.X", "X.X", "X.X", "X.X", ".X."],
    "M": ["X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"],
}


def label_art(text, height):
    """Pixel art of a word in the label letters, one blank column between letters."""
    rows = []
    for row in range(height):
        cells = [LETTERS[c][row] if row < len(LETTERS[c]) else "." * len(LETTERS[c][0]) for c in text]
        rows.append(".".join(cells))
    return rows


def pixel_art(art):
    return lambda canvas, colour: canvas.paint_pixels(art, colour)


def smooth(shape):
    return lambda canvas, colour: canvas.paint(shape, colour)


# (dark id, lit id, width, height, what it shows, how it is drawn)
INDICATORS = [
    (600, 601, 4, 15, "time colon", smooth(colon_shape())),
    (602, 603, 7, 7, "loop symbol", pixel_art(LOOP_ART)),
    (604, 605, 28, 7, "RANDOM", pixel_art(label_art("RANDOM", 7))),
    (606, 607, 19, 9, "kbps", pixel_art(label_art("kbps", 9))),
    (608, 609, 14, 9, "kHz", pixel_art(label_art("kHz", 9))),
    (610, 611, 5, 10, "song number / count separator", pixel_art(SLASH_ART)),
    (612, 613, 14, 8, "stereo rings", pixel_art(STEREO_ART)),
]


def draw_indicator(width, height, painter, lit):
    canvas = Canvas(width, height, DISPLAY_BACKGROUND)
    painter(canvas, LED_LIT if lit else LED_UNLIT)
    return canvas


# --- toolbar pictures -------------------------------------------------------------------

BUTTON = 21


def play_glyph():
    return polygon([(7, 5), (16, 10.5), (7, 16)])


def stop_glyph():
    return rectangle(6, 6, 15, 15)


def pause_glyph():
    return union(rectangle(6, 5, 9, 16), rectangle(12, 5, 15, 16))


def seek_forward_glyph():
    return union(polygon([(4, 5.5), (11, 10.5), (4, 15.5)]),
                 polygon([(11, 5.5), (18, 10.5), (11, 15.5)]))


def next_glyph():
    return union(polygon([(5, 5), (13, 10.5), (5, 16)]), rectangle(13, 5, 16, 16))


def exit_glyph():
    return union(stroke([(6, 6), (15, 15)], 2.6), stroke([(15, 6), (6, 15)], 2.6))


def loop_glyph():
    """A circular arrow turning clockwise, open at the top right where its head sits."""
    start, sweep = -math.pi * 0.28, math.pi * 1.62
    head_angle = start + sweep
    cx, cy, radius = 10.5, 10.5, 5.5
    tip_x, tip_y = cx + radius * math.cos(head_angle), cy + radius * math.sin(head_angle)
    # The head points along the arc's direction of travel at its end (clockwise on screen).
    tx, ty = -math.sin(head_angle), math.cos(head_angle)
    nx, ny = math.cos(head_angle), math.sin(head_angle)
    head = polygon([(tip_x + tx * 3.6, tip_y + ty * 3.6),
                    (tip_x - nx * 3.4 - tx * 0.6, tip_y - ny * 3.4 - ty * 0.6),
                    (tip_x + nx * 3.4 - tx * 0.6, tip_y + ny * 3.4 - ty * 0.6)])
    return union(arc(cx, cy, radius, 2.2, start, sweep - 0.15), head)


def random_glyph():
    """Two paths that cross, each ending in an arrow head: the sign of a shuffled order."""
    def path(y_from, y_to):
        return union(stroke([(3, y_from), (7, y_from), (13, y_to), (15, y_to)], 1.8),
                     polygon([(14.5, y_to - 3.2), (18.5, y_to), (14.5, y_to + 3.2)]))
    return union(path(6.5, 14.5), path(14.5, 6.5))


GLYPHS = {
    "play": play_glyph(),
    "stop": stop_glyph(),
    "pause": pause_glyph(),
    "seek forward": seek_forward_glyph(),
    "seek backward": mirrored(seek_forward_glyph(), BUTTON),
    "next": next_glyph(),
    "previous": mirrored(next_glyph(), BUTTON),
    "exit": exit_glyph(),
    "loop": loop_glyph(),
    "random": random_glyph(),
}

# (id in the active look, glyph, what it stands for, glyph ink)
TOOLBAR = [
    (200, "play", "Play, not playing", PLAIN),
    (201, "stop", "Stop, not stopped", PLAIN),
    (202, "pause", "Pause, not paused", PLAIN),
    (203, "seek forward", "Seek forward", PLAIN),
    (204, "seek backward", "Seek backward", PLAIN),
    (205, "next", "Next song", PLAIN),
    (206, "previous", "Previous song", PLAIN),
    (207, "exit", "Exit", PLAIN),
    (208, "loop", "Loop off", PLAIN),
    (209, "random", "Random order off", PLAIN),
    (210, "play", "Play while playing", ENGAGED_GREEN),
    (211, "pause", "Pause while paused", ENGAGED_AMBER),
    (212, "stop", "Stop while stopped", ENGAGED_RED),
    (213, "random", "Random order on", ENGAGED_GREEN),
    (214, "loop", "Loop on", ENGAGED_GREEN),
]
INACTIVE_OFFSET = 20


def draw_button_picture(glyph, ink, inactive):
    """The button face without frame (the toolbar draws the frame around it): a glyph with
    a dark rim so that coloured glyphs read on the grey face."""
    face = FACE_INACTIVE if inactive else FACE_ACTIVE
    fill = ink.inactive if inactive else ink.active
    canvas = Canvas(BUTTON, BUTTON, face)
    canvas.paint(GLYPHS[glyph], GLYPH_OUTLINE, grow=0.8)
    canvas.paint(GLYPHS[glyph], fill)
    return canvas


# --- icon --------------------------------------------------------------------------------

ICON_SIZE = 32
DESKTOP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def draw_icon(size=ICON_SIZE):
    """A piece of the LED display: a lit note beside a volume bar, in the panel's frame.
    Drawn on a grid of ICON_SIZE units scaled to `size` pels, so that the desktop's larger
    icons are sharp rather than magnified; at ICON_SIZE every unit is one pel."""
    scale = size / ICON_SIZE
    canvas = Canvas(size, size, DISPLAY_BACKGROUND)
    canvas.fill_rect(0, 0, size, 1, SHADOW)
    canvas.fill_rect(0, 0, 1, size, SHADOW)
    canvas.fill_rect(0, size - 1, size, 1, WHITE)
    canvas.fill_rect(size - 1, 0, 1, size, WHITE)
    note = union(ellipse(10.0, 22.5, 4.2, 3.1, -0.45), stroke([(13.6, 21.5), (13.6, 6.0)], 2.0),
                 stroke([(13.6, 6.0), (16.5, 8.5), (19.0, 13.5)], 2.0))
    canvas.paint(lambda px, py: note(px / scale, py / scale) * scale, LED_LIT)
    for index, step in enumerate((1, 4, 7, 10, 12, 14, 17, 19)):
        canvas.fill_rect(round(23 * scale), round((27 - 3 * index) * scale), round(6 * scale),
                         max(1, round(2 * scale)), volume_colour(step, True))
    return canvas


# --- all resources ---------------------------------------------------------------------

def all_bitmaps():
    """(file name, caption, picture) of every resource, in the order of the sheet."""
    items = []
    for number, glyph, _, ink in TOOLBAR:
        items.append((f"{number}.png", str(number), draw_button_picture(glyph, ink, False)))
    for number, glyph, _, ink in TOOLBAR:
        number += INACTIVE_OFFSET
        items.append((f"{number}.png", str(number), draw_button_picture(glyph, ink, True)))
    for dark, lit, width, height, _, painter in INDICATORS:
        items.append((f"{dark}.png", str(dark), draw_indicator(width, height, painter, False)))
        items.append((f"{lit}.png", str(lit), draw_indicator(width, height, painter, True)))
    for first, face in ((649, LARGE_DIGITS), (669, SMALL_DIGITS)):
        for digit in [None] + list(range(10)):
            number = first if digit is None else first + 1 + digit
            items.append((f"{number}.png", str(number), draw_digit(face, digit)))
    items.append(("icon1.png", "1", draw_icon()))
    return items


# --- contact sheet -----------------------------------------------------------------------

CAPTION_DIGITS = {
    "0": ["XXX", "X.X", "X.X", "X.X", "XXX"], "1": [".X.", "XX.", ".X.", ".X.", "XXX"],
    "2": ["XXX", "..X", "XXX", "X..", "XXX"], "3": ["XXX", "..X", ".XX", "..X", "XXX"],
    "4": ["X.X", "X.X", "XXX", "..X", "..X"], "5": ["XXX", "X..", "XXX", "..X", "XXX"],
    "6": ["XXX", "X..", "XXX", "X.X", "XXX"], "7": ["XXX", "..X", "..X", "..X", "..X"],
    "8": ["XXX", "X.X", "XXX", "X.X", "XXX"], "9": ["XXX", "X.X", "XXX", "..X", "XXX"],
}
SHEET_BACKGROUND = (0xE8, 0xE8, 0xF0)
SHEET_INK = (0x20, 0x30, 0x60)
SHEET_WIDTH_CELLS = 15


def caption_picture(text):
    art = [".".join(CAPTION_DIGITS[c][row] for c in text) for row in range(5)]
    canvas = Canvas(len(art[0]), 5, SHEET_BACKGROUND)
    canvas.paint_pixels(art, SHEET_INK)
    return canvas


def mock_main_window(pictures, inactive):
    """The main window as the front end lays it out, playing a stereo song with loop on."""
    width, height = 260, 96
    window = Canvas(width, height, BLACK)

    def place(number, x, y):  # lower-left corner in window coordinates, y upwards
        picture = pictures[number]
        window.paste(picture, x, height - y - picture.height)

    window.fill_rect(4, height - 85, 230, 16, (0x44, 0x00, 0x00))
    window.fill_rect(0, height - 88, 252, 1, SHADOW)
    window.fill_rect(0, height - 88, 1, 62, SHADOW)
    window.fill_rect(251, height - 87, 1, 61, WHITE)
    window.fill_rect(1, height - 27, 251, 1, WHITE)
    for step in range(1, 20):
        window.fill_rect(238, height - 31 - 3 * (step - 1), 11, 2, volume_colour(step, step <= 12))
    # Loop symbol and RANDOM are never lit by the front end; the others are lit while playing.
    for number, x, y in ((601, 193, 37), (602, 4, 46), (604, 15, 46), (607, 131, 46),
                         (609, 131, 31), (611, 31, 31), (613, 96, 31)):
        place(number, x, y)
    for digit, x in zip((649, 653, 654, 651), (156, 174, 202, 220)):
        place(digit, x, 30)
    for digits, xs, y in (("007", (4, 13, 22), 31), ("123", (39, 48, 57), 31),
                          ("44", (113, 122), 31), ("128", (104, 113, 122), 46)):
        for digit, x in zip(digits, xs):
            place(670 + int(digit), x, y)
    face = FACE_INACTIVE if inactive else FACE_ACTIVE
    window.fill_rect(0, height - 26, width, 26, face)
    x = 0
    for number in (210, 201, 202, 204, 203, None, 206, 205, 214, 209, None, 207):
        if number is None:
            x += 6
            continue
        draw_raised_button(window, pictures[number + INACTIVE_OFFSET * inactive], x, height - 24)
        x += 24
    return window


def draw_raised_button(window, picture, left, top):
    """A button in its up state, framed as the toolbar frames it."""
    window.fill_rect(left, top, 24, 1, WHITE)
    window.fill_rect(left, top, 1, 24, WHITE)
    window.fill_rect(left, top + 23, 24, 1, BLACK)
    window.fill_rect(left + 23, top, 1, 24, BLACK)
    window.fill_rect(left + 1, top + 22, 22, 1, SHADOW)
    window.fill_rect(left + 22, top + 1, 1, 22, SHADOW)
    window.paste(picture, left + 1, top + 1)


def contact_sheet(items, scale):
    """Every bitmap magnified with its number below, in rows, then both window mock-ups."""
    pictures = {int(name[:-4]): picture for name, _, picture in items if name[:-4].isdigit()}
    cell_width = 30 * scale + 8
    cell_height = 32 * scale + 22  # the icon is the tallest picture
    margin = 10
    rows = [items[i:i + SHEET_WIDTH_CELLS] for i in range(0, len(items), SHEET_WIDTH_CELLS)]
    mocks = [mock_main_window(pictures, inactive) for inactive in (False, True)]
    mocks_height = (96 * scale + margin) * len(mocks)
    sheet = Canvas(2 * margin + SHEET_WIDTH_CELLS * cell_width,
                   2 * margin + len(rows) * cell_height + mocks_height, SHEET_BACKGROUND)
    for row_index, row in enumerate(rows):
        for column, (_, caption, picture) in enumerate(row):
            left = margin + column * cell_width
            top = margin + row_index * cell_height
            sheet.fill_rect(left - 1, top - 1, picture.width * scale + 2, picture.height * scale + 2, SHEET_INK)
            sheet.paste(picture, left, top, scale)
            sheet.paste(caption_picture(caption), left, top + picture.height * scale + 5, 2)
    top = margin + len(rows) * cell_height
    for mock in mocks:
        sheet.paste(mock, margin, top, scale)
        top += 96 * scale + margin
    return sheet


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Draws the player's bitmap resources.")
    parser.add_argument("--out", default=os.path.join(here, "..", "bitmaps"), help="folder of the PNG files")
    parser.add_argument("--sheet", help="also write a contact sheet of every bitmap to this PNG")
    parser.add_argument("--scale", type=int, default=3, help="magnification on the contact sheet")
    parser.add_argument("--desktop-icons", help="also write the icon at the desktop's sizes into this "
                        "icon theme folder (<size>x<size>/apps/zephtun.png)")
    args = parser.parse_args()
    items = all_bitmaps()
    os.makedirs(args.out, exist_ok=True)
    for name, _, picture in items:
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(picture.png())
    if args.sheet:
        with open(args.sheet, "wb") as f:
            f.write(contact_sheet(items, args.scale).png())
    if args.desktop_icons:
        for size in DESKTOP_ICON_SIZES:
            folder = os.path.join(args.desktop_icons, f"{size}x{size}", "apps")
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, "zephtun.png"), "wb") as f:
                f.write(draw_icon(size).png())


if __name__ == "__main__":
    main()
