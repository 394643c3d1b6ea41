// PlayerInfoTab: another player's public profile, the first tab of the player's window: the card, four groups of
// statistics, and the invitation to the alliance, the block and the unblock. It asks for the profile on the first
// activation of each opening and keeps it for the window's other tabs; a reply for an earlier opening is dropped,
// and an unknown or inactive player closes the window with its error.
#pragma once

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/tab.h"

namespace orbisk {

class UserInfoWidget;

class PlayerInfoTab : public Tab {
 public:
  // One statistics row: the term of its label and the value's text.
  using Stat = std::pair<std::string, std::string>;

  static void Describe(engine::Members<PlayerInfoTab>& members);

  PlayerInfoTab() = default;
  PlayerInfoTab(const PlayerInfoTab& other)
      : Tab(other), _userInfoWidget(other._userInfoWidget), _nameKey(other._nameKey), _valueKey(other._valueKey) {}

  engine::Handle<UserInfoWidget> _userInfoWidget;
  std::string _nameKey = "Name";
  std::string _valueKey = "Value";

  // Opens the player's window on this tab.
  static void Open(const Ref<UserId>& userId);

  // The groups, built anew from the profile at each read; empty without one.
  std::vector<Stat> MainStatRows() const;
  std::vector<Stat> BattleStatRows() const;
  std::vector<Stat> TroopStatRows() const;
  std::vector<Stat> ResourcesStatRows() const;
  Collection MainStats() const { return Collection::Of(MainStatRows()); }
  Collection BattleStats() const { return Collection::Of(BattleStatRows()); }
  Collection TroopStats() const { return Collection::Of(TroopStatRows()); }
  Collection ResourcesStats() const { return Collection::Of(ResourcesStatRows()); }
  bool ShowInviteToAllianceButton() const;
  bool ShowBottomButtons() const;
  bool IsUserBanned() const;
  bool Loading() const noexcept { return _loading; }

  void SetupStatInfo(const CollectionRow& row);
  void SendInviteToAlliance();
  void BlockPlayer();
  void UnBlockPlayer();
  void AddContact() {}

  const Ref<UserStats>& Profile() const noexcept { return _userStats; }
  const Ref<UserId>& ShownUser() const noexcept { return _userId; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void Received(const Ref<UserStats>& reply);

  Ref<UserStats> _userStats;
  Ref<UserId> _userId;
  bool _loading = false;
};

}  // namespace orbisk
