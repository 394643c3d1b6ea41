// The rules' views of messages: suggested quests' game-data ids, shop articles' text and the deposits whose boost
// counts.
#include <gtest/gtest.h>

#include <cstdint>

#include "gamedata/messages/essential_cell_object.h"
#include "gamedata/messages/shop_item_descriptor_ex.h"
#include "gamedata/messages/suggested_quest_id_ex.h"
#include "protocol/text_form.h"

namespace orbisk {
namespace {

TEST(GameDataMessages, SuggestedQuestsNameTheirGameDataEntry) {
  const struct {
    std::int32_t Id;
    const char* GDId;
  } cases[] = {{12, "Quest12"}, {0, "Quest0"}, {-3, "Quest-3"}};
  for (const auto& c : cases) {
    SuggestedQuestId quest;
    quest.Id = c.Id;
    EXPECT_EQ(SuggestedQuestIdEx::GetGDId(quest), c.GDId);
  }
}

TEST(GameDataMessages, AShopArticleReadsAsItsIdAndShops) {
  ShopItemDescriptor article;
  EXPECT_EQ(ToString(article), " - ");
  article.Id = std::string("Gem12");
  EXPECT_EQ(ToString(article), "Gem12 - ");
  article.Shop = std::string("Shop;Hero;");
  EXPECT_EQ(ToString(article), "Gem12 - Shop;Hero;");
  EXPECT_EQ(TextOf(MakeRef<ShopItemDescriptor>(article)), "Gem12 - Shop;Hero;");
}

TEST(GameDataMessages, OnlyLevelledGeneratedDepositsCount) {
  const struct {
    std::int32_t Level, Generator;
    bool Valid;
  } cases[] = {{0, 1, false}, {3, 0, false}, {1, 10, true}, {-1, 2, false}};
  for (const auto& c : cases) {
    KingdomCellObjectRpc rpc;
    rpc.ObjectLevel = c.Level;
    rpc.GeneratorKind = c.Generator;
    KingdomCellObject full;
    full.ObjectLevel = c.Level;
    full.GeneratorKind = c.Generator;
    EXPECT_EQ(KingdomCellObjectEx::IsValidResourceDeposit(EssentialCellObject(rpc)), c.Valid) << c.Level;
    EXPECT_EQ(KingdomCellObjectEx::IsValidResourceDeposit(EssentialCellObject(full)), c.Valid) << c.Level;
  }
}

}  // namespace
}  // namespace orbisk
