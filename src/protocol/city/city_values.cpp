// Equality, hashes and text forms of the city, army and item records. Id records compare by value and hash as the
// peers do (PeerHash); the text forms are for logs.
#include <charconv>
#include <cstdint>
#include <functional>
#include <string>

#include "protocol/city/item_id.h"
#include "protocol/city/name_or_number.h"
#include "protocol/messages.h"
#include "protocol/peer_hash.h"
#include "protocol/text_form.h"

namespace orbisk {
namespace {

// Two absent sub-records are equal, an absent and a present one are not, present ones compare by value.
template <class T>
bool SameValue(const Ref<T>& a, const Ref<T>& b) {
  // Returns whenever a handle is empty, so the dereference below sees two present records.
  if (!a || !b) return !a && !b;
  return *a == *b;
}

// Texts that the wire leaves out when empty: the empty text stands for none.
std::uint32_t HashOfText(const std::string& text) { return text.empty() ? 0u : PeerHash::Of(NullableString(text)); }

template <class T>
std::string TextOrNothing(const Ref<T>& record) {
  // An absent record leaves its label standing with nothing after it, as in "TimerId: ", instead
  // of failing the log line.
  return record ? ToString(*record) : std::string();
}

}  // namespace

bool operator==(const CityCellId& a, const CityCellId& b) { return a.Id == b.Id; }
std::string ToString(const CityCellId& value) { return "CityCellId:" + std::to_string(value.Id); }

bool operator==(const BuildingWithLevel& a, const BuildingWithLevel& b) {
  return a.BuildingType == b.BuildingType && a.Level == b.Level;
}
// The level follows the type in brackets, as in "Name[3]"; a type without a declared name shows
// its number there, as in "77[3]".
std::string ToString(const BuildingWithLevel& value) {
  return NameOrNumber(value.BuildingType) + "[" + std::to_string(value.Level) + "]";
}

bool operator==(const BuildingTypeWithCellId& a, const BuildingTypeWithCellId& b) {
  return a.BuildingType == b.BuildingType && a.CellId == b.CellId;
}

// A cell has no value of its own: two entries are the same cell on the same number.
bool operator==(const BuildingWithCell& a, const BuildingWithCell& b) {
  // Both the cells and their numbers must match. An entry that lacks its Cell or its CellId equals
  // nothing, not even itself, so the presence tests also guard the two dereferences at the end.
  return a.Cell && Same(a.Cell, b.Cell) && a.CellId && b.CellId && a.CellId->Id == b.CellId->Id;
}

std::string ToString(const CityCell& value) {
  return "Building: " + TextOrNothing(value.Building) + ", State: " + NameOrNumber(value.State) +
         ", TimerId: " + TextOrNothing(value.TimerId);
}

std::string ToString(const BuildingChangedNotification& value) {
  return "Building: " + TextOrNothing(value.Building) + ", CellId: " + TextOrNothing(value.CellId) +
         ", Action: " + NameOrNumber(value.Action);
}

bool operator==(const ResearchId& a, const ResearchId& b) { return a.Id == b.Id; }
std::string ToString(const ResearchId& value) { return "ResearchId:" + value.Id.Value(); }

bool operator==(const ResearchWithLevel& a, const ResearchWithLevel& b) {
  return a.ResearchId == b.ResearchId && a.Level == b.Level;
}

std::string ToString(const TimerInfo& value) {
  // The timer id is a record around a text, so it is opened here only when present; an absent one
  // prints as empty text.
  return "Id: " + (value.Id ? value.Id->Id.Value() : std::string()) +
         ", StartTime: " + std::to_string(value.StartTime) + ", FinishTime: " + std::to_string(value.FinishTime) +
         ", BoostSeconds: " + std::to_string(value.BoostSeconds) + ", TimerKind: " + NameOrNumber(value.TimerKind);
}

// The rarity is read off the id, so an entry without an id fails here as everywhere else.
std::string ToString(const InventoryItem& value) {
  char delta[32];
  // std::to_chars writes no terminating zero, so the text below is built from the start of the
  // buffer and the end pointer it returns.
  const auto written = std::to_chars(delta, delta + sizeof delta, value.Delta);
  return "Rarity: " + NameOrNumber(ItemId(value.Itemid).Rarity()) + ", Itemid: " + value.Itemid.Value() +
         ", Count: " + std::to_string(value.Count) + ", Delta: " + std::string(delta, written.ptr) +
         ", LastUpdate: " + std::to_string(value.LastUpdate);
}

// Percent kinds are per mille: 150 reads "15%".
std::string ToString(const SimpleBoostValue& value) {
  const auto name = NameOrNumber(value.Kind);
  // The name alone decides the form. A kind without a declared name yields its digits here, which
  // cannot end in "Percent", so its value prints unscaled. The division drops the last digit: 155
  // also reads "15%".
  if (name.ends_with("Percent")) return std::to_string(value.Value / 10) + "%";
  return std::to_string(value.Value);
}

// All fields take part, whatever the kind says. A sub-record that is absent on one side only makes
// the ids differ, even when the kinds agree.
bool operator==(const BoostProviderId& a, const BoostProviderId& b) {
  return a.ProviderKind == b.ProviderKind && SameValue(a.BuildingTypeWithCellId, b.BuildingTypeWithCellId) &&
         SameValue(a.ResearchId, b.ResearchId) && a.TalentId == b.TalentId &&
         SameValue(a.EquipmentItemUID, b.EquipmentItemUID) && a.KingdomBoostId == b.KingdomBoostId &&
         SameValue(a.HallId, b.HallId) && SameValue(a.SatelliteId, b.SatelliteId);
}
// Only the kind: the ids may name players' cells and items, which logs need not show.
std::string ToString(const BoostProviderId& value) { return "ProviderKind: " + std::to_string(value.ProviderKind); }

// Two boosts without a provider are equal when their kinds are; the value is no part of this
// record and lives in BoostValueWithProvider.
bool operator==(const BoostWithProvider& a, const BoostWithProvider& b) {
  return SameValue(a.ProviderId, b.ProviderId) && a.BoostKind == b.BoostKind;
}
std::string ToString(const BoostWithProvider& value) {
  return "ProviderId: " + TextOrNothing(value.ProviderId) + ", BoostKind: " + NameOrNumber(value.BoostKind);
}

std::string ToString(const BoostValueWithProvider& value) {
  return "BoostWithProvider: " + TextOrNothing(value.BoostWithProvider) + ", Value: " + std::to_string(value.Value);
}

// Equality needs both kind and name, while the text form shows the name alone, so two unequal
// types can print the same.
bool operator==(const CombatUnitType& a, const CombatUnitType& b) { return a.Kind == b.Kind && a.Name == b.Name; }
std::string ToString(const CombatUnitType& value) { return value.Name.Value(); }

bool operator==(const CombatUnitTypeWithTier& a, const CombatUnitTypeWithTier& b) {
  return a.Kind == b.Kind && a.Tier == b.Tier;
}

bool operator==(const Troop& a, const Troop& b) {
  return SameValue(a.CombatUnitType, b.CombatUnitType) && a.Amount == b.Amount;
}

// Compares position by position, so the order of the troops counts: the same two troops listed the
// other way round make a different army. Two empty armies are equal.
bool operator==(const ArmyState& a, const ArmyState& b) {
  // Equal sizes are a precondition of the loop, which uses one index for both lists.
  if (a.Troops.size() != b.Troops.size()) return false;
  for (std::size_t i = 0; i < a.Troops.size(); ++i) {
    if (!SameValue(a.Troops[i], b.Troops[i])) return false;
  }
  return true;
}

bool operator==(const EquipmentItemUid& a, const EquipmentItemUid& b) { return a.Uid == b.Uid; }

std::string ToString(const EquipmentItem& value) {
  return "UID: " + TextOf(value.UID) +
         ", EquipmentDescriptorWithLevelCroppedId: " + value.EquipmentDescriptorWithLevelCroppedId.Value() +
         ", IsEquipped: " + std::string(TextOf(value.IsEquipped));
}

bool operator==(const GemId& a, const GemId& b) { return a.Id == b.Id; }
bool operator==(const GemFragmentId& a, const GemFragmentId& b) { return a.Id == b.Id; }
// Two slots with the same number and no gem are equal; a slot with a gem differs from the same
// slot without one.
bool operator==(const GemSlot& a, const GemSlot& b) {
  return a.SlotNumber == b.SlotNumber && SameValue(a.GemId, b.GemId);
}

}  // namespace orbisk

using orbisk::PeerHash::Fold;
using orbisk::PeerHash::Of;

// The number is its own hash. The cast to 32 bits means that a wider std::size_t gets zeros in its
// upper half, not a copied sign.
std::size_t std::hash<orbisk::CityCellId>::operator()(const orbisk::CityCellId& value) const noexcept {
  return static_cast<std::uint32_t>(value.Id);
}

// Folds the same two numbers in the same order as BWLProxyHash does for its key, so a record and
// its table key hash alike.
std::size_t std::hash<orbisk::BuildingWithLevel>::operator()(const orbisk::BuildingWithLevel& value) const noexcept {
  return Fold(static_cast<std::uint32_t>(value.BuildingType), static_cast<std::uint32_t>(value.Level));
}

// Covers exactly the two fields that equality compares; a field added to one must be added to the
// other, or equal records could hash apart.
std::size_t std::hash<orbisk::BuildingTypeWithCellId>::operator()(
    const orbisk::BuildingTypeWithCellId& value) const noexcept {
  return Fold(static_cast<std::uint32_t>(value.BuildingType), static_cast<std::uint32_t>(value.CellId));
}

std::size_t std::hash<orbisk::ResearchId>::operator()(const orbisk::ResearchId& value) const noexcept {
  return Of(value.Id);
}

std::size_t std::hash<orbisk::ResearchWithLevel>::operator()(const orbisk::ResearchWithLevel& value) const noexcept {
  const auto level = static_cast<std::uint32_t>(value.Level);
  // Without an id the level itself is the hash, and the absent text never reaches Of.
  if (!value.ResearchId.HasValue()) return level;
  return Fold(Of(value.ResearchId), level);
}

// The kind is the seed, and each step passes the running value as Fold's first argument. The
// sequence of steps is therefore part of the result: adding, dropping or moving one gives numbers
// that no longer match the peers'.
std::size_t std::hash<orbisk::BoostProviderId>::operator()(const orbisk::BoostProviderId& value) const noexcept {
  auto h = static_cast<std::uint32_t>(value.ProviderKind);
  h = Fold(h, Of(value.BuildingTypeWithCellId));
  h = Fold(h, Of(value.ResearchId));
  h = Fold(h, orbisk::HashOfText(value.TalentId));
  h = Fold(h, Of(value.EquipmentItemUID));
  h = Fold(h, orbisk::HashOfText(value.KingdomBoostId));
  h = Fold(h, Of(value.HallId));
  h = Fold(h, Of(value.SatelliteId));
  return h;
}

std::size_t std::hash<orbisk::BoostWithProvider>::operator()(const orbisk::BoostWithProvider& value) const noexcept {
  // The product is taken in 32-bit unsigned arithmetic and wraps. A provider hash of 2 gives 794,
  // and with kind 5 the result is 794 XOR 5 = 799. Without a provider the hash is just the kind's
  // number.
  const std::uint32_t provider = value.ProviderId ? Of(value.ProviderId) * 397u : 0u;
  return provider ^ static_cast<std::uint32_t>(value.BoostKind);
}

std::size_t std::hash<orbisk::CombatUnitType>::operator()(const orbisk::CombatUnitType& value) const noexcept {
  // Multiplication binds tighter than XOR, so only the kind is multiplied: kind 3 contributes
  // 1191, which is then XORed with the name's hash.
  return static_cast<std::uint32_t>(value.Kind) * 397u ^ Of(value.Name);
}

std::size_t std::hash<orbisk::CombatUnitTypeWithTier>::operator()(
    const orbisk::CombatUnitTypeWithTier& value) const noexcept {
  return Fold(static_cast<std::uint32_t>(value.Kind), static_cast<std::uint32_t>(value.Tier));
}

std::size_t std::hash<orbisk::Troop>::operator()(const orbisk::Troop& value) const noexcept {
  // The cast hands Of a signed 64-bit number whatever integer type the amount has, so the field's
  // type does not choose the hash.
  return Fold(Of(value.CombatUnitType), Of(static_cast<std::int64_t>(value.Amount)));
}

// A wrapping sum does not depend on order, although equality does. That is allowed: equal armies
// still hash alike, and reordered ones merely collide. An army without troops hashes to 0.
std::size_t std::hash<orbisk::ArmyState>::operator()(const orbisk::ArmyState& value) const noexcept {
  std::uint32_t sum = 0;
  for (const auto& troop : value.Troops) sum += Of(troop);
  return sum;
}

// The hash rests on the one field that equality compares, as it does for gems and gem fragments
// below.
std::size_t std::hash<orbisk::EquipmentItemUid>::operator()(const orbisk::EquipmentItemUid& value) const noexcept {
  return Of(value.Uid);
}

std::size_t std::hash<orbisk::GemId>::operator()(const orbisk::GemId& value) const noexcept { return Of(value.Id); }

std::size_t std::hash<orbisk::GemFragmentId>::operator()(const orbisk::GemFragmentId& value) const noexcept {
  return Of(value.Id);
}

std::size_t std::hash<orbisk::GemSlot>::operator()(const orbisk::GemSlot& value) const noexcept {
  // The slot number goes first and the gem second; both belong to equality, so the same gem in two
  // slots makes two different keys.
  return Fold(Of(value.SlotNumber), Of(value.GemId));
}
