/*
 * Builds a list of server pushes, each with a name, a function that sends the message for index i
 * through the sandbox, and a function that reads the client's state back as text, or nullptr where
 * there is no reading. The player's state is read once on the sandbox's side, and the messages
 * take their player, places and times from it. The index makes successive messages differ, usually
 * through a remainder, so that values cycle within a small range. The order of the list matters:
 * the kinds with a trailing true act on timers, quests or marches that an earlier kind sent under
 * the same ids.
 */
#include "scenes/push_kinds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "game/game.h"
#include "game/timer_manager.h"
#include "protocol/messages.h"
#include "sandbox/account_store.h"
#include "sandbox/chat_rooms.h"
#include "sandbox/inventory.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"
#include "state/alliances_manager.h"
#include "state/bank_offers_manager.h"
#include "state/campaign_manager.h"
#include "state/client_alliance_hall_manager.h"
#include "state/client_alliance_shop_manager.h"
#include "state/client_boosters_manager.h"
#include "state/client_chat_manager.h"
#include "state/client_chat_moderation_manager.h"
#include "state/client_chest_manager.h"
#include "state/client_city_manager.h"
#include "state/client_daily_quests_manager.h"
#include "state/client_forge_queue.h"
#include "state/client_free_shield_manager.h"
#include "state/client_gacha_chest_manager.h"
#include "state/client_hero_manager.h"
#include "state/client_hero_skills_manager.h"
#include "state/client_inventory.h"
#include "state/client_quests_manager.h"
#include "state/client_research_manager.h"
#include "state/client_vip_status_manager.h"
#include "state/mail_contacts_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_incoming_attack_manager.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_marches_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "state/reinforcement_manager.h"
#include "state/reports_manager.h"
#include "state/satellites_manager.h"
#include "state/server_maintenance_manager.h"
#include "state/social_manager.h"
#include "state/user_army_manager.h"

namespace orbisk::bench {
namespace {

using sandbox::SandboxServer;
namespace push = sandbox::push;

// The client's own state, fetched anew at each call. The readings go through here, while the
// messages are built from the sandbox's copy, so a reading shows what the client made of the
// pushes.
PlayerState& State() { return Game::State(); }

// Ids the game's data holds.
constexpr std::array<std::string_view, 4> kBoosters = {"Booster1", "Booster3", "Booster5", "Booster11"};
constexpr std::array<std::string_view, 5> kGems = {"Gem11_1", "Gem21_1", "Gem14_1", "Gem12_2", "Gem13_3"};
// Walks the ids in a circle, so any index from zero up is valid: with the four boosters, i = 5
// gives 5 % 4 = 1, "Booster3". The array must not be empty, since its size is the divisor.
template <std::size_t N>
std::string Pick(const std::array<std::string_view, N>& ids, int i) {
  return std::string(ids[static_cast<std::size_t>(i) % N]);
}
// Turns a number into the text a reading returns. A bool is promoted to int on the way, so a
// reading that tests for presence gives "1" or "0". An enumeration has to be cast to int first, as
// the readings of chat roles and quest states do.
template <class T>
std::string Text(const T& value) {
  return std::to_string(value);
}

// Wraps a text id in the reference-held type that messages and lookups expect. Each call makes a
// new object, so two timers with the same text are separate objects with equal ids.
Ref<TimerId> Timer(std::string id) {
  auto timer = MakeRef<TimerId>();
  timer->Id = std::move(id);
  return timer;
}

// Makes the same timer for the same i at every call, which lets the kinds that move, end and look
// up a timer name it without keeping a list. Index 3 gives the id "burst-3". Start and finish are
// fixed numbers rather than offsets from the sandbox's clock, so only the id depends on i.
TimerInfo HiddenTimer(int i) {
  TimerInfo timer;
  timer.Id = Timer("burst-" + std::to_string(i));
  timer.StartTime = 638'700'000'000'000'000;
  timer.FinishTime = timer.StartTime + 36'000'000'000;
  timer.TimerKind = TimerKind::HiddenTimer;
  return timer;
}

// The two halves together make the id. Callers keep the first half constant for one sort of object
// (77 for marches, 5 for prize chests, 6 for alliance helps) and number the objects in the second,
// so equal numbers of different sorts do not meet.
Ref<ProtoGuid> Guid(std::int64_t first, std::int64_t second) {
  auto guid = MakeRef<ProtoGuid>();
  guid->FirstPart = first;
  guid->SecondPart = second;
  return guid;
}

// A march is named by a number and its owner. The callers keep to number ranges of their own:
// joint attacks and reinforcements start at 0, convoys at 1000, marches on the map at 2000, the
// player's own at 3000 and incoming attacks at 4000. A new kind should choose its start with the
// owner in mind, since the same number under another owner is a different id.
Ref<MarchId> March(std::int64_t owner, int i) {
  auto id = MakeRef<MarchId>();
  id->Id = Guid(77, i);
  id->UserId = MakeRef<UserId>();
  id->UserId->Id = owner;
  return id;
}

// Returns a new object each time, so a message may keep its location without sharing it with the
// city's location from which the coordinates were reckoned.
Ref<KingdomLocation> Location(int x, int y) {
  auto location = MakeRef<KingdomLocation>();
  location->X = x;
  location->Y = y;
  return location;
}

// Spreads the pushes over five halls, numbered 1 to 5: i = 7 gives 1 + 7 % 5 = 3. The hall kinds
// all go through here, so the same index means the same hall in each of them.
Ref<AllianceHallId> Hall(std::int32_t kingdom, int i) {
  auto hall = MakeRef<AllianceHallId>();
  hall->KingdomId = kingdom;
  hall->Id = 1 + i % 5;
  return hall;
}

// A bag with a single entry, used wherever a message needs some contents: prize chests, gacha
// loot, inventory deltas and a hall's storage.
Ref<LootBag> Loot(const std::string& item, std::uint64_t count) {
  auto bag = MakeRef<LootBag>();
  auto entry = MakeRef<InventoryItem>();
  entry->Itemid = item;
  entry->Count = count;
  bag->Items.push_back(entry);
  return bag;
}

// What the signed-in player's snapshot holds, read once on the sandbox's side.
struct World {
  // Holds the player's state as it stood when the list was built. Pushes sent later do not refresh
  // it.
  UserFullState state;
  // The sandbox's clock, not the machine's. Times in the messages are offsets from this one
  // moment, so they do not drift while the pushes are being sent.
  DateTime now;
  // The inventory entry whose count one of the kinds changes; the other fields of the entry are
  // sent as the sandbox has them.
  InventoryItem article;
  // Another player, who speaks in the chat rooms, writes the letters and owns the foreign marches,
  // reinforcements and attacks.
  UserInfoCropped lord;
};

// Takes what it needs from the sandbox's world inside one call of Run, then adds the other lord by
// hand. The function given to Run writes into a local variable by reference, so it has to be
// finished when Run returns.
World ReadWorld(SandboxServer& server) {
  World world;
  server.Run([&](sandbox::SandboxWorld& sandboxWorld) {
    sandbox::Player* owner = sandboxWorld.FindPlayer(sandbox::AccountStore::FirstId);
    // ASSERT_TRUE returns from the enclosing function, which must return void; here that is the
    // lambda alone. On a failure the test is marked as failed, and the fields below keep their
    // default values.
    ASSERT_TRUE(owner);
    // The entry is looked up before the state is copied on the next line, so whatever the lookup
    // does to the player's inventory is already done when the copy is taken.
    world.article = *sandbox::InventoryEntry(*owner, "Material6_1", true);
    world.state = *owner->State;
    world.now = sandboxWorld.Now();
  });
  world.lord.UserId = MakeRef<UserId>();
  world.lord.UserId->Id = sandbox::PlayedLords::kFirstLord;
  world.lord.UserName = "Lord Varric";
  return world;
}

// Both references are tested before the id is read, so a state without user info, or with user
// info that has no id, gives 0.
std::int64_t PlayerId(const World& world) {
  return world.state.UserInfo && world.state.UserInfo->UserId ? world.state.UserInfo->UserId->Id : 0;
}

}  // namespace

// Reads the world once and returns the kinds in the order in which they are meant to be sent. The
// functions in the list are called after this one has returned, so they capture what they need by
// value; a capture by reference would point at a dead local. To add a kind that depends on
// another, place it after that one and use the same ids.
std::vector<PushKind> PushKinds(SandboxServer& server) {
  const World world = ReadWorld(server);
  const std::int64_t me = PlayerId(world);
  const std::int32_t kingdom = world.state.MyKingdom;
  const DateTime now = world.now;
  const UserInfoCropped lord = world.lord;
  // The player's first building, or null when there is none. The kind that changes a building's
  // cell dereferences it, so that kind needs a player with at least one building.
  const Ref<BuildingWithCell> building = world.state.Buildings && !world.state.Buildings->Buildings.empty()
                                             ? world.state.Buildings->Buildings.front()
                                             : nullptr;
  // A new player has researched nothing, and may own no equipment and no boost yet: those are made.
  Ref<ResearchInfo> research = MakeRef<ResearchInfo>();
  research->Research = MakeRef<ResearchWithLevel>();
  research->Research->ResearchId = "Tech100";
  research->Research->Level = 1;
  // The made research is replaced as a whole, not merged: with one or more researches in the
  // state, the first is used with its own id and level, and "Tech100" at level 1 is dropped. The
  // equipment and the boost below follow the same pattern.
  if (world.state.Researches && !world.state.Researches->Researches.empty())
    research = world.state.Researches->Researches.front();
  // Without a hero in the state an empty one stands in, so the kind that sends the hero can copy
  // it without a test for null.
  const Ref<HeroInfo> hero = world.state.Hero ? world.state.Hero : MakeRef<HeroInfo>();
  Ref<EquipmentItem> equipment = MakeRef<EquipmentItem>();
  equipment->EquipmentDescriptorWithLevelCroppedId = "Helmet1_3";
  if (world.state.EquipmentInventory && !world.state.EquipmentInventory->EquipmentItem.empty())
    equipment = world.state.EquipmentInventory->EquipmentItem.front();
  Ref<BoostValueWithProvider> boost = MakeRef<BoostValueWithProvider>();
  boost->BoostWithProvider = MakeRef<BoostWithProvider>();
  boost->BoostWithProvider->BoostKind = BoostKind::ArmyUpkeepValue;
  if (world.state.Boosts && !world.state.Boosts->Boosts.empty()) boost = world.state.Boosts->Boosts.front();
  return {
      {"a hidden timer started", [](SandboxServer& s, int i) { s.Push<push::TimerAdded>(HiddenTimer(i)); },
       [] { return Text(Game::Timers().GetTimerInfo(*HiddenTimer(11'999).Id) != nullptr); }},
      {"a hidden timer moved",
       [](SandboxServer& s, int i) {
         // Rebuilds the timer that the first kind started, with the same id, start and finish.
         // BoostSeconds is the only difference, and it is what the reading returns.
         TimerInfo timer = HiddenTimer(i);
         timer.BoostSeconds = 30;
         s.Push<push::TimerUpdated>(timer);
       },
       [] {
         // The lookup uses the timer of index 11'999, so it gives "30" only once the push with
         // that index has been applied; a shorter run reads "none". The temporary timer lives
         // until the end of the full expression, so the id passed by reference stays valid during
         // the call.
         const auto timer = Game::Timers().GetTimerInfo(*HiddenTimer(11'999).Id);
         return timer ? Text(timer->BoostSeconds) : "none";
       },
       true},
      {"a hidden timer ended", [](SandboxServer& s, int i) { s.Push<push::TimerFinished>(*HiddenTimer(i).Id); },
       [] { return Text(Game::Timers().GetTimerInfo(*HiddenTimer(11'999).Id) != nullptr); }, true},
      {"the reports' counts",
       [](SandboxServer& s, int i) {
         ReportStats stats;
         // Runs from 1 to 40 and is never 0. The last value depends on the number of pushes: index
         // 11'999 gives 1 + 11'999 % 40 = 40.
         stats.UnreadReports = static_cast<std::uint32_t>(1 + i % 40);
         s.Push<push::ReportsCountUpdated>(stats);
       },
       [] { return Text(State().ReportsManager().UnreadReports()); }},
      {"an article's count",
       [article = world.article](SandboxServer& s, int i) mutable {
         InventoryItems changed;
         // Changes the lambda's own copy of the entry, which is why the lambda is mutable. The
         // count is set, not added to, and cycles from 1 to 50. Each message then gets a new
         // object made from the copy, so a later push does not alter one already sent.
         article.Count = 1 + static_cast<std::uint64_t>(i % 50);
         changed.Items.push_back(MakeRef<InventoryItem>(article));
         s.Push<push::InventoryChanged>(changed);
       },
       [] { return Text(State().Inventory().Get("Material6_1")); }},
      {"a line said in the kingdom's room",
       [lord, now](SandboxServer& s, int i) {
         // The line's number is part of its text, so no two lines of a burst read alike. All carry
         // the same time and the same speaker, whose lines a later kind removes.
         s.Push<push::KingdomChatMessageReceived>(
             *sandbox::ChatLineOf(lord, "Line " + std::to_string(i) + " of the burst", "", now));
       },
       [] { return Text(State().ChatManager().GetKingdomChatMessages().size()); }},
      {"a line said in the alliance's room",
       [lord, now](SandboxServer& s, int i) {
         s.Push<push::AllianceChatMessageReceived>(
             *sandbox::ChatLineOf(lord, "Alliance line " + std::to_string(i), "", now));
       },
       [] { return Text(State().ChatManager().GetAllianceChatMessages().size()); }},
      {"a new report",
       [](SandboxServer& s, int i) {
         ReportAcquiredNotification report;
         report.ReportKind = 1 + i % 4;
         // A fresh id for every index, so each push announces another report. The reading does not
         // count reports: it returns the unread figure that comes with the message, which cycles
         // from 1 to 30.
         report.ReportId = 5'000'000 + static_cast<std::uint64_t>(i);
         report.ReportStats = MakeRef<ReportStats>();
         report.ReportStats->UnreadSystemReports = static_cast<std::uint32_t>(1 + i % 30);
         s.Push<push::ReportAcquired>(report);
       },
       [] { return Text(State().ReportsManager().UnreadSystemReports()); }},
      {"a letter received",
       [lord, now](SandboxServer& s, int i) {
         PrivateMailNotification mail;
         mail.TimeUtcTicks = now.Ticks();
         mail.Text = "Letter " + std::to_string(i) + " of the burst";
         mail.FromUserId = lord.UserId;
         mail.FromUserName = lord.UserName;
         s.Push<push::PrivateMailReceived>(mail);
       },
       [] { return Text(State().MailContactsManager().UnreadPrivateMessagesCount()); }},
      {"the lord's name",
       [](SandboxServer& s, int i) {
         UserNameChangedNotification name;
         // A hundred different names in turn, so consecutive pushes always bring a changed name: i
         // = 99 gives "Aldric 99" and i = 100 starts again with "Aldric 0".
         name.NewName = "Aldric " + std::to_string(i % 100);
         s.Push<push::UserNameChanged>(name);
       },
       [] { return State().StartUserInfo()->UserName.Value(); }},
      {"the city's name",
       [](SandboxServer& s, int i) {
         CityNameChangedNotification name;
         name.NewName = "Aldric's hold " + std::to_string(i % 100);
         s.Push<push::CityNameChanged>(name);
       },
       [] { return State().StartUserInfo()->CityName.Value(); }},
      {"the prestige points",
       [](SandboxServer& s, int i) {
         PrestigePoints points;
         // Grows with the index without wrapping, so the reading tells exactly which push was the
         // last applied: 100 + 11'999 gives 12'099.
         points.Amount = 100 + static_cast<std::uint64_t>(i);
         s.Push<push::PrestigePointsAmountChangedNotification>(points);
       },
       [] { return Text(State().AllianceShop().PrestigePoints()); }},
      {"the alliance's helps at hand",
       [](SandboxServer& s, int i) {
         NumberOfAllianceHelpChangedNotification helps;
         helps.AmountOfAvailableHelps = 1 + i % 20;
         s.Push<push::NumberOfAvailableHelpsChanged>(helps);
       },
       [] { return Text(State().AlliancesManager().CurrentNumberOfAllinaceHelp()); }},
      {"the suggested quests done",
       [](SandboxServer& s, int i) {
         SuggestedQuestCountChangedNotification quests;
         quests.CompletedQuestsCount = 1 + i % 30;
         s.Push<push::SuggestedQuestCountChanged>(quests);
       },
       [] { return Text(State().Quests().CompletedQuestsCount()); }},
      {"the free shield's last use",
       [now](SandboxServer& s, int i) {
         FreeShieldActivationTicksChangedNotification shield;
         // The offset is at least one step of 10'000'000 ticks, so the time lies before the
         // sandbox's now even for i = 0; for i = 599 it is 600 steps back, the furthest.
         shield.LastActivationTicks = now.Ticks() - 10'000'000LL * (1 + i % 600);
         s.Push<push::FreeShieldActivationTicksChanged>(shield);
       },
       [] { return Text(State().FreeShieldManager().LastFreeShieldActivation()); }},
      // ---- The city.
      {"a building's cell",
       [building](SandboxServer& s, int i) {
         BuildingChangedNotification changed;
         changed.CellId = building->CellId;
         // Copies the cell before changing it. The captured building is shared by all pushes of
         // this kind, and writing the timer into it would change the source of the later ones.
         changed.Building = MakeRef<CityCell>(*building->Cell);
         // Seven timer ids take turns on the same cell, so every push changes the cell from the
         // one before.
         changed.Building->TimerId = Timer("build-" + std::to_string(i % 7));
         changed.Action = BuildAction::Started;
         s.Push<push::BuildingChanged>(changed);
       },
       [] {
         // The cell is found through its timer: the seven possible ids are tried in order, and the
         // number of the first that the city knows is returned. After index 9 that is 9 % 7 = 2.
         for (int n = 0; n < 7; ++n)
           if (State().City().GetCellWithTimer(Timer("build-" + std::to_string(n)))) return Text(n);
         return std::string("none");
       }},
      {"the city's army",
       [](SandboxServer& s, int i) {
         CityArmyChangedNotification changed;
         changed.Delta = MakeRef<UserArmyDelta>();
         auto troop = MakeRef<TroopDelta>();
         troop->CombatUnitType = MakeRef<CombatUnitType>();
         troop->CombatUnitType->Kind = CombatUnitKind::Infantry;
         troop->CombatUnitType->Name = "Infantry1";
         // Adds three on even indexes and takes one away on odd ones. Starting from 0, the running
         // sum never falls below zero, and each pair adds two: four pushes give 3 - 1 + 3 - 1 = 4.
         troop->Delta = i % 2 == 0 ? 3 : -1;
         changed.Delta->CityDelta.push_back(troop);
         changed.Action = UserArmyStateChangeType::Trained;
         s.Push<push::CityArmyChanged>(changed);
       },
       [] {
         std::uint64_t count = 0;
         // Sums the troops of every type, so the figure includes the army the player had before
         // the pushes. Empty entries count as zero.
         for (const auto& troop : State().UserArmy().CityArmy()) count += troop ? troop->Amount : 0;
         return Text(count);
       }},
      {"a research",
       [research](SandboxServer& s, int i) {
         ResearchChangedNotification changed;
         // A copy again, so the captured research keeps its own state and timer. The timer id
         // takes the full index, and the reading returns that id, which names the last push
         // applied.
         changed.ResearchInfo = MakeRef<ResearchInfo>(*research);
         changed.ResearchInfo->State = ResearchState::ResearchUpgrading;
         changed.ResearchInfo->TimerId = Timer("research-" + std::to_string(i));
         changed.ResearchAction = ResearchAction::ResearchStarted;
         s.Push<push::ResearchChanged>(changed);
       },
       [] {
         const auto& active = State().ResearchLab().ActiveResearch();
         return active && active->TimerId ? active->TimerId->Id.Value() : "none";
       }},
      {"the boosts",
       [boost](SandboxServer& s, int i) {
         ExtendedBoostList boosts;
         auto changed = MakeRef<BoostValueWithProvider>(*boost);
         // Only the value changes, from 1 to 90; the provider and the kind of the boost come from
         // the captured one.
         changed->Value = 1 + static_cast<std::uint64_t>(i % 90);
         boosts.Boosts.push_back(changed);
         s.Push<push::BoostChanged>(boosts);
       },
       nullptr},
      {"an inventory's delta",
       [](SandboxServer& s, int i) {
         InventoryDeltaNotification delta;
         // Names the same article as the kind that sets an article's count, but as a delta of 1 to
         // 7. Sent afterwards, it may move the figure that the earlier kind reads.
         delta.LootBag = Loot("Material6_1", 1 + static_cast<std::uint64_t>(i % 7));
         delta.Kind = InventoryDeltaKind::OtherDelta;
         s.Push<push::InventoryDelta>(delta);
       },
       nullptr},
      {"the VIP status",
       [](SandboxServer& s, int i) {
         VipStatus status;
         status.VipLevel = static_cast<std::uint32_t>(1 + i % 10);
         s.Push<push::VipChanged>(status);
       },
       [] {
         const auto& vip = State().VipStatusManager().GetState();
         return vip ? Text(vip->VipLevel) : "none";
       }},
      {"a booster's card",
       [](SandboxServer& s, int i) {
         ActiveBoosterCardData card;
         card.BoosterId = Pick(kBoosters, i);
         // Booster and timer both follow i % 4, so each booster keeps a timer id of its own: i = 6
         // gives "Booster5" with "booster-2". The burst therefore touches four boosters, however
         // long it is.
         card.TimerId = Timer("booster-" + std::to_string(i % 4));
         s.Push<push::BoosterStateChanged>(card);
       },
       [] { return Text(State().Boosters().GetActiveBoosters().Size()); }},
      {"the gem fuse's queue",
       [](SandboxServer& s, int i) {
         GemFuseQueueChangeNotification changed;
         changed.Queue = MakeRef<GemFuseQueue>();
         // Neighbouring indexes name different gems, so each push changes the queue, and the
         // reading shows the last: i = 7 gives "Gem14_1".
         changed.Queue->GemInFuse = Pick(kGems, i);
         s.Push<push::GemFuseQueueChanged>(changed);
       },
       [] {
         const auto& queue = State().GemFuseQueue().State();
         return queue ? queue->GemInFuse : "none";
       }},
      {"the craft's queue",
       [](SandboxServer& s, int i) {
         CraftQueueChangeNotification changed;
         changed.Queue = MakeRef<CraftQueue>();
         // The same article at every index. The reading can show that a push of this kind has
         // arrived, but not which one.
         changed.Queue->CraftingEquipment = "Helmet1_3";
         s.Push<push::CraftQueueChanged>(changed);
       },
       [] {
         const auto& queue = State().CraftQueue().State();
         return queue ? queue->CraftingEquipment : "none";
       }},
      {"a piece of equipment",
       [equipment](SandboxServer& s, int i) {
         EquipmentInventoryDelta delta;
         auto change = MakeRef<EquipmentItemDelta>();
         change->Item = MakeRef<EquipmentItem>(*equipment);
         change->Item->UID = MakeRef<EquipmentItemUid>();
         // The constant does not fit in 32 bits, so the literal has a 64-bit type and the sum is
         // made in 64 bits. With an id for each index, every push adds another piece instead of
         // repeating one.
         change->Item->UID->Uid = 8'800'000'000 + i;
         change->Item->IsEquipped = false;
         change->Action = EquipmentAction::Added;
         delta.Delta.push_back(change);
         s.Push<push::EquipmentInventoryChanged>(delta);
       },
       nullptr},
      // ---- The hero.
      {"the hero",
       [hero](SandboxServer& s, int i) {
         HeroInfo changed = *hero;
         // A new name object replaces the one that came with the copy, so the captured hero's name
         // is not written through a shared reference.
         changed.NameInfo = MakeRef<HeroNameInfo>();
         changed.NameInfo->Name = "Brannoc " + std::to_string(i % 100);
         s.Push<push::HeroChanged>(changed);
       },
       [] {
         const auto& hero = State().Hero().HeroInfo();
         return hero && hero->NameInfo ? hero->NameInfo->Name : "none";
       }},
      {"the hero's level",
       [](SandboxServer& s, int i) {
         HeroLevelInfo level;
         level.NewLevel = 2 + i % 40;
         s.Push<push::HeroLevelChanged>(level);
       },
       [] { return Text(State().Hero().HeroInfo()->Level); }},
      {"a talent mastered",
       [](SandboxServer& s, int i) {
         HeroTalentWithLevel talent;
         // Id and level use the same remainder, so a talent has the same level at each of its
         // turns: i = 7 gives "Talent3" at level 3. There are five ids in all.
         talent.TalentId = "Talent" + std::to_string(1 + i % 5);
         talent.Level = 1 + i % 5;
         s.Push<push::HeroTalentMastered>(talent);
       },
       [] { return Text(State().HeroSkills().GetAllHeroTalents().size()); }},
      // ---- Quests, chests and the calendar.
      {"the daily quests refreshed",
       [now](SandboxServer& s, int i) {
         DailyQuestContainer quests;
         // Moves forward with every index, so each refresh has a reset time of its own, which the
         // reading returns.
         quests.ResetTime = now.Ticks() + 10'000'000LL * (3600 + i);
         for (int n = 0; n < 3; ++n) {
           auto quest = MakeRef<DailyQuestInfo>();
           quest->QuestId = MakeRef<DailyQuestId>();
           // The ids "fresh-0" to "fresh-2" are the ones the next kind changes. A different name
           // or number here has to be carried over there.
           quest->QuestId->Id = "fresh-" + std::to_string(n);
           quest->QuestState = DailyQuestState::QuestAvailableState;
           quest->QuestRarity = ItemRarityKind::Simple;
           quest->QuestKind = DailyQuestKind::UserQuest;
           quest->DurationInSeconds = 600;
           quests.Quests.push_back(quest);
         }
         s.Push<push::DailyQuestsRefreshed>(quests);
       },
       [] {
         const auto& quests = State().DailyQuests().QuestsContainer();
         return quests ? Text(quests->ResetTime) : "none";
       }},
      {"a daily quest's state",
       [](SandboxServer& s, int i) {
         DailyQuestInfo quest;
         quest.QuestId = MakeRef<DailyQuestId>();
         // Goes round the three quests of the refresh before it. The state sent is the same each
         // time, so from the third push on the messages repeat.
         quest.QuestId->Id = "fresh-" + std::to_string(i % 3);
         quest.QuestRarity = ItemRarityKind::Simple;
         quest.DurationInSeconds = 600;
         quest.QuestState = DailyQuestState::QuestStartedState;
         quest.QuestKind = DailyQuestKind::UserQuest;
         s.Push<push::DailyQuestStatusChanged>(quest);
       },
       [] {
         // Joins the states of all quests in the container into one text, with "-" for an empty
         // entry, so a change in any one of them shows. Without a container the text is empty.
         std::string states;
         if (const auto& quests = State().DailyQuests().QuestsContainer())
           for (const auto& quest : quests->Quests) states += quest ? Text(static_cast<int>(quest->QuestState)) : "-";
         return states;
       },
       true},
      {"a suggested quest completed",
       [](SandboxServer& s, int i) {
         SuggestedQuestCompletedNotification done;
         auto quest = MakeRef<SuggestedQuestId>();
         quest->Id = 1 + i % 20;
         done.QuestIds.push_back(quest);
         done.InnerNotif = MakeRef<SuggestedQuestCountChangedNotification>();
         // Lies between 100 and 119, above the 1 to 30 sent by the earlier kind that sets the same
         // count. Both have the same reading, and the ranges tell which of them was applied last.
         done.InnerNotif->CompletedQuestsCount = 100 + i % 20;
         s.Push<push::SuggestedQuestCompleted>(done);
       },
       [] { return Text(State().Quests().CompletedQuestsCount()); }},
      {"the calendar changed", [](SandboxServer& s, int) { s.Push<push::CalendarStateUpdated>({}); }, nullptr},
      {"the scout chest",
       [](SandboxServer& s, int i) {
         LokiChestState chest;
         chest.CanClaim = false;
         chest.OpenTimer = Timer("scout-" + std::to_string(i % 7));
         s.Push<push::LokiChestChanged>(chest);
       },
       [] {
         const auto& chest = State().ChestManager().ChestState();
         return chest && chest->OpenTimer ? chest->OpenTimer->Id.Value() : "none";
       }},
      {"the daily bonus ready", [](SandboxServer& s, int) { s.Push<push::DailyBonusReady>({}); }, nullptr},
      {"a custom prize chest",
       [](SandboxServer& s, int i) {
         CustomPrizeChestStateChangedNotification changed;
         // Forty ids in turn, so after the first forty pushes the messages name chests sent
         // before. The chest's own Uid below refers to the same object as this id, so the two
         // cannot differ.
         changed.Id = Guid(5, i % 40);
         changed.NewState = MakeRef<CustomPrizeChest>();
         changed.NewState->CustomPrizeChestKind = 1;
         changed.NewState->Uid = changed.Id;
         changed.NewState->Contents = Loot("Material6_1", 2);
         s.Push<push::CustomPrizeChestStateChanged>(changed);
       },
       [] {
         const auto& prizes = State().ChestManager().CustomPrizes();
         return prizes ? Text(prizes->Prizes.size()) : "none";
       }},
      {"the gacha chest's spins",
       [now](SandboxServer& s, int i) {
         GachaChestDataUpdatedNotification updated;
         // For i = 0, and at every 500th index after it, the offset is zero and the time is
         // exactly the sandbox's now; otherwise it lies before it.
         updated.LastFreeChestActivationTicks = now.Ticks() - 10'000'000LL * (i % 500);
         updated.CurrentSpinNumber = 1 + i % 5;
         s.Push<push::GachaChestStateUpdated>(updated);
       },
       [] { return State().GachaChestManager().TimeToNewFreeChest(); }},
      {"the gacha chest's loot",
       [](SandboxServer& s, int i) {
         GachaChestAvailableLootState loot;
         loot.AcquiredRarity = 1 + i % 3;
         loot.AcquiredLoot = Loot("Material6_1", 1 + static_cast<std::uint64_t>(i % 4));
         loot.AcquiredAtSpin = 1 + i % 5;
         s.Push<push::GachaChestAvailableToClaim>(loot);
       },
       [] { return Text(State().GachaChestManager().CurrentLoot() != nullptr); }},
      {"the campaign's act",
       [](SandboxServer& s, int i) {
         CampaignUpdatedNotification changed;
         // The one push here that is built from the client's state, not the sandbox's copy. It
         // copies the act the client holds at the moment of sending, so that only the points
         // change, and starts from an empty act when there is none.
         changed.OptionalCampaignAct = State().Campaign().CurrentAct()
                                           ? MakeRef<CampaignActState>(*State().Campaign().CurrentAct())
                                           : MakeRef<CampaignActState>();
         changed.OptionalCampaignAct->CurrentPoints = 1 + i % 3;
         changed.IsChapterUpdated = false;
         s.Push<push::CampaignUpdated>(changed);
       },
       [] {
         const auto& act = State().Campaign().CurrentAct();
         return act ? Text(act->CurrentPoints) : "none";
       }},
      {"the bank's offers",
       [](SandboxServer& s, int i) {
         BankOffers offers;
         offers.AvailableSubscriptionCount = 1 + i % 3;
         s.Push<push::BankOffersUpdated>(offers);
       },
       [] {
         const auto& offers = State().BankOffersManager().CurrentOffers();
         return offers ? Text(offers->AvailableSubscriptionCount) : "none";
       }},
      {"a maintenance announced",
       [now](SandboxServer& s, int i) {
         MaintenanceNotification notice;
         // Each index announces a later start, and the reading returns the start itself, so it
         // identifies the push.
         notice.MaintenanceStartTimeTicks = now.Ticks() + 10'000'000LL * (86'400 + i);
         notice.NotificationType = 1;
         s.Push<push::AddMaintenanceNotification>(notice);
       },
       [] {
         const auto& notice = State().ServerMaintenanceManager().GetState();
         return notice ? Text(notice->MaintenanceStartTimeTicks) : "none";
       }},
      {"the social ids",
       [](SandboxServer& s, int i) {
         SocialIdList ids;
         ids.SocialIds.push_back("gp" + std::to_string(i % 10));
         s.Push<push::SocialIdChanged>(ids);
       },
       [] {
         const auto& ids = State().SocialManager().CurrentSocialIds();
         return ids.empty() ? "none" : ids.front();
       }},
      {"a social token",
       [](SandboxServer& s, int i) {
         FBAccessTokenAvailable token;
         token.AccessToken = "token-" + std::to_string(i);
         token.AcquiredAfter = SocialActionKind::Link;
         s.Push<push::FBSocialAccessTokenAvailable>(token);
       },
       nullptr},
      // ---- The chat's moderation.
      {"the player's chat status",
       [](SandboxServer& s, int i) {
         ChatStatus status;
         // Alternates between the two roles, so every push after the first is a real change. After
         // an even number of pushes the last role sent is Warned, since the last index is odd.
         status.Role = i % 2 == 1 ? ChatRoleKind::Warned : ChatRoleKind::Regular;
         s.Push<push::YouBannedFromChat>(status);
       },
       [] { return Text(static_cast<int>(State().ModerationManager().CurrentChatRole())); }},
      {"a player banned from chat",
       [](SandboxServer& s, int i) {
         ChatStatusChangedInfo info;
         info.Status = MakeRef<ChatStatus>();
         info.Status->Role = ChatRoleKind::Banned;
         info.User = MakeRef<UserWithName>();
         // A different player for each index, so the banned list can grow by one with every push.
         // The numbers start well below those of the strangers in the next kind.
         info.User->UserId = 9'300'000 + i;
         info.User->Name = "Troll " + std::to_string(i);
         s.Push<push::ChatStatusChanged>(info);
       },
       [] { return Text(State().ModerationManager().BannedUserList().size()); }},
      {"a player's lines removed",
       [lord](SandboxServer& s, int i) {
         ChatStatusChangedInfo info;
         info.User = MakeRef<UserWithName>();
         // Even indexes name the lord who spoke in both chat rooms, odd ones a player who has said
         // nothing in these bursts. The first push can therefore remove the lines of the earlier
         // kind, and the rest mostly search for lines that are not there.
         info.User->UserId = i % 2 == 0 ? lord.UserId->Id : 9'400'000 + i;
         s.Push<push::ChatUserRemovedAllMessagesNotification>(info);
       },
       [] { return Text(State().ChatManager().GetKingdomChatMessages().size()); }},
      // ---- The alliance.
      {"the alliance's rank",
       [kingdom](SandboxServer& s, int i) {
         AllianceMemberStatusNotification status;
         // The rank flips at each index while the alliance stays the same, so it is the rank that
         // changes from push to push.
         status.NewRank = i % 2 == 0 ? AllianceMemberRank::Warrior : AllianceMemberRank::Rookie;
         status.AllianceId = MakeRef<AllianceId>();
         status.AllianceId->KingdomId = kingdom;
         status.AllianceId->Id = 4242;
         s.Push<push::AllianceRankChanged>(status);
       },
       nullptr},
      {"the alliance's record changed", [](SandboxServer& s, int) { s.Push<push::MyAllianceInfoUpdated>({}); },
       nullptr},
      {"a request to join sent",
       [kingdom](SandboxServer& s, int i) {
         AllianceId id;
         id.KingdomId = kingdom;
         // Thirty alliances in turn, 5000 to 5029; from the thirty-first push on, the messages
         // repeat requests already sent.
         id.Id = 5000 + i % 30;
         s.Push<push::SubmissionRequestSent>(id);
       },
       [] { return Text(State().AlliancesManager().SentSubmissionRequests().size()); }},
      {"a help of mine",
       [me](SandboxServer& s, int i) {
         MyAllianceHelpEntry entry;
         entry.TimerId = Timer("help-" + std::to_string(i % 20));
         entry.AllianceHelpEntry = MakeRef<AllianceHelpEntry>();
         // Ranges from 0 to 4, below the maximum of 5, so no help is ever full. Since 20 is a
         // multiple of 5, each of the twenty helps has the same amount at every turn: i = 7 and i
         // = 27 both give "help-7" with 2.
         entry.AllianceHelpEntry->CurrentAmountOfHelps = i % 5;
         entry.AllianceHelpEntry->MaxNumberOfHelps = 5;
         entry.AllianceHelpEntry->HelpId = MakeRef<AllianceHelpId>();
         entry.AllianceHelpEntry->HelpId->UserId = MakeRef<UserId>();
         entry.AllianceHelpEntry->HelpId->UserId->Id = me;
         entry.AllianceHelpEntry->HelpId->Id = Guid(6, i % 20);
         s.Push<push::MyAllianceHelpChanged>(entry);
       },
       [] {
         const auto& helps = State().AlliancesManager().MyHelpsList();
         return helps ? Text(helps->AllianceHelps.size()) : "none";
       }},
      {"the alliance's invites",
       [](SandboxServer& s, int i) {
         AmountOfAllianceInvitesChangedNotification invites;
         invites.Incoming = 1 + i % 9;
         invites.Outgoing = i % 4;
         s.Push<push::NumberOfAllianceInvitesAndSubmissionsChanged>(invites);
       },
       [] { return Text(State().AlliancesManager().InInvitesCount()); }},
      {"the player's invites",
       [](SandboxServer& s, int i) {
         UserSubmissionNumberTips tips;
         tips.NumberOfInvites = 1 + i % 9;
         tips.NumberOfRequests = i % 3;
         s.Push<push::NumberOfUserInvitesAndSubmissionsChanged>(tips);
       },
       [] { return Text(State().AlliancesManager().UserInvitesCount()); }},
      {"the alliance's wall", [](SandboxServer& s, int) { s.Push<push::AllianceWallChanged>({}); }, nullptr},
      {"an alliance shop's article",
       [](SandboxServer& s, int i) {
         AllianceShopItem item;
         item.ItemId = "Material6_1";
         item.Quantity = 1 + static_cast<std::uint64_t>(i % 30);
         item.PrestigePointsPrice = 10;
         s.Push<push::AllianceShopItemsQuantityChangedNotification>(item);
       },
       [] { return Text(State().AllianceShop().AllItems().size()); }},
      {"a joint attack's count",
       [me](SandboxServer& s, int i) {
         JointAttackStateChangedNotification changed;
         changed.CurrentNumberOfAttacks = 1 + i % 6;
         // Number and count follow the same remainder: i = 8 names attack 2 and gives a count of
         // 3. The reading returns the count of the last push applied.
         changed.JointAttackId = March(me, i % 6);
         s.Push<push::JointAttackStateChanged>(changed);
       },
       [] { return Text(State().JointAttackManager().JointAttackCount()); }},
      {"a reinforcement stationed",
       [lord](SandboxServer& s, int i) {
         ReinforcementNotification changed;
         // Twenty-five reinforcements of the other lord, each said to have arrived again on every
         // round. The entry inside the message refers to the same id object.
         changed.ReinforcementId = March(lord.UserId->Id, i % 25);
         changed.Action = ReinforcementUpdateActionKind::ReinforcementArrived;
         changed.Data = MakeRef<ReinforcementEntry>();
         changed.Data->ReinforcementId = changed.ReinforcementId;
         changed.Data->OwnerInfo = MakeRef<UserInfoCropped>(lord);
         changed.Data->Army = MakeRef<ArmyState>();
         s.Push<push::ReceivedReinforcementUpdated>(changed);
       },
       [] { return Text(State().ReinforcementManager().StationedReinforcementsCount()); }},
      {"the reinforcements changed", [](SandboxServer& s, int) { s.Push<push::AllReinforcementsUpdated>({}); },
       nullptr},
      // ---- The alliance's halls.
      {"a hall's convoy",
       [me](SandboxServer& s, int i) {
         AllianceHallConvoyUpdatedNotification changed;
         changed.MarchInfo = MakeRef<MarchInfo>();
         changed.MarchInfo->MarchId = March(me, 1000 + i % 10);
         changed.MarchInfo->MarchKind = 1;
         changed.MarchInfo->MarchState = 1;
         s.Push<push::AllianceHallConvoyUpdated>(changed);
       },
       nullptr},
      {"a hall captured",
       [kingdom](SandboxServer& s, int i) {
         AllianceHallCapturedNotification captured;
         captured.HallId = Hall(kingdom, i);
         captured.CapturedBy = MakeRef<AllianceId>();
         captured.CapturedBy->KingdomId = kingdom;
         // Seven captors go round five halls, so a hall changes hands at each of its turns: hall 1
         // goes to alliance 6000 at i = 0 and to 6005 at i = 5.
         captured.CapturedBy->Id = 6000 + i % 7;
         s.Push<push::AllianceHallCaptured>(captured);
       },
       nullptr},
      {"a hall's tax",
       [kingdom, now](SandboxServer& s, int i) {
         AllianceHallTaxChangedNotification tax;
         tax.HallId = Hall(kingdom, i);
         // A hall comes up every fifth index, so it sees four taxes in turn: hall 1 gets 1, 6, 11
         // and 16, then 1 again.
         tax.NewTax = 1 + i % 20;
         tax.TaxChangeTicks = now.Ticks();
         s.Push<push::AllianceHallTaxChanged>(tax);
       },
       nullptr},
      {"a hall's storage",
       [kingdom](SandboxServer& s, int i) {
         AllianceHallResourcesChangedNotification storage;
         storage.HallId = Hall(kingdom, i);
         storage.NewStorageState = Loot("Wood", 100 + static_cast<std::uint64_t>(i));
         s.Push<push::AllianceHallResourceStorageChanged>(storage);
       },
       nullptr},
      {"the halls' state",
       [kingdom](SandboxServer& s, int i) {
         AllianceHallsStateChangedNotification state;
         state.HallIds.push_back(Hall(kingdom, i));
         // Five halls and two states: a hall's state changes at each of its turns, as hall 1 gets
         // 1 at i = 0 and 2 at i = 5.
         state.AllianceHallState = 1 + i % 2;
         s.Push<push::AllianceHallsStateChanged>(state);
       },
       nullptr},
      {"a hall's tax may change",
       [kingdom](SandboxServer& s, int i) {
         AllianceHallTaxChangeAvailableNotification available;
         available.HallId = Hall(kingdom, i);
         s.Push<push::AllianceHallTaxChangeAvailable>(available);
       },
       nullptr},
      {"a hall's reinforcements",
       [kingdom](SandboxServer& s, int i) {
         AllianceHallReinforcementsChangedNotification changed;
         changed.HallId = Hall(kingdom, i);
         s.Push<push::AllianceHallReinforcementsChanged>(changed);
       },
       nullptr},
      // ---- The map.
      {"a cell of the kingdom",
       [kingdom, location = world.state.CityLocation](SandboxServer& s, int i) {
         KingomCellWithLocation cell;
         cell.KingdomId = kingdom;
         // Five neighbouring cells in one row near the player's city. The level below uses the
         // same remainder, so a cell keeps its level: i = 6 gives the cell at X + 4 with level 2.
         cell.Location = Location(location->X + 3 + i % 5, location->Y + 3);
         cell.Object = MakeRef<KingdomCellObjectRpc>();
         cell.Object->ObjectType = 2;
         cell.Object->ObjectLevel = 1 + i % 5;
         cell.Object->MonsterKindId = 1;
         cell.Object->MonsterHealth = 1000;
         s.Push<push::KingdomCellChanged>(cell);
       },
       nullptr},
      {"a march appeared",
       [lord, location = world.state.CityLocation](SandboxServer& s, int i) {
         MarchVisualData march;
         // The two kinds that follow rebuild this id from the same owner and the same 2000 + i to
         // move the march and to remove it. The three expressions must change together, or the
         // later kinds would name marches the map has never had.
         march.MarchId = March(lord.UserId->Id, 2000 + i);
         march.From = Location(location->X + 10, location->Y + 10);
         march.To = Location(location->X + 1, location->Y + 1);
         march.TimerInfo = MakeRef<SharedTimerInfo>();
         march.TimerInfo->StartTime = 638'700'000'000'000'000;
         march.TimerInfo->FinishTime = march.TimerInfo->StartTime + 36'000'000'000;
         march.MarchKind = 1;
         s.Push<push::MarchAppeared>(march);
       },
       [] { return Text(State().MapManager().Context().CurrentKingdom().Marches().Count()); }},
      {"a march moved",
       [lord, location = world.state.CityLocation](SandboxServer& s, int i) {
         MarchVisualData march;
         march.MarchId = March(lord.UserId->Id, 2000 + i);
         march.From = Location(location->X + 10, location->Y + 10);
         march.To = Location(location->X + 2, location->Y + 1);
         march.TimerInfo = MakeRef<SharedTimerInfo>();
         march.TimerInfo->StartTime = 638'700'000'000'000'000;
         // Half the span given when the march appeared, with the same start. Together with the
         // destination one cell further along X, this makes the update differ from what the map
         // holds.
         march.TimerInfo->FinishTime = march.TimerInfo->StartTime + 18'000'000'000;
         march.MarchKind = 1;
         s.Push<push::MarchUpdated>(march);
       },
       nullptr, true},
      {"a march gone",
       [lord](SandboxServer& s, int i) { s.Push<push::MarchDisappeared>(*March(lord.UserId->Id, 2000 + i)); },
       [] { return Text(State().MapManager().Context().CurrentKingdom().Marches().Count()); }, true},
      {"a march of mine",
       [me, location = world.state.CityLocation](SandboxServer& s, int i) {
         MarchInfo march;
         // Only three marches for the whole burst, so most pushes update one that the client has
         // already been told of, and the count stays small.
         march.MarchId = March(me, 3000 + i % 3);
         march.MarchKind = 1;
         march.MarchState = 1;
         march.SourceLocation = location;
         march.DestinationLocation = Location(location->X + 4, location->Y + 4);
         // The timer ids begin at "burst-20000", clear of the index 11'999 that the readings of
         // the timer kinds look up. The next line replaces the hidden kind with the enumeration's
         // zero value.
         auto timer = MakeRef<TimerInfo>(HiddenTimer(20'000 + i % 3));
         timer->TimerKind = TimerKind{};
         march.TimerInfo = timer;
         s.Push<push::MarchStatusChanged>(march);
       },
       [] { return Text(State().MapManager().Context().UserMarches().Count()); }},
      {"an attack on the way",
       [lord](SandboxServer& s, int i) {
         IncomingAttackNotification attack;
         attack.ChangeAction = IncomingAttackChangeAction::IncomingAttackAppeared;
         attack.ChangedAttack = March(lord.UserId->Id, 4000 + i % 10);
         attack.Data = MakeRef<IncomingAttackData>();
         // Shares the id object with the notification, so the attack's data and the change always
         // name the same march. Ten such ids take turns.
         attack.Data->IncomingMarchId = attack.ChangedAttack;
         attack.Data->AttackerInfo = MakeRef<UserInfoCropped>(lord);
         attack.Data->IncomingMarchTiming = MakeRef<SharedTimerInfo>();
         attack.Data->IncomingMarchTiming->StartTime = 638'700'000'000'000'000;
         attack.Data->IncomingMarchTiming->FinishTime = attack.Data->IncomingMarchTiming->StartTime + 36'000'000'000;
         attack.Data->MarchKind = 1;
         s.Push<push::IncomingAttackChanged>(attack);
       },
       [] { return Text(State().MapManager().Context().IncomingAttack().Count()); }},
      {"a satellite",
       [me, location = world.state.CityLocation](SandboxServer& s, int i) {
         RpcSatelliteData satellite;
         satellite.SatelliteId = 1 + i % 4;
         satellite.Owner = MakeRef<UserId>();
         satellite.Owner->Id = me;
         satellite.Level = 1 + i % 3;
         // The position uses the same remainder as the satellite's number, so each of the four
         // stays in its place while its level goes round in threes: satellite 2 has level 2 at i =
         // 1 and level 3 at i = 5.
         satellite.SatelliteLocation = Location(location->X + 6, location->Y + i % 4);
         s.Push<push::SatelliteUpdated>(satellite);
       },
       [] {
         std::string levels;
         // Writes each satellite as its number and level, such as "2:3 ", so the text changes when
         // any level does; an empty entry becomes "-".
         for (const auto& satellite : State().SatelliteManager().UserSatellites())
           levels += satellite ? Text(satellite->SatelliteId) + ":" + Text(satellite->Level) + " " : "-";
         return levels;
       }},
      {"the map made stale", [](SandboxServer& s, int) { s.Push<push::KingdomMapInvalidated>({}); }, nullptr},
      {"a move to another kingdom refused",
       [now](SandboxServer& s, int i) {
         MigrateToKingdomResult result;
         // A refusal, so the message announces no move and the kingdom used by the other kinds
         // still holds. The time goes back by one tick with each index, which keeps the messages
         // distinct.
         result.Success = false;
         result.UpdatedLastMigrationUTCTicks = now.Ticks() - i;
         s.Push<push::MigrationToKingdomCompletedNotification>(result);
       },
       nullptr},
  };
}

}  // namespace orbisk::bench
