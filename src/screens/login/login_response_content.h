// LoginResponseContent: the login-reply popup of the login screen: why a login or a connection failed, the time
// left until a maintenance ends, the player's id, and the ways on: retry, the store page for an update, a support
// e-mail. An error id alone is shown as a refused reply that carries it.
#pragma once

#include <cstdint>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

enum class ResponseContentType : int32_t {
  None = 0,
  InvalidLoginToken = 1,
  UserIsBannedOrOffline = 2,
  ServerMaintenance = 3,
  UnsupportedVersion = 4,
  NewClientVersionAvailable = 5,
  CommonError = 6,
  RunGameInGameCenter = 7,
};
ORBISK_ENUM_NAMES(ResponseContentType, None, InvalidLoginToken, UserIsBannedOrOffline, ServerMaintenance,
                  UnsupportedVersion, NewClientVersionAvailable, CommonError, RunGameInGameCenter)

class LoginResponseContent : public BindableBehaviour {
 public:
  static void Describe(engine::Members<LoginResponseContent>& members);

  // The view that a reply calls for: the update suggestion first, else by the reply's error id.
  static ResponseContentType ViewOf(const LoginResponse& response);

  void Open(ErrorMessageId error);
  void Open(const Ref<LoginResponse>& response);
  // Rebinds everything and switches the popup on.
  void Show();

  ResponseContentType ResponseContent() const noexcept { return _responseContent; }
  std::string ReasonText() const;
  std::string UserID() const;
  bool ShowServerMaintenanceTime() const noexcept { return _approximateServerStandUpTime > 0; }
  // The time left until the maintenance's end; once it has passed, the time line hides itself.
  std::string ServerStandUpTime();
  ErrorMessageId Error() const;

  void GoToMarket();
  void AskQuestion();

 private:
  Ref<LoginResponse> _response;
  ResponseContentType _responseContent = ResponseContentType::None;
  int64_t _approximateServerStandUpTime = 0;
};

}  // namespace orbisk
