// The node search and its root: five points, forced blocks, fouls, iterations, stopping, the
// order of equal moves, forced wins by fours and the deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/support/engine_state.h"
#include "tests/support/generated_tables.h"

namespace olvar {
namespace {

using testing::CaptureState;
using testing::MakeReadyEngine;
using testing::SquareName;
constexpr auto At = testing::SquareNamed;

constexpr int kRenju = 1;
constexpr int kGomoku = 0;

// Plays the stones alternately from Black's first: black[0], white[0], black[1], ...
void PlaceStones(Engine& engine, const std::vector<const char*>& black,
                 const std::vector<const char*>& white) {
  auto b = black.begin();
  auto w = white.begin();
  while (b != black.end() || w != white.end()) {
    if (b != black.end()) engine.MakeMove(At(*b++));
    if (w != white.end()) engine.MakeMove(At(*w++));
  }
}

// The limits the think driver would set, with no root bias.
void PrepareSearch(Engine& engine, int targetDepth, int64_t nodeBudget = 1'000'000'000) {
  const bool black = (engine.Ply & 1) == 0;
  engine.NearBudget = {black ? 1 : 0, black ? 0 : 1};
  engine.TargetDepth = targetDepth;
  engine.QuietLimit = 2;
  engine.SearchWindow = {-5000, 5000};
  engine.NodeBudget = nodeBudget;
  engine.RootBias.fill(0);
}

int32_t WinScore(int stones) {
  return 10000 - 4 * stones;
}

class SearchByRule : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(BothRules, SearchByRule, ::testing::Values(kRenju, kGomoku),
                         [](const auto& info) {
                           return info.param == kRenju ? "Renju" : "Gomoku";
                         });

TEST_P(SearchByRule, OwnFivePointIsReturnedAtOnce) {
  auto engine = MakeReadyEngine(GetParam());
  PlaceStones(*engine, {"H8", "I8", "J8", "K8"}, {"G8", "A1", "A4", "O15"});
  PrepareSearch(*engine, 15);
  EXPECT_EQ(engine->SearchRoot(), At("L8"));
  // The root alone, twice (the win fails the first window high); nothing was tried.
  EXPECT_EQ(engine->NodeCount, 2);
  EXPECT_EQ(engine->DepthLimit, 4);  // one iteration
  EXPECT_EQ(engine->SearchScore, WinScore(8));
}

TEST(Search, AgainstTheOpponentsFivePointOnlyTheBlockIsSearched) {
  // Black's open three offers open fours at H7 and H11, which would score as a win at once if
  // they were tried; White's four leaves Black only G3.
  auto engine = MakeReadyEngine(kGomoku);
  PlaceStones(*engine, {"H8", "H9", "H10", "B3"}, {"C3", "D3", "E3", "F3"});
  ASSERT_GT(engine->Lists[kOpenFourList].Count, 0);
  PrepareSearch(*engine, 5);
  EXPECT_EQ(engine->SearchRoot(), At("G3"));
  EXPECT_LT(engine->SearchScore, WinScore(9));
}

// H8 makes five in row 8 and six in column H for Black, and White's last stone made H8 its five
// point. Every own five point is found before any move is made, so H8 is taken out of Black's
// five list to let the forced block reach it.
TEST(Search, AFoulScoresAsALossEvenWithAFive) {
  for (int rule : {kRenju, kGomoku}) {
    SCOPED_TRACE(rule == kRenju ? "Renju" : "Gomoku");
    auto engine = MakeReadyEngine(rule);
    PlaceStones(*engine, {"H5", "H6", "H7", "H9", "H10", "D8", "E8", "F8", "G8", "A15"},
                {"C8", "K1", "N1", "N4", "K12", "N12", "E11", "F10", "G9", "I7"});
    const Square h8 = At("H8");
    PointList& blackFives = engine->Lists[kFiveList];
    engine->CompactPointList(blackFives);
    ASSERT_EQ(blackFives.Count, 1);
    ASSERT_EQ(blackFives.Entries[0], h8);
    blackFives.Count = 0;
    engine->BlackMarks[h8] &= ~kInFive;
    const PointList& whiteFives = engine->Lists[kListKinds + kFiveList];
    ASSERT_EQ(whiteFives.Entries[whiteFives.Count - 1], h8);
    const int n = engine->Ply;
    PrepareSearch(*engine, 9);
    EXPECT_EQ(engine->SearchRoot(), h8);
    // Under Gomoku six in a row is a five and wins.
    EXPECT_EQ(engine->SearchScore, rule == kRenju ? -WinScore(n + 1) : WinScore(n + 1));
  }
}

TEST(Search, AnOpenFourThatIsAlsoADoubleFourLosesUnderRenju) {
  // H8 makes an open four in row 8 and a four in column H.
  for (int rule : {kRenju, kGomoku}) {
    SCOPED_TRACE(rule == kRenju ? "Renju" : "Gomoku");
    auto engine = MakeReadyEngine(rule);
    PlaceStones(*engine, {"F8", "G8", "I8", "H9", "H10", "H11"},
                {"H12", "A1", "O1", "A15", "O15", "O8"});
    PrepareSearch(*engine, 5);
    const Square move = engine->SearchRoot();
    if (rule == kRenju) {
      EXPECT_NE(move, At("H8"));
    } else {
      EXPECT_EQ(move, At("H8"));
      EXPECT_EQ(engine->SearchScore, WinScore(13));
    }
  }
}

TEST_P(SearchByRule, TargetDepthTwoSearchesOneIteration) {
  auto engine = MakeReadyEngine(GetParam());
  PlaceStones(*engine, {"H8"}, {"I7"});
  PrepareSearch(*engine, 2);
  const Square move = engine->SearchRoot();
  EXPECT_TRUE(IsBoardSquare(move) && engine->SearchBoard[move] == kEmpty);
  EXPECT_EQ(engine->DepthLimit, 4);
  PrepareSearch(*engine, 4);  // iterations at 3 and 4
  engine->SearchRoot();
  EXPECT_EQ(engine->DepthLimit, 5);
}

TEST_P(SearchByRule, StopGivesMinusOneAndLeavesThePositionAsItWas) {
  auto engine = MakeReadyEngine(GetParam());
  PlaceStones(*engine, {"H8", "I9", "G9", "G7"}, {"J10", "G8", "F10"});
  // What the root's compaction will do anyway.
  for (int list = 0; list < 10; ++list) {
    if (list % kListKinds != kOpenFourList) engine->CompactPointList(engine->Lists[list]);
  }
  PrepareSearch(*engine, 15);
  const testing::EngineState before = CaptureState(*engine);
  int calls = 0;
  engine->PumpOneMessage = [&] {
    if (++calls == 3) engine->StopRequested = 1;
  };
  engine->StopRequested = 1;  // a stale request from before the search does not count
  EXPECT_EQ(engine->SearchRoot(), -1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(engine->NodeCount, 3 * 8192);
  testing::EngineState after = CaptureState(*engine);
  // The search owns the two limits; everything else is as before.
  after.DepthLimit = before.DepthLimit;
  after.QuietLimit = before.QuietLimit;
  EXPECT_EQ(testing::FirstDifference(before, after), "");
}

TEST(Search, OfTwoEqualMovesTheFirstTriedStays) {
  // Both ends of the open three make an open four; the open-four list is read from its end.
  auto engine = MakeReadyEngine(kGomoku);
  PlaceStones(*engine, {"H8", "I8", "J8"}, {"A1", "O1", "A15"});
  const PointList& openFours = engine->Lists[kOpenFourList];
  ASSERT_EQ(openFours.Count, 2);
  PrepareSearch(*engine, 9);
  EXPECT_EQ(engine->SearchRoot(), openFours.Entries[1]);
  EXPECT_EQ(engine->SearchScore, WinScore(7));
}

struct ForcedWin {
  const char* name;
  std::vector<const char*> black;
  std::vector<const char*> white;
  int plies;  // stones to the scored open four or five, the first four included
};

class ForcedWinByFours : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(BothRules, ForcedWinByFours, ::testing::Values(kRenju, kGomoku),
                         [](const auto& info) {
                           return info.param == kRenju ? "Renju" : "Gomoku";
                         });

TEST_P(ForcedWinByFours, DominiFindsTheWin) {
  const ForcedWin cases[] = {
      // Wins by fours whose length is known; another first four of the same length may serve.
      // H8: a four in row 8 and an open three in column H; after I8 an open four follows.
      {"four-three", {"E8", "F8", "G8", "H9", "H10"}, {"D8", "A1", "O1", "A15", "O15"}, 3},
      // H9 fours on the diagonal, I10 is forced, then the four-three at H8 (G9 keeps E7 from
      // being a double three).
      {"four, then four-three",
       {"E8", "F8", "G8", "H10", "E6", "F7"},
       {"D8", "D5", "G9", "O1", "A15", "O15"},
       5},
      // The same for White to move.
      {"White's four, then four-three",
       {"D8", "D5", "G9", "O1", "A15", "O15", "C13"},
       {"E8", "F8", "G8", "H10", "E6", "F7"},
       5},
  };
  for (const ForcedWin& c : cases) {
    SCOPED_TRACE(c.name);
    auto engine = MakeReadyEngine(GetParam());
    PlaceStones(*engine, c.black, c.white);
    const int n = engine->Ply;
    PrepareSearch(*engine, 9 + 6, 9 * 9 * 50000 + 20000);
    const Square move = engine->SearchRoot();
    EXPECT_EQ(engine->SearchScore, WinScore(n + c.plies));
    ASSERT_TRUE(IsBoardSquare(move) && engine->SearchBoard[move] == kEmpty);
    EXPECT_TRUE(engine->PlayStone(move) & kFour) << SquareName(move);
    engine->UndoStone();
  }
}

TEST_P(SearchByRule, ADeadlineStillGivesALegalMove) {
  auto engine = MakeReadyEngine(GetParam());
  PlaceStones(*engine, {"H8", "I9", "G9", "G7", "J8"}, {"J10", "G8", "F10", "H10"});
  for (int ms : {0, 30}) {
    SCOPED_TRACE(ms);
    engine->SearchDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    PrepareSearch(*engine, 30);
    const Square move = engine->SearchRoot();
    ASSERT_TRUE(IsBoardSquare(move));
    EXPECT_EQ(engine->SearchBoard[move], kEmpty);
  }
  // A stop wins over the deadline.
  engine->PumpOneMessage = [&] { engine->StopRequested = 1; };
  engine->SearchDeadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
  PrepareSearch(*engine, 30);
  EXPECT_EQ(engine->SearchRoot(), -1);
}

TEST(Search, CompactPointListKeepsTheOrderOfTheEmptyEntries) {
  auto engine = MakeReadyEngine(kGomoku);
  PlaceStones(*engine, {"H8", "J8"}, {"A1"});
  PointList list;
  for (const char* point : {"H8", "G7", "A1", "H9", "J8", "J9"}) list.Push(At(point));
  engine->CompactPointList(list);
  ASSERT_EQ(list.Count, 3);
  EXPECT_EQ(list.Entries[0], At("G7"));
  EXPECT_EQ(list.Entries[1], At("H9"));
  EXPECT_EQ(list.Entries[2], At("J9"));
}

}  // namespace
}  // namespace olvar
