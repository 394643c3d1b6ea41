// The satellites window's rules that need no screen: the status of a satellite, the order of the list, and which
// satellites "answer all" asks about.
#include <gtest/gtest.h>

#include <vector>

#include "screens/satellites/satellite_item.h"
#include "screens/satellites/satellites_tab.h"
#include "state/satellite_records.h"

namespace orbisk {
namespace {

constexpr std::int64_t kPlayer = 7, kOther = 8;

bool IsPlayer(const Ref<UserId>& user) { return user && user->Id == kPlayer; }

Ref<RpcSatelliteData> Satellite(std::int32_t id, std::int64_t owner, std::int64_t besieger, bool event) {
  return testing::SatelliteRecord(id, owner, besieger, event);
}

using Status = SatelliteItem::SatelliteStatus;

TEST(SatelliteStatus, FollowsTheOwnerTheBesiegerAndTheEvent) {
  struct Case {
    std::int64_t owner, besieger;
    bool event;
    Status status;
  };
  const Case cases[] = {
      {kPlayer, 0, false, Status::Captured},       {kPlayer, 0, true, Status::Event},
      {kPlayer, kOther, false, Status::Defending}, {kPlayer, kPlayer, false, Status::Event},
      {kOther, kPlayer, false, Status::Capturing}, {0, kPlayer, false, Status::Capturing},
      {kOther, kOther, false, Status::Event},      {0, 0, false, Status::Captured},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SatelliteItem::GetStatus(*Satellite(1, c.owner, c.besieger, c.event), IsPlayer), c.status)
        << "owner " << c.owner << ", besieger " << c.besieger << ", event " << c.event;
  }
}

std::vector<std::int32_t> Ids(const std::vector<Ref<RpcSatelliteData>>& satellites) {
  std::vector<std::int32_t> ids;
  ids.reserve(satellites.size());
  for (const auto& satellite : satellites) ids.push_back(satellite->SatelliteId);
  return ids;
}

TEST(SatellitesList, DefendingThenEventsThenSiegesThenTheRestEachInTheManagersOrder) {
  const std::vector<Ref<RpcSatelliteData>> held{Satellite(1, kPlayer, 0, false), Satellite(2, kOther, kPlayer, false),
                                                Satellite(3, kPlayer, 0, true),  Satellite(4, kPlayer, kOther, false),
                                                Satellite(5, kPlayer, 0, false), Satellite(6, kPlayer, 0, true)};
  EXPECT_EQ(Ids(SatellitesTab::ListOrder(held, IsPlayer)), (std::vector<std::int32_t>{4, 3, 6, 2, 1, 5}));
}

// A satellite not known yet comes as an empty entry: it is left out of the list, not read.
TEST(SatellitesList, AnEntryNotKnownYetIsLeftOut) {
  const std::vector<Ref<RpcSatelliteData>> held{nullptr, Satellite(2, kPlayer, 0, true), nullptr};
  EXPECT_EQ(Ids(SatellitesTab::ListOrder(held, IsPlayer)), (std::vector<std::int32_t>{2}));
  EXPECT_TRUE(SatellitesTab::ListOrder({nullptr}, IsPlayer).empty());
  EXPECT_EQ(SatellitesTab::AwaitingAnswer(held), (std::vector<std::int32_t>{2}));
}

// Answering all asks only about satellites with a waiting event; the others would only be refused, and their
// refusals would grey the button as if an event could not be paid.
TEST(SatellitesList, AnsweringAllAsksOnlyAboutWaitingEvents) {
  const std::vector<Ref<RpcSatelliteData>> held{Satellite(1, kPlayer, 0, false), Satellite(2, kPlayer, 0, true),
                                                Satellite(3, kPlayer, kOther, false), Satellite(4, kPlayer, 0, true)};
  EXPECT_EQ(SatellitesTab::AwaitingAnswer(held), (std::vector<std::int32_t>{2, 4}));
  EXPECT_TRUE(SatellitesTab::AwaitingAnswer({Satellite(1, kPlayer, 0, false)}).empty());
}

}  // namespace
}  // namespace orbisk
