// TutorialIntroController: the first start's short film, made from the template "TutorialIntro/TutorialIntro" (the
// caption and the skip button over the screen) and the world it names (the kingdom, the hero, the camera and its
// paths, an IntroWorld): the camera flies over the kingdom along two paths, the hero fights for a while, and the
// player may skip it at any time.
// Its timeline (IntroTimeline, in the template) calls StartCamera1, StartHeroBattleAnimation, StartCamera2 and
// EndIntro; the skip button calls EndIntro. The intro is in progress from its creation until EndIntro, and while it
// lives the world is drawn through its camera.
#pragma once

#include <optional>
#include <string>

#include "engine/members/members.h"
#include "engine/render/camera.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

namespace engine {
class TemplateLibrary;
}
class CameraPath;
class IntroCamera;
class MapViewMarchTemplate;

// The root of the intro's world: what the controller plays in it, as the world's template sets it.
class IntroWorld : public engine::Component {
 public:
  static void Describe(engine::Members<IntroWorld>& members);

  engine::Handle<CameraPath> cameraPath1;
  engine::Handle<CameraPath> cameraPath2;
  engine::Handle<MapViewMarchTemplate> hero;
  engine::Handle<IntroCamera> camera;
  engine::Handle<engine::SceneObject> battleEffect;
};

class TutorialIntroController : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TutorialIntroController>& members);
  static constexpr const char* kTemplate = "TutorialIntro/TutorialIntro";

  engine::Handle<CameraPath> _cameraPath_1;
  engine::Handle<CameraPath> _cameraPath_2;
  engine::Handle<MapViewMarchTemplate> _heroAnimator;
  engine::Handle<engine::SceneObject> SkipButton;
  engine::Handle<IntroCamera> _camera;
  // Shown while the hero fights; optional.
  engine::Handle<engine::SceneObject> _battleEffect;
  // The world's template, made beside the controller and destroyed with it.
  std::string world;

  // The last created controller, while it lives.
  static engine::Handle<TutorialIntroController> Instance();
  // Makes the intro and its world at the root of the active scene; the caption and the button are laid out in the
  // canvas units of the build kind.
  static engine::Handle<TutorialIntroController> Make(engine::TemplateLibrary& library, bool pc);
  // Takes the world's pieces for the fields the template left empty; the world goes with the controller.
  void AttachWorld(IntroWorld& world);
  // Destroys the intro's object, when there is one.
  static void DestroyInstance();

  bool IntroInProgress = false;

  void StartCamera1(float playingTime);
  void StartCamera2(float playingTime);
  void StartHeroBattleAnimation(float time);
  void EndIntro();

  bool Fighting() const noexcept { return _fighting; }
  // The line under the picture, by what the film shows.
  std::string Caption() const;
  std::optional<engine::Camera> WorldCamera(Vector2 viewport) const;

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  engine::Routine HeroBattle(float time);
  void SetCaption(int index);

  int _caption = 0;
  bool _fighting = false;
  engine::Handle<engine::SceneObject> _worldObject;
};

// The intro's times, as the template sets them: each cue calls the controller when its time has come, while the
// intro is still in progress.
class IntroTimeline : public engine::Component {
 public:
  static void Describe(engine::Members<IntroTimeline>& members);

  engine::Handle<TutorialIntroController> controller;
  float camera1At = 0, camera1Seconds = 6;
  float battleAt = 3, battleSeconds = 5;
  float camera2At = 6, camera2Seconds = 6;
  float endAt = 13;

 protected:
  void OnStart() override;

 private:
  engine::Routine Play();
};

}  // namespace orbisk
