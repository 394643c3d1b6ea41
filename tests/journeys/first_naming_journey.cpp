// The first naming that ends the opening campaign: the carousel of each gender's avatars keeps its place when the
// player switches back, a name of the wrong length is refused before sending, a name that another player holds comes
// back refused and the screen says why, and a generated name is saved with the chosen avatar, for nothing. A tap on a
// picture of the carousel chooses it, as the arrows do.
#include <cstdint>
#include <string>

#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "game/game.h"
#include "journeys/support/journey.h"
#include "model/format/data_format_ex.h"
#include "protocol/messages.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "screens/profile/change_name_and_user_pic_tab.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "ui/lists/horizontal_infinity_scroll_view.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/navigation/navigator.h"
#include "ui/screen_ids.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kSettle = 12;

class FirstNamingJourney : public Journey {
 protected:
  static engine::Handle<ChangeNameAndUserPicTab> Tab(Player& player) {
    const auto tabs = player.Stage().FindObjectsOfType<ChangeNameAndUserPicTab>();
    return tabs.empty() ? engine::Handle<ChangeNameAndUserPicTab>{} : tabs.front();
  }

  // Opens the naming tab once the game's schedule has started; empty if it did not open.
  static engine::Handle<ChangeNameAndUserPicTab> OpenNaming(Player& player) {
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    if (!Navigator::Current().OpenTab(WindowId::ChangeNameAndUserPic, 0, {})) return {};
    player.Frames(kSettle);
    return Tab(player);
  }

  static void TypeName(Player& player, const std::string& name) {
    player.Tap("PlayerName");
    player.Press('a', engine::kModCtrl);
    player.Type(name);
    player.Press(engine::keys::kReturn);
    player.Frames(2);
  }

  static void Save(Player& player) {
    player.Tap("Save");
    player.Frames(kSettle);
  }

  // A second lord in the sandbox's world, with a city of its own; its name.
  std::string AddAnotherLord() {
    const std::string name = "Lady Rowena";
    Server().Run([&](sandbox::SandboxWorld& world) {
      sandbox::Account account;
      account.Id = 9'200'001;
      account.Name = name;
      account.CreatedAt = world.Now().Ticks();
      auto& lord = world.Players()[account.Id];
      lord.Account = account;
      lord.State = sandbox::StarterCity::Make(account, world.GameData().Bundle(), world.Now());
      lord.State->UserInfo->UserName = name;
    });
    return name;
  }
};

TEST_P(FirstNamingJourney, AvatarAndNameAreSavedTogetherAndARefusalIsShown) {
  Player player = SignIn(GetParam());
  auto tab = OpenNaming(player);
  ASSERT_TRUE(tab);
  EXPECT_TRUE(player.Sees("Who are you?"));
  EXPECT_TRUE(player.Sees(Game::State().PlayerName())) << "the name field starts with the current name";
  EXPECT_EQ(tab->SelectedAvatarId(), UserAvatarKind::AvatarMale1);
  EXPECT_TRUE(player.Sees(DataFormatEx::ToCommaString(std::uint64_t{1000})))
      << "the gold for linking a social account reads as the game's other numbers do, where it read 1000";
  player.Picture("ChangeNameAndUserPicTab");

  // The carousel moves one cell a tap; each gender keeps its last place.
  player.Tap("NextAvatar");
  player.Wait(1s);
  EXPECT_EQ(tab->SelectedAvatarId(), UserAvatarKind::AvatarMale2);
  player.Tap("Female");
  player.Wait(1s);
  EXPECT_EQ(tab->SelectedAvatarId(), UserAvatarKind::AvatarFemale1);
  player.Tap("NextAvatar");
  player.Wait(1s);
  player.Tap("NextAvatar");
  player.Wait(1s);
  EXPECT_EQ(tab->SelectedAvatarId(), UserAvatarKind::AvatarFemale3);
  player.Picture("ChangeNameAndUserPicFemale");
  player.Tap("Male");
  player.Wait(1s);
  EXPECT_EQ(tab->SelectedAvatarId(), UserAvatarKind::AvatarMale2) << "the first list's last avatar";
  player.Tap("Female");
  player.Wait(1s);
  EXPECT_EQ(tab->SelectedAvatarId(), UserAvatarKind::AvatarFemale3);

  // Too short: refused before sending.
  TypeName(player, "  Abc ");
  Save(player);
  EXPECT_TRUE(player.Sees("This name is too short or too long."));
  EXPECT_EQ(player.CallsOf("SetTutorialNameAndAvatar"), 0);
  player.Tap("Ok");
  player.Frames(kSettle);

  // Held by another lord: the server refuses, the screen says so and stays, the record keeps its name.
  const auto own = Game::State().StartUserInfo()->UserId->Id;
  const std::string taken = AddAnotherLord();
  const std::string before = Game::State().PlayerName();
  TypeName(player, taken);
  Save(player);
  EXPECT_EQ(player.CallsOf("SetTutorialNameAndAvatar"), 1);
  EXPECT_TRUE(player.Sees("This name is already taken."));
  player.Picture("ChangeNameAndUserPicTaken");
  player.Tap("Ok");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Who are you?")) << "the screen stays for another try";
  EXPECT_EQ(Game::State().PlayerName(), before);

  // A generated name, saved with the chosen avatar.
  player.Tap("RandomName");
  player.Frames(kSettle);
  const std::string generated = tab->RandomName();
  ASSERT_FALSE(generated.empty());
  EXPECT_TRUE(player.Sees(generated));
  Save(player);
  EXPECT_EQ(player.CallsOf("SetTutorialNameAndAvatar"), 2);
  EXPECT_FALSE(player.Sees("Who are you?")) << "the screen went back";
  EXPECT_EQ(Game::State().PlayerName(), generated);
  const auto& avatar = Game::State().StartUserInfo()->UserAvatarInfo;
  ASSERT_TRUE(avatar);
  EXPECT_EQ(avatar->Avatar, static_cast<std::uint32_t>(UserAvatarKind::AvatarFemale3));
  EXPECT_FALSE(avatar->UseSocialIcon);
  std::string kept;
  Server().Run([&](sandbox::SandboxWorld& world) {
    if (auto* self = world.FindPlayer(own)) kept = std::string(self->State->UserInfo->UserName.Value());
  });
  EXPECT_EQ(kept, generated) << "the sandbox keeps the name made of the generated parts";
}

// The player taps the picture beside the chosen one, then the one on its other side, twice: each tapped picture is
// the one chosen.
TEST_P(FirstNamingJourney, ATapOnAPictureOfTheCarouselChoosesIt) {
  Player player = SignIn(GetParam());
  auto tab = OpenNaming(player);
  ASSERT_TRUE(tab);
  const auto strip = player.Stage().FindObjectOfType<HorizontalInfinityScrollView>();
  ASSERT_TRUE(strip);
  // Taps the middle of the cell `step` places from the middle one, where the player sees its picture.
  const auto tapBeside = [&](int step) {
    const auto& cells = strip->Cells();
    const auto middle = static_cast<int>(cells.size()) / 2;
    const auto& cell = cells[static_cast<std::size_t>(middle + step)];
    const auto canvas = cell->Object().GetComponentInParent<engine::ui::Canvas>();
    ASSERT_TRUE(canvas);
    const float scale = canvas->Scale().pixelsPerUnit;
    const Rect world = cell->Object().Transform().WorldRect();
    engine::InputInjector(player.Stage())
        .Tap({(world.x + world.width / 2) * scale, (world.y + world.height / 2) * scale});
    player.Wait(1s);
  };
  EXPECT_EQ(tab->SelectedAvatarId(), UserAvatarKind::AvatarMale1);
  tapBeside(1);
  EXPECT_EQ(tab->SelectedAvatarId(), UserAvatarKind::AvatarMale2) << "the picture right of the chosen one";
  tapBeside(-1);
  EXPECT_EQ(tab->SelectedAvatarId(), UserAvatarKind::AvatarMale1) << "the picture left of it, once it has come in";
  tapBeside(-1);
  EXPECT_EQ(tab->SelectedAvatarId(), UserAvatarKind::AvatarMale5) << "round the ring";
  player.Picture("ChangeNameAndUserPicTapped");
}

// The city a new lord was given bears the lord's first name; once the player names themselves, the city on the map
// bears the new name, in the own record and in what the map shows of the city.
TEST_P(FirstNamingJourney, TheCityTakesTheNameTheLordChose) {
  Player player = SignIn(GetParam());
  const std::string first = Game::State().PlayerName();
  auto tab = OpenNaming(player);
  ASSERT_TRUE(tab);
  const std::string chosen = "Sir Aldwin";
  TypeName(player, chosen);
  Save(player);
  ASSERT_EQ(Game::State().PlayerName(), chosen);
  EXPECT_EQ(Game::State().StartUserInfo()->CityName.Value(), chosen + "'s hold");

  player.ShowKingdom();
  player.Frames(kSettle);
  ASSERT_TRUE(KingdomNavigation::OpenMapObject(*Game::State().MapManager().Context().User().Location()));
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("This is your city."));
  EXPECT_TRUE(player.Sees(chosen + "'s hold"));
  EXPECT_FALSE(player.Sees(first + "'s hold"));
  player.Picture("OwnCityRenamed");
}

ORBISK_JOURNEY_KINDS(FirstNamingJourney);

}  // namespace
}  // namespace orbisk::journeys
