/*
 * Draws the kit's framed backgrounds, its icons and its labels on top of the engine's image and
 * text. A panel turns a look's name into a sliced sprite and can be split into pieces, which
 * drawing and hit testing both map through the same helper, so that what shows and what takes a
 * tap agree. An icon narrows its rectangle to the sprite's proportions before it lets the engine
 * draw.
 */
#include "ui/widgets/panel.h"

#include <algorithm>
#include <array>

#include "assets/resources/async_image_utils.h"
#include "core/errors.h"
#include "engine/templates/component_members.h"
#include "ui/widgets/kit_sizing.h"

namespace orbisk {
namespace {

// A piece given in fractions of `whole`, in whole's units.
Rect PieceOf(const Rect& whole, const Rect& piece) {
  // For example, a whole of x 100, y 50, 200 wide and 80 high with the piece {0.5, 0, 0.5, 1}
  // gives x 200, y 50, 100 wide and 80 high: its right half.
  return {whole.x + piece.x * whole.width, whole.y + piece.y * whole.height, piece.width * whole.width,
          piece.height * whole.height};
}

// The size is written out and must match the entries: a larger number would leave an entry with an
// empty name, which an empty look would then find.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> kLooks{{
    {"bar", "bar_top"},
    {"panel", "panel"},
    {"raised", "panel_raised"},
    {"selected", "panel_raised_selected"},
    {"error", "panel_raised_error"},
    {"hud", "panel_hud"},
    {"window", "window_frame"},
    {"popup", "popup_frame"},
    {"input", "input_field"},
    {"tooltip", "tooltip"},
    {"track", "bar_track"},
    {"badge", "badge"},
    {"done", "badge_done"},
    {"level", "badge_level"},
    {"divider", "divider"},
}};

}  // namespace

std::string Panel::SpriteOfLook(const std::string& look) {
  auto it = std::ranges::find_if(kLooks, [&](const auto& entry) { return entry.first == look; });
  if (it == kLooks.end()) throw ArgumentError("'" + look + "' is no look of the kit");
  return std::string(it->second);
}

void Panel::Describe(engine::Members<Panel>& members) {
  members.Base<engine::ui::Image>().Property("look", &Panel::Look, &Panel::SetLook);
  kit::Sizing::Describe(members);
}

void Panel::SetLook(const std::string& look) {
  // Looked up before anything is changed: an unknown look throws here and leaves the panel as it
  // was.
  std::string sprite = SpriteOfLook(look);
  _look = look;
  SetKind(engine::ui::ImageKind::Sliced);
  raycastTarget = true;
  SetSpriteName(sprite);
}

void Panel::SetPieces(std::vector<Rect> pieces) {
  // Compared exactly and in order, so handing in the same pieces again causes no redraw.
  const bool same = std::ranges::equal(pieces, _pieces, [](const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
  });
  if (same) return;
  _pieces = std::move(pieces);
  MarkDrawChanged();
}

void Panel::Draw(const engine::ui::GraphicDrawContext& context) {
  if (_pieces.empty()) return Image::Draw(context);
  const Rect whole = DrawRect(context);
  for (const Rect& piece : _pieces) {
    // Every piece gets the full image in its own rectangle, so a sliced frame has its borders
    // around each one. The caller's canvas mapping is carried over, as only the rectangle differs.
    engine::ui::GraphicPlacement placement{.rect = PieceOf(whole, piece),
                                           .toCanvas = context.placement ? context.placement->toCanvas : std::nullopt};
    engine::ui::GraphicDrawContext part = context;
    part.placement = &placement;
    Image::Draw(part);
  }
}

bool Panel::IsRaycastLocationValid(Vector2 canvasPoint) const {
  // Without pieces the whole rectangle counts; with them, a point in a gap between two is no hit.
  if (_pieces.empty()) return true;
  const Rect whole = CanvasRect();
  return std::ranges::any_of(_pieces, [&](const Rect& piece) { return PieceOf(whole, piece).Contains(canvasPoint); });
}

void Icon::Describe(engine::Members<Icon>& members) {
  members.Base<engine::ui::Image>()
      .Property("picture", &Icon::Picture, &Icon::SetPicture)
      .Property("keepShape", &Icon::KeepShape, &Icon::SetKeepShape);
  kit::Sizing::Describe(members);
}

void Icon::SetKeepShape(bool keep) {
  if (_keepShape == keep) return;
  _keepShape = keep;
  MarkDrawChanged();
}

void Icon::Draw(const engine::ui::GraphicDrawContext& context) {
  const auto& sprite = ShownSprite();
  // The size checks also keep the divisions below from a zero width or height.
  if (!_keepShape || Kind() != engine::ui::ImageKind::Simple || !sprite.Valid() || sprite.size.x <= 0 ||
      sprite.size.y <= 0) {
    Image::Draw(context);
    return;
  }
  engine::ui::GraphicPlacement placement = context.placement ? *context.placement : CanvasPlacement();
  Rect& rect = placement.rect;
  // The smaller ratio fits both sides: a 100 by 50 sprite in a 200 by 200 rectangle scales by 2,
  // not 4, to 200 by 100, and is centred with 50 free above and below.
  const float scale = std::min(rect.width / sprite.size.x, rect.height / sprite.size.y);
  const float width = sprite.size.x * scale, height = sprite.size.y * scale;
  rect = Rect{rect.x + (rect.width - width) / 2, rect.y + (rect.height - height) / 2, width, height};
  engine::ui::GraphicDrawContext fitted = context;
  fitted.placement = &placement;
  Image::Draw(fitted);
}

Icon::Icon() { raycastTarget = false; }

assets::AsyncSprite* Icon::Picture() const {
  return assets::AsyncImageUtils::GetSprite(engine::Handle<engine::ui::Image>(const_cast<Icon&>(*this)));
}

void Icon::SetPicture(assets::AsyncSprite* picture) {
  assets::AsyncImageUtils::SetSprite(engine::Handle<engine::ui::Image>(*this), picture);
}

void Label::Describe(engine::Members<Label>& members) {
  members.Base<engine::ui::Text>();
  kit::Sizing::Describe(members);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Panel)
ORBISK_REGISTER_COMPONENT(orbisk::Icon)
ORBISK_REGISTER_COMPONENT(orbisk::Label)
