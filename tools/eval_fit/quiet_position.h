// The test both labelling tools use to pick the positions whose search score says something of
// quiet judgement.
#ifndef OLVAR_TOOLS_EVAL_FIT_QUIET_POSITION_H
#define OLVAR_TOOLS_EVAL_FIT_QUIET_POSITION_H

#include "engine/keyed_position.h"
#include "engine/point_shapes.h"
#include "engine/threat_search.h"

namespace olvar {

// True when the position is quiet: no five or open-four point for either side, and no win by
// fours for the side to move. `kp` is given back unchanged.
inline bool Quiet(KeyedPosition& kp) {
  const int own = kp.SideToMove();
  Square fives[2];
  if (LiveFivePoints(kp, own, fives) > 0 || LiveFivePoints(kp, 1 - own, fives) > 0) return false;
  if (kp.Shapes().Count(own, PointThreat::kOpenFour) > 0 ||
      kp.Shapes().Count(1 - own, PointThreat::kOpenFour) > 0) {
    return false;
  }
  ThreatSearch solver;
  return !solver.FindVcf(kp, 12, 3000, nullptr);
}

}  // namespace olvar

#endif  // OLVAR_TOOLS_EVAL_FIT_QUIET_POSITION_H
