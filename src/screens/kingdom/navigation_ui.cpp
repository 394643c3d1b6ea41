/*
 * Binds the map navigation panel and the march badges to live map data. On each update the panel
 * looks for the view of the loaded map and, when that view changes, moves its subscriptions over
 * to the new one. Camera moves then rebind the texts and the arrow if something they show has
 * changed, while zooms and moves of the player's city rebind at once. The same signals drive the
 * hiding and showing of the side panels through one shared delay slot, so a later request replaces
 * an earlier one. The badges subscribe once a map exists and recount when one of the player's
 * marches changes.
 */
#include "screens/kingdom/navigation_ui.h"

#include <cmath>

#include "engine/motion/touch_camera.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "game/settings_manager.h"
#include "map/view/map_root.h"
#include "map/view/map_view_manager.h"
#include "map/view/map_view_template.h"
#include "model/localization/localization_service.h"
#include "model/localization/localization_terms.h"
#include "model/localization/plural_form.h"
#include "screens/kingdom/kingdom_screens.h"
#include "state/map/map_context.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/fades/fade_control.h"
#include "ui/navigation/city_navigation.h"
#include "ui/navigation/markers_navigation.h"
#include "ui/navigation/watchtower_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

namespace {

// Used both for hiding after a move starts and for showing after it stops, so a short nudge of the
// map replaces the pending hide before it runs.
constexpr float kFadeDelaySeconds = 0.5f;

}  // namespace

// The strings are the keys the bindings look up. SetIsFadeOutState raises its change under
// "IsFadeOutState", so that name has to stay the same in both places.
void NavigationUI::Describe(engine::Members<NavigationUI>& members) {
  members.Property("CurrentPosition", &NavigationUI::CurrentPosition)
      .ForCode()
      .Property("CurrentPositionText", &NavigationUI::CurrentPositionText)
      .Property("DistanceToCity", &NavigationUI::DistanceToCity)
      .ForCode()
      .Property("ShowDistance", &NavigationUI::ShowDistance)
      .Property("DistanceToCityText", &NavigationUI::DistanceToCityText)
      .Property("IsFadeOutState", &NavigationUI::IsFadeOutState, &NavigationUI::SetIsFadeOutState)
      .ForCode()
      .Property("PointerRotation", &NavigationUI::PointerRotation)
      .Action("GoHome", &NavigationUI::GoHome)
      .Action("ShowMoveController", &NavigationUI::ShowMoveController)
      .Action("AllianceHallsShow", &NavigationUI::AllianceHallsShow)
      .ForCode()
      .Action("ShowAllAllianceHalls", &NavigationUI::ShowAllAllianceHalls)
      .Action("ShowMarkers", &NavigationUI::ShowMarkers)
      .Action("OpenWatchtowerNavigation", &NavigationUI::OpenWatchtowerNavigation)
      .Action("OpenMinimap", &NavigationUI::OpenMinimap)
      .Action("OpenKingdomsMap", &NavigationUI::OpenKingdomsMap)
      .Action("FadeOut", &NavigationUI::FadeOut)
      .ForCode()
      .Action("FadeIn", &NavigationUI::FadeIn)
      .ForCode();
}

// _lifetime has to exist before a view can be followed, because the lifetime of the view's
// subscriptions is defined from it.
void NavigationUI::OnCreated() {
  _lifetime.emplace(Lifetimes::Define(KingdomScreens::GameLifetime(), "MapNavigationUI"));
  MakeBindReadyAndRebindAll();
}

void NavigationUI::OnDestroyed() {
  _viewLifetime.reset();
  if (_lifetime) _lifetime->Terminate();
}

MapViewManager* NavigationUI::View() const {
  // Only a view over the map of the state now loaded: the view of a map that has ended takes no more listeners,
  // and a game started anew leaves the old one's view in the stage for a while.
  MapContext* map = KingdomScreens::Map();
  if (!map || map->Lifetime().IsTerminated()) return nullptr;
  for (MapRoot* root : MapRoot::WithViews()) {
    MapViewManager* view = root->ViewManager();
    // Several roots can have views at once. The match is on the map object the view was built
    // over, so a view left from an earlier game is passed over.
    if (view && view->Services().map == &Game::State().MapManager()) return view;
  }
  return nullptr;
}

void NavigationUI::Follow(MapViewManager& view) {
  // An update can come before the panel is created; it follows the view from the next update on.
  if (!_lifetime) return;
  // The former view's subscriptions end before new ones are made; otherwise moves of both maps
  // would drive this panel.
  if (_viewLifetime) _viewLifetime->Terminate();
  _viewLifetime.emplace(Lifetimes::Define(_lifetime->Lifetime()));
  // Set only past the _lifetime check, so a call that came too early leaves it null and OnUpdate
  // tries again on the next frame.
  _followed = &view;
  const auto& lifetime = _viewLifetime->Lifetime();
  view.SubscribeOnMove(lifetime, [this](const Vector3&) { Moved(); });
  view.SubscribeOnZoom(lifetime, [this](const Vector3&) { Rebind(); });
  view.SubscribeOnStartMove(lifetime, [this](const Vector3&) { OnStartMove(); });
  // A finger that moves slower than the frames rests the camera between its moves: the map has come to rest only
  // once it is let go.
  view.SubscribeOnStopMove(lifetime, [this](const Vector3&) {
    if (!AutoHideOn()) return;
    if (Held()) {
      _showWhenLetGo = true;
    } else {
      AutoShow();
    }
  });
  // A click also brings the panels back, and it replaces a hide that is still waiting in the delay
  // slot.
  view.SubscribeOnClick(lifetime, [this](const Vector3&) { AutoShow(); });
  if (auto* map = KingdomScreens::Map()) map->User().SubscribeOnMove(lifetime, [this] { Rebind(); });
  Rebind();
}

// Forces a bind. With _shown empty the next Moved finds a difference whatever the position is, so
// it binds once more and records what was shown.
void NavigationUI::Rebind() {
  _shown.reset();
  RebindAll();
}

NavigationUI::Shown NavigationUI::Now() const {
  auto* view = View();
  // DistanceToCity gives 0 both for an unknown distance and for standing at the city. This flag
  // keeps the two apart, since the pointer turns only when the distance is known.
  const bool measured = view && view->Loaded() && !std::isnan(view->DistanceToUser());
  return {CurrentPosition(), DistanceToCity(), measured};
}

// The position, the distance and the pointer follow the cell under the camera, the city's cell and whether the
// kingdom shown is the player's: while a drag stays over one cell, they stay as they were bound.
void NavigationUI::Moved() {
  const Shown now = Now();
  if (_shown == now) return;
  RebindAll();
  _shown = now;
}

void NavigationUI::OnUpdate() {
  auto* view = View();
  // A null view differs from a followed one too, so losing the map ends the subscriptions even
  // when nothing replaces it.
  if (view != _followed) {
    _followed = nullptr;
    if (_viewLifetime) _viewLifetime->Terminate();
    _viewLifetime.reset();
    if (view) Follow(*view);
  }
  // A view found before its map has loaded knows no position yet; the panel reads it again once it has one (the
  // load's own signal comes before the view counts as loaded).
  const bool loaded = view && view->Loaded();
  if (loaded != _viewLoaded) {
    _viewLoaded = loaded;
    Rebind();
  }
  // The flag is cleared even if auto-hide was switched off during the hold, so it cannot trigger a
  // showing later on.
  if (_showWhenLetGo && !Held()) {
    _showWhenLetGo = false;
    if (AutoHideOn()) AutoShow();
  }
  if (_delayLeft) {
    *_delayLeft -= Stage().Clock().DeltaTime();
    if (*_delayLeft <= 0) {
      _delayLeft.reset();
      // The action is moved out before it runs because it calls Fade, which calls StopDelay and
      // clears _delayed. Run in place, the function would be destroyed during its own call.
      auto action = std::move(_delayed);
      _delayed = nullptr;
      if (action) action();
    } else if (const double scale = Stage().Clock().TimeScale(); scale > 0) {
      // The remaining time is divided by the time scale: 0.5 left at scale 2 asks for a wake in
      // 0.25. At scale 0 no wake is asked for, which also avoids dividing by zero.
      Stage().WakeIn(*_delayLeft / scale);
    }
  }
  // Any window or popup brings back panels the player hid.
  if (!_autoFade) {
    auto manager = KingdomScreens::Manager();
    if (manager && manager->GetCurrentController()) FadeIn();
  }
}

// Besides showing the panels, this drops a pending delay and turns automatic fading back on, so
// the panel is not left hidden when it is enabled again.
void NavigationUI::OnDisabled() { FadeIn(); }

// The point (-1, -1) stands for "no position"; CurrentPositionText turns it into an empty string.
MapPoint NavigationUI::CurrentPosition() const {
  auto* view = View();
  return view && view->Loaded() ? view->Position() : MapPoint(-1, -1);
}

std::string NavigationUI::CurrentPositionText() const {
  // Until the view knows where it looks (its map still loading) the read-out names no place.
  const auto at = CurrentPosition();
  if (at.x < 0 || at.y < 0) return {};
  return "X:" + std::to_string(at.x) + " Y:" + std::to_string(at.y);
}

int NavigationUI::DistanceToCity() const {
  auto* view = View();
  if (!view || !view->Loaded()) return 0;
  const float distance = view->DistanceToUser();
  // NaN means the distance is not known, and converting it to int would be undefined. The fraction
  // is cut off, so 12.9 reads 12, and 0.8 reads 0, which makes ShowDistance false.
  return std::isnan(distance) ? 0 : static_cast<int>(distance);
}

std::string NavigationUI::DistanceToCityText() const {
  const int distance = DistanceToCity();
  // One cell reads in the singular where the language has a form for one.
  const bool one = SelectPluralForm(LocalizationService::Current().Language(), distance) == PluralForm::One;
  return std::to_string(distance) + " " + LocalizationTerms::Get(one ? "distance_one" : "distance");
}

// An unchanged value raises nothing, so repeated fades in the same direction do not notify the
// bindings again.
void NavigationUI::SetIsFadeOutState(bool value) {
  if (_isFadeOutState == value) return;
  _isFadeOutState = value;
  RaisePropertyChanged("IsFadeOutState");
}

engine::Quaternion NavigationUI::PointerRotation() const {
  auto* view = View();
  auto* map = KingdomScreens::Map();
  if (!view || !map || std::isnan(view->DistanceToUser()) || !map->User().Location()) return engine::Quaternion{};
  const auto city = map->Converter().MapToWorld(MapPoint(*map->User().Location()));
  const auto centre = map->Converter().MapToWorld(CurrentPosition());
  const auto dz = static_cast<float>(city.z - centre.z);
  const auto dx = static_cast<float>(city.x - centre.x);
  // The ground plane's x and z become a turn about the screen's z axis, and the factor converts
  // radians to degrees. A city at dx 5, dz 0 gives 0 degrees; at dx 0, dz 5 it gives 90.
  return engine::Quaternion::Euler(Vector3{0, 0, std::atan2(dz, dx) * 57.29578f});
}

void NavigationUI::GoHome() {
  if (auto* view = View()) view->MoveToUser();
}

void NavigationUI::ShowMoveController() { WidgetServices::OpenPopup(PopupId::KingdomMoveByCoordinatesPopUp, {}); }
void NavigationUI::ShowAllAllianceHalls() { WidgetServices::OpenPopup(PopupId::AllianceHallPopUp, {}); }
void NavigationUI::ShowMarkers() { MarkersNavigation::Open(); }
void NavigationUI::OpenWatchtowerNavigation() { WatchtowerNavigation::Open(); }
void NavigationUI::OpenMinimap() { WidgetServices::OpenTab(WindowId::MiniMap, 0, {}); }
void NavigationUI::OpenKingdomsMap() { Game::Manager().SwitchState(GameState::KingdomsMap); }

bool NavigationUI::AutoHideOn() const { return Game::Settings().IsMapAutoHide; }
bool NavigationUI::KingdomAutoHidePanel() const { return Game::Settings().KingdomAutoHidePanel; }

void NavigationUI::StopDelay() {
  _delayLeft.reset();
  _delayed = nullptr;
}

// There is one slot for both directions: a new action cancels the one still waiting, and its delay
// starts from the beginning.
void NavigationUI::DelayAction(std::function<void()> action, float delay) {
  StopDelay();
  _delayed = std::move(action);
  _delayLeft = delay;
}

void NavigationUI::Fade(bool out) {
  StopDelay();
  _fadeOutInProcess = false;
  // Hiding through here turns automatic fading off, so panels the player hid are not shown again
  // by a camera stop or a click. The delayed hide in OnStartMove sets the flag back afterwards.
  _autoFade = !out;
  // The list holds the fade controls of the whole interface rather than this panel's own children,
  // and its entries may be null.
  for (auto* panel : FadeControl::AllList()) {
    if (!panel) continue;
    if (out) {
      panel->FadeOut();
    } else {
      panel->FadeIn();
    }
  }
  SetIsFadeOutState(out);
}

void NavigationUI::FadeIn() { Fade(false); }
void NavigationUI::FadeOut() { Fade(true); }

void NavigationUI::OnStartMove() {
  // _fadeOutInProcess keeps repeated move starts from restarting the countdown, which would
  // otherwise postpone the hiding for as long as new moves keep coming.
  if (!AutoHideOn() || !Object().ActiveInHierarchy() || !_autoFade || _fadeOutInProcess || !KingdomAutoHidePanel())
    return;
  _fadeOutInProcess = true;
  DelayAction(
      [this] {
        FadeOut();
        _fadeOutInProcess = false;
        // An automatic hiding leaves the next automatic showing free to undo it.
        _autoFade = true;
      },
      kFadeDelaySeconds);
}

// Without a view, a template or a camera the answer is false, so a showing that waits for the
// release is not stuck when the map goes away.
bool NavigationUI::Held() const {
  auto* view = View();
  const auto map = view ? view->Template() : engine::Handle<MapViewTemplate>();
  const auto camera = map ? map->TouchCamera() : engine::Handle<engine::TouchCamera>();
  return camera && (camera->IsDragging() || camera->IsPinching());
}

void NavigationUI::AutoShow() {
  auto* view = View();
  // A camera that still moves, for example gliding after a click, keeps the panels as they are;
  // its later stop signal asks again.
  if (!Object().ActiveInHierarchy() || !_autoFade || (view && view->IsMoving()) || !KingdomAutoHidePanel()) return;
  _fadeOutInProcess = false;
  DelayAction([this] { FadeIn(); }, kFadeDelaySeconds);
}

// ---- The badges.

void MarchesBadge::Describe(engine::Members<MarchesBadge>& members) {
  // Both actions lead to the same Open, which picks the tab from the badge's kind and not from the
  // action's name.
  members.Property("HaveAnyMarches", &MarchesBadge::HaveAnyMarches)
      .Property("MarchesCount", &MarchesBadge::MarchesCount)
      .Action("OpenStaffMarchesTab", &MarchesBadge::Open)
      .Action("OpenStaffGarrisonTab", &MarchesBadge::Open);
}

void MarchesBadge::OnCreated() {
  _lifetime.emplace(Lifetimes::Define(KingdomScreens::GameLifetime()));
  Subscribe();
  MakeBindReadyAndRebindAll();
}

void MarchesBadge::OnDestroyed() {
  if (_lifetime) _lifetime->Terminate();
}

void MarchesBadge::OnUpdate() {
  // The map may not exist yet when the badge is created, so the subscription is retried on each
  // update until it succeeds.
  if (!_subscribed) Subscribe();
}

void MarchesBadge::Subscribe() {
  auto* map = KingdomScreens::Map();
  if (!map || !_lifetime) return;
  _subscribed = true;
  map->UserMarches().SubscribeOnChanged(_lifetime->Lifetime(), [this](const Ref<MarchInfo>& march) {
    // The map is looked up again when the signal arrives instead of being captured, as it may be
    // gone by then. Changes to other players' marches leave the count alone.
    auto* current = KingdomScreens::Map();
    if (march && current && current->UserMarches().IsPlayerMarch(march->MarchId)) Validate();
  });
  Validate();
}

void MarchesBadge::Validate() { RebindAll(); }

int MarchesBadge::Count() const {
  auto* map = KingdomScreens::Map();
  if (!map) return 0;
  const auto& marches = map->UserMarches();
  switch (kind) {
    case Kind::OnTheWay: return marches.MarchesCount();
    // Three separate counts make up the staying marches: 2 garrisons, 1 reinforcement and 1
    // satellite siege show as 4.
    case Kind::Staying: return marches.GarrisonsCount() + marches.ReinforcingCount() + marches.SatelliteSiegesCount();
    case Kind::Convoys: return marches.ResourceMarchesCount();
  }
  return 0;
}

void MarchesBadge::Open() {
  // Convoys share tab 2 with the marches on the way; only the staying kind opens tab 3.
  WidgetServices::OpenTab(WindowId::Staff, kind == Kind::Staying ? 3 : 2,
                          CityNavigation::BuildingData(BuildingType::Staff));
}

}  // namespace orbisk

// MarchesBadge itself is not registered. Its three subclasses are, and each sets its kind in the
// constructor.
ORBISK_REGISTER_COMPONENT(orbisk::NavigationUI)
ORBISK_REGISTER_COMPONENT(orbisk::MarchesInfoController)
ORBISK_REGISTER_COMPONENT(orbisk::MarchesGarrisonController)
ORBISK_REGISTER_COMPONENT(orbisk::ResourcesInfoController)
