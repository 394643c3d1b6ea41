// Equality, hashes and text forms of the alliance ids and names. Kept unknown fields never take part.
#include <string>

#include "protocol/messages.h"
#include "protocol/peer_hash.h"

namespace orbisk {

// An Id counts only within its kingdom: kingdom 3 with Id 42 and kingdom 4 with Id 42 are
// different alliances.
bool operator==(const AllianceId& a, const AllianceId& b) { return a.KingdomId == b.KingdomId && a.Id == b.Id; }
std::string ToString(const AllianceId& value) {
  return "KingdomId: " + std::to_string(value.KingdomId) + ", Id: " + std::to_string(value.Id);
}

// An alliance's public record is the same alliance whatever its name, banner or kingdom say now.
bool operator==(const AllianceInfoCropped& a, const AllianceInfoCropped& b) { return a.AllianceId == b.AllianceId; }

// Both parts must match, so alliances that share a name but differ in tag are unequal.
bool operator==(const AllianceName& a, const AllianceName& b) { return a.Name == b.Name && a.Tag == b.Tag; }

bool operator==(const AllianceHelpId& a, const AllianceHelpId& b) { return a.UserId == b.UserId && a.Id == b.Id; }

bool operator==(const AllianceWallMessageId& a, const AllianceWallMessageId& b) {
  return a.AllianceId == b.AllianceId && a.Id == b.Id;
}

bool operator==(const AllianceHallId& a, const AllianceHallId& b) { return a.KingdomId == b.KingdomId && a.Id == b.Id; }
// The second label is HallId, not Id, so a hall's text differs from that of an alliance with the
// same numbers.
std::string ToString(const AllianceHallId& value) {
  return "KingdomId: " + std::to_string(value.KingdomId) + ", HallId: " + std::to_string(value.Id);
}

}  // namespace orbisk

using orbisk::PeerHash::Fold;
using orbisk::PeerHash::Of;
using orbisk::PeerHash::Std;

// Folds the same two fields that operator== compares. Equal ids must hash alike for unordered
// containers, so the two functions have to change together.
std::size_t std::hash<orbisk::AllianceId>::operator()(const orbisk::AllianceId& value) const noexcept {
  return Std(Fold(Of(value.KingdomId), Of(value.Id)));
}

// Only the id goes in, as in operator==. With the name or banner hashed too, two equal records
// could get different hashes, and an unordered container would miss the entry.
std::size_t std::hash<orbisk::AllianceInfoCropped>::operator()(
    const orbisk::AllianceInfoCropped& value) const noexcept {
  return Std(Of(value.AllianceId));
}

std::size_t std::hash<orbisk::AllianceName>::operator()(const orbisk::AllianceName& value) const noexcept {
  return Std(Fold(Of(value.Name), Of(value.Tag)));
}

std::size_t std::hash<orbisk::AllianceHelpId>::operator()(const orbisk::AllianceHelpId& value) const noexcept {
  return Std(Fold(Of(value.UserId), Of(value.Id)));
}

std::size_t std::hash<orbisk::AllianceWallMessageId>::operator()(
    const orbisk::AllianceWallMessageId& value) const noexcept {
  return Std(Fold(Of(value.AllianceId), Of(value.Id)));
}

std::size_t std::hash<orbisk::AllianceHallId>::operator()(const orbisk::AllianceHallId& value) const noexcept {
  return Std(Fold(Of(value.KingdomId), Of(value.Id)));
}
