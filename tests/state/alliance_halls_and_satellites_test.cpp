// The alliance halls and the satellites: their start-up lists and each of their pushes delivered as bytes, with
// what it changes and which events it raises.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/client_alliance_hall_manager.h"
#include "state/requesting_state_test.h"
#include "state/satellite_records.h"
#include "state/satellites_manager.h"

namespace orbisk {
namespace {

// Each call makes a new object, so a lookup such as ShieldIsUp(Hall(1)) works only because halls
// are matched by the id's values and not by the pointer.
Ref<AllianceHallId> Hall(std::int32_t id) {
  auto hall = MakeRef<AllianceHallId>();
  hall->KingdomId = 1;
  hall->Id = id;
  return hall;
}

// The record carries the shield state as a plain integer, hence the cast. No captor is set, so one
// seen later must have come from a push.
Ref<AllianceHallEssentialInfo> HallInfo(std::int32_t id, AllianceHallState shield, std::int32_t tax = 5) {
  auto info = MakeRef<AllianceHallEssentialInfo>();
  info->Info = MakeRef<AllianceHallInfoCropped>();
  info->Info->HallId = Hall(id);
  info->Info->CurrentTax = tax;
  info->AllianceHallKindState = static_cast<std::int32_t>(shield);
  return info;
}

Ref<AllAllianceHalls> Halls(std::vector<Ref<AllianceHallEssentialInfo>> infos) {
  auto all = MakeRef<AllAllianceHalls>();
  all->Infos = std::move(infos);
  return all;
}

Ref<UserId> User(std::int64_t id) { return testing::Id(id); }

// Me is the player whose snapshot the fixture loads; Other stands for any other player.
constexpr std::int64_t Me = 42;
constexpr std::int64_t Other = 7;

// Loads the smallest snapshot these tests need, a player with an id and no alliance, and connects
// the state to the pushes that Push later feeds. The managers' lists are not there yet: a test
// that needs them calls StartUp first.
struct HallsAndSatellites : RequestingStateTest {
  HallsAndSatellites() {
    auto snapshot = MakeRef<UserFullState>();
    snapshot->UserInfo = MakeRef<UserInfoCropped>();
    snapshot->UserInfo->UserId = User(Me);
    snapshot->UserInfo->Rank = AllianceMemberRank::NotAMember;
    state.Load(snapshot, pushes);
  }
  // The push is chosen by its name alone, so the compiler cannot tell when a name and a payload
  // type do not belong together.
  template <class T>
  void Push(const char* name, const T& payload) {
    pushes.Process(name, OurSerializer::Serialize(payload));
  }
  // Runs the start-up queue, answering each manager before the halls with an empty reply.
  void StartUp(const Ref<AllAllianceHalls>& halls, const Ref<RpcSatelliteList>& satellites) {
    routines.StartRoutine(state.Schedule().Initialize());
    // The limit of 40 frames, about 1.3 s of stepped time, makes a call that gets no answer end in
    // a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 40 && !state.Schedule().AllInitialized(); ++frame) {
      // A copy of the list, so the name taken from it stays valid while a reply changes what is
      // waiting. Only the front call is looked at in each frame; the step at the end of the frame
      // lets the queue go on to its next request.
      const auto sent = rpc.Sent();
      if (!sent.empty()) {
        const std::string& name = sent.front();
        if (name == "GetCampaignState") rpc.Reply(MakeRef<CampaignState>());
        if (name == "GetAllDailyQuests") rpc.Reply(MakeRef<DailyQuestContainer>());
        if (name == "GetAllSuggestedQuests") rpc.Reply(MakeRef<AllSuggestedQuests>());
        if (name == "GetBannedChatUsers") AnswerSocialStartUp();
        if (name == "GetActiveNews") rpc.Reply(MakeRef<NewsList>());
        if (name == "GetCalendar") rpc.Reply(MakeRef<CalendarState>());
        if (name == "GetStationedReinforcements") rpc.Reply(MakeRef<ReinforcementsList>());
        if (name == "GetIncomingMarches") rpc.Reply(MakeRef<IncomingAttacksList>());
        // The map's own list of halls comes first, then this manager's.
        if (name == "GetAllAllianceHalls") {
          // Asked at both calls for the halls. The manager has not received its own list at
          // either, and without one a null id must give false rather than fail.
          EXPECT_FALSE(state.AllianceHallManager().ShieldIsUp({})) << "not inited yet";
          rpc.Reply(halls);
        }
        if (name == "GetAllSatellites") rpc.Reply(satellites);
      }
      stage.Step(1.0 / 30);
    }
    // A failed ASSERT leaves only this helper, not the test that called it, which is why the tests
    // check IsInited again themselves.
    ASSERT_TRUE(state.Schedule().AllInitialized());
  }

  std::vector<std::string> events;
};

TEST_F(HallsAndSatellites, TheHallsComeAtStartUpAndPushesPatchThem) {
  auto& halls = state.AllianceHallManager();
  // Hall 2 is listed first with its shield up and hall 1 second with its shield down, so a null id
  // that gives true must have used the list's order and not the lowest id.
  StartUp(Halls({HallInfo(2, AllianceHallState::ShieldsUp), HallInfo(1, AllianceHallState::ShieldsDown)}),
          MakeRef<RpcSatelliteList>());
  ASSERT_TRUE(halls.IsInited());
  EXPECT_TRUE(halls.ShieldIsUp({})) << "the first hall of the reply, not the player's";
  EXPECT_FALSE(halls.ShieldIsUp(Hall(1)));
  // An unlisted hall is handled in three ways: ShieldIsUp gives false, GetAllianceHallInfo throws,
  // and FindAllianceHallInfo, used at the end of the test, gives null.
  EXPECT_FALSE(halls.ShieldIsUp(Hall(9)));
  EXPECT_THROW(halls.GetAllianceHallInfo(*Hall(9)), KeyNotFoundError);

  const Lifetime& life = game.Lifetime();
  halls.SubscribeOnAHCaptured(
      life, [&](const Ref<AllianceHallId>& id) { events.push_back("captured " + std::to_string(id->Id)); });
  halls.SubscribeOnAHTaxChanged(life, [&](const Ref<AllianceHallId>& id, std::int32_t tax) {
    events.push_back("tax " + std::to_string(id->Id) + " " + std::to_string(tax));
  });
  halls.SubscribeOnAHTaxChangeAvailable(
      life, [&](const Ref<AllianceHallId>& id) { events.push_back("tax available " + std::to_string(id->Id)); });
  halls.SubscribeOnAHStatesChanged(
      life, [&](AllianceHallState s) { events.push_back("states " + std::string(EnumName(s))); });
  halls.SubscribeOnAHResourcesChanged(life, [&](const Ref<AllianceHallId>& id, const Ref<LootBag>& bag) {
    events.push_back("resources " + std::to_string(id->Id) + " " + std::to_string(bag->Items.size()));
  });
  halls.SubscribeOnAHConvoyUpdated(life, [&](const Ref<MarchInfo>&) { events.emplace_back("convoy"); });
  halls.SubscribeOnAHReinforcementsChanged(
      life, [&](const Ref<AllianceHallId>& id, const ClientAllianceHallManager::Reinforcements& list) {
        events.push_back("reinforcements " + std::to_string(id->Id) + " " + std::to_string(list.size()));
      });

  AllianceHallCapturedNotification captured;
  captured.HallId = Hall(1);
  captured.AllianceInfoCropped = MakeRef<AllianceInfoCropped>();
  captured.AllianceInfoCropped->AllianceId = MakeRef<AllianceId>();
  captured.AllianceInfoCropped->AllianceId->Id = 77;
  Push("AllianceHallCaptured", captured);
  EXPECT_EQ(halls.GetAllianceHallInfo(*Hall(1))->Info->CapturedBy->Id, 77) << "the captor is the record's";
  // Hall 9 is not in the list. Its capture must neither throw nor raise an event, which the full
  // event list further down confirms by holding only "captured 1".
  captured.HallId = Hall(9);
  Push("AllianceHallCaptured", captured);

  AllianceHallTaxChangedNotification tax;
  tax.HallId = Hall(2);
  tax.NewTax = 12;
  // One push carries both the new tax and the time of the change, and both have to reach the
  // stored record.
  tax.TaxChangeTicks = 555;
  Push("AllianceHallTaxChanged", tax);
  EXPECT_EQ(halls.GetAllianceHallInfo(*Hall(2))->Info->CurrentTax, 12);
  EXPECT_EQ(halls.GetAllianceHallInfo(*Hall(2))->LastTaxChangeUTCTicks, 555);

  AllianceHallTaxChangeAvailableNotification available;
  available.HallId = Hall(2);
  Push("AllianceHallTaxChangeAvailable", available);

  AllianceHallsStateChangedNotification shields;
  // The unknown hall 9 stands between two known ones and must be passed over. The whole push
  // raises a single event, "states ShieldsUp", not one for each hall.
  shields.HallIds = {Hall(1), Hall(9), Hall(2)};
  shields.AllianceHallState = static_cast<std::int32_t>(AllianceHallState::ShieldsUp);
  Push("AllianceHallsStateChanged", shields);
  EXPECT_TRUE(halls.ShieldIsUp(Hall(1)));

  AllianceHallResourcesChangedNotification storage;
  storage.HallId = Hall(1);
  storage.NewStorageState = MakeRef<LootBag>();
  auto wood = MakeRef<InventoryItem>();
  // The item's text id is what ties it to ResourceType::Wood in the lookup below.
  wood->Itemid = std::string("Wood");
  wood->Count = 30;
  storage.NewStorageState->Items = {wood};
  EXPECT_FALSE(halls.GetAllianceHallResource(Hall(1), ResourceType::Wood)) << "never fetched";
  Push("AllianceHallResourceStorageChanged", storage);
  EXPECT_EQ(halls.GetAllianceHallResource(Hall(1), ResourceType::Wood)->Count, 30u);
  // The storage is known by now but holds no food, so null can mean either that nothing was
  // fetched or that the resource is not in the bag.
  EXPECT_FALSE(halls.GetAllianceHallResource(Hall(1), ResourceType::Food));

  Push("AllianceHallConvoyUpdated", AllianceHallConvoyUpdatedNotification{});
  AllianceHallReinforcementsChangedNotification reinforcements;
  reinforcements.HallId = Hall(2);
  // This push names only the hall and carries no list. The manager asks for the list and raises
  // its event once the reply is in, so listeners get the two new entries.
  Push("AllianceHallReinforcementsChanged", reinforcements);
  EXPECT_EQ(rpc.Sent().back(), "GetAHReinforcements") << "the list is fetched again";
  EXPECT_EQ(events.back(), "convoy") << "the event waits for the reply";
  auto list = MakeRef<AllAHReinforcementsList>();
  list->Reinforcements = {MakeRef<AHReinforcementEntry>(), MakeRef<AHReinforcementEntry>()};
  rpc.Reply(list);

  // Compares the complete sequence, so an extra event, such as one for hall 9, fails as surely as
  // a lost one.
  EXPECT_EQ(events, (std::vector<std::string>{"captured 1", "tax 2 12", "tax available 2", "states ShieldsUp",
                                              "resources 1 1", "convoy", "reinforcements 2 2"}));

  // A new list drops the halls no longer listed but keeps what was fetched of them.
  halls.GetAllianceHalls();
  // Hall 1 is left out of this list: its record goes, while the storage pushed for it stays
  // readable. Its reinforcements are null because they were never fetched, not because they were
  // dropped.
  rpc.Reply(Halls({HallInfo(2, AllianceHallState::ShieldsDown)}));
  EXPECT_EQ(halls.AllianceHalls().size(), 1u);
  EXPECT_FALSE(halls.FindAllianceHallInfo(Hall(1)));
  EXPECT_TRUE(halls.GetAllianceHallResources(Hall(1)));
  EXPECT_EQ(halls.GetAllianceHallReinforcements(Hall(2))->size(), 2u);
  EXPECT_FALSE(halls.GetAllianceHallReinforcements(Hall(1)));
}

// An owner of 0 means that nobody holds the satellite, and a besieger of 0 means no siege.
Ref<RpcSatelliteData> Satellite(std::int32_t id, std::int64_t owner, std::int64_t besieger = 0) {
  return testing::SatelliteRecord(id, owner, besieger);
}

TEST_F(HallsAndSatellites, EachSatellitePushGivesItsEvents) {
  auto& satellites = state.SatelliteManager();
  auto list = MakeRef<RpcSatelliteList>();
  list->List = {Satellite(1, Me)};
  StartUp(Halls({}), list);
  ASSERT_TRUE(satellites.IsInited());
  ASSERT_EQ(satellites.UserSatellites().size(), 1u);
  const Lifetime& life = game.Lifetime();
  // Makes a listener that writes its label and the satellite's id, so one list shows both which
  // events came and in which order.
  auto note = [&](const char* what) {
    return [this, what](const Ref<RpcSatelliteData>& s) {
      events.push_back(std::string(what) + " " + std::to_string(s->SatelliteId));
    };
  };
  satellites.SubscribeOnSatelliteAdded(life, note("added"));
  satellites.SubscribeOnSatelliteChanged(life, note("changed"));
  satellites.SubscribeOnSatelliteLosted(life, note("lost"));
  satellites.SubscribeOnSatelliteCaptured(life, note("captured"));
  satellites.SubscribeOnSatelliteUnderAttack(life, note("under attack"));
  struct Case {
    const char* what;
    Ref<RpcSatelliteData> push;
    std::vector<std::string> events;
    std::size_t held;
  };
  // The cases build on each other and must keep their order. Satellite 1 is held from start-up;
  // satellite 2 is added as another player's, captured and then lost, so the held count goes 2, 2,
  // 2, 2, 1. A capture or an attack comes after "changed", but a loss raises "lost" alone.
  const Case cases[] = {
      {"an unknown one of another player is added", Satellite(2, Other), {"added 2"}, 2},
      {"taken by the player", Satellite(2, Me), {"changed 2", "captured 2"}, 2},
      {"besieged by another", Satellite(1, Me, Other), {"changed 1", "under attack 1"}, 2},
      {"besieged by the player", Satellite(1, Me, Me), {"changed 1"}, 2},
      {"lost to no one", Satellite(2, 0), {"lost 2"}, 1},
  };
  for (const auto& c : cases) {
    events.clear();
    Push("SatelliteUpdated", *c.push);
    EXPECT_EQ(events, c.events) << c.what;
    EXPECT_EQ(satellites.UserSatellites().size(), c.held) << c.what;
  }
  // Read after the last case: satellite 2 is gone, and satellite 1 is left with the siege that the
  // player started.
  EXPECT_EQ(satellites.GetSiegedSatellitesCount(), 1);
  EXPECT_EQ(satellites.GetSatelliteEventsCount(), 0);
  EXPECT_TRUE(satellites.GetRpcSatelliteDataById(1)->SiegeData);
  // A lost satellite is dropped from the list, so looking it up gives null and not its last
  // record.
  EXPECT_FALSE(satellites.GetRpcSatelliteDataById(2));
}

TEST_F(HallsAndSatellites, AFriendlySatelliteIsThePlayersOrItsAlliances) {
  auto& satellites = state.SatelliteManager();
  auto& alliances = state.AlliancesManager();
  auto mine = MakeRef<AllianceInfo>();
  mine->AllianceId = MakeRef<AllianceId>();
  mine->AllianceId->Id = 5;
  // Puts the player into alliance 5 directly. No start-up is needed, since the checks below use
  // only the player's id, this alliance and the satellite passed in.
  alliances.SetUserAllianceInfo(mine);
  // A 0 leaves the field unset instead of storing an id of 0. The siege record exists if either
  // the besieger or the besieging alliance is given, so a siege may name an alliance without a
  // player.
  auto seen = [](std::int64_t owner, std::int64_t besieger, std::int32_t besiegerAlliance, std::int32_t ownerAlliance) {
    CompressedSatelliteData satellite;
    if (owner) satellite.Owner = User(owner);
    if (besieger || besiegerAlliance) satellite.SiegeData = MakeRef<SatelliteSiegeData>();
    if (besieger) {
      satellite.SiegeData->StartedBy = MakeRef<MarchId>();
      satellite.SiegeData->StartedBy->UserId = User(besieger);
    }
    if (besiegerAlliance) {
      satellite.SiegeData->BesiegerAllianceId = MakeRef<AllianceId>();
      satellite.SiegeData->BesiegerAllianceId->Id = besiegerAlliance;
    }
    if (ownerAlliance) {
      satellite.OwnerAllianceId = MakeRef<AllianceId>();
      satellite.OwnerAllianceId->Id = ownerAlliance;
    }
    return satellite;
  };
  EXPECT_TRUE(satellites.IsFrendlySatellite(seen(0, 0, 5, 0))) << "neutral, besieged by the player's alliance";
  EXPECT_FALSE(satellites.IsFrendlySatellite(seen(0, 0, 0, 0))) << "neutral, no siege";
  // This and the next two checks each give one reason alone: the player owns it, the player
  // besieges it, or the player's alliance owns it. The last case names only another player and
  // alliance 6, so nothing connects it to the player.
  EXPECT_TRUE(satellites.IsFrendlySatellite(seen(Me, 0, 0, 0)));
  EXPECT_TRUE(satellites.IsFrendlySatellite(seen(Other, Me, 0, 0)));
  EXPECT_TRUE(satellites.IsFrendlySatellite(seen(Other, 0, 0, 5)));
  EXPECT_FALSE(satellites.IsFrendlySatellite(seen(Other, Other, 6, 6)));
  // Neutral depends on the satellite alone: it has no owner. That is why the check is static and
  // needs no player.
  EXPECT_TRUE(SatellitesManager::IsNeutralSatellite(seen(0, 0, 0, 0)));
  EXPECT_FALSE(SatellitesManager::IsNeutralSatellite(seen(Other, 0, 0, 0)));
}

}  // namespace
}  // namespace orbisk
