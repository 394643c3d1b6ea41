// The sandbox's move to another kingdom: what blocks it, and the move itself, which takes the city to the other
// kingdom's map, spends the card and reports the move done; and the move on the map, for its own card.
#include <algorithm>
#include <optional>
#include <vector>

#include "sandbox/alliance_book.h"
#include "sandbox/inventory.h"
#include "sandbox/kingdom_map.h"
#include "sandbox/sandbox_fixture.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox::testing {
namespace {

class KingdomMigration : public SignedInTest {
 protected:
  std::vector<CantMigrateReason> Reasons(std::int32_t kingdom) {
    auto request = MakeRef<UserMigrateRequest>();
    request->DestinationKingdom = kingdom;
    const auto reply = Await(client->GetReasonsForBlockUserMigration(request));
    return reply ? reply->CantMigrateReasons : std::vector<CantMigrateReason>{};
  }
  // `amount` of the city's first troops sent `dx`, `dy` cells away; whether the march set off.
  bool Send(std::int32_t dx, std::int32_t dy, std::uint64_t amount) {
    const auto ack = SendArmy(*Await(client->GetFullState(MakeRef<Void>())), dx, dy, amount);
    return ack && ack->Result;
  }
  void GiveCard() {
    server->Run([](SandboxWorld& world) {
      auto card = MakeRef<InventoryItem>();
      card->Itemid = "CardMoveToDifferentKingdom";
      card->Count = 1;
      world.PlayerOf(world.Accounts().Accounts().front()).State->Inventory->Items.push_back(card);
    });
  }
};

TEST_F(KingdomMigration, ReportsWhatBlocksAMoveToEachKingdom) {
  using R = CantMigrateReason;
  EXPECT_EQ(Reasons(1), (std::vector<R>{R::RegionIsNotAvailable})) << "the player's own";
  EXPECT_EQ(Reasons(9), (std::vector<R>{R::RegionIsNotAvailable})) << "no such kingdom";
  EXPECT_EQ(Reasons(2), (std::vector<R>{R::NoTeleportCardReason}));
  GiveCard();
  EXPECT_TRUE(Reasons(2).empty());
  EXPECT_EQ(Reasons(3), (std::vector<R>{R::KingdomFullReason}));
  EXPECT_EQ(Reasons(4), (std::vector<R>{R::RegionIsNotAvailable})) << "another region than the homeland";
  const auto refused = Await(client->MoveToDifferentKingdom([] {
    auto id = MakeRef<KingdId>();
    id->Id = 3;
    return id;
  }()));
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->Result) << "a blocked move is refused";
}

TEST_F(KingdomMigration, TheMoveTakesTheCityToTheOtherKingdomAndSpendsTheCard) {
  GiveCard();
  const auto before = Await(client->GetFullState(MakeRef<Void>()));
  ASSERT_TRUE(before && before->CityLocation);
  bool done = false;
  client->Notifications().SubscribeMigrationToKingdomCompletedNotification(
      owner.Lifetime(), [&](const Ref<MigrateToKingdomResult>& result) { done = result && result->Success; });
  auto id = MakeRef<KingdId>();
  id->Id = 2;
  const auto ack = Await(client->MoveToDifferentKingdom(id));
  ASSERT_TRUE(ack && ack->Result);
  ASSERT_TRUE(PumpUntil([&] { return done; }));

  const auto after = Await(client->GetFullState(MakeRef<Void>()));
  ASSERT_TRUE(after && after->CityLocation);
  EXPECT_EQ(after->UserInfo->KingdomId, 2);
  EXPECT_EQ(after->MyKingdom, 2);
  const auto card = std::ranges::find_if(after->Inventory->Items, [](const Ref<InventoryItem>& item) {
    return item->Itemid.Value() == "CardMoveToDifferentKingdom";
  });
  ASSERT_NE(card, after->Inventory->Items.end());
  EXPECT_EQ((*card)->Count, 0u);
  server->Run([&](SandboxWorld& world) {
    EXPECT_FALSE(world.Kingdom(1).CityOwnerAt(before->CityLocation->X, before->CityLocation->Y));
    EXPECT_TRUE(world.Kingdom(2).CityOwnerAt(after->CityLocation->X, after->CityLocation->Y));
  });
  EXPECT_EQ(Reasons(1), std::vector<CantMigrateReason>{CantMigrateReason::NoTeleportCardReason})
      << "the way back is open, for another card";
}

// The halls stand in the kingdom whose map they are on: after a move the player's map, the list of halls and a
// hall's cell name the new kingdom, and its halls are its own, held by its own alliances, not the first kingdom's.
TEST_F(KingdomMigration, TheHallsOfAKingdomAreItsOwnAndNameIt) {
  const auto first = Await(client->GetAllAllianceHalls(MakeRef<Void>()));
  ASSERT_TRUE(first && !first->Infos.empty());
  for (const auto& hall : first->Infos) EXPECT_EQ(hall->Info->HallId->KingdomId, 1);
  ASSERT_TRUE(first->Infos.front()->Info->CapturedBy) << "Silver Oaks hold the first kingdom's first hall";
  GiveCard();
  auto id = MakeRef<KingdId>();
  id->Id = 2;
  ASSERT_TRUE(Await(client->MoveToDifferentKingdom(id))->Result);

  const auto second = Await(client->GetAllAllianceHalls(MakeRef<Void>()));
  ASSERT_TRUE(second && second->Infos.size() == first->Infos.size());
  for (const auto& hall : second->Infos) EXPECT_EQ(hall->Info->HallId->KingdomId, 2);
  const auto& own = *second->Infos.front()->Info;
  ASSERT_TRUE(own.CapturedBy) << "an alliance of the second kingdom holds its first hall";
  EXPECT_EQ(own.CapturedBy->KingdomId, 2);
  EXPECT_FALSE(*own.CapturedBy == *first->Infos.front()->Info->CapturedBy);
  const auto cell = Await(client->GetSingleObject(own.Location));
  ASSERT_TRUE(cell && cell->AllianceHallId);
  EXPECT_EQ(cell->AllianceHallId->KingdomId, 2);
  ASSERT_TRUE(cell->AllianceHallConqueror);
  EXPECT_EQ(*cell->AllianceHallConqueror, *own.CapturedBy);
}

// The search finds the alliances of the kingdom the city stands in: before a move the first kingdom's, after it
// only the second's, where the player may join.
TEST_F(KingdomMigration, TheAllianceSearchFindsTheAlliancesOfThePlayersKingdom) {
  const auto search = [&] {
    auto request = MakeRef<GetAlliancesRequest>();
    request->Start = 0;
    request->Limit = 100;
    return Await(client->GetAlliancesListExtended(request));
  };
  const auto kingdomsOf = [](const AllianceList& list) {
    std::vector<std::int32_t> kingdoms;
    for (const auto& alliance : list.List) kingdoms.push_back(alliance->ActualKingdom);
    return kingdoms;
  };
  const auto home = search();
  ASSERT_TRUE(home);
  EXPECT_EQ(home->TotalFound, 1 + AllianceBook::kSeeded - 1) << "Silver Oaks and the seeded ones of the kingdom";
  EXPECT_EQ(kingdomsOf(*home), std::vector<std::int32_t>(home->List.size(), 1));

  GiveCard();
  auto id = MakeRef<KingdId>();
  id->Id = 2;
  ASSERT_TRUE(Await(client->MoveToDifferentKingdom(id))->Result);
  const auto away = search();
  ASSERT_TRUE(away);
  EXPECT_EQ(away->TotalFound, 1) << "the one seeded alliance of the second kingdom";
  EXPECT_EQ(kingdomsOf(*away), std::vector<std::int32_t>{2});
}

// An alliance founded after a move is of the kingdom the player is in now, and takes a hall of that kingdom.
TEST_F(KingdomMigration, AnAllianceFoundedAfterAMoveIsOfTheNewKingdom) {
  GiveCard();
  auto id = MakeRef<KingdId>();
  id->Id = 2;
  ASSERT_TRUE(Await(client->MoveToDifferentKingdom(id))->Result);
  ASSERT_TRUE(FoundAlliance(*client, "Storm Riders", "STR"));

  Ref<AllianceInfo> info;
  server->Run([&](SandboxWorld& world) {
    if (const auto* alliance = world.Alliances().OfMember(AccountStore::FirstId)) info = alliance->Info;
  });
  ASSERT_TRUE(info && info->AllianceId);
  EXPECT_EQ(info->AllianceId->KingdomId, 2);
  EXPECT_EQ(info->ActualKingdom, 2);
  const auto halls = Await(client->GetAllAllianceHalls(MakeRef<Void>()));
  ASSERT_TRUE(halls);
  EXPECT_TRUE(std::ranges::any_of(halls->Infos, [&](const Ref<AllianceHallEssentialInfo>& hall) {
    return hall->Info->CapturedBy && *hall->Info->CapturedBy == *info->AllianceId;
  })) << "the alliance holds a hall of the kingdom it stands in";
}

// A move on the map spends a teleport card, and is refused without one or while an army is out.
TEST_F(KingdomMigration, AMoveOnTheMapSpendsATeleportCard) {
  const auto before = Await(client->GetFullState(MakeRef<Void>()));
  ASSERT_TRUE(before && before->CityLocation);
  std::optional<KingdomLocation> to;
  server->Run([&](SandboxWorld& world) {
    to = world.Kingdom().FreeCellNear(before->CityLocation->X + 12, before->CityLocation->Y);
  });
  ASSERT_TRUE(to);
  const auto move = [&] { return Await(client->TeleportCity(MakeRef<KingdomLocation>(*to))); };
  const auto cards = [&] {
    std::uint64_t count = 0;
    server->Run([&](SandboxWorld& world) {
      count = InventoryCount(world.PlayerOf(world.Accounts().Accounts().front()), "CardTeleport");
    });
    return count;
  };
  const auto refused = move();
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->Result) << "no card";
  EXPECT_EQ(refused->ErrorMessageId, ErrorMessageId::NotEnoughItems);
  server->Run([&](SandboxWorld& world) {
    auto& player = world.PlayerOf(world.Accounts().Accounts().front());
    InventoryItems changed;
    ChangeInventory(player, "CardTeleport", 2, world.Now(), changed);
    player.State->Marches.push_back(MakeRef<MarchInfo>());
  });
  EXPECT_FALSE(move()->Result) << "an army is out";
  server->Run([&](SandboxWorld& world) { world.PlayerOf(world.Accounts().Accounts().front()).State->Marches.clear(); });
  EXPECT_EQ(cards(), 2u);
  ASSERT_TRUE(move()->Result);
  EXPECT_EQ(cards(), 1u);
  const auto after = Await(client->GetFullState(MakeRef<Void>()));
  EXPECT_EQ(*after->CityLocation, *to);
}

// The marches of the world are one list, but each kingdom's map shows only its own players'.
TEST_F(KingdomMigration, AKingdomsMapShowsOnlyItsOwnMarches) {
  ASSERT_TRUE(Send(1, 0, 10));
  const auto city = *Await(client->GetFullState(MakeRef<Void>()))->CityLocation;
  auto area = MakeRef<KingdomArea>();
  area->X = city.X - 10;
  area->Y = city.Y - 10;
  area->Width = area->Height = 20;
  EXPECT_EQ(Await(client->GetAllVisibleMarches(area))->Marches.size(), 1u);
  // The same march, as another player's of the second kingdom.
  server->Run([](SandboxWorld& world) {
    auto& far = world.PlayerOf(world.Accounts().Register("Far Away", "English").Account);
    far.State->MyKingdom = 2;
    world.Kingdom().Flights().front().Owner = far.Account.Id;
  });
  EXPECT_TRUE(Await(client->GetAllVisibleMarches(area))->Marches.empty())
      << "the march is on the second kingdom's map, not on the first's";
}

TEST_F(KingdomMigration, TheTestMoveGoesPastTheBlocksOnlyWhereCheatsAreGranted) {
  auto full = MakeRef<KingdId>();
  full->Id = 3;
  const auto refused = Await(client->Cheat_MoveToDifferentKingdomIgnoringPrereqs(full));
  ASSERT_TRUE(refused);
  EXPECT_FALSE(refused->Result) << "no cheats granted";
  server->Run([](SandboxWorld& world) { world.SetGrantsCheats(true); });
  const auto moved = Await(client->Cheat_MoveToDifferentKingdomIgnoringPrereqs(full));
  ASSERT_TRUE(moved);
  EXPECT_TRUE(moved->Result) << "full, and without a card";
  EXPECT_EQ(Await(client->GetFullState(MakeRef<Void>()))->MyKingdom, 3);
}

}  // namespace
}  // namespace orbisk::sandbox::testing
