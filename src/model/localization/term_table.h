// The texts of one language: term to text, read from the language's JSON files.
//
// A file is one object. A string member is a term; an object member is a category whose members are named
// "<category>/<name>", so {"ErrorMessages": {"NotEnoughGold": "…"}} holds the term "ErrorMessages/NotEnoughGold".
// Anything else (a number, a list, null), a term defined twice, or a file that is not JSON is a DataError that
// names the file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace orbisk {

class TermTable {
 public:
  // The text, or null when the table lacks the term.
  const std::string* Find(std::string_view term) const;
  bool Contains(std::string_view term) const { return Find(term) != nullptr; }
  size_t Size() const { return _texts.size(); }

  // `source` names the text in errors (a file name).
  void AddJson(std::string_view json, std::string_view source);
  // DataError when the term is already defined.
  void Add(std::string term, std::string text, std::string_view source);

  // Every *.json file of `folder`, in order of name; an empty table when the folder does not exist.
  static TermTable LoadFolder(const std::filesystem::path& folder);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  };
  struct Entry {
    std::string text;
    std::string source;
  };
  std::unordered_map<std::string, Entry, Hash, std::equal_to<>> _texts;
};

}  // namespace orbisk
