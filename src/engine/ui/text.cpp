#include "engine/ui/text.h"

#include <algorithm>
#include <string_view>

#include "core/errors.h"
#include "core/utf8.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/ui_context.h"

namespace orbisk::engine::ui {

void Text::Describe(Members<Text>& members) {
  members.Base<Graphic>()
      .Property("text", &Text::GetText, &Text::SetText)
      .Property("markup", &Text::GetText, &Text::SetMarkup)
      .Property("term", &Text::Term, &Text::SetTerm)
      .Property("style", &Text::StyleName, &Text::SetStyleName)
      .Property("fontSize", &Text::FontSize, &Text::SetFontSize)
      .Property("align", &Text::Align, &Text::SetAlign)
      .Property("verticalAlign", &Text::VerticalAlign, &Text::SetVerticalAlign)
      .Property("wrap", &Text::Wrap, &Text::SetWrap)
      .Property("overflow", &Text::Overflow, &Text::SetOverflow)
      .Property("bold", &Text::Bold, &Text::SetBold)
      .Property("keepsLine", &Text::KeepsLine, &Text::SetKeepsLine);
}

Text::Text() { raycastTarget = false; }

void Text::Changed() {
  ++_revision;
  MarkDrawChanged();
  if (!Object().IsRect()) return;
  // Once a layout has measured the text, a change that keeps its sizes leaves every place around it as it is.
  if (_laidOut[0] && _laidOut[1]) {
    LayoutRebuilder::MarkIfSizesChanged(*this, *this);
  } else {
    LayoutRebuilder::MarkDirty(Object());
  }
}

void Text::SetText(std::string text) {
  if (text == _text && !_style.rich) return;
  _text = std::move(text);
  _style.rich = false;
  Changed();
}

void Text::SetMarkup(std::string markup) {
  if (markup == _text && _style.rich) return;
  _text = std::move(markup);
  _style.rich = true;
  Changed();
}

void Text::SetTerm(const std::string& term) {
  _term = term;
  SetText(term.empty() ? std::string() : UiContext::Of(Stage()).Term(term));
}

void Text::SetStyleName(const std::string& name) {
  auto found = UiContext::Of(Stage()).FindTextStyle(name);
  if (!found) throw ArgumentError("The theme has no text style '" + name + "'");
  _styleName = name;
  TextStyle next = _style;
  next.family = found->family;
  next.size = found->size;
  next.bold = found->bold;
  next.italic = found->italic;
  next.lineSpacing = found->lineSpacing;
  SetStyle(next);
}

void Text::SetStyle(const TextStyle& style) {
  TextStyle next = style;
  next.rich = _style.rich;
  next.color = Color::White();
  if (next == _style) return;
  _style = next;
  Changed();
}

#define ORBISK_TEXT_SETTER(Name, field)                \
  void Text::Set##Name(decltype(_style.field) value) { \
    if (_style.field == value) return;                 \
    _style.field = value;                              \
    Changed();                                         \
  }
ORBISK_TEXT_SETTER(FontSize, size)
ORBISK_TEXT_SETTER(Align, align)
ORBISK_TEXT_SETTER(VerticalAlign, verticalAlign)
ORBISK_TEXT_SETTER(Wrap, wrap)
ORBISK_TEXT_SETTER(Overflow, overflow)
ORBISK_TEXT_SETTER(Bold, bold)
#undef ORBISK_TEXT_SETTER

float Text::PixelScale() const {
  auto canvas = OwnerCanvas();
  return canvas ? canvas->Scale().pixelsPerUnit : 1;
}

TextStyle Text::LaidOutStyle(bool capped) const {
  TextStyle style = _style;
  if (style.rich) style.color = GetColor().WithAlpha(1);
  if (capped && _sizeCap) {
    style.size = std::min(style.size, *_sizeCap);
    style.minSize = std::min(style.minSize, style.size);
  }
  return style;
}

std::shared_ptr<const TextLayout> Text::NewLayout(const TextStyle& style, Vector2 box, float scale) {
  auto& context = UiContext::Of(Stage());
  ++context.Counters().textLayouts;
  return context.Text().Layout(_text, style, box, scale);
}

std::shared_ptr<const TextLayout> Text::LayoutFor(Cached& slot, Vector2 box, float scale, bool capped) {
  const TextStyle style = LaidOutStyle(capped);
  const Key key{_revision, box, scale, style.color, style.size};
  if (!slot.layout || slot.key != key) {
    slot.layout = NewLayout(style, box, scale);
    slot.key = key;
  }
  return slot.layout;
}

Vector2 Text::SizeFor(Measured& slot, Vector2 box, float scale) {
  const TextStyle style = LaidOutStyle();
  const Key key{_revision, box, scale, style.color, style.size};
  if (slot.key != key) {
    slot.size = NewLayout(style, box, scale)->BoxSize();
    slot.key = key;
  }
  return slot.size;
}

std::shared_ptr<const TextLayout> Text::CurrentLayout() {
  Vector2 box = Object().IsRect() ? Transform().Size() : Vector2{};
  return LayoutFor(_shown, box, PixelScale(), true);
}

void Text::SetSizeCap(std::optional<float> cap) { SetDrawn(_sizeCap, cap); }

float Text::FittedSize() {
  if (!_sizeCap || *_sizeCap >= _style.size) return CurrentLayout()->FontSize();
  Vector2 box = Object().IsRect() ? Transform().Size() : Vector2{};
  return LayoutFor(_fitted, box, PixelScale())->FontSize();
}

void Text::Draw(const GraphicDrawContext& context) {
  if (_text.empty()) return;
  // The pass knows the canvas's scale and where the text lies; working them out again for every text of every frame
  // costs walks up the tree. The drawing rectangle has the text's size.
  const Rect rect = DrawRect(context);
  Vector2 box = Object().IsRect() ? Vector2{rect.width, rect.height} : Vector2{};
  auto layout = LayoutFor(_shown, box, context.pixelsPerUnit, true);
  // Laid out all the same, so that it is ready when it comes into view; what it draws may overflow its rectangle, so
  // the pass cannot tell by that whether it shows.
  if (context.visible && context.placement && !context.placement->toCanvas) {
    const auto drawn = TextRenderer::Bounds(*layout, rect.Min());
    if (!drawn || context.WhollyOff(*drawn)) return;
  }
  context.text.Draw(context.batcher, *layout, rect.Min(),
                    _style.rich ? StyleFor(context, Color::White().WithAlpha(GetColor().a)) : StyleFor(context));
}

AxisSizes Text::LayoutSizes(int axis) {
  const AxisSizes sizes = Measure(axis);
  if (LayoutRebuilder::IsRebuilding()) _laidOut[axis] = sizes;
  return sizes;
}

bool Text::SizesKept() {
  return _laidOut[0] && _laidOut[1] && Measure(0) == *_laidOut[0] && Measure(1) == *_laidOut[1];
}

namespace {

// What a row short of room may not take from a line `width` wide. A line drawn whole (neither wrapped, shrunk nor
// cut) keeps all of its words, which were otherwise drawn over their neighbours; a line cut with an ellipsis keeps
// its first few characters and the ellipsis, so that a name beside figures kept whole still says whose row it is;
// the rest give way entirely. A rich text is not cut into a prefix, whose tags might not close. The text engine
// keeps the few characters' layout with the others it has shaped.
float LeastWidth(UiContext& context, const std::string& text, const TextStyle& style, float width, float scale) {
  if (style.wrap) return 0;
  if (style.overflow == TextOverflow::Overflow) return width;
  if (style.overflow != TextOverflow::Ellipsis || style.rich) return 0;
  constexpr size_t kKeptCharacters = 3;
  const std::string_view kept = Utf8::Truncate(text, kKeptCharacters);
  if (kept.size() == text.size()) return width;
  TextStyle whole = style;
  whole.overflow = TextOverflow::Overflow;
  return std::min(width, context.Text().Layout(std::string(kept) + "\u2026", whole, {}, scale)->BoxSize().x);
}

}  // namespace

void Text::SetKeepsLine(bool keeps) {
  if (keeps == _keepsLine) return;
  _keepsLine = keeps;
  Changed();
}

AxisSizes Text::Measure(int axis) {
  // An empty text laid out is one line high.
  if (_text.empty() && (axis == 0 || !_keepsLine)) return {};
  if (axis == 0) {
    const float scale = PixelScale();
    const float width = SizeFor(_measureWidth, {}, scale).x;
    return {LeastWidth(UiContext::Of(Stage()), _text, _style, width, scale), width, 0};
  }
  float width = Object().IsRect() ? Transform().Size().x : 0;
  return {0, SizeFor(_measureHeight, {_style.wrap ? width : 0, 0}, PixelScale()).y, 0};
}

}  // namespace orbisk::engine::ui

ORBISK_REGISTER_COMPONENT(orbisk::engine::ui::Text)
