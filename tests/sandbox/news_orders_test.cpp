// The sandbox's news: the tournament it announces is the one of the season of the day the entry bears.
#include <algorithm>
#include <string>
#include <vector>

#include "sandbox/sandbox_fixture.h"

namespace orbisk::sandbox::testing {
namespace {

// Sets the fixture's clock to one day after another and asks the signed-in client for the active
// news each time, so the reply is judged against the clock.
class NewsOrders : public SignedInTest {};

TEST_F(NewsOrders, TheTournamentIsNamedAfterTheSeasonOfItsDate) {
  // The pairs straddle the turns of the seasons: 28 February is still winter and 1 March spring,
  // 30 November autumn and 1 December winter again.
  const struct {
    DateTime day;
    const char* title;
  } cases[] = {
      {DateTime(2027, 1, 4), "The winter tournament"},   {DateTime(2027, 2, 28), "The winter tournament"},
      {DateTime(2027, 3, 1), "The spring tournament"},   {DateTime(2027, 7, 15), "The summer tournament"},
      {DateTime(2027, 11, 30), "The autumn tournament"}, {DateTime(2027, 12, 1), "The winter tournament"},
  };
  for (const auto& [day, title] : cases) {
    clock.Set(day);
    const auto news = Await(client->GetActiveNews(MakeRef<Culture>()));
    ASSERT_TRUE(news);
    std::vector<std::string> titles;
    for (const auto& entry : news->Messages) {
      EXPECT_EQ(entry->TimeUtcTicks, day.Ticks()) << entry->Title.Value();
      titles.emplace_back(entry->Title.Value());
    }
    // Other entries may stand beside the tournament's, so its title need only be among them.
    EXPECT_NE(std::ranges::find(titles, title), titles.end()) << title;
  }
}

}  // namespace
}  // namespace orbisk::sandbox::testing
