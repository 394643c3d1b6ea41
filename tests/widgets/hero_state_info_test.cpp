// The hero's block of the army chooser: the player's choice against the hero's march and the hero's pushes, and the
// energy's text.
#include <gtest/gtest.h>

#include "state/client_hero_manager.h"
#include "state/client_inventory.h"
#include "timer_state_fixture.h"
#include "ui/widgets/game/hero_state_info.h"

namespace orbisk::widgets_test {
namespace {

// The chooser's lifetime is nested in the game's, and both the panel and the test's listener are
// bound to it. `told` records each notification in order, so a test can tell a silent change from
// an announced one.
struct HeroStateInfoTest : TimerStateTest {
  engine::Handle<HeroStateInfo> panel = engine::SceneObject::Create("Hero")->AddComponent<HeroStateInfo>();
  LifetimeDefinition chooser = Lifetimes::Define(game.Lifetime());
  std::vector<bool> told;

  HeroStateInfoTest() {
    // The hero is put in the state before Init, so the panel starts with a hero at home, and so
    // chosen.
    Hero(false);
    panel->Init(KingdomLocation{}, chooser.Lifetime());
    panel->OnChooseStateChanged(chooser.Lifetime(), [this](bool chosen) { told.push_back(chosen); });
  }
  ~HeroStateInfoTest() override { chooser.Terminate(); }
  // Besides building the hero, this puts it in the player's state, so calling it is enough to make
  // the panel see a march begin or end.
  Ref<HeroInfo> Hero(bool inMarch) {
    auto hero = MakeRef<HeroInfo>();
    hero->Level = 3;
    if (inMarch) hero->InMarch = MakeRef<MarchId>();
    state->Hero().SetState(hero);
    return hero;
  }
  // The maximum comes from a boost and the count from the inventory item "Energy", so both have to
  // be supplied before the text can be checked.
  void Energy(std::uint64_t count, std::uint64_t max) {
    auto provider = MakeRef<BoostWithProvider>();
    provider->ProviderId = MakeRef<BoostProviderId>();
    provider->ProviderId->ProviderKind = 1;
    provider->BoostKind = BoostKind::HeroEnergyMaxValue;
    auto boost = MakeRef<BoostValueWithProvider>();
    boost->BoostWithProvider = provider;
    boost->Value = max;
    auto list = MakeRef<ExtendedBoostList>();
    list->Boosts = {boost};
    state->BoostsBag().ApplyChange(list);
    auto energy = MakeRef<InventoryItem>();
    energy->Itemid = "Energy";
    energy->Count = count;
    energy->LastUpdate = kNow;
    state->Inventory().SetState({energy});
  }
};

TEST_F(HeroStateInfoTest, AHeroPushKeepsThePlayersChoice) {
  ASSERT_TRUE(panel->IsHeroChosen());
  panel->SetIsHeroChosen(false);
  EXPECT_EQ(told, std::vector<bool>{false});
  state->Hero().HeroChange(Hero(false));
  EXPECT_FALSE(panel->IsHeroChosen()) << "the player left the hero at home";
  panel->SetIsHeroChosen(false);
  EXPECT_EQ(told.size(), 1u) << "the same value tells nobody";
}

TEST_F(HeroStateInfoTest, AHeroOnAMarchIsNeverChosen) {
  panel->SetIsHeroChosen(false);
  Hero(true);
  panel->SetIsHeroChosen(true);
  // The player's wish is recorded and announced even during the march, but the panel reports the
  // hero as not chosen. Once the hero is back, the kept wish takes effect without another call.
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
  EXPECT_FALSE(panel->IsHeroChosen()) << "still out on the march";
  Hero(false);
  EXPECT_TRUE(panel->IsHeroChosen());
}

TEST_F(HeroStateInfoTest, TheEnergyShowsTheCountOverTheGroupedMaximum) {
  Energy(1500, 2000);
  // Only the maximum is grouped, with a four-per-em space; the count stays plain. A count above
  // the maximum, 2500 of 2000, is shown uncut and counts as full.
  EXPECT_EQ(panel->EnergyText(), "1500/2\u2005000");
  EXPECT_FALSE(panel->IsFullEnergy());
  Energy(2500, 2000);
  EXPECT_EQ(panel->EnergyText(), "2500/2\u2005000");
  EXPECT_TRUE(panel->IsFullEnergy());
  // Single precision rounds 2^25 − 1 up; the text shows no more than the player holds.
  Energy((1u << 25) - 1, 1u << 26);
  // The first eight characters are the whole count; a pass through float would turn them into
  // 33554432.
  EXPECT_EQ(panel->EnergyText().substr(0, 8), "33554431");
}

}  // namespace
}  // namespace orbisk::widgets_test
