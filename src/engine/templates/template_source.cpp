/*
 * Turns XML text into a tree of elements and attributes that know their lines. pugixml does the
 * parsing but reports offsets into the text, so an index of the line breaks translates them, for
 * errors as well as results. The root is then read recursively, an element's attributes before its
 * children, and the first mistake ends the reading with an exception.
 */
#include "engine/templates/template_source.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

#include "engine/members/source_error.h"

namespace orbisk::engine {
namespace {

// Keeps a view of the text, not a copy, so the text must outlive the index.
class LineIndex {
 public:
  explicit LineIndex(std::string_view text) : _text(text) {
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') _breaks.push_back(i);
    }
  }
  int LineAt(ptrdiff_t offset) const {
    if (offset < 0) return 0;
    return static_cast<int>(std::ranges::lower_bound(_breaks, static_cast<size_t>(offset)) - _breaks.begin()) + 1;
  }
  // The offset of `name=` at or after `from`, as an attribute is written: after a blank. `from` when not found.
  size_t FindAttribute(std::string_view name, size_t from) const {
    for (size_t at = _text.find(name, from); at != std::string_view::npos; at = _text.find(name, at + 1)) {
      // Passes over a match inside a longer name: the "id" in "grid" follows an "r", not a blank.
      if (at == 0 || !std::isspace(static_cast<unsigned char>(_text[at - 1]))) continue;
      size_t after = at + name.size();
      while (after < _text.size() && std::isspace(static_cast<unsigned char>(_text[after]))) ++after;
      if (after < _text.size() && _text[after] == '=') return at;
    }
    return from;
  }

 private:
  std::string_view _text;
  std::vector<size_t> _breaks;
};

bool IsBlank(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

// The line of the first character of a text node that is not blank.
int TextLine(const pugi::xml_node& text, const LineIndex& lines) {
  std::string_view value = text.value();
  auto first = std::ranges::find_if(value, [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
  return lines.LineAt(text.offset_debug() + (first - value.begin()));
}

TemplateSourceElement ReadElement(const pugi::xml_node& node, const LineIndex& lines, const std::string& file) {
  TemplateSourceElement element;
  element.name = node.name();
  // Clamped because the search takes an unsigned offset, in which -1 would become huge.
  auto offset = static_cast<size_t>(std::max<ptrdiff_t>(node.offset_debug(), 0));
  element.line = lines.LineAt(static_cast<ptrdiff_t>(offset));
  size_t cursor = offset;
  for (const auto& attribute : node.attributes()) {
    // Starting at the previous find keeps same-named attributes of earlier elements out of the
    // search.
    cursor = lines.FindAttribute(attribute.name(), cursor);
    element.attributes.push_back({attribute.name(), attribute.value(), lines.LineAt(static_cast<ptrdiff_t>(cursor))});
  }
  for (const auto& child : node.children()) {
    switch (child.type()) {
      case pugi::node_element: element.children.push_back(ReadElement(child, lines, file)); break;
      case pugi::node_pcdata:
      case pugi::node_cdata:
        if (!IsBlank(child.value())) {
          throw SourceError({file, TextLine(child, lines)},
                            "text inside <" + element.name + "> is not allowed; values go in attributes");
        }
        break;
      default: break;
    }
  }
  return element;
}

}  // namespace

TemplateSource ReadTemplateSource(std::string file, std::string_view xml) {
  pugi::xml_document document;
  pugi::xml_parse_result result =
      document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  LineIndex lines(xml);
  if (!result) {
    throw SourceError({file, lines.LineAt(result.offset)}, std::string("malformed XML: ") + result.description());
  }
  std::vector<pugi::xml_node> roots;
  for (const auto& child : document.children()) {
    if (child.type() == pugi::node_element) roots.push_back(child);
    if ((child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) && !IsBlank(child.value())) {
      throw SourceError({file, TextLine(child, lines)}, "text outside the root element");
    }
  }
  if (roots.size() != 1) {
    // Several roots are reported at the second, the first one too many.
    int line = roots.size() > 1 ? lines.LineAt(roots[1].offset_debug()) : 0;
    throw SourceError({file, line}, "a template has exactly one root element, not " + std::to_string(roots.size()));
  }
  // `file` is moved from here on, so the next line passes `source.file`.
  TemplateSource source{std::move(file), {}};
  source.root = ReadElement(roots.front(), lines, source.file);
  return source;
}

}  // namespace orbisk::engine
