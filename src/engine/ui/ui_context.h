// What the interface of one stage shares: the screen it is drawn on, the text engine that measures and shapes its
// texts, where the sprites, terms, colours and text styles that templates name come from, and counters for the
// figures of a frame.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/color.h"
#include "engine/render/geometry.h"
#include "engine/render/texture.h"
#include "engine/text/text_engine.h"
#include "engine/text/text_style.h"

namespace orbisk::engine {
class Stage;
}

namespace orbisk::engine::ui {

using SpriteResolver = std::function<std::optional<Sprite>(std::string_view name)>;
// Names that templates use in place of values: the text of a term, a colour and a text style of the theme.
using TermResolver = std::function<std::string(std::string_view term)>;
using ColorResolver = std::function<std::optional<Color>(std::string_view name)>;
using TextStyleResolver = std::function<std::optional<TextStyle>(std::string_view name)>;

struct UiCounters {
  int layoutRuns = 0;   // subtrees laid out
  int textLayouts = 0;  // texts that asked the text engine for a layout
};

class UiContext {
 public:
  // The stage's own, made on first use and handed to the default setup (the theme's names, say).
  static UiContext& Of(Stage& stage);
  // Runs on every context when it is made; the layer that owns the names installs it once, at start.
  static void SetDefaultSetup(std::function<void(UiContext&)> setup);

  // The screen in pixels (the drawable); the stage's device screen size until set. A change wakes the live canvases,
  // whose late update sleeps while they are laid out for a viewport that was set.
  Vector2 Viewport() const;
  void SetViewport(Vector2 pixels);
  bool HasViewport() const noexcept { return _viewport.has_value(); }

  TextEngine& Text();
  // Replaces the text engine, for pictures in rich text; layouts made before are dropped by their owners' next change.
  void SetTextEngine(std::unique_ptr<TextEngine> engine);

  void SetSprites(SpriteResolver resolver) { _sprites = std::move(resolver); }
  std::optional<Sprite> FindSprite(std::string_view name) const;

  // The text of a term; "" while no resolver is installed.
  void SetTerms(TermResolver resolver) { _terms = std::move(resolver); }
  std::string Term(std::string_view term) const;
  void SetColors(ColorResolver resolver) { _colors = std::move(resolver); }
  std::optional<Color> FindColor(std::string_view name) const;
  void SetTextStyles(TextStyleResolver resolver) { _textStyles = std::move(resolver); }
  std::optional<TextStyle> FindTextStyle(std::string_view name) const;

  UiCounters& Counters() { return _counters; }

  Stage* OwnerStage() const { return _stage; }

 private:
  Stage* _stage = nullptr;
  std::optional<Vector2> _viewport;
  std::unique_ptr<TextEngine> _text;
  SpriteResolver _sprites;
  TermResolver _terms;
  ColorResolver _colors;
  TextStyleResolver _textStyles;
  UiCounters _counters;
};

}  // namespace orbisk::engine::ui
