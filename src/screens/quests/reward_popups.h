// The popups of the free rewards.
//
// CustomPrizeContent: a prize chest that the server granted (a registration bonus, a maintenance prize): the
// contents of the first pending chest, one card each. Closing it claims that chest, whether by its own button, the
// frame's close button or the back key; the reply is not waited for. Prizes asked for while it shows or waits to show
// join it, each chest once: a newer state of the chest it opens on takes that one's place, another chest waits and
// opens as the popup closes, one chest after another.
//
// DailyChestContent: the scout chest. Shown while it can be claimed, it opens the chest on the server and shows the
// loot on cards with rays; otherwise it shows the time until it can be opened, and opens it at once when the chest
// turns claimable while the timer shows (once per popup). Back closes it only while the chest cannot be claimed.
//
// DailyBonusContent: the items of a loot reply handed to ShowReward, one card each.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/handle.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "protocol/messages.h"
#include "ui/popup_content.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk {

class CustomPrizeContent : public PopupContent {
 public:
  static void Describe(engine::Members<CustomPrizeContent>& members);

  CustomPrizeContent() = default;
  CustomPrizeContent(const CustomPrizeContent& other)
      : PopupContent(other), _itemsContent(other._itemsContent), _itemTemplate(other._itemTemplate) {}

  engine::Handle<engine::SceneObject> _itemsContent;
  engine::Handle<GenericItemWidget> _itemTemplate;
  Ref<UserCustomPrizesList> prizes;

  void ShowReward();
  void ClearContent();
  void ClosePopup();

 protected:
  void Show(const std::any& data) override;
  void Close() override;
  bool TakeIntoWaitingShow(std::any& waiting, const std::any& newer) override;
  bool TakeWhileShown(const std::any& newer) override;

 private:
  // Claims the chest shown, once.
  void Claim();

  // The lists asked for on other chests while the popup showed or waited, in the order asked, one a chest.
  std::vector<Ref<UserCustomPrizesList>> _waiting;
};

// A loot card of the scout chest, faded in over its rays.
class DailyRewardItemWidget : public GenericItemWidget {
 public:
  static void Describe(engine::Members<DailyRewardItemWidget>& members);

  DailyRewardItemWidget() = default;
  DailyRewardItemWidget(const DailyRewardItemWidget& other)
      : GenericItemWidget(other),
        _canvasGroup(other._canvasGroup),
        _raysMaterial(other._raysMaterial),
        _meshRenderer(other._meshRenderer) {}

  engine::Handle<engine::ui::CanvasGroup> _canvasGroup;
  // The colour of the rays; each card draws them with its own copy.
  engine::Color _raysMaterial{1, 0.85f, 0.4f, 1};
  engine::Handle<engine::ui::Image> _meshRenderer;

  void Init(const InventoryItem& itemId, bool isNegative);
  // The delays are not used.
  void Show(float delay);
  void Hide(float delay);
};

class DailyChestContent : public PopupContent {
 public:
  enum class EVisiblePanel { none = 0, rewardPanel = 1, timerPanel = 2 };

  static void Describe(engine::Members<DailyChestContent>& members);

  // Shared by every instance: the town panel restores its chest button with it.
  static std::function<void()> OnDailyChestPopUpHide;

  DailyChestContent() = default;
  DailyChestContent(const DailyChestContent& other)
      : PopupContent(other), _itemsContent(other._itemsContent), _itemTemplate(other._itemTemplate) {}

  engine::Handle<engine::SceneObject> _itemsContent;
  engine::Handle<DailyRewardItemWidget> _itemTemplate;
  std::vector<Ref<InventoryItem>> reward;
  std::vector<engine::Handle<DailyRewardItemWidget>> rewardWidgetList;

  bool CanClaimChest() const noexcept { return _chestState && _chestState->CanClaim; }
  std::string OpenTimerText() const;
  EVisiblePanel VisiblePanel() const noexcept { return _visiblePanel; }

  void InitContent();
  void OnLokiChestChanged(const Ref<LokiChestState>& chestState);
  void ShowReward(const Ref<LootAck>& result);
  void ClearContent();
  static void SendAnalytics(const std::vector<Ref<InventoryItem>>& items);
  void ClosePopUp();
  void OnBackClick() override;
  void CloseSelf() override;

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  Ref<LokiChestState> _chestState;
  bool _listenChanges = true;
  EVisiblePanel _visiblePanel = EVisiblePanel::none;
};

class DailyBonusContent : public PopupContent {
 public:
  static void Describe(engine::Members<DailyBonusContent>& members);

  DailyBonusContent() = default;
  DailyBonusContent(const DailyBonusContent& other)
      : PopupContent(other), _itemsContent(other._itemsContent), _itemTemplate(other._itemTemplate) {}

  engine::Handle<engine::SceneObject> _itemsContent;
  engine::Handle<GenericItemWidget> _itemTemplate;
  std::string DailyonusText;

  void ShowReward(const Ref<LootAck>& result);
  void ClearContent();
};

}  // namespace orbisk
