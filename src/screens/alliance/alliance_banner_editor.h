// The alliance's banner editor, which founding and the management share.
//
// The banner editor shows three carousels (logos, shields, colours) over a preview; every choice changes the banner
// it was given at once, and the shields are drawn again in the chosen colour. Founding saves with its own button; an
// existing alliance's banner is saved through the use action of a banner-change card, bought for gold while the
// player owns none.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/lists/infinity_scroll_content.h"
#include "ui/popup_content.h"

namespace orbisk {

class GenericAllianceBannerWidget;
class GenericItemWidget;
class HorizontalInfinityScrollView;
class Icon;

// A carousel cell's pictures: a logo alone, or a shield over its coloured back.
struct BannerPartData : InfinityScrollData {
  BannerPartData(IconPreloader::Sprite front, IconPreloader::Sprite back) : Front(front), Back(back) {}
  IconPreloader::Sprite Front = nullptr;
  IconPreloader::Sprite Back = nullptr;
};

// A cell of the banner editor's carousels.
class AllianceBannerScrollItem : public InfinityScrollContent {
 public:
  static void Describe(engine::Members<AllianceBannerScrollItem>& members);
  AllianceBannerScrollItem() = default;
  AllianceBannerScrollItem(const AllianceBannerScrollItem& other)
      : InfinityScrollContent(other), image(other.image), back(other.back) {}

  engine::Handle<Icon> image;
  engine::Handle<Icon> back;

  void InitContent(const Ref<InfinityScrollData>& data, ClickAction onItemClick) override;
};

class AllianceBannerEditorContent : public PopupContent {
 public:
  struct Data {
    Ref<AllianceBanner> Banner;
    std::function<void(const Ref<AllianceBanner>&)> OnEndEdit;
    bool IsEditMode = false;
  };
  static void Describe(engine::Members<AllianceBannerEditorContent>& members);

  AllianceBannerEditorContent() = default;
  AllianceBannerEditorContent(const AllianceBannerEditorContent& other)
      : PopupContent(other),
        logosScroll(other.logosScroll),
        shieldsScroll(other.shieldsScroll),
        colorsScroll(other.colorsScroll),
        _changeBannetItem(other._changeBannetItem),
        _bannerWidget(other._bannerWidget) {}

  engine::Handle<HorizontalInfinityScrollView> logosScroll;
  engine::Handle<HorizontalInfinityScrollView> shieldsScroll;
  engine::Handle<HorizontalInfinityScrollView> colorsScroll;
  engine::Handle<GenericItemWidget> _changeBannetItem;
  engine::Handle<GenericAllianceBannerWidget> _bannerWidget;

  Ref<AllianceBanner> Banner() const { return _data ? _data->Banner : nullptr; }
  bool IsEditMode() const noexcept { return _data && _data->IsEditMode; }

  void OnSelectLogo(int index);
  void OnSelectShield(int index);
  void OnSelectColor(int index);
  void Save();

 protected:
  bool ReadsPlayerState() const override { return true; }
  void Show(const std::any& data) override;

 private:
  void InitContent();
  void InitLogos();
  void FillShields();
  void InitCard();

  std::optional<Data> _data;
};

}  // namespace orbisk
