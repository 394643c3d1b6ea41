// AllianceRankItem: the header above each rank's members in a member list: the rank's name and its badge.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

// The ranks that member lists show, each under its header, highest first: every rank a member can hold.
inline constexpr std::array kListedRanks = {AllianceMemberRank::Chief, AllianceMemberRank::General,
                                            AllianceMemberRank::Ensign, AllianceMemberRank::Warrior,
                                            AllianceMemberRank::Rookie};
using RankGroups = std::vector<std::pair<AllianceMemberRank, std::vector<Ref<UserInfoOnlineStatus>>>>;
// How the members of a rank follow one another: by influence, highest first (equal influence keeps the given
// order), or as given.
enum class RankOrder { ByInfluence, AsGiven };
// The members by the listed ranks, each rank in that order; every listed rank has its group, also an empty one.
RankGroups GroupByRank(const std::vector<Ref<UserInfoOnlineStatus>>& members, RankOrder order = RankOrder::ByInfluence);
// The members whose name holds `text` as typed (ordinal: the case counts); all of them for an empty text.
std::vector<Ref<UserInfoOnlineStatus>> MembersNamed(const std::vector<Ref<UserInfoOnlineStatus>>& members,
                                                    std::string_view text);

class AllianceRankItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<AllianceRankItem>& members);

  std::string RankName;
  IconPreloader::Sprite RankIcon = nullptr;

  void Init(AllianceMemberRank rank);
  AllianceMemberRank Rank() const noexcept { return _rank; }

 private:
  AllianceMemberRank _rank = AllianceMemberRank::UndefinedRank;
};

}  // namespace orbisk
