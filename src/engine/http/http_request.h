// What to fetch and within which bounds. Only http and https are fetched, also after redirects; an https request
// never follows a redirect down to plain http.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace orbisk::engine {

enum class HttpMethod { Get, Post, Put };

struct HttpRequest {
  HttpMethod Method = HttpMethod::Get;
  std::string Url;
  // Names and values must not hold line breaks (ArgumentError when sent).
  std::vector<std::pair<std::string, std::string>> Headers;
  // Sent with Post and Put; ignored with Get.
  std::string Body;
  std::chrono::milliseconds ConnectTimeout = std::chrono::seconds(10);
  // The whole exchange, redirects included.
  std::chrono::milliseconds TotalTimeout = std::chrono::seconds(60);
  // Bytes of the body after decompression; more fails the request.
  size_t MaxResponseBytes = size_t{64} << 20;
  int MaxRedirects = 5;

  static HttpRequest Get(std::string url) { return {.Url = std::move(url)}; }
  static HttpRequest Post(std::string url, std::string body, std::string contentType) {
    return {.Method = HttpMethod::Post,
            .Url = std::move(url),
            .Headers = {{"Content-Type", std::move(contentType)}},
            .Body = std::move(body)};
  }
};

}  // namespace orbisk::engine
