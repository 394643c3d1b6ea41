// AReportContent: the base of the blocks that show one aspect of a battle report (a side's player, alliance, hero or
// losses; the monster; the hero's hits and energy; the boosts). A ReportBinder hands a block the report its screen
// binds (Init) each time the screen binds, and Init replaces whatever the block read before.
//
// AReportSideContent is a block of one side, Left or Right as its template places it. The player's side is on the
// left: a Left block shows the initiator (attacker, sender) when the initiator is the player or of the player's
// alliance, and the other side otherwise; for a monster fight, a reinforcement and a convoy the initiator is always
// on the left.
#pragma once

#include <cstdint>
#include <optional>

#include "core/enum_names.h"
#include "core/ref.h"
#include "model/icons/icon_preloader.h"
#include "model/reports/report_wrapper_ex.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class AReportContent : public BindableBehaviour {
 public:
  static void Describe(engine::Members<AReportContent>& members);

  // Keeps the report (none clears it) and binds every binder.
  virtual void Init(const Ref<ReportWrapper>& report);

  const Ref<ReportWrapper>& Report() const noexcept { return _report; }
  // The report's kind, for the layout's switches by kind; FieldReportKind without a report.
  ReportKind ReportType() const;

 protected:
  AReportContent() = default;
  AReportContent(const AReportContent& other) : BindableBehaviour(other) {}

  bool ReadsPlayerState() const override { return true; }
  // The report accessors over the signed-in player, the game data and the art.
  ReportWrapperEx Reports() const;

  Ref<ReportWrapper> _report;

 private:
  mutable std::optional<IconPreloader> _icons;
  mutable std::optional<ReportViewer> _viewer;
};

// The place of a side block in its layout.
enum class ReportContentType : std::int32_t { Left = 0, Right = 1 };
ORBISK_ENUM_NAMES(ReportContentType, Left, Right)

class AReportSideContent : public AReportContent {
 public:
  static void Describe(engine::Members<AReportSideContent>& members);

  // Set in the template: type="Right".
  ReportContentType _type = ReportContentType::Left;

  // Whether this block shows the report's initiator; false without a report.
  bool IsInitiator() const;

 protected:
  AReportSideContent() = default;
  AReportSideContent(const AReportSideContent& other) : AReportContent(other), _type(other._type) {}
};

}  // namespace orbisk
