// A player without an alliance (whose HUD keeps the alliance's button locked in the campaign's first act) finds the
// alliances through the profile: the list of alliances, beside the founding form, where a two-letter name is
// refused and a good one founds an alliance for 1,000 gold (a player short of it is offered the bank and keeps the
// form); the list of alliances pages 20 at a time, searches, and pages on with the keyword searched last even after
// the field changed; an open alliance is joined, a closed one asked and the request recalled; an invitation is
// declined and another accepted.
#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "core/rect.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "journeys/support/grid_balance.h"
#include "journeys/support/journey.h"
#include "journeys/support/text_fit.h"
#include "journeys/word_fit.h"
#include "sandbox/alliance_book.h"
#include "sandbox/inventory.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "screens/alliance/alliance_banner_editor.h"
#include "screens/alliance/alliance_create_tab.h"
#include "screens/alliance/alliance_list_tab.h"
#include "screens/alliance/alliance_requests_tab.h"
#include "state/alliances_manager.h"
#include "state/player_state.h"
#include "ui/frames/tab_marker.h"
#include "ui/frames/window_shell.h"
#include "ui/lists/horizontal_infinity_scroll_view.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/generic_alliance_info_widget.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class AllianceJourney : public Journey {
 protected:
  // The list of alliances, from the profile's button to find one.
  Player OpenAlliance() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    player.Tap("Menu");
    player.Frames(kSettle);
    player.Tap("ShowProfile");
    player.Frames(kSettle);
    player.Tap("ShowAlliancesListTab");
    player.Frames(kSettle);
    return player;
  }

  // The buttons under each shown alliance's card share its width alike, "Info" beside "Join" as beside "Ask to join",
  // so that each card's buttons stand where the next card's do.
  static void ExpectCardButtonsAlike(Player& player) {
    int cards = 0;
    float infoRight = -1;
    for (const auto& card : player.Stage().FindObjectsOfType<GenericAllianceInfoWidget>()) {
      std::vector<Rect> buttons;
      for (const auto& button : card->Object().GetComponentsInChildren<KitButton>())
        buttons.push_back(button->Object().Transform().WorldRect());
      if (buttons.size() < 2) continue;
      ++cards;
      const std::string name = card->AllianceNameWithTag();
      for (const Rect& button : buttons) EXPECT_NEAR(button.width, buttons[0].width, 1.0f) << name;
      if (infoRight < 0) infoRight = buttons[0].Right();
      EXPECT_NEAR(buttons[0].Right(), infoRight, 1.0f) << name << "'s \"Info\"";
    }
    EXPECT_GE(cards, 3) << "cards that offer to join and to ask";
  }

  template <class T>
  static engine::Handle<T> Shown(Player& player) {
    for (const auto& found : player.Stage().FindObjectsOfType<T>())
      if (found->Object().ActiveInHierarchy()) return found;
    return {};
  }

  static void TypeInto(Player& player, const std::string& field, const std::string& text) {
    player.Tap(field);
    player.Press('a', engine::kModCtrl);
    player.Type(text);
    player.Press(engine::keys::kReturn);
    player.Frames(2);
  }

  static void Settle(Player& player) { player.Frames(kSettle); }

  // The icon of each of the window's four tabs stands whole inside the window, the look's small gap in from its
  // sides, however many a tab counts.
  static void ExpectTabIconsInside(Player& player) {
    const auto shell = Shown<WindowShell>(player);
    ASSERT_TRUE(shell);
    const Rect frame = shell->Object().Transform().WorldRect();
    const float gap = 16 * frame.width / shell->Object().Transform().LocalRect().width;
    int icons = 0;
    for (const auto& marker : player.Stage().FindObjectsOfType<TabMarker>()) {
      if (!marker->Object().ActiveInHierarchy() || !marker->iconObject || !marker->iconObject->ActiveInHierarchy())
        continue;
      ++icons;
      const Rect icon = marker->iconObject->Transform().WorldRect();
      EXPECT_GE(icon.x - frame.x, gap - 0.5f) << "a tab's icon is pressed to the window's left edge";
      EXPECT_GE(frame.Right() - icon.Right(), gap - 0.5f) << "a tab's icon is pressed to the window's right edge";
    }
    EXPECT_EQ(icons, 4) << "My alliance, Members, Management and Alliances";
  }

  static AllianceMemberRank Rank() { return Game::State().StartUserInfo()->Rank; }

  std::uint64_t Gold() {
    std::uint64_t gold = 0;
    Server().Run([&](sandbox::SandboxWorld& world) {
      gold = sandbox::InventoryCount(*world.FindPlayer(sandbox::AccountStore::FirstId), "Gold");
    });
    return gold;
  }

  // Every alliance loaded in the list, by name.
  static std::vector<std::string> Listed(const Alliance_ListTab& tab) {
    std::vector<std::string> names;
    for (const auto& entry : tab.Items())
      if (const auto* info = std::any_cast<Ref<AllianceInfo>>(&entry))
        names.emplace_back((*info)->AllianceName.Value());
    return names;
  }
};

// In the banner editor a tap on the emblem beside the chosen one takes that emblem, as the carousel's drag does.
TEST_P(AllianceJourney, ATapOnAnEmblemOfTheBannerEditorChoosesIt) {
  Player player = OpenAlliance();
  player.Tap("Found");
  Settle(player);
  auto form = Shown<Alliance_CreateTab>(player);
  ASSERT_TRUE(form && form->Banner());
  player.Tap("EditBanner");
  Settle(player);
  auto editor = Shown<AllianceBannerEditorContent>(player);
  ASSERT_TRUE(editor && editor->logosScroll);
  // The preview shows the banner as its pictures are drawn, square, not stretched to the room beside the carousels.
  const auto previews = editor->Object().GetComponentsInChildren<GenericAllianceBannerWidget>();
  ASSERT_FALSE(previews.empty());
  const Rect preview = previews.front()->Object().Transform().WorldRect();
  EXPECT_NEAR(preview.width, preview.height, 1.0f) << "the banner's preview is stretched";
  const auto& cells = editor->logosScroll->Cells();
  ASSERT_GE(cells.size(), 3u);
  const auto& beside = cells[cells.size() / 2 + 1];
  const auto canvas = beside->Object().GetComponentInParent<engine::ui::Canvas>();
  ASSERT_TRUE(canvas);
  const float scale = canvas->Scale().pixelsPerUnit;
  const Rect world = beside->Object().Transform().WorldRect();
  const auto before = editor->Banner()->AllianceLogoSkin;
  engine::InputInjector(player.Stage())
      .Tap({(world.x + world.width / 2) * scale, (world.y + world.height / 2) * scale});
  player.Frames(30);
  EXPECT_NE(editor->Banner()->AllianceLogoSkin, before) << "the tapped emblem is not taken";
  player.Picture("AllianceBannerEditorTapped");
}

TEST_P(AllianceJourney, ATwoLetterNameIsRefusedAndAGoodOneFoundsTheAlliance) {
  Player player = OpenAlliance();
  player.Tap("Found");
  Settle(player);
  auto form = Shown<Alliance_CreateTab>(player);
  ASSERT_TRUE(form);
  EXPECT_TRUE(player.Sees("Found the alliance"));
  // The price is grouped as every other amount of gold is.
  EXPECT_TRUE(player.Sees("1\u2005000"));
  EXPECT_FALSE(player.Sees("1,000"));
  ASSERT_TRUE(form->Banner()) << "a random banner from the start";

  TypeInto(player, "AllianceName", " Ab ");
  TypeInto(player, "AllianceTag", "ABC");
  player.Tap("CreateAlliance");
  Settle(player);
  EXPECT_TRUE(player.Sees("An alliance name has 3 to 15 characters."));
  EXPECT_EQ(form->AllianceName, "Ab") << "the field shows the trimmed name";
  player.Picture("AllianceCreateRefused");
  player.Tap("Ok");
  Settle(player);
  EXPECT_EQ(player.CallsOf("CreateAlliance"), 0);

  // The banner: another emblem and another colour in the editor, then saved.
  const AllianceBanner before = *form->Banner();
  player.Tap("EditBanner");
  Settle(player);
  auto editor = Shown<AllianceBannerEditorContent>(player);
  ASSERT_TRUE(editor);
  editor->logosScroll->DragToNext();
  editor->colorsScroll->DragToNext();
  player.Frames(30);
  player.Tap("SaveBanner");
  Settle(player);
  EXPECT_NE(form->Banner()->AllianceLogoSkin, before.AllianceLogoSkin);
  EXPECT_NE(form->Banner()->AllianceColorCode, before.AllianceColorCode);

  // The language.
  player.Tap("ChangeLanguage");
  Settle(player);
  player.Tap("Deutsch");
  player.Tap("Apply");
  Settle(player);
  EXPECT_EQ(form->SelectedLanguage(), LanguageKind::German);
  EXPECT_TRUE(player.Sees("German"));

  const std::uint64_t gold = Gold();
  TypeInto(player, "AllianceName", "Wolf Riders");
  TypeInto(player, "AllianceTag", "WLF");
  TypeInto(player, "AllianceDesc", "We ride at dawn.");
  player.Picture("AllianceCreateFilled");
  player.Tap("CreateAlliance");
  Settle(player);
  EXPECT_EQ(Rank(), AllianceMemberRank::Chief);
  EXPECT_EQ(Gold(), gold - 1'000);
  const auto& alliance = Game::State().AlliancesManager().UserAllianceInfo();
  ASSERT_TRUE(alliance);
  EXPECT_EQ(alliance->AllianceName.Value(), "Wolf Riders");
  EXPECT_EQ(alliance->Language, LanguageKind::German);
  EXPECT_FALSE(Shown<Alliance_CreateTab>(player)) << "the founding form closed";

  // The alliance's home: every entry's caption at one size, none shrunk beside its neighbours to fit.
  Settle(player);
  ASSERT_TRUE(player.Sees("Invitations sent"));
  const float caption = FitOf(player, "Wall").fontSize;
  for (const char* entry : {"Joint attacks", "Join requests", "Invitations sent", "Message to all"})
    EXPECT_EQ(FitOf(player, entry).fontSize, caption) << entry << " is drawn smaller than \"Wall\"";
  // The entries stand in the middle of the home, as much room on their left as on their right.
  EXPECT_TRUE(GridsOffCentre(player.Stage()).empty()) << Describe(GridsOffCentre(player.Stage()));
  player.Picture("AllianceHome");

  // The join requests the sandbox's new alliance meets, seen and left with Escape: the home's first tab counts them,
  // and each tab's icon stands whole inside the window, a small gap in from its sides, in a narrow PC window too.
  player.Tap("ViewIncomingRequests");
  Settle(player);
  ASSERT_FALSE(player.Sees("Leave the alliance")) << "the join requests did not open";
  player.Press(engine::keys::kEscape);
  Settle(player);
  ASSERT_TRUE(player.Sees("Leave the alliance")) << "Escape left the join requests open";
  ExpectTabIconsInside(player);
  // The entry's count is a plate in its corner, not a band across it.
  int counts = 0;
  for (const auto& entry : player.Stage().FindObjectsOfType<KitButton>()) {
    if (entry->Object().Name() != "ViewIncomingRequests" || !entry->Object().ActiveInHierarchy()) continue;
    const float width = entry->Object().Transform().WorldRect().width;
    for (const auto& badge : entry->Object().Parent()->GetComponentsInChildren<Badge>()) {
      ++counts;
      EXPECT_LT(badge->Object().Transform().WorldRect().width, width / 3) << "the join requests' count";
    }
  }
  EXPECT_EQ(counts, 1) << "the join requests' count";
  player.Picture("AllianceHomeCounted");
  if (GetParam() != BuildKind::Pc) return;
  player.Reshape(1100, 800);
  Settle(player);
  ExpectTabIconsInside(player);
  player.Picture("AllianceHomeNarrow");
}

// The founding form names its language whole; on a PC the banner's panel and the fields beside it both start at the
// top of the tab, with no empty band above the banner.
TEST_P(AllianceJourney, TheFoundingFormNamesItsLanguageWholeWithTheBannerAtTheTop) {
  Player player = OpenAlliance();
  player.Tap("Found");
  Settle(player);
  auto form = Shown<Alliance_CreateTab>(player);
  ASSERT_TRUE(form && form->_bannerWidget);
  ASSERT_TRUE(player.Sees("English"));
  for (const auto& label : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (label->GetText() != "English" || !label->Object().ActiveInHierarchy()) continue;
    const auto layout = label->CurrentLayout();
    ASSERT_TRUE(layout);
    EXPECT_FALSE(layout->Truncated()) << "the language's name is cut";
  }
  if (GetParam() == BuildKind::Pc) {
    const auto bannerPanel = form->_bannerWidget->Object().Parent()->Parent();
    engine::Handle<engine::SceneObject> fields;
    for (const auto& field : player.Stage().FindObjectsOfType<engine::ui::InputField>())
      if (field->Object().Name() == "AllianceName") fields = field->Object().Parent();
    ASSERT_TRUE(bannerPanel && fields);
    EXPECT_NEAR(bannerPanel->Transform().WorldRect().Top(), fields->Transform().WorldRect().Top(), 1.0f)
        << "the banner's panel stands lower than the fields beside it";
  }
  // The banner's buttons leave their words the kit's room on both sides.
  for (const auto& kit : player.Stage().FindObjectsOfType<KitButton>()) {
    const std::string name = kit->Object().Name();
    if (kit->Object().ActiveInHierarchy() && kit->label && (name == "RandomCrest" || name == "EditBanner"))
      ExpectClearOfTheSides(*kit->label, kit->Object(), 24, name);
  }
  player.Picture("AllianceCreateForm");
}

TEST_P(AllianceJourney, AFoundingWithoutTheGoldOffersTheBankAndKeepsTheForm) {
  Player player = OpenAlliance();
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto& self = *world.FindPlayer(sandbox::AccountStore::FirstId);
    InventoryItems changed;
    const auto gold = static_cast<std::int64_t>(sandbox::InventoryCount(self, "Gold"));
    sandbox::ChangeInventory(self, "Gold", 999 - gold, world.Now(), changed);
  });
  player.Tap("Found");
  Settle(player);
  auto form = Shown<Alliance_CreateTab>(player);
  ASSERT_TRUE(form);
  TypeInto(player, "AllianceName", "Poor Hall");
  TypeInto(player, "AllianceTag", "PHL");
  player.Tap("CreateAlliance");
  Settle(player);
  EXPECT_TRUE(player.Sees("Not enough gold"));
  EXPECT_TRUE(player.Sees("You do not have enough gold for this. The bank has more."));
  player.Picture("AllianceCreateNoGold");
  player.Press(engine::keys::kEscape);
  Settle(player);
  EXPECT_EQ(Rank(), AllianceMemberRank::NotAMember);
  EXPECT_EQ(Gold(), 999u);
  ASSERT_EQ(Shown<Alliance_CreateTab>(player), form) << "the form stays";
  EXPECT_EQ(form->AllianceName, "Poor Hall");
  EXPECT_EQ(form->AllianceTag, "PHL");
}

TEST_P(AllianceJourney, TheListPagesSearchesAndPagesOnWithTheKeywordSearched) {
  Server().Delay("GetAlliancesListExtended");
  Player player = OpenAlliance();
  EXPECT_TRUE(player.Sees("Loading"));
  player.Picture("AllianceListLoading");
  Server().Release("GetAlliancesListExtended");
  Settle(player);

  auto list = Shown<Alliance_ListTab>(player);
  ASSERT_TRUE(list);
  EXPECT_EQ(list->LoadedCount(), 20);
  EXPECT_EQ(list->Items().size(), 21u) << "and the load-more row";
  EXPECT_TRUE(player.Sees("Alliances shown: 20"));
  std::vector<std::uint64_t> influence;
  for (const auto& entry : list->Items())
    if (const auto* info = std::any_cast<Ref<AllianceInfo>>(&entry))
      influence.push_back((*info)->TotalAllianceInfluence);
  EXPECT_TRUE(std::ranges::is_sorted(influence, std::greater<>())) << "the most influential first";

  list->_infiniteScroll->GoToListItem(20);
  player.Frames(4);
  player.Tap("AlliancesMore");
  Settle(player);
  list->_infiniteScroll->GoToListItem(40);
  player.Frames(4);
  player.Tap("AlliancesMore");
  Settle(player);
  EXPECT_EQ(list->LoadedCount(), 44) << "every alliance of the player's kingdom, none of the other kingdom";
  EXPECT_EQ(list->Items().size(), 44u) << "no load-more row at the end";

  // A search with more than a page of results, then the field changed before the next page.
  list->_infiniteScroll->GoToListItem(0);
  player.Frames(4);
  TypeInto(player, "AllianceSearch", "o");
  player.Tap("SearchAlliances");
  Settle(player);
  EXPECT_EQ(list->LoadedCount(), 20);
  TypeInto(player, "AllianceSearch", "Wolves");
  list->_infiniteScroll->GoToListItem(20);
  player.Frames(4);
  player.Tap("AlliancesMore");
  Settle(player);
  EXPECT_GT(list->LoadedCount(), 20);
  for (const auto& name : Listed(*list)) {
    std::string lowered = name;
    std::ranges::transform(lowered, lowered.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_NE(lowered.find('o'), std::string::npos) << name << " was paged with the keyword searched last";
  }
  EXPECT_EQ(list->SearchedKeyword(), "o");

  list->_infiniteScroll->GoToListItem(0);
  player.Frames(4);
  player.Tap("SearchAlliances");
  Settle(player);
  EXPECT_EQ(list->LoadedCount(), 11) << "the eleven wolves";
  ExpectCardButtonsAlike(player);
  player.Picture("AllianceListSearched");

  TypeInto(player, "AllianceSearch", "nobody at all");
  player.Tap("SearchAlliances");
  Settle(player);
  EXPECT_TRUE(player.Sees("No alliance matches the search."));
  player.Picture("AllianceListEmpty");
}

TEST_P(AllianceJourney, AClosedAllianceIsAskedAndRecalledAndAnOpenOneJoined) {
  Player player = OpenAlliance();
  // Golden Wolves takes requests; Stone Wolves is open.
  TypeInto(player, "AllianceSearch", "Golden Wolves");
  player.Tap("SearchAlliances");
  Settle(player);
  player.Tap("Ask to join");
  Settle(player);
  EXPECT_FALSE(player.Sees("Ask to join")) << "asked once";
  EXPECT_EQ(Game::State().AlliancesManager().SentSubmissionRequests().size(), 1u);

  player.Tap("Invitations");
  Settle(player);
  player.Tap("ShowOutcoming");
  Settle(player);
  EXPECT_TRUE(player.Sees("[GoW2] Golden Wolves"));
  player.Picture("AllianceMyRequests");
  player.TapBeside("[GoW2] Golden Wolves", "CancelRequest");
  Settle(player);
  EXPECT_TRUE(player.Sees("Nothing is waiting here."));
  EXPECT_TRUE(Game::State().AlliancesManager().SentSubmissionRequests().empty());
  player.Picture("AllianceNoRequests");

  player.Tap("Alliances");
  Settle(player);
  TypeInto(player, "AllianceSearch", "Stone Wolves");
  player.Tap("SearchAlliances");
  Settle(player);
  player.Tap("Join");
  Settle(player);
  EXPECT_EQ(Rank(), AllianceMemberRank::Rookie);
  EXPECT_EQ(Game::State().AlliancesManager().UserAllianceInfo()->AllianceName.Value(), "Stone Wolves");
}

TEST_P(AllianceJourney, AnInvitationIsDeclinedAndAnotherAccepted) {
  Player player = OpenAlliance();
  player.Tap("Invitations");
  Settle(player);
  auto requests = Shown<Alliance_RequestsTab>(player);
  ASSERT_TRUE(requests);
  EXPECT_TRUE(player.Sees("[GoW2] Golden Wolves"));
  EXPECT_TRUE(player.Sees("[CrW3] Crimson Wolves"));
  EXPECT_EQ(requests->IncomingRequestsCount(), "2");
  player.Picture("AllianceInvitations");

  player.TapBeside("[GoW2] Golden Wolves", "RejectInvitation");
  Settle(player);
  EXPECT_FALSE(player.Sees("[GoW2] Golden Wolves"));
  EXPECT_EQ(requests->IncomingRequestsCount(), "1");

  player.TapBeside("[CrW3] Crimson Wolves", "AcceptInvitation");
  Settle(player);
  EXPECT_EQ(Rank(), AllianceMemberRank::Rookie);
  EXPECT_EQ(Game::State().AlliancesManager().UserAllianceInfo()->AllianceName.Value(), "Crimson Wolves");
  EXPECT_FALSE(Shown<Alliance_RequestsTab>(player)) << "the screens closed for the alliance's home";
}

ORBISK_JOURNEY_KINDS(AllianceJourney);

}  // namespace
}  // namespace orbisk::journeys
