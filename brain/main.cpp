// pbrain-olvar: the Olvar engine as a Gomocup brain on standard input and output.
//
//   pbrain-olvar [--grade NAME] [--seed N] [--stats] [--tune [renju.]NAME=VALUE]...
//
// Without --grade the brain plays timed, within the manager's limits. --grade plays like that
// grade of the game (fixed depth and budget, no clock), or Master: the timed search for a fixed
// two seconds a move (less when the manager's limits are tighter); --seed makes the grades'
// moves repeat for the same input; --stats writes the nodes, time, depth and score of every move to
// stderr. --tune changes one of the master search's tunable values (engine/master_tuning.h)
// under Gomoku, or with renju. under Renju, for this run: for tuning by self-play.
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brain/engine_player.h"
#include "brain/line_splitter.h"
#include "brain/protocol.h"
#include "engine/engine.h"
#include "engine/grade.h"
#include "engine/master_tuning.h"
#include "resources/packed_tables.h"

namespace {

int Usage(const char* problem) {
  std::fprintf(stderr,
               "pbrain-olvar: %s\nusage: pbrain-olvar [--grade "
               "Monkpig|Monk|Monkey|Monktang|Monkru|Domini|Master] [--seed N] [--stats] "
               "[--tune [renju.]NAME=VALUE]...\ntunable names: pair_R_C (0 <= C <= R <= 8) %s\n",
               problem, olvar::TuningNames().c_str());
  return 2;
}

// Reads "NAME=VALUE" into the Gomoku values of `tunings`, "renju.NAME=VALUE" into the Renju
// values (each starting from the rule's defaults); false when the text is not of that form or
// SetTuningValue refuses it.
bool ReadTuning(const char* text, std::array<std::optional<olvar::MasterTuning>, 2>& tunings) {
  using olvar::Rule;
  std::string_view name(text);
  const size_t equals = name.find('=');
  if (equals == std::string_view::npos) return false;
  name = name.substr(0, equals);
  Rule rule = Rule::kGomoku;
  constexpr std::string_view kRenjuPrefix = "renju.";
  if (name.substr(0, kRenjuPrefix.size()) == kRenjuPrefix) {
    rule = Rule::kRenju;
    name.remove_prefix(kRenjuPrefix.size());
  }
  char* end = nullptr;
  errno = 0;
  const char* number = text + equals + 1;
  const long long value = std::strtoll(number, &end, 10);
  if (errno != 0 || *end != '\0' || end == number) return false;
  std::optional<olvar::MasterTuning>& tuning = tunings[static_cast<int>(rule)];
  if (!tuning) tuning = olvar::DefaultTuning(rule);
  return olvar::SetTuningValue(*tuning, name, value);
}

void Reply(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::fprintf(stdout, "%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace olvar;
  std::signal(SIGPIPE, SIG_IGN);  // a manager that has gone is a write error, never a death
  std::optional<Grade> grade;
  std::optional<uint32_t> seed;
  bool stats = false;
  bool master = false;
  std::array<std::optional<MasterTuning>, 2> tunings;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--grade" && i + 1 < argc) {
      const std::string name = argv[++i];
      master = SameGradeName(name, kMasterGradeName);
      grade = GradeNamed(name);
      if (!grade && !master) return Usage("unknown grade");
    } else if (arg == "--seed" && i + 1 < argc) {
      char* end = nullptr;
      errno = 0;
      const unsigned long value = std::strtoul(argv[++i], &end, 10);
      if (errno != 0 || *end != '\0' || end == argv[i] || value > 0xFFFFFFFFul) {
        return Usage("bad seed");
      }
      seed = static_cast<uint32_t>(value);
    } else if (arg == "--stats") {
      stats = true;
    } else if (arg == "--tune" && i + 1 < argc) {
      if (!ReadTuning(argv[++i], tunings)) return Usage("bad tuning value");
    } else {
      return Usage(("unknown argument " + arg).c_str());
    }
  }

  Engine engine;
  std::string message;
  if (engine.LoadTables(EmbeddedTableStreams(), message) != 1) {
    Reply({"ERROR cannot load the engine tables: " + message});
    return 1;
  }
  for (const Rule rule : {Rule::kGomoku, Rule::kRenju}) {
    if (tunings[static_cast<int>(rule)]) {
      engine.SetMasterTuning(rule, *tunings[static_cast<int>(rule)]);
    }
  }
  brain::EnginePlayer player(engine, grade, seed, master);
  brain::BrainProtocol protocol(player);
  brain::LineSplitter splitter;

  char buffer[4096];
  std::vector<std::string> lines;
  bool open = true;
  while (open && !protocol.Finished()) {
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    lines.clear();
    if (got <= 0) {
      splitter.Finish(lines);
      open = false;
    } else {
      splitter.Feed(buffer, static_cast<size_t>(got), lines);
    }
    for (const std::string& line : lines) {
      const int64_t searchesBefore = player.Searches();
      const std::vector<std::string> replies = protocol.HandleLine(line);
      Reply(replies);
      if (stats && player.Searches() > searchesBefore) {
        std::fprintf(stderr, "stats nodes=%lld seconds=%.4f depth=%d score=%d\n",
                     static_cast<long long>(player.LastNodes()), player.LastSeconds(),
                     player.LastDepth(), static_cast<int>(player.LastScore()));
      }
      if (protocol.Finished()) break;
    }
  }
  return 0;
}
