/*
 * Colours a graphic by a bound rarity. Bind depends on the getter and graphic that Resolve sets
 * up. It checks the number before it looks for a colour table, so None and out-of-range values
 * never need a table in the scene.
 */
#include "ui/binders/graphic_color_rarity_binder.h"

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "protocol/messages.h"
#include "ui/binders/binder_element.h"

namespace orbisk {

engine::Color ToEngineColor(Color32 color) {
  // The division is done in float, so 51 becomes 0.2 instead of being cut to 0, and 255 becomes
  // exactly 1.
  const auto unit = [](uint8_t channel) { return static_cast<float>(channel) / 255.0f; };
  return {unit(color.r), unit(color.g), unit(color.b), unit(color.a)};
}

void GraphicColorRarityBinder::Describe(engine::Members<GraphicColorRarityBinder>& members) {
  members.Base<Binder>()
      .Field("widget", &GraphicColorRarityBinder::widget)
      .Property("enumOverflow", &GraphicColorRarityBinder::enumOverflow);
}

void GraphicColorRarityBinder::Resolve() {
  widget = OwnElement(*this, widget);
  _get = FindGetter<ItemRarityKind>(true);
}

void GraphicColorRarityBinder::Bind(bool) {
  ItemRarityKind rarity = Found(_get, *this)();
  engine::ui::Graphic& graphic = Driven(widget, *this);
  auto number = static_cast<int32_t>(rarity);
  // The range is tested on the integer because an enum variable can hold a number with no named
  // value: -1 is caught here, Legendary itself passes.
  if (number < 0 || number > static_cast<int32_t>(ItemRarityKind::Legendary)) {
    if (enumOverflow) return;
    throw ArgumentOutOfRangeError("rarity", std::to_string(number));
  }
  if (rarity == ItemRarityKind::None) {
    graphic.SetColor(engine::Color::White());
    return;
  }
  auto colors = Stage().FindObjectOfType<IRarityColors>(engine::Inactive::Include);
  if (!colors) throw InvalidOperationError("No rarity colours are loaded for " + ToString());
  graphic.SetColor(ToEngineColor(colors->RarityColor(rarity)));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GraphicColorRarityBinder)
