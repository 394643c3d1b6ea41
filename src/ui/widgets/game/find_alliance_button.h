// FindAllianceButton: the way to an alliance for a player outside one, wherever a screen tells them that what it
// shows is for an alliance's members (the market's aid, the alliance's chat room, the alliance's daily quests): a tap
// opens the list of alliances to join. The template is Widgets/FindAlliance.
#pragma once

#include "engine/members/members.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class FindAllianceButton : public BindableBehaviour {
 public:
  static void Describe(engine::Members<FindAllianceButton>& members);

  // The alliances' window at its list of alliances to join.
  static void ShowList();
  void OpenList() { ShowList(); }
};

}  // namespace orbisk
