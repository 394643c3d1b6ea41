/*
 * Fills the map's cells with content and keeps the effects on them in step with it. SetContent
 * stores the context, position and data and then calls LoadView; once the instance arrives, the
 * base class calls back into OnSetView for fire and fight and into OnSetPosition for the placing.
 * Delayed work, such as a monster's departure or the end of a fire, runs as routines that refer to
 * the cell, so release and dispose have to stop them.
 */
#include "map/view/map_view_cells.h"

#include <cmath>
#include <optional>

#include "core/random.h"
#include "core/time_between.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "gamedata/game_data_storage.h"
#include "map/controllers/map_citadel_fire_component.h"
#include "map/controllers/map_decor_component.h"
#include "map/controllers/map_view_march_animation_component.h"
#include "map/controllers/map_view_shield_component.h"
#include "map/view/map_template_path_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_services.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_alliance_hall_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"

namespace orbisk {

namespace {

// Missing data counts as an empty cell, so callers may pass a null reference.
KingdomCellObjectType TypeOf(const Ref<KingdomCellObjectRpc>& data) {
  return data ? static_cast<KingdomCellObjectType>(data->ObjectType) : KingdomCellObjectType::EmptyKingdomCell;
}

bool CarriesShield(KingdomCellObjectType type) {
  return type == KingdomCellObjectType::UserCity || type == KingdomCellObjectType::AllianceHall;
}

// The same turn for every instance of a city-like object on the same cell.
float TurnOf(MapPoint cell) {
  // Both halves of h hold the low 16 bits of x xor y. Cell (1, 2) gives 0x00030003 = 196611, whose
  // remainder by 120 is 51, so the turn is 176 degrees; (2, 1) gets the same, and equal
  // coordinates give 125. The remainder keeps the sign of h, so turns lie between 5 and 245.
  const auto x = static_cast<std::uint32_t>(cell.x), y = static_cast<std::uint32_t>(cell.y);
  const auto h = static_cast<std::int32_t>(((y << 16) | (x & 0xFFFFu)) ^ ((x << 16) | (y & 0xFFFFu)));
  return 125.0f + std::fmod(static_cast<float>(h), 120.0f);
}

// Parameters are taken by value because the coroutine frame must own them across the wait. The
// callback captures the cell, so the routine has to be stopped before the cell goes away.
engine::Routine ClearFireLater(double seconds, std::function<void()> clear) {
  co_await engine::WaitRealSeconds{seconds};
  clear();
}

}  // namespace

// `next` is a copy, since the caller's cell may be gone after the five seconds of waiting. Until
// Apply runs, the view cell still holds the monster's data. The cell and the context are
// references and must outlive the routine; StopContent ends it on release and dispose.
engine::Routine ReplaceMonster(MapViewCell& cell, MapViewContext& context, MapCell next) {
  co_await engine::WaitSeconds{MapViewCell::MonsterStaySeconds};
  cell.StartDeath();
  co_await engine::WaitSeconds{MapViewCell::DeathSeconds};
  cell.Apply(context, next);
}

// ---- shields

MapViewShieldCell& MapViewShieldCell::SetContent(MapViewContext& context, MapPoint point, KingdomCellObjectType type,
                                                 AllianceHallBonusKind kind) {
  ObjectType = type;
  ViewContext = &context;
  Position = point;
  LoadView(context.TemplatePathProvider().GetShieldTemplatePath(type, kind));
  return *this;
}

void MapViewShieldCell::OnSetPosition(Vector3 localPosition, engine::Quaternion, Vector3) {
  // The template's own position is added to the cell's as an offset, height included, whereas the
  // base class takes only x and z from the cell.
  View()->Transform().SetLocalPosition(WorldOf(Position) + localPosition);
}

void MapViewShieldCell::Appear() {
  if (!View()) return;
  if (auto shield = View()->GetComponent<MapViewShieldComponent>()) shield->Appear();
}

void MapViewShieldCell::Disappear() {
  if (!View()) return;
  if (auto shield = View()->GetComponent<MapViewShieldComponent>()) shield->Disappear();
}

void MapViewShieldCell::SetShieldName() {
  if (View()) View()->SetName("Shield " + Position.ToString());
}

// ---- objects

PoolFactory<std::shared_ptr<MapViewShieldCell>>& MapViewCell::ShieldPool() {
  // One pool serves all cells and outlives any single showing; it is built on first use.
  static PoolFactory<std::shared_ptr<MapViewShieldCell>> pool([] { return std::make_shared<MapViewShieldCell>(); });
  return pool;
}

MapViewCell& MapViewCell::SetContent(MapViewContext& context, const MapCell& cell) {
  _routines = context.Services().routines;
  // The delay applies only when this cell shows a monster at the same point and something else
  // replaces it. Another monster, a different point or a released view is applied at once.
  const bool monsterLeaves = Data && ViewContext && !ViewReleased && Position == MapPoint(cell.X, cell.Y) &&
                             TypeOf(Data) == KingdomCellObjectType::Monster &&
                             TypeOf(cell.Data) != KingdomCellObjectType::Monster;
  // A pending replacement is cancelled first, so the latest content wins. As Data is still the
  // monster's until Apply, a second non-monster content starts the wait anew.
  StopContent();
  if (monsterLeaves && _routines) {
    _content = _routines->StartRoutine(ReplaceMonster(*this, context, cell));
    return *this;
  }
  Apply(context, cell);
  return *this;
}

void MapViewCell::StopContent() {
  if (_routines && _content) _routines->StopRoutine(_content);
  _content = {};
}

void MapViewCell::Apply(MapViewContext& context, const MapCell& cell) {
  ViewContext = &context;
  Position = MapPoint(cell.X, cell.Y);
  Data = cell.Data;
  const auto type = TypeOf(Data);
  // The shield is settled before the view is loaded, because UpdateFire lets no city burn while
  // ShieldCell is set.
  if (Data && Data->ShouldShowCityShield) {
    if (!ShieldCell && CarriesShield(type)) {
      ShieldCell = ShieldPool().Pop();
      ShieldCell->SetContent(context, Position, type, static_cast<AllianceHallBonusKind>(Data->AllianceHallBonusKind));
    }
  } else if (ShieldCell) {
    DropShield(CarriesShield(type));
  }
  const AllianceHallInfoCropped* hall = nullptr;
  // `found` is declared out here to keep the hall alive while GetPath uses the raw pointer.
  Ref<AllianceHallInfoCropped> found;
  if (Data && Data->AllianceHallId) {
    found = context.ViewKingdomManager().AllianceHall().Get(Data->AllianceHallId);
    hall = found.Get();
  }
  std::string monsterKind;
  if (Data && type == KingdomCellObjectType::Monster && context.Services().data) {
    monsterKind = context.Services().data->GetMonsterKindStr(Data->MonsterKindId);
  }
  const auto path =
      Data ? context.TemplatePathProvider().GetPath(
                 type, Data->ObjectLevel, static_cast<KingdomCellGeneratorType>(Data->GeneratorKind), monsterKind, hall)
           : std::nullopt;
  // An unchanged template brings no new instance and so no OnSetView; the fire must then be
  // refreshed here for the new data.
  if (!LoadView(path)) UpdateFire();
}

void MapViewCell::DropShield(bool backToPool) {
  if (!ShieldCell) return;
  // Disposed before it is pushed, so that the pool hands out shields with no context or view.
  ShieldCell->Dispose();
  if (backToPool) ShieldPool().Push(ShieldCell);
  ShieldCell.reset();
}

void MapViewCell::OnSetView() {
  // A pooled instance may still show the effects of its last cell, so both are set anew from this
  // cell's state.
  UpdateFire();
  UpdateFight();
}

void MapViewCell::StartFight(MapPoint from, MapPoint to) {
  // The fight is stored before the view is touched: one that starts during a load is picked up by
  // OnSetView when the instance arrives.
  _fight = true;
  _fightFrom = from;
  _fightTo = to;
  UpdateFight();
}

void MapViewCell::StopFight() {
  _fight = false;
  UpdateFight();
}

void MapViewCell::StartDeath() {
  if (!View()) return;
  if (auto animation = View()->GetComponent<MapViewMarchAnimationComponent>()) animation->StartDeath();
}

void MapViewCell::UpdateFight() {
  if (!View() || !ViewContext) return;
  auto animation = View()->GetComponent<MapViewMarchAnimationComponent>();
  if (!animation) return;
  if (_fight) {
    animation->StartFight(WorldOf(_fightFrom), WorldOf(_fightTo));
  } else {
    animation->StopFight();
  }
}

void MapViewCell::UpdateFire() {
  auto fire = View() ? View()->GetComponent<MapCitadelFireComponent>() : engine::Handle<MapCitadelFireComponent>{};
  if (!fire || !ViewContext) return;
  // The old timer is stopped first, or it would put out the newer fire too early.
  if (_routines && _fire) _routines->StopRoutine(_fire);
  _fire = {};
  // A city burns only after a recent attack; level 0 is an attack's lowest grade, never a city left alone.
  std::optional<int> level;
  if (!ShieldCell && Data && Data->LastAttackData) {
    const auto& provider = ViewContext->Context().GameProvider();
    // Ticks are divided down to whole seconds. With a lifetime of 600 and an attack 2,500,000,000
    // ticks ago, elapsed is 250 and the fire is cleared after another 350 seconds.
    const std::int64_t elapsed =
        TimeBetween(Data->LastAttackData->TimeTicks, provider.Now().Ticks()).Ticks() / 10'000'000;
    const std::int64_t remaining = ViewContext->Services().citadelFireLifetimeSeconds - elapsed;
    if (remaining > 0) {
      level = Data->LastAttackData->AttackGrade;
      if (_routines) {
        _fire = _routines->StartRoutine(ClearFireLater(static_cast<double>(remaining), [this] { ClearFire(); }));
      }
    }
  }
  _fireLevel = level.value_or(0);
  // Tested on the optional and not on the number, because grade 0 is a fire too and must reach
  // SetFireLevel.
  if (level) {
    fire->SetFireLevel(*level);
  } else {
    fire->Clear();
  }
}

void MapViewCell::ClearFire() {
  // Also called from OnDispose, ahead of DisposeView, so the instance goes back to its pool
  // without flames.
  if (_routines && _fire) _routines->StopRoutine(_fire);
  _fire = {};
  _fireLevel = 0;
  if (View()) {
    if (auto fire = View()->GetComponent<MapCitadelFireComponent>()) fire->Clear();
  }
}

void MapViewCell::SetTestFireTime() {
  if (!Data || !ViewContext) return;
  static Random random;
  auto attack = MakeRef<LastAttackData>();
  const auto& provider = ViewContext->Context().GameProvider();
  // Dates the attack so that ten seconds remain: with a lifetime of 600 it lies 590 seconds back.
  // The attack is written into Data itself, and a shielded city still shows no fire.
  const std::int64_t back = static_cast<std::int64_t>(ViewContext->Services().citadelFireLifetimeSeconds - 10);
  attack->TimeTicks = TimeSpan::Sub(provider.Now().Ticks(), back * 10'000'000);
  attack->AttackGrade = static_cast<std::int32_t>(2 * random.NextDouble());
  Data->LastAttackData = attack;
  UpdateFire();
}

void MapViewCell::OnSetPosition(Vector3 localPosition, engine::Quaternion rotation, Vector3 scale) {
  // The base class places the instance first; the monster's component below is then given that
  // same position, with the height read back from the transform.
  MapViewCellBase::OnSetPosition(localPosition, rotation, scale);
  switch (TypeOf(Data)) {
    case KingdomCellObjectType::UserCity:
    case KingdomCellObjectType::PassiveRuins:
    case KingdomCellObjectType::SatelliteCity:
    case KingdomCellObjectType::RuinResourceGenerator:
      View()->Transform().SetLocalRotation(engine::Quaternion::Euler({0, TurnOf(Position), 0}));
      break;
    case KingdomCellObjectType::Monster:
      if (auto monster = View()->GetComponent<MapViewMonsterAnimationComponent>()) {
        const Vector3 world = WorldOf(Position);
        monster->InitializePosition({world.x, View()->Transform().LocalPosition().y, world.z});
      }
      break;
    default: break;
  }
}

void MapViewCell::ReleaseView() {
  // A replacement still waiting would otherwise load a new view into a released cell.
  StopContent();
  if (ShieldCell) ShieldCell->ReleaseView();
  MapViewCellBase::ReleaseView();
}

void MapViewCell::OnDispose() {
  _fight = false;
  StopContent();
  ClearFire();
  DropShield(true);
  // Cleared last, because StopContent and ClearFire need it to stop their routines.
  _routines = nullptr;
}

// ---- decor

MapViewDecorCell& MapViewDecorCell::SetContent(MapViewContext& context, const Ref<DecorCell>& decor) {
  ViewContext = &context;
  // `decor` must not be null. Position is set before the offsets are resolved, since each one is
  // taken relative to it.
  Position = decor->Position();
  Cell = decor;
  Rotation = decor->Rotation;
  Positions.clear();
  if (const auto& offsets = decor->Offset; offsets && !offsets->empty()) {
    for (const auto offset : *offsets) Positions.push_back(MapConverter::GetPosition(Position, offset));
    // The piece's own cell is always covered: it is appended when no offset leads to it, so two
    // offsets to other cells give three positions.
    if (std::ranges::find(Positions, Point(Position)) == Positions.end()) Positions.push_back(Position);
  } else {
    Positions.push_back(Position);
  }
  LoadView(decor->Template);
  return *this;
}

engine::Handle<engine::SceneObject> MapViewDecorCell::ParentTransform() const {
  return ViewContext->TransformProvider().DecorTransform();
}

void MapViewDecorCell::OnSetPosition(Vector3 localPosition, engine::Quaternion rotation, Vector3 scale) {
  MapViewCellBase::OnSetPosition(localPosition, rotation, scale);
  auto decor = View()->GetComponent<MapDecorComponent>();
  // Positions takes no account of Rotation, so a piece with offsets keeps its turn, and only one
  // without them is rotated.
  if (decor && decor->Rotate && !decor->HasOffsets()) {
    View()->Transform().SetLocalRotation(engine::Quaternion::Euler({0, Rotation, 0}));
  }
}

// ---- locks

MapViewLockedCell& MapViewLockedCell::SetContent(MapViewContext& context, MapPoint point) {
  ViewContext = &context;
  Position = point;
  // The name is the same for every point, so LoadView does nothing while it is still requested;
  // dispose the cell before using it for another point.
  LoadView(std::string(TemplatePath));
  return *this;
}

}  // namespace orbisk
