"""The judge, the openings, the scores and the stopping of olvar-match."""

import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools")
sys.path.insert(0, TOOLS)
import olvar_match as m  # noqa: E402


def board_from(rows):
    """A Board from rows of text: X Black, O White, anything else empty; row 0 is y 0."""
    board = m.Board()
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c in "XO":
                board.put(x, y, m.BLACK if c == "X" else m.WHITE)
    return board


class Judge(unittest.TestCase):
    def judge(self, rows, point, colour=m.BLACK, renju=True):
        return m.judge_move(board_from(rows), point[0], point[1], colour, renju)

    def test_rows_of_five_and_more(self):
        cases = [
            # rows, move, colour, renju, expected
            (["XXXX."], (4, 0), m.BLACK, True, (m.BLACK, "five")),
            (["XXXX.X"], (4, 0), m.BLACK, True, (m.WHITE, "Black overline")),
            (["XXXX.X"], (4, 0), m.BLACK, False, (m.BLACK, "five")),
            (["OOOO.O"], (4, 0), m.WHITE, True, (m.WHITE, "five")),
            (["XXX.."], (3, 0), m.BLACK, True, None),
            (["O", "O", "O", "O", "."], (0, 4), m.WHITE, False, (m.WHITE, "five")),
        ]
        for rows, point, colour, renju, expected in cases:
            with self.subTest(rows=rows, renju=renju):
                self.assertEqual(self.judge(rows, point, colour, renju), expected)

    def test_renju_fouls_of_black(self):
        double_three = ["..............", "..X...........", "..X...........",
                        "..............", "...XX........."]
        cases = [
            ("double three", double_three, (2, 4), (m.WHITE, "Black double three")),
            # Two fours in one line: X.XXX.X with the middle stone last.
            ("double four in a line", ["X.X.X.X"], (3, 0), (m.WHITE, "Black double four")),
            ("double four across", [".XXX....", "........", "....X...", "....X...",
                                    "....X..."], (4, 0), (m.WHITE, "Black double four")),
            # Four and three together are allowed.
            ("four three", [".XXX....", "........", "....X...", "....X..."], (4, 0), None),
            # The row three is closed by White, so only one three remains.
            ("blocked three", [".....", "..X..", "..X..", ".....", "OXX.."], (3, 4), None),
            # Five made together with a double four still wins.
            ("five beats foul", ["XXXX.....", "....X....", "....X....", "....X...."], (4, 0),
             (m.BLACK, "five")),
        ]
        for name, rows, point, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.judge(rows, point), expected)
            with self.subTest(name + " for White"):
                white_rows = [r.replace("X", "x").replace("O", "X").replace("x", "O") for r in rows]
                outcome = self.judge(white_rows, point, m.WHITE)
                self.assertIn(outcome, (None, (m.WHITE, "five")))

    def test_three_whose_four_needs_a_foul_point_is_no_three(self):
        # The move (3,7) makes an open three in its column and .XX.X. in its row; the row's only
        # straight four comes from (4,7), which would make six in column 4. So the row holds no
        # real three and the move is allowed. With column 4 shortened, (4,7) is a fair point and
        # the same move is a double three.
        row_and_column = [(2, 7), (5, 7), (3, 5), (3, 6)]
        for column_four, expected in (([(4, 5), (4, 6), (4, 8), (4, 9), (4, 10)], None),
                                      ([(4, 8), (4, 9)], (m.WHITE, "Black double three"))):
            with self.subTest(column_four=column_four):
                board = m.Board()
                for x, y in row_and_column + column_four:
                    board.put(x, y, m.BLACK)
                self.assertEqual(m.judge_move(board, 3, 7, m.BLACK, True), expected)

    def test_full_board_is_a_draw(self):
        board = m.Board()
        pattern = "XXOO"
        for y in range(m.SIZE):
            for x in range(m.SIZE):
                if (x, y) != (14, 14):
                    board.put(x, y, m.BLACK if pattern[(x + 2 * (y % 2)) % 4] == "X" else m.WHITE)
        self.assertEqual(m.judge_move(board, 14, 14, m.WHITE, False), (m.EMPTY, "full board"))


class Openings(unittest.TestCase):
    def test_the_26_standard_openings(self):
        openings = m.standard_openings()
        self.assertEqual(len(openings), 26)
        self.assertEqual(len({tuple(o) for o in openings}), 26)
        for first, second, third in openings:
            self.assertEqual(first, (7, 7))
            self.assertIn(second, ((7, 6), (8, 6)))
            self.assertLessEqual(max(abs(third[0] - 7), abs(third[1] - 7)), 2)
            self.assertNotIn(third, (first, second))
        self.assertEqual(sum(o[1] == (7, 6) for o in openings), 13)

    def test_read_openings(self):
        lines = ["# balanced", "", "7,7 7,6 8,5 ", "7,7 8,8"]
        self.assertEqual(m.read_openings(lines, False),
                         [[(7, 7), (7, 6), (8, 5)], [(7, 7), (8, 8)]])
        bad = [
            ("7,7 7,15", "line 1: '7,15' is no point"),
            ("7,7 x", "line 1: 'x' is no point"),
            ("7,7 7,6 7,7", "line 1: 7,7 is taken twice"),
            ("0,0 1,0 0,1 1,1 0,2 1,2 0,3 1,3 0,4", "line 1: the stone on 0,4 ends"),
        ]
        for line, message in bad:
            with self.assertRaises(ValueError) as caught:
                m.read_openings([line], False)
            self.assertIn(message, str(caught.exception))
        # Black's double three is a foul under Renju only.
        double_three = ["7,7 0,0 7,8 0,14 8,6 14,0 9,6 14,14 7,6"]
        self.assertEqual(len(m.read_openings(double_three, False)), 1)
        with self.assertRaises(ValueError):
            m.read_openings(double_three, True)

    def test_the_five_stone_openings_files(self):
        # Every opening is new: none is another's turn or mirror, within a file or across them.
        def canonical(opening):
            images = []
            for flip_x in (1, -1):
                for flip_y in (1, -1):
                    for swap in (False, True):
                        image = []
                        for x, y in opening:
                            dx, dy = flip_x * (x - 7), flip_y * (y - 7)
                            if swap:
                                dx, dy = dy, dx
                            image.append((dx, dy))
                        images.append((tuple(sorted(image[0::2])), tuple(sorted(image[1::2]))))
            return min(images)

        seen = set()
        files = (("gomoku_five_stones.txt", 25), ("gomoku_five_stones_200.txt", 200),
                 ("gomoku_five_stones_check.txt", 400))
        for name, count in files:
            with open(os.path.join(TOOLS, "openings", name), encoding="utf-8") as f:
                openings = m.read_openings(f, False)
            self.assertEqual(len(openings), count, name)
            self.assertTrue(all(len(o) == 5 and o[0] == (7, 7) for o in openings), name)
            seen.update(canonical(o) for o in openings)
        self.assertEqual(len(seen), 625)

    def test_parse_move(self):
        self.assertEqual(m.parse_move("3,14"), (3, 14))
        for bad in ("", "ERROR x", "3", "3,4,5", "a,b", "-1,2", None):
            self.assertIsNone(m.parse_move(bad))


class Score(unittest.TestCase):
    def test_elo_estimate(self):
        # (wins, losses, draws) -> (elo, low, high) to the nearest point, None where infinite.
        cases = [
            ((5, 5, 0), (0, -252, 252)),
            ((0, 0, 6), (0, 0, 0)),
            ((30, 10, 0), (191, 82, 353)),
            ((28, 76, 0), (-173, -259, -104)),
            ((1, 0, 1), (191, -68, None)),
            ((0, 4, 0), (None, None, None)),
            ((0, 0, 0), (None, None, None)),
        ]
        for score, expected in cases:
            got = tuple(None if v is None else round(v) for v in m.elo_estimate(*score))
            self.assertEqual(got, expected, score)

    def test_elo_text(self):
        self.assertEqual(m.elo_text((-174.2, -254.4, -103.9)), "-174 (95 % interval -254 to -104)")
        self.assertEqual(m.elo_text((190.8, -67.9, None)), "+191 (95 % interval -68 to +inf)")
        self.assertEqual(m.elo_text((None, None, None)), "n/a")
        self.assertEqual(m.elo_text((-0.0, -251.8, 251.8)), "+0 (95 % interval -252 to +252)")


# A brain that writes its process number to the file it is given, then never answers and never
# ends, not even when its input closes.
STUBBORN_BRAIN = """
import os, sys, time
with open(sys.argv[1] + ".tmp", "w") as f:
    f.write(str(os.getpid()))
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
while True:
    time.sleep(0.05)
"""


# A brain that takes the first free point in reading order; with "stats" it writes a stats line
# per move whose score is the count of its moves so far.
FIRST_FREE_BRAIN = """
import sys
stats = sys.argv[1:] == ["stats"]
taken, answered, board = set(), 0, None
def reply():
    global answered
    x, y = next((x, y) for y in range(15) for x in range(15) if (x, y) not in taken)
    taken.add((x, y))
    answered += 1
    print("%d,%d" % (x, y), flush=True)
    if stats:
        print("stats nodes=1 seconds=0.0 depth=1 score=%d" % answered, file=sys.stderr, flush=True)
for line in sys.stdin:
    words = line.strip().replace(",", " ").split()
    if not words:
        continue
    if board is not None:
        if words[0] == "DONE":
            board = None
            reply()
        else:
            taken.add((int(words[0]), int(words[1])))
    elif words[0] == "START":
        taken = set()
        print("OK", flush=True)
    elif words[0] == "BOARD":
        board, taken = True, set()
    elif words[0] == "TURN":
        taken.add((int(words[1]), int(words[2])))
        reply()
    elif words[0] == "END":
        break
"""


class Scores(unittest.TestCase):
    def test_each_game_lists_the_scores_of_its_own_moves(self):
        with tempfile.TemporaryDirectory() as folder:
            brain = os.path.join(folder, "brain.py")
            with open(brain, "w") as f:
                f.write(FIRST_FREE_BRAIN)
            out = subprocess.run(
                [sys.executable, os.path.join(TOOLS, "olvar_match.py"), "--openings", "1",
                 "--moves", "%s %s stats" % (sys.executable, brain),
                 "%s %s" % (sys.executable, brain)],
                capture_output=True, text=True, timeout=300).stdout.splitlines()
        games = [i for i, line in enumerate(out) if line.startswith("game ")]
        self.assertEqual(len(games), 2)
        self.assertFalse(any(line.startswith("  scores B") for line in out))
        answered = 0
        for i in games:
            moves = out[i + 1].split()[1:]
            self.assertTrue(out[i + 2].startswith("  scores A: "), out[i + 2])
            scores = out[i + 2].split()[2:]
            # A moves first after the three stones when it is White (game 1 has it Black).
            a_moves = (len(moves) - 3 + ("black=B" in out[i])) // 2
            self.assertEqual(scores, ["%d/1" % n for n in range(answered + 1,
                                                                 answered + a_moves + 1)])
            answered += a_moves


def read_pid(path):
    """The process number a brain wrote to `path`."""
    with open(path) as f:
        return int(f.read())


def ended(pid):
    """True when the process is gone or only waits to be reaped."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
    except FileNotFoundError:
        return True


class Stopping(unittest.TestCase):
    def test_a_stopped_runner_ends_its_brains(self):
        for signum in (signal.SIGTERM, signal.SIGINT):
            with self.subTest(signal=signum), tempfile.TemporaryDirectory() as folder:
                brain = os.path.join(folder, "brain.py")
                with open(brain, "w") as f:
                    f.write(STUBBORN_BRAIN)
                pid_files = [os.path.join(folder, name) for name in ("a", "b")]
                runner = subprocess.Popen(
                    [sys.executable, os.path.join(TOOLS, "olvar_match.py"), "--openings", "1",
                     "--start-timeout", "120"] +
                    ["%s %s %s" % (sys.executable, brain, p) for p in pid_files],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                try:
                    deadline = time.monotonic() + 60
                    while not all(os.path.exists(p) for p in pid_files):
                        self.assertLess(time.monotonic(), deadline, "the brains did not start")
                        time.sleep(0.05)
                    pids = [read_pid(p) for p in pid_files]
                    runner.send_signal(signum)
                    self.assertEqual(runner.wait(timeout=60), 128 + signum)
                    deadline = time.monotonic() + 60
                    while not all(ended(pid) for pid in pids):
                        self.assertLess(time.monotonic(), deadline, "a brain outlived its runner")
                        time.sleep(0.05)
                finally:
                    runner.kill()
                    runner.wait()
                    for p in filter(os.path.exists, pid_files):
                        try:
                            os.kill(read_pid(p), signal.SIGKILL)
                        except ProcessLookupError:
                            pass


if __name__ == "__main__":
    unittest.main()
