// The master search's tunable values, one set for each rule: the Gomoku evaluation's pair
// worths, the tempo, and the margins, widths, reductions and solver budgets of the search. The
// defaults are the engine's own play; a tuner sets other values by name (the brain's --tune) to
// play changed copies of the brain against each other.
#ifndef OLVAR_ENGINE_MASTER_TUNING_H
#define OLVAR_ENGINE_MASTER_TUNING_H

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/point_shapes.h"
#include "engine/rule.h"

namespace olvar {

struct MasterTuning {
  // What a Gomoku point is worth by the pair of its two strongest line kinds (unused under
  // Renju, whose points are worth the sum of their lines).
  PairWorths GomokuPairs = kPairWorth;
  // The evaluation counts the mover's point shapes this many tenths, the opponent's ten (the
  // Gomoku value was fitted, then tuned by play, with the points' worth by pairs of lines).
  int32_t TempoTenths = 16;
  // Off the main line to FutilityDepth, quiet moves (no four or open three of the mover, not a
  // killer) are not searched once a move is in hand and the evaluation lies this far per ply
  // below alpha.
  int32_t FutilityMargin = 150;
  int32_t FutilityDepth = 2;
  // Off the main line, to StaticDepth plies (none while 0), a node whose evaluation stands
  // StaticMargin per ply above beta is cut at once.
  int32_t StaticMargin = 200;
  int32_t StaticDepth = 3;
  // Null moves: from NullMoveDepth, NullMoveReduction plies shallower than a move would be
  // searched.
  int32_t NullMoveDepth = 3;
  int32_t NullMoveReduction = 2;
  // Answers to an open three, or under Gomoku to a threatened win by fours, use up no depth
  // within this many tenths of the iteration's depth.
  int32_t FreeAnswersTenths = 5;
  // The half width of an iteration's first window about the last score, from depth 4.
  int32_t Aspiration = 60;
  // Off the main line a node searches this many moves plus one per ply of depth, at most
  // WidthMost, and beyond them only the mover's threats.
  int32_t WidthBase = 4;
  int32_t WidthMost = 12;
  // Of those threats at most ThreatMost are searched, the best-keyed first (no limit while 0).
  int32_t ThreatMost = 3;
  // Quiet moves from the ReduceFrom-th on (counting from 0) go one ply shallower, two from
  // ReduceTwoFrom, three from ReduceThreeFrom at ReduceThreeDepth and deeper.
  int32_t ReduceFrom = 2;
  int32_t ReduceTwoFrom = 5;
  int32_t ReduceThreeFrom = 10;
  int32_t ReduceThreeDepth = 5;
  // At a node expected to fail high those quiet moves go this many plies shallower besides.
  int32_t CutReduction = 1;
  // Whether a quiet leaf already at beta stands pat before asking for the mover's win by fours.
  int32_t StandFirst = 1;
  // The node budgets of a node's search for wins by fours (its own and the opponent's) and of
  // the quiescence's.
  int32_t NodeVcfNodes = 400;
  int32_t QuiesceVcfNodes = 60;
  // The root's budgets below are Gomoku's, for the focused solver (ThreatFocus), whose nodes go
  // further; Renju keeps an unfocused solver with larger budgets (DefaultTuning).
  // The node budget of the root's look for its own win by threats (and fours).
  int32_t RootVctNodes = 300000;
  // The root's look for the opponent's win by threats given a pass: its node budget; the budget
  // of each root move's check against that win (in the first round below, and in the chosen
  // move's last check); and the percentage of the move's time the rounds may take.
  int32_t PassVctNodes = 300000;
  int32_t DefenceNodes = 30000;
  int32_t DefenceShare = 20;
  // The rounds of those checks, each with four times the last one's budget, on the moves that
  // survived it.
  int32_t DefenceRounds = 1;
  // The reach of the threat solver's focus in those looks (ThreatSearch::SetFocus; 0 for none).
  int32_t ThreatFocus = 4;
  // Whether the nodes' and the quiescence's searches for wins by fours skip dead fours
  // (ThreatSearch::SetDeadFourPruning; never under Renju).
  int32_t DeadFours = 1;
  // From UnorderedDepth plies (none while 0) a node without a table move is searched a ply
  // shallower: its move order is a guess, and the next iteration comes back to it with a move.
  int32_t UnorderedDepth = 4;
  // From SingularDepth plies (none while 0) the table's move goes a ply deeper when every other
  // move, searched to half the depth, stays SingularMargin per ply below its stored score.
  int32_t SingularDepth = 6;
  int32_t SingularMargin = 20;
};

// The engine's values under `rule`.
MasterTuning DefaultTuning(Rule rule);

// Sets the value called `name` to `value` and returns true; returns false, leaving `tuning` as
// it was, for an unknown name or a value outside the name's range. The names are those of
// TuningNames(); a pair worth is "pair_R_C", R the stronger line kind (1..8) and C the weaker
// (0..R), numbered as LineKind.
bool SetTuningValue(MasterTuning& tuning, std::string_view name, int64_t value);

// The names SetTuningValue knows besides the pairs, separated by blanks.
std::string TuningNames();

}  // namespace olvar

#endif  // OLVAR_ENGINE_MASTER_TUNING_H
