#include "sandbox/player_names.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "sandbox/account_store.h"

namespace orbisk::sandbox {

namespace {

constexpr std::array<std::string_view, 24> kFirst = {
    "Bold",  "Swift",  "Grim",  "Iron",  "Silver", "Red",   "Wild",  "Stern", "Bright", "Dark",  "Proud", "Keen",
    "Stone", "Golden", "Amber", "Frost", "Storm",  "Ashen", "Noble", "Quiet", "Rusty",  "Green", "Black", "Old"};
constexpr std::array<std::string_view, 32> kSecond = {
    "Falcon", "Wolf",  "Bear",  "Raven",  "Lion",    "Stag",  "Hawk",   "Boar",   "Fox",   "Otter", "Badger",
    "Eagle",  "Viper", "Heron", "Lynx",   "Owl",     "Ram",   "Hound",  "Crane",  "Bison", "Mole",  "Wren",
    "Pike",   "Drake", "Oak",   "Willow", "Thistle", "Anvil", "Hammer", "Shield", "Arrow", "Crown"};

// The lords of the map's other cities: a given name and a home made of two halves ("Raven" and "mere"). None of
// the given names is one the sandbox's alliances or played lords bear.
constexpr std::array<std::string_view, 64> kGiven = {
    "Alaric",  "Bertram", "Cedric",  "Desmond", "Edmund",  "Florian", "Godfrey",  "Harold",   "Ivo",     "Jasper",
    "Kenric",  "Lambert", "Merrick", "Nevin",   "Osric",   "Piers",   "Quentin",  "Roland",   "Simon",   "Tristan",
    "Ulric",   "Walter",  "Wystan",  "Anselm",  "Baldwin", "Conrad",  "Drogo",    "Everard",  "Gilbert", "Hugh",
    "Leofric", "Milo",    "Adela",   "Beatrix", "Cecily",  "Edith",   "Elowen",   "Felicia",  "Gisela",  "Helena",
    "Ingrid",  "Joan",    "Katrin",  "Linnea",  "Matilda", "Nesta",   "Odile",    "Philippa", "Rowena",  "Sabine",
    "Tamsin",  "Ursula",  "Wilona",  "Yvette",  "Agnes",   "Blanche", "Clemence", "Delphine", "Emma",    "Gwen",
    "Hilde",   "Imogen",  "Lucia",   "Mirabel"};
constexpr std::array<std::string_view, 32> kHomeStart = {
    "Raven", "Oak",   "Thorn", "Wolf",  "Elm",   "Frost", "Hawk", "Swan",  "Bram",  "Fair",  "High",
    "Cold",  "Deep",  "Long",  "Mill",  "Rose",  "Wind",  "Grey", "Kings", "Marsh", "Black", "White",
    "Red",   "Green", "Ash",   "Birch", "Holly", "Moss",  "Pine", "Salt",  "Sand",  "Wyrm"};
constexpr std::array<std::string_view, 32> kHomeEnd = {
    "mere",  "ford",  "wood",  "vale",  "dale", "moor",   "hold",   "stead", "wick",  "ton",   "field",
    "brook", "hurst", "gate",  "crest", "fell", "hollow", "bridge", "haven", "ridge", "holm",  "bury",
    "combe", "well",  "cliff", "shaw",  "ley",  "wold",   "keep",   "burn",  "mouth", "thorpe"};

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A GUID in text form, with or without braces and dashes, or any long run of hex digits (a device id).
bool LooksLikeIdentifier(std::string_view text) {
  std::size_t hex = 0, longest = 0;
  for (char c : text) {
    hex = IsHex(c) ? hex + 1 : (c == '-' ? hex : 0);
    longest = std::max(longest, hex);
  }
  if (longest >= 12) return true;
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
  return lower.starts_with("device");
}

}  // namespace

bool ReadsAsName(std::string_view proposed) {
  if (proposed.size() < 3 || proposed.size() > 20) return false;
  if (proposed.front() == ' ' || proposed.back() == ' ') return false;
  bool letter = false;
  for (char c : proposed) {
    auto u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) {
      letter = true;
    } else if (!std::isdigit(u) && c != ' ' && c != '_' && c != '-') {
      return false;
    }
  }
  return letter && !LooksLikeIdentifier(proposed);
}

std::string GeneratedName(std::int64_t accountId) {
  // Stepping by a number prime to the count of pairs visits every pair once per round and keeps neighbours apart;
  // later rounds add a number.
  constexpr std::uint64_t pairs = kFirst.size() * kSecond.size();
  // Counted from the first account's id, so that the first few hundred players carry no number.
  const std::int64_t ordinal = accountId >= AccountStore::FirstId ? accountId - AccountStore::FirstId : accountId;
  const auto n = static_cast<std::uint64_t>(ordinal < 0 ? -(ordinal + 1) : ordinal);
  const auto at = (n % pairs) * 337 % pairs;
  std::string name = std::string(kFirst[at / kSecond.size()]) + " " + std::string(kSecond[at % kSecond.size()]);
  if (const auto round = n / pairs; round > 0) name += " " + std::to_string(round + 1);
  return name;
}

std::string FillerLordName(std::uint64_t place) {
  constexpr std::uint64_t homes = kHomeStart.size() * kHomeEnd.size();
  constexpr std::uint64_t names = kGiven.size() * homes;
  // A step prime to the count of names keeps the lords of neighbouring places apart; past the count a round number
  // follows.
  const auto at = (place % names) * 40'503 % names;
  const auto home = at % homes;
  std::string name = std::string(kGiven[at / homes]) + " of " + std::string(kHomeStart[home / kHomeEnd.size()]) +
                     std::string(kHomeEnd[home % kHomeEnd.size()]);
  if (const auto round = place / names; round > 0) name += " " + std::to_string(round + 1);
  return name;
}

std::string PlayerName(const Account& account) {
  return ReadsAsName(account.Name) ? account.Name : GeneratedName(account.Id);
}

}  // namespace orbisk::sandbox
