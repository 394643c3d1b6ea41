// Talks to the help desk's REST interface (JSON, Basic authentication with an API token): registers a help-desk
// user for the player, creates tickets, adds the player's follow-ups to the current ticket, lists the player's
// tickets and reads a ticket's comments.
//
// The account and token are settings without defaults, and the token is never logged. The client is off (every
// call rejects with InvalidOperationError, nothing is sent) without a token, or when the address is neither HTTPS
// nor a loopback address. Every call returns a task that resolves on the main thread, or rejects with the failure:
// a failed registration fails the ticket that waited for it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/promise_task.h"
#include "services/support/help_desk_records.h"

namespace orbisk {
namespace engine {
class HttpClient;
class PreferenceStore;
}  // namespace engine

struct HelpDeskSettings {
  // The API root, ending in "/api/v2/"; every request path is appended to it.
  std::string Url;
  // The agent account's e-mail address followed by "/token".
  std::string UserName;
  std::string Token;
  // The first tag of every ticket: the product's name in lower case.
  std::string ProductTag = "orbisk";
};

class HelpDeskClient {
 public:
  template <class T>
  using Task = std::shared_ptr<IPromiseTask<T>>;
  // The player's game user id, from the state above; nothing before it exists.
  using GameUserId = std::function<std::optional<int64_t>()>;

  static constexpr std::string_view kTicketKey = "ZendeskLastTicketId";
  static constexpr std::string_view kUserKey = "ZendeskUserId";
  static constexpr std::string_view kEmailKey = "ZendeskRegistrationByEmail";

  // Why these settings leave the client off; nothing when they are usable.
  static std::optional<std::string> Refusal(const HelpDeskSettings& settings);

  // The http client, store and dispatcher must outlive this client. Requests still running when it goes are
  // dropped: their tasks never finish.
  HelpDeskClient(engine::HttpClient& http, engine::PreferenceStore& prefs, IDispatcher& dispatcher,
                 HelpDeskSettings settings, GameUserId gameUserId);
  ~HelpDeskClient();
  HelpDeskClient(const HelpDeskClient&) = delete;
  HelpDeskClient& operator=(const HelpDeskClient&) = delete;

  bool Enabled() const noexcept { return _enabled; }
  // -1: none; the next message opens a new ticket. Writing stores it at once.
  int64_t CurrentTicketId() const noexcept { return _ticketId; }
  void SetCurrentTicketId(int64_t id);
  // -1: the player has no help-desk user yet.
  int64_t CurrentUserId() const noexcept { return _userId; }
  void SetCurrentUserId(int64_t id);

  // The tickets the player has requested (first page), registering the player first when needed.
  Task<std::vector<HelpDeskTicket>> GetAllTickets(const Lifetime& owner);
  // Registers the player first when needed; the new ticket becomes the current one.
  Task<HelpDeskTicket> CreateTicket(const Lifetime& owner, const std::string& message,
                                    const TicketProperty* property = nullptr);
  // Resolves with the message sent. InvalidOperationError without a current ticket; nothing is sent then.
  Task<std::string> CreateCommentToLastTicket(const Lifetime& owner, const std::string& message);
  // Nothing when there is no current ticket.
  std::optional<Task<std::vector<HelpDeskComment>>> GetLastTicketComments(const Lifetime& owner);
  Task<std::vector<HelpDeskComment>> GetTicketComments(const Lifetime& owner, int64_t ticketId);
  // The user with that address, registered when there is none. DataError when several have it.
  Task<HelpDeskUser> GetUserByEmail(const Lifetime& owner, const std::string& email);
  Task<HelpDeskUser> RegisterUser(const Lifetime& owner, const std::string& email = {});

  static std::string Base64(std::string_view text);

 private:
  enum class Method { Get, Post, Put };
  // The reply's body on a 2xx status; else the task rejects with IoError naming the status.
  Task<std::string> Send(const Lifetime& owner, Method method, const std::string& path, std::string body = {});
  // The current user, or a registration shared by everyone who waits for one.
  Task<int64_t> UserId(const Lifetime& owner);
  // The caller's lifetime cut short by this client's end, for every callback that reaches back into it.
  Lifetime Guard(const Lifetime& caller) const;
  template <class T>
  Task<T> Make();
  template <class T>
  Task<T> Refused();

  engine::HttpClient& _http;
  engine::PreferenceStore& _prefs;
  IDispatcher& _dispatcher;
  HelpDeskSettings _settings;
  GameUserId _gameUserId;
  std::string _auth;
  bool _enabled = false;
  int64_t _ticketId = -1, _userId = -1;
  Task<HelpDeskUser> _registering;
  LifetimeDefinition _life = Lifetimes::Define(Lifetime::Eternal(), "HelpDeskClient");
};

}  // namespace orbisk
