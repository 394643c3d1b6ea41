// TimerWidget: the one view of a running server timer (a construction, a training, a research, a march, a craft,
// a heal, a fuse). Bound to a timer by id, it moves its bar and its time every frame, says what the timer does and
// offers what the timer's kind allows: a speed-up in the shop, a free finish once little is left, the alliance's
// help, a cancel after a confirmation, and the screen of the activity.
//
// It changes no state itself: every action opens a screen or sends a request whose reply it does not read; the
// change comes back as timer pushes that the next frame picks up. A timer that the table no longer holds leaves the
// widget as it last showed, until its screen binds it again.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/enum_names.h"
#include "core/lifetime.h"
#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/widgets/bar.h"

namespace orbisk {

// The main button a timer's template shows.
enum class TimerButtonKind : int32_t { Boost = 0, AskForHelp = 1, Free = 2 };
ORBISK_ENUM_NAMES(TimerButtonKind, Boost, AskForHelp, Free)

class TimerWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<TimerWidget>& members);

  // Binds the widget to the timer; the previous binding's subscriptions end first.
  void Initialize(const TimerId& timerId);
  // The first running timer of the kind; none running keeps the widget as it is.
  void Initialize(TimerKind kind);

  void Boost();
  void BoostForFree();
  void AskForHelp();
  void Cancel();
  void OpenActivity();
  // Renews the kind's name and pictogram (a screen over the widget closed).
  void Refresh();
  void UpdateKindLocalization();

  std::string KindName() const;
  TimerKind TimerKindEnum() const;
  IconPreloader::Sprite KindIcon() const;
  // What the timer does, or for a kind that tells nothing more (a march, a joint attack), the kind's name; the
  // words the screen gave with NameActivity where it gave some.
  std::string Caption() const;
  // What the timer does in the words of the screen that shows it, where its kind tells less (a march's timer runs
  // while the troops gather too), until the next Initialize.
  void NameActivity(std::string activity);
  std::string TimerDescription() const;
  bool Free() const noexcept { return _free; }
  TimerButtonKind ButtonKind() const;
  std::string Time() const;
  bool CanBoost() const;

  const std::optional<TimerId>& BoundTimer() const noexcept { return _timerId; }
  const Ref<TimerInfo>& Info() const noexcept { return _timerInfo; }
  bool Inverse() const;
  void SetInverse(bool inverse);
  // The current binding's lifetime; the eternal one before the first.
  Lifetime BindingLifetime() const;

  engine::Handle<Bar> slider;
  std::function<void(const TimerId&)> onInitializeWidget;

 protected:
  void OnUpdate() override;
  void OnDestroyed() override;

 private:
  void Step();
  void OnAllianceHelpChanged(const Ref<MyAllianceHelpEntry>& entry);
  Ref<CityCell> CellOfTimer() const;
  Ref<TimerId> IdRecord() const;
  void OpenCancelDialog(const std::string& term, std::function<void()> onYes);

  std::optional<TimerId> _timerId;
  Ref<TimerInfo> _timerInfo;
  // The seconds left that the bound time last showed.
  std::optional<std::uint64_t> _shownSeconds;
  std::optional<LifetimeDefinition> _lifetimeDefinition;
  bool _free = false;
  bool _inverse = false;
  std::string _activity;
};

}  // namespace orbisk
