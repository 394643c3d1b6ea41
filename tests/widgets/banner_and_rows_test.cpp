/*
 * Drives the alliance banner, the skin-class row and the construction entry through their public
 * calls and checks what they show and report. A banner test hands over the numbers of an
 * alliance's logo, shield and colour, then reads back the name of the sprite each image got, so
 * the picture names themselves are what is pinned down. Row and entry tests collect what the
 * widget's handler is given. A test fills `sprites.Names` before it sets up the widget, because a
 * picture left out of that list counts as missing.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "assets/resources/async_image_utils.h"
#include "core/random.h"
#include "engine/ui/image.h"
#include "ui/widgets/game/build_tab_item.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/skin_class_item.h"
#include "widgets_fixture.h"

namespace orbisk::widgets_test {
namespace {

using engine::Handle;
using engine::ui::Image;

struct BannerTest : WidgetsTest {
  Handle<GenericAllianceBannerWidget> banner = Make<GenericAllianceBannerWidget>("Banner");

  // The image becomes a child of the banner's own object, but the banner does not use it until the
  // test assigns it to one of its fields.
  Handle<Image> Part(const std::string& name) {
    return engine::SceneObject::Create(name, HandleOf(banner->Object()))->AddComponent<Image>();
  }
  static Ref<AllianceBanner> Of(int logo, int shield, int color) {
    auto made = MakeRef<AllianceBanner>();
    made->AllianceLogoSkin = logo;
    made->AllianceShieldSkin = shield;
    made->AllianceColorCode = color;
    return made;
  }
  // An image without a sprite reads as an empty string, so a missing picture can be compared like
  // any other name.
  static std::string Shown(const Handle<Image>& image) {
    auto* sprite = assets::AsyncImageUtils::GetSprite(image);
    return sprite ? sprite->Name() : "";
  }
};

TEST_F(BannerTest, SkinsAreClampedTheColourCodeIsNotAndNoBannerHidesAllThree) {
  sprites.Names = {"alliance_banner_logo1", "alliance_banner_over8", "alliance_banner_back8_42"};
  banner->bannerLogo = Part("Logo");
  banner->bannerShield = Part("Shield");
  banner->bannerColor = Part("Back");
  // Logo 0 is raised to 1 and shield 12 is lowered to 8, while colour 42 passes unchanged. The
  // back's name joins the clamped shield with the colour, which gives back8_42.
  banner->SetBanner(Of(0, 12, 42));
  EXPECT_EQ(Shown(banner->bannerLogo), "alliance_banner_logo1");
  EXPECT_EQ(Shown(banner->bannerShield), "alliance_banner_over8");
  EXPECT_EQ(Shown(banner->bannerColor), "alliance_banner_back8_42");
  EXPECT_TRUE(banner->bannerLogo->Enabled());

  banner->SetBanner(Of(3, 3, 99));  // a colour without a picture leaves the back empty
  EXPECT_EQ(Shown(banner->bannerColor), "");
  // A missing picture differs from a missing banner: here the image stays enabled without a
  // sprite, whereas a null banner below disables it as well.
  EXPECT_TRUE(banner->bannerColor->Enabled());

  banner->SetBanner(nullptr);
  for (const auto& image : {banner->bannerLogo, banner->bannerShield, banner->bannerColor}) {
    EXPECT_FALSE(image->Enabled());
    EXPECT_EQ(Shown(image), "");
  }
}

TEST_F(BannerTest, ACardWithoutAllianceShowsNoBareRectangles) {
  auto card = engine::SceneObject::CreateRect("Card");
  // The card stays inactive until its images are assigned, so whatever the widget does on
  // activation already finds them. SetBanner is not called: activation alone has to leave both
  // images disabled.
  card->SetActive(false);
  auto made = card->AddComponent<GenericAllianceBannerWidget>();
  made->bannerColor = engine::SceneObject::CreateRect("Back", card)->AddComponent<Image>();
  made->bannerLogo = engine::SceneObject::CreateRect("Logo", card)->AddComponent<Image>();
  card->SetActive(true);
  EXPECT_FALSE(made->bannerColor->Enabled());
  EXPECT_FALSE(made->bannerLogo->Enabled());
}

TEST_F(BannerTest, AnAbsentImageIsLeftOutAndATapWithoutAllianceOpensNothing) {
  // The shield and colour handles stay unassigned, so SetBanner has to pass over them. The first
  // tap comes before SetBannerClickable and must not leave even a warning.
  banner->bannerLogo = Part("Logo");
  banner->SetBanner(Of(2, 2, 2));
  banner->OnBannerClick();
  EXPECT_TRUE(log.Warnings().empty());

  auto alliance = MakeRef<AllianceId>();
  banner->SetBannerClickable(alliance);
  banner->OnBannerClick();  // no UI manager here: a warning, nothing opened
  EXPECT_EQ(log.Warnings().size(), 1u);
}

TEST_F(BannerTest, ColoursComeFromThePluggedListAndRandomBannersStayInRange) {
  // With no colours plugged in, the count is 0 and an id still yields a colour, white.
  EXPECT_EQ(GenericAllianceBannerWidget::GetBannerColorsCount(), 0);
  EXPECT_EQ(GenericAllianceBannerWidget::GetColorById(3), engine::Color::White());

  Random random(7);
  const engine::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  WidgetServices::Plug({.sprites = &sprites, .random = &random, .bannerColors = {red, blue}});
  // Ids count from 1 and are held within the list. With two colours, 0 gives the first, while 2
  // and 9 both give the last.
  EXPECT_EQ(GenericAllianceBannerWidget::GetColorById(0), red);
  EXPECT_EQ(GenericAllianceBannerWidget::GetColorById(2), blue);
  EXPECT_EQ(GenericAllianceBannerWidget::GetColorById(9), blue);
  // The colour's upper bound is the length of the plugged list, here 2, while the skins run from 1
  // to 8. The fixed seed makes the fifty draws repeatable.
  for (int i = 0; i < 50; ++i) {
    auto drawn = banner->GetRandomBanner();
    EXPECT_GE(drawn->AllianceLogoSkin, 1);
    EXPECT_LE(drawn->AllianceLogoSkin, 8);
    EXPECT_GE(drawn->AllianceShieldSkin, 1);
    EXPECT_LE(drawn->AllianceShieldSkin, 8);
    EXPECT_GE(drawn->AllianceColorCode, 1);
    EXPECT_LE(drawn->AllianceColorCode, 2);
  }
}

using RowsTest = WidgetsTest;

TEST_F(RowsTest, ASkinRowOffersTwoKindsPerClassAndReportsTheTappedOneWithItsRow) {
  sprites.Names = {"ranged_female_avatar", "ranged_male_avatar"};
  auto row = Make<SkinClassItem>();
  std::vector<std::pair<uint32_t, int>> taps;
  row->Init(
      2, {}, [&](uint32_t kind, int group) { taps.emplace_back(kind, group); }, 3);
  // Each class takes two consecutive kinds, so class 2 gets 2 * 2 = 4 and 4 + 1 = 5. The 3 passed
  // last to Init comes back with each tap and as the row's text.
  EXPECT_EQ(row->MaleItem(), 4u);
  EXPECT_EQ(row->FemaleItem(), 5u);
  ASSERT_NE(row->MaleIcon(), nullptr);
  EXPECT_EQ(row->MaleIcon()->Name(), "ranged_female_avatar");
  EXPECT_EQ(row->FemaleIcon()->Name(), "ranged_male_avatar");
  row->OnMaleClick();
  row->OnFemaleClick();
  EXPECT_EQ(taps, (std::vector<std::pair<uint32_t, int>>{{4, 3}, {5, 3}}));
  row->UpdateState(5);
  EXPECT_FALSE(row->IsMaleSkinChoosen());
  EXPECT_TRUE(row->IsFemaleSkinChoosen());
  EXPECT_EQ(row->GroupIndex(), "3");
}

TEST_F(RowsTest, AConstructionEntryReportsItsBuildingAndComesBackActive) {
  auto entry = Make<BuildTabItem>();
  std::vector<BuildingType> picked;
  entry->Initialize(BuildingType::Farm);
  entry->SelectBuildindClick();  // no handler yet
  entry->onButtonclick = [&](BuildingType type) { picked.push_back(type); };
  entry->SelectBuildindClick();
  EXPECT_EQ(picked, std::vector<BuildingType>{BuildingType::Farm});
  entry->SetItemActive(false);
  EXPECT_FALSE(entry->ItemIsActive());
  // Setting an entry up again also makes it active, so a reused entry that was hidden needs no
  // separate SetItemActive(true).
  entry->Initialize(BuildingType::Academy);
  EXPECT_TRUE(entry->ItemIsActive());
  EXPECT_EQ(std::any_cast<BuildingType>(entry->GetTutorialValue()), BuildingType::Academy);
}

}  // namespace
}  // namespace orbisk::widgets_test
