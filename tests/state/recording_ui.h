// RecordingUi: a UI for the state's front that notes each call, for tests that check what the managers show.
#pragma once

#include <string>
#include <vector>

#include "protocol/messages.h"
#include "state/state_ui.h"

namespace orbisk {

struct RecordingUi final : IStateUi {
  std::vector<int> levels;
  std::vector<unsigned> vipLevels;
  // The other calls, as "name argument".
  std::vector<std::string> calls;

  void OpenHeroLevelUp(std::int32_t level) override { levels.push_back(level); }
  void OpenVipLevelUp(const Ref<VipStatus>& status) override { vipLevels.push_back(status->VipLevel); }
  void OpenAllianceCreate() override { calls.emplace_back("AllianceCreate"); }
  void OpenAlliance(const Ref<AllianceInfo>& alliance) override {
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
    calls.push_back("CustomPrize " + std::to_string(prizes->Prizes.size()));
  }
  void OpenMaintenanceChest() override { calls.emplace_back("MaintenanceChest"); }
  void ShowError(ErrorMessageId error) override { calls.push_back("Error " + std::to_string(static_cast<int>(error))); }
};

}  // namespace orbisk
