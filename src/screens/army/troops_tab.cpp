/*
 * Fills the troop lists of the barracks and the menagerie from the game data, with the player's
 * totals from the army state, and fills them again when the army changes. The list tabs hand out a
 * collection of unit types, and the binding calls back with one row at a time to be named and
 * initialized. The standalone tab keeps a kind filter and an active unit; its strips and the
 * embedded troop information are filled from these two, so they must be settled before a rebind.
 * Army listeners are tied to the tab's activation, and each activation subscribes anew.
 */
#include "screens/army/troops_tab.h"

#include <algorithm>
#include <string>

#include "engine/templates/component_members.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/items/combat_unit_type_ex.h"
#include "model/localization/localization_terms.h"
#include "screens/army/army_buildings.h"
#include "screens/army/combat_unit_info.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/generic_window.h"
#include "ui/widgets/game/troop_item.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// Compares by value, since two refs to the same unit type may be different objects. A null equals
// nothing, not even another null, so an unset active cell marks no row.
bool SameType(const Ref<CombatUnitType>& a, const Ref<CombatUnitType>& b) { return a && b && *a == *b; }

Collection UnitsOf(const std::vector<Ref<CombatUnitType>>& units) { return Collection::Of(units, SameType); }

// Empty while the game data is not there, so the tab shows no kinds instead of reaching into
// missing data.
std::vector<Ref<CombatUnitType>> BarracksUnits() {
  if (!Game::HasData()) return {};
  return Game::Data().GetBarracksCombatUtits();
}

// The tutorial's lock of a row: its orders take no tap while it holds, through a group over them, so that each keeps
// what the row itself allows (a dismissal only of troops in the city) for when the lock goes.
void SetOrdersLocked(engine::SceneObject& row, bool locked) {
  // A row gets its group at its first lock. Unlocking a row that has none changes nothing, so it
  // returns without adding one.
  auto group = row.GetComponent<engine::ui::CanvasGroup>();
  if (!group) {
    if (!locked) return;
    group = row.AddComponent<engine::ui::CanvasGroup>();
  }
  group->SetInteractable(!locked);
}

// Each order of a row is named after its unit ("Infantry1.Train"), so that a tutorial step or a test finds the row
// of one unit among rows that look alike.
void NameOrders(engine::SceneObject& row, const CombatUnitType& unit) {
  // Inactive buttons are named too, since a row may show them later.
  for (const auto& button : row.GetComponentsInChildren<engine::ui::Selectable>(engine::Inactive::Include)) {
    auto& object = button->Object();
    const std::string& name = object.Name();
    // Cutting at the first dot lets a row be named again for another unit: "Train" becomes
    // "Infantry1.Train", and from there "Infantry2.Train" rather than "Infantry2.Infantry1.Train".
    // A unit name must therefore hold no dot itself, or part of it would stay behind at the next
    // naming.
    const auto dot = name.find('.');
    object.SetName(unit.Name.Value() + "." + (dot == std::string::npos ? name : name.substr(dot + 1)));
  }
}

}  // namespace

// ---- The lists of the barracks and the menagerie.

void ArmyTroopsTab::Describe(engine::Members<ArmyTroopsTab>& members) {
  members.Base<Tab>()
      .Field("_itemsContainer", &ArmyTroopsTab::_itemsContainer)
      .Field("_scroll", &ArmyTroopsTab::_scroll)
      .Property("Troops", &ArmyTroopsTab::Troops)
      .Property("IsEmpty", &ArmyTroopsTab::IsEmpty)
      .Action("SetupTroop", &ArmyTroopsTab::SetupTroop)
      .Action("Open", static_cast<void (ArmyTroopsTab::*)()>(&ArmyTroopsTab::Open));
}

void ArmyTroopsTab::Open() {
  ArmyBuildings::OpenTabFor(State(), *this, _beasts ? BuildingType::Menagerie : BuildingType::Barracks);
}

Collection ArmyTroopsTab::Troops() const {
  if (!Game::HasData()) return {};
  return UnitsOf(_beasts ? Game::Data().GetMenagerieCombatUtits() : Game::Data().GetBarracksCombatUtits());
}

// Called by the binding for each row. The pointer form of any_cast gives null on another type
// instead of throwing, so a row with a foreign element or without a TroopItem is left as it is.
void ArmyTroopsTab::SetupTroop(const CollectionRow& row) {
  const auto* unit = std::any_cast<Ref<CombatUnitType>>(&row.element);
  auto item = row.row ? row.row->GetComponent<TroopItem>() : engine::Handle<TroopItem>{};
  if (!unit || !*unit || !item) return;
  NameOrders(*row.row, **unit);
  item->Initialize(**unit, State().UserArmy().GetTotalAmount(**unit), true);
}

void ArmyTroopsTab::UnlockAll() {
  if (!_itemsContainer) return;
  for (const auto& item : _itemsContainer->GetComponentsInChildren<TroopItem>(engine::Inactive::Include))
    SetOrdersLocked(item->Object(), false);
}

// Locks every row but the one whose tutorial value equals the name given. A row whose value is not
// a string is locked as well. An unknown name locks the whole list.
void ArmyTroopsTab::InitForTutorial(const std::string& exclude) {
  if (!_itemsContainer) return;
  for (const auto& item : _itemsContainer->GetComponentsInChildren<TroopItem>(engine::Inactive::Include)) {
    // Kept in a local because the name pointer below points into it.
    const std::any value = item->GetTutorialValue();
    const auto* name = std::any_cast<std::string>(&value);
    SetOrdersLocked(item->Object(), !name || *name != exclude);
  }
}

void ArmyTroopsTab::ActivateCore(const std::any&) {
  // A fresh opening shows the list from its top: the list grows downwards from the top of the view.
  if (_itemsContainer && HistoryMovingForward()) {
    // The pivot goes to the top centre before the position is zeroed, since the position is
    // measured from the pivot. Going back through the history skips this and keeps the place the
    // player had scrolled to.
    auto& place = _itemsContainer->Transform();
    place.SetPivot({0.5f, 1.0f});
    place.SetAnchoredPosition({0.0f, 0.0f});
  }
  if (_scroll && HistoryMovingForward()) _scroll->SetVerticalNormalizedPosition(1.0f);
  if (!_beasts) UnlockAll();
  // The listener captures this tab, so it is bound to the activation and not to a longer lifetime.
  State().UserArmy().ListenArmyChange(
      Activation(), [this](const Ref<CityArmyChangedNotification>& change) { RebindOnArmyChanged(change); });
  MakeBindReadyAndRebindAll();
}

// The signal fires after the rebind, so that its listeners find the rows already filled.
void ArmyTroopsTab::RebindOnArmyChanged(const Ref<CityArmyChangedNotification>&) {
  RebindAll();
  if (_itemsRefilled) _itemsRefilled->Fire();
}

// The signal is made for the first listener; until then RebindOnArmyChanged finds it empty and
// fires nothing.
void ArmyTroopsTab::ListenItemsRefilled(const Lifetime& lifetime, std::function<void()> listener) {
  if (!_itemsRefilled) _itemsRefilled.emplace(Existence());
  _itemsRefilled->Subscribe(lifetime, std::move(listener));
}

void TroopsTab::Describe(engine::Members<TroopsTab>& members) {
  members.Base<ArmyTroopsTab>().Action("ShowProgress", &TroopsTab::ShowProgress).ForCode();
}

// Takes the front of the training queue alone. An empty queue, or an entry without a unit type,
// opens nothing.
void TroopsTab::ShowProgress() {
  const auto& queue = State().UserArmy().Training();
  if (queue.empty() || !queue.front() || !queue.front()->CombatUnitType) return;
  CombatUnitInfo::OpenForTrain(*queue.front()->CombatUnitType);
}

// ---- One kind of troops.

void TypeUnitPanel::Describe(engine::Members<TypeUnitPanel>& members) {
  members.Property("Image", &TypeUnitPanel::Image)
      .Property("TypeName", &TypeUnitPanel::TypeName)
      .Property("Troops", &TypeUnitPanel::Troops)
      .Property("IsEmpty", &TypeUnitPanel::IsEmpty)
      .Property("Tone", &TypeUnitPanel::Tone)
      .Action("Choose", &TypeUnitPanel::Choose)
      .Action("SetupTroops", &TypeUnitPanel::SetupTroops);
}

// Expects units of one kind, as the first one decides the icon and the name of the whole panel. An
// empty list, or a null first entry, gives UnknownType. The fields and the image are set before
// the bind, which reads them.
void TypeUnitPanel::Init(std::vector<Ref<CombatUnitType>> units, Ref<CombatUnitType> activeCell) {
  _unitList = std::move(units);
  _activeCell = std::move(activeCell);
  _unitType = !_unitList.empty() && _unitList.front() ? _unitList.front()->Kind : CombatUnitKind::UnknownType;
  Image = CombatUnitTypeEx::LoadIcon(WidgetServices::Icons(), _unitType);
  MakeBindReadyAndRebindAll();
}

Collection TypeUnitPanel::Troops() const { return UnitsOf(_unitList); }

// The text's key is the enum's name with "_name" behind it, so renaming a kind also changes the
// key it is looked up by.
std::string TypeUnitPanel::TypeName() const {
  return LocalizationTerms::Get(std::string(EnumName(_unitType)) + "_name");
}

void TypeUnitPanel::Choose() {
  if (chosen) chosen(_unitType);
}

void TypeUnitPanel::SetupTroops(const CollectionRow& row) {
  const auto* unit = std::any_cast<Ref<CombatUnitType>>(&row.element);
  auto item = row.row ? row.row->GetComponent<TroopItemSmall>() : engine::Handle<TroopItemSmall>{};
  if (!unit || !*unit || !item || !Game::HasState()) return;
  NameOrders(*row.row, **unit);
  // A row may still carry a lock from earlier use, so it is lifted at each setup.
  SetOrdersLocked(*row.row, false);
  item->Initialize(**unit, Game::State().UserArmy().GetTotalAmount(**unit), SameType(*unit, _activeCell));
}

// ---- The PC's barracks tab.

void TroopsStandaloneTab::Describe(engine::Members<TroopsStandaloneTab>& members) {
  members.Base<TroopsTab>()
      .Field("_combatUnitInfo", &TroopsStandaloneTab::_combatUnitInfo)
      .Field("_unitsPanel", &TroopsStandaloneTab::_unitsPanel)
      .Property("UnitName", &TroopsStandaloneTab::UnitName)
      .ForCode()
      .Property("KindFilter", &TroopsStandaloneTab::KindFilter)
      .ForCode()
      .Property("TypeCollection", &TroopsStandaloneTab::TypeCollection)
      .Action("OpenUnitKind", &TroopsStandaloneTab::OpenUnitKind)
      .ForCode()
      .Action("SetupTroopType", &TroopsStandaloneTab::SetupTroopType);
}

// Replaces the base activation and does not call it. The units are loaded first, because Show
// picks from them, and the asked unit comes last, so that its view replaces the plain information
// UpdateItems put up. Data of another type is ignored.
void TroopsStandaloneTab::ActivateCore(const std::any& data) {
  UpdateItems();
  State().UserArmy().ListenArmyChange(
      Activation(), [this](const Ref<CityArmyChangedNotification>& change) { RebindOnArmyChanged(change); });
  MakeBindReadyAndRebindAll();
  // A troop card opened this tab on one unit: show it in the view it asked for.
  if (const auto* asked = std::any_cast<TroopTabData>(&data); asked && asked->UnitType)
    Show(*asked->UnitType, asked->State);
}

void TroopsStandaloneTab::UpdateItems() {
  _unitList = BarracksUnits();
  // Kinds are kept in the order they are first met, each once. The list is not cleared, so a later
  // activation adds just the kinds it did not know.
  for (const auto& unit : _unitList)
    if (unit && std::ranges::find(_unitKindList, unit->Kind) == _unitKindList.end())
      _unitKindList.push_back(unit->Kind);
  // With no unit given, the active unit survives when it is of the filter's kind, so reopening the
  // tab keeps the choice.
  FilteredSetUp(nullptr);
  if (_combatUnitInfo && IsActive()) {
    if (_activeUnitType)
      _combatUnitInfo->ShowInfo(*_activeUnitType, Activation());
    else
      _combatUnitInfo->ShowNothing();
  }
  // The activation that called it binds everything once.
}

// Keeps the order of the game data, which decides the unit FilteredSetUp falls back to: the first
// of the kind.
std::vector<Ref<CombatUnitType>> TroopsStandaloneTab::Filtered() const {
  std::vector<Ref<CombatUnitType>> filtered;
  for (const auto& unit : _unitList)
    if (unit && unit->Kind == _filter) filtered.push_back(unit);
  return filtered;
}

void TroopsStandaloneTab::FilteredSetUp(const Ref<CombatUnitType>& unit) {
  const auto filtered = Filtered();
  // A unit given by the caller becomes active without touching the information panel, because Show
  // then opens it in the view asked for. Just the fallback below shows plain information itself.
  if (unit && unit->Kind == _filter) {
    _activeUnitType = unit;
  } else if (!_activeUnitType || _activeUnitType->Kind != _filter) {
    _activeUnitType = filtered.empty() ? nullptr : filtered.front();
    if (_combatUnitInfo && IsActive()) {
      if (_activeUnitType)
        _combatUnitInfo->ShowInfo(*_activeUnitType, Activation());
      else
        _combatUnitInfo->ShowNothing();
    }
  }
  if (_unitsPanel) _unitsPanel->Init(filtered, _activeUnitType);
  // Its callers rebind the tab once they are done: each rebind sets up every kind's strip again.
}

// Choosing the kind already shown keeps the active unit. Another kind moves to its first unit, and
// a kind without units leaves none active and clears the information.
void TroopsStandaloneTab::OpenUnitKind(int value) {
  _filter = static_cast<CombatUnitKind>(value);
  FilteredSetUp(nullptr);
  RebindAll();
}

void TroopsStandaloneTab::Show(const CombatUnitType& unit, TroopTabState state) {
  const auto ref = MakeRef<CombatUnitType>(unit);
  // Beasts are not in the barracks' list, so a beast leaves the filter and the strip alone, while
  // the information panel still shows it.
  if (unit.Kind != _filter && unit.Kind != CombatUnitKind::Beasts) _filter = unit.Kind;
  FilteredSetUp(ref);
  if (_combatUnitInfo && IsActive()) {
    switch (state) {
      case TroopTabState::OpenedForTrain: _combatUnitInfo->ShowForTrain(unit, Activation()); break;
      case TroopTabState::Dismiss: _combatUnitInfo->ShowForDismiss(unit, Activation()); break;
      default: _combatUnitInfo->ShowInfo(unit, Activation()); break;
    }
  }
  RebindAll();
}

void TroopsStandaloneTab::OpenInfo(const CombatUnitType& unit) { Show(unit, TroopTabState::Info); }
void TroopsStandaloneTab::OpenForTrain(const CombatUnitType& unit) { Show(unit, TroopTabState::OpenedForTrain); }
void TroopsStandaloneTab::OpenForDismiss(const CombatUnitType& unit) { Show(unit, TroopTabState::Dismiss); }

// The unit and the filter are set before the opening: they agree in kind, so the
// FilteredSetUp(nullptr) of an activation keeps this unit. Tab::Open is named in full to pass by
// ArmyTroopsTab::Open, which goes through the player's building.
void TroopsStandaloneTab::ShowProgress() {
  const auto& queue = State().UserArmy().Training();
  if (queue.empty() || !queue.front() || !queue.front()->CombatUnitType) return;
  _activeUnitType = MakeRef<CombatUnitType>(*queue.front()->CombatUnitType);
  _filter = _activeUnitType->Kind;
  if (ParentWindow()) Tab::Open();
}

void TroopsStandaloneTab::SetupTroopType(const CollectionRow& row) {
  const auto* kind = std::any_cast<CombatUnitKind>(&row.element);
  auto panel = row.row ? row.row->GetComponent<TypeUnitPanel>() : engine::Handle<TypeUnitPanel>{};
  if (!kind || !panel) return;
  std::vector<Ref<CombatUnitType>> units;
  for (const auto& unit : _unitList)
    if (unit && unit->Kind == *kind) units.push_back(unit);
  // Init binds the panel, with its tone and its tap set already.
  panel->selected = *kind == _filter;
  // The callback holds this tab, so the panel must not call it once the tab is gone.
  panel->chosen = [this](CombatUnitKind chosen) { OpenUnitKind(static_cast<int>(chosen)); };
  // The marked cell is the unit the information panel shows, which for a beast differs from the
  // active unit.
  panel->Init(std::move(units), _combatUnitInfo ? _combatUnitInfo->UnitType() : nullptr);
}

std::string TroopsStandaloneTab::UnitName() const {
  return _activeUnitType ? CombatUnitTypeEx::GetLocalizedName(*_activeUnitType) : std::string();
}

Collection TroopsStandaloneTab::TypeCollection() const { return Collection::Of(_unitKindList); }

void TroopsStandaloneTab::RebindOnArmyChanged(const Ref<CityArmyChangedNotification>&) {
  // The embedded panel follows the army on its own; the strip's counts are set up again.
  const auto filtered = Filtered();
  // Init is given freshly filtered units but the same active unit, so a change of the army does
  // not move the player's choice.
  if (_unitsPanel) _unitsPanel->Init(filtered, _activeUnitType);
  RebindAll();
}

}  // namespace orbisk

// ArmyTroopsTab has protected constructors and serves as a base, so its members are registered
// without a component of its own.
ORBISK_REGISTER_MEMBERS(orbisk::ArmyTroopsTab)
ORBISK_REGISTER_COMPONENT(orbisk::TroopsTab)
ORBISK_REGISTER_COMPONENT(orbisk::Menagerie_TroopsTab)
ORBISK_REGISTER_COMPONENT(orbisk::TypeUnitPanel)
ORBISK_REGISTER_COMPONENT(orbisk::TroopsStandaloneTab)
