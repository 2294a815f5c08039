#!/usr/bin/env python3
"""Writes VornLogo.gif, the programme logo that every report shows (160 x 48
pixels, four colours): a green leaf beside the word VORN. Run by hand when the
logo changes: make_vorn_logo.py <output.gif>."""
import struct
import sys

WIDTH, HEIGHT = 160, 48
PALETTE = [(255, 255, 255), (20, 90, 50), (40, 150, 80), (30, 40, 60)]  # white, dark and light green, ink

# 5 x 7 letters of the word, drawn at 5 pixels per dot.
LETTERS = {
    'V': ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    'O': [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    'R': ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    'N': ["X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"],
}


def pixels():
    image = [[0] * WIDTH for _ in range(HEIGHT)]
    # The leaf: an ellipse leaning to the right with a vein.
    cx, cy = 22, 24
    for y in range(HEIGHT):
        for x in range(48):
            dx, dy = x - cx, y - cy
            u = (dx + dy) / 1.414
            v = (dx - dy) / 1.414
            if (u / 20.0) ** 2 + (v / 10.0) ** 2 <= 1.0:
                image[y][x] = 2 if abs(v) > 1.2 else 1
    # The word.
    dot, left, top = 5, 50, 7
    for n, letter in enumerate("VORN"):
        for r, line in enumerate(LETTERS[letter]):
            for c, mark in enumerate(line):
                if mark == 'X':
                    for y in range(top + r * dot, top + (r + 1) * dot):
                        for x in range(left + n * 27 + c * dot, left + n * 27 + (c + 1) * dot):
                            if x < WIDTH:
                                image[y][x] = 3
    return [p for row in image for p in row]


def lzw(data, min_size):
    clear, end = 1 << min_size, (1 << min_size) + 1
    table = {(i,): i for i in range(clear)}
    size, next_code = min_size + 1, end + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    run = (data[0],)
    for p in data[1:]:
        longer = run + (p,)
        if longer in table:
            run = longer
            continue
        emit(table[run])
        if next_code < 4096:
            table[longer] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            size, next_code = min_size + 1, end + 1
        run = (p,)
    emit(table[run])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def main(path):
    body = lzw(pixels(), 2)
    gif = bytearray(b"GIF89a")
    gif += struct.pack("<HHBBB", WIDTH, HEIGHT, 0x81, 0, 0)  # global table of 4 colours
    for rgb in PALETTE:
        gif += bytes(rgb)
    gif += b"," + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0) + bytes([2])
    for i in range(0, len(body), 255):
        chunk = body[i:i + 255]
        gif += bytes([len(chunk)]) + chunk
    gif += b"\x00;"
    with open(path, "wb") as f:
        f.write(gif)


if __name__ == "__main__":
    main(sys.argv[1])
