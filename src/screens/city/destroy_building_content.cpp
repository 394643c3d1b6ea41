/*
 * Show reads the cell the popup was opened for and stores its building, its requirements and the
 * fragments to return; the bound properties only read those fields. Two orders lead out from
 * there. The timed one is sent directly, while the immediate one first looks for a demolition card
 * and may pass through the purchase popup before it is sent. The reply to the timed order is tied
 * to this showing of the popup and the reply to the immediate one to the game, which is why only
 * the first handler may use the popup's own fields.
 */
#include "screens/city/destroy_building_content.h"

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/gd_consts.h"
#include "gamedata/requirements_manager.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "net/action_service_client.h"
#include "screens/city/city_ui.h"
#include "services/analytics/analytics.h"
#include "state/player_state.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void DestroyBuildingContent::Describe(engine::Members<DestroyBuildingContent>& members) {
  members.Base<PopupContent>()
      .Field("gemFragmentWidget", &DestroyBuildingContent::gemFragmentWidget)
      .Field("_itemHint", &DestroyBuildingContent::_itemHint)
      .Field("_hintParent", &DestroyBuildingContent::_hintParent)
      .Property("TimeCost", &DestroyBuildingContent::TimeCost)
      .Property("BoostIcon", &DestroyBuildingContent::BoostIcon)
      .Property("CardHaveCount", &DestroyBuildingContent::CardHaveCount)
      .Property("IsShowGemFragments", &DestroyBuildingContent::IsShowGemFragments)
      .Action("DestryImmediate", &DestroyBuildingContent::DestryImmediate)
      .Action("DestroyInTime", &DestroyBuildingContent::DestroyInTime)
      .Action("OnClickGemFragments", &DestroyBuildingContent::OnClickGemFragments);
}

// The amount is summed from the building requirements themselves: if levels 1, 2 and 3 asked for
// 10, 20 and 30 of a matching item, a building of level 3 yields one item with a count of 60. An
// item matches when its id starts with one of the configured prefixes, and the result carries the
// id of the last match.
Ref<InventoryItem> DestroyBuildingContent::GemFragmentsOf(BuildingType type, int level) {
  const auto& data = Game::Data();
  const auto& returned = GDConsts::ItemsToAddOnDestroyBuildings();
  std::uint64_t sum = 0;
  std::string id;
  for (const auto& descriptor : data.GetDescriptorForBuilding(type)->Levels) {
    if (!descriptor || descriptor->Level < 1 || descriptor->Level > level) continue;
    for (const auto& requirement : descriptor->Requirements) {
      if (!requirement) continue;
      for (const auto& prefix : returned) {
        if (!requirement->InventoryId.starts_with(prefix)) continue;
        sum += requirement->InventoryCount;
        id = requirement->InventoryId;
      }
    }
  }
  // Null rather than an item with a zero count, because IsShowGemFragments and the tap handler
  // test only the pointer.
  if (sum == 0 || id.empty()) return nullptr;
  auto item = MakeRef<InventoryItem>();
  item->Itemid = id;
  item->Count = sum;
  return item;
}

void DestroyBuildingContent::Show(const std::any& data) {
  const auto* cell = std::any_cast<CityCellId>(&data);
  if (!cell) return;
  _cellId = MakeRef<CityCellId>(*cell);
  const auto& found = Game::State().City().GetCell(cell->Id);
  _building = found ? found->Building : nullptr;
  // Cleared before the lookup below, so that a cell without a building shows an empty time and no
  // fragments instead of values from an earlier Show.
  _validationResult.reset();
  _tempGemFragment = nullptr;
  if (_building) {
    // Validated for the level the building has now, not for the next one, since TimeCost is
    // derived from the build time of the level that comes down.
    _validationResult = Game::Requirements().ValidateBuildingRequirements(_building->BuildingType, _building->Level,
                                                                          Game::TimeSource().Now());
    _tempGemFragment = GemFragmentsOf(_building->BuildingType, _building->Level);
  }
  if (gemFragmentWidget && _tempGemFragment) {
    gemFragmentWidget->Init(*_tempGemFragment, false);
    gemFragmentWidget->AddClick(Showing(), [self = engine::HandleOf(*this)] {
      if (self) self->OnClickGemFragments();
    });
  }
  // The rebind reads TimeCost and IsShowGemFragments, so it has to follow the filling of the
  // fields above.
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

void DestroyBuildingContent::OnClickGemFragments() {
  if (!_tempGemFragment || !_itemHint) return;
  // The bubble hangs under the configured parent, else under the fragments' card, else under an
  // empty handle.
  const auto parent = _hintParent         ? _hintParent
                      : gemFragmentWidget ? gemFragmentWidget->Object().Self()
                                          : ObjectHandle();
  auto hint = engine::SceneCloner::Clone(_itemHint->Object(), parent)->GetComponent<GenericItemHint>();
  if (hint) hint->Show(*_tempGemFragment, parent, kHintSeconds);
}

std::string DestroyBuildingContent::TimeCost() const {
  // A level that takes 3600 seconds to build shows 1800 seconds here.
  return _validationResult ? DataFormatEx::ToTimeString(_validationResult->TimeInSecs() / 2, false) : std::string();
}

IconPreloader::Sprite DestroyBuildingContent::BoostIcon() const { return WidgetServices::Icons().LoadIcon(_card); }

std::string DestroyBuildingContent::CardHaveCount() const {
  const auto count = Game::HasState() ? Game::State().Inventory().Get(_card.Str()) : 0;
  return LocalizationTerms::Get("YouHave_Hint") + " x" + std::to_string(count);
}

void DestroyBuildingContent::DestryImmediate() {
  if (!AcceptsInput() || !_cellId) return;
  // Without a card nothing is sent yet: the purchase popup sends the order from its buy action.
  // That action holds a handle to this popup and does nothing if the popup is gone by then.
  if (Game::State().Inventory().GetEx(EnumName(ItemKind::CardDeleteBuilding))->Count > 0) {
    SendImmediate();
    return;
  }
  WidgetServices::OpenPopup(PopupId::BuyCardPopup, BuyCardData{.itemKind = ItemKind::CardDeleteBuilding,
                                                               .OnBuyAction = [content = engine::HandleOf(*this)] {
                                                                 if (content) content->SendImmediate();
                                                               }});
}

void DestroyBuildingContent::SendImmediate() {
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc || !_cellId) return;
  // The handler keeps its own references, because by the time of the reply the popup may be closed
  // or its fields may belong to another cell.
  const auto cell = _cellId;
  const auto building = _building;
  // The demolition is done whatever becomes of the popup, so its reply belongs to the game.
  rpc->DestroyBuildingImmediately(cell)->Then(Game::Lifetime(), [cell, building](const Ref<BoolAck>& ack) {
    if (!ack || !ack->Result) return;
    CityUi::CloseAll();
    if (building)
      Analytics::LogDestroyBuilding("card", std::to_string(cell->Id), std::string(EnumName(building->BuildingType)),
                                    std::to_string(building->Level));
  });
}

void DestroyBuildingContent::DestroyInTime() {
  if (!AcceptsInput() || !_cellId) return;
  ActionServiceClient* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  // The handler uses `this`, so it is bound to Showing() and not to the game's lifetime.
  rpc->DeconstructBuilding(_cellId)->Then(Showing(), [this](const Ref<BoolAck>& ack) {
    if (!ack) return;
    // Only a successful reply logs and closes the popup. A busy build queue is explained in a
    // popup of its own, and any other refusal goes to the common error display.
    if (ack->Result) {
      LogDestroyed("time");
      CloseSelf();
    } else if (ack->ErrorMessageId == ErrorMessageId::BuildQueueIsNotEmpty) {
      WidgetServices::OpenPopup(PopupId::UpgradingInProcessPopup, {});
    } else {
      WidgetServices::ShowError(ack->ErrorMessageId);
    }
  });
}

void DestroyBuildingContent::LogDestroyed(const char* how) const {
  if (!_cellId || !_building) return;
  Analytics::LogDestroyBuilding(how, std::to_string(_cellId->Id), std::string(EnumName(_building->BuildingType)),
                                std::to_string(_building->Level));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::DestroyBuildingContent)
