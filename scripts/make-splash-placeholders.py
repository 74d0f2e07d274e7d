#!/usr/bin/env python3
# Writes the placeholder splash pictures into assets/: one PNG per file of the preloader's
# splash table, at the size of the screens that choose it, a dark field with a lighter disc.
import os, struct, zlib

SIZES = {
    "Default-Landscape@2x.png": (2732, 2048),
    "Default-Landscape-1112h@2x.png": (2224, 1668),
    "Default-LandscapeLeft@2x~ipad.png": (2048, 1536),
    "Default-Portrait-1112h@2x.png": (2048, 2732),
    "Default-Portrait@2x.png": (1668, 2224),
    "Default-Portrait@2x~ipad.png": (1536, 2048),
    "Default-414w-736h@3x~iphone.png": (1242, 2208),
    "Default-812h@3x~iphone.png": (1125, 2436),
    "Default-Portrait~ipad.png": (768, 1024),
    "Default-375w-667h@2x~iphone.png": (750, 1334),
    "Default-568h@2x~iphone.png": (640, 1136),
    "Default@2x~iphone.png": (640, 960),
    "Default~iphone.png": (320, 480),
}
FIELD, DISC = bytes((0x1B, 0x10, 0x35)), bytes((0x7B, 0x3F, 0xE4))

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

def png(w, h):
    r, cx, cy = min(w, h) * 0.15, w / 2, h / 2
    rows = []
    for y in range(h):
        dy = y + 0.5 - cy
        if abs(dy) >= r:
            rows.append(b"\0" + FIELD * w)
            continue
        half = (r * r - dy * dy) ** 0.5
        x0, x1 = int(round(cx - half)), int(round(cx + half))
        rows.append(b"\0" + FIELD * x0 + DISC * (x1 - x0) + FIELD * (w - x1))
    header = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
for name, (w, h) in SIZES.items():
    with open(os.path.join(root, name), "wb") as f:
        f.write(png(w, h))
