// GenericItemHint: a bubble that pops up on an item to name it and its rarity, stays for the given time, fades and
// removes itself. Callers clone its template, call one Show and forget it.
#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"

namespace orbisk {

class GenericItemHint : public engine::Component {
 public:
  static void Describe(engine::Members<GenericItemHint>& members);
  static constexpr float kFadeSeconds = 0.15f;

  void Show(const InventoryItem& item, const engine::Handle<engine::SceneObject>& parent, float seconds);
  void Show(const ItemId& id, const engine::Handle<engine::SceneObject>& parent, float seconds);
  // The rarity's name follows on a line of its own, in its colour, for Simple to Legendary.
  void Show(const std::string& name, ItemRarityKind rarity, const engine::Handle<engine::SceneObject>& parent,
            float seconds);

  engine::Handle<engine::ui::Text> textHint;
  engine::Handle<engine::ui::CanvasGroup> canvasGroup;
};

}  // namespace orbisk
