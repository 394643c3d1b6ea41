#include "game/game.h"

#include <gtest/gtest.h>

#include "game/server_info.h"
#include "protocol/messages.h"

namespace orbisk {
namespace {

class GameSlots : public ::testing::Test {
 protected:
  void TearDown() override { Game::Internal::Reset(); }
};

TEST_F(GameSlots, UnfilledSlotsThrowATypedErrorNamingTheSlot) {
  EXPECT_FALSE(Game::HasRpc());
  EXPECT_THROW(Game::Rpc(), UnfilledSlotError);
  EXPECT_THROW(Game::State(), UnfilledSlotError);
  EXPECT_THROW(Game::Timers(), UnfilledSlotError);
  EXPECT_THROW(Game::Lifetime(), UnfilledSlotError);
  try {
    Game::Settings();
    FAIL();
  } catch (const UnfilledSlotError& error) {
    EXPECT_NE(std::string(error.what()).find("Game::Settings"), std::string::npos);
  }
  EXPECT_EQ(Game::InternalPlayerId(), "NRY");
  EXPECT_EQ(Game::CurrentGDVersionFull(), (GDVersionFull{0, 0}));
}

TEST_F(GameSlots, ServerInfoBeforeAndAfterALogin) {
  auto& info = Game::ServerInfo();
  EXPECT_TRUE(info.SupportsDebug());
  EXPECT_FALSE(info.SupportsCheats());
  EXPECT_FALSE(info.SupportsTutorial());
  EXPECT_EQ(info.GdVersion(), -1);

  auto owner = Lifetimes::Define(Lifetime::Eternal());
  std::vector<bool> told;
  info.ListenCheatsChanged(owner.Lifetime(), [&](bool cheats) { told.push_back(cheats); });
  ServerVersion version;
  version.GDVersion = 7;
  version.Capabilities = {"CHEATS"};
  version.GDPath = "http://127.0.0.1:1/gd";
  Game::InitServetInfo(version);
  EXPECT_TRUE(info.SupportsCheats());
  EXPECT_FALSE(info.SupportsDebug());
  EXPECT_EQ(info.GdUrl(), "http://127.0.0.1:1/gd");
  EXPECT_EQ(told, std::vector<bool>{true});
  owner.Terminate();
  Game::InitServetInfo(version);
  EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace orbisk
