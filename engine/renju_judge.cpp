// The exact Renju judge. Every question is asked of a private scratch board by putting a Black
// stone on it, looking along the four lines, and taking the stone off again; the recursion of the
// double three (is the straight-four point itself legal?) goes one stone deeper on the same board.
#include "engine/renju_judge.h"

#include <cstring>

namespace olvar {
namespace {

// Offsets along a line, counted in steps from the stone being judged.
constexpr int kReach = 4;  // a four or a five through the stone lies within four steps of it

// A copy of a board's 225 points inside an off-board frame. Lines are read at most kReach steps
// of 33 from a board point, which the array's own frame and the margin cover.
class Scratch {
 public:
  Scratch() = default;
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  // Copies the 225 points of `cells`; every other entry reads as off-board.
  void Load(const uint8_t* cells) {
    std::memset(storage_, kOffBoard, sizeof storage_);
    // Rows are copied as they stand: the judge asks of a cell only whether it holds Black or is
    // empty, so every other value (White, or anything else) blocks alike.
    for (int row = 0; row < kBoardSize; ++row) {
      std::memcpy(board_ + SquareAt(row, 0), cells + SquareAt(row, 0), kBoardSize);
    }
  }

  bool IsEmpty(Square s) const { return IsBoardSquare(s) && board_[s] == kEmpty; }

  // Puts a Black stone on the empty point p, judges it, and takes it off again. With `detail`,
  // every line's three is judged and the counts are written there.
  RenjuVerdict Judge(Square p, RenjuJudgement* detail) {
    board_[p] = kBlack;
    const RenjuVerdict verdict = JudgeStanding(p, detail);
    board_[p] = kEmpty;
    if (detail) detail->Verdict = verdict;
    return verdict;
  }

 private:
  static constexpr int kMargin = 16;
  static_assert(kFirstSquare + kMargin > kReach * 33 &&
                    kArraySize - 1 - kLastSquare + kMargin > kReach * 33,
                "the frame covers every read");

  // Length of the run of Black stones through the stone on s along d, and its ends as offsets
  // from s (back <= 0 <= forward).
  int Run(Square s, int d, int& back, int& forward) const {
    back = 0;
    while (board_[s + (back - 1) * d] == kBlack) --back;
    forward = 0;
    while (board_[s + (forward + 1) * d] == kBlack) ++forward;
    return forward - back + 1;
  }

  // The empty points along d within kReach of the stone on p where one more stone makes exactly
  // five through p; their offsets go to `offsets` in increasing order. Returns how many.
  int FivePoints(Square p, int d, int* offsets) {
    int count = 0;
    for (int k = -kReach; k <= kReach; ++k) {
      const Square q = p + k * d;
      if (k == 0 || board_[q] != kEmpty) continue;
      board_[q] = kBlack;
      int back, forward;
      const int length = Run(q, d, back, forward);
      board_[q] = kEmpty;
      if (length == 5 && k + back <= 0 && k + forward >= 0) offsets[count++] = k;
    }
    return count;
  }

  // Fours through the stone on p along d: 0, 1, or 2 for two or more.
  int Fours(Square p, int d) {
    int offsets[2 * kReach];
    const int n = FivePoints(p, d, offsets);
    if (n == 2 && offsets[1] - offsets[0] == 5) return 1;  // the two ends of one straight four
    return n < 2 ? n : 2;
  }

  // True when the stone on p stands in a straight four along d.
  bool InStraightFour(Square p, int d) {
    int offsets[2 * kReach];
    return FivePoints(p, d, offsets) == 2 && offsets[1] - offsets[0] == 5;
  }

  // Black stones along d within kReach of p, p itself not counted.
  int StonesNear(Square p, int d) const {
    int n = 0;
    for (int k = 1; k <= kReach; ++k) {
      n += board_[p + k * d] == kBlack;
      n += board_[p - k * d] == kBlack;
    }
    return n;
  }

  // The points along d where one more stone turns the line of p (holding no four) into a straight
  // four through p. Returns how many, written to `points`.
  int StraightFourPoints(Square p, int d, Square* points) {
    int count = 0;
    for (int k = 1 - kReach; k < kReach; ++k) {
      const Square q = p + k * d;
      if (k == 0 || board_[q] != kEmpty) continue;
      board_[q] = kBlack;
      if (InStraightFour(p, d)) points[count++] = q;
      board_[q] = kEmpty;
    }
    return count;
  }

  RenjuVerdict JudgeStanding(Square p, RenjuJudgement* detail) {
    bool overline = false;
    int near[4];
    for (int i = 0; i < 4; ++i) {
      const int d = kDirections[i];
      int back, forward;
      const int length = Run(p, d, back, forward);
      if (length == 5) return RenjuVerdict::kFive;
      overline |= length > 5;
      near[i] = StonesNear(p, d);
    }
    if (overline) return RenjuVerdict::kOverline;

    // A four needs three more stones of the line within reach, a three two.
    int fours = 0;
    bool four[4] = {};
    for (int i = 0; i < 4; ++i) {
      if (near[i] < 3) continue;
      const int n = Fours(p, kDirections[i]);
      four[i] = n > 0;
      fours += n;
    }
    if (fours >= 2) return RenjuVerdict::kDoubleFour;

    Square points[4][2 * kReach];
    int pointCount[4] = {};
    int shapeThrees = 0;
    for (int i = 0; i < 4; ++i) {
      if (four[i] || near[i] < 2) continue;
      pointCount[i] = StraightFourPoints(p, kDirections[i], points[i]);
      shapeThrees += pointCount[i] > 0;
    }
    if (detail) detail->ShapeThrees = shapeThrees;
    if (shapeThrees < 2) return RenjuVerdict::kLegal;

    int realThrees = 0;
    int threesLeft = shapeThrees;
    for (int i = 0; i < 4; ++i) {
      if (pointCount[i] == 0) continue;
      --threesLeft;
      for (int j = 0; j < pointCount[i]; ++j) {
        if (!IsFoul(Judge(points[i][j], nullptr))) {
          ++realThrees;
          break;
        }
      }
      if (!detail && (realThrees >= 2 || realThrees + threesLeft < 2)) break;
    }
    if (detail) detail->RealThrees = realThrees;
    return realThrees >= 2 ? RenjuVerdict::kDoubleThree : RenjuVerdict::kLegal;
  }

  uint8_t storage_[kArraySize + 2 * kMargin];
  uint8_t* const board_ = storage_ + kMargin;
};

}  // namespace

RenjuVerdict JudgeBlackStone(const uint8_t* cells, Square s) {
  Scratch scratch;
  scratch.Load(cells);
  if (!scratch.IsEmpty(s)) return RenjuVerdict::kLegal;
  return scratch.Judge(s, nullptr);
}

RenjuJudgement JudgeBlackStoneInDetail(const uint8_t* cells, Square s) {
  Scratch scratch;
  scratch.Load(cells);
  RenjuJudgement judgement;
  if (scratch.IsEmpty(s)) scratch.Judge(s, &judgement);
  return judgement;
}

int ForbiddenBlackPoints(const uint8_t* cells, Square* points) {
  Scratch scratch;
  scratch.Load(cells);
  int count = 0;
  for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
    if (scratch.IsEmpty(s) && IsFoul(scratch.Judge(s, nullptr))) points[count++] = s;
  }
  return count;
}

bool BlackMayPlay(const uint8_t* cells, Square s) {
  return IsBoardSquare(s) && cells[s] == kEmpty && !IsFoul(JudgeBlackStone(cells, s));
}

}  // namespace olvar
