// The campaign's screens. CampaignActTab lists one chapter's acts as CampaignActItem entries (the claimed ones, then
// the current one, which opens expanded), each with its task, progress, reward and quest rows (CampaignQuestItem),
// and claims acts and quests; it is the only tab of the window Campaign and the first of the window Quests.
// The act list keeps its entries from one activation to the next and puts each back to the state of a fresh copy.
// CampaignChapterTab lists the chapters as cards that open their act list. A claimed act opens the top window
// CampaignActClaimWindow with its reward. CampaignActItemAnimationController moves an entry: it fades in, fills its
// bar with a glow, floats changed numbers and folds its full view out and in.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/motion/tween_handle.h"
#include "engine/scene/routine.h"
#include "engine/scene/vector_math.h"
#include "model/icons/icon_preloader.h"
#include "model/text/rich_text.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/tab.h"
#include "ui/top_window.h"
#include "ui/tutorial/tutorial_value_object.h"
#include "ui/ui_history.h"

namespace orbisk {

class Bar;
class GenericItemHint;
class GenericItemWidget;
class UIManager;

namespace engine::ui {
class CanvasGroup;
class ScrollView;
class Text;
}  // namespace engine::ui

// What the campaign's screens ask of the program beyond the screens: the quest tutorial of a building quest and the
// small popup of the tutorial. The application plugs them in; without them a building quest has no action and no
// small popup shows.
namespace CampaignScreens {

struct Plugs {
  std::function<std::function<void()>(const Ref<CampaignQuestState>&)> startQuestTutorial;
  // Shows the small tutorial popup with the text above the screen; an empty text hides it.
  std::function<void(const std::string&)> smallPopup;
};
void Plug(Plugs plugs);
std::function<void()> StartQuestTutorial(const Ref<CampaignQuestState>& quest);
engine::Handle<UIManager> Ui();

// The quest order without re-sorting: every quest keeps its slot, new ones fill the free slots in order, slots
// left free go, and the rest are appended.
std::vector<Ref<CampaignQuestState>> KeepOrder(std::vector<Ref<CampaignQuestState>>& previous,
                                               const std::vector<Ref<CampaignQuestState>>& quests);
// Completed before started, then the quests with an action first; stable.
std::vector<Ref<CampaignQuestState>> FirstSort(const std::vector<Ref<CampaignQuestState>>& quests);
// The claimed acts followed by the current one; empty without a chapter.
std::vector<Ref<CampaignActState>> ActsOf(const ChapterState* chapter);
// A started chapter's claimed share of its acts, else 1; 0 for a started chapter without acts.
float ChapterProgress(const ChapterState& chapter);

}  // namespace CampaignScreens

class CampaignActItemAnimationController : public engine::Component {
 public:
  static void Describe(engine::Members<CampaignActItemAnimationController>& members);

  CampaignActItemAnimationController();
  // A copy has its settings only.
  CampaignActItemAnimationController(const CampaignActItemAnimationController& other);

  engine::Handle<Bar> _progressBar;
  engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
  engine::Handle<engine::ui::Text> _currentPointsText;
  engine::Handle<engine::ui::Text> _goalText;
  engine::Handle<engine::ui::CanvasGroup> _fullItemCanvasGroup;
  engine::Handle<engine::SceneObject> _marginBottomItem;
  engine::Handle<engine::SceneObject> _arrow;

  bool IsClaimed() const;
  float Progress() const noexcept { return _progress; }
  float Brightness() const noexcept { return _pbBrightness; }

  void OnInit(const Ref<CampaignActState>& entry);
  void OnActUpdated(const Ref<CampaignActState>& newEntry, bool isFirstUpdate);
  void OnFullInfoOpened(bool value);
  void OnImageLoaded();
  void OnClose();
  void OnProgressChanged(bool isFirstUpdate);
  void OnActCompleted() {}
  void OnActClaimed() {}

 private:
  void RunActAppearance();
  void RunProgressAnimation(bool useAnimDelay);
  void OnNumbersChanged();
  void SpawnProgressChangedText(const engine::Handle<engine::ui::Text>& item, std::int64_t delta);
  void SetBar(float fill, float glow);
  // Puts an entry shown before back to the look of a fresh copy: its motion stopped, its full view, margin and arrow
  // as they came from the template, and no act seen yet.
  void Refresh();

  // The look of the full view, the margin and the arrow as the copy came, taken at its first Init.
  struct FreshLook {
    bool fullActive = true;
    float fullAlpha = 1;
    Vector3 fullScale{1, 1, 1};
    Vector3 marginScale{1, 1, 1};
    engine::Quaternion arrowTurn;
  };
  std::optional<FreshLook> _fresh;
  float _progress = 0;
  float _pbBrightness = 0;
  engine::TweenHandle _progressTween;
  engine::TweenHandle _brightnessTween;
  Ref<CampaignActState> _entry;
  Ref<CampaignActState> _oldEntry;
};

class CampaignQuestItem : public BindableBehaviour, public ITutorialValueObject {
 public:
  static void Describe(engine::Members<CampaignQuestItem>& members);

  CampaignQuestItem() = default;
  CampaignQuestItem(const CampaignQuestItem& other)
      : BindableBehaviour(other),
        _detailedInfo(other._detailedInfo),
        _detailedQuestText(other._detailedQuestText),
        _rewartText(other._rewartText),
        _arrow(other._arrow) {}

  engine::Handle<engine::SceneObject> _detailedInfo;
  engine::Handle<engine::ui::CanvasGroup> _detailedQuestText;
  engine::Handle<engine::ui::CanvasGroup> _rewartText;
  engine::Handle<engine::SceneObject> _arrow;

  void Init(const Ref<CampaignQuestState>& entry);
  void OpenDetailView();
  void ClaimButtonClick();
  void ActionButtonClick();
  std::any GetTutorialValue() const override { return _entry; }
  const Ref<CampaignQuestState>& Entry() const noexcept { return _entry; }

  IconPreloader::Sprite Icon() const;
  RichText TaskText() const;
  RichText DetailedText() const;
  RichText RewardText() const;
  RichText ActionButtonText() const;
  bool IsDone() const;
  bool IsClaimed() const;
  bool ShowClaimButton() const { return IsDone() && !IsClaimed(); }
  bool ShowActionButton() const;
  bool IsDetailedViewOpen() const noexcept { return _isDetailedViewOpen; }

 private:
  Ref<CampaignQuestState> _entry;
  bool _isDetailedViewOpen = false;
};

class CampaignActItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<CampaignActItem>& members);

  CampaignActItem() = default;
  CampaignActItem(const CampaignActItem& other)
      : BindableBehaviour(other),
        _rewardTemplate(other._rewardTemplate),
        _rewardsPanel(other._rewardsPanel),
        _questTemplate(other._questTemplate),
        _questsPanel(other._questsPanel),
        _hintTemplate(other._hintTemplate),
        animController(other.animController) {}

  engine::Handle<GenericItemWidget> _rewardTemplate;
  engine::Handle<engine::SceneObject> _rewardsPanel;
  engine::Handle<CampaignQuestItem> _questTemplate;
  engine::Handle<engine::SceneObject> _questsPanel;
  engine::Handle<GenericItemHint> _hintTemplate;
  engine::Handle<CampaignActItemAnimationController> animController;

  void Init(const Ref<CampaignActState>& entry, const Lifetime& lifetime);
  void OnActUpdated(const Ref<CampaignActState>& newEntry, bool isFirstUpdate, bool needResortQuests);
  int GetId() const;
  void ClaimButtonClick();
  void ActionButtonClick();
  void OpenFullView();
  void OnParentTabDeactivated();
  const Ref<CampaignActState>& Entry() const noexcept { return _entry; }
  // The quest rows shown, in order.
  std::vector<engine::Handle<CampaignQuestItem>> QuestRows() const;

  IconPreloader::Sprite GetMainImage() const;
  std::string ActName() const;
  std::string ActDescription() const;
  RichText ActTask() const;
  std::string CurrentPointsText() const;
  std::string GoalText() const;
  bool IsStarted() const;
  bool IsDone() const;
  bool IsClaimed() const;
  bool ShowClaimButton() const { return IsDone() && !IsClaimed(); }
  bool ShowActionButton() const;
  bool ShowButtonsPanel() const { return ShowClaimButton() || ShowActionButton(); }
  bool ShowProgressPanel() const { return IsStarted() || IsDone(); }
  bool ShowQuestsListPanel() const;
  RichText ActionButtonText() const;
  bool IsFullViewOpened() const noexcept { return _isFullViewOpened; }

 private:
  void FillQuests(bool needResortQuests);
  void FillReward();
  std::vector<Ref<CampaignQuestState>> GetSortedQuests(const std::vector<Ref<CampaignQuestState>>& newQuests,
                                                       bool needResortQuests);

  Ref<CampaignActState> _entry;
  Lifetime _lifetime;
  std::vector<Ref<CampaignQuestState>> _prevSorting;
  bool _isFullViewOpened = false;
};

class CampaignActTab : public Tab {
 public:
  static void Describe(engine::Members<CampaignActTab>& members);

  CampaignActTab() = default;
  // A copy has its templates only.
  CampaignActTab(const CampaignActTab& other)
      : Tab(other),
        _itemsContainer(other._itemsContainer),
        _scrollRect(other._scrollRect),
        _actTemplate(other._actTemplate) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<engine::ui::ScrollView> _scrollRect;
  engine::Handle<CampaignActItem> _actTemplate;

  // The window and tab title (the window's: the chapter's).
  std::string WindowTitle() const;
  bool HasActs() const noexcept { return !_actsItemList.empty(); }
  int ChapterIndex() const noexcept { return _chapterIndex; }
  const std::vector<engine::Handle<CampaignActItem>>& Entries() const noexcept { return _actsItemList; }

  uint32_t GetNotificationsCount() const override;
  uint32_t GetCompletedNotificationsCount() const override;
  void PopupWillShown() override { _isPopupActive = true; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void DeactivateCore() override;

 private:
  void ShowChapter();
  void SetCampaignState(const Ref<ChapterState>& state, bool withAnim);
  void UpdateActItem(const Ref<CampaignActState>& act);
  void CreateActItem(const Ref<CampaignActState>& act);
  void DropSpareItems();
  void OnActUpdated(const Ref<CampaignActState>& act);
  void OnChapterCompleted();
  void OnUIAction(UIActionKind kind, const engine::Handle<engine::Component>& source);
  void TryShowMiniPopup();
  void StartScroll(bool withAnimation);
  engine::Routine ScrollToCurrentAct(bool withAnimation, Lifetime alive);
  engine::Routine EnableScroll();
  void DisableScroll();
  void NotifyTutorial();

  std::vector<Ref<CampaignActState>> _actsEntryList;
  std::vector<engine::Handle<CampaignActItem>> _actsItemList;
  // The entries of the last activation, taken again in order by the acts of this one; those left over go.
  std::vector<engine::Handle<CampaignActItem>> _spareItems;
  engine::RoutineHandle _scrollRoutine;
  bool _introMiniPopupIsVisible = false;
  bool _isPopupActive = false;
  int _chapterIndex = 0;
};

class CampaignChapterItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<CampaignChapterItem>& members);

  CampaignChapterItem() = default;
  CampaignChapterItem(const CampaignChapterItem& other) : BindableBehaviour(other), _progressBar(other._progressBar) {}

  engine::Handle<Bar> _progressBar;

  void Init(const Ref<ChapterState>& entry, int index);
  void OnClick();

  IconPreloader::Sprite MainImage() const;
  std::string ChapterName() const;
  std::string DescText() const;
  bool IsDone() const noexcept { return _isDone; }
  std::string ProgressBarText() const;
  float Progress() const noexcept { return _progress; }

 private:
  int _index = 0;
  bool _isDone = false;
  float _progress = 0;
  Ref<ChapterState> _entry;
};

class CampaignChapterTab : public Tab {
 public:
  static void Describe(engine::Members<CampaignChapterTab>& members);

  CampaignChapterTab() = default;
  CampaignChapterTab(const CampaignChapterTab& other)
      : Tab(other), _itemsContainer(other._itemsContainer), _chapterTemplate(other._chapterTemplate) {}

  engine::Handle<engine::SceneObject> _itemsContainer;
  engine::Handle<CampaignChapterItem> _chapterTemplate;

  const std::vector<engine::Handle<CampaignChapterItem>>& Chapters() const noexcept { return _chapterItemList; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void SpawnChapteritems();

  std::vector<engine::Handle<CampaignChapterItem>> _chapterItemList;
};

class CampaignActClaimWindow : public TopWindow {
 public:
  static void Describe(engine::Members<CampaignActClaimWindow>& members);

  CampaignActClaimWindow() = default;
  CampaignActClaimWindow(const CampaignActClaimWindow& other)
      : TopWindow(other),
        _animPivot(other._animPivot),
        _rewardTemplate(other._rewardTemplate),
        _rewardsPanel(other._rewardsPanel),
        _bottomPanel(other._bottomPanel),
        _textTemplate(other._textTemplate) {}

  engine::Handle<engine::SceneObject> _animPivot;
  engine::Handle<GenericItemWidget> _rewardTemplate;
  engine::Handle<engine::SceneObject> _rewardsPanel;
  engine::Handle<engine::ui::CanvasGroup> _bottomPanel;
  engine::Handle<engine::SceneObject> _textTemplate;

  const Ref<CampaignActState>& ClaimedAct() const noexcept { return _act; }
  std::string ActName() const;
  // The animation playing now: "Empty", "Show", "Idle" or "Hide"; empty before the first opening.
  const std::string& Animation() const noexcept { return _animation; }
  // The armature of the last opening; one at a time under the pivot.
  engine::Handle<engine::SceneObject> Armature() const noexcept { return _armature; }
  std::size_t RewardCount() const noexcept { return _rewardList.size(); }

  void Close() override;

 protected:
  void Show(const std::any& data) override;
  void Hide(UIController* next) override;

 private:
  void FillReward();
  void InitSkeletalAnim();
  void DoShowAnim();
  void DoHideAnim();
  void ClearAnimQueue();
  void AnimateEmpty();
  void AnimateShow();
  void AnimateIdle();

  std::vector<Ref<InventoryItem>> _rewardList;
  engine::Handle<engine::SceneObject> _armature;
  Ref<CampaignActState> _act;
  std::string _animation;
  std::optional<LifetimeDefinition> _animQueue;
};

}  // namespace orbisk
