// ButtonRequest: a button that takes no second click while the request its first one started is running. Beside a
// button (its own, or its parent's), it replaces the button's click listeners with its own (keeping a tutorial
// anchor's report) when it starts. A click hands a completion to the request handlers, the model's action named by
// `requestAction` (one std::function<void()> parameter) and those added by code; the handler calls it when the
// request has finished or its own checks stopped it. Enabling the button again re-arms it, and a completion from
// before that changes nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/members/action_name.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace orbisk {

class ButtonRequest : public engine::Component {
 public:
  static void Describe(engine::Members<ButtonRequest>& members);
  using Completion = std::function<void()>;

  engine::Handle<engine::ui::Button> button;
  // The component whose action is named; the nearest view-model at or above it when empty.
  engine::Handle<engine::Component> target;
  engine::ActionName requestAction;

  void AddRequestHandler(std::function<void(Completion)> handler) { _handlers.push_back(std::move(handler)); }
  // Whether a click is taken now.
  bool Interactable() const noexcept { return _interactable; }
  void OnClick();

 protected:
  void OnCreated() override;
  void OnStart() override;
  void OnEnabled() override;

 private:
  std::vector<std::function<void(Completion)>> _handlers;
  bool _interactable = true;
  int _id = 0;
};

}  // namespace orbisk
