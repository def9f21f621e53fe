// Positions with a forced win for the side to move, built from random stones: wins by continuous
// fours, kept when a slow exhaustive prover found one needing three or more fours (and none
// needing fewer); and wins by threats (fours and threes) where there is no win by fours alone,
// kept when the solver found one that a slow prover, searching every answer of the defender,
// confirmed. Shared by the tactics bench and the solver's tests.
#ifndef OLVAR_TOOLS_BENCH_TACTICS_POSITIONS_H
#define OLVAR_TOOLS_BENCH_TACTICS_POSITIONS_H

#include "engine/rule.h"

namespace olvar::bench {

struct TacticsPosition {
  Rule rule;
  const char* moves;  // in playing order from Black's first, separated by blanks
};

// The most fours any of them needs.
constexpr int kTacticsFours = 7;

inline constexpr TacticsPosition kTacticsPositions[] = {
    {Rule::kGomoku, "D10 L5 E12 I9 L8 F12 F6 H12 E4 K11 F9 D4 F4 G5 E9 I6 J8 J12 H9"},
    {Rule::kGomoku, "I8 L8 G7 E8 L6 F12 L9 F6 L12 E12 D7 E11 F10 I12 H7 E5 L7 D11 J9 F4 G4"},
    {Rule::kGomoku, "K11 D9 J4 J7 I8 F8 D10 F7 L7 F5 D7 K10 D4 I11 I10 G12 F4 L11 E5"},
    {Rule::kGomoku, "I6 H12 H5 K10 E7 G7 L9 L12 I10 I4 D6 E9 H4 L11 J11 F4 D11 J12 L6"},
    {Rule::kGomoku,
     "H6 I9 J5 I6 G9 K11 F6 H11 K12 E11 E12 F9 G5 K5 L8 D10 I4 G7 L7 L5 I10 D8 J11 D12 L10"},
    {Rule::kGomoku, "K7 F5 L12 G6 I9 G4 I7 H9 L5 J7 L10 H10 H8 G5 F12 D8 H7 K6 H6 F11 D6 I5 L7 D9"},
    {Rule::kGomoku, "L4 G6 L6 H7 F10 K5 K12 I12 K7 J12 H11 H12 E11 J8 H10 K10 L8"},
    {Rule::kGomoku, "J10 J8 K9 K5 I12 I7 E5 H12 I10 H5 L4 E6 F11 H6 I4 G8 K11 J9 H7 D12 F10 L7"},
    {Rule::kGomoku,
     "G12 I9 G9 G11 K5 I10 H11 F5 L12 E4 H4 I4 H9 F7 J7 J11 J5 D7 J9 E11 H5 L5 D12 I7"},
    {Rule::kGomoku, "H6 D10 K12 I4 L11 J4 L7 F8 D11 E9 J8 K6 I10 L6 H5 J10 L10 E6"},
    {Rule::kGomoku,
     "I9 L8 K4 F8 G9 L6 D7 G5 K8 L10 L12 D6 E7 K6 J7 D8 D10 E12 I7 K12 H11 G10 E9 D11"},
    {Rule::kGomoku, "G11 J12 E11 K4 F7 D4 G8 H11 E7 L10 G4 J9 G12 I4 L9 D12 J5 J4 D8 I9 F12 G7"},
    {Rule::kRenju,
     "J11 G6 I12 E10 I9 D5 G4 F6 L11 H10 H11 G7 F5 K5 L9 F9 I10 L5 G8 E8 H4 D10 J5 I8 D4"},
    {Rule::kRenju, "G8 G9 J9 G5 D8 I12 E7 K6 J6 F10 E10 L6 F6 J10 I6 J7 H11 G11 J4 L5 K7 K4 H5 F8"},
    {Rule::kRenju, "D8 G5 I4 H12 E5 G8 L9 H4 F5 D5 L10 G10 H6 J12 F8 K7 J6 H9 E10 K6 K9 F10 D7"},
    {Rule::kRenju, "E9 G5 J11 G11 H4 D7 D10 E4 I11 K4 K5 J6 G8 F5 E10 H6 I7 D4 H7 J5 H8"},
    {Rule::kRenju, "D12 F4 F7 E9 G6 G10 J9 K5 E10 K4 I6 K8 F5 L6 E11 I4 L10 J7 L9 I7"},
    {Rule::kRenju,
     "F12 K12 G9 L12 H5 D5 G10 F9 F8 K11 D10 E9 H7 E10 D12 K9 J10 H4 I10 H8 J12 E4 L11 L9"},
    {Rule::kRenju, "F12 E9 G6 K6 I8 H8 F8 D11 L5 J8 L6 H4 H11 H9 J7 D7 L9 E8 I5 E4 F5 J12 H12 D5"},
    {Rule::kRenju,
     "K10 H11 F12 G7 I10 L10 K12 I9 H10 G6 L8 J7 D9 L9 E6 F7 H4 K5 F4 H12 I11 F10 L4 D11"},
    {Rule::kRenju, "I7 J7 H12 H6 D7 F7 L7 J10 E7 L9 D9 G7 H4 J6 E12"},
    {Rule::kRenju,
     "J8 G8 D11 D4 J5 D6 H12 J4 G10 E4 H7 K9 I6 E7 G12 L7 J7 F6 I11 F10 E11 G6 K12 L10"},
    {Rule::kRenju, "L9 I12 J5 E5 H6 G12 K4 I11 I8 I7 H11 J10 D11 E9 L6 F5 L5 D8"},
    {Rule::kRenju,
     "G12 J7 L4 D12 H12 F8 J10 I6 H7 D4 H6 H10 G8 H11 E5 E10 G6 D9 K12 K10 H9 F12 L10 I5"},
};

// The most threats the solver is given for a win by threats.
constexpr int kTacticsThreats = 6;

// Wins by threats, none by fours alone; by the slow prover's count each needs two to four threats
// of the attacker at the least.
inline constexpr TacticsPosition kThreatPositions[] = {
    {Rule::kGomoku, "L11 E10 F7 F4 J9 H11 K7 D10 H5 I12 L5 D11 H6 D6 E9 G4"},
    {Rule::kGomoku, "D8 F4 L8 H6 F6 I6 G8 J12 G9 F11 E10 H5 L10 H11"},
    {Rule::kGomoku, "H7 H8 F7 L9 I4 F11 I10 D9 G11 I6 J7 D4 E11 G4"},
    {Rule::kGomoku, "K4 G9 H8 H7 H11 F10 L12 J12 I4 D8 L9 J9 L7 D12 F7"},
    {Rule::kGomoku, "D5 J11 G10 G12 E10 E5 I11 I5 K9 J12 D12 D7 K7 H7"},
    {Rule::kGomoku, "I6 L5 E7 I8 F11 K4 L7 L4 I12 E12 G4 E5 I11 G5 J10 F10 L11"},
    {Rule::kGomoku, "E10 D9 H9 L10 I4 D12 I12 D8 E6 E5 F4 J7 H11 J12 J9 E7 L11"},
    {Rule::kGomoku, "J5 F12 I12 F6 I8 J11 L10 D5 K7 G4 L4 K10 G5 I11 J12 H6"},
    {Rule::kGomoku, "G11 D6 K6 G9 F5 K8 L8 G12 D11 I8 K9 F10 I12 D10 F12"},
    {Rule::kGomoku, "G10 F8 G4 H11 G5 H10 E6 F12 I9 H4 J8 I12 J7 G8 G12 J10"},
    {Rule::kGomoku, "L7 F10 G7 I9 K7 I7 J6 L11 H11 L4 G6 D6 F4 K6 F9 F5"},
    {Rule::kGomoku, "H10 L11 G11 H6 J6 K8 J11 F8 F6 E12 J4 J5 D10 L6 G9 K11"},
    {Rule::kRenju, "E12 K7 E8 I4 J4 G8 E5 E11 K8 E9 J5 G4 D4 I12 L5 I7 F5"},
    {Rule::kRenju, "G11 I10 K9 E10 K5 J9 J11 F11 E5 G4 L7 I11 I7 K10 I5 H9"},
    {Rule::kRenju, "H10 E6 D7 J12 H5 F8 H12 D9 I12 E7 D12 K10 F12 E12 I10"},
    {Rule::kRenju, "J12 J4 G6 K12 I4 G7 H9 E11 G4 D4 L4 K9 J5 D11 L10 E8"},
    {Rule::kRenju,
     "G6 J5 G9 D11 J11 E4 J10 L6 H12 K10 H6 I7 K4 H7 L4 E6 L5 D6 G12 J9 I10 F8 I5 K12"},
    {Rule::kRenju, "I10 K7 E4 H5 K9 L11 F9 E11 J12 J5 I5 K4 D8 G7 G11"},
    {Rule::kRenju, "D9 F5 K8 D5 L8 F8 L4 J7 J9 I7 H9 I4 J5 L5 L12 L9 K11 E8 G4 D12 F11 J6"},
    {Rule::kRenju, "K5 I12 J11 H8 J9 K8 H10 G6 K11 H4 G11 F11 I10 I5 F9 L11 E4 E7 D4 J7"},
};

}  // namespace olvar::bench

#endif  // OLVAR_TOOLS_BENCH_TACTICS_POSITIONS_H
