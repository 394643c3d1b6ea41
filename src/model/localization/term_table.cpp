/*
 * Reads the JSON text files of one language folder into a single table from term to text.
 * LoadFolder passes each file to AddJson, which parses it and lets AddMembers walk the nested
 * objects, calling Add for each text. A term may be defined once across all files of a table, and
 * each entry keeps its source so that a clash can name both places.
 */
#include "model/localization/term_table.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text_format.h"
#include "core/whole_file.h"

namespace orbisk {
namespace {

// Nested names are joined with slashes: {"A": {"B": "x"}} defines "A/B". A flat member named "A/B"
// is the same term, so Add refuses whichever comes second. An empty object adds nothing.
void AddMembers(TermTable& table, const nlohmann::json& object, const std::string& prefix, std::string_view source) {
  for (const auto& [name, value] : object.items()) {
    std::string term = prefix + name;
    if (value.is_string())
      table.Add(std::move(term), value.get<std::string>(), source);
    else if (value.is_object())
      AddMembers(table, value, term + "/", source);
    else
      throw DataError(Format("{0}: the term \"{1}\" is not a text but {2}", source, term, value.type_name()));
  }
}

}  // namespace

// A term whose text is empty gives a pointer to that text; null means that the term is not
// defined.
const std::string* TermTable::Find(std::string_view term) const {
  auto it = _texts.find(term);
  return it == _texts.end() ? nullptr : &it->second.text;
}

void TermTable::Add(std::string term, std::string text, std::string_view source) {
  auto it = _texts.find(term);
  if (it != _texts.end())
    throw DataError(Format("{0}: the term \"{1}\" is already defined in {2}", source, term, it->second.source));
  _texts.emplace(std::move(term), Entry{std::move(text), std::string(source)});
}

void TermTable::AddJson(std::string_view json, std::string_view source) {
  // The parser keeps the last of two members of one name, so a term written twice in a file would lose its first
  // text without a word: each object's names are counted as they come.
  std::vector<std::set<std::string>> names;
  // names is a stack with one set per open object, so "X" may stand in both "A" and "B" but not
  // twice in "A".
  const auto unique = [&](int, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    if (event == Event::object_start) names.emplace_back();
    if (event == Event::object_end && !names.empty()) names.pop_back();
    if (event == Event::key && !names.empty() && !names.back().insert(parsed.get<std::string>()).second)
      throw DataError(Format("{0}: the term \"{1}\" is written twice", source, parsed.get<std::string>()));
    // Returning false would make the parser drop the value.
    return true;
  };
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(json, unique);
  } catch (const nlohmann::json::exception& error) {
    throw DataError(Format("{0}: {1}", source, error.what()));
  }
  // A lone string or an array is valid JSON too, so it gets past the parser.
  if (!document.is_object()) throw DataError(Format("{0}: the texts are not an object", source));
  AddMembers(*this, document, {}, source);
}

TermTable TermTable::LoadFolder(const std::filesystem::path& folder) {
  TermTable table;
  std::error_code error;
  // A folder that does not exist gives an empty table, not an error.
  if (!std::filesystem::is_directory(folder, error)) return table;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  if (error) throw IoError(Format("Cannot list the texts in {0}: {1}", folder.string(), error.message()));
  // Directory order is unspecified; sorting fixes which of two clashing files is read first and so
  // how the error reads.
  std::ranges::sort(files);
  for (const auto& file : files) {
    const auto json = ReadWholeFile<std::string>(file);
    if (!json) throw IoError(Format("Cannot read {0}", file.string()));
    table.AddJson(*json, (folder.filename() / file.filename()).string());
  }
  return table;
}

}  // namespace orbisk
