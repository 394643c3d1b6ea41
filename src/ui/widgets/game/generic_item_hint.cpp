/*
 * Fills a bubble with an item's name and rarity, hangs it under the given parent and plays its
 * whole life as one tween sequence. The overloads for an entry and an id narrow down to the one
 * that takes a name and a rarity. The object destroys itself at the end, so a bubble serves for
 * one Show.
 */
#include "ui/widgets/game/generic_item_hint.h"

#include "engine/motion/tweens.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/items/item_id_ex.h"
#include "model/localization/localization_ext.h"
#include "model/text/rich_text.h"
#include "ui/binders/graphic_color_rarity_binder.h"

namespace orbisk {

void GenericItemHint::Describe(engine::Members<GenericItemHint>& members) {
  members.Field("textHint", &GenericItemHint::textHint).Field("canvasGroup", &GenericItemHint::canvasGroup);
}

void GenericItemHint::Show(const InventoryItem& item, const engine::Handle<engine::SceneObject>& parent,
                           float seconds) {
  Show(ItemId(item.Itemid), parent, seconds);
}

void GenericItemHint::Show(const ItemId& id, const engine::Handle<engine::SceneObject>& parent, float seconds) {
  Show(ItemIdEx::GetLocalizedName(Game::Data(), id), id.Rarity(), parent, seconds);
}

void GenericItemHint::Show(const std::string& name, ItemRarityKind rarity,
                           const engine::Handle<engine::SceneObject>& parent, float seconds) {
  RichText text = RichText::Plain(name);
  // The range test relies on the order of the enum's values; a rarity outside it leaves the name
  // alone in the bubble.
  if (rarity >= ItemRarityKind::Simple && rarity <= ItemRarityKind::Legendary) {
    // The colours come from an object in the scene, which may be inactive; without one the rarity
    // is written in white.
    auto colors = Stage().FindObjectOfType<IRarityColors>(engine::Inactive::Include);
    const engine::Color color = colors ? ToEngineColor(colors->RarityColor(rarity)) : engine::Color::White();
    text += RichText("\n") + RichText::Format("({0})", LocalizationExt::GetLocalizedNameColored(rarity, color));
  }
  if (textHint) textHint->SetMarkup(text.Markup());

  auto self = engine::HandleOf(Object());
  Object().SetParent(parent);
  Object().SetActive(true);
  // Scale and alpha start at zero so that the sequence has something to grow from.
  Object().Transform().SetLocalScale({0, 0, 0});
  if (canvasGroup) canvasGroup->SetAlpha(0);

  // The tween's functions hold handles and test them, since the bubble may be destroyed with its
  // parent while they still run.
  auto group = canvasGroup;
  auto fade = [group](float to) {
    return engine::Tweens::Float(
        group, [group] { return group ? group->Alpha() : 0.0f; },
        [group](float alpha) {
          if (group) group->SetAlpha(alpha);
        },
        to, kFadeSeconds);
  };
  // Growing and fading in run together. With `seconds` at 2 the bubble lasts 0.15 + 2 + 0.15 = 2.3
  // seconds.
  engine::Tweens::Sequence()
      .Append(engine::Tweens::Scale(self, {1, 1, 1}, kFadeSeconds))
      .Join(fade(1))
      .AppendInterval(seconds)
      .Append(fade(0))
      .AppendCallback(Existence(), [self] {
        if (self) self->Destroy();
      });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GenericItemHint)
