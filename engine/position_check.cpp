// The full rescan of a position.
#include "engine/position_check.h"

#include <array>
#include <cstdio>
#include <sstream>

#include "engine/point.h"

namespace olvar {
namespace {

// Rebuilds what the boards should hold from the stone stack alone and compares it with the stored
// cells, marks, lists and saved list ends, reporting the first mismatch as text. The stages run
// from the frame inwards, and later ones index arrays with values that earlier ones have bounded.
// The position is only read, through its const accessors, so a rescan leaves it unchanged.
const char* const kListNames[10] = {
    "Black NearList", "Black ThreeList", "Black FourList", "Black OpenFourList", "Black FiveList",
    "White NearList", "White ThreeList", "White FourList", "White OpenFourList", "White FiveList"};

std::string Hex(unsigned value) {
  return ByteHex(value);
}

}  // namespace

const char* ListName(int list) {
  return list >= 0 && list < 10 ? kListNames[list] : "no list";
}

std::string ByteHex(unsigned value) {
  // The mask leaves at most two hex digits, so the text needs five bytes with its terminator.
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
  return text;
}

std::string ConsistencyProblem(const Position& e) {
  std::ostringstream out;
  // Frames and padding.
  for (size_t i = 0; i < e.SearchBoard().Storage.size(); ++i) {
    // Storage starts with the padding, so index 0 is Square -48.
    const Square s = static_cast<Square>(i) - kBoardPad;
    if (IsBoardSquare(s)) continue;
    if (e.SearchBoard().Storage[i] != kOffBoard || e.GameBoard().Storage[i] != kOffBoard) {
      out << "frame cell " << s << " is not off-board";
      return out.str();
    }
    // The mark arrays have no padding, so the range test must come before they are indexed.
    if (s >= 0 && s < kArraySize && (e.BlackMarks()[s] != 0xFF || e.WhiteMarks()[s] != 0xFF)) {
      out << "frame marks at " << s << " are not 0xFF";
      return out.str();
    }
  }
  // Bounding Ply here keeps the PlyMove and SavedListEnd reads below inside their per-stone
  // arrays.
  if (e.Ply() < 0 || e.Ply() > kBoardPoints || e.MoveCount() < 0 || e.MoveCount() > e.Ply()) {
    out << "Ply " << e.Ply() << " and MoveCount " << e.MoveCount() << " out of range";
    return out.str();
  }
  // Stones: SearchBoard holds exactly PlyMove[0..Ply), GameBoard exactly PlyMove[0..MoveCount).
  std::array<int, kArraySize> stoneNumber;
  // -1 stands for no stone, because 0 is the number of the first stone.
  stoneNumber.fill(-1);
  for (int n = 0; n < e.Ply(); ++n) {
    const Square s = e.PlyMove(n);
    // The board test comes first so that a bad Square never indexes stoneNumber.
    if (!IsBoardSquare(s) || stoneNumber[s] >= 0) {
      out << "PlyMove[" << n << "] = " << s << " is off the board or repeated";
      return out.str();
    }
    stoneNumber[s] = n;
  }
  for (int row = 0; row < kBoardSize; ++row) {
    for (int column = 0; column < kBoardSize; ++column) {
      const Square s = SquareAt(row, column);
      const int n = stoneNumber[s];
      const uint8_t searchCell = n < 0 ? kEmpty : (n % 2 == 0 ? kBlack : kWhite);
      // With Ply 5 and MoveCount 3, stones 3 and 4 are trial stones: on SearchBoard, but empty on
      // GameBoard.
      const uint8_t gameCell = n < 0 || n >= e.MoveCount() ? uint8_t{kEmpty} : searchCell;
      if (e.SearchBoard()[s] != searchCell) {
        out << "SearchBoard at " << SquareName(s) << " is " << Hex(e.SearchBoard()[s])
            << ", stones say " << Hex(searchCell);
        return out.str();
      }
      if (e.GameBoard()[s] != gameCell) {
        out << "GameBoard at " << SquareName(s) << " is " << Hex(e.GameBoard()[s])
            << ", game stones say " << Hex(gameCell);
        return out.str();
      }
      const uint8_t occupied = n < 0 ? 0 : kOccupied;
      for (int colour = 0; colour < 2; ++colour) {
        const uint8_t mark = colour == 0 ? e.BlackMarks()[s] : e.WhiteMarks()[s];
        // Only the top three bits are compared, so a stray 0x40 or 0x80 fails too; the low five
        // bits belong to the lists and are checked below.
        if ((mark & 0xE0) != occupied) {
          out << (colour == 0 ? "BlackMarks" : "WhiteMarks") << " at " << SquareName(s) << " is "
              << Hex(mark) << " on " << (n < 0 ? "an empty point" : "a stone");
          return out.str();
        }
      }
    }
  }
  // Lists agree with the mark bits.
  for (int list = 0; list < 10; ++list) {
    const int colour = list / kListKinds;
    // List 7 gives colour 1 and bit 1 << 2 = 0x04, White's FourList.
    const uint8_t bit = static_cast<uint8_t>(1u << (list % kListKinds));
    const auto& marks = e.Marks(colour);
    const PointList& points = e.List(list);
    if (points.Count < 0 || points.Count > kArraySize) {
      out << kListNames[list] << " count " << points.Count << " out of range";
      return out.str();
    }
    std::array<bool, kArraySize> listed{};
    for (int i = 0; i < points.Count; ++i) {
      const Square s = points.Entries[i];
      if (!IsBoardSquare(s) || listed[s]) {
        out << kListNames[list] << "[" << i << "] = " << s << " is off the board or repeated";
        return out.str();
      }
      listed[s] = true;
    }
    for (int row = 0; row < kBoardSize; ++row) {
      for (int column = 0; column < kBoardSize; ++column) {
        const Square s = SquareAt(row, column);
        // Comparing for equality catches both a listed Square without its bit and a set bit whose
        // Square is not listed.
        if (listed[s] != ((marks[s] & bit) != 0)) {
          out << kListNames[list] << (listed[s] ? " holds " : " lacks ") << SquareName(s)
              << " but its mark is " << Hex(marks[s]);
          return out.str();
        }
      }
    }
  }
  // Saved list ends: bounded by the counts and never falling from one stone of a colour to the
  // next of the same colour.
  for (int n = 0; n < e.Ply(); ++n) {
    const int colour = n % 2;
    for (int k = 0; k < kListKinds; ++k) {
      const int32_t end = e.SavedListEnd(k, n);
      // Colours alternate, so the same colour's next stone is n + 2; its last stone is held
      // against the current count. With Ply 5, stone 2 is compared with stone 4, and stone 3 with
      // White's counts.
      const int32_t next = n + 2 < e.Ply() ? e.SavedListEnd(k, n + 2) : e.List(colour, k).Count;
      if (end < 0 || end > next) {
        out << "SavedListEnd[" << k << "][" << n << "] = " << end << " exceeds the later end "
            << next;
        return out.str();
      }
    }
  }
  return "";
}

}  // namespace olvar
