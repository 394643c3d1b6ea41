#include "city/scene/city_scene.h"

#include <cmath>
#include <string>
#include <utility>

#include "city/scene/building_level_icon_component.h"
#include "city/scene/city_collider.h"
#include "city/scene/city_drag_panel.h"
#include "city/scene/city_layout.h"
#include "city/scene/city_viewport.h"
#include "city/scene/place_component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "engine/ui/canvas.h"
#include "engine/world/world_sprite.h"
#include "ui/behaviours/vfx_switcher.h"
#include "ui/theme/theme.h"

namespace orbisk {

namespace {

using engine::Handle;
using engine::SceneObject;
using engine::WorldSprite;

struct Look {
  const char* sprite;
  float size;
  float pivotY;
  CityLayer layer;
  int order = 0;
};

constexpr Look kGrass{"city_grass", 8, 0, CityLayer::Ground};
constexpr Look kRoad{"terrain_road", CityLayout::kTileFrame, 0.5f, CityLayer::Ground, 1};
constexpr Look kSquare{"city_square", CityLayout::kBuildingFrame * 1.6f, 0.5f, CityLayer::Ground, 2};
constexpr Look kPlate{"city_plate", CityLayout::kBuildingFrame, 0.5f, CityLayer::Plates};
constexpr Look kField{"city_field_plot", CityLayout::kBuildingFrame, 0.5f, CityLayer::Plates};
constexpr Look kHighlight{"city_highlight", CityLayout::kBuildingFrame, 0.5f, CityLayer::Plates, 1};
constexpr Look kWallX{"wall_x", CityLayout::kShapeFrame, CityLayout::kShapePivotY, CityLayer::Buildings};
constexpr Look kWallY{"wall_y", CityLayout::kShapeFrame, CityLayout::kShapePivotY, CityLayer::Buildings};
constexpr Look kTower{"wall_tower", CityLayout::kShapeFrame, CityLayout::kShapePivotY, CityLayer::Buildings};
constexpr Look kGate{"wall_gate", CityLayout::kShapeFrame * 1.3f, CityLayout::kShapePivotY, CityLayer::Buildings};
constexpr Look kConifer{"tree_conifer", CityLayout::kShapeFrame, CityLayout::kShapePivotY, CityLayer::Buildings};
constexpr Look kRoundTree{"tree_round", CityLayout::kShapeFrame, CityLayout::kShapePivotY, CityLayer::Buildings};
// What the graphics settings switch: a pond, a cloud's shadow, birds and the sun's rays.
constexpr Look kPond{"map_lake_01", 10, 0.5f, CityLayer::Ground, 3};
constexpr Look kCloudShadow{"map_cloud_shadow", 9, 0.5f, CityLayer::Plates, 2};
constexpr Look kBirds{"map_birds", 3, 0.5f, CityLayer::Effects};
constexpr Look kRays{"map_ray", 4, 0, CityLayer::Effects};

// Taps on the city go to its CityColliders, so no picture of it is a tap target of its own.
Handle<WorldSprite> Put(const Handle<SceneObject>& parent, const Look& look, Vector3 at, float opacity = 1) {
  auto object = SceneObject::Create(look.sprite, parent);
  object->Transform().SetLocalPosition(at);
  auto sprite = object->AddComponent<WorldSprite>();
  sprite->SetSpriteName(look.sprite);
  sprite->SetSize({look.size, look.size});
  sprite->SetPivot({0.5f, look.pivotY});
  sprite->SetFacing(engine::WorldFacing::Upright);
  sprite->SetLayer(static_cast<int>(look.layer));
  sprite->SetOrder(look.order);
  sprite->raycastTarget = false;
  sprite->EditMaterial().Set("opacity", opacity);
  return sprite;
}

Handle<WorldSprite> PutOnGrid(const Handle<SceneObject>& parent, const Look& look, float gx, float gy) {
  return Put(parent, look, CityLayout::ToWorld(gx, gy));
}

// How many steps of the given length start in [from, to): counted once, so that no sum of steps drifts.
int Steps(float from, float to, float step) { return static_cast<int>(std::ceil((to - from) / step)); }

void BuildGround(const Handle<SceneObject>& ground, const CityViewportSettings& town) {
  const int columns = Steps(-town.townHalfWidth, town.townHalfWidth, kGrass.size);
  const int rows = Steps(-town.townHalfHeight, town.townHalfHeight, kGrass.size);
  for (int column = 0; column < columns; ++column) {
    const float x = -town.townHalfWidth + static_cast<float>(column) * kGrass.size;
    for (int row = 0; row < rows; ++row) {
      Put(ground, kGrass, {x + 4, -town.townHalfHeight + static_cast<float>(row) * kGrass.size, 0});
    }
  }
  // The two roads from the citadel's square out through the front gates to the edge of the land.
  for (int step = 4; step < 80; step += 2) {
    PutOnGrid(ground, kRoad, static_cast<float>(step), 0);
    PutOnGrid(ground, kRoad, 0, static_cast<float>(step));
  }
  PutOnGrid(ground, kSquare, 0, 0);
}

void BuildWalls(const Handle<SceneObject>& walls) {
  const float edge = CityLayout::kWalls;
  const int pieces = Steps(-edge + 1, edge, 2);
  for (int piece = 0; piece < pieces; ++piece) {
    const float along = -edge + 1 + 2 * static_cast<float>(piece);
    bool gate = std::abs(along) < 1.5f;
    PutOnGrid(walls, kWallX, along, -edge);
    PutOnGrid(walls, kWallY, -edge, along);
    if (!gate) {
      PutOnGrid(walls, kWallX, along, edge);
      PutOnGrid(walls, kWallY, edge, along);
    }
  }
  for (float gx : {-edge, -edge / 2, edge / 2, edge}) {
    for (float gy : {-edge, edge}) {
      PutOnGrid(walls, kTower, gx, gy);
      PutOnGrid(walls, kTower, gy, gx);
    }
  }
  PutOnGrid(walls, kGate, 0, edge);
  PutOnGrid(walls, kGate, edge, 0);
}

// Woods behind the town and along the sides; a fixed scatter, so that every run draws the same city.
void BuildTrees(const Handle<SceneObject>& trees) {
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 900; ++i) {
    float gx = -44 + 88 * next(), gy = -44 + 88 * next();
    bool town = std::abs(gx) < CityLayout::kWalls + 2 && std::abs(gy) < CityLayout::kWalls + 2;
    bool fields = (gx > 0 && gy > -14 && gy < 24 && gx < 24) || (gy > 0 && gx > -14 && gx < 24 && gy < 24);
    bool road = std::abs(gx) < 2.5f || std::abs(gy) < 2.5f;
    Vector3 at = CityLayout::ToWorld(gx, gy);
    bool inside = std::abs(at.x) < 21 && std::abs(at.y) < 21;
    // Thick woods behind the town, scattered trees in front of it.
    bool front = at.y < -8 && next() < 0.7f;
    if (town || fields || road || !inside || front) continue;
    PutOnGrid(trees, next() < 0.8f ? kConifer : kRoundTree, gx, gy);
  }
}

// Each piece shows only while its graphics setting is on.
void BuildDressing(const Handle<SceneObject>& dressing) {
  const std::pair<const Look*, std::pair<float, float>> pieces[] = {
      {&kPond, {-24, 14}}, {&kCloudShadow, {10, -18}}, {&kBirds, {-6, -14}}, {&kRays, {16, 16}}};
  const VfxType types[] = {VfxType::Water, VfxType::Shadows, VfxType::Animations, VfxType::Effect};
  for (std::size_t i = 0; i < std::size(pieces); ++i) {
    const auto sprite = PutOnGrid(dressing, *pieces[i].first, pieces[i].second.first, pieces[i].second.second);
    sprite->Object().AddComponent<VFXSwitcher>()->vfxType = types[i];
  }
}

void BuildPlaces(const Handle<SceneObject>& places) {
  for (const CityPlaceLayout& layout : CityLayout::Places()) {
    auto object = SceneObject::Create("Place" + std::to_string(layout.id), places);
    object->Transform().SetLocalPosition(CityLayout::ToWorld(layout.gx, layout.gy));
    bool citadel = layout.id == 0;
    bool inTown = layout.type == PlaceType::InTown;
    // The highlight is the first child: shown while a tap on the empty plate waits for its action.
    auto highlight = Put(object, kHighlight, {}, 0.45f);
    highlight->ObjectHandle()->SetActive(false);
    auto plate = citadel ? Handle<WorldSprite>{} : Put(object, inTown ? kPlate : kField, {});
    // A plate's target is its diamond on the ground grid, where the next plates begin: the grid's spacing.
    float half = citadel ? 3.0f : CityLayout::kPlateSpacing * CityLayout::kStep;
    object->AddComponent<CityCollider>(Rect{-half, -half / 2, 2 * half, half}, CityCollider::kPlatePriority,
                                       CityCollider::Shape::Diamond);
    auto place = object->AddComponent<PlaceComponent>();
    place->PlaceID = layout.id;
    place->placeType = layout.type;
    place->_exactBuilding = layout.exact;
    place->spotComponent = plate;
    place->_clickItem = {.library = "UI_Sounds", .clip = 2};
  }
}

// The overlay canvas of the level flags, in the units of the build's interface and under the HUD, with the flag
// that the flags are cloned from kept inactive beside them.
std::pair<Handle<SceneObject>, Handle<BuildingLevelIconComponent>> BuildLevelFlagsOverlay(
    engine::TemplateLibrary* templates, const Handle<SceneObject>& parent) {
  if (!templates) return {};
  auto overlay = SceneObject::CreateRect("CityOverlay", parent);
  auto canvas = overlay->AddComponent<engine::ui::Canvas>();
  // A tall screen has the phone's width in units, a wide one the PC's height, and a window that changes its shape
  // changes from one to the other.
  canvas->scaleMode = engine::ui::CanvasScaleMode::FixedWidth;
  canvas->referenceUnits = Theme::CanvasUnits(BuildKind::Phone);
  canvas->minimumOtherUnits = Theme::CanvasUnits(BuildKind::Pc);
  canvas->SetSortingOrder(CityScene::kLevelFlagsSortingOrder);
  canvas->ApplyScreen();
  auto flags = SceneObject::CreateRect("LevelFlags", overlay);
  flags->Transform().SetAnchors({0, 0}, {1, 1});
  flags->Transform().SetSizeDelta({0, 0});
  auto pattern = SceneObject::CreateRect("LevelFlagTemplate", overlay);
  pattern->SetActive(false);
  auto instance = engine::TemplateInstantiator::Instantiate(*templates->Load(CityScene::kLevelFlagTemplate), pattern);
  return {flags, instance.root->GetComponent<BuildingLevelIconComponent>()};
}

// The pointer surface over the whole screen, under the HUD and the windows, which take their own taps first: it drags
// and zooms the camera and hands a tap to the city object under it.
Handle<CityDragPanel> BuildInputSurface(const Handle<SceneObject>& parent, const Handle<CityViewport>& viewport) {
  auto surface = SceneObject::CreateRect("CityInput", parent);
  auto canvas = surface->AddComponent<engine::ui::Canvas>();
  canvas->SetSortingOrder(CityScene::kInputSortingOrder);
  canvas->ApplyScreen();
  auto area = SceneObject::CreateRect("DragPanel", surface);
  area->Transform().SetAnchors({0, 0}, {1, 1});
  area->Transform().SetSizeDelta({0, 0});
  auto panel = area->AddComponent<CityDragPanel>();
  panel->SetViewPort(viewport);
  return panel;
}

}  // namespace

Handle<CityRoot> CityScene::Build(CityRoot::Services services) {
  auto rootObject = SceneObject::Create("CityRoot");
  rootObject->SetActive(false);
  CityViewportSettings town;

  BuildGround(SceneObject::Create("Ground", rootObject), town);
  auto scenery = SceneObject::Create("Scenery", rootObject);
  BuildWalls(scenery);
  BuildTrees(scenery);
  BuildDressing(SceneObject::Create("Dressing", rootObject));
  auto places = SceneObject::Create("Places", rootObject);
  BuildPlaces(places);
  auto buildings = SceneObject::Create("Buildings", rootObject);
  auto camera = SceneObject::Create("CityCamera", rootObject);
  auto viewport = camera->AddComponent<CityViewport>(town);
  camera->AddComponent<CameraGenerateDepthTexture>();

  auto [levelFlags, levelFlag] = services.levelFlags
                                     ? BuildLevelFlagsOverlay(services.templates, rootObject)
                                     : std::pair<Handle<SceneObject>, Handle<BuildingLevelIconComponent>>{};

  auto root = rootObject->AddComponent<CityRoot>(std::move(services));
  // The scene gives no child roots of its own: the root's object is what the state switches.
  root->AddChild(rootObject);
  root->LevelFlags = levelFlags;
  root->LevelFlagTemplate = levelFlag;
  root->Places = places;
  root->Buildings = buildings;
  root->Viewport = viewport;
  root->DragPanel = BuildInputSurface(rootObject, viewport);
  // The builders' sounds, from the building library: a start, an upgrade (a demolition knocks as a start does).
  root->_buildingStarted = {.library = "Build-starts", .clip = 1};
  root->_buildingUpgraded = {.library = "Build-starts", .clip = 3};
  root->_buildingDestroyed = {.library = "Build-starts", .clip = 1};
  rootObject->SetActive(true);
  viewport->SetSize(9);
  viewport->SetPosition({0, -1.5f, 0});
  return root;
}

}  // namespace orbisk
