#!/usr/bin/env python3
"""Draws the three splash pictures (PNG) of the program: the name on a dark gradient, with the
access mode written below it on the supervisor and factory pictures."""
import struct
import sys
import zlib

# 5 x 7 block letters, one string of five characters per row.
FONT = {
    'A': [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    'C': [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    'D': ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    'E': ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    'F': ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    'I': [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    'L': ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    'N': ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    'O': [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'P': ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    'R': ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    'S': [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    'T': ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    'U': ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    'V': ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    'Y': ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    'Z': ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    ' ': ["....."] * 7,
}

W, H = 480, 270


def draw_text(px, text, scale, top, colour):
    width = len(text) * 6 * scale - scale
    left = (W - width) // 2
    for i, ch in enumerate(text):
        rows = FONT[ch]
        for y, row in enumerate(rows):
            for x, cell in enumerate(row):
                if cell != '#':
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        px[top + y * scale + dy][left + (i * 6 + x) * scale + dx] = colour


def picture(subtitle):
    px = [[(10, 20 + y * 60 // H, 40 + y * 90 // H) for _ in range(W)] for y in range(H)]
    for x in range(40, W - 40):
        px[150][x] = (110, 130, 200)
    draw_text(px, "ZENDAL", 10, 60, (230, 235, 245))
    if subtitle:
        draw_text(px, subtitle, 3, 180, (207, 207, 207))
    return px


def png(px):
    raw = b"".join(b"\x00" + bytes(c for p in row for c in p) for row in px)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1]
    for suffix, subtitle in (("101", ""), ("102", "SUPERVISOR"), ("103", "FACTORY")):
        with open(f"{out}/splzndal.{suffix}", "wb") as f:
            f.write(png(picture(subtitle)))


if __name__ == "__main__":
    main()
