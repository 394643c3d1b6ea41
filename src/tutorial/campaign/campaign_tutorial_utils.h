// CampaignTutorialUtils: the campaign tutorial's shared lookups: the step that guides an act, the test whether a
// building is being upgraded towards a target, the camera that follows the player's go-to on an act or a quest,
// and the test whether a tap on the map hits a cell.
#pragma once

#include <memory>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/vectors.h"
#include "protocol/forward.h"

namespace orbisk {

namespace engine {
class Camera;
class SceneObject;
struct PointerEvent;
}  // namespace engine
class CampaignTutorialStep;
class CityManager;
class TimerManager;
class TutorialCityController;
struct CampaignTutorialContext;

namespace CampaignTutorialUtils {

// The step of the acts "1" to "9"; none for any other act, an act without id and none.
std::shared_ptr<CampaignTutorialStep> GetActStep(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                                                 const CampaignTutorialContext& context);
// Whether a building of the type below the target's level is being upgraded; `buildTimer` is the timer of the
// last such cell, in cell order, or none.
bool BuildingInUpgradeMode(const CityManager& city, const TimerManager& timers, const BuildingWithLevel& building,
                           Ref<TimerInfo>& buildTimer);
// The camera to what the act's or the quest's go-to leads to: the building to upgrade, the Academy, the Barracks.
void ProcessAct(const CityManager& city, TutorialCityController& controller, const Ref<CampaignActState>& act);
void ProcessQuest(const CityManager& city, TutorialCityController& controller, const Ref<CampaignQuestState>& quest);

// Whether the ray from the camera through the pointer's position meets the sphere of `radius` about the target's
// position: the tap hit what the target marks.
bool CheckRaycast(const engine::Camera& camera, const engine::PointerEvent& event, const engine::SceneObject& target,
                  float radius);

}  // namespace CampaignTutorialUtils
}  // namespace orbisk
