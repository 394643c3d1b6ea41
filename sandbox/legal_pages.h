// LegalPages: the privacy policy and the terms of use of the sandbox, two plain pages of its own on its HTTP server,
// which say that the game is played against a sandbox on this computer. The client's links to them are the
// deployment settings PrivacyPolicyLink and TermsOfUseLink.
#pragma once

namespace httplib {
class Server;
}

namespace orbisk::sandbox::LegalPages {

constexpr const char* kPrivacyPolicyPath = "/legal/privacy-policy.html";
constexpr const char* kTermsOfUsePath = "/legal/terms-of-use.html";

void Install(httplib::Server& http);

}  // namespace orbisk::sandbox::LegalPages
