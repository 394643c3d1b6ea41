/*
 * Keeps one set of deployment settings for the whole process and reads it from a JSON object whose
 * keys are matched against a table of fields. The host getters look into that set on each call, so
 * a later load or SetDeployment shows at once, also through a reference obtained earlier from
 * Deployment. The build number is separate: it is read from its file each time it is asked for.
 */
#include "game/settings_helper.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "assets/bundles/content_root.h"
#include "core/errors.h"
#include "core/string_ex.h"

namespace orbisk {
namespace {

// A local static is built on the first call, so the defaults are there even when nothing was
// loaded.
DeploymentSettings& Current() {
  static DeploymentSettings settings;
  return settings;
}

// Maps a JSON key to the member it fills. A new text setting needs a row here as well as its
// field; without the row its key is skipped as unknown.
const std::map<std::string, std::string DeploymentSettings::*, std::less<>>& TextFields() {
  static const std::map<std::string, std::string DeploymentSettings::*, std::less<>> fields = {
      {"HostProduction", &DeploymentSettings::HostProduction},
      {"HostStaging", &DeploymentSettings::HostStaging},
      {"HostDev1", &DeploymentSettings::HostDev1},
      {"HostDev2", &DeploymentSettings::HostDev2},
      {"LogServerHostname", &DeploymentSettings::LogServerHostname},
      {"SupportMail", &DeploymentSettings::SupportMail},
      {"FacebookCommunityLink", &DeploymentSettings::FacebookCommunityLink},
      {"VKCommunityLink", &DeploymentSettings::VKCommunityLink},
      {"OKCommunityLink", &DeploymentSettings::OKCommunityLink},
      {"PalvCommunityLink", &DeploymentSettings::PalvCommunityLink},
      {"PrivacyPolicyLink", &DeploymentSettings::PrivacyPolicyLink},
      {"TermsOfUseLink", &DeploymentSettings::TermsOfUseLink},
      {"AppsFlyerIOsAppId", &DeploymentSettings::AppsFlyerIOsAppId},
      {"PageAppSecret", &DeploymentSettings::PageAppSecret},
      {"HelpDeskUrl", &DeploymentSettings::HelpDeskUrl},
      {"HelpDeskUserName", &DeploymentSettings::HelpDeskUserName},
      {"HelpDeskToken", &DeploymentSettings::HelpDeskToken},
      {"StoreUrl", &DeploymentSettings::StoreUrl},
      {"StoreCurrency", &DeploymentSettings::StoreCurrency},
  };
  return fields;
}

}  // namespace

void SettingsHelper::LoadDeployment(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return;
  // With exceptions off, malformed text gives a discarded value, which is not an object. Broken
  // syntax and a valid array such as [1] therefore end in the same DataError.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (!json.is_object()) throw DataError("Deployment settings are not a JSON object: " + file.string());
  // Filled apart from the live settings and moved over them only at the end, so an error halfway
  // leaves those in use unchanged. A key absent from the file gets the struct's default, not the
  // value of an earlier load.
  DeploymentSettings settings;
  for (auto& [key, value] : json.items()) {
    if (key == "LogServerPort") {
      // The type is tested before the value is read: 80.5 and the quoted "80" are both refused.
      if (!value.is_number_integer() || value.get<int>() < 1 || value.get<int>() > 65535)
        throw DataError("Deployment setting LogServerPort is not a port");
      settings.LogServerPort = value.get<int>();
      continue;
    }
    auto field = TextFields().find(key);
    if (field == TextFields().end()) continue;
    if (!value.is_string()) throw DataError("Deployment setting " + key + " is not a string");
    settings.*(field->second) = value.get<std::string>();
  }
  Current() = std::move(settings);
}

const DeploymentSettings& SettingsHelper::Deployment() { return Current(); }
void SettingsHelper::SetDeployment(DeploymentSettings settings) { Current() = std::move(settings); }

std::string SettingsHelper::BuildVersion() { return "0.1.0"; }
std::string SettingsHelper::ServerHostname() { return HOST_production(); }

std::string SettingsHelper::GetBuildNumberFromFile(const std::filesystem::path& lastVersionFile) {
  std::ifstream in(lastVersionFile, std::ios::binary);
  if (!in) return "2147483647";
  std::stringstream text;
  text << in.rdbuf();
  const std::string read = text.str();
  return BuildVersion() + "." + std::string(StringEx::Trim(read));
}

std::string SettingsHelper::GetBuildNumberFromFile() {
  return GetBuildNumberFromFile(assets::ContentRoot::Resources() / "lastversion");
}

}  // namespace orbisk
