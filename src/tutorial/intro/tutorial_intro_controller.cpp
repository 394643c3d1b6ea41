/*
 * Builds the intro's overlay and world and runs its film. Make instantiates both and lets
 * AttachWorld fill the handles that the Start methods play. IntroTimeline waits from cue to cue
 * and calls those methods, each of which also changes the caption. The two are tied by
 * IntroInProgress: EndIntro clears it, and the timeline gives up at its next cue.
 */
#include "tutorial/intro/tutorial_intro_controller.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "engine/ui/canvas.h"
#include "map/view/map_view_marches.h"
#include "model/localization/localization_terms.h"
#include "tutorial/intro/camera_path.h"
#include "tutorial/intro/intro_camera.h"
#include "ui/theme/theme.h"

namespace orbisk {
namespace {

// OnCreated fills this handle; OnDestroyed and DestroyInstance empty it.
engine::Handle<TutorialIntroController>& Last() {
  static engine::Handle<TutorialIntroController> last;
  return last;
}

// The captions, in the order the film reaches them.
constexpr const char* kCaptions[] = {"", "TutorialIntro_Caption_Kingdom", "TutorialIntro_Caption_Battle",
                                     "TutorialIntro_Caption_City"};

}  // namespace

void IntroWorld::Describe(engine::Members<IntroWorld>& members) {
  members.Field("cameraPath1", &IntroWorld::cameraPath1)
      .Field("cameraPath2", &IntroWorld::cameraPath2)
      .Field("hero", &IntroWorld::hero)
      .Field("camera", &IntroWorld::camera)
      .Field("battleEffect", &IntroWorld::battleEffect);
}

void TutorialIntroController::Describe(engine::Members<TutorialIntroController>& members) {
  members.Field("_cameraPath_1", &TutorialIntroController::_cameraPath_1)
      .ForCode()
      .Field("_cameraPath_2", &TutorialIntroController::_cameraPath_2)
      .ForCode()
      .Field("_heroAnimator", &TutorialIntroController::_heroAnimator)
      .ForCode()
      .Field("SkipButton", &TutorialIntroController::SkipButton)
      .Field("_camera", &TutorialIntroController::_camera)
      .ForCode()
      .Field("_battleEffect", &TutorialIntroController::_battleEffect)
      .ForCode()
      .Property("world", &TutorialIntroController::world)
      .Property("IntroInProgress", [](const TutorialIntroController& self) { return self.IntroInProgress; })
      .ForCode()
      .Property("Caption", &TutorialIntroController::Caption)
      .Action("EndIntro", &TutorialIntroController::EndIntro);
}

engine::Handle<TutorialIntroController> TutorialIntroController::Instance() { return Last(); }

engine::Handle<TutorialIntroController> TutorialIntroController::Make(engine::TemplateLibrary& library, bool pc) {
  auto overlay = engine::TemplateInstantiator::Instantiate(*library.Load(kTemplate), {});
  // Inactive objects are searched too, so a controller on a hidden part of the template is found.
  auto controller = overlay.root->GetComponentInChildren<TutorialIntroController>(engine::Inactive::Include);
  if (!controller) {
    // The overlay has already been made here, and the throw alone would leave it behind.
    overlay.root->Destroy();
    throw InvalidOperationError("The intro's template has no TutorialIntroController");
  }
  if (auto canvas = overlay.root->GetComponent<engine::ui::Canvas>()) {
    const BuildKind kind = pc ? BuildKind::Pc : BuildKind::Phone;
    canvas->scaleMode = pc ? engine::ui::CanvasScaleMode::FixedHeight : engine::ui::CanvasScaleMode::FixedWidth;
    canvas->referenceUnits = Theme::CanvasUnits(kind);
    canvas->minimumOtherUnits = Theme::CanvasMinimumOtherUnits(kind);
    canvas->ApplyScreen();
  }
  // The name of the world comes from the overlay's controller, so the overlay has to be made
  // first.
  if (!controller->world.empty()) {
    try {
      auto world = engine::TemplateInstantiator::Instantiate(*library.Load(controller->world), {},
                                                             engine::TransformKind::Spatial);
      if (auto root = world.root->GetComponent<IntroWorld>()) {
        controller->AttachWorld(*root);
      } else {
        // AttachWorld has not recorded this object, so OnDestroyed would not remove it later.
        world.root->Destroy();
        Log::Error("The intro's world has no IntroWorld at its root");
      }
    } catch (...) {
      // The film goes without its world: the caption and the skip button still lead on.
      Log::Exception(std::current_exception());
    }
  }
  return controller;
}

void TutorialIntroController::AttachWorld(IntroWorld& world) {
  if (!_cameraPath_1) _cameraPath_1 = world.cameraPath1;
  if (!_cameraPath_2) _cameraPath_2 = world.cameraPath2;
  if (!_heroAnimator) _heroAnimator = world.hero;
  if (!_camera) _camera = world.camera;
  if (!_battleEffect) _battleEffect = world.battleEffect;
  // The world is instantiated apart from the overlay, so OnDestroyed needs this handle to destroy
  // it.
  _worldObject = world.Object().Self();
}

void TutorialIntroController::DestroyInstance() {
  if (auto intro = Last()) {
    intro->Object().Destroy();
    // Emptied here as well as in OnDestroyed, so that Instance() gives nothing after this call,
    // whenever OnDestroyed runs.
    Last() = {};
  }
}

void TutorialIntroController::OnCreated() {
  Last() = engine::HandleOf(*this);
  IntroInProgress = true;
  if (SkipButton) SkipButton->SetActive(true);
  RaisePropertyChanged(All);
}

void TutorialIntroController::OnDestroyed() {
  if (_heroAnimator) _heroAnimator->KillAudio(false);
  if (_worldObject) _worldObject->Destroy();
  // If B was created after A, the handle names B, and A's end must not wipe it.
  if (Last() == engine::HandleOf(*this)) Last() = {};
}

void TutorialIntroController::StartCamera1(float playingTime) {
  SetCaption(1);
  if (_cameraPath_1) _cameraPath_1->Play(playingTime);
}

void TutorialIntroController::StartCamera2(float playingTime) {
  // Index 2 belongs to the battle, which the film shows between the two flights.
  SetCaption(3);
  if (_cameraPath_2) _cameraPath_2->Play(playingTime);
}

void TutorialIntroController::StartHeroBattleAnimation(float time) { StartRoutine(HeroBattle(time)); }

// EndIntro does not cut this short. The caption is left alone at the end, so a flight begun
// meanwhile keeps its own: by default the fight runs from 3 to 8 seconds and caption 3 comes at 6.
engine::Routine TutorialIntroController::HeroBattle(float time) {
  Log::Warning("Start animation");
  SetCaption(2);
  _fighting = true;
  if (_heroAnimator) _heroAnimator->StartFight();
  if (_battleEffect) _battleEffect->SetActive(true);
  co_await engine::WaitSeconds{time};
  _fighting = false;
  // The handles are tested again because their objects may have gone during the wait.
  if (_heroAnimator) _heroAnimator->StopFight();
  if (_battleEffect) _battleEffect->SetActive(false);
  Log::Warning("Stop animation");
}

// Stops no path or fight under way and destroys nothing; a second call only raises the change
// again.
void TutorialIntroController::EndIntro() {
  IntroInProgress = false;
  if (SkipButton) SkipButton->SetActive(false);
  RaisePropertyChanged("IntroInProgress");
}

std::string TutorialIntroController::Caption() const {
  // The clamp keeps the index inside the table: 7 gives the last entry, -1 the first. Entry 0, in
  // force until the first cue, is empty and skips the lookup.
  const char* term = kCaptions[std::clamp(_caption, 0, static_cast<int>(std::size(kCaptions)) - 1)];
  return *term ? LocalizationTerms::Get(term) : std::string();
}

void TutorialIntroController::SetCaption(int index) {
  _caption = index;
  RaisePropertyChanged("Caption");
}

std::optional<engine::Camera> TutorialIntroController::WorldCamera(Vector2 viewport) const {
  // The result is also empty when the camera has no view, as for a viewport without area.
  if (!_camera) return std::nullopt;
  return _camera->Camera(viewport);
}

void IntroTimeline::Describe(engine::Members<IntroTimeline>& members) {
  members.Field("controller", &IntroTimeline::controller)
      .Property("camera1At", &IntroTimeline::camera1At)
      .Property("camera1Seconds", &IntroTimeline::camera1Seconds)
      .Property("battleAt", &IntroTimeline::battleAt)
      .Property("battleSeconds", &IntroTimeline::battleSeconds)
      .Property("camera2At", &IntroTimeline::camera2At)
      .Property("camera2Seconds", &IntroTimeline::camera2Seconds)
      .Property("endAt", &IntroTimeline::endAt);
}

void IntroTimeline::OnStart() { StartRoutine(Play()); }

engine::Routine IntroTimeline::Play() {
  using Call = void (TutorialIntroController::*)(float);
  struct Cue {
    float at;
    Call call;
    float argument;
  };
  // By default the second flight ends at 12 seconds and the intro at 13. The end cue has no call
  // because EndIntro takes no float and so does not fit Call.
  std::vector<Cue> cues = {{camera1At, &TutorialIntroController::StartCamera1, camera1Seconds},
                           {battleAt, &TutorialIntroController::StartHeroBattleAnimation, battleSeconds},
                           {camera2At, &TutorialIntroController::StartCamera2, camera2Seconds},
                           {endAt, nullptr, 0}};
  // The template may set the times in any order. Cues with equal times keep the order above, so an
  // end set level with a flight still comes after it.
  std::stable_sort(cues.begin(), cues.end(), [](const Cue& a, const Cue& b) { return a.at < b.at; });
  float now = 0;
  for (const Cue& cue : cues) {
    // Cue times count from the start, waits from the cue before: 3, 3 and 7 seconds by default.
    if (cue.at > now) co_await engine::WaitSeconds{cue.at - now};
    // A negative time must not set the clock back: after a cue at -2, one at 3 still waits 3
    // seconds, not 5.
    now = std::max(now, cue.at);
    // Tested after the wait, during which the player may have skipped or the controller may have
    // been destroyed. An end cue sorted before others also drops them here.
    if (!controller || !controller->IntroInProgress) co_return;
    if (cue.call) {
      (controller.Get()->*cue.call)(cue.argument);
    } else {
      controller->EndIntro();
    }
  }
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TutorialIntroController)
ORBISK_REGISTER_COMPONENT(orbisk::IntroTimeline)
ORBISK_REGISTER_COMPONENT(orbisk::IntroWorld)
