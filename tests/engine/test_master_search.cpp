// The master search's parts: the keyed position's incremental key, the transposition table's
// replacement and win scores, the solvers of wins by fours and by threats against independent
// slow provers, and the search's answers to decided positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/keyed_position.h"
#include "engine/master_search.h"
#include "engine/master_tuning.h"
#include "engine/point.h"
#include "engine/threat_search.h"
#include "engine/transposition_table.h"
#include "tests/engine/slow_vcf_prover.h"
#include "tests/engine/slow_vct_prover.h"
#include "tests/support/engine_state.h"
#include "tests/support/generated_tables.h"
#include "tools/bench/tactics_positions.h"

namespace olvar {
namespace {

using testing::SquareName;
using testing::SquareNamed;

std::vector<Square> MovesOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<Square> moves;
  std::string name;
  while (in >> name) moves.push_back(SquareNamed(name));
  return moves;
}

// Random stones around the centre, none making five: a middle game for the solver to judge.
std::vector<Square> RandomGame(std::mt19937& rng, Engine& engine, Rule rule) {
  engine.ClearPosition();
  engine.SelectRuleTables(rule);
  std::vector<Square> moves;
  const int stones = 12 + static_cast<int>(rng() % 14);
  while (static_cast<int>(moves.size()) < stones) {
    const Square s = SquareAt(3 + rng() % 9, 3 + rng() % 9);
    if (!engine.IsEmptySquare(s)) continue;
    if (engine.MakeMove(s) & (kFive | kOverline)) {
      engine.TakeBackMove();
      break;
    }
    moves.push_back(s);
  }
  return moves;
}

TEST(KeyedPosition, KeyFollowsTheStonesWhateverTheirOrder) {
  auto engine = testing::MakeReadyEngine(Rule::kGomoku);
  uint64_t first = 0;
  for (const char* moves : {"H8 I9 G9 G8 I7", "I7 G8 G9 I9 H8"}) {
    engine->ClearPosition();
    for (Square s : MovesOf(moves)) engine->MakeMove(s);
    KeyedPosition kp;
    kp.Load(engine->GamePosition());
    if (first == 0) first = kp.Key();
    EXPECT_EQ(kp.Key(), first) << moves;
    // Stones placed and taken back leave the key as it was; placed, they match a fresh load.
    const uint64_t before = kp.Key();
    kp.Place(kp.SideToMove(), SquareNamed("J10"));
    kp.Place(kp.SideToMove(), SquareNamed("F6"));
    KeyedPosition loaded;
    loaded.Load(kp.Pos());
    EXPECT_EQ(kp.Key(), loaded.Key());
    EXPECT_EQ(kp.Near(SquareNamed("H10")), loaded.Near(SquareNamed("H10")));
    kp.Remove(kBlackSide);
    kp.Remove(kWhiteSide);
    EXPECT_EQ(kp.Key(), before);
  }
}

// A pass (the search's null move) gives the turn away and is undone exactly, also with stones
// played and taken back after it.
TEST(KeyedPosition, APassIsUndoneExactly) {
  for (Rule rule : {Rule::kGomoku, Rule::kRenju}) {
    auto engine = testing::MakeReadyEngine(rule);
    for (Square s : MovesOf("H8 I9 G9 G8 I7 J6 H10")) engine->MakeMove(s);
    KeyedPosition kp;
    kp.Load(engine->GamePosition());
    const testing::EngineState before = testing::CaptureState(kp.Pos());
    const uint64_t key = kp.Key();
    const int side = kp.SideToMove();
    kp.Pass();
    EXPECT_EQ(kp.SideToMove(), 1 - side);
    EXPECT_NE(kp.Key(), key);
    kp.Place(1 - side, SquareNamed("F7"));
    kp.Place(side, SquareNamed("J9"));
    kp.Remove(side);
    kp.Remove(1 - side);
    kp.Unpass();
    EXPECT_EQ(kp.Key(), key);
    EXPECT_EQ(testing::FirstDifference(before, testing::CaptureState(kp.Pos())), "")
        << RuleName(rule);
  }
}

// The point shapes and neighbour counts a search keeps stone by stone are those of a fresh load
// of the same board, however many stones were placed or taken back since they were last read,
// and taking the stones back gives back exactly what was there.
TEST(KeyedPosition, ViewsFollowTheBoardAndRevertExactly) {
  std::mt19937 rng(11);
  for (Rule rule : {Rule::kGomoku, Rule::kRenju}) {
    auto engine = testing::MakeReadyEngine(rule);
    for (int game = 0; game < 6; ++game) {
      RandomGame(rng, *engine, rule);
      KeyedPosition kp;
      kp.Load(engine->GamePosition());
      const PointShapes before = kp.Shapes();
      std::vector<int> colours;
      const auto checkAgainstLoad = [&] {
        KeyedPosition loaded;
        loaded.Load(kp.Pos());
        for (Square t = kFirstSquare; t <= kLastSquare; ++t) {
          if (IsBoardSquare(t) && kp.Near(t) != loaded.Near(t)) return false;
        }
        return kp.Shapes() == loaded.Shapes();
      };
      while (colours.size() < 10) {
        const Square s = SquareAt(rng() % 15, rng() % 15);
        if (!kp.IsEmpty(s)) continue;
        const int colour = kp.SideToMove();
        if (kp.Place(colour, s) & (kFive | kOverline)) {
          kp.Remove(colour);
          break;
        }
        colours.push_back(colour);
        // Read now and then only, and sometimes after a stone was taken back unread.
        if (rng() % 3 == 0) {
          ASSERT_TRUE(checkAgainstLoad()) << RuleName(rule) << " game " << game;
        } else if (rng() % 3 == 0) {
          kp.Remove(colours.back());
          colours.pop_back();
        }
      }
      ASSERT_TRUE(checkAgainstLoad()) << RuleName(rule) << " game " << game;
      while (colours.size() > 4) {
        kp.Remove(colours.back());
        colours.pop_back();
      }
      ASSERT_TRUE(checkAgainstLoad()) << RuleName(rule) << " game " << game;
      while (!colours.empty()) {
        kp.Remove(colours.back());
        colours.pop_back();
      }
      EXPECT_TRUE(kp.Shapes() == before) << RuleName(rule) << " game " << game;
      EXPECT_TRUE(checkAgainstLoad()) << RuleName(rule) << " game " << game;
    }
  }
}

// Under Renju a search's Black stone carries the exact judge's verdict on every point of random
// middle games: a five and no foul when the judge says five, a foul flag exactly when the judge
// finds a foul otherwise.
TEST(KeyedPosition, BlackFlagsUnderRenjuFollowTheExactJudge) {
  std::mt19937 rng(23);
  auto engine = testing::MakeReadyEngine(Rule::kRenju);
  int fives = 0, fouls = 0, fours = 0;
  for (int game = 0; game < 1000; ++game) {
    RandomGame(rng, *engine, Rule::kRenju);
    // Black to move: a White stone more when the game ended on Black's.
    if (engine->GamePosition().Ply() % 2 == 1) {
      const Square s = SquareAt(rng() % 15, rng() % 15);
      if (!engine->IsEmptySquare(s) || (engine->MakeMove(s) & (kFive | kOverline))) continue;
    }
    KeyedPosition kp;
    kp.Load(engine->GamePosition());
    for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
      if (!IsBoardSquare(s) || !kp.IsEmpty(s)) continue;
      const RenjuVerdict verdict = JudgeBlackStone(kp.Pos().SearchBoard().Cells(), s);
      const uint8_t flags = kp.Place(kBlackSide, s);
      kp.Remove(kBlackSide);
      const std::string where = "game " + std::to_string(game) + ", point " + SquareName(s);
      if (verdict == RenjuVerdict::kFive) {
        ASSERT_NE(flags & kFive, 0) << where;
        ASSERT_TRUE(KeyedPosition::Allowed(flags)) << where;
        ++fives;
        continue;
      }
      ASSERT_EQ(flags & kFive, 0) << where;
      ASSERT_EQ(!KeyedPosition::Allowed(flags), IsFoul(verdict)) << where;
      fouls += IsFoul(verdict);
      fours += (flags & kFourFlags) != 0;
    }
  }
  // Enough of each for the comparison to mean something.
  EXPECT_GT(fives, 40) << fives << " fives, " << fouls << " fouls, " << fours << " fours";
  EXPECT_GT(fouls, 200);
  EXPECT_GT(fours, 300);
}

// An open three's ends are open-four points of its owner, and the evaluation leans his way.
TEST(PointShapes, SeeAnOpenThreeFromBothEnds) {
  auto engine = testing::MakeReadyEngine(Rule::kGomoku);
  for (Square s : MovesOf("H8 A1 I8 A15 J8")) engine->MakeMove(s);
  KeyedPosition kp;
  kp.Load(engine->GamePosition());
  const PointShapes& shapes = kp.Shapes();
  for (const char* end : {"G8", "K8"}) {
    EXPECT_EQ(shapes.Threat(kBlackSide, SquareNamed(end)), PointThreat::kOpenFour) << end;
    EXPECT_EQ(shapes.Threat(kWhiteSide, SquareNamed(end)), PointThreat::kNone) << end;
  }
  EXPECT_EQ(shapes.Threat(kBlackSide, SquareNamed("L8")), PointThreat::kFour);
  // Counted by kind: both ends make open fours, F8 and L8 fours; A1 and A15 are taken.
  EXPECT_EQ(shapes.Count(kBlackSide, PointThreat::kOpenFour), 2);
  EXPECT_EQ(shapes.Count(kBlackSide, PointThreat::kFour), 2);
  EXPECT_EQ(shapes.Count(kWhiteSide, PointThreat::kFour), 0);
  EXPECT_GT(shapes.Total(kBlackSide), shapes.Total(kWhiteSide));
}

TEST(TranspositionTable, WinsReadTheSameFromAnyPlyAndDeepResultsStay) {
  TranspositionTable table(1);
  // A win five plies below a node stored at ply 3 reads as a win five plies below at ply 7.
  table.Store(42, kMateScore - 8, SquareNamed("H8"), 6, Bound::kExact, 3);
  const TableEntry* e = table.Probe(42);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(TranspositionTable::ScoreFromTable(e->Score, 7), kMateScore - 12);
  EXPECT_EQ(e->Move, SquareNamed("H8"));
  EXPECT_EQ(table.Probe(43), nullptr);
  // Filling the bucket of key 42 with deeper entries of other keys pushes out the shallowest.
  for (uint64_t k = 1; k <= 4; ++k) {
    table.Store(42 + (k << 32), 100, 0, 10 + static_cast<int>(k), Bound::kLower, 0);
  }
  EXPECT_EQ(table.Probe(42), nullptr);
  EXPECT_NE(table.Probe(42 + (1ull << 32)), nullptr);
}

// The position of `p` in `kp`, by way of a game played to it; returns its moves.
std::vector<Square> LoadTactics(const bench::TacticsPosition& p, KeyedPosition& kp) {
  auto engine = testing::MakeReadyEngine(p.rule);
  const std::vector<Square> moves = MovesOf(p.moves);
  for (Square s : moves) engine->MakeMove(s);
  kp.Load(engine->GamePosition());
  return moves;
}

TEST(ThreatSearch, SolvesTheTacticsPositionsWithRealWins) {
  // No win here needs a dead four: the search that skips them finds each too.
  for (const bool dead : {false, true}) {
    for (const bench::TacticsPosition& p : bench::kTacticsPositions) {
      SCOPED_TRACE(std::string(p.moves) + (dead ? " without dead fours" : ""));
      KeyedPosition kp;
      const std::vector<Square> moves = LoadTactics(p, kp);
      ThreatSearch solver;
      solver.SetDeadFourPruning(dead);
      Square first = 0;
      ASSERT_TRUE(solver.FindVcf(kp, bench::kTacticsFours, 1'000'000, &first));
      // The first stone is a four after which the slow prover still wins for the attacker.
      std::vector<Square> after = moves;
      after.push_back(first);
      testing::SlowVcfProver prover(p.rule, after);
      EXPECT_TRUE(prover.LastStoneWins(bench::kTacticsFours)) << SquareName(first);
      // The same win with its zone: the first stone in it, every point empty.
      ThreatSearch fresh;
      fresh.SetDeadFourPruning(dead);
      ThreatZone zone;
      ASSERT_TRUE(fresh.FindVcf(kp, bench::kTacticsFours, 1'000'000, nullptr, &zone));
      const auto end = zone.Points.begin() + zone.Count;
      EXPECT_NE(std::find(zone.Points.begin(), end, first), end);
      for (int i = 0; i < zone.Count; ++i) EXPECT_TRUE(kp.IsEmpty(zone.Points[i]));
    }
  }
}

TEST(ThreatSearch, SolvesTheThreatPositionsWithRealWins) {
  // Every win here is one connected attack: the focused solver finds it too.
  for (const int focus : {0, 4}) {
    for (const bench::TacticsPosition& p : bench::kThreatPositions) {
      SCOPED_TRACE(std::string(p.moves) + " focus " + std::to_string(focus));
      KeyedPosition kp;
      const std::vector<Square> moves = LoadTactics(p, kp);
      ThreatSearch solver;
      solver.SetFocus(focus);
      EXPECT_FALSE(solver.FindVcf(kp, 20, 1'000'000, nullptr));
      Square first = 0;
      ASSERT_TRUE(solver.FindVct(kp, bench::kTacticsThreats, 1'000'000, &first));
      // After the first stone the slow prover wins against every answer of the defender, who
      // may answer anywhere.
      std::vector<Square> after = moves;
      after.push_back(first);
      EXPECT_TRUE(testing::SlowVctProver(p.rule, after).LastStoneWins(bench::kTacticsThreats))
          << SquareName(first);
    }
  }
  // The prover is no yes-man: a stone far from the fight leaves no win it can prove.
  const bench::TacticsPosition& p = bench::kThreatPositions[0];
  std::vector<Square> aside = MovesOf(p.moves);
  aside.push_back(SquareNamed("A1"));
  EXPECT_FALSE(testing::SlowVctProver(p.rule, aside).LastStoneWins(bench::kTacticsThreats));
}

// A poll that answers true ends a solve at once, as a spent budget does; one that answers false
// changes nothing.
TEST(ThreatSearch, APollEndsTheSolve) {
  auto engine = testing::MakeReadyEngine(Rule::kGomoku);
  // A lively middle game without a win by threats: the solver searches long before it says so.
  for (Square s : MovesOf("H8 I9 G9 G8 I7 J6 H10 H9")) engine->MakeMove(s);
  KeyedPosition kp;
  kp.Load(engine->GamePosition());
  for (const bool stop : {false, true}) {
    ThreatSearch solver;
    int polls = 0;
    solver.SetPoll([&] {
      ++polls;
      return stop;
    });
    EXPECT_FALSE(solver.FindVct(kp, 12, 10'000'000, nullptr));
    if (stop) {
      EXPECT_EQ(polls, 1);
      EXPECT_EQ(solver.Nodes(), ThreatSearch::kPollNodes);
    } else {
      EXPECT_GT(polls, 10);
      EXPECT_EQ(polls, solver.Nodes() / ThreatSearch::kPollNodes);
    }
  }
}

TEST(ThreatSearch, AgreesWithTheSlowProverOnRandomPositions) {
  std::mt19937 rng(7);
  ThreatSearch solver;
  for (const auto& [rule, games] : {std::pair<Rule, int>{Rule::kGomoku, 300}, {Rule::kRenju, 40}}) {
    auto engine = testing::MakeReadyEngine(rule);
    int wins = 0;
    for (int g = 0; g < games; ++g) {
      const std::vector<Square> moves = RandomGame(rng, *engine, rule);
      KeyedPosition kp;
      kp.Load(engine->GamePosition());
      testing::SlowVcfProver prover(rule, moves);
      const bool expected = prover.Wins(4);
      Square first = 0;
      EXPECT_EQ(solver.FindVcf(kp, 4, 10'000'000, &first), expected)
          << RuleName(rule) << " game " << g;
      // Skipping dead fours may miss a win, but never claims one that is not there.
      solver.SetDeadFourPruning(true);
      if (solver.FindVcf(kp, 4, 10'000'000, &first)) {
        EXPECT_TRUE(expected) << RuleName(rule) << " game " << g << " without dead fours";
      }
      solver.SetDeadFourPruning(false);
      wins += expected;
    }
    // The sample holds wins as well as positions without one.
    EXPECT_GT(wins, 0) << RuleName(rule);
    EXPECT_LT(wins, games) << RuleName(rule);
  }
}

// True when the side not to move of `kp` would win by fours (in 6 fours) were the side to move to
// pass; the points of the win go to `zone` when given. `kp` is given back unchanged.
bool OtherWinsByFoursAfterPass(ThreatSearch& solver, KeyedPosition& kp,
                               ThreatZone* zone = nullptr) {
  kp.Pass();
  const bool wins = solver.FindVcf(kp, 6, 1'000'000, nullptr, zone);
  kp.Unpass();
  return wins;
}

// The search skips a side's search for a win by fours when it found none for him with his
// opponent's move passed: under Gomoku, whatever the opponent plays instead must leave him without
// one too.
TEST(ThreatSearch, AStoneOfTheOtherSideNeverGivesAWinByFours) {
  std::mt19937 rng(11);
  ThreatSearch solver;
  auto engine = testing::MakeReadyEngine(Rule::kGomoku);
  int checked = 0;
  // The search that skips dead fours keeps the promise too.
  for (const bool dead : {false, true}) {
    solver.SetDeadFourPruning(dead);
    for (int g = 0; g < 100; ++g) {
      RandomGame(rng, *engine, Rule::kGomoku);
      KeyedPosition kp;
      kp.Load(engine->GamePosition());
      const int mover = kp.SideToMove();
      if (OtherWinsByFoursAfterPass(solver, kp)) continue;
      for (Square m = kFirstSquare; m <= kLastSquare; ++m) {
        if (!IsBoardSquare(m) || !kp.IsEmpty(m) || kp.Near(m) == 0) continue;
        if ((kp.Place(mover, m) & kFive) == 0) {
          EXPECT_FALSE(solver.FindVcf(kp, 6, 1'000'000, nullptr))
              << "game " << g << " after " << SquareName(m);
          ++checked;
        }
        kp.Remove(mover);
      }
    }
  }
  EXPECT_GT(checked, 100);
}

// True when a stone of `colour` on the empty point s would make a four or a five.
bool MakesFour(KeyedPosition& kp, Square s, int colour) {
  const uint8_t flags = kp.Place(colour, s);
  kp.Remove(colour);
  return (flags & (kFourFlags | kFive)) != 0;
}

// The zone of a win by fours keeps its promise: a stone of the defender outside it that makes no
// four leaves the attacker a win by fours. A win that ends in an open four or two fours needs
// both five points in the zone, since a stone on either stops it; and a stone beside the
// defender's own may line up with his forced blocks into a four of his own, so the points where
// it would are in the zone too.
TEST(ThreatSearch, AStoneOutsideTheZoneLeavesTheWinByFours) {
  std::mt19937 rng(5);
  ThreatSearch solver;
  auto engine = testing::MakeReadyEngine(Rule::kGomoku);
  int checked = 0;
  // The search that skips dead fours keeps the promise too.
  for (const bool dead : {false, true}) {
    solver.SetDeadFourPruning(dead);
    for (int g = 0; g < 150; ++g) {
      RandomGame(rng, *engine, Rule::kGomoku);
      KeyedPosition kp;
      kp.Load(engine->GamePosition());
      const int defender = kp.SideToMove();
      Square fives[2];
      if (LiveFivePoints(kp, defender, fives) > 0) continue;
      ThreatZone zone;
      if (!OtherWinsByFoursAfterPass(solver, kp, &zone)) continue;
      const auto end = zone.Points.begin() + zone.Count;
      for (Square m = kFirstSquare; m <= kLastSquare; ++m) {
        if (!IsBoardSquare(m) || !kp.IsEmpty(m) || std::find(zone.Points.begin(), end, m) != end ||
            MakesFour(kp, m, defender)) {
          continue;
        }
        kp.Place(defender, m);
        EXPECT_TRUE(solver.FindVcf(kp, 6, 1'000'000, nullptr))
            << "game " << g << " after " << SquareName(m);
        kp.Remove(defender);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100);
}

// Decided positions: the master search's answer whatever its time.
TEST(MasterSearch, AnswersDecidedPositions) {
  const struct {
    Rule rule;
    const char* moves;
    const char* answers;  // any of these
  } kCases[] = {
      // Black's own five first, though White has a four too.
      {Rule::kGomoku, "H8 A1 I8 A2 J8 A3 K8 A4", "G8 L8"},
      // White blocks Black's four.
      {Rule::kGomoku, "H8 H9 I8 I9 J8 A1 K8", "G8 L8"},
      // Black makes an open four from an open three.
      {Rule::kGomoku, "H8 A1 I8 A2 J8 A15", "G8 K8"},
      // Under Renju Black's only block of White's four, H8, is a double three: any other point.
      {Rule::kRenju, "G8 D12 I8 E11 H7 F10 H9 G9 C13 O1", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.moves);
    auto engine = testing::MakeReadyEngine(c.rule);
    for (Square s : MovesOf(c.moves)) engine->MakeMove(s);
    const Square move = engine->ThinkMasterFor(300);
    ASSERT_TRUE(IsBoardSquare(move));
    ASSERT_EQ(engine->GamePosition().GameBoard()[move], kEmpty);
    const std::vector<Square> answers = MovesOf(c.answers);
    if (!answers.empty()) {
      EXPECT_NE(std::find(answers.begin(), answers.end(), move), answers.end()) << SquareName(move);
    } else {
      EXPECT_NE(move, SquareNamed("H8"));
      EXPECT_TRUE(BlackMayPlay(engine->GamePosition().GameBoard().Cells(), move))
          << SquareName(move);
    }
  }
}

// A node off the main line searches only its best few moves; when all of those lose it must
// search on, or it claims a loss that an untried move stops. From a game against another
// engine: White to move, whose J12 (a four, blocked at H10) the search once scored a win from
// depth 5 on, though after the block no search finds a win and Black went on to win.
TEST(MasterSearch, ClaimsNoWinThatAnUntriedDefenceStops) {
  auto engine = testing::MakeReadyEngine(Rule::kGomoku);
  for (Square s : MovesOf("H8 H9 I6 J10 J9 I10 G8 I8 F9 H7 G10 I11 I12 H11 G11 G9 K9")) {
    engine->MakeMove(s);
  }
  for (int depth = 4; depth <= 6; ++depth) {
    engine->NewMasterGame();
    MasterLimits limits;
    limits.MaxDepth = depth;
    engine->ThinkMaster(limits);
    EXPECT_LT(engine->MasterRunner().LastScore(), kMateBound) << "depth " << depth;
  }
}

TEST(MasterSearch, AStopFromThePumpEndsTheSearchWithoutAMove) {
  auto engine = testing::MakeReadyEngine(Rule::kGomoku);
  for (Square s : MovesOf("H8 I9 G9 G8 I7 J6 H10 H9")) engine->MakeMove(s);
  engine->RequestStop();  // a request from before the search does not count
  int calls = 0;
  engine->SetPump([&] {
    if (++calls == 2) engine->RequestStop();
  });
  EXPECT_EQ(engine->ThinkMasterFor(60'000), -1);
  EXPECT_EQ(calls, 2);
  // Without a stop the same search answers.
  engine->SetPump(nullptr);
  EXPECT_TRUE(IsBoardSquare(engine->ThinkMasterFor(200)));
}

TEST(MasterTuning, SetsKnownValuesWithinTheirRangesOnly) {
  const struct {
    const char* name;
    int64_t value;
    bool taken;
  } kCases[] = {
      {"tempo", 17, true},
      {"futility", 0, true},
      {"pair_7_5", 400, true},
      {"pair_8_8", 10000, true},
      {"pair_1_0", 0, true},
      {"width_most", 0, false},
      {"aspiration", 0, false},
      {"tempo", -1, false},
      {"pair_7_5", -1, false},
      {"pair_7_5", 10001, false},
      {"pair_5_7", 10, false},
      {"pair_9_1", 10, false},
      {"pair_0_0", 10, false},
      {"pair_7", 10, false},
      {"pair_7_5_", 10, false},
      {"pair_7_-0", 10, false},
      {"pair_", 10, false},
      {"gomoku_tempo", 16, false},
      {"", 1, false},
      {"node_vcf_nodes", 1000001, false},
      {"static_depth", 0, true},
      {"stand_first", 2, false},
      {"defence_nodes", 20000, true},
      {"defence_share", 101, false},
      {"defence_rounds", 0, false},
      {"pass_vct_nodes", 0, false},
      {"singular_depth", 0, true},
      {"singular_margin", 10001, false},
      {"threat_most", 0, true},
      {"threat_most", -1, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + "=" + std::to_string(c.value));
    MasterTuning tuning;
    EXPECT_EQ(SetTuningValue(tuning, c.name, c.value), c.taken);
    if (!c.taken) {
      const MasterTuning defaults;
      EXPECT_EQ(tuning.GomokuPairs, defaults.GomokuPairs);
      EXPECT_EQ(tuning.TempoTenths, defaults.TempoTenths);
    }
  }
  MasterTuning tuning;
  ASSERT_TRUE(SetTuningValue(tuning, "pair_7_5", 400));
  EXPECT_EQ(tuning.GomokuPairs[7][5], 400);
  EXPECT_EQ(tuning.GomokuPairs[5][7], kPairWorth[5][7]);
}

// A fixed-depth search reads its rule's tuned values: the defaults set again search the same
// tree, a changed pair worth or margin another one, and another rule's values none.
TEST(MasterTuning, ReachesTheSearchOfItsRule) {
  auto engine = testing::MakeReadyEngine(Rule::kGomoku);
  for (Square s : MovesOf("H8 I9 G9 G8 I7 J6 H10 H9")) engine->MakeMove(s);
  const auto nodes = [&](Rule rule, const MasterTuning& tuning) {
    engine->SetMasterTuning(Rule::kGomoku, DefaultTuning(Rule::kGomoku));
    engine->SetMasterTuning(Rule::kRenju, DefaultTuning(Rule::kRenju));
    engine->SetMasterTuning(rule, tuning);
    engine->NewMasterGame();
    MasterLimits limits;
    limits.MaxDepth = 6;
    engine->ThinkMaster(limits);
    return engine->NodeCount();
  };
  const int64_t defaults = nodes(Rule::kGomoku, DefaultTuning(Rule::kGomoku));
  EXPECT_EQ(nodes(Rule::kGomoku, DefaultTuning(Rule::kGomoku)), defaults);
  for (const char* name : {"pair_7_5", "futility", "static_margin"}) {
    SCOPED_TRACE(name);
    MasterTuning tuning = DefaultTuning(Rule::kGomoku);
    ASSERT_TRUE(SetTuningValue(tuning, name, 20));
    EXPECT_NE(nodes(Rule::kGomoku, tuning), defaults);
    EXPECT_EQ(nodes(Rule::kRenju, tuning), defaults);
  }
}

}  // namespace
}  // namespace olvar
