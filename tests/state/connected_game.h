// ConnectedGame: a "Game" lifetime with the player's state on it, fed by a push dispatcher and sending its requests
// to HeldRequests, which keeps each one until the test answers it.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/frame_dispatcher.h"
#include "engine/scene/stage.h"
#include "net/action_service_client.h"
#include "net/notify_service_notification_processor.h"
#include "state/player_state.h"
#include "support/state_stage.h"

namespace orbisk {

class HeldRequests final : public ActionServiceClient {
 public:
  using ActionServiceClient::ActionServiceClient;

  // The wire names, in the order sent.
  std::vector<std::string> Sent;

  template <class T>
  bool Waits() const {
    return std::ranges::any_of(_pending, [](const PendingReply& pending) { return *pending.ReplyType == typeid(T); });
  }
  // Answers the oldest request still open that waits for a reply of this type.
  template <class T>
  void Answer(const Ref<T>& reply) {
    auto it =
        std::ranges::find_if(_pending, [](const PendingReply& pending) { return *pending.ReplyType == typeid(T); });
    if (it == _pending.end()) throw InvalidOperationError("No request waits for that reply");
    auto pending = std::move(*it);
    _pending.erase(it);
    pending.Resolve(ProtocolValue::Of(reply));
  }

 protected:
  void Send(std::string_view methodName, const ProtocolValue&, PendingReply reply) override {
    Sent.emplace_back(methodName);
    _pending.push_back(std::move(reply));
  }

 private:
  std::vector<PendingReply> _pending;
};

// The state's game clock reads `now`.
struct ConnectedGame : testing::StateStage {
  ConnectedGame() { dispatcher.BindToCurrentThread(); }
  ~ConnectedGame() { game.Terminate(); }

  std::int64_t now = 0;
  FrameDispatcher dispatcher;
  HeldRequests rpc{dispatcher};
  PlayerState state{game.Lifetime(),
                    {.Routines = routines, .Now = [this] { return LocalTicks(now); }, .Rpc = [this] { return &rpc; }}};
};

}  // namespace orbisk
