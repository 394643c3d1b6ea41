/*
 * Turns a building type, a city cell or a research into two ready orders and shows the price and
 * requirements beside them. SetUpButtons stores the order closures, the state that picks the
 * labels and a check used only by the gold button. ShowRequirements stores the result that the
 * costs, the resource rows and the shop button read, then rebinds the whole panel, so called last
 * it also brings the labels up to date. A click marks its button busy and hands the order a
 * callback that frees it again.
 */
#include "screens/city/upgrade_panel.h"

#include <algorithm>

#include "assets/atlas/async_sprite.h"
#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirements_manager.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "screens/city/city_screens_host.h"
#include "screens/city/city_ui.h"
#include "screens/city/city_windows.h"
#include "screens/city/generic_requirement_item_widget.h"
#include "screens/city/input_event_script.h"
#include "screens/city/requirement_go.h"
#include "services/analytics/analytics.h"
#include "state/player_state.h"
#include "ui/navigation/city_navigation.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

bool IsGemFragment(const InventoryItem& item) { return ItemId(item.Itemid).Kind() == ItemKind::FragmentGem; }

LocalTicks Now() { return Game::TimeSource().Now(); }

// The card's picture goes by name, as its template binds it.
std::string NameOf(IconPreloader::Sprite sprite) { return sprite ? sprite->Name() : std::string("icon_build"); }

}  // namespace

// RaisePropertyChanged passes "GoldInteractable" and "ResourcesInteractable" as plain strings, so
// renaming either here means renaming it in ReleaseButtons and SetBusy too.
void UpgradePanel::Describe(engine::Members<UpgradePanel>& members) {
  members.Base<AnItemsPanel>()
      .Field("_requirementItemTemplate", &UpgradePanel::_requirementItemTemplate)
      .Field("gemWidget", &UpgradePanel::gemWidget)
      .Property("GoldCost", &UpgradePanel::GoldCost)
      .Property("TimeCost", &UpgradePanel::TimeCost)
      .Property("Title", &UpgradePanel::Title)
      .Property("ButtonLabel", &UpgradePanel::ButtonLabel)
      .Property("GoldButtonLabel", &UpgradePanel::GoldButtonLabel)
      .Property("IsResourceMissing", &UpgradePanel::IsResourceMissing)
      .Property("IsNonResourceRequirementExist", &UpgradePanel::IsNonResourceRequirementExist)
      .Property("ResourceRequirements", &UpgradePanel::ResourceRequirements)
      .Property("IsShowGemFragmentPrice", &UpgradePanel::IsShowGemFragmentPrice)
      .Property("GoldInteractable", &UpgradePanel::GoldInteractable)
      .Property("ResourcesInteractable", &UpgradePanel::ResourcesInteractable)
      .Action("GoldButtonClick", &UpgradePanel::GoldButtonClick)
      .Action("ResourceButtonClick", &UpgradePanel::ResourceButtonClick)
      .Action("OpenShopForResources", &UpgradePanel::OpenShopForResources)
      .Action("SetupResourceRequirement", &UpgradePanel::SetupResourceRequirement);
}

// A new building is checked as level 1. Both closures capture the type by value and nothing of the
// panel; the panel comes in only through the done callback that the click handlers pass.
void UpgradePanel::SetUpButtons(BuildingType buildingType) {
  ReleaseButtons();
  _validationGoldResult = Game::Requirements().ValidateBuildingRequirements(buildingType, 1, Now());
  _goldButtonAction = [buildingType](std::function<void()> done) {
    InputEventScript::Build(buildingType, ActionKind::ForGold, std::move(done));
  };
  _resButtonAction = [buildingType](std::function<void()> done) {
    InputEventScript::Build(buildingType, ActionKind::ForResources, std::move(done));
  };
  _state = ContentType::Build;
}

void UpgradePanel::SetUpButtons(const CityCellId& cellId) {
  // Runs ahead of the early returns, so the buttons are freed even when the cell is empty or the
  // building is at its top level. The orders, the gold check and the state then stay as they were.
  ReleaseButtons();
  const auto& cell = Game::State().City().GetCell(cellId.Id);
  if (!cell || !cell->Building) return;
  const auto type = cell->Building->BuildingType;
  const auto level = cell->Building->Level;
  // With a top level of 30, a building at 29 is checked for level 30, and one at 30 stops here, so
  // level + 1 never goes past the top.
  if (level >= Game::Data().GetMaxLevel(type)) return;
  _validationGoldResult = Game::Requirements().ValidateBuildingRequirements(type, level + 1, Now());
  const CityCellId id = cellId;
  // The closures own a copy of the id, since they are kept in the panel after the caller's
  // reference has gone.
  _goldButtonAction = [id](std::function<void()> done) {
    InputEventScript::UpgradeBuilding(id, ActionKind::ForGold, std::move(done));
  };
  _resButtonAction = [id](std::function<void()> done) {
    InputEventScript::UpgradeBuilding(id, ActionKind::ForResources, std::move(done));
  };
  _state = ContentType::Upgrade;
}

void UpgradePanel::SetUpButtons(const ResearchId& researchId) {
  ReleaseButtons();
  const std::string id = researchId.Id.Value();
  const auto& research = Game::State().ResearchLab().GetResearch(id);
  // A research with no entry in the lab counts as level 0, so its first order is checked for level
  // 1.
  const auto level = research && research->Research ? research->Research->Level : 0;
  if (level >= Game::Data().GetMaxLevel(id)) return;
  _validationGoldResult = Game::Requirements().ValidateResearchRequirement(id, level + 1, Now());
  _goldButtonAction = [id](std::function<void()> done) {
    InputEventScript::StartResearch(id, ActionKind::ForGold, std::move(done));
  };
  _resButtonAction = [id](std::function<void()> done) {
    InputEventScript::StartResearch(id, ActionKind::ForResources, std::move(done));
  };
  _state = ContentType::Research;
}

// Takes its own copy of the result, so the caller may drop or change its own afterwards. It does
// not touch the orders or the state, which lets it serve a screen that never calls SetUpButtons.
void UpgradePanel::ShowRequirements(const ValidationResult& result, int level) {
  _level = level;
  _validationResult = result;
  std::vector<RequirementPtr> cards;
  // Only unmet building and research requirements become cards. A failed requirement of another
  // type gets none and does not set the flag below.
  for (const auto& failed : result.FailedRequirements())
    if (dynamic_cast<const BuildingRequirement*>(failed.get()) ||
        dynamic_cast<const ResearchRequirement*>(failed.get()))
      cards.push_back(failed);
  // Set even when the template or the container is absent, because the view reads it through
  // IsNonResourceRequirementExist. With no cards the container is not refilled, and this flag is
  // what tells the view so.
  _IsAdditionalRequirementExist = !cards.empty();
  if (_IsAdditionalRequirementExist && _requirementItemTemplate && _itemsContainer) {
    RefillItems<GenericBindableWidget, RequirementPtr>(
        _requirementItemTemplate, cards, [this](GenericBindableWidget& card, const RequirementPtr& requirement) {
          FillRequirementCard(card, requirement);
        });
  }
  if (gemWidget) {
    // The widget shows a single item: the first gem fragment of the price. With none in the price
    // it is left untouched, and IsShowGemFragmentPrice is false.
    for (const auto& item : result.ResourcePrice().Items) {
      if (item && IsGemFragment(*item)) {
        gemWidget->Init(*item, false);
        break;
      }
    }
  }
  // Comes last because the bound properties read the level, the result and the flag set above.
  RebindAll();
}

// Sets the same four values for either kind of requirement, so one template serves both, and
// "IsBuilding" tells them apart. The click goes to the action that RequirementGo makes for this
// requirement.
void UpgradePanel::FillRequirementCard(GenericBindableWidget& card, const RequirementPtr& requirement) {
  const auto icons = WidgetServices::Icons();
  if (const auto* building = dynamic_cast<const BuildingRequirement*>(requirement.get())) {
    card.SetValue("Icon", NameOf(icons.LoadIcon(building->Type, 1)));
    card.SetValue("Level", Format(LocalizationTerms::Get("LevelWithNum"), building->Level));
    card.SetValue("Name", LocalizationExt::GetLocalizedName(building->Type));
    card.SetValue("IsBuilding", true);
    card.click = RequirementGo::Action(requirement);
    return;
  }
  if (const auto* research = dynamic_cast<const ResearchRequirement*>(requirement.get())) {
    const auto descriptor = Game::Data().GetDescriptorForResearch(research->ResearchId);
    card.SetValue("Icon", NameOf(icons.LoadIcon(*descriptor)));
    card.SetValue("Level", Format(LocalizationTerms::Get("LevelWithNum"), research->Level));
    card.SetValue("Name", LocalizationExt::GetLocalizedName(descriptor));
    card.SetValue("IsBuilding", false);
    card.click = RequirementGo::Action(requirement);
  }
}

// Empty until ShowRequirements has run. The price comes from its result and not from
// _validationGoldResult, which serves only as a gate in GoldButtonClick.
std::string UpgradePanel::GoldCost() const {
  return _validationResult ? DataFormatEx::ToCommaString(_validationResult->GoldPrice()) : std::string();
}

std::string UpgradePanel::TimeCost() const {
  return _validationResult ? DataFormatEx::ToTimeString(_validationResult->TimeInSecs(), false) : std::string();
}

// Only the Build state has a title of its own; upgrades and research share the other. The number
// is the level given to ShowRequirements, 0 before the first call.
std::string UpgradePanel::Title() const {
  return Format(LocalizationTerms::Get(_state == ContentType::Build ? "BuildingTitle" : "UpgradePanelTitle"), _level);
}

std::string UpgradePanel::ButtonLabel() const {
  return LocalizationTerms::Get(_state == ContentType::Build ? "Build" : "Upgrade");
}

std::string UpgradePanel::GoldButtonLabel() const {
  return LocalizationTerms::Get(_state == ContentType::Build ? "BuildNow" : "UpgradeNow");
}

bool UpgradePanel::IsResourceMissing() const {
  return _validationResult && !InputEventScript::MissingItems(_validationResult->ResourcePrice()).empty();
}

Collection UpgradePanel::ResourceRequirements() const {
  if (!_validationResult) return {};
  // Null entries are dropped here because the comparison below dereferences both of its items.
  std::vector<Ref<InventoryItem>> items;
  for (const auto& item : _validationResult->ResourcePrice().Items)
    if (item) items.push_back(item);
  // A row stays with its item from one refresh to the next.
  return Collection::Of(items, [](const Ref<InventoryItem>& a, const Ref<InventoryItem>& b) {
    return a->Itemid.Value() == b->Itemid.Value();
  });
}

bool UpgradePanel::IsShowGemFragmentPrice() const {
  if (!_validationResult) return false;
  const auto& items = _validationResult->ResourcePrice().Items;
  return std::ranges::any_of(items, [](const Ref<InventoryItem>& item) { return item && IsGemFragment(*item); });
}

void UpgradePanel::SetupResourceRequirement(const CollectionRow& row) {
  // The pointer form of any_cast yields null for an element of another type instead of throwing,
  // so such a row is skipped below.
  const auto* item = std::any_cast<Ref<InventoryItem>>(&row.element);
  auto card =
      row.row ? row.row->GetComponent<GenericRequirementItemWidget>() : engine::Handle<GenericRequirementItemWidget>{};
  if (!item || !card) return;
  // A fresh row is initialised in full, while a row kept by the item id match in
  // ResourceRequirements is only set up again with the current item.
  if (row.isNew)
    card->InitRequirement(*item);
  else
    card->SetupRequirement(*item);
}

std::vector<Ref<InventoryItem>> UpgradePanel::MissingGemFragments() const {
  std::vector<Ref<InventoryItem>> missing;
  if (!_validationResult) return missing;
  for (const auto& item : InputEventScript::MissingItems(_validationResult->ResourcePrice()))
    if (IsGemFragment(*item)) missing.push_back(item);
  return missing;
}

// Setting the buttons up again enables them, also one left waiting while the shop sold the gem fragments.
void UpgradePanel::ReleaseButtons() {
  _goldBusy = false;
  _resourcesBusy = false;
  RaisePropertyChanged("GoldInteractable");
  RaisePropertyChanged("ResourcesInteractable");
}

// Raises only the property of the button concerned, so an order on one button leaves the other
// usable.
void UpgradePanel::SetBusy(bool gold, bool busy) {
  (gold ? _goldBusy : _resourcesBusy) = busy;
  RaisePropertyChanged(gold ? "GoldInteractable" : "ResourcesInteractable");
}

void UpgradePanel::GoldButtonClick() {
  // The busy flag swallows a second tap while an order runs. The action is empty until a
  // SetUpButtons call has got past its checks, and a tap then does nothing.
  if (_goldBusy || !_goldButtonAction) return;
  SetBusy(true, true);
  // Gold never stands in for gem fragments: those are bought first, and the button waits to be set up again.
  if (_validationGoldResult && _validationGoldResult->AreGoldRequirementsSatisfied()) {
    // Returning here keeps the button busy, since no order was started that could free it; the
    // next ReleaseButtons does. When the gold requirements are not met this step is passed over
    // and the order goes on to the city action.
    if (auto gems = MissingGemFragments(); !gems.empty()) {
      OpenShop(gems);
      return;
    }
  }
  // The callback holds a handle and not a bare this, as the order may end after the panel is gone.
  _goldButtonAction([panel = engine::HandleOf(*this)] {
    if (panel) panel->SetBusy(true, false);
  });
}

// Unlike the gold button, this one looks at no shortage: the order is handed on as it is, and the
// button comes back once the callback runs.
void UpgradePanel::ResourceButtonClick() {
  if (_resourcesBusy || !_resButtonAction) return;
  SetBusy(false, true);
  _resButtonAction([panel = engine::HandleOf(*this)] {
    if (panel) panel->SetBusy(false, false);
  });
}

// Offers every missing item of the price, where the gold button offers only gem fragments. With
// nothing missing the shop stays closed.
void UpgradePanel::OpenShopForResources() {
  if (!_validationResult) return;
  if (auto missing = InputEventScript::MissingItems(_validationResult->ResourcePrice()); !missing.empty())
    OpenShop(missing);
}

void UpgradePanel::OpenShop(const std::vector<Ref<InventoryItem>>& items) {
  OpenItemShop(items);
  Analytics::LogOpenShop("PurchaseShopItems", "UpgradePanel");
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::UpgradePanel)
