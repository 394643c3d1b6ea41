// The HUD over a new sandbox account: the player's strip with the resources, the quest line with its flag (on the
// phone at the foot of the city, on the chat's preview), the buttons the campaign keeps locked, and a resource change
// rising from its card.
#include <algorithm>
#include <string>

#include <SDL2/SDL.h>

#include "app/client_loop.h"
#include "city/scene/city_button.h"
#include "core/time_zone.h"
#include "core/wall_clock.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/platform/window.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/text.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "journeys/campaign_acts.h"
#include "journeys/home_city.h"
#include "journeys/quest_line.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "journeys/support/special_offer.h"
#include "model/format/data_format_ex.h"
#include "model/progression/campaign_texts.h"
#include "sandbox/account_store.h"
#include "sandbox/bank_desk.h"
#include "sandbox/call_context.h"
#include "sandbox/campaign_book.h"
#include "sandbox/handler_table.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "screens/chat/chat_widgets.h"
#include "screens/hud/bottom_panel.h"
#include "screens/hud/hud_controller.h"
#include "screens/hud/quest_line_text.h"
#include "screens/hud/town_top_hero_part.h"
#include "screens/hud/town_top_quests_part.h"
#include "screens/kingdom/navigation_ui.h"
#include "state/campaign_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_user_manager.h"
#include "state/player_state.h"
#include "state/social_manager.h"
#include "ui/top_window.h"
#include "ui/ui_manager.h"
#include "ui/widgets/bar.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/kit_button.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {
namespace {

class HudJourney : public Journey {
 protected:
  // The program's HUD of the build kind over the city, once the managers' start-up has run (the campaign's act, and
  // with it the locks, comes in there).
  static void ShowHud(Player& player, BuildKind kind) {
    PlayerState& state = Game::State();
    EXPECT_TRUE(player.WaitUntil([&state] { return state.Schedule().AllInitialized(); }, 10s));
    player.Frames(12);
    const auto hud = player.Stage().FindObjectOfType<HudController>();
    ASSERT_TRUE(hud);
    EXPECT_EQ(hud->IsPCVersion(), kind == BuildKind::Pc);
  }
  // The shown one of a kind of the HUD's components (the phone's HUD has one per state for some).
  template <class T>
  static engine::Handle<T> Shown(Player& player) {
    for (const auto& found : player.Stage().FindObjectsOfType<T>()) {
      if (found->Object().ActiveInHierarchy()) return found;
    }
    return {};
  }
  // The count shown on the news button; empty while it shows none.
  static std::string NewsBadge(Player& player) {
    for (const auto& text : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
      if (!text->Object().ActiveInHierarchy() || text->GetText() == "News") continue;
      auto parent = text->Object().Parent();
      for (int up = 0; up < 6 && parent; ++up, parent = parent->Parent()) {
        if (parent->Name() == "News") return text->GetText();
      }
    }
    return "";
  }
  static void Switch(Player& player, GameState state) {
    Game::Manager().SwitchState(state);
    player.Wait(std::chrono::seconds(3));
  }
  static engine::Handle<CityButton> Button(Player& player, ButtonKind kind) {
    for (const auto& button : player.Stage().FindObjectsOfType<CityButton>(engine::Inactive::Include)) {
      if (button->kind == kind) return button;
    }
    return {};
  }
};

TEST_P(HudJourney, ANewAccountSeesItsStripItsQuestAndItsLockedFeatures) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  PlayerState& state = Game::State();
  EXPECT_TRUE(player.Sees(state.PlayerName()));
  EXPECT_TRUE(player.Sees("20K"));  // the starting food
  ASSERT_TRUE(state.Quests().RecommendedQuest());
  HoldQuestLineOnRecommended(player);
  EXPECT_TRUE(player.Sees(DataFormatEx::ToNoBreakSpaces(HudQuestText(*state.Quests().RecommendedQuest()))));

  // Past the tutorial's acts, while the village waits for its troops, the campaign keeps the events hidden; the
  // alliance and the mail are open.
  auto alliance = Button(player, ButtonKind::BottomAlliance);
  ASSERT_TRUE(alliance);
  EXPECT_EQ(alliance->State(), CityButtonState::Active);
  EXPECT_EQ(Button(player, ButtonKind::BottomMail)->State(), CityButtonState::Active);
  EXPECT_EQ(Button(player, ButtonKind::BottomItems)->State(), CityButtonState::Active);
  EXPECT_FALSE(Button(player, ButtonKind::HudLadders)->Object().Parent()->ActiveInHierarchy());
  // The phone's quest line stands on the chat's preview at the foot of the city, not above the room the toasts keep.
  if (GetParam() == BuildKind::Phone) {
    const auto line = Shown<TownTopQuestsPart>(player);
    const auto chat = Shown<ClientChatController>(player);
    ASSERT_TRUE(line && chat);
    const Rect quest = line->Transform().WorldRect(), preview = chat->Transform().WorldRect();
    EXPECT_GE(quest.y, preview.Top() - 0.5f) << "the quest line lies over the chat";
    EXPECT_LE(quest.y, preview.Top() + 40) << "the quest line floats above the chat";
  }
  player.Picture("Hud");

  // The flag beside the quest unfolds three seconds after the HUD's check, and folds again.
  player.Wait(std::chrono::milliseconds(3500));
  EXPECT_TRUE(player.Sees("Do it now!"));
  player.Picture("HudQuestFlag");
  player.Wait(std::chrono::seconds(16));
  EXPECT_FALSE(player.Sees("Do it now!"));
}

// The side buttons stand over the city: each caption stands on the HUD's plate, so that it reads over the pale walls;
// a button without a caption (the daily chest while it may be opened) shows no plate. The bars' buttons need none.
TEST_P(HudJourney, TheSideButtonsCaptionsStandOnThePlate) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  auto plateOf = [&](const engine::Handle<KitButton>& button) -> engine::Handle<engine::ui::Graphic> {
    if (!button->labelPlate || !button->labelPlate->ActiveInHierarchy()) return {};
    auto plate = button->labelPlate->GetComponent<engine::ui::Graphic>();
    return plate && plate->Enabled() ? plate : engine::Handle<engine::ui::Graphic>();
  };
  int plated = 0;
  for (const auto& button : player.Stage().FindObjectsOfType<KitButton>()) {
    if (!button->Object().ActiveInHierarchy() || !button->label) continue;
    const std::string caption = button->label->GetText();
    if (caption == "Survey" || caption == "Offer") {
      ASSERT_TRUE(plateOf(button)) << caption;
      auto panel = engine::HandleCast<Panel>(plateOf(button));
      ASSERT_TRUE(panel) << caption;
      EXPECT_EQ(panel->Look(), "hud") << caption;
      ++plated;
    }
    if (caption == "News" || caption == "Menu") EXPECT_FALSE(plateOf(button)) << caption << " is on its bar";
    if (button->Object().Name() == "OpenDailyChest" || (button->iconImage && button->IconName() == "icon_chest"))
      if (caption.empty()) EXPECT_FALSE(plateOf(button)) << "an empty caption's plate";
  }
  EXPECT_EQ(plated, 2);
  player.Picture("HudSideButtons");
}

// The HUD's round buttons take a tap on their caption as on their ring: the caption under a bar's button is part of
// the button, not a gap in it.
TEST_P(HudJourney, ARoundButtonTakesATapOnItsCaption) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  const ScreenReader reader(player.Stage());
  int captions = 0;
  for (const auto& button : player.Stage().FindObjectsOfType<KitButton>()) {
    if (!button->Object().ActiveInHierarchy() || !button->label || !button->labelPlate) continue;
    const std::string caption = button->label->GetText();
    if (caption.empty() || !button->Interactable()) continue;
    for (const auto& shown : reader.Texts()) {
      if (shown.object != button->label->ObjectHandle()) continue;
      const auto top = reader.TopAt(shown.screen.Center());
      EXPECT_TRUE(top && (top == button->ObjectHandle() || top->IsChildOf(button->Object())))
          << "a tap on the caption \"" << caption << "\" misses its button";
      ++captions;
    }
  }
  EXPECT_GE(captions, 6) << "the bars' buttons show their captions";
  // And the tap itself opens what the button opens.
  for (const auto& shown : reader.Texts()) {
    if (shown.text != "Items") continue;
    engine::InputInjector(player.Stage()).Tap(shown.screen.Center());
    player.Frames(12);
    break;
  }
  EXPECT_TRUE(player.Screens()->HasWindowActiveController()) << "the caption \"Items\" opens nothing";
}

// The client's window dragged down to 640 × 400: a PC's stops at 960 × 540, where its smallest texts still read, and
// every part of its HUD stands whole in it; a phone's, which stands for a device's screen, takes the size.
TEST_P(HudJourney, APcWindowStopsAtTheLeastSizeItsTextsReadIn) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 64 && !window; ++id)
    if (SDL_Window* found = SDL_GetWindowFromID(id); found && std::string(SDL_GetWindowTitle(found)) == "Orbisk")
      window = found;
  ASSERT_TRUE(window);
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_SetWindowSize(window, 640, 400);
  player.Frames(6);
  const bool pc = GetParam() == BuildKind::Pc;
  const Vector2 least{ClientLoop::kPcMinimumWidth, ClientLoop::kPcMinimumHeight};
  EXPECT_EQ(player.Loop().Window().Size(), pc ? least : (Vector2{640, 400}));
  if (pc) {
    // The HUD at that size: every text of it whole in the window.
    const Rect screen{0, 0, least.x, least.y};
    const auto hud = player.Stage().FindObjectOfType<HudController>();
    ASSERT_TRUE(hud);
    int texts = 0;
    for (const auto& shown : ScreenReader(player.Stage()).Texts()) {
      if (!shown.object || !shown.object->IsChildOf(hud->Object())) continue;
      ++texts;
      EXPECT_EQ(shown.screen.Intersect(screen), shown.screen)
          << "\"" << shown.text << "\" stands out of the window at " << shown.screen.x << ", " << shown.screen.y;
    }
    EXPECT_GT(texts, 10);
    player.Picture("HudAtTheLeastPcWindow");
  }
  SDL_SetWindowSize(window, width, height);
  player.Frames(6);
}

// A top window over the HUD (the hero's level-up) holds the flag as an open window does: it does not unfold beneath
// the window, and unfolds three seconds after the window is closed.
TEST_P(HudJourney, TheQuestFlagWaitsForTheLevelUpToClose) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  HoldQuestLineOnRecommended(player);
  auto window = player.Screens()->GetTopWindow(WindowId::LevelUp);
  ASSERT_TRUE(window);
  window->Open(std::int32_t{2});
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Level up!"));
  player.Wait(std::chrono::milliseconds(3500));
  const auto quests = player.Stage().FindObjectOfType<TownTopQuestsPart>();
  ASSERT_TRUE(quests);
  EXPECT_FALSE(quests->ShowQuestFlag()) << "the flag unfolds beneath the level-up";
  player.Picture("HudQuestFlagUnderLevelUp");
  window->CloseSelf();
  player.Frames(12);
  EXPECT_FALSE(player.Sees("Level up!"));
  player.Wait(std::chrono::milliseconds(3500));
  EXPECT_TRUE(quests->ShowQuestFlag());
  EXPECT_TRUE(player.Sees("Do it now!"));
}

// The server's word that the player's food is now `more` above what it was.
void PushMoreFood(sandbox::SandboxServer& server, std::uint64_t more) {
  InventoryItems items;
  auto item = MakeRef<InventoryItem>();
  item->Itemid = std::string("Food");
  item->Count = Game::State().Inventory().Get("Food") + more;
  items.Items.push_back(item);
  server.Push<sandbox::push::InventoryChanged>(items);
}

TEST_P(HudJourney, AResourceChangeRisesFromItsCard) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  PushMoreFood(Server(), 1500);
  player.Frames(3);
  EXPECT_TRUE(player.Sees("+1"));
  player.Picture("HudResourceDelta");
  player.Wait(std::chrono::seconds(3));
  EXPECT_FALSE(player.Sees("+1"));
  EXPECT_TRUE(player.Sees("21.5K"));
}

// The phone's city strip is put away while the map is shown: back in the city, a change rises from its card again,
// and what changed while it was away does not rise late.
TEST_P(HudJourney, AResourceChangeRisesFromItsCardAfterAVisitToTheMap) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  Switch(player, GameState::Kingdom);
  Switch(player, GameState::City);
  PushMoreFood(Server(), 1500);
  player.Frames(3);
  EXPECT_TRUE(player.Sees("+1")) << "a change after the map rises";
  player.Wait(std::chrono::seconds(3));
  EXPECT_FALSE(player.Sees("+1"));

  Switch(player, GameState::Kingdom);
  PushMoreFood(Server(), 700);
  player.Frames(3);
  Switch(player, GameState::City);
  player.Frames(3);
  if (GetParam() == BuildKind::Phone) EXPECT_FALSE(player.Sees("+700")) << "a change made while the strip was away";
  PushMoreFood(Server(), 300);
  player.Frames(3);
  EXPECT_TRUE(player.Sees("+300"));
}

// A special offer shows beside the chest with its end while the bank lists it, and goes with it.
TEST_P(HudJourney, ASpecialOfferShowsItsEndWhileItLasts) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  BankOffers offers = OneSpecialOffer(Clock().Wall().UtcNow().Ticks() + TimeSpan::FromHours(2).Ticks());
  const auto offer = offers.SpecialOffersV2.front()->SpecialOffer;
  offers.AvailableSubscriptionCount = 2;
  Server().Push<sandbox::push::BankOffersUpdated>(offers);
  player.Frames(6);
  const std::string end = DataFormatEx::ToDateTimeString(offer->EndTimeUtc, SystemTimeZone::Instance());
  EXPECT_TRUE(player.Sees(end)) << end;
  // The end stands inside its own label, in the HUD's side column, and does not run out over the city.
  bool found = false;
  for (const auto& label : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
    if (!label->Object().ActiveInHierarchy() || label->GetText() != end) continue;
    found = true;
    const auto layout = label->CurrentLayout();
    ASSERT_TRUE(layout);
    const Rect box = label->Object().Transform().LocalRect();
    EXPECT_GE(layout->Extent().x, 0.0f) << "the end runs out of its label on the left";
    EXPECT_LE(layout->Extent().Right(), box.width + 0.5f) << "the end runs out of its label on the right";
    EXPECT_GE(layout->FontSize(), 30.0f) << "the end is shrunk below the small text's size";
    // At most the time above the date: the date itself is never broken.
    EXPECT_LE(layout->LineCount(), 2) << "the end is broken inside its date";
    // A plate of the HUD stands behind it, so that it does not read as written on the city.
    const Rect shown = label->Object().Transform().WorldRect();
    bool plated = false;
    for (auto above = label->Object().Parent(); above && !plated; above = above->Parent()) {
      const auto plate = above->GetComponent<engine::ui::Image>();
      const Rect under = above->Transform().WorldRect();
      plated = plate && plate->Enabled() && under.x <= shown.x && under.Right() >= shown.Right() &&
               under.y <= shown.y && under.Top() >= shown.Top();
    }
    EXPECT_TRUE(plated) << "the end lies over the city";
    // Its plate is no wider than the side column that the offer's button stands in, the time above the date where
    // the two do not fit one line.
    std::string why;
    const auto button = ScreenReader(player.Stage()).Find("SpecialOffer", why);
    ASSERT_TRUE(button && button->control && button->control->Parent()) << why;
    const float column = engine::ui::LayoutUtility::Sizes(*button->control->Parent(), 0).preferred;
    EXPECT_LE(label->Object().Parent()->Transform().WorldRect().width, column + 0.5f)
        << "the end's plate is wider than the side column";
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(Game::State().BankOffersManager().CanTakeRewardSubscrabsionsAmount(), 2u);
  player.Frames(30);
  player.Picture("HudSpecialOffer");

  Server().Push<sandbox::push::BankOffersUpdated>(BankOffers{});
  player.Frames(6);
  EXPECT_FALSE(player.Sees(end));
}

// An offer that has ended asks the bank for fresh offers once, not at every rebind while the answer is on its way.
TEST_P(HudJourney, AnEndedSpecialOfferAsksForFreshOffersOnce) {
  Server().AddHandlers([](sandbox::HandlerTable& table) {
    table.On<sandbox::rpc::UpdateOffers>([](sandbox::CallContext&, const Void&) {
      BoolAck ack;
      ack.Result = true;
      return ack;
    });
  });
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  auto offer = MakeRef<BankOffer>();
  offer->PriceTier = PriceTier::Price1;
  offer->PriceTierBeforeDiscount = PriceTier::Price1;
  offer->Type_Obsolete = BankItemType_Obsolete::Bundle;
  offer->EndTimeUtc = Clock().Wall().UtcNow().Ticks() - TimeSpan::FromHours(1).Ticks();
  BankOffers offers;
  offers.SpecialOffersV2.push_back(MakeRef<SpecialOfferData>());
  offers.SpecialOffersV2.front()->SpecialOffer = offer;
  Server().Push<sandbox::push::BankOffersUpdated>(offers);
  player.Frames(6);
  for (int i = 0; i < 3; ++i) {
    player.Tap("Troops");
    player.Frames(12);
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }
  EXPECT_EQ(player.CallsOf("UpdateOffers"), 1);
}

// An offer that ends while the player only looks at the city goes at its end: its passing asks the bank for fresh
// offers, and the box shows the new offer's end. The box kept the passed end until something else rebound the HUD.
TEST_P(HudJourney, ASpecialOfferEndingInTheCityGivesWayToTheNextOne) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  std::int64_t ends = 0;
  OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    auto offers = sandbox::BankDesk::Offers(world, self);
    ends = world.Now().Ticks() + TimeSpan::FromMinutes(1).Ticks();
    offers->SpecialOffersV2.front()->SpecialOffer->EndTimeUtc = ends;
    pushes.Push<sandbox::push::BankOffersUpdated>(*offers);
  });
  player.Frames(6);
  const std::string end = DataFormatEx::ToDateTimeString(ends, SystemTimeZone::Instance());
  ASSERT_TRUE(player.Sees(end)) << end;
  const long asked = player.CallsOf("UpdateOffers");
  player.Wait(70s);
  EXPECT_EQ(player.CallsOf("UpdateOffers"), asked + 1) << "the end's passing asks for fresh offers";
  EXPECT_FALSE(player.Sees(end));
  const auto& fresh = Game::State().BankOffersManager().GetSpecialOffers();
  ASSERT_FALSE(fresh.empty());
  EXPECT_TRUE(player.Sees(DataFormatEx::ToDateTimeString(fresh.front()->EndTimeUtc, SystemTimeZone::Instance())));
}

// A new player has the sandbox's three news to read: the news button counts them, and again when the list changes.
TEST_P(HudJourney, UnreadNewsAreCountedOnTheNewsButton) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  EXPECT_EQ(NewsBadge(player), "3");
  player.Picture("HudNews");

  Server().AddHandlers([](sandbox::HandlerTable& table) {
    table.On<sandbox::rpc::GetActiveNews>([](sandbox::CallContext&, const Culture&) {
      NewsList news;
      for (std::int64_t id : {1, 2, 3, 4}) {
        auto entry = MakeRef<NewsEntry>();
        entry->NewsId = id;
        entry->Title = "News " + std::to_string(id);
        entry->IsRead = id == 1;
        news.Messages.push_back(entry);
      }
      return news;
    });
  });
  Game::State().SocialManager().UpdateNews();
  player.Frames(3);
  EXPECT_EQ(NewsBadge(player), "3");
  // The tap opens the news, which reads them: the count goes down to none.
  player.Tap("News");
  player.Frames(12);
  EXPECT_FALSE(player.Screens()->History().empty());
  EXPECT_TRUE(player.Sees("News 4"));
}

// The indicator at the end of the bottom bar shows the connection's state: open, slow while a reply is long in
// coming, and open again once it came. Its look sleeps while the connection is open and no call waits.
TEST_P(HudJourney, TheConnectionIndicatorShowsASlowReply) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  auto bar = Shown<BottomPanel>(player);
  ASSERT_TRUE(bar && bar->WifiImage());
  EXPECT_EQ(bar->WifiImage()->SpriteName(), BottomPanel::kConnectedSprite);
  EXPECT_TRUE(bar->WifiImage()->Object().ActiveInHierarchy());

  Server().Delay("GetActiveNews", TimeSpan::FromSeconds(8));
  Game::State().SocialManager().UpdateNews();
  player.Wait(std::chrono::seconds(2));
  EXPECT_EQ(bar->WifiImage()->SpriteName(), BottomPanel::kConnectedSprite);
  player.Wait(std::chrono::seconds(2));
  EXPECT_EQ(bar->WifiImage()->SpriteName(), BottomPanel::kSlowSprite);
  player.Picture("HudConnectionSlow");
  player.Wait(std::chrono::seconds(5));
  EXPECT_EQ(bar->WifiImage()->SpriteName(), BottomPanel::kConnectedSprite);
  EXPECT_TRUE(bar->IsSleeping());
}

// The kingdom map's position panel names the place looked at from the first frame on; the quest line stays with the
// city, on neither map; the league shows beside the influence.
TEST_P(HudJourney, TheMapsShowWhereTheyLookAndNoQuestLine) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  const std::string quest = DataFormatEx::ToNoBreakSpaces(HudQuestText(*Game::State().Quests().RecommendedQuest()));
  HoldQuestLineOnRecommended(player);
  EXPECT_TRUE(player.Sees(quest));
  auto panel = Shown<TownTopHeroPart>(player);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->PVPLeague(), "league_ico_1");

  Switch(player, GameState::Kingdom);
  const auto city = *Game::State().MapManager().Context().User().Location();
  const std::string here = "X:" + std::to_string(city.X) + " Y:" + std::to_string(city.Y);
  EXPECT_TRUE(player.Sees(here)) << here;
  EXPECT_FALSE(player.Sees("X:-1"));
  EXPECT_FALSE(player.Sees(quest));
  player.Picture("HudKingdom");

  Switch(player, GameState::KingdomsMap);
  EXPECT_FALSE(player.Sees(quest));
  EXPECT_TRUE(player.Sees("Kingdoms"));
  player.Picture("HudKingdomsMap");

  Switch(player, GameState::City);
  EXPECT_TRUE(player.Sees(quest));
}

// A place shown on the map from the city (as the campaign's go-to shows where an act is done) is named by the
// position panel once the map is there, and never as "-1" on the way, in no frame from the tap on.
TEST_P(HudJourney, ThePositionPanelNamesNoPlaceBeforeTheMapIsThere) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  const auto city = *Game::State().MapManager().Context().User().Location();
  auto place = MakeRef<KingdomLocation>(city);
  place->X += 3;
  place->Y += 4;
  ASSERT_TRUE(WidgetServices::OpenMap(place));
  std::string seen;
  for (int frame = 0; frame < 150 && seen.empty(); ++frame) {
    player.Frame();
    if (player.Sees("X:-1") || player.Sees("Y:-1")) seen = ScreenReader(player.Stage()).Describe();
  }
  EXPECT_EQ(seen, "") << "a position of -1 on the way to the map";
  player.Wait(std::chrono::seconds(2));
  ASSERT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
  const std::string there = "X:" + std::to_string(place->X) + " Y:" + std::to_string(place->Y);
  EXPECT_TRUE(player.Sees(there)) << there;
}

// On the PC a button of the HUD says what it opens while the pointer is over it, in the hint line above the bottom
// bar, and the line empties when the pointer leaves.
TEST_P(HudJourney, OnThePcAButtonSaysWhatItOpensUnderThePointer) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "a phone has no pointer to hover with";
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  auto mail = Button(player, ButtonKind::BottomMail);
  ASSERT_TRUE(mail);
  std::string why;
  const auto target = ScreenReader(player.Stage()).Locate(mail->Object().Parent(), why);
  ASSERT_TRUE(target) << why;
  EXPECT_FALSE(player.Sees("Your mail and reports"));
  engine::InputInjector(player.Stage()).Hover(target->point);
  player.Frame();
  EXPECT_TRUE(player.Sees("Your mail and reports"));
  player.Picture("HudHoverHint");
  engine::InputInjector(player.Stage()).Hover({target->point.x, target->point.y + 400});
  player.Frame();
  EXPECT_FALSE(player.Sees("Your mail and reports"));
}

// The globe of the bottom bar leads out to the kingdom from the city and the kingdoms' map, and from the kingdom map
// back into the city: its caption says where it leads, and on the PC so does its hint under the pointer.
TEST_P(HudJourney, TheGlobeSaysWhereItLeadsInEveryState) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  struct Case {
    GameState state;
    std::string caption, hint, notHint;
  };
  const Case cases[] = {
      {GameState::City, "Kingdom", "Go out to the kingdom", "Go back into your city"},
      {GameState::Kingdom, "City", "Go back into your city", "Go out to the kingdom"},
      {GameState::KingdomsMap, "Kingdom", "Go out to the kingdom", "Go back into your city"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Name(c.state)));
    if (Game::Manager().CurrentState() != c.state) Switch(player, c.state);
    auto globe = Button(player, ButtonKind::BottomKingdom);
    ASSERT_TRUE(globe);
    auto button = globe->Object().Parent()->GetComponent<KitButton>();
    ASSERT_TRUE(button && button->label);
    EXPECT_EQ(button->label->GetText(), c.caption);
    if (GetParam() != BuildKind::Pc) continue;
    std::string why;
    const auto target = ScreenReader(player.Stage()).Locate(globe->Object().Parent(), why);
    ASSERT_TRUE(target) << why;
    engine::InputInjector(player.Stage()).Hover(target->point);
    player.Frame();
    EXPECT_TRUE(player.Sees(c.hint));
    EXPECT_FALSE(player.Sees(c.notHint));
    engine::InputInjector(player.Stage()).Hover({target->point.x, target->point.y + 400});
    player.Frame();
  }
  // The globe on the kingdom map takes the player home.
  Switch(player, GameState::Kingdom);
  auto globe = Button(player, ButtonKind::BottomKingdom);
  ASSERT_TRUE(globe);
  player.TapControl(globe->Object().Parent());
  player.Wait(3s);
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::City);
}

// On the PC the pointer stays on the globe once it has been clicked: the hint under it follows where the globe leads
// now, out to the kingdom map and back.
TEST_P(HudJourney, OnThePcTheGlobesHintFollowsTheStateUnderAPointerAtRest) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "a phone has no pointer to rest";
  // The mouse's left button, whose pointer also hovers.
  constexpr int kMouseLeft = -1;
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  auto globe = Button(player, ButtonKind::BottomKingdom);
  ASSERT_TRUE(globe);
  std::string why;
  const auto target = ScreenReader(player.Stage()).Locate(globe->Object().Parent(), why);
  ASSERT_TRUE(target) << why;
  const struct {
    GameState after;
    std::string hint, stale;
  } clicks[] = {{GameState::Kingdom, "Go back into your city", "Go out to the kingdom"},
                {GameState::City, "Go out to the kingdom", "Go back into your city"}};
  for (const auto& click : clicks) {
    SCOPED_TRACE(std::string(Name(click.after)));
    engine::InputInjector(player.Stage()).Hover(target->point);
    player.Frame();
    EXPECT_TRUE(player.Sees(click.stale));
    engine::InputInjector(player.Stage()).Tap(target->point, kMouseLeft);
    player.Wait(3s);
    ASSERT_EQ(Game::Manager().CurrentState(), click.after);
    EXPECT_TRUE(player.Sees(click.hint));
    EXPECT_FALSE(player.Sees(click.stale));
  }
}

// Once the village has had its troops the campaign opens the events: their button shows in the side column, and a
// tap on it opens the calendar.
TEST_P(HudJourney, TheEventsOpenOnceTheVillagesActIsPassed) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  ASSERT_FALSE(Button(player, ButtonKind::HudLadders)->Object().Parent()->ActiveInHierarchy());
  Server().Run([](sandbox::SandboxWorld& world) { PassTheVillagesActOnServer(world); });
  player.Restart();
  ShowHud(player, GetParam());
  EXPECT_EQ(Button(player, ButtonKind::HudLadders)->State(), CityButtonState::Active);
  ASSERT_TRUE(Button(player, ButtonKind::HudLadders)->Object().Parent()->ActiveInHierarchy());
  player.Tap("Events");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("Kingdom news")) << "the calendar opens";
}

// The act that the line names is claimed and the next one begins with nothing tapped: the line names the next act.
TEST_P(HudJourney, TheQuestLineNamesTheNextActOnceTheActBeforeIsClaimed) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  auto line = player.Stage().FindObjectOfType<TownTopQuestsPart>();
  ASSERT_TRUE(line);
  static ScriptedRandom even({0u});  // every draw 0: the line names the campaign's act
  line->SetRandom(even);
  line->RebindAll();
  player.Frame();
  const auto task = [] {
    const auto& act = Game::State().Campaign().CurrentAct();
    return act ? CampaignActStateEx::GetShortTask(*act).Markup() : std::string();
  };
  const std::string before = task();
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(player.Sees(before));

  Server().Run([](sandbox::SandboxWorld& world) {
    auto* act = FinishCurrentActOnServer(world);
    ASSERT_NE(act, nullptr);
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_TRUE(sandbox::CampaignBook::ClaimAct(*owner, *act->ActId));
    sandbox::Outbox none;
    world.PushTo<sandbox::push::CampaignUpdated>(0, none, sandbox::AccountStore::FirstId,
                                                 sandbox::CampaignBook::Update(*owner, false));
  });
  ASSERT_TRUE(player.WaitUntil([&] { return task() != before; }, std::chrono::seconds(5)));
  player.Frames(10);
  player.Picture("HudQuestLineNextAct");
  EXPECT_FALSE(player.Sees(before)) << "the line keeps the claimed act";
  EXPECT_TRUE(player.Sees(task())) << "the line names the act that began";
}

// The quest line's badge counts the campaign's quests still open and the daily quests to start, from the first
// frame on and as the server's word changes them with nothing tapped: a daily quest done takes one off it.
TEST_P(HudJourney, TheQuestLinesBadgeCountsTheOpenQuestsAsTheyChange) {
  Player player = SignIn(GetParam());
  ShowHud(player, GetParam());
  const auto line = Shown<TownTopQuestsPart>(player);
  ASSERT_TRUE(line);
  const auto badges = line->Object().GetComponentsInChildren<Badge>();
  ASSERT_FALSE(badges.empty());
  const auto badge = badges.front();  // the line's own; the daily quests' button comes after it
  const auto shown = [&] {
    return badge->Enabled() && badge->Object().ActiveInHierarchy() ? badge->Text() : std::string();
  };
  const int before = line->CountQuestsNumber();
  ASSERT_GT(before, 0) << "quests are open";
  EXPECT_EQ(shown(), std::to_string(before)) << "at the start";

  const auto& held = Game::State().DailyQuests().QuestsContainer();
  ASSERT_TRUE(held);
  DailyQuestContainer refreshed = *held;
  for (auto& quest : refreshed.Quests) {
    if (quest->QuestState != DailyQuestState::QuestAvailableState) continue;
    quest = MakeRef<DailyQuestInfo>(*quest);
    quest->QuestState = DailyQuestState::QuestCompletedState;
    break;
  }
  Server().Push<sandbox::push::DailyQuestsRefreshed>(refreshed);
  ASSERT_TRUE(player.WaitUntil([&] { return line->CountQuestsNumber() == before - 1; }, std::chrono::seconds(5)));
  player.Frames(3);
  EXPECT_EQ(shown(), before > 1 ? std::to_string(before - 1) : std::string()) << "after the server's word";
  player.Picture("HudQuestLineBadge");
}

ORBISK_JOURNEY_KINDS(HudJourney);

}  // namespace
}  // namespace orbisk::journeys
