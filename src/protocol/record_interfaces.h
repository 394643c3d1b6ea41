// What several records have in common, as concepts: the records themselves are generated from the schema, so what
// they share is a shape, checked here once at compile time.
#pragma once

#include <concepts>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

// A request about one campaign act or one of its quests: the ids of both, one of them usually empty.
template <class T>
concept ICampaignActOrQuestRequest = requires(T& request) {
  { request.QuestId } -> std::convertible_to<Ref<CampaignQuestId>&>;
  { request.ActId } -> std::convertible_to<Ref<CampaignActId>&>;
};
static_assert(ICampaignActOrQuestRequest<CampaignActOrQuestRequest> &&
              ICampaignActOrQuestRequest<CampaignActOrQuestWithArmyRequest>);

// The view of a hero that the shared rules read: its skin, and the march it is in (none while it is at home).
template <class T>
concept IHeroInfo = requires(const T& hero) {
  { hero.SkinInfo } -> std::convertible_to<const Ref<HeroSkinInfo>&>;
  { hero.InMarch } -> std::convertible_to<const Ref<MarchId>&>;
};
static_assert(IHeroInfo<HeroInfo>);

// A reply that is one page of a longer list and says whether more follows.
template <class T>
concept ISupportsPaging = requires(const T& reply) {
  { reply.HasMore } -> std::convertible_to<bool>;
};
static_assert(ISupportsPaging<ReportContainer> && ISupportsPaging<TopUsersResponse>);

// The records that a ladder ranks, a player or an alliance; a mark that asks for no members.
template <class T>
concept ILadderParticipantInfo =
    std::same_as<T, UserInfoCropped> || std::same_as<T, UserShortInfo> || std::same_as<T, AllianceInfoCropped>;

}  // namespace orbisk
