// StoreDesk: the sandbox's stand-in for the platform store's notice of a purchase. The client posts the offer it
// bought to "/store/purchase" on the sandbox's HTTP side, with the player's login token as a bearer authorization
// and the form fields "offer" (the OfferId) and "instance" (the UniqueOfferId as "<first>-<second>"). The desk grants
// the offer to the account that the token belongs to, once per instance (BankDesk::Buy), and pushes what it gave to
// that account's connection. It answers 200 when granted, 401 for a missing or unknown token, 400 for a malformed
// form, 404 for an offer the player does not hold and 409 for one already bought; each refusal is logged, never
// with the token.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "protocol/messages.h"

namespace httplib {
class Server;
}

namespace orbisk::sandbox {

class SandboxWorld;

class StoreDesk {
 public:
  static constexpr const char* kPath = "/store/purchase";
  // Runs a piece of work on the server's thread with its world and waits for it.
  using OnThread = std::function<void(const std::function<void(SandboxWorld&)>&)>;

  // What a notice asks for, read from its authorization header and its two form fields.
  struct Notice {
    std::string Token;
    std::int32_t OfferId = 0;
    ProtoGuid Instance;
  };
  // Why a notice is refused before any account is looked at, with the status it is answered with.
  struct Refusal {
    int Status = 400;
    std::string Why;
  };
  static std::variant<Notice, Refusal> Read(std::string_view authorization, std::string_view offer,
                                            std::string_view instance);

  static void Install(httplib::Server& http, OnThread onThread);
};

}  // namespace orbisk::sandbox
