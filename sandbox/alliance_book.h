// AllianceBook: the alliances of the sandbox's kingdom, with their members, kept in memory only. It makes what the
// alliance requests need visible and nothing more: no ranks but chief and rookie, no admission rules.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk::sandbox {

class AllianceBook {
 public:
  struct Alliance {
    Ref<AllianceInfo> Info;
    std::vector<std::int64_t> Members;
  };

  // A new alliance with the chief as its one member; none when the name or tag is taken.
  const Alliance* Create(std::int32_t kingdom, const CreateAllianceParams& params, std::int64_t chief);
  Alliance* Find(const AllianceId& id);
  // The alliance of which the account is a member, or none.
  Alliance* OfMember(std::int64_t account);
  void AddMember(Alliance& alliance, std::int64_t account);
  // Removes the member; the alliance stays, also without members.
  void RemoveMember(std::int64_t account);

 private:
  std::map<std::int32_t, Alliance> _alliances;
  std::int32_t _nextId = 1;
};

}  // namespace orbisk::sandbox
