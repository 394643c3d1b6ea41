// AReportContent: the base of the panels that show one battle report (a side's losses, the loot, a spy's findings),
// filled from the report by a ReportBinder or by the screen that holds them.
#pragma once

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class AReportContent : public BindableBehaviour {
 public:
  static void Describe(engine::Members<AReportContent>& members) { (void)members; }
  virtual void Init(const Ref<ReportWrapper>& report) = 0;
};

}  // namespace orbisk
