// The chat: the rules at first use (declined, then accepted), the kingdom's room with the lords' lines of three days
// paged back to its start, a post that shows only once the server's push brings it back, in the room, the phone's
// preview and the PC's panel, player text shown as written beside a real emoji and a place on the map, a smiley shown
// as its picture and a player's underline drawn, and the translation of a line. The alliance room, which a chat ban
// does not silence and which follows the player from one alliance to another; the language room, rebuilt when the
// game's language changes; the PC's panel, which folds open and shut, sends a held Enter once and recycles its rows
// over a long room.
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/rect.h"
#include "core/wall_clock.h"
#include "engine/input/event_system.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/game.h"
#include "game/i_state_switcher.h"
#include "game/settings_manager.h"
#include "journeys/home_city.h"
#include "journeys/support/journey.h"
#include "journeys/support/screen_reader.h"
#include "journeys/support/shown_screen.h"
#include "journeys/support/special_offer.h"
#include "model/text/rich_text.h"
#include "sandbox/account_store.h"
#include "sandbox/alliance_book.h"
#include "sandbox/chat_rooms.h"
#include "sandbox/methods.h"
#include "sandbox/played_lords.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "screens/alliance/alliance_list_tab.h"
#include "screens/chat/chat_room_tabs.h"
#include "screens/chat/chat_rows.h"
#include "screens/chat/chat_widgets.h"
#include "screens/hud/town_top_chests_part.h"
#include "screens/hud/town_top_offers_part.h"
#include "state/client_chat_manager.h"
#include "state/player_state.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/text/text_ex.h"
#include "ui/text/text_ex_tools.h"
#include "ui/widgets/kit_button.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

class ChatJourney : public Journey {
 protected:
  Player Ready() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    return player;
  }

  // The PC's chat panel shown folded, and its strip's view; none, with a failure, where it is not.
  struct FoldedStrip {
    engine::Handle<PCChatWidget> panel;
    Rect view;
  };
  static std::optional<FoldedStrip> ShownFoldedStrip(Player& player, const std::string& where) {
    auto panel = ShownScreen<PCChatWidget>(player);
    auto strip = panel ? panel->GetComponentInChildren<engine::ui::ScrollView>() : nullptr;
    if (!panel || panel->IsRestored() || !strip) {
      ADD_FAILURE() << where << ": no folded strip";
      return std::nullopt;
    }
    return FoldedStrip{panel, strip->Transform().WorldRect()};
  }

  // The HUD's Kingdom button, and the map once it stands.
  static void TapKingdom(Player& player) {
    for (const auto& button : player.Stage().FindObjectsOfType<KitButton>())
      if (button->Object().ActiveInHierarchy() && button->Term() == "Hud_Kingdom") {
        player.TapControl(button->ObjectHandle());
        break;
      }
    player.Wait(std::chrono::seconds(3));
    ASSERT_EQ(Game::Manager().CurrentState(), GameState::Kingdom);
    player.Frames(kSettle);
  }

  // The bank's special offer, ending in two hours, shows in the HUD's side column with its end.
  void ShowASpecialOffer() {
    Server().Push<sandbox::push::BankOffersUpdated>(
        OneSpecialOffer(Clock().Wall().UtcNow().Ticks() + TimeSpan::FromHours(2).Ticks()));
  }

  void OpenChat(Player& player) {
    player.Tap(GetParam() == BuildKind::Phone ? "OpenChat" : "PCChatOpenWindow");
    player.Frames(kSettle * 2);
  }

  void AcceptRules(Player& player) {
    OpenChat(player);
    player.Tap("AcceptChatRules");
    player.Frames(kSettle);
  }

  // Types `line` into the room shown and sends it, then gives the push that brings it back its frames.
  static void Send(Player& player, const std::string& line) {
    player.Tap("ChatInput");
    player.Type(line);
    player.Tap("ChatSend");
    player.Frames(kSettle);
  }

  // The player made a rookie of `alliance` (Silver Oaks when null), as its chief would make them, after leaving the
  // alliance they are in.
  void Join(Player& player, std::function<sandbox::AllianceBook::Alliance&(sandbox::SandboxWorld&)> alliance = {}) {
    OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
      auto& book = world.Alliances();
      if (!book.OfMember(self.Account.Id)) return;
      book.RemoveMember(self.Account.Id);
      sandbox::AllianceBook::SetStanding(self, nullptr, AllianceMemberRank::NotAMember, {}, pushes);
    });
    player.Frames(kSettle);
    OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
      auto& book = world.Alliances();
      auto& chosen = alliance ? alliance(world) : book.Fellowship(sandbox::StarterCity::Kingdom);
      book.AddMember(chosen, self.Account.Id);
      sandbox::AllianceBook::SetStanding(self, chosen.Info, AllianceMemberRank::Rookie, {}, pushes);
    });
    player.Frames(kSettle);
  }

  static bool Lists(const AChatTabNew& room, const std::string& text) {
    for (const auto& entry : room.Items())
      if (entry->IsMessage() && entry->Message->Text() == text) return true;
    return false;
  }

  // How many shown lines hold `text`, and how many of those offer their translation.
  static std::pair<int, int> LinesAndTranslations(Player& player, const std::string& text) {
    int lines = 0, translations = 0;
    for (const auto& label : player.Stage().FindObjectsOfType<engine::ui::Text>()) {
      if (label->GetText().find(text) == std::string::npos) continue;
      const auto line = label->Object().GetComponentInParent<Chat_Message>();
      if (!line) continue;
      ++lines;
      for (const auto& toggle : line->Object().GetComponentsInChildren<engine::ui::Toggle>())
        if (toggle->Object().Name() == "Translate") ++translations;
    }
    return {lines, translations};
  }

  static AChatTabNew* Room(Player& player) {
    auto tab = player.Stage().FindObjectOfType<Chat_CommonTab>();
    return tab ? tab.Get() : nullptr;
  }
};

TEST_P(ChatJourney, TheRulesComeAtFirstUseAndDecliningClosesTheChat) {
  Player player = Ready();
  OpenChat(player);
  EXPECT_TRUE(player.Sees("Be polite to other lords."));
  player.Picture("ChatRulesPopup");
  player.Tap("DeclineChatRules");
  player.Frames(kSettle * 2);
  EXPECT_FALSE(player.Sees("Be polite to other lords."));
  EXPECT_FALSE(player.Sees("Older messages")) << "declining closes the chat";

  AcceptRules(player);
  EXPECT_FALSE(player.Sees("Be polite to other lords."));
  EXPECT_TRUE(player.Sees("Good morning, lords of the kingdom!"));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  OpenChat(player);
  EXPECT_FALSE(player.Sees("Be polite to other lords.")) << "accepted once for the device";
}

// Other lords' lines with and without a VIP mark put their translation toggle in one column, of one width: the mark's
// room does not spread over the rest of the line's head.
TEST_P(ChatJourney, EveryLinesTranslationToggleStandsInOneColumn) {
  Player player = Ready();
  AcceptRules(player);
  // The room's lines, and on the PC the HUD's chat strip beside them: each list's lines end at one right edge.
  std::set<long> lefts, rights, widths;
  for (const auto& toggle : player.Stage().FindObjectsOfType<engine::ui::Toggle>()) {
    if (toggle->Object().Name() != "Translate") continue;
    const auto corners = toggle->Transform().WorldCorners();
    lefts.insert(std::lround(corners[0].x));
    rights.insert(std::lround(corners[2].x));
    widths.insert(std::lround(corners[2].x - corners[0].x));
  }
  ASSERT_GE(lefts.size(), 1u);
  EXPECT_EQ(widths.size(), 1u) << "the toggles come in " << widths.size() << " widths";
  EXPECT_EQ(lefts.size(), rights.size()) << "a list's toggles stand in more than one column";
}

// Every author's name that its button has room for reads whole, with a VIP mark, an alliance rank's or neither before
// it.
TEST_P(ChatJourney, EveryShortNameReadsWholeOnItsLine) {
  Player player = Ready();
  AcceptRules(player);
  int names = 0;
  for (const auto& button : player.Stage().FindObjectsOfType<KitButton>()) {
    if (button->Object().Name() != "ChatAuthor" || !button->Object().ActiveInHierarchy()) continue;
    for (const auto& name : button->Object().GetComponentsInChildren<engine::ui::Text>()) {
      const auto layout = name->CurrentLayout();
      if (!layout || name->GetText().empty() || name->GetText().size() > 12) continue;
      EXPECT_FALSE(layout->Truncated()) << "\"" << name->GetText() << "\" is cut";
      ++names;
    }
  }
  EXPECT_GE(names, 3);
}

// Enter in the room's line sends it as the Send button does, once, and the line stays ready for the next one.
TEST_P(ChatJourney, EnterInTheLineSendsIt) {
  Player player = Ready();
  AcceptRules(player);
  player.Tap("ChatInput");
  player.Type("Well met at the crossing");
  player.Press(engine::keys::kReturn);
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("PostKingdomChatMessage"), 1);
  EXPECT_TRUE(player.Sees("Well met at the crossing"));
  // A line whose lord holds no alliance rank, the own among them, leaves no room for its mark: the name follows the
  // VIP mark, or starts at the line's left. The alliance's members beside them show their marks.
  int unranked = 0, ranked = 0;
  for (const auto& line : player.Stage().FindObjectsOfType<Chat_Message>()) {
    if (line->Object().ActiveInHierarchy() && line->HasRank()) ++ranked;
    if (!line->Object().ActiveInHierarchy() || line->HasRank() || line->Name().empty()) continue;
    const float allowed = line->IsVip() ? 100.0f : 40.0f;
    for (const auto& text : line->Object().GetComponentsInChildren<engine::ui::Text>()) {
      if (text->GetText() != line->Name() || !text->Object().ActiveInHierarchy()) continue;
      const float indent = text->Transform().WorldCorners()[0].x - line->Transform().WorldCorners()[0].x;
      EXPECT_LT(indent, allowed) << line->Name() << "'s name stands " << indent << " in";
      ++unranked;
    }
  }
  EXPECT_GT(unranked, 0) << "the own line has no rank";
  EXPECT_GT(ranked, 0) << "the members of an alliance speak in the room with their ranks";
  player.Type("And again");
  player.Press(engine::keys::kReturn);
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("PostKingdomChatMessage"), 2) << "the line kept the focus";
}

// A line longer than one row's width reads whole, on as many lines as it takes, in the room and in the PC's panel;
// it was cut after its first line with an ellipsis.
TEST_P(ChatJourney, ALongLineReadsWholeInTheRoomAndThePcPanel) {
  const std::string said =
      "Greetings from the north. Who else is building walls this week, and is anyone willing to trade stone for "
      "food? We have more than we can use, and our granaries are nearly empty after the long winter.";
  Player player = Ready();
  AcceptRules(player);
  player.Tap("ChatInput");
  player.Type(said);
  player.Press(engine::keys::kReturn);
  player.Frames(kSettle);
  // Every row that shows the line shows all of it, inside the row.
  const auto readsWhole = [&](const char* where) {
    int rows = 0;
    for (const auto& line : player.Stage().FindObjectsOfType<Chat_Message>()) {
      if (!line->Object().ActiveInHierarchy() || line->Message() != said || !line->_text) continue;
      const auto layout = line->_text->CurrentLayout();
      ASSERT_TRUE(layout) << where;
      EXPECT_FALSE(layout->Truncated()) << where << ": the line is cut after " << layout->LineCount() << " lines";
      EXPECT_GE(layout->LineCount(), 2) << where;
      const Rect row = line->Transform().WorldRect(), text = line->_text->Transform().WorldRect();
      EXPECT_GE(text.y, row.y - 0.5f) << where << ": the text runs out of its row";
      ++rows;
    }
    EXPECT_GE(rows, 1) << where << " shows no row of the line";
  };
  readsWhole("the room");
  player.Picture("ChatCommonTabLongLine");
  if (GetParam() != BuildKind::Pc) return;
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("PCChatExpand");
  player.Frames(kSettle * 3);
  readsWhole("the PC's panel");
  player.Picture("PCChatWidgetLongLine");
}

TEST_P(ChatJourney, HistoryPagesBackAcrossThreeDaysToItsStart) {
  Player player = Ready();
  AcceptRules(player);
  AChatTabNew* room = Room(player);
  ASSERT_NE(room, nullptr);
  player.Picture("ChatCommonTab");
  const long pages = player.CallsOf("GetKingdomChat2");
  for (int page = 0; page < 6; ++page) {
    const int before = room->GetItemCount();
    auto list = player.Stage().FindObjectOfType<InfiniteScroll>();
    ASSERT_TRUE(list);
    list->GoToListItem(before - 1);
    player.Frames(4);
    if (!player.Sees("Older messages")) break;
    player.Tap("ChatOlder");
    player.Frames(kSettle);
    if (room->GetItemCount() == before - 1) break;  // the last page had nothing: the loader went
  }
  EXPECT_GE(player.CallsOf("GetKingdomChat2") - pages, 3) << "three pages and the empty one";
  EXPECT_FALSE(player.Sees("Older messages")) << "paged to the start";
  std::vector<std::string> days;
  for (const auto& entry : room->Items())
    if (entry->EntryType() == ChatEntryType::LineBreak) days.push_back(entry->LineData.Text);
  EXPECT_GE(days.size(), 3u) << "three days of lines";
  EXPECT_EQ(std::set<std::string>(days.begin(), days.end()).size(), days.size()) << "one day line per day";
  EXPECT_EQ(days.back(), "Chat_Today");
  player.Picture("ChatCommonTabHistory");
}

TEST_P(ChatJourney, APostShowsOnceItsPushComesBack) {
  Player player = Ready();
  AcceptRules(player);
  player.Tap("ChatInput");
  player.Type("   ");
  player.Tap("ChatSend");
  EXPECT_EQ(player.CallsOf("PostKingdomChatMessage"), 0) << "blanks are not sent";

  Server().Delay("PostKingdomChatMessage");
  player.Tap("ChatInput");
  player.Type("  Hail, lords of the sandbox  ");
  player.Tap("ChatSend");
  player.Frames(2);
  const auto shown = [&] {
    for (const auto& entry : Room(player)->Items())
      if (entry->IsMessage() && entry->Message->Text() == "Hail, lords of the sandbox") return true;
    return false;
  };
  EXPECT_FALSE(shown()) << "not before the server's push";
  Server().Release("PostKingdomChatMessage");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("PostKingdomChatMessage"), 1);
  EXPECT_TRUE(shown()) << "trimmed, and shown once the push came back";
  EXPECT_TRUE(player.Sees("Hail, lords of the sandbox"));
  player.Picture("ChatCommonTabPosted");
  // The player's own words need no translation; another lord's line keeps its toggle.
  const auto [own, ownTranslations] = LinesAndTranslations(player, "Hail, lords of the sandbox");
  EXPECT_GE(own, 1);
  EXPECT_EQ(ownTranslations, 0) << "the player's own line offers a translation";
  const auto [other, otherTranslations] = LinesAndTranslations(player, "Good morning, lords of the kingdom!");
  EXPECT_GE(other, 1);
  EXPECT_EQ(otherTranslations, other);

  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Hail, lords of the sandbox")) << "the HUD's chat shows it too";
  EXPECT_EQ(LinesAndTranslations(player, "Hail, lords of the sandbox").second, 0) << "nor in the HUD's chat";
  player.Picture(GetParam() == BuildKind::Phone ? "HudChatPreview" : "PCChatWidgetCollapsed");
}

TEST_P(ChatJourney, PlayerTextShowsAsWrittenAndTranslates) {
  Player player = Ready();
  AcceptRules(player);
  EXPECT_TRUE(player.Sees(RichText::Escape("<color=#ff0000>FREE GOLD</color> <b>here</b>"))) << "tags stay literal";
  EXPECT_TRUE(player.Sees("X:12, Y:345")) << "a place on the map";
  player.TapBeside("FREE GOLD", "Translate");
  player.Frames(1);
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees(RichText::Escape("[en] <color=#ff0000>FREE GOLD</color>"))) << "the translation, literal too";
  player.Picture("ChatCommonTabTranslated");
  player.TapBeside("FREE GOLD", "Translate");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("[en]"));
}

TEST_P(ChatJourney, ASmileyShowsItsPictureAndAnUnderlineIsDrawn) {
  Player player = Ready();
  AcceptRules(player);
  const std::string line = "Well met \U0001F600 <u>lords</u> at 12:34";
  Send(player, line);
  engine::Handle<TextEx> shown;
  for (const auto& text : player.Stage().FindObjectsOfType<TextEx>())
    if (text->SourceText() == line && text->Object().ActiveInHierarchy()) shown = text;
  ASSERT_TRUE(shown) << "the line is in the room";
  auto layout = shown->CurrentLayout();
  ASSERT_TRUE(layout);
  ASSERT_EQ(layout->Pictures().size(), 1u) << "the smiley is a picture";
  EXPECT_TRUE(layout->Pictures()[0].sprite.Valid());
  EXPECT_EQ(layout->MissingGlyphs(), 0);
  EXPECT_EQ(layout->Text().find("u>"), std::string::npos) << "the tags are gone";
  EXPECT_NE(shown->GetText().find("<u=#"), std::string::npos) << "the word is underlined";
  EXPECT_TRUE(player.Sees("X:12, Y:34"));
  player.Picture("ChatCommonTabSmiley");
}

// A place on the map in a line is a link, in the room and on the PC's panel beside it: a tap on it asks whether to
// go there, and going shows the kingdom map.
TEST_P(ChatJourney, ATapOnAPlaceInALineAsksToGoThere) {
  Player player = Ready();
  AcceptRules(player);
  const std::string line = "Meet me at 12:34";
  Send(player, line);
  // A tap on the middle of the link's first letter: its line's middle, from the text's bottom.
  const auto tapThePlace = [&](TextEx& text) {
    const auto layout = text.CurrentLayout();
    ASSERT_TRUE(layout);
    const size_t at = layout->Text().find("X:12");
    ASSERT_NE(at, std::string::npos);
    const auto generator = TextExTools::TextGenerator::Of(*layout);
    ASSERT_LT(at, generator.characters.size());
    const auto& letter = generator.characters[at];
    TextExTools::LineInfo row = generator.lines.front();
    for (const auto& candidate : generator.lines)
      if (candidate.startCharIdx <= static_cast<int>(at)) row = candidate;
    const float scale = layout->PixelScale();
    const Vector2 inText{(letter.cursorPos + letter.charWidth / 2) / scale, (row.topY - row.height / 2) / scale};
    const auto canvas = text.GetComponentInParent<engine::ui::Canvas>();
    ASSERT_TRUE(canvas);
    engine::InputInjector(player.Stage()).Tap(*canvas, text.CanvasRect().Min() + inText);
    player.Frames(kSettle);
  };
  const auto shownLine = [&](bool onThePanel) {
    for (const auto& text : player.Stage().FindObjectsOfType<TextEx>())
      if (text->SourceText() == line && text->Object().ActiveInHierarchy() &&
          static_cast<bool>(text->GetComponentInParent<PCChatWidget>()) == onThePanel)
        return text;
    return engine::Handle<TextEx>();
  };
  const auto room = shownLine(false);
  ASSERT_TRUE(room) << "the line is in the room";
  tapThePlace(*room);
  EXPECT_TRUE(player.Sees("Go to this place on the map?")) << "the room's line asks";
  player.Picture("ChatGoToPlace");
  if (GetParam() == BuildKind::Pc) {
    player.Tap("No");
    player.Frames(kSettle);
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
    // Folded, the panel's strip takes the tap to unfold; unfolded, its lines take theirs.
    if (std::string why; ScreenReader(player.Stage()).Find("PCChatExpand", why)) player.Tap("PCChatExpand");
    player.Frames(kSettle);
    const auto panel = shownLine(true);
    ASSERT_TRUE(panel) << "the line is on the PC's panel";
    tapThePlace(*panel);
    EXPECT_TRUE(player.Sees("Go to this place on the map?")) << "the panel's line asks";
  }
  player.Tap("Go");
  player.Wait(std::chrono::seconds(3));
  EXPECT_EQ(Game::Manager().CurrentState(), GameState::Kingdom) << "the map is shown";
}

TEST_P(ChatJourney, AChatBanSilencesTheKingdomButNotTheAllianceRoom) {
  Player player = Ready();
  Join(player);
  const std::int64_t id = Game::State().StartUserInfo()->UserId->Id;
  auto status = MakeRef<ChatStatus>();
  status->Role = ChatRoleKind::Banned;
  Server().Run([&](sandbox::SandboxWorld& world) {
    status->UnbanTime = world.Now().Ticks() + TimeSpan::FromHours(2).Ticks();
    world.FindPlayer(id)->State->ChatStatus = status;
  });
  Server().Push<sandbox::push::YouBannedFromChat>(*status);
  player.Frames(kSettle);

  AcceptRules(player);
  EXPECT_TRUE(player.Sees("You are banned from the kingdom and language chats until"));
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  auto room = ShownScreen<Chat_AllianceTab>(player);
  ASSERT_TRUE(room);
  EXPECT_TRUE(player.Sees("Glad to have you in Silver Oaks.")) << "the alliance's own lines";
  EXPECT_FALSE(player.Sees("You are banned")) << "the alliance room ignores the ban";
  Send(player, "Banned elsewhere, not here");
  EXPECT_EQ(player.CallsOf("PostAllianceChatMessage"), 1);
  EXPECT_TRUE(Lists(*room, "Banned elsewhere, not here"));
  player.Picture("ChatClanTabBannedElsewhere");
}

// Outside an alliance its room gives the way to one: the list of alliances to join.
TEST_P(ChatJourney, OutsideAnAllianceItsRoomLeadsToTheAlliancesToJoin) {
  Player player = Ready();
  AcceptRules(player);
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  player.Picture("ChatClanTabFindAlliance");
  player.Tap("Find an alliance");
  player.Frames(kSettle);
  const auto list = player.Stage().FindObjectOfType<Alliance_ListTab>();
  EXPECT_TRUE(list && list->Object().ActiveInHierarchy()) << "the alliances to join";
}

TEST_P(ChatJourney, TheAllianceRoomFollowsTheAllianceThePlayerIsIn) {
  Player player = Ready();
  AcceptRules(player);
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  EXPECT_TRUE(player.Sees("Join an alliance to talk with its members here."));
  player.Picture("ChatClanTabNoAlliance");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  Join(player);
  OpenChat(player);
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  auto room = ShownScreen<Chat_AllianceTab>(player);
  ASSERT_TRUE(room);
  EXPECT_TRUE(player.Sees("Glad to have you in Silver Oaks."));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  std::string other;
  Join(player, [&](sandbox::SandboxWorld& world) -> sandbox::AllianceBook::Alliance& {
    auto all = world.Alliances().All(sandbox::StarterCity::Kingdom);
    auto& chosen = *all.at(3);
    other = std::string(chosen.Info->AllianceName.Value());
    return chosen;
  });
  ASSERT_NE(other, "Silver Oaks");
  OpenChat(player);
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  room = ShownScreen<Chat_AllianceTab>(player);
  ASSERT_TRUE(room);
  EXPECT_TRUE(player.Sees("Glad to have you in " + other + ".")) << "the new alliance's room";
  EXPECT_FALSE(player.Sees("Glad to have you in Silver Oaks.")) << "nothing of the old one stays";
  player.Picture("ChatClanTabNewAlliance");
}

TEST_P(ChatJourney, AnAllianceRoomHoldsOnlyTheLinesOfItsMembers) {
  Player player = Ready();
  Join(player);
  AcceptRules(player);
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  auto room = ShownScreen<Chat_AllianceTab>(player);
  ASSERT_TRUE(room);
  std::set<std::string> members;
  Server().Run([&](sandbox::SandboxWorld& world) {
    for (const auto& member : world.Alliances().Fellowship(sandbox::StarterCity::Kingdom).Played)
      members.insert(std::string(member->UserName.Value()));
  });
  int lines = 0;
  for (const auto& entry : room->Items()) {
    if (!entry->IsMessage()) continue;
    ++lines;
    EXPECT_TRUE(members.contains(entry->Message->UserName()))
        << "\"" << entry->Message->Text() << "\" by " << entry->Message->UserName() << ", no member of Silver Oaks";
  }
  EXPECT_GT(lines, 0) << "the members have talked";
  EXPECT_TRUE(player.Sees("Glad to have you in Silver Oaks."));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  // The player leaves, then founds an alliance of his own: nobody has written in its room yet.
  OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    world.Alliances().RemoveMember(self.Account.Id);
    sandbox::AllianceBook::SetStanding(self, nullptr, AllianceMemberRank::NotAMember, {}, pushes);
  });
  player.Frames(kSettle);
  OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    auto& book = world.Alliances();
    CreateAllianceParams params;
    params.AllianceName = std::string("Iron Hawks");
    params.AllianceTag = std::string("IHK");
    const auto* made = book.Create(sandbox::StarterCity::Kingdom, params, self.Account.Id);
    ASSERT_TRUE(made);
    sandbox::AllianceBook::SetStanding(self, made->Info, AllianceMemberRank::Chief,
                                       {static_cast<std::int32_t>(AllianceMemberRole::ChiefRole)}, pushes);
  });
  player.Frames(kSettle);
  OpenChat(player);
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  room = ShownScreen<Chat_AllianceTab>(player);
  ASSERT_TRUE(room);
  EXPECT_FALSE(player.Sees("Glad to have you in Iron Hawks.")) << "a stranger's line in the new alliance's room";
  for (const auto& entry : room->Items())
    EXPECT_FALSE(entry->IsMessage()) << "\"" << entry->Message->Text() << "\" by " << entry->Message->UserName();
  EXPECT_TRUE(player.Sees("Nobody has written here yet. Say hello!"));
  player.Picture("ChatClanTabFoundedNow");
}

TEST_P(ChatJourney, APunishmentShowsInTheOpenAllianceRoom) {
  Player player = Ready();
  Join(player);
  AcceptRules(player);
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  ASSERT_TRUE(ShownScreen<Chat_AllianceTab>(player));
  EXPECT_FALSE(player.Sees("Your alliance has punished you"));

  OnServer(Server(), player, [&](sandbox::SandboxWorld& world, sandbox::Player& self, sandbox::Outbox& pushes) {
    auto& chosen = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom);
    sandbox::AllianceBook::SetStanding(self, chosen.Info, AllianceMemberRank::Rookie,
                                       {static_cast<std::int32_t>(AllianceMemberRole::PunishedRole)}, pushes);
  });
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Your alliance has punished you: you cannot take part in its affairs for now."));
  player.Picture("ChatClanTabPunished");
}

TEST_P(ChatJourney, TheLanguageRoomIsRebuiltForANewLanguage) {
  Player player = Ready();
  AcceptRules(player);
  player.Tap("Language");
  player.Frames(kSettle * 2);
  auto room = ShownScreen<Chat_LanguageTab>(player);
  ASSERT_TRUE(room);
  ASSERT_GT(room->GetItemCount(), 1);
  Send(player, "Only for English speakers");
  EXPECT_TRUE(Lists(*room, "Only for English speakers"));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  const long asked = player.CallsOf("GetKingdomChat2");
  Game::Settings().SetLanguage("Russian");
  player.Frames(kSettle);
  OpenChat(player);
  room = ShownScreen<Chat_LanguageTab>(player);
  ASSERT_TRUE(room);
  EXPECT_GT(player.CallsOf("GetKingdomChat2"), asked) << "the new language's room is asked for";
  EXPECT_FALSE(Lists(*room, "Only for English speakers")) << "the English room's lines are gone";
  EXPECT_GT(room->GetItemCount(), 1) << "the Russian room's lines";
}

// The room chosen in the Chat window is the one the PC's panel names: its tab stands open over its lines.
TEST_P(ChatJourney, ThePcPanelNamesTheRoomChosenInTheWindow) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the panel is the PC's";
  Player player = Ready();
  Join(player);
  AcceptRules(player);
  player.Tap("Alliance");
  player.Frames(kSettle * 2);
  ASSERT_TRUE(ShownScreen<Chat_AllianceTab>(player));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle * 2);
  auto panel = ShownScreen<PCChatWidget>(player);
  ASSERT_TRUE(panel);
  EXPECT_EQ(Game::State().ChatManager().CurrentActiveChat(), ActiveChat::AllianceChat);
  EXPECT_TRUE(player.Sees("Glad to have you in Silver Oaks.")) << "the panel shows the alliance's lines";
  for (const auto& tab : panel->Object().GetComponentsInChildren<PCChatWidgetTab>())
    EXPECT_EQ(tab->IsActive(), tab->ChatKind() == ActiveChat::AllianceChat)
        << "room " << static_cast<int>(tab->ChatKind()) << " over the alliance's lines";
  player.Picture("PCChatWidgetAllianceFromWindow");
}

TEST_P(ChatJourney, ThePcPanelFoldsOpenAndAHeldEnterSendsOnce) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the folding panel is the PC's";
  Player player = Ready();
  auto panel = ShownScreen<PCChatWidget>(player);
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->IsRestored()) << "it starts folded";
  player.Tap("PCChatExpand");  // a tap on the folded strip
  player.Frames(kSettle * 3);
  EXPECT_TRUE(panel->IsRestored());
  player.Picture("PCChatWidgetExpanded");

  player.Tap("PCChatInput");
  player.Type("Held down");
  player.Hold(engine::keys::kReturn, 5);
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("PostKingdomChatMessage"), 1) << "the press sends, its repeats do not";
  EXPECT_TRUE(player.Sees("Held down"));

  player.Tap("PCChatCollapse");
  player.Frames(kSettle * 3);
  EXPECT_FALSE(panel->IsRestored());
  EXPECT_TRUE(player.Sees("Held down")) << "folded, it shows the newest lines";
  // The strip shows its rows from the top of the newest one it holds: none is cut at its top.
  auto strip = panel->GetComponentInChildren<engine::ui::ScrollView>();
  ASSERT_TRUE(strip);
  const Rect view = strip->Transform().WorldRect();
  int shown = 0;
  for (const auto& row : panel->Object().GetComponentsInChildren<Chat_Message>()) {
    const Rect line = row->Transform().WorldRect();
    EXPECT_LE(line.Top(), view.Top() + 0.5f) << row->Message();
    ++shown;
  }
  EXPECT_GE(shown, 1);
  player.Picture("PCChatWidgetFolded");
}

// Folded, the PC's strip keeps no empty band over its lines wherever the HUD gives its place more room than its whole
// rows take: in the city without the tutorial's arrow to make room for, and on the map, where no quest card stands
// under it.
TEST_P(ChatJourney, ThePcStripKeepsNoEmptyBandOverItsLines) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the folding panel is the PC's";
  Player player = Ready();
  const auto expectNoBand = [&](const std::string& where) {
    const auto strip = ShownFoldedStrip(player, where);
    ASSERT_TRUE(strip);
    const auto& [panel, view] = *strip;
    const float unit = panel->Transform().WorldRect().width / panel->Transform().LocalRect().width;
    float top = view.y;
    for (const auto& row : panel->Object().GetComponentsInChildren<Chat_Message>())
      if (row->Object().ActiveInHierarchy()) top = std::max(top, row->Transform().WorldRect().Top());
    EXPECT_GT(top, view.y) << where << ": no line on the strip";
    // Above the newest lines no more than the list's own padding.
    EXPECT_LE(view.Top() - top, 24 * unit)
        << where << ": an empty band of " << (view.Top() - top) / unit << " units over the strip's lines";
  };
  expectNoBand("in the city");
  player.Picture("PCChatWidgetFoldedInTheCity");
  ASSERT_NO_FATAL_FAILURE(TapKingdom(player));
  expectNoBand("on the map");
  player.Picture("PCChatWidgetFoldedOnTheMap");
  // Unfolded and folded again, it stands as it did.
  player.Tap("PCChatExpand");
  player.Frames(kSettle * 3);
  player.Tap("PCChatCollapse");
  player.Frames(kSettle * 3);
  expectNoBand("folded again");
}

// A line of two rows that comes to the folded strip after it stood only as high as its one row shows whole, in the
// city and on the map: the strip grows back into its place for it, where it kept the height of the line before and
// cut the new one's first row.
TEST_P(ChatJourney, ThePcStripGrowsBackForALongerLine) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the folding panel is the PC's";
  Player player = Ready();
  UserInfoCropped lord;
  lord.UserId = MakeRef<UserId>();
  lord.UserId->Id = sandbox::PlayedLords::kFirstLord;
  lord.UserName = "Lord Varric";
  const auto say = [&](const std::string& line) {
    DateTime now;
    Server().Run([&](sandbox::SandboxWorld& world) { now = world.Now(); });
    Server().Push<sandbox::push::KingdomChatMessageReceived>(*sandbox::ChatLineOf(lord, line, "", now));
    player.Frames(kSettle);
  };
  const auto expectNewestWhole = [&](const std::string& where) {
    const auto strip = ShownFoldedStrip(player, where);
    ASSERT_TRUE(strip);
    const auto& [panel, view] = *strip;
    engine::Handle<Chat_Message> newest;
    for (const auto& row : panel->Object().GetComponentsInChildren<Chat_Message>())
      if (row->Object().ActiveInHierarchy() &&
          (!newest || row->Transform().WorldRect().y < newest->Transform().WorldRect().y))
        newest = row;
    ASSERT_TRUE(newest) << where;
    const Rect row = newest->Transform().WorldRect();
    EXPECT_GE(row.y, view.y - 0.5f) << where << ": the line's foot is cut";
    EXPECT_LE(row.Top(), view.Top() + 0.5f) << where << ": the line's head is cut by " << row.Top() - view.Top();
  };
  const auto expectWhole = [&](const std::string& where, const std::string& line) {
    say(line);
    expectNewestWhole(where);
  };
  const std::string longLine =
      "Who rides with me at dawn to the ruins by the river? The camp there is weak and its chest is full of gold.";
  expectWhole("in the city", "Good day.");
  expectWhole("in the city", longLine);
  ASSERT_NO_FATAL_FAILURE(TapKingdom(player));
  expectWhole("on the map", "Good evening.");
  expectWhole("on the map", longLine);
  player.Picture("PCChatWidgetFoldedLongerLineOnTheMap");
  // Another room and back to one whose newest line is longer than the strip stood for.
  expectWhole("on the map", "Good night.");
  auto& chat = Game::State().ChatManager();
  chat.SetCurrentActiveChat(ActiveChat::LanguageChat);
  player.Frames(kSettle);
  say(longLine + " Again.");
  chat.SetCurrentActiveChat(ActiveChat::KingdomChat);
  player.Frames(kSettle);
  expectNewestWhole("back in the kingdom's room");
}

// Unfolded, the PC's panel stands over the map's room and moves nothing else of the HUD: the side column keeps its
// buttons where they were, where the room the panel took from it sent the offer into a second column.
TEST_P(ChatJourney, ThePcPanelUnfoldsOverTheMapAndLeavesTheSideColumnInPlace) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the folding panel is the PC's";
  Player player = Ready();
  // A column of four: the daily chest, a maintenance prize (granted for the next sign-in), the survey and the offer.
  Server().Run([&](sandbox::SandboxWorld& world) {
    auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
    ASSERT_NE(owner, nullptr);
    owner->State->MaintenancePrizeUtcEnd = (world.Now() + TimeSpan::FromDays(3)).Ticks();
  });
  player.Restart();
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  ShowASpecialOffer();
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("Offer"));
  ASSERT_TRUE(player.Sees("Survey"));
  const auto sideColumn = [&] {
    std::vector<std::string> places;
    for (const auto& button : player.Stage().FindObjectsOfType<KitButton>()) {
      if (!button->GetComponentInParent<TownTopChestsPart>() && !button->GetComponentInParent<TownTopOffersPart>())
        continue;
      const Rect at = button->Transform().WorldRect();
      places.push_back(button->Object().Name() + " at " + std::to_string(std::lround(at.x)) + ", " +
                       std::to_string(std::lround(at.y)));
    }
    return places;
  };
  const auto folded = sideColumn();
  ASSERT_GE(folded.size(), 4u);
  player.Tap("PCChatExpand");
  player.Frames(kSettle * 3);
  ASSERT_TRUE(ShownScreen<PCChatWidget>(player)->IsRestored());
  EXPECT_EQ(sideColumn(), folded);
  player.Picture("PCChatWidgetUnfoldedBesideTheSideColumn");
  player.Tap("PCChatCollapse");
  player.Frames(kSettle * 3);
  EXPECT_EQ(sideColumn(), folded);
}

// A click in the PC panel's line at once after a popup over the city is closed takes the line, and what is typed
// then is sent: the fading shade of the closing popup took the click, and the keys went nowhere.
TEST_P(ChatJourney, ThePcPanelsLineTakesAClickAsAPopupFadesOut) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the panel over the city is the PC's";
  Player player = Ready();
  player.Tap("PCChatExpand");
  player.Frames(kSettle * 3);
  player.Tap("OpenSurvey");
  player.Frames(kSettle);
  ASSERT_TRUE(player.Sees("How did you hear of the game?"));
  player.Tap("PopupClose");
  player.Tap("PCChatInput");
  player.Type("Right after the survey");
  player.Press(engine::keys::kReturn);
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("How did you hear of the game?"));
  EXPECT_EQ(player.CallsOf("PostKingdomChatMessage"), 1);
  EXPECT_TRUE(player.Sees("Right after the survey"));
}

// The PC's panel over a long evening of lines: views only for the lines in sight, which the older lines come into as
// the room is scrolled, and a translated line still translated when it comes back into sight.
TEST_P(ChatJourney, ThePcPanelRecyclesItsRowsOverALongRoom) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the panel is the PC's";
  Player player = Ready();
  auto panel = ShownScreen<PCChatWidget>(player);
  ASSERT_TRUE(panel);
  player.Tap("PCChatExpand");
  player.Frames(kSettle * 3);
  UserInfoCropped lord;
  lord.UserId = MakeRef<UserId>();
  lord.UserId->Id = sandbox::PlayedLords::kFirstLord;
  lord.UserName = "Lord Varric";
  const auto text = [](int n) { return "Line " + std::to_string(n) + " of the long evening"; };
  for (int n = 0; n < 300; ++n) {
    DateTime now;
    Server().Run([&](sandbox::SandboxWorld& world) { now = world.Now(); });
    Server().Push<sandbox::push::KingdomChatMessageReceived>(*sandbox::ChatLineOf(lord, text(n), "", now));
    if (n % 50 == 49) player.Frame();
  }
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees(text(299)));
  EXPECT_GE(panel->LineCount(), 300u);
  EXPECT_LE(panel->RowCount(), 8u) << "views only for the lines in sight";
  player.TapBeside(text(299), "Translate");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("[en] " + text(299)));

  auto list = panel->GetComponentInChildren<InfiniteScroll>();
  ASSERT_TRUE(list);
  list->GoToListItem(200);
  player.Frames(4);
  EXPECT_TRUE(player.Sees(text(99))) << "an older line in a recycled view";
  EXPECT_FALSE(player.Sees(text(299)));
  EXPECT_LE(panel->RowCount(), 8u);
  player.Picture("PCChatWidgetScrolledBack");
  list->GoToListItem(0);
  player.Frames(4);
  EXPECT_TRUE(player.Sees("[en] " + text(299))) << "the translation stays with its line";
}

// Lines come in every frame of the sign-in, while the PC panel builds its list and scrolls to its newest: it shows
// every line of the room, the newest at its foot.
TEST_P(ChatJourney, ThePcPanelTakesTheLinesThatComeWhileItScrollsToItsNewestAtSignIn) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the panel is the PC's";
  Player player = Launch(GetParam());
  UserInfoCropped lord;
  lord.UserId = MakeRef<UserId>();
  lord.UserId->Id = sandbox::PlayedLords::kFirstLord;
  lord.UserName = "Lord Varric";
  int sent = 0;
  const auto push = [&] {
    DateTime now;
    Server().Run([&](sandbox::SandboxWorld& world) { now = world.Now(); });
    Server().Push<sandbox::push::KingdomChatMessageReceived>(
        *sandbox::ChatLineOf(lord, "Word " + std::to_string(sent++) + " from the gate", "", now));
  };
  for (int frame = 0; frame < 1800 && !player.SignedIn(); ++frame) {
    push();
    player.Frame();
  }
  player.FinishSignIn();
  for (int frame = 0; frame < 60; ++frame) {
    push();
    player.Frame();
  }
  player.Frames(kSettle);
  auto panel = ShownScreen<PCChatWidget>(player);
  ASSERT_TRUE(panel);
  const std::string newest = "Word " + std::to_string(sent - 1) + " from the gate";
  EXPECT_TRUE(player.Sees(newest));
  std::size_t lines = 0;
  for (const auto& line : Game::State().ChatManager().GetKingdomChatMessages())
    lines += line && !line->IsBanMessage ? 1 : 0;
  EXPECT_EQ(panel->LineCount(), lines);
}

// A lord's name on his line in the chat window opens his menu.
TEST_P(ChatJourney, ALordsNameOnHisLineOpensHisMenu) {
  Server().PlayLords(sandbox::PlayedLords::Schedule{1, TimeSpan::FromHours(10)});
  Player player = Ready();
  AcceptRules(player);
  player.TapBeside("FREE GOLD", "ChatAuthor");
  player.Frames(kSettle * 2);
  EXPECT_TRUE(player.Sees("Profile")) << "his menu";
  EXPECT_TRUE(player.Sees("Varric"));
  player.Picture("UserMenuPopupFromChat");
}

ORBISK_JOURNEY_KINDS(ChatJourney);

}  // namespace
}  // namespace orbisk::journeys
