#!/usr/bin/env python3
"""Draws the program icon.

    draw_icon.py [nibwise.ico]      the Windows icon: one 32x32 image in 16 colours
                                    and one in 256 colours, each a BMP with an AND
                                    mask for the transparent corners
    draw_icon.py --png SIZE out.png the same picture as a SIZE x SIZE RGBA PNG, for
                                    the desktop's icon theme (made at build time)

The picture: a rounded dark tile holding three rows of hex byte pairs in a tiny
pixel font ("4E 69 / 62 77 / 69 73", the start of the program's name), with a
yellow cursor block on one pair.  It is laid out on a 32-unit grid; the PNGs
sample that grid, so every size shows the same drawing.  Run it again after
changing the picture and commit the new .ico (a test compares the two).
"""
import struct
import sys
import zlib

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
    """The tile spans 1..30 with corners cut by a radius of 3 pixels. x and y are
    pixel positions on the 32-unit grid; fractions give the tile's smooth outline."""
    if not (0.5 <= x < 30.5 and 0.5 <= y < 30.5):
        return False
    for cx, cy in ((4, 4), (27, 4), (4, 27), (27, 27)):
        far_x = (x < cx and cx == 4) or (x > cx and cx == 27)
        far_y = (y < cy and cy == 4) or (y > cy and cy == 27)
        if far_x and far_y and (x - cx) ** 2 + (y - cy) ** 2 > 3.4 ** 2:
            return False
    return True


def tile_role(x, y):
    """TRANSPARENT, FRAME (within one unit of the outline) or BODY at a grid position."""
    if not inside_rounded_tile(x, y):
        return TRANSPARENT
    edge = not all(inside_rounded_tile(x + dx, y + dy)
                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
    return FRAME if edge else BODY


def draw_roles():
    """Returns a SIZE x SIZE grid (rows top to bottom) of pixel roles."""
    grid = [[tile_role(x, y) for x in range(SIZE)] for y in range(SIZE)]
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


# The full-colour picture: the 256-colour image's colours, with the body's
# shading sampled at any height.
FULL_COLOUR = {FRAME: (96, 136, 196), DIGIT: (240, 244, 250), CURSOR_FILL: (255, 204, 48),
               CURSOR_DIGIT: (24, 40, 72)}


def full_colour(role, y):
    if role == BODY:
        t = min(max(y / (SIZE - 1), 0.0), 1.0)
        return (44 - 20 * t, 78 - 34 * t, 132 - 50 * t)
    return FULL_COLOUR[role]


def rgba_pixels(size):
    """size x size RGBA rows. Each pixel averages a few samples of the grid: the
    tile's outline is sampled where it falls, the pixel-font digits and the cursor
    keep their whole grid cells, so large sizes stay crisp and small ones smooth."""
    roles = draw_roles()
    unit = SIZE / size
    samples = max(2, -(-4 * SIZE // size))  # at least 4 per grid cell across
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            red = green = blue = covered = 0.0
            for sy in range(samples):
                v = (py + (sy + 0.5) / samples) * unit
                for sx in range(samples):
                    u = (px + (sx + 0.5) / samples) * unit
                    role = roles[int(v)][int(u)]
                    if role not in (DIGIT, CURSOR_FILL, CURSOR_DIGIT):
                        role = tile_role(u - 0.5, v - 0.5)
                    if role == TRANSPARENT:
                        continue
                    r, g, b = full_colour(role, v - 0.5)
                    red, green, blue, covered = red + r, green + g, blue + b, covered + 1
            if covered:
                row += bytes((round(red / covered), round(green / covered), round(blue / covered),
                              round(255 * covered / samples ** 2)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    raw = b"".join(b"\0" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_ico(path):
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


def main(args):
    if len(args) == 3 and args[0] == "--png" and args[1].isdigit() and int(args[1]) > 0:
        size = int(args[1])
        with open(args[2], "wb") as out:
            out.write(png(size, rgba_pixels(size)))
    elif len(args) <= 1 and not (args and args[0].startswith("-")):
        write_ico(args[0] if args else "nibwise.ico")
    else:
        sys.exit("usage: draw_icon.py [out.ico] | draw_icon.py --png SIZE out.png")


if __name__ == "__main__":
    main(sys.argv[1:])
