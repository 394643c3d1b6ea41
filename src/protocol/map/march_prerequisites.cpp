/*
 * Hands out one shared record for success and a new record for each failure.
 */
#include "protocol/map/march_prerequisites.h"

#include <utility>

namespace orbisk {

const Ref<const MarchPrerequisitesSatisfied>& MarchPrerequisites::Satisfied() {
  // The lambda fills the record while it is still mutable; initialising the static runs it once,
  // even when several threads call first.
  static const Ref<const MarchPrerequisitesSatisfied> satisfied = [] {
    auto answer = MakeRef<MarchPrerequisitesSatisfied>();
    answer->Result = true;
    return Ref<const MarchPrerequisitesSatisfied>(std::move(answer));
  }();
  return satisfied;
}

Ref<MarchPrerequisitesSatisfied> MarchPrerequisites::Failed(std::vector<FailedMarchPrerequisitesId> failed) {
  auto answer = MakeRef<MarchPrerequisitesSatisfied>();
  answer->FailedPrerequisitesID = std::move(failed);
  return answer;
}

}  // namespace orbisk
