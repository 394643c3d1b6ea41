/*
 * Turns the territories of the alliance halls into border drawings on the map. Once the context
 * has loaded, the hall list is read into _regions, keyed by hall location, with _order keeping the
 * sequence. Three border templates are then loaded, and the last one to finish starts the laying.
 * Outline works out the path, place and angle of the pieces from the rectangle alone, and Lay
 * copies the matching template sprites into one object per territory. What a run has gathered and
 * laid hangs on _lifetimeDefinition, so ending that lifetime undoes it.
 */
#include "map/controllers/map_view_user_alliance_hall_controller.h"

#include <memory>

#include "assets/resources/resource_result.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/world/world_pieces.h"
#include "engine/world/world_sprite.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/geometry/map_converter.h"
#include "map/controllers/map_view_alliance_edge_component.h"
#include "map/view/map_template_path_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_marches.h"
#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_user_alliance_hall_manager.h"

namespace orbisk {

namespace {

// The offset is added after the conversion, so it counts in world units, not in cells.
Vector3 W(const MapConverter& converter, std::int32_t c, std::int32_t r, Vector3 offset = {}) {
  return DVector3Ex::ToVector3(converter.MapToWorld(MapPoint(c, r))) + offset;
}

}  // namespace

// The parity of the first column decides which end of the side gets the corner: an even x puts it
// at the last row, an odd x at the first. CreateTop and CreateBottom test the same parity to add
// the partner of that corner.
void MapViewUserAllianceHallController::CreateLeft(Side& side) {
  const auto x = side.region.x, y = side.region.y, bottom = side.region.Bottom(), maxY = side.region.MaxY();
  if (x % 2 == 0) {
    side.Add(side.corner, W(side.converter, x, maxY, {0.5f, 0, -0.5f}), 45);
  } else {
    side.Add(side.corner, W(side.converter, x, y), 135);
  }
  // One outer piece per row, and an inner piece between neighbouring rows. With y = 4 and Bottom()
  // = 7 the outer pieces stand at rows 4, 5 and 6 and the inner ones at 4 and 5; the last row has
  // no neighbour below and gets none.
  for (auto r = y; r < bottom; ++r) {
    side.Add(side.outer, W(side.converter, x, r), 135);
    if (r + 1 < bottom) side.Add(side.inner, W(side.converter, x, r, {-1, 0, -1}), 315);
  }
}

// Mirrors CreateLeft on the last column: an even maxX has its corner at the last row, an odd one
// at the first.
void MapViewUserAllianceHallController::CreateRight(Side& side) {
  const auto y = side.region.y, bottom = side.region.Bottom(), maxX = side.region.MaxX(), maxY = side.region.MaxY();
  if (maxX % 2 == 0) {
    side.Add(side.corner, W(side.converter, maxX, maxY), 315);
  } else {
    side.Add(side.corner, W(side.converter, maxX, y, {-0.5f, 0, 0.5f}), 225);
  }
  for (auto r = y; r < bottom; ++r) {
    side.Add(side.outer, W(side.converter, maxX, r), 315);
    if (r + 1 < bottom) side.Add(side.inner, W(side.converter, maxX, r, {1, 0, -1}), 135);
  }
}

// Only even columns get pieces along this edge, and a corner is added here for each odd end
// column.
void MapViewUserAllianceHallController::CreateTop(Side& side) {
  const auto x = side.region.x, y = side.region.y, right = side.region.Right(), maxX = side.region.MaxX();
  if (maxX % 2 != 0) side.Add(side.corner, W(side.converter, maxX - 1, y), 225);
  if (x % 2 != 0) side.Add(side.corner, W(side.converter, x, y, {0.5f, 0, 0.5f}), 135);
  // Pieces are two columns apart, so the inner one is laid only if c + 2 is still inside. With x =
  // 3 and Right() = 8, outer pieces stand at columns 4 and 6 and a single inner piece at 4. An
  // angle of 405 is a full turn plus 45.
  for (auto c = x; c < right; ++c) {
    if (c % 2 != 0) continue;
    side.Add(side.outer, W(side.converter, c, y), 225);
    if (c + 2 < right) side.Add(side.inner, W(side.converter, c, y, {1, 0, 1}), 405);
  }
}

// The counterpart of CreateTop: odd columns carry the pieces, and even end columns add the
// corners.
void MapViewUserAllianceHallController::CreateBottom(Side& side) {
  const auto x = side.region.x, right = side.region.Right(), maxX = side.region.MaxX(), maxY = side.region.MaxY();
  if (x % 2 == 0) side.Add(side.corner, W(side.converter, x + 1, maxY), 45);
  if (maxX % 2 == 0) side.Add(side.corner, W(side.converter, maxX, maxY, {-0.5f, 0, -0.5f}), 315);
  // With x = 3 and Right() = 8, outer pieces stand at columns 3, 5 and 7 and inner ones at 3 and
  // 5.
  for (auto c = x; c < right; ++c) {
    if (c % 2 == 0) continue;
    side.Add(side.outer, W(side.converter, c, maxY), 405);
    if (c + 2 < right) side.Add(side.inner, W(side.converter, c, maxY, {1, 0, -1}), 225);
  }
}

// Depends on its arguments alone, so it can be called without a controller. Columns 3 to 7 and
// rows 4 to 6 give 6 pieces on the left, 6 on the right, 5 on top and 5 at the bottom, 22 in all.
std::vector<MapViewUserAllianceHallController::Piece> MapViewUserAllianceHallController::Outline(
    const MapConverter& converter, const orbisk::Region& region, const std::string& outer, const std::string& inner,
    const std::string& corner) {
  Side side{converter, region, outer, inner, corner, {}};
  CreateLeft(side);
  CreateRight(side);
  CreateTop(side);
  CreateBottom(side);
  // A member of a local is not moved implicitly on return; without the move the vector would be
  // copied.
  return std::move(side.pieces);
}

void MapViewUserAllianceHallController::Initialize() {
  const auto& paths = ViewContext().TemplatePathProvider();
  _outerEdgePath = paths.GetAllianceHallOuterEdgePath();
  _innerEdgePath = paths.GetAllianceHallInnerEdgePath();
  _cornerEdgePath = paths.GetAllianceHallCornerEdgePath();
  // The paths and the root are set before the subscription because the work it starts reads them.
  _rootTransform = ViewContext().TransformProvider().AllianceHallRegionTransform();
  SubscirbeOnContextLoaded(LifeTime(), [this] { InitializeHandler(); });
}

void MapViewUserAllianceHallController::InitializeHandler() {
  if (!KingdomManager().IsPlayerKingdom()) return;
  // A repeated call ends the former run first, which takes down its outlines before new ones are
  // gathered.
  if (_lifetimeDefinition) _lifetimeDefinition->Terminate();
  _lifetimeDefinition.emplace(Lifetimes::Define(LifeTime()));
  // Without this clearing, halls of an earlier run would stay in _order and be laid again.
  _lifetimeDefinition->Lifetime().AddAction([this] {
    _regions.clear();
    _order.clear();
  });
  auto& halls = Context().UserAllianceHall();
  // The hall list may be known already or still to come; in the second case the wait ends with
  // this run's lifetime.
  if (halls.Initialized()) {
    InitializeAllianceHall();
  } else {
    halls.SubscribeOnInitialized(_lifetimeDefinition->Lifetime(), [this] { InitializeAllianceHall(); });
  }
}

void MapViewUserAllianceHallController::InitializeAllianceHall() {
  const auto* data = Services().data;
  for (const auto& hall : Context().UserAllianceHall().Collection()) {
    if (!hall || !hall->HallId || !hall->Location) continue;
    const auto kind = data ? data->GetAllianceHallKind(*hall->HallId) : Ref<AllianceHallKindDescriptor>{};
    if (!kind || !kind->TeritoryBoundaries || !kind->TeritoryBoundaries->FirstPoint ||
        !kind->TeritoryBoundaries->SecondPoint) {
      Log::Warning("An alliance hall of an unknown kind has no territory to outline");
      continue;
    }
    const auto& first = *kind->TeritoryBoundaries->FirstPoint;
    const auto& second = *kind->TeritoryBoundaries->SecondPoint;
    MapRegionBonus region;
    // Both boundary points belong to the territory, hence the + 1: columns 3 to 7 make a width of
    // 5. The points are used as they stand; the hall's location serves only as the key.
    region.Region.SetTo(first.X, first.Y, second.X - first.X + 1, second.Y - first.Y + 1);
    region.BonusKind = static_cast<AllianceHallBonusKind>(kind->AllianceHallBonusKind);
    const MapPoint at(*hall->Location);
    // _order gives a fixed laying sequence, which the unordered map cannot. A second hall at the
    // same location replaces the region but adds no second entry, so the place is laid once.
    if (!_regions.contains(at)) _order.push_back(at);
    _regions[at] = region;
  }
  auto& provider = ViewContext().TemplateProvider();
  // Shared by the three callbacks, which run after this function's locals may be gone. The start
  // value must equal the number of paths in the loop below.
  auto remaining = std::make_shared<int>(3);
  const auto& lifetime = _lifetimeDefinition->Lifetime();
  for (const auto* path : {&_outerEdgePath, &_innerEdgePath, &_cornerEdgePath}) {
    auto& result = provider.GetTemplate(*path);
    result.LoadAsync(lifetime, [this, remaining](assets::ResourceResult&) {
      if (--*remaining > 0) return;
      for (const MapPoint at : _order) Lay(_regions.at(at));
      // A debug drawing made before the regions were complete is redrawn to match them.
      if (_debugTransform) DrawDebug();
    });
  }
  // Ending the outline destroys it, and the templates.
  lifetime.AddAction([this, &provider] {
    // The exchange empties _pieces before the handles are destroyed. The provider is captured by
    // reference and so has to outlive this lifetime.
    for (const auto& outline : std::exchange(_pieces, {})) {
      if (outline) outline->Destroy();
    }
    for (const auto* path : {&_outerEdgePath, &_innerEdgePath, &_cornerEdgePath}) provider.GetTemplate(*path).Dispose();
  });
}

// A template that failed or holds no sprite drops only its own pieces; the others are still laid.
// The object is recorded in _pieces even if it ends up with no pieces.
void MapViewUserAllianceHallController::Lay(const MapRegionBonus& region) {
  // One object holds the whole outline; each piece is drawn as the sprite of its template would be, laid at its
  // place and turned to its side.
  auto outline = engine::SceneObject::Create("Territory", _rootTransform);
  auto pieces = outline->AddComponent<engine::WorldPieces>();
  bool tinted = false;
  auto& provider = ViewContext().TemplateProvider();
  for (const auto& piece : Outline(Converter(), region.Region, _outerEdgePath, _innerEdgePath, _cornerEdgePath)) {
    auto& result = provider.GetTemplate(piece.path);
    if (!result.IsCompleted() || result.IsError()) continue;
    auto look = result.GetTemplate();
    auto sprite = look ? look->GetComponentInChildren<engine::WorldSprite>(engine::Inactive::Include)
                       : engine::Handle<engine::WorldSprite>();
    if (!sprite) continue;
    // Where the sprite stands in its template, turned with the piece.
    Vector3 at{piece.position.x, look->Transform().LocalPosition().y, piece.position.z};
    const auto& holder = sprite->Object();
    // Three cases: the sprite on the root itself has no offset, a direct child gives its local
    // position, and a deeper one is converted from world space into the root's space.
    const Vector3 offset = &holder == look.Get() ? Vector3{}
                           : holder.Parent().Get() == look.Get()
                               ? holder.Transform().LocalPosition()
                               : look->Transform().InverseTransformPoint(sprite->Transform().WorldPosition());
    if (offset != Vector3{}) at = at + engine::Quaternion::Euler({0, piece.angle, 0}).Rotate(offset);
    // The object has one material for all its pieces, so the first usable sprite supplies it.
    if (!tinted) {
      SetMaterial(*pieces, *sprite, region.BonusKind);
      tinted = true;
    }
    // A sprite lying on the ground takes its turn from the piece's angle; one with another facing
    // keeps the template's rotation.
    pieces->Add(
        {.spriteName = sprite->SpriteName(),
         .at = at,
         .size = sprite->Size(),
         .pivot = sprite->Pivot(),
         .facing = sprite->Facing(),
         .rotation = sprite->Facing() == engine::WorldFacing::Ground ? GroundTurn(piece.angle) : sprite->Rotation(),
         .layer = sprite->Layer(),
         .order = sprite->Order()});
  }
  _pieces.push_back(outline);
}

void MapViewUserAllianceHallController::SetMaterial(engine::WorldPieces& pieces, const engine::WorldSprite& sprite,
                                                    AllianceHallBonusKind kind) const {
  // The territory's material is the border art's, tinted with the map's colour of the hall's bonus.
  const auto& view = View();
  // The building colour also serves kinds without a case below, the unknown one included.
  engine::Color tint = view.BuildingBonusKind;
  switch (kind) {
    case AllianceHallBonusKind::TroopsTrainingBonusKind: tint = view.TroopsTrainingBonusKind; break;
    case AllianceHallBonusKind::ResearchBonusKind: tint = view.ResearchBonusKind; break;
    case AllianceHallBonusKind::MiningSpeedBonusKind: tint = view.MiningSpeedBonusKind; break;
    default: break;
  }
  // The copy has to come before the tint, which it would otherwise overwrite.
  pieces.material = sprite.GetMaterial();
  pieces.material.Set("tint", tint);
}

// Clears first, so repeated calls do not stack marks. A territory of 5 by 3 cells gets 15 marks,
// all under one parent, which is the only handle ClearDebug needs.
void MapViewUserAllianceHallController::DrawDebug() {
  ClearDebug();
  _debugTransform = engine::SceneObject::Create("Debug", _rootTransform);
  for (const MapPoint at : _order) {
    const auto& region = _regions.at(at).Region;
    for (auto c = region.x; c < region.Right(); ++c) {
      for (auto r = region.y; r < region.Bottom(); ++r) {
        auto mark = engine::SceneObject::Create("Cell", _debugTransform);
        mark->Transform().SetLocalPosition(W(Converter(), c, r));
        auto sprite = mark->AddComponent<engine::WorldSprite>();
        sprite->SetSpriteName("map_territory_corner");
        sprite->SetFacing(engine::WorldFacing::Ground);
        sprite->SetPivot({0.5f, 0.5f});
        sprite->SetSize({0.5f, 0.5f});
        sprite->raycastTarget = false;
      }
    }
  }
}

void MapViewUserAllianceHallController::ClearDebug() {
  // Does nothing if no debug drawing exists.
  if (auto debug = std::exchange(_debugTransform, {})) debug->Destroy();
}

// Reuses the object's edge component if it has one, so a second call overwrites the path and
// coordinates instead of adding another component.
engine::Handle<MapViewAllianceEdgeComponent> MapViewUserAllianceHallController::AddPath(engine::SceneObject& object,
                                                                                        const std::string& path, int x,
                                                                                        int y) {
  auto edge = object.GetComponent<MapViewAllianceEdgeComponent>();
  if (!edge) edge = object.AddComponent<MapViewAllianceEdgeComponent>();
  edge->Path = path;
  edge->X = x;
  edge->Y = y;
  return edge;
}

}  // namespace orbisk
