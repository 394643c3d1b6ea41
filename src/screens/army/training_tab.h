// The training tabs of the barracks (TrainingTab: every kind but beasts) and of the menagerie
// (Menagerie_TrainingTab: beasts): the unit in training, how many, and the running timer with its speed-up.
#pragma once

#include <any>
#include <string>

#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/tab.h"

namespace orbisk {

class TimerWidget;

class ArmyTrainingTab : public Tab {
 public:
  static void Describe(engine::Members<ArmyTrainingTab>& members);

  engine::Handle<TimerWidget> _timer;

  // Opens the tab's window for the player's highest building of its kind; nothing without one.
  void Open();

  bool HasTrainings() const;
  std::string Count() const;
  IconPreloader::Sprite Skin() const;

 protected:
  ArmyTrainingTab(bool beasts) : _beasts(beasts) {}  // NOLINT(google-explicit-constructor)
  ArmyTrainingTab(const ArmyTrainingTab& other) : Tab(other), _timer(other._timer), _beasts(other._beasts) {}

  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  Ref<Troop> FirstInTraining() const;
  void SetUpTimer();
  TimerKind Kind() const { return _beasts ? TimerKind::BeastsTrainTimer : TimerKind::TrainTimer; }

  bool _beasts;
};

class TrainingTab : public ArmyTrainingTab {
 public:
  static void Describe(engine::Members<TrainingTab>& members) { members.Base<ArmyTrainingTab>(); }
  TrainingTab() : ArmyTrainingTab(false) {}
  TrainingTab(const TrainingTab& other) = default;
};

class Menagerie_TrainingTab : public ArmyTrainingTab {
 public:
  static void Describe(engine::Members<Menagerie_TrainingTab>& members) { members.Base<ArmyTrainingTab>(); }
  Menagerie_TrainingTab() : ArmyTrainingTab(true) {}
  Menagerie_TrainingTab(const Menagerie_TrainingTab& other) = default;
};

}  // namespace orbisk
