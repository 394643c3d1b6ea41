#include "screens/hud/resources_ui_panel.h"

#include "core/enum_names.h"
#include "core/string_ex.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "model/format/data_format_ex.h"
#include "screens/hud/hud_game.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"

namespace orbisk {

void ResourcesUIPanel::Describe(engine::Members<ResourcesUIPanel>& members) {
  members.Property("Resources", &ResourcesUIPanel::Resources).Action("SetupResource", &ResourcesUIPanel::SetupResource);
}

std::vector<ResourceType> ResourcesUIPanel::ResourceTypes() {
  std::vector<ResourceType> types;
  for (const auto& entry : EnumInfo<ResourceType>::Values) {
    if (entry.Value != ResourceType::UnknownResource) types.push_back(entry.Value);
  }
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
  MakeBindReadyAndRebindAll();
}

void ResourcesUIPanel::SetupResource(CollectionRow row) {
  if (!Game::HasState() || !row.row) return;
  const auto* type = std::any_cast<ResourceType>(&row.element);
  auto card = row.row->GetComponent<GenericBindableWidget>();
  if (!type || !card) return;
  FillCard(*card, *type, Game::State().Inventory().GetResource(*type));
}

void ResourcesUIPanel::FillCard(GenericBindableWidget& card, ResourceType type, std::uint64_t amount) {
  const std::string name(EnumName(type));
  card.SetValue("Type", static_cast<int32_t>(type));
  card.SetValue("Icon", StringEx::ToUnderscore(name));
  card.SetValue("IsGold", type == ResourceType::Gold);
  card.SetValue("Amount", type == ResourceType::Gold ? DataFormatEx::ToCommaString(amount)
                                                     : DataFormatEx::ToResourceString(amount, true));
  card.MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ResourcesUIPanel)
