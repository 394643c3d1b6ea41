#include "ui/widgets/game/rank_header.h"

#include "core/enum_names.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {

void AllianceRankItem::Describe(engine::Members<AllianceRankItem>& members) {
  members.Property("RankName", &AllianceRankItem::RankName).Property("RankIcon", &AllianceRankItem::RankIcon);
}

void AllianceRankItem::Init(AllianceMemberRank rank) {
  _rank = rank;
  const std::string name(EnumName(rank));
  RankName = LocalizationTerms::Get(name + "_Name");
  RankIcon = WidgetServices::Icons().LoadExternalSprite("alliance_rank_" + name);
  MakeBindReadyAndRebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AllianceRankItem)
