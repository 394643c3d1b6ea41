// Opening heavy screens of the city: our work in the worst frame while a screen opens, the first time and again.
// The alliance halls' screens open from the game menu; the hero's from the HUD's portrait; the alliance's own from the
// player's profile.
// The quests open from the HUD's quest line; the statistics, VIP, settings, news and survey as a new player finds
// them. The mail's reports stand beside their lists on a PC. The chat's rooms, a conversation, the blacklist and the
// moderation hub open as a moderator; the equipment, gems and forge screens in a city given a forge and a workshop.
// The building's window (its levels, costs and boosts) and the construction window (every building that fits the
// plate) are the heaviest that the city opens from a tap on a place; the army, the shop, the barracks' troops and the
// academy's research tree are what a player opens most from the city besides. The shops open from the HUD, the game
// menu and the alliance's home.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/client_loop.h"
#include "engine/input/pointer_event.h"
#include "game/game.h"
#include "journeys/gathering_reports.h"
#include "journeys/home_city.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "sandbox/alliance_book.h"
#include "sandbox/forge_and_workshop.h"
#include "sandbox/methods.h"
#include "sandbox/played_lords.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "scenes/kingdom_alliance.h"
#include "scenes/scene_figures.h"
#include "state/client_alliance_hall_manager.h"
#include "state/client_city_manager.h"
#include "state/client_quests_manager.h"
#include "state/player_state.h"
#include "ui/navigation/navigator.h"

namespace orbisk::bench {
namespace {

using journeys::Player;

constexpr int kBarracks = 3;
constexpr int kAcademy = 6;
constexpr int kFarm = 26;
constexpr int kFreeField = 31;
constexpr const char* kLeaveQuestion = "Do you really want to leave?";

class Screens : public journeys::Journey {};

struct HeavyScreen {
  std::string name;
  // The taps through the city to the screen, each followed by frames until what it opens has settled.
  std::vector<std::function<void(Player&)>> taps;
  std::string shows;
  // Escapes that bring the city back.
  int closes = 1;
};

std::function<void(Player&)> Place(int place) {
  return [place](Player& player) { journeys::TapPlace(player, place); };
}

std::function<void(Player&)> Control(std::string textOrId) {
  return [textOrId = std::move(textOrId)](Player& player) { player.Tap(textOrId); };
}

// The worst frame, in ms of the main thread's processor time in the client, from the first tap until the screen has
// settled; then the screen is closed again. A tap's frame counts its step; every later frame also the dispatcher's
// queue before it, which delivers what was done off the main thread.
double Open(Player& player, const HeavyScreen& screen) {
  double worst = 0;
  for (const auto& tap : screen.taps) {
    tap(player);
    worst = std::max(worst, player.LastStep().cpuSeconds);
    for (int i = 0; i < 45; ++i) {
      const double before = player.ClientCpuSeconds();
      player.Frame();
      worst = std::max(worst, player.ClientCpuSeconds() - before);
    }
  }
  EXPECT_TRUE(player.Sees(screen.shows)) << "the " << screen.name << " did not open";
  for (int i = 0; i < screen.closes; ++i) {
    player.Press(engine::keys::kEscape);
    player.Frames(20);
  }
  // A screen that did not open leaves an Escape over: the city's question to leave the game is answered so that the
  // next screen starts from the city.
  if (player.Sees(kLeaveQuestion)) {
    player.Tap("Stay");
    player.Frames(20);
  }
  return worst * 1000;
}

// Each screen opened once, then three times again, drawn: the worst of the first openings within a frame, of the
// later ones within a quarter of one, and each screen's figures beside them.
void OpenEach(Player& player, const std::vector<HeavyScreen>& screens, const std::string& figure) {
  player.Loop().drawing = true;
  player.Frames(30);
  std::vector<double> first, again(screens.size(), 0);
  for (const auto& screen : screens) first.push_back(Open(player, screen));
  for (int i = 0; i < 3; ++i) {
    for (size_t s = 0; s < screens.size(); ++s) again[s] = std::max(again[s], Open(player, screens[s]));
  }
  auto& figures = SceneFigures();
  figures.AtMost(figure, *std::ranges::max_element(first), kFrameMs, "ms");
  figures.AtMost("the same, opened again", *std::ranges::max_element(again), kFrameMs / 4, "ms");
  for (size_t s = 0; s < screens.size(); ++s) {
    figures.Note(screens[s].name + ", first and again", first[s], "ms");
    figures.Note("", again[s], "ms");
  }
}

TEST_F(Screens, TheHeaviestScreensOpenWithinAFrame) {
  const std::vector<HeavyScreen> screens = {
      {"building's window", {Place(kFarm)}, "Level 3 of 25"},
      {"construction window", {Place(kFreeField)}, "Choose what to build here."},
      {"army", {Control("Troops")}, "Troops"},
      {"item shop", {Control("Items")}, "Items"},
      {"barracks' troops", {Place(kBarracks), Control("Troops")}, "Troops"},
      {"research tree", {Place(kAcademy), Control("Fields of study"), Control("Economy")}, "Economy", 2},
  };
  Player player = SignIn(BuildKind::Pc);
  OpenEach(player, screens, "our work in the worst frame while a heavy screen opens, first time");
}

// The game menu and what it opens: the player's profile and account, the influence and PvP rankings, another
// player's profile from a ranking's row, the events from the counselor's task and a ladder's tasks and ranking.
TEST_F(Screens, TheMenusScreensOpenWithinAFrame) {
  const auto menu = Control("Menu");
  const auto events = [](Player& player) { player.TapBeside("A tournament runs: take part in it.", "Go"); };
  const std::vector<HeavyScreen> screens = {
      {"game menu", {menu}, "Counselor"},
      {"own profile", {menu, Control("ShowProfile")}, "Statistics", 2},
      {"account", {menu, Control("ShowAccount")}, "Account", 2},
      {"influence rankings", {menu, Control("ShowRatings")}, "All kingdoms", 2},
      {"another player's profile", {menu, Control("ShowRatings"), Control("Hale of Ashford")}, "Hale of Ashford", 3},
      {"PvP rankings", {menu, Control("OpenPVPRanking")}, "PvP rankings", 2},
      {"events", {menu, Control("ShowCounselorPopup"), events}, "Gatherers", 2},
      {"a ladder's tasks and ranking",
       {menu, Control("ShowCounselorPopup"), events, Control("Gatherers"), Control("Ranking")},
       "League 2: Amethyst",
       3},
  };
  Player player = SignIn(BuildKind::Pc);
  // The PvP rankings open from a citadel of level 7: the citadel is raised as a finished upgrade is pushed.
  journeys::OnServer(Server(), player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
    for (const auto& entry : owner.State->Buildings->Buildings) {
      if (entry->Cell->Building->BuildingType != BuildingType::Citadel) continue;
      entry->Cell->Building->Level = 7;
      BuildingChangedNotification raised;
      raised.CellId = entry->CellId;
      raised.Building = entry->Cell;
      raised.Action = BuildAction::Builded;
      pushes.Push<sandbox::push::BuildingChanged>(raised);
    }
  });
  EXPECT_GE(Game::State().City().GetEffectiveLevelOfBuilding(BuildingType::Citadel), 7);
  OpenEach(player, screens, "our work in the worst frame while a menu's screen opens, first time");
}

// The player's own screens besides the profile: the statistics and a statistic's rows (from the profile), VIP
// (from the city's top panel), the settings and the news (from the game menu) and the survey (from its button).
TEST_F(Screens, TheStatisticsVipSettingsNewsAndSurveyOpenWithinAFrame) {
  const auto menu = Control("Menu");
  const auto statistics = Control("Statistics");
  const std::vector<HeavyScreen> screens = {
      {"statistics", {menu, Control("ShowProfile"), statistics}, "Resources", 2},
      {"a statistic's rows", {menu, Control("ShowProfile"), statistics, Control("Food")}, "Statistics: Food", 3},
      {"VIP status", {Control("OpenVip")}, "Your VIP status is not active"},
      {"settings", {menu, Control("ShowSettings")}, "Graphics", 2},
      {"news", {menu, Control("ShowNews")}, "Welcome to the sandbox", 2},
      {"survey", {Control("OpenSurvey")}, "How did you hear of the game?"},
  };
  Player player = SignIn(BuildKind::Pc);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  OpenEach(player, screens,
           "our work in the worst frame while a statistics, VIP, settings, news or survey screen opens, "
           "first time");
}

// The alliance halls as the chief of the sandbox's alliance, which holds the first hall: the list, a hall's
// information, its resources and reinforcements, and the members to send resources to.
TEST_F(Screens, TheAllianceHallsScreensOpenWithinAFrame) {
  Player player = SignIn(BuildKind::Pc);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  StandAsChiefOfTheKingdomsAlliance(Server(), player);
  Game::State().AllianceHallManager().GetAllianceHalls();
  player.Frames(20);
  const auto menu = Control("Menu");
  const auto list = Control("ShowAllianceHalls");
  const auto hall = [](Player& player) { player.TapBeside("Hall of the West Crags", "ShowHall"); };
  const std::vector<HeavyScreen> screens = {
      {"alliance halls", {menu, list}, "Hall of the West Crags", 2},
      {"a hall's information", {menu, list, hall}, "64:64", 3},
      {"a hall's resources", {menu, list, hall, Control("Resources")}, "Set tax", 3},
      {"a hall's reinforcements", {menu, list, hall, Control("Reinforcements")}, "Brenna", 3},
      {"the members a hall sends to",
       {menu, list, hall, Control("Resources"), Control("SendHallResources")},
       "Warriors",
       4},
  };
  OpenEach(player, screens, "our work in the worst frame while an alliance hall's screen opens, first time");
}

// The campaign from the game menu: the acts of the first chapter, nine claimed above the current one, which is
// folded out with its quests and reward.
TEST_F(Screens, TheCampaignsActsOpenWithinAFrame) {
  Player player = SignIn(BuildKind::Pc);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(20);
  const std::vector<HeavyScreen> screens = {
      {"the campaign's acts", {Control("Menu"), Control("ShowCampaign")}, "Chapter 1: The First Walls", 2},
  };
  OpenEach(player, screens, "our work in the worst frame while the campaign opens, first time");
}

// The hero's screens from the HUD's portrait: the doll with its talents (the PC shows them beside it), the bonuses,
// the looks and the name (the bag is the item shop's, above).
TEST_F(Screens, TheHerosScreensOpenWithinAFrame) {
  const auto doll = Control("HeroPortrait");
  const std::vector<HeavyScreen> screens = {
      {"hero's doll and talents", {doll}, "Rename"},
      {"hero's bonuses", {doll, Control("Bonuses")}, "Your hero gives no bonus yet", 2},
      {"hero's looks", {doll, Control("ChangeSkin")}, "Look cards", 2},
      {"hero's name", {doll, Control("ChangeName")}, "Your hero's name", 2},
  };
  Player player = SignIn(BuildKind::Pc);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  OpenEach(player, screens, "our work in the worst frame while a hero's screen opens, first time");
}

// The alliance's screens as the chief of the sandbox's alliance: its home, members, wall, statistics and help.
TEST_F(Screens, TheAlliancesScreensOpenWithinAFrame) {
  Player player = SignIn(BuildKind::Pc);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  StandAsChiefOfTheKingdomsAlliance(Server(), player);
  player.Frames(20);
  const auto menu = Control("Menu");
  const auto profile = Control("ShowProfile");
  const auto home = Control("ShowMyAllianceTab");
  const std::vector<HeavyScreen> screens = {
      {"alliance's home", {menu, profile, home}, "[OAK] Silver Oaks", 3},
      {"alliance's members", {menu, profile, home, Control("Members")}, "Warriors", 4},
      {"alliance's wall",
       {menu, profile, home, Control("OpenMessageWall")},
       "Welcome, new members. Ask for help with every upgrade.",
       4},
      {"alliance's statistics", {menu, profile, home, Control("OpenStatistic")}, "Helps given for each asked", 4},
      {"alliance's help", {menu, profile, home, Control("OpenHelpAllianceMembers")}, "Brenna", 4},
  };
  OpenEach(player, screens, "our work in the worst frame while an alliance's screen opens, first time");
}

// A lord's city taken by the player's army with its hero: both sides, their armies, the losses and the loot.
ReportWrapper TakenCity(const sandbox::Player& owner, std::int64_t now) {
  const auto side = [](const Ref<UserInfoCropped>& user) {
    auto info = MakeRef<ReportInfoContainer>();
    info->ReportInfoKind = 1;
    info->UserReportInfo = MakeRef<UserReportInfo>();
    info->UserReportInfo->UserInfo = user;
    return info;
  };
  const auto army = [](std::uint64_t amount) {
    auto state = MakeRef<ArmyState>();
    for (const auto& [name, kind] :
         {std::pair{"Infantry1", CombatUnitKind::Infantry}, std::pair{"Archers1", CombatUnitKind::Archers},
          std::pair{"Cavalry1", CombatUnitKind::Cavalry}}) {
      auto troop = MakeRef<Troop>();
      troop->CombatUnitType = MakeRef<CombatUnitType>();
      troop->CombatUnitType->Kind = kind;
      troop->CombatUnitType->Name = std::string(name);
      troop->Amount = amount;
      state->Troops.push_back(troop);
    }
    return state;
  };
  const auto losses = [](std::int64_t lost) {
    auto delta = MakeRef<ArmyDelta>();
    auto troop = MakeRef<TroopDelta>();
    troop->CombatUnitType = MakeRef<CombatUnitType>();
    troop->CombatUnitType->Kind = CombatUnitKind::Infantry;
    troop->CombatUnitType->Name = std::string("Infantry1");
    troop->Delta = -lost;
    delta->Troops.push_back(troop);
    return delta;
  };
  auto lord = MakeRef<UserInfoCropped>();
  lord->UserName = std::string("Thornwall");
  lord->UserId = MakeRef<UserId>();
  lord->UserId->Id = 8'800'001;
  lord->UserLocation = MakeRef<KingdomLocation>();
  lord->UserLocation->X = 40;
  lord->UserLocation->Y = 80;
  ReportWrapper report;
  report.UtcTicks = now;
  report.ReportKind = 2;
  auto& siege = report.SiegeBattleReport = MakeRef<SiegeBattleReport>();
  siege->BattleResult = BattleResult::AttackerWon;
  siege->StolenLoot = MakeRef<LootBag>();
  for (const char* resource : {"Food", "Wood", "Stone", "Iron"}) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = std::string(resource);
    item->Count = 12'000;
    siege->StolenLoot->Items.push_back(item);
  }
  siege->SurvivedAttackerArmy = army(400);
  siege->AttackerLosses = losses(40);
  siege->SurvivedDefenderArmy = army(20);
  siege->DefenderLosses = losses(300);
  siege->AttackerId = MakeRef<ReportIdContainer>();
  siege->AttackerId->UserId = owner.State->UserInfo->UserId;
  siege->AttackerInfo = side(MakeRef<UserInfoCropped>(*owner.State->UserInfo));
  siege->AttackerInfo->UserReportInfo->IsMarchWithHero = true;
  siege->AttackerInfo->UserReportInfo->HeroInfo = owner.State->Hero;
  siege->DefenderId = MakeRef<ReportIdContainer>();
  siege->DefenderId->UserId = lord->UserId;
  siege->DefenderInfo = side(lord);
  return report;
}

// 45 gatherings, a city taken an hour later and a message to the alliance's members, the counts pushed once.
void FillTheMailbox(sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
  sandbox::Outbox quiet;
  const std::int64_t now = world.Now().Ticks();
  const std::int64_t later = now + 3600 * 10'000'000LL;
  for (int i = 0; i < 45; ++i) sandbox::ReportStore::Add(owner, journeys::Gathering(i, now), quiet);
  sandbox::ReportStore::Add(owner, TakenCity(owner, later), quiet);
  ReportWrapper message;
  message.UtcTicks = later;
  message.ReportKind = static_cast<std::int32_t>(ReportKind::AllianceMembersMessageReportKind);
  auto& members = message.AllianceMembersMessageReport = MakeRef<AllianceMembersMessageReport>();
  members->Subject = std::string("Meet at dawn");
  members->Body = std::string("By the river, with every wagon you can spare.");
  sandbox::ReportStore::Add(owner, message, quiet);
  pushes.Push<sandbox::push::ReportsCountUpdated>(sandbox::ReportStore::UnreadCounts(owner));
}

// The mail on a PC, each list with its newest report beside it: the battle reports, newest a city taken, over 45
// gatherings; the system reports, newest a message to the alliance's members.
TEST_F(Screens, TheMailsScreensOpenWithinAFrame) {
  Player player = SignIn(BuildKind::Pc);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  journeys::OnServer(Server(), player, FillTheMailbox);
  player.Frames(20);
  const auto mail = Control("Mail");
  const std::vector<HeavyScreen> screens = {
      {"battle reports with a city taken beside them", {mail}, "Thornwall"},
      {"system reports with a message beside them",
       {mail, Control("Messages")},
       "By the river, with every wagon you can spare."},
  };
  OpenEach(player, screens, "our work in the worst frame while the mail opens, first time");
}

// The quests from the HUD's quest line: the quests window on its suggested quests, the recommended quest's own
// window, and the daily quests' tab beside the list (the daily bonus is among the shops', below). The line names the
// recommended quest or, now and then, the campaign's task, and opens the window on the tab of what it names: it is
// tapped by the heading it shows, and the suggested quests by their tab, as a player does whichever the line shows.
TEST_F(Screens, TheQuestsScreensOpenWithinAFrame) {
  Player player = SignIn(BuildKind::Pc);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(20);
  ASSERT_TRUE(Game::State().Quests().RecommendedQuest());
  const auto line = [](Player& player) {
    const auto shown = player.Screen();
    const bool campaign = std::ranges::find(shown, "Campaign") != shown.end();
    player.Tap(campaign ? "Campaign" : "Recommended");
  };
  const auto suggested = Control("Suggested");
  const std::vector<HeavyScreen> screens = {
      {"quests", {line, suggested}, "Recommended next"},
      {"the recommended quest", {line, suggested, Control("RecommendedPicture")}, "Go", 2},
      {"daily quests", {line, Control("Daily quests")}, "New quests in"},
  };
  OpenEach(player, screens, "our work in the worst frame while a quest's screen opens, first time");
}

// The shops' screens: the items window's store, the boosters shop, the bank's offers from the top panel's shop, the
// gacha chest and the daily bonus from the game menu, and the alliance's shop and its history as the chief of the
// sandbox's alliance.
TEST_F(Screens, TheShopsScreensOpenWithinAFrame) {
  Player player = SignIn(BuildKind::Pc);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  StandAsChiefOfTheKingdomsAlliance(Server(), player);
  player.Frames(20);
  const auto menu = Control("Menu");
  const std::vector<std::function<void(Player&)>> shop = {menu, Control("ShowProfile"), Control("ShowMyAllianceTab"),
                                                          Control("OpenAllianceStore")};
  auto history = shop;
  history.push_back(Control("History"));
  const std::vector<HeavyScreen> screens = {
      {"item store", {Control("Items"), Control("Store")}, "Holds materials for the forge."},
      {"boosters shop", {Control("Boosters")}, "Research speed"},
      {"bank's offers", {Control("Shop")}, "Economy bundle"},
      {"gacha chest", {menu, Control("ShowGachaChest")}, "Spin for free", 2},
      {"daily bonus", {menu, Control("ShowDailyBonus")}, "Rewards of day", 2},
      {"alliance's shop", shop, "Loyalty points:", 4},
      {"alliance shop's history", history, "Stocked at", 4},
  };
  OpenEach(player, screens, "our work in the worst frame while a shop's screen opens, first time");
}

// The chat as a moderator of the sandbox's alliance, its rules accepted: the Chat window's kingdom, language and
// alliance rooms, a conversation with a lord who wrote, the blacklist and the moderation hub.
TEST_F(Screens, TheChatsScreensOpenWithinAFrame) {
  Server().PlayLords(sandbox::PlayedLords::Schedule{1, TimeSpan::FromHours(10)});
  Player player = SignIn(BuildKind::Pc);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  StandAsChiefOfTheKingdomsAlliance(Server(), player);
  const std::int64_t id = Game::State().StartUserInfo()->UserId->Id;
  auto status = MakeRef<ChatStatus>();
  status->Role = ChatRoleKind::Moderator;
  Server().Run([&](sandbox::SandboxWorld& world) { world.FindPlayer(id)->State->ChatStatus = status; });
  Server().Push<sandbox::push::YouBannedFromChat>(*status);
  player.Frames(20);
  player.Tap("PCChatOpenWindow");
  player.Frames(30);
  player.Tap("AcceptChatRules");
  player.Frames(20);
  player.Press(engine::keys::kEscape);
  player.Frames(20);
  const auto chat = Control("PCChatOpenWindow");
  const auto menu = Control("Menu");
  const auto conversation = [](Player& player) {
    auto lady = MakeRef<UserId>();
    lady->Id = sandbox::PlayedLords::kFirstLord + 1;
    Navigator::Current().OpenPopup(PopupId::UserMenuPopup, lady);
  };
  const std::vector<HeavyScreen> screens = {
      {"chat's kingdom room", {chat}, "Chat"},
      {"chat's language room", {chat, Control("Language")}, "Chat"},
      {"chat's alliance room", {chat, Control("Alliance")}, "Chat"},
      {"a conversation",
       {conversation, Control("Message")},
       "Greetings, neighbour! Our cities stand close to each other.",
       2},
      {"blacklist", {menu, Control("ShowBlacklist")}, "Nobody is on your blacklist.", 2},
      {"moderation hub", {menu, Control("OpenChatModeration")}, "Reported players waiting:", 2},
  };
  OpenEach(player, screens, "our work in the worst frame while a chat's screen opens, first time");
}

// The equipment, gems and forge in a city given a forge and a workshop, from the hero's doll and the two buildings:
// the armour list, a piece's page with its gem panel, the forge's materials, recipes, a craft and its stock, and the
// workshop's fusion, inlay and gem catalogue.
TEST_F(Screens, TheEquipmentGemsAndForgesScreensOpenWithinAFrame) {
  Player player = SignIn(BuildKind::Pc);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  journeys::OnServer(Server(), player,
                     [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
                       sandbox::GiveForgeAndWorkshop(owner, world.GameData().Bundle(), world.Now(), pushes);
                     });
  player.Frames(20);
  const auto doll = Control("HeroPortrait");
  const auto armour = Control("ArmorSlot");
  const auto piece = [](Player& player) { player.TapBeside("Iron armour", "EquipmentInfo"); };
  const auto building = [](BuildingType type) {
    return [type](Player& player) { journeys::TapPlace(player, Game::State().City().GetCellId(type).value()); };
  };
  const auto forge = building(BuildingType::Forge);
  const auto workshop = building(BuildingType::Workshop);
  const auto craft = [](Player& player) { player.TapBeside("Iron armour", "CraftRecipe"); };
  const std::vector<HeavyScreen> screens = {
      {"equipment list", {doll, armour}, "Steel armour", 2},
      {"a piece's page and its gems", {doll, armour, piece}, "Set bonuses", 3},
      {"forge's materials", {forge, Control("Materials")}, "Iron boots"},
      {"forge's recipes", {forge, Control("Recipes"), Control("CategoryArmor")}, "Iron armour"},
      {"craft screen", {forge, Control("Recipes"), Control("CategoryArmor"), craft}, "Crafting", 2},
      {"forge's stock", {forge, Control("Stock")}, "Materials"},
      {"workshop's fusion", {workshop, Control("Fusion")}, "Iron armour"},
      {"workshop's inlay", {workshop, Control("Inlay")}, "Inlay"},
      {"workshop's gem catalogue", {workshop, Control("Information")}, "Ruby"},
  };
  OpenEach(player, screens, "our work in the worst frame while an equipment, gems or forge screen opens, first time");
}

}  // namespace
}  // namespace orbisk::bench
