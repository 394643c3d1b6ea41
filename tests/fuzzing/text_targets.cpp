// Text from outside: the preferences file, and rich-text markup with the escaping that keeps players' text inert.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/utf8.h"
#include "engine/prefs/preference_store.h"
#include "engine/text/rich_text_parser.h"
#include "fuzzing/fuzz_targets.h"
#include "model/text/rich_text.h"

namespace orbisk::fuzzing {
namespace {

std::filesystem::path PreferencesFolder() {
  static const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orbisk-fuzz-preferences-" + std::to_string(::getpid()));
  return folder;
}

// Any file reads as a store (an unreadable one is set aside and the store starts empty). A store that saves reads
// back with as many entries.
void RunPreferences(Input bytes) {
  QuietLog quiet;
  const auto folder = PreferencesFolder();
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder);
  {
    std::ofstream out(folder / engine::PreferenceStore::kFileName, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  engine::PreferenceStore store(folder);
  if (store.Count() == 0) return;
  (void)store.GetInt("Volume");
  (void)store.GetString("Token");
  store.Save();
  engine::PreferenceStore again(folder);
  if (again.Count() != store.Count()) Broken();
}

Sample Text(std::string_view text) { return Sample(text.begin(), text.end()); }

std::vector<Sample> PreferenceSamples() {
  return {Text("orbisk-preferences 1\ni\tVolume\t80\nf\tZoom\t1.5\ns\tToken\tab\\tc\\n\n"),
          Text("orbisk-preferences 1\ns\tName\t\\0\\\\\n"), Text("orbisk-preferences 1\n")};
}

// Markup parses into spans and pictures that lie within the text without tags; any text, escaped, parses to
// plain text without a tag, also as the argument of a format, and unescapes to itself.
void RunRichText(Input bytes) {
  const std::string markup = Utf8::Repair(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  const auto parsed = engine::RichTextParser::Parse(markup);
  for (const auto& span : parsed.spans) {
    if (span.begin > span.end || span.end > parsed.text.size()) Broken();
  }
  for (const auto& picture : parsed.pictures) {
    if (parsed.text.compare(picture.offset, engine::RichTextParser::kPicturePlaceholder.size(),
                            engine::RichTextParser::kPicturePlaceholder) != 0) {
      Broken();
    }
  }

  const std::string escaped = RichText::Escape(markup);
  const auto inert = engine::RichTextParser::Parse(escaped);
  if (!inert.spans.empty() || !inert.pictures.empty()) Broken();
  if (RichText::Unescape(escaped) != markup) Broken();
  const auto formatted = RichText::Format(MarkupLiteral{"<b>{0}</b> {1}"}, markup, std::string_view(markup));
  const auto shown = engine::RichTextParser::Parse(formatted.Markup());
  if (shown.spans.size() != 1 || !shown.pictures.empty()) Broken();
}

std::vector<Sample> RichTextSamples() {
  return {Text("<color=#ff0000>Red</color> and <size=20><b>big</b></size>"), Text("<img=icon_wood> 1,200 <u>wood</u>"),
          Text("{0} <color=gold>{1}</color> \xE2\x81\xA0<b>"), Text("<color=#12345>unclosed <b>bold")};
}

ORBISK_FUZZ_TARGET("preferences", RunPreferences, PreferenceSamples);
ORBISK_FUZZ_TARGET("rich-text", RunRichText, RichTextSamples);

}  // namespace
}  // namespace orbisk::fuzzing
