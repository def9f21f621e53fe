/*
 * Turns one input line at a time into the reply lines of the Gomocup protocol. HandleLine passes a
 * line to HandleCommand or, between BOARD or YXBOARD and its DONE, to HandleBoardLine, which
 * collects stones until FinishBoard orders them into a game. BEGIN, TURN and BOARD end in
 * AnswerMove, which asks the move source for a reply and stores the new game only once that reply
 * is valid. The rule and limits from INFO are kept and go with later requests. A refused command
 * leaves moves_ as it was.
 */
#include "brain/protocol.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>

#include "brain/line_splitter.h"
#include "brain/renju_root.h"

namespace olvar::brain {

const char* const kAboutText =
    "name=\"Olvar\", version=\"6.8\", author=\"The Olvar authors\", country=\"Unknown\"";

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Upper(std::string_view s) {
  std::string u(s);
  // std::toupper is undefined for negative values, which a plain char above 0x7F can have, hence
  // the cast to unsigned char first.
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// The first blank-separated word of `line` and the trimmed rest.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view line) {
  line = Trim(line);
  const size_t end = line.find_first_of(" \t");
  if (end == std::string_view::npos) return {line, {}};
  return {line.substr(0, end), Trim(line.substr(end))};
}

// A line fit to be echoed in a reply: control characters become '?', long lines are cut.
std::string Printable(std::string_view s) {
  constexpr size_t kMaxEcho = 80;
  std::string p(s.substr(0, kMaxEcho));
  for (char& c : p) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  if (s.size() > kMaxEcho) p += "...";
  return p;
}

// A decimal integer, optionally signed, blanks around it allowed; nothing else. More than 15
// digits are refused, or with `saturate` read as the largest 15-digit number of that sign.
bool ParseNumber(std::string_view s, int64_t& value, bool saturate = false) {
  constexpr size_t kMaxDigits = 15;
  s = Trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty() || (s.size() > kMaxDigits && !saturate)) return false;
  constexpr int64_t kLargest = 999'999'999'999'999;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    // kLargest / 10 is fourteen nines. A v of exactly that still takes one more digit and reaches
    // at most kLargest; a larger v sticks at kLargest. The loop runs on after that, so a stray
    // character further along still refuses the text.
    v = v > kLargest / 10 ? kLargest : v * 10 + (c - '0');
  }
  value = negative ? -v : v;
  return true;
}

// Splits "a,b,c" into exactly `count` comma-separated numbers.
bool ParseNumbers(std::string_view s, size_t count, int64_t* values) {
  for (size_t i = 0; i < count; ++i) {
    const size_t comma = s.find(',');
    const bool last = i + 1 == count;
    // The last number must have no comma after it and the others must have one, so both too few
    // and too many fields fail. Numbers read before a failure stay in `values`.
    if (last != (comma == std::string_view::npos)) return false;
    if (!ParseNumber(last ? s : s.substr(0, comma), values[i])) return false;
    if (!last) s.remove_prefix(comma + 1);
  }
  return true;
}

// The Square of "X,Y" with X, Y already read; an error text when the point is off the board.
std::string PointSquare(int64_t x, int64_t y, Square& s) {
  if (x < 0 || x >= kBoardSize || y < 0 || y >= kBoardSize) {
    return std::to_string(x) + "," + std::to_string(y) + " is off the 15 x 15 board";
  }
  // X is the column and Y the row, while SquareAt takes the row first.
  s = SquareAt(static_cast<int>(y), static_cast<int>(x));
  return "";
}

// Reads "X,Y" into a board Square; returns an error text, empty on success.
std::string ParsePoint(std::string_view args, Square& s) {
  int64_t xy[2];
  if (!ParseNumbers(args, 2, xy)) return "expected X,Y but got \"" + Printable(args) + "\"";
  return PointSquare(xy[0], xy[1], s);
}

bool Contains(const std::vector<Square>& moves, Square s) {
  return std::find(moves.begin(), moves.end(), s) != moves.end();
}

// A limit the manager sent, as the brain keeps it: a negative one counts as not sent, one past
// `most` is cut to `most`.
std::optional<int64_t> ClampedLimit(int64_t number, int64_t most) {
  if (number < 0) return std::nullopt;
  return std::min(number, most);
}

// Largest max_memory kept (a tebibyte): more means no limit the brain could ever reach.
constexpr int64_t kMaxMemoryBytes = int64_t{1} << 40;

bool IsLetter(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string SquareText(Square s) {
  // Rows lie 32 Squares apart, so the remainder is X and the quotient Y. An offset of 106 is 3 *
  // 32 + 10 and gives "10,3".
  const int offset = s - kFirstSquare;
  return std::to_string(offset % 32) + "," + std::to_string(offset / 32);
}

std::vector<std::string> BrainProtocol::HandleLine(std::string_view line) {
  std::vector<std::string> out;
  if (finished_) return out;
  if (readingBoard_) {
    HandleBoardLine(line, out);
  } else {
    HandleCommand(line, out);
  }
  return out;
}

void BrainProtocol::HandleCommand(std::string_view line, std::vector<std::string>& out) {
  if (Trim(line).empty()) return;
  // LineSplitter cuts an overlong line to kMaxLineLength + 1 characters, just enough to be caught
  // here rather than run as a shortened command.
  if (line.size() > kMaxLineLength) {
    out.push_back("ERROR line too long");
    return;
  }
  const auto [word, args] = SplitWord(line);
  const std::string command = Upper(word);

  if (command == "END") {
    finished_ = true;
    return;
  }
  if (command == "ABOUT") {
    out.push_back(kAboutText);
    return;
  }
  if (command == "INFO") {
    HandleInfo(args, out);
    return;
  }
  if (command == "START" || command == "RECTSTART") {
    int64_t size[2];
    const bool rect = command == "RECTSTART";
    if (!ParseNumbers(args, rect ? 2 : 1, size)) {
      out.push_back("ERROR " + command + " needs a board size, got \"" + Printable(args) + "\"");
    } else if (size[0] != kBoardSize || (rect && size[1] != kBoardSize)) {
      out.push_back("ERROR unsupported board size " + Printable(args) + ", only 15 is played");
    } else {
      // Reached only with a size that is played. After a refused START an earlier game goes on
      // unchanged.
      started_ = true;
      moves_.clear();
      source_.NewGame();
      out.push_back("OK");
    }
    return;
  }
  if (command == "BOARD" || command == "YXBOARD") {
    // Reading starts even before START, with the error already noted. The stone lines that follow
    // are then consumed, and one ERROR comes at DONE instead of one for each line.
    readingBoard_ = true;
    boardCommand_ = command;
    boardStones_.clear();
    boardError_ = started_ ? "" : command + " before START";
    return;
  }
  if (command == "YXSHOWFORBID") {
    out.push_back(ForbidReply(moves_, rule_ == kRuleRenju));
    return;
  }

  // Unknown words are sorted out before the started_ test, so they get UNKNOWN whether or not a
  // game is running.
  const bool needsGame =
      command == "RESTART" || command == "BEGIN" || command == "TURN" || command == "TAKEBACK";
  if (!needsGame) {
    out.push_back("UNKNOWN " + Printable(line));
    return;
  }
  if (!started_) {
    out.push_back("ERROR " + command + " before START");
    return;
  }
  if (command == "RESTART") {
    moves_.clear();
    source_.NewGame();
    out.push_back("OK");
  } else if (command == "BEGIN") {
    if (!moves_.empty()) {
      out.push_back("ERROR BEGIN needs an empty board");
      return;
    }
    AnswerMove({}, out);
  } else {
    Square s = 0;
    const std::string error = ParsePoint(args, s);
    if (!error.empty()) {
      out.push_back("ERROR " + command + ": " + error);
    } else if (command == "TURN") {
      if (Contains(moves_, s)) {
        out.push_back("ERROR TURN: " + SquareText(s) + " is occupied");
        return;
      }
      // The opponent's stone goes into a copy. If AnswerMove ends in an ERROR, moves_ still lacks
      // that stone and the same TURN can be sent again.
      std::vector<Square> game = moves_;
      game.push_back(s);
      AnswerMove(std::move(game), out);
    } else if (moves_.empty() || moves_.back() != s) {
      out.push_back("ERROR TAKEBACK: " + SquareText(s) + " is not the last move");
    } else {
      moves_.pop_back();
      out.push_back("OK");
    }
  }
}

void BrainProtocol::HandleInfo(std::string_view args, std::vector<std::string>& out) {
  const auto [rawKey, value] = SplitWord(args);
  if (rawKey.empty()) {
    out.push_back("ERROR INFO needs a key and a value");
    return;
  }
  std::string key(rawKey);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool known = key == "timeout_turn" || key == "timeout_match" || key == "time_left" ||
                     key == "max_memory" || key == "rule";
  if (!known) return;  // other keys (game_type, folder, evaluate, ...) mean nothing to this brain
  int64_t number = 0;
  // Saturating means a limit of, say, 20 digits is read as a very large number and cut down below,
  // not refused.
  if (!ParseNumber(value, number, true)) {
    out.push_back("ERROR INFO " + key + " needs a number, got \"" + Printable(value) + "\"");
    return;
  }
  // Every number is brought into a safe range here, before anything computes with it.
  if (key == "timeout_turn") {
    // A negative number brings back the default turn time, whereas zero is kept as a real limit of
    // zero.
    times_.TurnMs = ClampedLimit(number, kNoPracticalLimitMs).value_or(TimeSettings{}.TurnMs);
  } else if (key == "timeout_match") {
    times_.MatchMs = ClampedLimit(number, kNoPracticalLimitMs).value_or(0);
  } else if (key == "time_left") {
    times_.LeftMs = ClampedLimit(number, kNoPracticalLimitMs);
  } else if (key == "max_memory") {
    times_.MaxMemory = ClampedLimit(number, kMaxMemoryBytes).value_or(0);
  } else {
    // The clamp makes the cast to int lossless. A rule that is not played is stored without
    // complaint and reported by AnswerMove when a move is wanted.
    rule_ = static_cast<int>(std::clamp<int64_t>(number, -1000000, 1000000));
  }
}

void BrainProtocol::HandleBoardLine(std::string_view line, std::vector<std::string>& out) {
  const std::string_view text = Trim(line);
  if (text.empty()) return;
  // DONE has to be tested before the letter check below, which would otherwise take it for a stray
  // command.
  if (Upper(text) == "DONE") {
    readingBoard_ = false;
    FinishBoard(out);
    return;
  }
  if (IsLetter(text.front())) {
    // A command where a stone or DONE belongs: the BOARD is dropped and the command handled.
    readingBoard_ = false;
    out.push_back("ERROR " + boardCommand_ + " without DONE");
    // readingBoard_ is cleared before this call because the line may itself be a BOARD, which sets
    // it again.
    HandleCommand(line, out);
    return;
  }
  if (!boardError_.empty()) return;  // the first fault is the one reported
  int64_t xyf[3];
  Square s = 0;
  if (line.size() > kMaxLineLength || !ParseNumbers(text, 3, xyf)) {
    boardError_ = "expected X,Y,F but got \"" + Printable(text) + "\"";
    return;
  }
  boardError_ = PointSquare(xyf[0], xyf[1], s);
  if (!boardError_.empty()) return;
  if (xyf[2] != 1 && xyf[2] != 2) {
    boardError_ = "stone field " + std::to_string(xyf[2]) + " is neither 1 (own) nor 2 (opponent)";
    return;
  }
  // Refusing repeats gives OrderBoardStones the distinct stones it requires, and limits the list
  // to one entry per board point.
  for (const BoardStone& stone : boardStones_) {
    if (stone.Point == s) {
      boardError_ = SquareText(s) + " given twice";
      return;
    }
  }
  boardStones_.push_back({s, xyf[2] == 1});
}

void BrainProtocol::FinishBoard(std::vector<std::string>& out) {
  std::vector<BoardStone> stones = std::move(boardStones_);
  // A moved-from vector has an unspecified content, so it is emptied explicitly.
  boardStones_.clear();
  if (!boardError_.empty()) {
    out.push_back("ERROR " + boardCommand_ + ": " + boardError_);
    return;
  }
  std::vector<Square> game;
  const std::string error = OrderBoardStones(stones, game);
  if (!error.empty()) {
    out.push_back("ERROR " + boardCommand_ + ": " + error);
    return;
  }
  // YXBOARD has passed the same ordering, so its stone counts must also leave the brain to move.
  // Success produces no reply line.
  if (boardCommand_ == "YXBOARD") {
    moves_ = std::move(game);  // the position only: no move is asked for
    return;
  }
  AnswerMove(std::move(game), out);
}

void BrainProtocol::AnswerMove(std::vector<Square> game, std::vector<std::string>& out) {
  if (rule_ != kRuleGomoku && rule_ != kRuleRenju) {
    out.push_back("ERROR rule " + std::to_string(rule_) + " is not played (0 Gomoku, 4 Renju)");
    return;
  }
  // Also met when the opponent's stone in a TURN fills the last point; that stone is then not
  // recorded.
  if (game.size() >= size_t(kBoardPoints)) {
    out.push_back("ERROR the board is full");
    return;
  }
  // The request refers to `game` without copying it, so `game` must stay alive and unchanged until
  // ChooseMove returns.
  const Square reply = source_.ChooseMove({RuleOfGomocupNumber(rule_), game, times_});
  // A source without a move returns a value that is no empty board Square. Checking here, before
  // the reply is added, keeps such a value out of moves_.
  if (!IsBoardSquare(reply) || Contains(game, reply)) {
    out.push_back("ERROR no move found");
    return;
  }
  game.push_back(reply);
  moves_ = std::move(game);
  out.push_back(SquareText(reply));
}

}  // namespace olvar::brain
