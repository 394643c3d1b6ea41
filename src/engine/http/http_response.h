// The outcome of a request: either a transport error (nothing usable arrived) or a status with headers and body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbisk::engine {

enum class HttpError {
  None,
  BadUrl,
  SchemeRefused,  // not http or https, at the start or after a redirect
  Connect,        // no such host, refused, unreachable
  Timeout,
  TooManyRedirects,
  TooLarge,
  Tls,  // the certificate did not check out, or the secure handshake failed
  Transfer,
};

std::string_view HttpErrorName(HttpError error);

struct HttpResponse {
  HttpError Error = HttpError::None;
  // The transport's own words, for the log.
  std::string ErrorText;
  // 0 when no response arrived.
  long Status = 0;
  // Of the final response, in arrival order.
  std::vector<std::pair<std::string, std::string>> Headers;
  std::string Body;
  // The address that answered, after redirects.
  std::string Url;

  // No transport error and a 2xx status.
  bool Ok() const noexcept { return Error == HttpError::None && Status >= 200 && Status < 300; }
  // Empty when Ok; else the transport error or the status, for the log.
  std::string Describe() const;
  // The first header of that name, compared without case.
  std::optional<std::string_view> Header(std::string_view name) const;
  std::span<const std::byte> Bytes() const noexcept { return std::as_bytes(std::span(Body)); }
};

struct HttpProgress {
  int64_t Received = 0;
  // Known when the server said how much is coming.
  std::optional<int64_t> Total;
};

}  // namespace orbisk::engine
