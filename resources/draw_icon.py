#!/usr/bin/env python3
"""Draws the program icon and writes nibwise.ico: one 32x32 image in 16 colours
and one in 256 colours, each a BMP with an AND mask for the transparent corners.

The picture: a rounded dark tile holding three rows of hex byte pairs in a tiny
pixel font ("4E 69 / 62 77 / 69 73", the start of the program's name), with a
yellow cursor block on one pair.  Run it again after changing the picture and
commit the new .ico.
"""
import struct
import sys

SIZE = 32

# 3x5 pixel glyphs of the hex digits, one string of "#" and "." per row.
GLYPHS = {
    "0": ["###", "#.#", "#.#", "#.#", "###"],
    "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"],
    "3": ["###", "..#", ".##", "..#", "###"],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "###", "..#", "###"],
    "6": ["###", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "###"],
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": ["###", "#..", "#..", "#..", "###"],
    "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"],
    "F": ["###", "#..", "##.", "#..", "#.."],
}

ROWS = [["4E", "69"], ["62", "77"], ["69", "73"]]
CURSOR = (1, 0)  # row, pair
LEFT, TOP, PAIR_GAP, ROW_PITCH = 7, 6, 4, 8

# Roles of the pixels; each image maps them to its own palette.
TRANSPARENT, FRAME, BODY, DIGIT, CURSOR_FILL, CURSOR_DIGIT = range(6)


def inside_rounded_tile(x, y):
    """The tile spans 1..30 with corners cut by a radius of 3 pixels."""
    if not (1 <= x <= 30 and 1 <= y <= 30):
        return False
    for cx, cy in ((4, 4), (27, 4), (4, 27), (27, 27)):
        far_x = (x < cx and cx == 4) or (x > cx and cx == 27)
        far_y = (y < cy and cy == 4) or (y > cy and cy == 27)
        if far_x and far_y and (x - cx) ** 2 + (y - cy) ** 2 > 3.4 ** 2:
            return False
    return True


def draw_roles():
    """Returns a SIZE x SIZE grid (rows top to bottom) of pixel roles."""
    grid = [[TRANSPARENT] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if inside_rounded_tile(x, y):
                edge = not all(inside_rounded_tile(x + dx, y + dy)
                               for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                grid[y][x] = FRAME if edge else BODY
    for r, pairs in enumerate(ROWS):
        top = TOP + r * ROW_PITCH
        for p, pair in enumerate(pairs):
            left = LEFT + p * (7 + PAIR_GAP)
            highlighted = (r, p) == CURSOR
            if highlighted:
                for y in range(top - 1, top + 6):
                    for x in range(left - 1, left + 8):
                        grid[y][x] = CURSOR_FILL
            for d, digit in enumerate(pair):
                for gy, line in enumerate(GLYPHS[digit]):
                    for gx, ch in enumerate(line):
                        if ch == "#":
                            grid[top + gy][left + d * 4 + gx] = CURSOR_DIGIT if highlighted else DIGIT
    return grid


def bmp_image(indices, palette, bits, transparent):
    """A BMP-in-ICO image: header, palette, bottom-up colour rows, AND mask."""
    colours = 1 << bits
    palette = palette + [(0, 0, 0)] * (colours - len(palette))
    xor_stride = (SIZE * bits + 31) // 32 * 4
    and_stride = (SIZE + 31) // 32 * 4
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(SIZE)):
        row = bytearray(xor_stride)
        bits_row = bytearray(and_stride)
        for x in range(SIZE):
            index = indices[y][x]
            if bits == 4:
                row[x // 2] |= index << (4 if x % 2 == 0 else 0)
            else:
                row[x] = index
            if transparent[y][x]:
                bits_row[x // 8] |= 0x80 >> (x % 8)
        xor += row
        mask += bits_row
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, bits, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + table + bytes(xor) + bytes(mask)


def sixteen_colour(roles):
    # The standard 16-colour palette; the picture uses a few of its entries.
    palette = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128),
               (128, 0, 128), (0, 128, 128), (192, 192, 192), (128, 128, 128),
               (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
               (255, 0, 255), (0, 255, 255), (255, 255, 255)]
    index_of = {TRANSPARENT: 0, FRAME: 8, BODY: 4, DIGIT: 15, CURSOR_FILL: 11, CURSOR_DIGIT: 4}
    return [[index_of[role] for role in row] for row in roles], palette


def two_hundred_fifty_six_colour(roles):
    # The body shades from top to bottom; every other role has one colour.
    palette = [(0, 0, 0), (96, 136, 196), (240, 244, 250), (255, 204, 48), (24, 40, 72)]
    first_shade = len(palette)
    for y in range(SIZE):
        t = y / (SIZE - 1)
        palette.append((round(44 - 20 * t), round(78 - 34 * t), round(132 - 50 * t)))
    fixed = {TRANSPARENT: 0, FRAME: 1, DIGIT: 2, CURSOR_FILL: 3, CURSOR_DIGIT: 4}
    indices = [[first_shade + y if role == BODY else fixed[role] for role in row]
               for y, row in enumerate(roles)]
    return indices, palette


def main(path):
    roles = draw_roles()
    transparent = [[role == TRANSPARENT for role in row] for row in roles]
    images = []
    for bits, paint in ((4, sixteen_colour), (8, two_hundred_fifty_six_colour)):
        indices, palette = paint(roles)
        images.append((bits, bmp_image(indices, palette, bits, transparent)))
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for bits, data in images:
        entries += struct.pack("<BBBBHHII", SIZE, SIZE, 16 if bits == 4 else 0, 0, 1, bits,
                               len(data), offset)
        offset += len(data)
    with open(path, "wb") as out:
        out.write(directory + entries + b"".join(data for _, data in images))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "nibwise.ico")
