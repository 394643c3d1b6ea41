// HTTP requests on one worker thread, completed on the main thread.
//
// The worker runs every transfer; results and progress reach the main thread through the dispatcher (the frame
// dispatcher), which must outlive the client. Send from the main thread only. Each request names its owner: when that
// lifetime ends the transfer is aborted.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "core/dispatcher.h"
#include "core/lifetime.h"
#include "core/promise_task.h"
#include "engine/http/http_request.h"
#include "engine/http/http_response.h"

namespace orbisk::engine {

class HttpClient {
 public:
  using Progress = std::function<void(const HttpProgress&)>;
  using Task = std::shared_ptr<IPromiseTask<HttpResponse>>;

  explicit HttpClient(IDispatcher& dispatcher);
  // Aborts what is running; those tasks are rejected with ObjectDisposedError, on the main thread.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the request. The task resolves on the main thread, always after this call has returned, with the
  // response; a transport error is a response too (Error set), never a rejection. `progress` runs on the main thread
  // as bytes arrive, before the task resolves. Ending `owner` aborts the transfer and rejects the task with
  // ObjectDisposedError; an owner that has already ended starts nothing. ArgumentError for malformed headers.
  Task Send(const Lifetime& owner, HttpRequest request, Progress progress = {});

  // Requests started and not yet handed to the dispatcher: zero when the network side is idle.
  size_t ActiveRequests() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> _impl;
};

}  // namespace orbisk::engine
