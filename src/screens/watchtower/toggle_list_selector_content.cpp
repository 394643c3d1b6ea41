#include "screens/watchtower/toggle_list_selector_content.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/lists/an_items_panel.h"

namespace orbisk {

void ToggleListSelectorContent::Describe(engine::Members<ToggleListSelectorContent>& members) {
  members.Base<PopupContent>()
      .Field("_itemsContainer", &ToggleListSelectorContent::_itemsContainer)
      .Field("_itemTemplate", &ToggleListSelectorContent::_itemTemplate);
}

void ToggleListSelectorContent::Show(const std::any& data) {
  const auto* record = std::any_cast<ToggleListSelectorData>(&data);
  if (!record) {
    _currentData = {};
    return;
  }
  _currentData = *record;
  // The title is the frame's; the entries are made afresh for each showing.
  title = _currentData.Title;
  if (_itemsContainer && _itemTemplate) {
    AnItemsPanel::ClearContainer(_itemsContainer);
    for (const std::string& value : _currentData.Values) {
      // A value listed twice stands for its first place.
      const int i = static_cast<int>(std::ranges::find(_currentData.Values, value) - _currentData.Values.begin());
      auto row = AnItemsPanel::SpawnWidget(_itemsContainer, _itemTemplate, true);
      if (!row) continue;
      row->SetValue("Name", value);
      row->SetValue("Selected", i == _currentData.SelectedItem);
      row->click = [self = engine::HandleOf(*this), i] {
        if (self) self->Select(i);
      };
      row->MakeBindReadyAndRebindAll();
    }
  }
  PopupContent::Show(data);
  RebindAll();
}

void ToggleListSelectorContent::Select(int index) {
  if (!AcceptsInput()) return;
  // The caller hears the choice first, then the popup closes.
  auto action = _currentData.OnSelectAction;
  if (action) action(index);
  CloseSelf();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ToggleListSelectorContent)
