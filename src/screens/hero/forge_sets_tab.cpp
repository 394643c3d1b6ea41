/*
 * Lists the equipment sets of the chosen size and leads the player back to the recipe list's
 * categories. AvailableToShow finds the recipe tab and keeps a reference to its ForgeData, which
 * ShowEquipmentCategories later writes to. Each activation loads the sets, and a change of size
 * filters that loaded list again in ShowSets. The back callback is set on activation and removed
 * on deactivation.
 */
#include "screens/hero/forge_sets_tab.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "screens/hero/forge_recipes.h"
#include "state/client_boosts_bag.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/lists/an_items_panel.h"
#include "ui/lists/scroll_to_top.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

using Self = Forge_SetsTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<AnItemsTab>()
      .Field("_itemTemplate", &Self::_itemTemplate)
      .Property("AnySetAvailable", &Self::AnySetAvailable)
      .Property("EmptyText", &Self::EmptyText)
      .Property("ForgeResearchId", &Self::ForgeResearchId)
      .ForCode()
      .Property("SelectedTabIndex", &Self::SelectedTabIndex, &Self::SetSelectedTabIndex)
      .ForCode()
      .Action("IsSetsTab", &Self::IsSetsTab)
      .Action("SetsTabClick", &Self::SetsTabClick)
      .Action("OpenSetResearch", &Self::OpenSetResearch);
}

// The window's data holds only the forge's cell: where the recipe list stands is its own data, which this tab shares.
bool Self::AvailableToShow(const std::any&) const {
  // Cleared first, so that a refusal below leaves no reference from an earlier check. The field is
  // mutable because this const check is where it gets filled.
  _forgeData = nullptr;
  GenericWindow* window = ParentWindow();
  if (!window) return false;
  engine::Handle<Forge_EquipmentTab> recipes = window->GetTab<Forge_EquipmentTab>();
  if (!recipes) recipes = window->GetTab<Forge_EquipmentStandaloneTab>();
  if (!recipes || !recipes->CurrentForgeData() ||
      recipes->CurrentForgeData()->OpenedState != Forge_EquipmentTab::ForgeOpenedState::SetsEquipmentOpened)
    return false;
  _forgeData = recipes->CurrentForgeData();
  return true;
}

std::string Self::ForgeResearchId() const {
  // The search through the researches runs until it finds an id, which is then kept. Before the
  // game data is loaded the answer is empty and is not final.
  if (_forgeResearchId.empty() && Game::HasData()) _forgeResearchId = ForgeRecipes::TierResearchId(Game::Data());
  return _forgeResearchId;
}

void Self::SetSelectedTabIndex(std::int32_t index) {
  _selectedTabIndex = index;
  ShowSets();
}

std::function<void()> Self::SetsTabClick(const std::string& index) {
  // The text is parsed when the handler is made, not at the click, and std::stoi throws if it does
  // not start with a number. The handler holds a handle and tests it, as it may outlive the tab.
  const std::int32_t at = std::stoi(index);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->SetSelectedTabIndex(at);
  };
}

std::string Self::EmptyText() const { return ForgeRecipes::EmptyListText(true, _anyLocked); }

void Self::OpenSetResearch() {
  auto research = MakeRef<ResearchId>();
  research->Id = ForgeResearchId();
  WidgetServices::OpenTab(WindowId::GeneralInformation, 0, research);
}

void Self::ActivateCore(const std::any&) {
  // Loaded before ShowSets, which filters this list and does not fetch it.
  _setsData = Game::Data().GetAllEquipmentSets();
  ShowSets();
  if (UIManager* manager = ParentWindow() ? ParentWindow()->Manager() : nullptr)
    manager->SetBackCallback([self = engine::HandleOf(*this)] { return self && self->ShowEquipmentCategories(); });
}

void Self::DeactivateCore() {
  if (UIManager* manager = ParentWindow() ? ParentWindow()->Manager() : nullptr) manager->SetBackCallback(nullptr);
}

// Unlike the recipe list, sets the forge does not craft are shown too.
void Self::ShowSets() {
  _shown = Forge_EquipmentTab::FilterSets(Game::Data(), State().BoostsBag(), _setsData, _selectedTabIndex, false);
  AnySetAvailable = !_shown.empty();
  // The second filter, with its last flag on, runs when the first finds nothing. If it finds sets,
  // EmptyText names research as the way to them; if it is empty too, the text says there are none
  // of this size.
  _anyLocked = !AnySetAvailable && !Forge_EquipmentTab::FilterSets(Game::Data(), State().BoostsBag(), _setsData,
                                                                   _selectedTabIndex, false, true)
                                        .empty();
  AnItemsPanel::ClearContainer(ItemsContainer());
  if (_itemTemplate) {
    FillItems<Forge_SetItem, Ref<SetDescriptor>>(
        _itemTemplate, _shown,
        [](Forge_SetItem& row, const Ref<SetDescriptor>& set) { row.Init(set, false, false, {}); });
  }
  ScrollToTopOnceLaidOut(*this);
  // Comes last, since the bindings read AnySetAvailable and EmptyText, which depend on the two
  // flags set above.
  MakeBindReadyAndRebindAll();
}

bool Self::ShowEquipmentCategories() {
  // Written before the tabs refresh, because AvailableToShow reads this same object: from here on
  // it refuses this tab. The recipe list sees the change too, as the data is shared.
  if (_forgeData) _forgeData->OpenedState = Forge_EquipmentTab::ForgeOpenedState::CategoriesOpened;
  GenericWindow* window = ParentWindow();
  if (!window) return false;
  if (const auto phone = window->GetTab<Forge_EquipmentTab>()) {
    RefreshTabs(*phone);
  } else if (const auto pc = window->GetTab<Forge_EquipmentStandaloneTab>()) {
    RefreshTabs(*pc);
  }
  return true;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Forge_SetsTab)
