// TutorialUtils: how the tutorial's steps find what they point at and wait for what they expect. A button is found
// by the kind of its tutorial anchor (TutorialAnchor), a list row by the value it stands for (ITutorialValueObject,
// compared by value: TutorialValues). Nothing here holds state.
#pragma once

#include <any>
#include <functional>
#include <typeindex>

#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "protocol/forward.h"
#include "tutorial/overlays/tutorial_overlay_kinds.h"
#include "ui/generic_window.h"
#include "ui/tutorial/tutorial_anchor_kind.h"

namespace orbisk {

namespace engine {
class SceneObject;
class Stage;
}  // namespace engine
class TutorialArrow;

// Value equality of the values that rows stand for: texts, numbers, enumerations and the records that the rows
// hold. Values of different types are never equal; a type the table does not know compares by identity of what
// it holds (a record's pointer).
namespace TutorialValues {

bool Equal(const std::any& a, const std::any& b);
// Teaches the table a type with an operator==.
template <class T>
void Register();
void Register(std::type_index type, std::function<bool(const std::any&, const std::any&)> equal);

}  // namespace TutorialValues

template <class T>
void TutorialValues::Register() {
  Register(typeid(T), [](const std::any& a, const std::any& b) {
    return std::any_cast<const T&>(a) == std::any_cast<const T&>(b);
  });
}

namespace TutorialUtils {

using Condition = std::function<bool()>;

// The object of an active anchor of that kind anywhere on the stage (the first found), or none.
engine::Handle<engine::SceneObject> FindButtonInScene(engine::Stage& stage, TutorialAnchorKind kind);
// The first active anchor of that kind under `root` (the root included), depth first, or none.
engine::Handle<engine::SceneObject> FindButton(const engine::SceneObject& root, TutorialAnchorKind kind);
// Whether `action` is an anchor of that kind, or the kind itself.
bool IsAnchor(const std::any& action, TutorialAnchorKind kind);
// The first active row under `root` whose value equals `value`, or none.
engine::Handle<engine::SceneObject> FindTabItemTarget(const engine::SceneObject& root, const std::any& value);
// Checks the condition now and then every 0.2 s, and runs `callback` (when given) once it holds; no time limit.
engine::Routine WaitForTrue(Condition condition, std::function<void()> callback);

// ---- The arrow.
engine::Handle<TutorialArrow> arrow();
// Finds the anchor under `root` (anywhere on the current stage when the root is none) and shows the arrow on it,
// kept within the container's height when one is given; false, changing nothing, when there is no such anchor.
bool TryFindButton(const engine::Handle<engine::SceneObject>& root, TutorialAnchorKind kind, ArrowDirection direction,
                   bool autorotate);
bool TryFindButton(const engine::Handle<engine::SceneObject>& root,
                   const engine::Handle<engine::SceneObject>& container, TutorialAnchorKind kind,
                   ArrowDirection direction, bool autorotate);
// Shows the arrow on the target, turning by itself when `autoSwitchDirection`; within the UI manager's content when
// no container is given.
void SetArrowToTarget(const engine::Handle<engine::SceneObject>& target,
                      const engine::Handle<engine::SceneObject>& container, bool autoSwitchDirection,
                      ArrowDirection direction);
// Shows the arrow, pointing up, on the row under `tab` that stands for `value`, kept within the tab's scroll view;
// false when no row matches.
bool SetArrowToTabItemTarget(const engine::SceneObject& tab, const std::any& value);
// The tab-strip button of the window's first tab that is a T (a PC variant derived from it included), or none.
template <class T>
engine::Handle<engine::SceneObject> TabButtonOf(const GenericWindow& window) {
  const auto& tabs = window.GetAllTabs();
  for (size_t i = 0; i < tabs.size(); ++i)
    if (dynamic_cast<const T*>(tabs[i].Get())) return window.GetTabTransform(i);
  return {};
}
// Flies the city's camera to the building place and then points the arrow down at it. Nothing when a condition is
// given that does not hold, now or (while a screen is open) once the camera has arrived.
void ShowBuilding(int cellId, Condition condition = {});
// The same for the place of the player's highest building of the type; nothing without one.
void ShowBuilding(BuildingType type, Condition condition = {});

}  // namespace TutorialUtils
}  // namespace orbisk
