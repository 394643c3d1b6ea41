// TutorialAnchor: the mark on a button (or the hero toggle) that a tutorial may point at. A click on its button, and
// for ToggleChooseHero every change of its toggle, is sent to the UI manager as a tutorial action carrying the
// anchor, so that a running step learns that the player did what it asked.
//
//   <Button ...><TutorialAnchor anchorKind="ButtonBuild"/></Button>
#pragma once

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "ui/tutorial/tutorial_anchor_kind.h"

namespace orbisk {

class TutorialAnchor : public engine::Component {
 public:
  static void Describe(engine::Members<TutorialAnchor>& members);

  // The button on its own object (or the parent's, for an anchor written inside the button) when left empty.
  engine::Handle<engine::ui::Button> button;
  engine::Handle<engine::ui::Toggle> toggle;
  TutorialAnchorKind anchorKind = TutorialAnchorKind::none;

  // Sends the anchor as a tutorial action; nothing when no UI manager is loaded.
  void Notify();

 protected:
  void OnCreated() override;
};

}  // namespace orbisk
