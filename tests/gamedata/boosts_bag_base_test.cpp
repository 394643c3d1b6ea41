/*
 * Tests the sums a boost bag keeps per kind, through a minimal subclass. Each Set goes through
 * AddInternal, and the queries then read the sums with or without the hero's share. Which kinds
 * need the hero comes from the game data, so the fixture chains a loader, a storage and a bag.
 */
#include "gamedata/boosts_bag_base.h"

#include <gtest/gtest.h>

#include "bundle_loader.h"
#include "gamedata/game_data_storage.h"

namespace orbisk {
namespace {

class Bag final : public BoostsBagBase {
 public:
  explicit Bag(const IGameDataStorage& storage) : _storage(storage) {}
  // Provider kind, talent and boost kind together make up the key. The result is the changed flag
  // that AddInternal reports, so setting the same value twice gives false the second time.
  bool Set(std::int32_t providerKind, const char* talent, BoostKind kind, std::uint64_t value) {
    auto key = MakeRef<BoostWithProvider>();
    key->BoostKind = kind;
    key->ProviderId = MakeRef<BoostProviderId>();
    key->ProviderId->ProviderKind = providerKind;
    key->ProviderId->TalentId = std::string(talent);
    bool changed = false;
    AddInternal(key, value, changed);
    return changed;
  }
  // ApplyHeroBoosts reads this at every call, so a test can send the hero away without touching
  // the stored boosts.
  bool HeroHome = true;

 protected:
  const IGameDataStorage& GameDataStorage() const override { return _storage; }
  bool ApplyHeroBoosts() const override { return HeroHome; }

 private:
  const IGameDataStorage& _storage;
};

constexpr std::int32_t kResearchProvider = 2, kTalentProvider = 3;

test::BundleLoader HeroMarchLoader() {
  test::BundleLoader loader;
  loader.Bundle.HeroReliableBoosts = {BoostKind::MarchSpeedPercent};
  return loader;
}

struct BoostsBagBaseTest : ::testing::Test {
  // Declaration order matters here: members are built in this order, and each takes the one before
  // it.
  test::BundleLoader loader = HeroMarchLoader();
  GameDataStorage storage{loader};
  Bag bag{storage};
};

TEST_F(BoostsBagBaseTest, KeepsSumsPerKindAndDropsZeroes) {
  EXPECT_TRUE(bag.Set(kResearchProvider, "a", BoostKind::TrainSpeedPercent, 100));
  EXPECT_TRUE(bag.Set(kResearchProvider, "b", BoostKind::TrainSpeedPercent, 50));
  EXPECT_FALSE(bag.Set(kResearchProvider, "b", BoostKind::TrainSpeedPercent, 50));
  EXPECT_EQ(bag.GetCurrentValue(BoostKind::TrainSpeedPercent), 150u);

  // Zero removes a provider's share. Once both are gone the kind itself disappears instead of
  // staying with a sum of 0.
  EXPECT_TRUE(bag.Set(kResearchProvider, "a", BoostKind::TrainSpeedPercent, 0));
  EXPECT_TRUE(bag.Set(kResearchProvider, "b", BoostKind::TrainSpeedPercent, 0));
  EXPECT_FALSE(bag.CurrentBoosts().Contains(BoostKind::TrainSpeedPercent));
  EXPECT_TRUE(bag.BoostsByProvider().Empty());
}

TEST_F(BoostsBagBaseTest, HeroBoostsOfHeroKindsCountOnlyWithTheHero) {
  bag.Set(kTalentProvider, "t", BoostKind::MarchSpeedPercent, 30);  // relies on the hero
  bag.Set(kTalentProvider, "t", BoostKind::TrainSpeedPercent, 20);  // does not
  bag.Set(kResearchProvider, "r", BoostKind::MarchSpeedPercent, 5);

  EXPECT_EQ(bag.GetCurrentValue(BoostKind::MarchSpeedPercent, true), 35u);
  EXPECT_EQ(bag.GetCurrentValue(BoostKind::MarchSpeedPercent, false), 5u);
  EXPECT_EQ(bag.GetCurrentValue(BoostKind::TrainSpeedPercent, false), 20u);
  bag.HeroHome = false;
  // Without the second argument the bag follows ApplyHeroBoosts, now false, so 30 + 5 falls to 5.
  EXPECT_EQ(bag.GetCurrentValue(BoostKind::MarchSpeedPercent), 5u);

  const auto away = bag.GetExtendedCurrentBoostSnapshot(false);
  ASSERT_EQ(away->Boosts.size(), 2u);
  EXPECT_EQ(away->Boosts[0]->Value, 5u);   // ordinary providers first
  EXPECT_EQ(away->Boosts[1]->Value, 20u);  // the hero's boost of a kind that does not need the hero
  EXPECT_EQ(bag.GetExtendedCurrentBoostSnapshot(true)->Boosts.size(), 3u);
}

}  // namespace
}  // namespace orbisk
