// The engine as the game and the brain use it: the shared tables, the game position, a search
// and the random source, with the think driver on top.
//
// Who owns what (one file each):
//   engine_tables.h  the pattern tables, the book and what is derived from them; shared, read-only
//   position.h       the boards, marks, point lists and per-stone stacks; move making
//                    (move_making.cpp) with its exact undo; a plain value
//   search.h         the search of the grades with its limits (search_limits.h), node count,
//                    killers, principal variation and stop request; it searches its own copy
//   think.h          the think driver; opening_book.h the book lookup
//   master_search.h  the timed search of the brain and the Master grade, with its transposition
//                    table (transposition_table.h), keyed position (keyed_position.h, zobrist.h)
//                    and win-by-fours solver (threat_search.h); made on first use; its
//                    tunable values (master_tuning.h)
//   grade.h, rule.h, point.h, random_source.h  the vocabulary
//
// Tables first: every operation that places or tests a stone, and Think, require HasTables().
// Callers check it; without tables only ResetEngine, ClearPosition, SelectRuleTables and
// IsEmptySquare may run.
#ifndef OLVAR_ENGINE_ENGINE_H
#define OLVAR_ENGINE_ENGINE_H

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/engine_tables.h"
#include "engine/grade.h"
#include "engine/master_search.h"
#include "engine/position.h"
#include "engine/random_source.h"
#include "engine/rule.h"
#include "engine/search.h"
#include "engine/table_streams.h"
#include "engine/types.h"

namespace olvar {

class Engine {
 public:
  // An engine on `tables` (null: without tables until LoadTables or UseTables).
  explicit Engine(std::shared_ptr<const EngineTables> tables = nullptr);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // ---- Tables ----

  // Unpacks the six streams into a new set of tables and uses it. Returns 1 on success; on
  // failure returns 0, leaves the engine without tables and puts the message for the user in
  // `message` ("Alloc Mem error", or a text naming the damaged stream).
  int LoadTables(const TableStreams& streams, std::string& message);
  // Uses a set of tables shared with others (null: none). The game position keeps its stones
  // only when the set has tables; callers reset and clear it after a change.
  void UseTables(std::shared_ptr<const EngineTables> tables);
  // Lets go of the tables; a second call does nothing. Returns 1.
  int ReleaseTables();
  bool HasTables() const { return tables_ != nullptr && tables_->HasTables(); }
  const std::shared_ptr<const EngineTables>& Tables() const { return tables_; }

  // ---- The game position ----

  const Position& GamePosition() const { return game_; }
  // Reseeds the random source (clock, or the fixed seed), builds the frame of both boards and
  // selects the Renju tables.
  void ResetEngine();
  void ClearPosition() { game_.ClearPosition(); }
  void SelectRuleTables(Rule rule) { game_.SelectRuleTables(rule); }
  int IsEmptySquare(Square s) const { return game_.IsEmptySquare(s); }
  uint8_t MakeMove(Square s) { return game_.MakeMove(s); }
  void TakeBackMove() { game_.TakeBackMove(); }
  int32_t MoveCount() const { return game_.MoveCount(); }
  // The flags of game stone n (n < MoveCount()).
  uint8_t MoveFlags(int n) const { return game_.PlyFlags(n); }

  // ---- Thinking ----

  // The think driver's move for the side to move of the game position at `grade` (see
  // engine/think.h): a Square, -1 when stopped, 0 when there is no candidate. The game position
  // is not changed. With a deadline the search answers with its best move so far once it has
  // passed.
  Square Think(const Grade& grade,
               std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);
  // The master search's move for the side to move of the game position within `limits`
  // (engine/master_search.h), or under Renju the opening book's: a board Square, 0 when there is
  // no legal point, -1 when a stop request ended it. The game position is not changed.
  Square ThinkMaster(const MasterLimits& limits);
  // ThinkMaster for `milliseconds` from now: the Master grade (kMasterMoveMs per move).
  Square ThinkMasterFor(int64_t milliseconds);
  // The master search's transposition table size; the table is emptied.
  void SetMasterMemory(size_t megabytes);
  // Makes the master search forget earlier games.
  void NewMasterGame();
  // The master search's tunable values under `rule` (engine/master_tuning.h), from its next
  // move on.
  void SetMasterTuning(Rule rule, const MasterTuning& tuning) {
    MasterRunner().SetTuning(rule, tuning);
  }

  // Asks a running Think or ThinkMaster to end; Think then answers -1.
  void RequestStop() {
    search_.RequestStop();
    if (master_) master_->RequestStop();
  }
  // Withdraws a stop request.
  void ClearStopRequest() {
    search_.ClearStopRequest();
    if (master_) master_->ClearStopRequest();
  }
  bool StopRequested() const { return search_.StopRequested(); }
  // Called every 8192 nodes of a search to dispatch one pending window message.
  void SetPump(std::function<void()> pump) {
    pump_ = pump;
    if (master_) master_->SetPump(pump);
    search_.SetPump(std::move(pump));
  }
  // Makes later Thinks judge Black's root moves by the exact Renju rule (off at first; the
  // grades of the game keep the tables).
  void UseExactRootFouls(bool on) { exactRootFouls_ = on; }
  // Nodes searched by the last Think (0 when it needed no search).
  int64_t NodeCount() const { return nodeCount_; }
  // The depth of the last ThinkMaster's last completed iteration: 0 after a grade's Think, a
  // book move, or a move decided before the search (a five, a block, a win by threats).
  int SearchDepth() const { return searchDepth_; }
  // The search, for callers that run it with limits of their own.
  Search& SearchRunner() { return search_; }
  // The master search, made on first use.
  MasterSearch& MasterRunner();

  // ---- Random source ----

  // Makes every later ResetEngine seed the random source with `seed` instead of the clock.
  void UseFixedSeed(uint32_t seed) { random_.UseFixedSeed(seed); }
  // Reseeds the random source now.
  void SeedRandom(uint32_t seed) { random_.Seed(seed); }

 private:
  std::shared_ptr<const EngineTables> tables_;
  Position game_;
  Search search_;
  std::unique_ptr<MasterSearch> master_;
  size_t masterMegabytes_ = 64;
  std::function<void()> pump_;
  RandomSource random_;
  int64_t nodeCount_ = 0;
  int searchDepth_ = 0;
  bool exactRootFouls_ = false;
};

}  // namespace olvar

#endif  // OLVAR_ENGINE_ENGINE_H
