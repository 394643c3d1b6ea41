/*
 * Holds the tour callback in one slot shared by both functions.
 */
#include "screens/hero/hero_tours.h"

#include <utility>

namespace orbisk::HeroTours {
namespace {

std::function<void()>& Plugged() {
  static std::function<void()> ask;
  return ask;
}

}  // namespace

void Plug(std::function<void()> askForTalentsTour) { Plugged() = std::move(askForTalentsTour); }

void AskForTalentsTour() {
  // Calls a copy, so a Plug made during the call cannot destroy the function that is running.
  if (const auto ask = Plugged()) ask();
}

}  // namespace orbisk::HeroTours
