/*
 * Serves two fixed HTML pages, compiled into the program as string literals, so answering reads no
 * file and needs no account. Install pairs each path from the header with its page, and Serve
 * registers one GET handler for each pair.
 */
#include "sandbox/legal_pages.h"

#include <httplib.h>

#include <string>

namespace orbisk::sandbox::LegalPages {
namespace {

// The raw literal ends at the first closing parenthesis followed by a double quote, so the page's
// text must not contain that pair.
constexpr const char* kPrivacyPolicy = R"(<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>Orbisk: privacy policy</title></head>
<body>
<h1>Privacy policy</h1>
<p>This kingdom is a local sandbox: the server you play against runs on this computer, not ours.</p>
<p>Your city, your army, your reports and your letters stay in the sandbox's data folder on this computer. Nothing
is sent anywhere else, no one else reads it, and deleting that folder forgets it all.</p>
<p>The lords you meet here are played by the sandbox itself.</p>
</body>
</html>
)";

constexpr const char* kTermsOfUse = R"(<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>Orbisk: terms of use</title></head>
<body>
<h1>Terms of use</h1>
<p>This kingdom is a local sandbox, for trying the game and testing it on this computer.</p>
<p>Nothing won, built or bought here carries over to any other kingdom. Gold from the sandbox's store costs nothing
and is worth nothing outside it.</p>
<p>Play as you like: the sandbox's lords take no offence.</p>
</body>
</html>
)";

void Serve(httplib::Server& http, const char* path, const char* page) {
  // The handler keeps only the pointer, which stays valid because a string literal lives as long
  // as the program.
  http.Get(path, [page](const httplib::Request&, httplib::Response& response) {
    response.set_content(page, "text/html; charset=utf-8");
  });
}

}  // namespace

void Install(httplib::Server& http) {
  Serve(http, kPrivacyPolicyPath, kPrivacyPolicy);
  Serve(http, kTermsOfUsePath, kTermsOfUse);
}

}  // namespace orbisk::sandbox::LegalPages
