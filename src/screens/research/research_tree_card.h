// ResearchTreeCard: one research of the tree: its picture, name and level, highlighted when its next level waits only
// for resources, time or a free queue; its line from the row above turns satisfied once the research's first level
// needs no research that is missing. A tap opens the research's information.
#pragma once

#include <any>

#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/tutorial/tutorial_value_object.h"

namespace orbisk {

class TreeConnectionView;

class ResearchTreeCard : public BindableBehaviour, public ITutorialValueObject {
 public:
  static void Describe(engine::Members<ResearchTreeCard>& members);

  engine::Handle<engine::SceneObject> _animatedObject;
  engine::Handle<engine::SceneObject> _effectTargetObject;
  Ref<orbisk::ResearchDescriptor> ResearchDescriptor;

  const engine::Handle<engine::SceneObject>& EffectTargetObject() const noexcept { return _effectTargetObject; }
  IconPreloader::Sprite Icon() const;
  // The name of that picture, for templates that name their pictures.
  std::string IconName() const;
  std::string Name() const;
  std::string Level() const;
  float SliderLevel() const noexcept { return static_cast<float>(_level); }
  float SliderMaxLevel() const;
  // The level as a part of the maximum, for a bar.
  float LevelProgress() const { return SliderMaxLevel() > 0 ? SliderLevel() / SliderMaxLevel() : 0.0f; }
  bool IsEnabled() const noexcept { return _level > 0; }
  bool IsHighlighted() const;
  int32_t CurrentLevel() const noexcept { return _level; }
  const engine::Handle<TreeConnectionView>& InConnection() const noexcept { return _inConnection; }

  void ChainConnectionObject(const engine::Handle<TreeConnectionView>& connection) { _inConnection = connection; }
  // With no record, the player's record of the card's research.
  void UpdateState(const Ref<ResearchInfo>& info);
  void ShowInformation();
  void StartUpgradeAnimation();
  void StopUpgradeAnimation();
  std::any GetTutorialValue() const override;

 private:
  int32_t _level = 0;
  engine::Handle<TreeConnectionView> _inConnection;
};

}  // namespace orbisk
