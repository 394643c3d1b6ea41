// UIConsoleInput: the console's command line. It takes what is typed as any text field does, but drops the
// backquote, the key that shows and hides the console, so that closing the console never leaves it in the line.
#pragma once

#include <string>

#include "core/utf8.h"

namespace orbisk {

class UIConsoleInput {
 public:
  static constexpr char32_t kBackquote = U'`';

  // Whether a typed character goes into the line: every one but the backquote.
  static bool Accepts(char32_t character) noexcept { return character != kBackquote; }
  // Appends the character as typed, unless it is the backquote.
  void Append(char32_t character) {
    if (Accepts(character)) Utf8::Append(_text, character);
  }

  // The line as it stands; the console's buttons edit it in place.
  std::string& Text() noexcept { return _text; }
  const std::string& Text() const noexcept { return _text; }

 private:
  std::string _text;
};

}  // namespace orbisk
