// RecordingUi: a UI for the state's front that notes each call, for tests that check what the managers show. It
// answers which private chat is open with `partner`.
#pragma once

#include <string>
#include <vector>

#include "protocol/messages.h"
#include "state/state_ui.h"

namespace orbisk {

// The tests compare the fields after driving a manager. Calls with a value worth checking by
// itself get their own list; the rest share calls, which keeps their order among each other but
// not relative to the typed lists.
struct RecordingUi final : IStateUi {
  std::vector<int> levels;
  std::vector<unsigned> vipLevels;
  std::vector<ErrorMessageId> errors;
  int conflicts = 0;
  // Empty until a test sets it, and handed out unchanged by OpenPrivateChatPartner.
  Ref<UserId> partner;
  // The other calls, as "name argument".
  std::vector<std::string> calls;

  void OpenHeroLevelUp(std::int32_t level) override { levels.push_back(level); }
  // Reads through the reference without a check, so a manager must pass a status here.
  void OpenVipLevelUp(const Ref<VipStatus>& status) override { vipLevels.push_back(status->VipLevel); }
  void ShowError(ErrorMessageId error) override { errors.push_back(error); }
  // Only the number of conflicts is kept; both arguments are ignored.
  void OpenSocialLinkConflict(std::int32_t, const Ref<LinkedUserResponse>&) override { ++conflicts; }
  Ref<UserId> OpenPrivateChatPartner() const override { return partner; }
  void OpenAllianceCreate() override { calls.emplace_back("AllianceCreate"); }
  void OpenAlliance(const Ref<AllianceInfo>& alliance) override {
    // A null alliance is a legal argument and is noted as "Alliance none".
    calls.push_back("Alliance " + (alliance ? alliance->AllianceName.Value() : std::string("none")));
  }
  void ReloadAllianceInterface() override { calls.emplace_back("ReloadAlliance"); }
  void OpenMarketResourcesHelp(const Ref<UserInfoCropped>& user) override {
    calls.push_back("MarketResourcesHelp " + (user ? user->UserName.Value() : std::string("none")));
  }
  void ShowOk(const std::string& text) override { calls.push_back("Ok " + text); }
  void OpenKingdomInfo(const Ref<KingdomInfoCropped>&, const std::vector<CantMigrateReason>&) override {
    calls.emplace_back("KingdomInfo");
  }
  void OpenDailyBonus() override { calls.emplace_back("DailyBonus"); }
  void OpenCustomPrizePopup(const Ref<UserCustomPrizesList>& prizes) override {
    // Notes how many prizes came, not which: two prizes give "CustomPrize 2". The list itself must
    // not be null.
    calls.push_back("CustomPrize " + std::to_string(prizes->Prizes.size()));
  }
  void OpenMaintenanceChest() override { calls.emplace_back("MaintenanceChest"); }
  void OpenBundleDetail(const Ref<BankOffer>& offer) override {
    // For a null offer -1 stands in for the id.
    calls.push_back("BundleDetail " + std::to_string(offer ? offer->OfferId : -1));
  }
};

}  // namespace orbisk
