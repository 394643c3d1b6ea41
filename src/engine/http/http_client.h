// HTTP requests on one worker thread, completed on the main thread.
//
// The worker runs every transfer; results and progress reach the caller through the dispatch hook, which must run
// the action on the main thread (the game's frame dispatcher). Each request names its owner: when that lifetime ends
// the transfer is aborted and its callbacks never run.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "core/lifetime.h"
#include "engine/http/http_request.h"
#include "engine/http/http_response.h"

namespace orbisk::engine {

class HttpClient {
 public:
  using Action = std::function<void()>;
  // Hands an action to the main thread; called from the worker and from Send.
  using Dispatch = std::function<void(Action)>;
  using Done = std::function<void(const HttpResponse&)>;
  using Progress = std::function<void(const HttpProgress&)>;

  explicit HttpClient(Dispatch dispatch);
  // Aborts what is running; no callback runs afterwards.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts the request. `done` runs once on the main thread, always later than this call, with the response or the
  // transport error; `progress` runs before it as bytes arrive. Nothing runs if `owner` ends first. ArgumentError
  // for headers with line breaks; an owner that has already ended starts nothing.
  void Send(const Lifetime& owner, HttpRequest request, Done done, Progress progress = {});

  // Requests started and not yet handed to the dispatcher: zero when the network side is idle.
  size_t ActiveRequests() const;

 private:
  struct Impl;
  std::shared_ptr<Impl> _impl;
};

}  // namespace orbisk::engine
