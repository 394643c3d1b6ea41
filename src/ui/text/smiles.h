// Smiles: the emoji layer of a rich text. It turns the older icon tags into the emoji they name, and the emoji that
// the library has pictures of into inline pictures, in three steps around the other layers of the text:
//
//   std::string marked = smiles.Parse(message);   // "<icon=1f600/>" -> U+1F600; each pictured emoji -> one mark
//   RichText markup = coordinates.Parse(marked);  // escapes the text; marks are plain characters to it
//   label.SetMarkup(smiles.Expand(markup));       // each mark -> <img=emoji_1f600>
//
// Emoji are looked for as the pieces of four, two and one UTF-16 units that start at each character, in that order:
// a pair of astral characters (a hand and its skin tone) before the hand alone.
//
// An icon tag whose content is not a list of hexadecimal Unicode scalar values ("<icon=hello/>", typed by a
// player) stays in the text as written; the valid tags around it are still converted. The tags are found also in
// escaped text, where a word joiner follows the "<".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/text/rich_text.h"
#include "ui/text/smiles_library.h"

namespace orbisk {

class Smiles {
 public:
  // The lengths of the emoji looked for, in UTF-16 units, longest first.
  static constexpr size_t kPieces[] = {4, 2, 1};

  explicit Smiles(const SmilesLibrary& library) : _library(library) {}

  static std::string ConvertOldTags(std::string_view text);
  // Converts the old icon tags, then marks every emoji the library has a picture of; the emoji are kept in
  // `Replacements`.
  std::string Parse(std::string_view input);
  // The markup for a label: the marks of the last Parse in `markup` turned into pictures. The escaping of `markup`
  // stays.
  std::string Expand(std::string_view markup) const;

  // The emoji replaced by the last Parse, in text order.
  const std::vector<std::string>& Replacements() const { return _replacements; }
  // Whether a code point is one of the marks.
  static bool IsMark(char32_t codePoint) { return codePoint >= kFirstMark && codePoint <= kLastMark; }

 private:
  // A private-use block that no font draws and no player text needs.
  static constexpr char32_t kFirstMark = 0xF0000, kLastMark = 0xFFFFD;

  const SmilesLibrary& _library;
  std::vector<std::string> _replacements;
};

}  // namespace orbisk
