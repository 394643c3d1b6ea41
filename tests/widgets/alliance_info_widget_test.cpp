/*
 * Checks the card that presents an alliance given as a full record, a short one or an id alone.
 * Initialize shows what it was handed and sends a request for what is lacking; the tests answer
 * through rpc and read back the card's texts and buttons. Sprites, rpc and player state reach the
 * card through process-wide services, which the fixture fills on construction and empties on
 * destruction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "model/icons_fake_sprites.h"
#include "model/test_texts.h"
#include "state/alliances_manager.h"
#include "state/requesting_state_test.h"
#include "ui/widgets/game/generic_alliance_info_widget.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk::widgets_test {
namespace {

struct AllianceCardTest : RequestingStateTest {
  test::FakeSprites sprites;
  TestTexts texts{
      {{"en",
        R"({"AlNowYouAreMember": "You are in {0} already", "ErrorMessages": {"InvalidAllianceId": "No such alliance"}})"}}};
  engine::Handle<GenericAllianceInfoWidget> card =
      engine::SceneObject::Create("Card")->AddComponent<GenericAllianceInfoWidget>();

  AllianceCardTest() {
    WidgetServices::Plug({.sprites = &sprites, .rpc = [this] { return &rpc; }});
    // The game holds a player state only within its signed-in period, whose lifetime the card follows.
    Game::Internal::SetLifetime(game.Lifetime());
    // The empty deleter keeps ownership with the fixture: dropping the last copy of this pointer
    // must not delete state.
    Game::Internal::SetState(std::shared_ptr<PlayerState>(&state, [](PlayerState*) {}));
  }
  ~AllianceCardTest() override {
    // Members are destroyed after this body runs, so the services let go of state, sprites and rpc
    // while these still exist.
    Game::Internal::SetState(nullptr);
    Game::Internal::SetLifetime(std::nullopt);
    WidgetServices::Plug({});
  }

  static Ref<AllianceId> Id(int id) {
    auto made = MakeRef<AllianceId>();
    made->Id = id;
    return made;
  }
  static Ref<AllianceInfo> Alliance(int id, AllianceAdmissionType admission, int members = 12) {
    auto info = MakeRef<AllianceInfo>();
    info->AllianceId = Id(id);
    info->AllianceName = std::string("Oak Guard");
    info->AllianceTag = std::string("OAK");
    info->AdmissionType = admission;
    info->MembersCount = members;
    info->AllianceDescription = std::string("We hold the ford.");
    info->AllianceChiefId = MakeRef<UserId>();
    info->AllianceChiefId->Id = 77;
    return info;
  }
};

TEST_F(AllianceCardTest, MembersShowAgainstFiftyAndTheAdmissionDecidesTheButton) {
  card->Initialize(Alliance(3, AllianceAdmissionType::Open), true, false);
  EXPECT_EQ(card->AllianceMembersCount(), "12/50");
  EXPECT_TRUE(card->showDescription);
  EXPECT_TRUE(card->ShowJoinButton());
  EXPECT_FALSE(card->ShowSendButton());

  card->Initialize(Alliance(4, AllianceAdmissionType::Closed), false, false);
  EXPECT_FALSE(card->showDescription);
  EXPECT_FALSE(card->ShowJoinButton());
  EXPECT_TRUE(card->ShowSendButton());
  // Id(4) is a separate object from the one in the card's record, so the match goes by number. The
  // send button disappears without another Initialize.
  state.AlliancesManager().SetState(nullptr, {Id(4)});
  EXPECT_FALSE(card->ShowSendButton());
  EXPECT_TRUE(rpc.Sent().empty());
}

TEST_F(AllianceCardTest, AMemberIsToldSoAndNothingIsSent) {
  // The player belongs to alliance 9 while the card shows 3: membership of a different alliance is
  // enough to take the join button away.
  state.AlliancesManager().SetUserAllianceInfo(Alliance(9, AllianceAdmissionType::Open));
  card->Initialize(Alliance(3, AllianceAdmissionType::Open), false, false);
  EXPECT_FALSE(card->ShowJoinButton());
  // Called directly, past the buttons, so the methods themselves must refuse. Each call logs one
  // warning, which makes the two counted below.
  card->JoinToAlliance();
  card->SendRequest();
  EXPECT_TRUE(rpc.Sent().empty());
  EXPECT_EQ(log.Warnings().size(), 2u);  // the message has no UI manager to open in here
}

TEST_F(AllianceCardTest, AShortRecordWithTheChiefWantedIsReplacedByTheFullOneAndItsLeader) {
  auto cropped = MakeRef<AllianceInfoCropped>();
  cropped->AllianceId = Id(3);
  cropped->AllianceName = std::string("Oak");
  // The short name shows at once. The requests then follow in a chain: the full record comes
  // first, and only its reply holds the chief's id, 77, with which the user is asked for.
  card->Initialize(cropped, true, true);
  EXPECT_EQ(card->AllianceName(), "Oak");
  EXPECT_EQ(rpc.Sent(), std::vector<std::string>{"GetAllianceInfo"});
  rpc.Reply(Alliance(3, AllianceAdmissionType::Open));
  EXPECT_EQ(card->AllianceName(), "Oak Guard");
  EXPECT_EQ(rpc.RequestOf<UserId>("GetUserInfo")->Id, 77);
  auto chief = MakeRef<UserInfoCropped>();
  chief->UserName = std::string("Morwen");
  rpc.Reply(chief);
  EXPECT_EQ(card->allianceLeader, "Morwen");
  EXPECT_TRUE(card->showAllianceLeader);
}

// A card reused for another alliance before the first reply came shows, and would join, only the second.
TEST_F(AllianceCardTest, ALateReplyForAnEarlierAllianceLeavesAReusedCardAlone) {
  card->Initialize(Id(5), true, true);
  card->Initialize(Id(6), true, true);
  auto pine = Alliance(6, AllianceAdmissionType::Open);
  pine->AllianceTag = std::string("PIN");
  // The number picks a request among those of the same name, in the order sent. Alliance 6, at
  // index 1, is answered before alliance 5, at index 0, so the stale reply comes last and would
  // overwrite the card if it were accepted.
  rpc.Answer("GetAllianceInfo", 1, pine);
  rpc.Answer("GetAllianceInfo", 0, Alliance(5, AllianceAdmissionType::Closed));
  EXPECT_EQ(card->AllianceTag(), "PIN");
  EXPECT_EQ(card->Info()->AllianceId->Id, 6);
  EXPECT_EQ(rpc.Open("GetUserInfo"), 1u) << "only the shown alliance's chief is asked for";
}

TEST_F(AllianceCardTest, AnIdShowsAnEmptyCardUntilTheReplyAndARefusedRequestIsShown) {
  card->Initialize(Id(5), true, false);
  EXPECT_EQ(card->AllianceName(), "");
  EXPECT_FALSE(card->showDescription);
  rpc.Reply(Alliance(5, AllianceAdmissionType::Closed));
  EXPECT_EQ(card->AllianceTag(), "OAK");
  EXPECT_TRUE(card->showDescription);

  card->SendRequest();
  EXPECT_EQ(rpc.RequestOf<AllianceId>("SendAllianceEntryRequest")->Id, 5);
  auto refused = MakeRef<BoolAck>();
  // The refusal arrives as an ordinary reply with its error id set. The card tries to open a
  // dialog for it, and since no UI manager exists here, the logged warning is the proof that it
  // tried.
  refused->ErrorMessageId = ErrorMessageId::InvalidAllianceId;
  rpc.Reply(refused);
  EXPECT_EQ(log.Warnings(), std::vector<std::string>{"No UI manager to open the error dialog"});
}

}  // namespace
}  // namespace orbisk::widgets_test
