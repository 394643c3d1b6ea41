// The alliances of the world, 20 a page with a load-more row, found by a keyword in the name or tag. Each row is the
// shared alliance card, which joins an open alliance or asks a closed one. Every page after the first is asked for
// with the keyword of the last search, whatever the field holds meanwhile; the loaded pages stay between
// activations, and only a new search starts over.
#pragma once

#include <any>
#include <string>

#include "ui/lists/infinity_pager_tab.h"
#include "ui/widgets/game/generic_alliance_info_widget.h"

namespace orbisk {

class Alliance_ListTab : public AInfinityPagerTab<GenericAllianceInfoWidget> {
 public:
  using Base = AInfinityPagerTab<GenericAllianceInfoWidget>;
  static void Describe(engine::Members<Alliance_ListTab>& members);

  Alliance_ListTab() = default;
  Alliance_ListTab(const Alliance_ListTab& other) : Base(other) {}

  bool CanSearch = false;
  std::string SearchText;

  // The term filled with the number of alliances loaded.
  std::string SearchInfoText(const std::string& localeId) const;
  int LoadedCount() const;
  bool ShowLoading() const { return IsLoading() && LoadedCount() == 0; }
  bool ShowEmpty() const { return !IsLoading() && LoadedCount() == 0; }
  const std::string& SearchedKeyword() const noexcept { return _searchedKeyword; }

  void Search();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void RequestData() override;
  void InitItem(GenericAllianceInfoWidget& item, int index) override;
  void InitLoader(PageLoader& loader) override;

 private:
  std::string _searchedKeyword;
};

}  // namespace orbisk
