#include "tutorial/steps/tutorial_utils.h"

#include <cstdint>
#include <map>
#include <string>

#include "core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "protocol/messages.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/tutorial/tutorial_value_object.h"

namespace orbisk {
namespace {

using Equality = std::function<bool(const std::any&, const std::any&)>;

template <class T>
Equality Plain() {
  return [](const std::any& a, const std::any& b) { return std::any_cast<const T&>(a) == std::any_cast<const T&>(b); };
}

// A record held by reference: equal when both are none, or the records are equal.
template <class T>
Equality Record() {
  return [](const std::any& a, const std::any& b) {
    const auto& x = std::any_cast<const Ref<T>&>(a);
    const auto& y = std::any_cast<const Ref<T>&>(b);
    if (!x || !y) return !x && !y;
    return *x == *y;
  };
}

std::map<std::type_index, Equality>& Table() {
  static std::map<std::type_index, Equality> table = {
      {typeid(std::string), Plain<std::string>()},
      {typeid(int), Plain<int>()},
      {typeid(std::int64_t), Plain<std::int64_t>()},
      {typeid(unsigned), Plain<unsigned>()},
      {typeid(bool), Plain<bool>()},
      {typeid(BuildingType), Plain<BuildingType>()},
      {typeid(CombatUnitKind), Plain<CombatUnitKind>()},
      {typeid(TutorialAnchorKind), Plain<TutorialAnchorKind>()},
      // A campaign quest is the same quest by its id, whatever its progress.
      {typeid(Ref<CampaignQuestState>),
       [](const std::any& a, const std::any& b) {
         const auto& x = std::any_cast<const Ref<CampaignQuestState>&>(a);
         const auto& y = std::any_cast<const Ref<CampaignQuestState>&>(b);
         if (!x || !y || !x->QuestId || !y->QuestId) return x.Get() == y.Get();
         return x->QuestId->Id == y->QuestId->Id;
       }},
      {typeid(Ref<CombatUnitType>), Record<CombatUnitType>()},
  };
  return table;
}

bool Active(const engine::SceneObject& object) { return object.ActiveInHierarchy(); }

}  // namespace

bool TutorialValues::Equal(const std::any& a, const std::any& b) {
  if (!a.has_value() || !b.has_value()) return !a.has_value() && !b.has_value();
  if (a.type() != b.type()) return false;
  const auto& table = Table();
  if (const auto found = table.find(a.type()); found != table.end()) return found->second(a, b);
  return false;
}

void TutorialValues::Register(std::type_index type, std::function<bool(const std::any&, const std::any&)> equal) {
  Table()[type] = std::move(equal);
}

engine::Handle<engine::SceneObject> TutorialUtils::FindButtonInScene(engine::Stage& stage, TutorialAnchorKind kind) {
  for (const auto& anchor : stage.FindObjectsOfType<TutorialAnchor>())
    if (anchor && anchor->anchorKind == kind && Active(anchor->Object())) return engine::HandleOf(anchor->Object());
  return {};
}

engine::Handle<engine::SceneObject> TutorialUtils::FindButton(const engine::SceneObject& root,
                                                              TutorialAnchorKind kind) {
  for (const auto& anchor : root.GetComponentsInChildren<TutorialAnchor>())
    if (anchor && anchor->anchorKind == kind && Active(anchor->Object())) return engine::HandleOf(anchor->Object());
  return {};
}

bool TutorialUtils::IsAnchor(const std::any& action, TutorialAnchorKind kind) {
  if (const auto* anchor = std::any_cast<engine::Handle<TutorialAnchor>>(&action))
    return *anchor && (*anchor)->anchorKind == kind;
  if (const auto* component = std::any_cast<engine::Handle<engine::Component>>(&action)) {
    const auto* anchor = dynamic_cast<const TutorialAnchor*>(component->Get());
    return anchor && anchor->anchorKind == kind;
  }
  if (const auto* value = std::any_cast<TutorialAnchorKind>(&action)) return *value == kind;
  return false;
}

engine::Handle<engine::SceneObject> TutorialUtils::FindTabItemTarget(const engine::SceneObject& root,
                                                                     const std::any& value) {
  for (const auto& component : root.GetComponentsInChildren<engine::Component>()) {
    const auto* row = dynamic_cast<const ITutorialValueObject*>(component.Get());
    if (row && Active(component->Object()) && TutorialValues::Equal(row->GetTutorialValue(), value))
      return engine::HandleOf(component->Object());
  }
  return {};
}

engine::Routine TutorialUtils::WaitForTrue(Condition condition, std::function<void()> callback) {
  while (!condition || !condition()) co_await engine::WaitSeconds{0.2f};
  if (callback) callback();
}

}  // namespace orbisk
