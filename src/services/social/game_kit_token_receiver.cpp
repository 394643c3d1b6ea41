#include "services/social/game_kit_token_receiver.h"

#include <utility>

#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "services/social/phone_game_services.h"

namespace orbisk {

engine::Handle<GameKitTokenReceiver> GameKitTokenReceiver::_instance;

engine::Handle<GameKitTokenReceiver> GameKitTokenReceiver::Init(std::function<void(const std::string&)> callback) {
  auto object = engine::SceneObject::Create(std::string(ObjectName));
  object->KeepAcrossLoads();
  _instance = object->AddComponent<GameKitTokenReceiver>();
  _instance->onReceiveCallback = std::move(callback);
  return _instance;
}

void GameKitTokenReceiver::OnStart() { StartRoutine(WaitAndAsk()); }

engine::Routine GameKitTokenReceiver::WaitAndAsk() { co_await engine::WaitSeconds{0.5}; }

void GameKitTokenReceiver::ReceiveToken(const std::string& message) {
  try {
    GameCenterService::Instance().CreateRequest(message);
  } catch (const InvalidOperationError& error) {
    Log::Warning(std::string("The game-centre identity arrived without its service: ") + error.what());
  }
  if (onReceiveCallback) onReceiveCallback(message);
  Object().Destroy();
}

}  // namespace orbisk
