/*
 * Runs HTTP transfers through libcurl's multi interface on one worker thread. Send checks the
 * request on the caller's thread, builds a Transfer with its curl handle ready, and queues it
 * under a mutex. Run takes the queue, drives the transfers, and passes each outcome to the main
 * thread, where Complete settles the task. Curl's callbacks fill the Transfer during the run.
 * Cancelling goes the other way: the end of an owner sets an atomic flag and wakes the worker.
 * Requests refused up front take the same route without a curl handle.
 */
#include "engine/http/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/log.h"
#include "core/string_ex.h"

namespace orbisk::engine {
namespace {

// CURLE_WRITE_ERROR is absent because it has more than one cause: Finish checks tooLarge to tell
// them apart. Codes not listed become HttpError::Transfer.
constexpr std::array<std::pair<CURLcode, HttpError>, 15> ErrorOfCode{{
    {CURLE_URL_MALFORMAT, HttpError::BadUrl},
    {CURLE_UNSUPPORTED_PROTOCOL, HttpError::SchemeRefused},
    {CURLE_COULDNT_RESOLVE_HOST, HttpError::Connect},
    {CURLE_COULDNT_RESOLVE_PROXY, HttpError::Connect},
    {CURLE_COULDNT_CONNECT, HttpError::Connect},
    {CURLE_OPERATION_TIMEDOUT, HttpError::Timeout},
    {CURLE_TOO_MANY_REDIRECTS, HttpError::TooManyRedirects},
    {CURLE_FILESIZE_EXCEEDED, HttpError::TooLarge},
    {CURLE_PEER_FAILED_VERIFICATION, HttpError::Tls},
    {CURLE_SSL_CONNECT_ERROR, HttpError::Tls},
    {CURLE_SSL_CERTPROBLEM, HttpError::Tls},
    {CURLE_SSL_CIPHER, HttpError::Tls},
    {CURLE_SSL_CACERT_BADFILE, HttpError::Tls},
    {CURLE_SSL_ISSUER_ERROR, HttpError::Tls},
    {CURLE_SSL_INVALIDCERTSTATUS, HttpError::Tls},
}};

HttpError ErrorOf(CURLcode code) {
  for (const auto& [c, error] : ErrorOfCode) {
    if (c == code) return error;
  }
  return HttpError::Transfer;
}

std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

bool HasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The scheme of `url` in lower case; empty when it does not parse as an address.
std::string SchemeOf(const std::string& url) {
  CURLU* parsed = curl_url();
  std::string scheme;
  char* part = nullptr;
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
    scheme = Lower(part);
    // Curl allocated the string, so curl_free must release it; Lower has already copied it.
    curl_free(part);
  }
  curl_url_cleanup(parsed);
  return scheme;
}

}  // namespace

// One request, shared by the caller's side (its owner and the dispatched callbacks) and the worker (the transfer).
struct Transfer : std::enable_shared_from_this<Transfer> {
  Transfer(LifetimeDefinition owner, HttpRequest request, HttpClient::Progress progress, IDispatcher& dispatcher)
      : owner(std::move(owner)),
        request(std::move(request)),
        progress(std::move(progress)),
        dispatcher(dispatcher),
        task(PromiseTask<HttpResponse>::Create(&dispatcher)) {}
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  ~Transfer() {
    // The handle goes first because it still refers to the header list and to members of this
    // object. A refused request has neither, and freeing a null list does nothing.
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  // Main thread.
  LifetimeDefinition owner;
  HttpRequest request;
  HttpClient::Progress progress;
  IDispatcher& dispatcher;
  std::shared_ptr<PromiseTask<HttpResponse>> task;

  // Both sides.
  std::atomic<bool> cancelled{false};
  std::atomic<int64_t> received{0};
  // -1 means the size is not known; ReportProgress turns it into an empty Total.
  std::atomic<int64_t> total{-1};
  std::atomic<bool> progressPending{false};

  // Worker thread once handed over.
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::array<char, CURL_ERROR_SIZE> errorText{};
  // Written by the worker until Finish dispatches, then read only on the main thread. That
  // handover is why it needs no lock.
  HttpResponse response;
  bool tooLarge = false;
  // Refused before any transfer began.
  std::optional<HttpError> refused;

  // On the main thread: resolves with the response, or rejects when the owner has ended meanwhile.
  void Complete(std::exception_ptr error) {
    if (task->Finished()) return;
    // The owner can end after the worker has finished but before this runs, so even a complete
    // response is rejected here. The cancel path in Run relies on this check too: it passes no
    // error of its own.
    if (!error && owner.IsTerminated())
      error = std::make_exception_ptr(ObjectDisposedError("HttpRequest", "The owner of the request has ended"));
    if (error) {
      task->Reject(error);
    } else {
      task->Resolve(std::move(response));
    }
    // This also runs the cancel action added in Send, which is harmless by now because the worker
    // has no more use for the flag.
    owner.Terminate();
  }
};

// The mutex guards incoming and stopping. The multi handle belongs to the worker; other threads
// may only call curl_multi_wakeup on it.
struct HttpClient::Impl {
  explicit Impl(IDispatcher& dispatcher) : dispatcher(dispatcher) {
    static std::once_flag global;
    // Curl's global setup must come before its other calls and is done once per process, however
    // many clients are made.
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi = curl_multi_init();
    worker = std::thread([this] { Run(); });
  }
  ~Impl() { curl_multi_cleanup(multi); }

  void Stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    // Without the wakeup the worker could sleep out its poll of up to one second. The lock is
    // already released, since Run needs it to see the flag and leave.
    curl_multi_wakeup(multi);
    worker.join();
  }

  void Hand(std::shared_ptr<Transfer> transfer) {
    {
      std::lock_guard lock(mutex);
      incoming.push_back(std::move(transfer));
    }
    // A wakeup sent while the worker is not polling makes its next poll return at once, so the new
    // request is not left waiting.
    curl_multi_wakeup(multi);
  }

  void Run();
  void Finish(const std::shared_ptr<Transfer>& transfer, CURLcode code);

  IDispatcher& dispatcher;
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::vector<std::shared_ptr<Transfer>> incoming;
  bool stopping = false;
  std::atomic<size_t> active{0};
  std::thread worker;
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  // The limit itself is allowed: with a limit of 100 and 90 bytes held, 10 more pass, but 20 more
  // give 110 and are refused. Returning fewer bytes than offered makes curl stop with
  // CURLE_WRITE_ERROR.
  if (transfer.response.Body.size() + n > transfer.request.MaxResponseBytes) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.response.Body.append(data, n);
  return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::string_view line(data, size * count);
  // Every response of a redirect chain starts with its status line; only the last one's headers are kept.
  if (line.starts_with("HTTP/")) {
    transfer.response.Headers.clear();
  } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
    transfer.response.Headers.emplace_back(StringEx::Trim(line.substr(0, colon)),
                                           StringEx::Trim(line.substr(colon + 1)));
  }
  return size * count;
}

void ReportProgress(const std::shared_ptr<Transfer>& transfer) {
  if (!transfer->progress || transfer->progressPending.exchange(true)) return;
  // Coalesced: at most one report waits on the main thread, and it reads the newest counts when it runs.
  transfer->dispatcher.Dispatch([transfer] {
    // Cleared before the counts are read: bytes that arrive after the read then queue a new
    // report. Cleared afterwards, they could go unreported.
    transfer->progressPending = false;
    if (transfer->task->Finished() || transfer->owner.IsTerminated()) return;
    const int64_t total = transfer->total;
    HttpProgress report{.Received = transfer->received,
                        .Total = total >= 0 ? std::optional<int64_t>(total) : std::nullopt};
    try {
      transfer->progress(report);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  });
}

// Also aborts a transfer whose owner has ended.
int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  // A nonzero return makes curl abort the transfer. Complete then rejects the task because the
  // owner has ended.
  if (transfer.cancelled) return 1;
  // Curl passes 0 while the size is unknown, so total keeps its -1.
  if (downloadTotal > 0) transfer.total = downloadTotal;
  // Curl calls this even when nothing has arrived, so only a changed count is reported. The shared
  // pointer keeps the transfer alive until the report has run.
  if (downloaded != transfer.received.exchange(downloaded)) ReportProgress(transfer.shared_from_this());
  return 0;
}

}  // namespace

// Fills in the response on the worker, and dispatches only when nothing more will be written to
// it. A status such as 404 is no transport error: Error stays None and Status is 404.
void HttpClient::Impl::Finish(const std::shared_ptr<Transfer>& transfer, CURLcode code) {
  HttpResponse& response = transfer->response;
  // A refused request has no curl handle to query, so this branch must come first; `code` is
  // ignored.
  if (const std::optional<HttpError> refused = transfer->refused) {
    response.Error = *refused;
    response.ErrorText = response.Error == HttpError::BadUrl ? "The address does not parse"
                                                             : "Only http and https addresses are fetched";
  } else {
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    response.Status = status;
    char* url = nullptr;
    if (curl_easy_getinfo(transfer->easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url) response.Url = url;
    if (code != CURLE_OK) {
      response.Error = code == CURLE_WRITE_ERROR && transfer->tooLarge ? HttpError::TooLarge : ErrorOf(code);
      response.ErrorText = transfer->errorText[0] ? transfer->errorText.data() : curl_easy_strerror(code);
      // Part of a body may have arrived before the failure; callers never see it.
      response.Body.clear();
    }
  }
  dispatcher.Dispatch([transfer] { transfer->Complete(nullptr); });
}

void HttpClient::Impl::Run() {
  std::vector<std::shared_ptr<Transfer>> running;
  // The handle must leave the multi before the erase, which may release the last reference and
  // clean the handle up.
  const auto drop = [&](auto it) {
    curl_multi_remove_handle(multi, (*it)->easy);
    --active;
    return running.erase(it);
  };
  for (;;) {
    std::vector<std::shared_ptr<Transfer>> fresh;
    {
      std::lock_guard lock(mutex);
      if (stopping) break;
      // Swapping keeps the lock short, so Send does not wait behind network work.
      fresh.swap(incoming);
    }
    for (auto& transfer : fresh) {
      if (transfer->refused) {
        // Refusals are completed from here rather than in Send, so their tasks settle through the
        // dispatcher like the others.
        Finish(transfer, CURLE_OK);
        --active;
        continue;
      }
      curl_multi_add_handle(multi, transfer->easy);
      running.push_back(std::move(transfer));
    }
    // Comes before curl_multi_perform, so a request cancelled while still queued never touches the
    // network.
    for (auto it = running.begin(); it != running.end();) {
      if (!(*it)->cancelled) {
        ++it;
        continue;
      }
      dispatcher.Dispatch([transfer = *it] { transfer->Complete(nullptr); });
      it = drop(it);
    }

    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = std::ranges::find_if(running, [&](const auto& t) { return t->easy == message->easy_handle; });
      if (it == running.end()) continue;
      // The result is read before drop, because removing the handle invalidates the message.
      Finish(*it, message->data.result);
      drop(it);
    }
    // Sleeps until a socket is ready, a wakeup comes or a second passes.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  // The client is going away: what it did not finish is rejected, on the main thread like every completion.
  std::vector<std::shared_ptr<Transfer>> unfinished;
  {
    std::lock_guard lock(mutex);
    unfinished.swap(incoming);
  }
  // Queued requests were counted by Send but never reached running, so drop will not count them
  // down.
  active -= unfinished.size();
  for (auto it = running.begin(); it != running.end();) {
    unfinished.push_back(*it);
    it = drop(it);
  }
  const auto closed = std::make_exception_ptr(ObjectDisposedError("HttpClient", "The HTTP client has closed"));
  for (auto& transfer : unfinished) dispatcher.Dispatch([transfer, closed] { transfer->Complete(closed); });
}

HttpClient::HttpClient(IDispatcher& dispatcher) : _impl(std::make_shared<Impl>(dispatcher)) {}

HttpClient::~HttpClient() { _impl->Stop(); }

size_t HttpClient::ActiveRequests() const { return _impl->active; }

HttpClient::Task HttpClient::Send(const Lifetime& owner, HttpRequest request, Progress progress) {
  for (const auto& [name, value] : request.Headers) {
    // A line break would start another header line, and a colon in the name would move the point
    // where name and value split.
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
      throw ArgumentError("A header name or value is malformed", "request");
  }
  auto definition = Lifetimes::Define(owner, "HttpRequest");
  if (definition.IsTerminated()) {
    auto task = PromiseTask<HttpResponse>::Create(&_impl->dispatcher);
    task->Reject(std::make_exception_ptr(ObjectDisposedError("HttpRequest", "The owner of the request has ended")));
    return task;
  }

  // Read before the request is moved into the transfer.
  const std::string scheme = SchemeOf(request.Url);
  auto transfer =
      std::make_shared<Transfer>(std::move(definition), std::move(request), std::move(progress), _impl->dispatcher);
  if (scheme.empty()) {
    transfer->refused = HttpError::BadUrl;
  } else if (scheme != "http" && scheme != "https") {
    transfer->refused = HttpError::SchemeRefused;
  } else {
    // Refers to the transfer's own copy, since curl keeps a pointer to the body instead of copying
    // it.
    const HttpRequest& r = transfer->request;
    CURL* easy = transfer->easy = curl_easy_init();
    if (!easy) throw InvalidOperationError("The HTTP library cannot start a transfer");
    curl_easy_setopt(easy, CURLOPT_URL, r.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, scheme == "https" ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // Curl takes -1 as unlimited, so negative values become 0, which allows no redirect.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long{std::max(r.MaxRedirects, 0)});
    // Zero would select curl's default here and no limit at all for the total below, so both are
    // at least 1 ms.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(std::max<int64_t>(r.ConnectTimeout.count(), 1)));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(std::max<int64_t>(r.TotalTimeout.count(), 1)));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for timeouts, which does not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Fails early when the server declares too large a size; OnBody catches what was not declared
    // or grows when decompressed.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(r.MaxResponseBytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, transfer.get());
    if (r.Method != HttpMethod::Get) {
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.Body.size()));
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.Body.c_str());
      // The POST options already send the body; this changes only the method word.
      if (r.Method == HttpMethod::Put) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
    }
    for (const auto& [name, value] : r.Headers)
      transfer->headers = curl_slist_append(transfer->headers, (name + ": ").append(value).c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    // Runs on the worker, which holds the transfer while the library may call this.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
  }

  // The action is held by the transfer's own lifetime, so a strong pointer would form a cycle. The
  // weak client pointer lets the action run after the client is gone.
  std::weak_ptr<Transfer> weak = transfer;
  std::weak_ptr<Impl> impl = _impl;
  transfer->owner.Lifetime().AddAction([weak, impl] {
    const auto alive = weak.lock();
    const auto client = impl.lock();
    if (!alive || !client) return;
    // Set before the wakeup, so the woken worker finds it.
    alive->cancelled = true;
    curl_multi_wakeup(client->multi);
  });
  // Counted before the handover, because the worker may count down at once and an unsigned count
  // would wrap below zero.
  ++_impl->active;
  Task task = transfer->task;
  _impl->Hand(std::move(transfer));
  return task;
}

}  // namespace orbisk::engine
