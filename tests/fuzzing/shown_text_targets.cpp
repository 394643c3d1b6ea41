// What the client shows of other people's bytes: chat lines and names with their emoji and cell links, the news'
// texts and addresses, and pictures downloaded from an address.
#include <unistd.h>
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/errors.h"
#include "core/string_ex.h"
#include "core/utf8.h"
#include "engine/render/image.h"
#include "engine/system/url_opener.h"
#include "engine/text/rich_text_parser.h"
#include "engine/text/text_engine.h"
#include "fuzzing/fuzz_targets.h"
#include "model/text/coordinates.h"
#include "ui/text/smiles.h"
#include "ui/text/smiles_library.h"
#include "ui/text/underline.h"

namespace orbisk::fuzzing {
namespace {

std::string_view AsText(Input bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

Sample Bytes(std::string_view text) { return Sample(text.begin(), text.end()); }

// The parts of an input separated by NUL bytes; missing parts are empty.
std::vector<std::string_view> Parts(std::string_view text, size_t count) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const auto end = text.find('\0');
    if (end == std::string_view::npos) break;
    parts.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  parts.push_back(text);
  parts.resize(count);
  return parts;
}

engine::TextEngine& Engine() {
  static engine::TextEngine engine([](std::string_view name) -> std::optional<engine::Sprite> {
    if (name.starts_with(SmilesLibrary::kPicturePrefix)) return engine::Sprite{};
    return std::nullopt;
  });
  return engine;
}

const SmilesLibrary& Library() {
  static const SmilesLibrary library = [] {
    SmilesLibrary made;
    made.AddAtlas("emoji", engine::Sprite{}, "1f600;0;0;0.5;0.5\n1f44d-1f3fd;0.5;0;1;0.5\n2764-fe0f;0;0.5;0.5;1\n");
    return made;
  }();
  return library;
}

// A chat line as a chat row shows it (the steps of TextEx): the old icon tags become emoji, pictured emoji become
// pictures, cell coordinates links, underline tags underlines, and nothing else of the text becomes markup. Every
// picture is an emoji's, one for each emoji marked; every link and underline lies within the markup it was recorded
// in; the markup lays out in a row's box.
void RunChatText(Input bytes) {
  QuietLog quiet;
  Smiles smiles(Library());
  Coordinates coordinates;
  Underline underline;
  const std::string plain = smiles.Parse(AsText(bytes));
  const RichText markup = coordinates.Parse(plain);
  const std::string underlined = underline.Parse(markup.Markup(), Color{0.3f, 0.5f, 0.8f, 1});
  const std::string shown = smiles.Expand(underlined);

  const auto parsed = engine::RichTextParser::Parse(shown);
  if (parsed.pictures.size() != smiles.Replacements().size()) Broken();
  for (const auto& picture : parsed.pictures) {
    if (!picture.name.starts_with(SmilesLibrary::kPicturePrefix)) Broken();
  }
  for (const auto& span : parsed.spans) {
    if (span.begin > span.end || span.end > parsed.text.size()) Broken();
  }
  const auto characters = static_cast<std::int64_t>(Utf8::CharCount(markup.Markup()));
  for (const auto& link : coordinates.Substrings()) {
    if (link.index < 0 || link.ContentLength <= 0 || link.index + link.ContentLength > characters) Broken();
  }
  const auto underlinedCharacters = static_cast<std::int64_t>(Utf8::CharCount(underlined));
  for (const auto& span : underline.Substrings()) {
    if (span.index < 0 || span.ContentLength <= 0 || span.index + span.ContentLength > underlinedCharacters) Broken();
  }

  engine::TextStyle style;
  style.rich = true;
  style.size = 28;
  const auto layout = Engine().Layout(shown, style, {620, 0});
  if (!layout) Broken();
}

std::vector<Sample> ChatTextSamples() {
  return {Bytes("Meet at 120:45 \xF0\x9F\x98\x80 <icon=1f44d-1f3fd/> then <loc K=3 X=12 Y=9/>"),
          Bytes("<b>not bold</b> {0} <img=icon_wood> 50%:2 \xE2\x9D\xA4\xEF\xB8\x8F"),
          Bytes("<icon=hello/> 99999999999:1 \xF3\xB0\x80\x80 \xC3("),
          Bytes("<u>see <u>12:34</u></u> <u></u>x</u> <u>open")};
}

// A news item: its title (one line, cut with an ellipsis, and its first characters as a row short of room keeps them),
// its text (wrapped), its picture's address and its button's address. The texts lay out; an address is handed on only
// when it is an http, https or mailto address without a control character.
void RunNews(Input bytes) {
  QuietLog quiet;
  const auto parts = Parts(AsText(bytes), 4);
  engine::TextStyle title;
  title.wrap = false;
  title.overflow = engine::TextOverflow::Ellipsis;
  const std::string shownTitle = Utf8::Repair(parts[0]);
  if (!Engine().Layout(shownTitle, title, {700, 60})) Broken();
  // A row short of room keeps the title's first three characters and an ellipsis, laid out whole: whole characters
  // of the repaired title.
  const std::string_view kept = Utf8::Truncate(shownTitle, 3);
  if (Utf8::CharCount(kept) > 3 || Utf8::Repair(kept) != kept) Broken();
  engine::TextStyle whole = title;
  whole.overflow = engine::TextOverflow::Overflow;
  if (!Engine().Layout(std::string(kept) + "\u2026", whole, {})) Broken();
  engine::TextStyle body;
  body.size = 30;
  if (!Engine().Layout(Utf8::Repair(parts[1]), body, {900, 0})) Broken();

  for (const auto address : {parts[2], parts[3]}) {
    const std::string url(StringEx::Trim(address));
    if (!engine::UrlOpener::IsOpenable(url)) continue;
    // Schemes are read in any letter case.
    std::string scheme = url.substr(0, url.find(':') + 1);
    for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http:" && scheme != "https:" && scheme != "mailto:") Broken();
    for (const unsigned char c : url) {
      if (c < 0x20 || c == 0x7F) Broken();
    }
  }
}

std::vector<Sample> NewsSamples() {
  using namespace std::string_view_literals;
  return {
      Bytes("Winter festival\0The <b>festival</b> starts on 1 January.\nJoin in!\0 https://news.example/p.png \0"
            "https://forum.example/t/1"sv),
      Bytes("\xE2\x80\xAE\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\0\0mailto:team@example.org\0javascript:alert(1)"sv)};
}

// A picture downloaded from an address (news, avatars): it decodes into a whole picture or is refused.
void RunPicture(Input bytes) {
  QuietLog quiet;
  try {
    const auto image = engine::Image::Decode(std::as_bytes(bytes), "a downloaded picture");
    const auto expected = static_cast<std::size_t>(image.Width()) * static_cast<std::size_t>(image.Height()) * 4;
    if (image.Width() < 0 || image.Height() < 0 || image.Pixels().size() != expected) Broken();
  } catch (const Error&) {
  }
}

std::vector<Sample> PictureSamples() {
  const auto file = std::filesystem::temp_directory_path() / ("orbisk-fuzz-picture-" + std::to_string(::getpid()));
  engine::Image picture(3, 2, engine::Color{0.2F, 0.5F, 0.9F, 0.5F});
  picture.SavePng(file.string());
  std::ifstream in(file, std::ios::binary);
  Sample png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::error_code error;
  std::filesystem::remove(file, error);
  // A bitmap whose header claims 5,391,432 x 196,608 pixels in 36 bytes: refused before it is decoded.
  const Sample vast{0x42, 0x4d, 0x4e, 0x47, 0xca, 0x67, 0x89, 0x50, 0x4e, 0x47, 0x0d, 0x00,
                    0x48, 0x00, 0x26, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
                    0x03, 0x00, 0x00, 0x00, 0x02, 0x00, 0x35, 0xf7, 0x02, 0x1d, 0x3c, 0x42};
  // An image editor's file of 19 bytes whose header claims some 10^17 bytes of pixels: refused unread.
  const Sample editors{0x67, 0x69, 0x6d, 0x70, 0x20, 0x78, 0x63, 0x66, 0x20, 0x89,
                       0x50, 0x0a, 0x42, 0x0d, 0x0a, 0x1a, 0x46, 0x38, 0x0d};
  // A bitmap of the oldest header cut short after its claim, and GIFs (refused unread) whose screen is 1 x 1 and whose
  // image, or the image after one that does not read, claims 65535 x 65535.
  const Sample cut{0x42, 0x4d, 0xa2, 0x4e, 0x47, 0xd8, 0xff, 0xca, 0x67, 0x81, 0x50, 0x26, 0x47,
                   0x0d, 0x0c, 0x00, 0x00, 0x00, 0xff, 0xff, 0x00, 0x40, 0x60, 0x00, 0x01};
  const Sample screen{'G', 'I', 'F', '8',  '9',  'a',  1,    0, 1, 0, 0,    0, 0, ',', 0,
                      0,   0,   0,   0xff, 0xff, 0xff, 0xff, 0, 2, 2, 0x44, 1, 0, ';'};
  const Sample after{0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x9d, 0x2c,
                     0x47, 0x01, 0x49, 0x00, 0xa1, 0x38, 0x46, 0x00, 0x01, 0xf9, 0x01, 0x00, 0x00, 0x00,
                     0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0x01, 0x00};
  // A JPEG of 26 bytes whose frame, after a stray byte that the decoder skips, claims 65500 x 65500.
  const Sample stray{0xff, 0xd8, 0x00, 0xff, 0xc0, 0x00, 0x0b, 0x08, 0xff, 0xdc, 0xff, 0xdc, 0x01,
                     0x01, 0x11, 0x00, 0xff, 0xda, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3f, 0x00};
  // A PNG of 20 bytes whose first chunk claims 1.6 GB, which the decoder checksummed for seconds past the end.
  const Sample endless{0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x62, 0x6f,
                       0x45, 0x0e, 0x72, 0x72, 0x6f, 0x67, 0x42, 0x4d, 0x89, 0x50};
  return {png, vast, editors, cut, screen, after, stray, endless};
}

}  // namespace

ORBISK_FUZZ_TARGET("chat-text", RunChatText, ChatTextSamples);
ORBISK_FUZZ_TARGET("news", RunNews, NewsSamples);
ORBISK_FUZZ_TARGET("picture", RunPicture, PictureSamples);

}  // namespace orbisk::fuzzing
