#include <httplib.h>

#include <gtest/gtest.h>

#include <string>

#include "sandbox/sandbox_world.h"
#include "sandbox/store_desk.h"
#include "sandbox_fixture.h"

namespace orbisk::sandbox::testing {
namespace {

class StoreDeskTest : public SandboxTest {
 protected:
  // The player's gold pack of 500 and 50 free, as the snapshot lists it.
  Ref<BankOffer> GoldPack() {
    const auto state = Await(client->GetFullState(MakeRef<Void>()));
    if (!state || !state->Offers) return {};
    for (const auto& offer : state->Offers->Offers)
      if (offer && offer->OfferId == 101) return offer;
    return {};
  }

  std::uint64_t Gold() {
    std::uint64_t gold = 0;
    server->Run([&](SandboxWorld& world) {
      for (auto& [id, player] : world.Players())
        for (const auto& item : player.State->Inventory->Items)
          if (item && item->Itemid.Value() == "Gold") gold = item->Count;
    });
    return gold;
  }

  int Post(const std::string& authorization, std::int32_t offer, const std::string& instance) {
    httplib::Client http("127.0.0.1", server->HttpPort());
    httplib::Headers headers;
    if (!authorization.empty()) headers.emplace("Authorization", authorization);
    const auto response =
        http.Post(StoreDesk::kPath, headers, "offer=" + std::to_string(offer) + "&instance=" + instance,
                  "application/x-www-form-urlencoded");
    return response ? response->status : 0;
  }

  static std::string Instance(const BankOffer& offer) {
    return std::to_string(offer.UniqueOfferId->FirstPart) + "-" + std::to_string(offer.UniqueOfferId->SecondPart);
  }
};

TEST_F(StoreDeskTest, GrantsAnOfferOnceToTheAccountOfTheToken) {
  ASSERT_TRUE(SignIn());
  const auto pack = GoldPack();
  ASSERT_TRUE(pack && pack->UniqueOfferId);
  const auto before = Gold();
  const std::string instance = Instance(*pack);

  EXPECT_EQ(Post("", 101, instance), 401);
  EXPECT_EQ(Post("Bearer not-a-token", 101, instance), 401);
  EXPECT_EQ(Post("Bearer " + token, 101, "1-2"), 404);
  EXPECT_EQ(Post("Bearer " + token, 101, "one"), 400);
  EXPECT_EQ(Gold(), before);

  EXPECT_EQ(Post("Bearer " + token, 101, instance), 200);
  EXPECT_EQ(Gold(), before + 550);
  // The same notice again grants nothing; the pack is listed anew under another instance.
  EXPECT_EQ(Post("Bearer " + token, 101, instance), 409);
  EXPECT_EQ(Gold(), before + 550);
  const auto renewed = GoldPack();
  ASSERT_TRUE(renewed && renewed->UniqueOfferId);
  EXPECT_NE(Instance(*renewed), instance);

  for (const auto& line : log.Warnings()) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

// A bundle's card sets its worth beside all the gold it gives, and says by how much the one passes the other: the
// percent the bundle carries is that of those figures (the booster bundle's 12,000 over 4,500 is 167 %).
TEST_F(StoreDeskTest, EachBundlesAdvantageIsThatOfItsWorthOverItsGold) {
  ASSERT_TRUE(SignIn());
  const auto state = Await(client->GetFullState(MakeRef<Void>()));
  ASSERT_TRUE(state && state->Offers);
  int checked = 0;
  for (const auto& offer : state->Offers->Offers) {
    if (!offer || offer->IsSubscription || !offer->Items || offer->Items->Items.empty()) continue;
    SCOPED_TRACE(offer->OfferId);
    const auto gold = offer->GoldPackGold + offer->FreeGold;
    ASSERT_GT(gold, 0u);
    EXPECT_EQ(offer->EstimatedProfitPercents, ((offer->EstimatedPriceInGold - gold) * 100 + gold / 2) / gold);
    if (offer->BundleType2 == BankBundleType2::BoosterBundle) EXPECT_EQ(offer->EstimatedProfitPercents, 167u);
    ++checked;
  }
  EXPECT_GE(checked, 3) << "the economy, military and booster bundles";
}

}  // namespace
}  // namespace orbisk::sandbox::testing
