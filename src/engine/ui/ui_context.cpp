/*
 * Makes a stage's shared interface state and answers lookups from it. Of ties the context to its
 * stage and then runs the default setup, which can install the resolvers; without a resolver a
 * lookup gives nothing or an empty string. SetViewport stores a size that takes the place of the
 * device's and wakes what waits on it.
 */
#include "engine/ui/ui_context.h"

#include "engine/scene/move_watch.h"
#include "engine/scene/stage.h"

namespace orbisk::engine::ui {

namespace {

std::function<void(UiContext&)>& DefaultSetup() {
  static std::function<void(UiContext&)> setup;
  return setup;
}

}  // namespace

UiContext& UiContext::Of(Stage& stage) {
  UiContext& context = stage.Local<UiContext>();
  // A null _stage marks a context not yet set up. It is assigned before the setup runs, so a setup
  // that calls Of gets this context back instead of running itself again.
  if (!context._stage) {
    context._stage = &stage;
    if (DefaultSetup()) DefaultSetup()(context);
  }
  return context;
}

void UiContext::SetDefaultSetup(std::function<void(UiContext&)> setup) { DefaultSetup() = std::move(setup); }

Vector2 UiContext::Viewport() const {
  if (_viewport) return *_viewport;
  if (!_stage) return {1, 1};
  const auto& device = _stage->Device();
  return {static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)};
}

void UiContext::SetViewport(Vector2 pixels) {
  // An unset viewport equals no size, so the first call goes through even when it repeats the
  // device's size.
  if (_viewport == pixels) return;
  _viewport = pixels;
  if (!_stage) return;
  // The live canvases, whose late update sleeps while they are laid out for a viewport that was set, and what sleeps
  // until a placement changes look again.
  for (const auto& canvas : _stage->Listed(Roster::Canvases)) {
    if (Component* component = canvas.Get()) component->WakeCalls();
  }
  WakeEveryMoveWatcher();
}

TextEngine& UiContext::Text() {
  if (!_text) _text = std::make_unique<TextEngine>();
  return *_text;
}

void UiContext::SetTextEngine(std::unique_ptr<TextEngine> engine) { _text = std::move(engine); }

std::optional<Sprite> UiContext::FindSprite(std::string_view name) const {
  if (!_sprites) return std::nullopt;
  return _sprites(name);
}

std::string UiContext::Term(std::string_view term) const { return _terms ? _terms(term) : std::string(); }

std::optional<Color> UiContext::FindColor(std::string_view name) const {
  if (!_colors) return std::nullopt;
  return _colors(name);
}

std::optional<TextStyle> UiContext::FindTextStyle(std::string_view name) const {
  if (!_textStyles) return std::nullopt;
  return _textStyles(name);
}

}  // namespace orbisk::engine::ui
