// Equality, hashes and text forms of the shared small records. The hashes are the ones the peers compute, so that
// sets and maps keyed by ids order alike.
#include <cstdint>
#include <functional>
#include <string>

#include "core/text_format.h"
#include "protocol/messages.h"
#include "protocol/peer_hash.h"
#include "protocol/text_form.h"

namespace orbisk {

std::string ToString(const BoolAck& value) {
  return "Result: " + std::string(TextOf(value.Result)) +
         ", ErrorMessageId: " + std::string(EnumName(value.ErrorMessageId));
}

bool operator==(const UserId& a, const UserId& b) { return a.Id == b.Id; }
std::string ToString(const UserId& value) { return "Id: " + std::to_string(value.Id); }

bool operator==(const ProtoGuid& a, const ProtoGuid& b) {
  return a.FirstPart == b.FirstPart && a.SecondPart == b.SecondPart;
}
std::string ToString(const ProtoGuid& value) {
  return std::to_string(value.FirstPart) + "_" + std::to_string(value.SecondPart);
}

// Fields that a newer server adds must not make two timers differ: only the id counts.
bool operator==(const TimerId& a, const TimerId& b) { return a.Id == b.Id; }
std::string ToString(const TimerId& value) { return "TimerId:" + value.Id.Value(); }

std::string ToString(const RegistrationResponse& value) {
  return Format("{0}: {1}, {2}: {3}", "Token", MaskSecret(value.Token), "RegistrationResult",
                TextOf(value.RegistrationResult));
}

std::string ToString(const LoginResponse& value) {
  return Format("{0}: {1}, {2}: {3}, {4}: {5}, {6}: {7}, {8}: {9}", "LoginResult", TextOf(value.LoginResult),
                "ServerVersion", TextOf(value.ServerVersion), "RedirectHost", value.RedirectHost, "MyUserId",
                TextOf(value.MyUserId), "ServerMaintenanceEndTicksUtc",
                std::to_string(value.ServerMaintenanceEndTicksUtc));
}

}  // namespace orbisk

std::size_t std::hash<orbisk::UserId>::operator()(const orbisk::UserId& value) const noexcept {
  return orbisk::PeerHash::Std(orbisk::PeerHash::Of(value.Id));
}

std::size_t std::hash<orbisk::ProtoGuid>::operator()(const orbisk::ProtoGuid& value) const noexcept {
  using orbisk::PeerHash::Of;
  return orbisk::PeerHash::Std(orbisk::PeerHash::Fold(Of(value.FirstPart), Of(value.SecondPart)));
}

std::size_t std::hash<orbisk::TimerId>::operator()(const orbisk::TimerId& value) const noexcept {
  return std::hash<std::string>{}(value.Id.Value());
}
