// AllianceBook: the alliances of the sandbox's kingdom, with their members, kept by the world's store. It makes what
// the alliance requests need visible and nothing more: no admission rules. Players found alliances as chiefs and join
// them as rookies; the sandbox's own alliance (Fellowship) also has members that the sandbox plays itself, of every
// rank, for the screens that list members.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

class AllianceBook {
 public:
  struct Alliance {
    Ref<AllianceInfo> Info;
    std::vector<std::int64_t> Members;
    // Members with no account behind them, played by the sandbox.
    std::vector<Ref<UserInfoCropped>> Played;

    template <class V>
    void Fields(V&& field) {
      field(1, Info);
      field(2, Members);
      field(3, Played);
    }
  };

  // The sandbox's own alliance, "Silver Oaks" [OAK], founded on the first call: a chief, two generals, an ensign, a
  // warrior and two rookies, all played by the sandbox, with their cities on the kingdom's map.
  Alliance& Fellowship(std::int32_t kingdom);
  // The member of that user id, the player's own record or one the sandbox plays; none for a stranger.
  Ref<UserInfoCropped> MemberRecord(const Alliance& alliance, std::int64_t userId,
                                    const std::function<Player*(std::int64_t)>& players) const;

  // A new alliance with the chief as its one member; none when the name or tag is taken.
  const Alliance* Create(std::int32_t kingdom, const CreateAllianceParams& params, std::int64_t chief);
  Alliance* Find(const AllianceId& id);
  // The alliance of which the account is a member, or none.
  Alliance* OfMember(std::int64_t account);
  void AddMember(Alliance& alliance, std::int64_t account);
  // Removes the member; the alliance stays, also without members.
  void RemoveMember(std::int64_t account);

  // Writes the player's standing (alliance, rank, roles) into the record and pushes it to the player.
  static void SetStanding(Player& player, const Ref<AllianceInfo>& alliance, AllianceMemberRank rank,
                          std::vector<std::int32_t> roles, Outbox& pushes);

  template <class V>
  void Fields(V&& field) {
    field(1, _alliances);
    field(2, _nextId);
  }

 private:
  std::map<std::int32_t, Alliance> _alliances;
  std::int32_t _nextId = 1;
};

}  // namespace orbisk::sandbox
