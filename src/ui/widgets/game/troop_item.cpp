/*
 * Shows one unit type with an optional count and opens the windows that belong to it. The
 * Initialize overloads of both classes end in SetUp, which stores the type and count, binds the
 * training timer if the unit is in training, and rebinds the row. The getters keep no results:
 * they ask the game data and the player state each time, and answer with an empty or neutral value
 * while there is no type. TroopItemSmall reuses all of this and differs in its active flag and in
 * the window its actions open.
 */
#include "ui/widgets/game/troop_item.h"

#include <algorithm>
#include <memory>

#include "core/text_format.h"
#include "engine/templates/component_members.h"
#include "engine/ui/image.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirement.h"
#include "gamedata/requirements_manager.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "model/items/combat_unit_type_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/navigation/army_navigation.h"
#include "ui/widgets/game/timer_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// Compares the whole type, not just its kind. Null entries and troops without a type are passed
// over, so an empty queue gives false.
bool HoldsType(const std::vector<Ref<Troop>>& queue, const CombatUnitType& type) {
  return std::ranges::any_of(
      queue, [&](const Ref<Troop>& troop) { return troop && troop->CombatUnitType && *troop->CombatUnitType == type; });
}

// Null stands for a missing type as well as for game data not loaded yet; the callers test the
// result before reading a value from it.
Ref<CombatUnitDescriptor> DescriptorOf(const Ref<CombatUnitType>& type) {
  if (!type || !Game::HasData()) return nullptr;
  return Game::Data().GetDescriptorForCombatUnit(*type);
}

// The common way into the unit windows for both row classes, which differ in window and tab. A row
// without a type opens nothing.
void OpenUnitInfo(WindowId window, size_t tab, const Ref<CombatUnitType>& type, TroopTabState state) {
  if (type) WidgetServices::OpenTab(window, tab, TroopTabData{.UnitType = type, .State = state});
}

}  // namespace

namespace ButtleStateEx {

std::string GetLocalization(ButtleState state) {
  switch (state) {
    case ButtleState::Defender: return LocalizationTerms::Get("Defense_Stat");
    case ButtleState::Attacker: return LocalizationTerms::Get("Attack_Stat");
  }
  // Reached by a value outside the two named ones, which gives an empty text.
  return {};
}

}  // namespace ButtleStateEx

void TroopItem::Describe(engine::Members<TroopItem>& members) {
  members.Field("_trainingTimer", &TroopItem::_trainingTimer)
      .ForCode()
      .Field("_upgradeEffect", &TroopItem::_upgradeEffect)
      .ForCode()
      .Property("Name", &TroopItem::Name)
      .Property("Icon", &TroopItem::Icon)
      .Property("BigIcon", &TroopItem::BigIcon)
      .Property("Description", &TroopItem::Description)
      .Property("Locked", &TroopItem::Locked)
      .Property("Need", &TroopItem::Need)
      .Property("HasNeed", &TroopItem::HasNeed)
      .Property("Type", &TroopItem::Type)
      .Property("AttackValue", &TroopItem::AttackValue)
      .Property("DefenceValue", &TroopItem::DefenceValue)
      .Property("HealthValue", &TroopItem::HealthValue)
      .Property("Count", &TroopItem::Count)
      .Property("UnitKind", &TroopItem::UnitKind)
      .ForCode()
      .Property("IsPlayerTroop", &TroopItem::IsPlayerTroop)
      .ForCode()
      .Property("IsTraining", &TroopItem::IsTraining)
      .ForCode()
      .Property("InCity", &TroopItem::InCity)
      .Action("Size", &TroopItem::Size)
      .ForCode()
      .Action("OpenInfo", &TroopItem::OpenInfo)
      .Action("OpenWithDismiss", &TroopItem::OpenWithDismiss)
      .Action("OpenTrainTab", &TroopItem::OpenTrainTab)
      .Action("OpenSkin", &TroopItem::OpenSkin);
}

// The flag is set before SetUp because SetUp ends with the rebind; set afterwards, it would not
// reach the bindings that have just been read.
void TroopItem::Initialize(const CombatUnitType& unitType, std::optional<std::uint64_t> count, bool isPlayerTroop) {
  _isPlayerTroop = isPlayerTroop;
  SetUp(unitType, count);
}

// A troop without a type gives the row a default one, so `_unitType` is not null after this and
// the getters work on that blank type.
void TroopItem::Initialize(const Troop& item, bool isPlayerTroop) {
  Initialize(item.CombatUnitType ? *item.CombatUnitType : CombatUnitType{}, item.Amount, isPlayerTroop);
}

// The order matters: IsTraining reads `_unitType`, so the type is stored first, and the rebind
// comes last so that the getters see the finished row.
void TroopItem::SetUp(const CombatUnitType& unitType, std::optional<std::uint64_t> count) {
  _unitType = MakeRef<CombatUnitType>(unitType);
  _count = count;
  // Rows cloned from one template share its material; each row's effect runs on a copy of its own.
  if (_upgradeEffect && _upgradeEffect->GetMaterial())
    _upgradeEffect->SetMaterial(std::make_shared<engine::Material>(*_upgradeEffect->GetMaterial()));
  // IsTraining guarantees that one of the two queues holds the type, so a unit not in the troop
  // queue must be in the beast queue. A type found in both gets the troop timer.
  if (_trainingTimer && IsTraining()) {
    const TimerKind kind = InTroopTraining() ? TimerKind::TrainTimer : TimerKind::BeastsTrainTimer;
    _trainingTimer->Initialize(kind);
  }
  MakeBindReadyAndRebindAll();
}

std::any TroopItem::GetTutorialValue() const { return _unitType ? _unitType->Name.Value() : std::string(); }

void TroopItem::OpenInfo() { OpenUnitInfo(WindowId::CombatUnitInfo, 0, _unitType, TroopTabState::Info); }

void TroopItem::OpenWithDismiss() { OpenUnitInfo(WindowId::CombatUnitInfo, 0, _unitType, TroopTabState::Dismiss); }

// A unit that still needs research cannot be trained, so its row leads to the information tab
// instead.
void TroopItem::OpenTrainTab() {
  if (Locked()) {
    OpenInfo();
    return;
  }
  OpenUnitInfo(WindowId::CombatUnitInfo, 0, _unitType, TroopTabState::OpenedForTrain);
}

void TroopItem::OpenSkin() {
  if (_unitType) WidgetServices::OpenTab(WindowId::CombatUnitSkin, 0, CombatUnitSkinData{.unitType = _unitType});
}

// Counts what stands in the city now, which is separate from `_count`, the number the row was
// given to show.
bool TroopItem::InCity() const {
  return _unitType && Game::HasState() && Game::State().UserArmy().GetAmountInCity(*_unitType) > 0;
}

std::string TroopItem::Name() const {
  return _unitType ? CombatUnitTypeEx::GetLocalizedName(*_unitType) : std::string();
}

IconPreloader::Sprite TroopItem::Icon() const {
  return _unitType ? WidgetServices::Icons().LoadIcon(*_unitType, false) : nullptr;
}

IconPreloader::Sprite TroopItem::BigIcon() const {
  return _unitType ? WidgetServices::Icons().LoadIcon(*_unitType, true) : nullptr;
}

std::string TroopItem::Description() const {
  return _unitType ? CombatUnitTypeEx::GetLocalizedDescription(*_unitType) : std::string();
}

// Only a research still to be done locks a unit: resources, buildings and room never do.
bool TroopItem::Locked() const {
  // Without player state there is nothing to check against, and the unit counts as unlocked.
  if (!_unitType || !Game::HasState()) return false;
  const auto result = Game::Requirements().ValidateCombatUnitRequirement(*_unitType, 0, Game::TimeSource().Now());
  return std::ranges::any_of(result.FailedRequirements(), [](const RequirementPtr& failed) {
    return dynamic_cast<const ResearchRequirement*>(failed.get()) != nullptr;
  });
}

// One reason is told, and research goes before buildings wherever it stands in the list. If a
// building at level 5, another at level 8 and a research have failed, the text is "Troop_Locked";
// without the research it names the first building with level 5. When neither sort has failed, as
// when just resources are short, the text is empty.
std::string TroopItem::Need() const {
  if (!_unitType || !Game::HasState()) return {};
  const auto result = Game::Requirements().ValidateCombatUnitRequirement(*_unitType, 0, Game::TimeSource().Now());
  // Points into `result`, so `result` has to stay alive until the text is formatted.
  const BuildingRequirement* building = nullptr;
  for (const auto& failed : result.FailedRequirements()) {
    if (dynamic_cast<const ResearchRequirement*>(failed.get())) return LocalizationTerms::Get("Troop_Locked");
    // Keeps the first building but lets the loop go on, because a research may still follow and
    // would replace it.
    if (!building) building = dynamic_cast<const BuildingRequirement*>(failed.get());
  }
  if (!building) return {};
  return Format(LocalizationTerms::Get("Troop_NeedsBuilding"), LocalizationExt::GetLocalizedName(building->Type),
                building->Level);
}

std::string TroopItem::Type() const {
  return _unitType ? LocalizationTerms::Get(Format("{0}_name", EnumName(_unitType->Kind))) : std::string();
}

// The unit's value as the game data gives it, with none of the player's boosts added; defence and
// health work the same way.
std::string TroopItem::AttackValue() const {
  const auto descriptor = DescriptorOf(_unitType);
  return descriptor ? DataFormatEx::ToCommaString(descriptor->Attack) : std::string();
}

std::string TroopItem::DefenceValue() const {
  const auto descriptor = DescriptorOf(_unitType);
  return descriptor ? DataFormatEx::ToCommaString(descriptor->Defence) : std::string();
}

std::string TroopItem::HealthValue() const {
  const auto descriptor = DescriptorOf(_unitType);
  return descriptor ? DataFormatEx::ToCommaString(descriptor->Health) : std::string();
}

// "?" means that the number is not known. A known count of zero is still formatted as a number.
std::string TroopItem::Count() const { return _count ? DataFormatEx::ToCommaString(*_count) : std::string("?"); }

CombatUnitKind TroopItem::UnitKind() const { return _unitType ? _unitType->Kind : CombatUnitKind::UnknownType; }

bool TroopItem::InTroopTraining() const {
  return _unitType && Game::HasState() && HoldsType(Game::State().UserArmy().Training(), *_unitType);
}

bool TroopItem::InBeastTraining() const {
  return _unitType && Game::HasState() && HoldsType(Game::State().UserArmy().BeastTraining(), *_unitType);
}

// The unit counts as training in either queue; the queues are searched only if at least one of
// them is running.
bool TroopItem::IsTraining() const {
  if (!Game::HasState()) return false;
  const auto& army = Game::State().UserArmy();
  if (army.IsTrainQueueEmpty() && army.IsBeastsTrainQueueEmpty()) return false;
  return InTroopTraining() || InBeastTraining();
}

// The template passes the term's id, so one action serves differently worded texts. Without a
// descriptor the size is given as 0 and the sentence keeps its form.
std::string TroopItem::Size(const std::string& localeID) const {
  const auto descriptor = DescriptorOf(_unitType);
  return Format(LocalizationTerms::Get(localeID), descriptor ? descriptor->Size : 0);
}

// Base takes over the bindings of TroopItem, so only the property added here has to be named.
void TroopItemSmall::Describe(engine::Members<TroopItemSmall>& members) {
  members.Base<TroopItem>().Property("IsActive", &TroopItemSmall::IsActive);
}

// The flag here says whether the row is active, where the TroopItem overload of the same shape
// takes isPlayerTroop; `_isPlayerTroop` is left as it was. As there, the flag is set before SetUp
// rebinds.
void TroopItemSmall::Initialize(const CombatUnitType& unitType, std::optional<std::uint64_t> count, bool isActive) {
  _isActive = isActive;
  SetUp(unitType, count);
}

void TroopItemSmall::Initialize(const Troop& item, bool isActive) {
  Initialize(item.CombatUnitType ? *item.CombatUnitType : CombatUnitType{}, item.Amount, isActive);
}

// Small rows lead to the second tab of the barracks window (index 1), the same place TimerWidget
// opens for a troop training timer.
void TroopItemSmall::OpenInfo() { OpenUnitInfo(WindowId::BarracksWide, 1, _unitType, TroopTabState::Info); }

void TroopItemSmall::OpenWithDismiss() { OpenUnitInfo(WindowId::BarracksWide, 1, _unitType, TroopTabState::Dismiss); }

// The same detour for a locked unit as in TroopItem, but it ends in the barracks window through
// this class's OpenInfo.
void TroopItemSmall::OpenTrainTab() {
  if (Locked()) {
    OpenInfo();
    return;
  }
  OpenUnitInfo(WindowId::BarracksWide, 1, _unitType, TroopTabState::OpenedForTrain);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TroopItem)
ORBISK_REGISTER_COMPONENT(orbisk::TroopItemSmall)
