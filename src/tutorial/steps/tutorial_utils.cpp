/*
 * Finds tutorial targets by anchor kind or by row value, and puts the arrow on them. Row search
 * rests on TutorialValues::Equal, which picks a comparison by the exact type held in the std::any
 * from a table that Register can extend. The functions that show the arrow return whether the
 * target was found, where they return anything, and ShowBuilding shows it only when the camera has
 * arrived.
 */
#include "tutorial/steps/tutorial_utils.h"

#include <cstdint>
#include <map>
#include <string>

#include "city/scene/place_component.h"
#include "city/tutorial/tutorial_city_controller.h"
#include "core/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/scroll_view.h"
#include "game/game.h"
#include "protocol/messages.h"
#include "state/client_city_manager.h"
#include "state/player_state.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/tutorial_manager.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/tutorial/tutorial_value_object.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

using Equality = std::function<bool(const std::any&, const std::any&)>;

// The casts to a reference throw on another type; Equal has made sure that both values hold the
// type of the entry before it calls this.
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
    // One none and one record are unequal, and neither is dereferenced.
    if (!x || !y) return !x && !y;
    return *x == *y;
  };
}

// The table is built at the first call, so Register may be called from another file's static
// initialisation.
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
         // Without an id on both sides only the very same object is equal, and two none values are
         // equal too. With ids, two separate records of quest 12 are equal even if one has
         // progressed further.
         if (!x || !y || !x->QuestId || !y->QuestId) return x.Get() == y.Get();
         return x->QuestId->Id == y->QuestId->Id;
       }},
      {typeid(Ref<CombatUnitType>), Record<CombatUnitType>()},
  };
  return table;
}

// An object that is switched on but lies under a hidden parent does not count as active.
bool Active(const engine::SceneObject& object) { return object.ActiveInHierarchy(); }

}  // namespace

// The type must match exactly: an int 5 and a 64-bit 5 are unequal, so a caller has to pass the
// value in the type that the row returns.
bool TutorialValues::Equal(const std::any& a, const std::any& b) {
  if (!a.has_value() || !b.has_value()) return !a.has_value() && !b.has_value();
  if (a.type() != b.type()) return false;
  const auto& table = Table();
  if (const auto found = table.find(a.type()); found != table.end()) return found->second(a, b);
  // A type without an entry is equal to nothing, not even to a copy of the same value, so its rows
  // are found only after Register.
  return false;
}

// Replaces the entry if the type has one already. `equal` may cast both arguments to `type`
// unchecked, since Equal calls it with nothing else.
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
  // std::any_cast matches the exact handle type, so a handle to an anchor and a handle to a plain
  // component that is an anchor need separate cases. An empty handle is no anchor.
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
    // Hidden rows are passed over here, unlike in ArrowToRow, and the root itself is not skipped
    // if it stands for the value.
    if (row && Active(component->Object()) && TutorialValues::Equal(row->GetTutorialValue(), value))
      return engine::HandleOf(component->Object());
  }
  return {};
}

// The arguments are taken by value because they must live in the coroutine across its waits. An
// empty condition never holds, so such a wait runs until it is stopped. A condition that comes
// true 0.3 s after the start is noticed at the third check, about 0.4 s in.
engine::Routine TutorialUtils::WaitForTrue(Condition condition, std::function<void()> callback) {
  while (!condition || !condition()) co_await engine::WaitSeconds{0.2f};
  if (callback) callback();
}

engine::Handle<TutorialArrow> TutorialUtils::arrow() { return TutorialArrow::GetInstance(); }

bool TutorialUtils::TryFindButton(const engine::Handle<engine::SceneObject>& root, TutorialAnchorKind kind,
                                  ArrowDirection direction, bool autorotate) {
  return TryFindButton(root, {}, kind, direction, autorotate);
}

bool TutorialUtils::TryFindButton(const engine::Handle<engine::SceneObject>& root,
                                  const engine::Handle<engine::SceneObject>& container, TutorialAnchorKind kind,
                                  ArrowDirection direction, bool autorotate) {
  // An empty root widens the search to the whole stage, so a caller whose window is gone may get
  // an anchor from another one.
  auto anchor = root ? FindButton(*root, kind) : FindButtonInScene(engine::Stage::Current(), kind);
  if (!anchor) return false;
  // True means that the anchor was found, even if there was no arrow to show.
  if (auto shown = arrow()) shown->Show(anchor, container, direction, autorotate);
  return true;
}

void TutorialUtils::SetArrowToTarget(const engine::Handle<engine::SceneObject>& target,
                                     const engine::Handle<engine::SceneObject>& container, bool autoSwitchDirection,
                                     ArrowDirection direction) {
  if (auto shown = arrow())
    shown->Show(target, container ? container : TutorialOverlays::UIContent(), direction, autoSwitchDirection);
}

bool TutorialUtils::SetArrowToTabItemTarget(const engine::SceneObject& tab, const std::any& value) {
  auto row = FindTabItemTarget(tab, value);
  if (!row) return false;
  auto scroll = row->GetComponentInParent<engine::ui::ScrollView>();
  // The viewport is preferred because it bounds the visible part of the list. Without a scroll
  // view the container stays empty.
  engine::Handle<engine::SceneObject> container =
      scroll ? (scroll->viewport ? scroll->viewport : scroll->ObjectHandle()) : engine::Handle<engine::SceneObject>();
  if (auto shown = arrow()) shown->Show(row, container, ArrowDirection::ToUp, false);
  return true;
}

void TutorialUtils::ShowBuilding(int cellId, Condition condition) {
  if (condition && !condition()) return;
  auto* manager = TutorialManager::Current();
  auto city = manager ? manager->TutorialCityController() : engine::Handle<TutorialCityController>();
  if (!city) return;
  auto place = city->GetPlaceById(cellId);
  // The callback runs later, so it owns its copies of the place and the condition. The condition
  // is asked again only while a screen is open; with none open the arrow appears even if the
  // condition has ceased to hold during the flight.
  city->SetFocusToBuilding(cellId, [place, condition = std::move(condition)] {
    auto ui = TutorialOverlays::Manager();
    if (ui && ui->HasActiveController() && condition && !condition()) return;
    // The place was looked up before the flight and may be missing by now, or may never have been
    // found; the camera is sent in either case.
    if (!place) return;
    if (auto shown = arrow()) shown->Show(place->ObjectHandle(), {}, ArrowDirection::ToDown, true);
  });
}

void TutorialUtils::ShowBuilding(BuildingType type, Condition condition) {
  if (condition && !condition()) return;
  if (!Game::HasState()) return;
  const auto cell = Game::State().City().GetCellIdOfMaxLevelBuilding(type);
  if (!cell) return;
  // The condition goes along, so it is tested once more before the flight and, with a screen open,
  // on arrival.
  ShowBuilding(cell->Id, std::move(condition));
}

}  // namespace orbisk
