/*
 * Copies the version, download address and capability list out of a version message and answers
 * each Supports query by searching that list. Init replaces all three before it calls the
 * subscribers, so a handler that reads this object sees the new values.
 */
#include "game/server_info.h"

#include <algorithm>

#include "core/catch.h"
#include "protocol/messages.h"

namespace orbisk {

// Until the first Init, SupportsDebug is true and the other two queries are false.
ServerInfo::ServerInfo() : _capabilities{"DEBUG"} {}

void ServerInfo::Init(const ServerVersion& version) {
  _gdVersion = version.GDVersion;
  _capabilities = version.Capabilities;
  _gdUrl = std::string(version.GDPath);
  std::vector<std::shared_ptr<std::function<void(bool)>>> handlers;
  {
    // Only the copying happens under the lock, so a handler may itself subscribe or end a
    // subscription without a deadlock. A handler removed after the copy can still get this one
    // call.
    std::lock_guard lock(_handlers->lock);
    handlers = _handlers->list;
  }
  bool cheats = SupportsCheats();
  for (auto& handler : handlers)
    Catch::Error([&] { (*handler)(cheats); }, "Exception while firing event ServerInfo->CheatsChanged: {0}");
}

bool ServerInfo::Has(std::string_view capability) const {
  return std::ranges::find(_capabilities, capability) != _capabilities.end();
}
bool ServerInfo::SupportsDebug() const { return Has("DEBUG"); }
bool ServerInfo::SupportsCheats() const { return Has("CHEATS"); }
bool ServerInfo::SupportsTutorial() const { return Has("TUTORIAL"); }

void ServerInfo::ListenCheatsChanged(const Lifetime& lifetime, std::function<void(bool)> handler) {
  auto entry = std::make_shared<std::function<void(bool)>>(std::move(handler));
  {
    std::lock_guard lock(_handlers->lock);
    _handlers->list.push_back(entry);
  }
  // The entry is erased by pointer, so of one function subscribed twice only the ended
  // subscription goes.
  lifetime.AddAction([weak = std::weak_ptr<Handlers>(_handlers), entry] {
    const auto handlers = weak.lock();
    if (!handlers) return;
    std::lock_guard lock(handlers->lock);
    std::erase(handlers->list, entry);
  });
}

}  // namespace orbisk
