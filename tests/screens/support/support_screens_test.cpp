/*
 * Drives the support popups and the information tab through a UIManager built from one-line
 * templates, and checks the links they hand to the opener. The fixture puts its own texts,
 * deployment settings, player and link opener into process-wide hooks and takes them out again
 * when a test ends. A test opens a popup by id, calls its content's methods as a button would, and
 * reads the collected URLs. UI changes need some frames to run before they can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/templates/template_library.h"
#include "game/settings_helper.h"
#include "model/localization/localization_service.h"
#include "screens/support/ask_question_content.h"
#include "screens/support/help_content.h"
#include "screens/support/information_tab.h"
#include "screens/support/support_host.h"
#include "services/percent_encode.h"
#include "ui/generic_window.h"
#include "ui/links.h"
#include "ui/ui_fixture.h"
#include "ui/ui_manager.h"

namespace orbisk::ui_test {
namespace {

using engine::Handle;

// The subject holds an "&", which would end the subject field of a mailto link if it went in
// unencoded.
LocalizationService::Languages Texts() {
  TermTable en;
  en.Add("AskQuestion_Subject", "Question & answer", "test");
  en.Add("MailBodyDefaultText", "Describe it:", "test");
  en.Add("Url_SocialGroup", "https://community.example.org/orbisk", "test");
  en.Add("GameRules_Text", "Be fair.", "test");
  LocalizationService::Languages languages;
  languages.emplace("en", std::move(en));
  return languages;
}

struct SupportScreens : UiTest {
  LifetimeDefinition test = Lifetimes::Define(Lifetime::Eternal());
  LocalizationService texts{test.Lifetime(), Texts()};
  LocalizationService::CurrentScope textsScope{texts};
  engine::TemplateLibrary library{"/nonexistent"};
  Handle<UIManager> manager;
  std::vector<std::string> opened;
  // Read by the member initialiser, before the constructor body installs its own settings, so the
  // destructor can restore what was there.
  DeploymentSettings savedDeployment = SettingsHelper::Deployment();

  SupportScreens() {
    DeploymentSettings deployment;
    deployment.SupportMail = "help@example.org";
    deployment.VKCommunityLink = "https://vk.example.org/orbisk";
    SettingsHelper::SetDeployment(deployment);
    // The opener captures this, so the destructor has to replace it before the vector it fills
    // goes away.
    Links::SetOpener([this](std::string_view url) {
      opened.emplace_back(url);
      return true;
    });
    SupportHost::Install({.player = [] { return SupportPlayer{.userId = 42, .kingdomId = 7}; }});
    library.AddSource("Popups/AskQuestionPopup", R"(<AskQuestionContent/>)");
    library.AddSource("Popups/HelpPopup", R"(<HelpContent/>)");
    library.AddSource("Windows/Information", R"(<GenericWindow/>)");
    library.AddSource("Tabs/InformationTab", R"(<InformationTab/>)");
    library.AddSource("Windows/Zendesk", R"(<GenericWindow/>)");
    library.AddSource("Tabs/Zendesk/ZendeskTab", R"(<SceneObject model="ZendeskTab"/>)");
    library.AddSource("Tabs/Zendesk/ZendeskTicketTab", R"(<SceneObject model="ZendeskTicketTab"/>)");
    manager = engine::SceneObject::CreateRect("UI")->AddComponent<UIManager>(
        ScreenCatalogue(BuildKind::Phone, UnbuiltScreens{}), library);
    Frame();
  }
  ~SupportScreens() override {
    test.Terminate();
    SupportHost::Reset();
    Links::SetOpener({});
    SettingsHelper::SetDeployment(savedDeployment);
  }

  template <class T>
  Handle<T> OpenPopup(PopupId id) {
    manager->OpenPopup(id);
    Frames(6);
    return engine::HandleCast<T>(engine::HandleOf(*manager->GetCurrentController()));
  }
};

TEST_F(SupportScreens, TheQuestionFormMailsWhatWasTypedWithEveryValueEncodedAndStartsEmptyAgain) {
  auto form = OpenPopup<AskQuestionContent>(PopupId::AskQuestionPopup);
  ASSERT_TRUE(form);
  form->Name = "Ann & Bo";
  // An address that carries "&cc=": encoded as %26cc%3D it stays part of the body and adds no
  // recipient.
  form->Mail = "ann@example.org&cc=evil@example.org";
  form->Subject = "a b";
  form->Body = "Lost my city?";
  form->SendMail();
  ASSERT_EQ(opened.size(), 1u);
  // Decoded, the body reads "U:Id: 42, K:7", then name, address, an empty line and the question,
  // with %0A between the lines.
  EXPECT_EQ(opened[0],
            "mailto:help@example.org?subject=a%20b&body=U%3AId%3A%2042%2C%20K%3A7%0AAnn%20%26%20Bo%0A"
            "ann%40example.org%26cc%3Devil%40example.org%0A%0ALost%20my%20city%3F");

  manager->Back();
  Frames(6);
  // Opened a second time after Back; the four fields joined must be empty, so none of them may
  // keep its text.
  form = OpenPopup<AskQuestionContent>(PopupId::AskQuestionPopup);
  EXPECT_EQ(form->Name + form->Mail + form->Subject + form->Body, "");
}

TEST_F(SupportScreens, TheHelpPopupOpensTheCommunityAndMailsSupport) {
  auto help = OpenPopup<HelpContent>(PopupId::HelpPopup);
  ASSERT_TRUE(help);
  EXPECT_FALSE(HelpContent::VKIsEnabled());
  help->OpenFacebookCommunity();
  // Opens its link although VKIsEnabled is false: the method does not depend on that flag.
  help->OpenVKCommunity();
  help->MailTo();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_EQ(opened[0], "https://community.example.org/orbisk");
  EXPECT_EQ(opened[1], "https://vk.example.org/orbisk");
  // The subject's "&" stays inside the subject.
  EXPECT_EQ(opened[2], "mailto:help@example.org?subject=Question%20%26%20answer&body=U%3A42%2C%20K%3A7%2C%20V%3A" +
                           PercentEncode(SettingsHelper::BuildVersion()) + "%0D%0ADescribe%20it%3A%0D%0A%0D%0A");
}

TEST_F(SupportScreens, AFailedLoginBeforeAnySignInMailsTheReasonAsNotRegisteredYet) {
  const std::string link = HelpContent::FailReasonMailLink(12);
  // NRY takes the place of the player id, and no "K:" part follows it, although the fixture's host
  // does name a player.
  EXPECT_TRUE(link.starts_with("mailto:help@example.org?subject=Question%20%26%20answer&body=U%3ANRY%2C%20V%3A"))
      << link;
  // Reason 12 becomes "E:12,". The version before it and the text after "D:" are left unchecked.
  EXPECT_NE(link.find("%2C%20E%3A12%2C%0D%0AD%3A"), std::string::npos) << link;
}

TEST_F(SupportScreens, TheHelpPopupOpensTheTicketListOverItself) {
  auto help = OpenPopup<HelpContent>(PopupId::HelpPopup);
  help->OpenZendesk();
  Frames(6);
  EXPECT_TRUE(manager->GetTab(WindowId::ZendeskHelp, 0)->IsActive());
  EXPECT_EQ(manager->History().size(), 2u);
}

TEST_F(SupportScreens, TheRulesPageShowsTheRulesText) {
  auto tab = engine::HandleCast<InformationTab>(manager->GetTab(WindowId::Information, 0));
  ASSERT_TRUE(tab);
  tab->Open();
  Frames(6);
  EXPECT_TRUE(tab->IsActive());
  EXPECT_EQ(InformationTab::Text(), "Be fair.");
}

}  // namespace
}  // namespace orbisk::ui_test
