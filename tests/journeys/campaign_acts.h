// The campaign's current act finished on the server, as if all its quests had been claimed.
#pragma once

#include <gtest/gtest.h>

#include "protocol/messages.h"
#include "sandbox/account_store.h"
#include "sandbox/campaign_book.h"
#include "sandbox/sandbox_world.h"

namespace orbisk::journeys {

// The first player's current act at its goal and completed; returns that act, or none (a failure) without a player.
inline CampaignActState* FinishCurrentActOnServer(sandbox::SandboxWorld& world) {
  auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
  if (!owner) {
    ADD_FAILURE() << "no first player on the server";
    return nullptr;
  }
  auto& act = *sandbox::CampaignBook::Of(*owner)->CurrentChapter->CurrentAct;
  act.CurrentPoints = act.Goal;
  act.Status = CampaignItemStatus::CI_Completed;
  return &act;
}

}  // namespace orbisk::journeys
