/*
 * Shows one map cell as a popup or as a tab and keeps it in step with the cache. Both frames leave
 * the cell to a MapObjectCell: they call Take, initialize their blocks, then call Follow with a
 * Host of three functions. Cache events come back through that Host, either as an update that runs
 * the blocks' Init again or as a close followed by a new popup. MapObjectDescription is one such
 * block and also follows the cell by itself.
 */
#include "screens/kingdom/map_object_popup_content.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_terms.h"
#include "model/map/kingdom_cell_object_client_ex.h"
#include "screens/kingdom/kingdom_screens.h"
#include "state/client_alliance_hall_manager.h"
#include "state/map/map_grid_manager.h"
#include "state/player_state.h"
#include "ui/generic_window.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/ok_content.h"
#include "ui/widgets/game/kingdom_location_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/yes_no_content.h"

namespace orbisk {

const Lifetime& IMapObjectContent::Restart(const Lifetime& lifetime) {
  // Ends what the previous Init subscribed. Without this, each refresh would add another set of
  // listeners and one cell change would run them all. The new lifetime is nested in the given one,
  // so it also ends with the showing.
  if (_init) _init->Terminate();
  _init.emplace(Lifetimes::Define(lifetime));
  return _init->Lifetime();
}

void InitMapObjectBlocks(engine::SceneObject& root, const KingdomLocation& location, const Lifetime& lifetime) {
  for (auto& block : root.GetComponentsInChildren<IMapObjectContent>(engine::Inactive::Include)) {
    // The lifetime is tested before each block because an earlier block's Init may have ended it;
    // the remaining blocks are then skipped.
    if (block && !lifetime.IsTerminated()) block->Init(location, lifetime);
  }
}

// ---- The cell.

bool MapObjectCell::Take(const std::any& data) {
  // The cast matches the exact type: a KingdomLocation passes, a Ref to one does not.
  const auto* location = std::any_cast<KingdomLocation>(&data);
  if (!location) return false;
  _location = MakeRef<KingdomLocation>(*location);
  _cellObj = KingdomScreens::GetCellData(*location);
  // The type is fixed here for the whole showing, with 0 for a cell without an object. Later
  // updates are compared with it, and Refresh leaves it alone.
  _type = _cellObj ? _cellObj->ObjectType : 0;
  return true;
}

void MapObjectCell::Refresh() {
  if (!_location) return;
  // An empty answer keeps the old object, so the host still has something to show until the cell's
  // removal is reported.
  if (auto object = KingdomScreens::GetCellData(*_location)) _cellObj = std::move(object);
}

// Call after Take: without a location, or without a grid, nothing is subscribed and the host is
// not stored. The host's functions usually capture the frame, so `lifetime` must not outlast it.
void MapObjectCell::Follow(const Lifetime& lifetime, Host host) {
  auto* grid = KingdomScreens::MapGrid();
  if (!grid || !_location) return;
  _host = std::move(host);
  // The listener holds its own copy of the lifetime and tests it, so a call that comes after the
  // showing has ended does nothing.
  grid->SubscribeOnCellUpdated(lifetime, [this, lifetime](const Ref<MapCell>& cell) {
    if (!lifetime.IsTerminated()) OnCellObjectChanged(cell);
  });
  grid->SubscribeOnCellRemoved(lifetime, [this, lifetime](MapPoint point) {
    if (!lifetime.IsTerminated()) OnCellRemoved(point);
  });
}

void MapObjectCell::OnCellObjectChanged(const Ref<MapCell>& cell) {
  if (!cell || !_location || !cell->IsLocation(*_location)) return;
  // The object is read from the cache again, not from the event's cell. If none is there the event
  // is dropped, as a freed cell is handled by OnCellRemoved.
  const auto object = KingdomScreens::GetCellData(*_location);
  if (!object) return;
  // With type 2 shown, an object of type 2 updates the frame in place, while one of type 5 goes to
  // Replace(5).
  if (object->ObjectType == _type) {
    _host.update();
    return;
  }
  Replace(object->ObjectType);
}

// The -1 passed on marks a free cell and must differ from 0, for which Replace closes the host and
// opens nothing.
void MapObjectCell::OnCellRemoved(MapPoint point) {
  // The cell is free now: its popup is the empty cell's.
  if (_location && point == MapPoint(*_location)) Replace(-1);
}

void MapObjectCell::Replace(std::int32_t newType) {
  // With another screen on top, closing the host and opening a popup would disturb what the player
  // is looking at, so all screens close and nothing opens.
  if (!_host.isCurrent()) {
    KingdomScreens::CloseAll();
    return;
  }
  // Copied before the close, because the cell's own location may change or go away with the
  // showing.
  const KingdomLocation location = *_location;
  // The host's functions may be replaced by the showing that the close ends.
  const auto close = _host.close;
  // The close comes first, so the old frame is no longer open when the new popup is asked for.
  close();
  if (newType != 0) KingdomNavigation::OpenMapObject(location);
}

bool MapObjectCell::ShowWarning() const {
  // Each reading takes the object from the cache again. Unlike Refresh it also stores an empty
  // answer, so Object() can be null after this call. The null test must stay ahead of the reads of
  // `IsMyNpc` and `MonsterKindId`.
  _cellObj = _location ? KingdomScreens::GetCellData(*_location) : nullptr;
  return _cellObj && !_cellObj->IsMyNpc && Game::HasData() && Game::Data().IsNpcMonster(_cellObj->MonsterKindId);
}

// ---- The popup.

void MapObjectPopupContent::Describe(engine::Members<MapObjectPopupContent>& members) {
  members.Base<PopupContent>().Property("ShowWarning",
                                        [](const MapObjectPopupContent& self) { return self.ShowWarning(); });
}

void MapObjectPopupContent::Open(const KingdomLocation& location) { PopupContent::Open(location); }

void MapObjectPopupContent::Show(const std::any& data) {
  // Take comes first because the title, the blocks and Follow all read what it stores. With data
  // that is not a location the method stops here, and the base Show is not reached.
  if (!_cell.Take(data)) return;
  title = GetTitle();
  const auto& lifetime = Showing();
  InitMapObjectBlocks(Object(), *_cell.Location(), lifetime);
  _cell.Follow(lifetime, MapObjectCell::Host{
                             .isCurrent = [this] { return KingdomScreens::IsCurrent(*this); },
                             .close = [this] { CloseSelf(); },
                             .update = [this] { UpdateState(); },
                         });
  // Binding waits until the cell is taken and the blocks are initialized, so the first values come
  // from the new cell.
  MakeBindReadyAndRebindAll();
  PopupContent::Show(data);
}

// Runs on each update of the same kind. The subscriptions made in Show go on, so Follow is not
// called again; the blocks get the same showing's lifetime, and a block that calls Restart drops
// its earlier listeners.
void MapObjectPopupContent::UpdateState() {
  _cell.Refresh();
  if (_cell.Location()) InitMapObjectBlocks(Object(), *_cell.Location(), Showing());
  RebindAll();
}

std::string MapObjectPopupContent::GetTitle() {
  // A title set on the popup wins; the object's name is used only when there is none.
  // MapObjectTab::GetTitle has the opposite order.
  if (titleText.empty() && CellObject() && Game::HasData())
    return KingdomCellObjectClientEx::GetName(Game::Data(), CellObject().Get());
  return titleText.empty() ? std::string() : LocalizationTerms::Get(titleText);
}

// ---- The tab.

void MapObjectTab::Describe(engine::Members<MapObjectTab>& members) {
  members.Base<Tab>().Property("ShowWarning", [](const MapObjectTab& self) { return self.ShowWarning(); });
}

void MapObjectTab::ActivateCore(const std::any& data) {
  if (!_cell.Take(data)) return;
  const std::string shown = GetTitle();
  // The tab has no title bar of its own here: the title goes to the window around it, which may be
  // absent.
  if (auto* window = ParentWindow()) window->SetLocalizedTitle(shown);
  const auto& lifetime = Activation();
  InitMapObjectBlocks(Object(), *_cell.Location(), lifetime);
  _cell.Follow(lifetime, MapObjectCell::Host{
                             .isCurrent =
                                 [this] {
                                   auto* window = ParentWindow();
                                   // The UI manager's current controller is compared with the
                                   // window, not the tab, so the window is also what gets closed
                                   // below.
                                   return window && KingdomScreens::IsCurrent(*window);
                                 },
                             .close =
                                 [this] {
                                   if (auto* window = ParentWindow()) window->CloseSelf();
                                 },
                             .update = [this] { UpdateState(); },
                         });
  MakeBindReadyAndRebindAll();
}

void MapObjectTab::UpdateState() {
  _cell.Refresh();
  if (_cell.Location()) InitMapObjectBlocks(Object(), *_cell.Location(), Activation());
  RebindAll();
}

std::string MapObjectTab::GetTitle() {
  // The object's name comes first, and the tab's own title serves when there is no object, no game
  // data or an empty name.
  if (_cell.Object() && Game::HasData()) {
    // An object the game data cannot name keeps the tab's own title.
    auto name = KingdomCellObjectClientEx::GetName(Game::Data(), _cell.Object().Get());
    if (!name.empty()) return name;
  }
  return LocalizationTerms::Get(titleKey);
}

// ---- The description block.

void MapObjectDescription::Describe(engine::Members<MapObjectDescription>& members) {
  members.Base<IMapObjectContent>()
      .Property("LocationText", &MapObjectDescription::LocationText)
      .Property("Location", [](const MapObjectDescription& self) { return self._location; })
      .Property("HasLevel", &MapObjectDescription::HasLevel)
      .Property("LevelText", &MapObjectDescription::LevelText)
      .Property("Description", &MapObjectDescription::Description)
      .Property("HasDetailInfo", &MapObjectDescription::HasDetailInfo)
      .Property("InAllianceHallArea", &MapObjectDescription::InAllianceHallArea)
      .ForCode()
      .Property("HealthBarValue", &MapObjectDescription::HealthBarValue)
      .Property("HealthText", &MapObjectDescription::HealthText)
      .Property("Image", &MapObjectDescription::Image)
      .Property("ImageBig", &MapObjectDescription::ImageBig)
      .Property("IsAllianseHall", &MapObjectDescription::IsAllianseHall)
      .ForCode()
      .Action("ShowDetailInfo", &MapObjectDescription::ShowDetailInfo);
}

void MapObjectDescription::Init(const KingdomLocation& location, const Lifetime& lifetime) {
  // Must precede FollowCell, which needs the fresh lifetime; the listener of the last Init ends
  // here.
  const auto& own = Restart(lifetime);
  Object().SetActive(true);
  _location = MakeRef<KingdomLocation>(location);
  _cellObj = nullptr;
  // FollowCell reports only later changes, so the first reading is made here. The call is virtual,
  // so a derived block's own update runs too.
  UpdateState();
  KingdomScreens::FollowCell(own, location, [this] { UpdateState(); });
  MakeBindReadyAndRebindAll();
}

void MapObjectDescription::UpdateState() {
  // A freed cell gives null here, and the old object is not kept. The properties below therefore
  // test `_cellObj` and fall back to empty text, false or zero.
  _cellObj = _location ? KingdomScreens::GetCellData(*_location) : nullptr;
  RebindAll();
}

std::string MapObjectDescription::LocationText() const {
  return _location ? KingdomScreens::LocationText(*_location) : std::string();
}

// Level 0 counts as no level, although LevelText would still give "0" for it.
bool MapObjectDescription::HasLevel() const { return _cellObj && _cellObj->ObjectLevel > 0; }

std::string MapObjectDescription::LevelText() const {
  return _cellObj ? std::to_string(_cellObj->ObjectLevel) : std::string();
}

std::string MapObjectDescription::Description() const {
  return _cellObj && Game::HasData() ? KingdomCellObjectClientEx::GetDescription(Game::Data(), _cellObj.Get())
                                     : std::string();
}

bool MapObjectDescription::HasDetailInfo() const {
  return _cellObj && _cellObj->ObjectType == static_cast<std::int32_t>(KingdomCellObjectType::Monster);
}

void MapObjectDescription::ShowDetailInfo() {
  if (_location) WidgetServices::OpenPopup(PopupId::MonsterInfoPopUp, *_location);
}

bool MapObjectDescription::InAllianceHallArea() const {
  if (!_cellObj || !_location) return false;
  // Only resource generators are looked up, and those of kind 6 are left out.
  if (_cellObj->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::ResourceGenerator) ||
      _cellObj->GeneratorKind == 6)
    return false;
  // The call needs somewhere to put the hall it finds; only whether it found one is used.
  Ref<AllianceHallEssentialInfo> hall;
  return State().AllianceHallManager().GetAllianceHallForDeposite(*_location, hall);
}

float MonsterHealthFraction(const KingdomCellObjectRpc* object) {
  if (!object || object->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::Monster) || !Game::HasData())
    return 0.0f;
  const auto descriptor = Game::Data().GetMonsterDescriptor(object->MonsterKindId, object->ObjectLevel);
  // An unknown kind or level has no health to measure against.
  if (!descriptor || descriptor->Health == 0) return 0.0f;
  // Both numbers become double before the division, so 250 health left of 1000 gives 0.25 and not
  // a whole-number 0. The result is not clamped: health above the descriptor's gives more than 1.
  return static_cast<float>(static_cast<double>(object->MonsterHealth) / static_cast<double>(descriptor->Health));
}

float MapObjectDescription::HealthBarValue() const { return MonsterHealthFraction(_cellObj.Get()); }

std::string MapObjectDescription::HealthText() const {
  // The text never goes below a tenth of a percent, so a nearly dead monster is not shown at zero.
  // With 5 of 100000 left the fraction is 0.00005 and the text uses 0.001, while the bar keeps
  // 0.00005.
  return DataFormatEx::ToPersentString(std::max(0.001f, HealthBarValue()));
}

IconPreloader::Sprite MapObjectDescription::Image() const {
  return _cellObj ? KingdomCellObjectClientEx::GetIcon(WidgetServices::Icons(), _cellObj.Get())
                  : IconPreloader::Sprite{};
}

IconPreloader::Sprite MapObjectDescription::ImageBig() const {
  // HasDetailInfo is true only with an object present, which is what allows `*_cellObj` on the
  // next line.
  if (!HasDetailInfo() || !Game::HasData()) return {};
  return KingdomCellObjectClientEx::GetBigIcon(WidgetServices::Icons(), Game::Data(), *_cellObj);
}

// ---- The canned popups.

namespace PopupsTemplate {

void ShowCantAttackShield() {
  WidgetServices::OpenPopup(PopupId::OkDialogPopUp,
                            OkContent::Data{.content = LocalizationTerms::Get("CantAttackCityWithShield_Report")});
}

void ShowGoToLocation(const Ref<KingdomLocation>& location) { KingdomLocationWidget::Open(location); }

namespace {

// `term` is a localization key, not the text itself. Only the accepting answer carries an action,
// so declining runs nothing from here.
void ShowRecall(const char* term, std::function<void()> acceptEvent) {
  WidgetServices::OpenPopup(PopupId::YesNoDialogPopUp, YesNoContent::Data{.content = LocalizationTerms::Get(term),
                                                                          .title = LocalizationTerms::Get("warning"),
                                                                          .acceptEvent = std::move(acceptEvent)});
}

}  // namespace

void ShowRecallArmyPopup(std::function<void()> acceptEvent) { ShowRecall("RecallArmyConfirm", std::move(acceptEvent)); }

void ShowRecallSatelliteSiegePopup(std::function<void()> acceptEvent) {
  ShowRecall("SatelliteTroopsRecall_Notification", std::move(acceptEvent));
}

}  // namespace PopupsTemplate
}  // namespace orbisk

// The macros stand outside the namespace, hence the full names. IMapObjectContent is not
// registered: its Init is pure virtual, so no object of it can be made.
ORBISK_REGISTER_COMPONENT(orbisk::MapObjectPopupContent)
ORBISK_REGISTER_COMPONENT(orbisk::MapObjectTab)
ORBISK_REGISTER_COMPONENT(orbisk::MapObjectDescription)
