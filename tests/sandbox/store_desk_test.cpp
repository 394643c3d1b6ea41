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

}  // namespace
}  // namespace orbisk::sandbox::testing
