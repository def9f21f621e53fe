#!/usr/bin/env python3
"""olvar-tune: tunes the master search's values by self-play (simultaneous perturbation, SPSA).

Each round moves every tuned value by its step, up in one copy of the brain and down in the
other, each direction drawn at random; the two copies (the brain with --tune NAME=VALUE for
every value) play a few openings twice, colours swapped, with olvar-match; then every value
moves toward the copy that won, by a share of its step that shrinks as the rounds go on:

    value += a_k * step * (wins - losses) / games * direction,  a_k = A / (1 + k / 50) ** 0.602

Several rounds run at once (--workers), each on the values as they stood when it began, so that
the machine stays busy while a round waits for its longest game. The state (round number and
values, and the values after every round) is kept in --state after every round: a stopped run
goes on from there. --report prints the mean of the last rounds' values, rounded, as --tune
arguments.

The values to tune come from --params, a file of lines "NAME START STEP [LEAST MOST]" (# starts
a comment); NAME is a name the brain's --tune knows. A changed copy never gets a value outside
LEAST..MOST.

    olvar-tune --brain BRAIN --params FILE --openings-file FILE [options]
    olvar-tune --state FILE --params FILE --report 60

Python 3 standard library only.
"""

import argparse
import json
import os
import random
import re
import shlex
import subprocess
import sys
import threading

MATCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "olvar_match.py")


def read_params(path):
    """The tuned values of a params file: a list of (name, start, step, least, most)."""
    params = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) not in (3, 5):
                raise SystemExit("%s:%d: want NAME START STEP [LEAST MOST]" % (path, number))
            name = words[0]
            start, step = float(words[1]), float(words[2])
            least, most = (float(words[3]), float(words[4])) if len(words) == 5 else (-1e18, 1e18)
            if step <= 0 or not least <= start <= most:
                raise SystemExit("%s:%d: the step must be positive and the start in range"
                                 % (path, number))
            params.append((name, start, step, least, most))
    if not params:
        raise SystemExit("%s: no values to tune" % path)
    return params


def count_openings(path):
    with open(path) as f:
        return sum(1 for line in f if line.strip() and not line.lstrip().startswith("#"))


def tune_arguments(params, values):
    """The brain's --tune arguments for `values`, each rounded and kept in its range."""
    words = []
    for (name, _, _, least, most), value in zip(params, values):
        words += ["--tune", "%s=%d" % (name, int(round(min(max(value, least), most))))]
    return words


class Tuner:
    def __init__(self, args, params):
        self.args = args
        self.params = params
        self.lock = threading.Lock()
        self.openings = count_openings(args.openings_file)
        if self.openings < args.openings:
            raise SystemExit("the openings file has fewer than %d openings" % args.openings)
        if os.path.exists(args.state):
            with open(args.state) as f:
                self.state = json.load(f)
            if len(self.state["values"]) != len(params):
                raise SystemExit("%s holds %d values, the params %d"
                                 % (args.state, len(self.state["values"]), len(params)))
        else:
            self.state = {"round": 0, "values": [p[1] for p in params], "history": []}
        self.rounds_left = args.rounds

    def save(self):
        temporary = self.args.state + ".tmp"
        with open(temporary, "w") as f:
            json.dump(self.state, f)
        os.replace(temporary, self.args.state)

    def play(self, plus, minus):
        """The plus copy's wins, losses and draws against the minus copy, or None."""
        brain = shlex.split(self.args.brain)
        first = random.randrange(0, self.openings - self.args.openings + 1)
        command = [sys.executable, MATCH, "--openings-file", self.args.openings_file,
                   "--first-opening", str(first), "--openings", str(self.args.openings),
                   "--names", "plus", "minus", "--rule", self.args.rule,
                   "--turn-ms", str(self.args.turn_ms), "--game-ms", str(self.args.game_ms),
                   "--jobs", str(self.args.jobs),
                   shlex.join(brain + tune_arguments(self.params, plus)),
                   shlex.join(brain + tune_arguments(self.params, minus))]
        out = subprocess.run(command, capture_output=True, text=True).stdout
        found = re.search(r"score plus vs minus: (\d+)-(\d+)-(\d+)", out)
        return tuple(map(int, found.groups())) if found else None

    def work(self):
        while True:
            with self.lock:
                if self.rounds_left <= 0:
                    return
                self.rounds_left -= 1
                values = list(self.state["values"])
            directions = [random.choice((-1, 1)) for _ in self.params]
            plus = [v + p[2] * d for v, p, d in zip(values, self.params, directions)]
            minus = [v - p[2] * d for v, p, d in zip(values, self.params, directions)]
            result = self.play(plus, minus)
            if result is None:
                print("a round's match gave no score", file=sys.stderr, flush=True)
                continue
            wins, losses, draws = result
            with self.lock:
                k = self.state["round"]
                share = self.args.gain / (1 + k / 50.0) ** 0.602
                change = (wins - losses) / (wins + losses + draws)
                self.state["values"] = [
                    min(max(v + share * p[2] * change * d, p[3]), p[4])
                    for v, p, d in zip(self.state["values"], self.params, directions)]
                self.state["round"] = k + 1
                self.state["history"].append(self.state["values"])
                self.save()
                print("round %d: %d-%d-%d  %s" % (k, wins, losses, draws, " ".join(
                    "%s=%.1f" % (p[0], v) for p, v in zip(self.params, self.state["values"]))),
                    flush=True)


def report(args, params):
    with open(args.state) as f:
        history = json.load(f)["history"][-args.report:]
    if not history:
        raise SystemExit("no rounds yet")
    means = [sum(column) / len(history) for column in zip(*history)]
    print("mean of the last %d rounds:" % len(history))
    print(" ".join(tune_arguments(params, means)))


def main():
    parser = argparse.ArgumentParser(description="olvar-tune: SPSA tuning by self-play.")
    parser.add_argument("--brain", help="the brain's command, without --tune")
    parser.add_argument("--params", required=True, help="the values to tune")
    parser.add_argument("--state", default="tune_state.json", help="the state file")
    parser.add_argument("--openings-file", help="the openings to draw from")
    parser.add_argument("--openings", type=int, default=14, help="openings per round")
    parser.add_argument("--rule", choices=("gomoku", "renju"), default="gomoku")
    parser.add_argument("--turn-ms", type=int, default=200)
    parser.add_argument("--game-ms", type=int, default=0)
    parser.add_argument("--jobs", type=int, default=5, help="games at once in each round")
    parser.add_argument("--workers", type=int, default=3, help="rounds at once")
    parser.add_argument("--rounds", type=int, default=200, help="rounds to play in this run")
    parser.add_argument("--gain", type=float, default=0.6, help="A, the first round's share")
    parser.add_argument("--report", type=int, help="print the mean of this many last rounds")
    args = parser.parse_args()
    params = read_params(args.params)
    if args.report:
        report(args, params)
        return 0
    if not args.brain or not args.openings_file:
        parser.error("--brain and --openings-file are needed to tune")
    tuner = Tuner(args, params)
    workers = [threading.Thread(target=tuner.work) for _ in range(max(1, args.workers))]
    for worker in workers:
        worker.start()
    for worker in workers:
        worker.join()
    return 0


if __name__ == "__main__":
    sys.exit(main())
