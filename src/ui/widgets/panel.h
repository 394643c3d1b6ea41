// Panel: a piece of the art kit's frames drawn nine-sliced behind what lies on it, by look ("panel", "raised",
// "selected", "error", "hud", "bar", "window", "popup", "input", "tooltip", "track", "badge", "level", "divider"), or
// any sprite by name. Icon: a picture at its own proportions, 64 units square unless sized, by name or as a game
// object's picture. Label: a text with the
// kit's sizing attributes. All three take width, height, flex, stretch and inset.
#pragma once

#include <string>

#include "assets/atlas/async_sprite.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace orbisk {

class Panel : public engine::ui::Image {
 public:
  static void Describe(engine::Members<Panel>& members);
  // The sprite a look names; ArgumentError for an unknown look.
  static std::string SpriteOfLook(const std::string& look);

  const std::string& Look() const { return _look; }
  void SetLook(const std::string& look);

 private:
  std::string _look;
};

class Icon : public engine::ui::Image {
 public:
  static void Describe(engine::Members<Icon>& members);
  Icon();

  // A game object's picture as the icon helpers give it (picture="{ItemIcon}"): shown once it has loaded, hidden
  // while it loads and while there is none.
  assets::AsyncSprite* Picture() const;
  void SetPicture(assets::AsyncSprite* picture);
};

class Label : public engine::ui::Text {
 public:
  static void Describe(engine::Members<Label>& members);
};

}  // namespace orbisk
