/*
 * Outlines are made on first use and then moved, not rebuilt. Camera moves redraw the ground and
 * cells outlines, and area updates redraw the cache outline. Both Set overloads reduce their input
 * to four world corners and hand them to Draw, which places the marks and stretches the lines. The
 * corner order left top, right top, left bottom, right bottom is shared by the names, both
 * overloads and Draw, and has to change in all of them together.
 */
#include "map/controllers/map_view_test_controller.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/world/world_sprite.h"
#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"
#include "state/map/map_grid_manager.h"
#include "state/map/map_kingdom_manager.h"

namespace orbisk {

namespace {

// These names serve twice, for the marks under "Points" and for the lines under "Lines", and Draw
// finds the pieces by them. The index of a name is also the index of its corner.
constexpr std::array<const char*, 4> CornerNames = {"LT", "RT", "LB", "RB"};
constexpr float LineWidth = 0.1f;

engine::Handle<engine::WorldSprite> Piece(const engine::Handle<engine::SceneObject>& parent, const char* name,
                                          engine::Color color) {
  auto sprite = engine::SceneObject::Create(name, parent)->AddComponent<engine::WorldSprite>();
  sprite->SetSpriteName(TestViweport::LineSprite);
  sprite->SetFacing(engine::WorldFacing::Ground);
  // The centred pivot is what lets Draw place a line at the midpoint between its two corners.
  sprite->SetPivot({0.5f, 0.5f});
  sprite->raycastTarget = false;
  sprite->SetLayer(100);
  sprite->EditMaterial().Set("tint", color);
  return sprite;
}

}  // namespace

TestViweport::TestViweport(const MapConverter& converter, engine::Color color, bool drawPoints)
    : _converter(&converter), _color(color) {
  _root = engine::SceneObject::Create("TestViewport");
  auto points = engine::SceneObject::Create("Points", _root);
  // Hidden marks are still created and still moved by Draw, so the flag changes only what is seen.
  points->SetActive(drawPoints);
  for (const char* name : CornerNames) {
    auto mark = Piece(points, name, color);
    mark->SetSize({0.4f, 0.4f});
  }
  auto lines = engine::SceneObject::Create("Lines", _root);
  for (const char* name : CornerNames) Piece(lines, name, color);
}

void TestViweport::Set(const MapViewport& cells) {
  const auto at = [this](std::int32_t x, std::int32_t y) {
    return DVector3Ex::ToVector3(_converter->MapToWorld(MapPoint(x, y)));
  };
  // The far corners lie at X + Width and Y + Height, one past the last cell. An area at 2, 3 with
  // width 4 and height 5 gives the points (2, 3), (6, 3), (2, 8) and (6, 8), though its last cell
  // is (5, 7).
  Draw({at(cells.X, cells.Y), at(cells.X + cells.Width, cells.Y), at(cells.X, cells.Y + cells.Height),
        at(cells.X + cells.Width, cells.Y + cells.Height)});
}

void TestViweport::Set(const WorldViewport& ground) {
  Draw({ground.TopLeft, ground.TopRight, ground.BottomLeft, ground.BottomRight});
}

// Lines: LT from LT to RT, RT from RT to RB, RB from RB to LB, LB from LB to LT.
void TestViweport::Draw(const std::array<Vector3, 4>& corners) {
  if (!_root) return;
  auto points = _root->FindChild("Points"), lines = _root->FindChild("Lines");
  for (std::size_t i = 0; i < 4; ++i) {
    points->FindChild(CornerNames[i])->Transform().SetLocalPosition(MapViewTemplate::ToEngine(corners[i]));
  }
  const std::array<std::pair<std::size_t, std::size_t>, 4> ends = {{{0, 1}, {1, 3}, {3, 2}, {2, 0}}};
  for (std::size_t i = 0; i < 4; ++i) {
    const Vector3 from = MapViewTemplate::ToEngine(corners[ends[i].first]);
    const Vector3 to = MapViewTemplate::ToEngine(corners[ends[i].second]);
    auto object = lines->FindChild(CornerNames[i]);
    auto sprite = object->GetComponent<engine::WorldSprite>();
    object->Transform().SetLocalPosition((from + to) * 0.5f);
    // Length and angle are taken on the ground plane, so a height difference between corners does
    // not count. A line with dx 3 and dz 4 gets length 5 and a rotation of about -53 degrees; the
    // factor turns radians into degrees.
    const float dx = to.x - from.x, dz = to.z - from.z;
    sprite->SetSize({std::sqrt(dx * dx + dz * dz), LineWidth});
    sprite->SetRotation(std::atan2(-dz, dx) * 57.29578f);
    sprite->EditMaterial().Set("tint", _color);
  }
}

void TestViweport::Dispose() {
  if (_root) _root->Destroy();
  // Clearing the handle makes a second Dispose harmless, which matters because the destructor
  // calls it again.
  _root = {};
  _converter = nullptr;
}

void MapViewTestController::Initialize() {
  _lifetime.emplace(Lifetimes::Define(LifeTime()));
  _mapSize = Context().GameProvider().MapSize();
  // Without the debug setting nothing is subscribed, so no outline is ever made and the three
  // accessors return null.
  if (!Services().showDebugAreaLines) return;
  View().SubscribeOnMove(_lifetime->Lifetime(), [this](const Vector3&) { ViewportUpdate(); });
  KingdomManager().Grid().SubscribeOnAreaUpdated(LifeTime(), [this](const MapArea& area) {
    if (!_cacheArea) _cacheArea = std::make_unique<TestViweport>(Converter(), engine::Color{1, 0, 0, 1}, false);
    _cacheArea->Set(MapViewport{area.X, area.Y, area.Width, area.Height});
  });
}

void MapViewTestController::ViewportUpdate() {
  const WorldViewport ground = View().GetWorldViewport();
  if (!_worldViewport) _worldViewport = std::make_unique<TestViweport>(Converter(), engine::Color{0, 1, 0, 1}, true);
  _worldViewport->Set(ground);
  if (!_mapViewport) _mapViewport = std::make_unique<TestViweport>(Converter(), engine::Color{0, 0, 1, 1}, true);
  // The blue outline comes from the same ground as the green one, turned into cells and widened by
  // 1, with the map's size passed along.
  _mapViewport->Set(ground.ToMap(Converter()).Expand(1, _mapSize));
}

void MapViewTestController::OnDispose() {
  // Ending the lifetime first stops the camera callback, which would otherwise make new outlines
  // after the resets below.
  if (_lifetime) _lifetime->Terminate();
  _cacheArea.reset();
  _worldViewport.reset();
  _mapViewport.reset();
}

}  // namespace orbisk
