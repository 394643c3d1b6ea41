// CityButton: a feature button that the campaign may lock, written as the last child of the button it locks. Its
// kind names it in the city buttons' table; while the table says Inactive, the button shows its locked look (faded
// to `lockedAlpha`, its pictures greyed, with a lock picture and its animations stopped, or hidden when the alpha
// is 0), takes
// no input, and a tap on it tells the player that the feature opens later: the CityButton's own object then covers
// the button and catches the tap. An active button leaves its taps to its own action.
//
//   <IconButton icon="icon_mail" click="OpenMail">
//     <CityButton kind="BottomMail" lockedAlpha="0.8" lockImage="Small"/>
//   </IconButton>
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "engine/input/event_handlers.h"
#include "state/city_buttons_manager.h"
#include "ui/behaviours/hints.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

namespace engine {
class Animator;
class Material;
class WorldSprite;
}  // namespace engine

namespace engine::ui {
class CanvasGroup;
class Image;
class RawImage;
}  // namespace engine::ui

enum class LockButtonImage : int32_t { None = 0, Big = 1, Small = 2 };
ORBISK_ENUM_NAMES(LockButtonImage, None, Big, Small)

class CityButton : public BindableBehaviour,
                   public ICityButton,
                   public IHintInfo,
                   public engine::IPointerDownHandler,
                   public engine::IPointerClickHandler {
 public:
  static void Describe(engine::Members<CityButton>& members);

  // The locked look: opacity (0 also hides the object), how grey, and which lock picture. The template sets it
  // through the attributes lockedAlpha, lockedGrayscale and lockImage.
  struct LockedState {
    float Alpha = 0;
    float GrayscaleValue = 1;
    LockButtonImage LockImage = LockButtonImage::None;
  };

  ButtonKind kind = ButtonKind::Empty;
  LockedState lockedState;

  ButtonKind Kind() const override { return kind; }
  CityButtonState State() const override { return _state; }
  void SetState(CityButtonState state) override;
  void Hide();
  void Show() override;
  // The text of "HINT_" followed by the kind's name; a TextHint pointed at the button shows it.
  std::string GetHintText() const override;
  virtual void OnCLick();
  // The press stays with the lock's cover, so that the click reaches it and never the button beneath.
  void OnPointerDown(engine::PointerEvent&) override {}
  void OnPointerClick(engine::PointerEvent& event) override;

 protected:
  void OnCreated() override;
  void OnEnabled() override;

 private:
  engine::Handle<engine::SceneObject> Target() const;
  // Sets the grey of every gathered picture's material.
  void SetGrey(float amount);

  // The look of a locked picture: every material honours its grey, which the lock sets to the amount.
  std::shared_ptr<const engine::Material> _grayscaleShader;
  engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
  engine::Handle<engine::ui::Image> _catcher;
  // The button's images, world sprites, raw images and animators, children included, gathered on the first lock
  // (before its lock picture is made) and kept: the pictures greyed and the animators stopped while locked.
  std::vector<engine::Handle<engine::ui::Image>> _graphicsList;
  std::vector<engine::Handle<engine::WorldSprite>> _meshesList;
  std::vector<engine::Handle<engine::ui::RawImage>> _rawImagesList;
  std::vector<engine::Handle<engine::Animator>> _animsList;
  engine::Handle<engine::SceneObject> _lockimage;
  bool _gathered = false;
  CityButtonState _state = CityButtonState::Active;
};

}  // namespace orbisk
