#include <algorithm>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "screens/city/general_info_tab.h"
#include "screens/hero/equipment_item_info_tab.h"
#include "screens/hero/equipment_items_tab.h"
#include "screens/hero/equipment_widgets.h"
#include "screens/hero/forge_craft_tab.h"
#include "screens/hero/forge_equipment_tab.h"
#include "screens/hero/forge_materials_tab.h"
#include "screens/hero/hero_doll_tab.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "tutorial/mini/mini_tutorials.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_overlay.h"
#include "tutorial/overlays/tutorial_popups_manager.h"
#include "tutorial/steps/tutorial_utils.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/generic_item_list_widget.h"

namespace orbisk {
namespace {

const GameDataStorage* Data() { return Game::HasData() ? &Game::Data() : nullptr; }

// The anchor of that kind on the object, added when it has none (its kind is set in either case).
void MarkAnchor(const engine::Handle<engine::SceneObject>& object, TutorialAnchorKind kind) {
  if (!object) return;
  auto anchor = object->GetComponent<TutorialAnchor>();
  if (!anchor) anchor = object->AddComponent<TutorialAnchor>();
  anchor->anchorKind = kind;
}

bool IsGeneralInfoOf(const GeneralInfoTab& tab, BuildingType type) { return tab.GetBuildingType() == type; }

}  // namespace

// ---- The fuse tour.

// Up at the tab's button on a PC, where the window's content leaves room below the tabs. On a phone the building's
// level stands right below the tab: the arrow points from the right at the tab's name instead, over the gap and the
// next tab's icon, and leaves both names readable.
void MiniTutorialForgeFuse::PointAtMaterialsTab(const GenericWindow& window) {
  const auto tab = TabButtonOf<Forge_MaterialsTab>(window);
  const auto name = tab ? tab->GetComponentInChildren<engine::ui::Text>() : nullptr;
  if (Game::IsPCVersion() || !name) {
    ArrowAt(tab, ArrowDirection::ToUp);
    return;
  }
  ArrowAt(name->ObjectHandle(), ArrowDirection::ToLeft);
}

// Above on a PC, beside the list below the window's title. On a phone the top of the window is the list's first
// row, which the player must read to pick: the popup stands below, at the foot of the fuse panel.
PopupPosition MiniTutorialForgeFuse::PickPopupPosition() {
  return Game::IsPCVersion() ? PopupPosition::Upper : PopupPosition::Bottom;
}

// The popup leaves the whole fuse panel in sight: the places the pick fills, the counts it takes and gives, and the
// Combine button the words name. On a PC it stands beside the window and leaves the rows in sight too; a phone's
// window has no room clear of both, so there it stands over the list's lower rows and keeps clear of the row the
// arrow picks once it is found.
std::vector<engine::Handle<engine::SceneObject>> MiniTutorialForgeFuse::PickKeptClear(
    const Forge_MaterialsTab& tab, const engine::Handle<engine::SceneObject>& pickedRow) {
  std::vector<engine::Handle<engine::SceneObject>> kept;
  if (Game::IsPCVersion() && tab._infiniteScroll) kept.push_back(tab._infiniteScroll->Object().Parent());
  if (!tab._tweenScaleObjects.empty() && tab._tweenScaleObjects.front()) {
    const auto places = tab._tweenScaleObjects.front()->Parent();
    const auto panel = places ? places->Parent() : engine::Handle<engine::SceneObject>();
    kept.push_back(panel ? panel : places);
  }
  if (pickedRow) kept.push_back(pickedRow);
  return kept;
}

MiniTutorialForgeFuse::MiniTutorialForgeFuse(const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : MiniTutorialStep(lifetime, routines, MiniTutorialKind::ForgeFuse) {}

bool MiniTutorialForgeFuse::CanStart() {
  return Game::HasState() && MiniTutorialRules::ForgeFuseCanStart(Game::State(), MarkDone);
}

void MiniTutorialForgeFuse::Start() { SubscribeToActions(); }

void MiniTutorialForgeFuse::Finish() {
  targetItem = {};
  MiniTutorialStep::Finish();
}

void MiniTutorialForgeFuse::OnTutorialAction(const std::any& action) {
  if (AnchorKindOf(action) != TutorialAnchorKind::ButtonForgeFuse) return;
  SuccessFinished = true;
  HideArrow();
  popup().Hide();
  Finish();
}

void MiniTutorialForgeFuse::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (kind == UIActionKind::UIClosed) {
    Finish();
    return;
  }
  if (kind != UIActionKind::TabOpened) return;
  if (auto* info = SourceAs<GeneralInfoTab>(source)) {
    GenericWindow* window = info->ParentWindow();
    if (!IsGeneralInfoOf(*info, BuildingType::Forge) || !window) {
      Finish();
      return;
    }
    PointAtMaterialsTab(*window);
    popup().ShowSmallLocale("TutorialText_FuseItems1", PopupPosition::Bottom);
    KeepPopupClearOfPage(info->Object());
    return;
  }
  if (auto* materials = SourceAs<Forge_MaterialsTab>(source)) {
    HideArrow();
    popup().ShowSmallLocale("TutorialText_FuseItems2", PickPopupPosition());
    KeepPopupClearOf(PickKeptClear(*materials));
    _materialsTab = materials->ObjectHandle();
    WaitForTrueThenAction([this] { return static_cast<bool>(FindItemForFuse(_materialsTab)); }, {});
    return;
  }
  const auto* tab = SourceAs<Tab>(source);
  if (tab && HostedInAnotherTab(*tab)) return;
  Finish();
}

engine::Handle<GenericItemListWidget> MiniTutorialForgeFuse::FindItemForFuse(
    const engine::Handle<engine::SceneObject>& tab) {
  if (!tab || !Game::HasState()) return {};
  const ClientInventory& inventory = Game::State().Inventory();
  const auto rows = tab->GetComponentsInChildren<GenericItemListWidget>();
  for (const auto& row : rows) {
    const std::any held = row->GetTutorialValue();
    const auto* id = std::any_cast<std::string>(&held);
    if (!id || id->empty()) continue;
    const auto material = inventory.GetEx(*id);
    if (!material || material->Count < 4) continue;
    targetItem = row;
    if (const auto* materials = tab->GetComponent<Forge_MaterialsTab>().Get())
      KeepPopupClearOf(PickKeptClear(*materials, row->ObjectHandle()));
    const auto rarity = static_cast<int>(ItemId(*id).Rarity());
    // From the left, over the row's own picture or the rarity before it: from below it would cover the next row's
    // count in the same column.
    ArrowAt(rarity > 0 ? row->GetRarityTransformByIndex(static_cast<size_t>(rarity - 1)) : row->ObjectHandle(),
            ArrowDirection::ToRight);
    for (const auto& each : rows) each->OnPicked(StepLifetime(), [this, each] { OnRowPicked(each); });
    return row;
  }
  return {};
}

void MiniTutorialForgeFuse::OnRowPicked(const engine::Handle<GenericItemListWidget>& row) {
  if (!targetItem) return;
  if (row.Get() != targetItem.Get()) {
    Finish();
    return;
  }
  // Below, the popup would hide the arrow at the fuse button: the pick is made, and the arrow says the rest.
  if (PickPopupPosition() == PopupPosition::Bottom) popup().Hide();
  if (_materialsTab)
    TutorialUtils::TryFindButton(_materialsTab, TutorialAnchorKind::ButtonForgeFuse, ArrowDirection::ToUp, false);
}

// ---- The craft tour, first stage: in the forge.

MiniTutorialForgeCraft1::MiniTutorialForgeCraft1(const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : MiniTutorialStep(lifetime, routines, MiniTutorialKind::ForgeCraft) {}

bool MiniTutorialForgeCraft1::CanStart() {
  return Game::HasState() && MiniTutorialRules::ForgeCraftCanStart(Game::State(), Data(), MarkDone);
}

void MiniTutorialForgeCraft1::Start() {
  SubscribeToActions();
  auto ui = TutorialOverlays::Manager();
  auto* window = ui ? dynamic_cast<GenericWindow*>(ui->GetCurrentController()) : nullptr;
  const auto current = window ? window->GetCurrentTab() : engine::Handle<Tab>();
  if (auto* info = dynamic_cast<GeneralInfoTab*>(current.Get())) {
    OnGeneralInfo(*info);
  } else if (dynamic_cast<Forge_MaterialsTab*>(current.Get())) {
    ArrowAt(TabButtonOf<Forge_EquipmentTab>(*window), ArrowDirection::ToUp);
    popup().ShowSmallLocale("TutorialText_ForgeCraft1", PopupPosition::Bottom);
  }
}

void MiniTutorialForgeCraft1::Finish() {
  if (_infiniteScroll) _infiniteScroll->SetEnabled(true);
  if (_tab) {
    _tab->OnItemsRefilled = nullptr;
    _tab->OnFilterChanged = nullptr;
  }
  MiniTutorialStep::Finish();
}

void MiniTutorialForgeCraft1::OnGeneralInfo(GeneralInfoTab& tab) {
  GenericWindow* window = tab.ParentWindow();
  if (!IsGeneralInfoOf(tab, BuildingType::Forge) || !window) {
    Finish();
    return;
  }
  ArrowAt(TabButtonOf<Forge_EquipmentTab>(*window), ArrowDirection::ToUp);
  popup().ShowSmallLocale("TutorialText_ForgeCraft1", PopupPosition::Bottom);
  KeepPopupClearOfPage(tab.Object());
}

void MiniTutorialForgeCraft1::OnEquipmentTab(Forge_EquipmentTab& tab) {
  _tab = engine::HandleOf(tab);
  _infiniteScroll = tab._infiniteScroll;
  TutorialUtils::TryFindButton(tab.ObjectHandle(), TutorialAnchorKind::ButtonForgeWeapon, ArrowDirection::ToUp, false);
  popup().ShowSmallLocale("TutorialText_ForgeCraft2", PopupPosition::Upper);
}

void MiniTutorialForgeCraft1::OnWeaponChosen() {
  popup().Hide();
  _recipe = Data() ? Data()->GetCraftRecipeDescriptor(MiniTutorialRules::kCraftRecipe) : nullptr;
  if (!_tab || !_recipe) return;
  const Lifetime alive = StepLifetime();
  _tab->OnItemsRefilled = [this, alive] {
    if (alive.IsTerminated()) return;
    if (_tab) _tab->OnItemsRefilled = nullptr;
    WaitForTargetRow();
  };
  _tab->OnFilterChanged = [this, alive](std::int32_t kind) {
    if (!alive.IsTerminated() && kind != static_cast<std::int32_t>(EquipmentKind::Weapon)) Finish();
  };
  // The rows may stand already: the category's own handler can run before the tour hears of the tap.
  WaitForTargetRow();
}

namespace {

bool WhollyWithin(const engine::SceneObject& inner, const engine::SceneObject& outer) {
  const Rect shown = inner.Transform().WorldRect(), view = outer.Transform().WorldRect();
  const Rect both = shown.Intersect(view);
  return both.width >= shown.width - 0.5f && both.height >= shown.height - 0.5f;
}

}  // namespace

void MiniTutorialForgeCraft1::WaitForTargetRow() {
  WaitForTrueThenAction(
      [this] {
        if (!_tab) return false;
        // A list without the tour's recipe gets no arrow. (The tap on the weapons may reach the tour before the
        // list has taken the weapons' recipes, so the list is asked here rather than at the tap.)
        const std::string product = _recipe ? _recipe->EquipmentDescriptorCroppedId.Value() : std::string();
        const auto& recipes = _tab->EquipmentData();
        const auto listed = std::ranges::find_if(recipes, [&product](const Ref<CraftRecipeDescriptor>& recipe) {
          return recipe && recipe->EquipmentDescriptorCroppedId.Value() == product;
        });
        if (listed == recipes.end()) return false;
        const auto rows = _tab->Object().GetComponentsInChildren<Forge_EquipmentItem>();
        if (rows.empty()) return false;  // the list has not filled yet
        const auto container =
            _infiniteScroll && _infiniteScroll->viewport ? _infiniteScroll->viewport : _tab->ObjectHandle();
        const engine::SceneObject& view = !_infiniteScroll            ? _tab->Object()
                                          : _infiniteScroll->viewport ? *_infiniteScroll->viewport
                                                                      : _infiniteScroll->Object();
        for (const auto& row : rows) {
          const auto& recipe = row->RecipeDesc();
          if (!recipe || (!Same(recipe, _recipe) && recipe->EquipmentDescriptorCroppedId.Value() != product)) continue;
          const auto button = TutorialUtils::FindButton(row->Object(), TutorialAnchorKind::ButtonForgeItemCraft);
          if (button && (_scrolledToRecipe || WhollyWithin(*button, view))) {
            // The list stops recycling its rows while the arrow stands on one.
            if (_infiniteScroll) _infiniteScroll->SetEnabled(false);
            return TutorialUtils::TryFindButton(row->ObjectHandle(), container,
                                                TutorialAnchorKind::ButtonForgeItemCraft, ArrowDirection::ToUp, true);
          }
          break;
        }
        // The recipe's button lies beyond the rows in view, or partly (a short window, tall cards): the list brings
        // the recipe up, once.
        if (_infiniteScroll && !_scrolledToRecipe) {
          _scrolledToRecipe = true;
          _infiniteScroll->GoToListItem(static_cast<int>(listed - recipes.begin()));
        }
        return false;
      },
      {});
}

void MiniTutorialForgeCraft1::OnCraftTab(Forge_CraftItemTab& tab) {
  _tabItem = engine::HandleOf(tab);
  if (dynamic_cast<Forge_CraftItemStandaloneTab*>(&tab)) {
    _itemSelected = true;
    popup().ShowSmallLocale("TutorialText_ForgeCraft5", PopupPosition::Upper);
    TutorialUtils::TryFindButton(tab.ObjectHandle(), TutorialAnchorKind::ButtonForgeCraft, ArrowDirection::ToDown,
                                 false);
    return;
  }
  if (!_itemSelected) {
    MarkMaterialSlots(tab);
    return;
  }
  TutorialUtils::TryFindButton(tab.ObjectHandle(), TutorialAnchorKind::ButtonForgeCraft, ArrowDirection::ToUp, false);
}

void MiniTutorialForgeCraft1::MarkMaterialSlots(Forge_CraftItemTab& tab) {
  if (!_recipe || !Game::HasState()) return;
  const auto materials = Game::State().Inventory().GetMaterials();
  const auto& ingredients = _recipe->CroppedIngredientIds;
  for (size_t i = 0; i < ingredients.size() && i < tab.MaterialsSlots.size(); ++i) {
    std::uint64_t held = 0;
    for (const auto& material : materials)
      if (material && ItemId(material->Itemid.Value()).CroppedId() == ingredients[i]) ++held;
    const auto& slot = tab.MaterialsSlots[i];
    if (held >= 2) {
      MarkAnchor(slot, TutorialAnchorKind::ButtonForgeMaterialSlot);
      ArrowAt(slot, ArrowDirection::ToUp);
    } else {
      MarkAnchor(slot, TutorialAnchorKind::none);
    }
  }
}

void MiniTutorialForgeCraft1::MarkRaritySlots(Forge_CraftItemTab& tab) {
  for (const auto& slot : tab.MaterialsRaritySlots) MarkAnchor(slot, TutorialAnchorKind::ButtonForgeRaritySlot);
}

void MiniTutorialForgeCraft1::OnTutorialAction(const std::any& action) {
  const auto anchor = AnchorKindOf(action);
  Log::Format(LogType::Warning, "OnTutorialAction {0}", {anchor ? EnumName(*anchor) : std::string("null")});
  switch (anchor.value_or(TutorialAnchorKind::none)) {
    case TutorialAnchorKind::ButtonForgeWeapon: OnWeaponChosen(); return;
    case TutorialAnchorKind::ButtonForgeItemCraft: return;
    case TutorialAnchorKind::ButtonForgeMaterialSlot:
      _itemSelected = true;
      if (_tabItem) MarkRaritySlots(*_tabItem);
      HideArrow();
      popup().ShowSmallLocale("TutorialText_ForgeCraft5", PopupPosition::Bottom);
      return;
    case TutorialAnchorKind::ButtonForgeRaritySlot:
      popup().Hide();
      if (_tabItem)
        TutorialUtils::TryFindButton(_tabItem->ObjectHandle(), TutorialAnchorKind::ButtonForgeSelectRarity,
                                     ArrowDirection::ToDown, false);
      return;
    case TutorialAnchorKind::ButtonForgeSelectRarity:
      if (_tabItem) OnCraftTab(*_tabItem);
      return;
    case TutorialAnchorKind::ButtonForgeCraft: {
      popup().Hide();
      HideArrow();
      auto tab = _tabItem;
      WaitForTrueThenAction(
          [tab] { return tab && TutorialUtils::FindButton(tab->Object(), TutorialAnchorKind::ButtonBoostFree); },
          [tab] {
            if (tab)
              TutorialUtils::TryFindButton(tab->ObjectHandle(), TutorialAnchorKind::ButtonBoostFree,
                                           ArrowDirection::ToDown, false);
          });
      return;
    }
    case TutorialAnchorKind::ButtonBoostFree: {
      auto ui = TutorialOverlays::Manager();
      if (ui)
        TutorialUtils::TryFindButton(ui->ObjectHandle(), TutorialAnchorKind::ButtonWndExit, ArrowDirection::ToUp,
                                     false);
      _waitForExitButton = true;
      return;
    }
    case TutorialAnchorKind::ButtonWndExit:
      if (_waitForExitButton) return;
      break;
    default: break;
  }
  Finish();
}

void MiniTutorialForgeCraft1::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (kind == UIActionKind::UIClosed) {
    if (_waitForExitButton) SuccessFinished = true;
    Finish();
    return;
  }
  if (kind != UIActionKind::TabOpened) return;
  if (auto* info = SourceAs<GeneralInfoTab>(source)) return OnGeneralInfo(*info);
  if (auto* equipment = SourceAs<Forge_EquipmentTab>(source)) return OnEquipmentTab(*equipment);
  if (auto* craft = SourceAs<Forge_CraftItemTab>(source)) return OnCraftTab(*craft);
  const auto* tab = SourceAs<Tab>(source);
  if (tab && HostedInAnotherTab(*tab)) return;
  Finish();
}

// ---- The craft tour, second stage: wearing the new weapon.

MiniTutorialForgeCraft2::MiniTutorialForgeCraft2(const Lifetime& lifetime, engine::IRoutineProvider& routines)
    : MiniTutorialStep(lifetime, routines, MiniTutorialKind::ForgeCraft) {}

void MiniTutorialForgeCraft2::Start() {
  SubscribeToActions();
  TutorialUtils::TryFindButton({}, TutorialAnchorKind::ButtonHero, ArrowDirection::ToUp, false);
  popup().ShowSmallLocale("TutorialText_ForgeCraft3", PopupPosition::Bottom);
}

void MiniTutorialForgeCraft2::Finish() { MiniTutorialStep::Finish(); }

void MiniTutorialForgeCraft2::OnTutorialAction(const std::any& action) {
  const auto anchor = AnchorKindOf(action);
  if (!anchor) return;
  if (*anchor == TutorialAnchorKind::ButtonHero) {
    HideArrow();
    return;
  }
  if (*anchor == TutorialAnchorKind::ButtonWeaponSlot) return;
  Finish();
}

void MiniTutorialForgeCraft2::OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) {
  if (kind != UIActionKind::TabOpened) return;
  if (auto* doll = SourceAs<Hero_DollTab>(source)) {
    popup().Hide();
    TutorialUtils::TryFindButton(doll->ObjectHandle(), TutorialAnchorKind::ButtonWeaponSlot, ArrowDirection::ToUp,
                                 false);
    return;
  }
  if (auto* items = SourceAs<Equipment_ItemsTab>(source)) {
    auto tab = items->ObjectHandle();
    WaitForTrueThenAction(
        [tab] {
          auto card =
              tab ? tab->GetComponentInChildren<Equipment_ItemWidget>() : engine::Handle<Equipment_ItemWidget>();
          return card && FindNamed(card->Object(), "Frame");
        },
        [tab] {
          auto card =
              tab ? tab->GetComponentInChildren<Equipment_ItemWidget>() : engine::Handle<Equipment_ItemWidget>();
          if (card) ArrowAt(FindNamed(card->Object(), "Frame"), ArrowDirection::ToUp);
        });
    return;
  }
  if (SourceAs<Equipment_ItemInfoTab>(source)) {
    HideArrow();
    LockUntilTapped();
    popup().ShowSmallLocale("TutorialText_ForgeCraft4", PopupPosition::Bottom);
    return;
  }
  const auto* tab = SourceAs<Tab>(source);
  if (tab && HostedInAnotherTab(*tab)) return;
  Finish();
}

}  // namespace orbisk
