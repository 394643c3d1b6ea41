/*
 * Builds the kingdom picture with its markers and runs its zoom, filters and taps. ActivateCore
 * builds once per enabling: Build clears the layers, asks the server for found objects and
 * alliance members, spawns what the player's state already knows and starts the first zoom.
 * Replies add their markers later, under a lifetime that ends with the next build or when the tab
 * is disabled. All markers pass through SpawnObject into _objectsList, which the filters, the zoom
 * and the name placement walk. A change of scale leads to OnMapZoomed, which resizes the markers
 * and gives the names room.
 */
#include "screens/minimap/minimap_tab.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "assets/resources/async_image.h"
#include "engine/motion/tweens.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/component_members.h"
#include "engine/ui/canvas.h"
#include "game/game.h"
#include "gamedata/boost_bag_ex.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/geometry/map_utility.h"
#include "model/localization/localization_ext.h"
#include "model/map/kingdom_location_ex.h"
#include "model/players/alliance_ex.h"
#include "net/action_service_client.h"
#include "screens/minimap/minimap_animation_controller.h"
#include "screens/minimap/minimap_jump.h"
#include "screens/minimap/minimap_scroll_rect.h"
#include "screens/minimap/trapeze_bound.h"
#include "state/alliances_manager.h"
#include "state/client_alliance_hall_manager.h"
#include "state/client_boosts_bag.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "state/satellites_manager.h"
#include "ui/fades/group_fade.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/kit_button.h"
#include "ui/widgets/panel.h"

namespace orbisk {

namespace {

using Type = KingdomCellObjectType;
using Generator = KingdomCellGeneratorType;
using engine::Ease;
using engine::Handle;
using engine::SceneObject;

constexpr std::int32_t kSearchMinLevel = 0, kSearchMaxLevel = 6;
// The picture rests at kPlainScale for one second, then zooms towards the city for another.
constexpr float kFirstZoomSeconds = 1, kFirstZoomDelay = 1;
constexpr float kPlainScale = 0.8f;
// The filter row waits 20 units below its open place before its first opening, and sinks 40 below
// it when folded again.
constexpr float kFoldedRowDrop = 40, kInitialRowDrop = 20;

engine::Quaternion AboutViewAxis(float degrees) { return engine::Quaternion::Euler({0, 0, degrees}); }

// The kingdom's pictures are large (the zoomed one 1200 x 1200): they stay uploaded while the window waits in its
// pool, so that the minimap opened again draws them without decoding and uploading them on the main thread.
void KeepPicture(const Handle<Icon>& icon, IconPreloader::Sprite picture) {
  if (!icon) return;
  icon->SetPicture(picture);
  if (auto image = icon->GetComponent<assets::AsyncImage>()) image->doNotUnload = true;
}

}  // namespace

const std::vector<MiniMapTab::Search>& MiniMapTab::Searches() {
  // Each of the 16 entries becomes one request, and the markers from its reply take their type and
  // generator from the entry. The last entry asks for lairs: a resource generator without a kind,
  // with the lair flag set.
  static const std::vector<Search> searches{
      {Type::Monster, Generator::EmptyGenerator, false},
      {Type::PassiveRuins, Generator::EmptyGenerator, false},
      {Type::SatelliteCity, Generator::EmptyGenerator, false},
      {Type::ResourceGenerator, Generator::WoodGenerator, false},
      {Type::ResourceGenerator, Generator::FoodGenerator, false},
      {Type::ResourceGenerator, Generator::IronGenerator, false},
      {Type::ResourceGenerator, Generator::SilverGenerator, false},
      {Type::ResourceGenerator, Generator::StoneGenerator, false},
      {Type::ResourceGenerator, Generator::GoldGenerator, false},
      {Type::RuinResourceGenerator, Generator::RuinFoodGenerator, false},
      {Type::RuinResourceGenerator, Generator::RuinStoneGenerator, false},
      {Type::RuinResourceGenerator, Generator::RuinIronGenerator, false},
      {Type::RuinResourceGenerator, Generator::RuinWoodGenerator, false},
      {Type::RuinResourceGenerator, Generator::RuinSilverGenerator, false},
      {Type::RuinResourceGenerator, Generator::RuinGoldGenerator, false},
      {Type::ResourceGenerator, Generator::EmptyGenerator, true},
  };
  return searches;
}

void MiniMapTab::Describe(engine::Members<MiniMapTab>& members) {
  members.Base<AnItemsTab>()
      .Field("animController", &MiniMapTab::animController)
      .Field("bounds", &MiniMapTab::bounds)
      .Field("_miniMapObjectTemplate", &MiniMapTab::_miniMapObjectTemplate)
      .Field("_mapRectTransform", &MiniMapTab::_mapRectTransform)
      .Field("_watchTowerZone", &MiniMapTab::_watchTowerZone)
      .Field("_zoomdedBackCanvasGroup", &MiniMapTab::_zoomdedBackCanvasGroup)
      .Field("_navigationCornersRoot", &MiniMapTab::_navigationCornersRoot)
      .Field("_watchTowerObjects", &MiniMapTab::_watchTowerObjects)
      .Field("_allianceMembersRoot", &MiniMapTab::_allianceMembersRoot)
      .Field("_satellitesRoot", &MiniMapTab::_satellitesRoot)
      .Field("_allianceHallsRoot", &MiniMapTab::_allianceHallsRoot)
      .Field("_userCityRoot", &MiniMapTab::_userCityRoot)
      .Field("_sortingItemsParent", &MiniMapTab::_sortingItemsParent)
      .Field("_sortingTemplate", &MiniMapTab::_sortingTemplate)
      .Field("_sortingButtonArrow", &MiniMapTab::_sortingButtonArrow)
      .Field("_sortingGroupCanvas", &MiniMapTab::_sortingGroupCanvas)
      .Property("_initZoomValue", &MiniMapTab::_initZoomValue)
      .Property("_scrollLimit", &MiniMapTab::_scrollLimit)
      .Field("_itemToZoom", &MiniMapTab::_itemToZoom)
      .Property("_scaleSpeed", &MiniMapTab::_scaleSpeed)
      .Property("_minScale", &MiniMapTab::_minScale)
      .Property("_maxScale", &MiniMapTab::_maxScale)
      .Field("_infoPanel", &MiniMapTab::_infoPanel)
      .Field("_scrollRect", &MiniMapTab::_scrollRect)
      .Field("_backImage", &MiniMapTab::_backImage)
      .Field("_zoomedImage", &MiniMapTab::_zoomedImage)
      .Property("_pcContentWidth", &MiniMapTab::_pcContentWidth)
      .ForCode()
      .Property("BackImage", &MiniMapTab::BackImage)
      .ForCode()
      .Property("BackZoomedImage", &MiniMapTab::BackZoomedImage)
      .ForCode()
      .Action("InfoButtonClick", &MiniMapTab::InfoButtonClick)
      .Action("OpenSortingButtons", &MiniMapTab::OpenSortingButtons);
}

void MiniMapTab::OnCreated() {
  AnItemsTab::OnCreated();
  if (!_scrollRect) return;
  // The listeners belong to the tab's existence and not to a build, so building again does not
  // attach them twice.
  _scrollRect->onScrollAction.AddListener(Existence(),
                                          [this](float step, Vector2 focus) { OnScrollRectZoom(step, focus); });
  _scrollRect->onClickAction.AddListener(Existence(),
                                         [this](const engine::PointerEvent& event) { OnPointerClick(event); });
  _scrollRect->onValueChanged.AddListener(Existence(), [this](const Vector2&) { OnScrollRectValueChanged(); });
}

void MiniMapTab::OnDisabled() {
  // The next enabling builds the picture again; whatever the old build still waits for is dropped.
  _opened = false;
  if (_build) _build->Terminate();
  _build.reset();
  AnItemsTab::OnDisabled();
}

void MiniMapTab::OnLateUpdate() {
  // A build's markers are laid out before the frame draws: the late update of the frame after sees them in place.
  const bool placed = _framesToPlaceMarkers > 0 && --_framesToPlaceMarkers == 0;
  // The exchange stands first so that the flag is cleared even when the markers were placed in the
  // same frame; the other way round, the short circuit would leave it set for another pass.
  if (std::exchange(_foundObjectsCame, false) || placed) OnMapZoomed();
  // Build sets the counter to 2: the first late update brings it to 1 and stays awake, the second
  // brings it to 0, places the names and goes to sleep.
  if (_framesToPlaceMarkers == 0) SleepCalls(Calls::LateUpdate);
}

const Lifetime& MiniMapTab::BuildLifetime() { return _build ? _build->Lifetime() : Existence(); }

IconPreloader::Sprite MiniMapTab::BackImage() const {
  return WidgetServices::Icons().LoadExternalSprite("mini_map_background");
}

IconPreloader::Sprite MiniMapTab::BackZoomedImage() const {
  return WidgetServices::Icons().LoadExternalSprite("mini_map_background_zoomed");
}

// The picture is scaled equally along x and y, so x speaks for both.
float MiniMapTab::CurrentScale() const { return _itemToZoom ? _itemToZoom->Transform().LocalScale().x : 1.0f; }

void MiniMapTab::ActivateCore(const std::any&) {
  // Activating again while still enabled keeps the picture that was built; only OnDisabled clears
  // the flag.
  if (_opened) return;
  _opened = true;
  Build();
}

void MiniMapTab::DeactivateCore() {
  if (animController) animController->OnClose();
}

void MiniMapTab::Build() {
  // Ending the former build first drops its outstanding replies, which would otherwise put their
  // markers into the fresh layers a second time.
  if (_build) _build->Terminate();
  _build.emplace(Lifetimes::Define(Existence(), "MiniMapBuild"));
  // A PC's wide window gets a wider picture, sized before the first zoom moves its pivot to the city: widened about
  // its centre, the kingdom stays in the middle of the view.
  if (Game::IsPCVersion() && _itemToZoom) {
    auto& zoomed = _itemToZoom->Transform();
    zoomed.SetSizeDelta({_pcContentWidth, zoomed.SizeDelta().y});
  }
  if (animController) animController->Init();
  // Emptied together with the layers, so that the filter and zoom passes no longer visit markers
  // of the former build.
  _objectsList.clear();
  for (const auto* layer : {&_navigationCornersRoot, &_watchTowerObjects, &_allianceMembersRoot, &_satellitesRoot,
                            &_allianceHallsRoot, &_userCityRoot})
    AnItemsPanel::ClearContainer(*layer);

  Handle<MiniMapObject> city;
  if (Game::HasState()) {
    // These only send requests; the markers appear when the replies come, after the rest of this
    // build has run.
    for (const auto& search : Searches()) SpawnWatchTowerObject(search);
    SpawnAllianceMembers();
    auto& state = Game::State();
    for (const auto& satellite : state.SatelliteManager().UserSatellites()) {
      if (!satellite || !satellite->SatelliteLocation) continue;
      // Satellites get no name, so GiveNamesRoom neither places one for them nor keeps other names
      // off their pictures.
      SpawnObject(_satellitesRoot, {.location = *satellite->SatelliteLocation,
                                    .type = Type::SatelliteCity,
                                    .userCityRelation = UserCityRelation::My});
    }
    for (const auto& hall : state.AllianceHallManager().AllianceHalls()) {
      if (!hall || !hall->Info || !hall->Info->Location) continue;
      // A hall without a known boost still gets its marker, with the kind left at its default
      // value.
      const auto boost = Game::HasData() ? AllianceHallEx::GetAllianceHallBoost(Game::Data(), *hall->Info) : nullptr;
      SpawnObject(_allianceHallsRoot, {.location = *hall->Info->Location,
                                       .type = Type::AllianceHall,
                                       .ahBoostKind = boost ? boost->Kind : BoostKind{},
                                       .name = LocalizationExt::GetLocalizedName(hall->Info)});
    }
    const auto& home = state.MapManager().Context().User().Location();
    const auto& user = state.StartUserInfo();
    if (home) {
      // The zone, the centring and the first zoom all depend on this marker. Without a home it
      // stays empty: the zone is hidden and the picture itself is centred.
      city = SpawnObject(_userCityRoot, {.location = *home,
                                         .type = Type::UserCity,
                                         .userCityRelation = UserCityRelation::My,
                                         .name = user ? user->CityName.Value() : ""});
    }
  }
  PlaceWatchTowerZone(city);

  if (_itemToZoom) {
    auto& zoomed = _itemToZoom->Transform();
    // The markers above were sized for the scale left from before; the OnMapZoomed call further
    // down sizes them for this one.
    zoomed.SetLocalScale({kPlainScale, kPlainScale, 1});
    zoomed.SetPivot({0.5f, 0.5f});
    // The city in the middle of the view.
    const Vector2 at = city ? city->Object().Transform().AnchoredPosition() : Vector2{};
    // A city at (100, 50) lies (80, 40) from the pivot once scaled by 0.8, so moving the picture
    // by (-80, -40) cancels that out.
    zoomed.SetAnchoredPosition(at * -kPlainScale);
  }
  if (_infoPanel) {
    _infoPanel->SetAlpha(0);
    _infoPanel->Object().Transform().SetLocalScale({0, 0, 0});
    _isInfoPanelOpened = false;
  }
  AnItemsPanel::ClearContainer(_sortingItemsParent);
  if (_sortingTemplate) {
    for (const auto type :
         {MiniMapSortingType::Resources, MiniMapSortingType::Monsters, MiniMapSortingType::Ruins,
          MiniMapSortingType::Satellites, MiniMapSortingType::MonsterLairs, MiniMapSortingType::RuinResource}) {
      auto item = AnItemsPanel::SpawnWidget(_sortingItemsParent, _sortingTemplate, false);
      // The button is named after its filter, so that it can be found (and tapped) by name.
      if (auto button = item->Object().GetComponentInChildren<KitButton>(engine::Inactive::Include))
        button->Object().SetName("MiniMapSorting" + EnumName(type));
      // Init calls back at once with true, so each build starts with its filters on and the
      // matching markers shown.
      item->Init(type, [this](bool value, MiniMapSortingType changed) { OnSortingChaged(value, changed); });
      // Switched on after Init, so that the button has its type and state by the time it shows.
      item->Object().SetActive(true);
    }
  }
  InitSortingGroup();
  // The first zoom starts only after its delay, so sizes, names and the zoomed background have to
  // be set for the starting scale now.
  OnMapZoomed();
  FirstZoom(city);
  KeepPicture(_backImage, BackImage());
  KeepPicture(_zoomedImage, BackZoomedImage());
  RaisePropertyChanged("BackImage");
  StartBackImageFade();
  // The names were given room by where the new markers stood before any layout.
  _framesToPlaceMarkers = 2;
  // The late update may be asleep since the last build, and then nothing would count the frames
  // down.
  WakeCalls();
}

void MiniMapTab::SpawnWatchTowerObject(const Search& search) {
  auto* rpc = WidgetServices::Rpc();
  if (!rpc) return;
  auto request = MakeRef<WatchTowerRequest>();
  request->ObjectType = static_cast<std::int32_t>(search.type);
  request->GeneratorKind = static_cast<std::int32_t>(search.generator);
  request->GeneratorIsMonsterHideout = search.lair;
  request->Range = MakeRef<ObjectLevelRange>();
  request->Range->MinimalLevel = kSearchMinLevel;
  request->Range->MaximalLevel = kSearchMaxLevel;
  // The search is captured by value because the reply comes long after the loop in Build has moved
  // on. The build's lifetime keeps a late reply from reaching a closed or rebuilt picture.
  rpc->GetWatchTowerObjects(request)->Then(BuildLifetime(), [this, search](const Ref<WatchTowerObjects>& reply) {
    if (!reply) return;
    for (const auto& found : reply->Objects) {
      if (!found || !found->Location) continue;
      auto marker = SpawnObject(_watchTowerObjects, {.location = *found->Location,
                                                     .type = search.type,
                                                     .generatorType = search.generator,
                                                     .isMonsterLair = search.lair,
                                                     .isWatchTowerObject = true});
      if (marker) marker->DoAlpha(0, true, false);
    }
    // Found objects show at once when the picture is already zoomed in far enough, and follow the filters: once in
    // the frame for all the replies that came in it, each of which would lay every marker's name out again.
    _foundObjectsCame = true;
    // The frames counted after the build are usually over when a reply comes, so the late update
    // has to be woken to see the flag.
    WakeCalls();
  });
}

void MiniMapTab::SpawnAllianceMembers() {
  auto& state = Game::State();
  const auto alliance = state.AlliancesManager().UserAllianceId();
  // Without an alliance the client pointer stays null, so the one test below covers both a missing
  // alliance and a missing client.
  auto* rpc = alliance ? WidgetServices::Rpc() : nullptr;
  if (!rpc) return;
  const auto& user = state.StartUserInfo();
  const Ref<UserId> player = user ? user->UserId : nullptr;
  rpc->GetAllianceMembers(alliance)->Then(BuildLifetime(), [this, player](const Ref<AllianceMembersList>& reply) {
    if (!reply) return;
    for (const auto& member : reply->Members) {
      // The player's own entry is left out, as Build draws that city itself with its own look and
      // layer.
      if (!member || !member->UserLocation || MapUtility::IsPlayer(member->UserId, player)) continue;
      SpawnObject(_allianceMembersRoot, {.location = *member->UserLocation,
                                         .type = Type::UserCity,
                                         .userCityRelation = UserCityRelation::Ally,
                                         .name = member->CityName.Value()});
    }
    // The new names need room among the old ones. A build sends only one such request, so there
    // are no further replies to gather into one pass, as there are for found objects.
    OnMapZoomed();
  });
}

Handle<MiniMapObject> MiniMapTab::SpawnObject(const Handle<SceneObject>& layer, MiniMapObjectInfo info) {
  // Without a layer, template or bounds the handle returned is empty, so callers must test it
  // before use.
  if (!layer || !_miniMapObjectTemplate || !bounds) return {};
  auto marker = AnItemsPanel::SpawnWidget(layer, _miniMapObjectTemplate, false);
  auto& transform = marker->Object().Transform();
  transform.SetAnchoredPosition(bounds->KingdomLocationToLocalPos(info.location));
  // Undoes the picture's zoom: with a _minScale of 0.5 and a current scale of 2 the marker gets
  // 0.25 and appears at 2 * 0.25 = 0.5, the same as at the smallest scale.
  const float scale = _minScale / CurrentScale();
  transform.SetLocalScale({scale, scale, scale});
  marker->Object().SetName("MiniMapMarker_" + std::to_string(info.location.X) + "_" + std::to_string(info.location.Y));
  marker->Object().SetActive(true);
  // Init marks the marker as shown, so the filters have to be applied after it.
  marker->Init(BuildLifetime(), std::move(info));
  // A filter turned off before the answer came hides what it brings too.
  for (const auto& item : _sortingItemsParent ? _sortingItemsParent->GetComponentsInChildren<MiniMapSortingItem>()
                                              : std::vector<Handle<MiniMapSortingItem>>{}) {
    // During a rebuild the buttons found here are still those of the former build; a marker hidden
    // by one of them is shown again when the new button's Init calls back.
    if (item && !item->IsEnabled() && Selects(item->SortingType(), marker->Info())) marker->SetShown(false);
  }
  _objectsList.push_back(marker);
  return marker;
}

void MiniMapTab::PlaceWatchTowerZone(const Handle<MiniMapObject>& city) {
  if (!_watchTowerZone) return;
  // The zone is drawn around the player's city, so it is hidden when there is none.
  _watchTowerZone->Object().SetActive(city.Get() != nullptr);
  if (!city || !bounds || !Game::HasState()) return;
  const float radius = static_cast<float>(BoostBagEx::GetWatchRadius(Game::State().BoostsBag()));
  // The trapeze's width at the city's own height in the picture.
  const Vector2 at = city->Object().Transform().AnchoredPosition();
  // The width in picture units that a full row of cells takes differs with the height, so it is
  // measured at the city and not once for the whole picture.
  const float width = bounds->GetTrapezeWidthAtGivenHeight(at.y);
  auto& zone = _watchTowerZone->Object().Transform();
  // Turns cells into picture units: a radius of a tenth of KingdomWidth where the trapeze is 600
  // wide gives 60, so the zone becomes 120 wide and 60 high.
  const float across = radius * width / static_cast<float>(KingdomLocationEx::KingdomWidth);
  zone.SetSizeDelta({2 * across, across});
  zone.SetAnchoredPosition(at);
}

bool MiniMapTab::Selects(MiniMapSortingType type, const MiniMapObjectInfo& info) {
  switch (type) {
    // Lairs share the ResourceGenerator type, so the flag is needed to leave them to their own
    // filter.
    case MiniMapSortingType::Resources: return info.type == Type::ResourceGenerator && !info.isMonsterLair;
    case MiniMapSortingType::Monsters: return info.type == Type::Monster;
    case MiniMapSortingType::Ruins: return info.type == Type::PassiveRuins;
    // Tests the type alone, so this filter also hides the player's own satellites and not just
    // those that the watch tower found.
    case MiniMapSortingType::Satellites: return info.type == Type::SatelliteCity;
    case MiniMapSortingType::MonsterLairs: return info.isMonsterLair;
    case MiniMapSortingType::RuinResource: return info.type == Type::RuinResourceGenerator;
  }
  // Reached only by a value outside the enum, which then selects nothing.
  return false;
}

void MiniMapTab::OnSortingChaged(bool value, MiniMapSortingType type) {
  // Cities and alliance halls match no filter, so they stay shown whatever is turned off.
  for (const auto& marker : _objectsList)
    if (marker && Selects(type, marker->Info())) marker->SetShown(value);
}

void MiniMapTab::OnMapZoomed() {
  const float scale = CurrentScale();
  // The scale is a divisor below, so a collapsed picture is left as it is.
  if (scale <= 0) return;
  // Found objects appear above three times the smallest scale: with a _minScale of 0.8 that is
  // beyond 2.4.
  const bool near = scale / _minScale > 3;
  for (const auto& marker : _objectsList) {
    if (!marker) continue;
    // This runs on each step of a zoom. With needUpdate false DoAlpha returns early until the
    // threshold is crossed, so a fade under way is not restarted.
    if (marker->Info().isWatchTowerObject) marker->DoAlpha(near ? 1.0f : 0.0f, false, false);
    marker->SetScale(_minScale / scale);
  }
  // Comes after the loop because names are compared by their world rectangles, which depend on the
  // marker scales just set.
  GiveNamesRoom();
  // Equal limits would make the division below divide by zero. With limits of 0.8 and 4, a scale
  // of 2.4 feeds the curve 1.6 / 3.2 = 0.5.
  if (_zoomdedBackCanvasGroup && _maxScale != _minScale)
    _zoomdedBackCanvasGroup->SetAlpha(
        std::clamp(_zoomedBackAlphaCurve.Evaluate((scale - _minScale) / (_maxScale - _minScale)), 0.0f, 1.0f));
}

// The names keep their size on screen while the markers draw closer together: a name shows only where it covers no
// other named marker's picture and no name shown before it, the player's city's first, then the others in the order
// the markers were made.
void MiniMapTab::GiveNamesRoom() {
  // Measured once for the whole pass: ShowName changes only a name's opacity, so no picture moves
  // while names are placed.
  std::vector<std::pair<const MiniMapObject*, Rect>> pictures;
  for (const auto& marker : _objectsList)
    if (marker && marker->ShowLabel() && marker->_image)
      pictures.emplace_back(marker.Get(), marker->_image->Object().Transform().WorldRect());
  std::vector<Rect> taken;
  const auto covers = [](const Rect& a, const Rect& b) { return !a.Intersect(b).Empty(); };
  const auto place = [&](const engine::Handle<MiniMapObject>& marker) {
    const auto name = marker->NameRect();
    if (!name) return;
    // A name must miss both the names already granted and the pictures of the other named markers;
    // its own picture is excepted, as the two belong together.
    const bool room = std::ranges::none_of(taken, [&](const Rect& other) { return covers(other, *name); }) &&
                      std::ranges::none_of(pictures, [&](const auto& picture) {
                        return picture.first != marker.Get() && covers(picture.second, *name);
                      });
    marker->ShowName(room);
    // A refused name takes up no room, so a later one may still be shown in the same place.
    if (room) taken.push_back(*name);
  };
  const auto own = [](const engine::Handle<MiniMapObject>& marker) {
    return marker->Info().type == KingdomCellObjectType::UserCity &&
           marker->Info().userCityRelation == UserCityRelation::My;
  };
  // Two passes over the same list let the player's city claim its room first, wherever it stands
  // in the list.
  for (const auto& marker : _objectsList)
    if (marker && own(marker)) place(marker);
  for (const auto& marker : _objectsList)
    if (marker && !own(marker)) place(marker);
}

Vector2 MiniMapTab::CanvasPoint(Vector2 screen) const {
  auto canvas = GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  // Without a canvas the point is passed on unchanged, matching the factor of 1 in ScreenPointOf.
  return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

Vector2 MiniMapTab::ScreenPointOf(const SceneObject& object) const {
  auto canvas = GetComponentInParent<engine::ui::Canvas>(engine::Inactive::Include);
  const Vector3 world = object.Transform().WorldPosition();
  const float ppu = canvas ? canvas->Scale().pixelsPerUnit : 1.0f;
  // The way back from CanvasPoint, as OnScrollRectZoom expects its focus in screen pixels: at 2
  // pixels per unit a world point (100, 50) becomes (200, 100).
  return {world.x * ppu, world.y * ppu};
}

engine::TweenHandle MiniMapTab::OnScrollRectZoom(float delta, Vector2 focusPosition, float duration) {
  // Written as a negated comparison so that a NaN step is refused as well as a zero one. The empty
  // handle tells the caller that no zoom was started.
  if (!(std::fabs(delta) > std::numeric_limits<float>::denorm_min()) || !_itemToZoom) return {};
  auto& zoomed = _itemToZoom->Transform();
  const float s = zoomed.LocalScale().x;
  // The step is relative to the current scale, so zooming feels alike near and far: a scale of 1
  // with a speed of 2 and a step of 0.05 aims at 1.1.
  const float target = std::clamp(s + s * _scaleSpeed * delta, _minScale, _maxScale);
  // The former zoom is stopped where it stands, so quick steps each go on from the scale reached
  // and do not compete.
  engine::Tweens::Kill(_itemToZoom);
  // Grow about the focus: the pivot moves there, the picture stays where it is on screen.
  const Vector2 size = zoomed.Size();
  // Before its first layout the picture may have no size to divide by; it then grows about its old
  // pivot.
  if (size.x > 0 && size.y > 0) {
    const Vector2 canvasPoint = CanvasPoint(focusPosition);
    // The focus in the picture's own units, measured from its pivot, which is why dividing by the
    // size gives an offset to add to the old pivot.
    const Vector3 local = zoomed.InverseTransformPoint({canvasPoint.x, canvasPoint.y, 0});
    const Vector2 pivot = zoomed.Pivot();
    const Vector3 before = zoomed.WorldCorners()[0];
    // With a pivot of 0.5, a width of 1000 and a focus 200 right of the pivot, the new pivot is
    // 0.5 + 200 / 1000 = 0.7.
    zoomed.SetPivot({pivot.x + local.x / size.x, pivot.y + local.y / size.y});
    const Vector3 after = zoomed.WorldCorners()[0];
    if (auto parent = _itemToZoom->Parent()) {
      const Vector3 a = parent->Transform().InverseTransformPoint(before);
      const Vector3 b = parent->Transform().InverseTransformPoint(after);
      // Moving the pivot alone shifts the picture. A corner that went from -500 to -700 is brought
      // back by adding 200, worked out in the parent's space because the anchored position is
      // measured there.
      zoomed.SetAnchoredPosition(zoomed.AnchoredPosition() + Vector2{a.x - b.x, a.y - b.y});
    }
  }
  // Each step of the tween runs the zoom pass, so the markers keep their size on screen during the
  // movement and not just at its end.
  return engine::Tweens::Scale(_itemToZoom, {target, target, 1}, duration).OnUpdate(Existence(), [this] {
    OnMapZoomed();
  });
}

void MiniMapTab::FirstZoom(const Handle<MiniMapObject>& city) {
  const Vector2 focus = city ? ScreenPointOf(city->Object()) : ScreenPointOf(*_itemToZoom);
  auto tween = OnScrollRectZoom(_initZoomValue, focus, kFirstZoomSeconds);
  // The handle is empty when _initZoomValue is zero, and then there is nothing to delay or ease.
  if (!tween.IsEmpty()) tween.SetDelay(kFirstZoomDelay).SetEase(Ease::InOutQuad);
}

void MiniMapTab::OnScrollRectValueChanged() {
  if (!_scrollRect) return;
  const float s = CurrentScale();
  if (s <= 0) return;
  // The margin allowed beyond each edge shrinks as the picture grows: a _scrollLimit of 0.4 at
  // scale 2 gives 0.1, so positions from -0.1 to 1.1 are kept.
  const float m = _scrollLimit / s * 0.5f;
  const Vector2 position = _scrollRect->NormalizedPosition();
  const Vector2 clamped{std::clamp(position.x, -m, 1 + m), std::clamp(position.y, -m, 1 + m)};
  // Written only when it differs, so that a change raised by this very call finds the position
  // within its limits and ends there.
  if (clamped != position) _scrollRect->SetNormalizedPosition(clamped);
}

void MiniMapTab::OnPointerClick(const engine::PointerEvent& eventData) {
  // A click comes a moment after its tap, so the tab may no longer be active by then.
  if (!_mapRectTransform || !bounds || !IsActive()) return;
  const Vector2 canvasPoint = CanvasPoint(eventData.position);
  // The map's own space takes scroll and zoom into account, so the same spot leads to the same
  // cell at any scale.
  const Vector3 local = _mapRectTransform->Transform().InverseTransformPoint({canvasPoint.x, canvasPoint.y, 0});
  MiniMapJump::AskGoTo(bounds->LocalPosToKingdomLocation({local.x, local.y}));
}

void MiniMapTab::InitSortingGroup() {
  _isSortingButtonsOpened = false;
  _iniSortingGroupY = 0;
  if (_sortingGroupCanvas) {
    // A fold still running from the last visit would otherwise go on moving the row after this
    // reset.
    engine::Tweens::Kill(_sortingGroupCanvas);
    auto& row = _sortingGroupCanvas->Object().Transform();
    engine::Tweens::Kill(HandleOf(_sortingGroupCanvas->Object()));
    row.SetAnchoredPosition({row.AnchoredPosition().x, -kInitialRowDrop});
    _sortingGroupCanvas->SetAlpha(0);
    _sortingGroupCanvas->SetInteractable(false);
    // Zero opacity alone does not stop a canvas group from catching taps, so the folded row must
    // also let them through to the map.
    _sortingGroupCanvas->SetBlocksRaycasts(false);
  }
  if (_sortingButtonArrow) {
    engine::Tweens::Kill(_sortingButtonArrow);
    // The same angle that OpenSortingButtons gives the arrow for a folded row, so the first tap
    // turns it the right way.
    _sortingButtonArrow->Transform().SetLocalRotation(AboutViewAxis(-90));
  }
}

void MiniMapTab::OpenSortingButtons() {
  _isSortingButtonsOpened = !_isSortingButtonsOpened;
  const bool open = _isSortingButtonsOpened;
  if (_sortingGroupCanvas) {
    auto row = HandleOf(_sortingGroupCanvas->Object());
    // The slide runs on the row's object and the fade on its canvas group, so each has to be
    // stopped through its own handle.
    engine::Tweens::Kill(row);
    engine::Tweens::Kill(_sortingGroupCanvas);
    const float x = row->Transform().AnchoredPosition().x;
    engine::Tweens::AnchoredPosition(row, {x, open ? _iniSortingGroupY : _iniSortingGroupY - kFoldedRowDrop}, 0.4f)
        .SetEase(Ease::OutExpo);
    FadeGroup(_sortingGroupCanvas, open ? 1.0f : 0.0f, 0.2f);
    // Takes effect at once and not when the fade ends, so a row that is folding away no longer
    // takes taps.
    _sortingGroupCanvas->SetInteractable(open);
    _sortingGroupCanvas->SetBlocksRaycasts(open);
  }
  if (_sortingButtonArrow) {
    engine::Tweens::Kill(_sortingButtonArrow);
    engine::Tweens::Rotate(_sortingButtonArrow, AboutViewAxis(open ? 90.0f : -90.0f), 0.2f);
  }
}

void MiniMapTab::InfoButtonClick() {
  _isInfoPanelOpened = !_isInfoPanelOpened;
  if (!_infoPanel) return;
  const bool open = _isInfoPanelOpened;
  auto panel = HandleOf(_infoPanel->Object());
  engine::Tweens::Kill(panel);
  engine::Tweens::Kill(_infoPanel);
  // Closing shrinks the panel only to 0.75 while it fades, whereas Build leaves it at 0: the first
  // opening grows from nothing, later ones from three quarters.
  const float scale = open ? 1.0f : 0.75f;
  engine::Tweens::Scale(panel, {scale, scale, 1}, 0.15f).SetEase(open ? Ease::OutBack : Ease::OutQuad);
  FadeGroup(_infoPanel, open ? 1.0f : 0.0f, 0.15f);
  _infoPanel->SetBlocksRaycasts(open);
}

void MiniMapTab::StartBackImageFade() {
  if (!animController) return;
  auto* sprite = BackImage();
  // Without its picture the kingdom's markers still show.
  if (!sprite || sprite->IsReady() || !IsActive()) {
    animController->OnImageLoaded();
    return;
  }
  // The subscription is tied to this activation, so a picture that arrives after it has ended does
  // not fade the map in. The controller is captured as a handle and tested again when the picture
  // comes.
  sprite->SubscribeOnLoaded(Activation(), [controller = animController] {
    if (controller) controller->OnImageLoaded();
  });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MiniMapTab)
