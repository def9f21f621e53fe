// The game file: the recorded moves as tokens such as H8, separated by single blanks. The writer
// never leaves a half-written file in place of a good one and writes only to a regular file or a
// new name; the reader reads only a regular file of a game's size, is lenient about blanks, case
// and trailing characters, and strict about the point itself.
#include <string>
#include <string_view>

#include "engine/types.h"
#include "files/atomic_write.h"
#include "files/bounded_read.h"
#include "game/game.h"

namespace olvar {
namespace {

// Longest token the reader accepts (its buffer holds 79 characters and the terminator).
constexpr size_t kMaxTokenLength = 79;
// Largest game file read. A game has at most 225 moves of at most four bytes each; anything far
// beyond that is not a game file, and reading it would keep the window frozen.
constexpr size_t kMaxFileBytes = 64 * 1024;

bool IsSeparator(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the next token of `text` from `pos`: skips separators, then takes characters up to the
// next separator or the end. False when no further token is left. `tooLong` is set when the
// token has more than kMaxTokenLength characters; it is read to its end all the same.
bool ReadToken(std::string_view text, size_t& pos, std::string& token, bool& tooLong) {
  token.clear();
  tooLong = false;
  while (pos < text.size() && IsSeparator(text[pos])) ++pos;
  if (pos == text.size()) return false;
  for (; pos < text.size() && !IsSeparator(text[pos]); ++pos) {
    if (token.size() < kMaxTokenLength) {
      token.push_back(text[pos]);
    } else {
      tooLong = true;
    }
  }
  return true;
}

// The MoveCode a token names: its first character is the column letter (either case), the rest
// an optionally signed decimal row, anything after the digits ignored. 0 for an incorrect token.
int ParseToken(const std::string& token) {
  if (token.empty()) return 0;
  char letter = token[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  size_t i = 1;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
    negative = token[i] == '-';
    ++i;
  }
  if (i >= token.size() || token[i] < '0' || token[i] > '9') return 0;
  long row = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    // Past 15 the value can only be refused; stop growing it so it cannot overflow.
    if (row <= 1000) row = row * 10 + (token[i] - '0');
  }
  if (negative) row = -row;
  if (letter < 'A' || letter > 'O' || row < 1 || row > 15) return 0;
  return 16 * (letter - 'A' + 1) + static_cast<int>(row);
}

}  // namespace

bool Game::WriteRecordFile(const std::string& path) const {
  std::string text;
  for (int i = 0; i < Record.RecordLength; ++i) {
    text += MoveCodeText(Record.Moves[i]);
    if (i != Record.RecordLength - 1) text += ' ';
  }
  return files::WriteFileAtomically(path, text);
}

int Game::SaveGame(int askContinue) {
  if (Record.RecordLength < 1) {
    view_.ShowMessage("没有棋谱输入");
    return 0;
  }
  const std::string path = view_.ChooseSaveFile();
  if (path.empty()) return 0;
  if (!WriteRecordFile(path)) {
    view_.ShowMessage("保存文件错");
    return 0;
  }
  if (askContinue != 0 && !view_.AskOkCancel("Continue it?  ", "Note")) NewGame();
  return 1;
}

int Game::OpenGame(const PlayOptions& options) {
  if (Record.RecordLength > 0 && !view_.AskOkCancel("This game will be missed! ", "Note")) {
    return 0;
  }
  NewGame(options);
  const std::string path = view_.ChooseOpenFile();
  if (path.empty()) return 0;
  // Read-only: a game file the user may not write still opens.
  files::BoundedFile file(path, kMaxFileBytes);
  if (file.Status() == files::ReadStatus::kUnreadable) {
    view_.ShowMessage("文件打开错");
    return 0;
  }
  if (file.Status() == files::ReadStatus::kTooLarge) {
    view_.ShowMessage("谱文件不正确");
    return 0;
  }
  SetBusy(true, BusyLook::kWithoutClock);
  std::string text;
  const files::ReadStatus read = file.ReadAll(text);
  if (read != files::ReadStatus::kOk) {
    SetBusy(false);
    view_.ShowMessage(read == files::ReadStatus::kTooLarge ? "谱文件不正确" : "文件打开错");
    return 0;
  }
  size_t pos = 0;
  std::string token;
  bool tooLong = false;
  while (ReadToken(text, pos, token, tooLong)) {
    const int m = tooLong ? 0 : ParseToken(token);
    if (m == 0) {
      SetBusy(false);
      view_.ShowMessage("谱文件不正确");
      return 0;
    }
    if (GameOver == 0) AddMove(m, FoulQuestionUnder(options.RuleSet));
  }
  SetBusy(false);
  if (Record.MovesOnBoard == 0) {
    view_.ShowMessage("没有谱输入");
    return 0;
  }
  return 1;
}

}  // namespace olvar
