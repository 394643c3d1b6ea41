/*
 * Turns help-desk operations into HTTP requests and hands back tasks for their results. An
 * operation narrows the caller's lifetime to this client's, refuses when the client is off, and
 * passes a path and a JSON body to Send; Forward then converts the reply text into a record, so a
 * parsing error rejects the task. The current ticket and user ids are cached in members and
 * mirrored in the preference store. Creating or listing tickets first needs a user id, which may
 * start a registration whose task is shared by those waiting.
 */
#include "services/support/help_desk_client.h"

#include <openssl/evp.h>

#include <charconv>

#include "core/errors.h"
#include "core/log.h"
#include "engine/http/http_client.h"
#include "engine/prefs/preference_store.h"
#include "services/percent_encode.h"
#include "services/secure_address.h"

namespace orbisk {

namespace {

// Ids are stored as decimal text, which holds the full 64 bits. The whole text must parse: "123"
// gives 123, while "123x", an empty text or a number too large gives -1, the mark for no id.
int64_t ReadId(const engine::PreferenceStore& prefs, std::string_view key) {
  const auto text = prefs.GetString(key, "-1");
  int64_t value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : -1;
}

// Resolves `task` from `from`, or rejects it with the same error.
template <class T, class U, class F>
void Forward(const Lifetime& owner, const std::shared_ptr<IPromiseTask<U>>& from,
             const std::shared_ptr<IPromiseTask<T>>& task, F&& convert) {
  // Both callbacks are tied to the owner, so a lifetime that has ended keeps the conversion from
  // touching objects that may be gone.
  from->Then(
      owner,
      [task, convert = std::forward<F>(convert)](const U& value) {
        // The converters parse replies and may throw; catching here turns that into a rejection of
        // the task instead of an exception inside the promise's callback.
        try {
          if constexpr (std::is_void_v<T>) {
            convert(value);
            task->Resolve();
          } else {
            task->Resolve(convert(value));
          }
        } catch (...) {
          task->Reject(std::current_exception());
        }
      },
      [task](const std::exception_ptr& error) { task->Reject(error); });
}

}  // namespace

std::optional<std::string> HelpDeskClient::Refusal(const HelpDeskSettings& settings) {
  if (settings.Token.empty() || settings.UserName.empty()) return "no help-desk account or token is set";
  if (IsSecureOrLoopback(settings.Url)) return std::nullopt;
  return "the help-desk address is neither HTTPS nor loopback";
}

HelpDeskClient::HelpDeskClient(engine::HttpClient& http, engine::PreferenceStore& prefs, IDispatcher& dispatcher,
                               HelpDeskSettings settings, GameUserId gameUserId)
    : _http(http),
      _prefs(prefs),
      _dispatcher(dispatcher),
      _settings(std::move(settings)),
      _gameUserId(std::move(gameUserId)) {
  // The credentials are encoded once, here. When the settings are refused the header text stays
  // empty, and the public calls that would send a request reject before they reach Send.
  if (const auto why = Refusal(_settings)) {
    Log::Format(LogType::Log, "The help desk is off: {0}", {*why});
  } else {
    _enabled = true;
    _auth = "Basic " + Base64(_settings.UserName + ":" + _settings.Token);
  }
  // Read even when the client is off, so the current ids can still be queried.
  _ticketId = ReadId(_prefs, kTicketKey);
  _userId = ReadId(_prefs, kUserKey);
}

// Ends the lifetime that Guard mixes into the callers' lifetimes, which cuts off callbacks that
// captured this client.
HelpDeskClient::~HelpDeskClient() { _life.Terminate(); }

// Operations use the result for their requests and continuations, because a caller's lifetime may
// outlast this client. A caller that has already ended is returned as it is, with no intersection
// to build.
Lifetime HelpDeskClient::Guard(const Lifetime& caller) const {
  if (caller.IsTerminated()) return caller;
  return Lifetimes::CreateIntersection({caller, _life.Lifetime()}).Lifetime();
}

// Passing -1 clears the current ticket: it is stored as "-1", which ReadId gives back as no id at
// the next start.
void HelpDeskClient::SetCurrentTicketId(int64_t id) {
  _ticketId = id;
  _prefs.SetString(kTicketKey, std::to_string(id));
  _prefs.Save();
}

void HelpDeskClient::SetCurrentUserId(int64_t id) {
  _userId = id;
  _prefs.SetString(kUserKey, std::to_string(id));
  _prefs.Save();
}

std::string HelpDeskClient::Base64(std::string_view text) {
  // Base64 needs four characters for each started group of three bytes, and EVP_EncodeBlock also
  // writes a terminating zero. Five bytes take 4 * ((5 + 2) / 3) + 1 = 9 places; the returned
  // length is 8, and the resize below drops the terminator.
  std::string out(4 * ((text.size() + 2) / 3) + 1, '\0');
  const int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size()));
  out.resize(static_cast<size_t>(length));
  return out;
}

template <class T>
HelpDeskClient::Task<T> HelpDeskClient::Make() {
  return PromiseTask<T>::Create(&_dispatcher);
}

// Gives a call on a disabled client the same kind of result as a failed request, so callers need
// one error path.
template <class T>
HelpDeskClient::Task<T> HelpDeskClient::Refused() {
  auto task = Make<T>();
  task->Reject(std::make_exception_ptr(InvalidOperationError("The help desk is off")));
  return task;
}

HelpDeskClient::Task<std::string> HelpDeskClient::Send(const Lifetime& owner, Method method, const std::string& path,
                                                       std::string body) {
  // Indexed by the value of Method, so the order here must match that enum: Get, Post, Put.
  static constexpr engine::HttpMethod kMethods[] = {engine::HttpMethod::Get, engine::HttpMethod::Post,
                                                    engine::HttpMethod::Put};
  // The path is appended without a separator, so the address must end in a slash and the path must
  // not start with one.
  engine::HttpRequest request{.Method = kMethods[static_cast<int>(method)],
                              .Url = _settings.Url + path,
                              .Headers = {{"Authorization", _auth}, {"Content-Type", "application/json"}},
                              .Body = std::move(body)};
  auto task = Make<std::string>();
  _http.Send(owner, std::move(request))
      ->Then(
          owner,
          [task, path](const engine::HttpResponse& response) {
            // An HTTP error status still arrives as a response, so it is turned into a rejection
            // here; the second callback handles a request that got no response.
            if (response.Ok()) {
              task->Resolve(response.Body);
              return;
            }
            Log::Format(LogType::Warning, "Help desk {0} failed: {1}", {path, response.Describe()});
            task->Reject(std::make_exception_ptr(IoError("The help desk answered " + response.Describe())));
          },
          [task](const std::exception_ptr& error) { task->Reject(error); });
  return task;
}

HelpDeskClient::Task<HelpDeskUser> HelpDeskClient::RegisterUser(const Lifetime& caller, const std::string& email) {
  const auto owner = Guard(caller);
  if (!_enabled) return Refused<HelpDeskUser>();
  // An unset function counts the same as a player whose id is not known yet. Without the id there
  // is no name to register under, so nothing is sent.
  const auto gameId = _gameUserId ? _gameUserId() : std::nullopt;
  if (!gameId) {
    auto task = Make<HelpDeskUser>();
    task->Reject(std::make_exception_ptr(InvalidOperationError("The player's id is not known yet")));
    return task;
  }
  auto task = Make<HelpDeskUser>();
  // The user's name is derived from the game id: 42 becomes "id42".
  Forward(owner, Send(owner, Method::Post, "users.json", HelpDeskJson::UserBody(email, "id" + std::to_string(*gameId))),
          task, [this, email](const std::string& reply) {
            // Parsing comes first, so a reply that throws leaves the stored e-mail and user id
            // untouched. The e-mail is set before the id because SetCurrentUserId also saves the
            // store, which covers both.
            auto user = HelpDeskJson::ReadUser(reply);
            _prefs.SetString(kEmailKey, email);
            SetCurrentUserId(user.Id);
            return user;
          });
  return task;
}

// A cached id resolves at once. Otherwise the caller joins a registration still in progress, or
// starts one if there is none or the last has finished; a failed registration is therefore retried
// by the next caller, not remembered.
HelpDeskClient::Task<int64_t> HelpDeskClient::UserId(const Lifetime& owner) {
  auto task = Make<int64_t>();
  if (_userId != -1) {
    task->Resolve(_userId);
    return task;
  }
  // One registration serves everyone who waits meanwhile, so two tickets never make two users.
  if (!_registering || _registering->Finished()) _registering = RegisterUser(owner);
  Forward(owner, _registering, task, [](const HelpDeskUser& user) { return user.Id; });
  return task;
}

HelpDeskClient::Task<std::vector<HelpDeskTicket>> HelpDeskClient::GetAllTickets(const Lifetime& caller) {
  const auto owner = Guard(caller);
  if (!_enabled) return Refused<std::vector<HelpDeskTicket>>();
  auto task = Make<std::vector<HelpDeskTicket>>();
  // The stored id, not the cached one: the screens may have moved it.
  const auto stored = ReadId(_prefs, kUserKey);
  // A known id is wrapped in a resolved task so that both cases continue through the same callback
  // below.
  auto userId = Make<int64_t>();
  if (stored != -1)
    userId->Resolve(stored);
  else
    userId = UserId(owner);
  userId->Then(
      owner,
      [this, owner, task](int64_t id) {
        // The request needs the id in its path, so it can be sent no earlier than here; its result
        // goes into the task already given to the caller.
        Forward(owner, Send(owner, Method::Get, "users/" + std::to_string(id) + "/tickets/requested.json"), task,
                [](const std::string& reply) { return HelpDeskJson::ReadTickets(reply); });
      },
      [task](const std::exception_ptr& error) { task->Reject(error); });
  return task;
}

HelpDeskClient::Task<HelpDeskTicket> HelpDeskClient::CreateTicket(const Lifetime& caller, const std::string& message,
                                                                  const TicketProperty* property) {
  const auto owner = Guard(caller);
  if (!_enabled) return Refused<HelpDeskTicket>();
  auto task = Make<HelpDeskTicket>();
  // The subject is taken now: the property belongs to the caller and may be gone when the registration answers.
  const auto subject = HelpDeskJson::SubjectOf(property);
  // The message and subject are captured by value because the callback may run after this call has
  // returned.
  UserId(owner)->Then(
      owner,
      [this, owner, task, message, subject](int64_t id) {
        const auto body = HelpDeskJson::TicketBody(message, id, subject, _settings.ProductTag);
        Forward(owner, Send(owner, Method::Post, "tickets.json", body), task, [this](const std::string& reply) {
          Log::Format(LogType::Log, "Help desk ticket created: {0}", {reply});
          // The current ticket changes after the reply has been parsed; if the request or the
          // parsing fails, the former ticket stays current.
          auto ticket = HelpDeskJson::ReadCreatedTicket(reply);
          SetCurrentTicketId(ticket.Id);
          return ticket;
        });
      },
      [task](const std::exception_ptr& error) { task->Reject(error); });
  return task;
}

HelpDeskClient::Task<std::string> HelpDeskClient::CreateCommentToLastTicket(const Lifetime& caller,
                                                                            const std::string& message) {
  const auto owner = Guard(caller);
  if (!_enabled) return Refused<std::string>();
  // Checked before sending, since the ticket id is part of the path.
  if (_ticketId == -1) {
    auto task = Make<std::string>();
    task->Reject(std::make_exception_ptr(InvalidOperationError("There is no current help-desk ticket")));
    return task;
  }
  auto task = Make<std::string>();
  Forward(owner,
          Send(owner, Method::Put, "tickets/" + std::to_string(_ticketId) + ".json",
               HelpDeskJson::CommentBody(message, _userId)),
          task, [message](const std::string& reply) {
            // The task carries the player's own message, not the reply, whose body is not parsed.
            Log::Format(LogType::Log, "Help desk comment added: {0}", {reply});
            return message;
          });
  return task;
}

std::optional<HelpDeskClient::Task<std::vector<HelpDeskComment>>> HelpDeskClient::GetLastTicketComments(
    const Lifetime& owner) {
  // The lifetime is not narrowed here because GetTicketComments does that itself.
  if (_ticketId == -1) return std::nullopt;
  return GetTicketComments(owner, _ticketId);
}

HelpDeskClient::Task<std::vector<HelpDeskComment>> HelpDeskClient::GetTicketComments(const Lifetime& caller,
                                                                                     int64_t ticketId) {
  const auto owner = Guard(caller);
  if (!_enabled) return Refused<std::vector<HelpDeskComment>>();
  auto task = Make<std::vector<HelpDeskComment>>();
  Forward(owner, Send(owner, Method::Get, "tickets/" + std::to_string(ticketId) + "/comments.json"), task,
          [](const std::string& reply) { return HelpDeskJson::ReadComments(reply); });
  return task;
}

HelpDeskClient::Task<HelpDeskUser> HelpDeskClient::GetUserByEmail(const Lifetime& caller, const std::string& email) {
  const auto owner = Guard(caller);
  if (!_enabled) return Refused<HelpDeskUser>();
  auto task = Make<HelpDeskUser>();
  // The address is percent-encoded because it goes into the query: a raw "+" or "&" there would
  // change its meaning.
  Send(owner, Method::Get, "users/search.json?query=email:" + PercentEncode(email))
      ->Then(
          owner,
          [this, owner, task, email](const std::string& reply) {
            try {
              int32_t count = 0;
              auto users = HelpDeskJson::ReadUsers(reply, count);
              if (count == 0) {
                // Registering also stores the new user's id and e-mail, whereas a user found by
                // the search is returned without changing the current one.
                Forward(owner, RegisterUser(owner, email), task, [](const HelpDeskUser& user) { return user; });
              } else if (count == 1 && !users.empty()) {
                task->Resolve(users.front());
              } else {
                // Several matches give no ground for choosing one. The throw is caught just below
                // and becomes the task's rejection.
                throw DataError("Zendesk: with such mail more than one " + email);
              }
            } catch (...) {
              task->Reject(std::current_exception());
            }
          },
          [task](const std::exception_ptr& error) { task->Reject(error); });
  return task;
}

}  // namespace orbisk
