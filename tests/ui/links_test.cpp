/*
 * Checks what a player reads when a link does not open, and that nothing is said when it does. One
 * test asks for the notice text directly; the other goes through Links::Open with an opener that
 * records each address it gets and whose answer is switched partway. The opener is static state of
 * Links, so it has to be cleared after each test.
 */
#include "ui/links.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/test_texts.h"

namespace orbisk {
namespace {

struct LinksTest : testing::Test {
  TestTexts texts{{{"en", R"({"Link_PageNotOpened": "No page here; it is at {0}",
                              "Link_MailNotOpened": "No mail here; write to {0}",
                              "Link_NotOpened": "No link here"})"}}};
  // The opener outlives the fixture, and the lambda set below holds references to a test's locals,
  // so it must be gone before another test opens a link.
  ~LinksTest() override { Links::SetOpener({}); }
};

// What the player reads names the page to type elsewhere, a mail's recipient without its subject and body, and
// nothing of an address that is refused.
TEST_F(LinksTest, TheNoticeNamesWhereThePageIs) {
  const struct {
    const char* url;
    const char* told;
  } cases[] = {
      {"https://example.org/privacy", "No page here; it is at https://example.org/privacy"},
      {"mailto:help@example.org?subject=Hi&body=U%3A1", "No mail here; write to help@example.org"},
      {"MAILTO:help@example.org", "No mail here; write to help@example.org"},
      {"javascript:alert(1)", "No link here"},
      {"https://example.org/\nx", "No link here"},
  };
  for (const auto& [url, told] : cases) EXPECT_EQ(Links::NotOpenedText(url), told) << url;
}

TEST_F(LinksTest, OnlyAnAddressThatCouldNotBeOpenedIsTold) {
  std::vector<std::string> opened, told;
  bool opens = true;
  Links::SetOpener([&](std::string_view url) {
    opened.emplace_back(url);
    return opens;
  });
  const auto tell = [&](const std::string& text) { told.push_back(text); };
  EXPECT_TRUE(Links::Open("https://example.org/a", tell));
  EXPECT_TRUE(told.empty());
  opens = false;
  EXPECT_FALSE(Links::Open("https://example.org/b", tell));
  EXPECT_EQ(told, std::vector<std::string>{"No page here; it is at https://example.org/b"});
  // An empty address is refused before the opener is asked: the check of opened below expects /a
  // and /b and nothing for this call.
  EXPECT_FALSE(Links::Open("", tell)) << "a link given no address";
  EXPECT_EQ(told.back(), "No link here");
  Links::SetOpener({});
  EXPECT_FALSE(Links::Open("file:///etc/passwd", tell)) << "the desktop's opener refuses it";
  EXPECT_EQ(told.back(), "No link here");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a", "https://example.org/b"}));
  EXPECT_EQ(told.size(), 3u);
}

}  // namespace
}  // namespace orbisk
