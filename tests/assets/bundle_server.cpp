/*
 * Serves files from memory on a loopback port and gives each test its own content folder and
 * hand-stepped frames. The server's thread answers requests while the test thread replaces files
 * and reads hit counts, so both sides go through one mutex. RunUntil pumps the dispatcher and then
 * steps the stage, until its condition holds or time runs out.
 */
#include "bundle_server.h"

#include <chrono>
#include <random>

#include "support/zip_bytes.h"

namespace orbisk::assets::testing {

std::vector<std::byte> MakeZip(const std::map<std::string, std::string>& entries) {
  return test::ZipBytes({entries.begin(), entries.end()});
}

std::string Text(std::span<const std::byte> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

BundleServer::BundleServer() {
  _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    std::lock_guard lock(_mutex);
    // Counted before the lookup, so requests answered with 404 count as hits too.
    ++_hits[request.path];
    auto it = _files.find(request.path);
    if (it == _files.end()) {
      response.status = 404;
      return;
    }
    response.status = it->second.first;
    response.set_content(it->second.second, "application/octet-stream");
  });
  _server.set_keep_alive_max_count(1);
  // Binding happens before the thread starts, so the port is known to Url as soon as the
  // constructor returns.
  _port = _server.bind_to_any_port("127.0.0.1");
  _thread = std::thread([this] { _server.listen_after_bind(); });
  while (!_server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

BundleServer::~BundleServer() {
  // Stopping makes the listening call return; without it the join would wait forever.
  _server.stop();
  _thread.join();
}

void BundleServer::Put(const std::string& path, std::string body, int status) {
  std::lock_guard lock(_mutex);
  _files[path] = {status, std::move(body)};
}

int BundleServer::Hits(const std::string& path) const {
  std::lock_guard lock(_mutex);
  auto it = _hits.find(path);
  return it == _hits.end() ? 0 : it->second;
}

BundleTest::BundleTest() {
  dispatcher.BindToCurrentThread();
  folder = std::filesystem::temp_directory_path() /
           ("orbisk-assets-" + std::to_string(std::random_device()()) + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder / "content");
  ContentRoot::SetOverride(folder / "content");
}

BundleTest::~BundleTest() {
  ContentRoot::SetOverride(std::nullopt);
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

bool BundleTest::RunUntil(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    dispatcher.PumpActionQueue();
    stage.Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void BundleTest::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    dispatcher.PumpActionQueue();
    stage.Step(1.0 / 60);
  }
}

}  // namespace orbisk::assets::testing
