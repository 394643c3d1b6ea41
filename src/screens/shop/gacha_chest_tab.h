// The gacha chest: a spin in three steps, each with its button: buy (free while the series has not begun, else for
// the spin's gold), open, claim. The tab shows the chest in its room, the six rarities with the spin's chances and an
// arrow that sweeps to the rarity won, a marker per spin of the series (the current one lit, the later ones grey),
// the loot (first as bare cards, then with their rarity once opened), the gold of the next spin and the time to the
// next free one. The chest's state lives in the gacha manager and changes by push; the tab follows it while shown.
//
// GachaChestChanceProgress: the bar of the six rarities, each segment as wide as its chance (never below a minimum),
// with the arrow that marks a rarity.
//
// GachaChestRoomController: the chest's room, a subtree of its own: the chest glows in the rarity's colour once
// bought, opens and closes.
#pragma once

#include <any>
#include <array>
#include <cstdint>
#include <vector>

#include "core/ref.h"
#include "engine/motion/tween_handle.h"
#include "engine/render/color.h"
#include "engine/scene/handle.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/text.h"
#include "protocol/messages.h"
#include "state/client_gacha_chest_manager.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/tab.h"
#include "ui/widgets/game/generic_item_widget.h"

namespace orbisk::engine {
class Animator;
}

namespace orbisk {

class GachaChestChanceProgress : public engine::Component {
 public:
  static void Describe(engine::Members<GachaChestChanceProgress>& members);

  GachaChestChanceProgress() = default;
  GachaChestChanceProgress(const GachaChestChanceProgress& other)
      : engine::Component(other),
        RaritySimple(other.RaritySimple),
        RarityUsual(other.RarityUsual),
        RarityUnusual(other.RarityUnusual),
        RarityRare(other.RarityRare),
        RarityEpic(other.RarityEpic),
        RarityLegendary(other.RarityLegendary),
        TextRaritySimple(other.TextRaritySimple),
        TextRarityUsual(other.TextRarityUsual),
        TextRarityUnusual(other.TextRarityUnusual),
        TextRarityRare(other.TextRarityRare),
        TextRarityEpic(other.TextRarityEpic),
        TextRarityLegendary(other.TextRarityLegendary),
        _arrow(other._arrow),
        _pitchDistribution(other._pitchDistribution),
        _soundSamplesCount(other._soundSamplesCount),
        _soundVolume(other._soundVolume),
        _minWidth(other._minWidth) {}

  engine::Handle<engine::ui::LayoutElement> RaritySimple, RarityUsual, RarityUnusual, RarityRare, RarityEpic,
      RarityLegendary;
  engine::Handle<engine::ui::Text> TextRaritySimple, TextRarityUsual, TextRarityUnusual, TextRarityRare, TextRarityEpic,
      TextRarityLegendary;
  engine::Handle<engine::SceneObject> _arrow;
  float _pitchDistribution = 0.1f;
  float _soundSamplesCount = 20;
  float _soundVolume = 0.5f;
  std::int32_t _minWidth = 14;

  void Init(const std::vector<Ref<ChestSpinProbability>>& chances);
  void SetRarityValue(std::int32_t rarity, double percentValue);
  void SetArrowIdle();
  void SetArrowPosition(ItemRarityKind rarity);
  void AnimateArrow(float time, ItemRarityKind rarity);

  ItemRarityKind CurrentRarity() const noexcept { return _currentRarity; }
  // Where the arrow stands, in its parent's space.
  float ArrowX() const;

 private:
  engine::Handle<engine::ui::LayoutElement> Segment(std::int32_t rarity) const;
  engine::Handle<engine::ui::Text> SegmentText(std::int32_t rarity) const;
  // A point within the middle four fifths of the rarity's segment, in the arrow's parent's space; 0 for no rarity.
  float PositionOf(ItemRarityKind rarity) const;
  void PlaceArrow(float x);

  ItemRarityKind _currentRarity = ItemRarityKind::None;
  engine::TweenHandle _arrowTween;
  std::int32_t _currentSoundStep = 1;
  float _soundRate = 0;
};

class GachaChestRoomController : public BindableBehaviour {
 public:
  static void Describe(engine::Members<GachaChestRoomController>& members);

  GachaChestRoomController() = default;
  GachaChestRoomController(const GachaChestRoomController& other)
      : BindableBehaviour(other),
        _animator(other._animator),
        _chestRenderers(other._chestRenderers),
        Camera(other.Camera),
        _fadeTime(other._fadeTime) {}

  // Optional: a room whose animator has the bools "start", "click" and "close" and the state "start".
  engine::Handle<engine::Animator> _animator;
  // The chest's glow: its colour is the chest's "_Color", its alpha the "_Slider".
  engine::Handle<engine::ui::Image> _chestRenderers;
  // The room's view; the room draws in place, so nothing renders through it.
  engine::Handle<engine::SceneObject> Camera;
  float _fadeTime = 2;

  void ResetChest();
  void BuyChect(ItemRarityKind rarity);
  void OpenChest();
  void ClaimChest();

  bool IsStarted() const noexcept { return _start; }
  bool IsClicked() const noexcept { return _click && !_close; }
  bool IsClosed() const noexcept { return !_click || _close; }
  float Slider() const noexcept { return _slider; }

 private:
  void SetBool(const char* name, bool& field, bool value);
  void SetSlider(float value);
  void SetColor(engine::Color color);

  bool _start = false;
  bool _click = false;
  bool _close = false;
  float _slider = 0;
  engine::Color _color{1, 1, 1, 1};
};

class GachaChestTab : public Tab {
 public:
  static void Describe(engine::Members<GachaChestTab>& members);

  GachaChestTab() = default;
  GachaChestTab(const GachaChestTab& other)
      : Tab(other),
        _chestSceneTemplate(other._chestSceneTemplate),
        _rawImage(other._rawImage),
        _rarityBar(other._rarityBar),
        _chests(other._chests),
        _rewardContainers(other._rewardContainers),
        _rewardItemTemplateNoRarity(other._rewardItemTemplateNoRarity),
        _rewardItemTemplate(other._rewardItemTemplate) {}

  engine::Handle<engine::SceneObject> _chestSceneTemplate;
  engine::Handle<GachaChestRoomController> _chestController;
  // Where the room stands.
  engine::Handle<engine::SceneObject> _rawImage;
  engine::Handle<GachaChestChanceProgress> _rarityBar;
  std::vector<engine::Handle<GenericBindableWidget>> _chests;
  std::vector<engine::Handle<engine::SceneObject>> _rewardContainers;
  engine::Handle<GenericItemWidget> _rewardItemTemplateNoRarity;
  engine::Handle<GenericItemWidget> _rewardItemTemplate;
  engine::Handle<GenericItemWidget> _previewedWidget;
  bool ButtonIsActive = true;

  std::string InfoDesc1() const;
  std::string TimerText() const;
  std::string GoldPriceForOpen() const;
  GachaState CurrentGachaState() const;
  bool HasTimer() const { return !TimerText().empty(); }

  void OnFreeButtonClick();
  void OnBuyButtonClick();
  void OnOpenButtonClick();
  void OnClaimButtonClick();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void OnClose() override;

 private:
  ClientGachaChestManager& Chest() const;
  void RefreshState(bool isInit);
  void ResetChestView();
  void ShowBoughtChest(bool isInit);
  void ShowOpenedChest(bool isInit);
  void PointArrow(bool isInit);
  void ClearLootSlots();
  void EnableSlots();
  engine::Routine ShowCategories();
  engine::Routine ShowLoot();
  engine::Routine RefreshAfterTwoFrames(Lifetime showing);
  // The buttons come back after `seconds`.
  void HoldButtons(float seconds);
  void After(float seconds, std::function<void()> action);
};

}  // namespace orbisk
