// Text that may carry the UI's markup (<color>, <size>, <b>, <u>, <img=…>), kept apart from plain strings by its
// type: text from a player or a server can reach the screen as markup only through here, escaped.
//
// A RichText is made from a term (our own texts, whose markup counts), a literal in the code, Plain() (text shown
// as written), Colored() and Format(). Format() takes a RichText format: a string argument is escaped, a RichText
// argument passes as it is, numbers and enums are written as Format writes them. A label given a plain string
// shows it literally; dialogs and toasts carry RichText.
//
// Escaping puts U+2060 (word joiner, which shows as nothing) after each "<", "{" and "}". Then no tag parses and
// no format item or doubled brace remains, so an escaped text stays literal both on screen and when the RichText
// it ends in is used as a format again. Ill-formed UTF-8 is repaired on the way.
#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/color.h"
#include "core/text_format.h"
#include "engine/render/color.h"
#include "model/format/color32.h"
#include "model/localization/enum_term.h"

namespace orbisk {

class RichText;

// Markup written in the code: consteval, so only a constant can be one.
struct MarkupLiteral {
  consteval MarkupLiteral(const char* text) : text(text) {}  // NOLINT(google-explicit-constructor)
  std::string_view text;
};

namespace detail {
template <class T>
FormatArg RichFormatArg(const T& value, std::string& storage);
}

class RichText {
 public:
  static constexpr std::string_view kEscapeMark = "\u2060";

  RichText() = default;
  RichText(MarkupLiteral literal) : _markup(literal.text) {}  // NOLINT(google-explicit-constructor)

  // The term's text in the current language, its markup kept.
  static RichText Term(std::string_view key);
  // Text shown exactly as written.
  static RichText Plain(std::string_view text);

  // <color=#RRGGBB>content</color>; the alpha is dropped. A plain string is escaped.
  static RichText Colored(const RichText& content, engine::Color color);
  static RichText Colored(const RichText& content, Color color);
  static RichText Colored(const RichText& content, Color32 color);
  // `hex` as given ("#e2b45a", or a colour's name). ArgumentError for one that the UI cannot read.
  static RichText Colored(const RichText& content, std::string_view hex);
  template <class C>
  static RichText Colored(std::string_view text, const C& color) {
    return Colored(Plain(text), color);
  }

  template <class... Args>
  static RichText Format(const RichText& format, const Args&... args) {
    std::string storage[sizeof...(Args) + 1];
    size_t next = 0;
    const FormatArg list[] = {detail::RichFormatArg(args, storage[next++])..., FormatArg(std::string_view())};
    return FormatList(format, std::span<const FormatArg>(list, sizeof...(Args)));
  }
  template <class... Args>
  static RichText Format(MarkupLiteral format, const Args&... args) {
    return Format(RichText(format), args...);
  }

  // The text made inert as markup and as a format; and back (the marks taken out again).
  static std::string Escape(std::string_view text);
  static std::string Unescape(std::string_view markup);

  const std::string& Markup() const { return _markup; }
  bool empty() const { return _markup.empty(); }

  RichText& operator+=(const RichText& other) {
    _markup += other._markup;
    return *this;
  }
  friend RichText operator+(RichText a, const RichText& b) { return a += b; }
  friend bool operator==(const RichText&, const RichText&) = default;

 private:
  struct Trusted {};
  RichText(std::string markup, Trusted) : _markup(std::move(markup)) {}
  static RichText FormatList(const RichText& format, std::span<const FormatArg> args);

  std::string _markup;
};

namespace detail {

template <class T>
FormatArg RichFormatArg(const T& value, std::string& storage) {
  if constexpr (std::same_as<T, RichText>) {
    return FormatArg(value.Markup());
  } else if constexpr (std::is_pointer_v<T> && std::convertible_to<T, const char*>) {
    storage = value ? RichText::Escape(value) : std::string();
    return FormatArg(std::string_view(storage));
  } else if constexpr (std::convertible_to<const T&, std::string_view>) {
    storage = RichText::Escape(std::string_view(value));
    return FormatArg(std::string_view(storage));
  } else if constexpr (ProtocolEnum<T>) {
    storage = EnumTermName(value);
    return FormatArg(std::string_view(storage));
  } else {
    return FormatArg(value);
  }
}

}  // namespace detail
}  // namespace orbisk
