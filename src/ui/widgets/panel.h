// Panel: a piece of the art kit's frames drawn nine-sliced behind what lies on it, by look ("panel", "raised",
// "selected", "error", "hud", "bar", "window", "popup", "input", "tooltip", "track", "badge", "done" (a green badge),
// "level", "divider"), or any sprite by name. Icon: a picture at its own proportions, 64 units square unless sized,
// by name or as a game object's picture. Label: a text with the kit's sizing attributes. All three take width,
// height, flex, stretch and inset.
#pragma once

#include <string>
#include <vector>

#include "assets/atlas/async_sprite.h"
#include "core/rect.h"
#include "engine/ui/image.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/text.h"

namespace orbisk {

class Panel : public engine::ui::Image, public engine::ui::IRaycastFilter {
 public:
  static void Describe(engine::Members<Panel>& members);
  // The sprite a look names; ArgumentError for an unknown look.
  static std::string SpriteOfLook(const std::string& look);

  const std::string& Look() const { return _look; }
  void SetLook(const std::string& look);

  // Parts of its rectangle, as fractions of it (y up), that it draws in and takes taps in instead of the whole: a
  // column gone on in further columns is backed only where its children stand. None: the whole rectangle.
  const std::vector<Rect>& Pieces() const { return _pieces; }
  void SetPieces(std::vector<Rect> pieces);

  void Draw(const engine::ui::GraphicDrawContext& context) override;
  bool IsRaycastLocationValid(Vector2 canvasPoint) const override;

 private:
  std::string _look;
  std::vector<Rect> _pieces;
};

class Icon : public engine::ui::Image {
 public:
  static void Describe(engine::Members<Icon>& members);
  Icon();

  // A game object's picture as the icon helpers give it (picture="{ItemIcon}"): shown once it has loaded, hidden
  // while it loads and while there is none.
  assets::AsyncSprite* Picture() const;
  void SetPicture(assets::AsyncSprite* picture);

  // Whether the picture keeps its own shape, drawn as large as its rectangle holds and in its middle, rather than
  // stretched to the rectangle: for a picture whose room the layout shapes (a portrait filling a panel).
  bool KeepShape() const { return _keepShape; }
  void SetKeepShape(bool keep);

  void Draw(const engine::ui::GraphicDrawContext& context) override;

 private:
  bool _keepShape = false;
};

class Label : public engine::ui::Text {
 public:
  static void Describe(engine::Members<Label>& members);
};

}  // namespace orbisk
