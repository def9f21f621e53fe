#include "engine/master_tuning.h"

#include <charconv>

namespace olvar {
namespace {

// A named value of MasterTuning and the range it may take.
struct TunedField {
  const char* Name;
  int32_t MasterTuning::*Field;
  int32_t Least;
  int32_t Most;
};

// The widths and reduction points count moves, so a board's worth of points bounds them; the
// search's loops need at least one move before narrowing or reducing.
constexpr TunedField kFields[] = {
    {"tempo", &MasterTuning::TempoTenths, 0, 100},
    {"futility", &MasterTuning::FutilityMargin, 0, 10000},
    {"futility_depth", &MasterTuning::FutilityDepth, 0, 100},
    {"static_margin", &MasterTuning::StaticMargin, 0, 10000},
    {"static_depth", &MasterTuning::StaticDepth, 0, 100},
    {"null_depth", &MasterTuning::NullMoveDepth, 1, 100},
    {"null_reduction", &MasterTuning::NullMoveReduction, 0, 100},
    {"free_answers", &MasterTuning::FreeAnswersTenths, 0, 100},
    {"aspiration", &MasterTuning::Aspiration, 1, 10000},
    {"width_base", &MasterTuning::WidthBase, 1, kBoardPoints},
    {"width_most", &MasterTuning::WidthMost, 1, kBoardPoints},
    {"threat_most", &MasterTuning::ThreatMost, 0, kBoardPoints},
    {"stand_first", &MasterTuning::StandFirst, 0, 1},
    {"reduce_from", &MasterTuning::ReduceFrom, 1, kBoardPoints},
    {"reduce_two_from", &MasterTuning::ReduceTwoFrom, 1, kBoardPoints},
    {"reduce_three_from", &MasterTuning::ReduceThreeFrom, 1, kBoardPoints},
    {"reduce_three_depth", &MasterTuning::ReduceThreeDepth, 1, 100},
    {"cut_reduction", &MasterTuning::CutReduction, 0, 100},
    {"node_vcf_nodes", &MasterTuning::NodeVcfNodes, 0, 1000000},
    {"quiesce_vcf_nodes", &MasterTuning::QuiesceVcfNodes, 0, 1000000},
    {"root_vct_nodes", &MasterTuning::RootVctNodes, 1, 100000000},
    {"pass_vct_nodes", &MasterTuning::PassVctNodes, 1, 100000000},
    {"defence_nodes", &MasterTuning::DefenceNodes, 1, 10000000},
    {"defence_share", &MasterTuning::DefenceShare, 0, 100},
    {"defence_rounds", &MasterTuning::DefenceRounds, 1, 10},
    {"threat_focus", &MasterTuning::ThreatFocus, 0, kBoardSize},
    {"dead_fours", &MasterTuning::DeadFours, 0, 1},
    {"unordered_depth", &MasterTuning::UnorderedDepth, 0, 100},
    {"singular_depth", &MasterTuning::SingularDepth, 0, 100},
    {"singular_margin", &MasterTuning::SingularMargin, 0, 10000},
};

constexpr int32_t kMostPairWorth = 10000;

// The number at the start of `text` (digits only), its length in `used`; false when none.
bool ReadKind(std::string_view text, int& kind, size_t& used) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), kind);
  used = static_cast<size_t>(end - text.data());
  return error == std::errc() && used > 0 && text[0] != '-';
}

// Reads "R_C" into the row and column of a pair worth; false unless 1 <= R < kLineKindCount
// and 0 <= C <= R.
bool ReadPair(std::string_view text, int& row, int& column) {
  size_t used = 0;
  if (!ReadKind(text, row, used) || used >= text.size() || text[used] != '_') return false;
  text.remove_prefix(used + 1);
  if (!ReadKind(text, column, used) || used != text.size()) return false;
  return row >= 1 && row < kLineKindCount && column >= 0 && column <= row;
}

}  // namespace

MasterTuning DefaultTuning(Rule rule) {
  MasterTuning tuning;
  if (rule == Rule::kRenju) {
    tuning.TempoTenths = 15;
    // Measured under Gomoku only: Renju keeps the search it had.
    tuning.StaticDepth = 0;
    tuning.StandFirst = 0;
    tuning.FreeAnswersTenths = 20;
    tuning.ThreatMost = 0;
    tuning.RootVctNodes = 600000;
    tuning.PassVctNodes = 600000;
    tuning.DefenceNodes = 40000;
    tuning.DefenceShare = 35;
    tuning.DefenceRounds = 3;
    tuning.ThreatFocus = 0;
    tuning.SingularDepth = 0;
    tuning.UnorderedDepth = 0;
    tuning.CutReduction = 0;
  }
  return tuning;
}

bool SetTuningValue(MasterTuning& tuning, std::string_view name, int64_t value) {
  constexpr std::string_view kPairPrefix = "pair_";
  if (name.substr(0, kPairPrefix.size()) == kPairPrefix) {
    int row = 0;
    int column = 0;
    if (!ReadPair(name.substr(kPairPrefix.size()), row, column)) return false;
    if (value < 0 || value > kMostPairWorth) return false;
    tuning.GomokuPairs[row][column] = static_cast<int32_t>(value);
    return true;
  }
  for (const TunedField& field : kFields) {
    if (name != field.Name) continue;
    if (value < field.Least || value > field.Most) return false;
    tuning.*field.Field = static_cast<int32_t>(value);
    return true;
  }
  return false;
}

std::string TuningNames() {
  std::string names;
  for (const TunedField& field : kFields) {
    if (!names.empty()) names += ' ';
    names += field.Name;
  }
  return names;
}

}  // namespace olvar
