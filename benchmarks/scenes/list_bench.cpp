// Scrolling the recycling list: a hundred thousand rows against a hundred, dragged alike, frame by frame; and the
// game's own lists, ten thousand rows against a hundred, timed by the main thread's processor: the influence ranking,
// the alliance halls, the alliance's members, join requests and requests for help and the alliance shop's history,
// the mail's battle reports, the bag's articles, the forge's stock of set pieces, the armours, the chat's kingdom room
// and the mail's conversations; the PC's chat panel taking a line over two thousand against a hundred.
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/client_loop.h"
#include "engine/input/input_injector.h"
#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/ui/scroll_view.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "journeys/gathering_reports.h"
#include "journeys/home_city.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "sandbox/alliance_book.h"
#include "sandbox/chat_rooms.h"
#include "sandbox/forge_and_workshop.h"
#include "sandbox/hero_outfit.h"
#include "sandbox/mailboxes.h"
#include "sandbox/methods.h"
#include "sandbox/played_lords.h"
#include "sandbox/report_store.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "scenes/kingdom_alliance.h"
#include "scenes/scene_figures.h"
#include "screens/alliance/alliance_halls.h"
#include "screens/alliance/alliance_help.h"
#include "screens/alliance/alliance_info.h"
#include "screens/alliance/alliance_list_tab.h"
#include "screens/alliance/alliance_members_tab.h"
#include "screens/alliance/alliance_wall.h"
#include "screens/chat/chat_room_tabs.h"
#include "screens/chat/private_chat.h"
#include "screens/hero/equipment_items_tab.h"
#include "screens/hero/forge_stock_tab.h"
#include "screens/hero/hero_store_inventory_tab.h"
#include "screens/mail/private_chats_tab.h"
#include "screens/mail/report_list_tabs.h"
#include "screens/profile/ranking_tabs.h"
#include "screens/shop/alliance_store.h"
#include "state/client_city_manager.h"
#include "state/client_inventory.h"
#include "state/mail_contacts_manager.h"
#include "state/player_state.h"
#include "state/reports_manager.h"
#include "ui/list_fixture.h"
#include "ui/lists/infinite_scroll.h"
#include "ui/navigation/navigator.h"

namespace orbisk::bench {
namespace {

// Strokes go up the screen through `start`, each of 30 frames, lifted and started again lower down, so that a list
// there runs down its rows. The pointer's events are handled as they come; the list moves then and recycles its rows
// in the frame. Returns a frame's time in each stroke, in ms by the calling thread's processor: a frame of a short
// list takes a few microseconds, near the clock's own cost, so that a stroke is timed whole.
std::vector<double> StrokesFrameMs(engine::InputInjector& input, Vector2 start, int frames, float reach,
                                   const std::function<void()>& frame) {
  constexpr int kStroke = 30;
  Vector2 at = start;
  std::vector<double> samples;
  const float step = 2 * reach / kStroke;
  double begin = ThreadCpuSeconds();
  for (int i = 0; i < frames; ++i) {
    if (i % kStroke == 0) {
      at = {start.x, start.y - reach};
      input.Down(at);
    }
    at.y += step;
    input.Move(at);
    if (i % kStroke == kStroke - 1) input.Up(at);
    frame();
    if (i % kStroke == kStroke - 1) {
      const double now = ThreadCpuSeconds();
      samples.push_back((now - begin) * 1000.0 / kStroke);
      begin = now;
    }
  }
  return samples;
}

int Frames() { return Quick() ? 60 : 240; }

// A frame's time in each stroke while a list of `rows` is dragged steadily down its rows, in ms.
std::vector<double> ScrollFrameMs(int rows) {
  ui_test::ListTest list(ui_test::Layout::Phone);
  list.Make(rows);
  list.Frames(5);
  auto samples = StrokesFrameMs(list.input, list.input.ToScreen(*list.canvas, list.Centre()), Frames(), 450,
                                [&] { list.Frame(); });
  EXPECT_GT(list.Placement().begin()->first, Frames() / 10) << "the list did not scroll";
  return samples;
}

// A frame of 100 rows takes a few microseconds, so that whatever else the processors do moves a single stretch of
// frames: the two lists are dragged in rounds in turn and each figure is the median of all its rounds' strokes.
TEST(Lists, ScrollingAHundredThousandRowsAsAHundred) {
  ScrollFrameMs(100);  // warms the allocator and the code
  std::vector<double> hundred, hundredThousand;
  for (int round = 0; round < 8; ++round) {
    for (auto [rows, samples] : {std::pair{100, &hundred}, std::pair{100'000, &hundredThousand}}) {
      const auto frames = ScrollFrameMs(rows);
      samples->insert(samples->end(), frames.begin(), frames.end());
    }
  }
  auto& figures = SceneFigures();
  figures.AtMost("scrolling a list of 100,000 rows against 100", Median(hundredThousand) / Median(hundred), 1.2, "x");
  figures.Note("a frame of scrolling 100 rows (median, processor time)", Median(hundred), "ms");
}

class ScreenLists : public journeys::Journey {
 protected:
  // Signed in on a phone, drawn, with the game menu's screen that `control` opens; `before` runs once the state is in.
  journeys::Player OpenFromMenu(const char* control, const std::function<void(journeys::Player&)>& before = {}) {
    journeys::Player player = SignIn(BuildKind::Phone);
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    if (before) before(player);
    player.Loop().drawing = true;
    player.Frames(12);
    player.Tap("Menu");
    player.Frames(12);
    player.Tap(control);
    player.Frames(20);
    return player;
  }

  // Signed in on a phone as the chief of the kingdom's alliance, drawn, at the alliance's home.
  journeys::Player OpenAllianceHomeAsChief() {
    journeys::Player player = OpenFromMenu("ShowProfile", [this](journeys::Player& signedIn) {
      StandAsChiefOfTheKingdomsAlliance(Server(), signedIn);
      signedIn.Frames(20);
    });
    player.Tap("ShowMyAllianceTab");
    player.Frames(20);
    return player;
  }
};

// The median processor time of the client's main thread in a frame, in ms, while the list just filled is dragged
// steadily down its rows through the middle of the phone's screen: apart from the machine's load. `scrolled` tells
// whether the list moved.
double StrokeCpuMs(journeys::Player& player, const std::function<bool()>& scrolled, const char* what) {
  player.Frames(10);
  engine::InputInjector input(player.Stage());
  std::vector<double> samples;
  StrokesFrameMs(input, {360, 640}, Frames(), 420, [&] {
    const double before = player.ClientCpuSeconds();
    player.Frame();
    samples.push_back((player.ClientCpuSeconds() - before) * 1000.0);
  });
  EXPECT_TRUE(scrolled()) << what << " did not scroll";
  return Median(samples);
}

double StrokeListCpuMs(journeys::Player& player, const InfiniteScroll& list, const char* what) {
  return StrokeCpuMs(
      player, [&list] { return -list.ContentPosition() > 0; }, what);
}

// A list filled with 10,000 rows against 100 (after 100 once to warm the rows' pool and the sprites).
void TenThousandAgainstAHundred(const std::function<double(int)>& drag, const std::string& figure,
                                const std::string& note) {
  drag(100);
  const double hundred = drag(100);
  const double tenThousand = drag(10'000);
  auto& figures = SceneFigures();
  figures.AtMost(figure, tenThousand / hundred, 1.2, "x");
  figures.Note(note, hundred, "ms");
}

// The median processor time of a frame while the kingdom's influence ranking, filled with `rows` players as if its
// pages had come, is dragged steadily down its rows, in ms.
double DragRankingMs(journeys::Player& player, int rows) {
  auto tab = player.Stage().FindObjectOfType<RankingKingdomUsersTab>();
  EXPECT_TRUE(tab);
  if (!tab) return 0;
  tab->StartPaging();
  std::vector<std::any> entries;
  for (int n = 0; n < rows; ++n) {
    auto user = MakeRef<UserInfoCropped>();
    user->UserId = MakeRef<UserId>();
    user->UserId->Id = 7'000'000 + n;
    user->UserName = "Lord " + std::to_string(n) + (n % 3 == 0 ? " of the Long Marches" : "");
    user->KingdomId = 1;
    user->Influence = 10'000'000 - n;
    user->UserAvatarInfo = MakeRef<UserAvatarInfo>();
    user->UserAvatarInfo->Avatar = static_cast<std::uint32_t>(n % 10);
    if (n % 2 == 0) {
      user->AllianceInfo = MakeRef<AllianceInfoCropped>();
      user->AllianceInfo->AllianceName = "Silver Oaks";
      user->AllianceInfo->AllianceTag = "OAK";
    }
    entries.emplace_back(user);
  }
  EXPECT_TRUE(tab->ApplyPage(tab->PageToRequest(), entries, false));
  return StrokeListCpuMs(player, *tab->_infiniteScroll, "the ranking");
}

TEST_F(ScreenLists, TheInfluenceRankingOfTenThousandPlayersScrollsAsOneOfAHundred) {
  journeys::Player player = OpenFromMenu("ShowRatings");
  TenThousandAgainstAHundred([&](int rows) { return DragRankingMs(player, rows); },
                             "scrolling the influence ranking of 10,000 players against 100 (processor time)",
                             "a frame of scrolling the ranking of 100 players (median, processor time)");
}

// The median processor time of a frame while the list of alliance halls, filled with `rows` halls, is dragged steadily
// down its rows, in ms.
double DragHallsMs(journeys::Player& player, int rows) {
  auto tab = player.Stage().FindObjectOfType<AllianceHallListTab>();
  EXPECT_TRUE(tab);
  if (!tab) return 0;
  std::vector<Ref<AllianceHallEssentialInfo>> halls;
  halls.reserve(static_cast<size_t>(rows));
  for (int n = 0; n < rows; ++n) {
    auto hall = MakeRef<AllianceHallEssentialInfo>();
    hall->Info = MakeRef<AllianceHallInfoCropped>();
    hall->Info->HallId = MakeRef<AllianceHallId>();
    hall->Info->HallId->KingdomId = 1;
    hall->Info->HallId->Id = 1 + n % 32;
    if (n % 2 == 0) {
      hall->Info->AllianceInfoCropped = MakeRef<AllianceInfoCropped>();
      hall->Info->AllianceInfoCropped->AllianceName = "Silver Oaks";
      hall->Info->AllianceInfoCropped->AllianceTag = "OAK";
      hall->Info->CapturedBy = MakeRef<AllianceId>();
    }
    halls.push_back(hall);
  }
  tab->ShowHalls(std::move(halls));
  return StrokeListCpuMs(player, *tab->_infiniteScroll, "the halls");
}

TEST_F(ScreenLists, TheListOfTenThousandAllianceHallsScrollsAsOneOfAHundred) {
  journeys::Player player = OpenFromMenu("ShowAllianceHalls");
  TenThousandAgainstAHundred([&](int rows) { return DragHallsMs(player, rows); },
                             "scrolling the list of 10,000 alliance halls against 100 (processor time)",
                             "a frame of scrolling the list of 100 alliance halls (median, processor time)");
}

// The median processor time of a frame while the kingdom's list of alliances, filled with `rows` alliances as if its
// pages had come, is dragged steadily down its rows, in ms.
double DragAlliancesMs(journeys::Player& player, int rows) {
  auto tab = player.Stage().FindObjectOfType<Alliance_ListTab>();
  EXPECT_TRUE(tab);
  if (!tab) return 0;
  tab->StartPaging();
  std::vector<std::any> entries;
  for (int n = 0; n < rows; ++n) {
    auto alliance = MakeRef<AllianceInfo>();
    alliance->AllianceId = MakeRef<AllianceId>();
    alliance->AllianceId->Id = 5'000'000 + n;
    alliance->AllianceName = "Wardens " + std::to_string(n) + (n % 3 == 0 ? " of the Northern Road" : "");
    alliance->AllianceTag = "W" + std::to_string(n % 1000);
    alliance->TotalAllianceInfluence = 50'000'000 - static_cast<std::uint64_t>(n);
    alliance->MembersCount = 1 + n % 100;
    alliance->ActualKingdom = 1;
    entries.emplace_back(alliance);
  }
  EXPECT_TRUE(tab->ApplyPage(tab->PageToRequest(), entries, false));
  return StrokeListCpuMs(player, *tab->_infiniteScroll, "the alliances");
}

TEST_F(ScreenLists, TheKingdomsListOfTenThousandAlliancesScrollsAsOneOfAHundred) {
  journeys::Player player = SignIn(BuildKind::Phone);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Loop().drawing = true;
  player.Frames(12);
  Navigator::Current().OpenTab(WindowId::Alliance, 3, {});
  player.Frames(30);
  TenThousandAgainstAHundred([&](int rows) { return DragAlliancesMs(player, rows); },
                             "scrolling the kingdom's list of 10,000 alliances against 100 (processor time)",
                             "a frame of scrolling the list of 100 alliances (median, processor time)");
}

// The median processor time of a frame while the alliance's members' list, the sandbox's alliance holding `rows`
// members besides the player, is opened again and dragged steadily down its rows, in ms.
double DragMembersMs(journeys::Player& player, sandbox::SandboxServer& server, int rows) {
  server.Run([&](sandbox::SandboxWorld& world) {
    auto& oaks = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom);
    const auto pattern = oaks.Played.front();
    oaks.Played.clear();
    constexpr std::array kRanks = {AllianceMemberRank::General, AllianceMemberRank::Ensign, AllianceMemberRank::Warrior,
                                   AllianceMemberRank::Rookie};
    for (int n = 0; n < rows; ++n) {
      auto member = MakeRef<UserInfoCropped>(*pattern);
      member->UserId = MakeRef<UserId>();
      member->UserId->Id = 9'600'000 + n;
      member->UserName = "Warden " + std::to_string(n) + (n % 3 == 0 ? " of the Northern Road" : "");
      member->Rank = n == 0 ? AllianceMemberRank::Chief : kRanks[static_cast<size_t>(n) % kRanks.size()];
      member->Influence = 10'000'000 - n;
      oaks.Played.push_back(member);
    }
  });
  player.Tap("My alliance");
  player.Frames(20);
  player.Tap("Members");
  player.WaitUntil([&] {
    const auto tab = player.Stage().FindObjectOfType<Alliance_MembershipTab>();
    return tab && static_cast<int>(tab->Data().size()) > rows;
  });
  auto tab = player.Stage().FindObjectOfType<Alliance_MembershipTab>();
  EXPECT_TRUE(tab);
  if (!tab) return 0;
  return StrokeListCpuMs(player, *tab->_infiniteScroll, "the members");
}

TEST_F(ScreenLists, TheAlliancesTenThousandMembersScrollAsAHundred) {
  journeys::Player player = OpenAllianceHomeAsChief();
  TenThousandAgainstAHundred([&](int rows) { return DragMembersMs(player, Server(), rows); },
                             "scrolling the alliance's 10,000 members against 100 (processor time)",
                             "a frame of scrolling the alliance's 100 members (median, processor time)");
}

// The median processor time of a frame while the alliance's wall, the sandbox's alliance holding `posts` posts of its
// members, is opened again and dragged steadily down its posts, in ms.
double DragWallMs(journeys::Player& player, sandbox::SandboxServer& server, int posts) {
  server.Run([&](sandbox::SandboxWorld& world) {
    auto& book = world.Alliances();
    auto& oaks = book.Fellowship(sandbox::StarterCity::Kingdom);
    oaks.WallSeeded = true;
    oaks.Wall.clear();
    for (int n = 0; n < posts; ++n) {
      std::string text = "Post " + std::to_string(n) + " of the long campaign";
      if (n % 4 == 0) text += ": gather at the northern ford at dawn, with every wagon and every spear you can spare";
      book.Post(oaks, oaks.Played[static_cast<std::size_t>(n) % oaks.Played.size()], text,
                world.Now() - TimeSpan::FromMinutes(posts - n));
    }
  });
  player.Tap("OpenMessageWall");
  player.WaitUntil([&] {
    const auto tab = player.Stage().FindObjectOfType<Alliance_MessageWallTab>();
    return tab && !tab->ShowLoading() && tab->IsAnyMessagePresent;
  });
  auto tab = player.Stage().FindObjectOfType<Alliance_MessageWallTab>();
  const auto view = tab ? tab->GetComponentInChildren<engine::ui::ScrollView>() : nullptr;
  EXPECT_TRUE(view && view->content);
  if (!view || !view->content) return 0;
  const auto& content = view->content;
  const float start = content->Transform().AnchoredPosition().y;
  const double median = StrokeCpuMs(
      player, [&] { return content->Transform().AnchoredPosition().y != start; }, "the wall");
  player.Press(engine::keys::kEscape);
  player.Frames(20);
  return median;
}

TEST_F(ScreenLists, TheAlliancesWallOfTenThousandPostsScrollsAsOneOfAHundred) {
  journeys::Player player = OpenAllianceHomeAsChief();
  TenThousandAgainstAHundred([&](int posts) { return DragWallMs(player, Server(), posts); },
                             "scrolling the alliance's wall of 10,000 posts against 100 (processor time)",
                             "a frame of scrolling the wall of 100 posts (median, processor time)");
}

// The median processor time of a frame while the alliance shop's history, the sandbox's alliance holding `rows`
// entries, is opened again and dragged steadily down its rows, in ms.
double DragShopHistoryMs(journeys::Player& player, sandbox::SandboxServer& server, int rows) {
  server.Run([&](sandbox::SandboxWorld& world) {
    auto& oaks = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom);
    const auto buyer = oaks.Played.front();
    constexpr std::array kItems = {"Loot101175", "Loot101176", "Loot101177", "Loot101178", "Loot101180"};
    oaks.ShopSeeded = true;
    oaks.ShopHistory.clear();
    for (int n = 0; n < rows; ++n) {
      auto event = MakeRef<AllianceShopEvent>();
      event->ItemId = std::string(kItems[static_cast<size_t>(n) % kItems.size()]);
      event->Quantity = 1 + static_cast<std::uint64_t>(n % 7);
      event->IsAddedOrBought = n % 3 != 0;
      event->User = buyer;
      event->TimeOfEventTicks = world.Now().Ticks() - static_cast<std::int64_t>(n) * 600'000'000;
      oaks.ShopHistory.push_back(event);
    }
  });
  player.Tap("Alliance shop");
  player.Frames(20);
  player.Tap("History");
  player.WaitUntil([&] {
    const auto tab = player.Stage().FindObjectOfType<AllianceShopHistoryTab>();
    return tab && static_cast<int>(tab->Events().size()) == rows;
  });
  auto tab = player.Stage().FindObjectOfType<AllianceShopHistoryTab>();
  EXPECT_TRUE(tab && tab->_infiniteScroll);
  if (!tab || !tab->_infiniteScroll) return 0;
  // The tab keeps the player's place when it is shown again within its window, so each drag would begin where the
  // last one ended: the second drag of 100 began some 80 rows down and spent most of its frames pulling against the
  // list's end, recycling no row. Each drag starts from the top.
  tab->_infiniteScroll->GoToListItem(0);
  return StrokeListCpuMs(player, *tab->_infiniteScroll, "the shop's history");
}

TEST_F(ScreenLists, TheAllianceShopsHistoryOfTenThousandEntriesScrollsAsOneOfAHundred) {
  journeys::Player player = OpenAllianceHomeAsChief();
  player.Tap("OpenAllianceStore");
  player.Frames(20);
  TenThousandAgainstAHundred([&](int rows) { return DragShopHistoryMs(player, Server(), rows); },
                             "scrolling the alliance shop's history of 10,000 entries against 100 (processor time)",
                             "a frame of scrolling the shop's history of 100 entries (median, processor time)");
}

// The median processor time of a frame while the screen that `control` opens from the alliance's home, once its tab
// lists `rows` entries, is dragged steadily down its rows, in ms; then back to the home.
template <class TTab>
double DragFromHomeMs(journeys::Player& player, const char* control, int rows,
                      const std::function<std::size_t(const TTab&)>& listed, const char* what) {
  player.Tap(control);
  player.WaitUntil([&] {
    const auto tab = player.Stage().FindObjectOfType<TTab>();
    return tab && listed(*tab) == static_cast<std::size_t>(rows);
  });
  auto tab = player.Stage().FindObjectOfType<TTab>();
  EXPECT_TRUE(tab && tab->_infiniteScroll) << what;
  if (!tab || !tab->_infiniteScroll) return 0;
  const double median = StrokeListCpuMs(player, *tab->_infiniteScroll, what);
  player.Press(engine::keys::kEscape);
  player.Frames(20);
  return median;
}

// The median processor time of a frame while the alliance's join requests, the sandbox's alliance asked by `rows`
// players, are opened again and dragged steadily down their rows, in ms.
double DragJoinRequestsMs(journeys::Player& player, sandbox::SandboxServer& server, int rows) {
  server.Run([&](sandbox::SandboxWorld& world) {
    auto& oaks = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom);
    world.Alliances().SeedApplicants(oaks, world.Now());
    const auto pattern = oaks.Requests.front();
    oaks.Requests.clear();
    for (int n = 0; n < rows; ++n) {
      auto request = MakeRef<AllianceSubmissionRequest>(*pattern);
      request->UserInfo = MakeRef<UserInfoCropped>(*pattern->UserInfo);
      request->UserInfo->UserId = MakeRef<UserId>();
      request->UserInfo->UserId->Id = 9'700'000 + n;
      request->UserInfo->UserName = "Applicant " + std::to_string(n) + (n % 3 == 0 ? " of the Northern Road" : "");
      request->UserInfo->Influence = 10'000'000 - n;
      request->UtcTicks = world.Now().Ticks() - static_cast<std::int64_t>(n) * 600'000'000;
      oaks.Requests.push_back(request);
    }
  });
  return DragFromHomeMs<Alliance_InvitationsTab>(
      player, "ViewIncomingRequests", rows, [](const auto& tab) { return tab.List().size(); }, "the join requests");
}

TEST_F(ScreenLists, TheAlliancesTenThousandJoinRequestsScrollAsAHundred) {
  journeys::Player player = OpenAllianceHomeAsChief();
  TenThousandAgainstAHundred([&](int rows) { return DragJoinRequestsMs(player, Server(), rows); },
                             "scrolling the alliance's 10,000 join requests against 100 (processor time)",
                             "a frame of scrolling the alliance's 100 join requests (median, processor time)");
}

// The median processor time of a frame while the alliance's requests for help, `rows` of them asked by the members
// the sandbox plays, are opened again and dragged steadily down their rows, in ms.
double DragHelpRequestsMs(journeys::Player& player, sandbox::SandboxServer& server, int rows) {
  server.Run([&](sandbox::SandboxWorld& world) {
    auto& book = world.Alliances();
    auto& oaks = book.Fellowship(sandbox::StarterCity::Kingdom);
    oaks.HelpsSeeded = true;
    oaks.Helps.clear();
    constexpr std::array kBuildings = {BuildingType::Farm, BuildingType::Barracks, BuildingType::Academy};
    for (int n = 0; n < rows; ++n) {
      auto building = MakeRef<BuildingWithLevel>();
      building->BuildingType = kBuildings[static_cast<size_t>(n) % kBuildings.size()];
      building->Level = 1 + n % 20;
      book.AskHelp(oaks, *oaks.Played[static_cast<size_t>(n) % oaks.Played.size()], nullptr, building, nullptr);
    }
  });
  return DragFromHomeMs<Alliance_HelpUpgradeTab>(
      player, "OpenHelpAllianceMembers", rows, [](const auto& tab) { return tab.Requests().size(); },
      "the requests for help");
}

TEST_F(ScreenLists, TheAlliancesTenThousandRequestsForHelpScrollAsAHundred) {
  journeys::Player player = OpenAllianceHomeAsChief();
  TenThousandAgainstAHundred([&](int rows) { return DragHelpRequestsMs(player, Server(), rows); },
                             "scrolling the alliance's 10,000 requests for help against 100 (processor time)",
                             "a frame of scrolling the alliance's 100 requests for help (median, processor time)");
}

// The median processor time of a frame while the mail's battle reports, the player holding `rows` gathering reports
// and every one of them cached, are dragged steadily down their rows, in ms.
double DragReportsMs(journeys::Player& player, sandbox::SandboxServer& server, int rows) {
  journeys::OnServer(server, player, [&](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox&) {
    owner.Reports.clear();
    sandbox::Outbox quiet;
    for (int n = 0; n < rows; ++n) sandbox::ReportStore::Add(owner, journeys::Gathering(n, world.Now().Ticks()), quiet);
  });
  auto& reports = Game::State().ReportsManager();
  reports.ClearCache(ReportsManager::ReportType::normal);
  reports.LoadReports(ReportsManager::ReportType::normal, 0, rows);
  player.WaitUntil([&] { return static_cast<int>(reports.PersonalReportsCache().size()) == rows; });
  // A change of the counts asks the list again for every report cached.
  journeys::OnServer(server, player, [](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
    pushes.Push<sandbox::push::ReportsCountUpdated>(sandbox::ReportStore::UnreadCounts(owner));
  });
  player.WaitUntil([&] {
    const auto tab = player.Stage().FindObjectOfType<MailsReportsTab>();
    return tab && static_cast<int>(tab->Items().size()) == rows;
  });
  auto tab = player.Stage().FindObjectOfType<MailsReportsTab>();
  EXPECT_TRUE(tab);
  if (!tab) return 0;
  tab->_infiniteScroll->GoToListItem(0);
  return StrokeListCpuMs(player, *tab->_infiniteScroll, "the battle reports");
}

TEST_F(ScreenLists, TheMailsTenThousandBattleReportsScrollAsAHundred) {
  journeys::Player player = SignIn(BuildKind::Phone);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Loop().drawing = true;
  player.Frames(12);
  player.Tap("Mail");
  player.Frames(20);
  // The mail opens on the list that holds unread letters: the new player's welcome letters are messages.
  player.Tap("Battles");
  player.Frames(20);
  TenThousandAgainstAHundred([&](int rows) { return DragReportsMs(player, Server(), rows); },
                             "scrolling the mail's 10,000 battle reports against 100 (processor time)",
                             "a frame of scrolling the mail's 100 battle reports (median, processor time)");
}

// The median processor time of a frame while the bag's treasures, `rows` articles as if the game data held that many
// (the sample's treasures over and over), are dragged steadily down their rows, in ms. The game data's own list is put
// back afterwards.
double DragBagMs(journeys::Player& player, int rows) {
  auto tab = player.Stage().FindObjectOfType<HeroStoreInventoryTab>();
  EXPECT_TRUE(tab);
  if (!tab) return 0;
  using Category = HeroStoreInventoryTab::CategoryKind;
  auto& articles = const_cast<std::vector<Ref<ShopItemDescriptor>>&>(Game::Data().GetAllShopItems());
  const auto kept = articles;
  std::vector<Ref<ShopItemDescriptor>> treasures;
  for (const auto& article : kept)
    if (article && article->IsEnabled && HeroStoreInventoryTab::HasTag(*article, Category::Treasure))
      treasures.push_back(article);
  EXPECT_FALSE(treasures.empty());
  if (treasures.empty()) return 0;
  articles.clear();
  for (int n = 0; n < rows; ++n) articles.push_back(treasures[static_cast<size_t>(n) % treasures.size()]);
  tab->SetShowOnlyExistsItems(false);
  EXPECT_EQ(static_cast<int>(tab->Rows().size()), rows);
  const double median = StrokeListCpuMs(player, *tab->_infiniteScroll, "the bag");
  articles = kept;
  tab->SetShowOnlyExistsItems(false);
  return median;
}

TEST_F(ScreenLists, TheBagsTenThousandArticlesScrollAsAHundred) {
  journeys::Player player = SignIn(BuildKind::Phone);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Loop().drawing = true;
  player.Frames(12);
  player.Tap("Items");
  player.Frames(20);
  TenThousandAgainstAHundred([&](int rows) { return DragBagMs(player, rows); },
                             "scrolling the bag's 10,000 articles against 100 (processor time)",
                             "a frame of scrolling the bag's 100 articles (median, processor time)");
}

// The median processor time of a frame while the forge's stock of set pieces on the phone, which lists every piece,
// is dragged steadily down its rows, in ms: the player is given `rows` pieces of the first set, pushed as the server
// pushes new pieces, after those of an earlier count are pushed away again.
double DragForgeStockMs(journeys::Player& player, sandbox::SandboxServer& server, int rows) {
  constexpr std::int64_t kFirstUid = 7'700'000'000;
  journeys::OnServer(server, player, [rows](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
    sandbox::GivePiecesInTurn(owner, sandbox::kOutfitSetPieces, rows, kFirstUid, pushes);
  });
  const std::size_t held = Game::State().Inventory().GetEquipmentSetItems().size();
  EXPECT_GE(held, static_cast<std::size_t>(rows));
  auto tab = player.Stage().FindObjectOfType<Forge_StockTab>();
  EXPECT_TRUE(tab);
  if (!tab) return 0;
  // The stock is built at each sub-tab switch.
  tab->EnableMaterials();
  tab->EnableSets();
  EXPECT_EQ(tab->Pieces().size(), held);
  return StrokeListCpuMs(player, *tab->_infiniteScroll, "the forge's stock");
}

TEST_F(ScreenLists, TheForgesStockOfTenThousandSetPiecesScrollsAsAHundred) {
  journeys::Player player = SignIn(BuildKind::Phone);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  journeys::OnServer(Server(), player,
                     [](sandbox::SandboxWorld& world, sandbox::Player& owner, sandbox::Outbox& pushes) {
                       sandbox::GiveForgeAndWorkshop(owner, world.GameData().Bundle(), world.Now(), pushes);
                     });
  player.Loop().drawing = true;
  player.Frames(12);
  journeys::TapPlace(player, Game::State().City().GetCellId(BuildingType::Forge).value());
  player.Wait(std::chrono::seconds(2));
  player.Tap("Stock");
  player.Frames(20);
  player.Tap("StockSets");
  player.Frames(20);
  TenThousandAgainstAHundred([&](int rows) { return DragForgeStockMs(player, Server(), rows); },
                             "scrolling the forge's stock of 10,000 set pieces against 100 (processor time)",
                             "a frame of scrolling the forge's stock of 100 set pieces (median, processor time)");
}

// The median processor time of a frame while the phone's list of armours, the player given `rows` armours, none
// worn, pushed as the server pushes new pieces, is dragged steadily down its rows, in ms.
double DragArmoursMs(journeys::Player& player, sandbox::SandboxServer& server, int rows) {
  static constexpr const char* kArmours[] = {"Equipment1023_4", "Equipment1033_2"};
  journeys::OnServer(server, player, [rows](sandbox::SandboxWorld&, sandbox::Player& owner, sandbox::Outbox& pushes) {
    sandbox::GivePiecesInTurn(owner, kArmours, rows, 7'700'000'000, pushes);
  });
  auto tab = player.Stage().FindObjectOfType<Equipment_ItemsTab>();
  EXPECT_TRUE(tab);
  if (!tab) return 0;
  // The list is built again on each push of pieces.
  EXPECT_GE(tab->Shown().size(), static_cast<std::size_t>(rows));
  return StrokeListCpuMs(player, *tab->_infiniteScroll, "the armours");
}

TEST_F(ScreenLists, TheEquipmentListOfTenThousandArmoursScrollsAsAHundred) {
  journeys::Player player = SignIn(BuildKind::Phone);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Loop().drawing = true;
  player.Frames(12);
  player.Tap("HeroPortrait");
  player.Frames(20);
  player.Tap("ArmorSlot");
  player.Frames(20);
  TenThousandAgainstAHundred([&](int rows) { return DragArmoursMs(player, Server(), rows); },
                             "scrolling the list of 10,000 armours against 100 (processor time)",
                             "a frame of scrolling the list of 100 armours (median, processor time)");
}

// The median processor time of a frame while the Chat window's kingdom room, `lines` lines pushed into it by two
// lords (one in four long enough to take three lines of the row), is dragged steadily down its rows from its oldest,
// in ms.
double DragChatRoomMs(journeys::Player& player, sandbox::SandboxServer& server, int lines) {
  player.Loop().drawing = true;
  player.Frames(12);
  player.Tap("OpenChat");
  player.Frames(24);
  if (player.Sees("Be polite to other lords.")) {
    player.Tap("AcceptChatRules");
    player.Frames(12);
  }
  std::array<UserInfoCropped, 2> lords;
  for (size_t n = 0; n < lords.size(); ++n) {
    lords[n].UserId = MakeRef<UserId>();
    lords[n].UserId->Id = sandbox::PlayedLords::kFirstLord + static_cast<std::int64_t>(n);
    lords[n].UserName = n == 0 ? "Lord Varric" : "Lady Isolde of the Western March";
  }
  DateTime now;
  server.Run([&](sandbox::SandboxWorld& world) { now = world.Now(); });
  player.Loop().drawing = false;
  for (int n = 0; n < lines; ++n) {
    std::string text = "Line " + std::to_string(n) + " of the long evening";
    if (n % 4 == 0) text += ", when the watch fires burn along the walls and every road to the keep is full of carts";
    server.Push<sandbox::push::KingdomChatMessageReceived>(*sandbox::ChatLineOf(lords[n % 7 == 0], text, "", now));
    if (n % 100 == 99) player.Frame();
  }
  player.WaitUntil([&] {
    const auto tab = player.Stage().FindObjectOfType<Chat_CommonTab>();
    return tab && static_cast<int>(tab->Items().size()) > lines;
  });
  player.Loop().drawing = true;
  auto tab = player.Stage().FindObjectOfType<Chat_CommonTab>();
  EXPECT_TRUE(tab);
  if (!tab) return 0;
  tab->_infiniteScroll->GoToListItem(0);
  return StrokeListCpuMs(player, *tab->_infiniteScroll, "the kingdom room");
}

// Each count signs in afresh, as a room is never emptied while the game runs.
TEST_F(ScreenLists, TheChatRoomsTenThousandLinesScrollAsAHundred) {
  const auto measure = [this](int lines) {
    journeys::Player player = SignIn(BuildKind::Phone);
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    return DragChatRoomMs(player, Server(), lines);
  };
  TenThousandAgainstAHundred(measure, "scrolling the chat's kingdom room of 10,000 lines against 100 (processor time)",
                             "a frame of scrolling the kingdom room of 100 lines (median, processor time)");
}

// The median processor time of a frame while a private conversation of `messages` messages, the player's and the
// lord's in turn, as the player's mail holds it, is opened again and dragged steadily down its rows from its newest,
// in ms.
double DragConversationMs(journeys::Player& player, sandbox::SandboxServer& server, int messages) {
  auto lord = MakeRef<UserId>();
  lord->Id = sandbox::Mailboxes::Writer();
  MailContactsManager::Conversation conversation;
  Game::State().MailContactsManager().LoadPrivateMessages(
      lord, [&](const MailContactsManager::Conversation& loaded) { conversation = loaded; });
  player.WaitUntil([&] { return conversation != nullptr; });
  const auto me = Game::State().StartUserInfo()->UserId;
  DateTime now;
  server.Run([&](sandbox::SandboxWorld& world) { now = world.Now(); });
  conversation->Messages.clear();
  conversation->UnreadMessages = 0;
  for (int n = 0; n < messages; ++n) {
    auto message = MakeRef<PrivateMailEntry>();
    message->TimeUtcTicks = now.Ticks() - static_cast<std::int64_t>(messages - n) * 600'000'000;
    message->SenderUserId = n % 2 == 0 ? lord : me;
    message->Text = "Letter " + std::to_string(n) +
                    (n % 4 == 0 ? ": the iron fields between us are rich enough for "
                                  "both, and the roads are safe again after the rains"
                                : " of the long winter");
    conversation->Messages.push_back(message);
  }
  player.Press(engine::keys::kEscape);
  player.Frames(12);
  Chat_PrivateTab::OpenWith(lord);
  player.WaitUntil([&] {
    const auto tab = player.Stage().FindObjectOfType<Chat_PrivateTab>();
    return tab && tab->Messages() && tab->_infiniteScroll && tab->_infiniteScroll->ItemCount() == messages;
  });
  auto tab = player.Stage().FindObjectOfType<Chat_PrivateTab>();
  EXPECT_TRUE(tab);
  if (!tab) return 0;
  return StrokeListCpuMs(player, *tab->_infiniteScroll, "the conversation");
}

TEST_F(ScreenLists, APrivateConversationOfTenThousandMessagesScrollsAsOneOfAHundred) {
  Server().PlayLords(sandbox::PlayedLords::Schedule{1, TimeSpan::FromHours(10)});
  journeys::Player player = SignIn(BuildKind::Phone);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Loop().drawing = true;
  player.Frames(12);
  TenThousandAgainstAHundred([&](int messages) { return DragConversationMs(player, Server(), messages); },
                             "scrolling a private conversation of 10,000 messages against 100 (processor time)",
                             "a frame of scrolling a conversation of 100 messages (median, processor time)");
}

// The median processor time of a frame while the mail's conversations, `rows` lords' letters as their pushes bring
// them (each lord a conversation, newest first), are opened again and dragged steadily down their rows, in ms.
double DragConversationsMs(journeys::Player& player, sandbox::SandboxServer& server, int rows) {
  constexpr std::int64_t kFirstWriter = 9'000'000'000;
  const auto shown = [&] {
    for (const auto& tab : player.Stage().FindObjectsOfType<Mails_PrivateChatsTab>())
      if (!tab->isFavorites && tab->Object().ActiveInHierarchy()) return tab;
    return engine::Handle<Mails_PrivateChatsTab>();
  };
  // The letters come while the mail is closed.
  for (int back = 0; back < 3 && shown(); ++back) {
    player.Press(engine::keys::kEscape);
    player.Frames(12);
  }
  auto& mail = Game::State().MailContactsManager();
  DateTime now;
  server.Run([&](sandbox::SandboxWorld& world) { now = world.Now(); });
  for (int n = 0; n < rows; ++n) {
    auto letter = MakeRef<PrivateMailNotification>();
    letter->FromUserId = MakeRef<UserId>();
    letter->FromUserId->Id = kFirstWriter + n;
    letter->ToUserId = Game::State().StartUserInfo()->UserId;
    letter->FromUserName = "Lord " + std::to_string(n) + (n % 3 == 0 ? " of the Northern Marches" : "");
    letter->TimeUtcTicks = now.Ticks() - static_cast<std::int64_t>(n) * 600'000'000;
    letter->Text = "Letter " + std::to_string(n) +
                   (n % 4 == 0 ? ": the iron fields between us are rich enough for both, and the roads are safe again"
                               : " of the long winter");
    mail.PrivateMessageChanged(letter);
  }
  player.Tap("Mail");
  player.Frames(12);
  player.Tap("Contacts");
  player.Frames(12);
  player.Tap("ContactsConversations");
  player.WaitUntil([&] {
    const auto tab = shown();
    return tab && static_cast<int>(tab->Records().size()) >= rows;
  });
  auto tab = shown();
  EXPECT_TRUE(tab && tab->_infiniteScroll);
  if (!tab || !tab->_infiniteScroll) return 0;
  return StrokeListCpuMs(player, *tab->_infiniteScroll, "the conversations");
}

TEST_F(ScreenLists, TheMailsTenThousandConversationsScrollAsAHundred) {
  journeys::Player player = SignIn(BuildKind::Phone);
  player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
  player.Loop().drawing = true;
  player.Frames(12);
  TenThousandAgainstAHundred([&](int rows) { return DragConversationsMs(player, Server(), rows); },
                             "scrolling the mail's 10,000 conversations against 100 (processor time)",
                             "a frame of scrolling the mail's 100 conversations (median, processor time)");
}

// The PC's chat panel, unfolded, over the kingdom's room filled with `lines` lines by a lord: the median processor time
// of the main thread in the client, in ms, of the frames that take one more line, each pushed as the sandbox pushes a
// post.
double ChatLineMs(journeys::Player& player, sandbox::SandboxServer& server, int lines) {
  UserInfoCropped lord;
  lord.UserId = MakeRef<UserId>();
  lord.UserId->Id = sandbox::PlayedLords::kFirstLord;
  lord.UserName = "Lord Varric";
  const auto push = [&](int n) {
    DateTime now;
    server.Run([&](sandbox::SandboxWorld& world) { now = world.Now(); });
    const auto line = sandbox::ChatLineOf(lord, "Line " + std::to_string(n) + " of the long evening", "", now);
    server.Push<sandbox::push::KingdomChatMessageReceived>(*line);
  };
  for (int n = 0; n < lines; ++n) {
    push(n);
    if (n % 50 == 49) player.Frame();
  }
  player.Frames(10);
  std::vector<double> samples;
  for (int n = 0; n < (Quick() ? 10 : 40); ++n) {
    push(lines + n);
    const double before = player.ClientCpuSeconds();
    player.Frames(2);
    samples.push_back((player.ClientCpuSeconds() - before) * 1000.0);
  }
  EXPECT_TRUE(player.Sees("Line " + std::to_string(lines + samples.size() - 1) + " of the long evening"));
  return Median(samples);
}

TEST_F(ScreenLists, ThePcChatPanelOf2000LinesTakesALineAsOneOf100) {
  const auto measure = [this](int lines) {
    journeys::Player player = SignIn(BuildKind::Pc);
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Loop().drawing = true;
    player.Frames(12);
    player.Tap("PCChatExpand");
    player.Frames(30);
    return ChatLineMs(player, Server(), lines);
  };
  measure(100);
  const double hundred = measure(100);
  const double twoThousand = measure(2000);
  auto& figures = SceneFigures();
  figures.AtMost("a line taken by the PC chat panel over 2,000 lines against 100", twoThousand / hundred, 1.2, "x");
  figures.Note("two frames of the PC chat panel taking a line over 100 (median)", hundred, "ms");
}

}  // namespace
}  // namespace orbisk::bench
