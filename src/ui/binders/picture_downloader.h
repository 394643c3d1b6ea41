// How URLToImageBinder gets a picture from an address: IPictureDownloader, and the HTTP one the client uses.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/lifetime.h"
#include "core/promise_task.h"
#include "engine/http/http_client.h"
#include "engine/render/texture.h"

namespace orbisk {

class IPictureDownloader {
 public:
  using Task = std::shared_ptr<IPromiseTask<std::optional<engine::Sprite>>>;
  virtual ~IPictureDownloader() = default;
  // The picture at `url`, resolved on the main thread; nullopt when nothing usable arrived (a transport error, a
  // status other than 2xx, a body that is no picture). Ending `owner` drops the download.
  virtual Task Download(const Lifetime& owner, const std::string& url) = 0;
};

// GET without cache or retry; the picture becomes one sprite of the whole texture.
class HttpPictureDownloader final : public IPictureDownloader {
 public:
  explicit HttpPictureDownloader(engine::HttpClient& http) : _http(http) {}
  Task Download(const Lifetime& owner, const std::string& url) override;

 private:
  engine::HttpClient& _http;
};

}  // namespace orbisk
