// Equality, hashes and text forms of the campaign, ladder and quest ids. Kept unknown fields never take part.
#include <string>

#include "protocol/messages.h"
#include "protocol/peer_hash.h"
#include "protocol/text_form.h"

namespace orbisk {

namespace {

// An enum in a text form: its member's name, or its number when it names no member.
template <ProtocolEnum E>
std::string EnumText(E value) {
  if (IsDeclared(value)) return std::string(EnumName(value));
  return std::to_string(static_cast<std::int32_t>(value));
}

// The cast to int32 selects the overload of Of that takes the bits as they are, so a member
// numbered 3 gives 3 and a value of -1 gives 0xFFFFFFFF. Undeclared numbers hash the same way.
template <ProtocolEnum E>
std::uint32_t EnumHash(E value) {
  return PeerHash::Of(static_cast<std::int32_t>(value));
}

}  // namespace

// Equality and the std::hash specialization further down must read the same fields. If a field
// took part only in the hash, two equal ids could hash apart and a keyed lookup would miss.
bool operator==(const CampaignActId& a, const CampaignActId& b) { return a.Id == b.Id; }
std::string ToString(const CampaignActId& value) { return "_Id: " + value.Id.Value(); }

bool operator==(const CampaignQuestId& a, const CampaignQuestId& b) { return a.ActId == b.ActId && a.Id == b.Id; }
std::string ToString(const CampaignQuestId& value) {
  return "_ActId: " + TextOf(value.ActId) + ", _Id: " + std::to_string(value.Id);
}

bool operator==(const LadderDescriptorId& a, const LadderDescriptorId& b) {
  return a.GoalKind == b.GoalKind && a.ParticipantKind == b.ParticipantKind;
}
std::string ToString(const LadderDescriptorId& value) {
  return "GoalKind: " + EnumText(value.GoalKind) + ", ParticipantKind: " + EnumText(value.ParticipantKind);
}

bool operator==(const LadderId& a, const LadderId& b) { return a.DescriptorId == b.DescriptorId && a.Id == b.Id; }
std::string ToString(const LadderId& value) {
  return "DescriptorId: " + TextOf(value.DescriptorId) + ", Id: " + std::to_string(value.Id);
}

bool operator==(const LadderLeagueDescriptorId& a, const LadderLeagueDescriptorId& b) {
  return a.LeagueType == b.LeagueType && a.GoalKind == b.GoalKind && a.ParticipantKind == b.ParticipantKind;
}
std::string ToString(const LadderLeagueDescriptorId& value) {
  return "LeagueType: " + EnumText(value.LeagueType) + ", GoalKind: " + EnumText(value.GoalKind) +
         ", ParticipantKind: " + EnumText(value.ParticipantKind);
}

// LadderId is a plain number in this record, as its text form shows, and not the LadderId record
// compared above.
bool operator==(const LadderLeagueId& a, const LadderLeagueId& b) {
  return a.DescriptorId == b.DescriptorId && a.LadderId == b.LadderId && a.Id == b.Id;
}
std::string ToString(const LadderLeagueId& value) {
  return "DescriptorId: " + TextOf(value.DescriptorId) + ", LadderId: " + std::to_string(value.LadderId) +
         ", Id: " + std::to_string(value.Id);
}

bool operator==(const DailyQuestId& a, const DailyQuestId& b) { return a.Id == b.Id; }
std::string ToString(const DailyQuestId& value) { return "Daily_quest_id: " + value.Id.Value(); }

std::string ToString(const QuestCompletedNotification& value) {
  return "CurrentSuggestedQuest: " + TextOf(value.CurrentSuggestedQuest) +
         ", CompletedQuestsCount: " + std::to_string(value.CompletedQuestsCount);
}

}  // namespace orbisk

using orbisk::PeerHash::Fold;
using orbisk::PeerHash::Of;
using orbisk::PeerHash::Std;

// A single part needs no Fold, since folding onto 0 gives the part back: 0 * 397 ^ x = x. An
// absent string therefore hashes to 0.
std::size_t std::hash<orbisk::CampaignActId>::operator()(const orbisk::CampaignActId& value) const noexcept {
  return Std(Of(value.Id));
}

// With an act part of 2 and an Id of 5 this gives 2 * 397 ^ 5 = 794 ^ 5 = 799.
std::size_t std::hash<orbisk::CampaignQuestId>::operator()(const orbisk::CampaignQuestId& value) const noexcept {
  return Std(Fold(Of(value.ActId), Of(value.Id)));
}

// The order of the parts matters: kinds 1 and 2 give 397 ^ 2 = 399, while 2 and 1 give 794 ^ 1 =
// 795. Swapping them would break the agreement with the peer's order.
std::size_t std::hash<orbisk::LadderDescriptorId>::operator()(const orbisk::LadderDescriptorId& value) const noexcept {
  return Std(Fold(orbisk::EnumHash(value.GoalKind), orbisk::EnumHash(value.ParticipantKind)));
}

// An absent descriptor folds as 0, which leaves the Id's own part: 0 * 397 ^ 7 = 7.
std::size_t std::hash<orbisk::LadderId>::operator()(const orbisk::LadderId& value) const noexcept {
  return Std(Fold(Of(value.DescriptorId), Of(value.Id)));
}

std::size_t std::hash<orbisk::LadderLeagueDescriptorId>::operator()(
    const orbisk::LadderLeagueDescriptorId& value) const noexcept {
  using orbisk::EnumHash;
  // The folds nest from the left, in field order. Parts 1, 2 and 3 give 399 first, then 399 * 397
  // ^ 3 = 158403 ^ 3 = 158400.
  return Std(Fold(Fold(EnumHash(value.LeagueType), EnumHash(value.GoalKind)), EnumHash(value.ParticipantKind)));
}

// The descriptor's finished hash is one part here; its kinds are not folded in one by one. Without
// a descriptor, ladder 3 and Id 1 give 3 first, then 3 * 397 ^ 1 = 1190.
std::size_t std::hash<orbisk::LadderLeagueId>::operator()(const orbisk::LadderLeagueId& value) const noexcept {
  return Std(Fold(Fold(Of(value.DescriptorId), Of(value.LadderId)), Of(value.Id)));
}

std::size_t std::hash<orbisk::DailyQuestId>::operator()(const orbisk::DailyQuestId& value) const noexcept {
  return Std(Of(value.Id));
}
