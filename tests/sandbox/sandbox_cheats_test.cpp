#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/numeric.h"
#include "sandbox/alliance_book.h"
#include "sandbox/events_calendar.h"
#include "sandbox/hall_book.h"
#include "sandbox/sandbox_fixture.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"

namespace orbisk::sandbox::testing {
namespace {

using SandboxCheats = SandboxTest;

Ref<LootBag> Bag(std::initializer_list<std::pair<const char*, std::uint64_t>> items) {
  auto bag = MakeRef<LootBag>();
  for (const auto& [id, count] : items) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = std::string(id);
    item->Count = count;
    bag->Items.push_back(item);
  }
  return bag;
}

std::uint64_t CountOf(const Ref<UserFullState>& state, std::string_view id) {
  for (const auto& item : state->Inventory->Items)
    if (item->Itemid.Value() == id) return item->Count;
  return 0;
}

TEST_F(SandboxCheats, CheatsAreGrantedOnlyWhenTheSandboxIsAskedTo) {
  auto login = SignIn();
  ASSERT_TRUE(login && login->ServerVersion);
  EXPECT_TRUE(login->ServerVersion->Capabilities.empty());

  connection->Terminate();
  connection.reset();
  server->Stop();
  auto options = ServerOptions();
  options.GrantCheats = true;
  server = std::make_unique<SandboxServer>(options);
  login = SignIn();
  ASSERT_TRUE(login && login->ServerVersion);
  EXPECT_EQ(login->ServerVersion->Capabilities, std::vector<std::string>{"CHEATS"});
}

TEST_F(SandboxCheats, AddedItemsArePushedAndAWrappedCountTakesTheWholeAmount) {
  ASSERT_TRUE(SignIn());
  const auto before = Await(client->GetFullState(kVoid));
  const std::uint64_t wood = CountOf(before, "Wood");
  ASSERT_GT(wood, 0u);
  Ref<InventoryItems> pushed;
  client->Notifications().SubscribeInventoryChanged(owner.Lifetime(),
                                                    [&](const Ref<InventoryItems>& items) { pushed = items; });

  const auto ack =
      Await(client->Cheat_AddToInventory(Bag({{"Wood", WrappingSub(std::uint64_t{0}, wood)}, {"HeroSkillPoints", 5}})));
  ASSERT_TRUE(ack && ack->Result);
  ASSERT_TRUE(PumpUntil([&] { return pushed != nullptr; }));
  ASSERT_EQ(pushed->Items.size(), 2u);
  EXPECT_EQ(pushed->Items[0]->Count, 0u);
  EXPECT_EQ(pushed->Items[1]->Count, 5u);
  const auto after = Await(client->GetFullState(kVoid));
  EXPECT_EQ(CountOf(after, "Wood"), 0u);
  EXPECT_EQ(CountOf(after, "HeroSkillPoints"), CountOf(before, "HeroSkillPoints") + 5);

  auto broken = Bag({{"Wood", 1}});
  broken->Items[0]->Itemid = NullableString();
  const auto refused = Await(client->Cheat_AddToInventory(broken));
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->Result);
  EXPECT_EQ(CountOf(Await(client->GetFullState(kVoid)), "Wood"), 0u);

  auto command = MakeRef<TextCommand>();
  command->Text = std::string("spawn {0}");
  const auto answer = Await(client->Cheat_ExecuteCommand(command));
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->Text.Value(), "The sandbox knows no command: spawn {0}");
}

// "ensign" makes a member an ensign with the recruiter's role, who may change ranks but not roles; a lord of no
// alliance is told to join one first.
TEST_F(SandboxCheats, TheEnsignCommandRaisesAMemberToEnsignWithTheRecruitersRole) {
  ASSERT_TRUE(SignIn());
  auto command = MakeRef<TextCommand>();
  command->Text = std::string("ensign");
  EXPECT_EQ(Await(client->Cheat_ExecuteCommand(command))->Text.Value(), "Join an alliance first.");

  Ref<AllianceId> oaks;
  server->Run([&](SandboxWorld& world) { oaks = world.Alliances().Fellowship(StarterCity::Kingdom).Info->AllianceId; });
  ASSERT_TRUE(Await(client->JoinAlliance(oaks))->Result);
  EXPECT_EQ(Await(client->Cheat_ExecuteCommand(command))->Text.Value(),
            "You are an ensign of your alliance, with the recruiter's role.");
  const auto after = Await(client->GetFullState(kVoid));
  ASSERT_TRUE(after && after->UserInfo);
  EXPECT_EQ(after->UserInfo->Rank, AllianceMemberRank::Ensign);
  EXPECT_EQ(after->UserInfo->AllianceMemberRoles,
            std::vector<std::int32_t>{static_cast<std::int32_t>(AllianceMemberRole::RecruiterRole)});
}

// "treasurer" gives a member of an alliance that holds a hall the treasurer's role beside its own, at least as an
// ensign; a lord of no alliance, and a member of an alliance without a hall, are told why not.
TEST_F(SandboxCheats, TheTreasurerCommandGivesAHallsMemberTheTreasurersRole) {
  ASSERT_TRUE(SignIn());
  auto command = MakeRef<TextCommand>();
  command->Text = std::string("treasurer");
  EXPECT_EQ(Await(client->Cheat_ExecuteCommand(command))->Text.Value(), "Join an alliance first.");

  Ref<AllianceId> oaks;
  server->Run([&](SandboxWorld& world) { oaks = world.Alliances().Fellowship(StarterCity::Kingdom).Info->AllianceId; });
  ASSERT_TRUE(Await(client->JoinAlliance(oaks))->Result);
  HallBook::Hall* held = nullptr;
  server->Run([&](SandboxWorld& world) {
    held = world.Halls().HeldBy(world.GameData().Bundle(), world.Alliances(), StarterCity::Kingdom, *oaks);
    ASSERT_TRUE(held);
    held->Holder = nullptr;
  });
  EXPECT_EQ(Await(client->Cheat_ExecuteCommand(command))->Text.Value(), "Your alliance holds no hall.");
  server->Run([&](SandboxWorld&) { held->Holder = oaks; });

  EXPECT_EQ(Await(client->Cheat_ExecuteCommand(command))->Text.Value(),
            "You are the treasurer of your alliance and may send its hall's resources.");
  auto after = Await(client->GetFullState(kVoid));
  ASSERT_TRUE(after && after->UserInfo);
  EXPECT_EQ(after->UserInfo->Rank, AllianceMemberRank::Ensign);
  constexpr auto kTreasurer = static_cast<std::int32_t>(AllianceMemberRole::TreasurerRole);
  EXPECT_EQ(after->UserInfo->AllianceMemberRoles, std::vector<std::int32_t>{kTreasurer});

  // An ensign with the recruiter's role keeps it, and the rank is not lowered; asking again adds nothing.
  command->Text = std::string("ensign");
  Await(client->Cheat_ExecuteCommand(command));
  command->Text = std::string("treasurer");
  Await(client->Cheat_ExecuteCommand(command));
  Await(client->Cheat_ExecuteCommand(command));
  after = Await(client->GetFullState(kVoid));
  ASSERT_TRUE(after && after->UserInfo);
  EXPECT_EQ(after->UserInfo->Rank, AllianceMemberRank::Ensign);
  EXPECT_EQ(after->UserInfo->AllianceMemberRoles,
            (std::vector<std::int32_t>{static_cast<std::int32_t>(AllianceMemberRole::RecruiterRole), kTreasurer}));
}

// The tier cheats: refused where the sandbox grants no cheats and for a tier without units; a city tier above the
// buildings' highest level stands every idle building at its highest.
TEST_F(SandboxCheats, TheTierCheatsNeedTheGrantAndStopAtWhatTheGameDataHolds) {
  ASSERT_TRUE(SignIn());
  auto tier = [](std::int32_t value) {
    auto request = MakeRef<TierRequest>();
    request->Tier = value;
    return request;
  };
  auto city = Await(client->Cheat_BuildCity(tier(3)));
  auto army = Await(client->Cheat_TrainArmy(tier(2)));
  ASSERT_TRUE(city && army);
  EXPECT_FALSE(city->Result);
  EXPECT_FALSE(army->Result);

  server->Run([](SandboxWorld& world) { world.SetGrantsCheats(true); });
  army = Await(client->Cheat_TrainArmy(tier(9)));
  ASSERT_TRUE(army);
  EXPECT_FALSE(army->Result) << "no unit has a ninth tier";
  city = Await(client->Cheat_BuildCity(tier(100)));
  ASSERT_TRUE(city && city->Result);
  const auto state = Await(client->GetFullState(kVoid));
  ASSERT_TRUE(state && state->Buildings);
  for (const auto& entry : state->Buildings->Buildings)
    if (entry->Cell->State == BuildingCellState::Normal) EXPECT_EQ(entry->Cell->Building->Level, 25);
}

// A city built to a tier gains the buildings of their own cells that open with a citadel of the tier or lower, at the
// tier: at three none, at ten the market, the forge and its workshop, the garrison and the menagerie; the shrine of
// war waits for the twelfth.
TEST_F(SandboxCheats, ACityBuiltToATierGainsTheBuildingsItMayHaveThere) {
  ASSERT_TRUE(SignIn());
  server->Run([](SandboxWorld& world) { world.SetGrantsCheats(true); });
  const auto levels = [&](std::int32_t tier) {
    auto request = MakeRef<TierRequest>();
    request->Tier = tier;
    EXPECT_TRUE(Await(client->Cheat_BuildCity(request))->Result);
    std::map<BuildingType, std::int32_t> built;
    const auto state = Await(client->GetFullState(kVoid));
    for (const auto& entry : state->Buildings->Buildings)
      built[entry->Cell->Building->BuildingType] = entry->Cell->Building->Level;
    return built;
  };
  auto city = levels(3);
  EXPECT_FALSE(city.contains(BuildingType::Market)) << "the market opens with the citadel's fifth level";
  city = levels(10);
  for (const auto type : {BuildingType::Market, BuildingType::Forge, BuildingType::Workshop, BuildingType::Garrison,
                          BuildingType::Menagerie})
    EXPECT_EQ(city[type], 10) << static_cast<int>(type);
  EXPECT_FALSE(city.contains(BuildingType::ShrineOfWar));
  city = levels(12);
  EXPECT_EQ(city[BuildingType::ShrineOfWar], 12);
  EXPECT_EQ(city[BuildingType::Market], 12);
}

// The campaign's cheat completes and claims the current act, so that the next one begins; the alliance's cheat
// disbands the player's alliance, whatever the player's rank. Neither acts where the sandbox grants no cheats.
TEST_F(SandboxCheats, TheCampaignAndAllianceCheatsMoveTheActOnAndDisbandTheAlliance) {
  ASSERT_TRUE(SignIn());
  const auto actNow = [&] {
    return Await(client->GetCampaignState(kVoid))->CurrentChapter->CurrentAct->ActId->Id.Value();
  };
  const auto first = actNow();
  EXPECT_FALSE(Await(client->Cheat_CompleteCurrentAct(kVoid))->Result);
  ASSERT_TRUE(FoundAlliance(*client, "Storm Riders", "STR"));
  ASSERT_TRUE(SignInAnother());
  Ref<AllianceId> riders;
  server->Run(
      [&](SandboxWorld& world) { riders = world.Alliances().OfMember(AccountStore::FirstId)->Info->AllianceId; });
  ASSERT_TRUE(Await(host->JoinAlliance(riders))->Result);
  Await(host->Cheat_KillAlliance(kVoid));
  EXPECT_EQ(actNow(), first);
  const auto standing = [&] {
    bool any = false;
    server->Run([&](SandboxWorld& world) {
      any = world.Alliances().Find(*riders) || world.Alliances().OfMember(AccountStore::FirstId) ||
            world.Alliances().OfMember(AccountStore::FirstId + 1);
    });
    return any;
  };
  EXPECT_TRUE(standing());

  server->Run([](SandboxWorld& world) { world.SetGrantsCheats(true); });
  ASSERT_TRUE(Await(client->Cheat_CompleteCurrentAct(kVoid))->Result);
  EXPECT_EQ(actNow(), std::to_string(std::stoi(std::string(first)) + 1));
  const auto campaign = Await(client->GetCampaignState(kVoid));
  ASSERT_FALSE(campaign->CurrentChapter->ClaimedActs.empty());
  EXPECT_EQ(campaign->CurrentChapter->ClaimedActs.back()->ActId->Id.Value(), first);
  Await(host->Cheat_KillAlliance(kVoid));
  EXPECT_FALSE(standing()) << "a member's cheat ends the alliance for all";
}

// The halls' shields set by the cheat begin the calendar's cycle again at that stage: lowered, the calendar's active
// stage of the cycle is the day without shields, where it went on telling the shields' days; a day on, the shields
// rise again with the cycle and the calendar says so.
TEST_F(SandboxCheats, TheHallsShieldsSetByTheCheatBeginTheCalendarsCycleAtThatStage) {
  ASSERT_TRUE(SignIn());
  const auto stage = [&] {
    Ref<CalendarItemData> active;
    const auto calendar = Await(client->GetCalendar(kVoid));
    for (const auto& item : calendar->ActiveItems)
      if (item->Kind == CalendarEventKind::AllianceHallCycle && !active) active = item;
    return active;
  };
  const auto shields = [&] {
    auto state = AllianceHallState::ShieldsUp;
    server->Run([&](SandboxWorld& world) { state = HallShieldsNow(world); });
    return state;
  };
  ASSERT_TRUE(stage());
  ASSERT_EQ(stage()->CurrentAllianceHallState, static_cast<std::int32_t>(AllianceHallState::ShieldsUp));
  auto lower = MakeRef<Cheaty_SetAllianceHallEventStateMsg>();
  lower->State = AllianceHallState::ShieldsDown;
  ASSERT_TRUE(Await(client->Cheat_SetAllianceHallStates(lower))->Result);

  const auto down = stage();
  ASSERT_TRUE(down);
  EXPECT_EQ(down->CurrentAllianceHallState, static_cast<std::int32_t>(AllianceHallState::ShieldsDown));
  EXPECT_EQ(down->StartTimeUtcTicks + down->DurationTicks, (clock.UtcNow() + TimeSpan::FromDays(1)).Ticks())
      << "the popup counts down to the shields' rising";
  EXPECT_EQ(shields(), AllianceHallState::ShieldsDown);

  clock.Advance(TimeSpan::FromDays(1) + TimeSpan::FromMinutes(1));
  server->Tick();
  ASSERT_TRUE(stage());
  EXPECT_EQ(stage()->CurrentAllianceHallState, static_cast<std::int32_t>(AllianceHallState::ShieldsUp));
  EXPECT_EQ(shields(), AllianceHallState::ShieldsUp);
}

// A ladder registered by the cheat is listed by the calendar with its own times, among the upcoming until it starts,
// and runs then as the planned ones do.
TEST_F(SandboxCheats, ALadderRegisteredByTheCheatComesUpAndRunsAtItsTimes) {
  ASSERT_TRUE(SignIn());
  const auto now = clock.UtcNow();
  auto order = MakeRef<Cheaty_RegisterUpcomingLadderMsg>();
  order->LadderId = MakeRef<LadderDescriptorId>();
  order->LadderId->GoalKind = LadderGoalKind::TrainArmy;
  order->LadderId->ParticipantKind = LadderParticipantKind::UserParticipantKind;
  order->UTCStartTicks = (now + TimeSpan::FromMinutes(5)).Ticks();
  order->UTCFinishTicks = (now + TimeSpan::FromMinutes(35)).Ticks();
  order->UTCRemoveTicks = (now + TimeSpan::FromMinutes(100)).Ticks();
  EXPECT_FALSE(Await(client->Cheat_RegisterUpcomingLadder(order))->Result);
  server->Run([](SandboxWorld& world) { world.SetGrantsCheats(true); });
  ASSERT_TRUE(Await(client->Cheat_RegisterUpcomingLadder(order))->Result);

  const auto calendar = Await(client->GetCalendar(kVoid));
  const auto found = std::ranges::find_if(calendar->UpcomingItems, [](const Ref<CalendarItemData>& item) {
    return item->Kind == CalendarEventKind::Ladder && item->DescriptorIdOfLadder &&
           item->DescriptorIdOfLadder->GoalKind == LadderGoalKind::TrainArmy;
  });
  ASSERT_NE(found, calendar->UpcomingItems.end());
  const auto& item = **found;
  EXPECT_EQ(item.StartTimeUtcTicks, order->UTCStartTicks);
  EXPECT_EQ(item.StartTimeUtcTicks + item.DurationTicks, order->UTCFinishTicks);
  EXPECT_EQ(item.StartTimeUtcTicks + item.DurationTicks + item.ArchiveDurationTicks, order->UTCRemoveTicks);

  clock.Advance(TimeSpan::FromMinutes(6));
  server->Tick();
  const auto league = Await(client->GetMyLadderLeague(item.LadderId));
  ASSERT_TRUE(league && league->LadderInfo);
  EXPECT_EQ(league->LadderInfo->TimeKind, static_cast<std::int32_t>(LadderTimeKind::ActiveLadder));
  EXPECT_EQ(league->LadderInfo->UTCEndTicks, order->UTCFinishTicks);
  EXPECT_FALSE(league->LadderInfo->Tasks.empty()) << "the tasks of training troops";
}

}  // namespace
}  // namespace orbisk::sandbox::testing
