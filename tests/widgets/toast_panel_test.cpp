// The toast panel over the state's toast queue: one toast at a time for its whole stay, reward cards, and a tap that
// drops the queue without cutting the next toast short.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "screens/hud_panels/client_notification_controller.h"
#include "state/client_notification_manager.h"
#include "timer_state_fixture.h"

namespace orbisk::widgets_test {
namespace {

struct ToastPanelTest : TimerStateTest {
  engine::Handle<engine::SceneObject> root = engine::SceneObject::CreateRect("Toasts");
  engine::Handle<ClientNotificationController> toasts;

  ToastPanelTest() {
    auto panel = engine::SceneObject::CreateRect("Panel", root);
    panel->Transform().SetSizeDelta({600, 200});
    auto card = engine::SceneObject::CreateRect("Card", root);
    card->SetActive(false);
    card->AddComponent<GenericItemWidget>();
    toasts = root->AddComponent<ClientNotificationController>();
    toasts->notificationPanel = panel;
    toasts->itemsContainer = engine::SceneObject::CreateRect("Cards", panel);
    toasts->itemTemplate = card->GetComponent<GenericItemWidget>();
    toasts->timeToShow = 0.2f;
    toasts->timeShowDuration = 1;
    toasts->timeToHide = 0.2f;
    toasts->timeToHideByClick = 0.1f;
  }
  ClientNotificationManager& Queue() { return state->NotificationManager(); }
  void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 30))); }
  static Ref<InventoryItem> Item(const std::string& id, uint64_t count) {
    auto item = MakeRef<InventoryItem>();
    item->Itemid = id;
    item->Count = count;
    return item;
  }
};

TEST_F(ToastPanelTest, ATapDropsTheQueueAndTheNextToastStaysItsWholeTime) {
  Frame();
  for (const char* text : {"One", "Two", "Three"}) Queue().ShowCustomTextNotification(RichText::Plain(text));
  Frame();
  EXPECT_EQ(toasts->MessageText(), "One");
  Seconds(0.5);
  toasts->HideNotification();
  EXPECT_FALSE(Queue().HaveNotifications());
  Seconds(0.3);
  EXPECT_FALSE(toasts->InProcess());
  EXPECT_FALSE(toasts->notificationPanel->ActiveSelf());

  Queue().ShowCustomTextNotification(RichText::Plain("Four"));
  Frame();
  EXPECT_EQ(toasts->MessageText(), "Four");
  // Its progress runs down from full over its stay, after the slide in.
  Seconds(0.25);
  EXPECT_GT(toasts->NotificationShowProgress(), 0.85f);
  Seconds(0.5);
  EXPECT_NEAR(toasts->NotificationShowProgress(), 0.45f, 0.1f);
  Seconds(0.35);  // the first toast's stay would have ended by now
  EXPECT_TRUE(toasts->InProcess());
  EXPECT_FLOAT_EQ(toasts->PanelOffset(), 0) << "still shown";
  Seconds(0.5);
  EXPECT_FALSE(toasts->InProcess());
  EXPECT_FALSE(Queue().HaveNotifications());
}

// Over an empty queue the panel is not called in the frames; a toast queued wakes it, and so does a restart, after
// which the next period's own queue brings the toasts.
TEST_F(ToastPanelTest, AsleepOverAnEmptyQueueAToastOrARestartWakesIt) {
  LifetimeDefinition period = Lifetimes::Define(game.Lifetime(), "Period");
  Game::Internal::SetLifetime(period.Lifetime());
  Frames(2);
  EXPECT_TRUE(toasts->IsSleeping());
  Queue().ShowCustomTextNotification(RichText::Plain("One"));
  EXPECT_FALSE(toasts->IsSleeping());
  Frame();
  EXPECT_EQ(toasts->MessageText(), "One");
  Seconds(1.6);
  EXPECT_FALSE(toasts->InProcess());
  Frame();
  EXPECT_TRUE(toasts->IsSleeping());

  LifetimeDefinition next = Lifetimes::Define(game.Lifetime(), "Next");
  auto restarted = MakeState(next.Lifetime());
  Game::Internal::SetState(restarted);
  Game::Internal::SetLifetime(next.Lifetime());
  period.Terminate();
  EXPECT_FALSE(toasts->IsSleeping());
  Frame();
  EXPECT_TRUE(toasts->IsSleeping());
  restarted->NotificationManager().ShowCustomTextNotification(RichText::Plain("Two"));
  Frame();
  EXPECT_EQ(toasts->MessageText(), "Two");
  EXPECT_TRUE(toasts->InProcess());
  Game::Internal::SetState(state);
  Game::Internal::SetLifetime(game.Lifetime());
  next.Terminate();
}

TEST_F(ToastPanelTest, ARewardShowsAtMostEightCardsOfWhatCame) {
  Frame();
  ClientNotification::Items items;
  for (int i = 0; i < 10; ++i) items.push_back(Item("Food", 100 + i));
  Queue().ShowCustomRewardNotification(NotificationEvent::GemFused, items);
  Queue().ShowCustomRewardNotification(NotificationEvent::Purchased, {Item("Wood", 0)});
  Queue().ShowCustomTextNotification(RichText::Plain("Plain"));
  Frame();
  EXPECT_EQ(toasts->MessageText(), "Received");
  EXPECT_TRUE(toasts->ShowReawardPanel());
  EXPECT_EQ(toasts->itemsContainer->Children().size(), ClientNotificationController::kMaxCards);
  Seconds(1.5);
  EXPECT_EQ(toasts->MessageText(), "Reward:");
  EXPECT_TRUE(toasts->ShowReawardPanel()) << "a reward of nothing still shows its panel";
  Seconds(1.5);
  EXPECT_EQ(toasts->MessageText(), "Plain");
  EXPECT_FALSE(toasts->ShowReawardPanel());
}

}  // namespace
}  // namespace orbisk::widgets_test
