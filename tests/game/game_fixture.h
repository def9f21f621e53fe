// The fixture of the game tests: an engine with generated tables, the scripted view, a Game, and
// checks of the record against the drawing and the engine.
#ifndef OLVAR_TESTS_GAME_GAME_FIXTURE_H
#define OLVAR_TESTS_GAME_GAME_FIXTURE_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/point.h"
#include "game/game.h"
#include "tests/game/fake_game_view.h"
#include "tests/support/generated_tables.h"

namespace olvar::testing {

// MoveCode of a point text such as "H8".
inline int Code(const std::string& text) {
  const std::optional<Point> point = ParsePointText(text);
  if (!point) throw std::invalid_argument("not a point: " + text);
  return point->ToMoveCode();
}

// The recorded moves Moves[0..RecordLength-1] as texts joined by blanks.
inline std::string RecordText(const Game& game) {
  std::string text;
  for (int i = 0; i < game.Record.RecordLength; ++i) {
    if (i > 0) text += ' ';
    text += MoveCodeText(game.Record.Moves[i]);
  }
  return text;
}

// The invariants that hold between operations: record bounds and terminator, valid distinct
// moves on the board, exactly those stones drawn (colour by index) with the mark on the last, and
// the engine holding the same stones.
inline ::testing::AssertionResult RecordConsistent(const Game& game, const FakeGameView& view,
                                                   const Engine& engine) {
  const GameRecord& r = game.Record;
  if (r.MovesOnBoard < 0 || r.MovesOnBoard > r.RecordLength || r.RecordLength > 225) {
    return ::testing::AssertionFailure() << "bounds " << r.MovesOnBoard << " / " << r.RecordLength;
  }
  if (r.Moves[r.RecordLength] != 0) return ::testing::AssertionFailure() << "no terminator";
  for (int i = 0; i < r.RecordLength; ++i) {
    if (!IsValidMoveCode(r.Moves[i])) return ::testing::AssertionFailure() << "bad move " << i;
  }
  if (static_cast<int>(view.Stones.size()) != r.MovesOnBoard) {
    return ::testing::AssertionFailure()
           << view.Stones.size() << " stones drawn, " << r.MovesOnBoard << " on the board";
  }
  for (int i = 0; i < r.MovesOnBoard; ++i) {
    const auto it = view.Stones.find(r.Moves[i]);
    if (it == view.Stones.end() || it->second % 2 != i % 2) {
      return ::testing::AssertionFailure() << "stone " << i << " not drawn as recorded";
    }
    const uint8_t cell = engine.GamePosition().GameBoard()[MoveCodeToSquare(r.Moves[i])];
    if (cell != (i % 2 == 0 ? kBlack : kWhite)) {
      return ::testing::AssertionFailure() << "engine cell of move " << i;
    }
  }
  const int mark = r.MovesOnBoard > 0 ? r.Moves[r.MovesOnBoard - 1] : 0;
  if (view.MarkPoint != mark) {
    return ::testing::AssertionFailure() << "mark on " << view.MarkPoint << ", expected " << mark;
  }
  if (engine.MoveCount() != r.MovesOnBoard) {
    return ::testing::AssertionFailure() << "engine MoveCount " << engine.MoveCount();
  }
  return ::testing::AssertionSuccess();
}

class GameTest : public ::testing::Test {
 protected:
  // Starts like the window: tables of the initial RuleSet (Gomoku), empty record. PlayMode 2 so
  // that tests decide when the computer moves.
  void SetUp() override {
    engine = MakeReadyEngine(Rule::kGomoku);
    game = std::make_unique<Game>(*engine, view);
    game->PlayMode = 2;
  }

  // Adds each point in turn, expecting each to be accepted.
  void Play(std::initializer_list<const char*> points) {
    for (const char* p : points) ASSERT_EQ(game->AddMove(Code(p)), 1) << p;
  }

  ::testing::AssertionResult Consistent() const { return RecordConsistent(*game, view, *engine); }

  FakeGameView view;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Game> game;
};

}  // namespace olvar::testing

#endif  // OLVAR_TESTS_GAME_GAME_FIXTURE_H
