// Forge_SetsTab: every set of the game under the four size tabs of the forge (two pieces, four, five or six, any),
// as far as the player's boosts unlock its tier, whether the forge crafts it or not. The forge window offers it only
// while its recipe list stands on the sets (the list's data, which the two share); its back returns the window to
// the recipe list's categories.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "screens/hero/forge_equipment_tab.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class Forge_SetItem;

class Forge_SetsTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Forge_SetsTab>& members);

  Forge_SetsTab() = default;
  Forge_SetsTab(const Forge_SetsTab& other) : AnItemsTab(other), _itemTemplate(other._itemTemplate) {}

  engine::Handle<Forge_SetItem> _itemTemplate;
  bool AnySetAvailable = false;

  bool AvailableToShow(const std::any& data) const override;

  std::string ForgeResearchId() const;
  std::int32_t SelectedTabIndex() const noexcept { return _selectedTabIndex; }
  void SetSelectedTabIndex(std::int32_t index);
  bool IsSetsTab(std::int32_t index) const noexcept { return index == _selectedTabIndex; }
  std::function<void()> SetsTabClick(const std::string& index);
  void OpenSetResearch();
  const std::vector<Ref<SetDescriptor>>& Shown() const noexcept { return _shown; }
  // What the empty list says: that research opens the tiers of the sets hidden, or that there is no set of the size.
  std::string EmptyText() const;

 protected:
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void ShowSets();
  bool ShowEquipmentCategories();

  mutable Ref<Forge_EquipmentTab::ForgeData> _forgeData;
  std::vector<Ref<SetDescriptor>> _setsData;
  std::vector<Ref<SetDescriptor>> _shown;
  std::int32_t _selectedTabIndex = 0;
  mutable std::string _forgeResearchId;
  bool _anyLocked = false;
};

}  // namespace orbisk
