// The game file: the recorded moves as tokens such as H8, separated by single blanks. The writer
// never leaves a half-written file in place of a good one; the reader is lenient about blanks,
// case and trailing characters, and strict about the point itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/types.h"
#include "game/game.h"

namespace olvar {
namespace {

// Longest token the reader accepts (its buffer holds 79 characters and the terminator).
constexpr size_t kMaxTokenLength = 79;

bool IsSeparator(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Reads the next token: skips separators, then takes characters up to the next separator or the
// end. False when the file holds no further token. `tooLong` is set when the token has more than
// kMaxTokenLength characters; it is read to its end all the same.
bool ReadToken(std::FILE* file, std::string& token, bool& tooLong) {
  token.clear();
  tooLong = false;
  int c = std::fgetc(file);
  while (c != EOF && IsSeparator(c)) c = std::fgetc(file);
  if (c == EOF) return false;
  while (c != EOF && !IsSeparator(c)) {
    if (token.size() < kMaxTokenLength) {
      token.push_back(static_cast<char>(c));
    } else {
      tooLong = true;
    }
    c = std::fgetc(file);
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

// Writes all of `text` to `fd`; false on any error.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes `text` into a new file beside `target` and renames it over `target`, so an existing
// file is replaced only by a complete one. A symbolic link is followed, and the file it names is
// replaced. An existing file keeps its permission bits.
bool ReplaceFile(const std::string& target, const std::string& text, const struct stat* existing) {
  std::string path = target;
  if (existing != nullptr) {
    char* resolved = ::realpath(target.c_str(), nullptr);
    if (resolved == nullptr) return false;
    path = resolved;
    std::free(resolved);
  }
  const size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = directory + "." + name + ".tmp" + std::to_string(::getpid()) + "-" +
                std::to_string(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = WriteAll(fd, text);
  if (ok && existing != nullptr) ok = ::fchmod(fd, existing->st_mode & 07777) == 0;
  if (ok) ok = ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

// Writes `text` into an existing file that is not a regular file (a device, a pipe), in place.
bool WriteInPlace(const std::string& target, const std::string& text) {
  std::FILE* file = std::fopen(target.c_str(), "w");
  if (file == nullptr) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (std::fflush(file) != 0) ok = false;
  if (std::fclose(file) != 0) ok = false;
  return ok;
}

}  // namespace

bool Game::WriteRecordFile(const std::string& path) const {
  std::string text;
  for (int i = 0; i < Record.RecordLength; ++i) {
    text += MoveCodeText(Record.Moves[i]);
    if (i != Record.RecordLength - 1) text += ' ';
  }
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return false;
    return ReplaceFile(path, text, nullptr);
  }
  if (S_ISDIR(info.st_mode)) return false;
  if (!S_ISREG(info.st_mode)) return WriteInPlace(path, text);
  return ReplaceFile(path, text, &info);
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
  std::FILE* file = std::fopen(path.c_str(), "r");
  struct stat info;
  if (file != nullptr && (::fstat(::fileno(file), &info) != 0 || S_ISDIR(info.st_mode))) {
    std::fclose(file);
    file = nullptr;
  }
  if (file == nullptr) {
    view_.ShowMessage("文件打开错");
    return 0;
  }
  SetBusy(true, BusyLook::kWithoutClock);
  std::string token;
  bool tooLong = false;
  while (ReadToken(file, token, tooLong)) {
    const int m = tooLong ? 0 : ParseToken(token);
    if (m == 0) {
      std::fclose(file);
      SetBusy(false);
      view_.ShowMessage("谱文件不正确");
      return 0;
    }
    if (GameOver == 0) AddMove(m, FoulQuestionUnder(options.RuleSet));
  }
  SetBusy(false);
  std::fclose(file);
  if (Record.MovesOnBoard == 0) {
    view_.ShowMessage("没有谱输入");
    return 0;
  }
  return 1;
}

}  // namespace olvar
