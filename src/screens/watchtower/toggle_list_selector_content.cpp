#include "screens/watchtower/toggle_list_selector_content.h"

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
  if (!record) return;
  _data = *record;
  // The title is the frame's; the entries are made afresh for each showing.
  title = _data.Title;
  if (_itemsContainer && _itemTemplate) {
    AnItemsPanel::ClearContainer(_itemsContainer);
    for (int i = 0; i < static_cast<int>(_data.Values.size()); ++i) {
      auto row = AnItemsPanel::SpawnWidget(_itemsContainer, _itemTemplate, true);
      if (!row) continue;
      row->SetValue("Name", _data.Values[static_cast<size_t>(i)]);
      row->SetValue("Selected", i == _data.SelectedItem);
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
  auto action = _data.OnSelectAction;
  CloseSelf();
  if (action) action(index);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ToggleListSelectorContent)
