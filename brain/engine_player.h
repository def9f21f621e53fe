// The engine as the brain's move source: either timed play at full strength, or one grade's fixed
// depth and budget without a clock.
#ifndef OLVAR_BRAIN_ENGINE_PLAYER_H
#define OLVAR_BRAIN_ENGINE_PLAYER_H

#include <cstdint>
#include <optional>
#include <string_view>

#include "brain/move_source.h"
#include "engine/engine.h"

namespace olvar::brain {

// The grade table of the game: name and packed Think parameters (depth factor times 16 plus
// randomness).
struct Grade {
  const char* Name;
  int Value;
};
constexpr Grade kGrades[] = {{"Monkpig", 17},  {"Monk", 19},   {"Monkey", 38},
                             {"Monktang", 51}, {"Monkru", 65}, {"Domini", 146}};

// The packed value of the grade called `name` (letter case ignored), or nothing.
std::optional<int> GradeValue(std::string_view name);

// Think parameters of timed play: the strongest grade's randomness with a deeper target and a
// larger node budget (depth factor 15: TargetDepth 21, 11,270,000 nodes), so that the clock, not
// the grade's limits, decides where the search ends.
constexpr int kFullStrengthDepthFactor = 15;
constexpr int kFullStrengthRandomness = 2;

class EnginePlayer : public MoveSource {
 public:
  // `engine` must have its tables; it stays owned by the caller. With a grade every move is
  // Think with that grade's parameters and no deadline; without one, Think at full strength
  // within the time the limits allow. A seed makes every game repeat for the same input.
  EnginePlayer(Engine& engine, std::optional<int> grade, std::optional<uint32_t> seed);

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
  std::optional<int> grade_;
  int64_t lastNodes_ = 0;
  double lastSeconds_ = 0;
  int64_t searches_ = 0;
};

}  // namespace olvar::brain

#endif  // OLVAR_BRAIN_ENGINE_PLAYER_H
