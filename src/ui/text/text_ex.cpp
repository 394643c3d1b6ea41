/*
 * Converts a label's source text to markup only when it is needed, and maps taps on shown
 * characters back to links. Setters store their value and call Changed; Draw, LayoutSizes,
 * CachedText and the click methods call RebuildIfNeeded first, which runs GetAdaptedText and hands
 * the result to the base Text. The same run fills _shownToMarkup, so the tap table and the markup
 * change together.
 */
#include "ui/text/text_ex.h"

#include "core/utf8.h"
#include "engine/templates/component_members.h"
#include "engine/ui/layout_rebuilder.h"
#include "ui/text/text_ex_tools.h"

namespace orbisk {
namespace {

std::shared_ptr<const SmilesLibrary>& SharedLibrary() {
  static std::shared_ptr<const SmilesLibrary> library;
  return library;
}

// The markup index of every character a label shows of `markup`: tags show nothing, escaped "<" are characters.
std::vector<int32_t> ShownCharacters(std::string_view markup) {
  std::vector<int32_t> shown;
  int32_t index = 0;
  bool inTag = false;
  while (!markup.empty()) {
    Utf8::Decoded first = Utf8::DecodeFirst(markup);
    std::string_view rest = markup.substr(first.length);
    if (!inTag && first.codePoint == U'<' && !rest.starts_with(RichText::kEscapeMark)) {
      inTag = true;
    } else if (inTag) {
      inTag = first.codePoint != U'>';
    } else {
      // Indexes count characters, not bytes, and those inside tags count too: "<u>ab</u>" gives 3
      // and 4.
      shown.push_back(index);
    }
    ++index;
    markup = rest;
  }
  return shown;
}

}  // namespace

void TextEx::Describe(engine::Members<TextEx>& members) {
  members.Base<engine::ui::Text>()
      .Property("sourceText", &TextEx::SourceText, &TextEx::SetSourceText)
      .Property("linkCoordinates", &TextEx::linkCoordinates)
      .Property(
          "coordinateColor",
          [](const TextEx& self) {
            Color c = self.CoordinateColor();
            return engine::ui::ColorText({c.r, c.g, c.b, c.a});
          },
          [](TextEx& self, const std::string& text) {
            engine::Color c = engine::ui::ParseColor(text);
            self.SetCoordinateColor({c.r, c.g, c.b, c.a});
          });
}

// This marks no label for conversion: one already converted takes up the new library the next time
// its text is converted.
void TextEx::UseSmiles(std::shared_ptr<const SmilesLibrary> library) { SharedLibrary() = std::move(library); }

TextEx::TextEx() = default;

// The copy must convert anew, since the cached markup, the tap table and the Smiles object are not
// taken over.
TextEx::TextEx(const TextEx& other)
    : Text(other),
      linkCoordinates(other.linkCoordinates),
      _source(other._source),
      _needRebuild(true),
      _coordinates(other.CoordinateColor()) {}

void TextEx::OnCreated() {
  // Both kinds of tap leave through OnClickEvent, a location here and an int in ClickCharacter, so
  // listeners tell them apart by the type held.
  _coordinates.SetClickHandler(Existence(),
                               [this](const Ref<KingdomLocation>& location) { OnClickEvent.Fire(std::any(location)); });
}

void TextEx::SetSourceText(std::string text) {
  if (text == _source) return;
  _source = std::move(text);
  Changed();
}

void TextEx::SetCoordinateColor(Color color) {
  _coordinates.SetCoordinateColor(color);
  Changed();
}

void TextEx::Changed() {
  _needRebuild = true;
  // Converted as it is drawn or measured next: what drew it last must draw it again.
  MarkDrawChanged();
  if (Object().IsRect()) engine::ui::LayoutRebuilder::MarkDirty(Object());
}

void TextEx::RebuildIfNeeded() {
  if (!_needRebuild) return;
  _needRebuild = false;
  _cachedText = GetAdaptedText();
  // _cachedText keeps the markup as it was before Expand; the expanded form goes to the base Text
  // alone.
  SetMarkup(_smiles ? _smiles->Expand(_cachedText) : _cachedText);
}

const std::string& TextEx::CachedText() {
  RebuildIfNeeded();
  return _cachedText;
}

void TextEx::Draw(const engine::ui::GraphicDrawContext& context) {
  RebuildIfNeeded();
  Text::Draw(context);
}

engine::ui::AxisSizes TextEx::LayoutSizes(int axis) {
  RebuildIfNeeded();
  return Text::LayoutSizes(axis);
}

std::string TextEx::GetAdaptedText() {
  if (_library != SharedLibrary()) {
    _library = SharedLibrary();
    _smiles = _library ? std::make_unique<Smiles>(*_library) : nullptr;
  }
  // Each step reads the output of the one before: emoji and old tags first, then links, then
  // underlines over the links' markup.
  std::string plain = _smiles ? _smiles->Parse(_source) : Smiles::ConvertOldTags(_source);
  RichText links = linkCoordinates ? _coordinates.Parse(plain) : RichText::Plain(plain);
  // An empty text is parsed so that Coordinates does not answer taps with the links of an earlier
  // text.
  if (!linkCoordinates) _coordinates.Parse("");
  std::string markup = _underline.Parse(links.Markup(), CoordinateColor());
  // A shown character's place in the links' markup, where the links keep their indexes.
  _shownToMarkup = ShownCharacters(markup);
  // InputIndex takes each entry one step further back, from the final markup to the links' markup,
  // which is what CheckForClick is asked about.
  for (int32_t& index : _shownToMarkup) index = _underline.InputIndex(index);
  return markup;
}

void TextEx::ClickCharacter(int index) {
  RebuildIfNeeded();
  if (index < 0) return;
  auto shown = static_cast<size_t>(index);
  // A link takes the tap for itself; an index past the table cannot be looked up and goes out as a
  // plain index.
  if (shown < _shownToMarkup.size() && _coordinates.CheckForClick(_shownToMarkup[shown])) return;
  OnClickEvent.Fire(std::any(index));
}

void TextEx::OnPointerClick(engine::PointerEvent& event) {
  if (!raycastTarget) return;
  RebuildIfNeeded();
  auto layout = CurrentLayout();
  if (!layout) return;
  ClickCharacter(
      TextExTools::GetCharacterIndex(*this, event, TextExTools::TextGenerator::Of(*layout), layout->PixelScale()));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TextEx)
