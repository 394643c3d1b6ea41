// The player's own profile from the game menu, and its renames and picture: names too short and too long are refused
// before sending, an unchanged one sends nothing, a generated city name goes as its parts, a rename without a card
// or the gold for one buys nothing, and the same picture again sends nothing.
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/ui/image.h"
#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/inventory_counts.h"
#include "journeys/support/journey.h"
#include "protocol/messages.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "screens/profile/citadel_profile_tab.h"
#include "state/player_state.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class ProfileJourney : public Journey {
 protected:
  Player OpenProfile() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    player.Tap("Menu");
    player.Frames(kSettle);
    player.Tap("ShowProfile");
    player.Frames(kSettle);
    return player;
  }

  // Sets the sandbox player's count of an item and tells the client, as a purchase elsewhere would.
  void SetCount(Player& player, const std::string& id, std::uint64_t count) {
    journeys::SetCounts(Server(), player, {{id, count}});
  }

  static void TypeName(Player& player, const std::string& name) {
    player.Tap("NameInput");
    player.Press('a', engine::kModCtrl);
    player.Type(name);
    player.Press(engine::keys::kReturn);
    player.Frames(2);
  }

  static void Use(Player& player) {
    player.Tap("Use");
    player.Frames(kSettle);
  }

  // The banner of the shown profile, when the profile shows one at all.
  static engine::Handle<GenericAllianceBannerWidget> ShownBanner(Player& player) {
    for (const auto& tab : player.Stage().FindObjectsOfType<Citadel_ProfileTab>()) {
      if (tab->Object().ActiveInHierarchy() && tab->_banner && tab->_banner->Object().ActiveInHierarchy())
        return tab->_banner;
    }
    return {};
  }
};

TEST_P(ProfileJourney, TheProfileShowsThePlayerTheCityTheHeroAndNoAlliance) {
  Player player = OpenProfile();
  EXPECT_TRUE(player.Sees(Game::State().PlayerName()));
  EXPECT_TRUE(player.Sees("Time in the game"));
  EXPECT_TRUE(player.Sees("Kingdom 1"));
  EXPECT_TRUE(player.Sees("You are in no alliance yet."));
  EXPECT_FALSE(ShownBanner(player)) << "a lord of no alliance has no banner, and no empty place for one";
  EXPECT_EQ(player.CallsOf("GetUserOnlineTime"), 1);
  player.Picture("CitadelProfileTab");
}

TEST_P(ProfileJourney, AMembersProfileShowsTheAlliancesBannerAndName) {
  Player player = SignIn(GetParam());
  JoinSilverOaks(Server(), player, AllianceMemberRank::Rookie);
  player.WaitUntil([] { return Game::State().AlliancesManager().UserHasAlliance(); });
  player.Tap("Menu");
  player.Frames(kSettle);
  player.Tap("ShowProfile");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("[OAK] Silver Oaks"));
  EXPECT_FALSE(player.Sees("You are in no alliance yet."));
  const auto banner = ShownBanner(player);
  ASSERT_TRUE(banner);
  for (const auto& picture : {banner->bannerColor, banner->bannerShield, banner->bannerLogo}) {
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->Enabled() && picture->ShownSprite().Valid()) << "the banner's place shows its pictures";
  }
  player.Picture("CitadelProfileTabMember");
}

TEST_P(ProfileJourney, PlayerNamesOfFourToFifteenCharactersAreSentAndOthersRefused) {
  Player player = OpenProfile();
  SetCount(player, "CardChangePlayerName", 5);
  player.Tap("ChangePlayerName");
  player.Frames(kSettle);
  player.Picture("UserChangeNamePopup");

  // Unchanged, but for the blanks around it: closes without a request.
  TypeName(player, "  " + Game::State().PlayerName() + " ");
  Use(player);
  EXPECT_EQ(player.CallsOf("ChangePlayerName"), 0);
  EXPECT_FALSE(player.Sees("Your name"));

  player.Tap("ChangePlayerName");
  player.Frames(kSettle);
  for (const std::string refused : {"Abc", "Abcdefghijklmnop"}) {
    SCOPED_TRACE(refused);
    TypeName(player, refused);
    Use(player);
    EXPECT_TRUE(player.Sees("This name is too short or too long."));
    player.Tap("Ok");
    player.Frames(kSettle);
  }
  EXPECT_EQ(player.CallsOf("ChangePlayerName"), 0);

  TypeName(player, "Abcd");
  Use(player);
  EXPECT_EQ(player.CallsOf("ChangePlayerName"), 1);
  EXPECT_TRUE(player.Sees("Abcd")) << "the profile shows the new name";
  EXPECT_FALSE(player.Sees("Your name")) << "the used card closes the popup";

  player.Tap("ChangePlayerName");
  player.Frames(kSettle);
  TypeName(player, "Abcdefghijklmno");
  Use(player);
  EXPECT_EQ(player.CallsOf("ChangePlayerName"), 2);
  EXPECT_TRUE(player.Sees("Abcdefghijklmno"));
  EXPECT_EQ(Game::State().PlayerName(), "Abcdefghijklmno");
}

// Closed by its cross, the popup fades out on the frames that follow at once, and the loop stays awake for each of
// them: no half-faded frame is left on the screen until something else wakes it.
TEST_P(ProfileJourney, APopupClosedByItsCrossFadesOutWithTheLoopAwake) {
  Player player = OpenProfile();
  player.Tap("ChangePlayerName");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Your name"));
  player.Tap("PopupClose");
  int frames = 0;
  for (; player.Sees("Your name") && frames < kSettle; ++frames) {
    EXPECT_EQ(player.Stage().NextWake().value_or(1.0), 0.0) << "asleep in frame " << frames << " of the fade";
    player.Frame();
  }
  EXPECT_LE(frames, 5) << "a frame to start, then a fade of 0.12 s at 30 frames a second";
  EXPECT_TRUE(player.Sees("Time in the game")) << "the profile again";
}

TEST_P(ProfileJourney, AGeneratedCityNameGoesAsItsParts) {
  Player player = OpenProfile();
  SetCount(player, "CardChangeCityName", 1);
  player.Tap("ChangeCityName");
  player.Frames(kSettle);
  player.Tap("RandomName");
  player.Frames(kSettle);
  player.Picture("CityChangeNamePopUp");
  Use(player);
  EXPECT_EQ(player.CallsOf("ChangeNameData"), 1);
  EXPECT_EQ(player.CallsOf("ChangeCityName"), 0);
  EXPECT_TRUE(player.Sees("Gold Haven"));
  EXPECT_FALSE(player.Sees("Use")) << "the used card closes the popup";
  EXPECT_EQ(Game::State().StartUserInfo()->CityName.Value(), "Gold Haven");
}

TEST_P(ProfileJourney, ARenameWithoutACardOrTheGoldForOneIsRefused) {
  Player player = OpenProfile();
  SetCount(player, "CardChangePlayerName", 0);
  SetCount(player, "Gold", 0);
  player.Tap("ChangePlayerName");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Use"));
  player.Tap("Buy");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ChangePlayerName"), 0);
  EXPECT_TRUE(player.Sees("Not enough gold"));
}

TEST_P(ProfileJourney, AnAvatarChosenIsSentAndTheSameAgainSendsNothing) {
  Player player = OpenProfile();
  SetCount(player, "CardChangePlayerAvatar", 2);
  player.Tap("ChangeUserpic");
  player.Frames(kSettle);
  player.Tap("Avatar3");
  player.Frames(2);
  player.Picture("UserChangeAvatarPopup");
  Use(player);
  EXPECT_EQ(player.CallsOf("ChangePlayerAvatar"), 1);
  EXPECT_EQ(Game::State().StartUserInfo()->UserAvatarInfo->Avatar, 3u);

  player.Tap("ChangeUserpic");
  player.Frames(kSettle);
  player.Tap("Avatar3");
  player.Frames(2);
  Use(player);
  EXPECT_EQ(player.CallsOf("ChangePlayerAvatar"), 1) << "the same picture again";
}

ORBISK_JOURNEY_KINDS(ProfileJourney);

}  // namespace
}  // namespace orbisk::journeys
