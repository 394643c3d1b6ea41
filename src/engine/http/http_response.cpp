/*
 * Gives callers a log text for a response and access to its headers by name.
 */
#include "engine/http/http_response.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace orbisk::engine {
namespace {

constexpr std::array<std::pair<HttpError, std::string_view>, 9> ErrorNames{{
    {HttpError::None, "None"},
    {HttpError::BadUrl, "BadUrl"},
    {HttpError::SchemeRefused, "SchemeRefused"},
    {HttpError::Connect, "Connect"},
    {HttpError::Timeout, "Timeout"},
    {HttpError::TooManyRedirects, "TooManyRedirects"},
    {HttpError::TooLarge, "TooLarge"},
    {HttpError::Tls, "Tls"},
    {HttpError::Transfer, "Transfer"},
}};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Sequences of different length are unequal. The characters are taken as unsigned because
  // tolower is undefined for negative values.
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::string_view HttpErrorName(HttpError error) {
  for (const auto& [value, name] : ErrorNames) {
    if (value == error) return name;
  }
  return "Unknown";
}

std::string HttpResponse::Describe() const {
  // Checked before the status, since a transfer can fail after its status arrived: a timeout after
  // a 200 reads "Timeout: ...".
  if (Error != HttpError::None) return std::string(HttpErrorName(Error)) + ": " + ErrorText;
  if (Ok()) return {};
  return "HTTP " + std::to_string(Status);
}

// The view points into Headers, so it holds only while the response lives and its headers are
// unchanged.
std::optional<std::string_view> HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : Headers) {
    if (EqualsIgnoringCase(key, name)) return value;
  }
  return std::nullopt;
}

}  // namespace orbisk::engine
