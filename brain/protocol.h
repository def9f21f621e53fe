// The Gomocup brain protocol as a state machine without input or output: one command line in, the
// reply lines out. The game position it keeps is changed only by commands that succeed; every
// ERROR leaves it as it was.
#ifndef OLVAR_BRAIN_PROTOCOL_H
#define OLVAR_BRAIN_PROTOCOL_H

#include <string>
#include <string_view>
#include <vector>

#include "brain/board_order.h"
#include "brain/move_source.h"
#include "brain/time_budget.h"
#include "engine/types.h"

namespace olvar::brain {

// Gomocup rule numbers the brain plays.
constexpr int kRuleGomoku = 0;
constexpr int kRuleRenju = 4;
// The engine's rule for a Gomocup rule number the brain plays.
constexpr Rule RuleOfGomocupNumber(int number) {
  return number == kRuleRenju ? Rule::kRenju : Rule::kGomoku;
}

// The text of the ABOUT reply.
extern const char* const kAboutText;

class BrainProtocol {
 public:
  explicit BrainProtocol(MoveSource& source) : source_(source) {}

  // Handles one line (without its ending) and returns the replies to write, one per line, in order.
  // Blank lines are ignored.
  std::vector<std::string> HandleLine(std::string_view line);

  // True once END has been read: the brain should exit at once.
  bool Finished() const { return finished_; }
  // True after a successful START.
  bool Started() const { return started_; }
  // True while the stone lines of a BOARD or YXBOARD command are being read.
  bool ReadingBoard() const { return readingBoard_; }
  // The game so far, Black's stone first.
  const std::vector<Square>& Moves() const { return moves_; }
  // The Gomocup rule number last announced (0 until INFO rule).
  int Rule() const { return rule_; }
  const TimeSettings& Times() const { return times_; }

 private:
  void HandleCommand(std::string_view line, std::vector<std::string>& out);
  void HandleBoardLine(std::string_view line, std::vector<std::string>& out);
  void FinishBoard(std::vector<std::string>& out);
  void HandleInfo(std::string_view args, std::vector<std::string>& out);
  // Asks the move source for the reply to `game`; on success `game` plus the reply becomes the
  // position and the reply is "X,Y", else an ERROR and the position stays.
  void AnswerMove(std::vector<Square> game, std::vector<std::string>& out);

  MoveSource& source_;
  bool finished_ = false;
  bool started_ = false;
  std::vector<Square> moves_;
  int rule_ = kRuleGomoku;
  TimeSettings times_;

  // The BOARD or YXBOARD command being read: its name, its stones so far and the first fault found
  // in its lines. YXBOARD sets the position without asking for a move.
  bool readingBoard_ = false;
  std::string boardCommand_ = "BOARD";
  std::vector<BoardStone> boardStones_;
  std::string boardError_;
};

// "X,Y" of a board Square: X the column from the left, Y the row from the top, both from 0.
std::string SquareText(Square s);

}  // namespace olvar::brain

#endif  // OLVAR_BRAIN_PROTOCOL_H
