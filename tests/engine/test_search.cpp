// The node search and its root: five points, forced blocks, fouls, iterations, stopping, the
// order of equal moves, forced wins by fours and the deadline.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/position.h"
#include "engine/search.h"
#include "tests/support/engine_state.h"
#include "tests/support/generated_tables.h"

namespace olvar {
namespace {

using testing::CaptureState;
using testing::SquareName;
constexpr auto At = testing::SquareNamed;

constexpr Rule kRenju = Rule::kRenju;
constexpr Rule kGomoku = Rule::kGomoku;

// A game position and a search of it.
struct Searching {
  explicit Searching(Rule rule) : Game(std::move(*testing::MakeReadyPosition(rule))) {}
  Square Run() { return Runner.Run(Game, Limits); }

  Position Game;
  Search Runner;
  SearchLimits Limits;
};

// Plays the stones alternately from Black's first: black[0], white[0], black[1], ...
void PlaceStones(Position& position, const std::vector<const char*>& black,
                 const std::vector<const char*>& white) {
  auto b = black.begin();
  auto w = white.begin();
  while (b != black.end() || w != white.end()) {
    if (b != black.end()) position.MakeMove(At(*b++));
    if (w != white.end()) position.MakeMove(At(*w++));
  }
}

// The limits the think driver would set, with no root bias.
SearchLimits LimitsFor(const Position& position, int targetDepth,
                       int64_t nodeBudget = 1'000'000'000) {
  const bool black = (position.Ply() & 1) == 0;
  SearchLimits limits;
  limits.NearBudget = {black ? 1 : 0, black ? 0 : 1};
  limits.TargetDepth = targetDepth;
  limits.QuietLimit = 2;
  limits.Window = {-5000, 5000};
  limits.NodeBudget = nodeBudget;
  return limits;
}

void PrepareSearch(Searching& s, int targetDepth, int64_t nodeBudget = 1'000'000'000) {
  s.Limits = LimitsFor(s.Game, targetDepth, nodeBudget);
}

int32_t WinScore(int stones) {
  return 10000 - 4 * stones;
}

class SearchByRule : public ::testing::TestWithParam<Rule> {};
INSTANTIATE_TEST_SUITE_P(BothRules, SearchByRule, ::testing::Values(kRenju, kGomoku),
                         [](const auto& info) {
                           return info.param == kRenju ? "Renju" : "Gomoku";
                         });

TEST_P(SearchByRule, OwnFivePointIsReturnedAtOnce) {
  Searching engine(GetParam());
  PlaceStones(engine.Game, {"H8", "I8", "J8", "K8"}, {"G8", "A1", "A4", "O15"});
  PrepareSearch(engine, 15);
  EXPECT_EQ(engine.Run(), At("L8"));
  // The root alone, twice (the win fails the first window high); nothing was tried.
  EXPECT_EQ(engine.Runner.NodeCount(), 2);
  EXPECT_EQ(engine.Runner.FinalDepthLimit(), 4);  // one iteration
  EXPECT_EQ(engine.Runner.SearchScore(), WinScore(8));
}

TEST(Search, AgainstTheOpponentsFivePointOnlyTheBlockIsSearched) {
  // Black's open three offers open fours at H7 and H11, which would score as a win at once if
  // they were tried; White's four leaves Black only G3.
  Searching engine(kGomoku);
  PlaceStones(engine.Game, {"H8", "H9", "H10", "B3"}, {"C3", "D3", "E3", "F3"});
  ASSERT_GT(engine.Game.List(kOpenFourList).Count, 0);
  PrepareSearch(engine, 5);
  EXPECT_EQ(engine.Run(), At("G3"));
  EXPECT_LT(engine.Runner.SearchScore(), WinScore(9));
}

// H8 makes five in row 8 and six in column H for Black, and White's last stone made H8 its five
// point. Every own five point is found before any move is made, so H8 is taken out of Black's
// five list to let the forced block reach it.
TEST(Search, AFoulScoresAsALossEvenWithAFive) {
  for (Rule rule : {kRenju, kGomoku}) {
    SCOPED_TRACE(RuleName(rule));
    Searching engine(rule);
    PlaceStones(engine.Game, {"H5", "H6", "H7", "H9", "H10", "D8", "E8", "F8", "G8", "A15"},
                {"C8", "K1", "N1", "N4", "K12", "N12", "E11", "F10", "G9", "I7"});
    const Square h8 = At("H8");
    engine.Game.CompactPointLists();
    const PointList& blackFives = engine.Game.List(kFiveList);
    ASSERT_EQ(blackFives.Count, 1);
    ASSERT_EQ(blackFives.Entries[0], h8);
    PositionEditor::RemoveFromList(engine.Game, kFiveList, h8);
    ASSERT_EQ(blackFives.Count, 0);
    ASSERT_EQ(engine.Game.BlackMarks()[h8] & kInFive, 0);
    const PointList& whiteFives = engine.Game.List(kListKinds + kFiveList);
    ASSERT_EQ(whiteFives.Entries[whiteFives.Count - 1], h8);
    const int n = engine.Game.Ply();
    PrepareSearch(engine, 9);
    EXPECT_EQ(engine.Run(), h8);
    // Under Gomoku six in a row is a five and wins.
    EXPECT_EQ(engine.Runner.SearchScore(), rule == kRenju ? -WinScore(n + 1) : WinScore(n + 1));
  }
}

TEST(Search, AnOpenFourThatIsAlsoADoubleFourLosesUnderRenju) {
  // H8 makes an open four in row 8 and a four in column H.
  for (Rule rule : {kRenju, kGomoku}) {
    SCOPED_TRACE(RuleName(rule));
    Searching engine(rule);
    PlaceStones(engine.Game, {"F8", "G8", "I8", "H9", "H10", "H11"},
                {"H12", "A1", "O1", "A15", "O15", "O8"});
    PrepareSearch(engine, 5);
    const Square move = engine.Run();
    if (rule == kRenju) {
      EXPECT_NE(move, At("H8"));
    } else {
      EXPECT_EQ(move, At("H8"));
      EXPECT_EQ(engine.Runner.SearchScore(), WinScore(13));
    }
  }
}

TEST_P(SearchByRule, TargetDepthTwoSearchesOneIteration) {
  Searching engine(GetParam());
  PlaceStones(engine.Game, {"H8"}, {"I7"});
  PrepareSearch(engine, 2);
  const Square move = engine.Run();
  EXPECT_TRUE(IsBoardSquare(move) && engine.Game.SearchBoard()[move] == kEmpty);
  EXPECT_EQ(engine.Runner.FinalDepthLimit(), 4);
  PrepareSearch(engine, 4);  // iterations at 3 and 4
  engine.Run();
  EXPECT_EQ(engine.Runner.FinalDepthLimit(), 5);
}

TEST_P(SearchByRule, StopGivesMinusOneAndLeavesThePositionAsItWas) {
  Searching engine(GetParam());
  PlaceStones(engine.Game, {"H8", "I9", "G9", "G7"}, {"J10", "G8", "F10"});
  PrepareSearch(engine, 15);
  const testing::EngineState before = CaptureState(engine.Game);
  int calls = 0;
  engine.Runner.SetPump([&] {
    if (++calls == 3) engine.Runner.RequestStop();
  });
  engine.Runner.RequestStop();  // a stale request from before the search does not count
  EXPECT_EQ(engine.Run(), -1);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(engine.Runner.NodeCount(), 3 * 8192);
  // The search worked on its own copy: the game position is exactly as before, lists included.
  EXPECT_EQ(testing::FirstDifference(before, CaptureState(engine.Game)), "");
}

TEST(Search, OfTwoEqualMovesTheFirstTriedStays) {
  // Both ends of the open three make an open four; the open-four list is read from its end.
  Searching engine(kGomoku);
  PlaceStones(engine.Game, {"H8", "I8", "J8"}, {"A1", "O1", "A15"});
  const PointList& openFours = engine.Game.List(kOpenFourList);
  ASSERT_EQ(openFours.Count, 2);
  PrepareSearch(engine, 9);
  EXPECT_EQ(engine.Run(), openFours.Entries[1]);
  EXPECT_EQ(engine.Runner.SearchScore(), WinScore(7));
}

struct ForcedWin {
  const char* name;
  std::vector<const char*> black;
  std::vector<const char*> white;
  int plies;  // stones to the scored open four or five, the first four included
};

class ForcedWinByFours : public ::testing::TestWithParam<Rule> {};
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
    Searching engine(GetParam());
    PlaceStones(engine.Game, c.black, c.white);
    const int n = engine.Game.Ply();
    PrepareSearch(engine, 9 + 6, 9 * 9 * 50000 + 20000);
    const Square move = engine.Run();
    EXPECT_EQ(engine.Runner.SearchScore(), WinScore(n + c.plies));
    ASSERT_TRUE(IsBoardSquare(move) && engine.Game.SearchBoard()[move] == kEmpty);
    EXPECT_TRUE(engine.Game.PlayStone(move) & kFour) << SquareName(move);
    engine.Game.UndoStone();
  }
}

TEST_P(SearchByRule, ADeadlineStillGivesALegalMove) {
  Searching engine(GetParam());
  PlaceStones(engine.Game, {"H8", "I9", "G9", "G7", "J8"}, {"J10", "G8", "F10", "H10"});
  for (int ms : {0, 30}) {
    SCOPED_TRACE(ms);
    PrepareSearch(engine, 30);
    engine.Limits.Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    const Square move = engine.Run();
    ASSERT_TRUE(IsBoardSquare(move));
    EXPECT_EQ(engine.Game.SearchBoard()[move], kEmpty);
  }
  // A stop wins over the deadline.
  engine.Runner.SetPump([&] { engine.Runner.RequestStop(); });
  PrepareSearch(engine, 30);
  engine.Limits.Deadline = std::chrono::steady_clock::now() + std::chrono::hours(1);
  EXPECT_EQ(engine.Run(), -1);
}

TEST(Search, CompactingKeepsTheOrderOfTheEmptyEntries) {
  // Trial stones leave the game stones' list entries behind; compaction drops the taken ones.
  auto position = testing::MakeReadyPosition(kGomoku);
  PlaceStones(*position, {"H8", "J8"}, {"A1"});
  const std::vector<Square> trials = {At("H9"), At("G7")};
  for (Square t : trials) position->PlayStone(t);
  const auto listed = [&](int list) {
    const PointList& l = position->List(list);
    return std::vector<Square>(l.Entries.begin(), l.Entries.begin() + l.Count);
  };
  std::array<std::vector<Square>, 10> expected;
  for (int list = 0; list < 10; ++list) {
    for (Square s : listed(list)) {
      const bool kept = list % kListKinds == kOpenFourList || position->SearchBoard()[s] == kEmpty;
      if (kept) expected[list].push_back(s);
    }
  }
  ASSERT_NE(listed(kNearList), expected[kNearList]);  // the trials took listed near points
  position->CompactPointLists();
  for (int list = 0; list < 10; ++list) EXPECT_EQ(listed(list), expected[list]) << list;
}

}  // namespace
}  // namespace olvar
