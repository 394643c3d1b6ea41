// The toasts: each source as its push delivers it (through the push dispatcher, as bytes) or as its manager's event
// calls it, and what it leaves in the queue.
#include "state/client_notification_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "gamedata/client_internal_data_loader.h"
#include "gamedata/game_data_storage.h"
#include "model/localization/localization_service.h"
#include "net/notify_service_notification_processor.h"
#include "protocol/our_serializer.h"
#include "state/recording_ui.h"
#include "state/sample_game_data.h"
#include "state/social_records.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

using testing::Id;

// The templates and the names that fill them, so the strings expected below are built from these
// texts: "{0} now at {1}" with Farm_Name and level 5 gives "Farm now at 5". Changing a value here
// changes what the cases must expect.
constexpr std::string_view kTerms = R"({
  "NotifBuildingBuilded": "{0} built", "NotifBuildingUpgraded": "{0} now at {1}", "Farm_Name": "Farm",
  "NotifResearchFinished": "{0} learned", "Tech1_Name": "Masonry", "NotifMarchReturned": "back",
  "NotifMarchDestination": "there", "NotifCardApplied": "{0} used", "Shield_Name": "Shield",
  "NotifGemFused": "{0} fused", "Gem3_name": "Ruby", "NotifTrainFinished": "{1} {0} trained",
  "Infantry1_name": "Pikemen", "Campaign/Campaign_Notification": "Done: {0}",
  "LadderPersonal_Notif": "Goal {0}", "ResourcesGoal_Name": "gathering", "BoughtForGold_Notif": "Bought {0}"
})";

Ref<TimerId> Timer(std::string id) {
  auto timer = MakeRef<TimerId>();
  timer->Id = std::move(id);
  return timer;
}

Ref<InventoryItem> Item(std::string id, std::uint64_t count = 1) {
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::move(id);
  item->Count = count;
  return item;
}

template <class T>
Bytes Wire(const T& record) {
  return OurSerializer::Serialize(record);
}

// The level decides which toast a finished building gets: 1 reads as newly built, and the higher
// levels used below read as an upgrade. The action comes first, since a Started push raises
// nothing whatever its level.
Bytes Built(int level, BuildAction action = BuildAction::Builded) {
  BuildingChangedNotification changed;
  changed.Action = action;
  changed.Building = MakeRef<CityCell>();
  changed.Building->Building = MakeRef<BuildingWithLevel>();
  changed.Building->Building->BuildingType = BuildingType::Farm;
  changed.Building->Building->Level = level;
  return Wire(changed);
}

// The push carries just the timer's id. Whether that timer still runs is answered by the fixture's
// Timers callback, which knows the id "running"; "done" therefore stands for a timer that has
// ended.
Bytes Researched(const char* timer) {
  ResearchChangedNotification changed;
  changed.ResearchAction = ResearchAction::ResearchFinished;
  changed.ResearchInfo = MakeRef<ResearchInfo>();
  changed.ResearchInfo->Research = MakeRef<ResearchWithLevel>();
  changed.ResearchInfo->Research->ResearchId = std::string("Tech1");
  changed.ResearchInfo->TimerId = Timer(timer);
  return Wire(changed);
}

// A returned march whose timer has `percent` of its 100 s behind it at time 100 s.
Bytes Returned(std::optional<int> percent) {
  MarchInfo march;
  march.MarchState = static_cast<std::int32_t>(MarchState::Returned);
  // Without a percentage TimerInfo stays null, so the push carries no timer at all, which the
  // manager must take as a march that is already home.
  if (percent) {
    march.TimerInfo = MakeRef<TimerInfo>();
    // For 99 percent the timer runs from second 1 to second 101, so at the fixture's fixed time of
    // 100 s it has 99 of its 100 seconds behind it. For 100 percent it runs from 0 to 100 and ends
    // exactly now.
    march.TimerInfo->StartTime = (100 - *percent) * LocalTicks::TicksPerSecond;
    march.TimerInfo->FinishTime = march.TimerInfo->StartTime + 100 * LocalTicks::TicksPerSecond;
  }
  return Wire(march);
}

Bytes Delivered(InventoryDeltaKind kind, std::vector<Ref<InventoryItem>> items) {
  InventoryDeltaNotification delta;
  delta.Kind = kind;
  delta.LootBag = MakeRef<LootBag>();
  delta.LootBag->Items = std::move(items);
  return Wire(delta);
}

// The recipient is user 1, the one id the fixture's IsPlayer accepts. A mail from 1 is thus the
// player's own message, and one from another id is somebody else's.
Bytes Mail(std::int64_t from, std::string name, std::string text) {
  PrivateMailNotification mail;
  mail.FromUserId = Id(from);
  mail.ToUserId = Id(1);
  mail.FromUserName = std::move(name);
  mail.Text = std::move(text);
  return Wire(mail);
}

struct Toasts : ::testing::Test {
  Toasts() {
    data = testing::SampleGameData("orbisk-toasts-gd");
    LocalizationService::Languages languages;
    // The terms go in before the map is moved into the service; after that move `languages` must
    // not be used again.
    languages["en"].AddJson(kTerms, "en/test.json");
    texts = std::make_unique<LocalizationService>(game.Lifetime(), std::move(languages), "en");
    // Makes `texts` the current localization for as long as the scope lives. It is an optional
    // because the service it refers to is created in this body, after the members have been
    // constructed.
    scope.emplace(*texts);
    // Done last, when game data and texts are in place, since a push handled from here on may need
    // both.
    toasts.Init(pushes, nullptr);
  }
  ~Toasts() override {
    // The scope refers to `texts`, so it is given up first. The lifetime is ended next, in the
    // destructor's body, while the members built on it still exist.
    scope.reset();
    game.Terminate();
  }

  // Each toast as "Event: text [items]".
  std::vector<std::string> Queue() const {
    std::vector<std::string> shown;
    // Reads the queue without taking anything out, so a test can look at it several times and
    // still count or remove toasts afterwards.
    for (const auto& next : toasts.Queued()) {
      // The colon is added even when no text follows, which is why a toast with items alone reads
      // "Purchased: [2]".
      std::string text = std::string(EnumName(next->NotificationEvent)) + ":";
      if (next->NotificationKind == NotificationKind::TextNotification) text += " " + next->Message.Markup();
      // The number in brackets counts entries of the reward and not their amounts: 5 Gold and 9
      // Food show as [2].
      if (!next->Reward().empty()) text += " [" + std::to_string(next->Reward().size()) + "]";
      shown.push_back(text);
    }
    return shown;
  }

  // Members are built in this order and destroyed in reverse. The log capture comes first so that
  // it outlasts the others, `game` precedes everything that takes its lifetime, and `toasts` comes
  // last because it is handed `ui` and callbacks into the other members.
  LogCapture log;
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal(), "Game");
  // Still null while `toasts` is being constructed, as the constructor's body fills it later. The
  // Data callback therefore reads the pointer at each call instead of being given its value up
  // front.
  std::unique_ptr<GameDataStorage> data;
  std::unique_ptr<LocalizationService> texts;
  std::optional<LocalizationService::CurrentScope> scope;
  NotifyServiceNotificationProcessorImpl pushes{game.Lifetime()};
  StateUiFront ui{game.Lifetime()};
  std::set<std::string> runningTimers{"running"};
  Ref<ReportWrapperWithId> report;
  ClientNotificationManager toasts{
      game.Lifetime(),
      {.Ui = &ui,
       .IsPlayer = [](const Ref<UserId>& id) { return id && id->Id == 1; },
       .Timers =
           [this](const Ref<TimerId>& id) {
             // A running timer is answered with an empty record: for these tests its presence
             // matters and its times do not. A null Ref says that the timer is gone.
             return runningTimers.contains(id->Id.Value()) ? MakeRef<TimerInfo>() : Ref<TimerInfo>{};
           },
       .Now = [] { return LocalTicks(100 * LocalTicks::TicksPerSecond); },
       .Data = [this] { return data.get(); },
       .RarityColor = [](ItemRarityKind) { return engine::Color::Parse("#c8503f"); },
       .QuestTask =
           [](const Ref<CampaignQuestState>& quest) {
             // Quest 1 mixes a tag of the template with an argument that merely looks like a tag,
             // so the campaign test can tell the two apart in the toast. Any other id gives a
             // plain text.
             return quest->QuestId->Id == 1 ? RichText::Format("<b>Build</b> {0}", "<i>farm</i>") : RichText("Train");
           },
       .SystemReport = [this](std::uint64_t id) { return report && report->ReportId == id ? report : nullptr; }}};
};

TEST_F(Toasts, EachSourceRaisesItsToastsOrNone) {
  // One row per push: `what` labels a failure, `push` is the wire name the dispatcher looks up,
  // and `toasts` is the whole queue expected afterwards, in order. An empty list means that the
  // push must leave no trace.
  struct Case {
    const char* what;
    const char* push;
    Bytes payload;
    std::vector<std::string> toasts;
  };
  const std::string escapedName = RichText::Escape("<b>Ash</b>");
  const std::vector<Case> cases = {
      {"a building started raises nothing", "BuildingChanged", Built(1, BuildAction::Started), {}},
      {"a building built at level 1", "BuildingChanged", Built(1), {"BuildingBuilded: Farm built"}},
      {"a building built at level 5 was upgraded", "BuildingChanged", Built(5), {"BuildingUpgraded: Farm now at 5"}},
      {"research whose timer still runs raises nothing", "ResearchChanged", Researched("running"), {}},
      {"research whose timer is gone", "ResearchChanged", Researched("done"), {"ResearchFinished: Masonry learned"}},
      {"a march back at 99 percent raises nothing", "MarchStatusChanged", Returned(99), {}},
      {"a march back at 100 percent", "MarchStatusChanged", Returned(100), {"MarchReturned: back"}},
      {"a march back without a timer", "MarchStatusChanged", Returned(std::nullopt), {"MarchReturned: back"}},
      {"three cards applied raise three toasts",
       "InventoryDelta",
       Delivered(InventoryDeltaKind::CardAppliedDelta, {Item("Shield"), Item("Shield"), Item("Shield")}),
       {"CardApplied: Shield used", "CardApplied: Shield used", "CardApplied: Shield used"}},
      {"an empty bag raises nothing",
       "InventoryDelta",
       Delivered(InventoryDeltaKind::CardAppliedDelta, {Item("Shield", 0)}),
       {}},
      {"a purchase shows its items",
       "InventoryDelta",
       Delivered(InventoryDeltaKind::PurchasedDelta, {Item("Gold", 5), Item("Food", 9)}),
       {"Purchased: [2]"}},
      {"a ladder delivery raises nothing",
       "InventoryDelta",
       Delivered(InventoryDeltaKind::LadderDelta, {Item("Gold")}),
       {}},
      {"bought for gold names the first item in white",
       "InventoryDelta",
       Delivered(InventoryDeltaKind::BoughtForGold, {Item("Shield")}),
       {"Purchased: Bought <color=#ffffff>Shield</color>"}},
      {"a fused gem in its rarity's colour",
       "GemFuseQueueChanged",
       Wire(GemFuseQueueChangeNotification{.FusedGem = std::string("Gem3_2")}),
       {"GemFused: <color=#C8503F>Ruby</color> fused"}},
      {"a message from the player himself raises nothing", "PrivateMailReceived", Mail(1, "Me", "hi"), {}},
      {"another player's name and text stay literal",
       "PrivateMailReceived",
       Mail(5, "<b>Ash</b>", "{0}<color=red>"),
       {"PrivateMailReceived: " + escapedName + ": " + RichText::Escape("{0}<color=red>")}},
  };
  for (const auto& c : cases) {
    // The rows share one manager whose queue holds four toasts. Without clearing, earlier rows
    // would show up in later results and soon leave no room for new toasts.
    toasts.Clear();
    pushes.Process(c.push, c.payload);
    EXPECT_EQ(Queue(), c.toasts) << c.what;
  }
}

TEST_F(Toasts, TheQueueKeepsFourAndLosesTheRest) {
  // Level 1 gives a "built" toast and levels 2, 3 and 4 give upgrades, which fills the queue.
  // Level 5 finds it full and is dropped, so the last entry is still the one for level 4: the
  // newest toast is lost, not the oldest.
  for (int i = 0; i < 5; ++i) pushes.Process("BuildingChanged", Built(i + 1));
  ASSERT_EQ(toasts.Count(), 4u);
  EXPECT_EQ(Queue().back(), "BuildingUpgraded: Farm now at 4");
  const auto head = toasts.GetNextNotification();
  toasts.SetNotificationIsReaded(head);
  // The repeat must do nothing. Removal goes by the toast itself; if it simply dropped whatever
  // stood at the head, this call would take a second, unread toast and leave fewer than three.
  toasts.SetNotificationIsReaded(head);
  EXPECT_EQ(toasts.Count(), 3u) << "a toast already taken out is not there to remove again";
}

TEST_F(Toasts, AMessageBeforeTheUiExistsIsStoredAndOneFromTheOpenChatIsNot) {
  // The fixture's `ui` has no screens attached yet, so the manager cannot ask which chat is open
  // and has to keep the message.
  pushes.Process("PrivateMailReceived", Mail(5, "Ash", "early"));
  EXPECT_EQ(Queue(), std::vector<std::string>{"PrivateMailReceived: Ash: early"}) << "no UI, no open chat";
  RecordingUi screens;
  // The chat with user 5 now counts as open. Of the two mails below, the one from 5 is already in
  // front of the player and is dropped, while the one from 6 is queued.
  screens.partner = Id(5);
  ui.Attach(game.Lifetime(), screens);
  toasts.Clear();
  pushes.Process("PrivateMailReceived", Mail(5, "Ash", "seen"));
  pushes.Process("PrivateMailReceived", Mail(6, "Oak", "unseen"));
  EXPECT_EQ(Queue(), std::vector<std::string>{"PrivateMailReceived: Oak: unseen"});
}

TEST_F(Toasts, LadderReportsAndCampaignQuests) {
  // Stored in the fixture, where the SystemReport callback finds it by its id, 8. The calls below
  // pass just that id, so the manager has to look the report up and sees the changes made to it
  // here between calls.
  report = MakeRef<ReportWrapperWithId>();
  report->ReportId = 8;
  report->IsRead = true;
  report->Report = MakeRef<ReportWrapper>();
  report->Report->ReportKind = static_cast<std::int32_t>(ReportKind::PersonalEventGoalReportKind);
  report->Report->LadderEventReport = MakeRef<LadderEventGoalReport>();
  report->Report->LadderEventReport->EventGoalKind = static_cast<std::int32_t>(LadderGoalKind::ResourcesGoal);
  report->Report->LadderEventReport->AcquiredReward = MakeRef<LootBag>();
  report->Report->LadderEventReport->AcquiredReward->Items = {Item("Gold", 100)};
  toasts.OnNewReportAdded(8, true);
  EXPECT_TRUE(Queue().empty()) << "already read";
  report->IsRead = false;
  toasts.OnNewReportAdded(8, false);
  EXPECT_TRUE(Queue().empty()) << "not of the system cache";
  // The same report now meets both conditions, unread and from the system cache. The two calls
  // before changed one condition each, so each of them is shown to block the toast by itself.
  toasts.OnNewReportAdded(8, true);
  // One report raises two toasts: first the text with the goal's name in white, then the reward.
  // The reward reads [1] because 100 Gold is a single entry.
  EXPECT_EQ(Queue(), (std::vector<std::string>{"Ladder: Goal <color=#ffffff>gathering</color>", "Ladder: [1]"}));

  toasts.Clear();
  auto quest = [](std::int64_t id) {
    auto state = MakeRef<CampaignQuestState>();
    state->QuestId = MakeRef<CampaignQuestId>();
    state->QuestId->Id = id;
    return state;
  };
  // Each completed quest gets its own toast, in the order given. In the first, the <b> of the
  // task's template is removed so that the toast's colour alone applies, while the <i> that came
  // in as an argument is kept as escaped text.
  toasts.OnCampaignQuestsCompleted({quest(1), quest(2)});
  EXPECT_EQ(Queue(), (std::vector<std::string>{"CampaignQuestCompleted: Done: <color=#F1E2B4FF>Build " +
                                                   RichText::Escape("<i>farm</i>") + "</color>",
                                               "CampaignQuestCompleted: Done: <color=#F1E2B4FF>Train</color>"}))
      << "a task's own tags go; text that is not ours stays literal";
}

}  // namespace
}  // namespace orbisk
