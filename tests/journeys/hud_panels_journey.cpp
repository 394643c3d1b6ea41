// The HUD's panels in a signed-in client, on the program's own HUD, fed by the sandbox's pushes: the timer panels with
// a construction and a research (one of them sped up), queued toasts dismissed by a tap, and an incoming attack that
// arrives and goes.
#include <algorithm>
#include <string>
#include <vector>

#include "city/scene/city_button.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/time_source.h"
#include "journeys/support/journey.h"
#include "model/text/rich_text.h"
#include "sandbox/methods.h"
#include "sandbox/played_lords.h"
#include "screens/hud_panels/client_notification_controller.h"
#include "screens/hud_panels/incoming_attacks.h"
#include "screens/hud_panels/top_timers_ui_panel.h"
#include "state/client_notification_manager.h"
#include "state/player_state.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

// Clock ticks in one second. Times in these notifications are absolute tick counts, so Timer and
// Attack multiply their seconds by this before adding them to Now().Ticks().
constexpr std::int64_t kSecond = 10'000'000;

// Builds the notifications that the tests push and finds the HUD panels that react to them.
// StartConstruction and StartResearch push their change themselves, while Timer and Attack return
// a value that the caller pushes. A change carries only a timer's id. The times come in a separate
// TimerAdded push, so a test has to give both the same id string.
class HudPanelsJourney : public Journey {
 protected:
  // The HUD's panel of the type, once the city shows under the HUD.
  template <class T>
  static engine::Handle<T> HudPanel(Player& player) {
    // Gives the HUD time to come up before the search. The EXPECT below records a missing panel
    // but does not stop the test, so callers assert the returned handle before they use it.
    player.Frames(30);
    // Inactive objects are included because a panel may be switched off while it has nothing to
    // show: the attack indicator is inactive until an attack arrives, and a search of active
    // objects would miss it.
    auto panel = player.Stage().FindObjectOfType<T>(engine::Inactive::Include);
    EXPECT_TRUE(panel) << "the HUD has no " << typeid(T).name();
    return panel;
  }
  // Makes a timer that is already partly run; total and left are in seconds. Timer(id, kind, 2000,
  // 754) starts 1246 s in the past and finishes 754 s from now. A left greater than total would
  // put the start in the future.
  static TimerInfo Timer(const std::string& id, TimerKind kind, std::int64_t total, std::int64_t left) {
    TimerInfo timer;
    timer.Id = MakeRef<TimerId>();
    timer.Id->Id = id;
    timer.TimerKind = kind;
    // The clock is read once for both ends, so that finish minus start is exactly total.
    const std::int64_t now = Game::TimeSource().Now().Ticks();
    timer.StartTime = now - (total - left) * kSecond;
    timer.FinishTime = now + left * kSecond;
    return timer;
  }
  // Pushes a Barracks on cell 40 that has begun an upgrade at level 8. The push holds no duration;
  // the timer id is what ties the cell to the TimerAdded push that follows.
  void StartConstruction(const std::string& timer) {
    BuildingChangedNotification changed;
    changed.CellId = MakeRef<CityCellId>();
    changed.CellId->Id = 40;
    changed.Building = MakeRef<CityCell>();
    changed.Building->Building = MakeRef<BuildingWithLevel>();
    changed.Building->Building->BuildingType = BuildingType::Barracks;
    changed.Building->Building->Level = 8;
    changed.Building->State = BuildingCellState::Upgrading;
    changed.Building->TimerId = MakeRef<TimerId>();
    changed.Building->TimerId->Id = timer;
    changed.Action = BuildAction::Started;
    Server().Push<sandbox::push::BuildingChanged>(changed);
  }
  // Pushes the start of a research under the given timer id. The research data must not be empty,
  // as its first entry is the fallback.
  void StartResearch(const std::string& timer, const std::string& researchId = {}, std::int32_t level = 2) {
    const auto& all = Game::Data().GetAllResearches();
    auto research = all.front();
    // An id that matches nothing, such as the empty default, leaves the first research chosen. A
    // mistyped id therefore does not fail here but shows up as another research's name on the
    // panel.
    for (const auto& each : all)
      if (each->ResearchId.Value() == researchId) research = each;
    ResearchChangedNotification changed;
    changed.ResearchInfo = MakeRef<ResearchInfo>();
    changed.ResearchInfo->Research = MakeRef<ResearchWithLevel>();
    changed.ResearchInfo->Research->ResearchId = std::string(research->ResearchId.Value());
    changed.ResearchInfo->Research->Level = level;
    changed.ResearchInfo->State = ResearchState::ResearchUpgrading;
    changed.ResearchInfo->TimerId = MakeRef<TimerId>();
    changed.ResearchInfo->TimerId->Id = timer;
    changed.ResearchAction = ResearchAction::ResearchStarted;
    Server().Push<sandbox::push::ResearchChanged>(changed);
  }
  // Makes one fixed march by user 777, whichever action is passed, so a Disappeared notification
  // names the same march as the Appeared one before it.
  static IncomingAttackNotification Attack(IncomingAttackChangeAction action) {
    IncomingAttackNotification attack;
    attack.ChangeAction = action;
    attack.ChangedAttack = MakeRef<MarchId>();
    attack.ChangedAttack->UserId = MakeRef<UserId>();
    attack.ChangedAttack->UserId->Id = 777;
    attack.Data = MakeRef<IncomingAttackData>();
    // The data names the same march as ChangedAttack, and the attacker below takes its user id
    // from there too, so the three agree.
    attack.Data->IncomingMarchId = attack.ChangedAttack;
    attack.Data->MarchKind = 1;
    attack.Data->IncomingMarchTiming = MakeRef<SharedTimerInfo>();
    const std::int64_t now = Game::TimeSource().Now().Ticks();
    // A march of 120 s with 30 s behind it and 90 s left, so it is still under way while the test
    // looks at the list.
    attack.Data->IncomingMarchTiming->StartTime = now - 30 * kSecond;
    attack.Data->IncomingMarchTiming->FinishTime = now + 90 * kSecond;
    attack.Data->AttackerInfo = MakeRef<UserInfoCropped>();
    attack.Data->AttackerInfo->UserId = attack.ChangedAttack->UserId;
    attack.Data->AttackerInfo->UserName = std::string("Morwen");
    attack.Data->AttackerInfo->Influence = 8420;
    attack.Data->AttackerInfo->CitadelLevel = 9;
    attack.Data->AttackerInfo->KingdomId = 1;
    return attack;
  }
};

TEST_P(HudPanelsJourney, TheTimerPanelsFollowAConstructionAndAResearchAndFoldIntoTheFirstToEnd) {
  Player player = SignIn(GetParam());
  auto panelModel = HudPanel<TopTimersUIPanel>(player);
  ASSERT_TRUE(panelModel);
  StartConstruction("j-build");
  StartResearch("j-research");
  Server().Push<sandbox::push::TimerAdded>(Timer("j-build", TimerKind::BuildTimer, 2000, 754));
  Server().Push<sandbox::push::TimerAdded>(Timer("j-research", TimerKind::ResearchTimer, 600, 400));
  player.Frames(4);
  EXPECT_TRUE(player.Sees("Barracks"));
  EXPECT_TRUE(player.Sees("Speed up"));
  player.Picture("HudTimerPanels");

  // A speed-up of the research: it now ends first, in 40 s.
  auto sped = Timer("j-research", TimerKind::ResearchTimer, 600, 400);
  // FinishTime stays as Timer set it, and the boost travels in this field alone: 400 s left less
  // 360 s gives 40 s, against the construction's 754 s.
  sped.BoostSeconds = 360;
  Server().Push<sandbox::push::TimerUpdated>(sped);
  player.Frames(2);
  player.Tap("foldButton");
  player.Wait(1s);
  ASSERT_TRUE(panelModel->summaryText);
  // The folded summary counts both timers but is bound to a single one, which the checks below
  // identify by its id.
  EXPECT_EQ(panelModel->summaryText->GetText(), "Active:2");
  ASSERT_TRUE(panelModel->summaryTemplate->BoundTimer());
  EXPECT_EQ(panelModel->summaryTemplate->BoundTimer()->Id.Value(), "j-research") << "the sped-up research ends first";
  EXPECT_TRUE(player.Sees("Free"));
  player.Picture("HudTimerPanelsFolded");
  player.Tap("unfoldButton");
  player.Wait(1s);
  EXPECT_TRUE(player.Sees("Barracks"));
}

// A timer's caption shows what runs whole: the longest research's name with a level of two figures, where on a PC
// "Food production speed, level 3" was cut to "Food production speed, le…".
TEST_P(HudPanelsJourney, ATimersCaptionShowsALongResearchWhole) {
  Player player = SignIn(GetParam());
  auto panelModel = HudPanel<TopTimersUIPanel>(player);
  ASSERT_TRUE(panelModel);
  // The research is named by id here, because the default would take whichever research comes
  // first in the data.
  StartResearch("j-research", "Tech207", 9);
  Server().Push<sandbox::push::TimerAdded>(Timer("j-research", TimerKind::ResearchTimer, 600, 400));
  player.Frames(4);
  EXPECT_TRUE(player.Sees("Resource production speed"));
  std::vector<std::string> cut;
  for (const auto& text : panelModel->Object().GetComponentsInChildren<engine::ui::Text>()) {
    // Hidden texts are given no layout and so are skipped: only a caption that the player can see
    // counts as cut.
    const auto layout = text->Object().ActiveInHierarchy() ? text->CurrentLayout() : nullptr;
    if (layout && layout->Truncated()) cut.push_back(text->GetText());
  }
  // Comparing the list itself, rather than its size, makes a failure print the captions that were
  // cut.
  EXPECT_EQ(cut, std::vector<std::string>{});
  player.Picture("HudTimerLongCaption");
}

TEST_P(HudPanelsJourney, QueuedToastsComeOneByOneAndATapDropsThemAll) {
  Player player = Enter();
  auto& queue = Game::State().NotificationManager();
  // The three texts go straight into the client's queue, with no push from the server. The first
  // is the one shown and tapped; the others wait behind it.
  queue.ShowCustomTextNotification(RichText::Plain("The Barracks reached level 9."));
  queue.ShowCustomTextNotification(RichText::Plain("Your troops are home."));
  queue.ShowCustomTextNotification(RichText::Plain("A caravan arrived."));
  player.Frames(12);
  EXPECT_TRUE(player.Sees("The Barracks reached level 9."));
  player.Picture("HudToast");
  // It stands clear of the HUD's buttons: on the PC it once rose over the daily chest.
  auto toast = player.Stage().FindObjectOfType<ClientNotificationController>();
  ASSERT_TRUE(toast && toast->notificationPanel);
  const Rect shown = toast->notificationPanel->Transform().WorldRect();
  int buttons = 0;
  for (const auto& button : player.Stage().FindObjectsOfType<CityButton>()) {
    // A button without a rect transform is passed over, since its place cannot be compared with
    // the toast's rectangle.
    if (!button->Object().IsRect()) continue;
    ++buttons;
    EXPECT_TRUE(shown.Intersect(button->Transform().WorldRect()).Empty())
        << "the toast covers the button " << button->Object().Name();
  }
  // Without this the loop would pass unnoticed when no button was found to compare.
  EXPECT_GT(buttons, 0);
  player.Tap("The Barracks reached level 9.");
  player.Wait(1s);
  // The queue has to be empty, not merely one shorter: the tap on the first toast must also drop
  // the two that were waiting.
  EXPECT_FALSE(queue.HaveNotifications());
  EXPECT_FALSE(player.Sees("Your troops are home."));
}

// A reward of as many items as a toast shows cards for shows every one of them whole inside the toast, on the screen,
// where a single row held four and let the rest run past the toast's edge.
TEST_P(HudPanelsJourney, AToastShowsEveryCardOfItsLargestReward) {
  Player player = Enter();
  ClientNotification::Items items;
  for (const char* id : {"Food", "Wood", "Stone", "Iron", "Silver", "Gold", "Material5", "Material6"}) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = std::string(id);
    item->Count = 120;
    items.push_back(item);
  }
  // Ties the list of ids above to the toast's limit. If kMaxCards changes, the ids and the count
  // of 8 expected below have to change with it.
  ASSERT_EQ(items.size(), ClientNotificationController::kMaxCards);
  Game::State().NotificationManager().ShowCustomRewardNotification(NotificationEvent::Purchased, items);
  player.Frames(12);
  auto toast = player.Stage().FindObjectOfType<ClientNotificationController>();
  ASSERT_TRUE(toast && toast->notificationPanel && toast->itemsContainer);
  ASSERT_TRUE(toast->ShowReawardPanel());
  const Rect panel = toast->notificationPanel->Transform().WorldRect();
  const auto canvas = toast->notificationPanel->GetComponentInParent<engine::ui::Canvas>();
  ASSERT_TRUE(canvas && canvas->RootCanvas());
  const Rect screen = canvas->RootCanvas()->Object().Transform().WorldRect();
  int cards = 0;
  for (const auto& card : toast->itemsContainer->Children()) {
    // Inactive children are not shown to the player, so they are neither counted nor measured.
    if (!card->ActiveSelf()) continue;
    ++cards;
    const Rect own = card->Transform().WorldRect();
    // Clips the card to the toast and then to the screen; a card that lies whole inside both keeps
    // its size. One 100 wide with 30 past the edge would come out 70 wide and fail. The half-unit
    // tolerance absorbs rounding.
    const Rect inside = own.Intersect(panel).Intersect(screen);
    EXPECT_NEAR(inside.width, own.width, 0.5f) << "card " << cards << " runs past the toast's side";
    EXPECT_NEAR(inside.height, own.height, 0.5f) << "card " << cards << " runs past the toast's head or foot";
  }
  EXPECT_EQ(cards, 8);
  EXPECT_TRUE(player.Sees("Harpy feather"));
  EXPECT_TRUE(player.Sees("Wyvern scale"));
  player.Picture("HudToastOfEightCards");
}

TEST_P(HudPanelsJourney, AnIncomingAttackRaisesTheAlarmAndListsTheAttacker) {
  Player player = SignIn(GetParam());
  auto controller = HudPanel<IncomingAttackController>(player);
  ASSERT_TRUE(controller);
  // The controller sits on the indicator's own object, so whether that object is active tells
  // whether the alarm is up.
  const auto indicator = controller->ObjectHandle();
  // The test makes its own alarm frame, to check that a second listener besides the indicator
  // follows the same attack.
  auto alarm = engine::SceneObject::CreateRect("Alarm")->AddComponent<IncomingAttackFrameController>();
  player.Frame();
  // The starting state is checked first, so that the indicator's later appearance can be put down
  // to the push.
  EXPECT_FALSE(indicator->ActiveSelf());

  Server().Push<sandbox::push::IncomingAttackChanged>(Attack(IncomingAttackChangeAction::IncomingAttackAppeared));
  player.Frames(2);
  ASSERT_TRUE(indicator->ActiveSelf());
  EXPECT_TRUE(alarm->Frame());
  player.Picture("HudIncomingAttack");
  player.Tap("incomingButton");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Morwen"));

  // Attack builds the same march id again, which lets the client match this to the attack it
  // already lists.
  Server().Push<sandbox::push::IncomingAttackChanged>(Attack(IncomingAttackChangeAction::IncomingAttackDisappeared));
  player.Frames(2);
  EXPECT_FALSE(indicator->ActiveSelf());
  EXPECT_FALSE(alarm->Frame());
}

// A lord that the sandbox plays marches on the city: the alarm goes up and the list names the lord.
TEST_P(HudPanelsJourney, APlayedLordsAttackRaisesTheAlarm) {
  Player player = SignIn(GetParam());
  auto controller = HudPanel<IncomingAttackController>(player);
  ASSERT_TRUE(controller);
  const auto indicator = controller->ObjectHandle();
  // Seed 3: the first turn is an attack.
  const sandbox::PlayedLords::Schedule schedule{3, TimeSpan::FromMinutes(2)};
  // Checks the seed before anything is played. Should the order of turns for a seed change, the
  // test stops here with a clear cause instead of timing out in the wait below.
  ASSERT_EQ(sandbox::PlayedLords::TurnOf(schedule, 1), sandbox::PlayedLords::Turn::Attack);
  Server().PlayLords(schedule);
  player.Frames(4);
  // The first turn comes within one and a half times the mean wait.
  Clock().Advance(TimeSpan::FromMinutes(3).Ticks());
  // Moving the clock does not show the attack at once, so the indicator is polled for up to 10 s.
  // Three minutes is one and a half times the schedule's two.
  ASSERT_TRUE(player.WaitUntil([&] { return indicator->ActiveSelf(); }, 10s)) << "no lord marched on the city";
  player.Tap("incomingButton");
  player.Frames(30);
  const auto shown = player.Screen();
  // Any of the three names will do, as the test does not fix which lord marches. The search is for
  // a part of the text, so a name inside a longer line counts too.
  EXPECT_TRUE(std::ranges::any_of(shown, [](const std::string& text) {
    return text.find("Varric") != std::string::npos || text.find("Isolde") != std::string::npos ||
           text.find("Oswin") != std::string::npos;
  })) << "the list names the lord";
  player.Picture("HudIncomingLord");
  Server().PlayLords(std::nullopt);
}

// TEST_P bodies run only once they are instantiated with values; this supplies the build kinds
// that GetParam() returns.
ORBISK_JOURNEY_KINDS(HudPanelsJourney);

}  // namespace
}  // namespace orbisk::journeys
