// SatellitesTab: the satellites window's list of the player's satellites (held or besieged), the number held, the
// collection of every satellite's gold and the answer to every waiting event, and the list of satellites lost.
// The rows follow the satellites manager while the tab is shown; the lost list is asked of the server on every
// showing and whenever a satellite comes or goes.
#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class SatelliteItem;
class SatelliteLostedItem;

class SatellitesTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<SatellitesTab>& members);

  SatellitesTab() = default;
  SatellitesTab(const SatellitesTab& other)
      : AnItemsTab(other),
        _satelliteTemplate(other._satelliteTemplate),
        _satellitesContainer(other._satellitesContainer),
        _satelliteLostedTemplate(other._satelliteLostedTemplate),
        _satellitesRebelledContainer(other._satellitesRebelledContainer) {}

  engine::Handle<SatelliteItem> _satelliteTemplate;
  // Inside the scrolled items container, above the lost ones.
  engine::Handle<engine::SceneObject> _satellitesContainer;
  engine::Handle<SatelliteLostedItem> _satelliteLostedTemplate;
  engine::Handle<engine::SceneObject> _satellitesRebelledContainer;

  void CollectAll();
  void CompleteActions();

  bool ShowUserSatellites() const;
  bool ShowLostSatellites() const { return !_lostSatelliteDatas.empty(); }
  bool ShowNoSatellites() const { return !_loadingLost && !ShowUserSatellites() && !ShowLostSatellites(); }
  bool IsLoading() const { return _loadingLost && !ShowUserSatellites() && !ShowLostSatellites(); }
  std::string ControledSatellitesText() const;
  bool IsCollectAllButtonGray() const;
  bool IsDoAllEventsButtonGray() const;
  uint32_t GetNotificationsCount() const override;

  // The satellites in the order of the list: sieges of the player's own first, then waiting events, then the
  // player's sieges, then the rest, each group in the given order; entries not known yet are left out.
  static std::vector<Ref<RpcSatelliteData>> ListOrder(const std::vector<Ref<RpcSatelliteData>>& satellites,
                                                      const std::function<bool(const Ref<UserId>&)>& isPlayer);
  // The satellites that have an event waiting for an answer.
  static std::vector<std::int32_t> AwaitingAnswer(const std::vector<Ref<RpcSatelliteData>>& satellites);

  // The rows of the player's satellites in their order, the ones being destroyed left out.
  std::vector<engine::Handle<SatelliteItem>> Rows() const;
  const std::vector<Ref<LostSatelliteLogData>>& LostSatellites() const noexcept { return _lostSatelliteDatas; }

 protected:
  void ActivateCore(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  void AddRow(const Ref<RpcSatelliteData>& satellite);
  void RequestLostSatellites();
  void ScrollTo(SatelliteItem& row);
  engine::Handle<SatelliteItem> RowOf(std::int32_t satelliteId) const;

  bool _hasUnavailableEvents = false;
  bool _loadingLost = false;
  std::vector<engine::Handle<SatelliteItem>> _satelliteItemList;
  std::vector<Ref<LostSatelliteLogData>> _lostSatelliteDatas;
  // Grows with each request of the lost list, so that only the latest reply fills it.
  std::size_t _lostRequest = 0;
};

}  // namespace orbisk
