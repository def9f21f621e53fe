// The text form of a line around a centre, as in ". . . . x * x x . . .": eleven tokens for the
// cells -5..+5, separated by blanks; "." empty, "x" the mover's stone, "o" the opponent's,
// "#" off the board, "*" the centre (the mover's new stone). Used by tests and diagnostics.
#ifndef OLVAR_TOOLS_TABLEGEN_LINE_TEXT_H
#define OLVAR_TOOLS_TABLEGEN_LINE_TEXT_H

#include <cstdint>
#include <optional>
#include <string>

namespace olvar::tablegen {

// The LineIndex of a line text; nothing when the text is not eleven such tokens with "*" in
// the middle and nowhere else.
std::optional<uint32_t> ParseLineText(const std::string& text);

// The line text of a LineIndex (the inverse of ParseLineText).
std::string FormatLineText(uint32_t index);

}  // namespace olvar::tablegen

#endif  // OLVAR_TOOLS_TABLEGEN_LINE_TEXT_H
