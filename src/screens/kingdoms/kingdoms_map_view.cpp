/*
 * Builds the map of all kingdoms in the scene and keeps its labels, camera bounds and taps in
 * step. The root creates the view, and the template beside it requests the list and passes the
 * grid to KingdomsMapView::Init, which takes tiles from a pool. A tile hands its kingdoms to four
 * fixed places, and each gets a label on the view's canvas that follows it. Pointer events reach
 * the touch camera, whose taps are raycast back to a place. OnCreated has to come before Init,
 * since it makes the camera, canvas and pool.
 */
#include "screens/kingdoms/kingdoms_map_view.h"

#include <algorithm>
#include <cmath>

#include "core/catch.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/world/world_raycaster.h"
#include "engine/world/world_sprite.h"
#include "game/game.h"
#include "game/settings_manager.h"
#include "model/localization/localization_ext.h"
#include "state/player_state.h"
#include "ui/behaviours/map_room.h"
#include "ui/theme/theme.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"

namespace orbisk {

namespace {

// MakeTile creates one castle object per level in each place; a kingdom whose level is outside 1
// to 5 shows none of them.
constexpr int kCastleLevels = 5;
// The ground of a place of region 1, and of any other.
constexpr engine::Color kRegionOneGround{1.0f, 0.93f, 0.72f, 1};
constexpr engine::Color kOtherGround{0.78f, 0.86f, 0.74f, 1};
// Shared by the wilds under each tile and the land beyond the grid, so that the two run into each
// other.
constexpr engine::Color kWilds{0.25f, 0.42f, 0.62f, 1};

// Null without a player state, so callers have to check it.
Ref<UserInfoCropped> StartUser() { return Game::HasState() ? Game::State().StartUserInfo() : nullptr; }

}  // namespace

// ---- The label.

void KingdomTooltip::Describe(engine::Members<KingdomTooltip>& members) {
  members.Field("flagView", &KingdomTooltip::flagView)
      .Field("bannerWidget", &KingdomTooltip::bannerWidget)
      .ForCode()
      .Property("selfKingdom", &KingdomTooltip::selfKingdom)
      .ForCode()
      .Property("canTeleportKingdom", &KingdomTooltip::canTeleportKingdom)
      .ForCode()
      .Property("wrongTeleportKingdom", &KingdomTooltip::wrongTeleportKingdom)
      .ForCode()
      .Property("KingdomName", &KingdomTooltip::KingdomName)
      .Property("ShowTopAllianceBanner", &KingdomTooltip::ShowTopAllianceBanner)
      .Property("IsMyKingdom", &KingdomTooltip::IsMyKingdom)
      .ForCode()
      .Property("KingdomeLevel", &KingdomTooltip::KingdomeLevel);
}

void KingdomTooltip::Init(engine::Handle<engine::SceneObject> target, Ref<KingdomInfoCropped> info,
                          KingdomsMapView& map) {
  _target = std::move(target);
  _info = std::move(info);
  // Kept as a handle rather than a reference, so that SetPosition can test whether the map still
  // exists.
  _map = map.Object().GetComponent<KingdomsMapView>();
  // Needs _target and _map, so it follows their assignment; the label is in place before its first
  // binding.
  SetPosition();
  if (bannerWidget && _info && _info->TopAlliance) bannerWidget->SetBanner(_info->TopAlliance->AllianceBanner);
  MakeBindReadyAndRebindAll();
  // The name is looked up by kingdom id in the current language, so a change of language needs a
  // rebind.
  Game::Settings().ListenLanguageChange(Existence(), [this] {
    if (_info) RebindAll();
  });
  const auto user = StartUser();
  // A kingdom without geography counts as region 0. Region 1 gets the "can teleport" flag for
  // everyone, another region just for users whose homeland it is: region 3 shows it to a user with
  // HomelandRegion 3.
  const int region = _info && _info->GeographyInfo ? _info->GeographyInfo->Region : 0;
  SetFlagState(region == 1 || (user && region == user->HomelandRegion));
}

void KingdomTooltip::SetFlagState(bool isCanTeleport) {
  if (!flagView) return;
  // The player's own kingdom takes precedence over both teleport flags.
  flagView->SetSpriteName(IsMyKingdom() ? selfKingdom : isCanTeleport ? canTeleportKingdom : wrongTeleportKingdom);
}

// Converts through a fraction of the viewport, because screen pixels and canvas units differ in
// scale. The result counts from the canvas centre: at pixel 250 of a viewport 1000 wide, on a
// canvas 2000 units wide, x is 0.25 × 2000 − 1000 = −500. The size check also prevents a division
// by zero.
std::optional<Vector2> KingdomTooltip::WorldToCanvas(const engine::ui::Canvas& canvas, Vector3 world,
                                                     const engine::Camera& camera) {
  const auto screen = camera.WorldToScreen(world);
  const Vector2 viewport = camera.Viewport();
  if (!screen || viewport.x <= 0 || viewport.y <= 0) return std::nullopt;
  const Vector2 size = canvas.Object().Transform().Size();
  return Vector2{screen->x / viewport.x * size.x - size.x / 2, screen->y / viewport.y * size.y - size.y / 2};
}

void KingdomTooltip::SetPosition() {
  if (!_map || !_target || !_map->Canvas()) return;
  const auto camera = _map->Camera();
  if (!camera) return;
  // Behind the camera a label has no place: it waits far off the canvas.
  const auto at = WorldToCanvas(*_map->Canvas(), _target->Transform().WorldPosition(), *camera);
  Transform().SetAnchoredPosition(at.value_or(Vector2{-100000, -100000}));
}

// The place stands still but the camera moves, so the position is worked out anew each time.
void KingdomTooltip::OnLateUpdate() { SetPosition(); }

std::string KingdomTooltip::KingdomName() const {
  return _info ? LocalizationExt::GetKingdomLocalizedName(_info->KingdomId) : std::string();
}

bool KingdomTooltip::ShowTopAllianceBanner() const { return _info && _info->TopAlliance; }

bool KingdomTooltip::IsMyKingdom() const {
  const auto user = StartUser();
  return _info && user && user->KingdomId == _info->KingdomId;
}

std::string KingdomTooltip::KingdomeLevel() const {
  return _info && _info->GeographyInfo ? std::to_string(_info->GeographyInfo->Level) : std::string();
}

// ---- A kingdom's place.

void KingdomTemplate::Init(Ref<KingdomInfoCropped> info, KingdomsMapView& map) {
  _kingdomInfo = std::move(info);
  // A pooled tile brings its places back with their old labels. Those lie on the map's canvas, so
  // they must be destroyed here before the handle is overwritten.
  if (_tooltip) _tooltip->Object().Destroy();
  _tooltip = map.CreateTooltip(_anchor, _kingdomInfo);
  // Makes the place reachable by kingdom id for FocusKingdom and ScreenPointOf.
  map.AddKingdomToDictionary(_kingdomInfo, *this);
  Show();
}

void KingdomTemplate::Show() {
  // A place that was never given a kingdom stays hidden.
  if (!_kingdomInfo) return;
  Object().SetActive(true);
  if (_tooltip) _tooltip->Object().SetActive(true);
  if (_kingdomInfo->GeographyInfo) SetCastleType(_kingdomInfo->GeographyInfo->Level);
}

// The label lies on the map's canvas, not under the place: it goes with it.
void KingdomTemplate::Hide() {
  Object().SetActive(false);
  if (_tooltip) _tooltip->Object().SetActive(false);
}

void KingdomTemplate::ShowKingdomInfo() {
  if (!_kingdomInfo || !Game::HasState()) return;
  Game::State().KingdomsMapManager().ShowKingdomInfo(_kingdomInfo);
}

void KingdomTemplate::SetCastleType(int level) {
  for (size_t i = 0; i < castles.size(); ++i) {
    // Index 0 holds level 1, so level 3 turns on castles[2] and turns the others off.
    if (castles[i]) castles[i]->SetActive(level == static_cast<int>(i) + 1);
  }
}

void KingdomTemplate::OnDestroyed() {
  // Destroying the place doesn't take the label along, as the label's parent is the canvas.
  if (_tooltip) _tooltip->Object().Destroy();
}

// ---- A tile.

void KingdomsMapTileTemplate::Init(const KingdomTileInfo& info, KingdomsMapView& map) {
  _info = info;
  // A tile without places has nothing to fill.
  const bool anyPlace = std::ranges::any_of(_kingdoms, [](const auto& place) { return static_cast<bool>(place); });
  if (!anyPlace) return;
  // With its places hidden, the tile shows just its wilds; the tints can stay as they are because
  // no ground is visible.
  if (info.IsEmpty) {
    for (const auto& place : _kingdoms) {
      if (place) place->Hide();
    }
    return;
  }
  for (int i = 0; i < 4; ++i) {
    // Clears what an earlier use of the tile left behind, since the loop below touches just the
    // places that have a kingdom now.
    if (_kingdoms[i]) _kingdoms[i]->Hide();
    _material.Vector(i)[3] = 0;
  }
  for (const auto& kingdom : info.KingdomsList) {
    // Both differences are 0 or 1, as GetKingdomsForTilePosition chose the kingdoms by that very
    // rule; other input would index out of range. For the tile at (4, 8), a kingdom at (5, 8)
    // takes mapPosition[1][0], which is place 2.
    const int place = KingdomsMapTools::mapPosition[kingdom->GeographyInfo->X - info.TileWorldCoordinate.x]
                                                   [kingdom->GeographyInfo->Y - info.TileWorldCoordinate.y];
    if (_kingdoms[place]) _kingdoms[place]->Init(kingdom, map);
    // The fourth component of a place's vector carries the region 1 flag that ApplyMaterial turns
    // into a tint.
    _material.Vector(place)[3] = kingdom->GeographyInfo->Region == 1 ? 1.0f : 0.0f;
  }
  ApplyMaterial();
}

void KingdomsMapTileTemplate::SetMaterial(const KingdomsGroundMaterial& material) {
  _material = material;
  ApplyMaterial();
}

void KingdomsMapTileTemplate::ApplyMaterial() {
  for (int i = 0; i < 4; ++i) {
    if (!_kingdoms[i] || !_kingdoms[i]->ground) continue;
    // The flag is stored as a float of 0 or 1, hence the comparison with the midpoint.
    _kingdoms[i]->ground->EditMaterial().Set("tint", _material.Vector(i)[3] > 0.5f ? kRegionOneGround : kOtherGround);
  }
}

// ---- The pool.

KingdomsMapPool::KingdomsMapPool(engine::Handle<engine::SceneObject> parent, TileFactory mapTile)
    : _parentTransform(std::move(parent)), _mapTile(std::move(mapTile)) {
  // Idle tiles are gathered under this object. It has no offset or scaling of its own, so moving a
  // tile under it adds none.
  _poolTransform = engine::SceneObject::Create("Pool", _parentTransform);
  _poolTransform->Transform().SetLocalPosition({0, 0, 0});
  _poolTransform->Transform().SetLocalScale({1, 1, 1});
}

// Reuses the tile returned last and makes a new one when the stack runs out. The result may be
// empty if the factory yields nothing.
engine::Handle<KingdomsMapTileTemplate> KingdomsMapPool::Get() {
  while (!_pooledObjects.empty()) {
    auto tile = _pooledObjects.top();
    _pooledObjects.pop();
    // A tile may have been destroyed while it lay in the pool; its empty handle is dropped and the
    // search goes on.
    if (tile) return tile;
  }
  auto tile = _mapTile(_parentTransform);
  if (tile) tile->SetMaterial(KingdomsGroundMaterial(tile->GetMaterial()));
  return tile;
}

// Takes the tile out of sight, but not its labels, which lie on the canvas. They are hidden or
// replaced when the tile is next initialised.
void KingdomsMapPool::Add(const engine::Handle<KingdomsMapTileTemplate>& tile) {
  if (!tile) return;
  tile->Object().SetActive(false);
  if (_poolTransform) tile->Object().SetParent(_poolTransform);
  _pooledObjects.push(tile);
}

// Destroys the idle tiles and their parent. Tiles in use aren't on the stack and are left alone.
void KingdomsMapPool::ClearPool() {
  while (!_pooledObjects.empty()) {
    if (auto tile = _pooledObjects.top()) tile->Object().Destroy();
    _pooledObjects.pop();
  }
  if (_poolTransform) _poolTransform->Destroy();
  _poolTransform = {};
}

// ---- The pointer surface.

void KingdomsMapInput::OnPointerDown(engine::PointerEvent& event) {
  if (touchCamera) touchCamera->PointerDown(event.pointerId, event.position);
}

void KingdomsMapInput::OnDrag(engine::PointerEvent& event) {
  if (touchCamera) touchCamera->PointerMove(event.pointerId, event.position);
}

void KingdomsMapInput::OnPointerUp(engine::PointerEvent& event) {
  if (touchCamera) touchCamera->PointerUp(event.pointerId, event.position);
}

void KingdomsMapInput::OnScroll(engine::PointerEvent& event) {
  if (touchCamera) touchCamera->Wheel(event.position, event.scrollDelta.y);
}

// ---- The view.

void KingdomsMapView::OnCreated() {
  _touchCamera = Object().AddComponent<engine::TouchCamera>();
  engine::OrbitView view;
  view.pitch = 55;
  view.fieldOfView = 40;
  // The PC's window is wide and its canvas taller in units: the camera comes nearer so that the labels keep apart.
  view.distance = _kind == BuildKind::Pc ? 32 : 45;
  view.farPlane = 2000;
  // The starting distances of 32 and 45 both lie within these limits.
  _touchCamera->SetZoomLimits(25, 120);
  _touchCamera->SetView(view);
  _touchCamera->SetPlane(engine::PanPlane::Ground);
  _touchCamera->SubscribeTapped(Existence(), [this](const Vector2& at) { OnMapClick(at); });

  auto gui = engine::SceneObject::CreateRect("KingdomsMapGUI");
  gui->SetParent(ObjectHandle());
  _canvas = gui->AddComponent<engine::ui::Canvas>();
  _canvas->scaleMode =
      _kind == BuildKind::Pc ? engine::ui::CanvasScaleMode::FixedHeight : engine::ui::CanvasScaleMode::FixedWidth;
  _canvas->referenceUnits = Theme::CanvasUnits(_kind);
  _canvas->minimumOtherUnits = Theme::CanvasMinimumOtherUnits(_kind);
  _canvas->SetSortingLayer(engine::ui::SortingLayer::World);
  _canvas->ApplyScreen();
  // The pointer surface lies on a canvas of its own, under the HUD and the windows, which take their taps first.
  auto input = engine::SceneObject::CreateRect("KingdomsMapInput");
  input->SetParent(ObjectHandle());
  auto inputCanvas = input->AddComponent<engine::ui::Canvas>();
  inputCanvas->SetSortingOrder(kInputSortingOrder);
  inputCanvas->ApplyScreen();
  auto surface = engine::SceneObject::CreateRect("Surface", input);
  // Anchors at opposite corners with a zero size delta stretch the surface over its whole canvas,
  // so that it takes pointers anywhere on the screen.
  surface->Transform().SetAnchors({0, 0}, {1, 1});
  surface->Transform().SetSizeDelta({0, 0});
  surface->AddComponent<KingdomsMapInput>()->touchCamera = _touchCamera;

  // The wild land reaches well beyond the grid, so that a camera at its edge (where the first kingdom lies) shows
  // land rather than the void.
  auto beyond = engine::SceneObject::Create("WildsBeyond", ObjectHandle());
  // Centred under the grid. It lies lower than the tiles' wilds (−0.1 against −0.05) and on a
  // lower layer (−30, then −20 for the wilds and −10 for the grounds), so it can't cover them.
  beyond->Transform().SetLocalPosition({kColumns * _tileSize.x / 2, -0.1f, kRows * _tileSize.y / 2});
  auto wilds = beyond->AddComponent<engine::WorldSprite>();
  wilds->SetSpriteName("map_ground_01");
  wilds->EditMaterial().Set("tint", kWilds);
  wilds->SetFacing(engine::WorldFacing::Ground);
  // Twelve extra tiles in each direction, with the pivot in the middle, make a margin of six tiles
  // on each side.
  wilds->SetSize({(kColumns + 12) * _tileSize.x, (kRows + 12) * _tileSize.y});
  wilds->SetPivot({0.5f, 0.5f});
  wilds->SetLayer(-30);
  // Keeps the land out of the tap's hits, as it belongs to no kingdom.
  wilds->raycastTarget = false;

  // The factory captures this view, which is why the pool is dropped when the view is destroyed.
  _pool = std::make_unique<KingdomsMapPool>(
      ObjectHandle(), [this](const engine::Handle<engine::SceneObject>& parent) { return MakeTile(parent); });
}

void KingdomsMapView::OnDestroyed() { _pool.reset(); }

std::optional<engine::Camera> KingdomsMapView::Camera() const {
  if (!_touchCamera) return std::nullopt;
  return _touchCamera->Camera();
}

// A tile: four places of half its size, each with its ground, a castle per level and the anchor of its label.
engine::Handle<KingdomsMapTileTemplate> KingdomsMapView::MakeTile(const engine::Handle<engine::SceneObject>& parent) {
  auto object = engine::SceneObject::Create("Tile", parent);
  auto tile = object->AddComponent<KingdomsMapTileTemplate>();
  const Vector2 half{_tileSize.x / 2, _tileSize.y / 2};
  // The wild land around the kingdoms; a tile without kingdoms shows only this.
  auto sea = engine::SceneObject::Create("Wilds", object);
  sea->Transform().SetLocalPosition({half.x, -0.05f, half.y});
  auto water = sea->AddComponent<engine::WorldSprite>();
  water->SetSpriteName("map_ground_01");
  water->EditMaterial().Set("tint", kWilds);
  water->SetFacing(engine::WorldFacing::Ground);
  // Two per cent larger than the tile, so that neighbours overlap and leave no seam.
  water->SetSize({_tileSize.x * 1.02f, _tileSize.y * 1.02f});
  water->SetPivot({0.5f, 0.5f});
  water->SetLayer(-20);
  water->raycastTarget = false;
  for (int dx = 0; dx < 2; ++dx) {
    for (int dy = 0; dy < 2; ++dy) {
      // The same table that KingdomsMapTileTemplate::Init reads, so a kingdom's number there leads
      // to the place built here.
      const int number = KingdomsMapTools::mapPosition[dx][dy];
      auto placeObject = engine::SceneObject::Create("Kingdom" + std::to_string(number), object);
      // Puts the centres at a quarter and three quarters of the tile along each axis.
      placeObject->Transform().SetLocalPosition(
          {(static_cast<float>(dx) + 0.5f) * half.x, 0, (static_cast<float>(dy) + 0.5f) * half.y});
      auto place = placeObject->AddComponent<KingdomTemplate>();
      place->ground = placeObject->AddComponent<engine::WorldSprite>();
      // Numbers 0 to 3 give map_ground_01 to map_ground_04.
      place->ground->SetSpriteName("map_ground_0" + std::to_string(1 + number % 6));
      place->ground->SetFacing(engine::WorldFacing::Ground);
      // Slightly smaller than its quarter, which leaves a strip of wilds between neighbouring
      // grounds.
      place->ground->SetSize({half.x * 0.96f, half.y * 0.96f});
      place->ground->SetPivot({0.5f, 0.5f});
      place->ground->SetLayer(-10);
      for (int level = 1; level <= kCastleLevels; ++level) {
        auto castle = engine::SceneObject::Create("Castle" + std::to_string(level), placeObject);
        auto sprite = castle->AddComponent<engine::WorldSprite>();
        sprite->SetSpriteName("user_city" + std::to_string(level));
        sprite->SetFacing(engine::WorldFacing::Billboard);
        sprite->SetSize({3.2f, 3.2f});
        sprite->SetPivot({0.5f, 0.25f});
        castle->SetActive(false);
        // Has to be pushed in level order, since SetCastleType takes the index for the level less
        // one.
        place->castles.push_back(castle);
      }
      // The label hangs below the castle, on the side nearer the viewer.
      auto anchor = engine::SceneObject::Create("Anchor", placeObject);
      anchor->Transform().SetLocalPosition({0, 0, half.y * 0.3f});
      place->SetAnchor(anchor);
      // Stays hidden until a kingdom is assigned and Show activates it.
      placeObject->SetActive(false);
      tile->_kingdoms[number] = place;
    }
  }
  return tile;
}

void KingdomsMapView::Init(const KingdomsMapTools::TileGrid& grid) {
  _mapInfo = grid;
  // Needed before FillMap, which ends by moving the camera to the player's kingdom with this
  // offset added.
  _roomOffset = RoomOffset();
  FillMap();
  InitBoundary();
  ReZoom();
}

void KingdomsMapView::FillMap() {
  // Must be emptied before the tiles are initialised: AddKingdomToDictionary keeps an existing
  // entry, so an old place would win over the new one.
  _kingdomsDictionary.clear();
  // The tiles of an earlier filling go back to the pool.
  for (const auto& tile : _tiles) _pool->Add(tile);
  _tiles.clear();
  if (!_mapInfo) return;
  for (int i = 0; i < kColumns; ++i) {
    for (int j = 0; j < kRows; ++j) InitTile((*_mapInfo)[i][j], i, j);
  }
  // Comes last because the lookup needs the places that InitTile has registered. If the player's
  // kingdom isn't on the grid, the camera stays where it is.
  if (const auto user = StartUser()) FocusKingdom(user->KingdomId);
}

void KingdomsMapView::InitTile(const KingdomTileInfo& info, int x, int y) {
  auto tile = _pool->Get();
  if (!tile) return;
  tile->Object().SetParent(ObjectHandle());
  tile->Transform().SetLocalScale({1, 1, 1});
  // The grid's row runs along world z; y is the height. Tile [0, 0] has its corner at the map's
  // origin.
  tile->Transform().SetLocalPosition({static_cast<float>(x) * _tileSize.x, 0, static_cast<float>(y) * _tileSize.y});
  // The tile is filled while still inactive and shown when its places are set.
  tile->Init(info, *this);
  tile->Object().SetActive(true);
  _tiles.push_back(tile);
}

void KingdomsMapView::InitBoundary() {
  _roomOffset = RoomOffset();
  ApplyBounds();
}

void KingdomsMapView::ApplyBounds() {
  if (!_touchCamera) return;
  // With 12 columns the bounds run from 0.5 to 10.5 tile widths, with 10 rows from 0.5 to 8.5 tile
  // depths plus 5 units. The whole rectangle then shifts by the room offset, as the camera aims at
  // the screen's middle, not the room's.
  const float lowX = 0.5f * _tileSize.x, lowY = 0.5f * _tileSize.y;
  const float highX = (kColumns - 1 - 0.5f) * _tileSize.x, highY = (kRows - 1 - 0.5f) * _tileSize.y + 5;
  _touchCamera->SetBounds(Rect{lowX + _roomOffset.x, lowY + _roomOffset.z, highX - lowX, highY - lowY});
}

// The ground distance from the middle of the HUD's free room to the middle of the screen. Added to
// a point, it gives the camera target that brings this point into the room's middle: with the
// screen's middle at x 10 and the room's at x 7, the camera aims 3 units further. Zero when there
// is no room or a ray misses the ground.
Vector3 KingdomsMapView::RoomOffset() const {
  if (!_touchCamera) return {};
  const auto room = MapRoom::OnScreen(Stage());
  if (!room) return {};
  const Vector2 viewport = _touchCamera->Viewport();
  const auto middle = _touchCamera->PlanePoint({viewport.x / 2, viewport.y / 2});
  const auto roomMiddle = _touchCamera->PlanePoint(room->Center());
  if (!middle || !roomMiddle) return {};
  return {middle->x - roomMiddle->x, 0, middle->z - roomMiddle->z};
}

// The HUD's room changes with its layout (the chat unfolding, the window's shape) and the offset with the zoom: the
// bounds follow, so that the grid's edge rows can always be brought into the room.
void KingdomsMapView::OnUpdate() {
  const Vector3 offset = RoomOffset();
  // Differences under a thousandth of a unit are ignored, which spares resetting the bounds each
  // frame.
  if (std::abs(offset.x - _roomOffset.x) < 1e-3f && std::abs(offset.z - _roomOffset.z) < 1e-3f) return;
  _roomOffset = offset;
  ApplyBounds();
}

// The two steps cancel out; SetZoom simply runs twice with a changed value.
void KingdomsMapView::ReZoom() {
  if (!_touchCamera) return;
  _touchCamera->SetZoom(_touchCamera->Zoom() + 0.1f);
  _touchCamera->SetZoom(_touchCamera->Zoom() - 0.1f);
}

void KingdomsMapView::FocusKingdom(int kingdomId) {
  const auto place = Kingdom(kingdomId);
  if (!place || !place->Anchor() || !_touchCamera) return;
  const Vector3 anchor = place->Anchor()->Transform().WorldPosition();
  // Aims 6 units back along z from the label's anchor, with the offset added so that the kingdom
  // appears in the free room rather than behind the HUD.
  _touchCamera->MoveTo({anchor.x + _roomOffset.x, anchor.y, anchor.z - 6 + _roomOffset.z}, 0.5f);
}

void KingdomsMapView::AddKingdomToDictionary(const Ref<KingdomInfoCropped>& info, KingdomTemplate& place) {
  if (!info) return;
  // The first place registered for an id stays; later ones with the same id are ignored.
  _kingdomsDictionary.try_emplace(info->KingdomId, place.Object().GetComponent<KingdomTemplate>());
}

engine::Handle<KingdomTemplate> KingdomsMapView::Kingdom(int kingdomId) const {
  const auto found = _kingdomsDictionary.find(kingdomId);
  return found == _kingdomsDictionary.end() ? engine::Handle<KingdomTemplate>{} : found->second;
}

// Empty when the kingdom isn't on the map, when there is no camera or when the place has no point
// on the screen.
std::optional<Vector2> KingdomsMapView::ScreenPointOf(int kingdomId) const {
  const auto place = Kingdom(kingdomId);
  const auto camera = Camera();
  if (!place || !camera) return std::nullopt;
  const auto screen = camera->WorldToScreen(place->Object().Transform().WorldPosition());
  if (!screen) return std::nullopt;
  return Vector2{screen->x, screen->y};
}

engine::Handle<KingdomTooltip> KingdomsMapView::CreateTooltip(const engine::Handle<engine::SceneObject>& anchor,
                                                              const Ref<KingdomInfoCropped>& info) {
  // An empty handle is a valid answer: the place then works without a label.
  if (!_templates || !_canvas) return {};
  auto description = _templates->Load(kTooltipTemplate);
  if (!description) return {};
  auto made = engine::TemplateInstantiator::Instantiate(*description, _canvas->ObjectHandle());
  auto tooltip = made.root ? made.root->GetComponent<KingdomTooltip>() : engine::Handle<KingdomTooltip>{};
  if (!tooltip) {
    // Removes the instance already made, which would otherwise stay on the canvas without an
    // owner.
    if (made.root) made.root->Destroy();
    Log::Error(std::string("The label of a kingdom has no KingdomTooltip: ") + kTooltipTemplate);
    return {};
  }
  tooltip->Transform().SetLocalScale({1, 1, 1});
  // Anchored to the centre because WorldToCanvas counts from there.
  tooltip->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  tooltip->Init(anchor, info, *this);
  return tooltip;
}

void KingdomsMapView::OnMapClick(Vector2 screen) {
  const auto camera = Camera();
  if (!camera) return;
  std::vector<engine::RaycastHit> hits;
  engine::WorldRaycaster::Raycast(Stage(), *camera, screen, hits);
  // Puts the hit with the highest layer first, then the highest order, then the greatest depth;
  // ties keep the raycaster's order.
  std::ranges::stable_sort(hits, [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    return a.depth > b.depth;
  });
  for (const auto& hit : hits) {
    if (!hit.object) continue;
    // Castles are children of a place and the ground sits on the place itself, so the search
    // upwards finds it from either. Hits without a place are passed over, and the first one found
    // ends the search.
    if (auto place = hit.object->GetComponentInParent<KingdomTemplate>()) {
      place->ShowKingdomInfo();
      return;
    }
  }
}

// ---- The instance.

void KingdomsMapTemplate::InitMap() {
  if (!Game::HasState()) return;
  auto& manager = Game::State().KingdomsMapManager();
  Catch::Error(
      [&] {
        manager.GetKingdomsList()->Then(Existence(), [this](const Ref<KingdomsList>& reply) {
          // The view can be gone by the time the reply arrives.
          if (!_mapView) return;
          // A null reply still fills the map, with tiles that are all empty.
          _mapView->Init(
              KingdomsMapTools::GetTileInfoMap(reply ? reply->List : std::vector<Ref<KingdomInfoCropped>>{}));
        });
      },
      "Exception while asking for the kingdoms: {0}");
}

// ---- The root.

// The root may outlive the player's state (a restart makes a new one): it is the view only while both exist.
void KingdomsMapRoot::OnCreated() {
  auto* manager = Manager();
  if (!manager) return;
  // Defined under the manager's lifetime, so the attachment ends with the manager or with this
  // root, whichever goes first.
  _attachment.emplace(Lifetimes::Define(manager->ManagerLifetime(), "kingdomsMapView"));
  manager->AttachView(_attachment->Lifetime(), *this);
}

void KingdomsMapRoot::OnDestroyed() {
  if (_attachment) _attachment->Terminate();
}

// Looked up at each use instead of being stored, because the player's state can be replaced while
// the root lives on.
KingdomsMapManager* KingdomsMapRoot::Manager() const {
  return Game::HasState() ? &Game::State().KingdomsMapManager() : nullptr;
}

void KingdomsMapRoot::StartLoad() {
  // Ends a load already begun, so that two routines don't run side by side.
  StopLoad();
  _routine = StartRoutine(LoadView());
}

void KingdomsMapRoot::StopLoad() {
  // _routine stays set after LoadView has finished, so it also marks that a load was begun here;
  // without one there is nothing to undo.
  if (!_routine) return;
  _routine->Stop();
  _routine.reset();
  // A load stopped during its two frames of waiting has not reached the manager, so Unload depends
  // on Loaded.
  if (auto* manager = Manager(); manager && manager->Loaded()) manager->Unload();
}

engine::Routine KingdomsMapRoot::LoadView() {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  // Asked for after the wait, as the state may have gone in the meantime.
  if (auto* manager = Manager()) manager->Load();
}

void KingdomsMapRoot::Create() {
  // Keeps at most one map instance under the root.
  Destroy();
  auto object = engine::SceneObject::Create("KingdomsMap", ObjectHandle());
  // Inactive until both components are added and _mapView is set, so that the map isn't active
  // half built.
  object->SetActive(false);
  auto view = object->AddComponent<KingdomsMapView>(_templates, _kind);
  object->AddComponent<KingdomsMapTemplate>()->_mapView = view;
  object->SetActive(true);
  _mapInstance = object;
}

void KingdomsMapRoot::Destroy() {
  if (_mapInstance) _mapInstance->Destroy();
  // Clearing the handle makes a second Destroy harmless and lets View answer with an empty one.
  _mapInstance = {};
}

engine::Handle<KingdomsMapView> KingdomsMapRoot::View() const {
  // A map under an inactive root counts as no view, so Camera is empty then as well.
  if (!_mapInstance || !Object().ActiveInHierarchy()) return {};
  return _mapInstance->GetComponent<KingdomsMapView>();
}

std::optional<engine::Camera> KingdomsMapRoot::Camera() const {
  auto view = View();
  return view ? view->Camera() : std::nullopt;
}

engine::Handle<KingdomsMapRoot> KingdomsMapRoot::Shown() {
  return engine::Stage::Current().FindObjectOfType<KingdomsMapRoot>();
}

}  // namespace orbisk

// Labels come from a template that CreateTooltip instantiates, whereas the tiles, places and view
// are added in code.
ORBISK_REGISTER_COMPONENT(orbisk::KingdomTooltip)
