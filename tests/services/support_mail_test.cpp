/*
 * Compares whole links and bodies as exact strings, so a change in encoding, field order or line
 * breaks fails a test.
 */
#include <gtest/gtest.h>

#include "services/support/support_mail.h"

namespace orbisk {
namespace {

TEST(SupportMailTest, EachTextIsEncodedOnceSoNoFieldLeaksIntoTheQuery) {
  EXPECT_EQ(SupportMail::Link("help@example.org", "a b", "x&y=1\r\n#é"),
            "mailto:help@example.org?subject=a%20b&body=x%26y%3D1%0D%0A%23%C3%A9");
  // Already-encoded text is encoded again rather than passed through.
  EXPECT_EQ(SupportMail::Link("h@e", "%20", ""), "mailto:h@e?subject=%2520&body=");
}

TEST(SupportMailTest, QuestionBodyPartsTheLinesAndEncodesWhatWasTyped) {
  // The built body parts its lines with a bare LF (%0A), while PlayerBody and FailedLoginBody use
  // CR LF. Address and name are typed text too, so their & and ? must come out as %26 and %3F.
  const std::string link = SupportMail::QuestionLink("h@e", "Id: 42", 7, "Ann&Bo", "a@b.c?cc=x", "a b", "Why & how?");
  EXPECT_EQ(link,
            "mailto:h@e?subject=a%20b&body=U%3AId%3A%2042%2C%20K%3A7%0AAnn%26Bo%0Aa%40b.c%3Fcc%3Dx%0A%0A"
            "Why%20%26%20how%3F");
}

TEST(SupportMailTest, Bodies) {
  EXPECT_EQ(SupportMail::PlayerBody(42, 7, "1.2.3", "Tell us"), "U:42, K:7, V:1.2.3\r\nTell us\r\n\r\n");
  // Without an id the U field reads NRY; an empty text, as in the next check, still keeps its own
  // line.
  EXPECT_EQ(SupportMail::FailedLoginBody(std::nullopt, "1.2", 5, "PC", "Linux 6", "Hi"),
            "U:NRY, V:1.2, E:5,\r\nD:PC;Linux 6\r\nHi\r\n\r\n");
  EXPECT_EQ(SupportMail::FailedLoginBody(std::string("99"), "1.2", -3, "PC", "Linux", ""),
            "U:99, V:1.2, E:-3,\r\nD:PC;Linux\r\n\r\n\r\n");
}

}  // namespace
}  // namespace orbisk
