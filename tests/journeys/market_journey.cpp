// The market of a signed-in city in the sandbox's alliance: the members by rank with a search, wood sent to a member
// at 25 % tax, a choice held to the convoy's capacity by the other rows, the two refusals, and the old citadel that
// a quest asks to supply.
#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "engine/input/input_injector.h"
#include "engine/scene/stage.h"
#include "engine/ui/input_field.h"
#include "game/game.h"
#include "journeys/campaign_acts.h"
#include "journeys/home_city.h"
#include "journeys/scroll_until_seen.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/passing_toasts.h"
#include "journeys/support/rewritten_replies.h"
#include "journeys/support/screen_reader.h"
#include "sandbox/account_store.h"
#include "sandbox/alliance_book.h"
#include "sandbox/campaign_book.h"
#include "sandbox/kingdom_fill.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "screens/alliance/alliance_list_tab.h"
#include "screens/campaign/campaign_screens.h"
#include "screens/market/market_aid_tab.h"
#include "screens/market/market_resources_help_tab.h"
#include "screens/staff/staff_march_tabs.h"
#include "state/alliances_manager.h"
#include "state/client_inventory.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_marches_manager.h"
#include "state/map/map_user_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "ui/navigation/kingdom_navigation.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

// A plate inside the walls that the starter city leaves free.
constexpr int kMarketPlace = 7;
constexpr int kStaffPlace = 8;
constexpr std::uint64_t kTaxPerMille = 250;
constexpr std::uint64_t kCapacity = 5000;

class MarketJourney : public Journey {
 protected:
  void OnServer(Player& player, const ServerWork& work) { journeys::OnServer(Server(), player, work); }

  // Signed in with a market standing, a convoy's capacity and the tax, and, unless told not to, a rookie of the
  // sandbox's alliance.
  Player Enter(bool inAlliance = true) {
    Player player = Journey::Enter();
    OnServer(player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
      PlaceBuilding(owner, kMarketPlace, BuildingType::Market, 1, pushes);

      auto boosts = MakeRef<ExtendedBoostList>();
      for (const auto& [kind, value] : {std::pair{BoostKind::TaxPercent, kTaxPerMille},
                                        std::pair{BoostKind::ResourceHelpCapacityValue, kCapacity}}) {
        auto boost = MakeRef<BoostValueWithProvider>();
        boost->BoostWithProvider = MakeRef<BoostWithProvider>();
        boost->BoostWithProvider->BoostKind = kind;
        boost->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
        boost->BoostWithProvider->ProviderId->ProviderKind = static_cast<std::int32_t>(ProviderKind::BuildingProvider);
        boost->Value = value;
        boosts->Boosts.push_back(boost);
      }
      std::ranges::copy(boosts->Boosts, std::back_inserter(owner.State->Boosts->Boosts));
      pushes.Push<sandbox::push::BoostChanged>(*boosts);

      if (!inAlliance) return;
      auto& alliances = world.Alliances();
      auto& oaks = alliances.Fellowship(sandbox::StarterCity::Kingdom);
      alliances.AddMember(oaks, owner.Account.Id);
      sandbox::AllianceBook::SetStanding(owner, oaks.Info, AllianceMemberRank::Rookie, {}, pushes);
    });
    player.Frames(6);
    // The market's toast passes before the pictures, which it would cover.
    LetToastsPass(player);
    return player;
  }

  static void OpenAid(Player& player) {
    TapPlace(player, kMarketPlace);
    player.Wait(2s);
    player.Tap("Aid");
    player.Frames(12);
  }

  static std::vector<std::string> Names(Player& player) {
    std::vector<std::string> names;
    auto tab = player.Stage().FindObjectOfType<Market_AidTab>();
    if (!tab) return names;
    for (const auto& member : tab->ShownMembers()) names.emplace_back(member->MembersInfo->UserName.Value());
    return names;
  }

  // Searches the aid list for `text` and opens the one member found.
  static void SendTo(Player& player, const std::string& name) {
    player.Tap("search");
    player.Type(name);
    player.Tap("searchButton");
    player.Frames(4);
    ASSERT_EQ(Names(player), std::vector<std::string>{name});
    player.Tap("Send");
    player.Frames(12);
  }

  // A tap on the middle of a resource's slider: half of what the row can give.
  static void Slide(Player& player, const std::string& resource) {
    player.Tap("slider_" + resource);
    player.Frames(2);
  }

  static void TypeAmount(Player& player, const std::string& resource, const std::string& amount) {
    player.Tap("amount_" + resource);
    player.Type(amount);
    player.Press(engine::keys::kReturn);
    player.Frames(2);
  }

  // The campaign's list open on the lord's duties, the act after the one that helps the village (claimed first),
  // scrolled to its last quest, the supplies for the old citadel.
  void ShowTheSupplyQuest(Player& player) {
    Server().Run([](sandbox::SandboxWorld& world) { PassTheVillagesActOnServer(world); });
    player.Restart();
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(12);
    player.Tap("Menu");
    player.Frames(12);
    player.Tap("ShowCampaign");
    player.Wait(2s);
    // The act's last quest lies below the others: the wheel (a drag on a phone) over the list brings it up.
    ASSERT_TRUE(player.Sees("Grow your army"));
    ASSERT_TRUE(ScrollUntilSeen(player, GetParam(), "Grow your army", "Supply the old citadel", 12));
    // Every quest of the act shows its picture in its row, the supplies' among them.
    for (const auto& item : player.Stage().FindObjectsOfType<CampaignQuestItem>())
      EXPECT_TRUE(item->Icon() != nullptr) << item->TaskText().Markup() << " has no picture";
  }

  static engine::Handle<Market_ResourcesHelpTab> Convoy(Player& player) {
    return player.Stage().FindObjectOfType<Market_ResourcesHelpTab>();
  }
};

TEST_P(MarketJourney, TheMembersStandUnderTheirRanksAndASearchFindsThem) {
  Player player = Enter();
  OpenAid(player);
  EXPECT_TRUE(player.Sees("Generals"));
  EXPECT_TRUE(player.Sees("Rookies"));
  EXPECT_TRUE(player.Sees("Warriors"));
  // Generals by influence; the warrior between the ensign and the rookies; equal influence keeps the server's order.
  EXPECT_EQ(Names(player), (std::vector<std::string>{"Aldric", "Corwin", "Brenna", "Dagny", "Eldon", "Fenna", "Garrick",
                                                     std::string(Game::State().StartUserInfo()->UserName.Value())}));
  player.Picture("MarketAidMembers");

  player.Tap("search");
  player.Type("en");
  player.Tap("searchButton");
  player.Frames(4);
  EXPECT_EQ(Names(player), (std::vector<std::string>{"Brenna", "Fenna"}));
  player.Tap("search");
  player.Type("zz");
  player.Tap("searchButton");
  player.Frames(4);
  EXPECT_TRUE(player.Sees("No member has that name."));
  player.Picture("MarketAidNobodyFound");
}

TEST_P(MarketJourney, OutsideAnAllianceThereIsNobodyToHelp) {
  Player player = Enter(false);
  OpenAid(player);
  EXPECT_TRUE(player.Sees("Join an alliance to send resources to its members."));
  EXPECT_EQ(player.CallsOf("GetAllianceMembers"), 0);
  // Nor a search, with nobody to search for.
  const auto tab = player.Stage().FindObjectOfType<Market_AidTab>();
  ASSERT_TRUE(tab);
  const auto fields = tab->Object().GetComponentsInChildren<engine::ui::InputField>(engine::Inactive::Include);
  EXPECT_FALSE(fields.empty()) << "the tab's search, hidden";
  for (const auto& field : fields)
    EXPECT_FALSE(field->Object().ActiveInHierarchy()) << "a search field outside an alliance";
  player.Picture("MarketAidNoAlliance");
  // The way to one is at hand.
  player.Tap("Find an alliance");
  player.Frames(12);
  const auto list = player.Stage().FindObjectOfType<Alliance_ListTab>();
  EXPECT_TRUE(list && list->Object().ActiveInHierarchy()) << "the alliances to join";
}

TEST_P(MarketJourney, WoodReachesAMemberLessAQuarterInTax) {
  Player player = Enter();
  OpenAid(player);
  SendTo(player, "Corwin");
  auto convoy = Convoy(player);
  ASSERT_TRUE(convoy);
  EXPECT_TRUE(player.Sees("Corwin"));
  EXPECT_EQ(convoy->Rate(), 25);
  EXPECT_FALSE(convoy->EnableSend()) << "nothing chosen yet";

  // A typed amount is chosen as a slider's is: the totals and the send button follow it.
  TypeAmount(player, "Wood", "1,000");
  EXPECT_EQ(convoy->SelectedCount(), 1'000u);
  EXPECT_EQ(convoy->TotalBeSentValue(), 750u);
  EXPECT_TRUE(convoy->EnableSend());

  Slide(player, "Wood");
  const auto chosen = convoy->SelectedCount();
  ASSERT_GT(chosen, 0u);
  EXPECT_EQ(convoy->TotalBeSentValue(), chosen * 3 / 4) << "a quarter off, the rest cut to a whole number";
  EXPECT_EQ(convoy->RateValue(), chosen - chosen * 3 / 4);
  EXPECT_TRUE(player.Sees("Tax 25%"));
  player.Picture("MarketSendWood");

  const auto wood = Game::State().Inventory().Get("Wood");
  player.Tap("Send");
  player.Frames(6);
  EXPECT_EQ(player.CallsOf("StartTradeConvoy"), 1);
  EXPECT_EQ(wood - Game::State().Inventory().Get("Wood"), chosen) << "the amount before tax leaves";
  EXPECT_EQ(convoy->SelectedCount(), 0u);
}

TEST_P(MarketJourney, TheOtherRowsMakeRoomWithinTheConvoy) {
  Player player = Enter();
  OpenAid(player);
  SendTo(player, "Dagny");
  auto convoy = Convoy(player);
  ASSERT_TRUE(convoy);
  const auto rows = convoy->Rows();
  const auto amount = [&](ResourceType type) {
    for (const auto& row : rows)
      if (row->GetResourceType() == type) return row->SelectedValue();
    return std::uint64_t{0};
  };

  Slide(player, "Food");
  Slide(player, "Stone");
  const auto half = amount(ResourceType::Food);
  ASSERT_EQ(amount(ResourceType::Stone), half);
  ASSERT_LE(half * 2, kCapacity) << "each row gives at most the convoy's capacity";
  // The iron that moved keeps its amount; food and stone give up equal shares of the excess.
  Slide(player, "Iron");
  const auto iron = amount(ResourceType::Iron);
  ASSERT_GT(iron, 0u);
  // Equal shares, but for the odd unit of an excess that does not halve.
  EXPECT_LE(std::max(amount(ResourceType::Food), amount(ResourceType::Stone)) -
                std::min(amount(ResourceType::Food), amount(ResourceType::Stone)),
            1u);
  EXPECT_LT(amount(ResourceType::Food), half);
  EXPECT_EQ(amount(ResourceType::Food) + amount(ResourceType::Stone) + iron, kCapacity);
  EXPECT_EQ(convoy->SelectedCount(), kCapacity);
  player.Picture("MarketSendAtCapacity");
}

TEST_P(MarketJourney, ARefusalSpeaksOfTheMarchSlotsAndKeepsTheChoice) {
  Player player = Enter();
  OpenAid(player);
  SendTo(player, "Brenna");
  Slide(player, "Food");
  const auto chosen = Convoy(player)->SelectedCount();
  Server().Refuse("StartTradeConvoy", ErrorMessageId::UnknownUser);
  player.Tap("Send");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("All your march slots are in use. Wait for a march to come home."));
  player.Picture("MarketSendRefused");
  ASSERT_TRUE(Convoy(player));
  EXPECT_EQ(Convoy(player)->SelectedCount(), chosen) << "the choice stays for another try";
}

TEST_P(MarketJourney, ARefusalForWantOfResourcesSaysSo) {
  Player player = Enter();
  OpenAid(player);
  SendTo(player, "Brenna");
  Slide(player, "Food");
  Server().Refuse("StartTradeConvoy", ErrorMessageId::NotEnoughMaterials);
  player.Tap("Send");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("You do not have enough resources."));
}

// The campaign's quest to supply the old citadel opens the convoy for it: the citadel's name, a convoy cut to what
// the quest asks plus 1.22 times the tax on it, and a convoy that goes to the citadel's cell with no receiver.
TEST_P(MarketJourney, TheCampaignsQuestSuppliesTheOldCitadel) {
  Player player = Enter(false);
  ShowTheSupplyQuest(player);
  if (HasFatalFailure()) return;
  player.Tap("Supply");
  player.Wait(2s);
  auto convoy = Convoy(player);
  ASSERT_TRUE(convoy);
  EXPECT_TRUE(convoy->IsNPC());
  EXPECT_TRUE(player.Sees("Old citadel"));
  EXPECT_EQ(convoy->CanSendCount(), 2610u) << "2,000 and 1.22 times the quarter's tax on it, under the 5,000";
  Slide(player, "Stone");
  const auto chosen = convoy->SelectedCount();
  ASSERT_GT(chosen, 0u);
  EXPECT_LE(chosen, 2610u);
  player.Picture("MarketSupplyOldCitadel");
  player.Tap("Send");
  player.Frames(6);
  EXPECT_EQ(player.CallsOf("StartTradeConvoy"), 1);
  EXPECT_EQ(convoy->SelectedCount(), 0u) << "sent";
  auto& marches = Game::State().MapManager().Context().UserMarches();
  ASSERT_EQ(marches.ResourceMarchesCount(), 1);
  const auto march = marches.GetList().front();
  ASSERT_TRUE(march->DestinationLocation);
  EXPECT_EQ(march->DestinationLocation->X, sandbox::KingdomFill::CitadelX);
  EXPECT_EQ(march->DestinationLocation->Y, sandbox::KingdomFill::CitadelY);
}

// Without a market no convoy can leave the city: the quest's supply button says so and what to build, rather than
// opening a convoy that carries nothing and a send button that never wakes.
TEST_P(MarketJourney, WithoutAMarketTheSupplyQuestSaysWhatToBuild) {
  Player player = Journey::Enter();
  ShowTheSupplyQuest(player);
  if (HasFatalFailure()) return;
  player.Tap("Supply");
  player.Wait(2s);
  EXPECT_FALSE(Convoy(player)) << "a convoy of nothing opened";
  EXPECT_TRUE(player.Sees("Build a Market"));
  player.Picture("MarketSupplyWithoutAMarket");
  player.Tap("Ok");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Supply the old citadel")) << "back on the campaign's list";
}

// A convoy is a march: among the player's marches, listed by the staff as on its way and drawn on the map; once it
// is there the member's share has arrived and it comes home.
TEST_P(MarketJourney, AConvoyIsAMarchOnTheMapAndAmongTheStaffsMarches) {
  Player player = Enter();
  OnServer(player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
    PlaceBuilding(owner, kStaffPlace, BuildingType::Staff, 1, pushes);
  });
  OpenAid(player);
  SendTo(player, "Corwin");
  Slide(player, "Wood");
  player.Tap("Send");
  player.Frames(6);
  auto& marches = Game::State().MapManager().Context().UserMarches();
  ASSERT_EQ(marches.ResourceMarchesCount(), 1);
  const auto convoy = marches.GetList().front();
  EXPECT_EQ(convoy->MarchKind, static_cast<std::int32_t>(MarchKind::TradeConvoyMarch));
  ASSERT_TRUE(convoy->TimerInfo);
  EXPECT_GT(convoy->TimerInfo->FinishTime - convoy->TimerInfo->StartTime, TimeSpan::FromSeconds(10).Ticks())
      << "the way takes its time from the distance";
  for (int i = 0; i < 4 && (player.Sees("Market") || player.Sees("Send resources")); ++i) {
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }

  TapPlace(player, kStaffPlace);
  player.Wait(2s);
  player.Tap("Marches");
  player.Frames(12);
  auto tab = player.Stage().FindObjectOfType<Staff_MarchesTab>();
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->GetCompletedNotificationsCount(), 1u);
  player.Picture("StaffMarchesConvoy");
  player.Press(engine::keys::kEscape);
  player.Frames(12);

  player.ShowKingdom();
  player.Frames(30);
  const auto drawn = Game::State().MapManager().Context().UserKingdom().Marches().Get(convoy->MarchId);
  EXPECT_TRUE(drawn) << "the map draws the convoy";
  player.Picture("KingdomConvoy");
}

// With both march slots taken, a convoy is refused and the player is told why.
TEST_P(MarketJourney, AConvoyPastTheMarchSlotsIsRefused) {
  Player player = Enter();
  auto& marches = Game::State().MapManager().Context().UserMarches();
  for (int i = 0; i < 2; ++i) {
    auto army = MakeRef<ArmyState>();
    auto troop = MakeRef<Troop>(*Game::State().UserArmy().CityArmy().front());
    troop->Amount = 10;
    army->Troops.push_back(troop);
    auto field = MakeRef<KingdomLocation>(*Game::State().MapManager().Context().User().Location());
    field->X += 3;
    field->Y += 1;
    marches.StartMarch(MarchKind::ArmyMarch, army, field, false, nullptr);
    player.Frames(4);
  }
  ASSERT_EQ(marches.Count(), 2u);
  OpenAid(player);
  SendTo(player, "Corwin");
  Slide(player, "Wood");
  const auto wood = Game::State().Inventory().Get("Wood");
  player.Tap("Send");
  player.Frames(12);
  EXPECT_EQ(marches.ResourceMarchesCount(), 0);
  EXPECT_EQ(Game::State().Inventory().Get("Wood"), wood) << "nothing left the stores";
  EXPECT_EQ(player.CallsOf("StartTradeConvoy"), 1);
  EXPECT_TRUE(player.Sees("All your march slots are in use. Wait for a march to come home."));
  player.Picture("MarketConvoyRefused");
}

// A member of the alliance finds an ally's city on the map: its popup offers resources and troops; the market opens
// for that member and the convoy goes to that city, and troops march there to stay.
TEST_P(MarketJourney, AnAllysCityOnTheMapTakesResourcesAndTroops) {
  Player player = Enter();
  player.ShowKingdom();
  KingdomLocation ally;
  std::string name;
  Server().Run([&](sandbox::SandboxWorld& world) {
    const auto& corwin = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom).Played.at(2);
    ally = *corwin->UserLocation;
    name = corwin->UserName.Value();
  });
  const auto goToAlly = [&] {
    player.Tap("MapCoordinates");
    player.Frames(12);
    player.Tap("CoordinateX");
    player.Type(std::to_string(ally.X));
    player.Press(engine::keys::kReturn);
    player.Type(std::to_string(ally.Y));
    player.Press(engine::keys::kReturn);
    player.Wait(3s);
    ASSERT_TRUE(KingdomNavigation::OpenMapObject(ally));
    player.Frames(24);
  };
  goToAlly();
  EXPECT_TRUE(player.Sees(name));
  EXPECT_TRUE(player.Sees("Silver Oaks"));
  EXPECT_TRUE(player.Sees("Send troops"));
  EXPECT_FALSE(player.Sees("Attack")) << "no attack on an ally";
  player.Picture("UserCityPopUpAlly");

  player.Tap("Send resources");
  player.Frames(12);
  auto convoy = Convoy(player);
  ASSERT_TRUE(convoy);
  EXPECT_TRUE(player.Sees(name));
  Slide(player, "Wood");
  player.Tap("Send");
  player.Frames(6);
  EXPECT_EQ(player.CallsOf("StartTradeConvoy"), 1);
  auto& marches = Game::State().MapManager().Context().UserMarches();
  ASSERT_EQ(marches.ResourceMarchesCount(), 1) << "the convoy is on its way";
  const auto to = marches.GetList().front()->DestinationLocation;
  ASSERT_TRUE(to);
  EXPECT_EQ(to->X, ally.X);
  EXPECT_EQ(to->Y, ally.Y);
  for (int i = 0; i < 4 && (Convoy(player) || player.Sees("Send troops")); ++i) {
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }

  goToAlly();
  player.Tap("Send troops");
  player.Frames(12);
  player.Tap("All");
  player.Frames(2);
  player.Tap("March");
  player.Frames(12);
  EXPECT_EQ(player.CallsOf("StartReinforcementMarch"), 1);
  EXPECT_EQ(marches.Count(), 2u) << "the troops march to the ally's city";
}

// Wood sent to a member over a rewritten reply: the client neither crashes nor hangs, and it is in its city again
// once the server behaves.
TEST_P(MarketJourney, AConvoySentOverARewrittenReplyLeavesTheClientStanding) {
  Player player = Enter();
  TolerateHostileServer();
  OpenAid(player);
  SendTo(player, "Corwin");
  Slide(player, "Wood");
  const auto rewritten = UnderRewrittenReplies(Server(), player, 0x3A9E, [&] { player.Tap("Send"); });
  EXPECT_TRUE(ShowsAnAnswer(player, "Send resources"));
  EXPECT_TRUE(rewritten.contains("StartTradeConvoy"));
  EXPECT_TRUE(BackInTheCity(Server(), player));
}

ORBISK_JOURNEY_KINDS(MarketJourney);

}  // namespace
}  // namespace orbisk::journeys
