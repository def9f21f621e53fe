// The protocol state machine with a stand-in move source: transcripts of command lines and the
// shapes of their replies, bad input that must leave the position alone, BOARD ordering, line
// endings and the time share of a move.
#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <limits>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "brain/line_splitter.h"
#include "brain/protocol.h"
#include "brain/renju_root.h"
#include "brain/time_budget.h"

namespace olvar::brain {
namespace {

// Answers the first empty point row by row from the centre, or a forced answer.
class StandInSource : public MoveSource {
 public:
  // Only counted: the source keeps no game of its own, since the whole move list comes with each
  // request. RequestsCarryRuleAndLimits reads the count to check that START announces one new
  // game.
  void NewGame() override { ++newGames; }
  // Records the rule and the limits before it picks a point, so a test can read them whether the
  // answer is searched for or forced.
  Square ChooseMove(const MoveRequest& request) override {
    lastRenju = request.GameRule == Rule::kRenju;
    lastTimes = request.Times;
    if (forced) return *forced;
    for (int i = 0; i < kBoardPoints; ++i) {
      // The centre is number 7 * 15 + 7 = 112, so an empty board gives 7,7, and 113 and 114 give
      // 8,7 and 9,7. The modulo turns 225 into 0, so the walk goes on at row 0, column 0 and
      // visits every point once. The replies expected in the transcripts follow from this order.
      const int point = (7 * 15 + 7 + i) % kBoardPoints;  // row by row from the centre
      const Square s = SquareAt(point / 15, point % 15);
      if (std::find(request.Moves.begin(), request.Moves.end(), s) == request.Moves.end()) return s;
    }
    // Reached when the moves fill the board. 0 is no playable point, and the protocol answers it
    // with "ERROR no move found".
    return 0;
  }
  // Returned unchecked, even when it is off the board or occupied, so that a test can hand the
  // protocol a bad answer.
  std::optional<Square> forced;
  int newGames = 0;
  bool lastRenju = false;
  TimeSettings lastTimes;
};

// One input line and the patterns its replies must match, one pattern per reply line.
struct Step {
  std::string Input;
  // Regular expressions that must match a whole reply, so a literal full stop or question mark is
  // escaped. An empty list means that the command must stay silent, not that its reply is ignored.
  std::vector<std::string> Replies;
};
struct Transcript {
  const char* Name;
  std::vector<Step> Steps;
};

// The steps of a YXBOARD of a game given as Gomocup points "x,y x,y ..." from Black's first, with
// Black to move (so Black's stones are the brain's own), followed by YXSHOWFORBID and its reply.
std::vector<Step> ShowForbidden(const std::string& game, const std::string& reply) {
  // The game must hold as many White stones as Black ones: a board that leaves the brain not to
  // move is refused, so an odd number of points would make DONE answer ERROR. kDoubleThreeGame has
  // eight points, four for each side.
  std::vector<Step> steps = {{"YXBOARD", {}}};
  std::istringstream in(game);
  std::string point;
  // The field 1 marks the brain's own stones and 2 the opponent's, so n = 0, 2, 4 become Black's.
  // Point lines draw no reply, not even bad ones: their faults are reported at DONE.
  for (int n = 0; in >> point; ++n) steps.push_back({point + (n % 2 == 0 ? ",1" : ",2"), {}});
  // After YXBOARD, DONE sets the position without asking for a move, hence no reply, where DONE
  // after BOARD answers with one. Black therefore stays to move for the next command.
  steps.push_back({"DONE", {}});
  // The reply gives two digits of x and two of y for each point and ends in a full stop:
  // 060402070607 stands for 6,4 then 2,7 then 6,7, and a bare full stop for no point at all.
  steps.push_back({"YXSHOWFORBID", {reply}});
  return steps;
}

// Keeps the parts in order, because they run on one protocol: the START and INFO rule steps of the
// first part still hold for the boards set up by later ones.
std::vector<Step> Joined(std::initializer_list<std::vector<Step>> parts) {
  std::vector<Step> steps;
  for (const std::vector<Step>& part : parts) steps.insert(steps.end(), part.begin(), part.end());
  return steps;
}

// A plain double three at 7,7 (threes on row 7 and column 7), White's stones in the corners.
const char* const kDoubleThreeGame = "5,7 0,0 6,7 14,0 7,5 0,14 7,6 14,14";

// Each transcript has a protocol of its own, while its steps share one position, so a later step
// can show what an earlier one left. In BadTurns the last TURN 0,0 is answered 9,7, because 7,7
// and 8,7 are still taken; in BoardWithFive it is answered 7,7, because nothing of the refused
// board was kept. When another command breaks off a BOARD, the error comes first and the command
// is then carried out, which is why TURN 1,1 in BadBoards has two replies.
const std::vector<Transcript> kTranscripts = {
    {"StartAndBegin", {{"START 15", {"OK"}}, {"BEGIN", {"7,7"}}, {"TURN 8,7", {"9,7"}}}},
    {"OtherSizes",
     {{"START 20", {"ERROR .*20.*"}},
      {"START", {"ERROR .*size.*"}},
      {"START x", {"ERROR .*"}},
      {"RECTSTART 15,20", {"ERROR .*"}},
      {"RECTSTART 15,15", {"OK"}}}},
    {"BeforeStart",
     {{"BEGIN", {"ERROR BEGIN before START"}},
      {"TURN 7,7", {"ERROR TURN before START"}},
      {"TAKEBACK 7,7", {"ERROR TAKEBACK before START"}},
      {"RESTART", {"ERROR RESTART before START"}},
      {"BOARD", {}},
      {"7,7,1", {}},
      {"DONE", {"ERROR BOARD: BOARD before START"}},
      {"ABOUT", {"name=\"Olvar\", version=\"[^\"]+\", author=\"[^\"]+\", country=\"[^\"]+\""}}}},
    {"LowerCaseAndBlanks",
     {{"  start   15 ", {"OK"}}, {"", {}}, {"\t", {}}, {"turn 7 , 7", {"8,7"}}}},
    {"BadTurns",
     {{"START 15", {"OK"}},
      {"TURN 7,7", {"8,7"}},
      {"TURN 7,7", {"ERROR TURN: 7,7 is occupied"}},
      {"TURN 8,7", {"ERROR TURN: 8,7 is occupied"}},
      {"TURN 15,0", {"ERROR .*off the 15 x 15 board"}},
      {"TURN 0,-1", {"ERROR .*off the 15 x 15 board"}},
      {"TURN 3", {"ERROR TURN: expected X,Y.*"}},
      {"TURN 3,4,5", {"ERROR TURN: expected X,Y.*"}},
      {"TURN a,b", {"ERROR TURN: expected X,Y.*"}},
      {"TURN 99999999999999999999,1", {"ERROR TURN: expected X,Y.*"}},
      {"TURN", {"ERROR .*"}},
      {"BEGIN", {"ERROR BEGIN needs an empty board"}},
      {"TURN 0,0", {"9,7"}}}},
    {"Takeback",
     {{"START 15", {"OK"}},
      {"TURN 0,0", {"7,7"}},
      {"TAKEBACK 0,0", {"ERROR TAKEBACK: 0,0 is not the last move"}},
      {"TAKEBACK 7,7", {"OK"}},
      {"TAKEBACK 0,0", {"OK"}},
      {"TAKEBACK 0,0", {"ERROR .*not the last move"}},
      {"TAKEBACK x", {"ERROR .*"}},
      {"BEGIN", {"7,7"}}}},
    {"RestartEmptiesTheGame",
     {{"START 15", {"OK"}}, {"BEGIN", {"7,7"}}, {"RESTART", {"OK"}}, {"BEGIN", {"7,7"}}}},
    {"Rules",
     {{"START 15", {"OK"}},
      {"INFO rule 1", {}},
      {"BEGIN", {"ERROR rule 1 is not played.*"}},
      {"INFO rule 2", {}},
      {"TURN 0,0", {"ERROR rule 2 .*"}},
      {"BOARD", {}},
      {"DONE", {"ERROR rule 2 .*"}},
      {"INFO rule x", {"ERROR INFO rule needs a number.*"}},
      {"INFO rule 4", {}},
      {"BEGIN", {"7,7"}}}},
    {"Info",
     {{"INFO timeout_turn 5000", {}},
      {"INFO timeout_match 0", {}},
      {"INFO time_left 100000", {}},
      {"INFO max_memory 83886080", {}},
      {"INFO game_type 1", {}},
      {"INFO folder /tmp/some where", {}},
      {"INFO made_up_key 12", {}},
      {"INFO timeout_turn", {"ERROR INFO timeout_turn needs a number.*"}},
      {"INFO time_left 1.5", {"ERROR .*"}},
      {"INFO", {"ERROR INFO needs a key and a value"}}}},
    {"Unknown",
     {{"FOO bar", {"UNKNOWN FOO bar"}},
      {"PLAY 7,7", {"UNKNOWN PLAY 7,7"}},
      {std::string("X\x01Y"), {"UNKNOWN X\\?Y"}},
      {"7,7", {"UNKNOWN 7,7"}},
      {"DONE", {"UNKNOWN DONE"}}}},
    {"BoardAsWhite", {{"START 15", {"OK"}}, {"BOARD", {}}, {"7,7,2", {}}, {"DONE", {"8,7"}}}},
    {"BoardAsBlack",
     {{"START 15", {"OK"}},
      {"BOARD", {}},
      {"7,7,1", {}},
      {"8,8,2", {}},
      {"done", {"8,7"}},
      {"TURN 9,9", {"9,7"}}}},
    {"EmptyBoard", {{"START 15", {"OK"}}, {"BOARD", {}}, {"DONE", {"7,7"}}}},
    {"BadBoards",
     {{"START 15", {"OK"}},
      {"BOARD", {}},
      {"7,7,1", {}},
      {"DONE", {"ERROR BOARD: .*leave the brain not to move"}},
      {"BOARD", {}},
      {"7,7,3", {}},
      {"DONE", {"ERROR BOARD: stone field 3 .*"}},
      {"BOARD", {}},
      {"7,7,2", {}},
      {"7,7,1", {}},
      {"DONE", {"ERROR BOARD: 7,7 given twice"}},
      {"BOARD", {}},
      {"7,15,2", {}},
      {"DONE", {"ERROR BOARD: 7,15 is off .*"}},
      {"BOARD", {}},
      {"7,7", {}},
      {"1,1,1", {}},
      {"DONE", {"ERROR BOARD: expected X,Y,F .*"}},
      {"BOARD", {}},
      {"7,7,2", {}},
      {"TURN 1,1", {"ERROR BOARD without DONE", "7,7"}},
      {"BOARD", {}},
      {"2,2,2", {}},
      {"END", {"ERROR BOARD without DONE"}}}},
    {"BoardWithFive",
     {{"START 15", {"OK"}},
      {"BOARD", {}},
      {"0,0,1", {}},
      {"1,0,1", {}},
      {"2,0,1", {}},
      {"3,0,1", {}},
      {"4,0,1", {}},
      {"0,5,2", {}},
      {"2,5,2", {}},
      {"4,5,2", {}},
      {"6,5,2", {}},
      {"8,5,2", {}},
      {"DONE", {"ERROR BOARD: the board already holds five in a row"}},
      {"TURN 0,0", {"7,7"}}}},
    // Where the tables call the point a double three but one of its threes can only become a
    // straight four on a foul (a double four, an overline, a four-three-three), the point is
    // legal and not listed.
    {"ForbiddenPoints",
     Joined(
         {{{"START 15", {"OK"}}, {"INFO rule 4", {}}},
          ShowForbidden(kDoubleThreeGame, "FORBID 0707\\."),
          ShowForbidden("5,6 4,8 6,6 4,9 3,6 6,5 2,7 1,7 8,7 10,9 1,4 2,11 2,4 11,10",
                        "FORBID \\."),
          ShowForbidden("4,6 3,6 5,4 5,8 2,8 0,10 3,7 4,2 5,5 3,8 4,7 1,4 5,6 5,3 4,5 5,2 7,3 5,1 "
                        "4,4 6,3 2,10 3,9 6,6 3,3",
                        "FORBID 060402070607\\."),
          ShowForbidden("7,8 6,8 6,7 5,9 5,7 8,7 5,8 4,10 9,8 7,9 5,6 5,11 4,6 7,6 10,8 10,7 3,9 "
                        "8,10 10,6 8,9 5,5 3,11 11,5 2,11 9,5 7,11 6,5 1,12 0,13 6,12 0,11 2,10 "
                        "4,5 11,4",
                        "FORBID 070304070907\\.")})},
    // Nothing is forbidden to White, nor under Gomoku; the position stays for the next command.
    {"NoForbiddenPoints",
     Joined({{{"START 15", {"OK"}}, {"INFO rule 4", {}}, {"YXSHOWFORBID", {"FORBID \\."}}},
             ShowForbidden(kDoubleThreeGame, "FORBID 0707\\."),
             {{"INFO rule 0", {}},
              {"YXSHOWFORBID", {"FORBID \\."}},
              {"INFO rule 4", {}},
              {"TAKEBACK 14,14", {"OK"}},
              {"YXSHOWFORBID", {"FORBID \\."}},
              {"TURN 14,14", {"7,7"}},
              {"YXSHOWFORBID", {"FORBID \\."}}}})},
    {"YxBoardFaults",
     {{"YXBOARD", {}},
      {"DONE", {"ERROR YXBOARD: YXBOARD before START"}},
      {"START 15", {"OK"}},
      {"YXBOARD", {}},
      {"7,7,1", {}},
      {"DONE", {"ERROR YXBOARD: .*leave the brain not to move"}},
      {"YXBOARD", {}},
      {"7,7,2", {}},
      {"YXSHOWFORBID", {"ERROR YXBOARD without DONE", "FORBID \\."}}}},
};

class TranscriptTest : public ::testing::TestWithParam<Transcript> {};

// Runs every step, matching each reply against its pattern; every step whose replies are all
// ERROR or UNKNOWN must leave the position as it was.
TEST_P(TranscriptTest, RepliesHaveTheirShapes) {
  StandInSource source;
  BrainProtocol protocol(source);
  for (const Step& step : GetParam().Steps) {
    SCOPED_TRACE("input: " + step.Input);
    // A copy, so that HandleLine cannot change it before the comparison below.
    const std::vector<Square> before = protocol.Moves();
    const std::vector<std::string> replies = protocol.HandleLine(step.Input);
    // A wrong count ends the transcript here: the loop below uses one index for both lists, and
    // later steps build on the position this one should have left.
    ASSERT_EQ(replies.size(), step.Replies.size());
    bool anySuccess = false;
    for (size_t i = 0; i < replies.size(); ++i) {
      EXPECT_TRUE(std::regex_match(replies[i], std::regex(step.Replies[i]))) << replies[i];
      // Searching backwards from position 0 can only match at the start, so this tests for a
      // prefix. One good reply is enough to excuse a change: a TURN that breaks off a BOARD
      // replies ERROR and then a move, and its stones stay.
      anySuccess |= replies[i].rfind("ERROR", 0) != 0 && replies[i].rfind("UNKNOWN", 0) != 0;
    }
    // Silent steps are left out as well, since silence can mean success: DONE after YXBOARD
    // replies nothing and yet replaces the position.
    if (!anySuccess && !replies.empty()) {
      EXPECT_EQ(protocol.Moves(), before);
    }
  }
}

// The transcript's name becomes part of the test's name, so it must be unique in the table and
// made of characters GoogleTest accepts there, which rules out blanks and hyphens.
INSTANTIATE_TEST_SUITE_P(Brain, TranscriptTest, ::testing::ValuesIn(kTranscripts),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(BrainProtocol, EndStopsEverything) {
  StandInSource source;
  BrainProtocol protocol(source);
  EXPECT_TRUE(protocol.HandleLine("START 15").size() == 1);
  EXPECT_TRUE(protocol.HandleLine("END").empty());
  EXPECT_TRUE(protocol.Finished());
  // The game was started and the board is empty, so without the END this would bring 7,7; now it
  // brings neither a move nor an ERROR.
  EXPECT_TRUE(protocol.HandleLine("BEGIN").empty());
}

TEST(BrainProtocol, BoardRebuildsAlternatingOrderFromBlack) {
  StandInSource source;
  BrainProtocol protocol(source);
  protocol.HandleLine("START 15");
  // Own stones listed first; three opponent's stones against two own make the opponent Black.
  for (const char* line : {"BOARD", "1,1,1", "2,2,1", "3,3,2", "4,4,2", "5,5,2", "DONE"}) {
    protocol.HandleLine(line);
  }
  // The two sides are interleaved, each in the order its stones were listed: Black's 3,3 4,4 5,5
  // with White's 1,1 2,2 between them. The final 7,7 is the brain's own answer to DONE.
  const std::vector<Square> expected = {SquareAt(3, 3), SquareAt(1, 1), SquareAt(4, 4),
                                        SquareAt(2, 2), SquareAt(5, 5), SquareAt(7, 7)};
  EXPECT_EQ(protocol.Moves(), expected);
}

TEST(BrainProtocol, NoMoveFromTheSourceIsAnErrorAndKeepsThePosition) {
  // The point 7,7 is on the board, but the TURN below has just filled it; the other values are
  // refused with the same reply.
  for (Square answer : {0, -1, 127, 143, 607, SquareAt(7, 7)}) {
    SCOPED_TRACE(answer);
    StandInSource source;
    BrainProtocol protocol(source);
    protocol.HandleLine("START 15");
    source.forced = answer;
    EXPECT_EQ(protocol.HandleLine("TURN 7,7"), std::vector<std::string>{"ERROR no move found"});
    // The opponent's 7,7 is withdrawn along with the refused answer, so a failed TURN does not
    // leave half a pair of moves behind.
    EXPECT_TRUE(protocol.Moves().empty());
  }
}

TEST(BrainProtocol, FullBoardAsksNothing) {
  StandInSource source;
  BrainProtocol protocol(source);
  protocol.HandleLine("START 15");
  // The opponent fills points 0 to 111 in reading order while the source answers 112 to 223, so
  // the two never collide. That makes 224 stones and leaves only number 224, the corner 14,14. An
  // ERROR would also be one reply, so the count of stones after the loop is what proves that the
  // turns succeeded.
  for (int i = 0; i < 112; ++i)
    ASSERT_EQ(
        protocol.HandleLine("TURN " + std::to_string(i % 15) + "," + std::to_string(i / 15)).size(),
        1u);
  EXPECT_EQ(protocol.Moves().size(), 224u);
  // 0 means not found yet; it is no point of the board, so the loop can stop as soon as it is
  // replaced.
  Square last = 0;
  for (int i = 0; i < kBoardPoints && !last; ++i) {
    const Square s = SquareAt(i / 15, i % 15);
    if (std::find(protocol.Moves().begin(), protocol.Moves().end(), s) == protocol.Moves().end())
      last = s;
  }
  // The wording tells the two failures apart: had the source been asked, it would have found no
  // empty point and returned 0, and the reply would be "ERROR no move found".
  EXPECT_EQ(protocol.HandleLine("TURN " + SquareText(last)),
            std::vector<std::string>{"ERROR the board is full"});
  EXPECT_EQ(protocol.Moves().size(), 224u);
}

TEST(BrainProtocol, RequestsCarryRuleAndLimits) {
  StandInSource source;
  BrainProtocol protocol(source);
  for (const char* line :
       {"START 15", "INFO rule 4", "INFO timeout_turn 1234", "INFO time_left 99"}) {
    protocol.HandleLine(line);
  }
  // Checked before BEGIN, so the one call comes from START, and the INFO lines add none.
  EXPECT_EQ(source.newGames, 1);
  protocol.HandleLine("BEGIN");
  EXPECT_TRUE(source.lastRenju);
  EXPECT_EQ(source.lastTimes.TurnMs, 1234);
  EXPECT_EQ(source.lastTimes.LeftMs, 99);
  // A rule change takes effect in the running game: the next request carries it without a new
  // START.
  protocol.HandleLine("INFO rule 0");
  protocol.HandleLine("TURN 0,0");
  EXPECT_FALSE(source.lastRenju);
}

// Every number INFO brings is kept in a safe range before anything computes with it: a negative
// one counts as not sent, a huge one (even past 15 digits) as no practical limit, and the share
// of a move is a deadline the clock can hold.
TEST(BrainProtocol, InfoNumbersAreClamped) {
  // The expected settings after the lines, in milliseconds except for the memory. An empty left
  // means that no usable time_left has come, which differs from a time left of 0.
  struct Case {
    std::vector<std::string> lines;
    int64_t turn, match;
    std::optional<int64_t> left;
    int64_t memory;
  };
  const int64_t most = kNoPracticalLimitMs;
  const std::string huge = "99999999999999999999999";
  // Where no usable timeout_turn has come, the turn is 30000. A negative number also discards an
  // earlier good one: 5000 followed by -1 gives 30000, not 5000. Size is judged by value, not by
  // the count of digits, so the long number with leading zeros is still 1500.
  const Case cases[] = {
      {{"INFO timeout_turn 999999999999999"}, most, 0, std::nullopt, 0},
      {{"INFO timeout_turn " + huge}, most, 0, std::nullopt, 0},
      {{"INFO timeout_turn 000000000000000000001500"}, 1500, 0, std::nullopt, 0},
      {{"INFO timeout_turn 5000", "INFO timeout_turn -1"}, 30000, 0, std::nullopt, 0},
      {{"INFO timeout_turn -" + huge}, 30000, 0, std::nullopt, 0},
      {{"INFO timeout_match " + huge, "INFO time_left " + huge}, 30000, most, most, 0},
      {{"INFO timeout_match 9000", "INFO timeout_match -9000"}, 30000, 0, std::nullopt, 0},
      {{"INFO time_left 5000", "INFO time_left -300"}, 30000, 0, std::nullopt, 0},
      {{"INFO max_memory " + huge}, 30000, 0, std::nullopt, int64_t{1} << 40},
      {{"INFO max_memory 70000000", "INFO max_memory -1"}, 30000, 0, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    StandInSource source;
    BrainProtocol protocol(source);
    for (const std::string& line : c.lines) EXPECT_TRUE(protocol.HandleLine(line).empty()) << line;
    const TimeSettings& times = protocol.Times();
    EXPECT_EQ(times.TurnMs, c.turn) << c.lines.back();
    EXPECT_EQ(times.MatchMs, c.match) << c.lines.back();
    EXPECT_EQ(times.LeftMs, c.left) << c.lines.back();
    EXPECT_EQ(times.MaxMemory, c.memory) << c.lines.back();
    const auto now = std::chrono::steady_clock::now();
    // The clock may count in far finer units than milliseconds, so too large a share would
    // overflow when added to the present time. The strict comparison also demands a share of at
    // least 1 ms.
    EXPECT_GT(now + std::chrono::milliseconds(SearchTimeMs(times)), now) << c.lines.back();
  }
}

// Black's root moves under Renju: a real foul is refused, a false double three of the tables is
// allowed; nothing is refused to White or under Gomoku except occupied points.
TEST(RenjuRoot, RefusesOnlyRealFoulsOfBlack) {
  const auto game = [](const std::string& text) {
    std::vector<Square> moves;
    std::istringstream in(text);
    int x, y;
    // Takes whichever single character stands between the two numbers. The text gives the column
    // first, as the protocol does, while SquareAt wants the row first, hence the swap below.
    char comma;
    while (in >> x >> comma >> y) moves.push_back(SquareAt(y, x));
    return moves;
  };
  const std::vector<Square> doubleThree = game(kDoubleThreeGame);
  const std::vector<Square> falseDoubleThree =
      game("5,6 4,8 6,6 4,9 3,6 6,5 2,7 1,7 8,7 10,9 1,4 2,11 2,4 11,10");
  // Without White's last stone, 14,14, seven stones remain and White is to move, so the same point
  // 7,7 must now be allowed.
  const std::vector<Square> whiteToMove(doubleThree.begin(), doubleThree.end() - 1);
  struct Case {
    const std::vector<Square>& Moves;
    bool Renju;
    Square Point;
    bool Allowed;
  };
  // SquareAt(5, 2) is the point 2,5: with 2,4 and 2,7 it makes a three in column 2, and with 1,4
  // and 3,6 another on a diagonal, yet it is allowed. The last case lies just before the first
  // point of the board and must be refused, not looked up.
  const Case cases[] = {
      {doubleThree, true, SquareAt(7, 7), false},
      {doubleThree, false, SquareAt(7, 7), true},
      {doubleThree, true, SquareAt(7, 8), true},
      {doubleThree, true, SquareAt(7, 5), false},  // occupied
      {whiteToMove, true, SquareAt(7, 7), true},
      {falseDoubleThree, true, SquareAt(5, 2), true},
      {doubleThree, true, kFirstSquare - 1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MayPlayAtRoot({c.Renju ? Rule::kRenju : Rule::kGomoku, c.Moves, {}}, c.Point),
              c.Allowed)
        << SquareText(c.Point) << " after " << c.Moves.size() << " moves, Renju " << c.Renju;
  }
}

TEST(LineSplitter, AcceptsEveryLineEnding) {
  LineSplitter splitter;
  std::vector<std::string> lines;
  // The cuts fall at awkward places. The CR ending the first chunk and the LF opening the second
  // are one line ending, so no empty line appears between D and E, while CR CR and LF LF are two
  // endings each and do give one. G has no ending and comes out only through Finish.
  const std::string chunks[] = {"A\r\nB\nC\rD\r", "\nE\r\rF", "\n\nG"};
  for (const std::string& chunk : chunks) splitter.Feed(chunk.data(), chunk.size(), lines);
  splitter.Finish(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"A", "B", "C", "D", "E", "", "F", "", "G"}));
}

TEST(LineSplitter, OverlongLinesAreCutAndRefused) {
  LineSplitter splitter;
  std::vector<std::string> lines;
  const std::string huge = "TURN 1,1" + std::string(100000, ' ') + "\nABOUT\n";
  splitter.Feed(huge.data(), huge.size(), lines);
  ASSERT_EQ(lines.size(), 2u);
  // One character more than the limit is kept, which lets the protocol recognise a cut line by its
  // length. Without that mark the kept text, a valid TURN 1,1 followed by blanks, could be played.
  // The rest of the line is dropped, and ABOUT still arrives as a line of its own.
  EXPECT_EQ(lines[0].size(), kMaxLineLength + 1);
  StandInSource source;
  BrainProtocol protocol(source);
  protocol.HandleLine("START 15");
  EXPECT_EQ(protocol.HandleLine(lines[0]), std::vector<std::string>{"ERROR line too long"});
  EXPECT_TRUE(protocol.Moves().empty());
}

TEST(TimeBudget, StaysInsideTheTurnAndTheShareOfTimeLeft) {
  struct Case {
    int64_t turn, match;
    std::optional<int64_t> left;
    int64_t atLeast, atMost;
    bool turnBinds;
  };
  // A match of 0 means no match clock, so 20000 left does not shorten the turn of 5000 there,
  // whereas with a match of 90000 the same 20000 cuts it to 950 at most. A turn of 10 or a spent
  // clock still yields 1 ms, never 0 or less.
  const Case cases[] = {
      {1000, 0, std::nullopt, 800, 950, true},
      {30000, 0, std::nullopt, 25000, 29900, true},
      {0, 0, std::nullopt, 1, 100, false},
      {5000, 90000, 20000, 500, 950, false},
      {1000, 90000, 20000, 800, 950, true},
      {5000, 90000, 0, 1, 1, false},
      {5000, 90000, -300, 1, 1, false},
      {10, 0, std::nullopt, 1, 1, true},
      {5000, 0, 20000, 4000, 4900, true},
      {std::numeric_limits<int64_t>::max(), 0, std::nullopt, kNoPracticalLimitMs,
       kNoPracticalLimitMs, true},
  };
  for (const Case& c : cases) {
    TimeSettings times;
    // The fields are set directly, past the clamping that INFO does, so SearchTimeMs itself has to
    // cope with a negative time left and with the largest 64-bit turn.
    times.TurnMs = c.turn;
    times.MatchMs = c.match;
    times.LeftMs = c.left;
    const int64_t ms = SearchTimeMs(times);
    EXPECT_GE(ms, c.atLeast) << c.turn << " " << c.match;
    EXPECT_LE(ms, c.atMost) << c.turn << " " << c.match;
    EXPECT_EQ(TurnLimitBinds(times), c.turnBinds) << c.turn << " " << c.match;
  }
}

TEST(TimeBudget, FixedTimeMoveGivesWayToTighterLimits) {
  struct Case {
    int64_t turn, match;
    std::optional<int64_t> left;
    int64_t atLeast, atMost;
  };
  const Case cases[] = {
      {30000, 0, std::nullopt, 2000, 2000},  // room to spare: the fixed time exactly
      {2500, 0, std::nullopt, 2000, 2000},
      {2000, 0, std::nullopt, 1500, 1900},  // a turn limit equal to it would be missed now and then
      {0, 0, std::nullopt, 1, 100},         // as fast as possible
      {30000, 90000, 10000, 300, 500},      // little time left in the match
  };
  for (const Case& c : cases) {
    TimeSettings times;
    times.TurnMs = c.turn;
    times.MatchMs = c.match;
    times.LeftMs = c.left;
    // The 2000 is a ceiling as well as a wish: a turn of 2500 leaves room for all of it, but with
    // 10000 left of a 90000 match the answer must fall to between 300 and 500.
    const int64_t ms = FixedMoveMs(times, 2000);
    EXPECT_GE(ms, c.atLeast) << c.turn << " " << c.match;
    EXPECT_LE(ms, c.atMost) << c.turn << " " << c.match;
  }
}

}  // namespace
}  // namespace olvar::brain
