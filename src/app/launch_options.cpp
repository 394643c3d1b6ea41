#include "app/launch_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <ranges>
#include <sstream>
#include <string_view>

#include "services/social/launcher_login.h"

namespace orbisk {
namespace {

constexpr const char* kVersion = "0.1.0";

// "WxH" with both sides from 64 to 16384.
bool ParseSize(const std::string& text, int& width, int& height) {
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  auto side = [](std::string_view part, int& out) {
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    return error == std::errc() && end == part.data() + part.size() && out >= 64 && out <= 16384;
  };
  return side(std::string_view(text).substr(0, x), width) && side(std::string_view(text).substr(x + 1), height);
}

// "HOST:PORT" with a port from 1 to 65535.
bool ParseServer(const std::string& text, std::string& host, int& port) {
  auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  std::string_view digits = std::string_view(text).substr(colon + 1);
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  if (error != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535) return false;
  host = text.substr(0, colon);
  return true;
}

// The launcher's words are "name=value" and pass by the options' parser.
bool IsLauncherWord(std::string_view word) {
  for (std::string_view name : {PalvCTools::kUserId, PalvCTools::kToken, PalvCTools::kHost}) {
    if (word.size() > name.size() && word.starts_with(name) && word[name.size()] == '=') return true;
  }
  return false;
}

}  // namespace

LaunchParse ParseLaunchOptions(const std::vector<std::string>& args) {
  CLI::App app{"Orbisk: the kingdom strategy game client", "orbisk"};
  std::string server, size, build = "pc", dataDir;
  bool debug = false;
  app.add_option("--server", server, "Game server as HOST:PORT");
  app.add_option("--data-dir", dataDir, "Folder for preferences and downloaded data");
  app.add_option("--build", build, "Build kind: pc (the default, the desktop's), phone or browser")
      ->check(CLI::IsMember({"phone", "pc", "browser"}))
      ->capture_default_str();
  app.add_option("--size", size, "Window size as WxH (by default the build's, fitted to the screen)");
  app.add_flag("--debug", debug, "Developer tools");
  app.set_version_flag("--version", kVersion);

  LaunchParse result;
  std::vector<std::string> launcher, reversed;
  for (const auto& word : args | std::views::reverse) (IsLauncherWord(word) ? launcher : reversed).push_back(word);
  std::ranges::reverse(launcher);
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    std::ostringstream out, err;
    result.exitCode = app.exit(error, out, err);
    result.output = out.str() + err.str();
    return result;
  }

  LaunchOptions options;
  options.debug = debug;
  options.launcherArguments = std::move(launcher);
  options.build = build == "pc" ? LaunchBuild::Pc : build == "browser" ? LaunchBuild::Browser : LaunchBuild::Phone;
  if (!size.empty() && !ParseSize(size, options.width, options.height)) {
    result.exitCode = 2;
    result.output = "--size: expected WxH, such as 720x1280\n";
    return result;
  }
  if (!server.empty()) {
    std::string host;
    if (!ParseServer(server, host, options.serverPort)) {
      result.exitCode = 2;
      result.output = "--server: expected HOST:PORT, such as 127.0.0.1:4000\n";
      return result;
    }
    options.serverHost = host;
  }
  if (!dataDir.empty()) options.dataDir = dataDir;
  result.options = std::move(options);
  return result;
}

}  // namespace orbisk
