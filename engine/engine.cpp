// The engine: tables, the game position and the think driver together.
#include "engine/engine.h"

#include "engine/opening_book.h"
#include "engine/think.h"

namespace olvar {

Engine::Engine(std::shared_ptr<const EngineTables> tables) : tables_(std::move(tables)) {
  // The position keeps a raw pointer into the set that tables_ owns, so tables_ must be filled
  // first.
  game_ = Position(tables_.get());
}

int Engine::LoadTables(const TableStreams& streams, std::string& message) {
  // The result of Load replaces the old set even when it fails, so earlier tables do not survive a
  // failed load.
  UseTables(EngineTables::Load(streams, message));
  return HasTables() ? 1 : 0;
}

void Engine::UseTables(std::shared_ptr<const EngineTables> tables) {
  tables_ = std::move(tables);
  // Replacing game_ would lose the selected rule, so it is read here and selected again on the new
  // position.
  const Rule rule = game_.EngineRule();
  game_ = Position(tables_.get());
  game_.SelectRuleTables(rule);
}

int Engine::ReleaseTables() {
  if (tables_ != nullptr) UseTables(nullptr);
  return 1;
}

void Engine::ResetEngine() {
  random_.Reseed();
  game_.ResetPosition();
}

Square Engine::Think(const Grade& grade,
                     std::optional<std::chrono::steady_clock::time_point> deadline) {
  search_.ClearCounters();
  const Square move = olvar::Think(game_, grade, search_, random_, deadline, exactRootFouls_);
  nodeCount_ = search_.NodeCount();
  // A grade reports no depth; without this SearchDepth would still give that of an earlier
  // ThinkMaster.
  searchDepth_ = 0;
  return move;
}

MasterSearch& Engine::MasterRunner() {
  if (!master_) {
    master_ = std::make_unique<MasterSearch>(masterMegabytes_);
    // SetPump reaches only an existing master search, so one made later gets the stored pump here.
    master_->SetPump(pump_);
  }
  return *master_;
}

Square Engine::ThinkMaster(const MasterLimits& limits) {
  // Under Renju the opening book answers first, as it does for the grades.
  if (game_.EngineRule() == Rule::kRenju && HasTables() && game_.MoveCount() > 0) {
    Square reply = 0;
    if (OpeningBook(*tables_).BookLookup(game_.GameBoard(), random_, reply) > 0) {
      // A book reply searches nothing, so both figures are zeroed and limits goes unused.
      nodeCount_ = 0;
      searchDepth_ = 0;
      return reply;
    }
  }
  MasterSearch& master = MasterRunner();
  const Square move = master.Run(game_, limits);
  nodeCount_ = master.NodeCount();
  searchDepth_ = master.CompletedDepth();
  return move;
}

Square Engine::ThinkMasterFor(int64_t milliseconds) {
  MasterLimits limits;
  limits.Deadline = limits.Start + std::chrono::milliseconds(milliseconds);
  return ThinkMaster(limits);
}

void Engine::SetMasterMemory(size_t megabytes) {
  // EnginePlayer calls this before every timed move; returning on an unchanged size keeps the
  // table filled between moves. With no memory limit it passes 64, which equals the initial value.
  if (megabytes == masterMegabytes_) return;
  masterMegabytes_ = megabytes;
  if (master_) master_->SetMemory(megabytes);
}

void Engine::NewMasterGame() {
  if (master_) master_->NewGame();
}

}  // namespace olvar
