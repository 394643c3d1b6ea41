// orbisk-sandbox --port N --data-dir DIR [--game-data FILE] [--http-port N] [--agreement-version N] [--cheats]
//                [--maintenance MINUTES] [--maintenance-length MINUTES] [--redirect HOST:PORT] [--no-lords]
//                [--lords-seed N] [--lords-every MINUTES] [--help-desk FILE]
//
// --help-desk names a client's deployment settings: their "HelpDeskUserName" and "HelpDeskToken" are the account
// of the help desk stand-in, which then answers on the HTTP port under /api/v2/.
// Serves the game on 127.0.0.1:N until SIGTERM or SIGINT, then ends every connection and exits 0. The game data
// default to the bundle that the build packs beside the program (../content/gd_bundle.bytes).
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/log.h"
#include "sandbox/sandbox_server.h"
#include "sandbox/sandbox_world.h"

namespace {

// The stop signals may reach any thread (also one the runtime made), so the handler only wakes the main thread.
int stopPipe[2] = {-1, -1};

// Calls nothing but write, which POSIX allows in a signal handler, unlike logging or taking a
// lock. The byte waits in the pipe, so a signal that comes before the main thread starts reading
// is not lost.
void OnStopSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(stopPipe[1], &byte, 1);
}

void WaitForStopSignal() {
  char byte = 0;
  // A signal handled on this very thread interrupts the read with EINTR; the next round then finds
  // the byte that the handler wrote.
  while (::read(stopPipe[0], &byte, 1) < 0 && errno == EINTR) {
  }
}

// Goes up two levels from the program: /srv/game/bin/orbisk-sandbox gives
// /srv/game/content/gd_bundle.bytes. Where /proc cannot be read, argv0 is resolved against the
// current directory instead. Whether the bundle exists is not checked here.
std::filesystem::path DefaultGameData(const char* argv0) {
  std::error_code error;
  auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0);
  return self.parent_path().parent_path() / "content" / "gd_bundle.bytes";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("The stand-in game server for Orbisk");
  orbisk::sandbox::SandboxServer::Options options;
  std::string dataDir;
  // Set before parsing, because CLI11 leaves the variable alone when the option is not given.
  std::string gameData = DefaultGameData(argv[0]).string();
  app.add_option("--port", options.Port, "The game port on 127.0.0.1")->required()->check(CLI::Range(1, 65535));
  app.add_option("--data-dir", dataDir, "Where the world is kept (world.sqlite)")->required();
  app.add_option("--game-data", gameData, "The game-data bundle file to serve");
  app.add_option("--http-port", options.HttpPort, "The HTTP port for the game data (0: any)")
      ->check(CLI::Range(0, 65535));
  int agreement = 1;
  app.add_option("--agreement-version", agreement, "The user agreement in force; 0 asks players for none")
      ->check(CLI::Range(0, 1000000));
  app.add_flag("--cheats", options.GrantCheats, "Grant every client the capability CHEATS (the debug settings)");
  // Means that no maintenance was asked for. Zero cannot serve for that, since it announces one
  // that begins at once, and the range check keeps -1 from being typed.
  int maintenance = -1;
  app.add_option("--maintenance", maintenance, "Announce a maintenance that begins MINUTES from now")
      ->check(CLI::Range(0, 100000));
  int maintenanceLength = 30;
  app.add_option("--maintenance-length", maintenanceLength, "How many minutes the maintenance lasts (30 by default)")
      ->check(CLI::Range(1, 1440));
  std::string redirect;
  app.add_option("--redirect", redirect, "Answer each account's first login with a redirect to HOST:PORT")
      ->check([](const std::string& value) -> std::string {
        // The last colon splits the value, so a host that has colons itself stays whole. A colon
        // in first place would leave the host empty.
        const auto colon = value.rfind(':');
        if (colon == std::string::npos || colon == 0) return "HOST:PORT expected";
        const auto port = value.substr(colon + 1);
        // The order matters: std::stoi runs only on one to five digits, so it can neither throw
        // nor overflow. 99999 gets that far and fails the range, while 00080 passes as 80.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(port) < 1 || std::stoi(port) > 65535)
          return "the port is a number from 1 to 65535";
        // CLI11 takes an empty string from a check as success and any other text as the error to
        // show.
        return {};
      });
  // This flag and the other negative ones are held in locals and inverted after parsing, since the
  // server's options are phrased the positive way round.
  bool pastTutorial = false;
  app.add_flag("--past-tutorial", pastTutorial,
               "New accounts start past the tutorial, in a furnished city, rather than at its beginning");
  bool noAllianceReports = false;
  app.add_flag("--no-alliance-reports", noAllianceReports,
               "New players get no invitation reports, and joining or leaving an alliance is not reported");
  bool noPrizeLetters = false;
  app.add_flag("--no-prize-letters", noPrizeLetters,
               "The ladders' goals that players pass pay no rewards and write no letters");
  bool noLords = false;
  app.add_flag("--no-lords", noLords, "The lords that the sandbox plays stay at home");
  orbisk::sandbox::PlayedLords::Schedule lords;
  app.add_option("--lords-seed", lords.Seed, "The seed of the lords' schedule");
  // The schedule's own default, cut to whole minutes. It is written back after parsing even when
  // the option is not given, so a fraction of a minute in that default would be dropped.
  std::int64_t lordsEvery = lords.Every.Ticks() / orbisk::TimeSpan::FromMinutes(1).Ticks();
  app.add_option("--lords-every", lordsEvery,
                 "The lords' mean wait between two turns, in minutes (their joint attacks come half as often)")
      ->check(CLI::Range(1, 24 * 60));
  std::string helpDesk;
  app.add_option("--help-desk", helpDesk, "Deployment settings whose help-desk account the stand-in desk takes")
      ->check(CLI::ExistingFile);
  // The macro returns from main by itself on a bad argument or on --help, so the code below sees
  // only checked values.
  CLI11_PARSE(app, argc, argv);
  if (!helpDesk.empty()) {
    std::ifstream file(helpDesk);
    // With exceptions turned off, malformed text gives a discarded value, which is not an object
    // either, so both cases end in the message below.
    const auto settings = nlohmann::json::parse(file, nullptr, false);
    if (!settings.is_object()) {
      std::fprintf(stderr, "orbisk-sandbox: %s is not a JSON object\n", helpDesk.c_str());
      return 1;
    }
    // A key that is missing or is not a string gives an empty string, not an error.
    const auto text = [&](const char* key) {
      const auto found = settings.find(key);
      return found != settings.end() && found->is_string() ? found->get<std::string>() : std::string();
    };
    options.HelpDeskUser = text("HelpDeskUserName");
    options.HelpDeskToken = text("HelpDeskToken");
  }
  lords.Every = orbisk::TimeSpan::FromMinutes(lordsEvery);
  // With --no-lords the field keeps its default, and the seed and the wait read above go unused.
  if (!noLords) options.Lords = lords;
  options.NewAccountsInTutorial = !pastTutorial;
  options.AllianceReports = !noAllianceReports;
  options.PrizeLetters = !noPrizeLetters;
  options.DataDir = dataDir;
  options.GameData = gameData;

  // The pipe has to exist before the handlers are installed, as they write to it. Both come before
  // the server starts, so a stop signal during the start is remembered and ends the wait at once.
  if (::pipe(stopPipe) != 0) {
    std::perror("orbisk-sandbox: pipe");
    return 1;
  }
  // The word struct is needed because a function has the same name. The empty braces zero the
  // flags, so SA_RESTART is off and an interrupted read returns, which the wait loop allows for.
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);

  try {
    orbisk::sandbox::SandboxServer server(options);
    server.Run([agreement](orbisk::sandbox::SandboxWorld& world) { world.SetAgreementVersion(agreement); });
    if (maintenance >= 0)
      server.AnnounceMaintenance(orbisk::TimeSpan::FromMinutes(maintenance),
                                 orbisk::TimeSpan::FromMinutes(maintenanceLength));
    if (!redirect.empty()) server.RedirectLogins(redirect);
    orbisk::Log::Format(orbisk::LogType::Log, "Sandbox: serving {0}, game data at {1}",
                        {server.Address(), server.GameDataUrl()});
    WaitForStopSignal();
    // Stopping happens here on the main thread, after the wait, because a signal handler could not
    // do this work.
    server.Stop();
    orbisk::Log::Message("Sandbox: stopped");
  } catch (const std::exception& e) {
    // Any standard exception from starting, serving setup or stopping ends up here. The server,
    // being local to the try block, is already destroyed by then.
    std::fprintf(stderr, "orbisk-sandbox: %s\n", e.what());
    return 1;
  }
  return 0;
}
