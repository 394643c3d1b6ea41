/*
 * Carries out the argument checks and raises their errors with the caller's message or a default
 * text. The two Fail functions are the throwing half of the header's templates, which decide when
 * to call them.
 */
#include "core/assert2.h"

#include <algorithm>
#include <array>

#include "core/log.h"

namespace orbisk {

void Assert2::IsTrue(bool expression, std::string_view message) {
  if (!expression) throw ArgumentError(Or(message, "this expression must be true"));
}

void Assert2::HasText(std::string_view text, std::string_view message) {
  // An empty range satisfies `all_of`, so empty text counts as blank without a test of its own.
  bool blank = std::all_of(text.begin(), text.end(), [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  });
  if (blank)
    throw ArgumentError(Or(message, "this String argument must have text; it must not be null, empty or blank"));
}

void Assert2::HasText(const char* text, std::string_view message) {
  // A string_view must not be built from a null pointer, so null becomes an empty view and fails
  // as blank.
  HasText(text ? std::string_view(text) : std::string_view(), message);
}

void Assert2::FailSubclass(const std::type_info& type, const std::type_info& parent, std::string_view message) {
  if (!message.empty()) throw ArgumentError(std::string(message));
  const std::array<std::string, 2> names = {TypeName(type), TypeName(parent)};
  throw ArgumentError(FormatComposite("{0}, , this argument is not a subclass of {1}", names));
}

void Assert2::FailInstance(const std::type_info& type, std::string_view message) {
  throw ArgumentError(Or(message, "this argument is not of type \"" + TypeName(type) + "\""));
}

}  // namespace orbisk
