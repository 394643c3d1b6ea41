// The news from the game menu: the newest first, every unread entry opening by itself and read once, the picture
// from the sandbox's HTTP side, the button's address handed to the opener, and the archive of older news.
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/scroll_view.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "sandbox/call_context.h"
#include "sandbox/handler_table.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "screens/profile/news_tabs.h"
#include "state/player_state.h"
#include "ui/binders/url_to_image_binder.h"
#include "ui/links.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class NewsJourney : public Journey {
 protected:
  NewsJourney() {
    Links::SetOpener([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
  }
  ~NewsJourney() override { Links::SetOpener({}); }

  Player OpenNews() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    player.Tap("Menu");
    player.Frames(kSettle);
    player.Tap("ShowNews");
    player.Frames(kSettle * 3);
    return player;
  }

  // The list scrolled to its end, where the oldest entry lies (below the window's height on a PC).
  static void ScrollToTheEnd(Player& player) {
    for (const auto& list : player.Stage().FindObjectsOfType<engine::ui::ScrollView>())
      list->SetVerticalNormalizedPosition(0);
    player.Frames(2);
  }

  std::vector<std::string> opened;
};

TEST_P(NewsJourney, UnreadEntriesOpenByThemselvesAndAreReadOnce) {
  Player player = OpenNews();
  const auto screen = player.Screen();
  const auto at = [&](const std::string& text) { return std::ranges::find(screen, text) - screen.begin(); };
  EXPECT_LT(at("Marches keep together"), at("The spring tournament")) << "the newest first";
  EXPECT_LT(at("The spring tournament"), at("Welcome to the sandbox"));
  EXPECT_EQ(player.CallsOf("NewsRead"), 3);
  player.Picture("NewsTab");
  ScrollToTheEnd(player);
  EXPECT_TRUE(player.Sees("Nothing here is real.")) << "an unread entry is open";

  player.Tap("Read more");
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/tournament"});

  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("ShowNews");
  player.Frames(kSettle * 3);
  EXPECT_EQ(player.CallsOf("NewsRead"), 3) << "read once";
  ScrollToTheEnd(player);
  player.Tap("Welcome to the sandbox");
  player.Frames(2);
  ScrollToTheEnd(player);
  EXPECT_FALSE(player.Sees("Nothing here is real.")) << "closed";
  player.Tap("Welcome to the sandbox");
  player.Frames(2);
  ScrollToTheEnd(player);
  EXPECT_TRUE(player.Sees("Nothing here is real.")) << "open again";
  EXPECT_EQ(player.CallsOf("NewsRead"), 3) << "reopening a read entry sends nothing";
}

// The tournament's picture is shown whole in its box, in its own proportions, not stretched to the box's.
TEST_P(NewsJourney, ThePictureKeepsItsProportions) {
  Player player = OpenNews();
  int pictures = 0;
  for (const auto& binder : player.Stage().FindObjectsOfType<URLToImageBinder>()) {
    if (!binder->image || !binder->image->Object().ActiveInHierarchy() || !binder->image->GetSprite().Valid()) continue;
    ++pictures;
    const auto& sprite = binder->image->GetSprite();
    const Rect shown = binder->image->Object().Transform().WorldRect();
    const Rect box = binder->image->Object().Parent()->Transform().WorldRect();
    ASSERT_GT(shown.height, 0.0f);
    EXPECT_NEAR(shown.width / shown.height, sprite.size.x / sprite.size.y, 0.02f);
    EXPECT_LE(shown.width, box.width + 0.5f);
    EXPECT_LE(shown.height, box.height + 0.5f);
  }
  EXPECT_EQ(pictures, 1) << "the tournament's picture";
}

// A picture that does not come (the server has none at its address) leaves its entry without one: no spinner, and no
// empty frame where the picture would have stood, over the entry's text.
TEST_P(NewsJourney, APictureThatDoesNotComeLeavesNoFrame) {
  Server().AddHandlers([](sandbox::HandlerTable& table) {
    table.On<sandbox::rpc::GetActiveNews>([](sandbox::CallContext& call, const Culture&) {
      const std::string& bundle = call.World().GameDataUrl();
      auto entry = MakeRef<NewsEntry>();
      entry->NewsId = 1;
      entry->TimeUtcTicks = call.Now().Ticks();
      entry->Title = std::string("The lost banner");
      entry->FullDescription = std::string("Its picture never came.");
      entry->ImageUri = bundle.substr(0, bundle.find("/gd/")) + "/news/lost.png";
      NewsList news;
      news.Messages.push_back(entry);
      return news;
    });
  });
  Player player = OpenNews();
  EXPECT_TRUE(player.Sees("The lost banner"));
  EXPECT_TRUE(player.Sees("Its picture never came.")) << "the unread entry is open";
  int frames = 0;
  for (const auto& binder : player.Stage().FindObjectsOfType<URLToImageBinder>(engine::Inactive::Include)) {
    // The shown entry's, not the template's.
    const auto entry = binder->image ? binder->image->GetComponentInParent<NewsItem>(engine::Inactive::Include)
                                     : engine::Handle<NewsItem>();
    if (!entry || !entry->Object().ActiveInHierarchy()) continue;
    ++frames;
    EXPECT_FALSE(binder->image->Object().Parent()->ActiveInHierarchy()) << "the picture's frame stands empty";
    EXPECT_FALSE(binder->spinner && binder->spinner->ActiveInHierarchy()) << "the spinner still turns";
  }
  EXPECT_EQ(frames, 1) << "the entry's picture";
  player.Picture("NewsWithoutItsPicture");
}

TEST_P(NewsJourney, TheArchiveShowsOlderNewsRead) {
  Player player = OpenNews();
  player.Tap("OpenArchive");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("The sandbox opens"));
  EXPECT_TRUE(player.Sees("Alliances arrive"));
  EXPECT_FALSE(player.Sees("The first kingdom is open to every player.")) << "read entries show closed";
  EXPECT_EQ(player.CallsOf("NewsRead"), 3) << "the archive tells the server nothing";
  player.Picture("NewsArchiveTab");
}

ORBISK_JOURNEY_KINDS(NewsJourney);

}  // namespace
}  // namespace orbisk::journeys
