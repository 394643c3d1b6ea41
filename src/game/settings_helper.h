// SettingsHelper: the constants of the build and the deployment settings (server and collector hosts, links).
//
// The deployment settings come from a JSON file of the data folder or of the installation; without one, nothing
// points beyond this machine: the game servers are "localhost", the log collector is unset (no records leave) and
// the links and the support address are empty.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orbisk {

struct DeploymentSettings {
  std::string HostProduction = "localhost";
  std::string HostStaging = "localhost";
  std::string HostDev1 = "localhost";
  std::string HostDev2 = "localhost";
  // Empty: remote log shipping is off.
  std::string LogServerHostname;
  int LogServerPort = 12201;
  std::string SupportMail;
  std::string FacebookCommunityLink, VKCommunityLink, OKCommunityLink, PalvCommunityLink;
  std::string PrivacyPolicyLink, TermsOfUseLink;
  std::string AppsFlyerIOsAppId;
  // The hosting network's application secret, from which the browser build's page key is made. Never logged.
  std::string PageAppSecret;
  // The help desk: off until all three are set (see HelpDeskClient). The token is never logged.
  std::string HelpDeskUrl, HelpDeskUserName, HelpDeskToken;
  // The store of purchases: where a purchase's notice goes (empty: purchases are off) and the currency of prices.
  std::string StoreUrl;
  std::string StoreCurrency = "USD";
};

class SettingsHelper {
 public:
  SettingsHelper() = delete;

  static constexpr std::string_view LoginTokenParamKey = "LoginToken";
  static constexpr std::string_view UserIdParamKey = "UserId";
  static constexpr std::string_view ServerHostnameParamKey = "ServerHostname";
  static constexpr std::string_view RedirectServerHostParamKey = "RedirectServerHost";
  static constexpr std::string_view LoginHistoryParamKey = "LOGIN_HISTORY";
  static constexpr std::string_view ResourcesInfoPath = "Kingdom/ResourcesImageInfo";
  static constexpr std::string_view HeroSkinsFolder = "Hero/HeroSkins";
  static constexpr std::string_view HOST_WEBGL_PREFIX = "wg";
  static constexpr std::string_view HOST_local = "localhost";
  static constexpr int Port = 443;
  static constexpr std::string_view LogFacility = "Orbisk.Client";
  static constexpr std::string_view DeploymentFileName = "deployment.json";

  // Reads the deployment settings from `file`; a missing file keeps the defaults. Keys are the field names of
  // DeploymentSettings; unknown keys are ignored. Throws DataError for a file that is not a JSON object of strings
  // (and a number for "LogServerPort").
  static void LoadDeployment(const std::filesystem::path& file);
  static const DeploymentSettings& Deployment();
  static void SetDeployment(DeploymentSettings settings);

  static std::string BuildVersion();
  // The game servers of the deployment.
  static std::string HOST_production() { return Deployment().HostProduction; }
  static std::string HOST_staging() { return Deployment().HostStaging; }
  static std::string HOST_dev1() { return Deployment().HostDev1; }
  static std::string HOST_dev2() { return Deployment().HostDev2; }
  // The production game server.
  static std::string ServerHostname();
  // The version with the built-in build number ("0.1.0.17"), or "2147483647" when the build carries none.
  static std::string GetBuildNumberFromFile(const std::filesystem::path& lastVersionFile);
  // The same from the built-in resource "lastversion".
  static std::string GetBuildNumberFromFile();
};

}  // namespace orbisk
