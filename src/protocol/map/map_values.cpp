// Equality, hashes and text forms of the map's and the marches' ids. Kept unknown fields never take part.
#include <string>

#include "protocol/messages.h"
#include "protocol/peer_hash.h"
#include "protocol/text_form.h"

namespace orbisk {

bool operator==(const KingdomLocation& a, const KingdomLocation& b) { return a.X == b.X && a.Y == b.Y; }
std::string ToString(const KingdomLocation& value) {
  return "X: " + std::to_string(value.X) + ", Y: " + std::to_string(value.Y);
}

std::string ToString(const KingdomArea& value) {
  return "X: " + std::to_string(value.X) + ", Y: " + std::to_string(value.Y) +
         ", Width: " + std::to_string(value.Width) + ", Height: " + std::to_string(value.Height);
}

// The owner is part of the identity: the same Id under another user or hall is another march.
bool operator==(const MarchId& a, const MarchId& b) {
  return a.Id == b.Id && a.UserId == b.UserId && a.HallId == b.HallId;
}
// A march belongs to a player or, failing that, to an alliance hall; one with neither shows an empty owner.
std::string ToString(const MarchId& value) {
  // Both owner forms end with this part. User 7 gives "User:7, March:" and then the id; when user
  // and hall are both set, only the user is shown.
  const std::string march = ", March:" + TextOf(value.Id);
  if (value.UserId) return "User:" + std::to_string(value.UserId->Id) + march;
  return "AllianceHall:" + (value.HallId ? std::to_string(value.HallId->Id) : std::string()) + march;
}

// Citadel ids are told apart per kingdom, so the same Id in two kingdoms names two citadels.
bool operator==(const NpcCitadelId& a, const NpcCitadelId& b) { return a.KingdomId == b.KingdomId && a.Id == b.Id; }
std::string ToString(const NpcCitadelId& value) {
  return "KingdomId: " + std::to_string(value.KingdomId) + ", CitadelId: " + std::to_string(value.Id);
}

bool operator==(const NpcId& a, const NpcId& b) { return a.Id == b.Id && a.UserId == b.UserId; }
std::string ToString(const NpcId& value) { return "Npc_" + TextOf(value.Id) + ":User_" + TextOf(value.UserId); }

bool operator==(const SatelliteId& a, const SatelliteId& b) { return a.Id == b.Id; }

}  // namespace orbisk

using orbisk::PeerHash::Fold;
using orbisk::PeerHash::Of;
using orbisk::PeerHash::Std;

std::size_t std::hash<orbisk::KingdomLocation>::operator()(const orbisk::KingdomLocation& value) const noexcept {
  // The product is taken before the exclusive or, so only the hash of X is scaled by 127. X and Y
  // play different parts in the result and must not be swapped.
  return Std(Of(value.X) * 127u ^ Of(value.Y));
}

std::size_t std::hash<orbisk::MarchId>::operator()(const orbisk::MarchId& value) const noexcept {
  // Mixes the same three fields that operator== compares. A field added here must be compared
  // there too, or equal ids could hash apart. The id goes in first, then the user, then the hall,
  // and that nesting is part of the result.
  return Std(Fold(Fold(Of(value.Id), Of(value.UserId)), Of(value.HallId)));
}

std::size_t std::hash<orbisk::NpcCitadelId>::operator()(const orbisk::NpcCitadelId& value) const noexcept {
  // The kingdom goes in ahead of the id, the reverse of the id-first order used for marches and
  // NPCs.
  return Std(Fold(Of(value.KingdomId), Of(value.Id)));
}

std::size_t std::hash<orbisk::NpcId>::operator()(const orbisk::NpcId& value) const noexcept {
  return Std(Fold(Of(value.Id), Of(value.UserId)));
}

std::size_t std::hash<orbisk::SatelliteId>::operator()(const orbisk::SatelliteId& value) const noexcept {
  // With a single field there is nothing to fold.
  return Std(Of(value.Id));
}
