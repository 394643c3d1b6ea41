/*
 * Drives ScreenUtil through two fake screens: a root that stands for the window and a provider
 * that has to follow it. The state is static, so the fixture resets it before and after a test. A
 * change is noticed on a frame of the stage or on a direct call of Watch, then copied to the
 * provider and announced to the listeners. Listeners are known by their shared pointer, and a
 * subscription lasts until it is disposed.
 */
#include "screens/account/screen_util.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/errors.h"
#include "engine/scene/stage.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

class FakeScreen final : public IFullscreen {
 public:
  explicit FakeScreen(bool full = false) : full(full) {}
  bool IsFullscreen() const override { return full; }
  void SetFullscreen() override { full = true; }
  void SetNormal() override { full = false; }
  // Public, so that a test can change it behind ScreenUtil's back, as the system would.
  bool full;
};

class ScreenUtilTest : public ::testing::Test {
 protected:
  ScreenUtilTest() {
    ScreenUtil::Reset();
    ScreenUtil::SetRoot(root);
    ScreenUtil::AddProvider(other);
  }
  ~ScreenUtilTest() override { ScreenUtil::Reset(); }

  LogCapture log;
  engine::Stage stage;
  // The root starts full and the provider does not, so the first frame has a difference to pass
  // on.
  std::shared_ptr<FakeScreen> root = std::make_shared<FakeScreen>(true);
  std::shared_ptr<FakeScreen> other = std::make_shared<FakeScreen>(false);
};

TEST_F(ScreenUtilTest, AStartInFullScreenIsAnnouncedOnTheFirstFrameAndProvidersFollow) {
  int heard = 0;
  auto listener = std::make_shared<const std::function<void()>>([&] { ++heard; });
  auto subscription = ScreenUtil::SubscribeOnChange(listener);
  // Subscribing alone announces nothing; the first frame does.
  EXPECT_EQ(heard, 0);
  stage.Step(0.03);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(other->full) << "kept in step with the window";
  stage.Step(0.03);
  EXPECT_EQ(heard, 1) << "announced once";

  // A change made outside the game is noticed on the next frame.
  root->full = false;
  stage.Step(0.03);
  EXPECT_EQ(heard, 2);
  EXPECT_FALSE(other->full);
}

TEST_F(ScreenUtilTest, TheSetterSwitchesWhateverItIsGivenAndAFailingListenerIsLogged) {
  // Both calls toggle, whatever the argument: full to window, then window to full.
  ScreenUtil::SetIsFullscreen(true);
  EXPECT_FALSE(root->full) << "true while in full screen switches to a window";
  ScreenUtil::SetIsFullscreen(false);
  EXPECT_TRUE(root->full);
  EXPECT_TRUE(other->full);

  int heard = 0;
  auto failing = std::make_shared<const std::function<void()>>([] { throw std::runtime_error("broken"); });
  auto counting = std::make_shared<const std::function<void()>>([&] { ++heard; });
  // The failing listener comes first, so the second being heard shows that an exception does not
  // stop the round.
  auto first = ScreenUtil::SubscribeOnChange(failing);
  auto second = ScreenUtil::SubscribeOnChange(counting);
  log.ExpectErrors(1);
  ScreenUtil::Watch();
  EXPECT_EQ(heard, 1);
}

TEST_F(ScreenUtilTest, AListenerSubscribesOnceUntilItsSubscriptionIsDisposed) {
  auto listener = std::make_shared<const std::function<void()>>([] {});
  auto subscription = ScreenUtil::SubscribeOnChange(listener);
  EXPECT_THROW((void)ScreenUtil::SubscribeOnChange(listener), ArgumentError);
  subscription.Dispose();
  // A second disposal must do nothing. After it the same listener can subscribe again.
  subscription.Dispose();
  auto again = ScreenUtil::SubscribeOnChange(listener);
}

}  // namespace
}  // namespace orbisk
