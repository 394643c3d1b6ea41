/*
 * Keeps alliances in a map by id and answers lookups by scanning it. The sandbox's own content
 * starts in Fellowship: its first call for a kingdom makes that alliance and then, through Seed,
 * the others, and All and InvitationsOf call it before they read. Accounts stand in Members and
 * users without an account in Played, and MembersCount is the sum of the two. An invitation can
 * have two sides, the alliance's Invited list and the player's entry in _invitations; Recall and
 * ForgetRequestsOf clear both.
 */
#include "sandbox/alliance_book.h"

#include <algorithm>
#include <array>
#include <string>

#include "sandbox/methods.h"

namespace orbisk::sandbox {

// Compares exact text with the alliances of all kingdoms. The scan runs to the end so that both
// flags are right even when two alliances are involved: "Silver Oaks" with the tag "IrW1" clashes
// with one by name and another by tag.
AllianceBook::Clash AllianceBook::ClashOf(const CreateAllianceParams& params) const {
  Clash clash;
  for (const auto& [id, alliance] : _alliances) {
    clash.Name |= alliance.Info->AllianceName.Value() == params.AllianceName.Value();
    clash.Tag |= alliance.Info->AllianceTag.Value() == params.AllianceTag.Value();
  }
  return clash;
}

const AllianceBook::Alliance* AllianceBook::Create(std::int32_t kingdom, const CreateAllianceParams& params,
                                                   std::int64_t chief) {
  if (ClashOf(params)) return nullptr;
  auto info = MakeRef<AllianceInfo>();
  info->AllianceId = MakeRef<AllianceId>();
  info->AllianceId->KingdomId = kingdom;
  // One counter serves all kingdoms, so the number alone is the map's key.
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
  info->AdmissionType = AllianceAdmissionType::Open;
  // The values follow the order of Alliance's fields, from Info to LordsAsked, so a field added in
  // the middle needs its value here at the same place. The returned pointer stays good while other
  // alliances come and go, since a std::map does not move its entries.
  return &(_alliances[info->AllianceId->Id] =
               Alliance{info, {chief}, {}, {}, {}, false, 0, 0, {}, false, false, {}, {}, {}, false, 0, {}});
}

AllianceBook::Alliance* AllianceBook::Find(const AllianceId& id) {
  const auto found = _alliances.find(id.Id);
  // The right number with the wrong kingdom counts as not found.
  if (found == _alliances.end() || found->second.Info->AllianceId->KingdomId != id.KingdomId) return nullptr;
  return &found->second;
}

// Looks at accounts only; users in Played are found through PlayedRecord.
AllianceBook::Alliance* AllianceBook::OfMember(std::int64_t account) {
  for (auto& [id, alliance] : _alliances) {
    if (std::ranges::find(alliance.Members, account) != alliance.Members.end()) return &alliance;
  }
  return nullptr;
}

// The account must not be in an alliance yet, because OfMember stops at the first match and
// RemoveMember would clear only that one.
void AllianceBook::AddMember(Alliance& alliance, std::int64_t account) {
  alliance.Members.push_back(account);
  // The count is worked out anew from both lists after a change, so it cannot drift from them.
  alliance.Info->MembersCount = static_cast<std::int32_t>(alliance.Members.size() + alliance.Played.size());
}

void AllianceBook::RemoveMember(std::int64_t account) {
  Alliance* alliance = OfMember(account);
  if (!alliance) return;
  std::erase(alliance->Members, account);
  alliance->Info->MembersCount = static_cast<std::int32_t>(alliance->Members.size() + alliance->Played.size());
}

bool AllianceBook::RemovePlayed(Alliance& alliance, std::int64_t userId) {
  const auto removed =
      std::erase_if(alliance.Played, [&](const Ref<UserInfoCropped>& played) { return played->UserId->Id == userId; });
  alliance.Info->MembersCount = static_cast<std::int32_t>(alliance.Members.size() + alliance.Played.size());
  return removed > 0;
}

void AllianceBook::Remove(const AllianceId& id) {
  // Going through Find keeps an id that names another kingdom from erasing anything.
  if (Find(id)) _alliances.erase(id.Id);
}

// One role that lists the action is enough. A member without roles is looked up as NoRole, so the
// table can also grant actions to ordinary members.
bool AllianceBook::Allowed(const GDBundle& data, const UserInfoCropped& member, AllianceManagementActionType action) {
  std::vector<std::int32_t> roles = member.AllianceMemberRoles;
  if (roles.empty()) roles.push_back(static_cast<std::int32_t>(AllianceMemberRole::NoRole));
  return std::ranges::any_of(data.AllianceRoles, [&](const Ref<AllianceRolePermissions>& permissions) {
    return permissions && std::ranges::find(roles, permissions->MemberRole) != roles.end() &&
           std::ranges::find(permissions->AllowedAction, static_cast<std::int32_t>(action)) !=
               permissions->AllowedAction.end();
  });
}

namespace {

struct PlayedMember {
  const char* Name;
  AllianceMemberRank Rank;
  std::int64_t Influence;
  std::int32_t X, Y;
};

// Ids far above the accounts'; their cities stand among the first players' rows, between the players' columns, so
// that a player who joins finds its allies a few hours' march away.
constexpr std::int64_t kFirstPlayedId = 9'000'001;
// The position gives the id: entry 0 is 9000001 and entry 6 is 9000007. The chief has to stay
// first, because Fellowship names kFirstPlayedId as the chief, and an entry put in the middle
// would shift the ids after it.
constexpr std::array kPlayed = {
    PlayedMember{"Aldric", AllianceMemberRank::Chief, 48200, 120, 124},
    PlayedMember{"Brenna", AllianceMemberRank::General, 23100, 136, 132},
    PlayedMember{"Corwin", AllianceMemberRank::General, 31750, 152, 140},
    PlayedMember{"Dagny", AllianceMemberRank::Ensign, 12900, 168, 124},
    PlayedMember{"Eldon", AllianceMemberRank::Warrior, 8400, 184, 132},
    PlayedMember{"Fenna", AllianceMemberRank::Rookie, 2300, 200, 140},
    PlayedMember{"Garrick", AllianceMemberRank::Rookie, 2300, 216, 124},
};

// Takes the fields as they are at the call; values assigned to the info later do not reach records
// made before.
Ref<AllianceInfoCropped> CroppedOf(const AllianceInfo& info) {
  auto cropped = MakeRef<AllianceInfoCropped>();
  cropped->AllianceId = info.AllianceId;
  cropped->AllianceName = info.AllianceName;
  cropped->AllianceTag = info.AllianceTag;
  cropped->AllianceBanner = info.AllianceBanner;
  cropped->ActualKingdom = info.ActualKingdom;
  return cropped;
}

// A null alliance makes a user who belongs to none. The chief's role is set here from the rank,
// and other roles are left to the caller, as Fellowship does for its ensign.
Ref<UserInfoCropped> PlayedUser(std::int64_t id, std::string name, const Ref<AllianceInfoCropped>& alliance,
                                AllianceMemberRank rank, std::int64_t influence, std::int32_t x, std::int32_t y,
                                std::int32_t kingdom) {
  auto user = MakeRef<UserInfoCropped>();
  user->UserId = MakeRef<UserId>();
  user->UserId->Id = id;
  user->UserName = std::move(name);
  user->AllianceInfo = alliance;
  user->Rank = rank;
  user->Influence = influence;
  user->CitadelLevel = 8;
  user->UserAvatarInfo = MakeRef<UserAvatarInfo>();
  // Derived from the id, so a user keeps the same face: 9000001 gives 1 and 9000007 gives 2.
  user->UserAvatarInfo->Avatar = static_cast<std::uint32_t>(id % 5);
  user->UserLocation = MakeRef<KingdomLocation>();
  user->UserLocation->X = x;
  user->UserLocation->Y = y;
  user->KingdomId = kingdom;
  user->IsActive = true;
  if (rank == AllianceMemberRank::Chief) {
    user->AllianceMemberRoles = {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)};
  }
  return user;
}

// The members of the seeded alliances, ten ids to an alliance, above those of the sandbox's other players.
constexpr std::int64_t kFirstSeededId = 9'400'001;
// The players who ask to join, ten ids to an alliance.
constexpr std::int64_t kFirstApplicantId = 9'500'001;
// Eleven first words with four second words make 44 different names, exactly kSeeded. Raising
// kSeeded needs more words, or Seed would index past the end of kSecondWords.
constexpr std::array kFirstWords = {"Iron",  "Golden", "Crimson", "Silent", "Northern", "Storm",
                                    "Amber", "Ashen",  "Stone",   "Wild",   "Azure"};
constexpr std::array kSecondWords = {"Wolves", "Lions", "Ravens", "Keep"};
// The homes of their members, one for each first word: "Leif of Northmarch" of the Northern Wolves.
constexpr std::array kHomes = {"Ironvale",   "Goldmere", "Redcliff",    "Stillwater", "Northmarch", "Stormhold",
                               "Amberfield", "Ashford",  "Stonebridge", "Wildwood",   "Bluehaven"};
static_assert(kHomes.size() == kFirstWords.size());
constexpr std::array kChiefNames = {"Hakon", "Isolde", "Jorund", "Kaja", "Leif", "Maren",
                                    "Njal",  "Oda",    "Perrin", "Runa", "Sten"};
constexpr std::array kLanguages = {LanguageKind::English, LanguageKind::German, LanguageKind::French,
                                   LanguageKind::Spanish, LanguageKind::Swedish};
// The seeded alliances that invite every player without an alliance.
constexpr std::array kInviting = {1, 2};

}  // namespace

AllianceBook::Alliance& AllianceBook::Fellowship(std::int32_t kingdom) {
  // The entry in _fellowship marks the kingdom as made, so the seeding below runs once for it.
  if (const auto known = _fellowship.find(kingdom); known != _fellowship.end()) return _alliances.at(known->second);
  CreateAllianceParams params;
  params.AllianceName = std::string("Silver Oaks");
  params.AllianceTag = std::string("OAK");
  params.AllianceBanner = MakeRef<AllianceBanner>();
  params.AllianceDescription = std::string("Traders and wardens of the northern road.");
  const auto* made = Create(kingdom, params, kFirstPlayedId);
  auto& alliance = _alliances.at(made->Info->AllianceId->Id);
  // InvitationsOf counts from this id to reach the seeded alliances.
  _fellowship[kingdom] = made->Info->AllianceId->Id;
  // Create entered the chief as an account, but this one is a played user. Left in Members, it
  // would be counted twice.
  alliance.Members.clear();
  const auto cropped = CroppedOf(*alliance.Info);
  for (std::size_t i = 0; i < kPlayed.size(); ++i) {
    const auto& played = kPlayed[i];
    alliance.Played.push_back(PlayedUser(kFirstPlayedId + static_cast<std::int64_t>(i), played.Name, cropped,
                                         played.Rank, played.Influence, played.X, played.Y, kingdom));
    // The ensign keeps the treasury and recruits.
    if (played.Rank == AllianceMemberRank::Ensign)
      alliance.Played.back()->AllianceMemberRoles = {static_cast<std::int32_t>(AllianceMemberRole::TreasurerRole),
                                                     static_cast<std::int32_t>(AllianceMemberRole::RecruiterRole)};
    // The sum over the seven members is 128950.
    alliance.Info->TotalAllianceInfluence += static_cast<std::uint64_t>(played.Influence);
  }
  alliance.Info->MembersCount = static_cast<std::int32_t>(alliance.Played.size());
  // Has to follow directly, with no other Create in between, so that the seeded alliances take the
  // ids right after this one.
  Seed(kingdom);
  return _alliances.at(_fellowship.at(kingdom));
}

void AllianceBook::Seed(std::int32_t kingdom) {
  for (int i = 0; i < kSeeded; ++i) {
    // The last one stands in the next kingdom.
    const std::int32_t home = i == kSeeded - 1 ? kingdom + 1 : kingdom;
    // The first word changes with each alliance and the second after every eleven: 4 gives
    // "Northern Wolves" and 43 gives "Azure Keep".
    const auto* first = kFirstWords[static_cast<std::size_t>(i) % kFirstWords.size()];
    const auto* second = kSecondWords[static_cast<std::size_t>(i) / kFirstWords.size()];
    const std::string name = std::string(first) + " " + second;
    CreateAllianceParams params;
    params.AllianceName = name;
    // The number keeps tags apart where the letters agree: Storm Wolves are "StW6" and Stone
    // Wolves "StW9".
    params.AllianceTag = std::string(first).substr(0, 2) + std::string(second).substr(0, 1) + std::to_string(i + 1);
    params.AllianceBanner = MakeRef<AllianceBanner>();
    params.AllianceBanner->AllianceLogoSkin = 1 + i % 8;
    params.AllianceBanner->AllianceShieldSkin = 1 + (i / 2) % 8;
    params.AllianceBanner->AllianceColorCode = 1 + (i * 3) % 8;
    params.Language = kLanguages[static_cast<std::size_t>(i) % kLanguages.size()];
    params.AllianceDescription = "The " + name + " hold the roads of their march.";
    // Each alliance has ten ids and uses at most six. Alliance 4 starts at 9400041 and its five
    // members end at 9400045.
    const std::int64_t chief = kFirstSeededId + std::int64_t{i} * 10;
    const auto* made = Create(home, params, chief);
    auto& alliance = _alliances.at(made->Info->AllianceId->Id);
    // As in Fellowship, the chief that Create entered is a played user and moves to Played.
    alliance.Members.clear();
    // Closes every third alliance from the second on: 1, 4, 7 and so on up to 43.
    alliance.Info->AdmissionType = i % 3 == 1 ? AllianceAdmissionType::Closed : AllianceAdmissionType::Open;
    const auto cropped = CroppedOf(*alliance.Info);
    const int members = 1 + i % 6;
    for (int m = 0; m < members; ++m) {
      // Names run on from the chief's while the home stays the same: alliance 4 has Leif, Maren,
      // Njal, Oda and Perrin, all of Northmarch.
      const std::string member = std::string(kChiefNames[static_cast<std::size_t>(i + m) % kChiefNames.size()]) +
                                 " of " + kHomes[static_cast<std::size_t>(i) % kHomes.size()];
      // In alliance 4 the chief has 55200 and each further member 3000 less, down to 43200 for the
      // fifth.
      const std::int64_t influence = 60'000 - std::int64_t{i} * 1'200 - std::int64_t{m} * 3'000;
      // Eleven alliances stand in a row, 16 apart, and the rows are 24 apart. Members go down in
      // steps of 4, at most 20 in all, so they end before the next row starts. The chief is added
      // first, and InvitationsOf takes the sender's name from that place.
      alliance.Played.push_back(PlayedUser(chief + m, member, cropped,
                                           m == 0 ? AllianceMemberRank::Chief : AllianceMemberRank::Rookie, influence,
                                           240 + (i % 11) * 16, 140 + (i / 11) * 24 + m * 4, home));
      alliance.Info->TotalAllianceInfluence += static_cast<std::uint64_t>(influence);
    }
    alliance.Info->MembersCount = members;
    // Their help so far, which the statistics show: helps given for helps asked by three to two, by two to three,
    // given with none asked (members who came from another alliance), and none at all.
    constexpr std::array<std::array<std::int32_t, 2>, 4> kHelpHistory = {{{2, 3}, {0, 4}, {3, 2}, {0, 0}}};
    const auto& history = kHelpHistory[static_cast<std::size_t>(i) % kHelpHistory.size()];
    // Each pair holds the helps asked, then those given: alliance 0 asked for 2 and gave 3.
    alliance.AskedHelps = history[0];
    alliance.ProvidedHelps = history[1];
  }
}

// The kingdom decides which Fellowship is made first, but the list holds the alliances of all
// kingdoms in order of id. The pointers lead into the map and end with the removal of their
// alliance.
std::vector<AllianceBook::Alliance*> AllianceBook::All(std::int32_t kingdom) {
  Fellowship(kingdom);
  std::vector<Alliance*> all;
  for (auto& [id, alliance] : _alliances) all.push_back(&alliance);
  return all;
}

Ref<UserInfoCropped> AllianceBook::PlayedRecord(std::int64_t userId) const {
  for (const auto& [id, alliance] : _alliances) {
    for (const auto& played : alliance.Played) {
      if (played->UserId->Id == userId) return played;
    }
  }
  return nullptr;
}

std::vector<Ref<AllianceInvite>>& AllianceBook::InvitationsOf(std::int32_t kingdom, std::int64_t account,
                                                              DateTime now) {
  // An entry counts as the first look even when it is empty, so invitations that were cleared do
  // not come back.
  if (const auto held = _invitations.find(account); held != _invitations.end()) return held->second;
  Fellowship(kingdom);
  auto& invitations = _invitations[account];
  for (const int seeded : kInviting) {
    // Seeded alliance 0 has the id after Fellowship's, hence the 1. With Fellowship at 1, the
    // inviting alliances 1 and 2 have the ids 3 and 4.
    const auto& alliance = _alliances.at(_fellowship.at(kingdom) + seeded + 1);
    auto invite = MakeRef<AllianceInvite>();
    invite->AllianceInfo = CroppedOf(*alliance.Info);
    invite->AllianceId = alliance.Info->AllianceId;
    invite->SenderName = alliance.Played.front()->UserName;
    invite->UtcTicks = now.Ticks();
    invitations.push_back(invite);
  }
  return invitations;
}

// Built anew on each call from the alliances' request lists, so changes to the result do not reach
// the book. The sender's name here is the player's own.
std::vector<Ref<AllianceInvite>> AllianceBook::RequestsOf(std::int64_t account) {
  std::vector<Ref<AllianceInvite>> requests;
  for (const auto& [id, alliance] : _alliances) {
    for (const auto& request : alliance.Requests) {
      if (!request->UserInfo || request->UserInfo->UserId->Id != account) continue;
      auto invite = MakeRef<AllianceInvite>();
      invite->AllianceInfo = CroppedOf(*alliance.Info);
      invite->AllianceId = alliance.Info->AllianceId;
      invite->UtcTicks = request->UtcTicks;
      invite->SenderName = request->UserInfo->UserName;
      requests.push_back(invite);
    }
  }
  return requests;
}

void AllianceBook::Post(Alliance& alliance, const Ref<UserInfoCropped>& author, std::string text, DateTime at) {
  auto post = MakeRef<AllianceWallMessageDescriptor>();
  post->Author = author;
  post->Date = at.Ticks();
  post->Text = std::move(text);
  post->AllianceMessageId = MakeRef<AllianceWallMessageId>();
  post->AllianceMessageId->AllianceId = alliance.Info->AllianceId;
  // Post ids are counted over the whole book, so two walls do not share one.
  post->AllianceMessageId->Id = _nextPostId++;
  alliance.Wall.insert(alliance.Wall.begin(), post);
}

void AllianceBook::SeedApplicants(Alliance& alliance, DateTime at) {
  if (alliance.RequestsSeeded) return;
  // Set before the work, so later calls add nothing even after the requests were answered.
  alliance.RequestsSeeded = true;
  const std::int32_t kingdom = alliance.Info->AllianceId->KingdomId;
  // Ten ids belong to each alliance: alliance 46 starts at 9500461. Offsets 0 and 1 go to the
  // applicants, 2 and 3 to the invited.
  const std::int64_t first = kFirstApplicantId + std::int64_t{alliance.Info->AllianceId->Id} * 10;
  const Alliance* elsewhere = nullptr;
  // Without a break the last match in order of id wins. When there is none, Ulric asks as a player
  // without an alliance, like Tamsin.
  for (const auto& [id, other] : _alliances) {
    if (&other != &alliance && other.Info->ActualKingdom == kingdom && !other.Played.empty()) elsewhere = &other;
  }
  // The requests and invitations came some while before the first look, but none before a player founded it.
  const auto notBeforeFounding = [&](DateTime when) { return std::max(when, DateTime(alliance.Founded)); };
  const std::array applicants = {std::pair{"Tamsin", static_cast<const Alliance*>(nullptr)},
                                 std::pair{"Ulric", elsewhere}};
  for (std::size_t i = 0; i < applicants.size(); ++i) {
    const auto& [name, member] = applicants[i];
    auto user =
        PlayedUser(first + static_cast<std::int64_t>(i), name, member ? CroppedOf(*member->Info) : nullptr,
                   member ? AllianceMemberRank::Rookie : AllianceMemberRank::NotAMember,
                   4'100 + static_cast<std::int64_t>(i) * 900, 300 + static_cast<std::int32_t>(i) * 12, 600, kingdom);
    auto request = MakeRef<AllianceSubmissionRequest>();
    request->AllianceId = alliance.Info->AllianceId;
    request->UserInfo = user;
    // For a first look at 12:00 Tamsin asked at 11:30 and Ulric at 11:40, which keeps the list
    // oldest first. In an alliance founded at 11:35 Tamsin's time becomes 11:35.
    request->UtcTicks = notBeforeFounding(at - TimeSpan::FromMinutes(30 - static_cast<std::int64_t>(i) * 10)).Ticks();
    alliance.Requests.push_back(request);
  }
  const std::string sender =
      alliance.Played.empty() ? std::string() : std::string(alliance.Played.front()->UserName.Value());
  // The offset sets the id, the influence, the place and the hours passed: Wenna gets 4000
  // influence and an invitation two hours old. They have no account, so the invitation is not
  // written to a player's side.
  for (const auto& [offset, name] : {std::pair{2, "Wenna"}, std::pair{3, "Yorick"}}) {
    auto user = PlayedUser(first + offset, name, nullptr, AllianceMemberRank::NotAMember, 2'600 + offset * 700,
                           200 + offset * 9, 500, kingdom);
    Invite(alliance, user, sender, notBeforeFounding(at - TimeSpan::FromHours(offset)), false);
  }
}

void AllianceBook::Invite(Alliance& alliance, const Ref<UserInfoCropped>& user, std::string sender, DateTime at,
                          bool player) {
  const std::int64_t invited = user->UserId->Id;
  // Clears an earlier invitation from both sides first, so the user stands in Invited once.
  Recall(alliance, invited);
  auto request = MakeRef<AllianceSubmissionRequest>();
  request->AllianceId = alliance.Info->AllianceId;
  request->UserInfo = user;
  request->UtcTicks = at.Ticks();
  alliance.Invited.push_back(request);
  if (!player) return;
  auto invite = MakeRef<AllianceInvite>();
  invite->AllianceInfo = CroppedOf(*alliance.Info);
  invite->AllianceId = alliance.Info->AllianceId;
  invite->SenderName = std::move(sender);
  invite->UtcTicks = at.Ticks();
  // If the player has not looked yet, this call first adds the seeded invitations, and the new one
  // follows them.
  InvitationsOf(alliance.Info->ActualKingdom, invited, at).push_back(invite);
}

// The result speaks for the alliance's list alone. A seeded invitation stands only on the player's
// side, so it is removed here but the answer is false.
bool AllianceBook::Recall(Alliance& alliance, std::int64_t userId) {
  const auto removed = std::erase_if(alliance.Invited, [&](const Ref<AllianceSubmissionRequest>& request) {
    return request->UserInfo && request->UserInfo->UserId && request->UserInfo->UserId->Id == userId;
  });
  // Uses find because operator[] would add an empty entry, which InvitationsOf takes for a first
  // look, and the player would miss the seeded invitations.
  if (const auto held = _invitations.find(userId); held != _invitations.end()) {
    std::erase_if(held->second, [&](const Ref<AllianceInvite>& invite) {
      return invite->AllianceId && *invite->AllianceId == *alliance.Info->AllianceId;
    });
  }
  return removed > 0;
}

bool AllianceBook::HelpRequest::OpenTo(std::int64_t helper) const {
  return Owner != helper && std::ranges::find(Helpers, helper) == Helpers.end() &&
         Entry->CurrentAmountOfHelps < Entry->MaxNumberOfHelps;
}

std::int32_t AllianceBook::Alliance::OpenHelps(std::int64_t helper) const {
  return static_cast<std::int32_t>(
      std::ranges::count_if(Helps, [&](const HelpRequest& request) { return request.OpenTo(helper); }));
}

// The member needs a UserId, which is read here. The returned reference points into Helps and may
// end when a request is added or removed.
AllianceBook::HelpRequest& AllianceBook::AskHelp(Alliance& alliance, const UserInfoCropped& member, Ref<TimerId> timer,
                                                 Ref<BuildingWithLevel> building, Ref<ResearchWithLevel> research) {
  auto entry = MakeRef<AllianceHelpEntry>();
  entry->UserName = member.UserName;
  entry->MaxNumberOfHelps = 10;
  entry->Building = std::move(building);
  entry->Research = std::move(research);
  entry->HelpId = MakeRef<AllianceHelpId>();
  entry->HelpId->UserId = member.UserId;
  entry->HelpId->Id = MakeRef<ProtoGuid>();
  entry->HelpId->Id->FirstPart = alliance.Info->AllianceId->Id;
  // The first part names the alliance and the second comes from a counter shared by the book, so
  // ids differ across alliances too.
  entry->HelpId->Id->SecondPart = _nextHelpId++;
  ++alliance.AskedHelps;
  alliance.Helps.push_back(HelpRequest{entry, std::move(timer), member.UserId->Id, {}});
  return alliance.Helps.back();
}

void AllianceBook::ForgetRequestsOf(std::int64_t account) {
  for (auto& [id, alliance] : _alliances) {
    std::erase_if(alliance.Requests, [&](const Ref<AllianceSubmissionRequest>& request) {
      return request->UserInfo && request->UserInfo->UserId->Id == account;
    });
    std::erase_if(alliance.Invited, [&](const Ref<AllianceSubmissionRequest>& request) {
      return request->UserInfo && request->UserInfo->UserId->Id == account;
    });
  }
  // Clears the list but keeps the entry, or makes an empty one, so that InvitationsOf does not
  // seed invitations for an account that has just joined.
  _invitations[account].clear();
}

// Played users are answered from the alliance itself. For the rest, membership is checked before
// the lookup is called, so a stranger gives null without one, as does a member whose player or
// state is not there.
Ref<UserInfoCropped> AllianceBook::MemberRecord(const Alliance& alliance, std::int64_t userId,
                                                const std::function<Player*(std::int64_t)>& players) const {
  for (const auto& played : alliance.Played) {
    if (played->UserId->Id == userId) return played;
  }
  if (std::ranges::find(alliance.Members, userId) == alliance.Members.end()) return nullptr;
  auto* player = players(userId);
  return player && player->State ? player->State->UserInfo : nullptr;
}

Ref<AllianceInfoCropped> AllianceBook::Cropped(const AllianceInfo& info) { return CroppedOf(info); }

// Changes the player's record and not the alliance's lists; AddMember and RemoveMember do that. A
// null alliance clears the standing. The player's State and UserInfo must be set.
void AllianceBook::SetStanding(Player& player, const Ref<AllianceInfo>& alliance, AllianceMemberRank rank,
                               std::vector<std::int32_t> roles, Outbox& pushes) {
  auto& user = *player.State->UserInfo;
  user.AllianceInfo = alliance ? CroppedOf(*alliance) : nullptr;
  user.Rank = rank;
  // Copied here because the notification below takes the vector by move; the other way round the
  // record would lose its roles.
  user.AllianceMemberRoles = roles;
  AllianceMemberStatusNotification status;
  status.NewRank = rank;
  status.AllianceId = alliance ? alliance->AllianceId : nullptr;
  status.AllianceMemberRoles = std::move(roles);
  pushes.Push<push::AllianceRankChanged>(status);
}

}  // namespace orbisk::sandbox
