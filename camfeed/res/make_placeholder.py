#!/usr/bin/env python3
"""Writes placeholder.bmp: the picture the filter shows while no camera is in use.

A 320x240, 8-bit, bottom-up test card (the filter scales it to the frame):
rows 0-119 (from the top) eight colour bars, 40 pixels each: white, yellow, cyan, green,
magenta, red, blue, black; rows 120-179 black with "ORVEL LIVEFEED" in white;
rows 180-239 eight grey steps, 40 pixels each, from 0 to 252 in steps of 36.
Run it again only to change the picture: the .bmp is committed.
"""
import struct, sys, os

W, H = 320, 240
BARS = [(255, 255, 255), (255, 255, 0), (0, 255, 255), (0, 255, 0),
        (255, 0, 255), (255, 0, 0), (0, 0, 255), (0, 0, 0)]
GREYS = [(g, g, g) for g in range(0, 253, 36)]
TEXT_COLOUR = (255, 255, 255)

# 5x7 glyphs, one string per row, '#' = ink.
GLYPHS = {
    'O': [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    'R': ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    'V': ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    'E': ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    'L': ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    'I': [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    'F': ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    'D': ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    ' ': ["     "] * 7,
}

palette = BARS + GREYS
pixels = [[0] * W for _ in range(H)]   # top-down, palette indices
black = palette.index((0, 0, 0))
for y in range(H):
    for x in range(W):
        if y < 120:
            pixels[y][x] = x // 40
        elif y < 180:
            pixels[y][x] = black
        else:
            pixels[y][x] = len(BARS) + x // 40

text, scale = "ORVEL LIVEFEED", 3
tw = len(text) * 6 * scale - scale
x0, y0 = (W - tw) // 2, 150 - 7 * scale // 2
white = palette.index(TEXT_COLOUR)
for i, ch in enumerate(text):
    for gy, row in enumerate(GLYPHS[ch]):
        for gx, c in enumerate(row):
            if c == '#':
                for dy in range(scale):
                    for dx in range(scale):
                        pixels[y0 + gy * scale + dy][x0 + (i * 6 + gx) * scale + dx] = white

pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
pal += b"\0" * (256 * 4 - len(pal))
stride = (W + 3) & ~3
bits = b"".join(bytes(pixels[y]) + b"\0" * (stride - W) for y in reversed(range(H)))
info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 8, 0, len(bits), 2835, 2835, 256, 0)
offset = 14 + len(info) + len(pal)
head = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "placeholder.bmp")
with open(sys.argv[1] if len(sys.argv) > 1 else out, "wb") as f:
    f.write(head + info + pal + bits)
