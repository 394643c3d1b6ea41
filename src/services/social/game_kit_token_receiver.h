// GameKitTokenReceiver: where the game-centre platform's native side hands the local player's identity data (JSON
// text) to the client. It addresses the scene object "GameKitTokenReceiver" and its operation ReceiveToken; the
// receiver lives from Init until the first message, which prepares the game-centre registration request.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/routine.h"

namespace orbisk {

class GameKitTokenReceiver final : public engine::Component {
 public:
  static constexpr std::string_view ObjectName = "GameKitTokenReceiver";

  // Makes the receiver on a new object kept across scene loads; `callback` hears each message after the game-centre
  // service has read it.
  static engine::Handle<GameKitTokenReceiver> Init(std::function<void(const std::string&)> callback);
  // The receiver made last, while its object lives.
  static engine::Handle<GameKitTokenReceiver> Instance() { return _instance; }

  // The platform's identity data: read by the game-centre service, then told to the callback; then the receiver's
  // object goes.
  void ReceiveToken(const std::string& message);

 protected:
  void OnStart() override;

 private:
  engine::Routine WaitAndAsk();

  static engine::Handle<GameKitTokenReceiver> _instance;
  std::function<void(const std::string&)> onReceiveCallback;
};

}  // namespace orbisk
