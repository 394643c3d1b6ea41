// IConnectionWatcher: who is shown how the connect and login sequence goes (the login screen, later the game's UI
// root). Status texts are term keys; the watcher localises them. Every call but LicenseAgreementUpdate is guarded:
// one that throws is logged and the sequence goes on.
#pragma once

#include <memory>
#include <string>

#include "core/promise_task.h"
#include "core/ref.h"
#include "protocol/forward.h"

namespace orbisk {

class IConnectionWatcher {
 public:
  virtual ~IConnectionWatcher() = default;
  virtual void SetStatus(const std::string& termKey) = 0;
  virtual void ConnectionFail(ErrorMessageId reason) = 0;
  // false: signed in; true: the network is back.
  virtual void ConnectionFinded(bool needReconnect) = 0;
  // A refused login, a maintenance or a first suggestion to update.
  virtual void LoginFailed(const Ref<LoginResponse>& response) = 0;
  // The redirect host is stored; the watcher normally connects again.
  virtual void Redirect() = 0;
  virtual void SetProgres(float progress) = 0;
  virtual void ConnectionDone() = 0;
  // The ping's round trip; the connection manager never tells it.
  virtual void SetPingPongTime(int seconds) { (void)seconds; }
  // The player's answer to a new user agreement.
  virtual std::shared_ptr<IPromiseTask<bool>> LicenseAgreementUpdate(const LicenseAgreementVersion& version) = 0;
};

}  // namespace orbisk
