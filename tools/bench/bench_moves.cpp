// The move bench: make/undo pairs per second over a fixed set of random games, as the search makes
// them (PlayBlack/PlayWhite and UndoBlack/UndoWhite on the side to move), under both rules.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

#include "engine/engine_tables.h"
#include "engine/position.h"
#include "tools/bench/benches.h"
#include "tools/tablegen/tablegen.h"

namespace olvar::bench {
namespace {

constexpr int kGames = 32;
constexpr int kGameLength = 80;
constexpr int kTrialsPerPosition = 12;
constexpr uint32_t kSeed = 20240611;

// One position of a game: the trial stones tried there, then the game's move.
struct BenchPosition {
  std::vector<Square> Trials;
  Square Move = 0;
};
using BenchGame = std::vector<BenchPosition>;

// A random empty Square within two points of a stone, or anywhere when there is none or when
// `anywhere` is set.
Square PickNear(const Position& engine, std::mt19937& random, bool anywhere = false) {
  std::vector<Square> close;
  std::vector<Square> empty;
  for (Square s = kFirstSquare; s <= kLastSquare; ++s) {
    if (!IsBoardSquare(s) || engine.SearchBoard()[s] != kEmpty) continue;
    empty.push_back(s);
    bool near = false;
    for (int dr = -2; dr <= 2 && !near; ++dr) {
      for (int dc = -2; dc <= 2 && !near; ++dc) {
        const Square t = s + 32 * dr + dc;
        near = IsBoardSquare(t) && engine.SearchBoard()[t] != kEmpty;
      }
    }
    if (near) close.push_back(s);
  }
  const auto& pool = close.empty() || anywhere ? empty : close;
  return pool[random() % pool.size()];
}

// The fixed games: kGames games of kGameLength moves with kTrialsPerPosition distinct trial
// Squares near the stones at every position.
std::vector<BenchGame> MakeGames(Position& engine) {
  std::mt19937 random(kSeed);
  std::vector<BenchGame> games(kGames);
  for (BenchGame& game : games) {
    engine.ClearPosition();
    for (int n = 0; n < kGameLength; ++n) {
      BenchPosition position;
      // Near points first; a crowded corner may have too few, so fall back to any point.
      for (int attempt = 0; int(position.Trials.size()) < kTrialsPerPosition; ++attempt) {
        const Square s = PickNear(engine, random, attempt > 64);
        bool seen = false;
        for (const Square t : position.Trials) seen = seen || t == s;
        if (!seen) position.Trials.push_back(s);
      }
      position.Move = PickNear(engine, random);
      engine.MakeMove(position.Move);
      game.push_back(std::move(position));
    }
  }
  engine.ClearPosition();
  return games;
}

// Plays every game once with its trial pairs; returns the number of pairs and adds every trial's
// Score and flags to `signature`.
int64_t PlayGames(Position& engine, const std::vector<BenchGame>& games, uint64_t& signature) {
  int64_t pairs = 0;
  for (const BenchGame& game : games) {
    engine.ClearPosition();
    engine.SetNearBudget({2, 2});
    for (const BenchPosition& position : game) {
      const bool black = (engine.Ply() & 1) == 0;
      for (const Square s : position.Trials) {
        const uint8_t flags = black ? engine.PlayBlack(s) : engine.PlayWhite(s);
        signature = signature * 31 + uint32_t(engine.Score()) + flags;
        if (black) {
          engine.UndoBlack();
        } else {
          engine.UndoWhite();
        }
      }
      pairs += int64_t(position.Trials.size());
      if (black) {
        engine.PlayBlack(position.Move);
      } else {
        engine.PlayWhite(position.Move);
      }
    }
  }
  return pairs;
}

// CPU time of this thread in seconds: the rate is per core even when other programs share it.
double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace

int RunMoveBench() {
  const std::array<tablegen::Table, 6> tables = tablegen::GenerateAllTables();
  auto installed = std::make_unique<EngineTables>();
  if (installed->AllocateTables() != 1) {
    std::fprintf(stderr, "moves: cannot allocate the tables\n");
    return 1;
  }
  for (int i = 0; i < 6; ++i) {
    if (tables[i].size() != EngineTables::TableBufferSize(i)) {
      std::fprintf(stderr, "moves: generated table %d has the wrong size\n", i + 1);
      return 1;
    }
    std::memcpy(installed->TableBuffer(i), tables[i].data(), tables[i].size());
  }
  // Marking the tables ready derives the line entries: part of every start-up, so it is timed.
  const auto loadStart = std::chrono::steady_clock::now();
  installed->MarkTablesReady();
  const double loadMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - loadStart)
          .count();
  if (!installed->HasTables()) {
    std::fprintf(stderr, "moves: cannot build the line entries\n");
    return 1;
  }
  std::printf("line entries: built in %.1f ms, %zu scan words\n", loadMs,
              installed->DerivedLineEntries()->ScanWords.size());
  auto engine = std::make_unique<Position>(installed.get());
  engine->ResetPosition();
  engine->ClearPosition();

  int64_t totalPairs = 0;
  double totalSeconds = 0;
  for (const Rule rule : {Rule::kRenju, Rule::kGomoku}) {
    engine->SelectRuleTables(rule);
    const std::vector<BenchGame> games = MakeGames(*engine);
    uint64_t signature = 0;
    PlayGames(*engine, games, signature);  // warms the caches and gives the signature
    uint64_t ignored = 0;
    int64_t pairs = 0;
    int rounds = 0;
    const double start = ThreadSeconds();
    double seconds = 0;
    do {
      pairs += PlayGames(*engine, games, ignored);
      ++rounds;
      seconds = ThreadSeconds() - start;
    } while (seconds < 1.0);
    std::printf("moves %-6s: %" PRId64
                " make/undo pairs in %.3f s of CPU time, %.1f million pairs/s"
                " (%d rounds, signature %016" PRIx64 ")\n",
                RuleName(rule), pairs, seconds, pairs / seconds / 1e6, rounds, signature);
    totalPairs += pairs;
    totalSeconds += seconds;
  }
  std::printf("moves total : %.1f million make/undo pairs per second\n",
              totalPairs / totalSeconds / 1e6);
  return 0;
}

}  // namespace olvar::bench
