// The title bars of the frames.
//
//   PopupTitleBlock  the popup frame's: the title, and a close button that closes the current screen
//   TitleBlock       the window frame's: its back button makes a back step, its close button closes every screen
//
// Each wires its buttons when it starts: the popup's drops the close button's other listeners, the window's keeps
// them.
#pragma once

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class UIManager;

class PopupTitleBlock : public BindableBehaviour {
 public:
  static void Describe(engine::Members<PopupTitleBlock>& members);

  engine::Handle<engine::ui::Button> closeButton;
  engine::Handle<engine::ui::Text> title;

  // The text as given, already localized.
  void SetTitle(const std::string& text);
  const std::string& Title() const;
  // Whether the close button's object is shown.
  bool EnableCloseBtn() const;
  void SetEnableCloseBtn(bool enable);

 protected:
  void OnStart() override;
  engine::Handle<UIManager> Manager() const;
};

class TitleBlock : public PopupTitleBlock {
 public:
  static void Describe(engine::Members<TitleBlock>& members);

  engine::Handle<engine::ui::Button> backButton;

 protected:
  void OnStart() override;
};

}  // namespace orbisk
