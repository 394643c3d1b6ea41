// An alliance's statistics as labelled numbers: helps asked and given and their
// ratio (a dash while none was asked), resources received by convoys,
// reinforcements, influence, attacks and defences (open field, resource
// deposits, espionage), the army, and the joint attacks when the reply has
// them. A record the reply lacks reads as zeros.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/ref.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"
#include "ui/binding/collection_binder.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

class AllianceStatItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<AllianceStatItem>& members);
  void Init(const std::string& localeKey, const std::string& value);
  const std::string& Key() const noexcept { return _text; }
  const std::string& Value() const noexcept { return _value; }

 private:
  std::string _text;
  std::string _value;
};

class Alliance_StatisticTab : public AnItemsTab {
 public:
  struct StatElement {
    std::string Title;
    std::string Value;
    friend bool operator==(const StatElement&, const StatElement&) = default;
  };
  static void Describe(engine::Members<Alliance_StatisticTab>& members);

  static void Open(const Ref<AllianceInfo>& allianceInfo);

  Collection _statistics() const { return Collection::Of(_statList); }
  bool ShowLoading() const noexcept { return _loading; }
  void SetupStatItem(const CollectionRow& row);

  // The rows of a reply, in their order.
  static std::vector<StatElement> StatToCollection(const MyAllianceStatistics& stats);
  // Helps given for each asked, at most two decimals; a dash while none was
  // asked.
  static std::string HelpRatio(std::int32_t asked, std::int32_t provided);

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void OnAllianceStatisticChanged(const Ref<MyAllianceStatistics>& stats);

  std::vector<StatElement> _statList;
  Ref<AllianceInfo> _allianceInfo;
  bool _loading = false;
};

}  // namespace orbisk
