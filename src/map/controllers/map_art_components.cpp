/*
 * Ties map art to three sources of change: the view's zoom, the view's movement and the game's
 * settings. On enabling, a component opens a lifetime, subscribes under it and applies the present
 * state at once, so that it need not wait for the first change; on disabling it terminates that
 * lifetime. MapViewFollower does this for the two components that follow the view and leaves the
 * subscription itself to their Subscribe.
 */
#include "map/controllers/map_art_components.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

#include "core/errors.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/templates/component_members.h"
#include "engine/world/world_sprite.h"
#include "game/game.h"
#include "game/settings_manager.h"
#include "map/view/map_root.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_zoom.h"
#include "ui/behaviours/action_behaviour.h"

namespace orbisk {

namespace {

// Gathers the list into one event and fires it once; an empty list fires an event without actions.
void Run(const std::vector<engine::Handle<ActionBehaviour>>& actions) {
  ActionBehaviourEvent event;
  for (const auto& action : actions) event.Add(action);
  event.Fire();
}

}  // namespace

// The search takes in inactive objects, so a map root that is switched off is still found. Null
// when the stage has no root.
MapViewManager* MapViewFollower::View() {
  auto root = engine::Stage::Current().FindObjectOfType<MapRoot>(engine::Inactive::Include);
  return root ? root->ViewManager() : nullptr;
}

void MapViewFollower::OnEnabled() {
  // Before a game exists (the map editor, a test) the follower hangs on nothing longer than its enabling.
  _lifetime.emplace(Lifetimes::Define(Game::HasState() ? Game::Lifetime() : Lifetime::Eternal(), "MapViewFollower"));
  auto* view = View();
  // Without a view nothing is subscribed, and the search is made again only at the next enabling.
  if (!view) return;
  const Lifetime& lifetime = _lifetime->Lifetime();
  if (view->Loaded()) {
    Subscribe(*view, lifetime);
  } else {
    // The handler holds its own copy of the lifetime, as the reference points into _lifetime,
    // which OnDisabled empties. The wait is bound to the same lifetime, so disabling before the
    // view loads ends it.
    view->SubscribeOnLoad(lifetime, [this, view, lifetime] { Subscribe(*view, lifetime); });
  }
}

void MapViewFollower::OnDisabled() {
  if (_lifetime) _lifetime->Terminate();
  _lifetime.reset();
}

void ZoomDependencyOffset::Describe(engine::Members<ZoomDependencyOffset>& members) {
  // The offset is written "x y" in canvas units.
  members
      .Property(
          "offset",
          [](const ZoomDependencyOffset& self) {
            std::ostringstream out;
            // The classic locale on both sides keeps the decimal point a dot whatever the global
            // locale is, so written text reads back.
            out.imbue(std::locale::classic());
            out << self.offset.x << ' ' << self.offset.y;
            return out.str();
          },
          [](ZoomDependencyOffset& self, const std::string& text) {
            std::istringstream in(text);
            in.imbue(std::locale::classic());
            Vector2 value{};
            // Only white space may follow the second number: "3 4 " reads, while "3" and "3 4 5"
            // throw.
            if (!(in >> value.x >> value.y) || !(in >> std::ws).eof()) {
              throw ArgumentError("'" + text + "' is no offset \"x y\"");
            }
            // Set only once the whole text has been read, so bad text leaves the old offset in
            // place.
            self.offset = value;
          })
      .Property("reverse", &ZoomDependencyOffset::reverse);
}

void ZoomDependencyOffset::OnCreated() {
  // The rest position is taken once, at creation. Every shift is counted from it and not from the
  // current position, so repeated zoom changes do not add up.
  if (Object().IsRect()) _position = Transform().AnchoredPosition();
}

void ZoomDependencyOffset::Subscribe(MapViewManager& view, const Lifetime& lifetime) {
  view.SubscribeOnZoom(lifetime, [this, &view](const Vector3&) { UpdateOffset(view); });
  UpdateOffset(view);
}

void ZoomDependencyOffset::UpdateOffset(MapViewManager& view) {
  const MapViewZoom* zoom = view.Zoom();
  if (!zoom || !Object().IsRect()) return;
  // With rest y 20, offset y 40 and a normalized zoom of 0.25, y becomes 20 + 40 * 0.25 = 30; with
  // `reverse`, t is 0.75 and y becomes 50.
  const float t = reverse ? 1 - zoom->Normalized() : zoom->Normalized();
  Transform().SetAnchoredPosition({_position.x + offset.x * t, _position.y + offset.y * t});
}

void CameraDependantOpacity::Describe(engine::Members<CameraDependantOpacity>& members) {
  members.Field("sprites", &CameraDependantOpacity::sprites)
      .Property("phase", &CameraDependantOpacity::phase)
      .ForCode()
      .Property("multiplier", &CameraDependantOpacity::multiplier);
}

void CameraDependantOpacity::Subscribe(MapViewManager& view, const Lifetime& lifetime) {
  view.SubscribeOnMove(lifetime, [this](const Vector3& position) { Apply(position); });
  // The move signal brings later positions only, so the first tint is taken from where the view
  // stands now.
  Apply(view.WorldPosition());
}

float CameraDependantOpacity::ValueAt(Vector3 position) const {
  // Adding 1 lifts each wave to 0..2 and the factor brings it to 0..0.1, so the sum stays within
  // 0..0.2. At x = z = 0 with phase 0 it is 0.05 + 0.1 = 0.15.
  return (std::sin(position.x * multiplier + phase) + 1) * 0.05f +
         (std::cos(position.z * multiplier + phase) + 1) * 0.05f;
}

void CameraDependantOpacity::Apply(Vector3 position) {
  const float v = ValueAt(position);
  const engine::Color grey{v, v, v, 1};
  // A sprite whose grey is already this one stays unmarked for the world's list.
  for (const auto& sprite : sprites) {
    if (sprite && sprite->GetMaterial().Tint() != grey) sprite->EditMaterial().Set("tint", grey);
  }
}

void GameQualityChangeBehaviour::Describe(engine::Members<GameQualityChangeBehaviour>& members) {
  using Self = GameQualityChangeBehaviour;
  members.Field("effectsOn", &Self::effectsOn)
      .ForCode()
      .Field("effectsOff", &Self::effectsOff)
      .ForCode()
      .Field("shadowsOn", &Self::shadowsOn)
      .Field("shadowsOff", &Self::shadowsOff)
      .Field("animationsOn", &Self::animationsOn)
      .ForCode()
      .Field("animationsOff", &Self::animationsOff)
      .ForCode();
}

void GameQualityChangeBehaviour::OnEnabled() {
  // Without the game's settings (the map editor) the art stays as drawn.
  if (!Game::HasSettings()) return;
  // Hangs on the eternal lifetime, so OnDisabled is what ends the listening.
  _lifetime.emplace(Lifetimes::Define(Lifetime::Eternal(), "GameQualityChangeBehaviour"));
  Game::Settings().ListenSettingsChange(_lifetime->Lifetime(), [this] { Validate(); });
  Validate();
}

void GameQualityChangeBehaviour::OnDisabled() {
  // There is no lifetime when the component was enabled without settings.
  if (_lifetime) _lifetime->Terminate();
  _lifetime.reset();
}

// Needs the game's settings, which OnEnabled tests for. Any change of settings runs one list for
// each of the three switches, also for those that stayed as they were, so the actions must bear
// being repeated.
void GameQualityChangeBehaviour::Validate() {
  const auto& settings = Game::Settings();
  Run(settings.IsAnimationsOn ? animationsOn : animationsOff);
  Run(settings.IsEffectsOn ? effectsOn : effectsOff);
  Run(settings.IsShadowsOn ? shadowsOn : shadowsOff);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::ZoomDependencyOffset)
ORBISK_REGISTER_COMPONENT(orbisk::CameraDependantOpacity)
ORBISK_REGISTER_COMPONENT(orbisk::GameQualityChangeBehaviour)
