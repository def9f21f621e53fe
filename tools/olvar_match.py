#!/usr/bin/env python3
"""olvar-match: plays two Gomocup brains against each other on a 15 x 15 board.

Every opening of the list (the 26 standard three-stone openings, or those of --openings-file)
is played twice, the brains swapping colours; the side whose turn follows the opening's stones
moves first (White, after the three stones of a standard opening). A brain loses the game with
a move that is off the board or on a stone, a reply that is not a move, a reply later than the
per-move limit (plus a tolerance) or past its per-game time, or no reply at all. The winner is
judged by the rule: Gomoku, five or more in a row; Renju, Black wins only with exactly five and
loses with a double three, a double four or an overline, White wins with five or more.

One line is printed per game, then the score of the first brain as W-L-D and a percentage, its
results with each colour, and the Elo difference they mean with a 95 % interval. With --moves
each game's line is followed by its moves and, for a brain that writes a stats line per move
(pbrain-olvar --stats), the score and depth of each of its moves, as the brain saw them.

    olvar-match [options] "BRAIN1 COMMAND" "BRAIN2 COMMAND"

Python 3 standard library only.
"""

import argparse
import concurrent.futures
import math
import os
import queue
import shlex
import signal
import subprocess
import sys
import threading
import time

SIZE = 15
EMPTY, BLACK, WHITE = 0, 1, 2
DIRECTIONS = ((1, 0), (0, 1), (1, 1), (1, -1))
CENTRE = (7, 7)


# ---------------------------------------------------------------------------------------------
# Openings


def standard_openings():
    """The 26 standard openings as lists of three (x, y) points (y down), Black, White, Black.

    The second stone touches the centre stone straight (13 direct openings) or diagonally (13
    indirect ones); the third lies within two lines of the centre. One representative is kept for
    each pair of positions that mirror onto each other while keeping the first two stones.
    """
    openings = []
    cx, cy = CENTRE
    for second, keep in (((0, -1), lambda dx, dy: dx >= 0), ((1, -1), lambda dx, dy: dx + dy >= 0)):
        for dy in range(-2, 3):
            for dx in range(-2, 3):
                if (dx, dy) in ((0, 0), second) or not keep(dx, dy):
                    continue
                openings.append([(cx, cy), (cx + second[0], cy + second[1]), (cx + dx, cy + dy)])
    return openings


# ---------------------------------------------------------------------------------------------
# The judge


class Board:
    """A 15 x 15 board of EMPTY, BLACK and WHITE with the winning and foul tests."""

    def __init__(self):
        self.cells = [[EMPTY] * SIZE for _ in range(SIZE)]
        self.count = 0

    def get(self, x, y):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            return self.cells[y][x]
        return None

    def put(self, x, y, colour):
        self.cells[y][x] = colour
        self.count += 1 if colour != EMPTY else -1

    def run(self, x, y, dx, dy, colour):
        """Length of the row of `colour` through (x, y) along (dx, dy), (x, y) counted."""
        n = 1
        for sign in (1, -1):
            k = 1
            while self.get(x + sign * k * dx, y + sign * k * dy) == colour:
                n += 1
                k += 1
        return n

    def longest(self, x, y, colour):
        return max(self.run(x, y, dx, dy, colour) for dx, dy in DIRECTIONS)

    def black_fours(self, x, y, dx, dy):
        """Fours of the Black stone on (x, y) along one line: distinct sets of four stones that
        one more stone turns into exactly five."""
        fours = set()
        for start in range(-4, 1):
            cells = [(x + (start + i) * dx, y + (start + i) * dy) for i in range(5)]
            values = [self.get(cx, cy) for cx, cy in cells]
            if values.count(BLACK) != 4 or values.count(EMPTY) != 1:
                continue
            before = self.get(cells[0][0] - dx, cells[0][1] - dy)
            after = self.get(cells[4][0] + dx, cells[4][1] + dy)
            if before == BLACK or after == BLACK:
                continue  # the stone would make six or more
            fours.add(frozenset(c for c, v in zip(cells, values) if v == BLACK))
        return len(fours)

    def makes_straight_four(self, x, y, qx, qy, dx, dy):
        """True when Black's stones on (x, y) and (qx, qy) stand in four in a row along the line
        with both ends free, each end making exactly five."""
        for start in range(-3, 1):
            cells = [(x + (start + i) * dx, y + (start + i) * dy) for i in range(4)]
            if (qx, qy) not in cells or any(self.get(cx, cy) != BLACK for cx, cy in cells):
                continue
            ends = [(cells[0][0] - dx, cells[0][1] - dy), (cells[3][0] + dx, cells[3][1] + dy)]
            if all(self.get(ex, ey) == EMPTY and self.makes_exact_five(ex, ey, dx, dy)
                   for ex, ey in ends):
                return True
        return False

    def makes_exact_five(self, x, y, dx, dy):
        self.put(x, y, BLACK)
        five = self.run(x, y, dx, dy, BLACK) == 5
        self.put(x, y, EMPTY)
        return five

    def black_threes(self, x, y, depth):
        """Lines through the Black stone on (x, y) that hold a real three: a further stone, itself
        no foul, would make a straight four with it."""
        threes = 0
        for dx, dy in DIRECTIONS:
            if self.black_fours(x, y, dx, dy):
                continue
            found = False
            for k in range(-4, 5):
                qx, qy = x + k * dx, y + k * dy
                if k == 0 or self.get(qx, qy) != EMPTY:
                    continue
                self.put(qx, qy, BLACK)
                if self.makes_straight_four(x, y, qx, qy, dx, dy):
                    found = not self.black_foul(qx, qy, depth + 1)
                self.put(qx, qy, EMPTY)
                if found:
                    break
            threes += found
        return threes

    def black_foul(self, x, y, depth=0):
        """The foul of the Black stone just put on (x, y) under Renju, or None. Exactly five is
        never a foul."""
        if any(self.run(x, y, dx, dy, BLACK) == 5 for dx, dy in DIRECTIONS):
            return None
        if self.longest(x, y, BLACK) > 5:
            return "overline"
        if sum(self.black_fours(x, y, dx, dy) for dx, dy in DIRECTIONS) > 1:
            return "double four"
        if depth < 8 and self.black_threes(x, y, depth) > 1:
            return "double three"
        return None


def judge_move(board, x, y, colour, renju):
    """Puts the stone and returns None while the game goes on, else (winner, reason)."""
    board.put(x, y, colour)
    other = WHITE if colour == BLACK else BLACK
    if renju and colour == BLACK:
        if any(board.run(x, y, dx, dy, BLACK) == 5 for dx, dy in DIRECTIONS):
            return colour, "five"
        foul = board.black_foul(x, y)
        if foul:
            return other, "Black " + foul
    elif board.longest(x, y, colour) >= 5:
        return colour, "five"
    if board.count == SIZE * SIZE:
        return EMPTY, "full board"
    return None


# ---------------------------------------------------------------------------------------------
# Brain processes


# The brain processes that are running, so that a runner told to stop can end them: a brain whose
# standard input closes may not stop by itself (one seen here spun at full speed for an hour).
_running = set()
_running_lock = threading.Lock()


def end_brains_and_exit(signum, frame):
    """Signal handler: kills every running brain, then ends the runner at once."""
    with _running_lock:
        processes = list(_running)
    for process in processes:
        try:
            process.kill()
        except OSError:
            pass
    os._exit(128 + signum)


class Brain:
    """One running brain process: lines out through a reader thread, stats from stderr."""

    def __init__(self, name, command, cwd=None):
        self.name = name
        self.command = command
        self.nodes = 0
        self.seconds = 0.0
        self.searches = 0
        # The completed depths of the moves a search decided (depth above 0), and their count.
        self.depths = 0
        self.searched = 0
        # Every stats line's score and depth as "SCORE/DEPTH", in the order of the moves, and how
        # many moves the brain has answered: a brain with --stats writes one line per move.
        self.scores = []
        self.answered = 0
        self.lock = threading.Lock()
        self.process = subprocess.Popen(shlex.split(command), stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, cwd=cwd)
        with _running_lock:
            _running.add(self.process)
        self.lines = queue.Queue()
        self.readers = [threading.Thread(target=self._read_stdout, daemon=True),
                        threading.Thread(target=self._read_stderr, daemon=True)]
        for reader in self.readers:
            reader.start()

    def _read_stdout(self):
        for raw in self.process.stdout:
            self.lines.put(raw.decode("utf-8", "replace").rstrip("\r\n"))
        self.lines.put(None)

    def _read_stderr(self):
        for raw in self.process.stderr:
            words = raw.decode("utf-8", "replace").split()
            if words[:1] != ["stats"]:
                continue
            fields = dict(w.split("=", 1) for w in words[1:] if "=" in w)
            try:
                with self.lock:
                    self.nodes += int(fields["nodes"])
                    self.seconds += float(fields["seconds"])
                    self.searches += 1
                    depth = int(fields.get("depth", 0))
                    self.scores.append("%s/%d" % (fields.get("score", "?"), depth))
                    if depth > 0:
                        self.depths += depth
                        self.searched += 1
            except (KeyError, ValueError):
                pass

    def game_scores(self, first, wait=2.0):
        """The scores of the moves answered from number `first` on, once their stats lines are
        in (waiting up to `wait` seconds for the last ones); empty for a brain without stats."""
        end = time.monotonic() + wait
        while True:
            with self.lock:
                if not self.scores:
                    return []
                if len(self.scores) >= self.answered or time.monotonic() >= end:
                    return self.scores[first:self.answered]
            time.sleep(0.01)

    def send(self, *lines):
        try:
            self.process.stdin.write("".join(line + "\r\n" for line in lines).encode())
            self.process.stdin.flush()
            return True
        except (BrokenPipeError, OSError):
            return False

    def drain(self):
        while True:
            try:
                self.lines.get_nowait()
            except queue.Empty:
                return

    def reply(self, timeout):
        """The next reply line that is not MESSAGE or DEBUG, or None after `timeout` seconds or
        at the end of output."""
        end = time.monotonic() + timeout
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return None
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                return None
            if line is None:
                self.lines.put(None)  # stays ended
                return None
            if line.split(" ", 1)[0].upper() in ("MESSAGE", "DEBUG"):
                continue
            return line

    def close(self):
        self.send("END")
        try:
            self.process.wait(timeout=2)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        with _running_lock:
            _running.discard(self.process)
        for reader in self.readers:
            reader.join(timeout=2)


def parse_move(line):
    """(x, y) of an "X,Y" reply, or None."""
    parts = line.strip().split(",") if line else []
    if len(parts) != 2 or not all(p.strip().isdigit() for p in parts):
        return None
    return int(parts[0]), int(parts[1])


# ---------------------------------------------------------------------------------------------
# Games


class Match:
    def __init__(self, args):
        self.args = args
        self.renju = args.rule == "renju"
        self.names = args.names or ["A", "B"]
        # nodes, seconds, searches, depths and moves decided by a search
        self.totals = {name: [0, 0.0, 0, 0, 0] for name in self.names}
        self.max_move = {name: 0.0 for name in self.names}
        # Each brain's thinking time over all its moves, and how many moves: their mean shows
        # how much of the per-move limit a brain uses.
        self.move_time = {name: [0.0, 0] for name in self.names}
        self.lock = threading.Lock()

    def start_brain(self, index):
        return Brain(self.names[index], self.args.brains[index])

    def play(self, brains, opening, black):
        """One game; `black` is the index of the brain playing Black. Returns (winner index or
        None for a draw, reason, the moves, whether a brain must be restarted)."""
        args = self.args
        board = Board()
        moves = []
        for i, (x, y) in enumerate(opening):
            board.put(x, y, BLACK if i % 2 == 0 else WHITE)
            moves.append((x, y))
        used = [0.0, 0.0]
        told = [False, False]  # whether the brain has been given the position yet
        for i, brain in enumerate(brains):
            brain.drain()
            brain.send("START %d" % SIZE)
            if brain.reply(args.start_timeout) != "OK":
                return 1 - i, "%s did not start" % brain.name, moves, True
            brain.send("INFO timeout_turn %d" % args.turn_ms[i],
                       "INFO timeout_match %d" % args.game_ms,
                       "INFO max_memory %d" % (350 * 1024 * 1024),
                       "INFO game_type 1",
                       "INFO rule %d" % (4 if self.renju else 0))
        while True:
            colour = BLACK if len(moves) % 2 == 0 else WHITE
            mover = black if colour == BLACK else 1 - black
            brain = brains[mover]
            lines = []
            if args.game_ms > 0:
                lines.append("INFO time_left %d" % max(0, args.game_ms - int(used[mover] * 1000)))
            if told[mover]:
                lines.append("TURN %d,%d" % moves[-1])
            else:
                lines.append("BOARD")
                for i, (x, y) in enumerate(moves):
                    own = (i % 2 == 0) == (colour == BLACK)
                    lines.append("%d,%d,%d" % (x, y, 1 if own else 2))
                lines.append("DONE")
                told[mover] = True
            limit = (args.turn_ms[mover] + args.tolerance_ms) / 1000.0
            if args.game_ms > 0:
                limit = min(limit, (args.game_ms - used[mover] * 1000 + args.tolerance_ms) / 1000)
            started = time.monotonic()
            brain.send(*lines)
            # A line that is no move is a stray piece of an earlier MESSAGE (some brains print a
            # raw byte there, a line feed among them): it is passed over, and named only when no
            # move follows in time.
            stray = None
            while True:
                wait = max(limit, 0) + args.grace_ms / 1000.0 - (time.monotonic() - started)
                line = brain.reply(max(wait, 0))
                if line is None or parse_move(line) is not None:
                    break
                stray = stray or line
            if line is None and stray is not None:
                line = stray
            elapsed = time.monotonic() - started
            used[mover] += elapsed
            with self.lock:
                self.max_move[brain.name] = max(self.max_move[brain.name], elapsed)
                self.move_time[brain.name][0] += elapsed
                self.move_time[brain.name][1] += 1
            loser = mover
            if line is None:
                return 1 - loser, "%s gave no move" % brain.name, moves, True
            brain.answered += 1
            if elapsed > limit:
                return 1 - loser, "%s late (%.0f ms)" % (brain.name, elapsed * 1000), moves, False
            point = parse_move(line)
            if point is None:
                return 1 - loser, "%s answered %r" % (brain.name, line[:60]), moves, False
            x, y = point
            if board.get(x, y) != EMPTY:
                return 1 - loser, "%s played %d,%d: %s" % (
                    brain.name, x, y, "occupied" if board.get(x, y) else "off the board"), \
                    moves, False
            moves.append(point)
            outcome = judge_move(board, x, y, colour, self.renju)
            if outcome:
                winner_colour, reason = outcome
                if winner_colour == EMPTY:
                    return None, reason, moves, False
                winner = black if winner_colour == BLACK else 1 - black
                return winner, "%s %s" % (brains[winner].name, reason), moves, False

    def run_games(self, games):
        """Plays a list of (number, opening index, opening, black index) with one pair of
        brains, restarting a brain that stopped answering. Yields results as they come."""
        brains = [self.start_brain(0), self.start_brain(1)]
        try:
            for number, index, opening, black in games:
                firsts = [brain.answered for brain in brains]
                winner, reason, moves, broken = self.play(brains, opening, black)
                scores = [brain.game_scores(first) for brain, first in zip(brains, firsts)]
                if broken:
                    for i in (0, 1):
                        brains[i].process.kill()
                        brains[i].close()
                        self.collect(brains[i])
                        brains[i] = self.start_brain(i)
                yield number, index, opening, black, winner, reason, moves, scores
        finally:
            for brain in brains:
                brain.close()
                self.collect(brain)

    def collect(self, brain):
        with self.lock, brain.lock:
            total = self.totals[brain.name]
            total[0] += brain.nodes
            total[1] += brain.seconds
            total[2] += brain.searches
            total[3] += brain.depths
            total[4] += brain.searched
            brain.nodes, brain.seconds, brain.searches = 0, 0.0, 0
            brain.depths, brain.searched = 0, 0


def read_openings(lines, renju):
    """The openings of a file's lines: one per line, its stones as "X,Y" separated by blanks,
    Black first; blank lines and lines starting with # are passed over. Raises ValueError naming
    the line of a point off the board or taken twice, or of a stone that ends the game."""
    openings = []
    for number, text in enumerate(lines, 1):
        text = text.strip()
        if not text or text.startswith("#"):
            continue
        board = Board()
        opening = []
        for i, word in enumerate(text.split()):
            point = parse_move(word)
            if point is None or not all(0 <= v < SIZE for v in point):
                raise ValueError("line %d: %r is no point of the board" % (number, word))
            if board.get(*point) != EMPTY:
                raise ValueError("line %d: %s is taken twice" % (number, word))
            colour = BLACK if i % 2 == 0 else WHITE
            board.put(point[0], point[1], colour)
            if judge_move(board, point[0], point[1], colour, renju):
                raise ValueError("line %d: the stone on %s ends the game" % (number, word))
            opening.append(point)
        openings.append(opening)
    return openings


def game_line(number, opening_number, opening, black, white, result, reason, length):
    """The line printed for a finished game: its number, its opening's number (from 1) and
    stones, the names with each colour, the result ("draw" or "NAME wins"), its reason and the
    number of moves."""
    return "game %d opening %d (%s) black=%s white=%s: %s (%s) after %d moves" % (
        number, opening_number, " ".join(point_name(p) for p in opening), black, white, result,
        reason, length)


def score_percent(wins, losses, draws):
    """The percentage of the points won, a draw counting half; 0 with no game."""
    played = wins + losses + draws
    return 100.0 * (wins + 0.5 * draws) / played if played else 0.0


def point_name(point):
    return "%d,%d" % point


def turn_limits(text):
    """"N" or "N,M": the per-move limits of the two brains in milliseconds."""
    try:
        limits = [int(part) for part in text.split(",")]
    except ValueError:
        limits = []
    if len(limits) not in (1, 2) or min(limits) <= 0:
        raise argparse.ArgumentTypeError("expected N or N,M milliseconds")
    return limits * 2 if len(limits) == 1 else limits


def elo_estimate(wins, losses, draws):
    """The Elo difference that the first brain's score means, and its 95 % interval, as a tuple
    (elo, low, high). A bound beyond a score of 0 or 1 is None (no finite value); so is
    everything without games or when every game went one way."""
    games = wins + losses + draws
    if games == 0 or wins == games or losses == games:
        return None, None, None

    def elo(score):
        if score <= 0.0 or score >= 1.0:
            return None
        return -400.0 * math.log10(1.0 / score - 1.0)

    score = (wins + 0.5 * draws) / games
    # The spread of one game's result (1, 1/2 or 0) about the mean, then of the mean.
    deviation = math.sqrt((wins * (1.0 - score) ** 2 + draws * (0.5 - score) ** 2 +
                           losses * score ** 2) / games)
    margin = 1.96 * deviation / math.sqrt(games)
    return elo(score), elo(score - margin), elo(score + margin)


def elo_text(estimate):
    """An Elo estimate of elo_estimate as text, such as "-174 (95 % interval -260 to -100)"."""
    def signed(value):
        # Rounded first, so that a value just below zero reads +0, not -0.
        return "%+d" % round(value)

    elo, low, high = estimate
    if elo is None:
        return "n/a"
    low_text = "-inf" if low is None else signed(low)
    high_text = "+inf" if high is None else signed(high)
    return "%s (95 %% interval %s to %s)" % (signed(elo), low_text, high_text)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("brains", nargs=2, help="the two brain commands")
    parser.add_argument("--names", nargs=2, help="names for the two brains (default A B)")
    parser.add_argument("--rule", choices=("gomoku", "renju"), default="gomoku")
    parser.add_argument("--openings", type=int,
                        help="how many of the openings to play, each twice (default all)")
    parser.add_argument("--first-opening", type=int, default=0, help="index of the first opening")
    parser.add_argument("--openings-file",
                        help="play the openings of this file instead: one per line, its stones "
                             "as X,Y separated by blanks, Black first; # starts a comment line")
    parser.add_argument("--turn-ms", type=turn_limits, default=[5000, 5000],
                        help="per-move limit, or a limit for each brain as A,B (default 5000)")
    parser.add_argument("--game-ms", type=int, default=0,
                        help="each brain's time for a whole game, 0 for none (default 0)")
    parser.add_argument("--tolerance-ms", type=int, default=100,
                        help="lateness forgiven on every move (default 100)")
    parser.add_argument("--grace-ms", type=int, default=2000,
                        help="how long past its limit a reply is waited for (default 2000)")
    parser.add_argument("--start-timeout", type=float, default=15.0,
                        help="seconds a brain has to answer START (default 15)")
    parser.add_argument("--jobs", type=int, default=1, help="games played at once (default 1)")
    parser.add_argument("--moves", action="store_true",
                        help="print the moves of every game, and the score/depth of each move of "
                        "a brain that writes stats lines (pbrain-olvar --stats)")
    args = parser.parse_args(argv)
    if args.names and args.names[0] == args.names[1]:
        parser.error("the two names must differ")
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, end_brains_and_exit)

    openings = standard_openings()
    if args.openings_file:
        try:
            with open(args.openings_file, encoding="utf-8") as f:
                openings = read_openings(f, args.rule == "renju")
        except (OSError, UnicodeDecodeError, ValueError) as e:
            parser.error("openings file %s: %s" % (args.openings_file, e))
    match = Match(args)
    end = len(openings) if args.openings is None else args.first_opening + args.openings
    openings = openings[args.first_opening:end]
    games = []
    for k, opening in enumerate(openings):
        for black in (0, 1):
            games.append((len(games) + 1, args.first_opening + k, opening, black))
    jobs = max(1, min(args.jobs, len(games)))
    shares = [games[j::jobs] for j in range(jobs)]

    score = [0, 0, 0]  # wins, losses, draws of the first brain
    by_colour = [[0, 0, 0], [0, 0, 0]]  # the same with Black, with White
    print_lock = threading.Lock()

    def worker(share):
        for number, index, opening, black, winner, reason, moves, scores in match.run_games(
                share):
            # A win of the first brain is its outcome 0, a loss 1, a draw 2; `black` is 0 when
            # it plays Black.
            outcome = 2 if winner is None else winner
            result = "draw" if winner is None else "%s wins" % match.names[winner]
            score[outcome] += 1
            by_colour[black][outcome] += 1
            with print_lock:
                print(game_line(number, index + 1, opening, match.names[black],
                                match.names[1 - black], result, reason, len(moves)), flush=True)
                if args.moves:
                    print("  moves: " + " ".join(point_name(p) for p in moves), flush=True)
                    for name, brain_scores in zip(match.names, scores):
                        if brain_scores:
                            print("  scores %s: %s" % (name, " ".join(brain_scores)), flush=True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for future in [pool.submit(worker, share) for share in shares]:
            future.result()

    for name in match.names:
        nodes, seconds, searches, depths, searched = match.totals[name]
        speed = "%.0f nodes/s" % (nodes / seconds) if seconds > 0 else "no stats"
        if searched > 0:
            speed += ", mean depth %.1f over %d searched moves" % (depths / searched, searched)
        total, count = match.move_time[name]
        mean = total / count if count else 0.0
        print("%s: longest move %.0f ms, mean %.0f ms, %d searches, %d nodes in %.1f s, %s" % (
            name, match.max_move[name] * 1000, mean * 1000, searches, nodes, seconds, speed))
    percent = score_percent(*score)
    print("score %s vs %s: %d-%d-%d %.1f%%" % (match.names[0], match.names[1], score[0], score[1],
                                               score[2], percent))
    print("%s as Black %d-%d-%d, as White %d-%d-%d" % ((match.names[0],) + tuple(by_colour[0]) +
                                                     tuple(by_colour[1])))
    print("Elo %s vs %s: %s" % (match.names[0], match.names[1], elo_text(elo_estimate(*score))),
          flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
