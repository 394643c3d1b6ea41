/*
 * Leads the player from an info tab to the inlay tab, then to a category, a piece and that piece's
 * page. OnUIAction advances the tour as tabs open, while OnTutorialAction checks which anchored
 * control was used. The piece list is reached in two ways: as a tab of its own, or inside the
 * standalone inlay, which `_inlay` remembers for the category tap. An unexpected anchor or window
 * tab ends the tour.
 */
#include <memory>
#include <utility>
#include "assets/resources/async_image.h"

#include "engine/scene/scene_object.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/items/equipment_ext.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "screens/city/general_info_tab.h"
#include "screens/hero/equipment_item_info_tab.h"
#include "screens/hero/equipment_items_tab.h"
#include "screens/hero/equipment_widgets.h"
#include "screens/hero/workshop_inlay_tabs.h"
#include "state/client_equipment.h"
#include "state/player_state.h"
#include "tutorial/mini/mini_tutorials.h"
#include "tutorial/overlays/tutorial_popups_manager.h"
#include "ui/tutorial/tutorial_anchor.h"

namespace orbisk {
namespace {

// The kind of the first piece the player owns; none without a piece or its description.
std::optional<EquipmentKind> FirstOwnedKind() {
  if (!Game::HasState() || !Game::HasData()) return std::nullopt;
  for (const auto& piece : Game::State().Equipment().GetAllItems()) {
    if (!piece) continue;
    // A failed lookup is logged and treated like a missing description, so the inlay tab still
    // opens, only without an arrow on a category.
    try {
      const auto descriptor = Game::Data().GetEquipmentItemDescriptor(EquipmentExt::CroppedId(*piece));
      if (descriptor) return EquipmentExt::ToEquipmentKind(descriptor->EquipmentSlot);
    } catch (const std::exception& error) {
      Log::Warning(error.what());
    }
    // The first non-null piece decides alone: when its description is missing, later pieces are
    // not tried.
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

MiniTutorialWorkshop::MiniTutorialWorkshop(const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : MiniTutorialStep(lifetime, routines, MiniTutorialKind::WorkshopInsertGem) {}

bool MiniTutorialWorkshop::CanStart() { return Game::HasState() && MiniTutorialRules::WorkshopCanStart(Game::State()); }

// Start does not test the condition itself; CanStart has to be asked before the tour is run.
void MiniTutorialWorkshop::Start() { SubscribeToActions(); }

void MiniTutorialWorkshop::Finish() { MiniTutorialStep::Finish(); }

void MiniTutorialWorkshop::OnTutorialAction(const std::any& action) {
  const auto anchor = AnchorKindOf(action);
  // Actions that carry no anchor are ignored; only a different anchor counts as straying.
  if (!anchor) return;
  if (*anchor != TutorialAnchorKind::ButtonEquipmentCategory) {
    Finish();
    return;
  }
  // The PC's inlay lists the pieces itself: the category filters it, and the first piece is pointed at there.
  if (auto inlay = _inlay; inlay && dynamic_cast<Workshop_InlayStandaloneTab*>(inlay.Get())) {
    HideArrow();
    // The tap reaches the tour before the filter renews the list: the piece is looked for from the next check on.
    PointAtFirstPiece(inlay->ObjectHandle(), true);
  }
}

void MiniTutorialWorkshop::PointAtFirstPiece(const engine::Handle<engine::SceneObject>& list, bool notNow) {
  WaitForTrueThenAction(
      [list, skip = std::make_shared<bool>(notNow)] {
        if (std::exchange(*skip, false)) return false;
        return list && list->GetComponentInChildren<Equipment_ItemWidget>();
      },
      [list] {
        // The card is looked up afresh instead of being kept from the check, as the list may have
        // changed or gone in between.
        auto card =
            list ? list->GetComponentInChildren<Equipment_ItemWidget>() : engine::Handle<Equipment_ItemWidget>();
        if (!card) return;
        auto picture = card->GetComponentInChildren<assets::AsyncImage>();
        ArrowAt(picture ? picture->ObjectHandle() : card->ObjectHandle(), ArrowDirection::ToUp);
      });
}

void MiniTutorialWorkshop::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (kind == UIActionKind::UIClosed) {
    Finish();
    return;
  }
  if (kind != UIActionKind::TabOpened) return;
  if (auto* info = SourceAs<GeneralInfoTab>(source)) {
    GenericWindow* window = info->ParentWindow();
    // The info tab is expected once: a second opening finds `_generalInfoTab` set and ends the
    // tour.
    if (_generalInfoTab || !window) {
      Finish();
      return;
    }
    _generalInfoTab = engine::HandleOf(*info);
    ArrowAt(TabButtonOf<Workshop_InlayTab>(*window), ArrowDirection::ToUp);
    popup().ShowSmallLocale("TutorialText_WorkshopCraft1", PopupPosition::Bottom);
    // Has to follow the show, because the objects to keep clear of hold only until the popup is
    // shown again.
    KeepPopupClearOfPage(info->Object());
    return;
  }
  if (auto* inlay = SourceAs<Workshop_InlayTab>(source)) {
    // Stored before the early returns below, so a category tap is handled even when no arrow could
    // be placed.
    _inlay = engine::HandleOf(*inlay);
    popup().Hide();
    const auto kind = FirstOwnedKind();
    if (!kind) return;
    auto button = inlay->GetCategoryButton(*kind);
    if (!button) return;
    // The button is given this anchor kind, adding the component if needed, so that
    // OnTutorialAction takes a tap on it as the expected step and does not finish.
    auto anchor = button->GetComponent<TutorialAnchor>();
    if (!anchor) anchor = button->AddComponent<TutorialAnchor>();
    anchor->anchorKind = TutorialAnchorKind::ButtonEquipmentCategory;
    ArrowAt(button, ArrowDirection::ToUp);
    return;
  }
  if (auto* items = SourceAs<Equipment_ItemsTab>(source)) {
    PointAtFirstPiece(items->ItemsContainer());
    return;
  }
  if (SourceAs<Equipment_ItemInfoTab>(source)) {
    HideArrow();
    popup().ShowSmallLocale("TutorialText_ForgeCraft4", PopupPosition::Bottom);
    // Last step: the tap that removes the lock also finishes the tour.
    LockUntilTapped();
    return;
  }
  // Comes after the specific tabs, which are tabs too and would otherwise be caught here. A tab
  // hosted in another one leaves the tour running; any other source ends it.
  const auto* tab = SourceAs<Tab>(source);
  if (tab && HostedInAnotherTab(*tab)) return;
  Finish();
}

}  // namespace orbisk
