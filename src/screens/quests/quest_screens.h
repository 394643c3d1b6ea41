// What the quest screens share: the guided tour that a quest starts (the application plugs in the tutorial), the
// quest's texts and the reward cards of its loot container.
#pragma once

#include <functional>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/text/rich_text.h"
#include "protocol/messages.h"

namespace orbisk {

class GenericItemWidget;

namespace engine {
class SceneObject;
}

class QuestScreens {
 public:
  struct Services {
    // Starts the quest's guided tour; nothing while a tutorial runs.
    std::function<void(const Ref<QuestDescriptor>&)> startQuestTutorial;
  };

  QuestScreens() = delete;

  static void Install(Services services);
  static void Reset();

  // The tour starts and every screen closes (also when no tour can start).
  static void StartTour(const Ref<QuestDescriptor>& quest);
  // Empty for a quest whose trigger is none of build, train and research.
  static RichText Name(const QuestDescriptor& quest);
  static RichText Description(const QuestDescriptor& quest);
  // The container's children go; one card per slot of the quest's loot container follows, made from the template
  // (which stays hidden). A loot id the game data lack leaves the container empty.
  static void FillReward(const engine::Handle<engine::SceneObject>& container,
                         const engine::Handle<GenericItemWidget>& cardTemplate, const Ref<QuestDescriptor>& quest);
};

}  // namespace orbisk
