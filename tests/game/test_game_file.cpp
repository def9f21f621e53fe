// The game file: what the writer produces, what the lenient reader accepts and refuses, every
// outcome of Open with the options restored, saves that fail without harming a file, and odd
// targets (devices, FIFOs, sockets, folders, long names, large files) for both.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/game/file_fixture.h"

namespace olvar::testing {
namespace {

TEST_F(FileTest, SaveWritesTheMovesSeparatedBySingleBlanks) {
  Play({"H8", "I9", "H9"});
  const std::string path = PathOf("game.gmq");
  view.SaveFiles = {path};
  view.Answers = {true};
  EXPECT_EQ(game->SaveCommand(), 1);
  EXPECT_EQ(ReadFile(path), std::string("\x48\x38\x20\x49\x39\x20\x48\x39", 8));
  EXPECT_EQ(view.TakeQuestions(),
            (std::vector<std::pair<std::string, std::string>>{{"Continue it?  ", "Note"}}));
  EXPECT_EQ(game->Record.RecordLength, 3);
  EXPECT_EQ(Entries(), std::vector<std::string>{"game.gmq"});
  EXPECT_TRUE(view.Messages.empty());
}

TEST_F(FileTest, CancelAfterSaveStartsANewGame) {
  Play({"H8"});
  view.SaveFiles = {PathOf("a.gmq")};
  view.Answers = {false};
  EXPECT_EQ(game->SaveCommand(), 1);
  EXPECT_EQ(game->Record.RecordLength, 0);
  EXPECT_TRUE(view.Stones.empty());
}

TEST_F(FileTest, NothingToSaveOrDialogCancelled) {
  EXPECT_EQ(game->SaveCommand(), 0);
  EXPECT_EQ(view.TakeMessages(), std::vector<std::string>{"没有棋谱输入"});
  Play({"H8"});
  view.SaveFiles = {""};
  EXPECT_EQ(game->SaveCommand(), 0);
  EXPECT_TRUE(view.Messages.empty());
  EXPECT_TRUE(view.Questions.empty());
  EXPECT_EQ(game->Record.RecordLength, 1);
}

TEST_F(FileTest, SaveAfterSteppingBackWritesEveryRecordedMove) {
  Play({"H8", "I9", "H9", "I10", "A1"});
  game->StepBack();
  game->StepBack();
  const std::string path = PathOf("back.gmq");
  view.SaveFiles = {path};
  EXPECT_EQ(game->SaveGame(0), 1);
  EXPECT_EQ(ReadFile(path), "H8 I9 H9 I10 A1");
  view.OpenFiles = {path};
  view.Answers = {true};
  EXPECT_EQ(game->OpenCommand(), 1);
  EXPECT_EQ(
      view.TakeQuestions(),
      (std::vector<std::pair<std::string, std::string>>{{"This game will be missed! ", "Note"}}));
  EXPECT_EQ(RecordText(*game), "H8 I9 H9 I10 A1");
  EXPECT_EQ(game->Record.MovesOnBoard, 5);
  EXPECT_TRUE(Consistent());
}

struct ReadCase {
  const char* name;
  std::string content;
  const char* record;
  std::vector<std::string> messages;
  int result;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class ReadFileCases : public FileTest, public ::testing::WithParamInterface<ReadCase> {};

// Read through the Open command with every option away from what reading needs: no computer
// move, no reminder and no foul question may appear, and all three come back.
TEST_P(ReadFileCases, ReadsTheMovesAndRestoresTheOptions) {
  const ReadCase& c = GetParam();
  game->PlayMode = 0;
  game->Reminder = 1;
  game->RuleSet = 0;
  view.OpenFiles = {WriteFile("in.gmq", c.content)};
  EXPECT_EQ(game->OpenCommand(), c.result);
  EXPECT_EQ(RecordText(*game), c.record);
  EXPECT_EQ(game->Record.MovesOnBoard, game->Record.RecordLength);
  EXPECT_EQ(view.Messages, c.messages);
  EXPECT_TRUE(view.Questions.empty());
  EXPECT_EQ(game->PlayMode, 0);
  EXPECT_EQ(game->Reminder, 1);
  EXPECT_EQ(game->RuleSet, 0);
  EXPECT_EQ(game->InputBlocked, 0);
  EXPECT_FALSE(view.BusyLook);
  EXPECT_TRUE(Consistent());
}

const char* const kFiveLine = "H8 A1 I8 A3 J8 A5 K8 A7 L8";

INSTANTIATE_TEST_SUITE_P(
    Contents, ReadFileCases,
    ::testing::Values(
        ReadCase{"LowerCaseAndLineEnd", "h8\ni9", "H8 I9", {}, 1},
        ReadCase{
            "AnySeparatorsAndTrailingCharacters", " \t h8\r\n\tI9xyz \n\nH9,  ", "H8 I9 H9", {}, 1},
        ReadCase{"SignAndLeadingZero", "H+8 I09", "H8 I9", {}, 1},
        ReadCase{"ColumnP", "H8 I9 P3 J10", "H8 I9", {"谱文件不正确"}, 0},
        ReadCase{"RowZero", "H8 A0", "H8", {"谱文件不正确"}, 0},
        ReadCase{"Row16", "A16", "", {"谱文件不正确"}, 0},
        ReadCase{"LoneLetter", "H8 H", "H8", {"谱文件不正确"}, 0},
        ReadCase{"NegativeRow", "H8 I-9", "H8", {"谱文件不正确"}, 0},
        ReadCase{"Token79", "H8 I9" + std::string(77, 'x'), "H8 I9", {}, 1},
        ReadCase{"Token80", "H8 I9" + std::string(78, 'x') + " J10", "H8", {"谱文件不正确"}, 0},
        ReadCase{"HugeToken", "H8 I9" + std::string(60000, '9'), "H8", {"谱文件不正确"}, 0},
        ReadCase{"RepeatedPoint", "H8 I9 H8 J10", "H8 I9 J10", {"No place! "}, 1},
        ReadCase{"Empty", "", "", {"没有谱输入"}, 0},
        ReadCase{"OnlySeparators", " \n\t ", "", {"没有谱输入"}, 0},
        ReadCase{"MovesAfterAWinAreDropped",
                 std::string(kFiveLine) + " A9 M8",
                 kFiveLine,
                 {"B win!5 in a row"},
                 1},
        ReadCase{"TokensAfterAWinAreStillChecked",
                 std::string(kFiveLine) + " P3",
                 kFiveLine,
                 {"B win!5 in a row", "谱文件不正确"},
                 0}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST_F(FileTest, GomokuOverlineReadsAsRenjuFoulWithoutQuestion) {
  view.OpenFiles = {WriteFile("six.gmq", "H8 A1 I8 A3 J8 A5 L8 A7 M8 A9 K8")};
  EXPECT_EQ(game->OpenCommand(), 1);
  EXPECT_EQ(view.Panels[1], "B Row>5!");
  EXPECT_EQ(game->GameOver, 0);
  EXPECT_TRUE(view.Messages.empty());
  EXPECT_TRUE(view.Questions.empty());
}

struct OpenOutcome {
  const char* name;
  bool answerKeep;    // answer to "This game will be missed! "
  const char* which;  // "" dialog cancelled, "missing", "directory"
  const char* record;
  std::vector<std::string> messages;
};

void PrintTo(const OpenOutcome& c, std::ostream* os) {
  *os << c.name;
}

class OpenOutcomes : public FileTest, public ::testing::WithParamInterface<OpenOutcome> {};

TEST_P(OpenOutcomes, LeaveTheGameAsExpectedAndRestoreTheOptions) {
  const OpenOutcome& c = GetParam();
  Play({"H8", "I9"});
  game->PlayMode = 1;
  game->Reminder = 1;
  game->RuleSet = 0;
  view.Answers = {c.answerKeep};
  if (c.answerKeep) {
    const std::string which = c.which;
    std::string path;
    if (which == "missing") path = PathOf("missing.gmq");
    if (which == "directory") path = dir.string();
    view.OpenFiles = {path};
  }
  EXPECT_EQ(game->OpenCommand(), 0);
  EXPECT_EQ(RecordText(*game), c.record);
  EXPECT_EQ(view.Messages, c.messages);
  EXPECT_EQ(game->PlayMode, 1);
  EXPECT_EQ(game->Reminder, 1);
  EXPECT_EQ(game->RuleSet, 0);
  EXPECT_EQ(game->InputBlocked, 0);
  EXPECT_TRUE(Consistent());
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, OpenOutcomes,
    ::testing::Values(OpenOutcome{"KeepTheGame", false, "", "H8 I9", {}},
                      OpenOutcome{"DialogCancelled", true, "", "", {}},
                      OpenOutcome{"MissingFile", true, "missing", "", {"文件打开错"}},
                      OpenOutcome{"Directory", true, "directory", "", {"文件打开错"}}),
    [](const ::testing::TestParamInfo<OpenOutcome>& info) { return info.param.name; });

// Ends the test program with a message when a file operation takes far longer than it ever
// should, so that a hang fails the run instead of stalling it.
class Watchdog {
 public:
  explicit Watchdog(unsigned seconds) {
    struct sigaction action {};
    action.sa_handler = [](int) {
      static const char kText[] = "a file operation hung\n";
      if (::write(STDERR_FILENO, kText, sizeof kText - 1) < 0) ::_exit(4);
      ::_exit(3);
    };
    ::sigaction(SIGALRM, &action, &previous_);
    ::alarm(seconds);
  }
  ~Watchdog() {
    ::alarm(0);
    ::sigaction(SIGALRM, &previous_, nullptr);
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  struct sigaction previous_ {};
};

// What a path is, and the content of a regular file: equal before and after means untouched.
std::string Describe(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0) return "nothing";
  if (S_ISREG(info.st_mode)) {
    std::ifstream in(path, std::ios::binary);
    return "file " + std::string(std::istreambuf_iterator<char>(in), {});
  }
  if (S_ISDIR(info.st_mode)) {
    const auto entries = std::filesystem::directory_iterator(path);
    return "directory of " + std::to_string(std::distance(begin(entries), end(entries)));
  }
  if (S_ISFIFO(info.st_mode)) return "fifo";
  if (S_ISSOCK(info.st_mode)) return "socket";
  if (S_ISCHR(info.st_mode)) return "character device";
  return "other";
}

enum class Target {
  kDevice,        // endless to read, swallows every write
  kFifo,          // nobody at the other end
  kFifoPeerGone,  // a reader and writer came and went
  kFifoWithPeer,  // the other end held open, three bytes waiting
  kSocket,
  kDirectory,
  kLongName,   // a regular file with a 250-character name
  kBoundSize,  // a regular file of exactly the largest size read
  kOverSize,   // one byte more
};

struct OddTarget {
  const char* name;
  Target target;
  int openResult;
  std::vector<std::string> openMessages;
  const char* openRecord;
  int saveResult;
  std::vector<std::string> saveMessages;
};

void PrintTo(const OddTarget& c, std::ostream* os) {
  *os << c.name;
}

class OddTargets : public FileTest, public ::testing::WithParamInterface<OddTarget> {
 protected:
  void TearDown() override {
    for (int fd : heldOpen) ::close(fd);
    FileTest::TearDown();
  }

  // Makes the target of the case and returns its path.
  std::string Make(Target target) {
    const std::string game = "H8 I9";
    switch (target) {
      case Target::kDevice:
        return "/dev/zero";
      case Target::kFifo:
      case Target::kFifoPeerGone:
      case Target::kFifoWithPeer: {
        const std::string path = PathOf("fifo");
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        if (target == Target::kFifo) return path;
        const int peer = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        EXPECT_GE(peer, 0);
        EXPECT_EQ(::write(peer, "H8 ", 3), 3);
        if (target == Target::kFifoPeerGone) {
          ::close(peer);
        } else {
          heldOpen.push_back(peer);
        }
        return path;
      }
      case Target::kSocket: {
        const std::string path = PathOf("socket");
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        heldOpen.push_back(fd);
        return path;
      }
      case Target::kDirectory:
        std::filesystem::create_directory(PathOf("folder"));
        WriteFile("folder/inside.gmq", game);
        return PathOf("folder");
      case Target::kLongName:
        return WriteFile(std::string(250, 'n'), game);
      case Target::kBoundSize:
        return WriteFile("bound.gmq", game + std::string(64 * 1024 - game.size(), ' '));
      case Target::kOverSize:
        return WriteFile("over.gmq", game + std::string(64 * 1024 + 1 - game.size(), ' '));
    }
    return "";
  }

  std::vector<int> heldOpen;
};

// Open on the target, then Save of another game onto it. Each answers at once (a hang ends the
// program), the saved game stays, a target that is refused keeps what it was, a FIFO's waiting
// bytes are neither read nor added to, and no temporary file is left.
TEST_P(OddTargets, AnswerAtOnceAndLoseNothing) {
  const OddTarget& c = GetParam();
  const std::string path = Make(c.target);
  const std::string before = Describe(path);
  {
    Watchdog watchdog(20);
    view.OpenFiles = {path};
    EXPECT_EQ(game->OpenCommand(), c.openResult);
  }
  EXPECT_EQ(view.TakeMessages(), c.openMessages);
  EXPECT_EQ(RecordText(*game), c.openRecord);
  EXPECT_EQ(Describe(path), before);

  game->NewGame();
  Play({"A1", "B2", "C3"});
  {
    Watchdog watchdog(20);
    view.SaveFiles = {path};
    EXPECT_EQ(game->SaveGame(0), c.saveResult);
  }
  EXPECT_EQ(view.TakeMessages(), c.saveMessages);
  EXPECT_EQ(RecordText(*game), "A1 B2 C3");
  EXPECT_EQ(Describe(path), c.saveResult == 1 ? "file A1 B2 C3" : before);
  if (c.target == Target::kFifoWithPeer) {
    int waiting = -1;
    ASSERT_EQ(::ioctl(heldOpen[0], FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, 3);
  }
  for (const std::string& name : Entries()) EXPECT_NE(name[0], '.') << name;
}

const std::vector<std::string> kOpenError = {"文件打开错"};
const std::vector<std::string> kSaveError = {"保存文件错"};

INSTANTIATE_TEST_SUITE_P(
    Targets, OddTargets,
    ::testing::Values(
        OddTarget{"Device", Target::kDevice, 0, kOpenError, "", 0, kSaveError},
        OddTarget{"Fifo", Target::kFifo, 0, kOpenError, "", 0, kSaveError},
        OddTarget{"FifoPeerGone", Target::kFifoPeerGone, 0, kOpenError, "", 0, kSaveError},
        OddTarget{"FifoWithPeer", Target::kFifoWithPeer, 0, kOpenError, "", 0, kSaveError},
        OddTarget{"Socket", Target::kSocket, 0, kOpenError, "", 0, kSaveError},
        OddTarget{"Directory", Target::kDirectory, 0, kOpenError, "", 0, kSaveError},
        OddTarget{"LongName", Target::kLongName, 1, {}, "H8 I9", 1, {}},
        OddTarget{"BoundSize", Target::kBoundSize, 1, {}, "H8 I9", 1, {}},
        OddTarget{"OverSize", Target::kOverSize, 0, {"谱文件不正确"}, "", 1, {}}),
    [](const ::testing::TestParamInfo<OddTarget>& info) { return info.param.name; });

// Access mode of the open descriptor of `path` in this process, or -1 when none is open.
int OpenAccessMode(const std::string& path) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    if (std::filesystem::read_symlink(entry.path(), error).string() != path) continue;
    std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
    std::string key;
    while (info >> key) {
      if (key == "flags:") {
        std::string octal;
        info >> octal;
        return static_cast<int>(std::stol(octal, nullptr, 8)) & O_ACCMODE;
      }
    }
  }
  return -1;
}

TEST_F(FileTest, ReadOnlyFileOpensForReadingOnly) {
  const std::string path = WriteFile("ro.gmq", "H8 I9");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // Root may open any file for writing, so the mode is checked on the open descriptor itself
  // while the file is being read.
  int mode = -2;
  view.OnBusyLookOn = [&] { mode = OpenAccessMode(path); };
  view.OpenFiles = {path};
  EXPECT_EQ(game->OpenCommand(), 1);
  EXPECT_EQ(mode, O_RDONLY);
  EXPECT_EQ(RecordText(*game), "H8 I9");
  EXPECT_TRUE(view.Messages.empty());
}

TEST_F(FileTest, SaveReplacesAnExistingFileAndKeepsItsMode) {
  const std::string path = WriteFile("old.gmq", "A1 B2 C3 D4 E5 F6");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  const std::string link = PathOf("link.gmq");
  std::filesystem::create_symlink(path, link);
  Play({"H8", "I9"});
  view.SaveFiles = {link};
  EXPECT_EQ(game->SaveGame(0), 1);
  EXPECT_EQ(ReadFile(path), "H8 I9");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  struct stat info;
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(), (std::vector<std::string>{"link.gmq", "old.gmq"}));
}

TEST_F(FileTest, FailedSaveReportsAndReturnsZero) {
  Play({"H8", "I9"});
  std::vector<std::string> targets = {dir.string(), PathOf("no-such-dir/x.gmq")};
  if (std::filesystem::exists("/dev/full")) targets.push_back("/dev/full");
  for (const std::string& target : targets) {
    view.SaveFiles = {target};
    EXPECT_EQ(game->SaveCommand(), 0) << target;
    EXPECT_EQ(view.TakeMessages(), std::vector<std::string>{"保存文件错"}) << target;
    EXPECT_TRUE(view.Questions.empty());
  }
  EXPECT_EQ(game->Record.RecordLength, 2);
  EXPECT_TRUE(Entries().empty());
}

// A write that fails half-way (the file size limit stands in for a full disk) leaves the
// existing file as it was and no temporary file behind.
TEST_F(FileTest, FailedWriteLeavesTheExistingFileIntact) {
  const std::string path = WriteFile("keep.gmq", "A1");
  Play({"H8", "I9", "H9", "I10", "H10"});
  view.SaveFiles = {path};
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const int result = game->SaveGame(0);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(view.TakeMessages(), std::vector<std::string>{"保存文件错"});
  EXPECT_EQ(ReadFile(path), "A1");
  EXPECT_EQ(Entries(), std::vector<std::string>{"keep.gmq"});
}

}  // namespace
}  // namespace olvar::testing
