/*
 * Checks the push registration flow, the parsing of launcher arguments into login requests, and
 * the parameters a web page hands to the game. The push test drives one manager through its
 * lifecycle and reads what reached a recording registrar and a local platform object. The login
 * tests build requests from word lists and look at the preference store and the captured log for
 * side effects. The page test reads a local parameter object first, then the static front with its
 * defaults.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/prefs/preference_store.h"
#include "protocol/messages.h"
#include "services/push/push_notifications.h"
#include "services/social/launcher_login.h"
#include "services/social/page_parameters.h"
#include "support/log_capture.h"

namespace orbisk {
namespace {

struct Registrar final : IDeviceRegistrar {
  std::vector<DeviceData> sent;
  void RegisterDeviceData(const DeviceData& data) override { sent.push_back(data); }
};

TEST(PushNotificationsTest, AStandInTokenArrivesAndIsSent) {
  LogCapture log;
  Registrar registrar;
  // The manager receives ownership of the platform object, so this raw pointer is only for looking
  // at it. It stays null until the factory has run, hence the ASSERT before its first use.
  LocalPushPlatform* platform = nullptr;
  // An offset of 5:45 shows how part hours are treated: the registration below carries 5, not 6.
  const FixedTimeZone zone(TimeSpan::FromMinutes(5 * 60 + 45));
  const ManualWallClock clock;
  PushNotificationsManager manager(
      [&] {
        auto made = std::make_unique<LocalPushPlatform>("local-push-token");
        platform = made.get();
        return made;
      },
      registrar, {"Ukrainian", DevicePlatform::Android, &zone, &clock});
  // Before Init (the first tutorial) nothing registers.
  manager.OnStart();
  EXPECT_TRUE(registrar.sent.empty());

  manager.Init();
  // A repeated Init must do nothing. If it ran the start-up again, the clear count checked below
  // would be 2 instead of 1.
  manager.Init();
  ASSERT_NE(platform, nullptr);
  EXPECT_EQ(platform->Clears(), 1);
  manager.RegisterPushNotifications();
  ASSERT_EQ(registrar.sent.size(), 1u);
  EXPECT_EQ(registrar.sent[0].DeviceToken.Value(), "local-push-token");
  EXPECT_EQ(registrar.sent[0].DeviceLanguage, LanguageKind::Ukrainian);
  EXPECT_EQ(registrar.sent[0].DevicePlatform, DevicePlatform::Android);
  EXPECT_EQ(registrar.sent[0].TimeZone, 5);

  // Going into the background leaves the shown notifications alone; coming back clears them, so
  // the count moves only on the second call.
  manager.OnApplicationPause(true);
  EXPECT_EQ(platform->Clears(), 1);
  manager.OnApplicationPause(false);
  EXPECT_EQ(platform->Clears(), 2);
}

TEST(PushNotificationsTest, LanguageAndZone) {
  EXPECT_EQ(PushNotificationsManager::LanguageOf("ukrainian"), LanguageKind::Ukrainian);
  // Names match without regard to case, and an unknown or empty name falls back to English rather
  // than failing.
  EXPECT_EQ(PushNotificationsManager::LanguageOf("Chinese"), LanguageKind::English);
  EXPECT_EQ(PushNotificationsManager::LanguageOf(""), LanguageKind::English);
  const DateTime now(2026, 1, 1);
  // Minus 9:30 is -570 minutes and yields -9: the fraction is cut towards zero, not rounded down
  // to -10.
  EXPECT_EQ(PushNotificationsManager::TimeZoneHours(FixedTimeZone(-TimeSpan::FromMinutes(9 * 60 + 30)), now), -9);
  EXPECT_EQ(PushNotificationsManager::TimeZoneHours(FixedTimeZone(TimeSpan::FromMinutes(330)), now), 5);
}

TEST(LauncherLoginTest, ArgumentsAreParsedByExactName) {
  struct Case {
    std::vector<std::string> words;
    std::string name;
    std::optional<std::string> value;
  };
  // The name ends at the first equals sign and the rest is the value, so "--tq_token=ab=c=" gives
  // "ab=c=". A longer name such as "--hostx" is no match for "--host". A word without an equals
  // sign counts as absent, while "--host=" is present and empty. Of two equal names the first
  // wins.
  const std::vector<Case> cases{
      {{"orbisk", "--tq_token=ab=c="}, "--tq_token", "ab=c="},
      {{"--hostx=evil", "--host=game.example"}, "--host", "game.example"},
      {{"--hostx=evil"}, "--host", std::nullopt},
      {{"--host"}, "--host", std::nullopt},
      {{"--host="}, "--host", ""},
      {{"--tq_pers_id=7", "--tq_pers_id=8"}, "--tq_pers_id", "7"},
  };
  for (const auto& [words, name, value] : cases) {
    EXPECT_EQ(PalvCTools(words, "10.0.0.2").Argument(name), value) << words.back();
  }
}

TEST(LauncherLoginTest, TheLoginRequestStoresTheHostAndNeverLogsTheToken) {
  LogCapture log;
  const auto folder = std::filesystem::temp_directory_path() / ("launcher_" + std::to_string(getpid()));
  engine::PreferenceStore prefs(folder);
  // A host stored beforehand shows that the argument overwrites it instead of merely filling a
  // gap.
  prefs.SetString("ServerHostname", "old.example");
  ClientVersionRequest version;
  version.ClientVersion = "1.0";
  const auto request = PalvCTools({"--tq_pers_id=77", "--tq_token=s3cr=t", "--host=new.example"}, "10.0.0.2")
                           .GetLoginRequest(version, "English", prefs);
  EXPECT_EQ(request.CnUserId.Value(), "77");
  EXPECT_EQ(request.OTPHash.Value(), "s3cr=t");
  EXPECT_EQ(request.IPv4.Value(), "10.0.0.2");
  EXPECT_EQ(request.Language.Value(), "English");
  EXPECT_EQ(request.ClientVersion->ClientVersion.Value(), "1.0");
  EXPECT_EQ(prefs.GetString("ServerHostname"), "new.example");
  for (const auto& line : log.Warnings()) EXPECT_EQ(line.find("s3cr"), std::string::npos) << line;
  // Without at least one captured warning the loop above would pass without having compared
  // anything.
  EXPECT_FALSE(log.Warnings().empty());

  // A missing token is absent on the wire; an empty host leaves the stored one.
  const PalvCTools bare({"--tq_pers_id=77", "--host="}, "10.0.0.2");
  EXPECT_FALSE(bare.GetLoginRequest(version, "English", prefs).OTPHash.HasValue());
  EXPECT_EQ(prefs.GetString("ServerHostname"), "new.example");
  const auto side = bare.GetSideClientLoginData();
  EXPECT_EQ(side.SideClientProviderKind, 1);
  EXPECT_EQ(side.PalvLoginData->UserId.Value(), "77");
  std::filesystem::remove_all(folder);
}

TEST(PageParametersTest, StandInValuesAndNetworkNames) {
  const LocalPageParameters page(42, "abcdefghij0123456789");
  EXPECT_EQ(page.UserId(), "42");
  // The MD5 of "1_42_abcdefghij0123456789" in lower-case hex.
  EXPECT_EQ(page.AuthKey(), "5ab79af86e51648dea419941942983b5");
  // Network names are matched by exact case, unlike the language names, and whatever is not
  // recognised becomes None.
  EXPECT_EQ(SocialNetworkName::Parse("fb"), SocialNetwork::Fb);
  EXPECT_EQ(SocialNetworkName::Parse("FB"), SocialNetwork::None);
  EXPECT_EQ(SocialNetworkName::Parse("undefined"), SocialNetwork::None);
  EXPECT_EQ(SocialNetworkName::Parse("palvc"), SocialNetwork::PalvC);
  EXPECT_EQ(IFrameParameters::SocialId(), SocialNetwork::None);
  EXPECT_EQ(IFrameParameters::Instance().UserId(), IFrameParameters::Instance().UserId());
  // The front reads the installed values.
  EXPECT_EQ(IFrameParameters::UserId(), IFrameParameters::Instance().UserId());
  EXPECT_EQ(IFrameParameters::Languange(), "en");
  EXPECT_EQ(IFrameParameters::AppId(), "1");
  EXPECT_EQ(IFrameParameters::AuthKey(), IFrameParameters::Instance().AuthKey());
}

}  // namespace
}  // namespace orbisk
