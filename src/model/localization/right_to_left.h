// Right-to-left text put into display order for a surface that draws characters strictly left to right.
//
// Each line is reversed, except that a run of left-to-right letters (a Latin name inside Hebrew) keeps its own order,
// together with the spaces and marks between its letters, and paired brackets turn to face the reversed text. Digits
// are reversed with the right-to-left text unless `ignoreNumbers` asks to leave them alone, when they keep their order
// as a left-to-right run does. A `maxLineLength` above 0 first wraps each line at its last space within that many
// characters (a word longer than the limit is cut), so that a wrapped text reads from its first line down.
//
// The interface's text control lays out right-to-left paragraphs itself, so the texts it shows are read in logical
// order (LocalizationTerms::Get(term)); a text reordered for it would show reversed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orbisk::RightToLeft {

std::string Reorder(std::string_view text, std::int32_t maxLineLength = 0, bool ignoreNumbers = false);

}  // namespace orbisk::RightToLeft

namespace orbisk::LocalizationTerms {

// The term's text (as Get(term) reads it, in logical order), reordered for such a surface when `fixForRtl` asks.
std::string Get(std::string_view term, bool fixForRtl, std::int32_t maxLineLengthForRtl = 0,
                bool ignoreNumbers = false);

}  // namespace orbisk::LocalizationTerms
