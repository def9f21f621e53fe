"""olvar-paired: reading olvar-match logs and the comparison paired by opening."""

import os
import sys
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import olvar_match as m  # noqa: E402
import olvar_paired as p  # noqa: E402


def game(number, opening, black, white, result, reason=None):
    """A result line as olvar-match prints it."""
    if reason is None:
        reason = "full board" if result == "draw" else "%s five" % result.split()[0]
    return m.game_line(number, opening, [(7, 7), (8, 8)], black, white, result, reason, 40) + "\n"


class Paired(unittest.TestCase):
    def test_reads_the_named_brains_points(self):
        lines = [
            game(1, 1, "olvar", "pz", "olvar wins"),
            "  moves: 7,7 8,8\n",
            game(2, 1, "pz", "olvar", "pz wins"),
            game(3, 2, "olvar", "pz", "draw"),
            # A reason may hold parentheses of its own.
            game(4, 2, "pz", "olvar", "olvar wins", "pz late (1234 ms)"),
            "score olvar vs pz: 2-1-1 62.5%\n",
        ]
        self.assertEqual(p.read_results(lines, "olvar"), {1: [1.0, 0.0], 2: [0.5, 1.0]})
        self.assertEqual(p.read_results(lines, "other"), {})

    def test_pairs_only_openings_both_played_twice(self):
        base = {1: [1.0, 0.0], 2: [0.0, 0.0], 3: [1.0, 1.0], 4: [0.0, 0.0]}
        # Opening 3 is half played and opening 4 missing on the test side: neither counts.
        test = {1: [1.0, 1.0], 2: [0.5, 0.0], 3: [0.0], 5: [1.0, 1.0]}
        n, base_tally, test_tally, mean, error = p.compare(base, test)
        self.assertEqual(n, 2)
        self.assertEqual(base_tally, (1, 3, 0))
        self.assertEqual(test_tally, (2, 1, 1))
        # Differences a game: +0.5 on opening 1, +0.25 on opening 2.
        self.assertAlmostEqual(mean, 0.375)
        self.assertAlmostEqual(error, 0.125)
        self.assertIsNone(p.compare({1: [1.0, 0.0]}, {1: [0.0, 0.0]})[4])


if __name__ == "__main__":
    unittest.main()
