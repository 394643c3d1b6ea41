// Alliances and their halls: the list of alliances, founding (for 1,000 gold), joining an open alliance, asking to
// join a closed one and recalling it, the invitations of alliances, leaving an alliance, its record and its members.
// An alliance of another kingdom is seen but not joined; a new alliance takes the first free alliance hall.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/first_reports.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox {

namespace {

// Writes the player's new standing into its record and tells the player.
void SetStanding(CallContext& call, const Ref<AllianceInfo>& alliance, AllianceMemberRank rank,
                 std::vector<std::int32_t> roles) {
  // Leaving passes a null alliance with NotAMember and no roles, so one path covers both entering
  // and leaving. The roles are moved on, so the caller's list is spent after the call.
  AllianceBook::SetStanding(call.CurrentPlayer(), alliance, rank, std::move(roles), call.Pushes());
}

// The constant is unsigned, so founding casts it to a signed 64-bit value before the minus sign.
// Negated as it stands, it would be 2^64 - 1,000 rather than -1,000.
constexpr std::uint64_t kFoundingGold = 1'000;

// The text comes in by value and is changed in place, byte by byte. The lambda takes an unsigned
// char because std::tolower is undefined for negative values other than EOF, which bytes above 127
// would be where char is signed. In the default C locale only A to Z change, so other letters
// match only in the same case.
std::string Lowered(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// An empty keyword matches every alliance, which is how the unfiltered list is read. Otherwise the
// keyword may stand anywhere in the name or the tag, whatever the case: "ION" finds "Lions".
bool Matches(const AllianceInfo& info, const std::string& keyword) {
  if (keyword.empty()) return true;
  const std::string wanted = Lowered(keyword);
  return Lowered(info.AllianceName.Value()).find(wanted) != std::string::npos ||
         Lowered(info.AllianceTag.Value()).find(wanted) != std::string::npos;
}

// The player's counts of invitations and sent requests, as the client's badges read them.
void PushUserTips(CallContext& call) {
  // Both counts are taken afresh from the book instead of being stepped up or down, so this has to
  // run after the change it reports. The same numbers are kept in the player's state and pushed.
  auto& player = call.CurrentPlayer();
  auto& alliances = call.World().Alliances();
  UserSubmissionNumberTips tips;
  tips.NumberOfInvites =
      static_cast<std::int32_t>(alliances.InvitationsOf(StarterCity::Kingdom, player.Account.Id, call.Now()).size());
  tips.NumberOfRequests = static_cast<std::int32_t>(alliances.RequestsOf(player.Account.Id).size());
  player.State->SubmissionNumberTips = MakeRef<UserSubmissionNumberTips>(tips);
  call.Push<push::NumberOfUserInvitesAndSubmissionsChanged>(tips);
}

// The player becomes a member: the requests and invitations are done with.
void Enter(CallContext& call, AllianceBook::Alliance& alliance, AllianceMemberRank rank,
           std::vector<std::int32_t> roles) {
  // Callers settle beforehand that the player may enter; nothing is refused here.
  auto& player = call.CurrentPlayer();
  auto& alliances = call.World().Alliances();
  // Sent requests are held by the book and again in the player's state, so both are cleared
  // together. Otherwise the player would still carry requests that the book has forgotten.
  alliances.ForgetRequestsOf(player.Account.Id);
  player.State->SentSubmissionRequests.clear();
  // Founding hands the founder's id to the book before it comes here, so the id may already be in
  // the list. The search keeps it from being added twice.
  if (std::ranges::find(alliance.Members, player.Account.Id) == alliance.Members.end())
    alliances.AddMember(alliance, player.Account.Id);
  SetStanding(call, alliance.Info, rank, std::move(roles));
  // This comes last so that the pushed counts already leave out the requests forgotten above.
  PushUserTips(call);
}

// Why the player may not join or ask to join the alliance, or none.
std::optional<ErrorMessageId> CannotApproach(CallContext& call, const AllianceBook::Alliance* alliance) {
  // The order of the checks decides which error the player sees: a member who names an unknown
  // alliance is told AlreadyInAlliance. The null check has to stand before the lines that read the
  // record, and a caller that gets no error may use the pointer without testing it again.
  auto& player = call.CurrentPlayer();
  if (call.World().Alliances().OfMember(player.Account.Id)) return ErrorMessageId::AlreadyInAlliance;
  if (!alliance) return ErrorMessageId::InvalidAllianceId;
  if (alliance->Info->AllianceId->KingdomId != player.State->UserInfo->KingdomId)
    return ErrorMessageId::CannotJoinAlliance;
  // The cap itself counts as full: an alliance one short of kMembersCap takes one more member, and
  // the next is refused.
  if (alliance->Info->MembersCount >= AllianceBook::kMembersCap) return ErrorMessageId::AllianceFull;
  return std::nullopt;
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(Alliance) {
  // Every alliance of the player's kingdom that the keyword finds in its name or tag, by influence, a page at a time.
  table.On<rpc::GetAlliancesListExtended>([](CallContext& call, const GetAlliancesRequest& request) {
    AllianceList reply;
    const auto kingdom = call.World().KingdomOf(call.CurrentPlayer()).Id();
    std::vector<const AllianceBook::Alliance*> found;
    // The book is asked with the starter kingdom, but what the player sees is decided by
    // ActualKingdom, compared with the kingdom the player belongs to now.
    for (const auto* alliance : call.World().Alliances().All(StarterCity::Kingdom)) {
      if (alliance->Info->ActualKingdom == kingdom && Matches(*alliance->Info, request.SearchKeyWord))
        found.push_back(alliance);
    }
    // The order uses the stored influence, which GetAllianceInfo refreshes for the alliance it is
    // asked about. Being stable, the sort leaves alliances of equal influence in the book's order,
    // so ties don't shuffle between one page and the next.
    std::ranges::stable_sort(found, [](const auto* a, const auto* b) {
      return a->Info->TotalAllianceInfluence > b->Info->TotalAllianceInfluence;
    });
    // The total is taken before paging, so it counts all the matches and not just those on the
    // page.
    reply.TotalFound = static_cast<std::int32_t>(found.size());
    // A negative start reads as 0, and the limit is held between 0 and 100. With 250 matches,
    // Start 240 and Limit 500, the limit becomes 100 and the loop stops at the end of the list
    // after 10 records. A start past the end gives an empty page that still carries the total.
    const auto start = static_cast<std::size_t>(std::max(0, request.Start));
    const auto limit = static_cast<std::size_t>(std::clamp(request.Limit, 0, 100));
    for (std::size_t i = start; i < found.size() && i < start + limit; ++i) reply.List.push_back(found[i]->Info);
    return reply;
  });

  table.On<rpc::CreateAlliance>([](CallContext& call, const CreateAllianceParams& params) {
    CreateAllianceResponse reply;
    auto& player = call.CurrentPlayer();
    auto& alliances = call.World().Alliances();
    if (alliances.OfMember(player.Account.Id)) {
      reply.Response = BoolAcks::Of(false, ErrorMessageId::AlreadyInAlliance);
      return reply;
    }
    // Exactly 1,000 gold is enough. The gold is only checked here and is charged once the alliance
    // exists.
    if (InventoryCount(player, "Gold") < kFoundingGold) {
      reply.Response = BoolAcks::Of(false, ErrorMessageId::NotEnoughGold);
      return reply;
    }
    // The book's own alliances come first; the new one is of the kingdom the player's city stands in now.
    alliances.Fellowship(StarterCity::Kingdom);
    // A null result means that the name or the tag is taken. The refusal below asks ClashOf which
    // one; when both clash, the name is reported.
    const auto* made = alliances.Create(call.World().KingdomOf(player).Id(), params, player.Account.Id);
    if (!made) {
      reply.Response =
          BoolAcks::Of(false, alliances.ClashOf(params).Name ? ErrorMessageId::AllianceWithSameNameAlreadyExists
                                                             : ErrorMessageId::AllianceWithSameTagAlreadyExists);
      return reply;
    }
    // Create's result is held as a pointer to const, so the alliance is looked up again by its id
    // to get one that can be changed.
    auto* alliance = alliances.Find(*made->Info->AllianceId);
    alliance->Founded = call.Now().Ticks();
    // The charge follows a successful Create, so a clash of name or tag costs the player nothing.
    InventoryItems spent;
    ChangeInventory(player, "Gold", -static_cast<std::int64_t>(kFoundingGold), call.Now(), spent);
    call.Push<push::InventoryChanged>(spent);
    // A new alliance starts with its founder's influence, as the founder is its first member.
    // GetAllianceInfo later replaces this with the sum over the members.
    alliance->Info->TotalAllianceInfluence = static_cast<std::uint64_t>(player.State->UserInfo->Influence);
    Enter(call, *alliance, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
    auto& world = call.World();
    const auto kingdom = alliance->Info->AllianceId->KingdomId;
    // A null hall is no failure: the alliance is founded all the same, and only the capture
    // notification is left out.
    if (const auto* hall =
            world.Halls().Grant(world.GameData().Bundle(), alliances, kingdom, alliance->Info->AllianceId)) {
      AllianceHallCapturedNotification captured;
      captured.HallId = MakeRef<AllianceHallId>();
      captured.HallId->KingdomId = kingdom;
      captured.HallId->Id = hall->Id;
      captured.CapturedBy = alliance->Info->AllianceId;
      captured.AllianceInfoCropped = AllianceBook::Cropped(*alliance->Info);
      call.Push<push::AllianceHallCaptured>(captured);
    }
    reply.Response = BoolAcks::Of(true);
    reply.AllianceInfo = alliance->Info;
    return reply;
  });

  table.On<rpc::JoinAlliance>([](CallContext& call, const AllianceId& id) {
    // The id may find nothing; CannotApproach turns the null into InvalidAllianceId before the
    // alliance is read.
    auto* alliance = call.World().Alliances().Find(id);
    if (const auto refused = CannotApproach(call, alliance)) return BoolAcks::Of(false, *refused);
    // Only an open alliance is entered directly. A closed one takes SendAllianceEntryRequest,
    // which in turn refuses those that are not closed.
    if (alliance->Info->AdmissionType != AllianceAdmissionType::Open)
      return BoolAcks::Of(false, ErrorMessageId::IncorrectAllianceSubmissionType);
    Enter(call, *alliance, AllianceMemberRank::Rookie, {});
    if (call.World().WritesAllianceReports())
      FirstReports::WriteJoined(call.CurrentPlayer(), alliance->Info, call.Now(), call.Pushes());
    return BoolAcks::Of(true);
  });

  // A closed alliance keeps the request until its officers answer it; the player may recall it.
  table.On<rpc::SendAllianceEntryRequest>([](CallContext& call, const AllianceId& id) {
    auto& player = call.CurrentPlayer();
    auto* alliance = call.World().Alliances().Find(id);
    if (const auto refused = CannotApproach(call, alliance)) return BoolAcks::Of(false, *refused);
    if (alliance->Info->AdmissionType != AllianceAdmissionType::Closed)
      return BoolAcks::Of(false, ErrorMessageId::IncorrectAllianceSubmissionType);
    // One request per player and alliance is allowed, told by the user id. Entries without a user
    // record are passed over.
    const bool sent = std::ranges::any_of(alliance->Requests, [&](const Ref<AllianceSubmissionRequest>& request) {
      return request->UserInfo && request->UserInfo->UserId->Id == player.Account.Id;
    });
    if (sent) return BoolAcks::Of(false, ErrorMessageId::SubmissionRequestAlreadySent);
    auto request = MakeRef<AllianceSubmissionRequest>();
    request->AllianceId = alliance->Info->AllianceId;
    request->UserInfo = player.State->UserInfo;
    request->UtcTicks = call.Now().Ticks();
    // The request goes on the alliance's list and the alliance's id on the player's, so whatever
    // withdraws it has to clear both, as RecallAllianceEntryRequest does.
    alliance->Requests.push_back(request);
    player.State->SentSubmissionRequests.push_back(alliance->Info->AllianceId);
    call.Push<push::SubmissionRequestSent>(*alliance->Info->AllianceId);
    PushUserTips(call);
    return BoolAcks::Of(true);
  });

  table.On<rpc::RecallAllianceEntryRequest>([](CallContext& call, const AllianceId& id) {
    auto& player = call.CurrentPlayer();
    auto* alliance = call.World().Alliances().Find(id);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::InvalidAllianceId);
    const auto removed = std::erase_if(alliance->Requests, [&](const Ref<AllianceSubmissionRequest>& request) {
      return request->UserInfo && request->UserInfo->UserId->Id == player.Account.Id;
    });
    // Nothing removed means that the player had no request there, so the player's own list and the
    // counts are left alone.
    if (removed == 0) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    // The ids are compared by value, since the id in this call is a different object from the one
    // stored when the request was sent.
    std::erase_if(player.State->SentSubmissionRequests,
                  [&](const Ref<AllianceId>& sent) { return sent && *sent == id; });
    PushUserTips(call);
    return BoolAcks::Of(true);
  });

  table.On<rpc::GetAllianceInvites>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    auto& alliances = call.World().Alliances();
    AllianceInvitesList reply;
    // A member is shown no invitations, while the sent requests are listed either way.
    if (!alliances.OfMember(player.Account.Id))
      reply.IncomingRequests = alliances.InvitationsOf(StarterCity::Kingdom, player.Account.Id, call.Now());
    reply.OutcomingRequests = alliances.RequestsOf(player.Account.Id);
    return reply;
  });

  table.On<rpc::AcceptIncomingAllianceInvitation>([](CallContext& call, const AllianceId& id) {
    auto& player = call.CurrentPlayer();
    auto& alliances = call.World().Alliances();
    const auto& invitations = alliances.InvitationsOf(StarterCity::Kingdom, player.Account.Id, call.Now());
    const bool invited = std::ranges::any_of(invitations, [&](const Ref<AllianceInvite>& invite) {
      return invite->AllianceId && *invite->AllianceId == id;
    });
    auto* alliance = alliances.Find(id);
    // The invitation is tested before anything else, so an uninvited player gets InvalidRequest
    // even when already in an alliance or naming one that doesn't exist.
    if (!invited) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    // An invitation stands in for the admission type, which is not looked at here, so it also
    // opens a closed alliance. The kingdom, the member cap and any present membership still count.
    if (const auto refused = CannotApproach(call, alliance)) return BoolAcks::Of(false, *refused);
    Enter(call, *alliance, AllianceMemberRank::Rookie, {});
    if (call.World().WritesAllianceReports())
      FirstReports::WriteJoined(call.CurrentPlayer(), alliance->Info, call.Now(), call.Pushes());
    return BoolAcks::Of(true);
  });

  table.On<rpc::DeclineIncomingAllianceInvitation>([](CallContext& call, const AllianceId& id) {
    auto& player = call.CurrentPlayer();
    // The list is taken by reference, so the erase below works on the book's own list and not on a
    // copy.
    auto& invitations = call.World().Alliances().InvitationsOf(StarterCity::Kingdom, player.Account.Id, call.Now());
    const auto removed = std::erase_if(invitations, [&](const Ref<AllianceInvite>& invite) {
      return invite->AllianceId && *invite->AllianceId == id;
    });
    if (removed == 0) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    // The invitation has already left the player's list. If its alliance is no longer found, only
    // this step is skipped and the decline still succeeds.
    if (auto* alliance = call.World().Alliances().Find(id))
      call.World().Alliances().Recall(*alliance, player.Account.Id);
    PushUserTips(call);
    return BoolAcks::Of(true);
  });

  table.On<rpc::QuitAlliance>([](CallContext& call, const Void&) {
    auto& player = call.CurrentPlayer();
    auto& alliances = call.World().Alliances();
    const auto* alliance = alliances.OfMember(player.Account.Id);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::IsNotMemberOfAlliance);
    // The chief hands the leadership over first, or disbands an alliance of one.
    if (player.State->UserInfo->Rank == AllianceMemberRank::Chief)
      return BoolAcks::Of(false, alliance->Info->MembersCount > 1 ? ErrorMessageId::ChiefCantQuitAlliance
                                                                  : ErrorMessageId::LastMemberCantQuitAlliance);
    // The record is held before the removal, because the report on leaving still needs it once the
    // player belongs to no alliance.
    const Ref<AllianceInfo> former = alliance->Info;
    alliances.RemoveMember(player.Account.Id);
    SetStanding(call, nullptr, AllianceMemberRank::NotAMember, {});
    if (call.World().WritesAllianceReports()) FirstReports::WriteLeft(player, former, call.Now(), call.Pushes());
    return BoolAcks::Of(true);
  });

  // An alliance that does not exist reads as an empty record. Its influence is its members' as they stand now, the
  // players' own and those the sandbox plays, so that it follows who joined, who left and what each has grown to.
  table.On<rpc::GetAllianceInfo>([](CallContext& call, const AllianceId& id) {
    auto* alliance = call.World().Alliances().Find(id);
    if (!alliance) return MakeRef<AllianceInfo>();
    // The sum is signed and a negative influence counts as 0, so the total can't drop below zero
    // before the cast to unsigned. Influences of 500, -20 and 300 give 800.
    std::int64_t total = 0;
    for (const auto& played : alliance->Played)
      if (played) total += std::max<std::int64_t>(played->Influence, 0);
    for (const auto account : alliance->Members) {
      // A member whose player or user record isn't there adds nothing to the sum.
      const auto* player = call.World().FindPlayer(account);
      if (player && player->State && player->State->UserInfo)
        total += std::max<std::int64_t>(player->State->UserInfo->Influence, 0);
    }
    // Reading the record also stores the new total, so the alliance list sorts by it from then on.
    alliance->Info->TotalAllianceInfluence = static_cast<std::uint64_t>(total);
    return alliance->Info;
  });

  // The members, the players' own records and those the sandbox plays; the players signed in count as online.
  table.On<rpc::GetAllianceMembers>([](CallContext& call, const AllianceId& id) {
    AllianceMembersList reply;
    auto* alliance = call.World().Alliances().Find(id);
    if (!alliance) return reply;
    // Each member goes into both lists in the same step, and a null record into neither, so the
    // two keep the same length and order.
    const auto add = [&](const Ref<UserInfoCropped>& user, bool online) {
      if (!user) return;
      reply.Members.push_back(user);
      auto status = MakeRef<UserInfoOnlineStatus>();
      status->MembersInfo = user;
      status->IsOnline = online;
      reply.MembersOnline.push_back(status);
    };
    for (const auto& played : alliance->Played) add(played, false);
    for (const auto account : alliance->Members) {
      auto* player = call.World().FindPlayer(account);
      // An account without a player or state is passed on as null, which the lambda drops.
      add(player && player->State ? player->State->UserInfo : nullptr, true);
    }
    return reply;
  });
}

}  // namespace orbisk::sandbox
