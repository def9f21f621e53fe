// Move making: flags, point lists, Score, limits and the game-level entry points.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/position.h"
#include "tests/support/engine_state.h"
#include "tests/support/generated_tables.h"

namespace olvar {
namespace {

using testing::MakeReadyPosition;

constexpr auto At = testing::SquareNamed;

// Copies only the first Count entries. What lies past them in the array is not part of the list,
// so a comparison must not see it.
std::vector<Square> Entries(const PointList& list) {
  return {list.Entries.begin(), list.Entries.begin() + list.Count};
}

// The ten lists lie colour by colour, Black's five kinds first, so a kind is reached by adding it
// to its colour's block. List 0 is therefore Black's near list.
const PointList& ListOf(const Position& engine, Colour colour, ListKind kind) {
  return engine.List(colour * kListKinds + kind);
}

// Plays `mine` and `theirs` as alternating game moves so that `mover` is to move afterwards; the
// shorter side is padded with stones on the first and last rows, seven rows from H8 and so out of
// reach of every line through it.
void PlaceStones(Position& engine, Colour mover, std::vector<std::string> mine,
                 std::vector<std::string> theirs) {
  // The twelve fillers bound how uneven a set-up may be: at() throws once they run out. A case's
  // own stones must also keep off these points.
  static const std::array<const char*, 12> kFillers = {"A1", "C1",  "E1",  "G1",  "I1",  "K1",
                                                       "M1", "A15", "C15", "E15", "G15", "I15"};
  size_t filler = 0;
  // Both vectors were taken by value, so the padding below never reaches the caller's lists.
  auto& black = mover == kBlackSide ? mine : theirs;
  auto& white = mover == kBlackSide ? theirs : mine;
  // Black moves first, so he needs as many stones as White when he is to move next and one more
  // when White is. With Black to move, three stones of his and one of White's, White gets A1 and
  // C1; with White to move and three stones of his alone, Black is padded to four.
  while (black.size() < white.size() + (mover == kBlackSide ? 0 : 1)) {
    black.push_back(kFillers.at(filler++));
  }
  while (white.size() + (mover == kBlackSide ? 0 : 1) < black.size()) {
    white.push_back(kFillers.at(filler++));
  }
  for (size_t i = 0; i < black.size(); ++i) {
    engine.MakeMove(At(black[i]));
    if (i < white.size()) engine.MakeMove(At(white[i]));
  }
  // Ply parity equals the colour to move, 0 for Black and 1 for White. A failure here leaves only
  // this helper, and the calling test runs on.
  ASSERT_EQ(engine.Ply() % 2, mover) << "set-up left the wrong side to move";
}

// Calls the colour's own entry point instead of MakeMove, so a test gets the flags of exactly the
// colour it names.
uint8_t Play(Position& engine, Colour colour, const std::string& point) {
  return colour == kBlackSide ? engine.PlayBlack(At(point)) : engine.PlayWhite(At(point));
}

// Four lines, two ways along each and two distances make the sixteen points of a stone with
// nothing near it.
TEST(MoveMaking, FirstStoneListsItsSixteenNearPointsAndScores48) {
  for (const Rule rule : {Rule::kRenju, Rule::kGomoku}) {
    auto engine = MakeReadyPosition(rule);
    const Square s = kCentre;
    EXPECT_EQ(engine->MakeMove(s), 0);
    EXPECT_EQ(engine->Score(), 48) << RuleName(rule);
    // The order is part of the test: column, row, then the two diagonals, and on each line the
    // forward points by distance before the backward ones. A step of 32 is one row, a step of 1
    // one column.
    const std::vector<Square> expected = {s + 32, s + 64, s - 32, s - 64, s + 1,  s + 2,
                                          s - 1,  s - 2,  s + 33, s + 66, s - 33, s - 66,
                                          s + 31, s + 62, s - 31, s - 62};
    EXPECT_EQ(Entries(ListOf(*engine, kBlackSide, kNearList)), expected);
    // List 0 is Black's near list, checked above; the other nine must stay empty, White's near
    // list among them.
    for (int list = 1; list < 10; ++list) EXPECT_EQ(engine->List(list).Count, 0) << list;
    for (const Square t : expected) EXPECT_EQ(engine->BlackMarks()[t], kInNear);
    EXPECT_EQ(engine->BlackMarks()[s], kOccupied);
    EXPECT_EQ(engine->WhiteMarks()[s], kOccupied);
  }
}

TEST(MoveMaking, NearPointsStopAtTheEdgeAndWithoutBudget) {
  auto engine = MakeReadyPosition(Rule::kRenju);
  // On the left edge the six points with a step to the left drop out: -1, -2, -33, -66, +31 and
  // +62. Ten of the sixteen remain, in their usual order.
  const Square a8 = At("A8");
  engine->PlayBlack(a8);
  EXPECT_EQ(Entries(ListOf(*engine, kBlackSide, kNearList)),
            (std::vector<Square>{a8 + 32, a8 + 64, a8 - 32, a8 - 64, a8 + 1, a8 + 2, a8 + 33,
                                 a8 + 66, a8 - 31, a8 - 62}));
  engine->UndoBlack();

  // Row 15 has the lowest indices, so from this corner only the steps to the right, down and
  // down-right stay on the board.
  const Square a15 = At("A15");
  engine->PlayBlack(a15);
  EXPECT_EQ(Entries(ListOf(*engine, kBlackSide, kNearList)),
            (std::vector<Square>{a15 + 32, a15 + 64, a15 + 1, a15 + 2, a15 + 33, a15 + 66}));
  engine->UndoBlack();

  // A colour whose budget is below 0 lists no near points; the other colour still does.
  engine->SetNearBudget({-1, 0});
  // The stones go through PlayBlack and PlayWhite because MakeMove would set both budgets back to
  // 2 before listing anything.
  engine->PlayBlack(kCentre);
  engine->PlayWhite(kCentre + 1);
  EXPECT_EQ(ListOf(*engine, kBlackSide, kNearList).Count, 0);
  EXPECT_EQ(ListOf(*engine, kWhiteSide, kNearList).Count, 15);  // kCentre is occupied
}

// The flags of the last stone of a line drawn on row 8, by rule and colour.
struct FlagCase {
  const char* what;
  Rule rule;
  Colour mover;
  // `mine` are the mover's stones before the move and `theirs` his opponent's; PlaceStones pads
  // whichever side is short.
  std::vector<std::string> mine;
  std::vector<std::string> theirs;
  std::string move;
  // The whole flag byte expected, so a flag too many fails as well as one missing.
  uint8_t flags;
};

TEST(MoveMaking, FlagsFollowTheRuleAndTheColour) {
  const std::vector<std::string> overline = {"D8", "E8", "F8", "G8", "I8"};  // x x x x * x
  const std::vector<std::string> twoThrees = {"G8", "I8", "H7", "H9"};       // a cross of threes
  // D8 and H4 go to the other side and close one end of each line. H8 then makes two plain fours,
  // E8 to H8 and H5 to H8, with I8 and H9 as their only five cells.
  const std::vector<std::string> fourFour = {"E8", "F8", "G8", "H5", "H6", "H7"};  // two fours
  const FlagCase cases[] = {
      {"overline, Renju Black", Rule::kRenju, kBlackSide, overline, {}, "H8", kOverline},
      {"overline, Gomoku Black", Rule::kGomoku, kBlackSide, overline, {}, "H8", kFive},
      {"overline, Renju White", Rule::kRenju, kWhiteSide, overline, {}, "H8", kFive},
      {"double three, Renju Black",
       Rule::kRenju,
       kBlackSide,
       twoThrees,
       {},
       "H8",
       kOpenThree | kDoubleThree},
      {"double three, Gomoku Black", Rule::kGomoku, kBlackSide, twoThrees, {}, "H8", kOpenThree},
      {"double three, Renju White", Rule::kRenju, kWhiteSide, twoThrees, {}, "H8", kOpenThree},
      {"double four, Renju Black",
       Rule::kRenju,
       kBlackSide,
       fourFour,
       {"D8", "H4"},
       "H8",
       kFour | kDoubleFour},
      {"double four, Gomoku Black", Rule::kGomoku, kBlackSide, fourFour, {"D8", "H4"}, "H8", kFour},
      {"double four, Renju White", Rule::kRenju, kWhiteSide, fourFour, {"D8", "H4"}, "H8", kFour},
      {"exact five, Renju Black",
       Rule::kRenju,
       kBlackSide,
       {"D8", "E8", "F8", "G8"},
       {},
       "H8",
       kFive},
  };
  for (const FlagCase& c : cases) {
    auto engine = MakeReadyPosition(c.rule);
    PlaceStones(*engine, c.mover, c.mine, c.theirs);
    // The casts make a failure print numbers; a uint8_t would be printed as a character.
    EXPECT_EQ(int(Play(*engine, c.mover, c.move)), int(c.flags)) << c.what;
    EXPECT_EQ(testing::ConsistencyProblem(*engine), "") << c.what;
  }
}

TEST(MoveMaking, FourListsItsFiveCellAndExtendsTheLimitsUntilTakenBack) {
  auto engine = MakeReadyPosition(Rule::kRenju);
  PlaceStones(*engine, kBlackSide, {"G8", "I8", "J8"}, {"F8"});  // o x * x x .
  const auto before = testing::CaptureState(*engine);
  // The set-up stones may have filled lists already. New entries join at the end, so the old count
  // is also the index of the first new one.
  const int fivesBefore = ListOf(*engine, kBlackSide, kFiveList).Count;

  EXPECT_EQ(engine->MakeMove(At("H8")), kFour);
  const PointList& fives = ListOf(*engine, kBlackSide, kFiveList);
  ASSERT_EQ(fives.Count, fivesBefore + 1);
  EXPECT_EQ(fives.Entries[fivesBefore], At("K8"));
  // Masked, because K8 may carry other marks from the stones played before.
  EXPECT_EQ(engine->BlackMarks()[At("K8")] & kInFive, kInFive);
  EXPECT_EQ(engine->DepthLimit(), before.DepthLimit + 1);
  EXPECT_EQ(engine->QuietLimit(), before.QuietLimit + 1);
  EXPECT_EQ(engine->PlyFlags(engine->Ply() - 1), kFour);

  engine->TakeBackMove();
  EXPECT_EQ(testing::FirstDifference(before, testing::CaptureState(*engine)), "");
}

TEST(MoveMaking, OpenFourListsBothFiveCellsAndNothingElseFromItsLine) {
  auto engine = MakeReadyPosition(Rule::kRenju);
  // With F8 left empty this time, the same three stones and H8 have a five cell at either end.
  PlaceStones(*engine, kBlackSide, {"G8", "I8", "J8"}, {});  // . x * x x .
  int countsBefore[kListKinds];
  for (int k = 0; k < kListKinds; ++k)
    countsBefore[k] = ListOf(*engine, kBlackSide, ListKind(k)).Count;

  EXPECT_EQ(engine->MakeMove(At("H8")), kOpenFour);
  const PointList& fives = ListOf(*engine, kBlackSide, kFiveList);
  ASSERT_EQ(fives.Count, countsBefore[kFiveList] + 2);
  EXPECT_EQ(fives.Entries[countsBefore[kFiveList]], At("K8"));  // forward first
  EXPECT_EQ(fives.Entries[countsBefore[kFiveList] + 1], At("F8"));
  for (const ListKind kind : {kThreeList, kFourList, kOpenFourList}) {
    EXPECT_EQ(ListOf(*engine, kBlackSide, kind).Count, countsBefore[kind]) << kind;
  }
  // The row of the open four gives no near points; the other three lines give all theirs.
  const PointList& near = ListOf(*engine, kBlackSide, kNearList);
  // Starts after the entries of the earlier stones, which may well lie on row 8. Rows are 32
  // indices apart, so the integer quotient is the row and must differ from that of H8.
  for (int i = countsBefore[kNearList]; i < near.Count; ++i) {
    EXPECT_NE((near.Entries[i] - kFirstSquare) / 32, (At("H8") - kFirstSquare) / 32);
  }
  EXPECT_EQ(engine->DepthLimit(), 4);
}

TEST(MoveMaking, ThreatScanListsEachCellByWhatAStoneThereWouldMake) {
  auto engine = MakeReadyPosition(Rule::kGomoku);
  PlaceStones(*engine, kBlackSide, {"G8", "H8"}, {});
  int countsBefore[kListKinds];
  for (int k = 0; k < kListKinds; ++k) {
    countsBefore[k] = ListOf(*engine, kBlackSide, ListKind(k)).Count;
  }
  // Gives only the entries the last move appended to a list, by cutting off the count taken before
  // it.
  const auto added = [&](ListKind kind) {
    const std::vector<Square> all = Entries(ListOf(*engine, kBlackSide, kind));
    return std::vector<Square>(all.begin() + countsBefore[kind], all.end());
  };

  // . . . x x * . . . . . : an open three; forward cells first, then backward, by distance.
  EXPECT_EQ(engine->MakeMove(At("I8")), kOpenThree);
  EXPECT_EQ(added(kOpenFourList), (std::vector<Square>{At("J8"), At("F8")}));
  EXPECT_EQ(added(kFourList), (std::vector<Square>{At("K8"), At("E8")}));
  // K8, F8 and E8 were three points of the earlier stone already; only new cells join.
  EXPECT_EQ(added(kThreeList), (std::vector<Square>{At("L8"), At("M8"), At("N8"), At("D8")}));
  EXPECT_EQ(added(kFiveList), std::vector<Square>{});
  // J8 is not among the three cells just added, so its kInThree mark dates from the stones before
  // I8; the open-four mark joins it without replacing it.
  EXPECT_EQ(engine->BlackMarks()[At("J8")], kInThree | kInOpenFour);
  EXPECT_EQ(testing::ConsistencyProblem(*engine), "");
}

TEST(MoveMaking, CleanOpenFourAllowsAPlainFourButNotAFourWithARest) {
  struct Case {
    // Column H by case: H9 to H11 with H12 closed leave H7 as the one five cell; H9, H10 and H12
    // leave the gap at H11; H9 and H10 alone make a three. In the last case I9 and J10 add a
    // second three on the diagonal.
    const char* what;
    std::vector<std::string> mine;
    std::vector<std::string> theirs;
    bool clean;
  };
  // Row 8 gives H8 an open four (G8 * J8 K8); column H adds a second line.
  const Case cases[] = {
      {"open four alone", {"G8", "I8", "J8"}, {}, true},
      {"open four and a 0x80 four", {"G8", "I8", "J8", "H9", "H10", "H11"}, {"H12"}, true},
      {"open four and a 0x90 four", {"G8", "I8", "J8", "H9", "H10", "H12"}, {}, false},
      {"open four and an open three", {"G8", "I8", "J8", "H9", "H10"}, {}, true},
      {"open four and two threes", {"G8", "I8", "J8", "H9", "H10", "I9", "J10"}, {}, false},
  };
  for (const Colour colour : {kBlackSide, kWhiteSide}) {
    for (const Case& c : cases) {
      auto engine = MakeReadyPosition(Rule::kGomoku);
      PlaceStones(*engine, colour, c.mine, c.theirs);
      // The question is put while H8 is still empty; no stone is played there, and the answer must
      // be the same for both colours.
      const bool clean = colour == kBlackSide ? engine->IsCleanOpenFourBlack(At("H8"))
                                              : engine->IsCleanOpenFourWhite(At("H8"));
      EXPECT_EQ(clean, c.clean) << c.what << (colour == kBlackSide ? ", Black" : ", White");
    }
  }
}

// The test without a stone agrees with the flags of the stone itself: on every empty point of
// random middle games, for both colours under both rules, a false answer means a stone there
// shows no four, five or overline (nor an open three, when threes are asked for), and a true
// answer for fours means it shows one of them.
TEST(MoveMaking, MakesThreatAgreesWithTheStonesFlags) {
  std::mt19937 random(20270103);
  for (const Rule rule : {Rule::kGomoku, Rule::kRenju}) {
    for (int game = 0; game < 40; ++game) {
      auto engine = MakeReadyPosition(rule);
      const int stones = 6 + int(random() % 30);
      for (int i = 0; i < stones; ++i) {
        Square s = 0;
        do {
          s = SquareAt(3 + int(random() % 9), 3 + int(random() % 9));
        } while (engine->SearchBoard()[s] != kEmpty);
        if (engine->MakeMove(s) & (kFive | kOverline)) break;
      }
      for (int turn = 0; turn < 2; ++turn) {
        const Colour colour = Colour(engine->Ply() % 2);
        for (Square t = kFirstSquare; t <= kLastSquare; ++t) {
          if (!IsBoardSquare(t) || engine->SearchBoard()[t] != kEmpty) continue;
          const uint8_t flags = engine->PlayStone(t);
          engine->UndoStone();
          const bool four = (flags & (kFour | kOpenFour | kFive | kOverline)) != 0;
          EXPECT_EQ(engine->MakesThreat(colour, t, false), four)
              << testing::SquareName(t) << " flags " << int(flags);
          if (!engine->MakesThreat(colour, t, true)) {
            EXPECT_FALSE(four || (flags & kOpenThree))
                << testing::SquareName(t) << " flags " << int(flags);
          }
        }
        engine->PassTurn();
      }
    }
  }
}

TEST(MoveMaking, MakeMoveAlternatesColoursAndResetsTheBudgets) {
  auto engine = MakeReadyPosition(Rule::kRenju);
  // Budgets below 0 would list no near points, so the sixteen found below show that MakeMove
  // resets the budgets before it lists the points, not after.
  engine->SetNearBudget({-1, -1});
  const Square first = At("H8");
  const Square second = At("I9");
  const uint8_t flags = engine->MakeMove(first);
  EXPECT_EQ(engine->NearBudget(), (std::array<int32_t, 2>{2, 2}));
  EXPECT_EQ(ListOf(*engine, kBlackSide, kNearList).Count, 16);
  EXPECT_EQ(flags, engine->PlyFlags(0));
  engine->MakeMove(second);

  // A game move is written to both boards, and taking it back must clear it from both while the
  // first stone stays.
  EXPECT_EQ(engine->GameBoard()[first], kBlack);
  EXPECT_EQ(engine->GameBoard()[second], kWhite);
  EXPECT_EQ(engine->SearchBoard()[first], kBlack);
  EXPECT_EQ(engine->SearchBoard()[second], kWhite);
  EXPECT_EQ(engine->MoveCount(), 2);
  EXPECT_EQ(engine->Ply(), 2);
  EXPECT_EQ(engine->PlyMove(0), first);
  EXPECT_EQ(engine->PlyMove(1), second);

  engine->TakeBackMove();
  EXPECT_EQ(engine->GameBoard()[second], kEmpty);
  EXPECT_EQ(engine->SearchBoard()[second], kEmpty);
  EXPECT_EQ(engine->MoveCount(), 1);
  EXPECT_EQ(engine->Ply(), 1);
  EXPECT_EQ(testing::ConsistencyProblem(*engine), "");
}

}  // namespace
}  // namespace olvar
