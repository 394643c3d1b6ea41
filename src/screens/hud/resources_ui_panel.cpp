/*
 * Gives the collection binder the list of resource types and fills the cards it hands back. The
 * list is built once at start; an inventory change rebinds over the same list, and SetupResource
 * then tells new rows from known ones.
 */
#include "screens/hud/resources_ui_panel.h"

#include "core/enum_names.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "screens/hud/hud_game.h"
#include "state/player_state.h"
#include "ui/widgets/game/resource_item_widget.h"

namespace orbisk {

void ResourcesUIPanel::Describe(engine::Members<ResourcesUIPanel>& members) {
  members.Property("Resources", &ResourcesUIPanel::Resources).Action("SetupResource", &ResourcesUIPanel::SetupResource);
}

std::vector<ResourceType> ResourcesUIPanel::ResourceTypes() {
  std::vector<ResourceType> types;
  for (const auto& entry : EnumInfo<ResourceType>::Values) {
    if (entry.Value != ResourceType::UnknownResource) types.push_back(entry.Value);
  }
  // The cards' order follows the enum's numbers, not the order of its table.
  std::ranges::stable_sort(types, {}, [](ResourceType type) { return static_cast<int32_t>(type); });
  return types;
}

void ResourcesUIPanel::OnStart() {
  _resourceCollection = Collection::Of(ResourceTypes());
  if (Game::HasState()) {
    const Lifetime game = Lifetimes::CreateIntersection({HudGame::GameLifetimeOr(Existence()), Existence()}).Lifetime();
    Game::State().Inventory().OnListenInventoryChanged(game, [self = engine::HandleOf(*this)](const auto&) {
      if (self) self->OnListenResourceChange();
    });
  }
  // Comes after the collection is filled, since the binding reads it through Resources.
  MakeBindReadyAndRebindAll();
}

void ResourcesUIPanel::SetupResource(CollectionRow row) {
  if (!Game::HasState() || !row.row) return;
  // The pointer form of any_cast gives null for an element of another type instead of throwing, so
  // such a row is skipped below.
  const auto* type = std::any_cast<ResourceType>(&row.element);
  auto card = row.row->GetComponent<ResourceItemWidget>();
  if (!type || !card) return;
  // A new card must first learn its type; a known one only needs its amount.
  if (row.isNew) {
    card->Init(*type);
  } else {
    card->SetupAmount(Game::State().Inventory().GetResource(*type));
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ResourcesUIPanel)
