/*
 * Prepares member lists for display by rank: one function splits members into rank groups, another
 * filters them by name, and the widget heads a group with its rank's name and icon.
 */
#include "ui/widgets/game/rank_header.h"

#include <algorithm>

#include "core/enum_names.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

// Gives a group for each listed rank, in that order, even when it is empty. Null entries and
// members of an unlisted rank are left out.
RankGroups GroupByRank(const std::vector<Ref<UserInfoOnlineStatus>>& members, RankOrder order) {
  RankGroups groups;
  for (const auto rank : kListedRanks) {
    std::vector<Ref<UserInfoOnlineStatus>> ofRank;
    for (const auto& member : members) {
      if (member && member->MembersInfo && member->MembersInfo->Rank == rank) ofRank.push_back(member);
    }
    // Highest influence first; the stable sort keeps equal members in their incoming order.
    if (order == RankOrder::ByInfluence)
      std::ranges::stable_sort(ofRank, [](const Ref<UserInfoOnlineStatus>& a, const Ref<UserInfoOnlineStatus>& b) {
        return a->MembersInfo->Influence > b->MembersInfo->Influence;
      });
    groups.emplace_back(rank, std::move(ofRank));
  }
  return groups;
}

// Matches the text anywhere in the name, with case counting: "an" finds "Dan" but not "Anna". An
// empty text returns the list unchanged.
std::vector<Ref<UserInfoOnlineStatus>> MembersNamed(const std::vector<Ref<UserInfoOnlineStatus>>& members,
                                                    std::string_view text) {
  if (text.empty()) return members;
  std::vector<Ref<UserInfoOnlineStatus>> found;
  for (const auto& member : members) {
    if (member && member->MembersInfo &&
        std::string_view(member->MembersInfo->UserName.Value()).find(text) != std::string_view::npos)
      found.push_back(member);
  }
  return found;
}

void AllianceRankItem::Describe(engine::Members<AllianceRankItem>& members) {
  members.Property("RankName", &AllianceRankItem::RankName).Property("RankIcon", &AllianceRankItem::RankIcon);
}

// Both properties are derived from the enum's name and must be set before the rebind publishes
// them.
void AllianceRankItem::Init(AllianceMemberRank rank) {
  _rank = rank;
  const std::string name(EnumName(rank));
  RankName = LocalizationTerms::Get(name + "_Name");
  RankIcon = WidgetServices::Icons().LoadExternalSprite("alliance_rank_" + name);
  MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AllianceRankItem)
