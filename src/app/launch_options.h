// The client's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orbisk {

enum class BuildKind { Phone, Pc, Browser };

struct LaunchOptions {
  // host and port of the game server; none means the configured one.
  std::optional<std::string> serverHost;
  int serverPort = 0;
  std::optional<std::string> dataDir;
  BuildKind build = BuildKind::Phone;
  int width = 0, height = 0;  // 0: the build kind's default window
  bool debug = false;
};

// What parsing the command line came to: options to run with, or an exit code and the text to print.
struct LaunchParse {
  std::optional<LaunchOptions> options;
  int exitCode = 0;
  std::string output;
};

LaunchParse ParseLaunchOptions(const std::vector<std::string>& args);

}  // namespace orbisk
