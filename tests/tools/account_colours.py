#!/usr/bin/env python3
"""Expected account colours for the colour assignment table in tests/workspace_models_test.cpp.

Follows the rules as the colour assignment documents them, written apart from the C++ code so
that the table checks the code against the rules and not against itself:

- FNV-1a (32 bits) over the UTF-16 code units of the seed, one step per code unit;
- for a seed, the first free palette colour from index (hash + i) mod 12, then the HSL sequence
  (hue (hash + 137 j) mod 360, saturation 0.66 and lightness 0.42 for j < 360, then 0.78 and
  0.34), then hash AND 0xFFFFFF stepped by 0x9E3779;
- every holder of a shared RGB value is given a new colour, in the order of its id compared by
  UTF-16 code units (a prefix first, equal ids in list order), seeded with id, U+0000 and role;
  the RGB values held by one account only are used from the start.

Usage: account_colours.py '[["id", "role", "0xFF5AB8FF"], ...]'
Without an argument it prints the colours of the rows the table takes from this script.
"""

import json
import math
import sys

PALETTE = [
    0xFF2783F3, 0xFFE05252, 0xFF16835F, 0xFFC4661F, 0xFF7657C9, 0xFF087F8C,
    0xFFB6427D, 0xFF4E62C5, 0xFF718027, 0xFF8D5B3D, 0xFF397393, 0xFF9B4F9A,
]
NEW_ACCOUNT = 0xFF5AB8FF


def code_units(text):
    data = text.encode("utf-16-le")
    return [data[i] | data[i + 1] << 8 for i in range(0, len(data), 2)]


def fnv1a(text):
    value = 0x811C9DC5
    for unit in code_units(text):
        value ^= unit
        value = (value * 0x01000193) & 0xFFFFFFFF
    return value


def round_half_away(value):
    return int(math.floor(abs(value) + 0.5)) * (1 if value >= 0 else -1)


def hsl(hue, saturation, lightness):
    chroma = (1.0 - abs(2.0 * lightness - 1.0)) * saturation
    secondary = chroma * (1.0 - abs(math.fmod(hue / 60.0, 2.0) - 1.0))
    match = lightness - chroma / 2.0
    sector = int(hue // 60)
    red, green, blue = [
        (chroma, secondary, 0.0),
        (secondary, chroma, 0.0),
        (0.0, chroma, secondary),
        (0.0, secondary, chroma),
        (secondary, 0.0, chroma),
        (chroma, 0.0, secondary),
    ][sector]

    def channel(value):
        return round_half_away((value + match) * 255.0) & 0xFF

    return 0xFF000000 | channel(red) << 16 | channel(green) << 8 | channel(blue)


def next_colour(seed, used):
    h = fnv1a(seed)
    for i in range(12):
        candidate = PALETTE[(h + i) % 12]
        if candidate & 0xFFFFFF not in used:
            return candidate
    for j in range(720):
        first = j < 360
        candidate = hsl(float((h + 137 * j) % 360), 0.66 if first else 0.78,
                        0.42 if first else 0.34)
        if candidate & 0xFFFFFF not in used:
            return candidate
    rgb = h & 0xFFFFFF
    while rgb in used:
        rgb = (rgb + 0x9E3779) & 0xFFFFFF
    return 0xFF000000 | rgb


def assign(accounts):
    """accounts: list of (id, role, colour); returns the colours in list order."""
    colours = [colour for _, _, colour in accounts]
    if len(accounts) < 2:
        return colours
    counts = {}
    for colour in colours:
        counts[colour & 0xFFFFFF] = counts.get(colour & 0xFFFFFF, 0) + 1
    if all(count == 1 for count in counts.values()):
        return colours
    used = {rgb for rgb, count in counts.items() if count == 1}
    positions = [i for i, colour in enumerate(colours) if counts[colour & 0xFFFFFF] > 1]
    positions.sort(key=lambda i: (code_units(accounts[i][0]), i))
    result = list(colours)
    for i in positions:
        account_id, role, _ = accounts[i]
        colour = next_colour(account_id + "\0" + role, used)
        used.add(colour & 0xFFFFFF)
        result[i] = colour
    return result


# Ids that differ only in case, all with the colour of a new account: code-unit order puts every
# upper-case letter before every lower-case one.
TABLE_ROWS = {
    "ids differing only in case": [
        ("reviewer", "Reviewer", NEW_ACCOUNT),
        ("Reviewer", "Reviewer", NEW_ACCOUNT),
        ("REVIEWER", "Reviewer", NEW_ACCOUNT),
    ],
}


def main():
    if len(sys.argv) > 1:
        rows = {"argument": [(i, r, int(c, 0)) for i, r, c in json.loads(sys.argv[1])]}
    else:
        rows = TABLE_ROWS
    for name, accounts in rows.items():
        print(f"{name}: " + ", ".join(f"0x{c:08X}" for c in assign(accounts)))


if __name__ == "__main__":
    main()
