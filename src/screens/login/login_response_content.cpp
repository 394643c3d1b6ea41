/*
 * Turns a login reply or a bare error id into what the popup shows. Both forms of Open end in the
 * same path: the reply is stored, the maintenance end and the kind of view are taken from it, and
 * only then is everything rebound. The texts are worked out on each read from the stored reply, so
 * nothing else has to be kept in step with it.
 */
#include "screens/login/login_response_content.h"

#include "core/text_format.h"
#include "core/wall_clock.h"
#include "engine/templates/component_members.h"
#include "model/format/data_format_ex.h"
#include "model/localization/localization_ext.h"
#include "model/localization/localization_terms.h"
#include "screens/login/login_services.h"
#include "ui/links.h"

namespace orbisk {

void LoginResponseContent::Describe(engine::Members<LoginResponseContent>& members) {
  members.Property("ReasonText", [](const LoginResponseContent& self) { return self.ReasonText(); })
      .Property("UserID", [](const LoginResponseContent& self) { return self.UserID(); })
      .Property("HasUserID", [](const LoginResponseContent& self) { return !self.UserID().empty(); })
      .Property("ShowServerMaintenanceTime",
                [](const LoginResponseContent& self) { return self.ShowServerMaintenanceTime(); })
      .Property(
          "ServerStandUpTime",
          [](const LoginResponseContent& self) { return const_cast<LoginResponseContent&>(self).ServerStandUpTime(); })
      .Property("ResponseContent", [](const LoginResponseContent& self) { return self._responseContent; })
      .ForCode()
      .Property("IsUpdate",
                [](const LoginResponseContent& self) {
                  // A suggested update and a required one both count, so either can lead to the
                  // store.
                  return self._responseContent == ResponseContentType::NewClientVersionAvailable ||
                         self._responseContent == ResponseContentType::UnsupportedVersion;
                })
      .Action("GoToMarket", &LoginResponseContent::GoToMarket)
      .Action("AskQuestion", &LoginResponseContent::AskQuestion);
}

// The suggestion outranks the error: a reply with both SuggestUpdateClient and UserIsBanned gives
// NewClientVersionAvailable. A reply without a LoginResult is read as ErrorMessageId::Empty and so
// ends in CommonError.
ResponseContentType LoginResponseContent::ViewOf(const LoginResponse& response) {
  if (response.SuggestUpdateClient) return ResponseContentType::NewClientVersionAvailable;
  switch (response.LoginResult ? response.LoginResult->ErrorMessageId : ErrorMessageId::Empty) {
    case ErrorMessageId::UserIsOffline:
    case ErrorMessageId::UserIsBanned: return ResponseContentType::UserIsBannedOrOffline;
    case ErrorMessageId::UnsupportedApiVersion:
    case ErrorMessageId::UnsupportedClientVersion: return ResponseContentType::UnsupportedVersion;
    case ErrorMessageId::ServerMaintenance: return ResponseContentType::ServerMaintenance;
    default: return ResponseContentType::CommonError;
  }
}

void LoginResponseContent::Open(ErrorMessageId error) {
  auto response = MakeRef<LoginResponse>();
  response->LoginResult = MakeRef<BoolAck>();
  response->LoginResult->Result = false;
  response->LoginResult->ErrorMessageId = error;
  Open(response);
}

void LoginResponseContent::Open(const Ref<LoginResponse>& response) {
  // A null reply becomes a default one, because ViewOf and the line below dereference it.
  _response = response ? response : MakeRef<LoginResponse>();
  _approximateServerStandUpTime = _response->ServerMaintenanceEndTicksUtc;
  _responseContent = ViewOf(*_response);
  Show();
}

// The object is activated before the rebinding. The stored fields must be set by then, since the
// rebinding reads them.
void LoginResponseContent::Show() {
  Object().SetActive(true);
  MakeBindReadyAndRebindAll();
}

ErrorMessageId LoginResponseContent::Error() const {
  return _response && _response->LoginResult ? _response->LoginResult->ErrorMessageId : ErrorMessageId::Empty;
}

// The update suggestion has a text of its own, because it is chosen without regard to the error
// id, which may be Empty.
std::string LoginResponseContent::ReasonText() const {
  if (_responseContent == ResponseContentType::NewClientVersionAvailable)
    return LocalizationTerms::Get("NewClientVersionAvailable");
  return LocalizationExt::GetErrorMessage(Error());
}

// Without a reply or a user id the text is empty, which also makes HasUserID false.
std::string LoginResponseContent::UserID() const {
  if (!_response || !_response->MyUserId) return {};
  return Format(LocalizationTerms::Get("YourID"), std::to_string(_response->MyUserId->Id));
}

// Reading this can change state: when the formatter returns an empty text, the end time is
// cleared.
std::string LoginResponseContent::ServerStandUpTime() {
  if (_approximateServerStandUpTime <= 0) return {};
  const IWallClock* clock = LoginServices::Current().clock;
  std::string left =
      DataFormatEx::ToLocalUtcTimeString(_approximateServerStandUpTime, clock ? *clock : SystemWallClock::Instance());
  if (left.empty()) {
    // Zeroed before the change is raised, since ShowServerMaintenanceTime tests for a value above
    // 0 and would otherwise still be true. Later reads return at the first check, so the change is
    // raised once for each opened reply.
    _approximateServerStandUpTime = 0;
    RaisePropertyChanged("ShowServerMaintenanceTime");
  }
  return left;
}

// With no store address set, the button does nothing.
void LoginResponseContent::GoToMarket() {
  const std::string& store = LoginServices::Current().storeUrl;
  if (!store.empty()) Links::Open(store);
}

void LoginResponseContent::AskQuestion() {
  // Support receives the error id as a number; without a reply or a result that is the number of
  // ErrorMessageId::Empty.
  if (const auto& mail = LoginServices::Current().mailSupport) mail(static_cast<int32_t>(Error()));
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::LoginResponseContent)
