#!/usr/bin/env python3
"""Writes assets/sprites/flags/: one small banner per country code of the game's country table
(library/util/CountryCodeRows.cpp), named flag_XX, and flag_unknown for a player whose country is
not known. The banners are our own designs, made from the code alone: a pattern and three colours
picked by mixing the two letters, so every code always gets the same banner and neighbours in the
alphabet look different. They stand for a country on the boards; they are not its flag.

    python3 tools/generate_country_marks.py
"""

import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
TABLE = ROOT / "library" / "util" / "CountryCodeRows.cpp"
OUTPUT = ROOT / "assets" / "sprites" / "flags"

W, H = 60, 40
PALETTE = ["#FF4B4B", "#FF9F1C", "#FFD23F", "#6BCB3B", "#2EC4B6", "#1E6FD9",
           "#243B53", "#FF5D8F", "#8E5CD9", "#FFFFFF", "#C98B4E", "#0F8A5F"]


def mix(code):
    value = (ord(code[0]) - 65) * 26 + (ord(code[1]) - 65)
    return (value * 2654435761 + 97) & 0xFFFFFFFF


def colours(x):
    first = x % len(PALETTE)
    second = (first + 1 + (x >> 4) % (len(PALETTE) - 1)) % len(PALETTE)
    third = second
    step = 0
    while third in (first, second):
        third = ((x >> 8) + step) % len(PALETTE)
        step += 1
    return PALETTE[first], PALETTE[second], PALETTE[third]


def pattern(kind, a, b, c):
    rect = lambda x, y, w, h, fill: f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}"/>'
    if kind == 0:  # three bands across
        return rect(0, 0, W, H, a) + rect(0, 13, W, 14, b) + rect(0, 27, W, 13, c)
    if kind == 1:  # three bands down
        return rect(0, 0, W, H, a) + rect(20, 0, 20, H, b) + rect(40, 0, 20, H, c)
    if kind == 2:  # a disc on a field with a border band
        return rect(0, 0, W, H, a) + rect(0, 32, W, 8, c) + f'<circle cx="30" cy="18" r="10" fill="{b}"/>'
    if kind == 3:  # a diagonal split with a stripe
        return (rect(0, 0, W, H, a) + f'<polygon points="0,{H} {W},0 {W},{H}" fill="{b}"/>'
                + f'<polygon points="0,34 51,0 60,0 60,6 9,40 0,40" fill="{c}"/>')
    if kind == 4:  # a cross off centre
        return rect(0, 0, W, H, a) + rect(16, 0, 9, H, b) + rect(0, 15, W, 9, b) + rect(18, 17, 5, 5, c)
    if kind == 5:  # a triangle at the hoist over two bands
        return (rect(0, 0, W, 20, a) + rect(0, 20, W, 20, b)
                + f'<polygon points="0,0 24,20 0,40" fill="{c}"/>')
    if kind == 6:  # a chevron band
        return rect(0, 0, W, H, a) + f'<polygon points="0,8 30,24 60,8 60,20 30,36 0,20" fill="{b}"/>' \
            + f'<circle cx="30" cy="10" r="4" fill="{c}"/>'
    # a square in the canton over two bands down
    return rect(0, 0, 30, H, a) + rect(30, 0, 30, H, b) + rect(0, 0, 24, 18, c)


def banner(body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
            f'  <!-- {comment} -->\n  {body}\n'
            f'  <rect x="0.5" y="0.5" width="{W - 1}" height="{H - 1}" fill="none" stroke="#243B53" '
            f'stroke-opacity="0.35"/>\n</svg>\n')


def main():
    codes = re.findall(r'\{"([A-Z]{2})", "', TABLE.read_text(encoding="utf-8"))
    if not codes:
        raise SystemExit(f"no country codes found in {TABLE}")
    OUTPUT.mkdir(parents=True, exist_ok=True)
    for old in OUTPUT.glob("flag_*.svg"):
        old.unlink()
    for code in codes:
        x = mix(code)
        body = pattern((x >> 12) % 8, *colours(x))
        (OUTPUT / f"flag_{code}.svg").write_text(banner(body, f"Banner for {code}, generated from the code."),
                                                 encoding="utf-8")
    unknown = ('<rect x="0" y="0" width="60" height="40" fill="#B8C2CC"/>'
               '<circle cx="30" cy="20" r="11" fill="none" stroke="#FFFFFF" stroke-width="4"/>'
               '<circle cx="30" cy="20" r="3" fill="#FFFFFF"/>')
    (OUTPUT / "flag_unknown.svg").write_text(banner(unknown, "A player whose country is not known."),
                                             encoding="utf-8")
    print(f"wrote {len(codes) + 1} banners to {OUTPUT}")


if __name__ == "__main__":
    main()
