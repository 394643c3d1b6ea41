// The cells of the carousel strip and the entries they show. A cell is given its entry and what a tap on it does;
// the sprite and colour cells show the two kinds of entries that the pickers use.
#pragma once

#include <functional>

#include "assets/atlas/async_sprite.h"
#include "core/ref.h"
#include "engine/members/members.h"
#include "engine/render/color.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"

namespace orbisk {

struct InfinityScrollData {
  virtual ~InfinityScrollData() = default;
};

// A bundle sprite for the first image; a sprite already in memory, with its tint, for the second.
struct SpriteData : InfinityScrollData {
  explicit SpriteData(assets::AsyncSprite* sprite) : Sprite(sprite) {}
  SpriteData(assets::AsyncSprite* sprite, engine::Sprite sprite2, engine::Color tint)
      : Sprite(sprite), Sprite2(std::move(sprite2)), color(tint) {}
  assets::AsyncSprite* Sprite = nullptr;
  engine::Sprite Sprite2;
  engine::Color color;
};

struct ColorData : InfinityScrollData {
  explicit ColorData(engine::Color value) : Color(value) {}
  engine::Color Color;
};

class InfinityScrollContent : public engine::Component {
 public:
  static void Describe(engine::Members<InfinityScrollContent>& members);

  InfinityScrollContent() = default;
  InfinityScrollContent(const InfinityScrollContent& other) : Component(other) {}

  using ClickAction = std::function<void(InfinityScrollContent&)>;

  void SetIndex(int index) noexcept { _idx = index; }
  int Index() const noexcept { return _idx; }
  virtual void InitContent(const Ref<InfinityScrollData>& data, ClickAction onItemClick);
  virtual Ref<InfinityScrollData> GetCurrentContent() const { return _data; }
  // The cell's button.
  void OnContentClick();

 private:
  int _idx = 0;
  Ref<InfinityScrollData> _data;
  ClickAction _onItemClick;
};

class SpriteContent : public InfinityScrollContent {
 public:
  static void Describe(engine::Members<SpriteContent>& members);

  SpriteContent() = default;
  SpriteContent(const SpriteContent& other) : InfinityScrollContent(other), image(other.image), image2(other.image2) {}

  engine::Handle<engine::ui::Image> image, image2;

  void InitContent(const Ref<InfinityScrollData>& data, ClickAction onItemClick) override;
};

class ColorContent : public InfinityScrollContent {
 public:
  static void Describe(engine::Members<ColorContent>& members);

  ColorContent() = default;
  ColorContent(const ColorContent& other) : InfinityScrollContent(other), image(other.image) {}

  engine::Handle<engine::ui::Image> image;

  void InitContent(const Ref<InfinityScrollData>& data, ClickAction onItemClick) override;
};

}  // namespace orbisk
