// Alliance help: members speed up one another's building upgrades and research.
// One tab lists the requests open to the player's help, to help one or all; the
// other the player's own running upgrades and research, each offering to ask
// for help or showing how far its request has come, with a speed-up.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"

namespace orbisk {

class InfiniteScroll;

class Alliance_HelpUpgradeItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Alliance_HelpUpgradeItem>& members);

  Ref<AllianceHelpId> HelpId;
  // Runs after a help of the player's was taken.
  std::function<void(const Ref<AllianceHelpId>&)> OnHelped;

  // An own timer without a request.
  void Init(const Ref<TimerInfo>& timerInfo);
  // A request; the timer id is the player's own, or none.
  void Init(const Ref<AllianceHelpEntry>& help, const Ref<TimerId>& timerId);

  const std::string& Name() const noexcept { return _title; }
  const std::string& Description() const noexcept { return _descr; }
  float HelpProgress() const;
  std::string ProgressText() const;
  bool ShowBoostButton() const noexcept { return _isMy && _help; }
  bool ShowHelpButton() const noexcept { return !_isMy; }
  bool ShowAskHelpButton() const noexcept { return _isMy && !_help; }
  bool CanAct() const noexcept { return !_sending; }

  void AskHelpClick();
  void HelpClick();
  void BoostClick();

 private:
  void SetLocalizedText();

  std::string _title;
  std::string _descr;
  bool isBuilding = true;
  bool _isMy = false;
  Ref<AllianceHelpEntry> _help;
  Ref<TimerInfo> _timerInfo;
  Ref<BuildingWithLevel> _building;
  Ref<ResearchWithLevel> _research;
  bool _sending = false;
};

// The requests open to the player's help, as a recycling list: only the requests in view have rows, and helping all
// helps every request listed, in view or not.
class Alliance_HelpUpgradeTab : public AnItemsTab, public IContentFiller {
 public:
  static void Describe(engine::Members<Alliance_HelpUpgradeTab>& members);
  Alliance_HelpUpgradeTab() = default;
  Alliance_HelpUpgradeTab(const Alliance_HelpUpgradeTab& other)
      : AnItemsTab(other), _infiniteScroll(other._infiniteScroll), _itemTemplate(other._itemTemplate) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<Alliance_HelpUpgradeItem> _itemTemplate;
  bool HaveRequests = false;

  static void Open();
  bool ShowLoading() const noexcept { return _loading; }
  bool ShowEmpty() const noexcept { return !_loading && !HaveRequests; }
  const std::vector<Ref<AllianceHelpEntry>>& Requests() const noexcept { return _requests; }
  void HelpAllClick();
  // The list without that request, at the same place.
  void RemoveRow(const Ref<AllianceHelpId>& helpId);

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_requests.size()); }
  int GetItemType(int) override { return 0; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void Request();
  void Fill(std::vector<Ref<AllianceHelpEntry>> requests);

  std::vector<Ref<AllianceHelpEntry>> _requests;
  bool _loading = false;
  // The first rows after an opening are shown from the top; a new answer keeps the place.
  bool _fromTheTop = true;
};

// The player's own running upgrades and research.
class Alliance_HelpMeUpgradeTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Alliance_HelpMeUpgradeTab>& members);
  Alliance_HelpMeUpgradeTab() = default;
  Alliance_HelpMeUpgradeTab(const Alliance_HelpMeUpgradeTab& other)
      : AnItemsTab(other), _itemTemplate(other._itemTemplate) {}

  engine::Handle<Alliance_HelpUpgradeItem> _itemTemplate;
  bool HaveRequests = false;

  static void Open();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void Fill();
};

}  // namespace orbisk
