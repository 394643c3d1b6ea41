#include "sandbox/alliance_book.h"

#include <algorithm>

namespace orbisk::sandbox {

const AllianceBook::Alliance* AllianceBook::Create(std::int32_t kingdom, const CreateAllianceParams& params,
                                                   std::int64_t chief) {
  const bool taken = std::ranges::any_of(_alliances, [&](const auto& entry) {
    const auto& info = *entry.second.Info;
    return info.AllianceName.Value() == params.AllianceName.Value() ||
           info.AllianceTag.Value() == params.AllianceTag.Value();
  });
  if (taken) return nullptr;
  auto info = MakeRef<AllianceInfo>();
  info->AllianceId = MakeRef<AllianceId>();
  info->AllianceId->KingdomId = kingdom;
  info->AllianceId->Id = _nextId++;
  info->AllianceName = params.AllianceName;
  info->AllianceTag = params.AllianceTag;
  info->AllianceBanner = params.AllianceBanner;
  info->Language = params.Language;
  info->AllianceDescription = params.AllianceDescription;
  info->AllianceChiefId = MakeRef<UserId>();
  info->AllianceChiefId->Id = chief;
  info->ActualKingdom = kingdom;
  info->MembersCount = 1;
  return &(_alliances[info->AllianceId->Id] = Alliance{info, {chief}});
}

AllianceBook::Alliance* AllianceBook::Find(const AllianceId& id) {
  const auto found = _alliances.find(id.Id);
  if (found == _alliances.end() || found->second.Info->AllianceId->KingdomId != id.KingdomId) return nullptr;
  return &found->second;
}

AllianceBook::Alliance* AllianceBook::OfMember(std::int64_t account) {
  for (auto& [id, alliance] : _alliances) {
    if (std::ranges::find(alliance.Members, account) != alliance.Members.end()) return &alliance;
  }
  return nullptr;
}

void AllianceBook::AddMember(Alliance& alliance, std::int64_t account) {
  alliance.Members.push_back(account);
  alliance.Info->MembersCount = static_cast<std::int32_t>(alliance.Members.size());
}

void AllianceBook::RemoveMember(std::int64_t account) {
  Alliance* alliance = OfMember(account);
  if (!alliance) return;
  std::erase(alliance->Members, account);
  alliance->Info->MembersCount = static_cast<std::int32_t>(alliance->Members.size());
}

}  // namespace orbisk::sandbox
