/*
 * Shows each change of a resource as a number that drifts away from its card and fades.
 * OnInventoryChanged filters the changes and puts them in one queue per resource type; RunQueue
 * empties a queue one number at a time, and Play animates a throwaway clone of the card's text.
 * _playing holds the types whose routine is running, so that each has at most one. Different types
 * play side by side.
 */
#include "screens/hud/hud_resources_delta_controller.h"

#include <cmath>

#include "core/enum_names.h"
#include "core/numeric.h"
#include "engine/motion/tweens.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "model/items/item_id_ex.h"
#include "protocol/city/item_id.h"
#include "screens/hud/hud_game.h"
#include "state/player_state.h"
#include "ui/binding/binder.h"
#include "ui/widgets/game/resource_item_widget.h"

namespace orbisk {

void HudResourcesDeltaController::Describe(engine::Members<HudResourcesDeltaController>& members) {
  members.Property("_fadeDuration", &HudResourcesDeltaController::_fadeDuration)
      .Property("_totalAnimDuration", &HudResourcesDeltaController::_totalAnimDuration)
      .Property("_delayBetweenAnimations", &HudResourcesDeltaController::_delayBetweenAnimations);
}

std::string HudResourcesDeltaController::DeltaText(std::int64_t delta) {
  // Only the plus sign is added here: a delta of 5 gives "+5", while zero and losses are left to
  // ToCommaString.
  return delta >= 1 ? "+" + DataFormatEx::ToCommaString(delta) : DataFormatEx::ToCommaString(delta);
}

void HudResourcesDeltaController::OnCreated() {
  // Indexing creates an empty queue for every listed type up front.
  for (const auto& entry : EnumInfo<ResourceType>::Values) _queues[entry.Value];
}

void HudResourcesDeltaController::OnStart() {
  if (Game::HasState()) {
    const Lifetime game = Lifetimes::CreateIntersection({HudGame::GameLifetimeOr(Existence()), Existence()}).Lifetime();
    Game::State().Inventory().SubsribeResourcesDeltaChanged(
        game, [self = engine::HandleOf(*this)](const std::vector<Ref<InventoryItem>>& changed) {
          if (self) self->OnInventoryChanged(changed);
        });
  }
  CollectTexts();
}

void HudResourcesDeltaController::OnDisabled() {
  // The routines stop with the object; what waited in them is not shown later.
  StopAllRoutines();
  // Only the queues' contents go; the map keeps its entries.
  for (auto& [type, queue] : _queues) queue.clear();
  // A stopped routine never reaches its own erase. Were its type left in here, the insert in
  // OnInventoryChanged would fail and that resource would show no number again.
  _playing.clear();
}

void HudResourcesDeltaController::CollectTexts() {
  // One card found is enough to stop searching. While none has been found, every inventory change
  // tries again, which covers cards that appear after the start.
  if (!_resourcesItems.empty()) return;
  // Written inside the strip, the controller looks through the strip's cards.
  auto strip = Object().Parent() ? Object().Parent() : ObjectHandle();
  for (const auto& card : strip->GetComponentsInChildren<ResourceItemWidget>()) {
    const auto type = card->ResType();
    if (type == ResourceType::UnknownResource) continue;
    if (auto text = card->GetComponentInChildren<engine::ui::Text>()) _resourcesItems.emplace(type, text);
  }
}

std::size_t HudResourcesDeltaController::Pending(ResourceType type) const {
  auto found = _queues.find(type);
  return found == _queues.end() ? 0 : found->second.size();
}

void HudResourcesDeltaController::OnInventoryChanged(const std::vector<Ref<InventoryItem>>& changed) {
  CollectTexts();
  for (const auto& item : changed) {
    if (!item || item->Itemid.Value().empty()) continue;
    const ResourceType type = ItemKingEx::ToResourceType(ItemId(item->Itemid.Value()).Kind());
    auto text = _resourcesItems.find(type);
    if (type == ResourceType::UnknownResource || text == _resourcesItems.end() || !text->second) continue;
    // Truncation is toward zero, so 0.9 and -0.9 both become 0 and are dropped below, while -1.7
    // shows as -1.
    const auto delta = SaturatingCast<std::int64_t>(std::trunc(item->Delta));
    // A change of less than one unit has no number to show.
    if (delta == 0) continue;
    // Out of sight, nothing rises.
    if (!IsActiveAndEnabled()) continue;
    _queues[type].push_back({text->second, delta});
    // insert reports true only for a type that was not playing. A delta that arrives while its
    // type plays just waits in the queue for the running routine.
    if (_playing.insert(type).second) StartRoutine(RunQueue(type));
  }
}

engine::Routine HudResourcesDeltaController::RunQueue(ResourceType type) {
  auto& queue = _queues[type];
  while (!queue.empty()) {
    // A number starts at the end of a frame; this asks for one.
    Stage().WakeIn(0);
    co_await engine::EndOfFrame{};
    // Looked at again after the wait, since front() needs an element and the loop's test was made
    // before the suspension.
    if (queue.empty()) break;
    Animation next = queue.front();
    queue.pop_front();
    co_await Play(next);
  }
  // Nothing suspends between finding the queue empty and this erase, so a later delta finds the
  // type free and starts a new routine.
  _playing.erase(type);
}

engine::Routine HudResourcesDeltaController::Play(Animation animation) {
  // The text is held by handle and may have gone while its number waited in the queue.
  if (!animation.text) co_return;
  engine::SceneObject& original = animation.text->Object();
  auto clone = engine::SceneCloner::Clone(original, original.Parent());
  // The clone floats over the card: out of the card's layout, and no longer bound to the card's amount.
  for (const auto& binder : clone->GetComponentsInChildren<Binder>(engine::Inactive::Include)) binder->Destroy();
  auto layout = clone->GetComponent<engine::ui::LayoutElement>();
  if (!layout) layout = clone->AddComponent<engine::ui::LayoutElement>();
  layout->SetIgnoreLayout(true);
  clone->Transform().SetLocalScale({1, 1, 1});
  auto text = clone->GetComponent<engine::ui::Text>();
  text->SetText(DeltaText(animation.delta));
  // Green for a gain, red for a loss, both with zero alpha, so the number is invisible until the
  // fade below raises it.
  text->SetColor(animation.delta >= 1 ? engine::Color{0, 1, 0, 0} : engine::Color{1, 0, 0, 0});
  // The delayed calls are tied to the clone's own existence and not to the controller's, so they
  // end with the clone.
  const Lifetime& owner = clone->Existence();
  engine::Tweens::DelayedCall(owner, _totalAnimDuration, [object = clone] {
    if (object) object->Destroy();
  });
  auto fade = [text](float to, float seconds) {
    engine::Tweens::Float(
        text, [text] { return text ? text->GetColor().a : 0.0f; },
        [text](float alpha) {
          if (text) text->SetColor(text->GetColor().WithAlpha(alpha));
        },
        to, seconds);
  };
  fade(1, _fadeDuration);
  engine::Tweens::MoveBy(clone, {-40, -30, 0}, _totalAnimDuration);
  // The fade-out is timed to finish as the clone is destroyed: with a total of 2 seconds and a
  // fade of 0.5 it starts at 1.5. A fade longer than the total would give a negative delay, which
  // is raised to 0.
  engine::Tweens::DelayedCall(owner, std::max(0.0f, _totalAnimDuration - _fadeDuration),
                              [fade, seconds = _fadeDuration] { fade(0, seconds); });
  // Only this delay holds up the next number of the same type, not the whole animation, so with a
  // delay shorter than the total several clones are in view together.
  co_await engine::WaitSeconds{_delayBetweenAnimations};
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::HudResourcesDeltaController)
