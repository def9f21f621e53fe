#!/usr/bin/env python3
"""Reads a screenshot of the Olvar window (any format ImageMagick converts) and reports the board.

  board_check.py locate SHOT [SCALE]  prints "LEFT TOP" of the board picture on the screen
  board_check.py stones SHOT [SCALE]  prints one line per stone: "black H8", "white I9 mark"

SCALE (1 when not given) is how many screen pixels show one pixel of the board at 100 %: 2 for a
board size of 200 % or a desktop scale factor of 2.

The board is found by its frame: the first row and column holding a run of at least 300 pixels
of the grid's ink colour are the frame line one pixel outside the first grid line (19 + 24k)."""
import subprocess
import sys

INK = (38, 24, 12)


def read_ppm(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    # P6 header: magic, width, height, maxval, each followed by white space.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos:]


class Shot:
    def __init__(self, path, scale=1):
        self.width, self.height, self.pixels = read_ppm(path)
        self.scale = scale

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def longest_ink_run(self, coords):
        best = run = 0
        for x, y in coords:
            run = run + 1 if self.at(x, y) == INK else 0
            best = max(best, run)
        return best

    def locate(self):
        top = next((y for y in range(self.height)
                    if self.longest_ink_run((x, y) for x in range(self.width)) >= 300), None)
        left = next((x for x in range(self.width)
                     if self.longest_ink_run((x, y) for y in range(self.height)) >= 300), None)
        if top is None or left is None:
            return None
        return left - 18 * self.scale, top - 18 * self.scale

    def stones(self):
        origin = self.locate()
        if origin is None:
            return None
        left, top = origin
        s = self.scale
        found = []
        for col in range(15):
            for row_from_top in range(15):
                x, y = left + (19 + 24 * col) * s, top + (19 + 24 * row_from_top) * s
                name = "ABCDEFGHIJKLMNO"[col] + str(15 - row_from_top)
                dark = self.at(x + 4 * s, y + 3 * s)
                light = self.at(x + 3 * s, y - 7 * s)
                mark = self.at(x, y) == (255, 0, 0)
                if max(dark) < 90:
                    found.append("black " + name + (" mark" if mark else ""))
                elif min(light[:2]) > 200 and light[2] > 190:
                    found.append("white " + name + (" mark" if mark else ""))
        return found


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[1] not in ("locate", "stones"):
        print(__doc__, file=sys.stderr)
        return 2
    shot = Shot(sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 1)
    if sys.argv[1] == "locate":
        origin = shot.locate()
        if origin is None:
            return 1
        print(*origin)
    else:
        stones = shot.stones()
        if stones is None:
            return 1
        print("\n".join(stones))
    return 0


if __name__ == "__main__":
    sys.exit(main())
