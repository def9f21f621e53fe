// What the two labelling programs share: how they read moves, which positions they label, the
// label itself, and how they read the kinds of a point's lines. The openings maker
// (tools/openings/balanced_openings.cpp) judges its openings by the same quiet test and label.
#ifndef OLVAR_TOOLS_EVAL_FIT_LABELLING_H
#define OLVAR_TOOLS_EVAL_FIT_LABELLING_H

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <istream>
#include <string>
#include <vector>

#include "engine/keyed_position.h"
#include "engine/master_search.h"
#include "engine/point_shapes.h"
#include "engine/threat_search.h"

namespace olvar {

// The moves written as x,y that remain in `in`.
inline std::vector<Square> ReadMoves(std::istream& in) {
  std::vector<Square> moves;
  std::string name;
  while (in >> name) {
    int x, y;
    if (std::sscanf(name.c_str(), "%d,%d", &x, &y) == 2) moves.push_back(SquareAt(y, x));
  }
  return moves;
}

// The score, for the side to move, of a master search of `position` for `ms` milliseconds that
// starts from nothing learnt.
inline int SearchScore(MasterSearch& search, const Position& position, int ms) {
  search.NewGame();
  MasterLimits limits;
  limits.Deadline = limits.Start + std::chrono::milliseconds(ms);
  search.Run(position, limits);
  return search.LastScore();
}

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
