// The alliance halls, as the chief of the sandbox's alliance, which holds the first hall: the list from the top
// panel and from the game menu, a hall opened from the map with a tab for each of the kingdom's halls; the tax set
// and its cooldown running out, and left alone by a rookie; the members to help in the alliance's order and the
// shared limit of a convoy, an amount typed alone chosen; a convoy to the warrior, seen on its way and on the map,
// and one to the player arriving in the city's storage; a refusal, and a refused load of the convoys; the stationed
// armies and their details; troops sent from the tab stationed in the hall; a new alliance's empty hall; and the
// top panel's button through the shields' cycle.
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/rect.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/slider.h"
#include "engine/world/world_context.h"
#include "game/game.h"
#include "journeys/home_city.h"
#include "journeys/support/button_rows.h"
#include "journeys/support/journey.h"
#include "journeys/support/picture_shape.h"
#include "journeys/support/screen_reader.h"
#include "journeys/word_fit.h"
#include "map/controllers/map_gui_cell_tooltips.h"
#include "map/view/map_root.h"
#include "map/view/map_view_manager.h"
#include "model/format/data_format_ex.h"
#include "sandbox/alliance_book.h"
#include "sandbox/hall_book.h"
#include "sandbox/inventory.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "screens/alliance/alliance_hall_aid.h"
#include "screens/alliance/alliance_halls.h"
#include "screens/alliance/alliance_home_tab.h"
#include "screens/alliance/alliance_info.h"
#include "screens/hud/town_top_offers_part.h"
#include "screens/kingdom/alliance_hall.h"
#include "state/client_alliance_hall_manager.h"
#include "state/client_inventory.h"
#include "state/map/map_context.h"
#include "state/map/map_kingdom_manager.h"
#include "state/map/map_manager.h"
#include "state/map/map_marches_manager.h"
#include "state/map/map_user_marches_manager.h"
#include "state/player_state.h"
#include "ui/frames/tab_marker.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/smart_slider.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

constexpr int kSettle = 12;
constexpr const char* kOaksHall = "Hall of the West Crags";

class AllianceHallsJourney : public Journey {
 protected:
  // The rows of the list are laid out one under the other from its top and fill its viewport: the second lies
  // wholly inside it, under the first, and the last one laid out reaches its foot.
  static void ExpectRowsFillTheList(const AllianceHallListTab& list) {
    ASSERT_TRUE(list._infiniteScroll);
    const auto& scroll = *list._infiniteScroll;
    const Rect view = scroll.Object().Transform().WorldRect();
    std::vector<Rect> rows;
    for (const auto& info : scroll.VisibleObjs()) {
      ASSERT_TRUE(info.obj);
      if (static_cast<std::size_t>(info.index) >= rows.size()) rows.resize(static_cast<std::size_t>(info.index) + 1);
      rows[static_cast<std::size_t>(info.index)] = info.obj->Transform().WorldRect();
    }
    ASSERT_GE(rows.size(), 2u) << "one row laid out in a viewport " << view.height << " high";
    const Rect& first = rows[0];
    const Rect& second = rows[1];
    EXPECT_GT(second.height, 0);
    EXPECT_GE(second.y + 1, view.y) << "the second row is below the viewport";
    EXPECT_LE(second.Top(), view.Top() + 1) << "the second row is above the viewport";
    EXPECT_LE(second.Top(), first.y + 1) << "the second row reaches into the first";
    EXPECT_LE(rows.back().y, view.y + 1) << "the rows end above the viewport's foot";
  }

  // Signed in as the chief of Silver Oaks, which holds the first hall.
  Player Chief() {
    Player player = Enter();
    OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
      auto& book = world.Alliances();
      auto& oaks = book.Fellowship(sandbox::StarterCity::Kingdom);
      book.AddMember(oaks, self.Account.Id);
      oaks.Played.front()->Rank = AllianceMemberRank::General;
      oaks.Played.front()->AllianceMemberRoles.clear();
      sandbox::AllianceBook::SetStanding(self, oaks.Info, AllianceMemberRank::Chief,
                                         {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)}, pushes);
    });
    // The hall list as the server has it now, the new holder's members included.
    Game::State().AllianceHallManager().GetAllianceHalls();
    player.Frames(kSettle);
    return player;
  }

  static void Settle(Player& player) { player.Frames(kSettle); }

  template <class T>
  static engine::Handle<T> Shown(Player& player) {
    for (const auto& found : player.Stage().FindObjectsOfType<T>())
      if (found->Object().ActiveInHierarchy()) return found;
    return {};
  }

  // The hall's window from the list of the game menu.
  static void OpenOaksHall(Player& player) {
    player.Tap("Menu");
    Settle(player);
    player.Tap("ShowAllianceHalls");
    Settle(player);
    player.TapBeside(kOaksHall, "ShowHall");
    Settle(player);
  }

  // The window of the alliance that holds the hall, from the hall's window.
  static void OpenHolderOfOaksHall(Player& player) {
    OpenOaksHall(player);
    player.Tap("ShowHolder");
    Settle(player);
  }

  static void OpenTab(Player& player, const char* title) {
    player.Tap(title);
    Settle(player);
  }

  std::uint64_t Stored(const char* item) {
    std::uint64_t count = 0;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* hall = world.Halls().Find(world.GameData().Bundle(), world.Alliances(), sandbox::StarterCity::Kingdom, 1);
      for (const auto& stored : hall->Storage->Items)
        if (stored->Itemid.Value() == item) count = stored->Count;
    });
    return count;
  }

  // Types over what the field shows.
  static void TypeAmount(Player& player, const std::string& resource, const std::string& amount) {
    player.Tap("amount_" + resource);
    for (int i = 0; i < 16; ++i) player.Press(engine::keys::kBackspace);
    player.Type(amount);
    player.Press(engine::keys::kReturn);
    player.Frames(2);
  }

  // Finds the member by a part of the name and opens the convoy to it.
  static void SendTo(Player& player, const std::string& name) {
    player.Tap("HallAidSearch");
    player.Type(name);
    player.Tap("HallAidSearchButton");
    player.Frames(4);
    auto aid = Shown<AllianceHallResourcesAidTab>(player);
    ASSERT_TRUE(aid);
    ASSERT_EQ(aid->ShownMembers().size(), 1u);
    player.Tap("Send");
    Settle(player);
  }
};

// The halls' button of the top panel, shown or not.
engine::Handle<engine::SceneObject> HallsButton(Player& player) {
  const std::function<engine::Handle<engine::SceneObject>(const engine::SceneObject&)> find =
      [&find](const engine::SceneObject& object) -> engine::Handle<engine::SceneObject> {
    for (const auto& child : object.Children()) {
      if (child->Name() == "AllianceHalls") return child;
      if (auto found = find(*child)) return found;
    }
    return {};
  };
  for (const auto& part : player.Stage().FindObjectsOfType<TownTopOffersPart>(engine::Inactive::Include))
    if (auto found = find(part->Object())) return found;
  return {};
}

bool ShowsHallsButton(Player& player) {
  const auto button = HallsButton(player);
  return button && button->ActiveInHierarchy();
}

// Whether a shield is drawn on the halls' button, among what is shown.
bool ShowsHallsShield(Player& player) {
  const auto button = HallsButton(player);
  if (!button || !button->ActiveInHierarchy()) return false;
  for (const auto& image : player.Stage().FindObjectsOfType<engine::ui::Image>())
    if (image->SpriteName() == "icon_shield" && image->Object().ActiveInHierarchy() &&
        image->Object().IsChildOf(*button))
      return true;
  return false;
}

// The top panel's halls' button through the cycle: hidden while the shields have more than a day to stand, then shown
// with its time and the shield on it in their last day, and without the shield once they are down.
TEST_P(AllianceHallsJourney, TheTopPanelShowsTheCycleWithTheShieldInItsLastDay) {
  Player player = Chief();
  ASSERT_TRUE(HallsButton(player));
  EXPECT_FALSE(ShowsHallsButton(player)) << "three days of shields to come";

  Clock().Advance(TimeSpan::FromDays(2).Ticks() + TimeSpan::FromHours(1).Ticks());
  player.Frames(60);
  ASSERT_TRUE(Game::State().AllianceHallManager().ShieldIsUp(nullptr));
  EXPECT_TRUE(ShowsHallsButton(player)) << "the shields' last day";
  EXPECT_TRUE(ShowsHallsShield(player));
  EXPECT_TRUE(player.Sees("19h 59m")) << "the time until the shields drop";
  player.Picture("HudAllianceHallsShielded");

  Clock().Advance(TimeSpan::FromDays(1).Ticks());
  player.Frames(60);
  EXPECT_FALSE(Game::State().AllianceHallManager().ShieldIsUp(nullptr));
  EXPECT_TRUE(ShowsHallsButton(player));
  EXPECT_FALSE(ShowsHallsShield(player)) << "the shields are down";
  EXPECT_TRUE(player.Sees("19h 59m")) << "the time until they rise again";
  player.Picture("HudAllianceHallsOpen");
}

TEST_P(AllianceHallsJourney, TheListOpensFromTheTopPanelTheMenuAndTheMap) {
  Player player = Chief();
  // The top panel shows the halls' button once the shields drop.
  Clock().Advance(TimeSpan::FromDays(3).Ticks());
  player.Frames(60);
  player.Tap("AllianceHalls");
  Settle(player);
  auto list = Shown<AllianceHallListTab>(player);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->Halls().size(), 32u);
  EXPECT_TRUE(player.Sees(kOaksHall));
  EXPECT_TRUE(player.Sees("[OAK] Silver Oaks"));
  EXPECT_TRUE(player.Sees("Nobody holds this spot."));
  ExpectRowsFillTheList(*list);
  player.Picture("AllianceHallList");
  player.TapBeside(kOaksHall, "ShowHall");
  Settle(player);
  EXPECT_TRUE(Shown<AllianceHallInfoTab>(player));
  EXPECT_TRUE(player.Sees("Members of the holding alliance train their troops faster."));
  EXPECT_TRUE(player.Sees("64:64"));
  player.Picture("AllianceHallInfo");

  // Another alliance's hall offers its information alone.
  player.Screens()->CloseAll();
  Settle(player);
  player.ShowKingdom();
  player.Frames(30);
  // The map draws each kind of hall by its picture, which the world's sprites find.
  for (const char* picture : {"ah_preview_1", "ah_preview_2", "ah_preview_3", "ah_preview_4"})
    EXPECT_TRUE(engine::WorldContext::Of(player.Stage()).FindSprite(picture)) << picture << " is not drawn on the map";
  // The map's halls open on the fourth, another alliance's.
  player.Tap("MapHalls");
  Settle(player);
  player.Picture("AllianceHallPopUpFromTheMap");
  // The halls' tabs, and the ways to take one on, each stand as wide as their neighbours, whatever their words.
  EXPECT_EQ(Describe(RowsOfUnlikeButtons(player.Stage())), "");
  {
    // The shield's row under the hall's bonus shows its picture as large and begins its words where that row does.
    std::optional<Rect> bonus, shield;
    for (const ShownText& text : ScreenReader(player.Stage()).Texts()) {
      if (text.text == "Mining speed") bonus = text.screen;
      if (text.text == "Shield of the cycle") shield = text.screen;
    }
    ASSERT_TRUE(bonus && shield) << ScreenReader(player.Stage()).Describe();
    EXPECT_NEAR(shield->x, bonus->x, 1.0f) << "the shield's words begin elsewhere than the bonus's above";
  }
  // Every hall of the kingdom has its tab, not the first four alone: the last one shows its own hall.
  EXPECT_EQ(Game::State().AllianceHallManager().AllianceHalls().size(), 32u);
  auto popup = player.Stage().FindObjectOfType<AllianceHallPopUpContent>();
  ASSERT_TRUE(popup);
  const std::string fourth = popup->HallName();
  player.Tap("XXXII");
  Settle(player);
  EXPECT_TRUE(popup->TabIsActive(32));
  EXPECT_NE(popup->HallName(), fourth);
  EXPECT_TRUE(player.Sees(popup->HallName()));
  player.Picture("AllianceHallPopUpLastHall");
  player.Tap("IV");
  Settle(player);
  EXPECT_EQ(popup->HallName(), fourth);
  player.Tap("HallInfo");
  Settle(player);
  auto info = Shown<AllianceHallInfoTab>(player);
  ASSERT_TRUE(info);
  EXPECT_FALSE(player.Sees("Reinforcements"));
  EXPECT_FALSE(Shown<AllianceHallResourcesTab>(player));
  player.Picture("AllianceHallInfoOfAnother");
}

// The map's label of a held hall shows its holder's tag; a free hall's shows none.
TEST_P(AllianceHallsJourney, AHeldHallsLabelOnTheMapShowsItsHoldersTag) {
  Player player = Chief();
  player.ShowKingdom();
  player.Frames(30);
  auto root = player.Stage().FindObjectOfType<MapRoot>();
  ASSERT_TRUE(root && root->ViewManager() && root->ViewManager()->Loaded()) << "the map is shown and loaded";
  root->ViewManager()->MoveToImmediately(MapPoint(64, 64));
  player.Wait(2s);
  player.Frames(kSettle);
  std::vector<std::string> tags;
  for (const auto& label : player.Stage().FindObjectsOfType<MapGUICellAllianceHallTooltip>()) {
    if (!label->Object().ActiveInHierarchy() || !label->name || label->name->GetText() != kOaksHall) continue;
    ASSERT_TRUE(label->allianceName);
    tags.push_back(label->allianceName->Object().ActiveInHierarchy() ? label->allianceName->GetText() : "");
  }
  EXPECT_EQ(tags, std::vector<std::string>{"[OAK]"});
}

// The chief sets the tax and waits out its cooldown; the button that sends the storage keeps room beside its words.
TEST_P(AllianceHallsJourney, ATaxIsSetAndItsCooldownRunsOut) {
  Player player = Chief();
  OpenOaksHall(player);
  OpenTab(player, "Resources");
  auto tab = Shown<AllianceHallResourcesTab>(player);
  ASSERT_TRUE(tab);
  EXPECT_TRUE(player.Sees("Tax: 5%"));
  EXPECT_TRUE(player.Sees(DataFormatEx::ToResourceString(std::uint64_t{3'200'000})));
  EXPECT_TRUE(player.Sees("No convoy of the hall is on its way."));
  EXPECT_GE(FitOf(player, "Send resources to a member").sideRoom, 0.04f) << "the sending runs to its button's edges";
  EXPECT_EQ(Describe(PicturesOutOfShape(player.Stage())), "") << "pictures drawn out of their shape";
  player.Picture("AllianceHallResources");
  player.Tap("+");
  player.Tap("+");
  player.Tap("+");
  Settle(player);
  EXPECT_EQ(tab->CurrentTax(), 8);
  player.Tap("SetTax");
  Settle(player);
  EXPECT_TRUE(player.Sees("Tax: 8%"));
  EXPECT_FALSE(tab->IsTaxTimerOver());
  EXPECT_FALSE(player.Sees("Set tax"));
  EXPECT_TRUE(player.Sees("The tax can be changed again in"));
  player.Picture("AllianceHallTaxCooldown");

  Clock().Advance(TimeSpan::FromSeconds(3601).Ticks());
  player.Frames(30);
  EXPECT_TRUE(tab->IsTaxTimerOver());
  EXPECT_TRUE(player.Sees("Set tax"));
  EXPECT_FALSE(player.Sees("The tax can be changed again in"));
}

// A lord of no alliance joins the holder of a hall from the hall's window, and is led to the alliance's home.
TEST_P(AllianceHallsJourney, TheHoldersJoinedFromItsHallLeadsHome) {
  Player player = Enter();
  OpenHolderOfOaksHall(player);
  ASSERT_TRUE(Shown<Alliance_InfoTab>(player));
  player.Tap("InfoJoin");
  Settle(player);
  EXPECT_EQ(Game::State().StartUserInfo()->Rank, AllianceMemberRank::Rookie);
  EXPECT_FALSE(Shown<Alliance_InfoTab>(player)) << "the window of the alliance joined still offers to join it";
  EXPECT_FALSE(player.Sees("Ask to join"));
  EXPECT_TRUE(Shown<Alliance_MyAllianceTab>(player)) << "the new member is led to the alliance's home";
  player.Picture("AllianceHomeAfterJoiningFromAHall");
}

TEST_P(AllianceHallsJourney, ARookieSeesTheTaxAndCannotChangeIt) {
  Player player = Enter();
  JoinSilverOaks(Server(), player, AllianceMemberRank::Rookie);
  Game::State().AllianceHallManager().GetAllianceHalls();
  player.Frames(kSettle);
  OpenOaksHall(player);
  OpenTab(player, "Resources");
  auto tab = Shown<AllianceHallResourcesTab>(player);
  ASSERT_TRUE(tab);
  EXPECT_TRUE(player.Sees("Tax: 5%"));
  EXPECT_FALSE(player.Sees("Set tax"));
  ASSERT_TRUE(tab->_smartSlider && tab->_smartSlider->slider);
  EXPECT_FALSE(tab->_smartSlider->slider->Interactable()) << "the tax slider does not move for a rookie";
  EXPECT_FALSE(tab->_smartSlider->CanIncrease());
  // The whole chooser looks off, its slider and its number alike, and a drag of its knob moves nothing.
  const auto looksOff = [](engine::Component& control) {
    const auto group = control.GetComponent<engine::ui::CanvasGroup>();
    return group && group->Greyscale() && group->Alpha() < 1;
  };
  EXPECT_TRUE(looksOff(*tab->_smartSlider->slider)) << "the tax slider looks live";
  const auto field = tab->_smartSlider->Object().GetComponentInChildren<engine::ui::InputField>();
  ASSERT_TRUE(field);
  EXPECT_TRUE(looksOff(*field)) << "the tax's number looks live";
  const auto canvas = tab->_smartSlider->slider->GetComponentInParent<engine::ui::Canvas>()->RootCanvas();
  const Rect shown = tab->_smartSlider->slider->Object().Transform().WorldRect();
  engine::InputInjector(player.Stage()).Drag(*canvas, shown.Center(), {shown.Right() - 2, shown.Center().y}, 6);
  player.Frames(2);
  EXPECT_EQ(tab->_smartSlider->Value(), 5u) << "the knob took a drag";
  EXPECT_TRUE(player.Sees("Tax: 5%"));
  player.Picture("AllianceHallResourcesRookie");
  // Asked all the same, the hall refuses and keeps its tax.
  tab->OnSetTaxClick();
  Settle(player);
  EXPECT_TRUE(player.Sees("You are not allowed to do that."));
  Server().Run([](sandbox::SandboxWorld& world) {
    auto* hall = world.Halls().Find(world.GameData().Bundle(), world.Alliances(), sandbox::StarterCity::Kingdom, 1);
    EXPECT_EQ(hall->Tax, 5);
  });
}

TEST_P(AllianceHallsJourney, TheConvoysLimitIsSharedAndAWarriorIsHelped) {
  Player player = Chief();
  OpenOaksHall(player);
  OpenTab(player, "Resources");
  player.Tap("SendHallResources");
  Settle(player);
  auto aid = Shown<AllianceHallResourcesAidTab>(player);
  ASSERT_TRUE(aid);
  EXPECT_TRUE(player.Sees("Warriors"));
  // The generals as the alliance lists them, not by influence (Aldric 48,200, Brenna 23,100, Corwin 31,750).
  std::vector<std::string> generals;
  for (const auto& member : aid->ShownMembers())
    if (member->MembersInfo->Rank == AllianceMemberRank::General)
      generals.emplace_back(member->MembersInfo->UserName.Value());
  EXPECT_EQ(generals, (std::vector<std::string>{"Aldric", "Brenna", "Corwin"}));
  player.Picture("AllianceHallAidMembers");
  SendTo(player, "Eld");
  auto convoy = Shown<AllianceHall_ResourcesHelpTab>(player);
  ASSERT_TRUE(convoy);
  EXPECT_TRUE(player.Sees("Eldon"));
  EXPECT_EQ(convoy->CanSendCount(), 5'000'000u);

  // Food 60 % and stone 30 % of the limit; iron to half of it takes 50 %: food gives half the excess, stone the
  // rest.
  TypeAmount(player, "Food", "3\u2005000\u2005000");
  TypeAmount(player, "Stone", "1.500.000");
  player.Tap("slider_Iron");
  player.Frames(4);
  const auto rows = convoy->Rows();
  ASSERT_EQ(rows.size(), 5u);
  const auto iron = rows[2]->SelectedValue();
  EXPECT_NEAR(static_cast<double>(iron), 2'500'000.0, 5'000.0) << "a tap in the middle of the slider";
  const auto excess = 3'000'000 + 1'500'000 + iron - 5'000'000;
  EXPECT_EQ(rows[0]->SelectedValue(), 3'000'000 - excess / 2);
  EXPECT_EQ(rows[1]->SelectedValue(), 1'500'000 - (excess - excess / 2));
  EXPECT_EQ(convoy->TotalBeSentValue(), 5'000'000u);
  const auto food = rows[0]->SelectedValue();
  player.Picture("AllianceHallConvoyAmounts");

  player.Tap("SendHallConvoy");
  Settle(player);
  EXPECT_EQ(Stored("Food"), 3'200'000 - food);
  EXPECT_EQ(Stored("Iron"), 5'400'000 - iron);
  EXPECT_EQ(convoy->TotalBeSentValue(), 0u);
  player.Screens()->Back();
  Settle(player);
  player.Screens()->Back();
  Settle(player);
  auto resources = Shown<AllianceHallResourcesTab>(player);
  ASSERT_TRUE(resources);
  EXPECT_EQ(resources->Convoys().size(), 1u);
  EXPECT_TRUE(player.Sees(DataFormatEx::ToResourceString(Stored("Food"))));
  // The convoy's row stands at its full height at the top of its list.
  ASSERT_TRUE(resources->_convoysContainer && resources->_convoysContainer->Parent());
  const auto convoyRows = resources->_convoysContainer->Children();
  ASSERT_EQ(convoyRows.size(), 1u);
  const Rect row = convoyRows.front()->Transform().WorldRect();
  const Rect convoyList = resources->_convoysContainer->Parent()->Transform().WorldRect();
  EXPECT_NEAR(row.height, engine::ui::LayoutUtility::Sizes(*convoyRows.front(), 1).preferred, 1)
      << "the row is squeezed";
  EXPECT_LE(row.Top(), convoyList.Top() + 1) << "the row's top is cut off";
  EXPECT_GE(row.Top(), convoyList.Top() - 24) << "the row stands below the list's top";
  EXPECT_GE(row.y, convoyList.y - 1) << "the row's foot, with its buttons, reaches below the list";
  player.Picture("AllianceHallConvoyOnTheWay");

  // The hall's way to its place on the map, where the convoy is drawn leaving it.
  const auto sent = resources->Convoys().front();
  OpenTab(player, "Hall");
  player.Tap("HallLocation");
  Settle(player);
  player.Tap("Go");
  // The jump waits for the map to show before it moves to the hall.
  EXPECT_TRUE(player.WaitUntil([&] {
    return static_cast<bool>(Game::State().MapManager().Context().UserKingdom().Marches().Get(sent->MarchId));
  })) << "the map draws the hall's convoy";
  player.Frames(30);
  player.Picture("KingdomHallConvoy");
}

// As a player types: a tap into the field, the amount over the "0" it shows, and Return. The
// amount alone is chosen, with nothing moved by a slider, and the convoy can be sent.
TEST_P(AllianceHallsJourney, AnAmountTypedAloneIsChosen) {
  Player player = Chief();
  OpenOaksHall(player);
  OpenTab(player, "Resources");
  player.Tap("SendHallResources");
  Settle(player);
  SendTo(player, "Eld");
  auto convoy = Shown<AllianceHall_ResourcesHelpTab>(player);
  ASSERT_TRUE(convoy);
  player.Tap("amount_Silver");
  player.Press(engine::keys::kBackspace);
  player.Type("100000");
  player.Press(engine::keys::kReturn);
  player.Frames(2);
  EXPECT_EQ(convoy->Rows()[4]->SelectedValue(), 100'000u);
  EXPECT_EQ(convoy->SelectedCount(), 100'000u);
  EXPECT_EQ(convoy->TotalBeSentValue(), 100'000u);
  EXPECT_TRUE(convoy->EnableSend()) << "Send stays locked";
  EXPECT_NEAR(convoy->Rows()[4]->Selected(), 100'000.0f, 1.0f);
  EXPECT_TRUE(player.Sees(DataFormatEx::ToCommaString(100'000)));
  player.Tap("SendHallConvoy");
  Settle(player);
  EXPECT_EQ(convoy->TotalBeSentValue(), 0u) << "the convoy left and the rows were reset";
}

TEST_P(AllianceHallsJourney, AConvoyToThePlayerArrivesAndARefusalIsShown) {
  Player player = Chief();
  OpenOaksHall(player);
  OpenTab(player, "Resources");
  player.Tap("SendHallResources");
  Settle(player);
  const std::string me(Game::State().StartUserInfo()->UserName.Value());
  SendTo(player, me);
  auto convoy = Shown<AllianceHall_ResourcesHelpTab>(player);
  ASSERT_TRUE(convoy);
  player.Tap("slider_Silver");
  player.Frames(4);
  const auto silver = convoy->Rows()[4]->SelectedValue();
  EXPECT_NEAR(static_cast<double>(silver), 300'000.0, 1'000.0) << "a tap in the middle of the slider";

  // Meanwhile another treasurer has sent most of the silver: the hall refuses, and the choice stays.
  Server().Run([](sandbox::SandboxWorld& world) {
    auto* hall = world.Halls().Find(world.GameData().Bundle(), world.Alliances(), sandbox::StarterCity::Kingdom, 1);
    for (auto& stored : hall->Storage->Items)
      if (stored->Itemid.Value() == "Silver") stored->Count = 10;
  });
  player.Tap("SendHallConvoy");
  Settle(player);
  EXPECT_TRUE(player.Sees("You do not have enough materials."));
  player.Picture("AllianceHallConvoyRefused");
  player.Tap("Ok");
  Settle(player);
  EXPECT_EQ(convoy->Rows()[4]->SelectedValue(), silver);

  // Wood instead, in a new convoy: half of what the hall stores.
  player.Screens()->CloseAll();
  Settle(player);
  OpenOaksHall(player);
  OpenTab(player, "Resources");
  player.Tap("SendHallResources");
  Settle(player);
  SendTo(player, me);
  convoy = Shown<AllianceHall_ResourcesHelpTab>(player);
  ASSERT_TRUE(convoy);
  EXPECT_EQ(convoy->TotalBeSentValue(), 0u);
  player.Tap("slider_Wood");
  player.Frames(4);
  const auto wood = convoy->Rows()[3]->SelectedValue();
  EXPECT_NEAR(static_cast<double>(wood), 900'000.0, 3'000.0);
  EXPECT_EQ(convoy->TotalBeSentValue(), wood);
  const auto woodBefore = Game::State().Inventory().GetResource(ResourceType::Wood);
  player.Tap("SendHallConvoy");
  Settle(player);
  EXPECT_EQ(convoy->TotalBeSentValue(), 0u);

  // The convoy is one of the player's marches: its row among the HUD's timers speeds it up with a card.
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    InventoryItems changed;
    sandbox::ChangeInventory(self, "CardMarchSpeed_50", 1, world.Now(), changed);
    pushes.Push<sandbox::push::InventoryChanged>(changed);
  });
  player.Screens()->CloseAll();
  Settle(player);
  auto& marches = Game::State().MapManager().Context().UserMarches();
  ASSERT_EQ(marches.Count(), 1u);
  const auto march = marches.GetList().front();
  ASSERT_TRUE(march->TimerInfo);
  const auto finish = march->TimerInfo->FinishTime;
  EXPECT_TRUE(player.Sees("Speed up"));
  player.Picture("HudHallConvoyTimer");
  player.Tap("Speed up");
  Settle(player);
  player.Picture("HallConvoySpeedUp");
  player.Tap("Use");
  Settle(player);
  EXPECT_EQ(player.CallsOf("BoostMarch"), 1);
  ASSERT_EQ(marches.Count(), 1u);
  EXPECT_LT(marches.GetList().front()->TimerInfo->FinishTime, finish) << "the card halves what is left of the way";
  Clock().Advance(TimeSpan::FromDays(1).Ticks());
  player.Frames(60);
  // The city makes wood meanwhile too.
  EXPECT_GE(Game::State().Inventory().GetResource(ResourceType::Wood), woodBefore + wood);
}

TEST_P(AllianceHallsJourney, ARefusedLoadOfTheConvoysIsShown) {
  Player player = Chief();
  Server().Refuse("GetAllAHConvoys", ErrorMessageId::InternalServerError);
  OpenOaksHall(player);
  OpenTab(player, "Resources");
  EXPECT_TRUE(player.Sees("The server ran into a problem. Please try again later."));
  player.Picture("AllianceHallConvoysRefused");
  player.Tap("Ok");
  Settle(player);
  auto resources = Shown<AllianceHallResourcesTab>(player);
  ASSERT_TRUE(resources);
  EXPECT_FALSE(resources->ConvoysLoading());
  EXPECT_TRUE(resources->Convoys().empty());
}

TEST_P(AllianceHallsJourney, TheStationedArmiesShowTheirDetails) {
  Player player = Chief();
  OpenOaksHall(player);
  OpenTab(player, "Reinforcements");
  auto tab = Shown<AllianceHallReinforcementTab>(player);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->Items().size(), 2u);
  const auto markers = player.Stage().FindObjectsOfType<TabMarker>();
  EXPECT_TRUE(std::ranges::any_of(markers, [](const auto& marker) {
    return marker->Object().ActiveInHierarchy() && marker->Picture();
  })) << "the information tab's marker shows the hall's own picture";
  EXPECT_TRUE(player.Sees("Brenna"));
  EXPECT_TRUE(player.Sees("Corwin"));
  EXPECT_TRUE(player.Sees(DataFormatEx::ToCommaString(5'250)));
  // Each army's size stands under its sender's name, from the same side, where it stood in the middle of the row.
  const auto shown = [&](const std::string& text) {
    for (const ShownText& seen : ScreenReader(player.Stage()).Texts())
      if (seen.text == text) return seen.screen;
    return Rect{};
  };
  const Rect name = shown("Brenna"), size = shown(DataFormatEx::ToCommaString(3'000));
  ASSERT_GT(name.width, 0.0f);
  EXPECT_LT(size.x - name.x, name.width / 4) << "the army's size starts " << size.x - name.x << " px in";
  player.TapBeside("Brenna", "ReinforcementDetails");
  Settle(player);
  EXPECT_TRUE(player.Sees("Brenna's Warden"));
  EXPECT_TRUE(player.Sees("Level 12"));
  player.Picture("AllianceHallReinforcementDetails");
}

// While the shield is down a member sends troops from the tab: they march to the hall and are stationed there, the
// tab listing them beside the others once they have arrived.
TEST_P(AllianceHallsJourney, TroopsSentFromTheTabAreStationedInTheHall) {
  Player player = Chief();
  Server().Run([](sandbox::SandboxWorld& world) { world.Halls().StateSet() = AllianceHallState::ShieldsDown; });
  Game::State().AllianceHallManager().GetAllianceHalls();
  Settle(player);
  OpenOaksHall(player);
  OpenTab(player, "Reinforcements");
  auto tab = Shown<AllianceHallReinforcementTab>(player);
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->Items().size(), 2u);
  player.Tap("ReinforceHall");
  Settle(player);
  player.Tap("All");
  player.Frames(2);
  player.Picture("AllianceHallReinforce");
  player.Tap("March");
  Settle(player);
  auto& marches = Game::State().MapManager().Context().UserMarches();
  ASSERT_EQ(marches.Count(), 1u);
  EXPECT_EQ(marches.GetList().front()->MarchKind, static_cast<std::int32_t>(MarchKind::ReinforcingMarch));

  Clock().Advance(TimeSpan::FromHours(2).Ticks());
  player.Frames(60);
  ASSERT_EQ(marches.Count(), 1u);
  EXPECT_EQ(marches.GetList().front()->MarchState, static_cast<std::int32_t>(MarchState::Reinforcing));
  player.Screens()->CloseAll();
  Settle(player);
  OpenOaksHall(player);
  OpenTab(player, "Reinforcements");
  tab = Shown<AllianceHallReinforcementTab>(player);
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->Items().size(), 3u);
  EXPECT_TRUE(player.Sees(std::string(Game::State().StartUserInfo()->UserName.Value())));
  player.Picture("AllianceHallReinforcementArrived");
}

TEST_P(AllianceHallsJourney, ANewAlliancesHallIsEmpty) {
  Player player = Enter();
  OnServer(Server(), player, [](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    CreateAllianceParams params;
    params.AllianceName = std::string("Lone Ravens");
    params.AllianceTag = std::string("RAV");
    params.AllianceBanner = MakeRef<AllianceBanner>();
    auto& book = world.Alliances();
    const auto* made = book.Create(sandbox::StarterCity::Kingdom, params, self.Account.Id);
    world.Halls().Grant(world.GameData().Bundle(), book, sandbox::StarterCity::Kingdom, made->Info->AllianceId);
    sandbox::AllianceBook::SetStanding(self, made->Info, AllianceMemberRank::Chief,
                                       {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)}, pushes);
  });
  Game::State().AllianceHallManager().GetAllianceHalls();
  Settle(player);
  player.Tap("Menu");
  Settle(player);
  player.Tap("ShowAllianceHalls");
  Settle(player);
  EXPECT_TRUE(player.Sees("[RAV] Lone Ravens"));
  auto list = Shown<AllianceHallListTab>(player);
  ASSERT_TRUE(list);
  const auto own = std::ranges::find_if(list->Halls(), [](const Ref<AllianceHallEssentialInfo>& hall) {
    return hall->Info->AllianceInfoCropped && hall->Info->AllianceInfoCropped->AllianceName.Value() == "Lone Ravens";
  });
  ASSERT_NE(own, list->Halls().end());
  AllianceHallEx::ShowInfo((*own)->Info);
  Settle(player);
  OpenTab(player, "Resources");
  EXPECT_TRUE(player.Sees("The storage is empty: the tax fills it as members gather."));
  player.Picture("AllianceHallResourcesEmpty");
  OpenTab(player, "Reinforcements");
  EXPECT_TRUE(player.Sees("No army is stationed in the hall."));
  player.Picture("AllianceHallReinforcementsEmpty");
}

ORBISK_JOURNEY_KINDS(AllianceHallsJourney);

}  // namespace
}  // namespace orbisk::journeys
