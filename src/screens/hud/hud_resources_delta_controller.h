// HudResourcesDeltaController: on the resource strip, lets a small number rise from the card of each resource whose
// amount changed: "+" and the gain in green, the loss in red, fading in, drifting and fading out. The numbers of one
// resource play one after another, `_delayBetweenAnimations` apart; different resources play side by side. It is
// written inside the strip (<HudResourcesDeltaController/>) and finds the cards among the strip's children. A strip
// out of sight (the phone's city strip while the map is shown) lets the changes of that time go: shown again, it
// shows the changes that come after.
#pragma once

#include <deque>
#include <map>
#include <set>
#include <vector>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "protocol/messages.h"

namespace orbisk {

namespace engine::ui {
class Text;
}

class HudResourcesDeltaController : public engine::Component {
 public:
  static void Describe(engine::Members<HudResourcesDeltaController>& members);

  float _fadeDuration = 0.3f;
  float _totalAnimDuration = 1.6f;
  float _delayBetweenAnimations = 0.5f;

  // The text a change shows: "+1 500" for a gain, "-200" for a loss (grouped as the HUD groups numbers).
  static std::string DeltaText(std::int64_t delta);
  // The changed items, each with its change in Delta; items that are no resource, or have no card, are ignored.
  void OnInventoryChanged(const std::vector<Ref<InventoryItem>>& changed);
  // Animations waiting, per resource.
  std::size_t Pending(ResourceType type) const;

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnDisabled() override;

 private:
  struct Animation {
    engine::Handle<engine::ui::Text> text;
    std::int64_t delta = 0;
  };
  void CollectTexts();
  engine::Routine RunQueue(ResourceType type);
  engine::Routine Play(Animation animation);

  std::map<ResourceType, engine::Handle<engine::ui::Text>> _resourcesItems;
  std::map<ResourceType, std::deque<Animation>> _queues;
  // The resources whose queue has a routine playing it; a queue left empty ends its routine.
  std::set<ResourceType> _playing;
};

}  // namespace orbisk
