/*
 * Checks the static state behind the game: the slots of Game before and after they are filled, the
 * server info that a login updates, and the deployment settings read from a file. All of it
 * outlives a single test, so each test has to put it back: the fixture resets the slots, and the
 * settings test clears its own overrides. Slots without a value either throw an error with their
 * name or give a fallback.
 */
#include "game/game.h"

#include "assets/bundles/content_root.h"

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
  // Caught by hand because the message is checked too: it has to name the slot.
  try {
    Game::Settings();
    FAIL();
  } catch (const UnfilledSlotError& error) {
    EXPECT_NE(std::string(error.what()).find("Game::Settings"), std::string::npos);
  }
  // These have a fallback instead of an error, so they can be read before a login.
  EXPECT_EQ(Game::InternalPlayerId(), "NRY");
  EXPECT_EQ(Game::CurrentGDVersionFull(), (GDVersionFull{0, 0}));
  EXPECT_FALSE(Game::HasResourceProvider());
  EXPECT_THROW(Game::ResourceProvider(), UnfilledSlotError);
  EXPECT_EQ(Game::LoginRoot(), nullptr);
  EXPECT_EQ(Game::CurrentRoot(), nullptr) << "no login and no state manager";
}

TEST_F(GameSlots, ServerInfoBeforeAndAfterALogin) {
  // The reference is taken before the login and read after it, so the login has to update this
  // object in place.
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
  // Debug support was on before the login; a version that lists only "CHEATS" turns it off.
  EXPECT_FALSE(info.SupportsDebug());
  EXPECT_EQ(info.GdUrl(), "http://127.0.0.1:1/gd");
  // Exactly one entry: subscribing alone reports nothing, the change to true does.
  EXPECT_EQ(told, std::vector<bool>{true});
  owner.Terminate();
  Game::InitServetInfo(version);
  EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace orbisk

#include <fstream>

#include "game/settings_helper.h"

namespace orbisk {
namespace {

TEST(SettingsHelper, DeploymentSettingsPointNowhereUnlessAFileSaysSo) {
  SettingsHelper::SetDeployment({});
  EXPECT_EQ(SettingsHelper::ServerHostname(), "localhost");
  EXPECT_TRUE(SettingsHelper::Deployment().LogServerHostname.empty());

  auto dir = std::filesystem::temp_directory_path() / ("orbisk-deployment-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // A missing file is no error and leaves the default host.
  SettingsHelper::LoadDeployment(dir / "missing.json");
  EXPECT_EQ(SettingsHelper::ServerHostname(), "localhost");
  std::ofstream(dir / "deployment.json") << R"({"HostProduction": "game.example:443", "LogServerPort": 5000})";
  SettingsHelper::LoadDeployment(dir / "deployment.json");
  EXPECT_EQ(SettingsHelper::ServerHostname(), "game.example:443");
  EXPECT_EQ(SettingsHelper::Deployment().LogServerPort, 5000);
  // Text where a number belongs is an error, unlike a missing file.
  std::ofstream(dir / "bad.json") << R"({"LogServerPort": "twelve"})";
  EXPECT_THROW(SettingsHelper::LoadDeployment(dir / "bad.json"), DataError);

  EXPECT_EQ(SettingsHelper::GetBuildNumberFromFile(dir / "lastversion"), "2147483647");
  std::ofstream(dir / "lastversion") << " 17\n";
  // The blank and the line feed around 17 are dropped before it is joined to the build version
  // with a dot.
  EXPECT_EQ(SettingsHelper::GetBuildNumberFromFile(dir / "lastversion"), SettingsHelper::BuildVersion() + ".17");
  std::filesystem::create_directories(dir / "resources");
  // Without a path the number is looked up in "resources" under the content root, so the file
  // directly in the folder is not found until it is moved there.
  assets::ContentRoot::SetOverride(dir);
  EXPECT_EQ(SettingsHelper::GetBuildNumberFromFile(), "2147483647") << "no built-in \"lastversion\"";
  std::filesystem::rename(dir / "lastversion", dir / "resources" / "lastversion");
  EXPECT_EQ(SettingsHelper::GetBuildNumberFromFile(), SettingsHelper::BuildVersion() + ".17");
  // The override is static and points into the folder removed next, so it is cleared first.
  assets::ContentRoot::SetOverride(std::nullopt);
  std::filesystem::remove_all(dir);
  SettingsHelper::SetDeployment({});
}

}  // namespace
}  // namespace orbisk
