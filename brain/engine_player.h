// The engine as the brain's move source: either timed play at full strength, or one grade's fixed
// depth and budget without a clock.
#ifndef OLVAR_BRAIN_ENGINE_PLAYER_H
#define OLVAR_BRAIN_ENGINE_PLAYER_H

#include <cstdint>
#include <optional>

#include "brain/move_source.h"
#include "engine/engine.h"
#include "engine/grade.h"

namespace olvar::brain {

class EnginePlayer : public MoveSource {
 public:
  // `engine` must have its tables; it stays owned by the caller. With a grade every move is
  // Think at that grade with no deadline; without one, Think at full strength within the time the
  // limits allow. A seed makes every game repeat for the same input.
  EnginePlayer(Engine& engine, std::optional<Grade> grade, std::optional<uint32_t> seed);

  void NewGame() override;
  // Think's move for the position; when Think finds none (a stop, or a nearly full board whose
  // last points no list holds), the free point nearest the centre; 0 only on a full board.
  Square ChooseMove(const MoveRequest& request) override;

  // Nodes searched and seconds spent by the last ChooseMove.
  int64_t LastNodes() const { return lastNodes_; }
  double LastSeconds() const { return lastSeconds_; }
  // How many searches ChooseMove has run.
  int64_t Searches() const { return searches_; }

 private:
  // The free point nearest the centre, or 0 on a full board.
  Square NearestFreePoint() const;

  Engine& engine_;
  std::optional<Grade> grade_;
  int64_t lastNodes_ = 0;
  double lastSeconds_ = 0;
  int64_t searches_ = 0;
};

}  // namespace olvar::brain

#endif  // OLVAR_BRAIN_ENGINE_PLAYER_H
