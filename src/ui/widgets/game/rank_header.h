// AllianceRankItem: the header above each rank's members in a member list: the rank's name and its badge.
#pragma once

#include <string>

#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {

class AllianceRankItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<AllianceRankItem>& members);

  std::string RankName;
  IconPreloader::Sprite RankIcon = nullptr;

  void Init(AllianceMemberRank rank);
  AllianceMemberRank Rank() const noexcept { return _rank; }

 private:
  AllianceMemberRank _rank = AllianceMemberRank::UndefinedRank;
};

}  // namespace orbisk
