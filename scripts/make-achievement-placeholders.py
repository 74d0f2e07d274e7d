#!/usr/bin/env python3
# Writes the placeholder achievement pictures of assets/images/ (80 x 80 PNGs): a coloured
# medal per achievement with one to three level pips.
import math, os, struct, zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "images")
COLOURS = {"duel": (0xED, 0x1C, 0x4A), "genreGenius": (0x8E, 0x44, 0xAD), "highscore": (0xFE, 0xE9, 0x3B),
           "makingFriends": (0x23, 0xDB, 0x93), "moneyMaker": (0xFD, 0x90, 0x39), "musicMaster": (0x20, 0xA7, 0xFC),
           "nameThatTune": (0x12, 0x66, 0xB1), "popular": (0xF0, 0x6E, 0xAA), "powerPlayer": (0x7A, 0x73, 0x7B),
           "speedster": (0x00, 0xB5, 0xAD), "sweetStreak": (0xC0, 0x39, 0x2B)}
SIZE = 80

def png(path, pixel):
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(SIZE)) for y in range(SIZE))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    open(path, "wb").write(data)

def medal(colour, pips):
    def pixel(x, y):
        d = math.hypot(x - 39.5, y - 39.5)
        if d > 38: return (0, 0, 0, 0)
        if d > 33: return (255, 255, 255, 255)
        for i in range(pips):
            px = 40 + (i - (pips - 1) / 2) * 16
            if math.hypot(x - px, y - 52) < 5: return (255, 255, 255, 255)
        if math.hypot(x - 40, y - 30) < 11: return (255, 255, 255, 200)
        return colour + (255,)
    return pixel

for name, colour in COLOURS.items():
    for level in (1, 2, 3):
        png(os.path.join(ROOT, f"{name}{level}.png"), medal(colour, level))
png(os.path.join(ROOT, "overeager.png"), medal((0x24, 0x25, 0x27), 0))
png(os.path.join(ROOT, "coins.png"), medal((0xFE, 0xC9, 0x2B), 0))
