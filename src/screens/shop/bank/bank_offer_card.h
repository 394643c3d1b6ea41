// BankOfferCard: what the bank's offer cards share (an offer card of the offers and bundle tabs, a subscription
// card): the offer's ribbon, artwork, gold, worth, time left and title, and its contents, of which the first row
// shows and the others unfold. The host sets OnClick (the card's buy or claim) and RefreshContent (run after each
// contents toggle); the card's contents control runs RefreshContent, so that a host that recycles its cards marks
// the card for the toggle and the toggle happens as the list asks for the card again.
#pragma once

#include <functional>
#include <string>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/forward.h"
#include "ui/binding/bindable_behaviour.h"

namespace orbisk {
namespace engine::ui {
class GridLayoutGroup;
}

class BankBundleContentPanel;

class BankOfferCard : public BindableBehaviour {
 public:
  static void Describe(engine::Members<BankOfferCard>& members);
  // The card's height without its contents, the height of one row of contents and what the unfold control takes.
  static constexpr float kBaseHeight = 420;
  static constexpr float kContentsRowHeight = 160;
  static constexpr float kToggleHeight = 72;

  engine::Handle<BankBundleContentPanel> _lootContent;
  engine::Handle<engine::SceneObject> _lootContentMask;
  engine::Handle<engine::ui::GridLayoutGroup> _greed;

  std::function<void()> OnClick;
  std::function<void()> RefreshContent;

  // Flips the contents between their first row and all of them, then runs RefreshContent.
  void OpenLootList();
  void Click();
  // What the contents control runs: RefreshContent, or OpenLootList when no host has set one.
  void ToggleLoot();

  const Ref<BankOffer>& Offer() const noexcept { return _item; }
  bool IsLootOpened() const noexcept { return _isLootOpened; }
  // The height the card needs now, for its host's list: at least the constant sizes above, more when its layout
  // needs it at its width.
  float CardHeight();

  IconPreloader::Sprite RibbonImage() const;
  IconPreloader::Sprite BackgroundImage() const;
  std::string TotalGoldAmount() const;
  std::string GoldAmount() const;
  std::string FreeGold() const;
  // Whether the pack gives gold on top: the card says nothing of free gold where it gives none.
  bool HasFreeGold() const;
  IconPreloader::Sprite GoldPackImage() const;
  std::string EstimatedPriceInGold() const;
  std::string EstimatedProfitPercents() const;
  std::string CurrentOfferTimeLeftText() const;
  std::string CurrentOfferTitleText() const;
  bool IsLootResizable() const;
  bool IsLootPresent() const;
  bool IsLootFolded() const { return IsLootResizable() && !_isLootOpened; }
  bool IsLootUnfolded() const { return IsLootResizable() && _isLootOpened; }

  // "BankRibbon" and the colour clamped to 1..8.
  static std::string RibbonName(std::int32_t flagColor);

 protected:
  BankOfferCard() = default;
  BankOfferCard(const BankOfferCard& other)
      : BindableBehaviour(other),
        _lootContent(other._lootContent),
        _lootContentMask(other._lootContentMask),
        _greed(other._greed) {}

  bool ReadsPlayerState() const override { return true; }
  // Shows `offer`, its contents folded unless `isLootOpened`, and rebinds.
  void InitCard(const Ref<BankOffer>& offer, bool isLootOpened);
  void FitContents();
  // The grid's columns.
  int Columns() const;

 private:
  Ref<BankOffer> _item;
  bool _isLootOpened = false;
};

}  // namespace orbisk
