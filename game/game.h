// The game layer: the record of the current game and its navigation, the judging and announcement
// of every move, the computer's move requests inside the busy state, the game file, and the
// command handlers that are pure game logic. It draws, writes the status panels and asks the user
// only through GameView, and reaches the engine only through its Engine.
//
// Implementation files: game_record.cpp (AddMove, StepBack, StepForward, ClearGame),
// announce.cpp (PlayMove, UnplayMove, Announce), play_flow.cpp (requests, busy state, navigation,
// NewGame, commands, timer), game_file.cpp (SaveGame, OpenGame).
//
// Without engine tables (Engine::HasTables() false) the game never calls MakeMove, TakeBackMove,
// Think or ThinkMasterFor: moves are recorded, drawn and counted but judged as ordinary, and every
// computer request answers "no move" (-1) without entering the busy state.
#ifndef OLVAR_GAME_GAME_H
#define OLVAR_GAME_GAME_H

#include <array>
#include <cstdint>
#include <string>

#include "engine/engine.h"
#include "engine/grade.h"
#include "engine/point.h"
#include "engine/types.h"
#include "game/game_view.h"
#include "game/grade_choice.h"
#include "game/rule_option.h"

namespace olvar {

// The moves of the current game with the cursor of how many are on the board.
// Invariants between operations: 0 <= MovesOnBoard <= RecordLength <= 225; Moves[RecordLength]
// is 0; Moves[0..RecordLength-1] are valid MoveCodes; move i is Black's when i is even.
struct GameRecord {
  std::array<int16_t, kBoardPoints + 1> Moves{};
  int32_t MovesOnBoard = 0;
  int32_t RecordLength = 0;
};

// What Announce decided about the move just made.
enum AnnounceResult : int {
  kFoulAccepted = 0,   // Black's Renju foul, confirmed: White wins
  kFoulWithdrawn = 1,  // Black's Renju foul, declined: the move is to be taken back
  kWin = 2,            // five in a row
  kOrdinary = 4,       // anything else
};

// Which prompt the New command asks before saving.
enum class NewPrompt { kToolButton, kMenu };

// Whether judging a Renju foul of Black asks the user to confirm it.
enum class FoulQuestion { kAsk, kDoNotAsk };

// The options that decide how the game flows: who the computer plays (0 Black, 1 White, 2 never
// by itself), whether its moves are confirmed first, and the rule (RuleSet: 0 Renju, 1 Gomoku).
struct PlayOptions {
  int32_t PlayMode;
  int32_t Reminder;
  int32_t RuleSet;
};

// While a game file is read: no computer moves, no reminder, and no foul question.
constexpr PlayOptions kReadingOptions = {2, 0, kGomokuOption};

// The foul question under RuleSet value `ruleSet`: asked under Renju only.
constexpr FoulQuestion FoulQuestionUnder(int32_t ruleSet) {
  return RuleOfOption(ruleSet) == Rule::kRenju ? FoulQuestion::kAsk : FoulQuestion::kDoNotAsk;
}

class Game {
 public:
  Game(Engine& engine, GameView& view);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // ---- Record and navigation ----

  // Adds m at the cursor, discarding taken-back moves, draws it and judges it (a foul question as
  // `question` says; by default as the rule option says). Returns 1 added, 0 refused (game over:
  // panel 1 shown again; or 225 moves on the board), -1 point occupied ("No place! " shown).
  int AddMove(int m);
  int AddMove(int m, FoulQuestion question);
  // Takes the last move on the board back (record kept for StepForward). 0 when the board is
  // empty, else 1.
  int StepBack();
  // Replays the next recorded move, announcing it again. Always 1.
  int StepForward();
  // Empties the record, clears GameOver, draws the clean board, indicator to Black. The engine is
  // not touched.
  void ClearGame();

  // ---- Judging ----

  // Mirrors the move just added (already counted in MovesOnBoard) into the engine and judges it.
  // A point the engine holds as occupied shows "未知错误，请退出" and is not made in the engine.
  void PlayMove(int m, FoulQuestion question);
  // Takes the last move back in the engine (MovesOnBoard still counts it) and restores the texts.
  void UnplayMove();
  // Writes the announcement of flags f to panel 1; for Black's foul asks the foul question when
  // `question` says so (by default: under the Renju option).
  int Announce(uint8_t f) { return Announce(f, FoulQuestionUnder(RuleSet)); }
  int Announce(uint8_t f, FoulQuestion question);

  // ---- Computer requests and play flow ----

  // The computer's move for the side to move, as a MoveCode, or -1 for no move (stopped, no
  // candidate, no tables, or declined in the reminder box).
  int RequestComputerMove();
  // After a board click: lets the computer move when PlayMode gives it the side to move.
  void ComputerReplyIfDue();
  // Enters (true) or leaves (false) the busy state; `look` is the window's look while in it.
  void SetBusy(bool on, BusyLook look = BusyLook::kWithClock);
  // Takes every move back / replays the whole record, inside the busy state without a clock.
  void GoToFirst();
  void GoToLast();
  // Clears the game, resets the engine (the master search forgets earlier games), and lets the
  // computer open when it plays Black (by `options`; by default the game's own).
  void NewGame() { NewGame(CurrentOptions()); }
  void NewGame(const PlayOptions& options);

  // ---- Game file ----

  // Saves the whole record to a file the user chooses. 1 written, 0 not written. With
  // askContinue, asks "Continue it?  " afterwards; any answer but OK starts a new game.
  int SaveGame(int askContinue);
  // Replaces the game by the moves of a file the user chooses, starting and judging them under
  // `options`. 1 when at least one move is on the board afterwards, else 0.
  int OpenGame(const PlayOptions& options);

  // ---- Command handlers ----

  // A left press on the board: ignored while InputBlocked; otherwise AddMove(m) when m is a
  // point (m == -1 for a press outside every point) and then ComputerReplyIfDue.
  void BoardPress(int m);
  // New: offers to save a non-empty game, then starts a new one. Returns 1 when the new game was
  // started, 0 when it was abandoned because the save the user asked for did not happen.
  int NewCommand(NewPrompt prompt);
  // Open: the file is read under kReadingOptions; the game's own options stay as they are.
  // Returns OpenGame's result.
  int OpenCommand() { return OpenGame(kReadingOptions); }
  // Save: SaveGame(1).
  int SaveCommand() { return SaveGame(1); }
  // Start computing: the announcement again when the game is over, else one computer move.
  void StartComputing();
  // Stop computing: only the two flags.
  void StopComputing();
  // The close request: true when the window may close. Refused while busy ("Must stop
  // computing first!"); offers to save a non-empty game and refuses when that save fails.
  bool CloseRequest();
  // One event of the one-second timer: counts BusySeconds and shows "CPU. m:s" in panel 2.
  void TimerTick();

  // ---- State (public: the window reads it, tests inspect it) ----

  GameRecord Record;
  int32_t GameOver = 0;

  // Options.
  int32_t PlayMode = 1;  // 0 computer plays Black, 1 White, 2 never by itself
  int32_t Reminder = 0;  // 1: the computer's move is confirmed before it is played
  int32_t RuleSet = 1;   // 0 Renju, 1 Gomoku

  // Busy state (the engine's search holds the stop request).
  uint8_t Computing = 0;
  int32_t InputBlocked = 0;
  int32_t BusySeconds = 0;

  // The chosen grade: one of the six (Monkpig .. Domini) or Master; read at each computer request.
  GradeChoice Grade;

  // The three options as one value.
  PlayOptions CurrentOptions() const { return {PlayMode, Reminder, RuleSet}; }

  // The text of the last announcement (what panel 1 shows after a move).
  const std::string& LastAnnouncement() const { return lastAnnouncement_; }

 private:
  // Stones in the engine position: MoveCount, or the game's own count when there are no tables.
  int32_t EngineMoveCount() const;
  // Writes `text` to the announcement panel and keeps it.
  void SetAnnouncement(const std::string& text);
  // Writes the record to `path` safely; false on any error.
  bool WriteRecordFile(const std::string& path) const;

  Engine& engine_;
  GameView& view_;
  int32_t countWithoutTables_ = 0;
  std::string lastAnnouncement_;
};

}  // namespace olvar

#endif  // OLVAR_GAME_GAME_H
