#!/usr/bin/env python3
"""Picks one position from each game of a games file for combo_labels (see README.md).

usage: sample_positions.py SEED < games.txt > positions.txt

A game line holds the result (1 Black won, -1 White won, 0 a draw), the number of the opening's
last stone (0-based) and the moves as x,y. For each game, in an order shuffled by SEED, it prints
the result and the moves before a random ply from the second stone after the opening to halfway
through the rest of the game: later positions are mostly already decided.
"""
import random
import sys


def main():
    rng = random.Random(int(sys.argv[1]))
    games = [line.split() for line in sys.stdin if line.strip()]
    rng.shuffle(games)
    for game in games:
        result, last_opening, moves = game[0], int(game[1]), game[2:]
        first = last_opening + 2
        last = first + (len(moves) - last_opening) // 2
        if last <= first:
            continue
        ply = rng.randint(first, last)
        print(result, " ".join(moves[:ply]))


if __name__ == "__main__":
    main()
