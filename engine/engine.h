// The engine: one position in fixed-size state, the pattern tables it reads, move making with exact
// undo, the search, the think driver and the opening book.
//
// An Engine owns everything; tests may create as many as they like. Nothing is allocated after
// AllocateTables, and the engine does no input or output: callers show messages.
//
// Tables first: every operation that reads a pattern table or the book (move making and its undo,
// the open-four tests, the search, Think, BookLookup) requires HasTables(). Callers check it;
// without tables only the buffer operations, ResetEngine, ClearPosition, SelectRuleTables,
// IsEmptySquare and the random source may run. A failed LoadTables leaves no tables.
//
// Implementation files: position.cpp (state, reset, rule tables, table buffers),
// load_tables.cpp and unpack.cpp (packed tables), move_making.cpp (stones and their undo),
// search.cpp (SearchRoot and the node search), think.cpp (Think), opening_book.cpp (the book).
#ifndef OLVAR_ENGINE_ENGINE_H
#define OLVAR_ENGINE_ENGINE_H

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/book_record.h"
#include "engine/line_entries.h"
#include "engine/table_streams.h"
#include "engine/types.h"

namespace olvar {

constexpr int kPatternTableSize = 1 << 20;
constexpr int kPatternTableCount = 5;
constexpr int kOpeningBookSize = kBookRecordSize * kBookRecordCount;  // 13,664
constexpr int kMaxSearchPly = 64;

// Padding around a board so that a LineIndex of any board Square can read five cells out in every
// direction (up to 5 * 33 = 165 Squares before 128 or after 606); the padding reads as off-board.
constexpr int kBoardPad = 48;

// A Square-indexed board of CellCodes with off-board padding on both sides.
struct CellBoard {
  std::array<uint8_t, kArraySize + 2 * kBoardPad> Storage;
  uint8_t& operator[](int s) { return Storage[kBoardPad + s]; }
  uint8_t operator[](int s) const { return Storage[kBoardPad + s]; }
  // Pointer to the cell of Square 0, for LineIndex building.
  const uint8_t* Cells() const { return Storage.data() + kBoardPad; }
  bool operator==(const CellBoard& o) const { return Storage == o.Storage; }
};

// A stack of Squares with its fill count; entries are kept in the order they were pushed.
struct PointList {
  std::array<Square, kArraySize> Entries;
  int32_t Count = 0;
  void Push(Square s) { Entries[Count++] = s; }
};

// Low and high bound of a search window.
struct SearchBounds {
  int32_t Low = -5000;
  int32_t High = 5000;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- Table buffers and the rule tables (position.cpp, load_tables.cpp) ----

  // Obtains the five 1 MB pattern buffers and the 13,664-byte book buffer. Returns 1 when all six
  // were obtained; otherwise releases whatever was obtained and returns 0.
  int AllocateTables();
  // Gives back every buffer that is present; a second call does nothing. Returns 1.
  int ReleaseTables();
  // True while all six buffers are present and filled (after a successful LoadTables, or after a
  // caller filled them directly through TableBuffer).
  bool HasTables() const { return TablesReady; }
  // Writable buffer i (0..4 the pattern tables DICT1..DICT5, 5 the book); null when absent.
  uint8_t* TableBuffer(int i);
  // Size in bytes of buffer i.
  static size_t TableBufferSize(int i);
  // Marks the buffers as filled by the caller (tests that install generated tables directly) and
  // builds the line entries from them. Without memory for the entries the engine stays without
  // tables (HasTables() is false).
  void MarkTablesReady();
  // Allocates the buffers and unpacks the six streams into them. Returns 1 on success. On failure
  // returns 0, leaves the engine without tables and puts the message for the user in `message`:
  // "Alloc Mem error" when a buffer could not be had, or a text naming the damaged stream.
  int LoadTables(const TableStreams& streams, std::string& message);

  // Seeds the random source (clock, or the fixed seed), fills both boards with off-board and both
  // mark arrays with 0xFF, selects the Renju tables and builds FivePatternNumber.
  void ResetEngine();
  // Empties the 225 board points of both boards and mark arrays, zeroes Ply, MoveCount and Score
  // and empties the ten lists. Leaves the per-ply stacks, EngineRule, the tables and RootBias.
  void ClearPosition();
  // EngineRule = rule; the Renju tables when rule is 1, the Gomoku tables for any other value.
  void SelectRuleTables(int rule);
  // 1 when the GameBoard cell of s is empty, else 0 (off-board and stones both give 0).
  int IsEmptySquare(Square s) const;

  // ---- Move making (move_making.cpp) ----
  // The order of directions, walks and pushes of a stone and the order of its undo are written
  // once, at the top of move_making.cpp.

  // Puts the next game stone on an empty board Square of GameBoard and SearchBoard; returns its
  // MoveFlags. Sets both NearBudgets to 2 first.
  uint8_t MakeMove(Square s);
  // Takes the last game stone back from both boards.
  void TakeBackMove();
  // Plays the side to move (by the parity of Ply) on SearchBoard.
  uint8_t PlayStone(Square s);
  // Takes the last SearchBoard stone back.
  void UndoStone();
  // Places a stone of that colour on an empty board Square of SearchBoard; trusts its caller.
  uint8_t PlayBlack(Square s);
  uint8_t PlayWhite(Square s);
  // Take back the last stone, which must be of that colour.
  void UndoBlack();
  void UndoWhite();
  // True when a stone of that colour on the empty Square s would make exactly one open four and
  // nothing stronger (no second four, no second three).
  bool IsCleanOpenFourBlack(Square s) const;
  bool IsCleanOpenFourWhite(Square s) const;

  // ---- Search (search.cpp) ----

  // Best move for the side to move on SearchBoard; -1 when stopped; 0 when there is no candidate.
  Square SearchRoot();
  // Removes occupied Squares from a list, keeping the order of the rest.
  void CompactPointList(PointList& list);

  // ---- Think driver (think.cpp) ----

  // The move for the side to move of the game position: a Square, -1 when stopped, 0 when there
  // is no candidate. -1 and 0 are "no move": callers never play them. Rebuilds the position from
  // the game's moves before returning.
  Square Think(int depthFactor, int randomness);

  // ---- Opening book (opening_book.cpp) ----

  // Looks GameBoard up in the book. Returns -1 when absent; otherwise the chosen reply's weight
  // (128 for a random pick) with the reply, a Square of the actual board, in `reply`.
  int BookLookup(Square& reply);
  // Fills `key` (45 bytes) with the key of GameBoard under one symmetry.
  void MakeBookKey(int start, int step, int rowStep, uint8_t* key) const;
  // Leaves the canonical key in `key`; returns its symmetry index 0..7.
  int CanonicalBookKey(uint8_t* key) const;
  // -1, 0 or 1 as the key of record `record` is smaller, equal or greater than `key`.
  int CompareBookKeys(int record, const uint8_t* key) const;
  // 1 and the first matching position of BookOrder in `position` when found, else 0.
  int FindFirstBookRecord(const uint8_t* key, int& position) const;

  // ---- Random source ----

  // Makes every later ResetEngine seed the random source with `seed` instead of the clock.
  void UseFixedSeed(uint32_t seed);
  // Reseeds the random source now.
  void SeedRandom(uint32_t seed) { Random.seed(seed); }
  // Uniform integer in 0..n-1 (n >= 1).
  int RandomBelow(int n);

  // ---- State (public: plain data, read by tests, the game layer and the tools) ----

  CellBoard GameBoard;
  CellBoard SearchBoard;
  std::array<uint8_t, kArraySize> BlackMarks;
  std::array<uint8_t, kArraySize> WhiteMarks;
  // Lists 0..4 are Black's (NearList .. FiveList), 5..9 White's.
  std::array<PointList, 10> Lists;

  // Per-stone stacks; entry n belongs to the n-th stone on SearchBoard.
  std::array<Square, kBoardPoints> PlyMove;
  std::array<int32_t, kBoardPoints> SavedQuietLimit;
  std::array<int32_t, kBoardPoints> SavedDepthLimit;
  std::array<uint8_t, kBoardPoints> PlyFlags;
  std::array<int32_t, kBoardPoints> SavedScore;
  std::array<std::array<int32_t, kBoardPoints>, kListKinds> SavedListEnd;

  int32_t Ply = 0;
  int32_t MoveCount = 0;
  int32_t Score = 0;
  int32_t EngineRule = 1;
  std::array<int32_t, 2> NearBudget = {2, 2};  // Black's, White's
  int32_t QuietLimit = 2;
  int32_t DepthLimit = 3;

  // The four active tables: references into the pattern buffers, owning nothing.
  const uint8_t* BlackValueTable = nullptr;
  const uint8_t* WhiteValueTable = nullptr;
  const uint8_t* BlackShapeTable = nullptr;
  const uint8_t* WhiteShapeTable = nullptr;
  // The line entries of the active tables and the scan words (engine/line_entries.h): derived from
  // the pattern buffers when they are marked ready, released with them.
  const uint32_t* BlackLineEntries = nullptr;
  const uint32_t* WhiteLineEntries = nullptr;
  const uint32_t* ScanWords = nullptr;

  // Search state.
  int32_t SearchPly = 0;
  int32_t TargetDepth = 0;
  int64_t NodeCount = 0;
  int64_t NodeBudget = 0;
  uint8_t StopRequested = 0;
  SearchBounds SearchWindow;
  std::array<std::array<Square, kMaxSearchPly>, kMaxSearchPly> PrincipalVariation;
  std::array<std::array<Square, 2>, kMaxSearchPly> Killers;
  bool FollowPV = false;
  std::array<int8_t, kArraySize> RootBias;
  // Called every 8192 nodes to dispatch at most one pending window message; may set StopRequested.
  std::function<void()> PumpOneMessage;
  // Optional time limit of a search: once it has passed, the root returns the best move of the
  // last completed iteration (a stop request still gives -1). Unset for the game's own requests.
  std::optional<std::chrono::steady_clock::time_point> SearchDeadline;
  // Score of the root's last completed iteration, for the side to move (read by tests and the
  // bench; the search itself never reads it).
  int32_t SearchScore = 0;

  // Opening book helpers.
  std::array<uint8_t, 1024> FivePatternNumber;
  std::array<uint16_t, kBookRecordCount> BookOrder;
  int32_t BookRecordCount = 0;

  // Table buffers: 0..4 PatternTables (DICT1..DICT5), 5 the OpeningBook (DICT6).
  std::array<std::unique_ptr<uint8_t[]>, 6> TableBuffers;
  std::unique_ptr<LineEntries> DerivedLineEntries;

 private:
  bool TablesReady = false;
  bool HasFixedSeed = false;
  uint32_t FixedSeed = 0;
  std::mt19937 Random;

  // Builds BookOrder by sorting the record numbers by key (called once the book is loaded).
  void SortBookOrder();
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_ENGINE_H
