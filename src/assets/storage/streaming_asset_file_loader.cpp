/*
 * Checks and joins the path at construction, starts the read or fetch on the first call to Result,
 * and gives later callers the same task. A local file is read in full during that call; web
 * content settles the task from an HTTP callback.
 */
#include "assets/storage/streaming_asset_file_loader.h"

#include <filesystem>

#include "core/errors.h"
#include "core/whole_file.h"

namespace orbisk::assets {

StreamingAssetFileLoader::StreamingAssetFileLoader(std::string root, const std::string& filePath,
                                                   IDispatcher& dispatcher, engine::HttpClient* http)
    : _dispatcher(dispatcher), _http(http) {
  for (const auto& part : std::filesystem::path(filePath)) {
    // Each part is judged alone, so "a/../b" is refused although it would stay inside. A path such
    // as "/a" fails on its first part.
    if (part == ".." || part.has_root_directory()) throw ArgumentError("Not a path inside the content: " + filePath);
  }
  // An empty root gets no slash, which would turn a relative path into an absolute one.
  if (!root.empty() && !root.ends_with('/')) root += '/';
  _fullPath = root + filePath;
}

StreamingAssetFileLoader::~StreamingAssetFileLoader() { _transfer.Terminate(); }

StreamingAssetFileLoader::Task StreamingAssetFileLoader::Result() {
  if (_disposed) throw ObjectDisposedError("", "The file loader is disposed");
  if (_task) return _task;
  _task = PromiseTask<std::vector<std::byte>>::Create(&_dispatcher);
  const bool web = _fullPath.starts_with("http://") || _fullPath.starts_with("https://");
  if (!web) {
    if (auto bytes = ReadWholeFile<std::vector<std::byte>>(_fullPath)) {
      _task->Resolve(std::move(*bytes));
    } else {
      _task->Reject(std::make_exception_ptr(IoError("No file " + _fullPath)));
    }
    return _task;
  }
  if (!_http) throw InvalidOperationError("No HTTP client to fetch " + _fullPath);
  // The callbacks hold the task and a copy of the address, not the loader itself.
  auto task = _task;
  const std::string url = _fullPath;
  // One lifetime bounds both the request and its handlers, so Dispose and the destructor end them
  // together.
  _http->Send(_transfer.Lifetime(), engine::HttpRequest::Get(url))
      ->Then(
          _transfer.Lifetime(),
          [task, url](const engine::HttpResponse& response) {
            if (!response.Ok()) {
              task->Reject(std::make_exception_ptr(IoError("Fetching " + url + ": " + response.Describe())));
              return;
            }
            task->Resolve(std::vector<std::byte>(response.Bytes().begin(), response.Bytes().end()));
          },
          [task](const std::exception_ptr& error) { task->Reject(error); });
  return _task;
}

void StreamingAssetFileLoader::Dispose() {
  _disposed = true;
  _transfer.Terminate();
}

}  // namespace orbisk::assets
