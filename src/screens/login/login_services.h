// What the login scene needs of the running program beyond Game: the action timeline that turns the hints, the
// randomness that picks them, the support e-mail, and quitting. The application installs it before the login scene
// loads; without it hints do not turn.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orbisk {

class ActionTimeline;
class ConnectionManager;
class Lifetime;
class StateManager;
namespace engine {
class TemplateLibrary;
}
class IRandom;
class IWallClock;

struct LoginServices {
  // The connect sequence that the login screen watches, and the state switcher that ends the login.
  ConnectionManager* connection = nullptr;
  StateManager* states = nullptr;
  // The screens' templates: the popups panel and its PC variant.
  engine::TemplateLibrary* templates = nullptr;
  ActionTimeline* timeline = nullptr;
  IRandom* random = nullptr;
  // The device's clock, for the maintenance's time left; the system's when none.
  const IWallClock* clock = nullptr;
  // Opens the support e-mail for a failed login with its error code.
  std::function<void(int32_t errorCode)> mailSupport;
  // Ends the application after this frame.
  std::function<void()> quit;
  // The application's store page, for the update suggestion.
  std::string storeUrl;
  // Loads the headers of every asset bundle, which stay held for `owner`, and tells `progress` how far it has come
  // (0 to 1); 1 once every load has ended, failed or not. Without it the login loads none.
  std::function<void(const Lifetime& owner, std::function<void(float)> progress)> loadBundleHeaders;

  // The first start's intro, which lives floors above: whether it is still to be offered (nothing of the tutorial
  // shown yet), noting the tutorial's progress, making it (false when it could not be made), whether it still
  // plays, and destroying it. Without them no intro runs.
  struct Intro {
    std::function<bool()> show;
    std::function<void(int progress)> updateTutorialProgress;
    std::function<bool()> make;
    std::function<bool()> inProgress;
    std::function<void()> destroy;
  } intro;

  static void Install(LoginServices services);
  static const LoginServices& Current() noexcept;
};

}  // namespace orbisk
