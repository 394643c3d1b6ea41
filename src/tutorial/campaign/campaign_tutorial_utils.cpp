/*
 * Turns campaign data into tutorial behaviour: an act's id picks a step from a table, and the kind
 * of an act or a quest picks the building the city camera goes to. Both camera entries share two
 * helpers, one for the highest building of a type and one for the building to upgrade next; when
 * nothing fits, the camera is left alone. No state is kept between calls except the step table,
 * which is built once and then only read.
 */
#include "tutorial/campaign/campaign_tutorial_utils.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>

#include "city/tutorial/tutorial_city_controller.h"
#include "engine/input/pointer_event.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "game/timer_manager.h"
#include "gamedata/city_manager.h"
#include "protocol/messages.h"
#include "tutorial/campaign/campaign_tutorial_acts.h"

namespace orbisk::CampaignTutorialUtils {
namespace {

// CampaignActKindEnum and CampaignQuestKindEnum, as the descriptors carry them.
constexpr int kActHaveBuilding = 10;
constexpr int kActDoResearch = 11;
// Quests number the same tasks differently: research is 11 for an act but 6 for a quest, so a
// quest's kind must not be compared with an act's constant.
constexpr int kQuestTrainTroops = 4;
constexpr int kQuestDoResearch = 6;
constexpr int kQuestHaveBuilding = 7;

using Maker = std::function<std::shared_ptr<CampaignTutorialStep>(const Ref<CampaignActState>&, const Lifetime&,
                                                                  const CampaignTutorialContext&)>;

// Wraps the constructor of a step class in a factory, so that one table can hold different classes
// under one signature. Nothing is constructed until the factory is called.
template <class Step>
Maker Make() {
  return [](const Ref<CampaignActState>& act, const Lifetime& lifetime, const CampaignTutorialContext& context) {
    return std::make_shared<Step>(act, lifetime, context);
  };
}

// Built on first use and keyed by the id as text, so a lookup needs an exact match: "1" finds a
// step, "01" does not.
const std::unordered_map<std::string, Maker>& Steps() {
  static const std::unordered_map<std::string, Maker> steps = {
      {"1", Make<CampaignTutorialAct_01>()}, {"2", Make<CampaignTutorialAct_02>()},
      {"3", Make<CampaignTutorialAct_03>()}, {"4", Make<CampaignTutorialAct_04>()},
      {"5", Make<CampaignTutorialAct_05>()}, {"6", Make<CampaignTutorialAct_06>()},
      {"7", Make<CampaignTutorialAct_07>()}, {"8", Make<CampaignTutorialAct_08>()},
      {"9", Make<CampaignTutorialAct_09>()},
  };
  return steps;
}

void FocusOnMaxLevel(const CityManager& city, TutorialCityController& controller, BuildingType type) {
  if (const Ref<CityCellId> cell = city.GetCellIdOfMaxLevelBuilding(type)) controller.SetFocusToBuilding(cell->Id, {});
}

// The camera to the highest building of the target's type below its level that is not busy; nothing for a target
// of level 1.
void FocusOnUpgradable(const CityManager& city, TutorialCityController& controller,
                       const Ref<BuildingWithLevel>& target) {
  if (!target || target->Level == 1) return;
  Ref<BuildingWithCell> best;
  for (const auto& entry : city.GetAllBuildingWithCells()) {
    // With these four tests done once, the code below and the final focus can dereference the
    // cell, its id and its building.
    if (!entry || !entry->Cell || !entry->CellId || !entry->Cell->Building) continue;
    const auto& building = *entry->Cell->Building;
    if (building.BuildingType != target->BuildingType || building.Level >= target->Level ||
        entry->Cell->State != BuildingCellState::Normal) {
      continue;
    }
    // The strict comparison keeps the first of equals: for a target of level 5 and idle buildings
    // of levels 3, 4, 4 and 5, the 5 was skipped above and the first 4 wins.
    if (!best || building.Level > best->Cell->Building->Level) best = entry;
  }
  if (best) controller.SetFocusToBuilding(best->CellId->Id, {});
}

}  // namespace

std::shared_ptr<CampaignTutorialStep> GetActStep(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                                                 const CampaignTutorialContext& context) {
  if (!act || !act->ActId) return nullptr;
  const auto& steps = Steps();
  const auto found = steps.find(act->ActId->Id.Value());
  // The factory runs on every call, so asking twice for the same act gives two separate steps.
  return found == steps.end() ? nullptr : found->second(act, lifetime, context);
}

bool BuildingInUpgradeMode(const CityManager& city, const TimerManager& timers, const BuildingWithLevel& building,
                           Ref<TimerInfo>& buildTimer) {
  // Cleared first, so that a timer left over from an earlier call cannot make the result true.
  buildTimer = nullptr;
  for (const auto& cell : city.GetAllBuildings()) {
    if (!cell || !cell->Building || !cell->TimerId) continue;
    // For a target of level 5, an upgrading cell whose building stands at level 4 counts; one
    // already at level 5 does not.
    if (cell->Building->BuildingType == building.BuildingType && cell->Building->Level < building.Level &&
        cell->State == BuildingCellState::Upgrading) {
      buildTimer = timers.GetTimerInfo(*cell->TimerId);
    }
  }
  // The answer rests on the timer, not on the cell alone: without timer information the result is
  // false.
  return static_cast<bool>(buildTimer);
}

void ProcessAct(const CityManager& city, TutorialCityController& controller, const Ref<CampaignActState>& act) {
  if (!act || !act->Descriptor) return;
  switch (act->Descriptor->ActKind) {
    case kActHaveBuilding: FocusOnUpgradable(city, controller, act->Descriptor->Building); break;
    case kActDoResearch: FocusOnMaxLevel(city, controller, BuildingType::Academy); break;
    default: break;
  }
}

void ProcessQuest(const CityManager& city, TutorialCityController& controller, const Ref<CampaignQuestState>& quest) {
  if (!quest || !quest->Descriptor) return;
  switch (quest->Descriptor->QuestKind) {
    case kQuestHaveBuilding: FocusOnUpgradable(city, controller, quest->Descriptor->Building); break;
    case kQuestDoResearch: FocusOnMaxLevel(city, controller, BuildingType::Academy); break;
    case kQuestTrainTroops: FocusOnMaxLevel(city, controller, BuildingType::Barracks); break;
    default: break;
  }
}

bool CheckRaycast(const engine::Camera& camera, const engine::PointerEvent& event, const engine::SceneObject& target,
                  float radius) {
  const engine::Ray ray = camera.ScreenRay(event.position);
  const Vector3 centre = target.Transform().WorldPosition();
  // The nearest point of the ray to the centre, in front of the eye.
  const auto dot = [](Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
  const float square = dot(ray.direction, ray.direction);
  // A direction of zero length would make the division below divide by zero.
  if (square <= 0) return false;
  // Dividing by the squared length lets the direction have any length. The floor of 0 measures a
  // target behind the eye from the ray's origin.
  const float along = std::max(0.0f, dot(centre - ray.origin, ray.direction) / square);
  const Vector3 miss = ray.At(along) - centre;
  // Squares are compared to spare a root. From the origin along (0, 0, 2) to a centre at (3, 4,
  // 10), `along` is 20 / 4 = 5 and the squared miss is 25, so a radius of 5 hits and one of 4 does
  // not.
  return dot(miss, miss) <= radius * radius;
}

}  // namespace orbisk::CampaignTutorialUtils
