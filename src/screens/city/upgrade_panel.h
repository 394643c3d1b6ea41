// UpgradePanel: what the next level of a new building, a built cell or a research costs and needs, with the two
// order buttons: one paid with gold, one paid with resources. The buttons hand the order to the city actions; each
// is off from its tap until its order has ended or was refused. The troop screens reuse ShowRequirements.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gamedata/validation_result.h"
#include "protocol/messages.h"
#include "screens/city/content_type.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

class UpgradePanel : public AnItemsPanel {
 public:
  static void Describe(engine::Members<UpgradePanel>& members);

  using Order = std::function<void(std::function<void()> done)>;

  // The card of a building or research requirement: "Icon" (a picture), "Level", "Name", "IsBuilding".
  engine::Handle<GenericBindableWidget> _requirementItemTemplate;
  engine::Handle<GenericItemWidget> gemWidget;

  void SetUpButtons(BuildingType buildingType);
  // Nothing changes for a building or research at its top level.
  void SetUpButtons(const CityCellId& cellId);
  void SetUpButtons(const ResearchId& researchId);
  void ShowRequirements(const ValidationResult& result, int level);

  void GoldButtonClick();
  void ResourceButtonClick();
  void OpenShopForResources();
  void SetupResourceRequirement(const CollectionRow& row);

  std::string GoldCost() const;
  std::string TimeCost() const;
  std::string Title() const;
  std::string ButtonLabel() const;
  std::string GoldButtonLabel() const;
  // Some item of the price is short: the shop button shows.
  bool IsResourceMissing() const;
  bool IsNonResourceRequirementExist() const noexcept { return _IsAdditionalRequirementExist; }
  Collection ResourceRequirements() const;
  bool IsShowGemFragmentPrice() const;
  bool GoldInteractable() const noexcept { return !_goldBusy; }
  bool ResourcesInteractable() const noexcept { return !_resourcesBusy; }

  ContentType State() const noexcept { return _state; }
  const std::optional<ValidationResult>& Result() const noexcept { return _validationResult; }

 private:
  // The gem fragments of the price that the player lacks, at their full price.
  std::vector<Ref<InventoryItem>> MissingGemFragments() const;
  void SetBusy(bool gold, bool busy);
  void ReleaseButtons();
  void OpenShop(const std::vector<Ref<InventoryItem>>& items);
  void FillRequirementCard(GenericBindableWidget& card, const RequirementPtr& requirement);

  ContentType _state = ContentType::Build;
  int _level = 0;
  bool _IsAdditionalRequirementExist = false;
  std::optional<ValidationResult> _validationResult;
  Order _goldButtonAction;
  Order _resButtonAction;
  std::optional<ValidationResult> _validationGoldResult;
  bool _goldBusy = false;
  bool _resourcesBusy = false;
};

}  // namespace orbisk
