// Whole games of the engine brain against itself through the protocol, judged by a third engine
// from the flags of every move.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "brain/engine_player.h"
#include "brain/protocol.h"
#include "brain/renju_root.h"
#include "tests/support/generated_tables.h"

namespace olvar::brain {
namespace {

// A brain: its own engine, the player on it and the protocol in front.
struct Brain {
  Brain(std::optional<Grade> grade, uint32_t seed)
      : engine(testing::MakeReadyEngine(Rule::kRenju, seed)),
        player(*engine, grade, seed),
        protocol(player) {}
  std::unique_ptr<Engine> engine;
  EnginePlayer player;
  BrainProtocol protocol;
};

struct GameResult {
  std::vector<Square> Moves;
  std::string Ending;
};

// The Square of an "X,Y" reply, or 0 when the reply is anything else.
Square ReplySquare(const std::vector<std::string>& replies) {
  int x = -1, y = -1;
  char rest = 0;
  if (replies.size() != 1 || std::sscanf(replies[0].c_str(), "%d,%d%c", &x, &y, &rest) != 2)
    return 0;
  if (x < 0 || x >= kBoardSize || y < 0 || y >= kBoardSize) return 0;
  return SquareAt(y, x);
}

// Plays one game of `grade` against itself under Gomocup rule `rule` (0 or 4) to its end.
GameResult PlayOut(int rule, const Grade& grade, uint32_t seed) {
  Brain brains[2] = {Brain(grade, seed), Brain(grade, seed + 1)};
  auto judge = testing::MakeReadyEngine(RuleOfGomocupNumber(rule));
  for (Brain& brain : brains) {
    EXPECT_EQ(brain.protocol.HandleLine("START 15"), std::vector<std::string>{"OK"});
    EXPECT_TRUE(brain.protocol.HandleLine("INFO rule " + std::to_string(rule)).empty());
  }
  GameResult result;
  std::vector<std::string> replies = brains[0].protocol.HandleLine("BEGIN");
  for (int n = 0;; ++n) {
    const Square s = ReplySquare(replies);
    if (s == 0 || !judge->IsEmptySquare(s)) {
      ADD_FAILURE() << "move " << n
                    << " is not a free point: " << ::testing::PrintToString(replies);
      result.Ending = "bad reply";
      return result;
    }
    result.Moves.push_back(s);
    const uint8_t flags = judge->MakeMove(s);
    const bool black = n % 2 == 0;
    if (flags & kFive) {
      result.Ending = black ? "Black five" : "White five";
    } else if (black && rule == kRuleRenju && (flags & (kDoubleThree | kDoubleFour | kOverline))) {
      result.Ending = "Black foul";
    } else if (result.Moves.size() == size_t(kBoardPoints)) {
      result.Ending = "full board";
    }
    if (!result.Ending.empty()) break;
    replies = brains[(n + 1) % 2].protocol.HandleLine("TURN " + SquareText(s));
  }
  // Each brain's position is the game up to its own last move.
  EXPECT_EQ(brains[0].protocol.Moves().size() % 2, 1u);
  for (const Brain& brain : brains) {
    const auto& moves = brain.protocol.Moves();
    EXPECT_TRUE(std::equal(moves.begin(), moves.end(), result.Moves.begin()));
  }
  return result;
}

class SelfPlay : public ::testing::TestWithParam<int> {};

TEST_P(SelfPlay, LowGradeGameEndsAndRepeatsWithItsSeed) {
  const Grade monkpig = *GradeNamed("Monkpig");
  const GameResult first = PlayOut(GetParam(), monkpig, 11);
  EXPECT_FALSE(first.Ending.empty());
  EXPECT_NE(first.Ending, "bad reply");
  EXPECT_GE(first.Moves.size(), 9u);
  RecordProperty("ending", first.Ending);
  const GameResult again = PlayOut(GetParam(), monkpig, 11);
  EXPECT_EQ(again.Moves, first.Moves);
}

INSTANTIATE_TEST_SUITE_P(Brain, SelfPlay, ::testing::Values(kRuleGomoku, kRuleRenju),
                         [](const auto& info) { return info.param == 0 ? "Gomoku" : "Renju"; });

TEST(EnginePlayer, TimedPlayAnswersWithMoves) {
  Brain brain(std::nullopt, 3);
  for (const char* line : {"START 15", "INFO timeout_turn 300", "INFO rule 0"}) {
    brain.protocol.HandleLine(line);
  }
  // Black (the opponent) has a four 4,4 .. 7,7 closed at 3,3: White must take 8,8.
  const std::vector<std::string> block = {"BOARD", "4,4,2",  "5,5,2",  "6,6,2", "7,7,2",
                                          "3,3,1", "0,14,1", "14,0,1", "DONE"};
  std::vector<std::string> replies;
  for (const std::string& line : block) replies = brain.protocol.HandleLine(line);
  EXPECT_EQ(replies, std::vector<std::string>{"8,8"});
  // The block was decided before any iteration.
  EXPECT_EQ(brain.player.LastDepth(), 0);
  // A quiet move next: the search runs on the clock and still answers with a free point.
  const Square reply = ReplySquare(brain.protocol.HandleLine("TURN 12,2"));
  EXPECT_TRUE(IsBoardSquare(reply));
  EXPECT_EQ(brain.protocol.Moves().size(), 10u);
  EXPECT_GT(brain.player.LastNodes(), 0);
  EXPECT_GT(brain.player.LastDepth(), 0);
}

TEST(EnginePlayer, BlackNeverBlocksWithARealFoul) {
  // White's four D4 .. G7 (closed at C3) has its five point on H8, where Black's stone would make
  // two open threes: a real double three. Every move loses, but a foul is never the answer.
  const std::vector<std::string> board = {"BOARD",  "6,7,1",  "8,7,1", "7,8,1", "7,6,1",  "2,12,1",
                                          "3,11,2", "4,10,2", "5,9,2", "6,8,2", "14,0,2", "DONE"};
  for (const std::optional<Grade> grade :
       {std::optional<Grade>(kGrades[5]), std::optional<Grade>()}) {
    SCOPED_TRACE(grade ? grade->Name : "timed");
    Brain brain(grade, 3);
    for (const char* line : {"START 15", "INFO timeout_turn 300", "INFO rule 4"}) {
      brain.protocol.HandleLine(line);
    }
    std::vector<std::string> replies;
    for (const std::string& line : board) replies = brain.protocol.HandleLine(line);
    const Square reply = ReplySquare(replies);
    ASSERT_TRUE(IsBoardSquare(reply)) << ::testing::PrintToString(replies);
    EXPECT_NE(reply, SquareAt(7, 7));
    // The protocol has recorded the reply: judge it on the position before it.
    std::vector<Square> before = brain.protocol.Moves();
    ASSERT_EQ(before.back(), reply);
    before.pop_back();
    EXPECT_TRUE(MayPlayAtRoot({Rule::kRenju, before, {}}, reply))
        << ::testing::PrintToString(replies);
  }
}

// Every point but H8, colours alternating from Black. Stripes of two (colour by (column + 2 * row)
// mod 4) hold no five in any direction, so the game is still on and H8 is the only answer.
std::vector<Square> AllButTheCentre() {
  std::vector<Square> blacks, whites;
  for (int row = 0; row < kBoardSize; ++row) {
    for (int column = 0; column < kBoardSize; ++column) {
      const Square s = SquareAt(row, column);
      if (s != kCentre) ((column + 2 * row) % 4 < 2 ? blacks : whites).push_back(s);
    }
  }
  std::vector<Square> moves;
  for (size_t i = 0; i < blacks.size() && i < whites.size(); ++i) {
    moves.push_back(blacks[i]);
    moves.push_back(whites[i]);
  }
  return moves;
}

TEST(EnginePlayer, AnswersTheLastFreePointOfAFullBoard) {
  // The player must answer H8 whatever the search makes of the board.
  const std::vector<Square> moves = AllButTheCentre();
  ASSERT_EQ(moves.size(), size_t(kBoardPoints - 1));
  for (const std::optional<Grade> grade :
       {std::optional<Grade>(kGrades[0]), std::optional<Grade>()}) {
    Brain brain(grade, 5);
    EXPECT_EQ(brain.player.ChooseMove({Rule::kGomoku, moves, TimeSettings{}}), kCentre);
  }
}

// Limits far past any clock, even past what fits the clock's arithmetic, reach the timed player
// as no practical limit: it computes its deadline and answers. (The sanitizer build stops on an
// overflow in that computation.)
TEST(EnginePlayer, HugeLimitsStillGiveAnAnswer) {
  Brain brain(std::nullopt, 5);
  for (const char* line :
       {"START 15", "INFO timeout_turn 999999999999999", "INFO timeout_match 99999999999999999999",
        "INFO time_left 999999999999999", "INFO max_memory 99999999999999999999", "BOARD"}) {
    EXPECT_TRUE(brain.protocol.HandleLine(line).size() == (line[0] == 'S' ? 1u : 0u)) << line;
  }
  const std::vector<Square> moves = AllButTheCentre();
  for (size_t i = 0; i < moves.size(); ++i) {
    // The brain is to move with as many stones as its opponent, so it holds Black's.
    brain.protocol.HandleLine(SquareText(moves[i]) + (i % 2 == 0 ? ",1" : ",2"));
  }
  EXPECT_EQ(brain.protocol.HandleLine("DONE"), std::vector<std::string>{SquareText(kCentre)});
}

TEST(GradeNamed, KnowsTheSixGrades) {
  struct Case {
    const char* name;
    int depthFactor;
    int randomness;
  };
  // The grades' parameters as the game has always packed them: 17, 146 and 65.
  for (const Case& c : {Case{"Monkpig", 1, 1}, Case{"domini", 9, 2}, Case{"Monkru", 4, 1}}) {
    const std::optional<Grade> grade = GradeNamed(c.name);
    ASSERT_TRUE(grade) << c.name;
    EXPECT_EQ(grade->DepthFactor, c.depthFactor);
    EXPECT_EQ(grade->Randomness, c.randomness);
  }
  EXPECT_FALSE(GradeNamed("Monkeys"));
  EXPECT_FALSE(GradeNamed(""));
}

}  // namespace
}  // namespace olvar::brain
