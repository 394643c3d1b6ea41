/*
 * Opens, follows and ends a quest tour, and places its arrow on list rows and tab buttons. A start
 * closes the open screens, sends the camera off and only then subscribes, so actions told during
 * that closing do not reach the step. From there a tour's action handlers can call TabOpening and
 * FinishOnOtherPlace, which may finish the tour on the spot, and ArrowToRow, which scrolls the row
 * into view first. The one state kept here is whether a tab has opened yet.
 */
#include "tutorial/quests/quest_tutorial_step.h"

#include <algorithm>
#include <limits>

#include "city/scene/building_component.h"
#include "city/scene/city_root.h"
#include "city/scene/place_component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_popups_manager.h"
#include "tutorial/steps/tutorial_utils.h"
#include "ui/tutorial/tutorial_value_object.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

// Moves a list's content the least that shows the row whole (its upper edge, where the row is taller than the view),
// so that an arrow on a row below or above what the list shows points at the row and not at the list's edge.
void BringIntoView(engine::ui::ScrollView& scroll, const engine::SceneObject& row) {
  if (!scroll.content || !scroll.content->IsRect() || !row.IsRect() || !scroll.vertical) return;
  // The corners read below are right only once pending layout has run; rows just filled may not be
  // in place yet.
  engine::ui::LayoutRebuilder::RunPending(scroll.Stage());
  const auto view = scroll.viewport ? scroll.viewport : scroll.ObjectHandle();
  if (!view->IsRect()) return;
  const Rect shown = view->Transform().LocalRect();
  float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
  // The corners are taken into the view's own space, so row and view compare in the same units
  // even when they are scaled differently.
  for (const auto corner : row.Transform().WorldCorners()) {
    const float y = view->Transform().InverseTransformPoint(corner).y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  float shift = 0;
  // With y upward and a view from -300 to 0, a row from -380 to -300 gives shift 80 and lands on
  // -300 to -220. A row whose upper edge is at 50 gives -50. A row taller than 300 is aligned by
  // its upper edge, even if its lower edge is the one outside.
  if (high > shown.Top() || high - low > shown.height) {
    shift = shown.Top() - high;
  } else if (low < shown.y) {
    shift = shown.y - low;
  }
  if (shift == 0) return;
  // The shift is in the view's space; the content's position is in its parent's.
  auto& content = scroll.content->Transform();
  const auto parent = scroll.content->Parent();
  Vector2 moved{0, shift};
  // Converting two points and subtracting them cancels the offset between the spaces and leaves
  // scale and rotation: under a parent scaled twice as large as the view, 80 becomes 40.
  if (parent && parent != view) {
    const auto from = parent->Transform().InverseTransformPoint(view->Transform().TransformPoint({0, 0, 0}));
    const auto to = parent->Transform().InverseTransformPoint(view->Transform().TransformPoint({0, shift, 0}));
    moved = {to.x - from.x, to.y - from.y};
  }
  // Movement left over from a swipe would carry the row away again.
  scroll.StopMovement();
  content.SetAnchoredPosition(content.AnchoredPosition() + moved);
}

}  // namespace

// Without a cell the camera and the arrow stay as they are, but the step still listens.
void QuestTutorialStep::StartAt(std::optional<int> cell, bool inProgress) {
  auto ui = TutorialOverlays::Manager();
  if (ui) ui->CloseAll();
  if (cell) TutorialUtils::ShowBuilding(*cell);
  if (inProgress) ShowProgressPopup();
  SubscribeToActions();
}

void QuestTutorialStep::StartAtBuilding(BuildingType type) {
  if (auto ui = TutorialOverlays::Manager()) ui->CloseAll();
  TutorialUtils::ShowBuilding(type);
  SubscribeToActions();
}

// The overlays go first because the base call tells the finish subscribers, and they may let go of
// this step.
void QuestTutorialStep::Finish() {
  if (auto shown = TutorialArrow::ExistingInstance()) shown->Hide(false);
  popup().Hide();
  TutorialStep::Finish();
}

// False does not mean that the tour still runs: it is also returned right after Finish.
bool QuestTutorialStep::TabOpening(UIActionKind kind, bool strict) {
  if (kind == UIActionKind::UIClosed) {
    if (_tabsOpened) Finish();
    return false;
  }
  if (kind != UIActionKind::TabOpened) {
    if (strict) Finish();
    return false;
  }
  _tabsOpened = true;
  if (auto shown = TutorialArrow::ExistingInstance()) shown->Hide(false);
  return true;
}

// True may mean that the tour has just finished. With cell 7, a tap on place 7 returns true and
// the tour goes on, while place 8 ends it.
bool QuestTutorialStep::FinishOnOtherPlace(const std::any& action, std::optional<int> cell) {
  if (const auto* place = ActionAs<PlaceComponent>(action)) {
    if (!cell || place->PlaceID != *cell) Finish();
    return true;
  }
  if (const auto* building = ActionAs<BuildingComponent>(action)) {
    // The tapped building is compared with the one the city root has for the cell. Without a cell
    // or a root there is nothing to match, so the tour ends.
    auto root = building->GetComponentInParent<CityRoot>(engine::Inactive::Include);
    auto own = cell && root ? root->GetBuildingComponent(*cell) : engine::Handle<BuildingComponent>();
    if (own.Get() != building) Finish();
    return true;
  }
  return false;
}

bool QuestTutorialStep::ArrowToRow(const engine::Handle<engine::SceneObject>& itemsContainer, const std::any& value,
                                   bool atItsButton) {
  if (!itemsContainer) return false;
  // Hidden rows count too: a list fills its rows before it shows them.
  for (const auto& component : itemsContainer->GetComponentsInChildren<engine::Component>(engine::Inactive::Include)) {
    const auto* row = dynamic_cast<const ITutorialValueObject*>(component.Get());
    // The container may stand for a value itself; it is skipped so that the arrow goes to a row
    // and not to the whole list.
    if (!row || component->ObjectHandle() == itemsContainer || !TutorialValues::Equal(row->GetTutorialValue(), value))
      continue;
    auto scroll = component->GetComponentInParent<engine::ui::ScrollView>(engine::Inactive::Include);
    auto container = scroll && scroll->viewport ? scroll->viewport : itemsContainer->Parent();
    if (scroll) BringIntoView(*scroll, component->Object());
    auto shown = arrow();
    // The result tells whether the row exists, not whether an arrow could be shown.
    if (!shown) return true;
    const auto button = atItsButton
                            ? component->GetComponentInChildren<engine::ui::Selectable>(engine::Inactive::Include)
                            : engine::Handle<engine::ui::Selectable>();
    if (button) {
      shown->Show(button->ObjectHandle(), container, ArrowDirection::ToLeft, false);
    } else {
      shown->Show(component->ObjectHandle(), container, ArrowDirection::ToUp, false);
    }
    return true;
  }
  return false;
}

void QuestTutorialStep::ArrowUpAt(const engine::Handle<engine::SceneObject>& target) {
  if (!target) return;
  TutorialUtils::SetArrowToTarget(target, {}, false, ArrowDirection::ToUp);
}

}  // namespace orbisk
