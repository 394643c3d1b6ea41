// The campaign's current act finished on the server, as if all its quests had been claimed, and the village's act
// passed there.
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

// The act that asks for troops for the village finished and claimed on the server, so that the act of quests after it
// has begun; nothing where it has passed already (a sign-in before passed it).
inline void PassTheVillagesActOnServer(sandbox::SandboxWorld& world) {
  auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
  ASSERT_NE(owner, nullptr);
  if (!sandbox::CampaignBook::HelpsVillage(*owner)) return;
  CampaignActState* act = FinishCurrentActOnServer(world);
  ASSERT_NE(act, nullptr);
  ASSERT_TRUE(sandbox::CampaignBook::ClaimAct(*owner, *act->ActId));
}

}  // namespace orbisk::journeys
