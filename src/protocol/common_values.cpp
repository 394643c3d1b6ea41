// Equality, hashes and text forms of the shared small records. The hashes are the ones the peers compute, so that
// sets and maps keyed by ids order alike.
#include <cstdint>
#include <functional>
#include <string>

#include "protocol/messages.h"
#include "protocol/text_form.h"

namespace orbisk {

namespace {

// The 32-bit hash of a 64-bit integer: its low half XOR its high half.
std::int32_t Hash64(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

}  // namespace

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
  return "Token: " + MaskSecret(value.Token.Value()) + ", RegistrationResult: " + TextOf(value.RegistrationResult);
}

std::string ToString(const LoginResponse& value) {
  return "LoginResult: " + TextOf(value.LoginResult) + ", ServerVersion: " + TextOf(value.ServerVersion) +
         ", RedirectHost: " + value.RedirectHost.Value() + ", MyUserId: " + TextOf(value.MyUserId) +
         ", ServerMaintenanceEndTicksUtc: " + std::to_string(value.ServerMaintenanceEndTicksUtc);
}

}  // namespace orbisk

std::size_t std::hash<orbisk::UserId>::operator()(const orbisk::UserId& value) const noexcept {
  return static_cast<std::size_t>(static_cast<std::uint32_t>(orbisk::Hash64(value.Id)));
}

std::size_t std::hash<orbisk::ProtoGuid>::operator()(const orbisk::ProtoGuid& value) const noexcept {
  const auto first = static_cast<std::uint32_t>(orbisk::Hash64(value.FirstPart));
  const auto second = static_cast<std::uint32_t>(orbisk::Hash64(value.SecondPart));
  return static_cast<std::size_t>((first * 397u) ^ second);
}

std::size_t std::hash<orbisk::TimerId>::operator()(const orbisk::TimerId& value) const noexcept {
  return std::hash<std::string>{}(value.Id.Value());
}
