// DebugHudSelectorContent: the testers' choice of the HUD the client loads (the phone's, the PC's or the browser's),
// three toggles of which turning one on chooses it; turning one off changes nothing.
#pragma once

#include "game/game.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class DebugHudSelectorContent : public BindableBehaviour {
 public:
  static void Describe(engine::Members<DebugHudSelectorContent>& members);

  void Init();
  bool IsMobile() const { return _hudKind == HudKind::Mobile; }
  bool IsStandalone() const { return _hudKind == HudKind::Standalone; }
  bool IsWebGl() const { return _hudKind == HudKind::WebGl; }
  void SetIsMobile(bool on) { Choose(on, HudKind::Mobile); }
  void SetIsStandalone(bool on) { Choose(on, HudKind::Standalone); }
  void SetIsWebGl(bool on) { Choose(on, HudKind::WebGl); }

 private:
  void Choose(bool on, HudKind kind);
  HudKind _hudKind = HudKind::none;
};

}  // namespace orbisk
