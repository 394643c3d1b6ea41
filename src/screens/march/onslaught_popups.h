// The two popups in front of a joint attack: OnslaughtBeginContent chooses when the attack sets off and hands over
// to the army chooser; CantOnslaughtContent lists the conditions of starting one and marks those not met.
#pragma once

#include <any>
#include <map>
#include <optional>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/popup_content.h"

namespace orbisk {

namespace engine::ui {
class Toggle;
}
class GenericBindableWidget;

class OnslaughtBeginContent : public PopupContent {
 public:
  static void Describe(engine::Members<OnslaughtBeginContent>& members);

  OnslaughtBeginContent() = default;
  // A copy keeps its templates and the span chosen; no target and no rows.
  OnslaughtBeginContent(const OnslaughtBeginContent& other)
      : PopupContent(other),
        _itemsContainer(other._itemsContainer),
        _itemTemplate(other._itemTemplate),
        selected(other.selected) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<GenericBindableWidget> _itemTemplate;
  // Kept from one opening to the next.
  JointAttackStartSpan selected = JointAttackStartSpan::In10Minutes;

  void OnSelectClick();
  bool HasTarget() const noexcept { return _targetData.has_value(); }

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void FillItems();
  void OpenChooser(const Ref<UserId>& target);

  std::optional<OnslaughtBeginData> _targetData;
  std::map<JointAttackStartSpan, engine::Handle<engine::ui::Toggle>> toggles;
  bool _inited = false;
};

class CantOnslaughtContent : public PopupContent {
 public:
  static void Describe(engine::Members<CantOnslaughtContent>& members);

  bool Condition_1() const { return _data && _data->haveShrineOfWar; }
  bool Condition_2() const { return _data && _data->youInAlliance; }
  bool Condition_3() const { return _data && _data->enemyInAlliance; }
  // The right to start one: without it the popup would list every condition as met.
  bool Condition_4() const { return _data && _data->hasRights; }
  // True for a player's target, whose alliance is a condition of its own.
  bool IsPlayerTarget() const { return !_data || !_data->isAllianceHallOnslaught; }
  void Dismiss() { CloseSelf(); }

 protected:
  void Show(const std::any& data) override;

 private:
  std::optional<CantOnslaughtData> _data;
};

}  // namespace orbisk
