/*
 * Fills the VIP screens: the status tab with its arc of level markers, the list of levels with
 * boosts that unfold, and the level-up window. The status tab gathers levels and points into its
 * own fields in Renew, which runs on activation and again when the VIP status or the VIP point
 * items change; its text getters then work from those fields. The bonuses tab builds its rows once
 * per activation and hands each one its level, the points and the status. Lists are refreshed by
 * clearing the container and spawning widgets anew, so clearing must come first.
 */
#include "screens/profile/vip_screens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/messages/timer_info_ex.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "protocol/city/item_id.h"
#include "services/analytics/analytics.h"
#include "state/client_inventory.h"
#include "state/client_vip_status_manager.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/lists/an_items_panel.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/boost_item_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// Levels count from 1. With a maximum of 10, both 0 and 11 give null, so callers may pass a level
// without checking it. The range is tested before the cast, since narrowing first could turn a
// huge 64-bit value into a valid level.
Ref<VipLevelDescriptor> Descriptor(std::uint64_t level) {
  if (!Game::HasData() || level == 0 || level > Game::Data().GetMaxVipLevel()) return nullptr;
  return Game::Data().GetVipDescriptorByLevel(static_cast<std::uint32_t>(level));
}

// Only appends, so the caller clears the container beforehand. A null container, template or level
// adds nothing, which is how level 0 ends up with an empty list.
void FillBoosts(const engine::Handle<engine::SceneObject>& container, const engine::Handle<BoostItemWidget>& row,
                const Ref<VipLevelDescriptor>& level) {
  if (!container || !row || !level) return;
  for (const auto& boost : level->Boosts) {
    // A boost of value zero gives the player nothing and gets no row.
    if (!boost || boost->Value == 0) continue;
    if (auto made = AnItemsPanel::SpawnWidget(container, row, true)) made->Initialize(*boost);
  }
}

// The second argument tells analytics which button led to the shop.
void OpenShop(ShopKind kind, const char* from) {
  OpenItemShop(kind);
  Analytics::LogOpenShop("PurchaseShopItems", from);
}

}  // namespace

// The status holds only a reference to its timer, which is looked up here on each call. Without a
// time source, a status, a timer in it or a known timer the result is empty, and callers can take
// that as no time to show.
std::string VipText::TimeLeft(const Ref<VipStatus>& status) {
  if (!Game::HasTimeSource()) return {};
  if (!status || !status->VipTimer) return {};
  const Ref<TimerInfo> timer = Game::Timers().GetTimerInfo(*status->VipTimer);
  return timer ? DataFormatEx::ToTimeString(TimerInfoEx::SecondsToFinish(*timer, Game::TimeSource().Now()), false)
               : std::string();
}

// --- the status ---

void VipStatus_Tab::Describe(engine::Members<VipStatus_Tab>& members) {
  using Self = VipStatus_Tab;
  members.Base<Tab>()
      .Property("levelCircleRadius", &Self::levelCircleRadius)
      .ForCode()
      .Field("_boostTemplate", &Self::_boostTemplate)
      .Field("_itemsContainer", &Self::_itemsContainer)
      .Field("_levelsContainer", &Self::_levelsContainer)
      .Field("_markerTemplate", &Self::_markerTemplate)
      .Property("CurrentVipLevel", &Self::CurrentVipLevel)
      .ForCode()
      .Property("NextVipLevel", &Self::NextVipLevel)
      .ForCode()
      .Property("IsMaxVipLevel", &Self::IsMaxVipLevel)
      .Property("VipStatusPointsProgressText", &Self::VipStatusPointsProgressText)
      .Property("VipStatusPointsProgress", &Self::VipStatusPointsProgress)
      .Property("VipStatusIsActive", &Self::VipStatusIsActive)
      .Action("CurrentVipLevelText", &Self::CurrentVipLevelText)
      .Action("BonusesHeaderText", &Self::BonusesHeaderText)
      .Action("PointsRequirementsText", &Self::PointsRequirementsText)
      .Action("VipStatusTimer", &Self::VipStatusTimer)
      .Action("GetPoints", &Self::GetPoints)
      .Action("ActivateVIPStatus", &Self::ActivateVIPStatus)
      .Action("ExtendVIPStatus", &Self::ExtendVIPStatus)
      .Action("ShowVIPLevelBonuses", &Self::ShowVIPLevelBonuses);
}

// Static, so that other screens can open the tab without an instance, as the level-up window does.
void VipStatus_Tab::Open() { WidgetServices::OpenTab(WindowId::VipStatusInfo, 0, {}); }

void VipStatus_Tab::ActivateCore(const std::any&) {
  PlayerState& state = State();
  // The listeners report later changes, so the present state is read here and drawn by the Renew
  // at the end.
  _vipStatus = state.VipStatusManager().GetState();
  state.VipStatusManager().ListenVipStatusChange(Activation(), [this](const Ref<VipStatus>& status) {
    _vipStatus = status;
    Renew();
  });
  state.Inventory().OnListenInventoryChanged(Activation(), [this](const Ref<InventoryItems>& changed) {
    if (!changed) return;
    // Renew respawns every marker and boost row, so changes to other kinds of items are passed
    // over.
    const bool points = std::ranges::any_of(changed->Items, [](const Ref<InventoryItem>& item) {
      return item && ItemId(item->Itemid).Kind() == ItemKind::VipPoints;
    });
    if (points) Renew();
  });
  Renew();
}

// The order matters: the next level is worked out from the current and the highest one, and the
// points from the next level.
void VipStatus_Tab::Renew() {
  _currVipLevel = _vipStatus ? _vipStatus->VipLevel : 0;
  _maxVipLevel = Game::HasData() ? Game::Data().GetMaxVipLevel() : 0;
  // Stops at the top: of 10 levels, 3 leads to 4, but 10 stays at 10. Without game data the
  // maximum is 0, so the next level is 0 and has no descriptor.
  _nextVipLevel = std::clamp<std::uint64_t>(_currVipLevel + 1, 0, _maxVipLevel);
  _vipPoints = State().VipStatusManager().VipPoints();
  const auto next = Descriptor(_nextVipLevel);
  _pointsNextLevel = next ? next->Points : 0;
  // With 700 points of 1000 this gives 300. The comparison comes first so that a surplus yields 0
  // and the subtraction never goes below zero.
  _pointsForNextLevel = _pointsNextLevel > _vipPoints ? _pointsNextLevel - _vipPoints : 0;

  if (_levelsContainer && _markerTemplate) {
    // Renew runs many times in one activation; without this the markers would pile up.
    AnItemsPanel::ClearContainer(_levelsContainer);
    for (int i = 1; i <= kMarkers; ++i) {
      auto marker = AnItemsPanel::SpawnWidget(_levelsContainer, _markerTemplate, true);
      if (!marker) continue;
      // Places the markers on an arc, the first at 78 degrees and each next one 24 degrees less:
      // 78, 54, 30, 6, then -18. With a radius of 100, marker 2 lands at about (58.8, 80.9). The
      // division by 180 turns degrees into the radians that cos and sin expect.
      const double angle = (78.0 - 24.0 * (i - 1)) * std::numbers::pi / 180.0;
      marker->Object().Transform().SetAnchoredPosition({static_cast<float>(levelCircleRadius * std::cos(angle)),
                                                        static_cast<float>(levelCircleRadius * std::sin(angle))});
      // Every marker up to and including the current level is lit: at level 3, markers 1 to 3. The
      // values are set before the marker binds, so its first binding already sees them.
      marker->SetValue("active", static_cast<std::uint64_t>(i) <= _currVipLevel);
      marker->SetValue("level", std::to_string(i));
      marker->MakeBindReadyAndRebindAll();
    }
  }
  if (_itemsContainer) {
    AnItemsPanel::ClearContainer(_itemsContainer);
    AnItemsPanel::PinToTop(_itemsContainer);
    FillBoosts(_itemsContainer, _boostTemplate, Descriptor(_currVipLevel));
  }
  // Comes last because the bound getters read the fields set above.
  MakeBindReadyAndRebindAll();
}

std::string VipStatus_Tab::VipStatusPointsProgressText() const {
  // At the top there is no further level to count towards, so a fixed text replaces the ratio.
  if (IsMaxVipLevel()) return LocalizationTerms::Get("MaxLevel");
  return Format("{0}/{1}", DataFormatEx::ToCommaString(_vipPoints), DataFormatEx::ToCommaString(_pointsNextLevel));
}

float VipStatus_Tab::VipStatusPointsProgress() const {
  // Zero means that no requirement is known; the bar shows full and the division by zero is
  // avoided. Otherwise 700 of 1000 gives 0.7, and a surplus is capped at 1.
  if (_pointsNextLevel == 0) return 1.0f;
  return std::min(1.0f, static_cast<float>(_vipPoints) / static_cast<float>(_pointsNextLevel));
}

std::string VipStatus_Tab::CurrentVipLevelText(const std::string& key) const {
  // The key comes from the caller, and the localized text behind it holds the {0} that the level
  // fills.
  return Format(LocalizationTerms::Get(key), DataFormatEx::ToCommaString(_currVipLevel));
}

std::string VipStatus_Tab::PointsRequirementsText(const std::string& key) const {
  return Format(LocalizationTerms::Get(key), DataFormatEx::ToCommaString(_pointsForNextLevel));
}

std::string VipStatus_Tab::VipStatusTimer(const std::string& key) const {
  if (!VipStatusIsActive()) return {};
  const std::string left = VipText::TimeLeft(_vipStatus);
  // The label is dropped together with an empty time, so it never stands alone.
  return left.empty() ? std::string() : LocalizationTerms::Get(key) + ": " + left;
}

void VipStatus_Tab::GetPoints() { OpenShop(ShopKind::VipPoints, "VipStatus_Tab_ForVipPoints"); }
void VipStatus_Tab::ActivateVIPStatus() { OpenShop(ShopKind::VipTime, "VipStatus_Tab_ForVipTime"); }
// Extending takes the same way as activating: both buy VIP time in one shop and are reported under
// one label.
void VipStatus_Tab::ExtendVIPStatus() { OpenShop(ShopKind::VipTime, "VipStatus_Tab_ForVipTime"); }
void VipStatus_Tab::ShowVIPLevelBonuses() { WidgetServices::OpenTab(WindowId::VipStatusBonuses, 0, {}); }

// --- the levels ---

void VipStatus_BonusesTabLevelItem::Describe(engine::Members<VipStatus_BonusesTabLevelItem>& members) {
  using Self = VipStatus_BonusesTabLevelItem;
  members.Field("_itemsContainer", &Self::_itemsContainer)
      .Field("_boostTemplate", &Self::_boostTemplate)
      .Property("localeLevel", &Self::localeLevel)
      .Property("localeLevelRequirements", &Self::localeLevelRequirements)
      .Property("Level", &Self::Level)
      .ForCode()
      .Property("LevelDescription", &Self::LevelDescription)
      .Property("NeededPoints", &Self::NeededPoints)
      .Property("HasNeededPoints", &Self::HasNeededPoints)
      .Property("VipStatusIsActive", &Self::VipStatusIsActive)
      .Property("VipStatusTimer", &Self::VipStatusTimer)
      .Property("DetailsIsOpened", &Self::DetailsIsOpened)
      .ForCode()
      .Action("ShowOrHideDetails", &Self::ShowOrHideDetails);
}

void VipStatus_BonusesTabLevelItem::SetVipLevel(const Ref<VipLevelDescriptor>& level, std::uint64_t points,
                                                const Ref<VipStatus>& status) {
  // A missing descriptor leaves the row as it was, without a rebind.
  if (!level) return;
  _vipLevel = level;
  _points = points;
  _status = status;
  // A row starts folded. The flag and the container are reset together, since ShowOrHideDetails
  // expects them to agree.
  _detailsIsOpened = false;
  if (_itemsContainer) AnItemsPanel::ClearContainer(_itemsContainer);
  // Only running VIP time makes the player's level active: a status at rest has a level but no timer.
  _vipStatusIsActive = status && status->VipTimer && static_cast<std::uint64_t>(level->Level) == status->VipLevel;
  MakeBindReadyAndRebindAll();
}

std::string VipStatus_BonusesTabLevelItem::LevelDescription() const {
  if (!_vipLevel) return {};
  return Format("{0} {1}", LocalizationTerms::Get(localeLevel), DataFormatEx::ToCommaString(_vipLevel->Level));
}

std::string VipStatus_BonusesTabLevelItem::NeededPoints() const {
  if (!_vipLevel) return {};
  // Empty once the level is reached. The test also keeps the subtraction below from passing zero:
  // 700 points against 1000 leave 300 to show.
  if (_points >= _vipLevel->Points) return {};
  return Format(LocalizationTerms::Get(localeLevelRequirements),
                DataFormatEx::ToCommaString(_vipLevel->Points - _points));
}

std::string VipStatus_BonusesTabLevelItem::VipStatusTimer() const {
  // Just the row of the player's running level carries the time; SetVipLevel decides which one
  // that is.
  if (!_vipStatusIsActive) return {};
  return LocalizationTerms::Get("Active") + ": " + VipText::TimeLeft(_status);
}

void VipStatus_BonusesTabLevelItem::ShowOrHideDetails() {
  // Flipped first, as the new value decides whether the boosts are spawned. They exist only while
  // the row is open, so a long list of levels stays light.
  _detailsIsOpened = !_detailsIsOpened;
  if (_itemsContainer) {
    AnItemsPanel::ClearContainer(_itemsContainer);
    if (_detailsIsOpened) FillBoosts(_itemsContainer, _boostTemplate, _vipLevel);
  }
  RebindAll();
}

void VipStatus_BonusesTab::Describe(engine::Members<VipStatus_BonusesTab>& members) {
  members.Base<Tab>()
      .Field("_container", &VipStatus_BonusesTab::_container)
      .Field("_levelTemplate", &VipStatus_BonusesTab::_levelTemplate);
}

void VipStatus_BonusesTab::ActivateCore(const std::any&) {
  if (!_container || !_levelTemplate || !Game::HasData()) return;
  AnItemsPanel::ClearContainer(_container);
  AnItemsPanel::PinToTop(_container);
  auto& vip = State().VipStatusManager();
  // Passed as null while VIP is not running, so that no row marks itself active.
  const auto status = vip.VipStatusIsActive() ? vip.GetState() : nullptr;
  // Starts at 1 and includes the maximum, the same range that Descriptor accepts. The rows are a
  // snapshot of this moment: points gained later show after the next activation.
  for (std::uint32_t level = 1; level <= Game::Data().GetMaxVipLevel(); ++level) {
    if (auto item = AnItemsPanel::SpawnWidget(_container, _levelTemplate, true)) {
      item->Object().SetName("VipLevel" + std::to_string(level));
      item->SetVipLevel(Game::Data().GetVipDescriptorByLevel(level), vip.VipPoints(), status);
    }
  }
  MakeBindReadyAndRebindAll();
}

void VipStatus_BonusesTab::DeactivateCore() {
  // The rows go with the tab, and ActivateCore builds them afresh.
  if (_container) AnItemsPanel::ClearContainer(_container);
}

// --- the level-up ---

void VipLevelUpWindow::Describe(engine::Members<VipLevelUpWindow>& members) {
  members.Base<TopWindow>()
      .Property("VipLevel", &VipLevelUpWindow::VipLevel)
      .ForCode()
      .Property("VipTimer", &VipLevelUpWindow::VipTimer)
      .Action("VipText", &VipLevelUpWindow::VipText)
      .Action("CloseWindow", &VipLevelUpWindow::CloseWindow)
      .Action("ShowVipLevelBonuses", &VipLevelUpWindow::ShowVipLevelBonuses);
}

void VipLevelUpWindow::Show(const std::any& data) {
  // The opener may supply the status that was reached; without one, or with a null one, the
  // manager's present state is shown. It is settled before the base Show, so the text has its
  // level by then.
  if (const auto* status = std::any_cast<Ref<VipStatus>>(&data); status && *status) {
    _vipStatus = *status;
  } else {
    _vipStatus = State().VipStatusManager().GetState();
  }
  TopWindow::Show(data);
  // Sent after the base Show, so the tutorial hears of a window that has already been through its
  // showing.
  if (UIManager* manager = Manager()) manager->NotifyOnTutorialAction(engine::HandleOf(*this));
}

std::string VipLevelUpWindow::VipText(const std::string& key) const {
  return _vipStatus ? Format(LocalizationTerms::Get(key), DataFormatEx::ToCommaString(_vipStatus->VipLevel))
                    : std::string();
}

void VipLevelUpWindow::CloseWindow() {
  // A tap that arrives while the window takes no input is ignored.
  if (AcceptsInput()) CloseSelf();
}

void VipLevelUpWindow::ShowVipLevelBonuses() {
  if (!AcceptsInput()) return;
  // The window closes before the tab opens. Open is static and needs nothing from the window just
  // closed.
  CloseSelf();
  VipStatus_Tab::Open();
}

}  // namespace orbisk

// Stands outside the namespace, hence the qualified names. Each component class of these screens
// has its own line.
ORBISK_REGISTER_COMPONENT(orbisk::VipStatus_Tab)
ORBISK_REGISTER_COMPONENT(orbisk::VipStatus_BonusesTabLevelItem)
ORBISK_REGISTER_COMPONENT(orbisk::VipStatus_BonusesTab)
ORBISK_REGISTER_COMPONENT(orbisk::VipLevelUpWindow)
