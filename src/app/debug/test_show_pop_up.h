// TestShowPopUp: lets a tester bring up the rate-the-app prompt on demand, as a building's level-up would: setting
// `work` (in a scene's template or while running) asks once in the next frame; ShowPoup asks at once.
#pragma once

#include "engine/scene/component.h"

namespace orbisk {

namespace engine {
template <class T>
class Members;
}

class RateAppService;

class TestShowPopUp final : public engine::Component {
 public:
  static void Describe(engine::Members<TestShowPopUp>& members);

  TestShowPopUp() = default;
  TestShowPopUp(const TestShowPopUp& other) : engine::Component(other), work(other.work) {}

  bool work = false;

  // The prompt asked; none (the default) asks nothing. It must outlive every such component.
  static void SetService(RateAppService* service);
  void ShowPoup();

 protected:
  void OnUpdate() override;
};

}  // namespace orbisk
