// The engine as the brain's move source: timed play by the master search, the Master grade (the
// master search for a fixed time per move), or one grade's fixed depth and budget without a clock.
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
  // Think at that grade with no deadline; with `master` the master search for kMasterMoveMs
  // (less when the manager's limits are tighter);
  // with neither, the master search within the time the limits allow, its table sized by the
  // memory limit. Either way Black's moves under Renju are judged by the exact rule. A seed
  // makes every game of a grade repeat for the same input.
  EnginePlayer(Engine& engine, std::optional<Grade> grade, std::optional<uint32_t> seed,
               bool master = false);

  void NewGame() override;
  // Think's move for the position (under Renju with Black's root moves judged exactly). When
  // Think finds none (a stop, or a nearly full board whose last points no list holds), or only a
  // real foul of Black, FallbackMove; 0 only on a full board.
  Square ChooseMove(const MoveRequest& request) override;

  // Nodes searched, seconds spent and the timed search's completed depth (0 for a grade, or a
  // move decided before the search) of the last ChooseMove.
  int64_t LastNodes() const { return lastNodes_; }
  int LastDepth() const { return lastDepth_; }
  // The last timed search's score for the side that moved (0 after a grade's move).
  int32_t LastScore() const { return lastScore_; }
  double LastSeconds() const { return lastSeconds_; }
  // How many searches ChooseMove has run.
  int64_t Searches() const { return searches_; }

 private:
  // A point the side to move may play: a listed threat or near point, else the nearest allowed
  // free point; a foul only when Black has no other point; 0 on a full board.
  Square FallbackMove(const MoveRequest& request) const;
  // The free point nearest the centre that `request`'s side to move may play (any free point
  // when `request` is null), or 0 when there is none.
  Square NearestFreePoint(const MoveRequest* request) const;

  Engine& engine_;
  std::optional<Grade> grade_;
  bool master_ = false;
  int64_t lastNodes_ = 0;
  int lastDepth_ = 0;
  int32_t lastScore_ = 0;
  double lastSeconds_ = 0;
  int64_t searches_ = 0;
};

}  // namespace olvar::brain

#endif  // OLVAR_BRAIN_ENGINE_PLAYER_H
