// WatcherRelay: the connection's watcher for a root that the engine owns (the login screen's, the UI's). The
// connection manager keeps its watcher by shared ownership; the relay stands between them and reads as nothing
// once the root is gone. It also keeps the log of the outcomes that scripts and journeys read: "Connection failed:
// <id>", "Login refused: <id>" and "Connected and loaded".
#pragma once

#include <memory>
#include <string>

#include "core/log.h"
#include "engine/scene/handle.h"
#include "game/i_connection_watcher.h"
#include "protocol/messages.h"

namespace orbisk {

template <class Root>
class WatcherRelay final : public IConnectionWatcher {
 public:
  explicit WatcherRelay(engine::Handle<Root> root) : _root(std::move(root)) {}

  void SetStatus(const std::string& termKey) override {
    if (_root) _root->SetStatus(termKey);
  }
  void ConnectionFail(ErrorMessageId reason) override {
    Log::Warning("Connection failed: " + std::string(EnumName(reason)));
    if (_root) _root->ConnectionFail(reason);
  }
  void ConnectionFinded(bool needReconnect) override {
    if (_root) _root->ConnectionFinded(needReconnect);
  }
  void LoginFailed(const Ref<LoginResponse>& response) override {
    Log::Warning("Login refused: " +
                 std::string(EnumName(response && response->LoginResult ? response->LoginResult->ErrorMessageId
                                                                        : ErrorMessageId::Empty)));
    if (_root) _root->LoginFailed(response);
  }
  void Redirect() override {
    if (_root) _root->Redirect();
  }
  void SetProgres(float progress) override {
    if (_root) _root->SetProgres(progress);
  }
  void ConnectionDone() override {
    Log::Message("Connected and loaded");
    if (_root) _root->ConnectionDone();
  }
  std::shared_ptr<IPromiseTask<bool>> LicenseAgreementUpdate(const LicenseAgreementVersion& license) override {
    return _root ? _root->LicenseAgreementUpdate(license) : nullptr;
  }

 private:
  engine::Handle<Root> _root;
};

}  // namespace orbisk
