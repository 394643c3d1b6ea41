#include "sandbox/alliance_book.h"

#include <algorithm>
#include <array>

#include "sandbox/methods.h"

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
  return &(_alliances[info->AllianceId->Id] = Alliance{info, {chief}, {}});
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
  alliance.Info->MembersCount = static_cast<std::int32_t>(alliance.Members.size() + alliance.Played.size());
}

void AllianceBook::RemoveMember(std::int64_t account) {
  Alliance* alliance = OfMember(account);
  if (!alliance) return;
  std::erase(alliance->Members, account);
  alliance->Info->MembersCount = static_cast<std::int32_t>(alliance->Members.size() + alliance->Played.size());
}

namespace {

struct PlayedMember {
  const char* Name;
  AllianceMemberRank Rank;
  std::int64_t Influence;
  std::int32_t X, Y;
};

// Ids far above the accounts'; their cities stand south of the players' rows.
constexpr std::int64_t kFirstPlayedId = 9'000'001;
constexpr std::array kPlayed = {
    PlayedMember{"Aldric", AllianceMemberRank::Chief, 48200, 120, 460},
    PlayedMember{"Brenna", AllianceMemberRank::General, 23100, 136, 468},
    PlayedMember{"Corwin", AllianceMemberRank::General, 31750, 152, 476},
    PlayedMember{"Dagny", AllianceMemberRank::Ensign, 12900, 168, 460},
    PlayedMember{"Eldon", AllianceMemberRank::Warrior, 8400, 184, 468},
    PlayedMember{"Fenna", AllianceMemberRank::Rookie, 2300, 200, 476},
    PlayedMember{"Garrick", AllianceMemberRank::Rookie, 2300, 216, 460},
};

Ref<AllianceInfoCropped> CroppedOf(const AllianceInfo& info) {
  auto cropped = MakeRef<AllianceInfoCropped>();
  cropped->AllianceId = info.AllianceId;
  cropped->AllianceName = info.AllianceName;
  cropped->AllianceTag = info.AllianceTag;
  cropped->AllianceBanner = info.AllianceBanner;
  cropped->ActualKingdom = info.ActualKingdom;
  return cropped;
}

}  // namespace

AllianceBook::Alliance& AllianceBook::Fellowship(std::int32_t kingdom) {
  for (auto& [id, alliance] : _alliances) {
    if (!alliance.Played.empty() && alliance.Info->ActualKingdom == kingdom) return alliance;
  }
  CreateAllianceParams params;
  params.AllianceName = std::string("Silver Oaks");
  params.AllianceTag = std::string("OAK");
  params.AllianceBanner = MakeRef<AllianceBanner>();
  params.AllianceDescription = std::string("Traders and wardens of the northern road.");
  const auto* made = Create(kingdom, params, kFirstPlayedId);
  auto& alliance = _alliances.at(made->Info->AllianceId->Id);
  alliance.Members.clear();
  const auto cropped = CroppedOf(*alliance.Info);
  for (std::size_t i = 0; i < kPlayed.size(); ++i) {
    const auto& played = kPlayed[i];
    auto user = MakeRef<UserInfoCropped>();
    user->UserId = MakeRef<UserId>();
    user->UserId->Id = kFirstPlayedId + static_cast<std::int64_t>(i);
    user->UserName = std::string(played.Name);
    user->AllianceInfo = cropped;
    user->Rank = played.Rank;
    user->Influence = played.Influence;
    user->CitadelLevel = 8;
    user->UserAvatarInfo = MakeRef<UserAvatarInfo>();
    user->UserAvatarInfo->Avatar = static_cast<std::uint32_t>(i % 5);
    user->UserLocation = MakeRef<KingdomLocation>();
    user->UserLocation->X = played.X;
    user->UserLocation->Y = played.Y;
    user->KingdomId = kingdom;
    user->IsActive = true;
    if (played.Rank == AllianceMemberRank::Chief) {
      user->AllianceMemberRoles = {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)};
    }
    alliance.Played.push_back(user);
  }
  alliance.Info->MembersCount = static_cast<std::int32_t>(alliance.Played.size());
  return alliance;
}

Ref<UserInfoCropped> AllianceBook::MemberRecord(const Alliance& alliance, std::int64_t userId,
                                                const std::function<Player*(std::int64_t)>& players) const {
  for (const auto& played : alliance.Played) {
    if (played->UserId->Id == userId) return played;
  }
  if (std::ranges::find(alliance.Members, userId) == alliance.Members.end()) return nullptr;
  auto* player = players(userId);
  return player && player->State ? player->State->UserInfo : nullptr;
}

void AllianceBook::SetStanding(Player& player, const Ref<AllianceInfo>& alliance, AllianceMemberRank rank,
                               std::vector<std::int32_t> roles, Outbox& pushes) {
  auto& user = *player.State->UserInfo;
  user.AllianceInfo = alliance ? CroppedOf(*alliance) : nullptr;
  user.Rank = rank;
  user.AllianceMemberRoles = roles;
  AllianceMemberStatusNotification status;
  status.NewRank = rank;
  status.AllianceId = alliance ? alliance->AllianceId : nullptr;
  status.AllianceMemberRoles = std::move(roles);
  pushes.Push<push::AllianceRankChanged>(status);
}

}  // namespace orbisk::sandbox
