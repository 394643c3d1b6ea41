// A content server on the loopback interface for the bundle tests, with a frame loop that pumps the main-thread
// dispatcher, and helpers that make zip bundles and manifests in memory.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "assets/bundles/content_root.h"
#include "assets/bundles/resource_container.h"
#include "core/frame_dispatcher.h"
#include "engine/http/http_client.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/stage.h"
#include "support/log_capture.h"

namespace orbisk::assets::testing {

// The bytes of a zip file holding the given entries.
std::vector<std::byte> MakeZip(const std::map<std::string, std::string>& entries);
std::string Text(std::span<const std::byte> bytes);

class BundleServer {
 public:
  BundleServer();
  ~BundleServer();
  void Put(const std::string& path, std::string body, int status = 200);
  void Put(const std::string& path, std::span<const std::byte> body) { Put(path, Text(body)); }
  int Hits(const std::string& path) const;
  std::string Url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

 private:
  httplib::Server _server;
  std::thread _thread;
  int _port = 0;
  mutable std::mutex _mutex;
  std::map<std::string, std::pair<int, std::string>> _files;
  std::map<std::string, int> _hits;
};

struct BundleTest : ::testing::Test {
  BundleTest();
  ~BundleTest() override;

  // Steps frames until `done` holds; false after five seconds.
  bool RunUntil(const std::function<bool()>& done);
  void Frames(int count);

  LogCapture log;
  std::filesystem::path folder;
  FrameDispatcher dispatcher;
  engine::Stage stage{engine::DeviceInfo{.screenWidth = 64, .screenHeight = 64, .dpi = 96, .processorCount = 2}};
  engine::Handle<engine::SceneObject> host = engine::SceneObject::Create("Routines");
  engine::RoutineProvider routines{host->AddComponent<engine::EmptyBehaviour>()};
  engine::HttpClient http{dispatcher};
  BundleServer server;
};

}  // namespace orbisk::assets::testing
