// GraphicColorRarityBinder: a graphic's colour from an item rarity. None is white; each other rarity takes the
// colour of the rarity table the scene's UI root carries (an IRarityColors component), read at every bind. A value
// past the rarities fails the bind (ArgumentOutOfRangeError) unless enumOverflow is set, which keeps the colour.
#pragma once

#include <functional>

#include "engine/ui/graphic.h"
#include "model/format/color32.h"
#include "protocol/forward.h"
#include "ui/binding/binder.h"

namespace orbisk {

// The six rarity colours of the interface.
class IRarityColors {
 public:
  virtual ~IRarityColors() = default;
  // Simple to Legendary.
  virtual Color32 RarityColor(ItemRarityKind rarity) const = 0;
};

// A colour of the table as the engine draws it: each channel over 255.
engine::Color ToEngineColor(Color32 color);

class GraphicColorRarityBinder : public Binder {
 public:
  static void Describe(engine::Members<GraphicColorRarityBinder>& members);
  engine::Handle<engine::ui::Graphic> widget;
  bool enumOverflow = false;

 protected:
  void Resolve() override;
  void Bind(bool init) override;

 private:
  std::function<ItemRarityKind()> _get;
};

}  // namespace orbisk
