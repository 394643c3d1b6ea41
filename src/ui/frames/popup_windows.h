// PopupWindows: the one frame behind every popup: a shade over the page, the frame with its title, close button
// and map-marker button, in one of three variants. Contents open and close it (PopupContent); it counts them, so
// it goes down only when the last one leaves and no other popup follows. The frame takes the size of the current
// content's body, with the title band above it.
//
// Its transitions ("Show", "Hide", "ShowPanel", "HidePanel") are short fades of the frame and the popup layer that
// the UI manager waits for; each ends in OnAnimationComplete. An inactive frame never holds a transition up.
#pragma once

#include <string>
#include <string_view>

#include "core/enum_names.h"
#include "engine/scene/routine.h"
#include "engine/ui/canvas_group.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/frames/title_block.h"

namespace orbisk {

class PopupContent;
class UIController;
class UIManager;

enum class EPopupWindowType : int32_t { defaultPopup, bonusPopup, blankPopup };
ORBISK_ENUM_NAMES(EPopupWindowType, defaultPopup, bonusPopup, blankPopup)
enum class PopupAnimState : int32_t { Idle, Processing };
ORBISK_ENUM_NAMES(PopupAnimState, Idle, Processing)

class PopupWindows : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PopupWindows>& members);

  // The frame drawn around the content, and the variants' own parts (any may be left empty).
  engine::Handle<engine::SceneObject> window, defaultVariant, bonusVariant, blankVariant;
  // The shade over the page beneath; a frame going down lets taps through it (the whole frame where there is none).
  engine::Handle<engine::SceneObject> shade;
  // Shown as the current content asks.
  engine::Handle<engine::SceneObject> closeButton, markerButton;
  // The title band: shows the title, and its close button closes the current screen.
  engine::Handle<PopupTitleBlock> titleBlock;
  // The layer the contents lie in, faded with the frame.
  engine::Handle<engine::SceneObject> contents;
  engine::Handle<UIManager> manager;

  std::string Title;
  bool HasCloseBtn = true;
  bool HasMarkerBtn = false;

  void Open(PopupContent& content, const std::string& titleText, bool disableCloseBtn, bool disableMarkerBtn);
  // Takes the frame down unless `next` is a popup content.
  void Close(UIController* next);
  // A content that was open leaves; the frame goes down with the last one.
  void Close(PopupContent& content, UIController* next);
  // Drops the popups stacked with `content` and closes it.
  void CloseAll(PopupContent& content);
  // The close button: closes the current screen.
  void CloseCurrent();

  engine::Routine SetAnimState(std::string_view trigger);
  engine::Routine AnimShow() { return SetAnimState("Show"); }
  engine::Routine AnimHide() { return SetAnimState("Hide"); }
  engine::Routine AnimShowPanel() { return SetAnimState("ShowPanel"); }
  engine::Routine AnimHidePanel() { return SetAnimState("HidePanel"); }
  void OnAnimationComplete() { _popupAnimState = PopupAnimState::Idle; }

  int OpenedCount() const noexcept { return _openedCount; }
  PopupContent* CurrentContent() const;
  PopupAnimState AnimState() const noexcept { return _popupAnimState; }
  // How long a transition takes, in seconds of real time; 0 ends each at its next frame.
  float transitionSeconds = 0.12f;

 protected:
  void OnLateUpdate() override;

 private:
  void ChooseVariant(EPopupWindowType type);
  void SetAlpha(float alpha);
  // Whether the shade takes taps, or lets them through to what lies beside the popup.
  void SetTakesTaps(bool takes);

  int _openedCount = 0;
  engine::Handle<engine::Component> _currentContent;
  PopupAnimState _popupAnimState = PopupAnimState::Idle;
};

}  // namespace orbisk
