#!/usr/bin/env python3
"""Whether a window's icon, as Wine hands it to X, is the program's icon.

    iconmatch.py XPROP_OUTPUT ICON_DIR

XPROP_OUTPUT is `xprop -notype -f _NET_WM_ICON 32c _NET_WM_ICON` of the window: a list of
images, each its width, its height and then one ARGB value a pixel. Each must be the build's
rendering of that size (ICON_DIR/SIZE.png), pixel for pixel but for a unit of rounding.
"""

import subprocess
import sys


def icons(text):
    numbers = [int(n) for n in text.split("=", 1)[1].replace(",", " ").split()]
    found = {}
    i = 0
    while i + 2 <= len(numbers):
        width, height = numbers[i], numbers[i + 1]
        found[(width, height)] = numbers[i + 2 : i + 2 + width * height]
        i += 2 + width * height
    return found


def rendered(path):
    return subprocess.run(
        ["convert", path, "-depth", "8", "rgba:-"], check=True, capture_output=True
    ).stdout


def largest_difference(argb, rgba):
    largest = 0
    for k, value in enumerate(argb):
        a, r, g, b = (value >> 24) & 255, (value >> 16) & 255, (value >> 8) & 255, value & 255
        r2, g2, b2, a2 = rgba[4 * k : 4 * k + 4]
        largest = max(largest, abs(a - a2))
        if a or a2:  # a transparent pixel has no colour worth comparing
            largest = max(largest, abs(r - r2), abs(g - g2), abs(b - b2))
    return largest


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        found = icons(f.read())
    if not found:
        print("iconmatch: the window has no icon", file=sys.stderr)
        return 1
    status = 0
    for (width, height), pixels in sorted(found.items()):
        if width != height:
            print(f"iconmatch: a {width}x{height} icon", file=sys.stderr)
            status = 1
            continue
        difference = largest_difference(pixels, rendered(f"{sys.argv[2]}/{width}.png"))
        print(f"iconmatch: {width} px differs by {difference}")
        if difference > 2:
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
