/*
 * Hands serialized payloads straight to a push processor, with no socket or client around it, and
 * checks who hears a push, in what order, and which payloads make Process throw. Most listeners
 * append a word to the fixture's vector, so one comparison shows both who ran and in which order.
 * Each subscription takes a lifetime: terminating the definition behind it ends that listener, and
 * terminating the processor's own lifetime ends them all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "net/notify_service_notification_processor.h"
#include "protocol/messages.h"
#include "protocol/our_serializer.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

NullableBytes TimerBytes(std::string id) {
  TimerId timer;
  timer.Id = std::move(id);
  return OurSerializer::Serialize(timer);
}

class PushDispatcher : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the subscriptions end while calls and pushes still
  // exist.
  ~PushDispatcher() override { owner.Terminate(); }

  LogCapture logs;
  LifetimeDefinition owner = Lifetimes::Define(Lifetime::Eternal());
  NotifyServiceNotificationProcessorImpl pushes{owner.Lifetime()};
  std::vector<std::string> calls;
};

TEST_F(PushDispatcher, CatchAllListenersFirstThenTheNameInOrderOfSubscription) {
  pushes.SubscribeTimerFinished(owner.Lifetime(),
                                [&](const Ref<TimerId>& t) { calls.push_back("a " + t->Id.Value()); });
  pushes.Subscribe(owner.Lifetime(), [&](std::string_view name, const ProtocolValue& payload) {
    calls.push_back("all " + std::string(name) + " " + payload.As<TimerId>()->Id.Value());
  });
  pushes.SubscribeTimerFinished(owner.Lifetime(),
                                [&](const Ref<TimerId>& t) { calls.push_back("b " + t->Id.Value()); });
  pushes.SubscribeTimerAdded(owner.Lifetime(), [&](const Ref<TimerInfo>&) { calls.push_back("added"); });
  pushes.Process("TimerFinished", TimerBytes("t1"));
  // The catch-all listener was subscribed between a and b and still comes first, while a and b
  // keep their own order. The TimerAdded listener stays silent.
  EXPECT_EQ(calls, (std::vector<std::string>{"all TimerFinished t1", "a t1", "b t1"}));
}

TEST_F(PushDispatcher, AFailingListenerIsLoggedAndTheOthersStillRun) {
  logs.ExpectErrors(1);
  // The failing listener is subscribed first, so "second" in calls shows that its exception
  // stopped neither the delivery nor Process.
  pushes.SubscribeTimerFinished(owner.Lifetime(), [&](const Ref<TimerId>&) { throw InvalidOperationError("boom"); });
  pushes.SubscribeTimerFinished(owner.Lifetime(), [&](const Ref<TimerId>&) { calls.push_back("second"); });
  pushes.Process("TimerFinished", TimerBytes("t"));
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(PushDispatcher, ListenersMayEndAndSubscribeWhileAPushIsDelivered) {
  auto first = Lifetimes::Define(owner.Lifetime());
  auto second = Lifetimes::Define(owner.Lifetime());
  pushes.SubscribeTimerFinished(first.Lifetime(), [&](const Ref<TimerId>&) {
    calls.push_back("first");
    second.Terminate();  // a screen that closes in reaction to the push
    pushes.SubscribeTimerFinished(owner.Lifetime(), [&](const Ref<TimerId>&) { calls.push_back("late"); });
  });
  pushes.SubscribeTimerFinished(second.Lifetime(), [&](const Ref<TimerId>&) { calls.push_back("second"); });
  pushes.Process("TimerFinished", TimerBytes("t"));
  // The listener on second ended before its turn and is skipped. The "late" one was added during
  // the delivery, so it gets no part of this push and hears only the next.
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  first.Terminate();
  pushes.Process("TimerFinished", TimerBytes("t"));
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST_F(PushDispatcher, TheOwnersEndEndsEverySubscription) {
  // Both listeners use the eternal lifetime, so nothing but the end of the processor's owner can
  // silence them.
  pushes.SubscribeTimerFinished(Lifetime::Eternal(), [&](const Ref<TimerId>&) { calls.push_back("timer"); });
  pushes.Subscribe(Lifetime::Eternal(), [&](std::string_view, const ProtocolValue&) { calls.push_back("all"); });
  owner.Terminate();
  pushes.Process("TimerFinished", TimerBytes("t"));
  EXPECT_TRUE(calls.empty());
  EXPECT_THROW(pushes.SubscribeTimerFinished(owner.Lifetime(), [](const Ref<TimerId>&) {}), ObjectDisposedError);
}

TEST_F(PushDispatcher, PayloadsAreReadBeforeAnyListenerAndUnknownNamesAreIgnored) {
  pushes.Subscribe(owner.Lifetime(),
                   [&](std::string_view name, const ProtocolValue&) { calls.push_back(std::string(name)); });
  int bonuses = 0;
  pushes.SubscribeDailyBonusReady(owner.Lifetime(), [&](const Ref<Void>& payload) {
    EXPECT_TRUE(payload);
    ++bonuses;
  });
  pushes.Process("DailyBonusReady", Bytes{});  // present but empty: a Void
  EXPECT_EQ(bonuses, 1);
  EXPECT_THROW(pushes.Process("DailyBonusReady", NullableBytes()), DataError);  // no data at all
  // The payload opens field 1 with a length of 5 and then stops.
  EXPECT_THROW(pushes.Process("TimerFinished", Bytes{0x0A, 0x05}), DataError);  // cut short
  pushes.Process("NoSuchPush", Bytes{0xFF});
  pushes.Process("dailybonusready", Bytes{});
  // The catch-all has heard one push out of five: the two that threw were decoded before it could
  // run, and the two unknown names, one differing only in case, never reached it.
  EXPECT_EQ(calls, std::vector<std::string>{"DailyBonusReady"});
  EXPECT_EQ(NotifyServiceNotificationProcessor::PayloadType("TimerAdded"), &typeid(TimerInfo));
  EXPECT_EQ(NotifyServiceNotificationProcessor::PayloadType("timeradded"), nullptr);
}

TEST_F(PushDispatcher, PushesOfOnePayloadTypeReachOnlyTheirOwnName) {
  // Both names carry a TimerInfo, so routing by payload type alone would call both listeners.
  pushes.SubscribeTimerAdded(owner.Lifetime(), [&](const Ref<TimerInfo>&) { calls.push_back("added"); });
  pushes.SubscribeTimerUpdated(owner.Lifetime(), [&](const Ref<TimerInfo>&) { calls.push_back("updated"); });
  pushes.Process("TimerUpdated", Bytes{});
  EXPECT_EQ(calls, std::vector<std::string>{"updated"});
}

}  // namespace
}  // namespace orbisk
