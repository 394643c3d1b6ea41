#include "app/services_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "services/social/page_parameters.h"

namespace orbisk {
namespace {

class PageParametersInstall : public ::testing::Test {
 protected:
  ~PageParametersInstall() override { IFrameParameters::Install(nullptr); }
};

// The page's key is made with the secret of the settings, over the viewer drawn for the process.
TEST_F(PageParametersInstall, TheKeyIsMadeWithTheSecretOfTheSettings) {
  InstallPageParameters("Ab3dE6gH9jK2mN5pQ8sT");
  const IIFrameParameters& page = IFrameParameters::Instance();
  const int32_t viewer = std::stoi(page.UserId());
  EXPECT_EQ(page.AuthKey(), LocalPageParameters(viewer, "Ab3dE6gH9jK2mN5pQ8sT").AuthKey());
  EXPECT_NE(page.AuthKey(), LocalPageParameters(viewer, "").AuthKey());
  EXPECT_EQ(&IFrameParameters::Instance(), &page);
}

}  // namespace
}  // namespace orbisk
