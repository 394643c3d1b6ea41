#include "engine/text/text_engine.h"

#include <pango/pangocairo.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <list>
#include <unordered_map>

#include "core/log.h"
#include "engine/render/sprite_extensions.h"
#include "engine/text/rich_text_parser.h"

namespace orbisk::engine {
namespace {

// Faces tried after the style's family, so that the scripts of the game's languages stay in serif faces. Emoji are
// left to fontconfig's own fallback: naming the colour emoji face here makes Pango take its grey digits and wide
// spaces for plain numbers.
constexpr std::string_view kFallbacks = ",Noto Serif CJK SC,Noto Serif Devanagari,Noto Serif Hebrew,Noto Naskh Arabic";
// Rasterised texts larger than this are cut: no label needs more, and a runaway text must not exhaust memory.
constexpr int kMaxPixels = 8192;
// Larger boxes are unbounded in effect; the cap keeps them inside Pango's integer units.
constexpr float kMaxBoxPixels = 1e6f;
// The largest font, in pixels, that a text is set in.
constexpr float kMaxFontPixels = 2048;

struct GObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GPtr = std::unique_ptr<T, GObjectDeleter>;

struct AttrListDeleter {
  void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};
struct FontDescriptionDeleter {
  void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct CairoDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Valid UTF-8 without NULs: bad bytes become U+FFFD, so neither Pango nor the index arithmetic ever sees them.
std::string Sanitize(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const char* at = text.data();
  const char* end = text.data() + text.size();
  while (at < end) {
    const char* validEnd = nullptr;
    g_utf8_validate(at, end - at, &validEnd);
    out.append(at, validEnd);
    if (validEnd == end) break;
    out.append("\xEF\xBF\xBD");
    at = validEnd + 1;
  }
  return out;
}

std::string CacheKey(std::string_view text, const TextStyle& s, Vector2 box, float scale) {
  std::string key;
  auto raw = [&](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof(value)); };
  raw(s.size), raw(s.color), raw(s.bold), raw(s.italic), raw(s.align), raw(s.verticalAlign), raw(s.wrap);
  raw(s.overflow), raw(s.minSize), raw(s.lineSpacing), raw(s.rich), raw(box), raw(scale);
  key.append(s.family).push_back('\0');
  key.append(text);
  return key;
}

PangoAttribute* MakeAttribute(const RichSpan& span, float pixelSize) {
  auto channel = [](float v) { return static_cast<guint16>(std::clamp(v, 0.f, 1.f) * 65535.f); };
  switch (span.kind) {
    case RichSpan::Kind::Color:
      return pango_attr_foreground_new(channel(span.color.r), channel(span.color.g), channel(span.color.b));
    case RichSpan::Kind::Size:
      return pango_attr_size_new_absolute(static_cast<int>(span.size * pixelSize * PANGO_SCALE));
    case RichSpan::Kind::Bold: return pango_attr_weight_new(PANGO_WEIGHT_BOLD);
    case RichSpan::Kind::Underline: return pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
  }
  return nullptr;
}

bool OwnLine(const RichSpan& span) {
  return span.kind == RichSpan::Kind::Underline && (span.lineOffset != 0 || span.lineScale != 1);
}

// A stretch of underline to draw: a rectangle in the layout's pixels (y down) and its colour (clear: the text's).
struct LineSegment {
  double x, y, width, height;
  Color color;
};

struct Resolved {
  RichText rich;
  std::vector<std::optional<Sprite>> pictures;
  // Whether the first paragraph runs right to left, by its first strong character, as Pango decides it.
  bool rightToLeft = false;
};

bool StartsRightToLeft(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    UChar32 c;
    U8_NEXT(text.data(), at, text.size(), c);
    switch (u_charDirection(c)) {
      case U_LEFT_TO_RIGHT: return false;
      case U_RIGHT_TO_LEFT:
      case U_RIGHT_TO_LEFT_ARABIC: return true;
      case U_BLOCK_SEPARATOR: return false;
      default: break;
    }
  }
  return false;
}

// The spans and picture places of a rich text as Pango attributes. `pixelsPerUnit` turns <size> into pixels; a
// picture is `pixelSize` tall.
std::unique_ptr<PangoAttrList, AttrListDeleter> Attributes(const Resolved& in, float pixelSize, float pixelsPerUnit) {
  std::unique_ptr<PangoAttrList, AttrListDeleter> attributes{pango_attr_list_new()};
  // Outer spans first, so that an inner span of the same kind wins where they overlap.
  std::vector<RichSpan> spans = in.rich.spans;
  std::ranges::stable_sort(spans, [](const RichSpan& a, const RichSpan& b) {
    return a.begin != b.begin ? a.begin < b.begin : a.end > b.end;
  });
  auto insert = [&](PangoAttribute* attribute, size_t begin, size_t end) {
    attribute->start_index = static_cast<guint>(begin);
    attribute->end_index = static_cast<guint>(end);
    pango_attr_list_insert(attributes.get(), attribute);
  };
  for (const RichSpan& span : spans) {
    // A moved or thickened underline is drawn as segments of its own (see LineSegments).
    if (span.kind == RichSpan::Kind::Underline && OwnLine(span)) continue;
    insert(MakeAttribute(span, pixelsPerUnit), span.begin, span.end);
    if (span.kind == RichSpan::Kind::Underline && span.color.a > 0) {
      auto channel = [](float v) { return static_cast<guint16>(std::clamp(v, 0.f, 1.f) * 65535.f); };
      insert(pango_attr_underline_color_new(channel(span.color.r), channel(span.color.g), channel(span.color.b)),
             span.begin, span.end);
    }
    // Every colour span sets its alpha, so that an opaque one inside a translucent one is opaque again.
    if (span.kind == RichSpan::Kind::Color)
      insert(pango_attr_foreground_alpha_new(static_cast<guint16>(std::clamp(span.color.a, 0.f, 1.f) * 65535.f)),
             span.begin, span.end);
  }
  for (size_t i = 0; i < in.rich.pictures.size(); ++i) {
    const auto& sprite = in.pictures[i];
    int height = sprite ? static_cast<int>(pixelSize * PANGO_SCALE) : 0;
    int width = sprite && sprite->size.y > 0
                    ? static_cast<int>(static_cast<float>(height) * SpriteExtensions::AspectRatio(*sprite))
                    : 0;
    PangoRectangle rect{0, -height * 4 / 5, width, height};
    size_t offset = in.rich.pictures[i].offset;
    insert(pango_attr_shape_new(&rect, &rect), offset, offset + RichTextParser::kPicturePlaceholder.size());
  }
  return attributes;
}

// Where a layout sits in its box: its origin in pixels from the box's top left, and how pixels become units.
struct Placement {
  double originX, originY, boxHeight, pixelScale;

  // A rectangle of the layout (pixels, y down) in the box (units, y up from the lower left).
  Rect ToBox(double x, double y, double w, double h) const {
    if (w < 0) x += w, w = -w;
    return Rect{static_cast<float>((originX + x) / pixelScale),
                static_cast<float>((boxHeight - (originY + y + h)) / pixelScale), static_cast<float>(w / pixelScale),
                static_cast<float>(h / pixelScale)};
  }
  Rect ToBox(const PangoRectangle& r) const {
    return ToBox(r.x / double(PANGO_SCALE), r.y / double(PANGO_SCALE), r.width / double(PANGO_SCALE),
                 r.height / double(PANGO_SCALE));
  }
};

// A box per character, walking clusters once; byte offsets become code point indexes.
std::vector<GlyphBox> CharacterBoxes(PangoLayout* layout, const std::string& text, const Placement& at) {
  std::vector<int> charAt(text.size() + 1, 0);
  for (size_t i = 0, n = 0; i <= text.size(); ++i) {
    charAt[i] = static_cast<int>(n);
    if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++n;
  }
  std::vector<GlyphBox> glyphs;
  PangoLayoutIter* iter = pango_layout_get_iter(layout);
  do {
    int byte = pango_layout_iter_get_index(iter);
    if (byte < 0 || static_cast<size_t>(byte) >= text.size()) continue;
    PangoRectangle rect;
    pango_layout_iter_get_char_extents(iter, &rect);
    glyphs.push_back({charAt[static_cast<size_t>(byte)], at.ToBox(rect)});
  } while (pango_layout_iter_next_char(iter));
  pango_layout_iter_free(iter);
  std::ranges::stable_sort(glyphs, {}, &GlyphBox::index);
  return glyphs;
}

// Each resolved picture on its line, `height` pixels tall with four fifths above the baseline.
std::vector<InlinePicture> PlacePictures(PangoLayout* layout, const Resolved& in, double height, const Placement& at) {
  std::vector<InlinePicture> pictures;
  for (size_t i = 0; i < in.rich.pictures.size(); ++i) {
    const auto& sprite = in.pictures[i];
    if (!sprite) continue;
    // Pango takes byte indexes as int; a label's text never comes near its limit.
    int offset = static_cast<int>(in.rich.pictures[i].offset);
    PangoRectangle pos;
    pango_layout_index_to_pos(layout, offset, &pos);
    PangoLayoutIter* lines = pango_layout_get_iter(layout);
    while (true) {
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(lines);
      if (line->start_index + line->length > offset || !pango_layout_iter_next_line(lines)) break;
    }
    double baseline = pango_layout_iter_get_baseline(lines) / double(PANGO_SCALE);
    pango_layout_iter_free(lines);
    double width = std::abs(pos.width) / double(PANGO_SCALE);
    pictures.push_back({*sprite, at.ToBox(pos.x / double(PANGO_SCALE), baseline - height * 4 / 5, width, height)});
  }
  return pictures;
}

// The segments of the underlines that move or thicken their line: one per line a span runs on (more where the line
// runs both ways), at the font's underline place shifted by the span's offset, its thickness scaled from the top.
// `pixelScale` turns the offset's units into pixels.
std::vector<LineSegment> LineSegments(PangoLayout* layout, const Resolved& in, double pixelScale) {
  std::vector<LineSegment> segments;
  // Most texts draw no line of their own, and the font's metrics are most of what asking for them costs: they are
  // read only for a text that does.
  if (std::ranges::none_of(in.rich.spans, OwnLine)) return segments;
  PangoFontMetrics* metrics =
      pango_context_get_metrics(pango_layout_get_context(layout), pango_layout_get_font_description(layout), nullptr);
  const double position = pango_font_metrics_get_underline_position(metrics) / double(PANGO_SCALE);
  const double thickness = std::max(pango_font_metrics_get_underline_thickness(metrics) / double(PANGO_SCALE), 1.0);
  pango_font_metrics_unref(metrics);
  for (const RichSpan& span : in.rich.spans) {
    if (!OwnLine(span)) continue;
    PangoLayoutIter* lines = pango_layout_get_iter(layout);
    do {
      PangoLayoutLine* line = pango_layout_iter_get_line_readonly(lines);
      const auto lineBegin = static_cast<size_t>(line->start_index);
      const size_t begin = std::max(span.begin, lineBegin);
      const size_t end = std::min(span.end, lineBegin + static_cast<size_t>(line->length));
      if (begin >= end) continue;
      const double baseline = pango_layout_iter_get_baseline(lines) / double(PANGO_SCALE);
      int* ranges = nullptr;
      int count = 0;
      pango_layout_line_get_x_ranges(line, static_cast<int>(begin), static_cast<int>(end), &ranges, &count);
      for (int i = 0; i < count; ++i) {
        const double left = ranges[2 * i] / double(PANGO_SCALE), right = ranges[2 * i + 1] / double(PANGO_SCALE);
        if (right <= left) continue;
        segments.push_back({left, baseline - position - span.lineOffset * pixelScale, right - left,
                            thickness * span.lineScale, span.color});
      }
      g_free(ranges);
    } while (pango_layout_iter_next_line(lines));
    pango_layout_iter_free(lines);
  }
  return segments;
}

// Draws the union of the ink and logical extents and of the line segments into the layout's picture, premultiplied
// RGBA.
void Rasterise(PangoLayout* layout, const Color& color, const PangoRectangle& ink, const PangoRectangle& logical,
               const std::vector<LineSegment>& segments, const Placement& at, TextLayout::Data& data) {
  int x0 = std::min(ink.x, logical.x), y0 = std::min(ink.y, logical.y);
  int x1 = std::max(ink.x + ink.width, logical.x + logical.width);
  int y1 = std::max(ink.y + ink.height, logical.y + logical.height);
  for (const LineSegment& segment : segments) {
    x0 = std::min(x0, static_cast<int>(std::floor(segment.x)));
    y0 = std::min(y0, static_cast<int>(std::floor(segment.y)));
    x1 = std::max(x1, static_cast<int>(std::ceil(segment.x + segment.width)));
    y1 = std::max(y1, static_cast<int>(std::ceil(segment.y + segment.height)));
  }
  int w = std::min(x1 - x0, kMaxPixels);
  int h = std::min(y1 - y0, kMaxPixels);
  if (w <= 0 || h <= 0) return;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)};
  std::unique_ptr<cairo_t, CairoDeleter> cr{cairo_create(surface.get())};
  cairo_translate(cr.get(), -x0, -y0);
  cairo_set_source_rgba(cr.get(), color.r, color.g, color.b, color.a);
  pango_cairo_show_layout(cr.get(), layout);
  for (const LineSegment& segment : segments) {
    // A clear colour stands for the text's.
    const Color c = segment.color.a > 0
                        ? Color{segment.color.r, segment.color.g, segment.color.b, segment.color.a * color.a}
                        : color;
    cairo_set_source_rgba(cr.get(), c.r, c.g, c.b, c.a);
    cairo_rectangle(cr.get(), segment.x, segment.y, segment.width, segment.height);
    cairo_fill(cr.get());
  }
  cairo_surface_flush(surface.get());
  // Cairo's native-endian ARGB to RGBA bytes; both are premultiplied.
  data.image = Image(w, h);
  const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
  int stride = cairo_image_surface_get_stride(surface.get());
  uint8_t* out = data.image.Pixels().data();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x, out += 4) {
      uint32_t argb;
      std::memcpy(&argb, pixels + static_cast<ptrdiff_t>(y) * stride + static_cast<ptrdiff_t>(x) * 4, 4);
      uint32_t rgba = ((argb >> 16) & 0xff) | (argb & 0xff00) | ((argb & 0xff) << 16) | (argb & 0xff000000);
      std::memcpy(out, &rgba, 4);
    }
  }
  data.imageRect = at.ToBox(x0, y0, w, h);
}

// Whether the box leaves the shaping alone: a box that neither wraps nor cuts the text, nor shrinks it to fit, only
// places the lines in it.
bool OnlyPlacedByBox(const TextStyle& style, Vector2 box) {
  return style.overflow != TextOverflow::Shrink &&
         !(box.x > 0 && (style.wrap || style.overflow == TextOverflow::Ellipsis));
}

// Where the layout's lines go in a box `boxPx` pixels large (a side of 0 grows to the lines), as Shape places them.
struct BoxPlace {
  float width, height;
  double originX, originY;
};
BoxPlace PlaceInBox(const TextStyle& style, Vector2 boxPx, int lx, int ly, int lw, int lh) {
  static constexpr std::array<float, 3> kFraction{0, .5f, 1};
  BoxPlace place{};
  place.width = boxPx.x > 0 ? boxPx.x : static_cast<float>(lx + lw);
  place.height = boxPx.y > 0 ? boxPx.y : static_cast<float>(ly + lh);
  place.originX =
      (place.width - static_cast<float>(lw)) * kFraction[static_cast<size_t>(style.align)] - static_cast<float>(lx);
  if (boxPx.y > 0)
    place.originY = (place.height - static_cast<float>(lh)) * kFraction[static_cast<size_t>(style.verticalAlign)] -
                    static_cast<float>(ly);
  return place;
}

// The layout of the same text, style and scale as `unbounded` (laid out in no box), placed in `box` instead: the
// lines, pictures and pixels stay as they were shaped and move as one.
std::shared_ptr<const TextLayout> PlacedAgain(const TextLayout& unbounded, const TextStyle& style, Vector2 box) {
  TextLayout::Data data = unbounded.Contents();
  const auto& l = data.logicalPixels;
  const double scale = data.pixelScale;
  const BoxPlace from = PlaceInBox(style, {}, l.x, l.y, l.width, l.height);
  const Vector2 boxPx{box.x * data.pixelScale, box.y * data.pixelScale};
  const BoxPlace to = PlaceInBox(style, boxPx, l.x, l.y, l.width, l.height);
  const double dx = (to.originX - from.originX) / scale;
  const double dy = ((to.height - to.originY) - (from.height - from.originY)) / scale;
  const auto move = [&](Rect& rect) {
    rect.x = static_cast<float>(rect.x + dx);
    rect.y = static_cast<float>(rect.y + dy);
  };
  data.box = {to.width / data.pixelScale, to.height / data.pixelScale};
  move(data.extent);
  if (!data.image.Empty()) move(data.imageRect);
  for (GlyphBox& glyph : data.glyphs) move(glyph.box);
  for (InlinePicture& picture : data.pictures) move(picture.box);
  return std::make_shared<const TextLayout>(std::move(data));
}

}  // namespace

struct TextEngine::State {
  PictureResolver resolver;
  size_t capacity, byteBudget;
  // The pixels of the cached layouts, which the budget bounds.
  size_t bytes = 0;
  GPtr<PangoFontMap> fontMap{pango_cairo_font_map_new()};
  GPtr<PangoContext> context{pango_font_map_create_context(fontMap.get())};
  std::list<std::pair<std::string, std::shared_ptr<const TextLayout>>> recent;
  std::unordered_map<std::string, decltype(recent)::iterator> index;
  int shapes = 0;

  GPtr<PangoLayout> Make(const Resolved& in, const TextStyle& style, Vector2 boxPx, float pixelScale, float fontScale);
  std::pair<GPtr<PangoLayout>, float> Fit(const Resolved& in, const TextStyle& style, Vector2 boxPx, float pixelScale);
  std::shared_ptr<const TextLayout> Shape(std::string_view text, const TextStyle& style, Vector2 box, float pixelScale);
};

TextEngine::TextEngine(PictureResolver pictures, size_t cacheCapacity, size_t cacheBytes)
    : _state(std::make_unique<State>()) {
  _state->byteBudget = cacheBytes;
  _state->resolver = std::move(pictures);
  _state->capacity = std::max<size_t>(cacheCapacity, 1);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  // Unhinted metrics keep a text's width proportional to its scale.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  pango_cairo_context_set_font_options(_state->context.get(), options);
  cairo_font_options_destroy(options);
}

TextEngine::~TextEngine() = default;

int TextEngine::ShapeCount() const { return _state->shapes; }

void TextEngine::ClearCache() {
  _state->recent.clear();
  _state->index.clear();
  _state->bytes = 0;
}

std::shared_ptr<const TextLayout> TextEngine::Layout(std::string_view text, const TextStyle& style, Vector2 box,
                                                     float pixelScale) {
  State& s = *_state;
  // Numbers from outside are made safe before they reach Pango's integer units.
  if (!(pixelScale > 0) || !std::isfinite(pixelScale)) pixelScale = 1;
  pixelScale = std::min(pixelScale, 64.f);
  auto side = [&](float v) { return v > 0 && std::isfinite(v) ? std::min(v, kMaxBoxPixels / pixelScale) : 0.f; };
  box = {side(box.x), side(box.y)};
  std::string key = CacheKey(text, style, box, pixelScale);
  if (auto found = s.index.find(key); found != s.index.end()) {
    s.recent.splice(s.recent.begin(), s.recent, found->second);
    return found->second->second;
  }
  // A box that only places the lines takes the unbounded layout, shaped once for both (a label that its layout
  // measures is laid out unbounded first, then drawn in its box).
  auto layout = (box.x > 0 || box.y > 0) && OnlyPlacedByBox(style, box)
                    ? PlacedAgain(*Layout(text, style, {}, pixelScale), style, box)
                    : s.Shape(text, style, box, pixelScale);
  s.recent.emplace_front(std::move(key), layout);
  s.index.emplace(s.recent.front().first, s.recent.begin());
  s.bytes += layout->Pixels().Pixels().size();
  // The newest layout always stays, even alone over the budget.
  while (s.recent.size() > 1 && (s.recent.size() > s.capacity || s.bytes > s.byteBudget)) {
    s.bytes -= s.recent.back().second->Pixels().Pixels().size();
    s.index.erase(s.recent.back().first);
    s.recent.pop_back();
  }
  return layout;
}

GPtr<PangoLayout> TextEngine::State::Make(const Resolved& in, const TextStyle& style, Vector2 boxPx, float pixelScale,
                                          float fontScale) {
  GPtr<PangoLayout> layout{pango_layout_new(context.get())};
  PangoLayout* l = layout.get();
  pango_layout_set_text(l, in.rich.text.data(), static_cast<int>(in.rich.text.size()));
  float pixelSize = std::clamp(style.size * pixelScale * fontScale, 1.f, kMaxFontPixels);
  if (std::isnan(pixelSize)) pixelSize = 1;
  std::unique_ptr<PangoFontDescription, FontDescriptionDeleter> font{pango_font_description_new()};
  std::string families = style.family + std::string(kFallbacks);
  pango_font_description_set_family(font.get(), families.c_str());
  pango_font_description_set_absolute_size(font.get(), pixelSize * PANGO_SCALE);
  pango_font_description_set_weight(font.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(font.get(), style.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  pango_layout_set_font_description(l, font.get());

  auto attributes = Attributes(in, pixelSize, pixelScale * fontScale);
  pango_layout_set_attributes(l, attributes.get());

  bool bounded = boxPx.x > 0 && (style.wrap || style.overflow == TextOverflow::Ellipsis);
  if (bounded) {
    pango_layout_set_width(l, static_cast<int>(boxPx.x * PANGO_SCALE));
    pango_layout_set_wrap(l, PANGO_WRAP_WORD_CHAR);
    // A wrapped text is cut at its box's foot; one without a height (measured for the height it needs) takes as
    // many lines as it has, as Pango would cut each paragraph after its first line.
    if (style.overflow == TextOverflow::Ellipsis && (!style.wrap || boxPx.y > 0)) {
      pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
      pango_layout_set_height(l, style.wrap ? static_cast<int>(boxPx.y * PANGO_SCALE) : -1);
    }
    // Pango reverses left and right for right-to-left paragraphs; the style means them literally.
    bool rtl = in.rightToLeft;
    static constexpr std::array<PangoAlignment, 3> kAlign{PANGO_ALIGN_LEFT, PANGO_ALIGN_CENTER, PANGO_ALIGN_RIGHT};
    static constexpr std::array<PangoAlignment, 3> kAlignRtl{PANGO_ALIGN_RIGHT, PANGO_ALIGN_CENTER, PANGO_ALIGN_LEFT};
    pango_layout_set_alignment(l, (rtl ? kAlignRtl : kAlign)[static_cast<size_t>(style.align)]);
  }
  if (style.lineSpacing > 0 && style.lineSpacing != 1) pango_layout_set_line_spacing(l, style.lineSpacing);
  return layout;
}

// Shrinking searches for the largest font scale, down to the style's minimum, at which the text fits its box. The
// sizes tried are whole pixels: each size a font is first set at costs a search of the installed fonts, and whole
// sizes recur from text to text where fractions of a pixel would not.
std::pair<GPtr<PangoLayout>, float> TextEngine::State::Fit(const Resolved& in, const TextStyle& style, Vector2 boxPx,
                                                           float pixelScale) {
  GPtr<PangoLayout> layout = Make(in, style, boxPx, pixelScale, 1);
  // A box measured from the text's own whole pixels comes back through units a hair under them: it holds the text.
  constexpr float kRounding = 0.01f;
  auto fits = [&](PangoLayout* l) {
    PangoRectangle logical;
    pango_layout_get_pixel_extents(l, nullptr, &logical);
    return (boxPx.y <= 0 || static_cast<float>(logical.height) <= boxPx.y + kRounding) &&
           (boxPx.x <= 0 || static_cast<float>(logical.width) <= boxPx.x + kRounding);
  };
  if (style.overflow != TextOverflow::Shrink || fits(layout.get())) return {std::move(layout), 1.f};
  float lowest = std::clamp(style.minSize / std::max(style.size, 1.f), 0.01f, 1.f);
  if (std::isnan(lowest)) lowest = 0.01f;
  const float full = std::clamp(style.size * pixelScale, 1.f, kMaxFontPixels);
  if (std::isnan(full)) return {std::move(layout), 1.f};
  // Whole pixel sizes from the smallest allowed up to the largest below the full size, which did not fit.
  int low = std::max(1, static_cast<int>(std::ceil(full * lowest)));
  int high = static_cast<int>(std::ceil(full)) - 1;
  auto scaleOf = [&](int pixels) { return std::min(static_cast<float>(pixels) / full, 1.f); };
  if (high < low) high = low;
  float scale = scaleOf(low);
  GPtr<PangoLayout> best = Make(in, style, boxPx, pixelScale, scale);
  // The largest size that fits, of those between low (kept even when it does not) and high.
  while (low < high) {
    int middle = (low + high + 1) / 2;
    GPtr<PangoLayout> attempt = Make(in, style, boxPx, pixelScale, scaleOf(middle));
    if (fits(attempt.get())) {
      low = middle;
      scale = scaleOf(middle);
      best = std::move(attempt);
    } else {
      high = middle - 1;
    }
  }
  return {std::move(best), scale};
}

std::shared_ptr<const TextLayout> TextEngine::State::Shape(std::string_view raw, const TextStyle& style, Vector2 box,
                                                           float pixelScale) {
  ++shapes;
  Resolved in;
  std::string text = Sanitize(raw);
  in.rich = style.rich ? RichTextParser::Parse(text) : RichText{text, {}, {}};
  in.rightToLeft = StartsRightToLeft(in.rich.text);
  for (const RichPicture& picture : in.rich.pictures) {
    std::optional<Sprite> sprite = resolver ? resolver(picture.name) : std::nullopt;
    if (!sprite || !sprite->Valid()) {
      Log::Warning("No picture for the text tag <img=" + picture.name + ">");
      sprite.reset();
    }
    in.pictures.push_back(std::move(sprite));
  }
  Vector2 boxPx{box.x * pixelScale, box.y * pixelScale};

  auto [layout, fontScale] = Fit(in, style, boxPx, pixelScale);
  PangoLayout* l = layout.get();

  PangoRectangle ink, logical;
  pango_layout_get_pixel_extents(l, &ink, &logical);
  TextLayout::Data data;
  data.text = in.rich.text;
  data.pixelScale = pixelScale;
  data.fontSize = style.size * fontScale;
  data.lineCount = pango_layout_get_line_count(l);
  data.truncated = pango_layout_is_ellipsized(l);
  data.missingGlyphs = pango_layout_get_unknown_glyphs_count(l);
  // The layout's origin in the box. Pango aligns lines itself when it has a width.
  const BoxPlace place = PlaceInBox(style, boxPx, logical.x, logical.y, logical.width, logical.height);
  data.box = {place.width / pixelScale, place.height / pixelScale};
  Placement at{0, place.originY, place.height, pixelScale};
  if (pango_layout_get_width(l) < 0) at.originX = place.originX;
  data.extent = at.ToBox(logical.x, logical.y, logical.width, logical.height);
  data.logicalPixels = {logical.x, logical.y, logical.width, logical.height};
  data.glyphs = CharacterBoxes(l, data.text, at);
  data.pictures = PlacePictures(l, in, style.size * pixelScale * fontScale, at);
  if (!data.text.empty()) {
    const auto segments = LineSegments(l, in, pixelScale);
    Rasterise(l, style.color, ink, logical, segments, at, data);
  }
  return std::make_shared<const TextLayout>(std::move(data));
}

}  // namespace orbisk::engine
