// The client's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orbisk {

// What the program is built as: the phone or PC client, or the browser build (which also shows the PC screens).
enum class LaunchBuild { Phone, Pc, Browser };

struct LaunchOptions {
  // host and port of the game server; none means the configured one.
  std::optional<std::string> serverHost;
  int serverPort = 0;
  std::optional<std::string> dataDir;
  LaunchBuild build = LaunchBuild::Phone;
  int width = 0, height = 0;  // 0: the build kind's default window
  bool debug = false;
  // The PC launcher's words ("--tq_pers_id=…", "--tq_token=…", "--host=…"), as given.
  std::vector<std::string> launcherArguments;
};

// What parsing the command line came to: options to run with, or an exit code and the text to print.
struct LaunchParse {
  std::optional<LaunchOptions> options;
  int exitCode = 0;
  std::string output;
};

LaunchParse ParseLaunchOptions(const std::vector<std::string>& args);

}  // namespace orbisk
