// What both labelling programs share: which positions they label, and how they read the kinds of
// a point's lines.
#ifndef OLVAR_TOOLS_EVAL_FIT_LABELLING_H
#define OLVAR_TOOLS_EVAL_FIT_LABELLING_H

#include <algorithm>
#include <array>
#include <functional>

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

// The kinds of the four lines a stone of `colour` on the empty point t would make, strongest
// first.
inline std::array<int, 4> LineKinds(const PointShapes& shapes, int colour, Square t) {
  std::array<int, 4> kinds;
  for (int dir = 0; dir < 4; ++dir) {
    kinds[dir] = KindOfLine(static_cast<uint8_t>(shapes.Entry(colour, t, dir) >> 8));
  }
  std::sort(kinds.begin(), kinds.end(), std::greater<int>());
  return kinds;
}

}  // namespace olvar

#endif  // OLVAR_TOOLS_EVAL_FIT_LABELLING_H
