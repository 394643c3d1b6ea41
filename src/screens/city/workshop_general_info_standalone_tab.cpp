/*
 * Lists the gems of one chosen level as a flat run of rows, where a row is either a boost type
 * heading or a gem. ActivateCore reads the gems once and builds the rows; SetFilter builds them
 * again for another level. The scroll list then pulls them back through the item count, type and
 * view methods, so the rows must be ready before each RebuildContent.
 */
#include "screens/city/workshop_general_info_standalone_tab.h"

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/widgets/game/generic_item_gem_widget.h"
#include "ui/widgets/game/workshop_type_separator_item.h"

namespace orbisk {

using Self = Workshop_GeneralInfoStandaloneTab;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<GeneralInfoTab>()
      .Field("_workshopTypeSeparatorTemplate", &Self::_workshopTypeSeparatorTemplate)
      .Field("_gemInfoTemplate", &Self::_gemInfoTemplate)
      .Field("_infiniteScroll", &Self::_infiniteScroll)
      .Property("Filter", &Self::Filter, &Self::SetFilter)
      .ForCode()
      .Property("HaveItems", &Self::HaveItems)
      .Action("IsFilter", &Self::IsFilter)
      .Action("FilterClick", &Self::FilterClick);
}

// Goes through the gems once per type, so they keep their given order under each heading. With a
// military gem A and an economy gem B the rows are Military, A, Economy, B.
std::vector<Self::Row> Self::Catalogue(const std::vector<Ref<GemDescriptor>>& gems, std::int32_t level) {
  std::vector<Row> rows;
  // Must come before the casts below, which would turn a negative level into a huge index.
  if (level < 0) return rows;
  for (const auto type : {BoostType::Undefined, BoostType::Military, BoostType::Research, BoostType::Economy}) {
    std::vector<Ref<GemLevelDescriptor>> found;
    for (const auto& gem : gems) {
      if (!gem || static_cast<std::size_t>(level) >= gem->Levels.size()) continue;
      const auto& at = gem->Levels[static_cast<std::size_t>(level)];
      if (!at || at->Boosts.empty() || !at->Boosts.front()) continue;
      if (BoostValueEx::GetBoostType(at->Boosts.front()->Kind) == type) found.push_back(at);
    }
    // The heading is added only after gems were found, so a type without gems leaves no bare
    // heading.
    if (found.empty()) continue;
    rows.emplace_back(type);
    for (auto& each : found) rows.emplace_back(std::move(each));
  }
  return rows;
}

void Self::SetFilter(std::int32_t level) {
  _filterLevel = level;
  _items = Catalogue(_gemDescriptors, _filterLevel);
  if (_infiniteScroll) _infiniteScroll->RebuildContent(*this);
  RebindAll();
}

// Parses the level when the action is made, not at the click. The text must begin with a number,
// as std::stoi throws otherwise.
std::function<void()> Self::FilterClick(const std::string& level) {
  const std::int32_t at = std::stoi(level);
  return [self = engine::HandleOf(*this), at] {
    if (self) self->SetFilter(at);
  };
}

void Self::ActivateCore(const std::any& data) {
  // The descriptors are kept for the life of the tab; later activations only rebuild the rows from
  // them.
  if (!_gemsRead) {
    _gemDescriptors = Game::Data().GetAllGems();
    _gemsRead = true;
  }
  _items = Catalogue(_gemDescriptors, _filterLevel);
  GeneralInfoTab::ActivateCore(data);
  if (_infiniteScroll) _infiniteScroll->RebuildContent(*this);
}

int Self::GetItemType(int index) {
  // An index outside the list gets the separator's type, which keeps the lookup below within
  // bounds.
  if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) return 1;
  return std::holds_alternative<Ref<GemLevelDescriptor>>(_items[static_cast<std::size_t>(index)]) ? 0 : 1;
}

engine::Handle<engine::SceneObject> Self::GetListItem(int index, int, const engine::Handle<engine::SceneObject>& view) {
  if (index < 0 || static_cast<std::size_t>(index) >= _items.size()) return view;
  const auto& row = _items[static_cast<std::size_t>(index)];
  const bool separator = std::holds_alternative<BoostType>(row);
  engine::Handle<engine::SceneObject> made = view;
  const engine::Handle<engine::SceneObject> parent =
      _infiniteScroll ? _infiniteScroll->content : engine::Handle<engine::SceneObject>();
  // A view handed in is reused and only a missing one is cloned. It must come from a row of the
  // same type, or the component lookup below finds nothing to fill.
  if (!made) {
    if (separator && _workshopTypeSeparatorTemplate)
      made = engine::SceneCloner::Clone(_workshopTypeSeparatorTemplate->Object(), parent);
    if (!separator && _gemInfoTemplate) made = engine::SceneCloner::Clone(_gemInfoTemplate->Object(), parent);
    if (!made) return made;
  }
  auto& rect = made->Transform();
  // Stretches the row across the full width of its parent: anchors from 0 to 1 and no extra width.
  // The vertical anchors and the height stay as the template has them.
  rect.SetAnchors({0, rect.AnchorMin().y}, {1, rect.AnchorMax().y});
  rect.SetSizeDelta({0, rect.SizeDelta().y});
  if (separator) {
    if (auto item = made->GetComponent<WorkshopTypeSeparatorItem>()) item->Init(std::get<BoostType>(row));
  } else if (auto card = made->GetComponent<GenericItemGemWidget>()) {
    card->Init(std::get<Ref<GemLevelDescriptor>>(row));
    card->MakeBindReadyAndRebindAll();
  }
  made->SetActive(true);
  return made;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::Workshop_GeneralInfoStandaloneTab)
