/*
 * Checks an address against a short list of schemes, then starts the opener program as a child
 * process. A detached thread waits for the child, so the caller learns only that it started, not
 * how it ended.
 */
#include "engine/system/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>
#include <vector>

extern char** environ;

namespace orbisk::engine {
namespace {

// `prefix` is in lower case.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // The cast matters because tolower is undefined for negative char values.
  return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
           return std::tolower(static_cast<unsigned char>(t)) == p;
         });
}

}  // namespace

bool UrlOpener::IsOpenable(std::string_view url) {
  if (std::ranges::any_of(url, [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return false;
  for (std::string_view prefix : {"http://", "https://"}) {
    if (StartsWithIgnoringCase(url, prefix)) return url.size() > prefix.size() && url[prefix.size()] != '/';
  }
  return StartsWithIgnoringCase(url, "mailto:") && url.size() > 7;
}

bool UrlOpener::Open(std::string_view url) const {
  if (!IsOpenable(url)) return false;
  // The copy supplies the terminating null and the writable characters that argv needs.
  std::string address(url);
  std::vector<char*> argv{const_cast<char*>(_program.c_str()), address.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, _program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // Reaped in the background, so that no finished opener lingers as a zombie.
  std::thread([child] {
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace orbisk::engine
