// What the protocol asks of whatever chooses the brain's moves (the engine, or a stand-in in
// tests).
#ifndef OLVAR_BRAIN_MOVE_SOURCE_H
#define OLVAR_BRAIN_MOVE_SOURCE_H

#include <vector>

#include "brain/time_budget.h"
#include "engine/rule.h"
#include "engine/types.h"

namespace olvar::brain {

// One request for a move: the game so far, Black's stone first, and the limits to keep.
struct MoveRequest {
  Rule GameRule = Rule::kGomoku;
  const std::vector<Square>& Moves;
  TimeSettings Times;
};

class MoveSource {
 public:
  virtual ~MoveSource() = default;
  // A new game starts (START, RESTART).
  virtual void NewGame() = 0;
  // The move for the side to move after request.Moves. Anything but an empty board Square counts as
  // no move; the protocol then answers ERROR.
  virtual Square ChooseMove(const MoveRequest& request) = 0;
};

}  // namespace olvar::brain

#endif  // OLVAR_BRAIN_MOVE_SOURCE_H
