/*
 * Takes store notices over HTTP and turns each into a purchase in the sandbox world. Read checks
 * the notice's form without touching the world; the handler then passes the work to onThread,
 * where the token is matched to an account and BankDesk decides. The outcome comes back through
 * locals of the handler, which writes the response once onThread returns.
 */
#include "sandbox/store_desk.h"

#include <httplib.h>

#include <charconv>
#include <optional>
#include <string>

#include "core/log.h"
#include "sandbox/bank_desk.h"
#include "sandbox/call_context.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::sandbox {
namespace {

// The whole text must be one number in T's range: "12x", a leading space, an overflow and an empty
// text all give nullopt.
template <class T>
std::optional<T> Number(std::string_view text) {
  T value{};
  const auto* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  return value;
}

// Reads two signed numbers joined by a dash: "-5-7" splits at index 2 into -5 and 7.
std::optional<ProtoGuid> InstanceOf(std::string_view text) {
  // The first part may be negative, so the parts are split at the dash after the first character.
  const auto dash = text.find('-', 1);
  if (dash == std::string::npos) return std::nullopt;
  const auto first = Number<std::int64_t>(text.substr(0, dash));
  const auto second = Number<std::int64_t>(text.substr(dash + 1));
  if (!first || !second) return std::nullopt;
  ProtoGuid guid;
  guid.FirstPart = *first;
  guid.SecondPart = *second;
  return guid;
}

void Refuse(httplib::Response& response, int status, const std::string& why) {
  Log::Warning("Sandbox: a store notice is refused: " + why);
  response.status = status;
  response.set_content(why, "text/plain");
}

}  // namespace

std::variant<StoreDesk::Notice, StoreDesk::Refusal> StoreDesk::Read(std::string_view authorization,
                                                                    std::string_view offer, std::string_view instance) {
  constexpr std::string_view kBearer = "Bearer ";
  if (!authorization.starts_with(kBearer) || authorization.size() == kBearer.size())
    return Refusal{401, "the notice is not signed with a login token"};
  const auto offerId = Number<std::int32_t>(offer);
  const auto guid = InstanceOf(instance);
  if (!offerId || !guid) return Refusal{400, "the notice names no offer instance"};
  // The token is copied because the handler passes views of temporary strings, which are gone once
  // the call's statement ends.
  return Notice{std::string(authorization.substr(kBearer.size())), *offerId, *guid};
}

void StoreDesk::Install(httplib::Server& http, OnThread onThread) {
  http.Post(kPath, [onThread](const httplib::Request& request, httplib::Response& response) {
    auto read = Read(request.get_header_value("Authorization"), request.get_param_value("offer"),
                     request.get_param_value("instance"));
    if (const auto* refusal = std::get_if<Refusal>(&read)) return Refuse(response, refusal->Status, refusal->Why);
    const auto& [token, offerId, instance] = std::get<Notice>(read);
    int status = 200;
    std::string why;
    // The lambda holds status, why, token and the ids by reference, so onThread must finish the
    // work before it returns; queueing it for later would leave these references dangling and
    // answer 200 too early.
    onThread([&](SandboxWorld& world) {
      std::optional<Account> account = world.Accounts().FindByToken(token);
      if (!account) {
        status = 401;
        why = "the login token belongs to no account";
        return;
      }
      Outbox pushes;
      CallContext call(world, account, pushes);
      switch (BankDesk::Buy(call, offerId, instance)) {
        case BankDesk::Purchase::Granted: break;
        case BankDesk::Purchase::UnknownOffer:
          status = 404;
          why = "account " + std::to_string(account->Id) + " holds no offer " + std::to_string(offerId) +
                " of instance " + BankDesk::Key(instance);
          return;
        case BankDesk::Purchase::AlreadyBought:
          status = 409;
          why =
              "account " + std::to_string(account->Id) + " has bought instance " + BankDesk::Key(instance) + " already";
          return;
      }
      // Reached only after a granted purchase, since the other cases return from the lambda; with
      // no Deliver set, the purchase still stands and the pushes are dropped.
      if (world.Deliver) world.Deliver(account->Id, pushes);
    });
    if (status != 200) return Refuse(response, status, why);
    response.set_content("granted", "text/plain");
  });
}

}  // namespace orbisk::sandbox
