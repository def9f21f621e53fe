#!/usr/bin/env python3
"""olvar-paired: compares two brains' olvar-match results against the same opponent, paired by
opening.

Each side is one or more olvar-match logs of one brain against the opponent on the same openings
(for instance a changed brain and the unchanged one, played at the same time). Only the openings
that each side played in full, both colours, count. For each such opening the difference of the
two sides' points there is one sample; the mean difference is given in points a game (in percent)
with its standard error. Pairing by opening takes out most of the openings' own luck, which
otherwise drowns a change of a few points.

    olvar-paired --name olvar --base 'base-*.log' --test 'changed-*.log'

Python 3 standard library only.
"""

import argparse
import glob
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import olvar_match  # noqa: E402

# The line olvar_match.game_line prints.
GAME = re.compile(r"game \d+ opening (\d+) \(.*\) black=(\S+) white=(\S+): (draw|\S+ wins) \(.*\) "
                  r"after \d+ moves$")


def read_results(lines, name):
    """{opening: [points of `name` in each game]} from the lines of olvar-match logs."""
    results = {}
    for line in lines:
        found = GAME.match(line.rstrip("\n"))
        if not found:
            continue
        opening, black, white, result = found.groups()
        if name not in (black, white):
            continue
        if result == "draw":
            points = 0.5
        else:
            points = 1.0 if result == "%s wins" % name else 0.0
        results.setdefault(int(opening), []).append(points)
    return results


def read_logs(patterns, name):
    """read_results over every file that matches one of `patterns`."""
    lines = []
    for pattern in patterns:
        paths = sorted(glob.glob(pattern))
        if not paths:
            raise SystemExit("no log matches %s" % pattern)
        for path in paths:
            with open(path, encoding="utf-8") as f:
                lines.extend(f.readlines())
    return read_results(lines, name)


def compare(base, test):
    """The paired comparison of two read_results: (openings, base's W-L-D, test's W-L-D, mean
    difference test - base in points a game, its standard error), over the openings both played
    twice; the error is None for fewer than two openings."""
    common = sorted(o for o in base if len(base[o]) == 2 and len(test.get(o, [])) == 2)
    tallies = []
    for side in (base, test):
        games = [p for o in common for p in side[o]]
        tallies.append((games.count(1.0), games.count(0.0), games.count(0.5)))
    differences = [(sum(test[o]) - sum(base[o])) / 2 for o in common]
    n = len(differences)
    mean = sum(differences) / n if n else 0.0
    error = None
    if n >= 2:
        variance = sum((d - mean) ** 2 for d in differences) / (n - 1)
        error = math.sqrt(variance / n)
    return n, tallies[0], tallies[1], mean, error


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--name", required=True, help="the brain's name in the logs (--names)")
    parser.add_argument("--base", nargs="+", required=True, help="the first side's logs (globs)")
    parser.add_argument("--test", nargs="+", required=True, help="the second side's logs (globs)")
    args = parser.parse_args(argv)
    n, base, test, mean, error = compare(read_logs(args.base, args.name),
                                         read_logs(args.test, args.name))
    print("openings played twice by both: %d" % n)
    for label, tally in (("base", base), ("test", test)):
        print("%s: %d-%d-%d %.1f%%" % ((label,) + tally + (olvar_match.score_percent(*tally),)))
    error_text = "n/a" if error is None else "%.1f" % (100 * error)
    print("test - base: %+.1f points a game (standard error %s)" % (100 * mean, error_text))
    return 0


if __name__ == "__main__":
    sys.exit(main())
