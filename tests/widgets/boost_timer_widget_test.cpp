/*
 * Checks what a booster card shows of a timer in the timer table, with the current time set at
 * 1000 s. The timer manager and time source are handed to Game before a card is set up, and the
 * card finds its timer by the id in its data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/monotonic_clock.h"
#include "game/game.h"
#include "game/timer_manager.h"
#include "gamedata/time_source.h"
#include "model/format/data_format_ex.h"
#include "ui/widgets/game/generic_boost_timer_widget.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

// Times are counted in ten-millionths of a second.
constexpr std::int64_t kSecond = 10'000'000;

struct BoostTimerTest : WidgetsTest {
  ManualMonotonicClock clock{0};
  std::shared_ptr<TimerManager> timers = std::make_shared<TimerManager>(Lifetime::Eternal());
  engine::Handle<GenericBoostTimerWidget> card = Make<GenericBoostTimerWidget>();

  BoostTimerTest() {
    Game::Internal::SetTimers(timers);
    Game::Internal::SetTimeSource(std::make_shared<TimeSource>(1000 * kSecond, clock));
  }
  ~BoostTimerTest() override {
    // Game holds both globally, so they are cleared here to keep them out of the next test.
    Game::Internal::SetTimers(nullptr);
    Game::Internal::SetTimeSource(nullptr);
  }

  static Ref<ActiveBoosterCardData> Card(int timer) {
    auto card = MakeRef<ActiveBoosterCardData>();
    card->BoosterId = std::string("Booster3_1");
    card->TimerId = MakeRef<TimerId>();
    card->TimerId->Id = std::to_string(timer);
    return card;
  }
};

TEST_F(BoostTimerTest, ShowsTheTimerFoundAtInitUntilRebound) {
  auto timer = MakeRef<TimerInfo>();
  timer->Id = MakeRef<TimerId>();
  timer->Id->Id = std::string("4");
  timer->StartTime = 960 * kSecond;
  timer->FinishTime = 1060 * kSecond;
  timer->BoostSeconds = 20;  // ends at 1040 s: 40 s left of 100
  timers->AddTimer(timer);
  card->Init(Card(4));
  // The 20 boosted seconds count as done: 40 s have passed since 960, and (40 + 20) / 100 gives
  // 0.6.
  EXPECT_FLOAT_EQ(card->TimerProgress(), 0.6f);
  EXPECT_EQ(card->TimerText(), DataFormatEx::ToTimeString(std::uint64_t{40}, false));
  EXPECT_FALSE(card->TimerText().empty());

  card->Init(Card(5));  // unknown to the timer table
  // Setting up again must drop timer 4 entirely, not leave its progress or text behind.
  EXPECT_EQ(card->Timer(), nullptr);
  EXPECT_EQ(card->TimerProgress(), 0.0f);
  EXPECT_EQ(card->TimerText(), "");
  EXPECT_EQ(card->BoostDescription(), "");  // no game data here
}

}  // namespace
}  // namespace orbisk::widgets_test
