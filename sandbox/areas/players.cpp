// Other players as the profile and ranking screens see them: the public profile with its statistics, the
// rankings by influence and by PvP score, the invitation to the player's alliance and the blacklist, kept with the
// player. Anyone the sandbox knows has a profile: the accounts, the lords it plays, the members it plays in its
// alliance, sixty lords kept only for the rankings, one player long gone from the kingdom, who stays in the record as
// inactive, and the lords of the cities the kingdom draws around the player.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "protocol/messages.h"
#include "sandbox/alliance_book.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/hero_outfit.h"
#include "sandbox/inventory.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/known_players.h"
#include "sandbox/played_lords.h"
#include "sandbox/player.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

namespace {

// The player who left: known to every list, but away.
constexpr std::int64_t kAwayPlayer = 9'200'001;
// The lords of the rankings: players the sandbox keeps only as records, spread over both kingdoms and the leagues.
constexpr std::int64_t kFirstRanked = 9'300'001;
constexpr int kRanked = 60;
// A city is counted in the influence rankings from this influence on; a new one is not yet.
constexpr std::int64_t kRankedInfluence = 20'000;

constexpr std::array kGivenNames = {"Hale",   "Maren", "Torvald", "Ysolde", "Bram",
                                    "Sigrun", "Edric", "Liesel",  "Osric",  "Wren"};
constexpr std::array kHoldings = {"Ashford", "Greymoor", "Stonebrook", "Highwater", "Thornfield", "Redfern"};

Ref<UserInfoCropped> Record(std::int64_t id, std::string name, std::int32_t kingdom, std::int64_t influence,
                            std::int64_t pvp, bool active) {
  auto user = MakeRef<UserInfoCropped>();
  user->UserId = MakeRef<UserId>();
  user->UserId->Id = id;
  user->CityName = name + "'s hold";
  user->UserName = std::move(name);
  user->KingdomId = kingdom;
  user->Influence = influence;
  user->PVPRanking = pvp;
  user->CitadelLevel = static_cast<std::int32_t>(6 + (id % 14));
  user->UserAvatarInfo = MakeRef<UserAvatarInfo>();
  user->UserAvatarInfo->Avatar = static_cast<std::uint32_t>(id % 10);
  user->IsActive = active;
  return user;
}

Ref<UserInfoCropped> AwayPlayer() {
  return Record(kAwayPlayer, "Old Brannoc", StarterCity::Kingdom, 21'250, 1'900, false);
}

// The n-th lord of the rankings: influence falling and the PvP score with it, every sixth in the second kingdom.
Ref<UserInfoCropped> Ranked(int n) {
  const std::string name = std::string(kGivenNames[static_cast<std::size_t>(n) % kGivenNames.size()]) + " of " +
                           kHoldings[static_cast<std::size_t>(n) / kGivenNames.size()];
  return Record(kFirstRanked + n, name, n % 6 == 5 ? 2 : StarterCity::Kingdom, 96'000 - 1'450 * n, 6'300 - 100 * n,
                true);
}

// The lords of the cities the kingdom's fill draws, whom no one plays (ids from 1,000,000, KingdomFill), are found by
// their cities, searched outward from the player's own as far as a watchtower looks: the lords a player meets.
constexpr std::int64_t kFirstDrawnLord = KingdomFill::FirstFillerLord;
constexpr std::int64_t kDrawnLords = KingdomFill::FillerLords;
constexpr std::int32_t kDrawnLordReach = 100;

Ref<UserInfoCropped> DrawnLord(CallContext& call, std::int64_t id) {
  if (id < kFirstDrawnLord || id >= kFirstDrawnLord + kDrawnLords) return nullptr;
  auto& player = call.CurrentPlayer();
  if (!player.State || !player.State->CityLocation) return nullptr;
  const auto& kingdom = call.World().KingdomOf(player);
  const auto& home = *player.State->CityLocation;
  for (std::int32_t ring = 1; ring <= kDrawnLordReach; ++ring) {
    for (std::int32_t dy = -ring; dy <= ring; ++dy) {
      for (std::int32_t dx = -ring; dx <= ring; dx += (std::abs(dy) == ring ? 1 : 2 * ring)) {
        const auto object = kingdom.ObjectAt(home.X + dx, home.Y + dy);
        if (!object || object->ObjectType != static_cast<std::int32_t>(KingdomCellObjectType::UserCity) ||
            !object->CityOwnerId || object->CityOwnerId->Id != id)
          continue;
        KingdomLocation at;
        at.X = home.X + dx;
        at.Y = home.Y + dy;
        return KingdomMap::LordOf(*object, at);
      }
    }
  }
  return nullptr;
}

// The record of anyone the sandbox knows, or none.
Ref<UserInfoCropped> Known(CallContext& call, std::int64_t id) {
  auto& world = call.World();
  const auto& accounts = world.Accounts().Accounts();
  if (const auto account = std::ranges::find(accounts, id, &Account::Id); account != accounts.end()) {
    return world.PlayerOf(*account).State->UserInfo;
  }
  if (auto* player = world.FindPlayer(id); player && player->State && player->State->UserInfo) {
    return player->State->UserInfo;
  }
  auto& alliances = world.Alliances();
  if (auto member = alliances.MemberRecord(alliances.Fellowship(StarterCity::Kingdom), id,
                                           [&](std::int64_t account) { return world.FindPlayer(account); })) {
    return member;
  }
  if (auto played = alliances.PlayedRecord(id)) return played;
  if (id == kAwayPlayer) return AwayPlayer();
  if (id >= kFirstRanked && id < kFirstRanked + kRanked) return Ranked(static_cast<int>(id - kFirstRanked));
  return DrawnLord(call, id);
}

// Everyone the rankings count: the accounts, the lords the sandbox plays, its alliance's members, the lords of the
// rankings and the player who left.
std::vector<Ref<UserInfoCropped>> Everyone(CallContext& call) {
  std::vector<Ref<UserInfoCropped>> all;
  auto& world = call.World();
  for (const auto& account : world.Accounts().Accounts()) {
    const auto& user = world.PlayerOf(account).State->UserInfo;
    if (user && user->UserId) all.push_back(user);
  }
  for (int lord = 0; lord < PlayedLords::kLords; ++lord) {
    auto* player = world.FindPlayer(PlayedLords::kFirstLord + lord);
    if (player && player->State && player->State->UserInfo) all.push_back(player->State->UserInfo);
  }
  for (const auto& member : world.Alliances().Fellowship(StarterCity::Kingdom).Played) all.push_back(member);
  for (int n = 0; n < kRanked; ++n) all.push_back(Ranked(n));
  all.push_back(AwayPlayer());
  return all;
}

// The ranking of one kingdom (0: of all) by a score, highest first, ties by id.
std::vector<Ref<UserInfoCropped>> Ranking(CallContext& call, std::int32_t kingdom,
                                          const std::function<std::int64_t(const UserInfoCropped&)>& score,
                                          std::int64_t from) {
  std::vector<Ref<UserInfoCropped>> ranked;
  for (auto& user : Everyone(call)) {
    if ((kingdom == 0 || user->KingdomId == kingdom) && score(*user) >= from) ranked.push_back(user);
  }
  std::ranges::stable_sort(ranked, [&](const auto& a, const auto& b) {
    return score(*a) != score(*b) ? score(*a) > score(*b) : a->UserId->Id < b->UserId->Id;
  });
  return ranked;
}

std::int32_t PlaceOf(CallContext& call, const std::vector<Ref<UserInfoCropped>>& ranked) {
  const std::int64_t own = call.CurrentPlayer().Account.Id;
  const auto found = std::ranges::find_if(ranked, [&](const auto& user) { return user->UserId->Id == own; });
  return found == ranked.end() ? -1 : static_cast<std::int32_t>(found - ranked.begin());
}

// The rows [start, start + limit) of the ranking.
TopUsersResponse Page(const std::vector<Ref<UserInfoCropped>>& ranked, std::int64_t start, std::int64_t limit) {
  TopUsersResponse page;
  const auto size = static_cast<std::int64_t>(ranked.size());
  start = std::clamp<std::int64_t>(start, 0, size);
  const std::int64_t end = std::clamp<std::int64_t>(start + std::max<std::int64_t>(limit, 0), start, size);
  for (auto i = start; i < end; ++i)
    page.TopUsers.push_back(MakeRef<UserInfoCropped>(*ranked[static_cast<std::size_t>(i)]));
  page.HasMore = end < size;
  page.FirstUserLevel = static_cast<std::int32_t>(start);
  return page;
}

std::int64_t InfluenceOf(const UserInfoCropped& user) { return user.Influence; }
std::int64_t PvpOf(const UserInfoCropped& user) { return user.PVPRanking; }

// Rows above the player's own in the first page of the PvP ranking.
constexpr std::int64_t kRowsAbovePlayer = 4;

// A number of the player's story, the same at every ask.
std::uint64_t Figure(std::int64_t id, std::uint64_t salt, std::uint64_t range) {
  std::uint64_t z = static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull + salt * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 30)) * 0x94D049BB133111EBull;
  return (z ^ (z >> 31)) % range;
}

// A player of this world answers from its own history: the time since the account was made, the highest influence
// held and the battles fought; the sandbox keeps no record of troops or resources, which read as none.
void Kept(CallContext& call, const Player& player, UserStats& stats) {
  stats.SecondsOnline = SecondsSinceMade(player.Account, call.Now());
  auto& record = *stats.Statistic;
  record.MaximalRegisteredInfluence = HighestInfluenceOf(player);
  record.TotalAttackStatistics = AttacksOf(player);
  record.TotalDefenseStatistics = DefencesOf(player);
  record.MilitaryStatistics = MakeRef<MilitaryStatistics>();
  record.CompressedResourceStatistics = MakeRef<CompressedResourceStatistics>();
}

// Anyone else is a fixed story made from the player's id, its highest influence never below the current one.
UserStats Profile(CallContext& call, const Ref<UserInfoCropped>& found) {
  UserStats stats;
  auto user = MakeRef<UserInfoCropped>(*found);
  const std::int64_t id = user->UserId ? user->UserId->Id : 0;
  const bool own = call.SignedIn() && call.CurrentPlayer().Account.Id == id;
  // The lords the sandbox plays talk in the chat every few minutes: they were seen just now.
  const bool lord = id >= PlayedLords::kFirstLord && id < PlayedLords::kFirstLord + PlayedLords::kLords;
  if (user->LastLoginTimeUtcTicks == 0 || lord) {
    const auto away =
        own || lord ? TimeSpan() : TimeSpan::FromMinutes(static_cast<std::int64_t>(Figure(id, 1, 60 * 48)));
    user->LastLoginTimeUtcTicks = (call.Now() - away).Ticks();
  }
  stats.UserInfo = user;
  stats.IsActive = user->IsActive;
  stats.SecondsOnline = static_cast<std::int64_t>(3'600 + Figure(id, 2, 400'000));
  stats.HeroLevel = static_cast<std::uint32_t>(1 + Figure(id, 3, 20));
  // A player of this world shows the hero and the gear it has; anyone else a hero of the story, in the gear that
  // played heroes wear.
  stats.NameInfo = MakeRef<HeroNameInfo>();
  stats.NameInfo->Name = "Hero";
  stats.SkinInfo = MakeRef<HeroSkinInfo>();
  stats.SkinInfo->Skin = static_cast<std::uint32_t>(Figure(id, 21, 12));
  stats.EquippedGear = OutfitGear(id);
  if (auto* player = call.World().FindPlayer(id); player && player->State && player->State->Hero) {
    const auto& hero = *player->State->Hero;
    stats.HeroLevel = hero.Level;
    if (hero.NameInfo) stats.NameInfo = hero.NameInfo;
    if (hero.SkinInfo) stats.SkinInfo = hero.SkinInfo;
    stats.EquippedGear = MakeRef<EquipmentItems>();
    if (const auto& owned = player->State->EquipmentInventory) {
      for (const auto& piece : owned->EquipmentItem)
        if (piece && piece->IsEquipped) stats.EquippedGear->EquipmentItem.push_back(piece);
    }
  }
  for (const auto& level : call.World().GameData().Bundle().HeroDescriptor) {
    if (level && static_cast<std::uint32_t>(level->Level) == stats.HeroLevel)
      stats.TotalXp = static_cast<std::uint64_t>(level->TotalXP) +
                      Figure(id, 22, static_cast<std::uint64_t>(std::max<std::int64_t>(level->XP, 1)));
  }
  if (auto* player = call.World().FindPlayer(id); player && player->State)
    stats.TotalXp = InventoryCount(*player, "XP");

  auto record = MakeRef<UserProfileStatistics>();
  record->MaximalRegisteredInfluence =
      static_cast<std::uint64_t>(std::max<std::int64_t>(user->Influence, 0)) + Figure(id, 4, 5'000);
  auto attacks = MakeRef<AttackStatistics>();
  attacks->SuccessfullAttacks = static_cast<std::int32_t>(Figure(id, 5, 120));
  attacks->FailedAttacks = static_cast<std::int32_t>(Figure(id, 6, 60));
  attacks->TotalAttacks = attacks->SuccessfullAttacks + attacks->FailedAttacks;
  record->TotalAttackStatistics = attacks;
  auto defenses = MakeRef<DefenseStatistics>();
  defenses->SuccessfullDefenses = static_cast<std::int32_t>(Figure(id, 7, 80));
  defenses->FailedDefenses = static_cast<std::int32_t>(Figure(id, 8, 40));
  defenses->TotalDefenses = defenses->SuccessfullDefenses + defenses->FailedDefenses;
  record->TotalDefenseStatistics = defenses;
  auto army = MakeRef<MilitaryStatistics>();
  army->WarriorsTrained = 500 + Figure(id, 9, 50'000);
  army->WarriorsHealed = Figure(id, 10, 8'000);
  army->BeastsTrained = Figure(id, 11, 300);
  army->TroopsLost = Figure(id, 12, 9'000);
  army->TroopsKilled = Figure(id, 13, 20'000);
  record->MilitaryStatistics = army;
  auto resources = MakeRef<CompressedResourceStatistics>();
  for (const auto& [type, salt] :
       {std::pair{ResourceChangeType::ProducedInResourceLocations, 14},
        std::pair{ResourceChangeType::ProducedInTown, 15}, std::pair{ResourceChangeType::StolenFromOtherPlayers, 16},
        std::pair{ResourceChangeType::ProducedInTown, 17}, std::pair{ResourceChangeType::SpentOnBuildings, 18}}) {
    auto entry = MakeRef<ResourceChangeStatistics>();
    entry->ChangeType = type;
    entry->Amount = 1'000 + Figure(id, static_cast<std::uint64_t>(salt), 900'000);
    resources->StatisticsByType.push_back(entry);
  }
  resources->TotalTradeConvoysSent = Figure(id, 19, 90);
  resources->TotalTradeConvoysReceived = Figure(id, 20, 90);
  record->CompressedResourceStatistics = resources;
  stats.Statistic = record;
  if (const auto* player = call.World().FindPlayer(id); player && player->State && !lord) Kept(call, *player, stats);
  return stats;
}

}  // namespace

std::vector<Ref<UserInfoCropped>> KnownPlayers(CallContext& call) { return Everyone(call); }

ORBISK_SANDBOX_HANDLERS(Players) {
  // Anyone's public record; a player the sandbox does not know reads as an empty record.
  table.On<rpc::GetUserInfo>([](CallContext& call, const UserId& id) {
    const auto found = Known(call, id.Id);
    return found ? *found : UserInfoCropped{};
  });
  // An unknown player is a profile without a record.
  table.On<rpc::GetUserInfoEx>([](CallContext& call, const UserId& id) {
    const auto found = Known(call, id.Id);
    return found ? Profile(call, found) : UserStats{};
  });
  // An invitation is taken for anyone of the kingdom outside the player's own alliance, from a member whose roles
  // allow inviting; it stands among the alliance's sent invitations and, for a player, among the player's.
  table.On<rpc::InviteUser>([](CallContext& call, const UserId& id) {
    const auto found = Known(call, id.Id);
    const auto& own = call.CurrentPlayer().State->UserInfo;
    if (!found || !found->IsActive || !own->AllianceInfo) return Ack(false, ErrorMessageId::CannotInviteUser);
    if (found->AllianceInfo && found->AllianceInfo->AllianceId && own->AllianceInfo->AllianceId &&
        found->AllianceInfo->AllianceId->Id == own->AllianceInfo->AllianceId->Id)
      return Ack(false, ErrorMessageId::CannotInviteUser);
    auto& alliances = call.World().Alliances();
    auto* alliance = alliances.OfMember(call.CurrentPlayer().Account.Id);
    if (!alliance ||
        !AllianceBook::Allowed(call.World().GameData().Bundle(), *own, AllianceManagementActionType::InviteNewUser))
      return Ack(false, ErrorMessageId::OperationNotAllowed);
    alliances.Invite(*alliance, found, std::string(own->UserName.Value()), call.Now(),
                     call.World().FindPlayer(id.Id) != nullptr);
    return Ack(true);
  });
  // The influence rankings count cities of 20,000 influence and more.
  table.On<rpc::GetTopUsers>([](CallContext& call, const RequestRange& range) {
    const auto ranked = Ranking(call, range.Kingdom, InfluenceOf, kRankedInfluence);
    auto page = Page(ranked, range.Start, range.Limit);
    page.MyLevel = PlaceOf(call, ranked);
    return page;
  });
  // The PvP rankings count everyone; a start below 0 asks for the rows around the player, a few above the player's.
  table.On<rpc::GetTopPVPRankingUsers>([](CallContext& call, const RequestRange& range) {
    const auto ranked = Ranking(call, range.Kingdom, PvpOf, 0);
    const std::int32_t mine = PlaceOf(call, ranked);
    const std::int64_t start = range.Start >= 0 ? range.Start : std::max<std::int64_t>(mine - kRowsAbovePlayer, 0);
    auto page = Page(ranked, start, range.Limit);
    page.MyLevel = mine;
    return page;
  });
  // The first rows of a league: those whose score is at most the league's highest.
  table.On<rpc::GetTopPVPRankingUsersByLeague>([](CallContext& call, const RequestRange& range) {
    const auto ranked = Ranking(call, range.Kingdom, PvpOf, 0);
    const auto first =
        std::ranges::find_if(ranked, [&](const auto& user) { return user->PVPRanking <= range.MaxRanking; });
    auto page = Page(ranked, first - ranked.begin(), range.Limit);
    page.MyLevel = PlaceOf(call, ranked);
    return page;
  });
  table.On<rpc::GetBannedUsers>([](CallContext& call, const Void&) {
    BannedUsersList list;
    list.Users = call.CurrentPlayer().Blacklist;
    return list;
  });
  // Blocking a blocked player again replaces the comment; the player cannot block themself.
  table.On<rpc::BanUser>([](CallContext& call, const BanUserRequest& request) {
    auto& player = call.CurrentPlayer();
    const auto found = request.User ? Known(call, request.User->Id) : nullptr;
    if (!found || request.User->Id == player.Account.Id) return Ack(false, ErrorMessageId::IncorrectUserId);
    auto& list = player.Blacklist;
    const auto held = std::ranges::find_if(
        list, [&](const Ref<BannedUser>& entry) { return entry->User->UserId->Id == request.User->Id; });
    auto entry = MakeRef<BannedUser>();
    entry->User = MakeRef<UserInfoCropped>(*found);
    entry->Comment = std::string(request.Comment.Value());
    if (held != list.end()) {
      *held = entry;
    } else {
      list.push_back(entry);
    }
    return Ack(true);
  });
  table.On<rpc::UnBanUser>([](CallContext& call, const UserId& id) {
    auto& list = call.CurrentPlayer().Blacklist;
    const auto removed = std::erase_if(list, [&](const Ref<BannedUser>& entry) {
      return entry->User && entry->User->UserId && entry->User->UserId->Id == id.Id;
    });
    return removed ? Ack(true) : Ack(false, ErrorMessageId::IncorrectUserId);
  });
}

}  // namespace orbisk::sandbox
