/*
 * Checks how a flat list of help entries becomes folders with children, and how a folder's row
 * opens and closes. Entries refer to their folder by name, and the result is flattened into one
 * string so that order and content are compared together.
 */
#include <gtest/gtest.h>

#include "screens/support/help_folder.h"
#include "screens/support/help_tab.h"
#include "ui/ui_fixture.h"

namespace orbisk::ui_test {
namespace {

Ref<HelpEntry> Entry(const char* item, const char* parent, bool article) {
  auto entry = MakeRef<HelpEntry>();
  entry->Item = std::string(item);
  // A null parent leaves the field unset, which marks a top-level entry.
  if (parent) entry->Parent = std::string(parent);
  entry->IsArticle = article;
  return entry;
}

std::string Shown(const std::vector<HelpFolder>& folders) {
  std::string text;
  for (const auto& folder : folders) {
    // A folder without children still shows, as "Empty:".
    text += (text.empty() ? "" : " ") + folder.Entry->Item.Value() + ":";
    for (const auto& child : folder.Childs) text += child->Item.Value() + ",";
  }
  return text;
}

TEST(HelpFolderTest, FoldersHoldTheirChildrenInListOrder) {
  const std::vector<Ref<HelpEntry>> entries = {
      Entry("Two", "A", true),     // listed before its folder
      Entry("A", nullptr, false),  //
      Entry("Lost", "Nowhere", true), Entry("One", "A", true),
      Entry("Sub", "A", false),  // a folder of its own and a child of A
      Entry("Deep", "Sub", true),     Entry("Empty", nullptr, false),
      Entry("Top", nullptr, true),  // an article without a folder
      Entry("a", "a", true),        // names match exactly: not a child of A
  };
  // Two stays ahead of One because it is listed first, even before A itself. Lost names a folder
  // that does not exist, and Top and a have none to go in, so the three are left out.
  EXPECT_EQ(Shown(HelpFolder::SortByFolders(entries)), "A:Two,One,Sub, Sub:Deep, Empty:");
  EXPECT_EQ(Shown(HelpFolder::SortByFolders({})), "");
}

TEST_F(UiTest, AFolderStartsClosedAndATapOpensAndClosesIt) {
  auto item = engine::SceneObject::CreateRect("Folder")->AddComponent<HelpFolderItem>();
  item->Init(Entry("A", nullptr, false), {Entry("One", "A", true), Entry("Two", "A", true)});
  EXPECT_EQ(item->HeaderName(), "A");
  EXPECT_EQ(item->Childs().size(), 2u);
  EXPECT_FALSE(item->IsDetailedViewOpened());
  item->OpenDetailInfo();
  EXPECT_TRUE(item->IsDetailedViewOpened());
  item->OpenDetailInfo();
  EXPECT_FALSE(item->IsDetailedViewOpened());
  item->OpenDetailInfo();
  // Init runs while the folder is open, so the closed state below comes from Init itself.
  item->Init(Entry("B", nullptr, false), {});  // remade entries start closed
  EXPECT_FALSE(item->IsDetailedViewOpened());
  item->Object().Destroy();
}

}  // namespace
}  // namespace orbisk::ui_test
