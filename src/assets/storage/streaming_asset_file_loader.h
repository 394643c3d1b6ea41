// Reads one read-only file shipped with the program (below the local bundle root), or fetched by URL when that root
// is a server, and delivers its bytes through one task. A file that is missing, or an answer that is not a success,
// rejects the task with IoError instead of leaving it waiting for ever.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/promise_task.h"
#include "engine/http/http_client.h"

namespace orbisk::assets {

class StreamingAssetFileLoader {
 public:
  using Task = std::shared_ptr<PromiseTask<std::vector<std::byte>>>;

  // `root` is a folder or an http(s) URL; `filePath` is relative to it and may not climb out of it (ArgumentError).
  StreamingAssetFileLoader(std::string root, const std::string& filePath, IDispatcher& dispatcher,
                           engine::HttpClient* http = nullptr);
  ~StreamingAssetFileLoader();
  StreamingAssetFileLoader(const StreamingAssetFileLoader&) = delete;
  StreamingAssetFileLoader& operator=(const StreamingAssetFileLoader&) = delete;

  // The same task on every call; the file is read once. ObjectDisposedError after Dispose.
  Task Result();
  // Ends a transfer under way.
  void Dispose();
  const std::string& FullPath() const noexcept { return _fullPath; }

 private:
  std::string _fullPath;
  IDispatcher& _dispatcher;
  engine::HttpClient* _http;
  Task _task;
  LifetimeDefinition _transfer = Lifetimes::Define(Lifetime::Eternal());
  bool _disposed = false;
};

}  // namespace orbisk::assets
