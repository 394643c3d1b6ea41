// The members of an alliance as its officers run them: rank and roles,
// expulsion, the hand-over of the leadership and the disbanding; and the
// alliance's admission, name and tag (a rename card spent), banner (a banner
// card spent) and description, each pushed to the members as
// MyAllianceInfoUpdated, as is an applicant let in. Each request is refused
// (OperationNotAllowed) unless the caller's rank and roles allow it: the chief
// may do all; a recruiter changes ranks up to its own; roles are the chief's to
// give (the right ChangeAHRole); a member is expelled by one with the right
// KickMember, never the chief. A rank above the caller's own, or the chief's
// rank, is never given this way. A member that the sandbox plays is changed in
// its record; a player is told through the rank's push.
#include <algorithm>
#include <optional>
#include <vector>

#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {
namespace {

int RankValue(AllianceMemberRank rank) { return static_cast<int>(rank); }

// The caller's alliance and the member of it that a request names.
struct Target {
  AllianceBook::Alliance* alliance = nullptr;
  Ref<UserInfoCropped> member;
  // The player behind the member, or none for one the sandbox plays.
  Player* player = nullptr;
};

Target Find(CallContext& call, const Ref<UserId>& id) {
  Target target;
  auto& world = call.World();
  target.alliance = world.Alliances().OfMember(call.CurrentPlayer().Account.Id);
  if (!target.alliance || !id) return target;
  target.member = world.Alliances().MemberRecord(*target.alliance, id->Id,
                                                 [&](std::int64_t account) { return world.FindPlayer(account); });
  if (target.member && std::ranges::find(target.alliance->Members, id->Id) != target.alliance->Members.end())
    target.player = world.FindPlayer(id->Id);
  return target;
}

const UserInfoCropped& Caller(CallContext& call) { return *call.CurrentPlayer().State->UserInfo; }

bool Allowed(CallContext& call, AllianceManagementActionType action) {
  return AllianceBook::Allowed(call.World().GameData().Bundle(), Caller(call), action);
}

bool IsChief(CallContext& call) { return Caller(call).Rank == AllianceMemberRank::Chief; }

// Gives the member its new standing: a played member's record, or a player's
// record and push.
void Stand(CallContext& call, const Target& target, AllianceMemberRank rank, std::vector<std::int32_t> roles) {
  if (!target.player) {
    target.member->Rank = rank;
    target.member->AllianceMemberRoles = std::move(roles);
    return;
  }
  const std::int64_t self = call.CurrentPlayer().Account.Id;
  Outbox other;
  Outbox& pushes = target.player->Account.Id == self ? call.Pushes() : other;
  AllianceBook::SetStanding(*target.player, rank == AllianceMemberRank::NotAMember ? nullptr : target.alliance->Info,
                            rank, std::move(roles), pushes);
  if (&pushes == &other && call.World().Deliver) call.World().Deliver(target.player->Account.Id, other);
}

// Whether the caller may give the member that rank: the chief any below its
// own, a recruiter up to its own rank over a member not above it.
bool MayRank(CallContext& call, const Target& target, AllianceMemberRank rank) {
  const auto& caller = Caller(call);
  if (RankValue(rank) >= RankValue(AllianceMemberRank::Chief) ||
      RankValue(rank) < RankValue(AllianceMemberRank::Rookie))
    return false;
  if (IsChief(call)) return true;
  const bool recruiter =
      std::ranges::find(caller.AllianceMemberRoles, static_cast<std::int32_t>(AllianceMemberRole::RecruiterRole)) !=
      caller.AllianceMemberRoles.end();
  return recruiter && RankValue(caller.Rank) >= RankValue(target.member->Rank) &&
         RankValue(rank) <= RankValue(caller.Rank);
}

// The member may be changed by the caller at all: another member of the
// caller's alliance, not its chief.
std::optional<ErrorMessageId> CannotTouch(CallContext& call, const Target& target) {
  if (!target.alliance) return ErrorMessageId::IsNotMemberOfAlliance;
  if (!target.member) return ErrorMessageId::IsNotMemberOfAlliance;
  if (target.member->UserId->Id == call.CurrentPlayer().Account.Id) return ErrorMessageId::OperationNotAllowed;
  if (target.member->Rank == AllianceMemberRank::Chief) return ErrorMessageId::OperationNotAllowed;
  return std::nullopt;
}

// Every member that is a player leaves the alliance's standing.
void Dissolve(CallContext& call, AllianceBook::Alliance& alliance) {
  const auto accounts = alliance.Members;
  for (const auto account : accounts) {
    Target target;
    target.alliance = &alliance;
    target.player = call.World().FindPlayer(account);
    if (!target.player) continue;
    target.member = target.player->State->UserInfo;
    Stand(call, target, AllianceMemberRank::NotAMember, {});
  }
}

// The alliance is no more: its members leave it and it leaves the book.
void Disband(CallContext& call, AllianceBook::Alliance& alliance) {
  const AllianceId id = *alliance.Info->AllianceId;
  Dissolve(call, alliance);
  for (const auto account : std::vector(alliance.Members)) call.World().Alliances().RemoveMember(account);
  call.World().Alliances().Remove(id);
}

// Tells every member that is a player that the alliance's record changed.
void PushInfoChanged(CallContext& call, const AllianceBook::Alliance& alliance) {
  for (const auto account : alliance.Members)
    call.World().PushTo<push::MyAllianceInfoUpdated>(call.CurrentPlayer().Account.Id, call.Pushes(), account,
                                                     MyAllianceInfoUpdatedNotification{});
}

// The caller's alliance when its roles allow the action; none otherwise.
AllianceBook::Alliance* Managed(CallContext& call, AllianceManagementActionType action) {
  auto* alliance = call.World().Alliances().OfMember(call.CurrentPlayer().Account.Id);
  return alliance && Allowed(call, action) ? alliance : nullptr;
}

// Takes one card of the kind from the caller; false when there is none.
bool SpendCard(CallContext& call, const std::string& card) {
  auto& player = call.CurrentPlayer();
  if (InventoryCount(player, card) == 0) return false;
  InventoryItems spent;
  ChangeInventory(player, card, -1, call.Now(), spent);
  call.Push<push::InventoryChanged>(spent);
  return true;
}

// The alliance's counts of join requests and sent invitations, to the caller.
void PushRequestCounts(CallContext& call, const AllianceBook::Alliance& alliance) {
  AmountOfAllianceInvitesChangedNotification counts;
  counts.Incoming = static_cast<std::int32_t>(alliance.Requests.size());
  counts.Outgoing = static_cast<std::int32_t>(alliance.Invited.size());
  call.Push<push::NumberOfAllianceInvitesAndSubmissionsChanged>(counts);
}

// The request of that player to the caller's alliance, once the caller may
// answer it.
std::vector<Ref<AllianceSubmissionRequest>>::iterator RequestOf(AllianceBook::Alliance& alliance, const UserId& id) {
  return std::ranges::find_if(alliance.Requests, [&](const Ref<AllianceSubmissionRequest>& request) {
    return request->UserInfo && request->UserInfo->UserId && request->UserInfo->UserId->Id == id.Id;
  });
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(AllianceMembers) {
  // The players who asked to join, or those the alliance invited.
  table.On<rpc::GetAllianceSubmissionRequests>([](CallContext& call, const GetAllianceSubmissionsRequest& request) {
    AllianceSubmissionRequestList reply;
    reply.SubmissionType = request.SubmissionType;
    auto* alliance = Managed(call, AllianceManagementActionType::ViewSubmissionRequests);
    if (!alliance) return reply;
    if (!alliance->RequestsSeeded) {
      call.World().Alliances().SeedApplicants(*alliance, call.Now());
      PushRequestCounts(call, *alliance);
    }
    if (request.SubmissionType == SubmissionType::Incoming) reply.SubmissionRequests = alliance->Requests;
    if (request.SubmissionType == SubmissionType::Sent) reply.SubmissionRequests = alliance->Invited;
    return reply;
  });

  // A player who has joined another alliance since is refused with
  // AlreadyInAlliance; the request stays until it is rejected.
  table.On<rpc::AcceptIncomingAllianceRequest>([](CallContext& call, const UserId& id) {
    auto* alliance = Managed(call, AllianceManagementActionType::AcceptSubmissionRequest);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    const auto found = RequestOf(*alliance, id);
    if (found == alliance->Requests.end()) return BoolAcks::Of(false, ErrorMessageId::InvalidRequestId);
    auto& world = call.World();
    Player* applicant = world.FindPlayer(id.Id);
    const bool elsewhere =
        applicant ? world.Alliances().OfMember(id.Id) != nullptr : static_cast<bool>((*found)->UserInfo->AllianceInfo);
    if (elsewhere) return BoolAcks::Of(false, ErrorMessageId::AlreadyInAlliance);
    if (alliance->Info->MembersCount >= AllianceBook::kMembersCap)
      return BoolAcks::Of(false, ErrorMessageId::AllianceFull);
    const auto user = (*found)->UserInfo;
    alliance->Requests.erase(found);
    if (applicant) {
      world.Alliances().ForgetRequestsOf(id.Id);
      applicant->State->SentSubmissionRequests.clear();
      world.Alliances().AddMember(*alliance, id.Id);
      Target target{alliance, applicant->State->UserInfo, applicant};
      Stand(call, target, AllianceMemberRank::Rookie, {});
    } else {
      user->Rank = AllianceMemberRank::Rookie;
      user->AllianceInfo = AllianceBook::Cropped(*alliance->Info);
      alliance->Played.push_back(user);
      alliance->Info->MembersCount = static_cast<std::int32_t>(alliance->Members.size() + alliance->Played.size());
    }
    // The record's count of members changed: its members ask for it again.
    PushInfoChanged(call, *alliance);
    PushRequestCounts(call, *alliance);
    return BoolAcks::Of(true);
  });

  table.On<rpc::RejectIncomingAllianceRequest>([](CallContext& call, const UserId& id) {
    auto* alliance = Managed(call, AllianceManagementActionType::DeclineSubmissionRequest);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    const auto found = RequestOf(*alliance, id);
    if (found == alliance->Requests.end()) return BoolAcks::Of(false, ErrorMessageId::InvalidRequestId);
    alliance->Requests.erase(found);
    if (Player* applicant = call.World().FindPlayer(id.Id)) {
      std::erase_if(applicant->State->SentSubmissionRequests,
                    [&](const Ref<AllianceId>& sent) { return sent && *sent == *alliance->Info->AllianceId; });
    }
    PushRequestCounts(call, *alliance);
    return BoolAcks::Of(true);
  });

  table.On<rpc::RecallInvitation>([](CallContext& call, const UserId& id) {
    auto* alliance = Managed(call, AllianceManagementActionType::RecallInvite);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    if (!call.World().Alliances().Recall(*alliance, id.Id))
      return BoolAcks::Of(false, ErrorMessageId::InvalidInvitationId);
    PushRequestCounts(call, *alliance);
    return BoolAcks::Of(true);
  });

  table.On<rpc::ChangeAllianceAdmissionType>([](CallContext& call, const ChangeAdmissionTypeRequest& request) {
    auto* alliance = Managed(call, AllianceManagementActionType::ChangeAdmissionType);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    alliance->Info->AdmissionType = request.AllianceType;
    PushInfoChanged(call, *alliance);
    return BoolAcks::Of(true);
  });

  table.On<rpc::ChangeAllianceDescription>([](CallContext& call, const ChangeDescriptionRequest& request) {
    auto* alliance = Managed(call, AllianceManagementActionType::ChangeAllianceDescriptionAction);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    alliance->Info->AllianceDescription = request.Text;
    alliance->Info->Language = request.LanguageKind;
    PushInfoChanged(call, *alliance);
    return BoolAcks::Of(true);
  });

  table.On<rpc::ChangeAllianceName>([](CallContext& call, const AllianceName& request) {
    auto* alliance = Managed(call, AllianceManagementActionType::ChangeAllianceNameAction);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    for (const auto* other : call.World().Alliances().All(alliance->Info->ActualKingdom)) {
      if (other == alliance) continue;
      if (other->Info->AllianceName.Value() == request.Name.Value())
        return BoolAcks::Of(false, ErrorMessageId::AllianceWithSameNameAlreadyExists);
      if (other->Info->AllianceTag.Value() == request.Tag.Value())
        return BoolAcks::Of(false, ErrorMessageId::AllianceWithSameTagAlreadyExists);
    }
    if (!SpendCard(call, "CardChangeAllianceName")) return BoolAcks::Of(false, ErrorMessageId::NotEnoughItems);
    alliance->Info->AllianceName = request.Name;
    alliance->Info->AllianceTag = request.Tag;
    PushInfoChanged(call, *alliance);
    return BoolAcks::Of(true);
  });

  table.On<rpc::ChangeAllianceBanner>([](CallContext& call, const AllianceBanner& banner) {
    auto* alliance = Managed(call, AllianceManagementActionType::ChangeAllianceBannerAction);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    if (!SpendCard(call, "CardChangeAllianceBanner")) return BoolAcks::Of(false, ErrorMessageId::NotEnoughItems);
    alliance->Info->AllianceBanner = MakeRef<AllianceBanner>(banner);
    PushInfoChanged(call, *alliance);
    return BoolAcks::Of(true);
  });

  table.On<rpc::AssignRoleAndRank>([](CallContext& call, const SetRankAndRoleRequest& request) {
    const Target target = Find(call, request.UserId);
    if (const auto refused = CannotTouch(call, target)) return BoolAcks::Of(false, *refused);
    const auto rank = static_cast<AllianceMemberRank>(request.Rank);
    if (rank != target.member->Rank && !MayRank(call, target, rank))
      return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    std::vector<std::int32_t> roles = request.Roles;
    std::ranges::sort(roles);
    std::vector<std::int32_t> held = target.member->AllianceMemberRoles;
    std::ranges::sort(held);
    if (roles != held && !Allowed(call, AllianceManagementActionType::ChangeAHRole))
      return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    const bool chiefRole =
        std::ranges::find(roles, static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)) != roles.end();
    if (chiefRole) return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    // A punished member holds no other role.
    if (std::ranges::find(roles, static_cast<std::int32_t>(AllianceMemberRole::PunishedRole)) != roles.end())
      roles = {static_cast<std::int32_t>(AllianceMemberRole::PunishedRole)};
    Stand(call, target, rank, roles);
    return BoolAcks::Of(true);
  });

  table.On<rpc::ChangeAllianceMemberRank>([](CallContext& call, const ChangeMemberRankRequest& request) {
    const Target target = Find(call, request.UserId);
    if (const auto refused = CannotTouch(call, target)) return BoolAcks::Of(false, *refused);
    if (!MayRank(call, target, request.NewRank)) return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    Stand(call, target, request.NewRank, target.member->AllianceMemberRoles);
    return BoolAcks::Of(true);
  });

  table.On<rpc::ExpelMember>([](CallContext& call, const ExpelMemberRequest& request) {
    const Target target = Find(call, request.MemberId);
    if (const auto refused = CannotTouch(call, target)) return BoolAcks::Of(false, *refused);
    if (!Allowed(call, AllianceManagementActionType::KickMember))
      return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    auto& alliances = call.World().Alliances();
    if (target.player) {
      alliances.RemoveMember(target.player->Account.Id);
      Stand(call, target, AllianceMemberRank::NotAMember, {});
    } else {
      alliances.RemovePlayed(*target.alliance, target.member->UserId->Id);
    }
    return BoolAcks::Of(true);
  });

  // The new chief takes the chief's rank and role; the old chief becomes a
  // general without roles.
  table.On<rpc::ChangeAllianceChief>([](CallContext& call, const UserId& id) {
    const Target target = Find(call, MakeRef<UserId>(id));
    if (const auto refused = CannotTouch(call, target)) return BoolAcks::Of(false, *refused);
    if (!IsChief(call)) return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    Stand(call, target, AllianceMemberRank::Chief, {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)});
    target.alliance->Info->AllianceChiefId = MakeRef<UserId>(id);
    Target self;
    self.alliance = target.alliance;
    self.player = &call.CurrentPlayer();
    self.member = self.player->State->UserInfo;
    Stand(call, self, AllianceMemberRank::General, {});
    return BoolAcks::Of(true);
  });

  table.On<rpc::DisbandAlliance>([](CallContext& call, const Void&) {
    auto* alliance = call.World().Alliances().OfMember(call.CurrentPlayer().Account.Id);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::IsNotMemberOfAlliance);
    if (!IsChief(call) || !Allowed(call, AllianceManagementActionType::DisbandAllianceAction))
      return BoolAcks::Of(false, ErrorMessageId::OperationNotAllowed);
    Disband(call, *alliance);
    return BoolAcks::Of(true);
  });
  // The debug tools' cheat disbands the player's alliance whatever the player's rank in it.
  table.On<rpc::Cheat_KillAlliance>([](CallContext& call, const Void&) {
    auto* alliance = call.World().Alliances().OfMember(call.CurrentPlayer().Account.Id);
    if (alliance && call.World().GrantsCheats()) Disband(call, *alliance);
    return Void{};
  });
}

}  // namespace orbisk::sandbox
