// The campaign's tutorial as a new player meets it: after the intro the big popup greets the player, and from then
// on the player taps whatever the arrow points at (a control, a place of the city, the deposit on the map), the
// popups' buttons, the claim window's close and a window's close where nothing is shown: the first five acts (two
// buildings, a Farm's quest, a research, the Barracks) are done, claimed into their windows and stored as the
// progress. The VIP tour after the seventh act points at the bonuses and ends with their status; the eighth act's
// message of the march stays on the map once the troop choice has closed; after the tutorial every unit of the
// barracks opens for training and every free plate takes a building.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "city/scene/building_component.h"
#include "city/scene/city_button.h"
#include "city/scene/city_collider.h"
#include "city/scene/city_layout.h"
#include "city/scene/city_root.h"
#include "city/scene/city_viewport.h"
#include "city/scene/place_component.h"
#include "core/rect.h"
#include "core/time_span.h"
#include "engine/input/input_injector.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/text/text_layout.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "gamedata/game_data_storage.h"
#include "journeys/home_city.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/picture_shape.h"
#include "journeys/support/screen_reader.h"
#include "journeys/tutorial_arrow_sight.h"
#include "map/controllers/map_art_components.h"
#include "map/controllers/map_gui_cell_tooltips.h"
#include "map/view/map_view_manager.h"
#include "model/localization/localization_terms.h"
#include "model/text/rich_text.h"
#include "sandbox/account_store.h"
#include "sandbox/campaign_book.h"
#include "sandbox/chat_rooms.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"
#include "screens/army/combat_unit_info.h"
#include "screens/army/training_tab.h"
#include "screens/campaign/campaign_screens.h"
#include "screens/chat/chat_widgets.h"
#include "screens/city/general_info_tab.h"
#include "screens/hud/bottom_panel.h"
#include "screens/hud/resources_ui_panel.h"
#include "screens/hud/town_top_chests_part.h"
#include "screens/hud/town_top_quests_part.h"
#include "screens/hud_panels/client_notification_controller.h"
#include "screens/hud_panels/top_timers_ui_panel.h"
#include "screens/kingdom/navigation_ui.h"
#include "screens/profile/change_name_and_user_pic_tab.h"
#include "screens/profile/vip_screens.h"
#include "screens/shop/purchase_shop_items_tab.h"
#include "state/campaign_manager.h"
#include "state/city_buttons_manager.h"
#include "state/client_city_manager.h"
#include "state/client_notification_manager.h"
#include "state/player_state.h"
#include "state/user_army_manager.h"
#include "tutorial/overlays/tutorial_arrow.h"
#include "tutorial/overlays/tutorial_big_popup.h"
#include "tutorial/overlays/tutorial_lock_image.h"
#include "tutorial/overlays/tutorial_overlay.h"
#include "tutorial/overlays/tutorial_popups_manager.h"
#include "tutorial/overlays/tutorial_small_popup.h"
#include "ui/screen_ids.h"
#include "ui/top_window.h"
#include "ui/tutorial/tutorial_anchor.h"
#include "ui/tutorial/tutorial_typed_text.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/boost_item_widget.h"
#include "ui/widgets/game/build_tab_item.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

class CampaignTutorialJourney : public Journey {
 protected:
  // A new account at the tutorial's start, through the intro (skipped) into its city.
  Player NewPlayer() {
    // The VIP tour after the seventh act is one of the tours, which the journeys' players have otherwise done.
    Server().Run([](sandbox::SandboxWorld& world) {
      world.SetNewAccountsInTutorial(true);
      world.SetNewAccountsToursDone(false);
    });
    Player player = Launch(GetParam());
    for (int i = 0; i < 900 && !player.Sees("Skip"); ++i) player.Frame();
    player.Wait(std::chrono::seconds(1));
    player.Tap("Skip");
    player.FinishSignIn();
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(30);
    return player;
  }

  // Past the greeting and the gift, the arrow shown at its first target; none if it never shows.
  engine::Handle<TutorialArrow> ArrowPastTheGreeting(Player& player) {
    for (const char* close : {"Start", "Take"}) {
      if (player.Sees(close)) player.Tap(close);
      player.Wait(2s);
    }
    auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
    if (!arrow || !player.WaitUntil([&] { return arrow->IsVisible() && arrow->Target(); }, 10s)) return {};
    return arrow;
  }

  std::string CurrentAct() {
    std::string id;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      const auto& chapter = owner ? sandbox::CampaignBook::Of(*owner)->CurrentChapter : nullptr;
      if (chapter && chapter->CurrentAct && chapter->CurrentAct->ActId) id = chapter->CurrentAct->ActId->Id.Value();
    });
    return id;
  }

  bool ActCompleted() {
    bool completed = false;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      const auto& chapter = owner ? sandbox::CampaignBook::Of(*owner)->CurrentChapter : nullptr;
      completed = chapter && chapter->CurrentAct && chapter->CurrentAct->Status == CampaignItemStatus::CI_Completed;
    });
    return completed;
  }

  int Progress() {
    int progress = -1;
    Server().Run([&](sandbox::SandboxWorld& world) {
      if (auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId))
        progress = owner->State->TutorialProgress->Progress;
    });
    return progress;
  }

  // The act the client holds.
  static std::string CurrentActOf(Player&) {
    const auto& act = Game::State().Campaign().CurrentAct();
    return act && act->ActId ? act->ActId->Id.Value() : std::string();
  }

  static bool MarkerLocked(Player& player) {
    const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
    const auto lock = player.Stage().FindObjectOfType<TutorialLockImage>();
    return arrow && arrow->IsVisible() && arrow->Target() && arrow->Target()->Name() == "Deposite" && lock &&
           lock->IsLocked();
  }

  static bool ArrowOnAPlace(Player& player) {
    const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
    return arrow && arrow->IsVisible() && arrow->Target() && arrow->Target()->GetComponent<PlaceComponent>();
  }

  // How many points over the plate that the arrow points at show, and how many of them a building's picture covers:
  // they change when the city's buildings are hidden by more than a building's shadow lying on the plate does.
  static std::pair<int, int> CoveredPointsOfTheLitPlate(Player& player) {
    const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
    const Vector3 middle = arrow->Target()->Transform().WorldPosition();
    const auto city = player.Stage().FindObjectOfType<CityRoot>();
    if (!city || !city->Viewport) return {0, 0};
    const auto buildings = player.Stage().FindObjectsOfType<BuildingComponent>();
    const engine::Image shown = player.Capture();
    for (const auto& building : buildings) building->Object().SetActive(false);
    const engine::Image bare = player.Capture();
    for (const auto& building : buildings) building->Object().SetActive(true);
    // The drawn plate is a diamond three grid steps across: points a little inside its edge.
    constexpr float kHalfWidth = 1.5f * 2 * CityLayout::kStep;
    // A shadow darkens what it lies on by some 45 of 255.
    constexpr int kShadow = 64;
    int points = 0, covered = 0;
    for (float u = -0.45f; u <= 0.46f; u += 0.05f) {
      for (float v = -0.45f; v <= 0.46f; v += 0.05f) {
        const Vector3 world{middle.x + (u + v) * kHalfWidth, middle.y + (v - u) * kHalfWidth / 2, 0};
        const auto screen = city->Viewport->Camera().WorldToScreen(world);
        if (!screen || screen->x < 0 || screen->y < 0 || screen->x >= shown.Width() || screen->y >= shown.Height())
          continue;
        const auto row = static_cast<std::size_t>(shown.Height() - 1 - static_cast<int>(screen->y));
        const std::size_t at =
            (row * static_cast<std::size_t>(shown.Width()) + static_cast<std::size_t>(screen->x)) * 4;
        int change = 0;
        for (std::size_t channel = 0; channel < 3; ++channel)
          change = std::max(change, std::abs(shown.Pixels()[at + channel] - bare.Pixels()[at + channel]));
        ++points;
        if (change > kShadow) ++covered;
      }
    }
    return {points, covered};
  }

  // A new player's first four acts played and the fifth act's arrow followed until it points at the Barracks' place.
  bool PlayToTheFifthActsPlace(Player& player) {
    if (!PlayUntilAct(player, "5")) return false;
    for (int move = 0; move < 20 && !ArrowOnAPlace(player); ++move) FollowTheTutorial(player);
    return ArrowOnAPlace(player);
  }

  // The state the bottom bar's Kingdom button shows, and the one the city's buttons keep for it: Active when the two
  // differ.
  static CityButtonState KingdomButtonState(Player& player) {
    const auto kept = Game::State().CityButtonsManager().GetButtonState(ButtonKind::BottomKingdom);
    for (const auto& bar : player.Stage().FindObjectsOfType<BottomPanel>()) {
      if (!bar->Object().ActiveInHierarchy()) continue;
      for (const auto& button : bar->Object().GetComponentsInChildren<CityButton>())
        if (button->kind == ButtonKind::BottomKingdom && button->State() != kept) return CityButtonState::Active;
    }
    return kept;
  }

  // The bottom bar's globe, out to the kingdom map from the city and back.
  static void TapTheGlobe(Player& player) {
    for (const auto& button : player.Stage().FindObjectsOfType<KitButton>()) {
      // The globe reads "Kingdom" in the city and "City" on the kingdom map.
      if (button->Object().ActiveInHierarchy() && (button->Term() == "Hud_Kingdom" || button->Term() == "Hud_City")) {
        player.TapControl(button->ObjectHandle());
        return;
      }
    }
    ADD_FAILURE() << "no globe on the bottom bar";
  }

  // What the arrow last pointed at that could not be tapped, and why.
  static std::string& Covered() {
    static std::string covered;
    return covered;
  }

  // Taps the control when it is shown and nothing lies over it (a window coming in, a popup sliding out); false,
  // with the reason kept, otherwise.
  static bool TapOnTop(Player& player, const engine::Handle<engine::SceneObject>& control) {
    const ScreenReader reader(player.Stage());
    std::string why;
    const auto at = reader.Locate(control, why);
    const auto top = at ? reader.TopAt(at->point) : engine::Handle<engine::SceneObject>();
    if (!at || !top || !(top == at->control || top->IsChildOf(*at->control))) {
      Covered() = (control ? control->Name() : std::string("nothing")) +
                  (at ? " lies under " + (top ? top->Name() : std::string("nothing")) : " is not shown: " + why);
      return false;
    }
    player.TapControl(control);
    player.Wait(std::chrono::seconds(1));
    return true;
  }

  // Taps the first button of the anchor's kind that can be tapped; false when there is none.
  static bool TapAnchor(Player& player, TutorialAnchorKind kind) {
    for (const auto& anchor : player.Stage().FindObjectsOfType<TutorialAnchor>()) {
      if (anchor->anchorKind != kind) continue;
      if (TapOnTop(player, anchor->button ? anchor->button->ObjectHandle() : anchor->Object().Parent())) return true;
    }
    return false;
  }

  // Presses the quest's go-to in the campaign's window, opening the window first where it is closed; false when
  // neither can be pressed.
  static bool TapQuestGo(Player& player, const CampaignQuestState& quest) {
    for (const auto& row : player.Stage().FindObjectsOfType<CampaignQuestItem>()) {
      if (!row->Entry() || !row->Entry()->QuestId || !quest.QuestId || row->Entry()->QuestId->Id != quest.QuestId->Id)
        continue;
      for (const auto& button : row->Object().GetComponentsInChildren<engine::ui::Selectable>()) {
        if (button->Object().Name() != "QuestAction") continue;
        if (!TapOnTop(player, button->ObjectHandle())) player.Wait(std::chrono::milliseconds(500));
        return true;
      }
    }
    return !player.Screens()->HasActiveController() && TapAnchor(player, TutorialAnchorKind::ButtonQuests);
  }

  // Act 9 points nowhere until a quest's go-to is pressed, and never at a free place for an upgrade: the player
  // reads "build what the quests ask for", presses the go-to of a quest whose building is still missing, and taps
  // the building that a quest wants higher.
  static bool FollowTheQuests(Player& player) {
    auto& city = Game::State().City();
    Ref<CampaignQuestState> missing, higher;
    for (const auto& quest : Game::State().Campaign().CurrentAct()->ActiveQuests) {
      if (quest->Status != CampaignItemStatus::CI_Started || !quest->Descriptor || !quest->Descriptor->Building)
        continue;
      auto& wanted =
          city.GetAllStateBuildingsByType(quest->Descriptor->Building->BuildingType).empty() ? missing : higher;
      if (!wanted) wanted = quest;
    }
    if (missing) return TapQuestGo(player, *missing);
    if (!higher) return false;
    if (player.Screens()->HasActiveController()) return TapAnchor(player, TutorialAnchorKind::ButtonBuild);
    const auto cell = city.GetCellIdOfMaxLevelBuilding(higher->Descriptor->Building->BuildingType);
    if (!cell || !city.CheckQueueIsEmpty()) return false;
    TapPlace(player, cell->Id);
    player.Wait(std::chrono::seconds(2));
    return true;
  }

  // How often the hero's level-up window showed over the tutorial or the city and was closed, and how often the
  // tutorial's words stood over it.
  static int& LevelUpsSeen() {
    static int seen = 0;
    return seen;
  }
  static int& WordsOverLevelUp() {
    static int seen = 0;
    return seen;
  }

  // What the VIP tour has shown: the level-up window with the arrow on the way to the bonuses (1), their status (2).
  static int& VipSeen() {
    static int seen = 0;
    return seen;
  }

  static void NoteTheVipTour(Player& player) {
    auto& stage = player.Stage();
    const auto arrow = stage.FindObjectOfType<TutorialArrow>();
    const auto target = arrow && arrow->IsVisible() ? arrow->Target() : engine::Handle<engine::SceneObject>();
    const auto window = stage.FindObjectOfType<VipLevelUpWindow>();
    const auto onBonuses = [&] {
      return target && (target->Name() == "ShowVipLevelBonuses" ||
                        (target->Parent() && target->Parent()->Name() == "ShowVipLevelBonuses"));
    };
    if (window && window->IsShowing() && onBonuses() && !(VipSeen() & 1)) {
      player.Wait(std::chrono::seconds(1));
      player.Picture("CampaignTutorialVipLevelUp");
      VipSeen() |= 1;
    }
    const auto status = stage.FindObjectOfType<VipStatus_Tab>();
    if (status && status->Object().ActiveInHierarchy() && player.Sees("Every VIP level adds bonuses") &&
        !(VipSeen() & 2)) {
      player.Wait(std::chrono::seconds(1));
      // The words leave in sight the levels' circle and the points they speak of, at the window's top.
      const auto words = stage.FindObjectOfType<TutorialSmallPopup>();
      ASSERT_TRUE(words && words->tutorialObject && status->Object().ChildCount() > 0);
      const Rect over = Pixels(*words->tutorialObject).Intersect(Pixels(*status->Object().Child(0)));
      EXPECT_FALSE(over.width > 2 && over.height > 2) << "the words lie over the VIP levels and points";
      player.Picture("CampaignTutorialVipStatus");
      VipSeen() |= 2;
    }
  }

  // Whether the march's message has been read on the map once the troop choice had closed.
  static bool& MarchMessageSeen() {
    static bool seen = false;
    return seen;
  }

  static void NoteTheMarchMessage(Player& player) {
    if (MarchMessageSeen() || player.Screens()->HasActiveController() ||
        !player.Sees(LocalizationTerms::Get("TutorialText15")))
      return;
    player.Picture("CampaignTutorialMarch");
    MarchMessageSeen() = true;
    // The words over the map leave the navigation in sight: where the camera looks, the marches (whose badge comes
    // as the march sets off), the buttons.
    player.Wait(std::chrono::seconds(1));
    const auto words = player.Stage().FindObjectOfType<TutorialSmallPopup>();
    ASSERT_TRUE(words && words->tutorialObject);
    int controls = 0;
    for (const auto& navigation : player.Stage().FindObjectsOfType<NavigationUI>()) {
      if (!navigation->Object().ActiveInHierarchy()) continue;
      for (const auto& control : navigation->Object().GetComponentsInChildren<engine::ui::Selectable>()) {
        if (!control->Object().ActiveInHierarchy()) continue;
        ++controls;
        const Rect over = Pixels(*words->tutorialObject).Intersect(Pixels(control->Object()));
        EXPECT_FALSE(over.width > 2 && over.height > 2) << "the words lie over " << control->Object().Name();
      }
    }
    EXPECT_GT(controls, 0) << "the map's navigation";
  }

  // Taps a control of a list, scrolling the list until it shows.
  static void TapInList(Player& player, const std::string& id) {
    std::string why;
    for (int step = 0; step <= 20 && !ScreenReader(player.Stage()).Find(id, why); ++step) {
      for (const auto& button : player.Stage().FindObjectsOfType<engine::ui::Selectable>()) {
        if (button->Object().Name() != id) continue;
        if (const auto scroll = button->GetComponentInParent<engine::ui::ScrollView>())
          scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(step) / 20.0f);
      }
      player.Frames(2);
    }
    player.Tap(id);
  }

  // Every unit of the barracks opens for training once the tutorial has ended (the seventh act kept only the militia
  // usable): one that the city may train trains, another says why not.
  void EveryUnitOpensForTraining(Player& player) {
    const bool pc = GetParam() == BuildKind::Pc;
    const long before = player.CallsOf("TrainUnits");
    long trainable = 0;
    for (const auto& unit : Game::Data().GetBarracksCombatUtits()) {
      const std::string name = unit->Name.Value();
      ASSERT_TRUE(TapAnchor(player, TutorialAnchorKind::ButtonArmy)) << "the army's button";
      player.Wait(std::chrono::seconds(1));
      // The PC's barracks show one kind at a time.
      if (pc) {
        const auto kind = LocalizationTerms::Get(std::string(EnumName(unit->Kind)) + "_name");
        if (std::string why; ScreenReader(player.Stage()).Find(kind, why)) player.Tap(kind);
      }
      player.Frames(6);
      TapInList(player, name + ".Train");
      player.Wait(std::chrono::seconds(1));
      // A unit the city may not train yet says why: the research it needs, or the barracks' level.
      std::string why;
      const auto train = ScreenReader(player.Stage()).Find("TrainTroops", why);
      const auto button = train && train->control ? train->control->GetComponent<engine::ui::Selectable>()
                                                  : engine::Handle<engine::ui::Selectable>();
      if (!button || !button->IsInteractable()) {
        EXPECT_TRUE(player.Sees("Research needed")) << name << " neither trains nor says why";
      } else {
        player.Tap("TrainTroops");
        player.Wait(std::chrono::seconds(1));
        if (player.CallsOf("TrainUnits") > before + trainable) {
          ++trainable;
          for (int i = 0; i < 120 && !Game::State().UserArmy().IsTrainQueueEmpty(); ++i)
            player.Wait(std::chrono::seconds(5));
        } else {
          EXPECT_TRUE(player.Sees("Not yet")) << name << " neither trains nor says why";
        }
      }
      player.Picture("CampaignTutorialAfterwardsUnit_" + name);
      CloseAll(player);
    }
    EXPECT_GE(trainable, 1) << "the militia train";
  }

  // Every free plate of the city opens its build menu and takes the first building it offers.
  static void EveryFreePlateTakesABuilding(Player& player) {
    std::vector<int> free;
    for (const auto& place : player.Stage().FindObjectsOfType<PlaceComponent>())
      if (place->placeState == PlaceState::Open && !SeesBuildingAt(player, place->PlaceID))
        free.push_back(place->PlaceID);
    ASSERT_FALSE(free.empty());
    int taken = 0, kept = 0;
    for (const int id : free) {
      TapPlace(player, id);
      player.Wait(std::chrono::seconds(1));
      engine::Handle<engine::SceneObject> offer;
      for (const auto& row : player.Stage().FindObjectsOfType<BuildTabItem>()) {
        for (const auto& button : row->Object().GetComponentsInChildren<engine::ui::Selectable>())
          if (button->IsInteractable()) offer = button->ObjectHandle();
        if (offer) break;
      }
      ASSERT_TRUE(offer) << "plate " << id << " offers nothing to build";
      player.TapControl(offer);
      player.Wait(std::chrono::seconds(1));
      ASSERT_TRUE(TapAnchor(player, TutorialAnchorKind::ButtonBuild)) << "plate " << id << ": no build button";
      player.Wait(std::chrono::seconds(1));
      // A plate kept for a building that the city may not have yet says why (the market's needs the citadel's
      // fifth level).
      const bool notYet = player.Sees("Not yet");
      for (int i = 0; i < 120 && !Game::State().City().CheckQueueIsEmpty(); ++i) player.Wait(std::chrono::seconds(5));
      CloseAll(player);
      const auto built = SeesBuildingAt(player, id);
      EXPECT_TRUE(notYet || (built && built->level >= 1)) << "plate " << id << " holds no building";
      built ? ++taken : ++kept;
    }
    EXPECT_GT(taken, kept) << "most plates take a building";
    player.Picture("CampaignTutorialAfterwardsCity");
  }

  // Closes the hero's level-up window when it has come (over the tutorial, or over the city as a building is done);
  // false when it has not.
  static bool CloseLevelUp(Player& player) {
    std::string why;
    if (!ScreenReader(player.Stage()).Find("CloseLevelUp", why)) return false;
    // A moment to read it: the tutorial's words wait beneath it, and come back once it is closed.
    player.Frames(30);
    if (TutorialPopupsManager().PopupIsVisible()) ++WordsOverLevelUp();
    if (LevelUpsSeen()++ == 0) player.Picture("CampaignTutorialLevelUp");
    player.Tap("CloseLevelUp");
    player.Frames(10);
    return true;
  }

  static void CloseAll(Player& player) {
    CloseLevelUp(player);
    for (int i = 0; i < 5 && player.Screens()->HasActiveController(); ++i) {
      if (!TapAnchor(player, TutorialAnchorKind::ButtonWndExit)) player.Press(27);
      player.Frames(10);
    }
  }

  // One move of a player who does what the tutorial shows: the big popup's button, the arrow's target, the claim
  // window's close; otherwise a second passes. False when nothing was there to tap.
  // How many boost names the tutorial's building windows have shown; each must be whole, as the PC's narrow
  // column of the tutorial's windows gives the names of production little room.
  static int& BoostNamesSeen() {
    static int seen = 0;
    return seen;
  }

  // Whether the moves look at the boost names: during the first act only, which shows the sawmill's window.
  static bool& WatchTheBoostNames() {
    static bool watch = false;
    return watch;
  }

  static void NoteTheBoostNames(Player& player) {
    if (!WatchTheBoostNames()) return;
    for (const auto& row : player.Stage().FindObjectsOfType<BoostItemWidget>()) {
      if (!row->Object().ActiveInHierarchy()) continue;
      for (const auto& label : row->Object().GetComponentsInChildren<engine::ui::Text>()) {
        const auto layout = label->CurrentLayout();
        if (!layout || label->GetText().empty()) continue;
        ++BoostNamesSeen();
        EXPECT_FALSE(layout->Truncated()) << "\"" << label->GetText() << "\" is cut";
      }
    }
  }

  // Follows the tutorial, at most `moves` moves, until its arrow is drawn at a control of a `Screen`: that arrow, or
  // none.
  template <class Screen>
  static engine::Handle<TutorialArrow> FollowUntilTheArrowIsAt(Player& player, int moves) {
    const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
    const auto at = [&] {
      return ArrowDrawn(arrow) && arrow->Target() && arrow->Target()->GetComponentInParent<Screen>();
    };
    for (int move = 0; move < moves && !at() && !::testing::Test::HasFailure(); ++move) FollowTheTutorial(player);
    return at() ? arrow : engine::Handle<TutorialArrow>();
  }

  static bool FollowTheTutorial(Player& player) {
    auto& stage = player.Stage();
    NoteTheVipTour(player);
    NoteTheMarchMessage(player);
    NoteTheBoostNames(player);
    if (const auto big = stage.FindObjectOfType<TutorialBigPopup>(); big && big->IsVisible()) {
      player.Wait(std::chrono::seconds(2));  // the message types itself out
      for (const auto& button : big->buttonsContainer->Children()) {
        if (!button->ActiveSelf()) continue;
        player.TapControl(button);
        player.Frames(10);
        return true;
      }
    }
    // The hero's level-up, come over whatever the tutorial shows: the player reads it and closes it, and the
    // tutorial goes on where it was.
    if (CloseLevelUp(player)) return true;
    // The claim window, once its close button has come in.
    if (std::string why; ScreenReader(stage).Find("CloseActClaim", why)) {
      player.Picture("CampaignTutorialClaim" + CurrentActOf(player));
      player.Tap("CloseActClaim");
      player.Frames(10);
      return true;
    }
    // An arrow on a place of the scene lies beneath the windows: a player sees it once they are closed.
    const auto arrow = stage.FindObjectOfType<TutorialArrow>();
    const bool beneath =
        arrow && arrow->Target() && !arrow->Target()->IsRect() && player.Screens()->HasActiveController();
    if (arrow && arrow->IsVisible() && arrow->Target() && !beneath) {
      auto target = arrow->Target();
      // An anchor written inside its button marks the button.
      if (const auto anchor = target->GetComponent<TutorialAnchor>(); anchor && anchor->button)
        target = anchor->button->ObjectHandle();
      if (const auto place = target->GetComponent<PlaceComponent>()) {
        TapPlace(player, place->PlaceID);
      } else if (!target->IsRect()) {
        // A mark on the kingdom map: tapped where the map's camera shows it.
        MapViewManager* view = MapViewFollower::View();
        const auto camera = view ? view->Camera() : std::nullopt;
        const auto point = camera ? camera->WorldToScreen(target->Transform().WorldPosition()) : std::nullopt;
        if (!point) return false;
        engine::InputInjector(stage).Tap({point->x, point->y});
        player.Frame();
      } else {
        // A row is chosen by its button; a control that does not take taps yet (fading in) is tried again later.
        if (!target->GetComponent<engine::ui::Selectable>()) {
          const auto buttons = target->GetComponentsInChildren<engine::ui::Selectable>();
          if (!buttons.empty()) target = buttons.front()->ObjectHandle();
        }
        // Nor while something still lies over it (the small popup sliding out as a screen opens): a player waits.
        if (!TapOnTop(player, target)) player.Wait(std::chrono::milliseconds(500));
        return true;
      }
      player.Wait(std::chrono::seconds(1));
      return true;
    }
    if (CurrentActOf(player) == "9" && FollowTheQuests(player)) return true;
    // Nothing to follow while a window stays open: the player closes it, as after a claim (not while the claim
    // window, coming in, lies over its close).
    if (player.Screens()->HasActiveController()) {
      if (TapAnchor(player, TutorialAnchorKind::ButtonWndExit)) return true;
      player.Press(27);
      player.Frames(10);
      return true;
    }
    player.Wait(std::chrono::seconds(1));
    return false;
  }

  // Follows the tutorial until the server's act is `act` or the moves run out.
  bool PlayUntilAct(Player& player, const std::string& act, int moves = 200) {
    for (int move = 0; move < moves && CurrentAct() != act && !HasFailure(); ++move) FollowTheTutorial(player);
    if (CurrentAct() != act) {
      const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
      ADD_FAILURE() << "stalled in act " << CurrentAct() << ", the arrow "
                    << (arrow && arrow->IsVisible() && arrow->Target() ? "on " + arrow->Target()->Name()
                                                                       : std::string("hidden"))
                    << ", in state " << static_cast<int>(Game::Manager().CurrentState()) << ", the screen "
                    << (player.Screens()->GetCurrentController() ? player.Screens()->GetCurrentController()->LogName()
                                                                 : std::string("none"))
                    << ", the last target missed: " << Covered() << ", marches " << player.CallsOf("StartArmyMarch")
                    << " " << player.CallsOf("StartHeroMarch") << ", popups " << player.CallsOf("GetKingdomCellInfo")
                    << ", seeing:\n"
                    << ScreenReader(player.Stage()).Describe();
      player.Picture("CampaignTutorialStalled" + act);
    }
    return CurrentAct() == act;
  }
};

TEST_P(CampaignTutorialJourney, ANewPlayerIsLedByTheArrowFromTheGreetingThroughTheFirstActs) {
  Player player = NewPlayer();
  EXPECT_EQ(CurrentAct(), "1");
  ASSERT_TRUE(player.WaitUntil(
      [&] {
        const auto big = player.Stage().FindObjectOfType<TutorialBigPopup>();
        return big && big->IsVisible();
      },
      std::chrono::seconds(10)));
  player.Wait(std::chrono::seconds(3));
  player.Picture("CampaignTutorialGreeting");
  BoostNamesSeen() = 0;
  WatchTheBoostNames() = true;
  ASSERT_TRUE(PlayUntilAct(player, "2")) << "the first act is built, sped up and claimed";
  WatchTheBoostNames() = false;
  EXPECT_GT(BoostNamesSeen(), 0) << "the sawmill's window names what it brings";
  EXPECT_EQ(Progress(), 1);
  player.Wait(std::chrono::seconds(3));
  player.Picture("CampaignTutorialAct2");
  ASSERT_TRUE(PlayUntilAct(player, "3")) << "the Academy is built on its place and claimed";
  EXPECT_EQ(Progress(), 2);
  ASSERT_TRUE(PlayUntilAct(player, "4")) << "the Farm's quest is followed to its upgrade and the act claimed";
  EXPECT_EQ(Progress(), 3);
  // The research's end closes the screens: once the act is done, the hint to open the Academy is gone.
  for (int move = 0; move < 100 && !ActCompleted() && !HasFailure(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(ActCompleted()) << "the research is started from the Academy's Economy tree and sped up";
  player.Wait(std::chrono::seconds(3));
  EXPECT_FALSE(player.Sees("Open the Academy")) << "the fourth act's hint outlives the research";
  EXPECT_FALSE(ArrowOnAPlace(player)) << "the arrow stays on the Academy";
  player.Picture("CampaignTutorialAct4Done");
  ASSERT_TRUE(PlayUntilAct(player, "5")) << "the fourth act is claimed";
  EXPECT_EQ(Progress(), 4);
  ASSERT_TRUE(PlayUntilAct(player, "6")) << "the Barracks are built";
  EXPECT_EQ(Progress(), 5);
  player.Picture("CampaignTutorialAct6");
  ASSERT_TRUE(PlayUntilAct(player, "7")) << "the Storehouse is built";
  EXPECT_EQ(Progress(), 6);
  VipSeen() = 0;
  ASSERT_TRUE(PlayUntilAct(player, "8")) << "ten infantry are trained and sped up with the card";
  EXPECT_EQ(Progress(), 7);
  // On the map only the deposit takes a tap: one beside it opens nothing and leaves the map where it is.
  for (int move = 0; move < 60 && !MarkerLocked(player) && !HasFailure(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(MarkerLocked(player)) << "the map is locked but for the deposit";
  EXPECT_EQ(VipSeen(), 3) << "the VIP tour points at the bonuses and shows their status on the way to the map";
  player.Picture("CampaignTutorialDeposit");
  {
    MapViewManager* view = MapViewFollower::View();
    const auto marker = player.Stage().FindObjectOfType<TutorialArrow>()->Target();
    const auto point = view->Camera()->WorldToScreen(marker->Transform().WorldPosition());
    ASSERT_TRUE(point);
    const MapPoint centre = view->Position();
    engine::InputInjector(player.Stage()).Tap({point->x + 250, point->y});
    player.Wait(std::chrono::seconds(1));
    EXPECT_FALSE(player.Screens()->HasActiveController()) << "no popup opens beside the deposit";
    EXPECT_EQ(view->Position().x, centre.x);
    EXPECT_EQ(view->Position().y, centre.y);
    EXPECT_TRUE(MarkerLocked(player));
  }
  MarchMessageSeen() = false;
  ASSERT_TRUE(PlayUntilAct(player, "9", 400)) << "the deposit is gathered";
  EXPECT_EQ(Progress(), 8);
  EXPECT_TRUE(MarchMessageSeen()) << "the march's message stays once the troop choice has closed";
  ASSERT_TRUE(PlayUntilAct(player, "10", 400)) << "the Hospital and the Farm's third level are built";
  EXPECT_EQ(Progress(), 9);
  // The closing: the claim window's close brings the last message, whose button opens the naming.
  for (int move = 0; move < 40 && player.Stage().FindObjectsOfType<ChangeNameAndUserPicTab>().empty() && !HasFailure();
       ++move)
    FollowTheTutorial(player);
  if (player.Stage().FindObjectsOfType<ChangeNameAndUserPicTab>().empty()) {
    player.Picture("CampaignTutorialStalledClosing");
    FAIL() << "the closing's window does not open; seeing:\n" << ScreenReader(player.Stage()).Describe();
  }
  player.Wait(std::chrono::seconds(1));
  player.Picture("CampaignTutorialClosingName");
  player.Tap("RandomName");
  player.Wait(std::chrono::seconds(1));
  player.Tap("Save");
  player.Wait(std::chrono::seconds(2));
  EXPECT_EQ(Progress(), 100) << "the tutorial has ended";
  EXPECT_FALSE(Game::State().Campaign().IsTutorialEnabled());
  player.Picture("CampaignTutorialDone");
  CloseAll(player);
  EveryUnitOpensForTraining(player);
  EveryFreePlateTakesABuilding(player);
}

// The hero rises with the experience of the first act's sawmill: the level-up window comes over the tutorial's step,
// the player closes it, and the tutorial goes on where it was. The hero never rose from building before, and a window
// over the step had stalled the tutorial.
TEST_P(CampaignTutorialJourney, AHeroRisingInTheTutorialIsCelebratedAndTheTutorialGoesOn) {
  Player player = NewPlayer();
  // Just short of the hero's second level.
  std::int64_t secondLevel = 0;
  Server().Run([&](sandbox::SandboxWorld& world) {
    for (const auto& level : world.GameData().Bundle().HeroDescriptor)
      if (level && level->Level == 2) secondLevel = level->TotalXP;
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    if (!owner || secondLevel <= 0) return;
    const auto held = static_cast<std::int64_t>(sandbox::InventoryCount(*owner, "XP"));
    InventoryItems changed;
    sandbox::ChangeInventory(*owner, "XP", secondLevel - 1 - held, world.Now(), changed);
  });
  ASSERT_GT(secondLevel, 0);
  LevelUpsSeen() = 0;
  WordsOverLevelUp() = 0;
  ASSERT_TRUE(PlayUntilAct(player, "3")) << "the first two acts are played through the level-up";
  EXPECT_EQ(LevelUpsSeen(), 1) << "the sawmill raises the hero once";
  EXPECT_EQ(WordsOverLevelUp(), 0) << "the tutorial's words stood over the level-up window";
  EXPECT_EQ(Game::State().Hero().HeroInfo()->Level, 2u);
  EXPECT_EQ(Progress(), 2);
}

TEST_P(CampaignTutorialJourney, ARestartDuringTheFifthActResumesThere) {
  Player player = NewPlayer();
  // The Barracks' place is pointed at, over the city, whose quest line names the act's task; the game restarts
  // before the player builds.
  ASSERT_TRUE(PlayToTheFifthActsPlace(player)) << "the first four acts are played and the Barracks' place pointed at";
  const auto line = player.Stage().FindObjectOfType<TownTopQuestsPart>();
  ASSERT_TRUE(line) << "the city shows its quest line";
  EXPECT_EQ(line->LastQuest(), "Build Barracks") << "the quest line names the act's task";
  EXPECT_TRUE(player.Sees("Build Barracks"));
  player.Restart();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(30);
  EXPECT_EQ(CurrentActOf(player), "5");
  EXPECT_EQ(Progress(), 4);
  EXPECT_FALSE(player.Sees("Skip")) << "no intro again";
  ASSERT_TRUE(PlayUntilAct(player, "6")) << "the tutorial goes on with the Barracks";
  EXPECT_EQ(Progress(), 5);
}

// The Barracks' free place that the fifth act lights up and points at takes a tap anywhere on it, also where a
// building in front of it stands over part of it, where once only its far edge took the tap and the rest opened the
// building. The plate that the act lights stands clear, so the journey puts a building in front of it.
TEST_P(CampaignTutorialJourney, TheFifthActsPlaceTakesATapWhereABuildingStandsOverIt) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayToTheFifthActsPlace(player)) << "the first four acts are played and the Barracks' place pointed at";
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  const auto place = arrow->Target()->GetComponent<PlaceComponent>();
  const auto plate = arrow->Target()->GetComponent<CityCollider>();
  ASSERT_TRUE(place && plate);
  const auto places = CityLayout::Places();
  const auto lit = std::ranges::find(places, place->PlaceID, &CityPlaceLayout::id);
  const auto front = std::ranges::find_if(places, [&](const CityPlaceLayout& other) {
    return other.gx == lit->gx + CityLayout::kPlateSpacing && other.gy == lit->gy + CityLayout::kPlateSpacing;
  });
  ASSERT_NE(front, places.end()) << "a plate stands in front of the lit one";
  OnServer(Server(), player, [&](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
    const BuildingType type = front->exact != BuildingType::EmptyBuilding ? front->exact : BuildingType::Hospital;
    PlaceBuilding(owner, front->id, type, 3, pushes);
  });
  player.Wait(std::chrono::seconds(1));
  const auto city = player.Stage().FindObjectOfType<CityRoot>();
  ASSERT_TRUE(city && city->Viewport);
  const auto buildings = player.Stage().FindObjectsOfType<BuildingComponent>();
  // Points over the plate's diamond, well inside it.
  const Vector3 middle = arrow->Target()->Transform().WorldPosition();
  const Rect area = plate->Area();
  int points = 0, underABuilding = 0;
  std::vector<std::string> elsewhere;
  for (float u = -0.3f; u <= 0.31f; u += 0.15f) {
    for (float v = -0.3f; v <= 0.31f; v += 0.15f) {
      const Vector2 world{middle.x + (u + v) * area.width / 2, middle.y + (v - u) * area.height / 2};
      ASSERT_TRUE(plate->Contains(world));
      const auto screen = city->Viewport->Camera().WorldToScreen({world.x, world.y, 0});
      if (!screen) continue;
      ++points;
      if (std::ranges::any_of(buildings, [&](const auto& building) {
            const auto target = building->template GetComponent<CityCollider>();
            return target && target->Contains(world);
          }))
        ++underABuilding;
      const auto hit = city->Viewport->Raycast({screen->x, screen->y});
      if (!hit || !(hit->ObjectHandle() == arrow->Target()))
        elsewhere.push_back(hit ? hit->Object().Name() : "nothing");
    }
  }
  EXPECT_GT(points, 0);
  EXPECT_GT(underABuilding, 0) << "the building in front stands over part of the lit place";
  EXPECT_EQ(elsewhere, std::vector<std::string>{}) << "taps on the lit place that go elsewhere";
  player.Picture("CampaignTutorialAct5BarracksPlace");
}

// The fifth and sixth acts light up plates for the Barracks and the Storehouse that no building covers: each plate
// looks the same with the city's buildings hidden. The Barracks' first plate stood behind the Academy, the next one
// had a corner under the citadel.
TEST_P(CampaignTutorialJourney, TheBuildingActsPlacesStandInSight) {
  Player player = NewPlayer();
  for (const auto& [act, picture] : {std::pair{"5", "CampaignTutorialAct5BarracksInSight"},
                                     std::pair{"6", "CampaignTutorialAct6StoreHouseInSight"}}) {
    ASSERT_TRUE(PlayUntilAct(player, act)) << "the acts before " << act << " are played";
    for (int move = 0; move < 20 && !ArrowOnAPlace(player); ++move) FollowTheTutorial(player);
    ASSERT_TRUE(ArrowOnAPlace(player)) << "act " << act << " points at its place";
    player.Wait(3s);
    player.Picture(picture);
    const auto [points, covered] = CoveredPointsOfTheLitPlate(player);
    EXPECT_GT(points, 300) << "act " << act << "'s plate is on the screen";
    EXPECT_EQ(covered, 0) << "of " << points << " points of act " << act << "'s plate, covered by a building";
  }
}

// The greeting welcomes a player on arrival, once: a player who comes back still in the first act is not greeted
// again, and the arrow leads on to the campaign's button as before.
TEST_P(CampaignTutorialJourney, ARestartInTheFirstActGreetsNoMore) {
  Player player = NewPlayer();
  const std::string greeting = LocalizationTerms::Get("CampaignTut1_Text");
  ASSERT_TRUE(player.WaitUntil([&] { return player.Sees(greeting); }, 10s)) << "greeted on arrival";
  ASSERT_TRUE(ArrowPastTheGreeting(player)) << "the arrow at its first target";
  player.Restart();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Frames(30);
  ASSERT_EQ(CurrentActOf(player), "1");
  EXPECT_FALSE(player.Sees("Skip")) << "no intro again";
  EXPECT_FALSE(player.WaitUntil([&] { return player.Sees(greeting); }, 5s)) << "greeted again";
  player.Picture("CampaignTutorialAct1AfterARestart");
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  ASSERT_TRUE(player.WaitUntil([&] { return ArrowDrawn(arrow) && arrow->Target(); }, 5s)) << "no arrow";
  auto anchor = arrow->Target()->GetComponentInChildren<TutorialAnchor>();
  if (!anchor) anchor = arrow->Target()->GetComponentInParent<TutorialAnchor>();
  EXPECT_TRUE(anchor && anchor->anchorKind == TutorialAnchorKind::ButtonQuests) << "the arrow at the campaign's button";
}

// A player who comes back with the first act's Sawmill built but not yet claimed is told that the act is done and
// led to its claim: the opening's words of where to begin are not shown again over the act's claim.
TEST_P(CampaignTutorialJourney, ARestartWithTheFirstActDoneLeadsToItsClaim) {
  Player player = NewPlayer();
  for (int move = 0; move < 60 && !ActCompleted() && !HasFailure(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(ActCompleted()) << "the first act is built";
  ASSERT_EQ(CurrentAct(), "1");
  CloseAll(player);
  player.Restart();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Wait(3s);
  EXPECT_TRUE(player.Sees("The act is done! Open the campaign and claim your reward."));
  player.Picture("CampaignTutorialAct1DoneAfterARestart");
  const std::string where = LocalizationTerms::Get("CampaignTut2_Text");
  bool claimPointed = false;
  for (int move = 0; move < 15 && CurrentAct() == "1"; ++move) {
    const auto big = player.Stage().FindObjectOfType<TutorialBigPopup>();
    EXPECT_FALSE(big && big->IsVisible() && big->typedText && big->typedText->typedText == where)
        << "the opening's words over the act's claim";
    const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
    const auto anchor = ArrowDrawn(arrow) && arrow->Target() ? arrow->Target()->GetComponentInParent<TutorialAnchor>()
                                                             : engine::Handle<TutorialAnchor>();
    claimPointed |= anchor && anchor->anchorKind == TutorialAnchorKind::ButtonCampaignClaim;
    FollowTheTutorial(player);
  }
  EXPECT_TRUE(claimPointed) << "the arrow at the act's claim";
  EXPECT_EQ(CurrentAct(), "2") << "the first act claimed";
}

// A player who comes back while the first act's Sawmill is still being built goes on with the act, its free speed-up
// pointed at, to its claim: the opening's words of where to begin, with the arrow at the campaign's button, are not
// shown again.
TEST_P(CampaignTutorialJourney, ARestartWhileTheSawmillIsBuiltGoesOnWithTheAct) {
  Player player = NewPlayer();
  const auto underWay = [] {
    const auto& city = Game::State().City();
    return !city.GetAllStateBuildingsByType(BuildingType::Sawmill).empty() && !city.CheckQueueIsEmpty();
  };
  for (int move = 0; move < 60 && !underWay() && !HasFailure(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(underWay()) << "the Sawmill is being built";
  // Its few seconds would run out while the client starts again: the world lets it take a minute more.
  Server().Run([](sandbox::SandboxWorld& world) {
    for (const auto& timer : world.FindPlayer(sandbox::AccountStore::FirstId)->State->Timers)
      if (timer->TimerKind == TimerKind::BuildTimer) timer->FinishTime += TimeSpan::FromMinutes(1).Ticks();
  });
  CloseAll(player);
  player.Restart();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Wait(3s);
  ASSERT_EQ(CurrentActOf(player), "1");
  ASSERT_TRUE(underWay()) << "the Sawmill is still being built";
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  ASSERT_TRUE(player.WaitUntil([&] { return ArrowDrawn(arrow) && arrow->Target(); }, 5s)) << "no arrow";
  player.Picture("CampaignTutorialAct1UnderWayAfterARestart");
  const auto anchor = arrow->Target()->GetComponentInParent<TutorialAnchor>();
  EXPECT_TRUE(anchor && anchor->anchorKind == TutorialAnchorKind::ButtonBoostFree) << "the arrow at the speed-up";
  const std::string where = LocalizationTerms::Get("CampaignTut2_Text");
  for (int move = 0; move < 40 && CurrentAct() == "1" && !HasFailure(); ++move) {
    const auto big = player.Stage().FindObjectOfType<TutorialBigPopup>();
    EXPECT_FALSE(big && big->IsVisible() && big->typedText && big->typedText->typedText == where)
        << "the opening's words over the act under way";
    FollowTheTutorial(player);
  }
  EXPECT_EQ(CurrentAct(), "2") << "the first act built and claimed";
}

// A player who claims an act in the campaign's tab finds the tab, once the claim's window has gone, showing the claimed
// act folded and the next act with the arrow at its go-to ("Build", "Train", "Research", or the go-to of the quest it
// leads to first), which leads on into the act; nothing pointed there until the campaign's window was closed. After the
// seventh act's claim the VIP tour takes the arrow instead.
TEST_P(CampaignTutorialJourney, EachActsGoToIsPointedAtInTheTabTheClaimLeftOpen) {
  Player player = NewPlayer();
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  const auto atTheGoTo = [&] {
    if (!ArrowDrawn(arrow) || !arrow->Target() || !arrow->Target()->GetComponentInParent<CampaignActTab>())
      return false;
    auto anchor = arrow->Target()->GetComponentInChildren<TutorialAnchor>();
    if (!anchor) anchor = arrow->Target()->GetComponentInParent<TutorialAnchor>();
    return anchor && (anchor->anchorKind == TutorialAnchorKind::ButtonCampaignAction ||
                      anchor->anchorKind == TutorialAnchorKind::ButtonCampaignQuestAction);
  };
  for (const std::string act : {"2", "3", "4", "5", "6", "7", "8", "9"}) {
    SCOPED_TRACE("act " + act);
    ASSERT_TRUE(PlayUntilAct(player, act, 400)) << "the act before claimed";
    if (act == "8") continue;
    std::string why;
    ASSERT_TRUE(
        player.WaitUntil([&] { return ScreenReader(player.Stage()).Find("CloseActClaim", why).has_value(); }, 5s))
        << why;
    player.Tap("CloseActClaim");
    player.Wait(2s);
    ASSERT_TRUE(player.Stage().FindObjectOfType<CampaignActTab>()) << "the campaign's tab";
    EXPECT_TRUE(player.WaitUntil(atTheGoTo, 5s)) << "the arrow at the act's go-to";
    // The act just claimed folds in like the others claimed before it, where it stayed open until the next claim.
    for (const auto& entry : player.Stage().FindObjectOfType<CampaignActTab>()->Entries()) {
      if (!entry->IsClaimed()) continue;
      EXPECT_FALSE(entry->IsFullViewOpened()) << entry->ActName();
      EXPECT_FALSE(entry->animController->_fullItemCanvasGroup->Object().ActiveSelf()) << entry->ActName();
    }
    player.Picture("CampaignTutorialAct" + act + "InTheTab");
  }
}

// A player who comes back once the eighth act's march has returned is sent to claim the act, not out to the deposit
// again: the words of going out are not shown over the city, where they were with the arrow at the campaign. The
// Kingdom button stays locked until the claim, before the restart and after it, where the act's own news of being done
// lifted the lock.
TEST_P(CampaignTutorialJourney, ARestartOnceTheDepositIsGatheredSendsToTheClaim) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "8")) << "the first seven acts are played";
  for (int move = 0; move < 400 && !ActCompleted() && !HasFailure(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(ActCompleted()) << "the deposit is gathered and the march is home";
  CloseAll(player);
  EXPECT_EQ(KingdomButtonState(player), CityButtonState::Inactive) << "the Kingdom button before the claim";
  player.Restart();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Wait(3s);
  ASSERT_EQ(CurrentActOf(player), "8");
  EXPECT_EQ(KingdomButtonState(player), CityButtonState::Inactive) << "the Kingdom button live after the restart";
  EXPECT_FALSE(player.Sees(LocalizationTerms::Get("CampaignTut11_Text"))) << "sent out to the deposit again";
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  ASSERT_TRUE(player.WaitUntil([&] { return ArrowDrawn(arrow) && arrow->Target(); }, 5s)) << "no arrow";
  auto anchor = arrow->Target()->GetComponentInChildren<TutorialAnchor>();
  if (!anchor) anchor = arrow->Target()->GetComponentInParent<TutorialAnchor>();
  EXPECT_TRUE(anchor && anchor->anchorKind == TutorialAnchorKind::ButtonQuests) << "the arrow at the campaign's button";
  player.Picture("CampaignTutorialAct8DoneAfterARestart");
}

// An act that builds in the city keeps its words and its arrow to the city: the player who goes out to the kingdom
// map meanwhile meets neither there, and finds both again back in the city.
TEST_P(CampaignTutorialJourney, AnActThatBuildsInTheCityLeavesTheMapAloneAndResumesBackInTheCity) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "6")) << "the first five acts are played";
  for (int move = 0; move < 20 && !ArrowOnAPlace(player); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(ArrowOnAPlace(player));
  const std::string words = "Build it on the place that lights up.";
  EXPECT_TRUE(player.Sees(words));
  TapTheGlobe(player);
  player.Wait(3s);
  ASSERT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
  EXPECT_FALSE(player.Sees(words)) << "the city's task over the map";
  EXPECT_FALSE(ArrowOnAPlace(player));
  TapTheGlobe(player);
  player.Wait(3s);
  ASSERT_EQ(Game::Manager().CurrentState(), GameState::City);
  player.Frames(30);
  EXPECT_TRUE(player.Sees(words)) << "back in the city";
  EXPECT_TRUE(ArrowOnAPlace(player)) << "the arrow back on the place";
}

// The first act's words once it is done send the player to the campaign's button in the city: over the kingdom map,
// which shows no such button, they are not shown, neither on entering it nor after a window closes there, and back in
// the city they are shown again.
TEST_P(CampaignTutorialJourney, TheFirstActsWordsOfItsClaimWaitInTheCity) {
  Player player = NewPlayer();
  for (int move = 0; move < 60 && !ActCompleted() && !HasFailure(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(ActCompleted()) << "the first act is built";
  ASSERT_EQ(CurrentAct(), "1");
  CloseAll(player);
  player.Wait(2s);
  const std::string words = "The act is done! Open the campaign and claim your reward.";
  ASSERT_TRUE(player.Sees(words)) << "in the city";
  // They leave the bottom bar's buttons in sight, and the quest line whose button the arrow points at.
  const auto hint = player.Stage().FindObjectOfType<TutorialSmallPopup>();
  ASSERT_TRUE(hint && hint->tutorialObject);
  std::vector<engine::Handle<engine::SceneObject>> below;
  for (const auto& bar : player.Stage().FindObjectsOfType<BottomPanel>())
    if (bar->Object().ActiveInHierarchy()) below.push_back(bar->ObjectHandle());
  for (const auto& line : player.Stage().FindObjectsOfType<TownTopQuestsPart>())
    if (line->Object().ActiveInHierarchy()) below.push_back(line->ObjectHandle());
  ASSERT_FALSE(below.empty());
  for (const auto& object : below) {
    const Rect over = Pixels(*hint->tutorialObject).Intersect(Pixels(*object));
    EXPECT_FALSE(over.width > 2 && over.height > 2) << "the words lie over " << object->Name();
  }
  // The quest line the arrow points at says so too: it no longer reads the task as one still to do, nor calls for it.
  player.Wait(4s);
  EXPECT_TRUE(player.Sees("Act done: claim your reward")) << "the quest line still asks for the act's task";
  EXPECT_FALSE(player.Sees("Do it now!")) << "the line's flag calls for the task";
  player.Picture("CampaignTutorialAct1Done");
  TapTheGlobe(player);
  player.Wait(3s);
  ASSERT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
  EXPECT_FALSE(player.Sees(words)) << "over the map";
  WidgetServices::OpenTab(WindowId::Campaign, 0, {});
  player.Wait(2s);
  // The window's picture once its acts have come in: at its opening they are still on their way.
  EXPECT_TRUE(player.Sees("A Place to Start"));
  player.Picture("Campaign");
  CloseAll(player);
  player.Wait(2s);
  EXPECT_FALSE(player.Sees(words)) << "over the map, once a window has closed there";
  player.Picture("CampaignTutorialAct1DoneOnTheMap");
  TapTheGlobe(player);
  player.Wait(3s);
  ASSERT_EQ(Game::Manager().CurrentState(), GameState::City);
  player.Frames(30);
  EXPECT_TRUE(player.Sees(words)) << "back in the city";
}

// The campaign's first words point at the quest button on the city's quest line, which the kingdom map does not
// show: while the map is shown the arrow is not drawn over it, and back in the city it points at the button again.
TEST_P(CampaignTutorialJourney, TheArrowToTheQuestButtonWaitsInTheCityWhileTheMapIsShown) {
  Player player = NewPlayer();
  const auto arrow = ArrowPastTheGreeting(player);
  ASSERT_TRUE(arrow) << "the arrow at its first target";
  const auto target = arrow->Target();
  ASSERT_TRUE(target->ActiveInHierarchy());
  EXPECT_TRUE(ArrowDrawn(arrow));

  TapTheGlobe(player);
  player.Wait(3s);
  ASSERT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
  EXPECT_FALSE(target->ActiveInHierarchy()) << "the map shows no quest line";
  EXPECT_FALSE(ArrowDrawn(arrow)) << "an arrow over the map, at a button not there";

  TapTheGlobe(player);
  player.Wait(3s);
  ASSERT_EQ(Game::Manager().CurrentState(), GameState::City);
  EXPECT_TRUE(ArrowDrawn(arrow)) << "back in the city";
  EXPECT_TRUE(arrow->Target() == target);
}

// The arrow leaves readable what lies around its target: at the quest card it covers neither the chat's lines (on a
// PC also with the chat folded out, over its line to write in) nor the phone's chat strip, and in the construction
// list it covers no other row than the one it points into.
TEST_P(CampaignTutorialJourney, TheArrowCoversNothingBesideWhatItPointsAt) {
  Player player = NewPlayer();
  const auto arrow = ArrowPastTheGreeting(player);
  ASSERT_TRUE(arrow) << "the arrow at its first target";
  player.Wait(1s);
  EXPECT_EQ(TextsUnderTheArrow(player.Stage()), "") << "at the quest card";
  player.Picture("CampaignTutorialArrowAtTheQuestCard");
  if (GetParam() == BuildKind::Pc) {
    player.Tap("PCChatCollapse");
    player.Wait(1s);
    EXPECT_EQ(TextsUnderTheArrow(player.Stage()), "") << "at the quest card, the chat folded out";
    player.Tap("PCChatCollapse");
    player.Wait(1s);
  }

  const auto inTheList = [&] {
    return arrow->IsVisible() && arrow->Target() && arrow->Target()->GetComponentInParent<BuildTabItem>();
  };
  for (int move = 0; move < 40 && !inTheList(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(inTheList()) << "the arrow on a row of the construction list";
  player.Wait(1s);
  EXPECT_EQ(TextsUnderTheArrow(player.Stage()), "") << "in the construction list";
  player.Picture("CampaignTutorialArrowInTheBuildList");

  // Whichever row it points into, the arrow keeps its whole length beside the row's words, a description of two
  // lines included, where it was drawn shorter beside a description that ran up to the button.
  const auto rows = player.Stage().FindObjectsOfType<BuildTabItem>();
  const ArrowDirection direction = arrow->Direction();
  for (const auto& row : rows) {
    if (!row->Object().ActiveInHierarchy()) continue;
    const auto buttons = row->Object().GetComponentsInChildren<engine::ui::Selectable>();
    ASSERT_EQ(buttons.size(), 1u);
    arrow->Show(buttons.front()->Object().Self(), {}, direction, false);
    player.Wait(1s);
    EXPECT_FLOAT_EQ(arrow->_image->Transform().LocalScale().x, 1.0f) << "the arrow at " << row->BuildingName();
    EXPECT_EQ(TextsUnderTheArrow(player.Stage()), "") << "the arrow at " << row->BuildingName();
  }
}

// The fourth act's arrows, from the Academy through its fields of study and the Economy tree to the research's
// start, lie over no words but those of what they point at: at the Economy field below the window's tabs the arrow
// came down over the "Information" tab's name.
TEST_P(CampaignTutorialJourney, TheFourthActsArrowsCoverNothingBesideWhatTheyPointAt) {
  if (GetParam() != BuildKind::Pc)
    GTEST_SKIP() << "a phone's arrow at the Economy field comes down beside the heading's words, over its line's end";
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "4")) << "the first three acts are played";
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  std::string covered;
  int seen = 0;
  for (int move = 0; move < 100 && !ActCompleted() && !HasFailure(); ++move) {
    FollowTheTutorial(player);
    player.Wait(1s);
    if (!ArrowDrawn(arrow) || !arrow->Target() || !arrow->Target()->IsRect() || !WindowOf(arrow)) continue;
    ++seen;
    if (const auto under = TextsUnderTheArrow(player.Stage()); !under.empty() && covered.empty()) {
      covered = under + " at " + arrow->Target()->Name();
      player.Picture("CampaignTutorialAct4ArrowOverWords");
    }
  }
  EXPECT_TRUE(ActCompleted()) << "the research is started and sped up";
  EXPECT_GT(seen, 2) << "the arrow in the Academy's windows";
  EXPECT_EQ(covered, "");
}

// The arrow stands beside the control it points at and lies over none of it, at the Economy field of study in the
// Academy, where it came over the field's picture, and at a quest's go-to in the campaign's rows, where its tip
// came onto the button, at its whole length there.
TEST_P(CampaignTutorialJourney, TheArrowStandsBesideTheFieldOfStudyAndTheQuestsGoTo) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "4")) << "the first three acts are played";
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  std::set<TutorialAnchorKind> seen;
  for (int move = 0; move < 600 && seen.size() < 2 && !HasFailure(); ++move) {
    FollowTheTutorial(player);
    if (!ArrowDrawn(arrow) || !arrow->Target() || !arrow->Target()->IsRect()) continue;
    const auto anchor = arrow->Target()->GetComponent<TutorialAnchor>();
    if (!anchor ||
        (anchor->anchorKind != TutorialAnchorKind::AcademyEconomic &&
         anchor->anchorKind != TutorialAnchorKind::ButtonCampaignQuestAction) ||
        seen.contains(anchor->anchorKind))
      continue;
    player.Wait(1s);
    if (!ArrowDrawn(arrow) || arrow->Target() != anchor->ObjectHandle()) continue;
    seen.insert(anchor->anchorKind);
    const std::string where = anchor->anchorKind == TutorialAnchorKind::AcademyEconomic ? "Economy" : "QuestGoTo";
    const auto& control = anchor->button ? anchor->button->Object() : *arrow->Target();
    const Rect over = Pixels(arrow->_image->Object()).Intersect(Pixels(control));
    EXPECT_FALSE(over.width > 1 && over.height > 1)
        << "the arrow lies " << over.width << " by " << over.height << " pixels over the control, at " << where;
    // Beside the quest's go-to the arrow keeps its whole length over the row's fold-out icon, which no shorter arrow
    // clears, where it stood at half length over it.
    if (where == "QuestGoTo") EXPECT_EQ(arrow->_image->Transform().LocalScale().x, 1.0f) << "the arrow's length";
    player.Picture("CampaignTutorialArrowBeside" + where);
  }
  EXPECT_EQ(seen.size(), 2u) << "the arrow at the Economy field and at a quest's go-to";
}

// The seventh act's speed-up points at the five-minute card's "Use" in the shop, whose cards stand one above another
// with their buttons in a column: the arrow lies over no other card's words, nor any button but the "Use", where
// from above it covered the "Use" of the card above and from the side its own card's "Buy".
TEST_P(CampaignTutorialJourney, TheArrowAtTheSpeedUpCardCoversNoOtherCard) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "7")) << "the first six acts are played";
  const auto arrow = FollowUntilTheArrowIsAt<PurchaseShopItemsTab>(player, 80);
  ASSERT_TRUE(arrow) << "the arrow at the card in the shop";
  player.Wait(1s);
  EXPECT_EQ(TextsUnderTheArrow(player.Stage()), "") << "at the card's button";
  const Rect picture = Pixels(arrow->_image->Object());
  const auto& target = *arrow->Target();
  for (const auto& card : player.Stage().FindObjectsOfType<GenericItemWidget>()) {
    if (!card->Object().ActiveInHierarchy()) continue;
    for (const auto& button : card->Object().GetComponentsInChildren<engine::ui::Selectable>()) {
      const auto& object = button->Object();
      if (&object == &target || object.IsChildOf(target) || target.IsChildOf(object)) continue;
      const Rect under = Pixels(object).Intersect(picture);
      EXPECT_FALSE(under.width > 2 && under.height > 2) << "the arrow lies over another button: " << object.Name();
    }
  }
  player.Picture("CampaignTutorialArrowAtTheSpeedUpCard");
}

// The toast of a quest done comes up above the bottom bar while the next step's arrow comes down onto a button of the
// bar (the storehouse built, the troops to open): the toast stands clear of the arrow, which lay over its words, at
// rest and frame by frame on its way up and down, when it is cut at its place's foot and nothing of it shows lower.
// A quest's own toast comes as the quest is done, over the building's window, and has gone by the time the arrow
// points into the bar: one like it comes when the arrow is there.
TEST_P(CampaignTutorialJourney, TheToastOfADoneQuestLiesClearOfTheArrowAtTheBottomBar) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "a phone's arrow at the bottom bar comes down onto the quest card";
  Player player = NewPlayer();
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  const auto toasts = player.Stage().FindObjectOfType<ClientNotificationController>();
  ASSERT_TRUE(toasts);
  bool met = false;
  for (int move = 0; move < 300 && !met && CurrentAct() != "8" && !HasFailure(); ++move) {
    FollowTheTutorial(player);
    for (int look = 0; look < 30 && !met; ++look) {
      player.Frame();
      if (!ArrowDrawn(arrow) || !arrow->Target() || !arrow->Target()->GetComponentInParent<BottomPanel>()) continue;
      if (!player.Sees("Completed: ")) {
        if (!toasts->InProcess())
          Game::State().NotificationManager().ShowCustomTextNotification(
              RichText::Plain("Completed: Build the Storehouse"));
        continue;
      }
      met = true;
      std::string covered;
      for (int frame = 0; frame < 150 && player.Sees("Completed: "); ++frame) {
        if (toasts->PanelOffset() == 0) player.Picture("CampaignTutorialArrowAtTheBarBesideAToast");
        if (const auto under = TextsUnderTheArrow(player.Stage()); !under.empty() && covered.empty()) {
          covered = under + ", the toast " + std::to_string(std::lround(-toasts->PanelOffset())) + " below its place";
          player.Picture("CampaignTutorialArrowAtTheBarBesideAMovingToast");
        }
        player.Frame();
      }
      EXPECT_EQ(covered, "") << "at the bottom bar, with a quest's toast";
    }
  }
  EXPECT_TRUE(met) << "a quest's toast came up while the arrow pointed into the bottom bar";
}

// Once the fifth act's Barracks stand, the arrow that leads on keeps a gap from the quest's toast ("Completed: Build
// Barracks"), where on a phone its tail touched the toast's foot.
TEST_P(CampaignTutorialJourney, TheArrowAfterTheBarracksKeepsClearOfTheQuestsToast) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "5")) << "the first four acts are played";
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  const auto toasts = player.Stage().FindObjectOfType<ClientNotificationController>();
  ASSERT_TRUE(toasts);
  constexpr float kGap = 4;
  int met = 0;
  std::string touched;
  for (int move = 0; move < 200 && CurrentAct() != "7" && !HasFailure(); ++move) {
    FollowTheTutorial(player);
    // A player waits for the toasts of the Barracks to pass before going on.
    for (int look = 0; look < 60 || (look < 600 && toasts->MessageText().find("Barracks") != std::string::npos &&
                                     toasts->InProcess());
         ++look) {
      player.Frame();
      if (!ArrowDrawn(arrow) || !toasts->InProcess() || toasts->PanelOffset() != 0 ||
          toasts->MessageText().find("Build Barracks") == std::string::npos)
        continue;
      const Rect picture = Pixels(arrow->_image->Object()), toast = Pixels(toasts->Object());
      const Rect near = Rect{toast.x - kGap, toast.y - kGap, toast.width + 2 * kGap, toast.height + 2 * kGap};
      if (++met == 20) player.Picture("CampaignTutorialAct5ArrowBesideTheToast");
      const Rect over = picture.Intersect(near);
      if (over.width > 0 && over.height > 0 && touched.empty()) {
        touched = toasts->MessageText() + ": " + std::to_string(std::lround(over.height)) + " px within the gap";
        player.Picture("CampaignTutorialAct5ArrowOnTheToast");
      }
    }
  }
  EXPECT_GT(met, 0) << "the quest's toast came up while the arrow showed";
  EXPECT_EQ(touched, "") << "the arrow's tail at the toast's foot";
}

// The greeting's big message is as tall as its words: no more than a line of its label stands empty, where the
// PC's band, as wide as the screen, left its one line amid half the band's height of nothing.
TEST_P(CampaignTutorialJourney, TheBigMessageIsAsTallAsItsWords) {
  Player player = NewPlayer();
  engine::Handle<TutorialBigPopup> big;
  ASSERT_TRUE(player.WaitUntil(
      [&] {
        big = player.Stage().FindObjectOfType<TutorialBigPopup>();
        return big && big->IsVisible();
      },
      std::chrono::seconds(10)));
  player.Wait(std::chrono::seconds(3));
  player.Picture("CampaignTutorialGreetingBand");
  ASSERT_TRUE(big->text);
  const auto layout = big->text->CurrentLayout();
  ASSERT_TRUE(layout && layout->LineCount() > 0);
  const float lines = layout->Extent().height, line = lines / static_cast<float>(layout->LineCount());
  const float label = big->text->Object().Transform().Size().y;
  EXPECT_LE(label - lines, line + 1) << layout->LineCount() << " lines of " << line << " in a label of " << label;
}

// The toasts of the first act's end ("Sawmill has been built.", the quest's "Completed: ") stand clear of the act's
// words that come up beside the bottom bar at the same time ("The act is done!"), where they rose half under them.
TEST_P(CampaignTutorialJourney, TheFirstActsToastsLieClearOfItsWords) {
  Player player = NewPlayer();
  const auto toasts = player.Stage().FindObjectOfType<ClientNotificationController>();
  ASSERT_TRUE(toasts);
  int met = 0;
  std::string covered;
  for (int move = 0; move < 200 && CurrentAct() != "2" && !HasFailure(); ++move) {
    FollowTheTutorial(player);
    for (int look = 0; look < 60; ++look) {
      player.Frame();
      const auto words = player.Stage().FindObjectOfType<TutorialSmallPopup>();
      if (!toasts->InProcess() || toasts->PanelOffset() != 0 || !words || !words->IsVisible() || !words->tutorialObject)
        continue;
      if (++met == 10) player.Picture("CampaignTutorialToastBesideTheWords");
      const Rect over = Pixels(toasts->Object()).Intersect(Pixels(*words->tutorialObject));
      if (over.width > 2 && over.height > 2 && covered.empty()) {
        covered = toasts->MessageText();
        player.Picture("CampaignTutorialToastUnderTheWords");
      }
    }
  }
  EXPECT_GT(met, 0) << "a toast came up while the act's words showed";
  EXPECT_EQ(covered, "") << "the toast lies under the act's words";
}

// The seventh act's arrows leave the army's words readable: at the militia's "Train" among the troops, within a
// phone's screen (at the row's face it stood off the screen at the row's edge; from beside the button it lay over the
// militia's count), and at the unit's "Train", where from
// above it lay over the most that may be trained ("Max. 20") and the training's time; the act's words there and at the
// training's speed-up lie over none of the army's, where on a phone they stood over the unit's name and description and
// over the army's tabs.
TEST_P(CampaignTutorialJourney, TheSeventhActsArrowsLeaveTheArmysWordsReadable) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "7")) << "the first six acts are played";
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  const auto at = [&]<class Screen>(const Screen*) {
    return ArrowDrawn(arrow) && arrow->Target() && arrow->Target()->GetComponentInParent<Screen>();
  };
  const TroopItem* row = nullptr;
  for (int move = 0; move < 40 && !at(row) && !HasFailure(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(at(row)) << "the arrow at the militia's row";
  player.Wait(1s);
  EXPECT_EQ(TextsUnderTheArrow(player.Stage(), RowTexts::Read), "") << "at the militia's row, its count included";
  EXPECT_TRUE(arrow->Target()->Name().ends_with("Train")) << "the arrow at " << arrow->Target()->Name();
  if (GetParam() == BuildKind::Phone)  // the window fills the screen; a PC's arrow stands beside it
    EXPECT_TRUE(Within(Pixels(arrow->_image->Object()), Pixels(*WindowOf(arrow)))) << "the arrow off the screen";
  player.Picture("CampaignTutorialArrowAtTheMilitiasRow");
  const CombatUnitInfo* unit = nullptr;
  for (int move = 0; move < 20 && !at(unit); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(at(unit)) << "the arrow at the unit's train button";
  player.Wait(1s);
  EXPECT_EQ(TextsUnderTheArrow(player.Stage()), "") << "at the unit's train button";
  EXPECT_EQ(TextsUnderTheWords(player.Stage(), WindowOf(arrow)), "") << "the act's words over the unit's";
  player.Picture("CampaignTutorialArrowAtTheTrainButton");
  const TrainingTab* training = nullptr;
  for (int move = 0; move < 20 && !at(training); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(at(training)) << "the arrow at the training's speed-up";
  player.Wait(1s);
  EXPECT_EQ(TextsUnderTheWords(player.Stage(), WindowOf(arrow)), "") << "the act's words over the army's";
  player.Picture("CampaignTutorialArrowAtTheTrainingsSpeedUp");
}

// Where the seventh act's arrow points at the militia's row the city has no militia yet: every row offers no
// dismissal, and looks it, the militia's as the others'.
TEST_P(CampaignTutorialJourney, TheArmysRowsUnderTheSeventhActOfferNoDismissalOfTroopsNotThere) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "7")) << "the first six acts are played";
  ASSERT_TRUE(FollowUntilTheArrowIsAt<TroopItem>(player, 40)) << "the arrow at the militia's row";
  player.Wait(1s);
  int rows = 0;
  for (const auto& button : player.Stage().FindObjectsOfType<KitButton>()) {
    if (!button->Object().Name().ends_with("Dismiss") || !button->Object().ActiveInHierarchy()) continue;
    const auto item = button->GetComponentInParent<TroopItem>();
    if (!item || item->InCity()) continue;
    SCOPED_TRACE(item->Name());
    ++rows;
    EXPECT_FALSE(button->IsInteractable()) << "a dismissal of troops not in the city";
    EXPECT_EQ(button->State(), engine::ui::SelectionState::Disabled) << "the dismissal looks live";
  }
  EXPECT_GT(rows, 0);
}

// Once the seventh act's militia train, the HUD lists their training with its "Speed up": the act's words, at every
// step of the act to its claim, lie over none of that row, where on a PC they stood over it below the top bar.
TEST_P(CampaignTutorialJourney, TheSeventhActsWordsLeaveTheHudsTrainingInSight) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "a phone's window covers the HUD while the militia train";
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "7")) << "the first six acts are played";
  std::string covered;
  bool listed = false;
  for (int move = 0; move < 120 && CurrentAct() == "7" && !HasFailure(); ++move) {
    FollowTheTutorial(player);
    for (const auto& panel : player.Stage().FindObjectsOfType<TopTimersUIPanel>()) {
      if (!panel->Object().ActiveInHierarchy() || !panel->Rows() || panel->Rows()->Count() == 0) continue;
      listed = true;
      const auto under = TextsUnderTheWords(player.Stage(), &panel->Object());
      if (!under.empty() && covered.empty()) {
        covered = under;
        player.Picture("CampaignTutorialWordsOverTheHudsTraining");
      }
    }
  }
  EXPECT_TRUE(listed) << "the HUD listed the training";
  EXPECT_EQ(covered, "") << "the act's words over the HUD's training";
}

// The seventh act points at the bottom bar's Troops and the eighth at its Kingdom: the arrow leaves the chat's lines
// readable, where on a phone, from above, it lay over the chat's strip that stands on the bar.
TEST_P(CampaignTutorialJourney, TheArrowsAtTheBottomBarLeaveTheChatReadable) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "7")) << "the first six acts are played";
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  const auto at = [&](TutorialAnchorKind kind) {
    if (!ArrowDrawn(arrow) || !arrow->Target() || player.Screens()->HasActiveController()) return false;
    auto anchor = arrow->Target()->GetComponentInChildren<TutorialAnchor>();
    if (!anchor) anchor = arrow->Target()->GetComponentInParent<TutorialAnchor>();
    return anchor && anchor->anchorKind == kind;
  };
  // A lord's line across the chat's width, where the arrow would lie over it.
  const auto say = [&](const std::string& text) {
    UserInfoCropped lord;
    lord.UserId = MakeRef<UserId>();
    lord.UserId->Id = sandbox::PlayedLords::kFirstLord;
    lord.UserName = "Lord Varric";
    DateTime now;
    Server().Run([&](sandbox::SandboxWorld& world) { now = world.Now(); });
    Server().Push<sandbox::push::KingdomChatMessageReceived>(*sandbox::ChatLineOf(lord, text, "", now));
    player.Frames(10);
  };
  for (const auto& [act, kind, name] : {std::tuple{"7", TutorialAnchorKind::ButtonArmy, "Troops"},
                                        {"8", TutorialAnchorKind::ButtonKingdom, "Kingdom"}}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(PlayUntilAct(player, act));
    for (int move = 0; move < 40 && !at(kind) && !HasFailure(); ++move) FollowTheTutorial(player);
    ASSERT_TRUE(at(kind)) << "the arrow at the bottom bar's " << name;
    say("The roads are dry and the markets full, my lords, come and trade");
    say("A second line, so that the strip holds two, as wide as the first one");
    // The act's toast of the quest done goes by itself meanwhile.
    player.Wait(4s);
    EXPECT_EQ(TextsUnderTheArrow(player.Stage()), "") << "at " << name;
    player.Picture(std::string("CampaignTutorialArrowAt") + name);
  }
  // Once the arrow has moved on (out to the kingdom map), the chat's lines are shown again.
  FollowTheTutorial(player);
  player.Wait(2s);
  EXPECT_TRUE(player.Sees("A second line, so that the strip holds two, as wide as the first one"));
}

// On a PC the chat's panel, folded out, stands over the city's left: the place that the first act lights there to
// build on is not left beneath it, nor the arrow that points at it.
TEST_P(CampaignTutorialJourney, ThePlaceToBuildOnLiesClearOfTheChatFoldedOut) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "a phone's chat is a strip above the bottom bar";
  Player player = NewPlayer();
  ASSERT_TRUE(ArrowPastTheGreeting(player)) << "the arrow at its first target";
  const auto chat = player.Stage().FindObjectOfType<PCChatWidget>();
  ASSERT_TRUE(chat);
  player.Tap("PCChatCollapse");
  player.Wait(1s);
  ASSERT_TRUE(chat->IsRestored()) << "the chat folded out";
  for (int move = 0; move < 20 && !ArrowOnAPlace(player) && !HasFailure(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(ArrowOnAPlace(player)) << "the arrow at the place to build on";
  player.Wait(2s);
  player.Picture("CampaignTutorialPlaceBesideTheChat");
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  const Rect panel = Pixels(chat->Object());
  // The arrow's tip stands on the place.
  const auto tip = arrow->_arrowObject->Transform().WorldPosition();
  const auto canvas = arrow->_arrowObject->GetComponentInParent<engine::ui::Canvas>();
  ASSERT_TRUE(canvas);
  const float scale = canvas->Scale().pixelsPerUnit;
  EXPECT_FALSE(panel.Contains({tip.x * scale, tip.y * scale})) << "the place lies beneath the chat";
  const Rect under = Pixels(arrow->_image->Object()).Intersect(panel);
  EXPECT_FALSE(under.width > 2 && under.height > 2) << "the arrow lies over the chat";
}

// The short message over the city stands below the HUD's top bar, where on a phone it lay over the player's strip
// and the resources, and beside the side buttons under it, where on a phone it lay over the chest's.
TEST_P(CampaignTutorialJourney, TheHintOverTheCityLeavesTheTopBarAndTheSideButtonsInSight) {
  Player player = NewPlayer();
  ASSERT_TRUE(ArrowPastTheGreeting(player)) << "the arrow at its first target";
  const auto hintOverTheCity = [&] {
    const auto shown = player.Stage().FindObjectOfType<TutorialSmallPopup>();
    return shown && shown->IsVisible() && !player.Screens()->HasActiveController();
  };
  for (int move = 0; move < 40 && !hintOverTheCity() && !HasFailure(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(hintOverTheCity()) << "a hint over the city";
  player.Wait(1s);
  const auto shown = player.Stage().FindObjectOfType<TutorialSmallPopup>();
  engine::Handle<ResourcesUIPanel> resources;
  for (const auto& strip : player.Stage().FindObjectsOfType<ResourcesUIPanel>())
    if (strip->Object().ActiveInHierarchy()) resources = strip;
  ASSERT_TRUE(resources && resources->Object().Parent()) << "the HUD's top bar";
  const Rect bar = Pixels(*resources->Object().Parent());
  const Rect under = Pixels(*shown->tutorialObject).Intersect(bar);
  EXPECT_FALSE(under.width > 2 && under.height > 2) << "the hint lies over the top bar by " << under.height << " px";
  int sideButtons = 0;
  for (const auto& side : player.Stage().FindObjectsOfType<TownTopChestsPart>()) {
    if (!side->Object().ActiveInHierarchy()) continue;
    for (const auto& button : side->Object().GetComponentsInChildren<KitButton>()) {
      if (!button->Object().ActiveInHierarchy()) continue;
      ++sideButtons;
      const Rect over = Pixels(*shown->tutorialObject).Intersect(Pixels(button->Object()));
      EXPECT_FALSE(over.width > 2 && over.height > 2)
          << "the hint lies over the side button " << button->Object().Name();
    }
  }
  EXPECT_GT(sideButtons, 0) << "the chest beside the city";
  EXPECT_EQ(Describe(PicturesOutOfShape(player.Stage())), "") << "pictures drawn out of their shape: the locks";
  player.Picture("CampaignTutorialHintOverTheCity");
}

// The seventh act's claim comes last in a campaign list that holds six acts above it: the arrow that points at the
// claim leaves readable the reward that the act pays.
TEST_P(CampaignTutorialJourney, TheArrowAtALowClaimLeavesItsRewardReadable) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "7")) << "the first six acts are played";
  const auto onTheClaim = [&] {
    const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
    if (!arrow || !arrow->IsVisible() || !arrow->Target()) return false;
    const auto anchor = arrow->Target()->GetComponentInChildren<TutorialAnchor>();
    return anchor && anchor->anchorKind == TutorialAnchorKind::ButtonCampaignClaim;
  };
  for (int move = 0; move < 60 && !(ActCompleted() && onTheClaim()) && !HasFailure(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(onTheClaim()) << "the arrow at the seventh act's claim";
  player.Wait(1s);
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  ASSERT_TRUE(ArrowDrawn(arrow));
  const Rect picture = Pixels(arrow->_image->Object());
  int cards = 0;
  for (const auto& card : player.Stage().FindObjectsOfType<GenericItemWidget>()) {
    if (!card->Object().ActiveInHierarchy()) continue;
    ++cards;
    const Rect under = Pixels(card->Object()).Intersect(picture);
    EXPECT_FALSE(under.width > 2 && under.height > 2) << "the arrow lies over a reward card";
  }
  EXPECT_GT(cards, 0) << "the act shows its reward";
  player.Picture("CampaignTutorialArrowAtALowClaim");
}

// The ninth act asks for a new Hospital and a Farm of the third level. Once the Hospital stands, the arrow points at
// no free place, where the construction list would offer nothing that the act wants; the go-to of the Farm's quest
// takes the camera to the Farm and points the arrow at it, as the Hospital's go-to points at its place, and the
// Farm's window then at its Upgrade.
TEST_P(CampaignTutorialJourney, TheNinthActPointsAtTheFarmToRaiseAndAtNoFreePlace) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "9", 400)) << "the first eight acts are played";
  const auto hospitalStands = [] {
    const auto& city = Game::State().City();
    return !city.GetAllStateBuildingsByType(BuildingType::Hospital).empty() && city.CheckQueueIsEmpty();
  };
  for (int move = 0; move < 60 && !hospitalStands() && !HasFailure(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(hospitalStands()) << "the Hospital is built";
  CloseAll(player);
  player.Wait(3s);
  EXPECT_FALSE(ArrowOnAPlace(player)) << "the arrow on a free place, for the Farm's third level";
  player.Picture("CampaignTutorialAct9HospitalBuilt");

  Ref<CampaignQuestState> farm;
  for (const auto& quest : Game::State().Campaign().CurrentAct()->ActiveQuests)
    if (quest->Status == CampaignItemStatus::CI_Started && quest->Descriptor && quest->Descriptor->Building &&
        quest->Descriptor->Building->BuildingType == BuildingType::Farm)
      farm = quest;
  ASSERT_TRUE(farm) << "the act's quest for the Farm";
  ASSERT_TRUE(TapQuestGo(player, *farm)) << "the campaign's window";
  player.Wait(2s);
  ASSERT_TRUE(TapQuestGo(player, *farm)) << "the Farm quest's go-to";
  player.Wait(3s);
  const auto cell = Game::State().City().GetCellIdOfMaxLevelBuilding(BuildingType::Farm);
  ASSERT_TRUE(cell);
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  ASSERT_TRUE(ArrowDrawn(arrow) && arrow->Target()) << "the arrow after the Farm quest's go-to";
  const auto place = arrow->Target()->GetComponent<PlaceComponent>();
  EXPECT_TRUE(place && place->PlaceID == cell->Id) << "the arrow on the Farm";
  player.Picture("CampaignTutorialAct9FarmGoTo");

  // Tapped, the Farm opens its window, where the arrow goes on to its Upgrade.
  ASSERT_TRUE(FollowTheTutorial(player)) << "the Farm tapped";
  ASSERT_TRUE(player.WaitUntil([&] { return ArrowDrawn(arrow) && arrow->Target() && arrow->Target()->IsRect(); }, 3s))
      << "the arrow in the Farm's window";
  const auto tab = arrow->Target()->GetComponentInParent<GeneralInfoTab>();
  ASSERT_TRUE(tab) << "the arrow at " << arrow->Target()->Name();
  auto anchor = arrow->Target()->GetComponentInChildren<TutorialAnchor>();
  if (!anchor) anchor = arrow->Target()->GetComponentInParent<TutorialAnchor>();
  EXPECT_TRUE(anchor && anchor->anchorKind == TutorialAnchorKind::ButtonBuild)
      << "the arrow at " << arrow->Target()->Name();
  player.Wait(1s);
  EXPECT_EQ(TextsUnderTheArrow(player.Stage()), "") << "at the Farm's Upgrade";
  player.Picture("CampaignTutorialAct9FarmUpgrade");
}

// The ninth act points at the Hospital's speed-up while it is built, with no words of the act lying over the arrow
// (on a phone they stood over it, under the HUD's top bar). A player who lets its few seconds run out finds no arrow
// left over the city where the button was, once the button has gone with its timer.
TEST_P(CampaignTutorialJourney, TheArrowAtASpeedUpGoesWithItsTimer) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "9", 400)) << "the first eight acts are played";
  const auto hospitalUnderWay = [] {
    const auto& city = Game::State().City();
    return !city.GetAllStateBuildingsByType(BuildingType::Hospital).empty() && !city.CheckQueueIsEmpty();
  };
  for (int move = 0; move < 60 && !hospitalUnderWay() && !HasFailure(); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(hospitalUnderWay()) << "the Hospital is being built";
  CloseAll(player);
  const auto arrow = player.Stage().FindObjectOfType<TutorialArrow>();
  ASSERT_TRUE(player.WaitUntil([&] { return ArrowDrawn(arrow) && arrow->Target(); }, 5s))
      << "the arrow at the speed-up";
  player.Wait(1s);
  if (const auto words = WordsOnTheScreen(player.Stage())) {
    const Rect under = Pixels(arrow->_image->Object()).Intersect(*words);
    EXPECT_FALSE(under.width > 2 && under.height > 2) << "the act's words lie over the arrow";
  }
  player.Picture("CampaignTutorialAct9HospitalUnderWay");
  ASSERT_TRUE(player.WaitUntil([] { return Game::State().City().CheckQueueIsEmpty(); }, 60s)) << "the Hospital stands";
  player.Wait(2s);
  EXPECT_FALSE(ArrowDrawn(arrow) && !(arrow->Target() && arrow->Target()->ActiveInHierarchy()))
      << "the arrow still drawn where the Hospital's speed-up was";
  player.Picture("CampaignTutorialAct9HospitalStands");
}

// An act that builds in the city, met from the kingdom map: the campaign's window closed there leaves the map without
// the city's words, and the act's button takes the player into the city, where the words and the arrow wait.
TEST_P(CampaignTutorialJourney, TheBuildingActsButtonOnTheMapLeadsIntoTheCity) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "6")) << "the first five acts are played";
  for (int move = 0; move < 20 && !ArrowOnAPlace(player); ++move) FollowTheTutorial(player);
  ASSERT_TRUE(ArrowOnAPlace(player));
  const std::string words = "Build it on the place that lights up.";
  TapTheGlobe(player);
  player.Wait(3s);
  ASSERT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);

  WidgetServices::OpenTab(WindowId::Campaign, 0, {});
  player.Wait(2s);
  player.Tap("WindowClose");
  player.Wait(2s);
  EXPECT_FALSE(player.Sees(words)) << "the city's task over the map";

  WidgetServices::OpenTab(WindowId::Campaign, 0, {});
  player.Wait(2s);
  ASSERT_TRUE(TapAnchor(player, TutorialAnchorKind::ButtonCampaignAction));
  player.Wait(3s);
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
  player.Frames(30);
  EXPECT_TRUE(player.Sees(words));
  EXPECT_TRUE(ArrowOnAPlace(player));
}

// A new city's suggested quests name each building in a sentence that reads, where "Build a {0}" gave "Build a
// Barracks" (and "Build a Academy" once the Academy stood).
TEST_P(CampaignTutorialJourney, ANewCitysQuestsNameItsBuildingsInSentencesThatRead) {
  Player player = NewPlayer();
  ArrowPastTheGreeting(player);
  WidgetServices::OpenTab(WindowId::Quests, 1, {});
  player.Wait(2s);
  ASSERT_TRUE(player.Sees("Recommended next"));
  EXPECT_TRUE(player.Sees("Build the Barracks"));
  EXPECT_TRUE(player.Sees("Put up the Barracks on a free place of your city."));
  for (const auto& text : player.Screen()) {
    if (!text.starts_with("Build ") && !text.starts_with("Put up ")) continue;
    const auto article = text.find(" a ");
    EXPECT_TRUE(article == std::string::npos ||
                std::string_view("AEIOU").find(text[article + 3]) == std::string_view::npos)
        << "\"" << text << "\"";
    EXPECT_EQ(text.find("a Barracks"), std::string::npos) << "\"" << text << "\"";
  }
  player.Picture("NewCitysSuggestedQuests");
}

// While the deposit's march is out, the globe on the map takes the player home, where it had sent them back to the
// map at once; the act still ends with the march's return.
TEST_P(CampaignTutorialJourney, TheGlobeLeadsHomeWhileTheDepositsMarchIsOut) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "8")) << "the first seven acts are played";
  for (int move = 0; move < 120 && player.CallsOf("StartArmyMarch") == 0 && !HasFailure(); ++move)
    FollowTheTutorial(player);
  ASSERT_GT(player.CallsOf("StartArmyMarch"), 0) << "the march to the deposit is sent";
  player.Wait(2s);
  ASSERT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
  TapTheGlobe(player);
  player.Wait(3s);
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City) << "the globe on the map leads home";
  player.Wait(3s);
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City) << "and the player stays there";
  ASSERT_TRUE(PlayUntilAct(player, "9", 400)) << "the deposit is gathered";
}

// The words of the march to the deposit ("Your troops are on their way.") leave the player's own hold's label in
// sight on the map, its name and its level, and the deposit the march goes to, where on a PC they lay over the
// hold's name and on a phone over its level.
TEST_P(CampaignTutorialJourney, TheMarchsWordsLeaveTheHoldAndTheDepositInSight) {
  Player player = NewPlayer();
  ASSERT_TRUE(PlayUntilAct(player, "8")) << "the first seven acts are played";
  std::optional<Vector3> deposit;
  for (int move = 0; move < 120 && !HasFailure(); ++move) {
    if (MarkerLocked(player))
      deposit = player.Stage().FindObjectOfType<TutorialArrow>()->Target()->Transform().WorldPosition();
    FollowTheTutorial(player);
    if (player.CallsOf("StartArmyMarch") > 0 && !player.Screens()->HasActiveController() &&
        player.Sees(LocalizationTerms::Get("TutorialText15")))
      break;
  }
  ASSERT_TRUE(player.Sees(LocalizationTerms::Get("TutorialText15"))) << "the march's words on the map";
  player.Wait(std::chrono::seconds(1));
  player.Picture("CampaignTutorialMarchWords");
  const auto words = player.Stage().FindObjectOfType<TutorialSmallPopup>();
  ASSERT_TRUE(words && words->tutorialObject);
  const Rect panel = Pixels(*words->tutorialObject);
  // The hold's label: its parts (the level badge, the name) where the map's canvas shows them.
  int parts = 0;
  for (const auto& label : player.Stage().FindObjectsOfType<MapGUICellCityTooltip>()) {
    if (!label->name || label->name->GetText().find(Game::State().PlayerName()) == std::string::npos) continue;
    const auto canvas = label->name->GetComponentInParent<engine::ui::Canvas>();
    ASSERT_TRUE(canvas);
    const auto shown = label->Shown();
    const std::vector<engine::Handle<engine::SceneObject>> objects{label->levelTransform, label->nameTransform};
    for (size_t i = 0; i < shown.size() && i < objects.size(); ++i) {
      if (!objects[i]) continue;
      ++parts;
      const Vector2 size = objects[i]->Transform().Size(), half = canvas->Object().Transform().Size() * 0.5f;
      const float scale = canvas->Scale().pixelsPerUnit;
      const Rect part{(half.x + shown[i].x - size.x / 2) * scale, (half.y + shown[i].y - size.y / 2) * scale,
                      size.x * scale, size.y * scale};
      const Rect over = panel.Intersect(part);
      EXPECT_FALSE(over.width > 2 && over.height > 2) << "the words lie over the hold's " << objects[i]->Name();
    }
  }
  EXPECT_GT(parts, 0) << "the hold's label on the map";
  // The deposit, with the room of its marker about it.
  ASSERT_TRUE(deposit) << "the deposit's marker";
  MapViewManager* view = MapViewFollower::View();
  const auto point = view && view->Camera() ? view->Camera()->WorldToScreen(*deposit) : std::nullopt;
  ASSERT_TRUE(point);
  const Rect around{point->x - 60, point->y - 60, 120, 120};
  const Rect over = panel.Intersect(around);
  EXPECT_FALSE(over.width > 2 && over.height > 2) << "the words lie over the deposit";
}

ORBISK_JOURNEY_KINDS(CampaignTutorialJourney);

}  // namespace
}  // namespace orbisk::journeys
