// ServerInfo: what the game server said about itself in the last successful login reply. Survives restarts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "protocol/forward.h"

namespace orbisk {

class ServerInfo {
 public:
  ServerInfo();

  void Init(const ServerVersion& version);

  std::int64_t GdVersion() const noexcept { return _gdVersion; }
  // The game-data download address; empty when the server gives none.
  const std::string& GdUrl() const noexcept { return _gdUrl; }
  const std::vector<std::string>& Capabilities() const noexcept { return _capabilities; }
  bool SupportsDebug() const;
  bool SupportsCheats() const;
  bool SupportsTutorial() const;

  // Told SupportsCheats after each Init, until `lifetime` ends. Any thread may subscribe.
  void ListenCheatsChanged(const Lifetime& lifetime, std::function<void(bool)> handler);

 private:
  bool Has(std::string_view capability) const;

  std::int64_t _gdVersion = -1;
  std::string _gdUrl;
  std::vector<std::string> _capabilities;
  // Shared with the subscriptions' end actions, which may run after this object is gone.
  struct Handlers {
    std::mutex lock;
    std::vector<std::shared_ptr<std::function<void(bool)>>> list;
  };
  std::shared_ptr<Handlers> _handlers = std::make_shared<Handlers>();
};

}  // namespace orbisk
