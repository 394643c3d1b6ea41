// AllianceBook: the alliances of the sandbox's kingdom, with their members, their join requests and invitations, kept
// by the world's store. Players found alliances as chiefs and join them as rookies; the sandbox's own alliance
// (Fellowship) has members that the sandbox plays itself, of every rank, for the screens that list members, and some
// forty more alliances, each led by a chief the sandbox plays, open and closed, one of them in another kingdom, fill
// the list of alliances. Two of those invite every player who has no alliance.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "sandbox/outbox.h"
#include "sandbox/player.h"

namespace orbisk::sandbox {

class AllianceBook {
 public:
  // A member's request for help on a running upgrade or research, with who has helped.
  struct HelpRequest {
    Ref<AllianceHelpEntry> Entry;
    Ref<TimerId> Timer;
    std::int64_t Owner = 0;
    std::vector<std::int64_t> Helpers;

    // Whether the account may still help: someone else's request, not yet helped by it and not yet full.
    bool OpenTo(std::int64_t helper) const;

    template <class V>
    void Fields(V&& field) {
      field(1, Entry);
      field(2, Timer);
      field(3, Owner);
      field(4, Helpers);
    }
  };

  struct Alliance {
    Ref<AllianceInfo> Info;
    std::vector<std::int64_t> Members;
    // Members with no account behind them, played by the sandbox.
    std::vector<Ref<UserInfoCropped>> Played;

    // Players who asked to join, oldest first.
    std::vector<Ref<AllianceSubmissionRequest>> Requests;
    // The wall's posts, newest first.
    std::vector<Ref<AllianceWallMessageDescriptor>> Wall;
    // Whether the members the sandbox plays have written their first posts.
    bool WallSeeded = false;
    // The helps its members asked for and gave.
    std::int32_t AskedHelps = 0;
    std::int32_t ProvidedHelps = 0;
    std::vector<HelpRequest> Helps;
    // Whether the members the sandbox plays have asked for their help.
    bool HelpsSeeded = false;
    // Whether the players the sandbox plays have asked to join.
    bool RequestsSeeded = false;
    // The invitations it sent, oldest first.
    std::vector<Ref<AllianceSubmissionRequest>> Invited;
    // The shop's items (made at its first look) and what was stocked or bought, oldest first.
    std::vector<Ref<AllianceShopItem>> ShopItems;
    std::vector<Ref<AllianceShopEvent>> ShopHistory;
    bool ShopSeeded = false;
    // When a player founded it (ticks); 0 for the alliances the sandbox makes, which stand from before.
    std::int64_t Founded = 0;
    // When each lord the sandbox plays among its members (a player without an account) last asked for help (ticks).
    std::map<std::int64_t, std::int64_t> LordsAsked;

    // How many of its requests the account may still help with, as the HUD's help button counts them.
    std::int32_t OpenHelps(std::int64_t helper) const;

    template <class V>
    void Fields(V&& field) {
      field(1, Info);
      field(2, Members);
      field(3, Played);
      field(5, Requests);
      field(6, Wall);
      field(7, WallSeeded);
      field(8, AskedHelps);
      field(9, ProvidedHelps);
      field(10, Helps);
      field(11, HelpsSeeded);
      field(12, RequestsSeeded);
      field(13, Invited);
      field(40, ShopItems);
      field(41, ShopHistory);
      field(42, ShopSeeded);
      field(43, Founded);
      field(44, LordsAsked);
    }
  };

  // The most members an alliance holds.
  static constexpr std::int32_t kMembersCap = 50;
  // The number of alliances the sandbox makes in a kingdom besides Fellowship, and in another kingdom.
  static constexpr int kSeeded = 44;

  // The sandbox's own alliance, "Silver Oaks" [OAK], founded on the first call: a chief, two generals, an ensign, a
  // warrior and two rookies, all played by the sandbox, with their cities on the kingdom's map.
  Alliance& Fellowship(std::int32_t kingdom);
  // The member of that user id, the player's own record or one the sandbox plays; none for a stranger.
  Ref<UserInfoCropped> MemberRecord(const Alliance& alliance, std::int64_t userId,
                                    const std::function<Player*(std::int64_t)>& players) const;

  // Every alliance, Fellowship and the seeded ones first made.
  std::vector<Alliance*> All(std::int32_t kingdom);
  // The record of anyone an alliance of the book plays; none for others.
  Ref<UserInfoCropped> PlayedRecord(std::int64_t userId) const;

  // The invitations that alliances sent the account; the seeded ones are made on the first look.
  std::vector<Ref<AllianceInvite>>& InvitationsOf(std::int32_t kingdom, std::int64_t account, DateTime now);
  // The join requests that the account sent, as the invitation records of the alliances asked.
  std::vector<Ref<AllianceInvite>> RequestsOf(std::int64_t account);
  // A new post on the alliance's wall, first of its posts.
  void Post(Alliance& alliance, const Ref<UserInfoCropped>& author, std::string text, DateTime at);
  // Two players the sandbox plays ask to join the alliance, the first time: one free, one who has joined another
  // alliance since; and the alliance has invited two others.
  void SeedApplicants(Alliance& alliance, DateTime at);
  // The alliance invites the user, sent by that name: the invitation stands among the alliance's and, for a player,
  // among the player's. A new invitation of the same user replaces the old.
  void Invite(Alliance& alliance, const Ref<UserInfoCropped>& user, std::string sender, DateTime at, bool player);
  // The alliance's invitation of the user is gone from both sides; false when there was none.
  bool Recall(Alliance& alliance, std::int64_t userId);
  // A new request for help of the member; its id is the book's next.
  HelpRequest& AskHelp(Alliance& alliance, const UserInfoCropped& member, Ref<TimerId> timer,
                       Ref<BuildingWithLevel> building, Ref<ResearchWithLevel> research);
  // Drops every join request and invitation of the account (it joined an alliance).
  void ForgetRequestsOf(std::int64_t account);

  // Whether another alliance holds the name or the tag of the founding.
  struct Clash {
    bool Name = false;
    bool Tag = false;
    explicit operator bool() const { return Name || Tag; }
  };
  Clash ClashOf(const CreateAllianceParams& params) const;
  // A new alliance with the chief as its one member; none when the name or tag is taken.
  const Alliance* Create(std::int32_t kingdom, const CreateAllianceParams& params, std::int64_t chief);
  Alliance* Find(const AllianceId& id);
  // The alliance of which the account is a member, or none.
  Alliance* OfMember(std::int64_t account);
  void AddMember(Alliance& alliance, std::int64_t account);
  // Removes the member; the alliance stays, also without members.
  void RemoveMember(std::int64_t account);
  // Removes a member the sandbox plays; false when the alliance has none of that id.
  bool RemovePlayed(Alliance& alliance, std::int64_t userId);
  // The alliance is gone, with its requests.
  void Remove(const AllianceId& id);
  // Whether the member's roles allow the action, by the game data's table of roles.
  static bool Allowed(const GDBundle& data, const UserInfoCropped& member, AllianceManagementActionType action);

  // The short record of an alliance, as its members carry it.
  static Ref<AllianceInfoCropped> Cropped(const AllianceInfo& info);
  // Writes the player's standing (alliance, rank, roles) into the record and pushes it to the player.
  static void SetStanding(Player& player, const Ref<AllianceInfo>& alliance, AllianceMemberRank rank,
                          std::vector<std::int32_t> roles, Outbox& pushes);

  template <class V>
  void Fields(V&& field) {
    field(1, _alliances);
    field(2, _nextId);
    field(3, _invitations);
    field(4, _fellowship);
    field(5, _nextPostId);
    field(6, _nextHelpId);
  }

 private:
  void Seed(std::int32_t kingdom);

  std::map<std::int32_t, Alliance> _alliances;
  std::int32_t _nextId = 1;
  std::map<std::int64_t, std::vector<Ref<AllianceInvite>>> _invitations;
  // Fellowship's id in each kingdom.
  std::map<std::int32_t, std::int32_t> _fellowship;
  std::int64_t _nextPostId = 1;
  std::int64_t _nextHelpId = 1;
};

}  // namespace orbisk::sandbox
