// A fixture for the managers that send requests: a player state on its own "Game" lifetime, with a push dispatcher
// fed as bytes, a scripted request client, a device clock and a stage whose routines run the start-up queue.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/wall_clock.h"
#include "engine/scene/stage.h"
#include "net/notify_service_notification_processor.h"
#include "protocol/our_serializer.h"
#include "state/player_state.h"
#include "state/scripted_rpc.h"
#include "support/state_stage.h"

namespace orbisk {

struct RequestingStateTest : ::testing::Test, testing::StateStage {
  ~RequestingStateTest() override { game.Terminate(); }

  // Starts the start-up queue and answers the managers queued before the chat's moderation, so that the chat's,
  // its moderation's and the mail's requests are the ones waiting.
  void StartUpToTheChat() {
    routines.StartRoutine(state.Schedule().Initialize());
    AnswerWhenAsked(MakeRef<CampaignState>());
    AnswerWhenAsked(MakeRef<DailyQuestContainer>());
    // The managers between the daily quests and the chat's moderation take frames but send nothing.
    for (int frame = 0; frame < 10 && !rpc.Waits<UsersWithNames>(); ++frame) stage.Step(1.0 / 30);
  }
  template <class T>
  void AnswerWhenAsked(const Ref<T>& reply) {
    for (int frame = 0; frame < 10 && !rpc.Waits<T>(); ++frame) stage.Step(1.0 / 30);
    rpc.Reply(reply);
    stage.Step(1.0 / 30);
  }
  // Answers the requests that the chat, its moderation and the private mail send at start-up, with empty replies.
  void AnswerSocialStartUp() {
    for (int room = 0; room < 3; ++room) rpc.Reply(MakeRef<ChatMessageList>());
    rpc.Reply(MakeRef<UsersWithNames>());
    rpc.Reply(MakeRef<PrivateMailbox>());
    rpc.Reply(MakeRef<BannedUsersList>());
    rpc.Reply(MakeRef<FavoriteUsersList>());
  }

  ScriptedRpc rpc;
  ManualWallClock wall;
  // The game clock and the running server timers, in the order they became known.
  std::int64_t now = 0;
  std::vector<Ref<TimerInfo>> timers;
  PlayerState state{game.Lifetime(),
                    {.Routines = routines,
                     .Now = [this] { return LocalTicks(now); },
                     .Timers =
                         [this](const Ref<TimerId>& id) {
                           const auto found = std::ranges::find_if(
                               timers, [&](const Ref<TimerInfo>& timer) { return timer->Id == id; });
                           return found == timers.end() ? Ref<TimerInfo>{} : *found;
                         },
                     .Rpc = [this] { return &rpc; },
                     .Wall = &wall,
                     .AllTimers = [this] { return timers; }}};
};

}  // namespace orbisk
