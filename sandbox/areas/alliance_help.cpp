// Alliance help. A member asks for help on a running upgrade or research (ten
// helps at most), the other members help it once each, and each help brings the
// timer a minute closer to its end. The members that the sandbox plays ask for
// help on three upgrades of their own the first time their alliance's list is
// read, and give two helps at once to every request of a player. The lords the
// sandbox plays among the members of a player's alliance ask for help now and
// then: each on an upgrade of his own when the list is read, once no request of
// his is left for the reader to help and his last is half an hour old. Each change
// pushes the helper's count of the helps open to it and, to a player whose
// request was helped, the request and the help received.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "protocol/bool_acks.h"
#include "protocol/messages.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_sets.h"
#include "sandbox/methods.h"

namespace orbisk::sandbox {
namespace {

constexpr auto kHelpSpan = TimeSpan::FromMinutes(1);
constexpr int kPlayedHelps = 2;

using HelpRequest = AllianceBook::HelpRequest;

void SeedHelps(AllianceBook& book, AllianceBook::Alliance& alliance) {
  if (alliance.HelpsSeeded) return;
  alliance.HelpsSeeded = true;
  constexpr std::array kBuildings = {BuildingType::Farm, BuildingType::Barracks, BuildingType::Academy};
  for (std::size_t i = 1; i < alliance.Played.size() && i <= kBuildings.size(); ++i) {
    auto building = MakeRef<BuildingWithLevel>();
    building->BuildingType = kBuildings[i - 1];
    building->Level = static_cast<std::int32_t>(4 + i);
    book.AskHelp(alliance, *alliance.Played[i], nullptr, building, nullptr);
  }
}

constexpr auto kLordsAskEvery = TimeSpan::FromMinutes(30);

// The members with no account behind them but a player of their own: the lords the sandbox plays.
bool IsLord(SandboxWorld& world, std::int64_t member) {
  return !std::ranges::any_of(world.Accounts().Accounts(), [&](const Account& account) {
    return account.Id == member;
  }) && world.FindPlayer(member);
}

void LordsAsk(CallContext& call, AllianceBook::Alliance& alliance) {
  auto& world = call.World();
  const std::int64_t self = call.CurrentPlayer().Account.Id;
  constexpr std::array kBuildings = {BuildingType::Farm, BuildingType::Barracks, BuildingType::Academy,
                                     BuildingType::Sawmill};
  for (const auto member : std::vector(alliance.Members)) {
    if (member == self || !IsLord(world, member)) continue;
    const auto* lord = world.FindPlayer(member);
    if (!lord->State || !lord->State->UserInfo || !lord->State->UserInfo->UserId) continue;
    const bool open = std::ranges::any_of(
        alliance.Helps, [&](const HelpRequest& request) { return request.Owner == member && request.OpenTo(self); });
    const auto asked = alliance.LordsAsked.find(member);
    if (open || (asked != alliance.LordsAsked.end() && call.Now().Ticks() - asked->second < kLordsAskEvery.Ticks()))
      continue;
    auto building = MakeRef<BuildingWithLevel>();
    const auto turn = static_cast<std::size_t>(std::max(0, alliance.AskedHelps));
    building->BuildingType = kBuildings[turn % kBuildings.size()];
    building->Level = static_cast<std::int32_t>(3 + turn % 6);
    world.Alliances().AskHelp(alliance, *lord->State->UserInfo, nullptr, building, nullptr);
    alliance.LordsAsked[member] = call.Now().Ticks();
  }
}

void PushAvailable(CallContext& call, AllianceBook::Alliance& alliance) {
  const std::int64_t self = call.CurrentPlayer().Account.Id;
  NumberOfAllianceHelpChangedNotification count;
  count.AmountOfAvailableHelps = alliance.OpenHelps(self);
  call.Push<push::NumberOfAvailableHelpsChanged>(count);
}

// One help more on the request: the owner's timer a minute closer, and a player
// told.
void Help(CallContext& call, HelpRequest& request, std::int64_t helper, const std::string& helperName) {
  request.Helpers.push_back(helper);
  ++request.Entry->CurrentAmountOfHelps;
  auto& world = call.World();
  Player* owner = world.FindPlayer(request.Owner);
  if (!owner || !request.Timer) return;
  const std::int64_t self = call.CurrentPlayer().Account.Id;
  Outbox other;
  Outbox& pushes = owner->Account.Id == self ? call.Pushes() : other;
  world.Timers().SpeedUp(owner->Account.Id, *request.Timer, kHelpSpan, call.Now(), pushes);
  MyAllianceHelpEntry mine;
  mine.TimerId = request.Timer;
  mine.AllianceHelpEntry = request.Entry;
  pushes.Push<push::MyAllianceHelpChanged>(mine);
  HelpReceivedNotification received;
  received.HelperName = helperName;
  received.HelpId = request.Entry->HelpId;
  pushes.Push<push::HelpReceived>(received);
  if (&pushes == &other && world.Deliver) world.Deliver(owner->Account.Id, other);
}

}  // namespace

ORBISK_SANDBOX_HANDLERS(AllianceHelp) {
  table.On<rpc::GetAvailableAllianceHelpsList>([](CallContext& call, const Void&) {
    AllianceHelpsList reply;
    const std::int64_t self = call.CurrentPlayer().Account.Id;
    auto& book = call.World().Alliances();
    auto* alliance = book.OfMember(self);
    if (!alliance) return reply;
    SeedHelps(book, *alliance);
    LordsAsk(call, *alliance);
    for (const auto& request : alliance->Helps)
      if (request.OpenTo(self)) reply.HelpRequests.push_back(request.Entry);
    return reply;
  });

  table.On<rpc::HelpAllianceMember>([](CallContext& call, const AllianceHelpId& id) {
    auto& player = call.CurrentPlayer();
    auto* alliance = call.World().Alliances().OfMember(player.Account.Id);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::IsNotMemberOfAlliance);
    const auto found = std::ranges::find_if(alliance->Helps, [&](const HelpRequest& request) {
      return request.Entry->HelpId && *request.Entry->HelpId == id;
    });
    if (found == alliance->Helps.end() || !found->OpenTo(player.Account.Id))
      return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    Help(call, *found, player.Account.Id, player.State->UserInfo->UserName.Value());
    ++alliance->ProvidedHelps;
    std::erase_if(alliance->Helps, [](const HelpRequest& request) {
      return request.Entry->CurrentAmountOfHelps >= request.Entry->MaxNumberOfHelps;
    });
    PushAvailable(call, *alliance);
    return BoolAcks::Of(true);
  });

  // A construction, an upgrade or a research of the player's own, once.
  table.On<rpc::RequestAllianceHelp>([](CallContext& call, const TimerId& id) {
    auto& player = call.CurrentPlayer();
    auto& book = call.World().Alliances();
    auto* alliance = book.OfMember(player.Account.Id);
    if (!alliance) return BoolAcks::Of(false, ErrorMessageId::IsNotMemberOfAlliance);
    const auto& timers = player.State->Timers;
    const auto timer =
        std::ranges::find_if(timers, [&](const Ref<TimerInfo>& held) { return held && held->Id && *held->Id == id; });
    if (timer == timers.end()) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    const bool asked = std::ranges::any_of(
        alliance->Helps, [&](const HelpRequest& request) { return request.Timer && *request.Timer == id; });
    if (asked) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    Ref<BuildingWithLevel> building;
    Ref<ResearchWithLevel> research;
    if ((*timer)->TimerKind == TimerKind::BuildTimer) {
      for (const auto& entry :
           player.State->Buildings ? player.State->Buildings->Buildings : std::vector<Ref<BuildingWithCell>>{}) {
        if (entry && entry->Cell && entry->Cell->TimerId && *entry->Cell->TimerId == id)
          building = entry->Cell->Building;
      }
      if (!building) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    } else if ((*timer)->TimerKind == TimerKind::ResearchTimer) {
      if (player.State->Researches) {
        for (const auto& entry : player.State->Researches->Researches) {
          if (entry && entry->TimerId && *entry->TimerId == id) research = entry->Research;
        }
      }
      if (!research) return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    } else {
      return BoolAcks::Of(false, ErrorMessageId::InvalidRequest);
    }
    auto& request = book.AskHelp(*alliance, *player.State->UserInfo, MakeRef<TimerId>(id), building, research);
    if (!player.State->MyRegisteredHelps) player.State->MyRegisteredHelps = MakeRef<MyAllianceHelpList>();
    auto registered = MakeRef<MyAllianceHelpEntry>();
    registered->TimerId = request.Timer;
    registered->AllianceHelpEntry = request.Entry;
    player.State->MyRegisteredHelps->AllianceHelps.push_back(registered);
    MyAllianceHelpEntry mine;
    mine.TimerId = request.Timer;
    mine.AllianceHelpEntry = request.Entry;
    call.Push<push::MyAllianceHelpChanged>(mine);
    for (int i = 0; i < kPlayedHelps && i < static_cast<int>(alliance->Played.size()); ++i) {
      const auto& helper = alliance->Played[static_cast<std::size_t>(i)];
      Help(call, request, helper->UserId->Id, helper->UserName.Value());
    }
    return BoolAcks::Of(true);
  });
}

}  // namespace orbisk::sandbox
