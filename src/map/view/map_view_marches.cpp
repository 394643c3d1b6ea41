/*
 * Draws a march as three parts: a figure that walks from start to target, a marker that travels
 * the same way, and a line of arrows on the ground. The container sets up a shared progress and
 * hands it to the figure and the marker, whose views are placed by PlaceTemplate once loaded and
 * then moved frame by frame in OnUpdate. The line loads its arrow template by itself and, as the
 * camera moves, covers the stretch in view, keeping spare arrows hidden for reuse. Disposal
 * detaches the views from the progress before they are given up.
 */
#include "map/view/map_view_marches.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "assets/audio/async_audio_source.h"
#include "assets/audio/audio_id.h"
#include "assets/audio/audio_manager.h"
#include "assets/audio/volumetric_audio_settings.h"
#include "assets/resources/resource_result.h"
#include "core/random.h"
#include "engine/motion/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "engine/world/world_sprite.h"
#include "gamedata/geometry/map_converter.h"
#include "gamedata/geometry/map_world_viewport.h"
#include "map/view/map_template_path_provider.h"
#include "map/view/map_transform_provider.h"
#include "map/view/map_view_context.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_services.h"
#include "map/view/map_view_template.h"
#include "state/map/game_context_provider.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_march_data_provider.h"

namespace orbisk {

namespace {

constexpr double Degrees = 57.29578;

std::string AxisText(const MapViewMarchTemplate& t) {
  switch (t.Axis) {
    case Axis3::X: return "X";
    case Axis3::Z: return "Z";
    case Axis3::Y: return "Y";
  }
  // A value without a name is written as digits, which SetAxisText reads back, so it survives the
  // round trip.
  return std::to_string(static_cast<int>(t.Axis));
}

void SetAxisText(MapViewMarchTemplate& t, const std::string& text) {
  if (text == "X")
    t.Axis = Axis3::X;
  else if (text == "Y")
    t.Axis = Axis3::Y;
  else if (text == "Z")
    t.Axis = Axis3::Z;
  else
    t.Axis = static_cast<Axis3>(std::atoi(text.c_str()));
}

LocalTicks Now(MapViewContext& context) { return context.Context().GameProvider().Now(); }

MapPoint CellOf(const Ref<KingdomLocation>& location) { return location ? MapPoint(*location) : MapPoint(); }

bool SameTimer(const Ref<SharedTimerInfo>& a, const Ref<SharedTimerInfo>& b) {
  if (!a || !b) return !a && !b;
  return a->StartTime == b->StartTime && a->FinishTime == b->FinishTime && a->BoostSeconds == b->BoostSeconds;
}

bool SameBoost(const Ref<MarchBoostRecord>& a, const Ref<MarchBoostRecord>& b) {
  if (!a || !b) return !a && !b;
  return a->OccuredAt == b->OccuredAt && a->SpeedUpPercent == b->SpeedUpPercent;
}

// Field by field; the record has no equality of its own.
bool SameMarch(const MarchVisualData& a, const MarchVisualData& b) {
  // Boosts are compared by count and in order, so one added boost makes Shows answer false.
  return a.MarchId == b.MarchId && a.From == b.From && a.To == b.To && SameTimer(a.TimerInfo, b.TimerInfo) &&
         a.MarchKind == b.MarchKind && a.MarchAllianceId == b.MarchAllianceId &&
         std::ranges::equal(a.AppliedBoosts, b.AppliedBoosts, SameBoost);
}

}  // namespace

engine::Quaternion AxisRotation(Axis3 axis, float degrees) {
  switch (axis) {
    case Axis3::X: return engine::Quaternion::Euler({degrees, 0, 0});
    case Axis3::Y: return engine::Quaternion::Euler({0, degrees, 0});
    case Axis3::Z: return engine::Quaternion::Euler({0, 0, degrees});
  }
  return {};
}

// ---- the figure's component

void MapViewMarchTemplate::Describe(engine::Members<MapViewMarchTemplate>& members) {
  members.Property("rotate", &MapViewMarchTemplate::Rotate)
      .Property("axis", &AxisText, &SetAxisText)
      .Property("lockX", &MapViewMarchTemplate::LockX)
      .Property("lockY", &MapViewMarchTemplate::LockY)
      .Property("lockZ", &MapViewMarchTemplate::LockZ)
      .Property("attackTrigger", &MapViewMarchTemplate::AttackTrigger)
      .Property("walkTrigger", &MapViewMarchTemplate::WalkTrigger);
}

void MapViewMarchTemplate::OnCreated() {
  Animators = Object().GetComponentsInChildren<engine::Animator>(engine::Inactive::Include);
}

void MapViewMarchTemplate::SetAudio(assets::AudioManager* audio, engine::Handle<engine::SceneObject> listener) {
  _audio = audio;
  _listener = std::move(listener);
}

// Keeps the progress pointer without owning it: OnUpdate reads it until ClearProgress, so the
// provider must live that long. Without Rotate the call ends before the turn and before the sound
// of steps.
void MapViewMarchTemplate::Set(Vector3 origin, Vector3 target, const IMarchProgressProvider* progress) {
  _origin = origin;
  _target = target;
  _progress = progress;
  if (!Rotate) return;
  // Yaw 0 looks along +z. A target straight along +x gives atan2 0 and so 90 degrees; one along +z
  // gives a quarter turn, −90 + 90 = 0.
  const auto angle = static_cast<float>(std::atan2(target.z - origin.z, target.x - origin.x) * -Degrees + 90);
  Movable().Transform().SetLocalRotation(AxisRotation(Axis, angle));
  KillAudio(false);
  Play(static_cast<std::int32_t>(assets::AudioId::BattleStepsLoop));
}

// The sound loops until KillAudio. Without an audio manager the component stays silent, as on the
// centre marker, whose class does not call SetAudio.
void MapViewMarchTemplate::Play(std::int32_t audioId) {
  if (!_audio) return;
  _sound = _audio->Play(static_cast<assets::AudioId>(audioId));
  if (!_sound) return;
  _sound->SetLoop(true);
  _sound->Set3DSettings(
      assets::VolumetricAudioSettings{.source = Object().Self(), .listener = _listener, .maxRange = 15});
}

void MapViewMarchTemplate::OnUpdate() {
  if (_progress) {
    auto& transform = Movable().Transform();
    const auto t = static_cast<float>(_progress->Progress());
    const Vector3 current = transform.LocalPosition();
    // A straight blend between the two ends: from x 10 to x 30, progress 0.25 gives x 15. A locked
    // axis keeps the value the object already has.
    Vector3 next = _origin + (_target - _origin) * t;
    if (LockX) next.x = current.x;
    if (LockY) next.y = current.y;
    if (LockZ) next.z = current.z;
    transform.SetLocalPosition(next);
    // Under way, the figure moves in every frame: a loop that sleeps while nothing moves is asked for the next.
    if (t < 1) Stage().WakeIn(0);
  }
  if (_sound) _sound->Update3DSound();
}

// The opposite trigger is reset first, so the two are not left set together. A trigger with an
// empty name is skipped. The battle loop then replaces the steps.
void MapViewMarchTemplate::StartFight() {
  for (const auto& animator : Animators) {
    if (!animator) continue;
    if (!WalkTrigger.empty()) animator->ResetTrigger(WalkTrigger);
    if (!AttackTrigger.empty()) animator->SetTrigger(AttackTrigger);
  }
  KillAudio(true);
  Play(static_cast<std::int32_t>(assets::AudioId::BattleAnimation));
}

// Must leave the sound alone: OnSetPosition first calls Set, which starts the steps, and then
// comes here through UpdateFight for a march that is not fighting.
void MapViewMarchTemplate::StopFight() {
  for (const auto& animator : Animators) {
    if (!animator) continue;
    if (!AttackTrigger.empty()) animator->ResetTrigger(AttackTrigger);
    if (!WalkTrigger.empty()) animator->SetTrigger(WalkTrigger);
  }
}

void MapViewMarchTemplate::KillAudio(bool fade) {
  if (auto sound = std::exchange(_sound, {})) sound->Stop(fade);
}

// Without its progress the component no longer reads a provider that may be gone by the next
// frame.
void MapViewMarchTemplate::Dispose() {
  StopFight();
  ClearProgress();
  KillAudio(true);
}

// ---- an arrow's component

void MapMarchLineTemplate::OnCreated() {
  _sprites = Object().GetComponentsInChildren<engine::WorldSprite>(engine::Inactive::Include);
}

// The yaw is measured the other way round from the other side, so that the two differ by a half turn and a sign.
void FaceGround(engine::SceneObject& object, float yaw) {
  object.Transform().SetLocalRotation(engine::Quaternion::Euler({0, yaw, 0}));
  for (const auto& sprite : object.GetComponentsInChildren<engine::WorldSprite>(engine::Inactive::Include)) {
    if (sprite->Facing() == engine::WorldFacing::Ground) sprite->SetRotation(GroundTurn(yaw));
  }
}

// Switches the sprites rather than the object, so a hidden arrow stays in the live tree and comes
// back without being activated.
void MapMarchLineTemplate::Show(bool shown) {
  for (const auto& sprite : _sprites) {
    if (sprite) sprite->SetEnabled(shown);
  }
}

void MapMarchLineTemplate::Face(float yaw) {
  Object().Transform().SetLocalRotation(engine::Quaternion::Euler({0, yaw, 0}));
  for (const auto& sprite : _sprites) {
    if (sprite) sprite->SetRotation(GroundTurn(yaw));
  }
}

// ---- what travels with a march

void MapViewMarchPiece::Follow(MapViewContext& context, const MarchVisualData& data,
                               const MarchProgressProvider& progress) {
  // Stores addresses, not copies: the context and the progress must outlive the piece's use of
  // them. SetContent calls this before LoadView, since the view's callbacks read these fields.
  ViewContext = &context;
  _progress = &progress;
  Position = From = CellOf(data.From);
  To = CellOf(data.To);
  Id = data.MarchId;
}

engine::Handle<engine::SceneObject> MapViewMarchPiece::ParentTransform() const {
  return ViewContext->TransformProvider().MarchTransform();
}

bool MapViewMarchPiece::PlaceTemplate() {
  if (!_template) return false;
  const auto path = ViewContext->Converter().MapToWorldPath(From, To, true);
  _template->Set(path.From, path.To, _progress);
  return true;
}

// ---- the figure

MapViewMarch& MapViewMarch::SetContent(MapViewContext& context, const MarchVisualData& data,
                                       const MarchProgressProvider& progress) {
  Follow(context, data, progress);
  LoadView(context.TemplatePathProvider().GetMarchTemplatePath(static_cast<MarchKind>(data.MarchKind)));
  return *this;
}

void MapViewMarch::OnSetView() {
  _template = View()->GetComponent<MapViewMarchTemplate>();
  if (_template && ViewContext) {
    _template->SetAudio(ViewContext->Services().audio, ViewContext->ViewManager().CameraTarget());
  }
}

// The position passed in is unused, because the path between the march's cells decides where the
// figure stands. Set may just have started the steps, so the state of the fight is applied again
// after it.
void MapViewMarch::OnSetPosition(Vector3, engine::Quaternion, Vector3) {
  if (PlaceTemplate()) UpdateFight();
}

void MapViewMarch::UpdateFight() {
  if (!View() || !_template) return;
  if (_fight) {
    _template->StartFight();
  } else {
    _template->StopFight();
  }
}

// May come before the view has loaded: the flag is kept, and OnSetPosition applies it once the
// figure is placed.
void MapViewMarch::StartFight(MapPoint origin, MapPoint target) {
  _fight = true;
  _fightFrom = origin;
  _fightTo = target;
  UpdateFight();
}

// The fight ends while the view is still held, so the figure is released with its walk trigger set
// and not in the middle of an attack.
void MapViewMarch::ReleaseView() {
  _fight = false;
  UpdateFight();
  MapViewCellBase::ReleaseView();
}

void MapViewMarch::OnDispose() {
  _fight = false;
  UpdateFight();
  // UpdateFight does nothing once the view is gone, so the held component is stopped directly.
  // Taking it out of _template first keeps later callbacks off it.
  if (auto held = std::exchange(_template, {})) {
    held->StopFight();
    held->ClearProgress();
    held->KillAudio(true);
  }
}

// ---- the centre marker

MapViewMarchCenter& MapViewMarchCenter::SetContent(MapViewContext& context, const MarchVisualData& data,
                                                   const MarchProgressProvider& progress) {
  Follow(context, data, progress);
  const auto& marches = context.Context().MarchData();
  const auto owner = marches.GetOwnerType(data);
  const auto move = marches.GetMoveType(context.ViewKingdomManager().Id(), data);
  // The marker's template depends on the owner, the kind and the move of the march, while the
  // figure's depends on the kind alone.
  LoadView(
      context.TemplatePathProvider().GetMarchCenterTemplatePath(owner, static_cast<MarchKind>(data.MarchKind), move));
  return *this;
}

void MapViewMarchCenter::OnSetView() { _template = View()->GetComponent<MapViewMarchTemplate>(); }

void MapViewMarchCenter::OnSetPosition(Vector3, engine::Quaternion, Vector3) { PlaceTemplate(); }

void MapViewMarchCenter::OnDispose() {
  if (auto held = std::exchange(_template, {})) held->Dispose();
}

// ---- the line

float MapViewMarchLine::BaseHeight(std::int32_t color, bool own) {
  switch (static_cast<MarchColor>(color)) {
    case MarchColor::Red: return own ? 0.14f : 0.12f;
    case MarchColor::Blue: return own ? 0.10f : 0.08f;
    case MarchColor::Green: return own ? 0.06f : 0.04f;
    case MarchColor::Gray: return own ? 0.02f : 0.0f;
  }
  return 0;
}

MapViewMarchLine& MapViewMarchLine::SetContent(MapViewContext& context, const MarchVisualData& march) {
  _context = &context;
  const auto path = context.Converter().MapToWorldPath(CellOf(march.From), CellOf(march.To), true);
  _origin = path.From;
  _target = path.To;
  // Must come before _result is replaced: ending the lifetime of a loaded line runs GiveBackAll,
  // which returns the old arrows to the template that made them.
  if (_lifetime) _lifetime->Terminate();
  // A child of the showing's lifetime, so the arrows also go back when the showing ends.
  _lifetime.emplace(Lifetimes::Define(context.LifeTime()));
  const auto& marches = context.Context().MarchData();
  const auto owner = marches.GetOwnerType(march);
  const auto move = marches.GetMoveType(context.ViewKingdomManager().Id(), march);
  const auto kind = static_cast<MarchKind>(march.MarchKind);
  const auto color = MapTemplatePathProvider::GetMarchColor(owner, kind, move);
  const float base = BaseHeight(static_cast<std::int32_t>(color), owner == MapMarchOwnerType::Self);
  static Random random;
  // The random part, scaled by 0.02, sets apart lines that share a base height and would otherwise
  // lie in one plane.
  _height = base + static_cast<float>(random.NextDouble() * 0.02);
  _result = &context.TemplateProvider().GetTemplate(
      context.TemplatePathProvider().GetMarchLineTemplatePath(owner, kind, move));
  _result->LoadAsync(_lifetime->Lifetime(), [this](assets::ResourceResult& result) {
    if (result.IsError()) return;
    TemplateLoaded();
  });
  return *this;
}

MapViewport MapViewMarchLine::VisibleCells() const {
  MapViewport cells = _context->View().GetWorldViewport().ToMap(_context->Converter());
  cells.Expand(3);
  return cells;
}

void MapViewMarchLine::TemplateLoaded() {
  // A line let go before its template came shows nothing.
  if (!_lifetime) return;
  const auto& lifetime = _lifetime->Lifetime();
  _viewport = VisibleCells();
  _context->SubscribeOnMove(lifetime, [this](const Vector3&) {
    // A camera move that leaves the visible cells the same ends after one comparison, and the
    // arrows stay as they are.
    const MapViewport cells = VisibleCells();
    if (cells == _viewport) return;
    _viewport = cells;
    UpdateLine();
  });
  UpdateLine();
  lifetime.AddAction([this] { GiveBackAll(); });
}

// Finds the steps of the line that are in view and makes _arrows match them. A line out of view,
// or too short for a single arrow, hides what it has.
void MapViewMarchLine::UpdateLine() {
  if (!_context || !_result) return;
  const MapWorldViewport world = _context->Converter().MapToWorld(_viewport);
  const Vector2 a{_origin.x, _origin.z}, b{_target.x, _target.z};
  // The clipping works with z mirrored, so the line is mirrored for it and the clipped ends are
  // mirrored back into c1 and c2.
  const Vector2 a1{_origin.x, -_origin.z}, b1{_target.x, -_target.z};
  MapWorldLine clipped;
  if (!MapWorldViewport::Intersect({world.X, world.Y, world.Width, world.Height + 2}, {a1, b1}, clipped)) {
    ClearArrows();
    return;
  }
  const Vector2 c1{clipped.From.x, -clipped.From.y}, c2{clipped.To.x, -clipped.To.y};
  const double length = std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y);
  const auto n = static_cast<std::int64_t>(length / Size);
  if (n <= 0) {
    ClearArrows();
    return;
  }
  const auto& transforms = _context->TransformProvider();
  // Arrows made afresh; they go to the back, after any taken from those kept out of sight. Returns whether the arrow
  // was made afresh.
  std::size_t made = 0;
  const auto take = [&] {
    while (!_hidden.empty()) {
      Arrow arrow = std::move(_hidden.back());
      _hidden.pop_back();
      if (!arrow.object || arrow.object->IsDestroyPending()) continue;
      ShowArrow(arrow, true);
      _arrows.push_back(std::move(arrow));
      return false;
    }
    auto root = _result->Instantiate<assets::TemplateRoot>(transforms.MarchLineTransform());
    // The entry is added even when nothing could be instantiated: it keeps _arrows at the count
    // the stretch needs, and place skips its empty handle.
    Arrow& arrow = _arrows.emplace_back();
    if (root) {
      arrow.object = root->ObjectHandle();
      arrow.face = arrow.object->GetComponent<MapMarchLineTemplate>();
    }
    ++made;
    return true;
  };
  if (n == 1) {
    _placed.reset();
    while (_arrows.size() > 1) Hide();
    if (_arrows.empty()) take();
    if (auto& arrow = _arrows.back().object) {
      const Vector2 mid = (a + b) * 0.5f;
      arrow->Transform().SetLocalPosition({mid.x, _height, mid.y});
    }
    return;
  }
  const double theta = std::atan2(static_cast<double>(b.y) - a.y, static_cast<double>(b.x) - a.x);
  const double step = length / static_cast<double>(n);
  const auto distance = [&](Vector2 p) {
    return std::hypot(static_cast<double>(p.x) - a.x, static_cast<double>(p.y) - a.y);
  };
  // Rounding down at the near end and up at the far end keeps steps that are partly in view. With
  // length 10 and n 4 the step is 2.5; a view from distance 3 to 6 gives i0 = 1 and i1 = 3, so two
  // arrows stand at 2.5 and 5.
  const auto i0 = static_cast<std::int64_t>(distance(c1) / step);
  const auto i1 = static_cast<std::int64_t>(std::ceil(distance(c2) / step));
  const auto m = static_cast<std::size_t>(std::llabs(i1 - i0));
  const Vector2 dir{static_cast<float>(std::cos(theta)), static_cast<float>(std::sin(theta))};
  const Vector2 p0 = a + dir * static_cast<float>(static_cast<double>(i0) * step);
  const Vector2 p1 = a + dir * static_cast<float>(static_cast<double>(i1) * step);
  // The mirrored z and the −90 put an arrow half a turn from the figure's yaw: along +x this gives
  // −90 where Set gives 90.
  const auto yaw = static_cast<float>(std::atan2(b1.y - a1.y, b1.x - a1.x) * Degrees - 90);
  const Stretch stretch{n, i0, i1, _origin, _target, _height};
  if (_placed == stretch && _arrows.size() == m) return;
  const auto place = [&](const Arrow& arrow, std::size_t k, bool fresh) {
    if (!arrow.object) return;
    // Callers pass k below m, so m is not 0 here, and the arrow lands on step i0 + k.
    const float t = static_cast<float>(k) / static_cast<float>(m);
    const Vector2 p = p0 + (p1 - p0) * t;
    arrow.object->Transform().SetLocalPosition({p.x, _height, p.y});
    // The line's direction is fixed for its march, and every arrow it placed before faces along it already, also
    // those it kept out of sight.
    if (!fresh) return;
    if (arrow.face) {
      arrow.face->Face(yaw);
    } else {
      arrow.object->Transform().SetLocalRotation(engine::Quaternion::Euler({0, yaw, 0}));
    }
  };
  // The arrow k from the back stands at step first + k of the line. A stretch that shifts along the same line keeps
  // the arrows of the steps it still covers where they stand, and only those of the steps it leaves or reaches are
  // hidden or placed: with the view dragged, the stretch moves a step or two at a time.
  if (_placed && _placed->SameLine(stretch) && _placed->first < _placed->last && i0 < i1 &&
      std::max(_placed->first, i0) < std::min(_placed->last, i1) &&
      _arrows.size() == static_cast<std::size_t>(_placed->last - _placed->first)) {
    // These two follow what _arrows holds while it changes, last being one past the end. Going
    // from 2–6 to 4–8, the back arrow, step 2, moves to the front as step 6, then step 3 becomes
    // step 7, while steps 4 and 5 are not touched.
    std::int64_t first = _placed->first, last = _placed->last;
    // An arrow of a step left at one end goes to a step reached at the other.
    for (; first < i0 && last < i1; ++first, ++last) {
      std::rotate(_arrows.begin(), _arrows.end() - 1, _arrows.end());
      place(_arrows.front(), static_cast<std::size_t>(last - i0), false);
    }
    for (; last > i1 && first > i0; --last) {
      std::rotate(_arrows.begin(), _arrows.begin() + 1, _arrows.end());
      place(_arrows.back(), static_cast<std::size_t>(--first - i0), false);
    }
    // Arrows left over after the exchange are hidden: the nearest steps sit at the back, the
    // farthest at the front.
    for (; first < i0; ++first) Hide();
    for (; last > i1; --last) Hide(_arrows.begin());
    while (first > i0) {
      const bool fresh = take();
      place(_arrows.back(), static_cast<std::size_t>(--first - i0), fresh);
    }
    while (last < i1) {
      const bool fresh = take();
      // take adds at the back, which is the near end, so an arrow for the far end is brought round
      // to the front.
      std::rotate(_arrows.begin(), _arrows.end() - 1, _arrows.end());
      place(_arrows.front(), static_cast<std::size_t>(last++ - i0), fresh);
    }
    _placed = stretch;
    return;
  }
  while (_arrows.size() > m) Hide();
  while (_arrows.size() < m) take();
  _placed = stretch;
  // Arrows from _hidden are added before new ones, so the new ones sit last and have the lowest k.
  // With 3 arrows kept, 1 shown again and 1 made for m = 5, k = 0 alone is turned.
  for (std::size_t k = 0; k < m; ++k) place(_arrows[_arrows.size() - 1 - k], k, k < made);
}

// Needs at least one arrow in _arrows.
void MapViewMarchLine::Hide() { Hide(_arrows.end() - 1); }

// An arrow of another template than the line's own (none in the game's content) goes in and out of the live tree.
void MapViewMarchLine::ShowArrow(const Arrow& arrow, bool shown) {
  if (arrow.face) {
    arrow.face->Show(shown);
  } else {
    arrow.object->SetActive(shown);
  }
}

void MapViewMarchLine::Hide(std::vector<Arrow>::iterator at) {
  // Moved out before the erase, which gives up its place. An arrow whose object is destroyed is
  // dropped instead of kept.
  Arrow arrow = std::move(*at);
  _arrows.erase(at);
  if (!arrow.object || arrow.object->IsDestroyPending()) return;
  ShowArrow(arrow, false);
  _hidden.push_back(std::move(arrow));
}

// The stretch is forgotten too, so the next UpdateLine places its arrows from scratch instead of
// shifting ones that are hidden.
void MapViewMarchLine::ClearArrows() {
  _placed.reset();
  while (!_arrows.empty()) Hide();
}

// Back to the line template's pool and under "Pool", shown again there as the pool keeps its instances.
void MapViewMarchLine::GiveBackAll() {
  // Needs _result and _context, so Dispose clears those two after this call. A repeated call finds
  // _hidden empty and returns nothing twice.
  ClearArrows();
  for (const Arrow& arrow : std::exchange(_hidden, {})) {
    const auto& object = arrow.object;
    if (!object || object->IsDestroyPending() || !_result || !_context) continue;
    ShowArrow(arrow, true);
    if (_result->IsInstantiated(object)) _result->Release(object);
    _context->TransformProvider().AddToPool(*object);
  }
}

// Along a placed stretch the order runs from the far end to the near one. A handle is empty where
// no instance could be made.
std::vector<engine::Handle<engine::SceneObject>> MapViewMarchLine::Arrows() const {
  std::vector<engine::Handle<engine::SceneObject>> arrows;
  arrows.reserve(_arrows.size());
  for (const Arrow& arrow : _arrows) arrows.push_back(arrow.object);
  return arrows;
}

void MapViewMarchLine::Dispose() {
  // _lifetime is emptied before the lifetime ends, so TemplateLoaded would take the line as
  // already let go.
  if (auto lifetime = std::exchange(_lifetime, std::nullopt)) lifetime->Terminate();
  GiveBackAll();
  _result = nullptr;
  _context = nullptr;
}

// ---- the container

MapViewMarchContainer& MapViewMarchContainer::SetContent(MapViewContext& context, const Ref<MarchVisualData>& march) {
  _kind = static_cast<orbisk::MarchKind>(march->MarchKind);
  _data = march;
  const auto& marches = context.Context().MarchData();
  _owner = marches.GetOwnerType(*march);
  _move = marches.GetMoveType(context.ViewKingdomManager().Id(), *march);
  // Set before the parts, which keep the address of _progress: the container must stay at its
  // place in memory while they use it, and the context must outlive the clock captured here.
  _progress.Set(*march, [&context] { return Now(context); });
  _march.SetContent(context, *march, _progress);
  _line.SetContent(context, *march);
  _center.SetContent(context, *march, _progress);
  return *this;
}

// Owner and move type are asked for again because the comparison of records does not cover them,
// yet they choose the marker, the arrows and the line's height.
bool MapViewMarchContainer::Shows(MapViewContext& context, const MarchVisualData& march) const {
  if (!_data || !SameMarch(*_data, march)) return false;
  const auto& marches = context.Context().MarchData();
  return marches.GetOwnerType(march) == _owner &&
         marches.GetMoveType(context.ViewKingdomManager().Id(), march) == _move;
}

void MapViewMarchContainer::Dispose() {
  const auto clear = [](MapViewCellBase& view) {
    view.DisposeView();
    view.ViewContext = nullptr;
    view.ViewReleased = false;
  };
  // Comes before clear, since UpdateFight needs the view that DisposeView gives up.
  _march.OnDispose();
  clear(_march);
  _line.Dispose();
  _center.OnDispose();
  clear(_center);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::MapViewMarchTemplate)
ORBISK_REGISTER_COMPONENT(orbisk::MapMarchLineTemplate)
