// UnitsProcessInfoContent: the training queue is busy. Lists the units in it with the queue's timer and a text,
// follows the queue as it changes and closes by itself once it is empty.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/navigation/army_navigation.h"
#include "ui/popup_content.h"

namespace orbisk {

class TimerWidget;

class UnitsProcessInfoContent : public PopupContent {
 public:
  static void Describe(engine::Members<UnitsProcessInfoContent>& members);

  UnitsProcessInfoContent() = default;
  UnitsProcessInfoContent(const UnitsProcessInfoContent& other)
      : PopupContent(other), _trainingProgress(other._trainingProgress) {}

  engine::Handle<TimerWidget> _trainingProgress;

  std::string Description() const { return _data.Description; }
  std::vector<Ref<Troop>> ProperTroops() const;
  Collection Troops() const;
  std::string Name() const;
  void SetupTroop(const CollectionRow& row);

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  UnitsProcessInfoData _data;
};

}  // namespace orbisk
