// What the interface of one stage shares: the screen it is drawn on, the text engine that measures and shapes its
// texts, where sprites named in templates come from, and counters for the figures of a frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/geometry.h"
#include "engine/render/texture.h"
#include "engine/text/text_engine.h"

namespace orbisk::engine {
class Stage;
}

namespace orbisk::engine::ui {

using SpriteResolver = std::function<std::optional<Sprite>(std::string_view name)>;

struct UiCounters {
  int layoutRuns = 0;   // subtrees laid out
  int textLayouts = 0;  // texts that asked the text engine for a layout
};

class UiContext {
 public:
  // The stage's own, made on first use.
  static UiContext& Of(Stage& stage);

  // The screen in pixels (the drawable); the stage's device screen size until set.
  Vector2 Viewport() const;
  void SetViewport(Vector2 pixels);

  TextEngine& Text();
  // Replaces the text engine, for pictures in rich text; layouts made before are dropped by their owners' next change.
  void SetTextEngine(std::unique_ptr<TextEngine> engine);

  void SetSprites(SpriteResolver resolver) { _sprites = std::move(resolver); }
  std::optional<Sprite> FindSprite(std::string_view name) const;

  UiCounters& Counters() { return _counters; }

  Stage* OwnerStage() const { return _stage; }

 private:
  Stage* _stage = nullptr;
  std::optional<Vector2> _viewport;
  std::unique_ptr<TextEngine> _text;
  SpriteResolver _sprites;
  UiCounters _counters;
};

}  // namespace orbisk::engine::ui
