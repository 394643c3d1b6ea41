// The steps of the campaign's tutorial acts "1" to "9". Acts 1, 2, 5, 6 and 9 teach building on the places the
// act opens, act 3 follows the act's building quests one at a time, act 4 a research in the Academy, act 7 the
// training of infantry and its speed-up with a card, act 8 the capture of a deposit on the kingdom map. Each
// stores its number as the tutorial's progress when the manager finishes it (the next act has come).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "tutorial/campaign/campaign_tutorial_step.h"

namespace orbisk {

namespace engine {
class SceneObject;
struct PointerEvent;
}  // namespace engine
enum class GameState : std::int32_t;

// Acts 1 and 2: build the act's building on the first of its places, then speed it up.
class CampaignTutorialBuildAct : public CampaignTutorialStep {
 public:
  bool InProgress() const override;
  void Start() override;
  void Finish() override;
  void OnActUpdated(const Ref<CampaignActState>& act) override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;
  void CheckProgress() override;

 protected:
  // Act 1 explains with the small popups and points at the campaign's go-to; act 2 only points.
  CampaignTutorialBuildAct(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                           const CampaignTutorialContext& context, int number, bool explains);

  void Show5Popup();
  void ProcessCity();
  void ProcessHighLightBuildings();

 private:
  bool InTheCity() const;
  void OnStateChanged();

  int _number;
  bool _explains;
  Ref<BuildingWithLevel> _building;
  std::vector<int> _places;
  bool _placesIsInited = false;
  Ref<TimerInfo> _buildTimer;
};

class CampaignTutorialAct_01 final : public CampaignTutorialBuildAct {
 public:
  CampaignTutorialAct_01(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                         const CampaignTutorialContext& context)
      : CampaignTutorialBuildAct(act, lifetime, context, 1, true) {}
};

class CampaignTutorialAct_02 final : public CampaignTutorialBuildAct {
 public:
  CampaignTutorialAct_02(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                         const CampaignTutorialContext& context)
      : CampaignTutorialBuildAct(act, lifetime, context, 2, false) {}
};

// Act 3: the act's building quests, one at a time.
class CampaignTutorialAct_03 final : public CampaignTutorialStep {
 public:
  CampaignTutorialAct_03(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                         const CampaignTutorialContext& context);

  void Finish() override;
  void OnActUpdated(const Ref<CampaignActState>& act) override;
  void OnQuestUpdated(const Ref<CampaignQuestState>& quest) override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;

  PopupPosition mainPopupPosition() const;
  const Ref<CampaignQuestState>& CurrentQuest() const noexcept { return _currentQuest; }
  // The act's first quest still started.
  Ref<CampaignQuestState> NextQuest() const;
  void SetActiveNextQuest();
  void ProcessCurrentQuest();
  void ProcessCity();
  void HighLightPlaces();

 private:
  void OnCellChanged(const Ref<CityCell>& cell);

  std::vector<int> _places;
  bool _placesIsInited = false;
  Ref<CampaignQuestState> _currentQuest;
};

// Act 4: the act's research, from the Academy through the Economy tree.
class CampaignTutorialAct_04 final : public CampaignTutorialStep {
 public:
  CampaignTutorialAct_04(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                         const CampaignTutorialContext& context);

  bool InProgress() const override { return false; }
  void Finish() override;
  void OnActUpdated(const Ref<CampaignActState>& act) override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;
  PopupPosition mainPopupPosition() const;

 private:
  void ProcessCity();
  void OnResearchChanged(const Ref<ResearchInfo>& research);

  Ref<ResearchWithLevel> _research;
};

// Acts 5 and 6: build the act's building on its places.
class CampaignTutorialPlacesAct : public CampaignTutorialStep {
 public:
  bool IsComplete() const override;
  bool InProgress() const override;
  void Finish() override;
  void OnActUpdated(const Ref<CampaignActState>& act) override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;

 protected:
  // Act 5 highlights its places only while its building is not under way; act 6 always, pointing only then.
  CampaignTutorialPlacesAct(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                            const CampaignTutorialContext& context, int number, std::string popup,
                            bool highlightsUnderWay);

 private:
  void ProcessCity();
  // The act's words and arrow belong to the city: they go while a map is shown and come back with the city.
  void OnStateChanged();
  BuildingType Target() const;

  int _number;
  std::string _popup;
  bool _highlightsUnderWay;
  std::vector<int> _places;
};

class CampaignTutorialAct_05 final : public CampaignTutorialPlacesAct {
 public:
  CampaignTutorialAct_05(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                         const CampaignTutorialContext& context)
      : CampaignTutorialPlacesAct(act, lifetime, context, 5, "CampaignTut8_Text", false) {}
};

class CampaignTutorialAct_06 final : public CampaignTutorialPlacesAct {
 public:
  CampaignTutorialAct_06(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                         const CampaignTutorialContext& context)
      : CampaignTutorialPlacesAct(act, lifetime, context, 6, "CampaignTut9_Text", true) {}
};

// Act 7: train "Infantry1" and speed the training up with the five-minute card.
class CampaignTutorialAct_07 final : public CampaignTutorialStep {
 public:
  static constexpr const char* kUnit = "Infantry1";
  static constexpr const char* kCard = "CardTimeBoost_5m";

  CampaignTutorialAct_07(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                         const CampaignTutorialContext& context);

  bool InProgress() const override;
  void Finish() override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;

 private:
  void ProcessCity();
  void OnTimerChanged(const TimerId& id, int action);

  Ref<TimerInfo> _trainTimer;
};

// Act 8: capture the deposit the server names, on a locked kingdom map.
class CampaignTutorialAct_08 final : public CampaignTutorialStep {
 public:
  CampaignTutorialAct_08(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                         const CampaignTutorialContext& context);

  void Start() override;
  void Finish() override;
  void OnActUpdated(const Ref<CampaignActState>& act) override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;

  const Ref<KingdomLocation>& TargetLocation() const noexcept { return _targetLocation; }
  bool HasMarker() const noexcept { return static_cast<bool>(_targetDeposite); }

 private:
  GameState CurrentState() const;
  void OpenMap();
  void HighlightTarget();
  void OnStateChanged();
  void SetUpMapArea();
  void PlaceMarker();
  void OnMarkerTap(const engine::PointerEvent& event);
  void OnMarchChanged(const Ref<MarchInfo>& march);
  void RemoveMarker();

  Ref<KingdomLocation> _targetLocation;
  engine::Handle<engine::SceneObject> _targetDeposite;
  bool _inProgress = false;
  bool _needOpenMap = true;
  bool _popupOnMarch = false;
  // The march's message waits for the troop choice to close.
  bool _marchPopupWaits = false;
  // The wait for the target cell: one at a time, on the step's lifetime.
  std::optional<LifetimeDefinition> _cellWait;
};

// Act 9: the buildings the act and its started quests ask for, one place at a time.
class CampaignTutorialAct_09 final : public CampaignTutorialStep {
 public:
  CampaignTutorialAct_09(const Ref<CampaignActState>& act, const Lifetime& lifetime,
                         const CampaignTutorialContext& context);

  void Finish() override;
  void OnActUpdated(const Ref<CampaignActState>& act) override;
  void OnQuestUpdated(const Ref<CampaignQuestState>& quest) override;
  void OnTutorialAction(const std::any& action) override;
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source) override;

 private:
  void ProcessCity();
  void HighlightPlaceFor(BuildingType type);
  std::vector<BuildingType> NewBuildings() const;
  // Whether the tab shows the building that a quest's go-to points at to be raised: the highest of a kind that a
  // quest wants at a level above the first. Its window leads on to its Upgrade, as a new building's to its Build.
  bool RaisedHere(const GeneralInfoTab& info) const;
  // The first of them that the city has none of yet, which a free place takes.
  std::optional<BuildingType> NextNewBuilding() const;
  // The started quest that asks for a building of the type.
  Ref<CampaignQuestState> QuestFor(std::optional<BuildingType> type) const;
};

// Acts 8 and 9: the city's Kingdom button stays inactive while the act is not in its release status.
void LockKingdomButton(PlayerState& state, const Ref<CampaignActState>& act, CampaignItemStatus release);

}  // namespace orbisk
